#pragma once
// The room-level session with the room software of one paired room: connecting, verifying and
// initialising the link, the room's generic answers and init snapshot, and the sinks that hear
// about all of it. One per room session, registered there as "KRCPreMeetingHelper".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "Common/EnableCreate.h"
#include "Network/KRHandShakePassiveInfo_s.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "Request/KRCPreMeetingRequestRecords.h"
#include "Request/KRCRequestPreMeeting.h"
#include "Util/KRCLoginRecords.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
struct KRCMeetingInitInfos;
struct KRCPTInitInfos;
class IKRCRequestSink;
struct KRCMeetingList;

class KRCPreMeetingService : public IKRCPreMeetingHelper, public EnableCreate<KRCPreMeetingService> {
public:
    KRCPreMeetingService(EnableCreate<KRCPreMeetingService>::Private, KRCKaloRoomsService *roomsService);
    ~KRCPreMeetingService() override;
    KRCPreMeetingService(const KRCPreMeetingService &) = delete;
    KRCPreMeetingService &operator=(const KRCPreMeetingService &) = delete;

    // IKRCRoomService
    void CleanupPreMeetingData() override;

    // IKRCPreMeetingHelper
    void AddSink(std::weak_ptr<IKRCPreMeetingHelperSink> sink) override;
    int ConnectWithKaloPresence() override;
    void CloseConnectionWithKaloPresence() override;
    bool SendDataToKaloPresence(const void *data, unsigned int size) override;
    bool NotifyKaloPresenceControllerLoggedin() override;
    int IsConnectionVerified() override { return m_verified; }
    bool SendDeployCode(const Pmx::CStringT<char> &code) override;
    bool Logout(KRCLoginType loginType) override;
    bool OperatePairedDevice(const KRCOperatePairedDeviceReq &req) override;
    bool SendUsageTrack(KaloRoomsLogLocation location, KaloRoomsLogEvent event, KaloRoomsLogSubevent subevent,
                        const Pmx::CStringT<char> &extJson) override;
    bool EnforceLogout(int logoutImmediately) override;
    int GetCurrentState() override;
    bool IsUsingMQTTConnection() override;

    int IsConnectedToKaloPresence() const { return m_connected; }
    // The room's meeting status as the pre-meeting context holds it (not in a meeting without a context).
    KRCMeetingStatus GetMeetingStatus() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;
    std::vector<std::weak_ptr<IKRCPreMeetingHelperSink>> &GetSinks() { return m_sinks; }

    int DoConnectWithKaloPresence();
    void OnKRConnectionConnect(int result);
    void OnKRConnectionCloseWithReason(int reason);
    // A full-access controller asks the web for fresh handshake data; true when the request went
    // out, and the connect then follows the web's answer.
    bool CheckIfApplyNewKRHandShakePassiveInfo();
    // Verifies and initialises a link that is up; a handshake that cannot start closes the link, as a room that
    // closed before it verified the controller would.
    void InitKaloPresenceConnection();
    // True when the verify request was handed to the room.
    bool DoVerifyConnect();
    void DoInitConnect();
    KRCControllerFeatureList GetFeatureList();
    KRCControllerDeviceInfo GetControllerDeviceInfo();
    // Replaces the context's meeting list with the room's; a meeting checked in here ("1") stays
    // checked in when the room's copy of the same meeting says otherwise.
    void UpdateMeetingList(const KRCMeetingList &list);
    // The room's sign-in (KRCPreMeetingServiceLogin.cpp).
    void KaloPresenceLoginResult(int result, const Pmx::OptionalField<KRCLoginCredential> &credential);
    bool IsLoggedIn(KRCLoginType loginType, const Pmx::CStringT<char> &roomEmail);

    // Calls fn on every live sink (see KRCSinkList.h); method (the caller's __func__) heads the line of sinks found
    // gone, callText names the call in it.
    template <typename Fn> void CallSinks(const char *method, const char *callText, Fn &&fn);

private:
    using Handler = void (KRCPreMeetingService::*)(const KRCMessage *);
    void OnRoomMessage(KRCNotification *notification);
    void OnRawData(KRCNotification *notification);
    void HandleInitConnectRes(const KRCMessage *message);
    void HandleCommonResponse(const KRCMessage *message);
    void HandleAvailableRoomTimeNot(const KRCMessage *message);
    void HandleCoverScreenNot(const KRCMessage *message);
    // The web changed settings of the controller: the payload goes to the common service by kind.
    void HandleUpdateWebSettingsNot(const KRCMessage *message);
    // Sign-in notices and paired-controller notices (KRCPreMeetingServiceLogin.cpp).
    void HandleLoginCredentialNot(const KRCMessage *message);
    void HandleLogoutNot(const KRCMessage *message);
    void HandleOtherDeviceLoginNot(const KRCMessage *message);
    void HandleEnforceLogoutNot(const KRCMessage *message);
    void HandleOperatePairedDeviceNot(const KRCMessage *message);
    void HandleThirdPartyKRCNot(const KRCMessage *message);
    void HandleKMCPairKeyNot(const KRCMessage *message);
    void TakeMeetingSnapshot(const KRCPTInitInfos &infos, const KRCMeetingInitInfos &snapshot);
    // The token of both handshake requests: the sharing key of a phone controller, else the room token.
    Pmx::CStringT<char> RoomToken() const;
    int TrackingCode(int tls, int tcp, int mqtt) const;
    // The common service forgets what it reported about this device on the web.
    void CleanupReportedDeviceInfo();
    // The web's answer to this service's handshake-data request goes to the room session.
    void OnHandShakePassiveInfo(unsigned int result, const TX_webservice::KRHandShakePassiveInfo_s &info);

    std::map<std::string, Handler> m_handlers;          // the handlers of the room's messages, by their event's name
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    IKRCRequestSink *m_pRequestSink = nullptr;          // not owned
    KRCRequestPreMeeting m_request;
    std::vector<std::weak_ptr<IKRCPreMeetingHelperSink>> m_sinks;
    int32_t m_connected = 0;
    int32_t m_verified = 0;
    bool m_awaitingHandShakeInfo = false;
};

} // namespace KRC

#include "Util/KRCSinkList.h"

template <typename Fn> void KRC::KRCPreMeetingService::CallSinks(const char *method, const char *callText, Fn &&fn) {
    KRC::CallSinks(m_sinks, this, method, callText, std::forward<Fn>(fn));
}
