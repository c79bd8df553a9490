/*
 * Turns room-level protobuf messages into SDK records and hands each one to ParseDone with an
 * event code, the event's name and a message type. Acknowledgements go through ParseCommonCmdRES,
 * which first translates the wire event with CommandFromWireEvent; the three notification parsers
 * each read one sub-message. All four parsers check presence before they convert, so a 0 return
 * means nothing was posted and a 1 means ParseDone was called. They keep no state between calls:
 * each record is a local built from the message at hand.
 */
#include "Parser/KRCParserPreMeeting.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomRes.h"
#include "Util/KRCWebSettingsUpdate.h"

namespace KRC {

// Each pairing is spelled out because wire and SDK names can differ: PT_UPDATE_MEETING_LIST_ITEM,
// for instance, becomes KRCPtEventPatchCalendarEvent. The 0 of the default branch is the "no
// mapping" signal that ParseCommonCmdRES tests, so a newly acknowledged wire event needs its own
// case here or its answers are dropped.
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

// The checks run from event to common_res to result, and the first that fails ends the call before
// ParseDone. The request id is the one optional part.
int KRCParserPreMeeting::ParseCommonCmdRES(const wire::PTResponseProto &response) const {
    const int32_t command = CommandFromWireEvent(response.type());
    if (command == 0) {
        KRC_LOG(3) << "unexpected PT event = " << StringFromPTEvent(response.type()).c_str() << " ";
        return 0;
    }
    KRCRoomRes res;
    // Borrowed pointer into response, used only within this call; it stays null when the answer
    // echoes no request.
    const wire::PTRequestProto *echoed = nullptr;
    if (!response.has_common_res()) {
        KRC_LOG(3) << "commonResponse is absent ";
        return 0;
    }
    // An answer without its result says nothing about the request: it is not taken for a success.
    if (!KRC_REQUIRE(response.common_res(), result, res.result, "result is absent")) return 0;
    KRC_LOG(2) << "common PT command response = " << StringFromPTEvent(response.type()).c_str()
               << ", result = " << res.result << " ";
    res.command = command;
    // Without an echoed request, or with one that has no id, res.requestId keeps the value
    // KRCRoomRes was built with and the answer is still posted.
    if (response.has_pt_request_data()) echoed = &response.pt_request_data();
    if (echoed && echoed->has_request_id()) res.requestId = echoed->request_id();
    // Every acknowledgement goes out under this same event code; listeners tell the requests apart
    // by res.command.
    ParseDone(KRCPtEventCommonResponse, "KRCPtEventCommonResponse", KRCRoomMessageTypeResponse, res);
    return 1;
}

int KRCParserPreMeeting::ParseAvailableRoomTimeNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_available_room()) {
        KRC_LOG(3) << "available_room is absent ";
        return 0;
    }
    if (!notification.available_room().has_available_minutes()) {
        KRC_LOG(3) << "available_minutes is absent ";
        return 0;
    }
    // The count passes through int64_t before it becomes unsigned, and nothing is clamped: 45
    // stays 45, while a -1 at that step would be posted as 18446744073709551615.
    const auto minutes =
        static_cast<unsigned long long>(static_cast<int64_t>(notification.available_room().available_minutes()));
    KRC_LOG(2) << "parsing AvailableRoomTimeNOT, available minutes = " << minutes << " ";
    ParseDone(KRCPtEventAvailableRoomTime, "KRCPtEventAvailableRoomTime", KRCRoomMessageTypeNotification, minutes);
    return 1;
}

int KRCParserPreMeeting::ParseCoverScreenNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_cover_screen()) {
        KRC_LOG(3) << "cover screen notification is absent ";
        return 0;
    }
    const wire::CoverScreenNOT &cover = notification.cover_screen();
    if (!cover.has_is_show()) {
        KRC_LOG(3) << "cover screen, isShow is absent ";
        return 0;
    }
    KRCCoverScreenInfo info;
    info.isShow = cover.is_show() ? 1 : 0;
    // The name is optional: when absent, the record keeps its initial text and the show or hide
    // state is still posted.
    if (cover.has_display_name()) info.displayName = cover.display_name();
    KRC_LOG(2) << "cover screen, isShow = " << info.isShow << ", display name length = " << info.displayName.GetLength()
               << " ";
    ParseDone(KRCPtEventCoverScreen, "KRCPtEventCoverScreen", KRCRoomMessageTypeNotification, info);
    return 1;
}

int KRCParserPreMeeting::ParseUpdatedWebSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_web_settings_updated()) {
        KRC_LOG(3) << "web_settings_updated is absent ";
        return 0;
    }
    const auto &update = notification.web_settings_updated();
    KRCUpdateWebSettingsNot value;
    // The SDK counts a profile amendment (the wire's 0, also when the kind is left out) as 1 and has no kind for a
    // remote-control push; the other kinds keep their number.
    const int kind = update.has_update_type() ? static_cast<int>(update.update_type()) : 0;
    switch (kind) {
    case wire::WebSettingsUpdatedNOT::PROFILE_AMENDMENT:
        value.type = 1;
        // Read without a presence check: protobuf returns the field's default when data was not
        // sent, so a missing payload doesn't stop the post.
        value.data = update.data();
        break;
    case wire::WebSettingsUpdatedNOT::REMOTE_CONTROL:
        KRC_LOG(3) << "ignore remote control push notification. ";
        break;
    case wire::WebSettingsUpdatedNOT::FEATURE_AMENDMENT:
    case wire::WebSettingsUpdatedNOT::FEATURE_AMENDMENT_RESPONSE:
    case wire::WebSettingsUpdatedNOT::QR_ACTION:
    case wire::WebSettingsUpdatedNOT::KALO_APPS_NOTIFY_RESPONSE:
    case wire::WebSettingsUpdatedNOT::TAKE_SCREENSHOT:
    case wire::WebSettingsUpdatedNOT::KR_CORE_FEATURE_AMENDMENT_NOTIFY:
        // The wire number is passed on unchanged, so these cases hold only for kinds numbered
        // alike on both sides; a kind that differs needs its own case, as PROFILE_AMENDMENT has.
        value.type = kind;
        value.data = update.data();
        break;
    default:
        break;
    }
    // Reached from every branch of the switch; a kind that sets nothing posts the record as it was
    // constructed.
    ParseDone(KRCPtEventUpdateWebSettings, "KRCPtEventUpdateWebSettings", KRCRoomMessageTypeNotification, value);
    return 1;
}

} // namespace KRC
