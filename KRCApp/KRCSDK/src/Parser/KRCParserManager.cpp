#include "Parser/KRCParserManager.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCParserCompanion.h"
#include "Parser/KRCParserAudio.h"
#include "Parser/KRCParserBreakoutRoom.h"
#include "Parser/KRCParserClosedCaption.h"
#include "Parser/KRCParserContact.h"
#include "Parser/KRCParserParticipantLists.h"
#include "Parser/KRCParserReactionEmoji.h"
#include "Parser/KRCParserSmartTag.h"
#include "Parser/KRCParserKaloApps.h"
#include "Parser/KRCParserRecording.h"
#include "Parser/KRCParserSIPCall.h"
#include "Parser/KRCParserVoiceCommand.h"
#include "Parser/KRCParserShare.h"
#include "Parser/KRCParserViewLayout.h"
#include "Parser/KRCParserMeetingChat.h"
#include "Parser/KRCParserPolling.h"
#include "Parser/KRCParserQA.h"
#include "Parser/KRCParserWaitingRoom.h"
#include "Parser/KRCParserVirtualBackground.h"
#include "Parser/KRCParserWebinar.h"
#include "Parser/KRCParserWebinarBO.h"
#include "Parser/KRCParserWhiteboard.h"
#include "Util/KRCCompanionServiceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {
// The companion, phone and virtual-background parsers keep nothing but their channel and room: one is made for each
// message, for the manager's room.
template <typename Parser> Parser ParserFor(const KRCParser &manager) {
    Parser parser;
    parser.SetRoomID(manager.GetRoomID());
    return parser;
}
} // namespace

KRCParserManager::KRCParserManager() : KRCParser(KRCChannel::kParseInitInfo) {}

void KRCParserManager::SetRoomID(const Pmx::CStringT<char> &roomID) {
    KRCParser::SetRoomID(roomID);
    m_parserPreMeeting.SetRoomID(roomID);
    m_parserNDI.SetRoomID(roomID);
    m_parserCameraControl.SetRoomID(roomID);
    m_parserHWIO.SetRoomID(roomID);
    m_parserParticipant.SetRoomID(roomID);
    m_parserMeeting.SetRoomID(roomID);
    m_parserMeetingControl.SetRoomID(roomID);
    m_parserDeviceSetting.SetRoomID(roomID);
    m_parserRoomSetting.SetRoomID(roomID);
    m_parserMeetingReminder.SetRoomID(roomID);
    m_parserVideo.SetRoomID(roomID);
    m_parserMeetingList.SetRoomID(roomID);
    m_parserScreenOperation.SetRoomID(roomID);
    m_parserHardware.SetRoomID(roomID);
    m_parserRoomControl.SetRoomID(roomID);
    m_parserNetworkWBC.SetRoomID(roomID);
    m_parserBYOD.SetRoomID(roomID);
    m_parserInvite.SetRoomID(roomID);
}

bool KRCParserManager::ParsePTRequestProto(const pb::PTRequestProto &request) {
    if (!request.has_type()) {
        KRC_LOG(3) << "parsing pt request error: eventType is absent";
        return false;
    }
    const Pmx::CStringT<char> text = StringFromPTEvent(request.type());
    if (!text.empty()) KRC_LOG(2) << "parsing pt request, " << text.c_str();
    switch (request.type()) {
    // Device settings
    case 6:
        return m_parserDeviceSetting.ParseSetDeviceReq(request);
    case 30:
        return m_parserVideo.ParseMirrorSelfVideoReq(request) != 0;
    // requests to a companion device
    case 99:
        return ParserFor<KRCParserCompanion>(*this).ParseOperatePairedDeviceReq(request);
    case 116:
        return ParserFor<KRCParserCompanion>(*this).ParseKMCChangeWBOwnerReq(request);
    case 125:
        return ParserFor<KRCParserCompanion>(*this).ParseCompanionKRCameraEnableReq(request);
    default:
        break;
    }
    KRC_LOG(3) << "unhandled PT request event = " << text.c_str();
    return false;
}

bool KRCParserManager::ParsePTResponseProto(const pb::PTResponseProto &response) {
    if (!response.has_type()) {
        KRC_LOG(3) << "parsing pt response error: eventType is absent";
        return false;
    }
    const int type = response.type();
    const Pmx::CStringT<char> text = StringFromPTEvent(type);
    if (!text.empty()) KRC_LOG(2) << "parsing PT response, " << text.c_str();
    switch (type) {
    case 0:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
    case 21:
    case 27:
    case 28:
    case 33:
    case 36:
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
    case 63:
    case 64:
    case 100:
    case 102:
    case 107:
    case 121:
        return m_parserPreMeeting.ParseCommonCmdRES(response) != 0;
    case 1:
        return ParseInitConnectRES(response);
    case 2:
        return m_parserMeeting.ParseStartPMIRES(response) != 0;
    case 3:
        return m_parserMeeting.ParseStartMeetingRES(response) != 0;
    case 58:
        return true;
    // Device settings
    case 6:
        return m_parserDeviceSetting.ParseSetDeviceRES(response);
    case 32:
        return m_parserRoomSetting.ParseUploadKaloLogsRES(response);
    case 23:
        return m_parserDeviceSetting.ParseTestSpeakerRES(response);
    // the room's calendar
    case 52:
        return m_parserMeetingList.ParseUpcomingMeetingAlertRES(response) != 0;
    // screens and hardware
    case 34:
        return m_parserScreenOperation.ParseCalibrateScreenSequenceRES(response);
    case 74:
        return m_parserHardware.ParseUpgradeDeviceRomRES(response);
    case 98:
        return m_parserBYOD.ParseBYODModeRES(response);
    // the room's phone
    case 43:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallRES(response);
    case 105:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPVoicemailMediaPlayRES(response);
    case 30:
        return m_parserCameraControl.ParseMirrorSelfVideoRES(response) != 0;
    // integration meetings
    case 90:
        return m_parserMeeting.ParseIntegrationMeetingRES(response) != 0;
    // calls from outside the meeting and local presentation
    case 22:
        return m_parserMeeting.ParseAnswerInComingCallRES(response) != 0;
    case 26:
        return m_parserMeeting.ParseStartLocalPresentationRES(response) != 0;
    default:
        KRC_LOG(3) << "unhandled PT response event = " << text.c_str();
        return false;
    }
}

bool KRCParserManager::ParsePTNotificationProto(const pb::PTNotificationProto &notification) {
    if (!notification.has_type()) {
        KRC_LOG(3) << "parsing pt notification error: eventType is absent";
        return false;
    }
    const int type = notification.type();
    const Pmx::CStringT<char> text = StringFromPTEvent(type);
    if (!text.empty()) KRC_LOG(2) << "parsing pt notification, " << text.c_str();
    switch (type) {
    case 2:
        return m_parserMeeting.ParseStartPmiNotification(notification) != 0;
    case 22:
        return m_parserMeeting.ParseIncomingCallNotification(notification) != 0;
    case 26:
        return m_parserMeeting.ParseStartLocalPresentMeetingNotification(notification) != 0;
    case 38:
        return m_parserMeeting.ParseTreatedIncomingCallNotification(notification) != 0;
    case 8:
        return m_parserMeeting.ParseConnectMeetingErrorNotification(notification) != 0;
    case 9:
        return m_parserMeeting.ParseMeetingEndedInfoNotification(notification) != 0;
    case 10:
        return m_parserMeeting.ParseCallStatusNotification(notification) != 0;
    case 42:
        return m_parserMeeting.ParseGoingToBeInMeetingNotification(notification) != 0;
    case 69:
        return m_parserMeeting.ParseAskToJoinThirdPartyMeetingNotification(notification) != 0;
    case 102:
        return m_parserMeeting.ParseStartMeetingWithHostKeyNotification(notification) != 0;
    // running meeting: integration meetings, extending the time, the assistant's recording
    case 90:
        return m_parserMeeting.ParseIntegrationNotification(notification) != 0;
    case 135:
        return m_parserMeeting.ParseExtendMeetingTimeNotification(notification) != 0;
    case 150:
        return m_parserMeeting.ParseVRTRecordNotification(notification) != 0;
    case 92:
        return m_parserMeetingReminder.ParseAlwaysShowVideoPreviewNotification(notification) != 0;
    // invitations
    case 28:
        return m_parserInvite.ParseLegacyRoomListNotification(notification) != 0;
    case 100:
        return m_parserInvite.ParseSendEmailNotification(notification) != 0;
    case 14:
        return m_parserPreMeeting.ParseAvailableRoomTimeNotification(notification) != 0;
    case 132:
        return m_parserPreMeeting.ParseCoverScreenNotification(notification) != 0;
    case 50:
        return m_parserPreMeeting.ParseWebSettingsUpdatedNotification(notification) != 0;
    // the controller's session with the room
    case 7:
        return m_parserPreMeeting.ParseLogoutNotification(notification) != 0;
    case 12:
        return m_parserPreMeeting.ParseOtherDeviceLoginNotification(notification) != 0;
    case 29:
        return m_parserPreMeeting.ParseKaloPresenceErrorReport(notification) != 0;
    case 63:
        return m_parserPreMeeting.ParsePassLoginCredentialNotification(notification) != 0;
    case 99:
        return m_parserPreMeeting.ParsePhoneKRCNotification(notification) != 0;
    case 119:
        return m_parserPreMeeting.ParseThirdPartyKRCNotification(notification) != 0;
    case 131:
        return m_parserPreMeeting.ParseEnforceLogoutNotification(notification) != 0;
    case 136:
        return m_parserPreMeeting.ParseKMCPairKeyNotification(notification) != 0;
    case 112:
        return m_parserNDI.ParseNDIUsageSettingsNotification(notification);
    case 133:
        return m_parserNDI.ParseNDIDeviceListNotification(notification);
    case 53:
        return m_parserCameraControl.ParseUpdatedCameraPresetNotification(notification) != 0;
    case 127:
        return m_parserCameraControl.ParseCalibrationNotification(notification) != 0;
    case 128:
        return m_parserCameraControl.ParseCameraBoundaryNotification(notification) != 0;
    case 123:
        return m_parserHWIO.ParseHWIODeviceNotification(notification);
    case 130:
        return m_parserDeviceSetting.ParseLocalNetworkAudioDeviceNotification(notification);
    case 141:
        return m_parserDeviceSetting.ParseNetworkAdapterNotification(notification);
    case 80:
        return m_parserDeviceSetting.ParseVirtualAudioDeviceListNotification(notification);
    case 140:
        return m_parserVideo.ParseProAVOutputSettingsNotification(notification) != 0;
    case 79:
        return ParserFor<KRCParserVirtualBackground>(*this).ParseVirtualBackgroundNotification(notification) != 0;
    case 94:
        return ParserFor<KRCParserVirtualBackground>(*this).ParsePreviewVirtualBackgroundUpdateNotification(
                   notification) != 0;
    // Device settings: tests, volumes, checkup, COM devices
    case 23:
        return m_parserDeviceSetting.ParseSpeakerTestingNotification(notification);
    case 24:
        return m_parserDeviceSetting.ParseMicrophoneTestingNotification(notification);
    case 70:
        return m_parserDeviceSetting.ParseMicrophoneRecordingNotification(notification);
    case 65:
        return m_parserDeviceSetting.ParseAudioCheckupNotification(notification);
    case 41:
        return m_parserDeviceSetting.ParsePeripheralStatusChangedNotification(notification);
    case 68:
        return m_parserDeviceSetting.ParseCOMDeviceListNotification(notification);
    case 73:
        return m_parserDeviceSetting.ParseUpdateDeviceVolumeNotification(notification);
    case 11:
        return m_parserDeviceSetting.ParseDevicesChangedNotification(notification);
    case 124:
        return m_parserDeviceSetting.ParseCompanionKRDeviceUpdateNotification(notification);
    // the room's own settings
    case 32:
        return m_parserRoomSetting.ParseSendProblemReportNotification(notification);
    case 31:
        return m_parserRoomSetting.ParseGenericSettingsNotification(notification);
    case 72:
        return m_parserRoomSetting.ParseRoomProfileUpdateNotification(notification);
    case 66:
        return m_parserRoomSetting.ParseScreenResolutionStatusNotification(notification);
    case 71:
        return m_parserRoomSetting.ParseChangeWindowsPasswordNotification(notification);
    case 129:
        return m_parserRoomSetting.ParseAdjustUltrasoundVolumeNotification(notification);
    case 75:
        return m_parserRoomSetting.ParseKaloRoomCapabilityNotification(notification);
    case 78:
        return m_parserRoomSetting.ParseUltrasoundPlayerCandidateNotification(notification);
    case 97:
        return m_parserRoomSetting.ParseSilenceRingerNotification(notification);
    case 101:
        return m_parserRoomSetting.ParseWorkspaceManagementNotification(notification);
    case 39:
        return m_parserRoomSetting.ParseAudioSystemFailureNotification(notification);
    case 144:
        return m_parserRoomSetting.ParseSupportHelpButtonNotification(notification);
    case 146:
        return m_parserRoomSetting.ParseUpdateRoomPasscodeSuccessNotification(notification);
    case 139:
        return m_parserDeviceSetting.ParseCompanionKRCommonNotification(notification);
    case 147:
        return m_parserDeviceSetting.ParseMeetingVideoSettingsNotification(notification);
    // the room's calendar
    case 5:
        return m_parserMeetingList.ParseListMeetingNotification(notification) != 0;
    case 54:
        return m_parserMeetingList.ParseUpdatedScheduleCalendarEventNotification(notification) != 0;
    case 55:
        return m_parserMeetingList.ParseUpdatedDeleteCalendarEventNotification(notification) != 0;
    case 107:
        return m_parserMeetingList.ParseListTransferMeetingNotification(notification) != 0;
    case 137:
        return m_parserMeetingList.ParseAutoReleaseMeetingNotification(notification) != 0;
    // screens, hardware and whiteboard cameras
    case 25:
        return m_parserScreenOperation.ParseScreenSaverNotification(notification);
    case 35:
        return m_parserScreenOperation.ParseScreenInfoNotification(notification);
    case 51:
        return m_parserScreenOperation.ParseUpdatedOperationTimeStatusNotification(notification);
    case 89:
        return m_parserScreenOperation.ParseScreenLockStatusNotification(notification);
    case 76:
        return m_parserScreenOperation.ParseShutdownOSNotification(notification);
    case 74:
        return m_parserHardware.ParseUpgradeDeviceRomNotification(notification);
    case 91:
        return m_parserHardware.ParseSensorDataNotification(notification);
    case 109:
        return m_parserHardware.ParseHardwareStatusNotification(notification);
    case 143:
        return m_parserHardware.ParseRoomOccupancyNotification(notification);
    // the room's control system
    case 81:
        return m_parserRoomControl.ParseKRCSDeviceListNotification(notification);
    case 110:
        return m_parserRoomControl.ParseKRCSCommandNotification(notification);
    case 145:
        return m_parserRoomControl.ParseNRCEventNotification(notification);
    case 85:
        return m_parserNetworkWBC.ParseWhiteboardCameraNotification(notification);
    case 98:
        return m_parserBYOD.ParseBYODModeNotification(notification);
    // companion devices
    case 87:
        return ParserFor<KRCParserCompanion>(*this).ParseDigitalSignageStatusNotification(notification);
    case 88:
        return ParserFor<KRCParserCompanion>(*this).ParseAskToShowDialogOnKRWNotification(notification);
    case 113:
        return ParserFor<KRCParserCompanion>(*this).ParseSharingKeyUpdateNotification(notification);
    case 114:
        return ParserFor<KRCParserCompanion>(*this).ParseKMCConnectionsUpdateNotification(notification);
    case 117:
        return ParserFor<KRCParserCompanion>(*this).ParseOpenKMCCloudWhiteBoardNotification(notification);
    case 126:
        return ParserFor<KRCParserCompanion>(*this).ParseCompanionKRPromptNotification(notification);
    case 134:
        return ParserFor<KRCParserCompanion>(*this).ParseWhiteboardSynchronizationNotification(notification);
    // the room's chat directory, favourites, home-screen and cloud contacts
    case 15:
        return ParserFor<KRCParserContact>(*this).ParseImConnectingResultNotification(notification);
    case 16:
        return ParserFor<KRCParserContact>(*this).ParseImReconnectingNotification(notification);
    case 17:
        return ParserFor<KRCParserContact>(*this).ParseImMyPresenceNotification(notification);
    case 18:
        return ParserFor<KRCParserContact>(*this).ParseIMContactUpdateNotification(notification);
    case 20:
        return ParserFor<KRCParserContact>(*this).ParseImContactListNotification(notification);
    case 59:
        return ParserFor<KRCParserContact>(*this).ParseDynamicContactsBasicInformation(notification);
    case 60:
        return ParserFor<KRCParserContact>(*this).ParseDynamicContactList(notification);
    case 86:
        return ParserFor<KRCParserContact>(*this).ParseFavoritesListNotification(notification);
    case 120:
        ParserFor<KRCParserContact>(*this).ParseCloudContactsBaseInfoNotification(notification);
        return false;
    case 121:
        ParserFor<KRCParserContact>(*this).ParseDynamicCloudContactsListNotification(notification);
        return false;
    case 148:
        return ParserFor<KRCParserContact>(*this).ParseCustomizeHomeScreenContactListNotification(notification);
    // the room's voice assistant
    case 95:
        return ParserFor<KRCParserVoiceCommand>(*this).ParseVoiceCommandSettingsNotification(notification) != 0;
    case 96:
        return ParserFor<KRCParserVoiceCommand>(*this).ParseScreenAlertNotification(notification) != 0;
    case 103:
        return ParserFor<KRCParserVoiceCommand>(*this).ParseVoiceCommandNotification(notification) != 0;
    // the room's cloud whiteboard
    case 106:
        return ParserFor<KRCParserWhiteboard>(*this).ParseCloudWhiteboardNotification(notification) != 0;
    // the room's phone
    case 45:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallServiceStatusNotification(notification);
    case 44:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallStatusChangeNotification(notification);
    case 46:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallIncomingNotification(notification);
    case 47:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallTerminatedNotification(notification);
    case 48:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallAudioStatusNotification(notification);
    case 49:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallTreatedIncomingNotification(notification);
    case 83:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCallExNotification(notification);
    case 104:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPVoicemailNotification(notification);
    case 105:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPVoicemailMediaPlayNotification(notification);
    case 108:
        return ParserFor<KRCParserSIPCall>(*this).ParseSIPCloudHistoryNotification(notification);
    case 84:
        return ParserFor<KRCParserShare>(*this).ParseLocalViewStatusNotification(notification);
    case 37:
        return ParserFor<KRCParserWebinar>(*this).ParseWebinarRoleChangedNotification(notification) != 0;
    case 122:
        return ParserFor<KRCParserKaloApps>(*this).ParseKaloAppsNotification(notification);
    case 0:
    case 1:
    case 3:
    case 4:
    case 6:
    case 13:
    case 21:
    case 27:
        KRC_LOG(3) << "unhandled PT notification event = " << text.c_str();
        return false;
    default:
        return false;
    }
}

bool KRCParserManager::ParseMTRequestProto(const pb::MeetingRequestProto &request) {
    if (!request.has_type()) {
        KRC_LOG(3) << "parsing meeting request error: eventType is absent";
        return false;
    }
    const Pmx::CStringT<char> text = StringFromMeetingEvent(request.type());
    if (!text.empty()) KRC_LOG(2) << "parsing meeting request, " << text.c_str();
    if (request.type() == 116) return ParserFor<KRCParserCompanion>(*this).ParseSwitchMultiCameraReq(request);
    // the room asks its controller to stop sending, or to pin a share on the whiteboard device's screen
    if (request.type() == 71) return ParserFor<KRCParserShare>(*this).ParseKRWSharingActionReq(request);
    if (request.type() == 72) return ParserFor<KRCParserShare>(*this).ParseKRWPinSharingSourceOnScreenReq(request);
    KRC_LOG(3) << "unhandled meeting request event = " << text.c_str();
    return false;
}

bool KRCParserManager::ParseMTResponseProto(const pb::MeetingResponseProto &response) {
    if (!response.has_type()) {
        KRC_LOG(3) << "parsing meeting response error: meetingEvent is absent";
        return false;
    }
    const Pmx::CStringT<char> text = StringFromMeetingEvent(response.type());
    if (!text.empty()) KRC_LOG(2) << "parsing meeting response, " << text.c_str();
    switch (response.type()) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 13:
    case 15:
    case 16:
    case 17:
    case 28:
    case 29:
    case 30:
    case 31:
    case 33:
    case 35:
    case 41:
    case 42:
    case 43:
    case 45:
    case 47:
    case 48:
    case 49:
    case 52:
    case 54:
    case 55:
    case 61:
    case 63:
    case 67:
    case 68:
    case 72:
    case 82:
    case 96:
    case 139:
        return m_parserMeeting.ParseMeetingCommonResponseProto(response) != 0;
    // webinar: attendee and backstage pages; its breakout rooms' participants and users
    case 102:
        return ParserFor<KRCParserWebinar>(*this).ParseDynamicWebinarAtteendeeListResponse(response) != 0;
    case 147:
        return ParserFor<KRCParserWebinar>(*this).ParseListBackstageParticipants(response) != 0;
    case 169:
        return ParserFor<KRCParserWebinarBO>(*this).ParseInWebinarBOListParticipantsRes(response) != 0;
    case 171:
        return ParserFor<KRCParserWebinarBO>(*this).ParseWebinarBOListRoomUsersMetaInfoRes(response) != 0;
    case 172:
        return ParserFor<KRCParserWebinarBO>(*this).ParseWebinarBOListRoomUsersDetailInfoRes(response) != 0;
    case 4:
        return ParserFor<KRCParserParticipantLists>(*this).ParseListParticipants(response) != 0;
    case 38:
        return ParserFor<KRCParserParticipantLists>(*this).ParseFetchUserInfo(response) != 0;
    case 25:
        return m_parserCameraControl.ParseCameraControlResponse(response) != 0;
    case 83:
        return m_parserCameraControl.ParseSpeakerSwitchingResponse(response) != 0;
    // the answer to confirming the privacy notice
    case 75:
        return m_parserMeetingReminder.ParseMeetingNeedConfirmResponse(response) != 0;
    case 26:
        return m_parserMeeting.ParsePSTNCallOutResponse(response) != 0;
    case 23:
        return ParserFor<KRCParserShare>(*this).ParseToggleShareInstructionResponse(response);
    case 32:
        return ParserFor<KRCParserViewLayout>(*this).ParseVideoThumbInfoResponse(response);
    // the answers to the chat requests of both generations
    case 66:
        return ParserFor<KRCParserMeetingChat>(*this).ParseChatMessageResponse(response) != 0;
    case 138:
        return ParserFor<KRCParserMeetingChat>(*this).ParseNewMeetingChatRES(response) != 0;
    // breakout rooms
    case 89:
        return ParserFor<KRCParserBreakoutRoom>(*this).ParseBreakoutSessionResponse(response) != 0;
    case 108:
        return ParserFor<KRCParserBreakoutRoom>(*this).ParseListBreakoutRoomParticipants(response) != 0;
    // captions and cloud recording
    case 34:
        return ParserFor<KRCParserClosedCaption>(*this).ParseClosedCaptionResponse(response);
    case 27:
        return ParserFor<KRCParserRecording>(*this).ParseConfRecordingResponse(response) != 0;
    default:
        KRC_LOG(3) << "unhandled meeting response event = " << text.c_str();
        return false;
    }
}

bool KRCParserManager::ParseMTNotificationProto(const pb::MeetingNotificationProto &notification) {
    if (!notification.has_type()) {
        KRC_LOG(3) << "parsing meeting notification error: meetingEvent is absent";
        return false;
    }
    const int type = notification.type();
    const Pmx::CStringT<char> text = StringFromMeetingEvent(type);
    if (!text.empty()) KRC_LOG(2) << "parsing meeting notification, " << text.c_str();
    switch (type) {
    // participants: lists, batches of changes, host and the permissions the host sets
    case 4:
        return ParserFor<KRCParserParticipantLists>(*this).ParseListMeetingParticipantNotification(notification) != 0;
    // webinar: role, counts, attendee control, branding, backstage, production studio; its breakout rooms
    case 85:
    case 96:
    case 100:
    case 101:
    case 103:
    case 104:
    case 105:
    case 135:
    case 145:
    case 147:
    case 148:
    case 157:
        return ParseWebinarNotification(notification);
    case 169:
    case 170:
    case 173:
    case 174:
    case 175:
        return ParseWebinarBONotification(notification);
    case 10:
        return m_parserParticipant.ParseOnUserChangedNotification(notification) != 0;
    case 11:
        return ParserFor<KRCParserParticipantLists>(*this).ParseOnHostChangedNotification(notification) != 0;
    case 43:
        return ParserFor<KRCParserParticipantLists>(*this).ParseClaimHostNotification(notification) != 0;
    case 53:
        return ParserFor<KRCParserParticipantLists>(*this).ParseAllowRaiseHandForAttendeeNotification(notification) != 0;
    case 78:
        return ParserFor<KRCParserParticipantLists>(*this).ParseAllowAttendeesRenameThemselvesNotification(notification) != 0;
    case 91:
        return ParserFor<KRCParserParticipantLists>(*this).ParseAllowAttendeesAnnotateNotification(notification) != 0;
    case 92:
        return ParserFor<KRCParserParticipantLists>(*this).ParseHideProfilePicturesNotification(notification) != 0;
    case 94:
        return ParserFor<KRCParserParticipantLists>(*this).ParseRemoteAdminStatusNotification(notification) != 0;
    case 9:
        return ParseOnConfReadyNotification(notification);
    case 58:
        return ParseInSilentModeNotification(notification);
    case 59:
        return ParserFor<KRCParserWaitingRoom>(*this).ParseEnableWaitingRoomOnEntryNotification(notification) != 0;
    case 80:
        return ParserFor<KRCParserWaitingRoom>(*this).ParseEnableAdmitGuestNotification(notification) != 0;
    case 15:
        return m_parserMeetingReminder.ParseOnMeetingNeedsPasswordNotification(notification) != 0;
    case 16:
        return m_parserMeetingReminder.ParseOnWaitForHostNotification(notification) != 0;
    case 64:
        return m_parserMeetingReminder.ParseRecordingConsentNotification(notification) != 0;
    case 97:
        return m_parserMeetingReminder.ParseConsentNotification(notification) != 0;
    case 160:
        return m_parserMeetingReminder.ParseCombinedConsentNotification(notification) != 0;
    // prompts: why the video failed, need-confirm, device lock, vanity URL
    case 36:
        return m_parserMeetingReminder.ParseMessageEventNotification(notification) != 0;
    case 75:
        return m_parserMeetingReminder.ParseMeetingNeedConfirmNotification(notification) != 0;
    case 133:
        return m_parserMeetingReminder.ParseConfDeviceLockStatusNotification(notification) != 0;
    case 178:
        return m_parserMeetingReminder.ParseSelectVanityUrlNotification(notification) != 0;
    case 2:
        return m_parserMeeting.ParseExitMeetingNotification(notification) != 0;
    case 76:
        return m_parserMeeting.ParseDataCenterRegionNotification(notification) != 0;
    case 26:
        return m_parserMeeting.ParsePSTNCalloutNotification(notification) != 0;
    case 87:
        return m_parserMeeting.ParseMeetingStatisticalInfoNotification(notification) != 0;
    case 5:
        return m_parserMeetingControl.ParseLockMeetingNotification(notification) != 0;
    case 65:
        return m_parserMeetingControl.ParseDisplayTopBannerNotification(notification) != 0;
    case 117:
        return m_parserMeetingControl.ParseShareMyPronounsNotification(notification) != 0;
    // running meeting: its information, security code, join flow and control states
    case 144:
        return m_parserMeeting.ParseBandwidthLimitNotification(notification) != 0;
    case 156:
        return m_parserMeeting.ParseUpdateMeetingInfoNotification(notification) != 0;
    case 163:
        return m_parserMeeting.ParseE2eeMeetingStatusNotification(notification) != 0;
    case 164:
        return m_parserMeeting.ParseMeshInfoNotification(notification) != 0;
    case 168:
        return m_parserMeeting.ParseShowKMCPairQRCodeNotification(notification) != 0;
    case 183:
        return m_parserMeeting.ParsePexipMeetingSettingsNotification(notification) != 0;
    case 88:
        return m_parserMeeting.ParseE2EMeetingSecurityCodeNotification(notification) != 0;
    case 127:
        return m_parserMeeting.ParseNewJoinFlowNotification(notification) != 0;
    case 93:
        return m_parserMeetingControl.ParseLiveStreamStatusNotification(notification) != 0;
    case 106:
        return m_parserMeetingControl.ParseArchivingStatusNotification(notification) != 0;
    case 112:
        return m_parserMeetingControl.ParseFocusModeNotification(notification) != 0;
    case 125:
        return m_parserMeetingControl.ParseHiFiMusicModeNotification(notification) != 0;
    case 134:
        return m_parserMeetingControl.ParseKaloPhoneACRStatusNotification(notification) != 0;
    case 182:
        return m_parserMeetingControl.ParseClaimAndSaveAssetsNotification(notification) != 0;
    // the meeting assistant and in-meeting app signaling
    case 139:
        return m_parserMeetingControl.ParseSmartSummaryNotification(notification) != 0;
    case 151:
        return m_parserMeetingControl.ParseMeetingQueryNotification(notification) != 0;
    case 150:
        return m_parserMeetingControl.ParseSetNotificationEmailNotification(notification) != 0;
    case 167:
        return m_parserMeetingControl.ParseVeritorNotification(notification) != 0;
    case 98:
        return m_parserMeetingControl.ParseAppSignalingNotification(notification) != 0;
    case 7:
    case 8:
    case 14:
    case 17:
    case 19:
    case 20:
    case 22:
    case 23:
    case 28:
    case 29:
    case 32:
    case 33:
    case 38:
    case 41:
    case 45:
    case 47:
        KRC_LOG(3) << "unexpected meeting notification event = " << text.c_str();
        return false;
    case 12:
        return m_parserPreMeeting.ParseOnActiveAudioNotification(notification) != 0;
    case 51:
        return m_parserInvite.ParseRoomSystemJoinedNotification(notification) != 0;
    case 30:
        return m_parserInvite.ParseRoomSystemCallingStatusNotification(notification) != 0;
    case 107:
        return m_parserNDI.ParseNDIUsageNotification(notification);
    case 25:
        return m_parserCameraControl.ParseFarEndCameraControlNotification(notification) != 0;
    case 37:
        return m_parserCameraControl.ParseRemoteCameraControlStatusNotification(notification) != 0;
    case 60:
        return m_parserCameraControl.ParseMeetingCameraIntelligentVavuNotification(notification) != 0;
    case 62:
        return m_parserCameraControl.ParseTreatedCameraControlRequestNotification(notification) != 0;
    case 83:
        return m_parserCameraControl.ParseSpeakerSwitchingSettingNotification(notification) != 0;
    case 152:
        return m_parserCameraControl.ParseUpdateCameraBoundaryNotification(notification) != 0;
    case 155:
        return m_parserDeviceSetting.ParseNetworkAudioBroadcastNotification(notification);
    // video: the room's own, pins, spotlight, the attendees' permission, hidden full-room views
    case 1:
        return m_parserVideo.ParseUpdateMyVideoNotification(notification) != 0;
    case 31:
        return m_parserVideo.ParseMuteUserVideoNotification(notification) != 0;
    case 35:
        return m_parserVideo.ParseVideoRequestUnmuteByhostNotification(notification) != 0;
    case 39:
        return m_parserVideo.ParseScreenStatusUpdateForPinNotification(notification) != 0;
    case 73:
        return m_parserVideo.ParseKRWScreenStatusUpdateForPinNotification(notification) != 0;
    case 40:
        return m_parserVideo.ParseSpotlightStatusNotification(notification) != 0;
    case 113:
        return m_parserVideo.ParseAllowAttendeesStartVideoNotification(notification) != 0;
    case 136:
        return m_parserVideo.ParseHideFullRoomViewNotification(notification) != 0;
    case 69:
        return ParserFor<KRCParserVirtualBackground>(*this).ParseVirtualBackgroundUpdateNotification(notification) != 0;
    case 115:
        return ParserFor<KRCParserVirtualBackground>(*this).ParseVirtualBackgroundLoadingNeedConfirmNotification(
                   notification) != 0;
    case 143:
        return ParserFor<KRCParserCompanion>(*this).ParseCompanionKRConsentNotification(notification);
    // the meeting's audio: the room's own, participants', the host's requests and far-end audio control
    case 0:
        return ParserFor<KRCParserAudio>(*this).ParseUpdateMyAudioNotification(notification) != 0;
    case 6:
        return ParserFor<KRCParserAudio>(*this).ParseMuteUserAudioNotification(notification) != 0;
    case 42:
        return ParserFor<KRCParserAudio>(*this).ParseMuteOnEntryNotification(notification) != 0;
    case 50:
        return ParserFor<KRCParserAudio>(*this).ParseAudioTroubleShootingNotification(notification) != 0;
    case 63:
        return ParserFor<KRCParserAudio>(*this).ParseAllowAttendeesUnmuteThemselvesNotification(notification) != 0;
    case 68:
        return ParserFor<KRCParserAudio>(*this).ParseAudioRequestUnmuteByhostNotification(notification) != 0;
    case 120:
        return ParserFor<KRCParserAudio>(*this).ParseAllowPlayJoinAndLeaveSoundNotification(notification) != 0;
    case 184:
        return ParserFor<KRCParserAudio>(*this).ParseFarEndAudioControlNotification(notification) != 0;
    case 185:
        return ParserFor<KRCParserAudio>(*this).ParseFarEndFarEndAudioDeviceInfoNotification(notification) != 0;
    // sharing: status, sources, settings, capture card, camera, HDMI options, incoming shares, slides
    case 21:
    case 24:
    case 44:
    case 46:
    case 48:
    case 71:
    case 84:
    case 128:
    case 141:
    case 154:
    case 179:
    case 180:
    case 181:
        return ParseShareNotification(notification);
    // view layout: wall view, pages, gallery, order, dynamic layout, screens, attendee view
    case 3:
    case 18:
    case 61:
    case 90:
    case 130:
    case 132:
    case 140:
    case 142:
    case 146:
    case 153:
    case 161:
    case 176:
        return ParseViewLayoutNotification(notification);
    // meeting chat: its state, the legacy messages, the display settings, the privilege and the threaded chat
    case 131:
        return ParserFor<KRCParserMeetingChat>(*this).ParseMeetingChatInfoNotification(notification) != 0;
    case 66:
        return ParserFor<KRCParserMeetingChat>(*this).ParseMeetingChatMessageNotification(notification) != 0;
    case 67:
        return ParserFor<KRCParserMeetingChat>(*this).ParseMeetingChatDisplaySettingsNotification(notification) != 0;
    case 77:
        return ParserFor<KRCParserMeetingChat>(*this).ParseMeetingChatPrivilegeNotification(notification) != 0;
    case 138:
        return ParserFor<KRCParserMeetingChat>(*this).ParseNewMeetingChatNotification(notification) != 0;
    // polls and questions and answers
    case 124:
        return ParserFor<KRCParserPolling>(*this).ParsePollingNotification(notification) != 0;
    case 166:
        return ParserFor<KRCParserQA>(*this).ParseQANotification(notification) != 0;
    // breakout rooms: the session, the breakout participant count and the batches of changes in breakout rooms
    case 89:
        return ParserFor<KRCParserBreakoutRoom>(*this).ParseBreakoutSessionNotification(notification) != 0;
    case 108:
        return ParserFor<KRCParserBreakoutRoom>(*this).ParseListBreakoutRoomParticipantNotification(notification) != 0;
    case 109:
        return ParserFor<KRCParserBreakoutRoom>(*this).ParseOnBreakoutRoomUserChangedNotification(notification) != 0;
    // captions, interpretation and live transcription
    case 34:
        return ParserFor<KRCParserClosedCaption>(*this).ParseClosedCaptionNotification(notification);
    case 81:
        return ParserFor<KRCParserClosedCaption>(*this).ParseInterpretLanguageUpdateNotification(notification);
    case 82:
        return ParserFor<KRCParserClosedCaption>(*this).ParseLiveTranscriptionNotification(notification);
    case 123:
        return ParserFor<KRCParserClosedCaption>(*this).ParseNewLTTCaptionNotification(notification);
    case 159:
        return ParserFor<KRCParserClosedCaption>(*this).ParseLTTCaptionMessageNotification(notification);
    // recording: a participant's right, the cloud recording, its notification address, the permission exchange
    case 13:
        return ParserFor<KRCParserRecording>(*this).ParseAllowRecordingNotification(notification) != 0;
    case 27:
        return ParserFor<KRCParserRecording>(*this).ParseConfRecordingNotification(notification) != 0;
    case 95:
        return ParserFor<KRCParserRecording>(*this).ParseSetRecordingNotificationEmailNotification(notification) != 0;
    case 177:
        return ParserFor<KRCParserRecording>(*this).ParseRequestRecordingNotification(notification) != 0;
    // reactions: the room's own settings and the meeting's counts
    case 126:
        return ParserFor<KRCParserReactionEmoji>(*this).ParseReactionStatusNotification(notification);
    case 99:
        return ParserFor<KRCParserReactionEmoji>(*this).ParseReactionStatisticsNotification(notification);
    // smart tags: every kind of the room's smart-tag news
    case 165:
        return ParserFor<KRCParserSmartTag>(*this).ParseSmartTagControlNotification(notification) != 0;
    // in-meeting apps: the app access token
    case 137:
        return ParserFor<KRCParserKaloApps>(*this).ParseMeetingKaloAppsNotification(notification);
    // whiteboards: the cloud whiteboard's web view, its sources, attendees' whiteboards, settings, whiteboard devices
    case 158:
        return ParserFor<KRCParserWhiteboard>(*this).ParseMTCloudWhiteboardNotification(notification) != 0;
    case 118:
        return ParserFor<KRCParserWhiteboard>(*this).ParseAllowAttendeesWhiteboardsNotification(notification) != 0;
    case 119:
        ParserFor<KRCParserWhiteboard>(*this).ParseAllCloudWhiteboardSourcesNotification(notification);
        return true;
    case 70:
        return ParserFor<KRCParserWhiteboard>(*this).ParseOnKRWUserChangeNotification(notification) != 0;
    case 149:
        return ParserFor<KRCParserWhiteboard>(*this).ParseWhiteboardSettingsNotification(notification) != 0;
    default:
        return false;
    }
}

bool KRCParserManager::ParseShareNotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserShare parser = ParserFor<KRCParserShare>(*this);
    switch (notification.type()) {
    case 21:
        return parser.ParseSharingStatusNotification(notification);
    case 24:
        return parser.ParseAirPlayBlackMagicNotification(notification);
    case 44:
        return parser.ParseShareSettingStatusNotification(notification);
    case 46:
        return parser.ParseMeetingShareSourcesNotification(notification);
    case 48:
        return parser.ParseCameraSharingStatusNotification(notification);
    case 71:
        return parser.ParseKRWSharingStatusNotification(notification);
    case 84:
        return parser.ParseWhiteboardShareNotification(notification);
    case 128:
        return parser.ParseHDMI60FPSShareNotification(notification);
    case 141:
        return parser.ParseIncomingMeetingShareNotification(notification);
    case 154:
        return parser.ParseSlideControlNotification(notification);
    case 179:
        return parser.ParseDocsShareSettingsNotification(notification);
    case 180:
        return parser.ParseHDMIShareAudioPlaybackNotification(notification);
    case 181:
        return parser.ParseIncomingShareAlertNotification(notification);
    default:
        return false;
    }
}

bool KRCParserManager::ParseViewLayoutNotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserViewLayout parser = ParserFor<KRCParserViewLayout>(*this);
    switch (notification.type()) {
    case 3:
        return parser.ParseUpdateWallviewStyleNotification(notification);
    case 18:
        return parser.ParseVideoPageStatusNotification(notification);
    case 61:
        return parser.ParseShowAudioParticipantsNotification(notification);
    case 90:
        return parser.ParseShowMoreParticipantsInGalleryNotification(notification);
    case 130:
        return parser.ParseVideoOrderNotification(notification);
    case 132:
        return parser.ParseAutoSwitchSpeakerNotification(notification);
    case 140:
        return parser.ParseDynamicLayoutOptionNotification(notification);
    case 142:
        return parser.ParseConfidenceMonitorNotification(notification);
    case 146:
        return parser.ParseChangeAttendeeViewNotification(notification);
    case 153:
        return parser.ParseGalleryGridSelectionNotification(notification);
    case 161:
        return parser.ParseScreenLayoutControlNotification(notification);
    case 176:
        return parser.ParseThumbnailsPositionNotification(notification);
    default:
        return false;
    }
}

bool KRCParserManager::ParseInitConnectRES(const pb::PTResponseProto &response) {
    if (!response.has_init_connect()) {
        KRC_LOG(3) << "initConnect is absent";
        return false;
    }
    const pb::InitConnectRES &init = response.init_connect();
    if (!init.has_pt_init_infos()) {
        KRC_LOG(3) << "ptInitInfos is absent";
        return false;
    }
    KRCInitConnectRes res;
    const bool result = ParseInitConnectInfos(init, res);
    // The snapshot's SIP service goes to the phone's channel as a response of its own.
    if (init.pt_init_infos().has_sip_service_info())
        ParserFor<KRCParserSIPCall>(*this).ParseSIPServiceInfoRES(init.pt_init_infos().sip_service_info());
    ParseDone(KRCPtEventInitConnect, EventNameFromKRCPtEvent(KRCPtEventInitConnect), KRCRoomMessageTypeResponse,
              std::move(res));
    return result;
}

bool KRCParserManager::ParseOnConfReadyNotification(const pb::MeetingNotificationProto &notification) {
    if (!notification.has_on_conf_ready()) {
        KRC_LOG(3) << "onConfReady is absent";
        return false;
    }
    if (!notification.on_conf_ready().has_meeting_infos()) {
        KRC_LOG(3) << "meetingInfos is absent";
        return false;
    }
    KRCMeetingInitInfos infos;
    const bool result = ParseMeetingInitInfos(notification.on_conf_ready().meeting_infos(), infos);
    ParseDone(8, "KRCMeetingEventOnConfReady", KRCRoomMessageTypeNotification, infos);
    return result;
}

bool KRCParserManager::ParseWebinarNotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserWebinar parser = ParserFor<KRCParserWebinar>(*this);
    switch (notification.type()) {
    case 85: return parser.ParseWebinarInfoNotification(notification) != 0;
    case 96: return parser.ParseWebinarPracticeSessionNotification(notification) != 0;
    case 100: return parser.ParseWebinarAtteendeeBaseInfoNotification(notification) != 0;
    case 101: return parser.ParseWebinarUnencryptedInfoNotification(notification) != 0;
    case 103: return parser.ParseWebinarAttendeeControlNotification(notification) != 0;
    case 104: return parser.ParseAllowAttendeeViewPariticipantCountNotification(notification) != 0;
    case 105: return parser.ParseWebinarParticipantCountChangedNotification(notification) != 0;
    case 135: return parser.ParseSessionBrandingNOT(notification) != 0;
    case 145: return parser.ParseBackstageNotification(notification) != 0;
    case 147: return parser.ParseListBackstageParticipantsNotification(notification) != 0;
    case 148: return parser.ParseBackstageUserChangedNotification(notification) != 0;
    case 157: return parser.ParseProductionStudioNotification(notification) != 0;
    default: return false;
    }
}

bool KRCParserManager::ParseWebinarBONotification(const pb::MeetingNotificationProto &notification) {
    const KRCParserWebinarBO parser = ParserFor<KRCParserWebinarBO>(*this);
    switch (notification.type()) {
    case 169: return parser.ParseInWebinarBOListParticipantsNot(notification) != 0;
    case 170: return parser.ParseInWebinarBOUserChangeNot(notification) != 0;
    case 173: return parser.ParseWebinarBOUsersUpdateNot(notification) != 0;
    case 174: return parser.ParseWebinarBOSessionNot(notification) != 0;
    case 175: return parser.ParseMTFeatureSwitchNot(notification) != 0;
    default: return false;
    }
}

// The room itself waits in the waiting room (silent mode), or leaves it: the flags, and the meeting snapshot and
// join-flow texts when the room sends them and they convert.
bool KRCParserManager::ParseInSilentModeNotification(const pb::MeetingNotificationProto &notification) {
    if (!notification.has_in_silent_mode()) {
        KRC_LOG(3) << "in silent mode notification is absent";
        return false;
    }
    const pb::InSilentModeNOT &in = notification.in_silent_mode();
    if (!in.has_is_in_silent_mode()) {
        KRC_LOG(3) << "is_in_silent_mode is absent";
        return false;
    }
    auto word = [](bool v) { return v ? "true" : "false"; };
    KRCMTInSilentModeNot note;
    note.isInSilentMode = in.is_in_silent_mode() ? 1 : 0;
    KRC_LOG(2) << "parsing InSilentModeNOT, isInSilentMode = " << word(in.is_in_silent_mode());
    if (in.has_silent_mode_for_no_host()) {
        note.silentModeForNoHost = in.silent_mode_for_no_host() ? 1 : 0;
        KRC_LOG(2) << "parsing InSilentModeNOT, silentModeForNoHost = " << word(in.silent_mode_for_no_host());
    }
    if (in.has_meeting_init_info()) {
        KRCMeetingInitInfos infos;
        if (ParseMeetingInitInfos(in.meeting_init_info(), infos)) {
            note.meetingInitInfos = std::move(infos);
            note.hasMeetingInitInfos = 1;
        }
    }
    if (in.has_is_put_in_by_manual()) {
        note.isPutInByManual = in.is_put_in_by_manual() ? 1 : 0;
        KRC_LOG(2) << "parsing InSilentModeNOT, isPutInByManual = " << word(in.is_put_in_by_manual());
    }
    if (in.has_new_join_flow_info()) {
        KRCNewJoinFlowInfo flow;
        if (ParseNewJoinFlowInfo(in.new_join_flow_info(), flow)) note.newJoinFlowInfo = flow;
    }
    ParseDone(KRCMeetingEventInSilentMode, "KRCMeetingEventInSilentMode", KRCRoomMessageTypeNotification,
              std::move(note));
    return true;
}

} // namespace KRC
