#pragma once
// The phone-call service of one room: created by its owner through the helper base with the room ID, initialised
// once, cleaned when the room's pre-meeting data goes. It acts through the room's core phone-call service, which it
// finds again at every use (the rules that act on several calls are the core's), and relays that service's events
// to the application's sinks as public records whose call ids are external ids of its own map.

#include <memory>
#include <vector>

#include "IPhoneCallService.h"
#include "Internal/CoreCommand.h"
#include "KRCSDKExternalIDMap.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCPhoneCallService.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"

namespace KRC {
class IKRCMeetingHelper;
class IKRCPreMeetingContext;
} // namespace KRC

namespace KRCSDK {

class CPhoneCallService : public KRC::IKRCPhoneCallServiceSink,
                          public IPhoneCallService,
                          public KRCSDKHelperBase<CPhoneCallService> {
public:
    CPhoneCallService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CPhoneCallService() override = default;

    // KRC::IKRCPhoneCallServiceSink: each event reaches every sink with the public record built anew.
    void OnAnswerSIPCallResult(int result, const Pmx::CStringT<char> &, const KRC::KRCSIPCallInfo &call,
                               int accepted) override;
    void OnUpdateSIPCallAudioResult(int result) override;
    void OnUpdateSIPCallPeerResult(int result, const Pmx::CStringT<char> &,
                                   const Pmx::OptionalField<KRC::KRCSIPCallInfo> &call) override;
    void OnTransferSIPCallResult(int result, const Pmx::CStringT<char> &, const KRC::KRCSIPCallInfo &call,
                                 const KRC::KRCSIPCallTransferInfo &transfer) override;
    void OnUpgradeSIPCallToMeetingResult(int result, const Pmx::CStringT<char> &, const KRC::KRCSIPCallInfo &call,
                                         int isJoin) override;
    void OnUpdateSIPServiceStatusNotification(const KRC::KRCSIPService &service) override;
    void OnReceiveIncomingSIPCallNotification(const KRC::KRCSIPCallInfo &call) override;
    void OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReason reason,
                                        const Pmx::OptionalField<KRC::KRCSIPCallInfo> &call,
                                        const Pmx::OptionalField<KRC::KRCSIPLineCallInfo> &) override;
    void OnUpdateSIPCallStatusNotification(const KRC::KRCSIPCallInfo &call) override;
    void OnUpdateSIPCallAudioStatusNotification(int status) override;
    void OnTreatSIPCallNotification(int accepted, const KRC::KRCSIPCallInfo &call) override;
    void OnTransferSIPCallNotification(int success, const KRC::KRCSIPCallInfo &call) override;
    void OnUpgradeSIPCallToMeetingNotification(int success, const KRC::KRCSIPCallInfo &call) override;
    void OnInviteSIPCallToJoinMeetingNotification(const KRC::KRCSIPCallInfo &call) override;
    void OnForegroundSIPCallNotification(const KRC::KRCSIPCallInfo &call) override;

    // Names the class and registers with the room's core phone-call service (once, no retry).
    void Initialize() override;
    // Forgets the call ids handed out and the room's SIP audio status; the sinks stay.
    void CleanupPreMeetingData() override;

    // IPhoneCallService
    KRCSDKError RegisterSink(IPhoneCallServiceSink *sink) override;
    KRCSDKError DeregisterSink(IPhoneCallServiceSink *sink) override;
    KRCSDKError AcceptIncomingSIPCall(const SIPCallInfo &call) override;
    KRCSDKError HoldAndAcceptIncomingSIPCall(const SIPCallInfo &call) override;
    KRCSDKError EndAndAcceptIncomingSIPCall(const SIPCallInfo &call) override;
    KRCSDKError DeclineIncomingSIPCall(const SIPCallInfo &call) override;
    KRCSDKError AcceptSIPCallToMeeting(const SIPCallInfo &call) override;
    KRCSDKError DeclineSIPCallToMeeting(const SIPCallInfo &call) override;
    KRCSDKError CallSIP(const std::string &uri) override;
    KRCSDKError HangupSIPCall(const SIPCallInfo &call) override;
    KRCSDKError MuteSIPCallAudio(bool mute) override;
    KRCSDKError SendDTMFToSIPCall(const std::string &dtmf, const SIPCallInfo &call) override;
    KRCSDKError HoldSIPCall(const SIPCallInfo &call) override;
    KRCSDKError UnholdSIPCall(const SIPCallInfo &call) override;
    KRCSDKError MergeSIPCall(const SIPCallInfo &host, const SIPCallInfo &participant) override;
    KRCSDKError TransferSIPCall(const SIPCallInfo &call, const SIPCallTransferInfo &transfer) override;
    KRCSDKError CompleteWarmTransfer(const SIPCallInfo &call) override;
    KRCSDKError CancelWarmTransfer(const SIPCallInfo &call) override;
    KRCSDKError UpgradeSIPCallToMeeting(const SIPCallInfo &call, bool endInProgressMeeting) override;
    KRCSDKError SetLocationPermissionEnable(bool enable) override;
    KRCSDKError GetLocationPermissionEnable(bool &enable) override;
    KRCSDKError GetSIPCallList(std::vector<SIPCallInfo> &calls) override;
    KRCSDKError GetUnholdSIPCall(SIPCallInfo &call) override;

    // Ids of this scope handed to the application.
    KRCSDKExternalIDMap &GetExternalIDMap() { return m_externalIDs; }

private:
    // Emergency calls and mergeable calls.
    // The room flags the call, or its peer number is one of the cloud phone system's custom emergency numbers or an
    // emergency number of the system's region; never without the core service or the system's emergency settings.
    int IsEmergencyCall(const KRC::KRCSIPCallInfo &call) const;
    // The number (as dialled, or in international form) is an emergency number of the region.
    static int IsEmergencyNumber(const Pmx::CStringT<char> &number, const Pmx::CStringT<char> &region);
    // Copies of the current calls that may be merged into call, in the core's order.
    std::vector<KRC::KRCSIPCallInfo> GetMergeableCalls(const KRC::KRCSIPCallInfo &call) const;
    int IsInMergeableCalls(const KRC::KRCSIPCallInfo &host, const KRC::KRCSIPCallInfo &participant) const;

    // What an operation acts on, looked up for one call.
    struct Scope {
        KRC::IKRCPhoneCallService &core;
        KRC::IKRCMeetingHelper *meeting;     // when the operation needs it
        KRC::IKRCPreMeetingContext *context; // when the operation needs it
    };
    enum Needs { kCoreOnly = 0, kContext = 1, kMeetingAndContext = 3 };

    std::shared_ptr<KRC::IKRCPhoneCallService> GetKRCPhoneCallService() const;
    std::shared_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    // The public record of a core call: its external call id, and the emergency flag when the test holds.
    SIPCallInfo ToPublic(const KRC::KRCSIPCallInfo &call);
    // The current call named by the record's external id, or null (an unknown id names none).
    const KRC::KRCSIPCallInfo *Find(const KRC::IKRCPhoneCallService &core, const SIPCallInfo &call) const;
    // The entry of map named by the record's external id, or null.
    template <typename Map> const typename Map::mapped_type *FindIn(const Map &map, const SIPCallInfo &call) const;
    template <typename Fn> void Relay(const char *name, Fn &&relay);
    // The frame of an operation: lookups (2 or 1 when gone), the precondition checks, then the action.
    template <typename Check, typename Act>
    KRCSDKError Operate(const char *api, uint64_t mask, Needs needs, Check &&check, Act &&act);
    // After an accepted incoming SIP call: the meeting's waiting SIP calls and incoming meeting calls go.
    bool DeclineAllMeetingCall();
    // The three answers of an incoming call that accept it.
    KRCSDKError AcceptIncoming(const char *api, const SIPCallInfo &call, bool otherCallsWanted,
                               int (KRC::IKRCPhoneCallService::*answer)(const KRC::KRCSIPCallInfo &));
    // An operation on a call pending in one of the context's maps.
    KRCSDKError OnPendingCall(const char *api, const SIPCallInfo &call, Needs needs,
                              const KRC::KRCSIPCallMap &(KRC::IKRCPreMeetingContext::*map)() const,
                              int (*act)(KRC::IKRCPhoneCallService &, const KRC::KRCSIPCallInfo &));
    // An operation on a call of the core's list.
    template <typename Check, typename Act>
    KRCSDKError OnCall(const char *api, const SIPCallInfo &call, Check &&check, Act &&act);
    // The two operations on a warm transfer's pair.
    KRCSDKError OnWarmTransfer(const char *api, const SIPCallInfo &call,
                               int (*act)(KRC::IKRCPhoneCallService &, const KRC::KRCSIPCallInfo &found,
                                          const KRC::KRCSIPCallInfo &related));
    std::vector<IPhoneCallServiceSink *> m_sinks; // not owned
    KRCSDKExternalIDMap m_externalIDs;
    int m_sipAudioStatus = 0; // the room's last reported SIP audio status
};

} // namespace KRCSDK
