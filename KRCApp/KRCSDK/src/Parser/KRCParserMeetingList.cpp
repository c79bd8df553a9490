/*
 * Turns calendar messages from the wire into records and posts them through ParseDone. The int
 * methods share one path: check that the needed wire fields are present, log and return 0 if one
 * is missing, otherwise fill a local record, post it and return 1. The void and bool converters
 * post nothing; they only write into the caller's output, so the caller decides when a result goes
 * out. The return value speaks of parsing alone: a failed booking or listing that was read
 * properly still gives 1.
 */
#include "Parser/KRCParserMeetingList.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCMeetingListRecords.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

int KRCParserMeetingList::ParseListMeetingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_list_meeting()) {
        KRC_LOG(3) << "listMeeting is absent ";
        return 0;
    }
    const wire::ListMeetingNOT &in = notification.list_meeting();
    // is_success is required even when a result_code is present, although the code alone then sets
    // the result.
    if (!in.has_is_success()) {
        KRC_LOG(3) << "isSuccess is absent ";
        return 0;
    }
    KRCMeetingList list;
    // The list is optional: a message without one, such as a failure, is still posted, with no
    // items added.
    if (in.has_list()) ParsePTMeetingList(in.list(), list);
    if (in.has_result_code()) {
        list.result = static_cast<int64_t>(in.result_code());
        KRC_LOG(2) << "list meeting return " << list.result << " ";
    } else {
        // Without a code the flag is mapped to the same scale, where 0 is success: true gives 1 -
        // 1 = 0, false gives 0 - 1 = -1.
        list.result = (in.is_success() ? 1 : 0) - 1;
        KRC_LOG(2) << "list meeting " << (in.is_success() ? "success" : "failed") << " ";
    }
    ParseDone(KRCPtEventListMeeting, "KRCPtEventListMeeting", KRCRoomMessageTypeNotification, std::move(list));
    return 1;
}

void KRCParserMeetingList::ParsePTMeetingList(const wire::PTMeetingList &in, KRCMeetingList &out) const {
    for (int i = 0; i < in.meetings_size(); ++i) {
        // A fresh item for each pass keeps a field of one meeting from showing up in the next one
        // that lacks it.
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meetings(i), item);
        out.meetingItems.push_back(item);
    }
}

int KRCParserMeetingList::ParseUpcomingMeetingAlertRES(const wire::PTResponseProto &response) const {
    KRCUpcomingMeetingAlertRes res;
    const wire::PTRequestProto *request = nullptr;
    // Only the result comes from the answer itself; id, phase and meeting are read from the echoed
    // request, so a null request ends the parse even if ReadAnswer succeeded.
    if (!ReadAnswer(__func__, response, res.result, request) || request == nullptr) return 0;
    const wire::PTRequestProto &echoed = *request;
    res.requestID = echoed.request_id();
    if (!echoed.has_meeting_alert()) {
        KRC_LOG(3) << "meeting_alert is absent ";
        return 0;
    }
    const wire::UpcomingMeetingAlertREQ &alert = echoed.meeting_alert();
    if (!alert.has_phase()) {
        KRC_LOG(3) << "phase is absent ";
        return 0;
    }
    // The unsigned cast lets one upper bound also reject negatives: -1 becomes 4294967295. An
    // unknown phase does not stop the post; res.phase then keeps its initial value.
    const auto phase = static_cast<uint32_t>(alert.phase());
    if (phase <= KRCUpcomingMeetingAlertPhaseDuringMeeting)
        res.phase = static_cast<KRCUpcomingMeetingAlertPhase>(phase);
    if (alert.has_meeting_item()) ParsePTMeetingItem(alert.meeting_item(), res.meetingItem);
    // Must stay ahead of ParseDone, which is handed res by std::move; its strings can't be relied
    // on afterwards.
    KRC_LOG(2) << "parseUpcomingMeetingAlertRES: result = " << res.result << ", requestID = " << res.requestID.c_str()
               << ", phase = " << StringFromKRCUpcomingMeetingAlertPhase(res.phase).c_str() << " ";
    ParseDone(KRCPtEventUpcomingMeetingAlert, "KRCPtEventUpcomingMeetingAlert", KRCRoomMessageTypeResponse,
              std::move(res));
    return 1;
}

int KRCParserMeetingList::ParseUpdatedScheduleCalendarEventNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_schedule_canlendar_event()) {
        KRC_LOG(3) << "schedule_canlendar_event is absent ";
        return 0;
    }
    if (!notification.schedule_canlendar_event().has_result()) {
        KRC_LOG(3) << "result is absent ";
        return 0;
    }
    // The payload is the bare unsigned result, not a record, and a non-zero one is posted just
    // like 0.
    const auto result = static_cast<unsigned int>(notification.schedule_canlendar_event().result());
    KRC_LOG(2) << "schedule calendar event " << (result == 0 ? "success" : "fail") << " ";
    ParseDone(KRCPtEventScheduleCalendarEvent, "KRCPtEventScheduleCalendarEvent", KRCRoomMessageTypeNotification,
              result);
    return 1;
}

int KRCParserMeetingList::ParseUpdatedDeleteCalendarEventNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_delete_canlendar_event()) {
        KRC_LOG(3) << "delete_canlendar_event is absent ";
        return 0;
    }
    if (!notification.delete_canlendar_event().has_result()) {
        KRC_LOG(3) << "result is absent ";
        return 0;
    }
    // Same payload type as for scheduling, so only the event tells the two apart.
    const auto result = static_cast<unsigned int>(notification.delete_canlendar_event().result());
    KRC_LOG(2) << "delete calendar event result " << result << " ";
    ParseDone(KRCPtEventDeleteCalendarEvent, "KRCPtEventDeleteCalendarEvent", KRCRoomMessageTypeNotification, result);
    return 1;
}

int KRCParserMeetingList::ParseListTransferMeetingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_list_transfer_meeting()) {
        KRC_LOG(3) << "transfer meeting notification is absent ";
        return 0;
    }
    // An absent list posts nothing, while a list that is present but empty passes and is posted as
    // an empty vector.
    if (!notification.list_transfer_meeting().has_meeting_info_list()) {
        KRC_LOG(3) << "listTransferMeetingNot has no data ";
        return 0;
    }
    std::vector<KRCTransferMeetingInfo> list;
    ParseTransferMeetingList(notification.list_transfer_meeting().meeting_info_list(), list);
    ParseDone(KRCPtEventTransferMeeting, "KRCPtEventTransferMeeting", KRCRoomMessageTypeNotification, std::move(list));
    return 1;
}

void KRCParserMeetingList::ParseTransferMeetingList(const wire::TransferMeetingInfoList &in,
                                                    std::vector<KRCTransferMeetingInfo> &out) const {
    // Flattens two levels: devices with 2, 0 and 1 meetings give up to three records, each
    // repeating its device's fields. A device without device_id loses all its meetings, since the
    // check fails for every pair; a missing topic costs only that meeting.
    for (const wire::TransferMeetingInfo &device : in.transfer_meeting_infos()) {
        for (const wire::TransferMeetingItem &meeting : device.meeting_items()) {
            KRCTransferMeetingInfo info;
            if (ParseTransferMeetingInfo(device, meeting, info)) out.push_back(info);
        }
    }
}

bool KRCParserMeetingList::ParseTransferMeetingInfo(const wire::TransferMeetingInfo &device,
                                                    const wire::TransferMeetingItem &meeting,
                                                    KRCTransferMeetingInfo &out) const {
    if (!KRC_REQUIRE(device, device_name, out.deviceName, "device_name is absent")) return false;
    if (!KRC_REQUIRE(device, device_id, out.deviceID, "device_id is absent")) return false;
    if (!KRC_REQUIRE(device, resource, out.resource, "resource is absent")) return false;
    // The type is not required. Values outside 1 to 4 are stored as 0, so 5 becomes 0 and the pair
    // is kept.
    const int32_t type = device.device_type();
    out.deviceType = (type >= 1 && type <= 4) ? type : 0;
    if (!KRC_REQUIRE(meeting, meeting_topic, out.meetingTopic, "meeting_topic is absent")) return false;
    if (!KRC_REQUIRE(meeting, meeting_number, out.meetingNumber, "meeting_number is absent")) return false;
    if (meeting.has_host_name()) out.hostName = meeting.host_name();
    return true;
}

int KRCParserMeetingList::ParseAutoReleaseMeetingNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_auto_release_alert()) {
        KRC_LOG(3) << "auto_release_alert is absent ";
        return 0;
    }
    const wire::AutoReleaseAlertNOT &in = notification.auto_release_alert();
    if (!in.has_show()) {
        KRC_LOG(3) << "show is absent ";
        return 0;
    }
    KRCAutoReleaseMeetingNot note;
    // A false show is posted too, so listeners also hear when the alert is not to be shown.
    note.isShow = in.show() ? 1 : 0;
    if (in.has_meeting_item()) {
        // The meeting is optional; without one, note.meetingItem stays as constructed.
        KRCMeetingItem item;
        ParsePTMeetingItem(in.meeting_item(), item);
        note.meetingItem = item;
    }
    KRC_LOG(2) << "AutoReleaseMeetingNot: isShow = " << (note.isShow ? "true" : "false") << " ";
    ParseDone(KRCPtEventAutoReleaseMeeting, "KRCPtEventAutoReleaseMeeting", KRCRoomMessageTypeNotification,
              std::move(note));
    return 1;
}

} // namespace KRC
