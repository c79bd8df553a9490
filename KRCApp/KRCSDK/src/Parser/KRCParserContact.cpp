#include "Parser/KRCParserContact.h"

#include <cinttypes>
#include <cstdio>
#include <limits>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParserContact::ParseImConnectingResultNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_im_connected()) {
        KRC_LOG(3) << "im_connecting_result is absent ";
        return false;
    }
    const auto &in = notification.im_connected();
    if (!in.has_result()) {
        KRC_LOG(3) << "result is absent ";
        return false;
    }
    const int wire = in.result();
    KRC_LOG(2) << "parse ImConnectingResult, result =  " << StringFromImConnectingResult(wire) << " ";
    KRCImConnectingResult result = KRCImConnectingResultFailed;
    if (wire == 0) result = KRCImConnectingResultSuccess;
    if (wire == 1) result = KRCImConnectingResultConflict;
    ParseDone(KRCPtEventImConnectingResult, "KRCPtEventImConnectingResult", KRCRoomMessageTypeNotification, result);
    return true;
}

bool KRCParserContact::ParseImReconnectingNotification(const wire::PTNotificationProto & /*notification*/) const {
    KRC_LOG(2) << "received notification that IM is reconnecting ";
    return true;
}

bool KRCParserContact::ParseImMyPresenceNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_my_presence()) {
        KRC_LOG(3) << "my_presence_notification is absent ";
        return false;
    }
    const auto &in = notification.my_presence();
    if (!in.has_presencetype()) {
        KRC_LOG(3) << "presence is absent ";
        return false;
    }
    KRCPresenceInfo presence;
    presence.presenceType = static_cast<KRCPresenceType>(in.presencetype());
    if (in.has_presencestatus()) presence.presenceStatus = in.presencestatus();
    // The account's custom message is neither kept nor written out.
    KRC_LOG(2) << "parse IMMyPresenceNOT, presenceType = " << StringFromPresenceType(presence.presenceType)
               << ", presenceStatus = "
               << (in.has_presencestatus() ? StringFromPresenceStatus(presence.presenceStatus) : Pmx::CStringT<char>())
               << ", customMessage = "
               << "*****"
               << " ";
    ParseDone(KRCPtEventImMyPresence, "KRCPtEventImMyPresence", KRCRoomMessageTypeNotification, presence);
    return true;
}

bool KRCParserContact::ParseIMMyPresenceInfo(const wire::IMMyPresenceInfo &info, KRCPresenceInfo &presence) const {
    if (!KRC_REQUIRE(info, presence, presence.presenceType, "presence is absent")) return false;
    if (info.has_presence_status()) presence.presenceStatus = info.presence_status();
    return true;
}

bool KRCParserContact::ParseIMContactUpdateNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_contact_update()) {
        KRC_LOG(3) << "contact_update is absent ";
        return false;
    }
    std::vector<KRCContact> contacts;
    const auto &in = notification.contact_update();
    if (in.has_contact_list()) {
        for (const auto &item : in.contact_list().contacts()) {
            KRCContact contact;
            ParseIMContactItem(item, contact);
            KRC_LOG(2) << "KRCContact = " << contact << " ";
            contacts.push_back(std::move(contact));
        }
    }
    ParseDone(KRCPtEventIMContactUpdate, "KRCPtEventIMContactUpdate", KRCRoomMessageTypeNotification,
              std::move(contacts));
    return true;
}

bool KRCParserContact::ParseImContactListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_im_list_update()) {
        KRC_LOG(3) << "contact_list_notification is absent ";
        return false;
    }
    const auto &in = notification.im_list_update();
    KRC_LOG(2) << "parse ImContactList, groupId = " << in.group_id() << ", groupName = " << in.group_name()
               << ", firstPart = " << (in.first_part() ? 1 : 0) << ", lastPart = " << (in.last_part() ? 1 : 0)
               << ", numberOfContacts = " << (in.has_contact_list() ? in.contact_list().contacts_size() : 0) << " ";
    return true;
}

bool KRCParserContact::ParseDynamicContactsBasicInformation(const wire::PTNotificationProto &notification) const {
    if (!notification.has_im_contact_base_info()) {
        KRC_LOG(3) << "im_contact_base_info is absent ";
        return false;
    }
    const auto &in = notification.im_contact_base_info();
    KRCContactBaseInfoNot info;
    info.numberOfContacts = in.has_number_of_contacts() ? in.number_of_contacts() : 0;
    uint32_t deskPhones = 0;
    uint32_t normal = 0;
    if (in.type_infos().empty()) {
        info.numberOfKaloRooms = in.has_number_of_kalo_rooms() ? in.number_of_kalo_rooms() : 0;
        // The room-account count goes on as a signed count too: one beyond it is not a count.
        if (info.numberOfKaloRooms > kContactCountMax) {
            KRC_LOG(3) << "count is out of range in number of kalo rooms ";
            info.numberOfKaloRooms = 0;
        }
    } else {
        for (const auto &entry : in.type_infos()) {
            if (!entry.has_buddy_type()) {
                KRC_LOG(3) << "buddy type is absent ";
                continue;
            }
            const int type = entry.buddy_type();
            if (!entry.has_count()) {
                KRC_LOG(3) << "count is absent in contact type " << type << " ";
                continue;
            }
            const uint32_t count = entry.count();
            if (type != 2 && type != 16 && type != 32) continue;
            // A count is handed on as a signed number: one beyond it is not a count.
            if (count > kContactCountMax) {
                KRC_LOG(3) << "count is out of range in contact type " << type << " ";
                continue;
            }
            if (type == 2) {
                KRC_LOG(2) << "support kalo rooms, count = " << count << " ";
                info.numberOfKaloRooms = count;
            } else if (type == 16) {
                KRC_LOG(2) << "support desk phones, count = " << count << " ";
                deskPhones = count;
            } else {
                KRC_LOG(2) << "support normal, count = " << count << " ";
                normal = count;
            }
            info.typeInfos.push_back({static_cast<KRCIMBuddyType>(type), static_cast<uint32_t>(count)});
        }
    }
    KRC_LOG(2) << "parse IM_CONTACT_BASE_INFO notification: numberOfContacts = " << info.numberOfContacts
               << ", numberOfKaloRooms = " << info.numberOfKaloRooms << ", numberOfDeskPhone = " << deskPhones
               << ", numberOfNormal = " << normal << " ";
    ParseDone(KRCPtEventContactBaseInfo, "KRCPtEventContactBaseInfo", KRCRoomMessageTypeNotification, std::move(info));
    return true;
}

bool KRCParserContact::ParseDynamicContactList(const wire::PTNotificationProto &notification) const {
    if (!notification.has_dynamic_im_list()) {
        KRC_LOG(3) << "initiative_im_list is absent ";
        return false;
    }
    const auto &in = notification.dynamic_im_list();
    if (!in.has_start_index()) {
        KRC_LOG(3) << "start_index is absent ";
        return false;
    }
    if (!in.has_contact_count()) {
        KRC_LOG(3) << "contact_count is absent ";
        return false;
    }
    // The page is placed into the whole result by these numbers: one that does not fit is no page.
    if (in.start_index() < 0 || in.contact_count() > kContactCountMax || (in.has_total() && in.total() > kContactCountMax)) {
        KRC_LOG(3) << "page is out of range, start_index = " << in.start_index()
                   << ", contact_count = " << in.contact_count() << ", total = " << in.total() << " ";
        return false;
    }
    KRCDynamicContactListNot page;
    page.startIndex = in.start_index();
    page.contactCount = static_cast<int32_t>(in.contact_count());
    if (in.has_search_filter() && !in.search_filter().empty()) page.searchFilter = in.search_filter();
    if (in.has_total()) page.total = static_cast<int32_t>(in.total());
    if (in.has_is_search_sip_contact()) page.searchSIPContact = in.is_search_sip_contact();
    if (in.has_extra_flag()) page.extraFlag = in.extra_flag();
    if (in.has_buddy_type_bits()) page.buddyTypeBits = in.buddy_type_bits();
    if (in.has_contact_list()) {
        for (const auto &item : in.contact_list().contacts()) {
            KRCContact contact;
            ParseIMContactItem(item, contact);
            page.contacts.push_back(std::move(contact));
        }
    }
    Pmx::CStringT<char> text(page.searchSIPContact ? "sip" : "");
    text.AppendFormat("dynamic contacts, start from %d, %d (requested %d) contacts", page.startIndex,
                      static_cast<int>(page.contacts.size()), page.contactCount);
    if (!page.searchFilter.empty())
        text.AppendFormat(", filter = '%s' (total %d) by %s", "*****", page.total,
                          page.searchSIPContact ? "web" : "KR");
    text.AppendFormat(", buddy type bits is %" PRIu64, page.buddyTypeBits);
    KRC_LOG(2) << text << " ";
    ParseDone(KRCPtEventDynamicContactList, "KRCPtEventDynamicContactList", KRCRoomMessageTypeNotification,
              std::move(page));
    return true;
}

} // namespace KRC
