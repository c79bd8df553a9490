/*
 * Builds the public directory lists from core data and finds the core's own record for a legacy
 * room system handed back by a caller. Favourites and home screen items share one template that
 * sorts mixed items into three lists. In the other direction a public system is first rebuilt as a
 * core item, then replaced by an equal stored entry if the room's pre-meeting context holds one.
 */
#include "Internal/DataUtil/DirectoryRecordsConvert.h"

#include <memory>

#include "Internal/DataUtil/EnumConverters.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Utils.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"

namespace KRCSDK {

namespace {

// Unset and empty are different here: an unset field equals only another unset one. Set fields are
// compared by their characters.
bool SameText(const Pmx::OptionalField<Pmx::CStringT<char>> &a, const Pmx::OptionalField<Pmx::CStringT<char>> &b) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || std::string(a->c_str()) == std::string(b->c_str());
}

// These six fields are the ones ToKRCH323RoomDeviceItem fills, so a rebuilt item can be matched
// against a stored one. A new field there belongs in this comparison too.
bool SameSystem(const KRC::KRCH323RoomDeviceItem &a, const KRC::KRCH323RoomDeviceItem &b) {
    return std::string(a.name.c_str()) == std::string(b.name.c_str()) && SameText(a.ip, b.ip) &&
           SameText(a.e164num, b.e164num) && a.deviceType == b.deviceType && a.encryptType == b.encryptType &&
           a.isPexipCVI == b.isPexipCVI;
}

// Copies the first stored entry equal to the item over it; true when one matched.
template <typename Item> bool FindStored(const std::vector<Item> &stored, KRC::KRCH323RoomDeviceItem &item) {
    for (const Item &entry : stored) {
        if (!entry.h323Room.has_value() || !SameSystem(*entry.h323Room, item)) continue;
        // Takes over the whole stored record, so whatever it holds beyond the compared fields
        // comes along.
        item = *entry.h323Room;
        return true;
    }
    return false;
}

// Works for any item type with optional contact, h323Room and phoneNumber. It appends without
// clearing, so repeated calls on one list add up.
template <typename Item>
void AppendItems(const Pmx::CStringT<char> &roomId, const std::vector<Item> &items, FavoritesList &list) {
    for (const Item &item : items) {
        // The order decides when several are set: a contact wins over a room system, and that over
        // a phone number. An item with none of them is dropped.
        if (item.contact.has_value())
            list.contacts.push_back(FromKRCContact(roomId, *item.contact));
        else if (item.h323Room.has_value())
            list.legacyRoomSystems.push_back(FromKRCH323RoomDeviceItem(*item.h323Room));
        else if (item.phoneNumber.has_value())
            list.phoneContacts.push_back(FromKRCPhoneInfo(*item.phoneNumber));
    }
}

} // namespace

ContactTypeInfo FromKRCContactTypeInfo(const KRC::KRCContactTypeInfo &from) {
    ContactTypeInfo to;
    to.buddyType = FromKRCIMBuddyType(from.buddyType);
    to.number = static_cast<int32_t>(from.count);
    return to;
}

DynamicContactList FromKRCDynamicContactListNot(const Pmx::CStringT<char> &roomId,
                                                const KRC::KRCDynamicContactListNot &from) {
    DynamicContactList to;
    to.isSIPContacts = from.searchSIPContact;
    to.startIndex = from.startIndex;
    to.requestedCount = from.contactCount;
    to.filter = ToText(from.searchFilter);
    // This is the core's own total, not the size of the contacts list below.
    to.totalCount = from.total;
    to.contacts.reserve(from.contacts.size());
    for (const KRC::KRCContact &contact : from.contacts)
        to.contacts.push_back(FromKRCContact(roomId, contact));
    // Copied as a whole: FromKRCIMBuddyType accepts one bit at a time and would turn a mix such as
    // 3 into 0.
    to.buddyTypeBits = from.buddyTypeBits;
    return to;
}

void ParseKRCFavoritesItemList(const Pmx::CStringT<char> &roomId, const std::vector<KRC::KRCFavoritesItem> &items,
                               FavoritesList &list) {
    AppendItems(roomId, items, list);
}

void ParseKRCCustomizeHomeScreenContactItemList(const Pmx::CStringT<char> &roomId,
                                                const std::vector<KRC::KRCCustomizeHomeScreenContactItem> &items,
                                                FavoritesList &list) {
    AppendItems(roomId, items, list);
}

template <> ContactTypeInfo convert<ContactTypeInfo, KRC::KRCContactTypeInfo>(const KRC::KRCContactTypeInfo &from) {
    return FromKRCContactTypeInfo(from);
}

template <>
KRC::KRCH323RoomDeviceItem convert<KRC::KRCH323RoomDeviceItem, LegacyRoomSystem>(const Pmx::CStringT<char> &roomId,
                                                                                 const LegacyRoomSystem &from) {
    KRC::KRCH323RoomDeviceItem item = ToKRCH323RoomDeviceItem(from);
    // The locked pointer is held until the function returns, so the context stays alive through
    // both searches.
    std::shared_ptr<KRC::IKRCPreMeetingContext> context = Utils::GetPreMeetingContext(roomId).lock();
    // Without a context the item built from the public fields alone is returned.
    if (!context) return item;
    // Favourites are searched only if the home screen list has no match. If neither has one, the
    // item stays as rebuilt.
    if (!FindStored(context->GetCustomizeHomeScreenContactList(), item)) FindStored(context->GetFavoritesList(), item);
    return item;
}

} // namespace KRCSDK
