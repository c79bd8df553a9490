#pragma once
// The public SIP phone-call service of one room and the sink through which the application hears the room's calls.
// Calls are named by external call ids; a record handed back to an operation is matched by its call id only (the
// transfer record of TransferSIPCall aside). An operation's result says only whether the request went to the room;
// its outcome arrives through the sinks.

#include <string>
#include <vector>

#include "DataUtil/PhoneRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// Every slot has an empty default: a sink overrides what it needs.
class IPhoneCallServiceSink {
public:
    virtual ~IPhoneCallServiceSink() = default;
    // accepted: the answered action was an accept, a hold-and-accept or an end-and-accept.
    virtual void OnAnswerSIPCallResult(bool /*success*/, const SIPCallInfo & /*call*/, bool /*accepted*/) {}
    virtual void OnAcceptSIPCallToMeetingResult(bool /*success*/, const SIPCallInfo & /*call*/) {}
    // call is empty when the room's answer named none.
    virtual void OnUpdateSIPCallPeerResult(bool /*success*/, const SIPCallInfo & /*call*/) {}
    virtual void OnUpdateSIPCallAudioResult(bool /*success*/) {}
    virtual void OnTransferSIPCallResult(bool /*success*/, const SIPCallInfo & /*call*/,
                                         const SIPCallTransferInfo & /*transfer*/) {}
    virtual void OnUpgradeSIPCallToMeetingResult(bool /*success*/, const SIPCallInfo & /*call*/) {}
    virtual void OnReceiveIncomingSIPCallNotification(const SIPCallInfo & /*call*/) {}
    // accepted: the room itself accepted (true) or declined (false) the incoming call.
    virtual void OnTreatSIPCallNotification(bool /*accepted*/, const SIPCallInfo & /*call*/) {}
    virtual void OnInviteSIPCallToJoinMeetingNotification(const SIPCallInfo & /*call*/) {}
    // reason: 1 local side, 2 remote side, 3 network break, 4 audio device failed, 5 SIP service stopped, 0 unknown.
    virtual void OnTerminateSIPCallNotification(int /*reason*/, const SIPCallInfo & /*call*/) {}
    virtual void OnUpdateSIPCallAudioStatusNotification(bool /*muted*/) {}
    virtual void OnUpdateSIPCallStatusNotification(const SIPCallInfo & /*call*/) {}
    virtual void OnTransferSIPCallNotification(bool /*success*/, const SIPCallInfo & /*call*/) {}
    virtual void OnUpgradeSIPCallToMeetingNotification(bool /*success*/, const SIPCallInfo & /*call*/) {}
    virtual void OnUpdateSIPServiceStatusNotification(const SIPService & /*service*/) {}
};

class IPhoneCallService {
public:
    virtual ~IPhoneCallService() = default;
    virtual KRCSDKError RegisterSink(IPhoneCallServiceSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IPhoneCallServiceSink *sink) = 0;
    // An incoming call: accept it while no other call exists, or hold or end the other calls and accept it.
    virtual KRCSDKError AcceptIncomingSIPCall(const SIPCallInfo &call) = 0;
    virtual KRCSDKError HoldAndAcceptIncomingSIPCall(const SIPCallInfo &call) = 0;
    virtual KRCSDKError EndAndAcceptIncomingSIPCall(const SIPCallInfo &call) = 0;
    virtual KRCSDKError DeclineIncomingSIPCall(const SIPCallInfo &call) = 0;
    // A call invited to join the room's meeting.
    virtual KRCSDKError AcceptSIPCallToMeeting(const SIPCallInfo &call) = 0;
    virtual KRCSDKError DeclineSIPCallToMeeting(const SIPCallInfo &call) = 0;
    virtual KRCSDKError CallSIP(const std::string &uri) = 0;
    virtual KRCSDKError HangupSIPCall(const SIPCallInfo &call) = 0;
    virtual KRCSDKError MuteSIPCallAudio(bool mute) = 0;
    // One key: a digit, '*', '+' or '#'.
    virtual KRCSDKError SendDTMFToSIPCall(const std::string &dtmf, const SIPCallInfo &call) = 0;
    virtual KRCSDKError HoldSIPCall(const SIPCallInfo &call) = 0;
    virtual KRCSDKError UnholdSIPCall(const SIPCallInfo &call) = 0;
    virtual KRCSDKError MergeSIPCall(const SIPCallInfo &host, const SIPCallInfo &participant) = 0;
    virtual KRCSDKError TransferSIPCall(const SIPCallInfo &call, const SIPCallTransferInfo &transfer) = 0;
    virtual KRCSDKError CompleteWarmTransfer(const SIPCallInfo &call) = 0;
    virtual KRCSDKError CancelWarmTransfer(const SIPCallInfo &call) = 0;
    virtual KRCSDKError UpgradeSIPCallToMeeting(const SIPCallInfo &call, bool endInProgressMeeting) = 0;
    virtual KRCSDKError SetLocationPermissionEnable(bool enable) = 0;
    virtual KRCSDKError GetLocationPermissionEnable(bool &enable) = 0;
    // The room's current calls in the room's order.
    virtual KRCSDKError GetSIPCallList(std::vector<SIPCallInfo> &calls) = 0;
    // The first call in progress that is not held; an empty record and KRCSDKErrorNoHeldSIPCall when none is.
    virtual KRCSDKError GetUnholdSIPCall(SIPCallInfo &call) = 0;
};

} // namespace KRCSDK
