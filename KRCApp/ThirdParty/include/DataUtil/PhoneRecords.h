#pragma once
// Public records of the room's phone (SIP) calls, its phone service with the cloud phone-system
// information, and emergency calls.

#include <cstdint>
#include <string>
#include <vector>

namespace KRCSDK {

struct SIPCallMemberInfo {
    std::string name;
    std::string number;
    int32_t attestLevel = -1; // SIPCallAttestLevel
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
    int32_t status = 0; // SIPCallStatus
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
    int32_t peerSpamType = 0;     // SIPCallSpamType
    int32_t peerAttestLevel = -1; // SIPCallAttestLevel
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
    int32_t status = 0; // SIPServiceStatus
    std::string userName;
    std::string displayName;
    int32_t responseCode = 0;
    std::string responseDescription;
    bool hasCloudPBXServiceInfo = false;
    CloudPBXServiceInfo cloudPBXServiceInfo;
};

} // namespace KRCSDK
