#pragma once
// What the room reports about its SIP calls: status changes, ends, the mute state of the call
// audio, calls the room itself accepted or declined, the outcome of transfers, upgrades and merges,
// and the room's answer to a call command or a voicemail playback request.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCSIPLineRecords.h"
#include "Util/KRCSIPRecords.h"

namespace KRC {

// Why a call ended, numbered as the room numbers it.
enum KRCSIPCallTerminateReason : int32_t {
    KRCSIPCallTerminateReasonByUnknown = 0,
    KRCSIPCallTerminateReasonByLocal = 1,
    KRCSIPCallTerminateReasonByRemote = 2,
    KRCSIPCallTerminateReasonByNetworkBreak = 3,
    KRCSIPCallTerminateReasonByInitAudioDeviceFailed = 4,
    KRCSIPCallTerminateReasonBySipServiceStoped = 5,
};

// Kinds of the extended call notice (the room's notify type plus one).
enum KRCSIPCallExType : int32_t {
    KRCSIPCallExTypeTransferResult = 1,
    KRCSIPCallExTypeUpgradeMeetingResult = 2,
    KRCSIPCallExTypeMergeResult = 3,
    KRCSIPCallExTypeInviteToJoinMeeting = 4,
    KRCSIPCallExTypeForegroundCall = 5,
};

// Types of the call command a room answer belongs to.
enum KRCSIPCallReqType : int32_t {
    KRCSIPCallReqTypeUnspecified = 0,
    KRCSIPCallReqTypeResponseCall = 1,
    KRCSIPCallReqTypeUpdateAudioStatus = 2,
    KRCSIPCallReqTypeDTMF = 3,
    KRCSIPCallReqTypeCallPeer = 4,
    KRCSIPCallReqTypeMergeCall = 5,
    KRCSIPCallReqTypeTransfer = 6,
    KRCSIPCallReqTypeUpgradeMeeting = 7,
    KRCSIPCallReqTypePickUpLine = 8,
};

// A call's status changed; either part may be missing.
struct KRCSIPCallStatusNot {
    Pmx::OptionalField<KRCSIPCallInfo> sipCallInfo;
    Pmx::OptionalField<KRCSIPLineCallInfo> lineCallInfo;
};

struct KRCSIPCallTerminatedNot {
    KRCSIPCallTerminateReason reason = KRCSIPCallTerminateReasonByUnknown;
    Pmx::OptionalField<KRCSIPCallInfo> sipCallInfo;
    Pmx::OptionalField<KRCSIPLineCallInfo> lineCallInfo;
};

// The room accepted or declined an incoming call by itself.
struct KRCSIPCallTreatedNot {
    bool accepted = false;
    KRCSIPCallInfo sipCallInfo;
};

struct KRCSIPCallExNot {
    KRCSIPCallExType type{};
    int32_t isSuccess = 0;
    KRCSIPCallInfo sipCallInfo;
};

// The room's answer to a call command, with the parts of the command it echoes.
struct KRCSIPCallRes {
    int32_t result = 0; // 0 is success
    Pmx::CStringT<char> requestID;
    int32_t reqType = 0; // a KRCSIPCallReqType
    int32_t isAccept = 0;
    int32_t isJoin = 0;
    Pmx::OptionalField<KRCSIPCallInfo> sipCallInfo;
    KRCSIPCallTransferInfo transferInfo;
};

// The room's answer to a voicemail playback request.
struct KRCSIPVoicemailMediaPlayRes {
    int32_t result = 0; // 0 is success
    Pmx::CStringT<char> requestID;
    int32_t actionType = 0; // a KRCSIPVoicemailMediaAction
    Pmx::CStringT<char> voicemailID;
};

} // namespace KRC
