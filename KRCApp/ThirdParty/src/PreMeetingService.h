#pragma once
// The public pre-meeting service of one room: mirrors the room's core pre-meeting helper as a
// public connection state, reports pairing outcomes and forced unpairings to the SDK root, and
// hands out the room's contact, BYOD and control-system helpers.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "IPreMeetingService.h"
#include "KRCSDKExternalIDMap.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "KRService/IKRCScreenOperationHelper.h"

namespace KRCSDK {

class CContactHelper;
class CBYODHelper;
class CControlSystemHelper;

class CPreMeetingService : public IPreMeetingService,
                           public KRC::IKRCPreMeetingHelperSink,
                           public KRC::IKRCRoomSettingHelperSink,
                           public KRC::IKRCScreenOperationHelperSink,
                           public KRCSDKHelperBase<CPreMeetingService> {
public:
    CPreMeetingService(Private key, const Pmx::CStringT<char> &roomID);
    ~CPreMeetingService() override;

    // IPreMeetingService
    KRCSDKError RegisterSink(IPreMeetingServiceSink *sink) override;
    KRCSDKError DeregisterSink(IPreMeetingServiceSink *sink) override;
    KRCSDKError GetConnectionState(ConnectionState &state) override;
    KRCSDKError NotifyKaloRoomsSendProblemReport(const std::string &subject, const std::string &body,
                                                 LogType logType) override;
    KRCSDKError IsKaloRoomSupportRestartOS(bool &supported) override;
    KRCSDKError RestartKaloRoomOS() override;
    KRCSDKError LogoutKaloRoomDevice() override;
    KRCSDKError WakeKaloRoomUp() override;
    IContactHelper *GetContactHelper() override;
    IBYODHelper *GetBYODHelper() override;
    IControlSystemHelper *GetControlSystemHelper() override;

    // Helper base
    void Initialize() override;
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    // Core pre-meeting helper and screen-operation helper events
    void OnKRConnectionConnect(int result, const Pmx::CStringT<char> &address) override;
    void OnKRConnectionCloseWithReason(int reason) override;
    void OnKRKickedOutByReason(KRC::KPKickedOutReason reason) override;
    void OnNotifyDisconnected() override;
    void RoDoruPresenceSignedOutNotification(const KRC::KRCLogoutNot &note) override;
    void OnOtherDeviceLoginNotification(const KRC::KRCOtherDeviceLoginNot &note) override;
    void OnKRCShutdownOSNot(const KRC::KRCShutdownOSNot &note) override;
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &infos) override;

    KRCSDKExternalIDMap &GetExternalIDMap() { return m_externalIDs; }

    // The room's session starts connecting: an attempt whose result the application will hear, also when its link
    // closes before the connect is told (a handshake that cannot start).
    void BeginAttempt() { m_attemptOpen = true; }
    // The attempt's result reached the application by another way (a web step, a connect that could not start).
    void EndAttemptTold() { m_attemptOpen = false; }

private:
    void SetConnectionState(ConnectionState state);
    // A paired and connected room's link ended: its sinks hear why, before its state becomes disconnected.
    void TellConnectionLost(ConnectionLostReason reason);
    // The link of the attempt ended before the room's init information and with no result of its own: the
    // pairing (or the reconnection) it carried ends with "the connection to the room failed".
    void EndAttemptWithoutResult(const char *method);

    // The room's core helper of that interface now, found by its registered name; null while the room has none.
    template <typename T> std::shared_ptr<T> Core() const { return Utils::GetCoreHelper<T>(m_roomID); }

    std::vector<IPreMeetingServiceSink *> m_sinks;
    std::shared_ptr<CContactHelper> m_pContactHelper;
    std::shared_ptr<CBYODHelper> m_pBYODHelper;
    std::shared_ptr<CControlSystemHelper> m_pControlSystemHelper;
    ConnectionState m_connectionState = ConnectionStateDisconnected;
    // What the sinks heard last. The clean-ups reset the state without telling them; the link event that
    // follows (a close, a kick-out, a forced unpairing) must still reach them.
    ConnectionState m_reportedState = ConnectionStateDisconnected;
    // A link being connected, or connected, and its outcome (the init information, a refusal, a time-out, a link
    // that did not come up or closed) not yet reported.
    bool m_attemptOpen = false;
    KRCSDKExternalIDMap m_externalIDs;
};

} // namespace KRCSDK
