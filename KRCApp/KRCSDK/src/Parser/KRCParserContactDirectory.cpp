// The contact parser's favourites, home-screen contacts and cloud contacts.

#include <limits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserContact.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace {

// Fills the entry from the first of its three kinds that is present; false when none converts.
template <typename Item, typename Out>
bool FillDirectoryEntry(const KRCParserContact &parser, const Item &item, Out &out) {
    const wire::PTIMContactItem *contact = item.has_contact() ? &item.contact() : nullptr;
    const wire::H323RoomDeviceItem *room = item.has_h323_room() ? &item.h323_room() : nullptr;
    const wire::FavoritesPhoneNumber *phone = item.has_phone_number() ? &item.phone_number() : nullptr;
    if (contact) {
        KRCContact record;
        parser.ParseIMContactItem(*contact, record);
        out.contact = record;
        return true;
    }
    if (room) {
        KRCH323RoomDeviceItem record;
        if (!parser.ParseH323RoomDeviceItem(*room, record)) return false;
        out.h323Room = record;
        return true;
    }
    if (phone) {
        KRCPhoneInfo record;
        if (!parser.ParseFavoritesPhoneNumber(*phone, record)) return false;
        out.phoneNumber = record;
        return true;
    }
    return false;
}
} // namespace

bool KRCParserContact::ParseFavoritesPhoneNumber(const wire::FavoritesPhoneNumber &number, KRCPhoneInfo &phone) const {
    if (!KRC_REQUIRE(number, name, phone.label, "phone name is absent")) return false;
    if (!KRC_REQUIRE(number, phone_number, phone.phoneNumber, "phone number is absent")) return false;
    if (number.has_country_code()) phone.countryCode = number.country_code();
    KRC_LOG(2) << "favorite phone user: " << phone << " ";
    return true;
}

bool KRCParserContact::ParseFavoritesListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_favorites_list()) {
        KRC_LOG(3) << "favorites_list is absent ";
        return false;
    }
    if (!notification.favorites_list().has_favorites()) {
        KRC_LOG(3) << "favorites is absent ";
        return false;
    }
    const auto &items = notification.favorites_list().favorites().items();
    KRC_LOG(2) << "ParseFavoritesListNotification, item count = " << items.size() << " ";
    std::vector<KRCFavoritesItem> list;
    for (const auto &item : items) {
        KRCFavoritesItem entry;
        if (FillDirectoryEntry(*this, item, entry)) list.push_back(std::move(entry));
    }
    ParseDone(KRCPtEventFavoritesList, "KRCPtEventFavoritesList", KRCRoomMessageTypeNotification, std::move(list));
    return true;
}

bool KRCParserContact::ParseCustomizeHomeScreenContactListNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_customize_home_screen_contact_list()) {
        KRC_LOG(3) << "customize_home_screen_contact_list is absent! ";
        return false;
    }
    const auto &in = notification.customize_home_screen_contact_list();
    if (!in.has_customize_home_screen_contact()) {
        KRC_LOG(3) << "customize_home_screen_contact is absent! ";
        return false;
    }
    const auto &items = in.customize_home_screen_contact().items();
    KRC_LOG(2) << "ParseCustomizeHomeScreenContactListNotification, item count = " << items.size() << " ";
    std::vector<KRCCustomizeHomeScreenContactItem> list;
    for (const auto &item : items) {
        if (!item.has_home_screen_number()) {
            KRC_LOG(3) << "home_screen_number is absent! ";
            continue;
        }
        KRCCustomizeHomeScreenContactItem entry;
        entry.homeScreenNumber = item.home_screen_number();
        if (FillDirectoryEntry(*this, item, entry)) list.push_back(std::move(entry));
    }
    ParseDone(KRCPtEventCustomizeHomeScreenContactList, "KRCPtEventCustomizeHomeScreenContactList",
              KRCRoomMessageTypeNotification, std::move(list));
    return true;
}

void KRCParserContact::ParseCloudContactsBaseInfoNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_cloud_contact_base_info()) {
        KRC_LOG(3) << "cloud_contact_base_info is absent! ";
        return;
    }
    const auto &folders = notification.cloud_contact_base_info().folder_infos();
    KRC_LOG(2) << "Parsing CloudContactBaseInfo, receive folderInfo size:" << folders.size() << " ";
    KRCCloudContactBaseInfoNot info;
    for (const auto &folder : folders) {
        if (!folder.has_folder_id()) {
            KRC_LOG(3) << "Parsing folder info, folderId is absent! ";
            continue;
        }
        KRCCloudContactFolderInfo record;
        if (folder.has_service_type() && folder.service_type() >= 1 && folder.service_type() <= 4)
            record.serviceType = static_cast<KRCCloudContactServiceType>(folder.service_type());
        record.folderId = folder.folder_id();
        if (folder.has_folder_name()) record.folderName = folder.folder_name();
        // A count beyond the signed range is no count: kept as not sent.
        if (folder.has_contact_count() && folder.contact_count() <= kContactCountMax)
            record.contactCount = static_cast<int32_t>(folder.contact_count());
        KRC_LOG(2) << "Parsing folder info, serviceType:" << StringFromKRCCloudContactServiceType(record.serviceType)
                   << ", folderId:" << record.folderId << ", folderName:"
                   << "*****"
                   << ", contactCount:" << record.contactCount << " ";
        info.folderInfos.push_back(std::move(record));
    }
    KRC_LOG(2) << "Parse CloudContactBaseInfo done, folderInfo size:" << info.folderInfos.size() << " ";
    ParseDone(KRCPtEventCloudContactsBaseInfo, "KRCPtEventCloudContactsBaseInfo", KRCRoomMessageTypeNotification,
              std::move(info));
}

void KRCParserContact::ParseDynamicCloudContactsListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_dynamic_cloud_contact_list()) {
        KRC_LOG(3) << "dynamic_cloud_contact_list is absent! ";
        return;
    }
    const auto &in = notification.dynamic_cloud_contact_list();
    if (!in.has_cloud_contact_list_req()) {
        KRC_LOG(3) << "cloud_contact_list_req is absent! ";
        return;
    }
    const auto &req = in.cloud_contact_list_req();
    KRCDynamicCloudContactListNot page;
    if (req.has_search_filter()) page.searchFilter = req.search_filter();
    if (req.has_folder_id()) page.folderId = req.folder_id();
    // Paging numbers beyond the signed range are kept as not sent.
    if (req.has_start_index() && req.start_index() <= kContactCountMax)
        page.startIndex = static_cast<int32_t>(req.start_index());
    if (req.has_contact_count() && req.contact_count() <= kContactCountMax)
        page.contactCount = static_cast<int32_t>(req.contact_count());
    if (req.has_is_search_sip_contact()) page.searchSIPContactResult = req.is_search_sip_contact();
    if (in.has_total_search_count() && in.total_search_count() <= kContactCountMax)
        page.totalSearchCount = static_cast<int32_t>(in.total_search_count());
    KRC_LOG(2) << "Parsing DynamicCloudContactsListInfoNotification, searchFilter:"
               << "*****"
               << ", folderId:" << page.folderId << ", startIndex:" << page.startIndex
               << ", contactCount:" << page.contactCount
               << ", searchSIPContactResult:" << (page.searchSIPContactResult ? "true" : "false")
               << ", totalSearchCount:" << page.totalSearchCount
               << ", receive cloudContacts count:" << in.cloud_contacts_size() << " ";
    for (const auto &contact : in.cloud_contacts()) {
        KRCCloudContact record;
        if (ParseCloudContact(contact, record)) page.cloudContacts.push_back(std::move(record));
    }
    KRC_LOG(2) << "Parse DynamicCloudContactsListInfoNotification done, cloudContacts count:"
               << page.cloudContacts.size() << " ";
    ParseDone(KRCPtEventDynamicCloudContactsList, "KRCPtEventDynamicCloudContactsList", KRCRoomMessageTypeNotification,
              std::move(page));
}

bool KRCParserContact::ParseCloudContact(const wire::PTCloudContact &contact, KRCCloudContact &record) const {
    if (!KRC_REQUIRE(contact, contact_id, record.contactId, "Parsing cloud contact, contact_id is absent!"))
        return false;
    if (contact.has_first_name()) record.firstName = contact.first_name();
    if (contact.has_last_name()) record.lastName = contact.last_name();
    if (contact.has_email_address()) record.emailAddress = contact.email_address();
    if (contact.has_folder_id()) record.folderId = contact.folder_id();
    KRC_LOG(2) << "Parsing cloud contact, contactId:" << record.contactId << ", firstName:"
               << "*****"
               << ", lastName:"
               << "*****"
               << ", emailAddress:"
               << "*****"
               << ", folderId:" << record.folderId << ", phone number count:" << contact.phone_numbers_size()
               << ", customized phone number count:" << contact.customized_phone_numbers_size() << " ";
    const auto append = [&](const wire::PTCloudContactPhoneNumber &number, const char *text) {
        KRCPhoneInfo phone;
        if (number.has_phone_type()) phone.label = number.phone_type();
        if (number.has_phone_number()) phone.phoneNumber = number.phone_number();
        record.phoneNumbers.push_back(std::move(phone));
        KRC_LOG_OBJ(2, this, "ParseCloudContact") << text << "*****"
                                                  << ", phoneNumber:"
                                                  << "*****"
                                                  << " ";
    };
    for (const auto &number : contact.phone_numbers())
        append(number, "Parsing cloud contact phone number, phoneType:");
    for (const auto &number : contact.customized_phone_numbers())
        append(number, "Parsing cloud contact customized phone number, phoneType:");
    return true;
}

} // namespace KRC
