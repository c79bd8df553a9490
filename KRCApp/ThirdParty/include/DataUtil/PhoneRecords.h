#pragma once
// Public records of the room's phone (SIP) calls, its phone service with the cloud phone-system
// information, and emergency calls.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/EnumRecords.h"

namespace KRCSDK {

// The call's state, numbered without the room's gaps.
enum SIPCallStatus : int32_t {
    SIPCallStatusInit = 0,
    SIPCallStatusCallOutFailed = 1,
    SIPCallStatusIncoming = 2,
    SIPCallStatusRinging = 3,
    SIPCallStatusNotFound = 4,
    SIPCallStatusBusy = 5,
    SIPCallStatusDeclined = 6,
    SIPCallStatusNotAvailable = 7,
    SIPCallStatusTimeout = 8,
    SIPCallStatusAccepted = 9,
    SIPCallStatusHold = 10,
    SIPCallStatusInCall = 11,
    SIPCallStatusTerminated = 12,
    SIPCallStatusRemoteHold = 13,
    SIPCallStatusBothHold = 14,
    SIPCallStatusSessionInProgress = 15,
    SIPCallStatusStayOnPhone = 16,
};

enum SIPCallSpamType : int32_t {
    SIPCallSpamTypeNone = 0,
    SIPCallSpamTypeNotSpam = 1,
    SIPCallSpamTypeSpam = 2,
    SIPCallSpamTypeMaybeSpam = 3,
};

// Attestation level of the caller's identity.
enum SIPCallAttestLevel : int32_t {
    SIPCallAttestLevelUndefined = -1,
    SIPCallAttestLevelA = 0,
    SIPCallAttestLevelB = 1,
    SIPCallAttestLevelC = 2,
};

struct SIPCallMemberInfo {
    std::string name;
    std::string number;
    SIPCallAttestLevel attestLevel = SIPCallAttestLevelUndefined;
};

struct SIPCallConferenceInfo {
    int32_t role = 0; // SIPCallConferenceRole
    std::string hostCallID;
};

struct SIPCallRedirectInfo {
    int32_t endType = 0; // 1: the call ended in a transfer
    std::string endName;
    std::string endNumber;
};

struct SIPCallTransferInfo {
    int32_t type = -1; // 0 blind, 1 warm, 2 warm complete, 3 voicemail
    std::string peerURI;
};

struct SIPCallerID {
    std::string name;
    std::string number;
    std::string extensionID;
};

struct EmergencyCallAddress {
    int32_t type = 0; // 1 static, 2 detected
    std::string address;
};

struct EmergencyCall {
    EmergencyCallAddress address;
    bool locationPermission = false;
    std::vector<std::string> customEmergencyNumbers;
};

struct SIPCallInfo {
    SIPCallStatus status = SIPCallStatusInit;
    std::string callID;
    std::string peerName;
    std::string peerNumber;
    std::string peerURI;
    bool isIncomingCall = false;
    SIPCallMemberInfo selfInfo;
    SIPCallConferenceInfo conferenceInfo;
    std::vector<SIPCallMemberInfo> remoteMembers;
    int32_t elapsedCallTime = -1;
    std::string relatedCallID;
    std::string transferFrom;
    std::string originalPeerUri;
    SIPCallSpamType peerSpamType = SIPCallSpamTypeNone;
    SIPCallAttestLevel peerAttestLevel = SIPCallAttestLevelUndefined;
    SIPCallRedirectInfo redirectInfo;
    bool isEmergencyCall = false;
    bool hasEmergencyCallAddress = false;
    EmergencyCallAddress emergencyCallAddress;
};

struct CloudPBXServiceInfo {
    std::string extension;
    std::string companyNumber;
    std::vector<std::string> directNumbers;
    std::string countryCode;
    std::string countryName;
    std::string areaCode;
    std::vector<SIPCallerID> callerIDs;
    std::string formattedCompanyNumber;
    std::vector<std::string> formattedDirectNumbers;
    EmergencyCall emergencyCall;
};

struct SIPService {
    SIPServiceStatus status = SIPServiceStatusIdle;
    std::string userName;
    std::string displayName;
    int32_t responseCode = 0;
    std::string responseDescription;
    bool hasCloudPBXServiceInfo = false;
    CloudPBXServiceInfo cloudPBXServiceInfo;
};

} // namespace KRCSDK
