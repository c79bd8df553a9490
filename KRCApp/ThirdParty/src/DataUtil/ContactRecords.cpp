/*
 * Turns the core's contact, phone, legacy room system, room profile and network adapter records
 * into the public ones, and a legacy room system back into its core form. The From functions fill
 * a fresh public record field by field, so an absent optional leaves that field at its default,
 * and codes outside the known ranges fall back to a fixed value. A contact goes deepest: it also
 * needs the presence mapping, an id tied to the room and a nested phone list. The convert
 * specialisations at the end forward to these functions, so templated callers get the same
 * results. No state is kept between calls.
 */
#include "Internal/DataUtil/ContactRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/IdentityConversion.h"

namespace KRCSDK {

namespace {

// The room's presence (with its detail for "busy") in the public numbering.
int32_t PresenceOf(int32_t presence, int32_t presenceStatus) {
    // The two numberings follow no common order, so each value is mapped by hand. presenceStatus
    // is read for presence 2 alone: (2, 3) gives 7, while (0, 3) gives 2.
    switch (presence) {
    case 0:
        return 2;
    case 1:
        return 6;
    case 2:
        switch (presenceStatus) {
        case 1:
            return 3;
        case 2:
            return 9;
        case 3:
            return 7;
        case 4:
            return 8;
        // An unknown detail gives 9, the same as detail 2, so the contact still reads as busy
        // instead of dropping to the 0 used for an unknown presence.
        default:
            return 9;
        }
    case 3:
        return 1;
    case 4:
        return 5;
    case 5:
        return 4;
    case 6:
        return 10;
    default:
        return 0;
    }
}

} // namespace

PhoneContact FromKRCPhoneInfo(const KRC::KRCPhoneInfo &from) {
    PhoneContact to;
    to.label = ToText(from.label);
    to.countryCode = ToText(from.countryCode);
    to.phoneNumber = ToText(from.phoneNumber);
    return to;
}

Contact FromKRCContact(const Pmx::CStringT<char> &roomId, const KRC::KRCContact &from) {
    Contact to;
    // Only 1 and 2 pass through; a value such as 3 becomes 0.
    to.accountStatus = from.accountStatus == 1 || from.accountStatus == 2 ? from.accountStatus : 0;
    to.buddyType = FromKRCIMBuddyType(from.buddyType);
    to.presence = PresenceOf(from.presence, from.presenceStatus);
    // The jid does not go through ToText like its neighbours but through a conversion scoped to
    // the room, which is why this function needs roomId.
    to.jid = ToExternalID(ExternalIDScope::PreMeeting, roomId, from.jid);
    to.screenName = ToText(from.screenName);
    to.firstName = ToText(from.firstName);
    to.lastName = ToText(from.lastName);
    to.phoneNumber = ToText(from.phoneNumber);
    to.phoneNumberCopy = ToText(from.phoneNumber);
    to.pronouns = ToText(from.pronouns);
    to.company = ToText(from.company);
    to.department = ToText(from.department);
    to.jobTitle = ToText(from.jobTitle);
    to.avatarURL = ToText(from.avatarURL);
    to.location = ToText(from.location);
    to.signature = ToText(from.signature);
    to.sipPhoneNumber = ToText(from.sipPhoneNumber);
    // Without this block extension, companyNumber and directNumbers keep their defaults. The two
    // inner optionals are tested separately, as the block can be present without them.
    if (from.cloudPBXInfo.has_value()) {
        const KRC::KRCCloudPBXInfo &pbx = *from.cloudPBXInfo;
        if (pbx.extension.has_value()) to.extension = ToText(*pbx.extension);
        if (pbx.companyNumber.has_value()) to.companyNumber = ToText(*pbx.companyNumber);
        to.directNumbers = ConvertAll<std::string, Pmx::CStringT<char>>(pbx.directNumbers);
    }
    to.phoneContacts = ConvertAll<PhoneContact, KRC::KRCPhoneInfo>(from.phoneInfos);
    return to;
}

LegacyRoomSystem FromKRCH323RoomDeviceItem(const KRC::KRCH323RoomDeviceItem &from) {
    LegacyRoomSystem to;
    to.name = ToText(from.name);
    if (from.ip.has_value()) to.ip = ToText(*from.ip);
    if (from.e164num.has_value()) to.e164num = ToText(*from.e164num);
    // An unknown type such as 7 becomes 0 and can't be told from a real 0 afterwards.
    to.deviceType = from.deviceType >= 0 && from.deviceType <= 3 ? static_cast<int32_t>(from.deviceType) : 0;
    to.encryptType = from.encryptType >= 0 && from.encryptType <= 2 ? static_cast<int32_t>(from.encryptType) : 0;
    to.isPexipCVI = from.isPexipCVI != 0;
    return to;
}

KRC::KRCH323RoomDeviceItem ToKRCH323RoomDeviceItem(const LegacyRoomSystem &from) {
    KRC::KRCH323RoomDeviceItem to;
    to.name = CoreText(from.name);
    // The public record has no "unset" state, so empty text stands for it and leaves the core
    // optional without a value.
    if (!from.ip.empty()) to.ip = CoreText(from.ip);
    if (!from.e164num.empty()) to.e164num = CoreText(from.e164num);
    // A type outside the range is not written at all, so the core record keeps its own default.
    if (from.deviceType >= 0 && from.deviceType <= 3) to.deviceType = KRC::KRCH323RoomDeviceType(from.deviceType);
    if (from.encryptType >= 0 && from.encryptType <= 2)
        to.encryptType = KRC::KRCH323RoomDeviceEncryptType(from.encryptType);
    to.isPexipCVI = from.isPexipCVI ? 1 : 0;
    return to;
}

RoomProfile FromKRCRoomProfile(const KRC::KRCRoomProfile &from) {
    RoomProfile to;
    to.profileID = ToText(from.profileID);
    to.profileName = ToText(from.profileName);
    to.isSelected = from.isSelected != 0;
    to.issueDevices.assign(from.issueDevices.begin(), from.issueDevices.end());
    return to;
}

NetworkAdapterInfo FromKRCNetworkAdapterInfo(const KRC::KRCNetworkAdapterInfo &from) {
    NetworkAdapterInfo to;
    to.updateType = FromKRCNetworkAdapterUpdateType(from.updateType);
    to.adapter = ToText(from.adapter);
    to.ip = ToText(from.ip);
    return to;
}

template <> PhoneContact convert<PhoneContact, KRC::KRCPhoneInfo>(const KRC::KRCPhoneInfo &from) {
    return FromKRCPhoneInfo(from);
}
// Takes the room id as well, because FromKRCContact needs it for the jid.
template <> Contact convert<Contact, KRC::KRCContact>(const Pmx::CStringT<char> &roomId, const KRC::KRCContact &from) {
    return FromKRCContact(roomId, from);
}
template <>
LegacyRoomSystem convert<LegacyRoomSystem, KRC::KRCH323RoomDeviceItem>(const KRC::KRCH323RoomDeviceItem &from) {
    return FromKRCH323RoomDeviceItem(from);
}
template <> RoomProfile convert<RoomProfile, KRC::KRCRoomProfile>(const KRC::KRCRoomProfile &from) {
    return FromKRCRoomProfile(from);
}
template <>
NetworkAdapterInfo convert<NetworkAdapterInfo, KRC::KRCNetworkAdapterInfo>(const KRC::KRCNetworkAdapterInfo &from) {
    return FromKRCNetworkAdapterInfo(from);
}

} // namespace KRCSDK
