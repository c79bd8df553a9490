#include "KRService/KRCCompanionService.h"

#include "KRService/IKRCAudioHelper.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/KRCAudioHelper.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingControlHelper.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCVideoHelper.h"
#include "Parser/KRCInitConnectRes.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

constexpr const char *kBeforeParse = "nnProtoDataBeforeParse";
constexpr const char *kAfterParse = "nnProtoDataAfterParse";

// The parser channels whose messages go through the event table, in the order they are observed.
constexpr const char *kObservedChannels[] = {
    "nnCompanion",     "nnPreMeeting",      "nnParseInitInfo", "nnScreenOperation", "nnMeetingList", "nnRoomSetting",
    "nnDeviceSetting", "nnMeeting",         "nnBreakoutRoom",  "nnMeetingControl",  "nnAudio",       "nnVideo",
    "nnShare",         "nnMeetingReminder", "nnWebinar",       "nnWhiteboard",      "nnParticipant",
};

} // namespace

KRCCompanionService::KRCCompanionService(EnableCreate<KRCCompanionService>::Private, KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    BuildEventTable();
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    if (!m_pKaloRoomsService) return;
    KRCNotificationCenter *center = m_pKaloRoomsService->GetNotificationCenter();
    for (const char *channel : kObservedChannels)
        center->AddObserver(channel, this, [this](KRCNotification *n) { OnParseDone(n); });
    center->AddObserver(kBeforeParse, this, [this](KRCNotification *n) { OnNotificationReceived(n); });
    center->AddObserver(kAfterParse, this, [this](KRCNotification *n) { OnNotificationReceived(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

KRCCompanionService::~KRCCompanionService() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_pKaloRoomsService = nullptr;
    m_request.SetRequestSink(nullptr);
}

void KRCCompanionService::BuildEventTable() {
    const std::pair<const char *, Handler> rows[] = {
        {KRCEventKey(KRCPtEventLogout).name, &KRCCompanionService::HandleLogoutNot},
        {KRCEventKey(KRCPtEventScreenSaver).name, &KRCCompanionService::HandleScreenSaverNot},
        {KRCEventKey(KRCPtEventListMeeting).name, &KRCCompanionService::HandleListMeetingNot},
        {KRCEventKey(KRCPtEventUploadKaloLogs).name, &KRCCompanionService::HandleUploadKaloLogs},
        {KRCEventKey(KRCPtEventConnectMeetingError).name, &KRCCompanionService::HandleConnectMeetingErrorNot},
        {KRCEventKey(KRCPtEventMeetingEndInfo).name, &KRCCompanionService::HandleMeetingEndInfoNot},
        {KRCEventKey(KRCPtEventCallStatus).name, &KRCCompanionService::HandleCallStatusNot},
        {KRCEventKey(KRCMeetingEventExitMeeting).name, &KRCCompanionService::HandleExitMeetingNot},
        {KRCEventKey(KRCMeetingEventPSTNCallout).name, &KRCCompanionService::HandlePSTNCalloutRes},
        {KRCEventKey(KRCMeetingEventLockMeeting).name, &KRCCompanionService::HandleLockMeetingNot},
        {KRCEventKey(KRCMeetingEventUpdateMyAudio).name, &KRCCompanionService::HandleUpdateMyAudioNot},
        {KRCEventKey(KRCMeetingEventUpdateMyVideo).name, &KRCCompanionService::HandleUpdateMyVideoNot},
        {KRCEventKey(KRCMeetingEventSharingStatus).name, &KRCCompanionService::HandleSharingStatusNot},
        {KRCEventKey(KRCMeetingEventToggleShareInstruction).name,
         &KRCCompanionService::HandleToggleShareInstructionRes},
        {KRCEventKey(KRCMeetingEventMeetingShareSetting).name, &KRCCompanionService::HandleMeetingShareSettingNot},
        {KRCEventKey(KRCMeetingEventShareSources).name, &KRCCompanionService::HandleShareSourceNot},
        {KRCEventKey(KRCMeetingEventMessageEvent).name, &KRCCompanionService::HandleMessageEventNot},
        {KRCEventKey(KRCMeetingEventWebinarInfo).name, &KRCCompanionService::HandleWebinarInfoNot},
        {KRCEventKey(KRCPtEventCloudWhiteboard).name, &KRCCompanionService::HandleCloudWhiteBoardNot},
        {KRCEventKey(KRCMeetingEventAllowAttendeesWhiteboards).name,
         &KRCCompanionService::HandleAllowAttendeesWhiteboardsNot},
        {KRCEventKey(KRCMeetingEventAllCloudWhiteboardSources).name,
         &KRCCompanionService::HandleAllCloudWhiteboardSourcesNot},
        {KRCEventKey(KRCMeetingEventListParticipants).name, &KRCCompanionService::HandleListParticipants},
        {KRCEventKey(KRCMeetingEventMeetingBatchUserChanged).name,
         &KRCCompanionService::HandleMeetingBatchUserChangedNot},
        {KRCEventKey(KRCMeetingEventHideProfilePictures).name, &KRCCompanionService::HandleHideProfilePicturesNot},
        {KRCEventKey(KRCMeetingEventKRWSharingStatus).name, &KRCCompanionService::HandleKRWSharingStatus},
        {KRCEventKey(KRCPtEventAskToShowDialogOnKRW).name, &KRCCompanionService::HandleAskToShowDialogOnKRWNot},
        {KRCEventKey(KRCPtEventCompanionKRPrompt).name, &KRCCompanionService::HandleCompanionKRPromptNot},
        {KRCEventKey(KRCPtEventSharingKeyUpdate).name, &KRCCompanionService::HandleSharingKeyUpdateNot},
        {KRCEventKey(KRCPtEventKMCConnectionsUpdate).name, &KRCCompanionService::HandleKMCConnectionsUpdateNot},
        {KRCEventKey(KRCPtEventOpenKMCCloudWhiteBoard).name, &KRCCompanionService::HandleOpenKMCCloudWhiteBoardNot},
        {KRCEventKey(KRCMeetingEventBreakoutSession).name, &KRCCompanionService::HandleBreakoutSessionNot},
        {KRCEventKey(KRCMeetingEventCompanionKRConsent).name, &KRCCompanionService::HandleCompanionKRConsentNot},
        {KRCEventKey(KRCPtEventDigitalSignageStatus).name, &KRCCompanionService::HandleDigitalSignageStatusNot},
        {KRCEventKey(KRCPtEventCommonResponse).name, &KRCCompanionService::HandleCommonResponse},
        {KRCEventKey(KRCPtEventInitConnect).name, &KRCCompanionService::HandleInitConnectRes},
        {KRCEventKey(KRCMeetingEventInSilentMode).name, &KRCCompanionService::HandleInSilentModeNot},
        {KRCEventKey(KRCMeetingEventOnConfReady).name, &KRCCompanionService::HandleConfReadyNot},
        {KRCEventKey(KRCMeetingEventSwitchMultiCamera).name, &KRCCompanionService::HandleSwitchMultiCameraReq},
        {KRCEventKey(KRCPtEventCompanionKRCameraEnable).name, &KRCCompanionService::HandleComoanionKRCameraEnableReq},
        {KRCEventKey(KRCPtEventKMCChangeWhiteboardOwner).name, &KRCCompanionService::HandleKMCChangeWhiteboardOwnerReq},
        {KRCEventKey(KRCPtEventSetDevice).name, &KRCCompanionService::HandleSetDeviceReq},
        {KRCEventKey(KRCMeetingEventPinShare).name, &KRCCompanionService::HandlePinShareReq},
        {KRCEventKey(KRCPtEventMirrorSelfVideo).name, &KRCCompanionService::HandleMirrorSelfVideoReq},
        {KRCEventKey(KRCMeetingEventUpdateMeetingInfo).name, &KRCCompanionService::HandleUpdateMeetingInfoNot},
        {KRCEventKey(KRCPtEventOperatePairedDevice).name, &KRCCompanionService::HandleOperatePairedDevice},
        {KRCEventKey(KRCMeetingEventMeetingNeedConfirm).name, &KRCCompanionService::HandleMeetingNeedConfirm},
        {KRCEventKey(KRCPtEventWhiteboardSynchronization).name,
         &KRCCompanionService::HandleWhiteboardSynchronizationNot},
        {KRCEventKey(KRCPtEventCompanionKRDeviceUpdate).name, &KRCCompanionService::HandleCompanionKRDeviceUpdateNot},
        {KRCEventKey(KRCPtEventCompanionKRCommonNotify).name, &KRCCompanionService::HandleCompanionKRCommonNot},
        {KRCEventKey(KRCMeetingEventClaimAndSaveAssets).name, &KRCCompanionService::HandleMtClaimAndSaveAssetsNot},
    };
    for (const auto &[name, handler] : rows)
        m_handlers.emplace(name, handler);
}

void KRCCompanionService::AddSink(std::weak_ptr<IKRCCompanionServiceSink> sink) {
    KRC::AddSink(m_sinks, std::move(sink));
}

void KRCCompanionService::SetCompanionInfo(const KRCControllerFeatureList &featureList, const Pmx::CStringT<char> &uuid,
                                           const KRCControllerDeviceInfo &deviceInfo) {
    m_featureList = featureList;
    m_uuid = uuid;
    m_controllerDeviceInfo = deviceInfo;
}

// --- actions forwarded to the session's helpers ---

int KRCCompanionService::LeaveBreakoutRoom(const Pmx::CStringT<char> &breakoutID) {
    IKRCBreakoutRoomHelper *breakout = m_pKaloRoomsService ? m_pKaloRoomsService->GetBreakoutRoomHelper() : nullptr;
    return breakout && breakout->LeaveBreakoutRoom(breakoutID) ? 1 : 0;
}

// The own audio and video go to the session's audio and video helpers.
int KRCCompanionService::UpdateMyAudio(int mute) {
    IKRCAudioHelper *audio = m_pKaloRoomsService ? m_pKaloRoomsService->GetAudioHelper() : nullptr;
    return audio ? audio->UpdateMyAudio(mute) : 0;
}

int KRCCompanionService::UpdateMyVideo(int stop) {
    IKRCVideoHelper *video = m_pKaloRoomsService ? m_pKaloRoomsService->GetVideoHelper() : nullptr;
    return video ? video->UpdateMyVideo(stop) : 0;
}

int KRCCompanionService::ExitMeeting(int endMeeting) {
    IKRCMeetingHelper *helper = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    return helper ? helper->ExitMeeting(endMeeting) : 0;
}

int KRCCompanionService::StartInstantMeeting(int usePMI, unsigned int duration) {
    IKRCMeetingHelper *helper = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingHelper() : nullptr;
    return helper ? helper->StartInstantMeeting(usePMI, duration) : 0;
}

bool KRCCompanionService::CheckInCalendarEvent(const KRCMeetingItem &item) {
    IKRCMeetingListHelper *helper = m_pKaloRoomsService ? m_pKaloRoomsService->GetMeetingListHelper() : nullptr;
    return helper && helper->CheckInCalendarEvent(item);
}

bool KRCCompanionService::AskKRToKickOutKMC(const KRCKMCInfo &kmcInfo) {
    IKRCPreMeetingHelper *helper = m_pKaloRoomsService ? m_pKaloRoomsService->GetPreMeetingHelper() : nullptr;
    if (!helper) return false;
    KRCOperatePairedDeviceReq request;
    request.action = 0;
    request.deviceID = kmcInfo.userJID;
    request.socketID = 0;
    return helper->OperatePairedDevice(request);
}

void KRCCompanionService::CloseConnectionWithKaloPresence() {
    if (IKRCPreMeetingHelper *helper = m_pKaloRoomsService ? m_pKaloRoomsService->GetPreMeetingHelper() : nullptr)
        helper->CloseConnectionWithKaloPresence();
}

namespace {
IKRCMeetingControlHelper *MeetingControlOf(KRCKaloRoomsService *session) {
    return session ? session->GetMeetingControlHelper() : nullptr;
}
} // namespace

int KRCCompanionService::ChooseUserToClaimWhiteboard(const Pmx::CStringT<char> &userJID,
                                                     const Pmx::CStringT<char> &userName, int isPairedUser,
                                                     unsigned long long socketID, const Pmx::CStringT<char> &docID) {
    IKRCMeetingControlHelper *helper = MeetingControlOf(m_pKaloRoomsService);
    // The whiteboard is the only asset a companion device hands over (meeting-assets bit 4).
    return helper ? helper->ChooseUserToClaimAssets(userJID, userName, 4, isPairedUser, socketID, docID) : 0;
}

int KRCCompanionService::CancelWaitingUserToClaimWhiteboard() {
    IKRCMeetingControlHelper *helper = MeetingControlOf(m_pKaloRoomsService);
    return helper ? helper->CancelWaitingUserClaim(Pmx::CStringT<char>()) : 0;
}

int KRCCompanionService::ChangeWhiteboardOwner(const Pmx::CStringT<char> &docID) {
    IKRCMeetingControlHelper *helper = MeetingControlOf(m_pKaloRoomsService);
    return helper ? helper->ChangeWhiteboardOwner(docID) : 0;
}

// --- notices sent through the request object ---

bool KRCCompanionService::NotifyKRWSharingStatus(const KRCKRWSharingStatus &status) {
    return m_request.NotifyKRWSharingStatus(status);
}
bool KRCCompanionService::NotifyKRWUserChange(const KRCOnKRWUserChangeNot &change) {
    return m_request.NotifyKRWUserChange(change);
}
bool KRCCompanionService::NotifyKRWScreenStatueForPin(const KRCMTUpdateScreenStatueForPinNot &status) {
    return m_request.NotifyKRWScreenStatueForPin(status);
}
bool KRCCompanionService::NotifyKRWOwnerChange(const KRCKRWOwnerChangeNot &change) {
    return m_request.NotifyKRWOwnerChange(change);
}
bool KRCCompanionService::NotifyCompanionKRDeviceUpdate(const std::vector<KRCCompanionKRDeviceInfo> &infos,
                                                        int isReportWeb) {
    return m_request.NotifyCompanionKRDeviceUpdate(infos, isReportWeb);
}
bool KRCCompanionService::NotifyKRWChangeWhiteBoardOwner(const KRCKRWChangeWhiteboardOwnerToKMCNot &change) {
    return m_request.NotifyKRWChangeWhiteBoardOwner(change);
}
bool KRCCompanionService::NotifyKRWAskKMCChangeWhiteBoardOwner(const KRCKRWAskKMCToChangeWhiteboardOwnerNot &ask) {
    return m_request.NotifyKRWAskKMCChangeWhiteBoardOwner(ask);
}
bool KRCCompanionService::NotifyKRWOpenKMCCloudWhiteboard(const KRCOpenKMCCloudWhiteboardInfo &info) {
    return m_request.NotifyKRWOpenKMCCloudWhiteboard(info);
}
bool KRCCompanionService::NotifyCloudWhiteboardStatus(const KRCCloudWhiteboardNot &status) {
    return m_request.NotifyCloudWhiteboardStatus(status);
}
bool KRCCompanionService::NotifyWhiteboardSynchronization(const KRCWhiteboardSynchronizationNot &sync) {
    return m_request.NotifyWhiteboardSynchronization(sync);
}
bool KRCCompanionService::SendProtoToKR(const Pmx::CStringT<char> &bytes) { return m_request.SendProtoToKR(bytes); }

// --- what the room sends ---

void KRCCompanionService::OnParseDone(KRCNotification *notification) {
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

void KRCCompanionService::OnNotificationReceived(KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name != kBeforeParse && name != kAfterParse) {
        KRC_LINE(3) << "unhandled notification: " << name;
        return;
    }
    auto *raw = dynamic_cast<KRCValueNotification<Pmx::CStringT<char>> *>(notification);
    if (!raw) return;
    const bool isBeforeParse = name == kBeforeParse;
    const Pmx::CStringT<char> bytes = raw->GetValue();
    CallSinks(m_sinks, this, "OnNotificationReceived", "OnKRConnectionReceivedData(rawData, isBeforeParse)",
              [&](IKRCCompanionServiceSink &s) { s.OnKRConnectionReceivedData(bytes, isBeforeParse); });
}

template <typename T, typename Fn>
void KRCCompanionService::Relay(const KRCMessage *message, const char *handler, const char *callText, Fn &&fn) {
    const T *record = RoomMessagePayload<T>(message);
    if (!record) return;
    CallSinks(m_sinks, this, handler, callText, [&](IKRCCompanionServiceSink &s) { fn(s, *record); });
}

#define KRC_COMPANION_RELAY(Handler, Record, CallText, Call)                                                           \
    void KRCCompanionService::Handler(const KRCMessage *message) {                                                     \
        Relay<Record>(message, #Handler, CallText, [](IKRCCompanionServiceSink &s, const Record &r) { s.Call(r); });   \
    }

KRC_COMPANION_RELAY(HandleLogoutNot, KRCLogoutNot, "RoDoruPresenceSignedOutNotification(note)",
                    RoDoruPresenceSignedOutNotification)
KRC_COMPANION_RELAY(HandleScreenSaverNot, int, "RoDoruPresenceScreenSaverNotification(running)",
                    RoDoruPresenceScreenSaverNotification)
KRC_COMPANION_RELAY(HandleListMeetingNot, KRCMeetingList, "OnUpdateMeetingList(meetingList)", OnUpdateMeetingList)
KRC_COMPANION_RELAY(HandleSendProblemReportNot, KRCUploadKaloLogsInfo, "OnSendProblemReportNotification(info)",
                    OnSendProblemReportNotification)
KRC_COMPANION_RELAY(HandleConnectMeetingErrorNot, KRCConnectMeetingErrorNot, "OnMeetingErrorNotification(noti)",
                    OnMeetingErrorNotification)
KRC_COMPANION_RELAY(HandleMeetingEndInfoNot, KRCMeetingEndInfoNot, "OnMeetingEndedNotification(noti)",
                    OnMeetingEndedNotification)
KRC_COMPANION_RELAY(HandleCallStatusNot, KRCMeetingStatus, "OnUpdateCallStatus(meetingStatus)", OnUpdateCallStatus)
KRC_COMPANION_RELAY(HandleExitMeetingNot, KRCMTExitMeetingNot, "OnExitMeetingNotification(note)",
                    OnExitMeetingNotification)
KRC_COMPANION_RELAY(HandlePSTNCalloutRes, KRCPSTNCallOutRes, "OnPSTNCalloutResult(res)", OnPSTNCalloutResult)
KRC_COMPANION_RELAY(HandleLockMeetingNot, int, "OnUpdateMeetingLockStatus(isLockMeeting)", OnUpdateMeetingLockStatus)
KRC_COMPANION_RELAY(HandleUpdateMyAudioNot, KRCAudioStatus, "OnUpdateMyAudioNotification(audioStatus)",
                    OnUpdateMyAudioNotification)
KRC_COMPANION_RELAY(HandleUpdateMyVideoNot, KRCVideoStatus, "OnUpdateMyVideoNotification(videoStatus)",
                    OnUpdateMyVideoNotification)
KRC_COMPANION_RELAY(HandleSharingStatusNot, KRCSharingStatus, "OnSharingStatusNotification(status)",
                    OnSharingStatusNotification)
KRC_COMPANION_RELAY(HandleToggleShareInstructionRes, KRCToggleShareInstructionRes,
                    "OnUpdateShareInstructionResult(res)", OnUpdateShareInstructionResult)
KRC_COMPANION_RELAY(HandleMeetingShareSettingNot, KRCMeetingShareSetting, "OnMeetingShareSettingNotification(setting)",
                    OnMeetingShareSettingNotification)
KRC_COMPANION_RELAY(HandleShareSourceNot, KRCShareSourceNot, "OnShareSourceNotification(source)",
                    OnShareSourceNotification)
KRC_COMPANION_RELAY(HandleMessageEventNot, KRCMessageEvent, "OnMessageEventNotification(messageEvent)",
                    OnMessageEventNotification)
KRC_COMPANION_RELAY(HandleWebinarInfoNot, KRCWebinarInfo, "OnUpdateWebinarInfo(info)", OnUpdateWebinarInfo)
KRC_COMPANION_RELAY(HandleCloudWhiteBoardNot, KRCCloudWhiteboardStatus, "OnCloudWhiteboardStatusNotification(status)",
                    OnCloudWhiteboardStatusNotification)
KRC_COMPANION_RELAY(HandleAllowAttendeesWhiteboardsNot, KRCAttendeesWhiteboardsInfo,
                    "OnAllowAttendeesWhiteboardsNotification(attendeesWhiteboardsInfo)",
                    OnAllowAttendeesWhiteboardsNotification)
KRC_COMPANION_RELAY(HandleAllCloudWhiteboardSourcesNot, KRCAllCloudWhiteboardSourcesNot,
                    "OnAllCloudWhiteboardSourcesNotification(noti)", OnAllCloudWhiteboardSourcesNotification)
KRC_COMPANION_RELAY(HandleListParticipantsNot, KRCParticipantsInfo, "OnListParticipantsNotification(info)",
                    OnListParticipantsNotification)
KRC_COMPANION_RELAY(HandleListParticipantsRes, KRCListParticipantsRes, "OnListParticipantsResponse(res)",
                    OnListParticipantsResponse)
KRC_COMPANION_RELAY(HandleHideProfilePicturesNot, int, "OnUpdateHideProfilePictures(isHideProfilePictures)",
                    OnUpdateHideProfilePictures)
KRC_COMPANION_RELAY(HandleKRWSharingStatusReq, KRCSendSharingActionReq, "OnSendSharingActionReq(sendSharingActionReq)",
                    OnSendSharingActionReq)
KRC_COMPANION_RELAY(HandleKRWSharingStatusNot, KRCKRWSharingStatus, "OnKRWSharingStatusNotification(status)",
                    OnKRWSharingStatusNotification)
KRC_COMPANION_RELAY(HandleAskToShowDialogOnKRWNot, KRCAskToShowDialogOnKRWNot,
                    "OnAskToShowDialogOnKRWNotification(askToShowDialogOnKRWNot)", OnAskToShowDialogOnKRWNotification)
KRC_COMPANION_RELAY(HandleCompanionKRPromptNot, KRCCompanionKRPromptNot, "OnCompanionKRPromptNotification(noti)",
                    OnCompanionKRPromptNotification)
KRC_COMPANION_RELAY(HandleSharingKeyUpdateNot, KRCSharingKeyUpdateNot, "OnSharingKeyUpdateNotification(noti)",
                    OnSharingKeyUpdateNotification)
KRC_COMPANION_RELAY(HandleKMCConnectionsUpdateNot, KRCKMCConnectionsUpdateNot,
                    "OnKMCConnectionsUpdateNotification(noti)", OnKMCConnectionsUpdateNotification)
KRC_COMPANION_RELAY(HandleOpenKMCCloudWhiteBoardNot, KRCOpenKMCCloudWhiteboardInfo,
                    "OnOpenKMCCloudWhiteboardInfoNotification(info)", OnOpenKMCCloudWhiteboardInfoNotification)
KRC_COMPANION_RELAY(HandleBreakoutSessionNot, KRCBreakoutSessionNot, "OnBreakoutSessionNotification(note)",
                    OnBreakoutSessionNotification)
KRC_COMPANION_RELAY(HandleCompanionKRConsentNot, KRCCompanionKRConsentNot, "OnCompanionKRConsentNotification(noti)",
                    OnCompanionKRConsentNotification)
KRC_COMPANION_RELAY(HandleDigitalSignageStatusNot, int, "OnDigitalSignageStatusNotification(isPlayingDigitalSignage)",
                    OnDigitalSignageStatusNotification)
KRC_COMPANION_RELAY(HandleCommonResponse, KRCRoomRes, "OnPtCommonResponse(res)", OnPtCommonResponse)
KRC_COMPANION_RELAY(HandleInSilentModeNot, KRCMTInSilentModeNot, "OnInSilentModeNotification(note)",
                    OnInSilentModeNotification)
KRC_COMPANION_RELAY(HandleConfReadyNot, KRCMeetingInitInfos, "OnConfReadyNotification(meetingInitInfos)",
                    OnConfReadyNotification)
KRC_COMPANION_RELAY(HandleSwitchMultiCameraReq, KRCSwitchMultiCameraReq, "OnSwitchMultiCameraReq(switchMultiCameraReq)",
                    OnSwitchMultiCameraReq)
KRC_COMPANION_RELAY(HandleComoanionKRCameraEnableReq, KRCCompanionKREnableCameraReq,
                    "OnCompanionKRCameraEnableReq(companionKREnableCameraReq)", OnCompanionKRCameraEnableReq)
KRC_COMPANION_RELAY(HandleKMCChangeWhiteboardOwnerReq, KRCKMCChangeWhiteboardOwnerReq,
                    "OnKMCChangeWhiteboardOwnerReq(KMCChangeWhiteboardOwnerReq)", OnKMCChangeWhiteboardOwnerReq)
KRC_COMPANION_RELAY(HandleSetDeviceReq, KRCSetMediaReq, "OnSetMediaDeviceReq(setMediaReq)", OnSetMediaDeviceReq)
KRC_COMPANION_RELAY(HandlePinShareReq, KRCPinShareSourceOnScreenReq,
                    "OnPinShareSourceOnScreenReq(pinShareSourceOnScreenReq)", OnPinShareSourceOnScreenReq)
KRC_COMPANION_RELAY(HandleMirrorSelfVideoReq, KRCMirrorSelfVideoReq, "OnMirrorSelfVideoReq(mirrorSelfVideoReq)",
                    OnMirrorSelfVideoReq)
KRC_COMPANION_RELAY(HandleUpdateMeetingInfoNot, KRCUpdatedMeetingInfoNot, "OnUpdateMeetingInfoNotification(noti)",
                    OnUpdateMeetingInfoNotification)
KRC_COMPANION_RELAY(HandleOperatePairedDeviceReq, KRCOperatePairedDeviceReq,
                    "OnOperatePairedDeviceReq(operatePairedDeviceReq)", OnOperatePairedDeviceReq)
KRC_COMPANION_RELAY(HandleOperatePairedDeviceNot, KRCPairedDeviceInfoNot, "OnPairedDeviceInfoNotification(noti)",
                    OnPairedDeviceInfoNotification)
KRC_COMPANION_RELAY(HandleMeetingNeedConfirm, KRCMTMeetingNeedConfirmNot, "OnMeetingNeedConfirmNotification(noti)",
                    OnMeetingNeedConfirmNotification)
KRC_COMPANION_RELAY(HandleWhiteboardSynchronizationNot, KRCWhiteboardSynchronizationNot,
                    "OnWhiteboardSynchronizationNotification(noti)", OnWhiteboardSynchronizationNotification)
KRC_COMPANION_RELAY(HandleCompanionKRDeviceUpdateNot, KRCCompanionKRDeviceUpdateNot,
                    "OnCompanionKRDeviceUpdateNotification(noti)", OnCompanionKRDeviceUpdateNotification)
KRC_COMPANION_RELAY(HandleCompanionKRCommonNot, KRCCompanionKRCommonNot, "OnCompanionKRCommonNotification(noti)",
                    OnCompanionKRCommonNotification)

#undef KRC_COMPANION_RELAY

void KRCCompanionService::HandleMeetingBatchUserChangedNot(const KRCMessage *message) {
    Relay<KRCMTBatchUserChangedNot>(message, "HandleMeetingBatchUserChangedNot",
                                    "OnBatchUserChangedNotification(note.changedUserList)",
                                    [](IKRCCompanionServiceSink &s, const KRCMTBatchUserChangedNot &r) {
                                        s.OnBatchUserChangedNotification(r.changedUserList);
                                    });
}

void KRCCompanionService::HandleUploadKaloLogs(const KRCMessage *message) {
    DispatchByKind(this, __func__, message, {.onNotification = &KRCCompanionService::HandleSendProblemReportNot},
                   false);
}

void KRCCompanionService::HandleListParticipants(const KRCMessage *message) {
    DispatchByKind(this, __func__, message,
                   {.onResponse = &KRCCompanionService::HandleListParticipantsRes,
                    .onNotification = &KRCCompanionService::HandleListParticipantsNot});
}

void KRCCompanionService::HandleKRWSharingStatus(const KRCMessage *message) {
    DispatchByKind(this, __func__, message,
                   {.onRequest = &KRCCompanionService::HandleKRWSharingStatusReq,
                    .onNotification = &KRCCompanionService::HandleKRWSharingStatusNot});
}

void KRCCompanionService::HandleOperatePairedDevice(const KRCMessage *message) {
    DispatchByKind(this, __func__, message,
                   {.onRequest = &KRCCompanionService::HandleOperatePairedDeviceReq,
                    .onNotification = &KRCCompanionService::HandleOperatePairedDeviceNot},
                   false);
}

void KRCCompanionService::HandleInitConnectRes(const KRCMessage *message) {
    const KRCInitConnectRes *res = RoomMessagePayload<KRCInitConnectRes>(message);
    if (!res || !res->valid) return;
    const KRCPTInitInfos &initInfos = res->ptInitInfos;
    CallSinks(m_sinks, this, "HandleInitConnectRes", "OnUpdatePTInitInfos(initInfos)",
              [&](IKRCCompanionServiceSink &s) { s.OnUpdatePTInitInfos(initInfos); });
    if (!initInfos.paapHashSeed.empty() || initInfos.loginPAAPCollectionOption.has_value() ||
        initInfos.paapDeviceInfo.has_value()) {
        KRCKRPAAPInfo krcKRPAAPInfo;
        krcKRPAAPInfo.hashSeed = initInfos.paapHashSeed;
        krcKRPAAPInfo.loginCollectionOption = initInfos.loginPAAPCollectionOption;
        krcKRPAAPInfo.deviceInfo = initInfos.paapDeviceInfo;
        CallSinks(m_sinks, this, "HandleInitConnectRes", "OnUndateKRPAPPInfo(krcKRPAAPInfo)",
                  [&](IKRCCompanionServiceSink &s) { s.OnUndateKRPAPPInfo(krcKRPAAPInfo); });
    }
    if (initInfos.whiteboardSynchronizationInfo.has_value()) {
        KRCWhiteboardSynchronizationNot noti;
        noti.synchronizationInfo = initInfos.whiteboardSynchronizationInfo.Get();
        CallSinks(m_sinks, this, "HandleInitConnectRes", "OnWhiteboardSynchronizationNotification(noti)",
                  [&](IKRCCompanionServiceSink &s) { s.OnWhiteboardSynchronizationNotification(noti); });
    }
    if (res->mtInitInfos.has_value() && initInfos.meetingStatus.has_value() &&
        initInfos.meetingStatus.Get() == KRCMeetingStatusInMeeting) {
        const KRCMeetingInitInfos &meetingInitInfos = res->mtInitInfos.Get();
        CallSinks(m_sinks, this, "HandleInitConnectRes", "OnConfReadyNotification(meetingInitInfos)",
                  [&](IKRCCompanionServiceSink &s) { s.OnConfReadyNotification(meetingInitInfos); });
    }
}

void KRCCompanionService::HandleMtClaimAndSaveAssetsNot(const KRCMessage *message) {
    const KRCClaimAndSaveAssetsNot *noti = RoomMessagePayload<KRCClaimAndSaveAssetsNot>(message);
    if (!noti) return;
    const int32_t event = noti->event;
    if (event < -1 || event > 11) {
        KRC_LINE(2) << "unsupport action = " << noti->event;
        return;
    }
    switch (event) {
    case 1:
    case 5:
    case 6:
    case 7:
    case 9: {
        const Pmx::CStringT<char> userName = noti->userName.value_or(Pmx::CStringT<char>());
        CallSinks(m_sinks, this, "HandleMtClaimAndSaveAssetsNot", "OnWaitingUserClaim(noti.event, userName)",
                  [&](IKRCCompanionServiceSink &s) { s.OnWaitingUserClaim(noti->event, userName); });
        break;
    }
    case 4:
        if (noti->hasClaimedAndSaved.has_value() && noti->isPairedUser.has_value() && noti->userJID.has_value()) {
            CallSinks(m_sinks, this, "HandleMtClaimAndSaveAssetsNot",
                      "OnUpdateClaimAssetsBaseInfo(noti.hasClaimedAndSaved.Get(), noti.userJID.Get(), "
                      "noti.isPairedUser.Get())",
                      [&](IKRCCompanionServiceSink &s) {
                          s.OnUpdateClaimAssetsBaseInfo(noti->hasClaimedAndSaved.Get(), noti->userJID.Get(),
                                                        noti->isPairedUser.Get());
                      });
        } else {
            KRC_LINE(3) << "param error, event = " << noti->event;
        }
        break;
    case 10:
        if (noti->userName.has_value() && noti->featureOptions.has_value()) {
            CallSinks(m_sinks, this, "HandleMtClaimAndSaveAssetsNot",
                      "OnMeetingAssetsWillTransfer(noti.userName.Get(), noti.featureOptions.Get())",
                      [&](IKRCCompanionServiceSink &s) {
                          s.OnMeetingAssetsWillTransfer(noti->userName.Get(), noti->featureOptions.Get());
                      });
        } else {
            KRC_LINE(3) << "param error, event = " << noti->event;
        }
        break;
    default:
        break;
    }
}

} // namespace KRC
