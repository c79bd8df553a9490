#pragma once
// The public object of one room: pairing and unpairing through the controller service, the room's
// public services (created on first request and kept), its per-room sinks, and the clean-up of the
// services' data when the room's connection falls back.

#include <memory>
#include <vector>

#include "IKaloRoomsService.h"
#include "KRCSDKHelperBase.h"
#include "ThirdPartyKRC/KRCThirdPartyRoomUnpairedReason.h"
#include "Util/KRCStateMachine.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CSettingService;
class CPreMeetingService;
class CMeetingService;
class CPhoneCallService;
class CProAVService;

class CKaloRoomsService : public IKaloRoomsService, public IKRCRoomAppAPI, public KRCSDKHelperBase<CKaloRoomsService> {
public:
    CKaloRoomsService(Private key, const Pmx::CStringT<char> &roomID);
    ~CKaloRoomsService() override;

    // IKaloRoomsService
    KRCSDKError RegisterSink(IKaloRoomsServiceSink *sink) override;
    KRCSDKError DeregisterSink(IKaloRoomsServiceSink *sink) override;
    KRCSDKError PairRoomWithActivationCode(const std::string &activationCode) override;
    KRCSDKError UnpairRoom() override;
    KRCSDKError RetryToPairRoom() override;
    KRCSDKError CanRetryToPairLastRoom(bool &canRetryToPair) override;
    KRCSDKError GetLastKaloRoomInfo(KaloRoomInfo &info) override;
    ISettingService *GetSettingService() override;
    IPreMeetingService *GetPreMeetingService() override;
    IMeetingService *GetMeetingService() override;
    IPhoneCallService *GetPhoneCallService() override;
    IProAVService *GetProAVService() override;

    // Helper base
    void Initialize() override;
    void CleanupMeetingData() override;

    // IKRCRoomAppAPI (the service getters are shared with IKaloRoomsService)
    KRCSDKError OAuth_PairRoomOverLAN(const std::string &accessToken) override;
    KRCSDKError OAuth_PairRoomOverWAN(const std::string &accessToken) override;
    KRCSDKError CloseConnectionWithKaloPresence() override;

    // Used by the root
    KaloRoomInfo GetKaloRoomInfo();
    // The controller service's answer (1 when the room was unpaired); reportKDM is handed to it unchanged.
    int UnpairRoom(int reportKDM);
    void CleanupKaloRoomData();
    void OnPairRoomResult(unsigned result);
    void OnRoomUnpairedReason(KRC::KRCThirdPartyRoomUnpairedReason reason);
    void OnDownloadingFinished(const Pmx::CStringT<char> &requestID, const Pmx::CStringT<char> &localFilePath,
                               unsigned result);
    void OAuth_OnPairRoomOverLANDone(int result);
    void OAuth_OnPairRoomOverWANDone(int result);

    void SetPublicRoomID(const Pmx::CStringT<char> &publicRoomID) { m_publicRoomID = publicRoomID; }
    const Pmx::CStringT<char> &GetPublicRoomID() const { return m_publicRoomID; }
    // Set by CreateRoomApp.
    void SetRoomAppSink(IKRCRoomAppSink *sink) { m_pVelmoraSink = sink; }
    CPreMeetingService *GetPreMeetingServiceObject();
    CMeetingService *GetMeetingServiceObject();
    size_t SinkCount() const { return m_sinks.size(); }

    // The code as the controller service takes it: blanks and hyphens removed.
    static std::string FormatActivationCode(const std::string &code);

private:
    void OnNotificationReceived(KRC::KRCNotification *notification);
    void OnKRCStateChanged(KRCState oldState, KRCState newState);
    void AddSink(IKaloRoomsServiceSink *sink);
    void RemoveSink(IKaloRoomsServiceSink *sink);
    std::vector<IKaloRoomsServiceSink *>::iterator FindSink(IKaloRoomsServiceSink *sink);

    Pmx::CStringT<char> m_publicRoomID;
    std::vector<IKaloRoomsServiceSink *> m_sinks;
    std::shared_ptr<CSettingService> m_pSettingService;
    std::shared_ptr<CPreMeetingService> m_pPreMeetingService;
    std::shared_ptr<CMeetingService> m_pMeetingService;
    std::shared_ptr<CPhoneCallService> m_pPhoneCallService;
    std::shared_ptr<CProAVService> m_pProAVService;
    IKRCRoomAppSink *m_pVelmoraSink = nullptr;
    // The OAuth pairing whose web step succeeded and whose link has not yet been set up: a room app
    // hears of that link's failure through the same road's answer, as its sink has no other.
    enum class OAuthRoad { None, Lan, Wan };
    OAuthRoad m_pendingOAuthRoad = OAuthRoad::None;
};

} // namespace KRCSDK
