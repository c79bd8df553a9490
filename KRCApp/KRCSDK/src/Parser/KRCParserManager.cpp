#include "Parser/KRCParserManager.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCInitConnectRes.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

KRCParserManager::KRCParserManager() : KRCParser(KRCChannel::kParseInitInfo) {}

void KRCParserManager::SetRoomID(const Pmx::CStringT<char> &roomID) {
    KRCParser::SetRoomID(roomID);
    m_parserPreMeeting.SetRoomID(roomID);
    m_parserNDI.SetRoomID(roomID);
    m_parserHWIO.SetRoomID(roomID);
    m_parserParticipant.SetRoomID(roomID);
    m_parserMeeting.SetRoomID(roomID);
    m_parserMeetingControl.SetRoomID(roomID);
    m_parserDeviceSetting.SetRoomID(roomID);
    m_parserMeetingReminder.SetRoomID(roomID);
    m_parserVideo.SetRoomID(roomID);
}

bool KRCParserManager::ParsePTRequestProto(const pb::PTRequestProto &request) {
    if (!request.has_type()) {
        KRC_LOG(3) << "parsing pt request error: eventType is absent";
        return false;
    }
    const Pmx::CStringT<char> text = StringFromPTEvent(request.type());
    if (!text.empty()) KRC_LOG(2) << "parsing pt request, " << text.c_str();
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
    case 14:
        return m_parserPreMeeting.ParseAvailableRoomTimeNotification(notification) != 0;
    case 132:
        return m_parserPreMeeting.ParseCoverScreenNotification(notification) != 0;
    case 50:
        return m_parserPreMeeting.ParseWebSettingsUpdatedNotification(notification) != 0;
    case 112:
        return m_parserNDI.ParseNDIUsageSettingsNotification(notification);
    case 133:
        return m_parserNDI.ParseNDIDeviceListNotification(notification);
    case 123:
        return m_parserHWIO.ParseHWIODeviceNotification(notification);
    case 130:
        return m_parserDeviceSetting.ParseLocalNetworkAudioDeviceNotification(notification);
    case 141:
        return m_parserDeviceSetting.ParseNetworkAdapterNotification(notification);
    case 80:
        return m_parserDeviceSetting.ParseVirtualAudioDeviceListNotification(notification);
    case 140:
        return m_parserVideo.ParseProAVOutputSettingsNotification(notification);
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
    case 10:
        return m_parserParticipant.ParseOnUserChangedNotification(notification) != 0;
    case 9:
        return ParseOnConfReadyNotification(notification);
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
    case 2:
        return m_parserMeeting.ParseExitMeetingNotification(notification) != 0;
    case 76:
        return m_parserMeeting.ParseDataCenterRegionNotification(notification) != 0;
    case 5:
        return m_parserMeetingControl.ParseLockMeetingNotification(notification) != 0;
    case 65:
        return m_parserMeetingControl.ParseDisplayTopBannerNotification(notification) != 0;
    case 117:
        return m_parserMeetingControl.ParseShareMyPronounsNotification(notification) != 0;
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
    case 107:
        return m_parserNDI.ParseNDIUsageNotification(notification);
    case 155:
        return m_parserDeviceSetting.ParseNetworkAudioBroadcastNotification(notification);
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

} // namespace KRC
