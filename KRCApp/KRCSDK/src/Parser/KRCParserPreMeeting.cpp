#include "Parser/KRCParserPreMeeting.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCWebSettingsUpdate.h"

namespace KRC {

int32_t KRCParserPreMeeting::CommandFromWireEvent(int wireEvent) {
    switch (wireEvent) {
    case 0:
        return KRCPtEventVerifyConnect;
    case 4:
        return KRCPtEventJoinMeeting;
    case 5:
        return 8; // ListMeeting
    case 7:
        return 10; // Logout
    case 8:
        return 11; // ConnectMeetingError
    case 10:
        return 14; // CallStatus
    case 21:
        return 18; // IMStartMeeting
    case 28:
        return 76; // InviteH323Room
    case 33:
        return 26; // NotifyControllerTabSwitching
    case 36:
        return 25; // ReportControllerInfo
    case 53:
        return 27; // CameraPreset
    case 54:
        return 29; // ScheduleCalendarEvent
    case 55:
        return 30; // DeleteCalendarEvent
    case 63:
        return 32; // PassLoginCredential
    case 64:
        return 43; // JoinTestMeeting
    case 67:
        return 31; // PatchCalendarEvent
    case 100:
        return 45; // SendEmail
    case 102:
        return 46; // StartMeetingWithHostKey
    case 107:
        return 55; // TransferMeeting
    case 121:
        return 105; // DynamicCloudContactsList
    default:
        return 0;
    }
}

int KRCParserPreMeeting::ParseCommonCmdRES(const wire::PTResponseProto &response) const {
    if (!response.has_type()) return 0;
    const int32_t command = CommandFromWireEvent(response.type());
    if (command == 0) {
        KRC_LOG(3) << "unhandled common response event = " << StringFromPTEvent(response.type()).c_str();
        return 0;
    }
    if (!response.has_common_res()) {
        KRC_LOG(3) << "common_res is absent";
        return 0;
    }
    KRCRoomRes res;
    res.command = command;
    if (response.common_res().has_result()) res.result = response.common_res().result();
    if (response.has_pt_request_data() && response.pt_request_data().has_request_id())
        res.requestId = response.pt_request_data().request_id();
    ParseDone(KRCPtEventCommonResponse, EventNameFromKRCPtEvent(KRCPtEventCommonResponse), KRCRoomMessageTypeResponse,
              res);
    return 1;
}

int KRCParserPreMeeting::ParseAvailableRoomTimeNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_available_room()) {
        KRC_LOG(3) << "available_room is absent";
        return 0;
    }
    if (!notification.available_room().has_available_minutes()) {
        KRC_LOG(3) << "available_minutes is absent";
        return 0;
    }
    const auto minutes =
        static_cast<unsigned long long>(static_cast<int64_t>(notification.available_room().available_minutes()));
    KRC_LOG(2) << "parsing AvailableRoomTimeNOT, available minutes = " << minutes;
    ParseDone(16, "KRCPtEventAvailableRoomTime", KRCRoomMessageTypeNotification, minutes);
    return 1;
}

int KRCParserPreMeeting::ParseCoverScreenNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_cover_screen()) {
        KRC_LOG(3) << "cover screen notification is absent";
        return 0;
    }
    const wire::CoverScreenNOT &cover = notification.cover_screen();
    if (!cover.has_is_show()) {
        KRC_LOG(3) << "cover screen, isShow is absent";
        return 0;
    }
    KRCCoverScreenInfo info;
    info.isCoverScreenEnabled = cover.is_show() ? 1 : 0;
    KRC_LOG(2) << "cover screen, isShow = " << (cover.is_show() ? "true" : "false")
               << ", display name length = " << (cover.has_display_name() ? cover.display_name().size() : 0);
    ParseDone(120, "KRCPtEventCoverScreen", KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserPreMeeting::ParseWebSettingsUpdatedNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_web_settings_updated()) {
        KRC_LOG(3) << "web settings updated notification is absent";
        return 0;
    }
    const auto &update = notification.web_settings_updated();
    KRCWebSettingsUpdate value;
    value.kind = update.has_update_type() ? static_cast<int32_t>(update.update_type()) : 0;
    value.payload = update.data();
    KRC_LOG(2) << "web settings updated, type = " << value.kind << ", data length = " << update.data().size();
    ParseDone(47, "KRCPtEventUpdateWebSettings", KRCRoomMessageTypeNotification, value);
    return 1;
}

} // namespace KRC
