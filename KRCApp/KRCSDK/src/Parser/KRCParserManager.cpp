/*
 * Takes the room's decoded protobuf messages, which come as requests, responses and notifications
 * at room level (PT) and at meeting level (MT), and routes them by event type to the member parser
 * for the subject. The six entry points work alike: refuse a message without a type, log the
 * event's name, pick the parser, and return a bool. Large groups of meeting notifications pass
 * through a second switch in a helper. The init answer, the conference-ready notice and the
 * silent-mode notice are converted and posted here instead. The member parsers get their room ID
 * through SetRoomID.
 */
#include "Parser/KRCParserManager.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCPTResponseRoutes.h"
#include "Parser/KRCParserAudio.h"
#include "Parser/KRCParserBreakoutRoom.h"
#include "Parser/KRCParserClosedCaption.h"
#include "Parser/KRCParserCompanion.h"
#include "Parser/KRCParserContact.h"
#include "Parser/KRCParserKaloApps.h"
#include "Parser/KRCParserMeetingChat.h"
#include "Parser/KRCParserParticipant.h"
#include "Parser/KRCParserPolling.h"
#include "Parser/KRCParserQA.h"
#include "Parser/KRCParserReactionEmoji.h"
#include "Parser/KRCParserRecording.h"
#include "Parser/KRCParserSIPCall.h"
#include "Parser/KRCParserShare.h"
#include "Parser/KRCParserSmartTag.h"
#include "Parser/KRCParserViewLayout.h"
#include "Parser/KRCParserVirtualBackground.h"
#include "Parser/KRCParserVoiceCommand.h"
#include "Parser/KRCParserWaitingRoom.h"
#include "Parser/KRCParserWebinar.h"
#include "Parser/KRCParserWebinarBO.h"
#include "Parser/KRCParserWhiteboard.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCIntegrationMeetingRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;
using Pt = pb::PTRequestProto;      // the room-level events
using Route = KRCPTResponseRoute;   // where a room-level response goes
using Mt = pb::MeetingRequestProto; // the meeting events

namespace {

// "parsing <kind> notification, <event name>", made by the logging thread from the event's number (the
// name of an event is never empty: an unknown one is named as such).
template <Pmx::CStringT<char> (*EventName)(int)> struct NotificationEventLine {
    // The record is written later, on the logging thread, so it carries bare pointers and a number
    // and copies no text. Whatever method and kind point to must still exist by then: the macro
    // below passes __func__ and its callers pass string literals, and both last as long as the
    // program. A pointer into a local string would not do.
    const void *manager = nullptr;
    const char *method = nullptr;
    const char *kind = nullptr;
    int event = 0;
    // Works from the record alone, because the notification may be gone when the logging thread
    // gets here. Looking up the event's name builds a string, and doing it here keeps that cost
    // off the parsing thread.
    static void Write(std::ostream &os, const NotificationEventLine &l) {
        DumpText line(os, 128); // straight into the log line, its head first
        // EventName returns its string by value. The temporary lives to the end of this whole
        // statement, so the pointer from c_str() is still valid while it is streamed; stored in a
        // variable of its own and used in a later statement, the pointer would dangle.
        line << KRC_LOG_STATIC_PREFIX_OBJ(l.manager, l.method) << "parsing " << l.kind << " notification, "
             << EventName(l.event).c_str();
        os << line;
    }
};
} // namespace

// Works just inside the member functions of a parser, since it captures this. The method name is
// taken in the capture list and not in the body, because __func__ inside the body would name the
// lambda's own call operator. eventName must be a static function of KRCParser that takes an int
// and returns the string by value: its address becomes the template argument of the record, and a
// non-static member would not match that type.
#define KRC_LOG_NOTIFICATION_EVENT(kindText, eventName, eventNumber)                                                   \
    PMX_LOG_RECORD(2, NotificationEventLine<&KRCParser::eventName>,                                                    \
                   ([&, method = static_cast<const char *>(__func__)](auto &line) {                                    \
                       line.manager = this;                                                                            \
                       line.method = method;                                                                           \
                       line.kind = kindText;                                                                           \
                       line.event = eventNumber;                                                                       \
                   }))

// The channel given to the base serves the records that this class posts itself. The member
// parsers bring their own, as KRCParserInvite does with kInvite and KRCParserKaloApps with
// kKaloApps.
KRCParserManager::KRCParserManager() : KRCParser(KRCChannel::kParseInitInfo) {}

// Hands one room ID to the base and then to the member parsers, each of which keeps its own base
// part and so needs its own call. A newly added parser must get a line here too: the compiler does
// not notice a missing one, and that parser would go on with the room ID it had before. When the
// room changes, one call here is enough to move all the parsers listed.
void KRCParserManager::SetRoomID(const Pmx::CStringT<char> &roomID) {
    // The base must be named: a plain SetRoomID call would resolve to this same method and recurse
    // without end. This call covers the messages that the manager posts itself.
    KRCParser::SetRoomID(roomID);
    m_parserPreMeeting.SetRoomID(roomID);
    m_parserSIPCall.SetRoomID(roomID);
    m_parserScreenOperation.SetRoomID(roomID);
    m_parserContact.SetRoomID(roomID);
    m_parserMeetingList.SetRoomID(roomID);
    m_parserRoomControl.SetRoomID(roomID);
    m_parserVirtualBackground.SetRoomID(roomID);
    m_parserDeviceSetting.SetRoomID(roomID);
    m_parserNDI.SetRoomID(roomID);
    m_parserRoomSetting.SetRoomID(roomID);
    m_parserMeeting.SetRoomID(roomID);
    m_parserKaloApps.SetRoomID(roomID);
    m_parserMeetingReminder.SetRoomID(roomID);
    m_parserBYOD.SetRoomID(roomID);
    m_parserVoiceCommand.SetRoomID(roomID);
    m_parserNetworkWBC.SetRoomID(roomID);
    m_parserHWIO.SetRoomID(roomID);
    m_parserHardware.SetRoomID(roomID);
    m_parserCompanion.SetRoomID(roomID);
    m_parserMeetingChat.SetRoomID(roomID);
    m_parserPolling.SetRoomID(roomID);
    m_parserQA.SetRoomID(roomID);
    m_parserMeetingControl.SetRoomID(roomID);
    m_parserBreakoutRoom.SetRoomID(roomID);
    m_parserReactionEmoji.SetRoomID(roomID);
    m_parserAudio.SetRoomID(roomID);
    m_parserVideo.SetRoomID(roomID);
    m_parserShare.SetRoomID(roomID);
    m_parserClosedCaption.SetRoomID(roomID);
    m_parserWebinar.SetRoomID(roomID);
    m_parserWhiteboard.SetRoomID(roomID);
    m_parserInvite.SetRoomID(roomID);
    m_parserRecording.SetRoomID(roomID);
    m_parserCameraControl.SetRoomID(roomID);
    m_parserWaitingRoom.SetRoomID(roomID);
    m_parserParticipant.SetRoomID(roomID);
    m_parserViewLayout.SetRoomID(roomID);
    m_parserSmartTag.SetRoomID(roomID);
    m_parserWebinarBO.SetRoomID(roomID);
}

// Handles requests that the room sends to this side. Few types are expected, so whatever is not
// listed counts as unhandled and is logged as such; the return value tells whether a parser took
// the request.
bool KRCParserManager::ParsePTRequestProto(const pb::PTRequestProto &request) {
    // In protobuf an absent enum field reads as its default value, so without this check a message
    // with no type would be routed as if it carried a real event. The other entry points guard
    // against the same thing.
    if (!request.has_type()) {
        KRC_LOG(3) << "parsing pt request error: eventType is absent";
        return false;
    }
    // The name is built at once and kept, because both the line below and the unhandled line at
    // the end use it. The notification methods leave this work to the logging thread instead.
    const Pmx::CStringT<char> text = StringFromPTEvent(request.type());
    if (!text.empty()) KRC_LOG(2) << "parsing pt request, " << text.c_str();
    switch (request.type()) {
    // Device settings
    case Pt::PT_SET_DEVICE:
        return m_parserDeviceSetting.ParseSetDeviceReq(request);
    case Pt::PT_MIRROR_SELF_VIDEO:
        return m_parserVideo.ParseMirrorSelfVideoReq(request) != 0;
    // requests to a companion device
    case Pt::PT_PHONE_KRC:
        // The same event number means different things by direction: as a request PT_PHONE_KRC
        // goes to the companion parser, while as a notification it goes to the pre-meeting parser.
        // Look at the entry point, not just at the event, when tracing a message.
        return m_parserCompanion.ParseOperatePairedDeviceReq(request);
    case Pt::PT_KMC_CHANGE_WHITEBOARD_OWNER:
        return m_parserCompanion.ParseKMCChangeWBOwnerReq(request);
    case Pt::PT_COMPANION_KR_ENABLE_CAMERA:
        return m_parserCompanion.ParseCompanionKRCameraEnableReq(request);
    // The listed cases all return, so the code after the switch is reached by unlisted types
    // alone.
    default:
        break;
    }
    KRC_LOG(3) << "unhandled PT request event = " << text.c_str();
    return false;
}

// Routes an answer in two steps: PTResponseRoute turns the event number into a route, and the
// switch turns the route into a parser call. A new answer therefore needs both a route for its
// event and a case here. An event whose route is None ends in the unhandled line and false.
bool KRCParserManager::ParsePTResponseProto(const pb::PTResponseProto &response) {
    if (!response.has_type()) {
        KRC_LOG(3) << "parsing pt response error: eventType is absent";
        // The init answer is the one answer the pairing cannot do without: its consumers hear that it came unusable.
        if (response.has_init_connect()) PostUnusableInitAnswer(response);
        // False even after the unusable init answer has been posted: the return value speaks of
        // the parsing, while the posted record is what the waiting consumers get.
        return false;
    }
    const int type = response.type();
    const Pmx::CStringT<char> text = StringFromPTEvent(type);
    if (!text.empty()) KRC_LOG(2) << "parsing PT response, " << text.c_str();
    // The switch has no default on purpose of its form: its labels are enumerators of Route, so a
    // compiler that checks enum switches can point out a route added without a case here.
    switch (PTResponseRoute(type)) {
    case Route::CommonCmd:
        return m_parserPreMeeting.ParseCommonCmdRES(response) != 0;
    case Route::InitConnect:
        // This answer is converted by the manager itself, because it gathers room data, meeting
        // data and integration data into one record.
        return ParseInitConnectRES(response);
    case Route::StartPMI:
        return m_parserMeeting.ParseStartPMIRES(response) != 0;
    case Route::StartMeeting:
        return m_parserMeeting.ParseStartMeetingRES(response) != 0;
    case Route::UsageTracking:
        // Accepted without reading its content or posting anything. True keeps the answer from
        // being reported as unhandled.
        return true;
    // Device settings
    case Route::SetDevice:
        return m_parserDeviceSetting.ParseSetDeviceRES(response);
    case Route::UploadKaloLogs:
        return m_parserRoomSetting.ParseUploadKaloLogsRES(response);
    case Route::TestSpeaker:
        return m_parserDeviceSetting.ParseTestSpeakerRES(response);
    // the room's calendar
    case Route::UpcomingMeetingAlert:
        return m_parserMeetingList.ParseUpcomingMeetingAlertRES(response) != 0;
    // screens and hardware
    case Route::AdjustScreens:
        return m_parserScreenOperation.ParseCalibrateScreenSequenceRES(response);
    case Route::UpgradeDeviceRom:
        return m_parserHardware.ParseUpgradeDeviceRomRES(response);
    case Route::BYODMode:
        return m_parserBYOD.ParseBYODModeRES(response);
    // the room's phone
    case Route::SIPCall:
        return m_parserSIPCall.ParseSIPCallRES(response);
    case Route::PBXHistoryMediaPlay:
        return m_parserSIPCall.ParseSIPVoicemailMediaPlayRES(response);
    case Route::MirrorSelfVideo:
        // The answer goes to the camera-control parser, although the request with the same event,
        // PT_MIRROR_SELF_VIDEO, goes to the video parser. A change to the mirror setting has to
        // look at both.
        return m_parserCameraControl.ParseMirrorSelfVideoRES(response) != 0;
    // integration meetings
    case Route::IntegrationMeeting:
        return m_parserMeeting.ParseIntegrationMeetingRES(response) != 0;
    // calls from outside the meeting and local presentation
    case Route::AnswerIncomingCall:
        return m_parserMeeting.ParseAnswerInComingCallRES(response) != 0;
    case Route::StartLocalPresentation:
        return m_parserMeeting.ParseStartLocalPresentationRES(response) != 0;
    // Leaves the switch instead of returning, which brings the event to the unhandled line below.
    case Route::None:
        break;
    }
    KRC_LOG(3) << "unhandled PT response event = " << text.c_str();
    return false;
}

// Handles what the room reports outside the meeting protocol. The result is the parser's own for
// most types, with two exceptions: the cloud-contact events return a fixed value, and the types
// with no parser return false. Some room-level events belong to parsers that otherwise serve the
// meeting, such as PT_LOCAL_VIEW with the share parser, so the PT prefix does not tell which
// parser is used.
bool KRCParserManager::ParsePTNotificationProto(const pb::PTNotificationProto &notification) {
    // Declared ahead of the type check so that its lifetime spans the error line, the event line
    // and the whole dispatch, whichever return is taken.
    logging::LineBatch lines; // a notification's lines go to the logging thread together
    if (!notification.has_type()) {
        KRC_LOG(3) << "parsing pt notification error: eventType is absent";
        return false;
    }
    const int type = notification.type();
    // Passes the number, not the name; the text is made when the line is written. That is why the
    // unhandled case further down has to look the name up again.
    KRC_LOG_NOTIFICATION_EVENT("pt", StringFromPTEvent, type);
    switch (type) {
    case Pt::PT_START_PMI:
        // Some parsers return an int and others a bool. The comparison turns the int into the bool
        // promised here: 0 becomes false, and any other value, 1 as well as a negative one,
        // becomes true. A number returned by a parser thus does not reach the caller, so a parser
        // that wants to tell kinds of failure apart cannot do it through this path.
        return m_parserMeeting.ParseStartPmiNotification(notification) != 0;
    case Pt::PT_KM_INCOMING_CALL:
        return m_parserMeeting.ParseIncomingCallNotification(notification) != 0;
    case Pt::PT_START_LOCAL_PRESENT_MEETING:
        return m_parserMeeting.ParseStartLocalPresentMeetingNotification(notification) != 0;
    case Pt::PT_TREATED_KALO_CALL:
        return m_parserMeeting.ParseTreatedIncomingCallNotification(notification) != 0;
    case Pt::PT_CONNECT_MEETING_ERROR:
        return m_parserMeeting.ParseConnectMeetingErrorNotification(notification) != 0;
    case Pt::PT_MEETING_END_INFO:
        return m_parserMeeting.ParseMeetingEndedInfoNotification(notification) != 0;
    case Pt::PT_CALL_STATUS:
        return m_parserMeeting.ParseCallStatusNotification(notification) != 0;
    case Pt::PT_GOING_TO_BE_IN_MEETING:
        return m_parserMeeting.ParseGoingToBeInMeetingNotification(notification) != 0;
    case Pt::PT_ASK_TO_JOIN_THIRD_PARTY_MEETING:
        return m_parserMeeting.ParseAskToJoinThirdPartyMeetingNotification(notification) != 0;
    case Pt::PT_START_MEETING_WITH_HOSTKEY:
        return m_parserMeeting.ParseStartMeetingWithHostKeyNotification(notification) != 0;
    // running meeting: integration meetings, extending the time, the assistant's recording
    case Pt::PT_INTEGRATION_MEETING:
        return m_parserMeeting.ParseIntegrationNotification(notification) != 0;
    case Pt::PT_EXTEND_MEETING_TIME:
        return m_parserMeeting.ParseExtendMeetingTimeNotification(notification) != 0;
    case Pt::PT_VRT_RECORD:
        return m_parserMeeting.ParseVRTRecordNotification(notification) != 0;
    case Pt::PT_ALWAYS_SHOW_VIDEO_PREVIEW:
        return m_parserMeetingReminder.ParseAlwaysShowVideoPreviewNotification(notification) != 0;
    // invitations
    case Pt::PT_INVITE_H323_ROOM:
        // By the contract of KRCParserInvite, the result is 0 when a required part is absent and 1
        // when the message was handled.
        return m_parserInvite.ParseLegacyRoomListNotification(notification) != 0;
    case Pt::PT_SEND_EMAIL:
        // True does not prove that a result was posted: the invite parser also returns 1 for an
        // e-mail event that it drops because it is not the meeting invitation.
        return m_parserInvite.ParseSendEmailNotification(notification) != 0;
    case Pt::PT_AVALIABLE_ROOM_TIME:
        return m_parserPreMeeting.ParseAvailableRoomTimeNotification(notification) != 0;
    case Pt::PT_COVER_SCREEN:
        return m_parserPreMeeting.ParseCoverScreenNotification(notification) != 0;
    case Pt::PT_WEB_SETTINGS_UPDATED:
        return m_parserPreMeeting.ParseUpdatedWebSettingsNotification(notification) != 0;
    // the controller's session with the room
    case Pt::PT_LOGOUT:
        return m_parserPreMeeting.ParseLogoutNotification(notification) != 0;
    case Pt::PT_OTHER_DEVICE_LOGIN:
        return m_parserPreMeeting.ParseOtherDeviceLoginNotification(notification) != 0;
    case Pt::PT_REPORT_SYSTEM_ERROR:
        return m_parserPreMeeting.ParseKaloPresenceErrorReport(notification) != 0;
    case Pt::PT_PASS_LOGIN_CREDENTIAL:
        return m_parserPreMeeting.ParsePassLoginCredentialNotification(notification) != 0;
    case Pt::PT_PHONE_KRC:
        // This is the notification side of PT_PHONE_KRC; the request side is in
        // ParsePTRequestProto and ends in the companion parser.
        return m_parserPreMeeting.ParsePhoneKRCNotification(notification) != 0;
    case Pt::PT_THIRD_PARTY_KRC:
        return m_parserPreMeeting.ParseThirdPartyKRCNotification(notification) != 0;
    case Pt::PT_ENFORCE_LOGOUT:
        return m_parserPreMeeting.ParseEnforceLogoutNotification(notification) != 0;
    case Pt::PT_KMC_PAIR_KEY:
        return m_parserPreMeeting.ParseKMCPairKeyNotification(notification) != 0;
    case Pt::PT_NDI_USAGE_SETTING:
        return m_parserNDI.ParseNDIUsageSettingsNotification(notification);
    case Pt::PT_NDI_DEVICE:
        return m_parserNDI.ParseNDIDeviceListNotification(notification);
    case Pt::PT_CAMERA_PRESET:
        return m_parserCameraControl.ParseUpdatedCameraPresetNotification(notification) != 0;
    case Pt::PT_DIRECTOR_CALIBRATION:
        return m_parserCameraControl.ParseCalibrationNotification(notification) != 0;
    case Pt::PT_CAMERA_BOUNDARY:
        return m_parserCameraControl.ParseCameraBoundaryNotification(notification) != 0;
    case Pt::PT_HWIO_DEVICE:
        return m_parserHWIO.ParseHWIODeviceNotification(notification);
    case Pt::PT_LOCAL_NETWORK_AUDIO_DEVICE:
        return m_parserDeviceSetting.ParseLocalNetworkAudioDeviceNotification(notification);
    case Pt::PT_NETWORK_ADAPTER:
        return m_parserDeviceSetting.ParseNetworkAdapterNotification(notification);
    case Pt::PT_VIRTUAL_AUDIO_DEVICE:
        return m_parserDeviceSetting.ParseVirtualAudioDeviceListNotification(notification);
    case Pt::PT_PROAV_SETTINGS:
        // Handled by the video parser, although the neighbouring audio and network devices go to
        // the device-setting parser.
        return m_parserVideo.ParseProAVOutputSettingsNotification(notification) != 0;
    case Pt::PT_VIRTUAL_BACKGROUND:
        return m_parserVirtualBackground.ParseVirtualBackgroundNotification(notification) != 0;
    case Pt::PT_VIRTUAL_BACKGROUND_UPDATE:
        return m_parserVirtualBackground.ParsePreviewVirtualBackgroundUpdateNotification(notification) != 0;
    // Device settings: tests, volumes, checkup, COM devices
    case Pt::PT_TEST_SPEAKER:
        return m_parserDeviceSetting.ParseSpeakerTestingNotification(notification);
    case Pt::PT_TEST_MICROPHONE:
        return m_parserDeviceSetting.ParseMicrophoneTestingNotification(notification);
    case Pt::PT_TEST_MIC_RECORDING:
        return m_parserDeviceSetting.ParseMicrophoneRecordingNotification(notification);
    case Pt::PT_AUDIO_CHECKUP:
        return m_parserDeviceSetting.ParseAudioCheckupNotification(notification);
    case Pt::PT_PERIPHERAL_STATUS:
        return m_parserDeviceSetting.ParsePeripheralStatusChangedNotification(notification);
    case Pt::PT_COM_DEVICE_LIST:
        return m_parserDeviceSetting.ParseCOMDeviceListNotification(notification);
    case Pt::PT_UPDATE_DEVICE_VOLUME:
        return m_parserDeviceSetting.ParseUpdateDeviceVolumeNotification(notification);
    case Pt::PT_GET_DEVICE_INFO:
        return m_parserDeviceSetting.ParseDevicesChangedNotification(notification);
    case Pt::PT_COMPANION_KR_GET_DEVICE_INFO:
        // News of a companion room's devices goes to the device-setting parser and not to the
        // companion parser, which gets the companion's prompts and connections. The same holds for
        // PT_COMPANION_KR_COMMON_NOTIFY below.
        return m_parserDeviceSetting.ParseCompanionKRDeviceUpdateNotification(notification);
    // the room's own settings
    case Pt::PT_UPLOAD_KALO_LOGS:
        // The notification and the answer of PT_UPLOAD_KALO_LOGS share the room-setting parser but
        // use different methods: this one here, and ParseUploadKaloLogsRES for the answer.
        return m_parserRoomSetting.ParseSendProblemReportNotification(notification);
    case Pt::PT_GENERIC_SETTINGS:
        return m_parserRoomSetting.ParseGenericSettingsNotification(notification);
    case Pt::PT_UPDATE_ROOM_PROFILE:
        return m_parserRoomSetting.ParseRoomProfileUpdateNotification(notification);
    case Pt::PT_KR_SCREEN_RESOLUTION:
        return m_parserRoomSetting.ParseScreenResolutionStatusNotification(notification);
    case Pt::PT_CHANGE_WINDOWS_PASSWORD:
        return m_parserRoomSetting.ParseChangeWindowsPasswordNotification(notification);
    case Pt::PT_ADJUST_ULTRASOUND_VOLUME:
        return m_parserRoomSetting.ParseAdjustUltrasoundVolumeNotification(notification);
    case Pt::PT_KALO_ROOM_CAPABILITY:
        return m_parserRoomSetting.ParseKaloRoomCapabilityNotification(notification);
    case Pt::PT_ULTRASOUND_PLAYER_CANDIDATE:
        return m_parserRoomSetting.ParseUltrasoundPlayerCandidateNotification(notification);
    case Pt::PT_SILENCE_RINGER:
        return m_parserRoomSetting.ParseSilenceRingerNotification(notification);
    case Pt::PT_WORKSPACE_MANAGEMENT:
        return m_parserRoomSetting.ParseWorkspaceManagementNotification(notification);
    case Pt::PT_AUDIO_SYSTEM_FAILURE:
        return m_parserRoomSetting.ParseAudioSystemFailureNotification(notification);
    case Pt::PT_SUPPORT_HELP_BUTTON:
        return m_parserRoomSetting.ParseSupportHelpButtonNotification(notification);
    case Pt::PT_UPDATE_ROOM_PASSCODE_SUCCESS:
        return m_parserRoomSetting.ParseUpdateRoomPasscodeSuccessNotification(notification);
    case Pt::PT_COMPANION_KR_COMMON_NOTIFY:
        return m_parserDeviceSetting.ParseCompanionKRCommonNotification(notification);
    case Pt::PT_MEETING_VIDEO_SETTING:
        return m_parserDeviceSetting.ParseMeetingVideoSettingsNotification(notification);
    // the room's calendar
    case Pt::PT_LIST_MEETING:
        return m_parserMeetingList.ParseListMeetingNotification(notification) != 0;
    case Pt::PT_SCHEDULE_CALENDAR_EVENT:
        return m_parserMeetingList.ParseUpdatedScheduleCalendarEventNotification(notification) != 0;
    case Pt::PT_DELETE_CALENDAR_EVENT:
        return m_parserMeetingList.ParseUpdatedDeleteCalendarEventNotification(notification) != 0;
    case Pt::PT_TRANSFER_MEETING:
        return m_parserMeetingList.ParseListTransferMeetingNotification(notification) != 0;
    case Pt::PT_AUTO_RELEASE_ALERT:
        return m_parserMeetingList.ParseAutoReleaseMeetingNotification(notification) != 0;
    // screens, hardware and whiteboard cameras
    case Pt::PT_SCREEN_SAVER_ACTION:
        return m_parserScreenOperation.ParseScreenSaverNotification(notification);
    case Pt::PT_SCREEN_INFOS:
        return m_parserScreenOperation.ParseScreenInfoNotification(notification);
    case Pt::PT_OPERATION_TIME_STATUS_UPDATED:
        return m_parserScreenOperation.ParseUpdatedOperationTimeStatusNotification(notification);
    case Pt::PT_SCREEN_LOCK_STATUS:
        return m_parserScreenOperation.ParseScreenLockStatusNotification(notification);
    case Pt::PT_SHUTDOWN_OS:
        return m_parserScreenOperation.ParseShutdownOSNotification(notification);
    case Pt::PT_UPGRADE_DEVICE_ROM:
        return m_parserHardware.ParseUpgradeDeviceRomNotification(notification);
    case Pt::PT_HW_SENSOR_DATA:
        return m_parserHardware.ParseSensorDataNotification(notification);
    case Pt::PT_HARDWARE_STATUS:
        return m_parserHardware.ParseHardwareStatusNotification(notification);
    case Pt::PT_ROOM_OCCUPANCY:
        return m_parserHardware.ParseRoomOccupancyNotification(notification);
    // the room's control system
    case Pt::PT_KRCS_DEVICE_LIST:
        return m_parserRoomControl.ParseKRCSDeviceListNotification(notification);
    case Pt::PT_KRCS_COMMAND:
        return m_parserRoomControl.ParseKRCSCommandNotification(notification);
    case Pt::PT_NRC_EVENT:
        return m_parserRoomControl.ParseNRCEventNotification(notification);
    case Pt::PT_WHITEBOARD_CAMERA:
        // Three parsers share the whiteboard events at room level: cameras go here,
        // PT_WHITEBOARD_SYNCHRONIZATION goes to the companion parser, and PT_CLOUD_WHITEBOARD goes
        // to the whiteboard parser.
        return m_parserNetworkWBC.ParseWhiteboardCameraNotification(notification);
    case Pt::PT_BYOD_MODE:
        return m_parserBYOD.ParseBYODModeNotification(notification);
    // companion devices
    case Pt::PT_DIGITAL_SIGNAGE_STATUS:
        return m_parserCompanion.ParseDigitalSignageStatusNotification(notification);
    case Pt::PT_ASK_TO_SHOW_DIALOG_ON_KRW:
        return m_parserCompanion.ParseAskToShowDialogOnKRWNotification(notification);
    case Pt::PT_SHARING_KEY:
        return m_parserCompanion.ParseSharingKeyUpdateNotification(notification);
    case Pt::PT_KMC_CONNECTIONS_UPDATE:
        return m_parserCompanion.ParseKMCConnectionsUpdateNotification(notification);
    case Pt::PT_OPEN_KMC_CLOUD_WHITEBOARD:
        return m_parserCompanion.ParseOpenKMCCloudWhiteBoardNotification(notification);
    case Pt::PT_COMPANION_KR_PROMPT:
        return m_parserCompanion.ParseCompanionKRPromptNotification(notification);
    case Pt::PT_WHITEBOARD_SYNCHRONIZATION:
        return m_parserCompanion.ParseWhiteboardSynchronizationNotification(notification);
    // the room's chat directory, favourites, home-screen and cloud contacts
    case Pt::PT_KM_IM_CONNECT_RESULT:
        return m_parserContact.ParseImConnectingResultNotification(notification);
    case Pt::PT_KM_IM_RECONNECTING:
        return m_parserContact.ParseImReconnectingNotification(notification);
    case Pt::PT_KM_IM_MYPRESENCE_UPDATE:
        return m_parserContact.ParseImMyPresenceNotification(notification);
    case Pt::PT_KM_IM_CONTACT_UPDATE:
        return m_parserContact.ParseIMContactUpdateNotification(notification);
    case Pt::PT_KM_IM_CONTACT_LIST_UPDATE:
        return m_parserContact.ParseImContactListNotification(notification);
    case Pt::PT_KM_IM_CONTACT_BASE_INFO:
        return m_parserContact.ParseDynamicContactsBasicInformation(notification);
    case Pt::PT_KM_IM_DYNAMIC_CONTACT_LIST:
        return m_parserContact.ParseDynamicContactList(notification);
    case Pt::PT_FAVORITES_LIST:
        return m_parserContact.ParseFavoritesListNotification(notification);
    case Pt::PT_CLOUD_CONTACTS_BASE_INFO:
        // The parser runs, but its result is not passed on: the method returns false for this
        // event and for the dynamic cloud list below. For these two, false tells the caller
        // nothing about whether the content was converted.
        m_parserContact.ParseCloudContactsBaseInfoNotification(notification);
        return false;
    case Pt::PT_DYNAMIC_CLOUD_CONTACTS_LIST:
        m_parserContact.ParseDynamicCloudContactsListNotification(notification);
        return false;
    case Pt::PT_CUSTOMIZE_HOME_SCREEN_CONTACT_LIST:
        return m_parserContact.ParseCustomizeHomeScreenContactListNotification(notification);
    // the room's voice assistant
    case Pt::PT_VOICE_COMMAND_SETTINGS:
        return m_parserVoiceCommand.ParseVoiceCommandSettingsNotification(notification) != 0;
    case Pt::PT_SCREEN_ALERT:
        return m_parserVoiceCommand.ParseScreenAlertNotification(notification) != 0;
    case Pt::PT_VOICE_COMMAND:
        return m_parserVoiceCommand.ParseVoiceCommandNotification(notification) != 0;
    // the room's cloud whiteboard
    case Pt::PT_CLOUD_WHITEBOARD:
        return m_parserWhiteboard.ParseCloudWhiteboardNotification(notification) != 0;
    // the room's phone
    case Pt::PT_SIP_CALL_SERVICE_STATUS:
        return m_parserSIPCall.ParseSIPCallServiceStatusNotification(notification);
    case Pt::PT_SIP_CALL_CALL_STATUS:
        return m_parserSIPCall.ParseSIPCallStatusChangeNotification(notification);
    case Pt::PT_SIP_CALL_INCOMING_CALL:
        return m_parserSIPCall.ParseSIPCallIncomingNotification(notification);
    case Pt::PT_SIP_CALL_CALL_TERMINATED:
        return m_parserSIPCall.ParseSIPCallTerminatedNotification(notification);
    case Pt::PT_SIP_CALL_CALL_AUDIO_STATUS:
        return m_parserSIPCall.ParseSIPCallAudioStatusNotification(notification);
    case Pt::PT_SIP_CALL_TREATED_CALL:
        return m_parserSIPCall.ParseSIPCallTreatedIncomingNotification(notification);
    case Pt::PT_SIP_CALL_EX_NOT:
        return m_parserSIPCall.ParseSIPCallExNotification(notification);
    case Pt::PT_PBX_VOICEMAIL:
        return m_parserSIPCall.ParseSIPVoicemailNotification(notification);
    case Pt::PT_PBX_HISTORY_MEDIA_PLAY:
        // The play event has two sides in the phone parser: this notification, and the answer that
        // arrives through the route PBXHistoryMediaPlay.
        return m_parserSIPCall.ParseSIPVoicemailMediaPlayNotification(notification);
    case Pt::PT_PBX_CLOUD_HISTORY:
        return m_parserSIPCall.ParseSIPCloudHistoryNotification(notification);
    case Pt::PT_LOCAL_VIEW:
        return m_parserShare.ParseLocalViewStatusNotification(notification);
    case Pt::PT_WEBINAR_ROLE_CHANGED:
        // The role change comes as a room-level event, so it is called directly here and does not
        // pass through ParseWebinarNotification, which takes meeting notifications.
        return m_parserWebinar.ParseWebinarRoleChangedNotification(notification) != 0;
    case Pt::PT_KALO_APPS:
        // False here means that the message came without its apps part. A message whose apps part
        // holds no status still gives true.
        return m_parserKaloApps.ParseKaloAppsNotification(notification);
    // Known events with no parser in their notification form. Some are handled in another form:
    // PT_SET_DEVICE, for example, has a parser as a request and a route as an answer. Listing them
    // gives a line at the higher log number 3, while the default below adds nothing to the event
    // line already written. The result is false in both cases.
    case Pt::PT_VERIFY_CONNECT:
    case Pt::PT_INIT_CONNECT:
    case Pt::PT_START_MEETING:
    case Pt::PT_JOIN_MEETING:
    case Pt::PT_SET_DEVICE:
    case Pt::PT_WAKE_UP_KALOPRESENCE:
    case Pt::PT_KM_IM_START_MEETING:
    case Pt::PT_AUTO_ANSWER_CALL:
        KRC_LOG(3) << "unhandled PT notification event = " << StringFromPTEvent(type).c_str();
        return false;
    // An unlisted event leaves no more trace than the event line above. To find out why a
    // notification has no effect, look for that line with nothing after it.
    default:
        return false;
    }
}

// Handles the meeting requests that the room sends to its controller. Three events are known, so
// plain comparisons take the place of a switch; each returns at once, and whatever passes them all
// is logged as unhandled. The same three events can also occur in other directions, where other
// methods handle them.
bool KRCParserManager::ParseMTRequestProto(const pb::MeetingRequestProto &request) {
    if (!request.has_type()) {
        KRC_LOG(3) << "parsing meeting request error: eventType is absent";
        return false;
    }
    const Pmx::CStringT<char> text = StringFromMeetingEvent(request.type());
    if (!text.empty()) KRC_LOG(2) << "parsing meeting request, " << text.c_str();
    // The camera switch goes to the companion parser, not to the camera-control parser, which has
    // the camera events among the answers and notifications.
    if (request.type() == Mt::MT_SWITCH_MULTI_CAMERA) return m_parserCompanion.ParseSwitchMultiCameraReq(request);
    // the room asks its controller to stop sending, or to pin a share on the whiteboard device's screen
    if (request.type() == Mt::MT_KRW_SHARING_ACTION) return m_parserShare.ParseKRWSharingActionReq(request);
    // As an answer, this same event is one of the common acknowledgements in ParseMTResponseProto.
    if (request.type() == Mt::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN)
        return m_parserShare.ParseKRWPinSharingSourceOnScreenReq(request);
    KRC_LOG(3) << "unhandled meeting request event = " << text.c_str();
    return false;
}

// Handles the answers to meeting requests. Answers that need no treatment of their own share one
// parser method; those that carry lists, chat, captions or other content have a case each. Unlike
// the meeting notifications, an unlisted answer is logged as unhandled here.
bool KRCParserManager::ParseMTResponseProto(const pb::MeetingResponseProto &response) {
    if (!response.has_type()) {
        KRC_LOG(3) << "parsing meeting response error: meetingEvent is absent";
        return false;
    }
    const Pmx::CStringT<char> text = StringFromMeetingEvent(response.type());
    if (!text.empty()) KRC_LOG(2) << "parsing meeting response, " << text.c_str();
    switch (response.type()) {
    // These answers all go to the one common method of the meeting parser. An event that gets a
    // parser of its own must be taken out of this group first, because a switch cannot hold the
    // same label twice. Membership concerns the answer alone: MT_MEETING_SUMMARY, for example, is
    // in this group as an answer, while its notification goes to the meeting-control parser.
    case Mt::MT_UPDATE_MY_AUDIO:
    case Mt::MT_UPDATE_MY_VIDEO:
    case Mt::MT_EXIT_MEETING:
    case Mt::MT_UPDATE_WALLVIEW_STYLE:
    case Mt::MT_LOCK_MEETING:
    case Mt::MT_MUTE_USER_AUDIO:
    case Mt::MT_MUTE_ALL_AUDIO:
    case Mt::MT_ON_CONF_READY:
    case Mt::MT_ALLOW_RECORDING:
    case Mt::MT_CONF_NEED_PASSWORD:
    case Mt::MT_JBH_WAITING_HOST:
    case Mt::MT_PIN_VIDEO_ON_SCREEN:
    case Mt::MT_DTFM_CALL:
    case Mt::MT_SHARE_BLACKMAGIC:
    case Mt::MT_MANUAL_H323_ROOM:
    case Mt::MT_MUTE_USER_VIDEO:
    case Mt::MT_SWITCH_CAMERA_FOR_VIDEO:
    case Mt::MT_VIDEO_REQUEST_UNMUTE_BYHOST:
    case Mt::MT_SET_SPOTLIGHT:
    case Mt::MT_MUTE_ON_ENTRY:
    case Mt::MT_CLAIM_HOST:
    case Mt::MT_SET_SHARE_SETTING:
    case Mt::MT_PIN_SHARE_SOURCE_ON_SCREEN:
    case Mt::MT_SHARE_CAMERA:
    case Mt::MT_SWITCH_FLOATING_SHARE:
    case Mt::MT_RAISE_HAND:
    case Mt::MT_ASSIGN_COHOST:
    case Mt::MT_ASSIGN_CLOSED_CAPTION:
    case Mt::MT_SHOW_AUDIO_PARTICIPANTS:
    case Mt::MT_ALLOW_ATTENDEES_UNMUTE_THEMSELVES:
    case Mt::MT_CHAT_DISPLAY_SETTINGS:
    case Mt::MT_AUDIO_REQUEST_UNMUTE_BYHOST:
    case Mt::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN:
    case Mt::MT_LIVE_TRANSCRIPTION:
    case Mt::MT_WEBINAR_PRACTICE_SESSION:
    case Mt::MT_MEETING_SUMMARY:
        return m_parserMeeting.ParseMeetingCommonResponseProto(response) != 0;
    // webinar: attendee and backstage pages; its breakout rooms' participants and users
    case Mt::MT_DYNAMIC_WEBINAR_ATTENDEE_LIST:
        // The webinar answers are called directly. The helper ParseWebinarNotification cannot
        // serve here, as it takes the notification message and not the response.
        return m_parserWebinar.ParseDynamicWebinarAtteendeeListResponse(response) != 0;
    case Mt::MT_LIST_BACKSTAGE_PARTICIPANTS:
        return m_parserWebinar.ParseListBackstageParticipants(response) != 0;
    case Mt::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS:
        return m_parserWebinarBO.ParseInWebinarBOListParticipantsRes(response) != 0;
    case Mt::MT_WEBINAR_BO_LIST_ROOM_USERS:
        return m_parserWebinarBO.ParseWebinarBOListRoomUsersMetaInfoRes(response) != 0;
    case Mt::MT_WEBINAR_BO_LIST_ATTENDEES:
        return m_parserWebinarBO.ParseWebinarBOListRoomUsersDetailInfoRes(response) != 0;
    case Mt::MT_LIST_PARTICIPANTS:
        // The answer and the notification of MT_LIST_PARTICIPANTS are different messages, so the
        // participant parser has one method for each; a change to how participants are read may
        // concern both.
        return m_parserParticipant.ParseListParticipants(response) != 0;
    case Mt::MT_FETCH_USER_INFO:
        return m_parserParticipant.ParseFetchUserInfo(response) != 0;
    case Mt::MT_CAMERA_CONTROL:
        return m_parserCameraControl.ParseCameraControlResponse(response) != 0;
    case Mt::MT_SPEAKER_SWITCHING:
        return m_parserCameraControl.ParseSpeakerSwitchingResponse(response) != 0;
    // the answer to confirming the privacy notice
    case Mt::MT_MEETING_NEED_CONFIRM:
        return m_parserMeetingReminder.ParseMeetingNeedConfirmResponse(response) != 0;
    case Mt::MT_PSTN_CALL_OUT:
        // Kept out of the common group above, since the call-out has its own answer method besides
        // its notification method in the same parser.
        return m_parserMeeting.ParsePSTNCallOutResponse(response) != 0;
    case Mt::MT_TOGGLE_SHARE_INSTRUCTION:
        return m_parserShare.ParseToggleShareInstructionResponse(response);
    case Mt::MT_VIDEO_THUMB_INFO:
        // The thumbnail information is expected as an answer. Arriving as a notification, the same
        // event is logged as unexpected and refused.
        return m_parserViewLayout.ParseVideoThumbInfoResponse(response);
    // the answers to the chat requests of both generations
    case Mt::MT_CHAT_MESSAGE:
        return m_parserMeetingChat.ParseChatMessageResponse(response) != 0;
    case Mt::MT_NEW_CHAT:
        return m_parserMeetingChat.ParseNewMeetingChatRES(response) != 0;
    // breakout rooms
    case Mt::MT_BREAKOUT_SESSION:
        return m_parserBreakoutRoom.ParseBreakoutSessionResponse(response) != 0;
    case Mt::MT_LIST_BO_PARTICIPANTS:
        return m_parserBreakoutRoom.ParseListBreakoutRoomParticipants(response) != 0;
    // captions and cloud recording
    case Mt::MT_CLOSED_CAPTION:
        return m_parserClosedCaption.ParseClosedCaptionResponse(response);
    case Mt::MT_CONF_RECORDING:
        return m_parserRecording.ParseConfRecordingResponse(response) != 0;
    // Reached by types with no case above. The name was built before the switch, so it can be
    // reused in the line below.
    default:
        KRC_LOG(3) << "unhandled meeting response event = " << text.c_str();
        return false;
    }
}

// Handles what the room reports about the running meeting. One large switch calls the parsers
// directly, except for four groups (webinar, webinar breakout rooms, sharing, view layout) that go
// through helpers with a switch of their own. Unlisted types return false with no line beyond the
// event line. Events the manager converts itself are MT_ON_CONF_READY and MT_IN_SILENT_MODE.
bool KRCParserManager::ParseMTNotificationProto(const pb::MeetingNotificationProto &notification) {
    logging::LineBatch lines; // a notification's lines go to the logging thread together
    if (!notification.has_type()) {
        KRC_LOG(3) << "parsing meeting notification error: meetingEvent is absent";
        return false;
    }
    const int type = notification.type();
    KRC_LOG_NOTIFICATION_EVENT("meeting", StringFromMeetingEvent, type);
    switch (type) {
    // participants: lists, batches of changes, host and the permissions the host sets
    case Mt::MT_LIST_PARTICIPANTS:
        return m_parserParticipant.ParseListMeetingParticipantNotification(notification) != 0;
    // webinar: role, counts, attendee control, branding, backstage, production studio; its breakout rooms
    case Mt::MT_WEBINAR_INFO:
    case Mt::MT_WEBINAR_PRACTICE_SESSION:
    case Mt::MT_WEBINAR_ATTENDEE_BASE_INFO:
    case Mt::MT_WEBINAR_UNENCRYPTED_INFO:
    case Mt::MT_WEBINAR_ATTENDEE_CONTROL:
    case Mt::MT_ALLOW_ATTENDEES_VIEW_PARTICIPANT_COUNT:
    case Mt::MT_WEBINAR_PARTICIPANT_COUNT_CHANGED:
    case Mt::MT_SESSION_BRANDING:
    case Mt::MT_BACKSTAGE:
    case Mt::MT_LIST_BACKSTAGE_PARTICIPANTS:
    case Mt::MT_BACKSTAGE_USER_CHANGE:
    case Mt::MT_PRODUCTION_STUDIO:
        // The helper switches on the type again, so each label of this group needs a matching case
        // there. A label added here alone would reach the helper's default and return false
        // without a log line; a case added there alone would not be reached from here. The groups
        // for breakout rooms, sharing and view layout follow the same rule.
        return ParseWebinarNotification(notification);
    case Mt::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS:
    case Mt::MT_IN_WEBINAR_BO_USER_CHANGE:
    case Mt::MT_WEBINAR_BO_USERS_UPDATE:
    case Mt::MT_WEBINAR_BREAKOUT_SESSION:
    case Mt::MT_FEATURE_SWITCH:
        // MT_FEATURE_SWITCH belongs to this group although its name does not mention breakout
        // rooms: its method is in the webinar breakout-room parser.
        return ParseWebinarBONotification(notification);
    case Mt::MT_ON_USER_CHANGED:
        return m_parserParticipant.ParseOnUserChangedNotification(notification) != 0;
    case Mt::MT_CHANGE_HOST:
        return m_parserParticipant.ParseOnHostChangedNotification(notification) != 0;
    case Mt::MT_CLAIM_HOST:
        return m_parserParticipant.ParseClaimHostNotification(notification) != 0;
    case Mt::MT_ALLOW_RAISE_HAND_FOR_ATTENDEE:
        return m_parserParticipant.ParseAllowRaiseHandForAttendeeNotification(notification) != 0;
    case Mt::MT_ALLOW_ATTENDEES_RENAME_THEMSELVES:
        return m_parserParticipant.ParseAllowAttendeesRenameThemselvesNotification(notification) != 0;
    case Mt::MT_ALLOW_ATTENDEES_ANNOTATE:
        return m_parserParticipant.ParseAllowAttendeesAnnotateNotification(notification) != 0;
    case Mt::MT_HIDE_PROFILE_PICTURES:
        return m_parserParticipant.ParseHideProfilePicturesNotification(notification) != 0;
    case Mt::MT_REMOTE_ADMIN_STATUS:
        return m_parserParticipant.ParseRemoteAdminStatusNotification(notification) != 0;
    case Mt::MT_ON_CONF_READY:
        // The snapshot is converted by the manager's own ParseMeetingInitInfos, the method that
        // the init answer and the silent-mode notice use too. A change there shows in all three.
        return ParseOnConfReadyNotification(notification);
    case Mt::MT_IN_SILENT_MODE:
        return ParseInSilentModeNotification(notification);
    case Mt::MT_ENABLE_WAITINGROOM_ON_ENTRY:
        return m_parserWaitingRoom.ParseEnableWaitingRoomOnEntryNotification(notification) != 0;
    case Mt::MT_ENABLE_ADMIT_GUEST:
        return m_parserWaitingRoom.ParseEnableAdmitGuestNotification(notification) != 0;
    case Mt::MT_CONF_NEED_PASSWORD:
        // The password prompt is a notification for the reminder parser; the answer with the same
        // event goes to the common method of the meeting parser.
        return m_parserMeetingReminder.ParseOnMeetingNeedsPasswordNotification(notification) != 0;
    case Mt::MT_JBH_WAITING_HOST:
        return m_parserMeetingReminder.ParseOnWaitForHostNotification(notification) != 0;
    case Mt::MT_RECORDING_CONSENT:
        return m_parserMeetingReminder.ParseRecordingConsentNotification(notification) != 0;
    case Mt::MT_CONSENT:
        return m_parserMeetingReminder.ParseConsentNotification(notification) != 0;
    case Mt::MT_COMBINED_CONSENT:
        return m_parserMeetingReminder.ParseCombinedConsentNotification(notification) != 0;
    // prompts: why the video failed, need-confirm, device lock, vanity URL
    case Mt::MESSAGE_EVENT:
        // The one event in this switch without the MT_ prefix; it is easily missed when searching
        // for the meeting events by name.
        return m_parserMeetingReminder.ParseMessageEventNotification(notification) != 0;
    case Mt::MT_MEETING_NEED_CONFIRM:
        return m_parserMeetingReminder.ParseMeetingNeedConfirmNotification(notification) != 0;
    case Mt::MT_DEVICE_LOCK:
        return m_parserMeetingReminder.ParseConfDeviceLockStatusNotification(notification) != 0;
    case Mt::MT_SELECT_VANITY_URL:
        return m_parserMeetingReminder.ParseSelectVanityUrlNotification(notification) != 0;
    case Mt::MT_EXIT_MEETING:
        return m_parserMeeting.ParseExitMeetingNotification(notification) != 0;
    case Mt::MT_DATA_CENTER_REGION_MESSAGE:
        return m_parserMeeting.ParseDataCenterRegionNotification(notification) != 0;
    case Mt::MT_PSTN_CALL_OUT:
        return m_parserMeeting.ParsePSTNCalloutNotification(notification) != 0;
    case Mt::MT_STATISTICAL_INFO:
        return m_parserMeeting.ParseMeetingStatisticalInfoNotification(notification) != 0;
    case Mt::MT_LOCK_MEETING:
        return m_parserMeetingControl.ParseLockMeetingNotification(notification) != 0;
    case Mt::MT_DISPLAY_TOP_BANNER:
        return m_parserMeetingControl.ParseDisplayTopBannerNotification(notification) != 0;
    case Mt::MT_SHARE_MY_PRONOUNS:
        return m_parserMeetingControl.ParseShareMyPronounsNotification(notification) != 0;
    // running meeting: its information, security code, join flow and control states
    case Mt::MT_BANDWIDTH_LIMIT:
        return m_parserMeeting.ParseBandwidthLimitNotification(notification) != 0;
    case Mt::MT_UPDATE_MEETING_INFO:
        return m_parserMeeting.ParseUpdateMeetingInfoNotification(notification) != 0;
    case Mt::MT_E2E_ENC_MEETING_STATUS_CHANGED:
        return m_parserMeeting.ParseE2eeMeetingStatusNotification(notification) != 0;
    case Mt::MT_MESH_INFO:
        return m_parserMeeting.ParseMeshInfoNotification(notification) != 0;
    case Mt::MT_SHOW_KMC_PAIR_QR_CODE:
        return m_parserMeeting.ParseShowKMCPairQRCodeNotification(notification) != 0;
    case Mt::MT_PEXIP_MEETING_SETTINGS:
        return m_parserMeeting.ParsePexipMeetingSettingsNotification(notification) != 0;
    case Mt::MT_E2E_ENC_MEETING_SECRITY_CODE:
        return m_parserMeeting.ParseE2EMeetingSecurityCodeNotification(notification) != 0;
    case Mt::MT_NEW_JOIN_FLOW:
        return m_parserMeeting.ParseNewJoinFlowNotification(notification) != 0;
    case Mt::MT_LIVE_STREAM_STATUS:
        return m_parserMeetingControl.ParseLiveStreamStatusNotification(notification) != 0;
    case Mt::MT_ARCHIVING_STATUS:
        return m_parserMeetingControl.ParseArchivingStatusNotification(notification) != 0;
    case Mt::MT_FOCUS_MODE:
        return m_parserMeetingControl.ParseFocusModeNotification(notification) != 0;
    case Mt::MT_HIFI_MUSIC_MODE:
        return m_parserMeetingControl.ParseHiFiMusicModeNotification(notification) != 0;
    case Mt::MT_KALO_PHONE_ACR_STATUS:
        return m_parserMeetingControl.ParseKaloPhoneACRStatusNotification(notification) != 0;
    case Mt::MT_CLAIM_AND_SAVE_ASSETS:
        return m_parserMeetingControl.ParseClaimAndSaveAssetsNotification(notification) != 0;
    // the meeting assistant and in-meeting app signaling
    case Mt::MT_MEETING_SUMMARY:
        return m_parserMeetingControl.ParseSmartSummaryNotification(notification) != 0;
    case Mt::MT_MEETING_QUERY:
        return m_parserMeetingControl.ParseMeetingQueryNotification(notification) != 0;
    case Mt::MT_SET_NOTIFICATION_EMAIL:
        return m_parserMeetingControl.ParseSetNotificationEmailNotification(notification) != 0;
    case Mt::MT_VERITOR:
        return m_parserMeetingControl.ParseVeritorNotification(notification) != 0;
    case Mt::MT_APP_SIGNALING:
        return m_parserMeetingControl.ParseAppSignalingNotification(notification) != 0;
    // Known events that are not expected as notifications. Several of them do have a parser as an
    // answer: MT_FETCH_USER_INFO goes to the participant parser, and MT_MUTE_ALL_AUDIO to the
    // common answer method. Here they are logged and refused, so an event seen in this line has
    // come in the wrong form for this method. To accept one as a notification, take its label out
    // of this group and give it a case.
    case Mt::MT_MUTE_ALL_AUDIO:
    case Mt::MT_GET_ALL_MEETING_INFOS:
    case Mt::MT_EXPEL_USER:
    case Mt::MT_PIN_VIDEO_ON_SCREEN:
    case Mt::MT_EXPIRATION_INFO:
    case Mt::MT_EXTEND_CONF_DURATION:
    case Mt::MT_INVITE_ATTENDEE:
    case Mt::MT_TOGGLE_SHARE_INSTRUCTION:
    case Mt::MT_DTFM_CALL:
    case Mt::MT_SHARE_BLACKMAGIC:
    case Mt::MT_VIDEO_THUMB_INFO:
    case Mt::MT_SWITCH_CAMERA_FOR_VIDEO:
    case Mt::MT_FETCH_USER_INFO:
    case Mt::MT_SET_SPOTLIGHT:
    case Mt::MT_SET_SHARE_SETTING:
    case Mt::MT_PIN_SHARE_SOURCE_ON_SCREEN:
        KRC_LOG(3) << "unexpected meeting notification event = " << StringFromMeetingEvent(type).c_str();
        return false;
    case Mt::MT_ON_ACTIVE_AUDIO:
        // Active audio goes to the pre-meeting parser, not to the audio parser that handles the
        // other audio news of the meeting.
        return m_parserPreMeeting.ParseOnActiveAudioNotification(notification) != 0;
    case Mt::MT_H323_ROOM_JOINED:
        return m_parserInvite.ParseRoomSystemJoinedNotification(notification) != 0;
    case Mt::MT_MANUAL_H323_ROOM:
        return m_parserInvite.ParseRoomSystemCallingStatusNotification(notification) != 0;
    case Mt::MT_NDI_USAGE:
        return m_parserNDI.ParseNDIUsageNotification(notification);
    case Mt::MT_CAMERA_CONTROL:
        // The notification is about far-end control, while the answer with the same event goes to
        // ParseCameraControlResponse; both are methods of the camera-control parser.
        return m_parserCameraControl.ParseFarEndCameraControlNotification(notification) != 0;
    case Mt::MT_REMOTE_CAMERA_CONTROL_STATUS:
        return m_parserCameraControl.ParseRemoteCameraControlStatusNotification(notification) != 0;
    case Mt::MT_CAMERA_INTELLIGENT_VAVU:
        return m_parserCameraControl.ParseMeetingCameraIntelligentVavuNotification(notification) != 0;
    case Mt::MT_TREATED_CAMERA_CONTROL_REQUEST:
        return m_parserCameraControl.ParseTreatedCameraControlRequestNotification(notification) != 0;
    case Mt::MT_SPEAKER_SWITCHING:
        return m_parserCameraControl.ParseSpeakerSwitchingSettingNotification(notification) != 0;
    case Mt::MT_UPDATE_BOUNDARY:
        return m_parserCameraControl.ParseUpdateCameraBoundaryNotification(notification) != 0;
    case Mt::MT_NETWORK_AUDIO_BROADCAST:
        // Sent to the device-setting parser, which returns a bool, so no comparison is needed.
        return m_parserDeviceSetting.ParseNetworkAudioBroadcastNotification(notification);
    // video: the room's own, pins, spotlight, the attendees' permission, hidden full-room views
    case Mt::MT_UPDATE_MY_VIDEO:
        return m_parserVideo.ParseUpdateMyVideoNotification(notification) != 0;
    case Mt::MT_MUTE_USER_VIDEO:
        return m_parserVideo.ParseMuteUserVideoNotification(notification) != 0;
    case Mt::MT_VIDEO_REQUEST_UNMUTE_BYHOST:
        return m_parserVideo.ParseVideoRequestUnmuteByhostNotification(notification) != 0;
    case Mt::MT_UPDATE_SCREEN_STATUS_FOR_PIN:
        return m_parserVideo.ParseScreenStatusUpdateForPinNotification(notification) != 0;
    case Mt::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN:
        // The pin status of a whiteboard device's screens has its own event and method, apart from
        // the pin status just above. The two must not be merged by their similar names.
        return m_parserVideo.ParseKRWScreenStatusUpdateForPinNotification(notification) != 0;
    case Mt::MT_SPOTLIGHT_STATUS:
        return m_parserVideo.ParseSpotlightStatusNotification(notification) != 0;
    case Mt::MT_ALLOW_ATTENDEES_START_VIDEO:
        return m_parserVideo.ParseAllowAttendeesStartVideoNotification(notification) != 0;
    case Mt::MT_HIDE_FULL_ROOM_VIEW:
        return m_parserVideo.ParseHideFullRoomViewNotification(notification) != 0;
    case Mt::MT_VIRTUAL_BACKGROUND_UPDATE:
        return m_parserVirtualBackground.ParseVirtualBackgroundUpdateNotification(notification) != 0;
    case Mt::MT_VB_LOADING_NEED_CONFIRM:
        return m_parserVirtualBackground.ParseVirtualBackgroundLoadingNeedConfirmNotification(notification) != 0;
    case Mt::MT_COMPANION_KR_CONSENT:
        return m_parserCompanion.ParseCompanionKRConsentNotification(notification);
    // the meeting's audio: the room's own, participants', the host's requests and far-end audio control
    case Mt::MT_UPDATE_MY_AUDIO:
        return m_parserAudio.ParseUpdateMyAudioNotification(notification) != 0;
    case Mt::MT_MUTE_USER_AUDIO:
        return m_parserAudio.ParseMuteUserAudioNotification(notification) != 0;
    case Mt::MT_MUTE_ON_ENTRY:
        return m_parserAudio.ParseMuteOnEntryNotification(notification) != 0;
    case Mt::MT_AUDIO_TROUBLESHOOTING:
        return m_parserAudio.ParseAudioTroubleShootingNotification(notification) != 0;
    case Mt::MT_ALLOW_ATTENDEES_UNMUTE_THEMSELVES:
        return m_parserAudio.ParseAllowAttendeesUnmuteThemselvesNotification(notification) != 0;
    case Mt::MT_AUDIO_REQUEST_UNMUTE_BYHOST:
        return m_parserAudio.ParseAudioRequestUnmuteByhostNotification(notification) != 0;
    case Mt::MT_PLAY_JOIN_AND_LEAVE_SOUND:
        return m_parserAudio.ParseAllowPlayJoinAndLeaveSoundNotification(notification) != 0;
    case Mt::MT_FAR_END_AUDIO_CONTROL:
        return m_parserAudio.ParseFarEndAudioControlNotification(notification) != 0;
    case Mt::MT_FAR_END_AUDIO_CONTROL_DEVICE_INFO:
        return m_parserAudio.ParseFarEndFarEndAudioDeviceInfoNotification(notification) != 0;
    // sharing: status, sources, settings, capture card, camera, HDMI options, incoming shares, slides
    case Mt::MT_SHARING_ACTION:
    case Mt::MT_AIRPLAY_BLACKMGIC_STATUS:
    case Mt::MT_SHARE_SETTING_STATUS:
    case Mt::MT_MEETING_ALL_SHARE_SOURCES:
    case Mt::MT_SHARE_CAMERA:
    case Mt::MT_KRW_SHARING_ACTION:
    case Mt::MT_WHITEBOARD_SHARE:
    case Mt::MT_HDMI_60_FPS_SHARE:
    case Mt::MT_INCOMMING_MEETING_SHARE:
    case Mt::MT_SLIDE_CONTROL:
    case Mt::MT_DOCS_SHARE_SETTINGS:
    case Mt::MT_HDMI_SHARE_AUDIO_PLAYBACK:
    case Mt::MT_INCOMING_SHARE_ALERT:
        // MT_KRW_SHARING_ACTION also exists as a request, where ParseMTRequestProto calls another
        // method of the same share parser. The form of the message decides which of the two runs.
        return ParseShareNotification(notification);
    // view layout: wall view, pages, gallery, order, dynamic layout, screens, attendee view
    case Mt::MT_UPDATE_WALLVIEW_STYLE:
    case Mt::MT_PAGE_USER_VIDEOS:
    case Mt::MT_SHOW_AUDIO_PARTICIPANTS:
    case Mt::MT_SHOW_MORE_IN_GALLERY:
    case Mt::MT_VIDEO_ORDER:
    case Mt::MT_AUTO_SWITCH_SPEAKER:
    case Mt::MT_DYNAMIC_LAYOUT:
    case Mt::MT_CONFIDENCE_MONITOR:
    case Mt::MT_CHANGE_ATTENDEE_VIEW:
    case Mt::MT_GALLERY_GRID_SELECTION:
    case Mt::MT_SCREEN_LAYOUT_CONTROL:
    case Mt::MT_THUMBNAILS_POSITION:
        // MT_UPDATE_WALLVIEW_STYLE and MT_SHOW_AUDIO_PARTICIPANTS are also common answers in
        // ParseMTResponseProto; the view-layout parser gets them here as notifications.
        return ParseViewLayoutNotification(notification);
    // meeting chat: its state, the legacy messages, the display settings, the privilege and the threaded chat
    case Mt::MT_CHAT_INFO:
        return m_parserMeetingChat.ParseMeetingChatInfoNotification(notification) != 0;
    case Mt::MT_CHAT_MESSAGE:
        return m_parserMeetingChat.ParseMeetingChatMessageNotification(notification) != 0;
    case Mt::MT_CHAT_DISPLAY_SETTINGS:
        return m_parserMeetingChat.ParseMeetingChatDisplaySettingsNotification(notification) != 0;
    case Mt::MT_MEETING_CHAT_PRIVILEGE:
        return m_parserMeetingChat.ParseMeetingChatPrivilegeNotification(notification) != 0;
    case Mt::MT_NEW_CHAT:
        return m_parserMeetingChat.ParseNewMeetingChatNotification(notification) != 0;
    // polls and questions and answers
    case Mt::MT_POLLING:
        return m_parserPolling.ParsePollingNotification(notification) != 0;
    case Mt::MT_MEETING_QA:
        return m_parserQA.ParseQANotification(notification) != 0;
    // breakout rooms: the session, the breakout participant count and the batches of changes in breakout rooms
    case Mt::MT_BREAKOUT_SESSION:
        return m_parserBreakoutRoom.ParseBreakoutSessionNotification(notification) != 0;
    case Mt::MT_LIST_BO_PARTICIPANTS:
        return m_parserBreakoutRoom.ParseListBreakoutRoomParticipantNotification(notification) != 0;
    case Mt::MT_BO_USER_CHANGED:
        return m_parserBreakoutRoom.ParseOnBreakoutRoomUserChangedNotification(notification) != 0;
    // captions, interpretation and live transcription
    case Mt::MT_CLOSED_CAPTION:
        return m_parserClosedCaption.ParseClosedCaptionNotification(notification);
    case Mt::MT_INTERPRET_LANGUAGE:
        return m_parserClosedCaption.ParseInterpretLanguageUpdateNotification(notification);
    case Mt::MT_LIVE_TRANSCRIPTION:
        // As an answer this event is a plain acknowledgement for the meeting parser; the
        // notification brings the state to the caption parser.
        return m_parserClosedCaption.ParseLiveTranscriptionNotification(notification);
    case Mt::MT_NEW_LTT_CAPTION:
        return m_parserClosedCaption.ParseNewLTTCaptionNotification(notification);
    case Mt::MT_LTT_CAPTION_MESSAGE:
        return m_parserClosedCaption.ParseLTTCaptionMessageNotification(notification);
    // recording: a participant's right, the cloud recording, its notification address, the permission exchange
    case Mt::MT_ALLOW_RECORDING:
        return m_parserRecording.ParseAllowRecordingNotification(notification) != 0;
    case Mt::MT_CONF_RECORDING:
        return m_parserRecording.ParseConfRecordingNotification(notification) != 0;
    case Mt::MT_SET_RECORDING_NOTIFICATION_EMAIL:
        return m_parserRecording.ParseSetRecordingNotificationEmailNotification(notification) != 0;
    case Mt::MT_PERMISSION_REQUEST_RECORD:
        return m_parserRecording.ParseRequestRecordingNotification(notification) != 0;
    // reactions: the room's own settings and the meeting's counts
    case Mt::MT_REACTION_STATUS:
        return m_parserReactionEmoji.ParseReactionStatusNotification(notification);
    case Mt::MT_REACTION:
        return m_parserReactionEmoji.ParseReactionStatisticsNotification(notification);
    // smart tags: every kind of the room's smart-tag news
    case Mt::MT_SMART_TAG:
        return m_parserSmartTag.ParseSmartTagControlNotification(notification) != 0;
    // in-meeting apps: the app access token
    case Mt::MT_KALO_APPS:
        // Gives false when the apps part or its action is absent; otherwise the event was posted,
        // for whatever action it names.
        return m_parserKaloApps.ParseMeetingKaloAppsNotification(notification);
    // whiteboards: the cloud whiteboard's web view, its sources, attendees' whiteboards, settings, whiteboard devices
    case Mt::MT_CLOUD_WHITEBOARD:
        return m_parserWhiteboard.ParseMTCloudWhiteboardNotification(notification) != 0;
    case Mt::MT_ALLOW_ATTENDEES_WHITEBOARDS:
        return m_parserWhiteboard.ParseAllowAttendeesWhiteboardsNotification(notification) != 0;
    case Mt::MT_ALL_CLOUD_WHITEBOARD_SOURCES:
        // The parser's outcome is not passed on: the event counts as handled whatever it finds. A
        // caller cannot learn from true that sources were read.
        m_parserWhiteboard.ParseAllCloudWhiteboardSourcesNotification(notification);
        return true;
    case Mt::MT_ON_KRW_USER_CHANGE:
        return m_parserWhiteboard.ParseOnKRWUserChangeNotification(notification) != 0;
    case Mt::MT_WHITEBOARD_SETTINGS:
        return m_parserWhiteboard.ParseWhiteboardSettingsNotification(notification) != 0;
    // Silent like the default of ParsePTNotificationProto: the event line written before the
    // switch is the one trace of an unlisted type.
    default:
        return false;
    }
}

// Second step for the sharing group of ParseMTNotificationProto, which has already checked the
// type and logged the event; called from elsewhere, it would do neither. It picks the method and
// passes its bool straight on.
bool KRCParserManager::ParseShareNotification(const pb::MeetingNotificationProto &notification) {
    // The const reference shortens the calls and lets the compiler refuse a parser method that is
    // not const, so a method added below must be const as well.
    const KRCParserShare &parser = m_parserShare;
    switch (notification.type()) {
    case Mt::MT_SHARING_ACTION:
        return parser.ParseSharingStatusNotification(notification);
    case Mt::MT_AIRPLAY_BLACKMGIC_STATUS:
        return parser.ParseAirPlayBlackMagicNotification(notification);
    case Mt::MT_SHARE_SETTING_STATUS:
        return parser.ParseShareSettingStatusNotification(notification);
    case Mt::MT_MEETING_ALL_SHARE_SOURCES:
        return parser.ParseMeetingShareSourcesNotification(notification);
    case Mt::MT_SHARE_CAMERA:
        return parser.ParseCameraSharingStatusNotification(notification);
    case Mt::MT_KRW_SHARING_ACTION:
        return parser.ParseKRWSharingStatusNotification(notification);
    case Mt::MT_WHITEBOARD_SHARE:
        return parser.ParseWhiteboardShareNotification(notification);
    case Mt::MT_HDMI_60_FPS_SHARE:
        return parser.ParseHDMI60FPSShareNotification(notification);
    case Mt::MT_INCOMMING_MEETING_SHARE:
        // Two events with nearly the same name are kept apart here: MT_INCOMMING_MEETING_SHARE,
        // spelled with a double M, for the incoming meeting share, and MT_INCOMING_SHARE_ALERT for
        // the alert. A search for one spelling does not find the other.
        return parser.ParseIncomingMeetingShareNotification(notification);
    case Mt::MT_SLIDE_CONTROL:
        return parser.ParseSlideControlNotification(notification);
    case Mt::MT_DOCS_SHARE_SETTINGS:
        return parser.ParseDocsShareSettingsNotification(notification);
    case Mt::MT_HDMI_SHARE_AUDIO_PLAYBACK:
        return parser.ParseHDMIShareAudioPlaybackNotification(notification);
    case Mt::MT_INCOMING_SHARE_ALERT:
        return parser.ParseIncomingShareAlertNotification(notification);
    // Not reached through ParseMTNotificationProto as long as the two lists agree, since the
    // caller passes in just the types that have a case above.
    default:
        return false;
    }
}

// Second step for the view-layout group of ParseMTNotificationProto, and like the sharing helper
// it relies on the caller for the type check and the event line. The methods of this parser return
// bool and need no comparison.
bool KRCParserManager::ParseViewLayoutNotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserViewLayout &parser = m_parserViewLayout;
    switch (notification.type()) {
    case Mt::MT_UPDATE_WALLVIEW_STYLE:
        return parser.ParseUpdateWallviewStyleNotification(notification);
    case Mt::MT_PAGE_USER_VIDEOS:
        // Event and method names differ here: the event speaks of paging the user videos, the
        // method of the page status. Trace such pairs through this switch and not by name.
        return parser.ParseVideoPageStatusNotification(notification);
    case Mt::MT_SHOW_AUDIO_PARTICIPANTS:
        return parser.ParseShowAudioParticipantsNotification(notification);
    case Mt::MT_SHOW_MORE_IN_GALLERY:
        return parser.ParseShowMoreParticipantsInGalleryNotification(notification);
    case Mt::MT_VIDEO_ORDER:
        return parser.ParseVideoOrderNotification(notification);
    case Mt::MT_AUTO_SWITCH_SPEAKER:
        return parser.ParseAutoSwitchSpeakerNotification(notification);
    case Mt::MT_DYNAMIC_LAYOUT:
        return parser.ParseDynamicLayoutOptionNotification(notification);
    case Mt::MT_CONFIDENCE_MONITOR:
        return parser.ParseConfidenceMonitorNotification(notification);
    case Mt::MT_CHANGE_ATTENDEE_VIEW:
        return parser.ParseChangeAttendeeViewNotification(notification);
    case Mt::MT_GALLERY_GRID_SELECTION:
        return parser.ParseGalleryGridSelectionNotification(notification);
    case Mt::MT_SCREEN_LAYOUT_CONTROL:
        return parser.ParseScreenLayoutControlNotification(notification);
    case Mt::MT_THUMBNAILS_POSITION:
        return parser.ParseThumbnailsPositionNotification(notification);
    // A type missing above gives false with no log line of its own, which looks to the caller the
    // same as a parser that refused the message.
    default:
        return false;
    }
}

// Posts an init record that carries the event and, where known, the request ID, but no converted
// data, and leaves valid as constructed; ParseInitConnectRES sets valid to true on the good path.
// It is called when the answer has no type, no init part or no room information, so that consumers
// waiting for the pairing hear of the failure instead of waiting on. The caller still returns
// false.
void KRCParserManager::PostUnusableInitAnswer(const pb::PTResponseProto &response) {
    KRCInitConnectRes res;
    // The event is set from the constant and not from the response, because one of the callers
    // gets here exactly when the response has no type.
    res.event = KRCPtEventInitConnect;
    // Checks both levels, as the request data may come without an ID. With neither, the record
    // goes out with requestID as constructed, and a consumer cannot match it to a request by that
    // field.
    if (response.has_pt_request_data() && response.pt_request_data().has_request_id())
        res.requestID = response.pt_request_data().request_id();
    const KRCRoomMessage<KRCInitConnectRes> message(KRCPtEventInitConnect, KRCRoomMessageTypeResponse, std::move(res));
    // Uses the same operation name as the good path, so both outcomes arrive as results of one
    // operation and the consumer tells them apart by the record.
    PostRoomMessage(message, "ParseInitConnectRES");
}

// Converts the answer to the init request into one record: the room information, which is
// required, and either a meeting snapshot or an integration meeting. When a required part is
// absent, the unusable record is posted and false returned. Otherwise exactly one record is
// posted, even if a part did not convert. So each path through this method posts one message, and
// a false result does not mean that the consumers heard nothing.
bool KRCParserManager::ParseInitConnectRES(const pb::PTResponseProto &response) {
    if (!response.has_init_connect()) {
        KRC_LOG(3) << "initConnect is absent";
        // This must come before the return: it is the sole message the consumers get on this path.
        PostUnusableInitAnswer(response);
        return false;
    }
    const pb::InitConnectRES &init = response.init_connect();
    // The room information is checked before a record is built, so a record marked valid always
    // comes from an answer that had this part.
    if (!init.has_pt_init_infos()) {
        KRC_LOG(3) << "ptInitInfos is absent";
        PostUnusableInitAnswer(response);
        return false;
    }
    KRCInitConnectRes res;
    res.event = KRCPtEventInitConnect;
    // Set before any conversion: valid says that the required parts were in the answer, not that
    // each of them converted. A consumer learns about the meeting parts from whether they are
    // filled in.
    res.valid = true;
    if (response.has_pt_request_data() && response.pt_request_data().has_request_id())
        res.requestID = response.pt_request_data().request_id();
    // A part that does not convert is not an error here: the record is posted with what was converted.
    bool result = ParsePTInitInfos(init.pt_init_infos(), res.ptInitInfos);
    // The meeting snapshot takes precedence: if an answer held both kinds, the integration part
    // would not be looked at. The result of the conversion replaces the one from the room
    // information. For example, room information that fails (false) followed by a snapshot that
    // converts (true) gives true; the other way round gives false, and the record is posted in
    // both cases.
    if (init.has_meeting_init_info()) {
        KRCMeetingInitInfos meeting;
        result = ParseMeetingInitInfos(init.meeting_init_info(), meeting);
        // A failed snapshot is left out instead of being passed on half filled, so mtInitInfos,
        // when set, comes from a conversion that succeeded.
        if (result) res.mtInitInfos = meeting;
    } else if (init.has_integration_meeting_init_info()) {
        // The meeting parser converts the integration meeting here as in its notice.
        KRCIntegrationMeetingInfo integration;
        m_parserMeeting.ParseIntegrationMeetingInfo(init.integration_meeting_init_info(), integration);
        res.integrationMeetingInfo = integration;
        // Set outright, since no result is taken from the integration conversion. The method then
        // returns true whatever the room information gave.
        result = true;
    } else {
        // Not an error for the return value: an answer with neither meeting part keeps the result
        // of the room information, and the record is posted without meeting data.
        KRC_LOG(3) << "meeting info is absent";
    }
    // Posted as ParseDone posts, in this operation's name.
    const KRCRoomMessage<KRCInitConnectRes> message(KRCPtEventInitConnect, KRCRoomMessageTypeResponse, std::move(res));
    // The record was moved into the message just above, so res must not be read from here on;
    // result is a separate variable and can still be returned.
    PostRoomMessage(message, "ParseInitConnectRES");
    return result;
}

// Converts the meeting snapshot that comes when the conference is ready and posts it as one event.
// Two absences end it early with false and no event: the notice itself and the snapshot inside it.
// After that the event is posted in any case.
bool KRCParserManager::ParseOnConfReadyNotification(const pb::MeetingNotificationProto &notification) {
    if (!notification.has_on_conf_ready()) {
        KRC_LOG(3) << "onConfReady is absent";
        return false;
    }
    // A separate check with its own log text, so the log tells which of the two levels was empty.
    // Reading an absent sub-message would give protobuf's default instance, and an empty snapshot
    // would be posted as if it were real.
    if (!notification.on_conf_ready().has_meeting_infos()) {
        KRC_LOG(3) << "meetingInfos is absent";
        return false;
    }
    KRCMeetingInitInfos infos;
    // The result is kept and not acted on: a snapshot that fails to convert is posted with
    // whatever was filled in, and false is returned after the event went out. The silent-mode
    // notice below treats the same failure differently and leaves the snapshot out.
    const bool result = ParseMeetingInitInfos(notification.on_conf_ready().meeting_infos(), infos);
    ParseDone(KRCMeetingEventOnConfReady, "KRCMeetingEventOnConfReady", KRCRoomMessageTypeNotification,
              std::move(infos));
    // Returned after posting, so false from this method can mean either that nothing was posted or
    // that an incomplete snapshot was. The log lines of the two early returns tell the cases
    // apart.
    return result;
}

// Second step for the webinar group of ParseMTNotificationProto, which has already checked the
// type and written the event line. It covers notifications alone; answers and the room-level role
// change go to the same parser by other paths.
bool KRCParserManager::ParseWebinarNotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserWebinar &parser = m_parserWebinar;
    switch (notification.type()) {
    case Mt::MT_WEBINAR_INFO:
        // The webinar parser's methods return int, so the comparison is repeated in each case here
        // and the caller can pass the bool on unchanged.
        return parser.ParseWebinarInfoNotification(notification) != 0;
    case Mt::MT_WEBINAR_PRACTICE_SESSION:
        return parser.ParseWebinarPracticeSessionNotification(notification) != 0;
    case Mt::MT_WEBINAR_ATTENDEE_BASE_INFO:
        return parser.ParseWebinarAtteendeeBaseInfoNotification(notification) != 0;
    case Mt::MT_WEBINAR_UNENCRYPTED_INFO:
        return parser.ParseWebinarUnencryptedInfoNotification(notification) != 0;
    case Mt::MT_WEBINAR_ATTENDEE_CONTROL:
        return parser.ParseWebinarAttendeeControlNotification(notification) != 0;
    case Mt::MT_ALLOW_ATTENDEES_VIEW_PARTICIPANT_COUNT:
        return parser.ParseAllowAttendeeViewPariticipantCountNotification(notification) != 0;
    case Mt::MT_WEBINAR_PARTICIPANT_COUNT_CHANGED:
        return parser.ParseWebinarParticipantCountChangedNotification(notification) != 0;
    case Mt::MT_SESSION_BRANDING:
        return parser.ParseSessionBrandingNOT(notification) != 0;
    case Mt::MT_BACKSTAGE:
        return parser.ParseBackstageNotification(notification) != 0;
    case Mt::MT_LIST_BACKSTAGE_PARTICIPANTS:
        // The answer to a backstage list request uses the similarly named
        // ParseListBackstageParticipants; this one reads the list that the room sends as a
        // notification.
        return parser.ParseListBackstageParticipantsNotification(notification) != 0;
    case Mt::MT_BACKSTAGE_USER_CHANGE:
        return parser.ParseBackstageUserChangedNotification(notification) != 0;
    case Mt::MT_PRODUCTION_STUDIO:
        return parser.ParseProductionStudioNotification(notification) != 0;
    // Kept for types that have no case here; the caller's group lists just those that do.
    default:
        return false;
    }
}

// Second step for the webinar breakout-room group. It is apart from the meeting's ordinary
// breakout rooms, whose events go from ParseMTNotificationProto straight to the breakout-room
// parser.
bool KRCParserManager::ParseWebinarBONotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserWebinarBO &parser = m_parserWebinarBO;
    switch (notification.type()) {
    case Mt::MT_IN_WEBINAR_BO_LIST_PARTICIPANTS:
        // The suffix Not stands for the notification; the answer to the same event is read by
        // ParseInWebinarBOListParticipantsRes, called from ParseMTResponseProto.
        return parser.ParseInWebinarBOListParticipantsNot(notification) != 0;
    case Mt::MT_IN_WEBINAR_BO_USER_CHANGE:
        return parser.ParseInWebinarBOUserChangeNot(notification) != 0;
    case Mt::MT_WEBINAR_BO_USERS_UPDATE:
        return parser.ParseWebinarBOUsersUpdateNot(notification) != 0;
    case Mt::MT_WEBINAR_BREAKOUT_SESSION:
        return parser.ParseWebinarBOSessionNot(notification) != 0;
    case Mt::MT_FEATURE_SWITCH:
        return parser.ParseMTFeatureSwitchNot(notification) != 0;
    default:
        return false;
    }
}

// The room itself waits in the waiting room (silent mode), or leaves it: the flags, and the meeting snapshot and
// join-flow texts when the room sends them and they convert.
bool KRCParserManager::ParseInSilentModeNotification(const pb::MeetingNotificationProto &notification) {
    // Both checks come before a record is built, so an early return posts nothing. The notice and
    // its main flag are required; all that follows is optional and cannot stop the post.
    if (!notification.has_in_silent_mode()) {
        KRC_LOG(3) << "in silent mode notification is absent";
        return false;
    }
    const pb::InSilentModeNOT &in = notification.in_silent_mode();
    // Without this check an absent flag would read as false, and the consumers would be told that
    // the room has left the waiting room.
    if (!in.has_is_in_silent_mode()) {
        KRC_LOG(3) << "is_in_silent_mode is absent";
        return false;
    }
    // Gives the log the words true and false, where a stream would print a bool as 1 or 0 by
    // default. It returns string literals, so the pointer stays valid.
    auto word = [](bool v) { return v ? "true" : "false"; };
    KRCMTInSilentModeNot note;
    note.isInSilentMode = in.is_in_silent_mode();
    KRC_LOG(2) << "parsing InSilentModeNOT, isInSilentMode = " << word(in.is_in_silent_mode());
    // Copied when present, otherwise left as the record was constructed, so an absent flag is not
    // logged as if the room had sent false.
    if (in.has_silent_mode_for_no_host()) {
        note.silentModeForNoHost = in.silent_mode_for_no_host();
        KRC_LOG(2) << "parsing InSilentModeNOT, silentModeForNoHost = " << word(in.silent_mode_for_no_host());
    }
    if (in.has_meeting_init_info()) {
        KRCMeetingInitInfos infos;
        // Put into the notice just when the conversion succeeds. For example, a notice with the
        // flag true and a snapshot that fails is still posted with isInSilentMode true but without
        // meetingInitInfo, and the method returns true.
        if (ParseMeetingInitInfos(in.meeting_init_info(), infos)) {
            note.meetingInitInfo = std::move(infos);
        }
    }
    if (in.has_is_put_in_by_manual()) {
        note.isPutInByManual = in.is_put_in_by_manual();
        KRC_LOG(2) << "parsing InSilentModeNOT, isPutInByManual = " << word(in.is_put_in_by_manual());
    }
    if (in.has_new_join_flow_info()) {
        KRCNewJoinFlowInfo flow;
        // The same rule as for the snapshot: texts that do not convert are left out of the notice
        // without a log line here, and the rest of the notice is not affected.
        if (ParseNewJoinFlowInfo(in.new_join_flow_info(), flow)) note.newJoinFlowInfo = flow;
    }
    // Comes last because the notice is moved into the post: a field set on note after this would
    // not reach the consumers. One event carries the flags, snapshot and texts together, so a
    // consumer does not have to join several messages.
    ParseDone(KRCMeetingEventInSilentMode, "KRCMeetingEventInSilentMode", KRCRoomMessageTypeNotification,
              std::move(note));
    // True means that the notice was posted, even when the snapshot or the texts were dropped. In
    // ParseOnConfReadyNotification, by contrast, the result depends on the conversion.
    return true;
}

} // namespace KRC
