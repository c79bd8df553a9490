#pragma once
// The room session's service for an SDK that runs as a companion device of the room. It relays the
// room and meeting events of its event table to its sinks without keeping them, hands its sinks the
// bytes of every envelope before and after parsing, forwards the companion's actions to the
// session's other helpers or sends companion notices itself, and holds the companion's identity,
// which the session and the pre-meeting service use for companion kinds of connection. Registered
// as "KRCCompanionService", only in running mode 1.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCCompanionService.h"
#include "Request/KRCNotifyCompanion.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;

inline constexpr const char *kCompanionServiceName = "KRCCompanionService";

class KRCCompanionService : public IKRCCompanionService, public EnableCreate<KRCCompanionService> {
public:
    KRCCompanionService(EnableCreate<KRCCompanionService>::Private, KRCKaloRoomsService *roomsService);
    ~KRCCompanionService() override;
    KRCCompanionService(const KRCCompanionService &) = delete;
    KRCCompanionService &operator=(const KRCCompanionService &) = delete;

    void AddSink(std::weak_ptr<IKRCCompanionServiceSink> sink) override;
    void SetCompanionInfo(const KRCControllerFeatureList &featureList, const Pmx::CStringT<char> &uuid,
                          const KRCControllerDeviceInfo &deviceInfo) override;
    KRCControllerFeatureList GetFeatureList() override { return m_featureList; }
    Pmx::CStringT<char> GetUUID() override { return m_uuid; }
    KRCControllerDeviceInfo GetControllerDeviceInfo() override { return m_controllerDeviceInfo; }

    int LeaveBreakoutRoom(const Pmx::CStringT<char> &breakoutID) override;
    int UpdateMyAudio(int mute) override;
    int UpdateMyVideo(int mute) override;
    int ExitMeeting(int endMeeting) override;
    int StartInstantMeeting(int usePMI, unsigned int duration) override;
    bool CheckInCalendarEvent(const KRCMeetingItem &item) override;
    bool AskKRToKickOutKMC(const KRCKMCInfo &kmcInfo) override;
    void CloseConnectionWithKaloPresence() override;
    int ChooseUserToClaimWhiteboard(const Pmx::CStringT<char> &userJID, const Pmx::CStringT<char> &userName,
                                    int isPairedUser, unsigned long long socketID,
                                    const Pmx::CStringT<char> &docID) override;
    int CancelWaitingUserToClaimWhiteboard() override;
    int ChangeWhiteboardOwner(const Pmx::CStringT<char> &docID) override;

    bool NotifyKRWSharingStatus(const KRCKRWSharingStatus &status) override;
    bool NotifyKRWUserChange(const KRCOnKRWUserChangeNot &change) override;
    bool NotifyKRWScreenStatueForPin(const KRCMTUpdateScreenStatueForPinNot &status) override;
    bool NotifyKRWOwnerChange(const KRCKRWOwnerChangeNot &change) override;
    bool NotifyCompanionKRDeviceUpdate(const std::vector<KRCCompanionKRDeviceInfo> &infos, int isReportWeb) override;
    bool NotifyKRWChangeWhiteBoardOwner(const KRCKRWChangeWhiteboardOwnerToKMCNot &change) override;
    bool NotifyKRWAskKMCChangeWhiteBoardOwner(const KRCKRWAskKMCToChangeWhiteboardOwnerNot &ask) override;
    bool NotifyKRWOpenKMCCloudWhiteboard(const KRCOpenKMCCloudWhiteboardInfo &info) override;
    bool NotifyCloudWhiteboardStatus(const KRCCloudWhiteboardNot &status) override;
    bool NotifyWhiteboardSynchronization(const KRCWhiteboardSynchronizationNot &sync) override;
    bool SendProtoToKR(const Pmx::CStringT<char> &bytes) override;

    // The room session and the pre-meeting service call these sinks themselves.
    std::vector<std::weak_ptr<IKRCCompanionServiceSink>> &GetSinks() { return m_sinks; }

    void OnParseDone(KRCNotification *notification);
    void OnNotificationReceived(KRCNotification *notification);

private:
    using Handler = void (KRCCompanionService::*)(const KRCMessage *);
    void BuildEventTable();
    // Calls one sink operation with the record of a message of type T; nothing for another type or
    // a message without payload.
    template <typename T, typename Fn>
    void Relay(const KRCMessage *message, const char *handler, const char *callText, Fn &&fn);

    void HandleLogoutNot(const KRCMessage *message);
    void HandleScreenSaverNot(const KRCMessage *message);
    void HandleListMeetingNot(const KRCMessage *message);
    void HandleUploadKaloLogs(const KRCMessage *message);
    void HandleSendProblemReportNot(const KRCMessage *message);
    void HandleConnectMeetingErrorNot(const KRCMessage *message);
    void HandleMeetingEndInfoNot(const KRCMessage *message);
    void HandleCallStatusNot(const KRCMessage *message);
    void HandleExitMeetingNot(const KRCMessage *message);
    void HandlePSTNCalloutRes(const KRCMessage *message);
    void HandleLockMeetingNot(const KRCMessage *message);
    void HandleUpdateMyAudioNot(const KRCMessage *message);
    void HandleUpdateMyVideoNot(const KRCMessage *message);
    void HandleSharingStatusNot(const KRCMessage *message);
    void HandleToggleShareInstructionRes(const KRCMessage *message);
    void HandleMeetingShareSettingNot(const KRCMessage *message);
    void HandleShareSourceNot(const KRCMessage *message);
    void HandleMessageEventNot(const KRCMessage *message);
    void HandleWebinarInfoNot(const KRCMessage *message);
    void HandleCloudWhiteBoardNot(const KRCMessage *message);
    void HandleAllowAttendeesWhiteboardsNot(const KRCMessage *message);
    void HandleAllCloudWhiteboardSourcesNot(const KRCMessage *message);
    void HandleListParticipants(const KRCMessage *message);
    void HandleListParticipantsNot(const KRCMessage *message);
    void HandleListParticipantsRes(const KRCMessage *message);
    void HandleMeetingBatchUserChangedNot(const KRCMessage *message);
    void HandleHideProfilePicturesNot(const KRCMessage *message);
    void HandleKRWSharingStatus(const KRCMessage *message);
    void HandleKRWSharingStatusReq(const KRCMessage *message);
    void HandleKRWSharingStatusNot(const KRCMessage *message);
    void HandleAskToShowDialogOnKRWNot(const KRCMessage *message);
    void HandleCompanionKRPromptNot(const KRCMessage *message);
    void HandleSharingKeyUpdateNot(const KRCMessage *message);
    void HandleKMCConnectionsUpdateNot(const KRCMessage *message);
    void HandleOpenKMCCloudWhiteBoardNot(const KRCMessage *message);
    void HandleBreakoutSessionNot(const KRCMessage *message);
    void HandleCompanionKRConsentNot(const KRCMessage *message);
    void HandleDigitalSignageStatusNot(const KRCMessage *message);
    void HandleCommonResponse(const KRCMessage *message);
    void HandleInitConnectRes(const KRCMessage *message);
    void HandleInSilentModeNot(const KRCMessage *message);
    void HandleConfReadyNot(const KRCMessage *message);
    void HandleSwitchMultiCameraReq(const KRCMessage *message);
    void HandleComoanionKRCameraEnableReq(const KRCMessage *message);
    void HandleKMCChangeWhiteboardOwnerReq(const KRCMessage *message);
    void HandleSetDeviceReq(const KRCMessage *message);
    void HandlePinShareReq(const KRCMessage *message);
    void HandleMirrorSelfVideoReq(const KRCMessage *message);
    void HandleUpdateMeetingInfoNot(const KRCMessage *message);
    void HandleOperatePairedDevice(const KRCMessage *message);
    void HandleOperatePairedDeviceReq(const KRCMessage *message);
    void HandleOperatePairedDeviceNot(const KRCMessage *message);
    void HandleMeetingNeedConfirm(const KRCMessage *message);
    void HandleWhiteboardSynchronizationNot(const KRCMessage *message);
    void HandleCompanionKRDeviceUpdateNot(const KRCMessage *message);
    void HandleCompanionKRCommonNot(const KRCMessage *message);
    void HandleMtClaimAndSaveAssetsNot(const KRCMessage *message);

    std::map<std::string, Handler> m_handlers;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    std::vector<std::weak_ptr<IKRCCompanionServiceSink>> m_sinks;
    KRCNotifyCompanion m_request;
    KRCControllerFeatureList m_featureList;
    Pmx::CStringT<char> m_uuid;
    KRCControllerDeviceInfo m_controllerDeviceInfo;
};

} // namespace KRC
