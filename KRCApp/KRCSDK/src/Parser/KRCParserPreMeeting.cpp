#include "Parser/KRCParserPreMeeting.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCWebSettingsUpdate.h"

namespace KRC {

int32_t KRCParserPreMeeting::CommandFromWireEvent(int wireEvent) {
    switch (wireEvent) {
    case wire::PTRequestProto::PT_VERIFY_CONNECT:
        return KRCPtEventVerifyConnect;
    case wire::PTRequestProto::PT_JOIN_MEETING:
        return KRCPtEventJoinMeeting;
    case wire::PTRequestProto::PT_LIST_MEETING:
        return KRCPtEventListMeeting;
    case wire::PTRequestProto::PT_LOGOUT:
        return KRCPtEventLogout;
    case wire::PTRequestProto::PT_CONNECT_MEETING_ERROR:
        return KRCPtEventConnectMeetingError;
    case wire::PTRequestProto::PT_CALL_STATUS:
        return KRCPtEventCallStatus;
    case wire::PTRequestProto::PT_KM_IM_START_MEETING:
        return KRCPtEventIMStartMeeting;
    case wire::PTRequestProto::PT_INVITE_H323_ROOM:
        return KRCPtEventInviteH323Room;
    case wire::PTRequestProto::PT_SWITCH_CONTROLLER_TAB:
        return KRCPtEventNotifyControllerTabSwitching;
    case wire::PTRequestProto::PT_CONTROLLER_INFO:
        return KRCPtEventReportControllerInfo;
    case wire::PTRequestProto::PT_CAMERA_PRESET:
        return KRCPtEventCameraPreset;
    case wire::PTRequestProto::PT_SCHEDULE_CALENDAR_EVENT:
        return KRCPtEventScheduleCalendarEvent;
    case wire::PTRequestProto::PT_DELETE_CALENDAR_EVENT:
        return KRCPtEventDeleteCalendarEvent;
    case wire::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL:
        return KRCPtEventPassLoginCredential;
    case wire::PTRequestProto::PT_JOIN_TEST_MEETNG:
        return KRCPtEventJoinTestMeeting;
    case wire::PTRequestProto::PT_UPDATE_MEETING_LIST_ITEM:
        return KRCPtEventPatchCalendarEvent;
    case wire::PTRequestProto::PT_SEND_EMAIL:
        return KRCPtEventSendEmail;
    case wire::PTRequestProto::PT_START_MEETING_WITH_HOSTKEY:
        return KRCPtEventStartMeetingWithHostKey;
    case wire::PTRequestProto::PT_TRANSFER_MEETING:
        return KRCPtEventTransferMeeting;
    case wire::PTRequestProto::PT_DYNAMIC_CLOUD_CONTACTS_LIST:
        return KRCPtEventDynamicCloudContactsList;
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
    ParseDone(KRCPtEventAvailableRoomTime, "KRCPtEventAvailableRoomTime", KRCRoomMessageTypeNotification, minutes);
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
    ParseDone(KRCPtEventCoverScreen, "KRCPtEventCoverScreen", KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserPreMeeting::ParseUpdatedWebSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_web_settings_updated()) {
        KRC_LOG(3) << "web_settings_updated is absent";
        return 0;
    }
    const auto &update = notification.web_settings_updated();
    KRCWebSettingsUpdate value;
    // The core's kinds count the profile amendment (also an update without a type) as 1 and have no
    // remote control: a remote-control push and a type this controller does not know carry nothing.
    const int type = update.has_update_type() ? static_cast<int>(update.update_type()) : 0;
    if (type == wire::WebSettingsUpdatedNOT::REMOTE_CONTROL) {
        KRC_LOG(3) << "ignore remote control push notification.";
        value.kind = 0;
    } else if (type == wire::WebSettingsUpdatedNOT::PROFILE_AMENDMENT) {
        value.kind = 1;
        value.payload = update.data();
    } else if (type >= wire::WebSettingsUpdatedNOT::FEATURE_AMENDMENT &&
               type <= wire::WebSettingsUpdatedNOT::KR_CORE_FEATURE_AMENDMENT_NOTIFY) {
        value.kind = type;
        value.payload = update.data();
    } else {
        value.kind = 0;
    }
    KRC_LOG(2) << "web settings updated, type = " << value.kind << ", data length = " << update.data().size();
    ParseDone(KRCPtEventUpdateWebSettings, "KRCPtEventUpdateWebSettings", KRCRoomMessageTypeNotification, value);
    return 1;
}

} // namespace KRC
