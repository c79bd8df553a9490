#include "Internal/DataUtil/PhoneRecordsConvert.h"

#include "Internal/DataUtil/EnumConverters.h"

namespace KRCSDK {

namespace {

SIPCallAttestLevel AttestLevel(const Pmx::OptionalField<int32_t> &level) {
    return static_cast<SIPCallAttestLevel>(level.has_value() ? FromKRCSIPCallAttestLevel(*level) : -1);
}

} // namespace

SIPCallMemberInfo FromKRCSIPCallMemberInfo(const KRC::KRCSIPCallMemberInfo &from) {
    SIPCallMemberInfo to;
    to.name = ToText(from.name);
    to.number = ToText(from.number);
    to.attestLevel = AttestLevel(from.attestLevel);
    return to;
}

SIPCallConferenceInfo FromKRCSIPCallConferenceInfo(const KRC::KRCSIPCallConferenceInfo &from) {
    SIPCallConferenceInfo to;
    to.role = FromKRCSIPCallConferenceRole(from.role);
    to.hostCallID = ToText(from.hostCallID);
    return to;
}

SIPCallRedirectInfo FromKRCSIPCallRedirectInfo(const KRC::KRCSIPCallRedirectInfo &from) {
    SIPCallRedirectInfo to;
    to.endType = FromKRCSIPCallThirdpartyType(from.endType);
    to.endName = ToText(from.endName);
    to.endNumber = ToText(from.endNumber);
    return to;
}

SIPCallTransferInfo FromKRCSIPCallTransferInfo(const KRC::KRCSIPCallTransferInfo &from) {
    SIPCallTransferInfo to;
    to.type = FromKRCSIPCallTransferInfoType(from.type);
    to.peerURI = ToText(from.peerURI);
    return to;
}

KRC::KRCSIPCallTransferInfo ToKRCSIPCallTransferInfo(const SIPCallTransferInfo &from) {
    KRC::KRCSIPCallTransferInfo to;
    to.type = static_cast<KRC::KRCSIPCallTransferInfoType>(ToKRCSIPCallTransferInfoType(from.type));
    to.peerURI = convert<Pmx::CStringT<char>, std::string>(from.peerURI);
    return to;
}

SIPCallerID FromKRCSIPCallerID(const KRC::KRCSIPCallerID &from) {
    SIPCallerID to;
    to.name = ToText(from.name);
    to.number = ToText(from.number);
    to.extensionID = ToText(from.extensionID);
    return to;
}

EmergencyCallAddress FromKRCEmergencyCallAddress(const KRC::KRCEmergencyCallAddress &from) {
    EmergencyCallAddress to;
    to.type = FromKRCEmergencyAddressType(from.type);
    to.address = ToText(from.address);
    return to;
}

EmergencyCall FromKRCEmergencyCall(const KRC::KRCEmergencyCall &from) {
    EmergencyCall to;
    if (from.address.has_value()) to.address = FromKRCEmergencyCallAddress(*from.address);
    to.locationPermission = from.locationPermission == 1;
    to.customEmergencyNumbers = Texts(from.customEmergencyNumbers);
    return to;
}

SIPCallInfo FromKRCSIPCallInfo(const KRC::KRCSIPCallInfo &from) {
    SIPCallInfo to;
    to.status = static_cast<SIPCallStatus>(FromKRCSIPCallStatus(from.status));
    to.callID = ToText(from.callID);
    to.peerName = ToText(from.peerName);
    to.peerNumber = ToText(from.peerNumber);
    to.peerURI = ToText(from.peerURI);
    to.isIncomingCall = from.isIncomingCall == 1;
    if (from.selfInfo.has_value()) to.selfInfo = FromKRCSIPCallMemberInfo(*from.selfInfo);
    if (from.conferenceInfo.has_value()) to.conferenceInfo = FromKRCSIPCallConferenceInfo(*from.conferenceInfo);
    to.remoteMembers = ConvertAll<SIPCallMemberInfo, KRC::KRCSIPCallMemberInfo>(from.remoteMembers);
    to.elapsedCallTime = from.elapsedCallTime.has_value() ? static_cast<int32_t>(*from.elapsedCallTime) : -1;
    to.relatedCallID = ToText(from.relatedCallID);
    to.transferFrom = ToText(from.transferFrom);
    to.originalPeerUri = ToText(from.originalPeerUri);
    to.peerSpamType =
        static_cast<SIPCallSpamType>(from.peerSpamType.has_value() ? FromKRCSIPCallSpamType(*from.peerSpamType) : 0);
    to.peerAttestLevel = AttestLevel(from.peerAttestLevel);
    if (from.redirectInfo.has_value()) to.redirectInfo = FromKRCSIPCallRedirectInfo(*from.redirectInfo);
    to.isEmergencyCall = from.emergencyCall.has_value();
    if (from.emergencyCall.has_value() && from.emergencyCall->address.has_value()) {
        to.hasEmergencyCallAddress = true;
        to.emergencyCallAddress = FromKRCEmergencyCallAddress(*from.emergencyCall->address);
    }
    return to;
}

CloudPBXServiceInfo FromKRCCloudPBXServiceInfo(const KRC::KRCCloudPBXServiceInfo &from) {
    CloudPBXServiceInfo to;
    to.extension = ToText(from.extension);
    to.companyNumber = ToText(from.companyNumber);
    to.directNumbers = Texts(from.directNumbers);
    to.countryCode = ToText(from.countryCode);
    to.countryName = ToText(from.countryName);
    to.areaCode = ToText(from.areaCode);
    to.callerIDs = ConvertAll<SIPCallerID, KRC::KRCSIPCallerID>(from.callerIDs);
    to.formattedCompanyNumber = ToText(from.formattedCompanyNumber);
    to.formattedDirectNumbers = Texts(from.formattedDirectNumbers);
    if (from.emergencyCall.has_value()) to.emergencyCall = FromKRCEmergencyCall(*from.emergencyCall);
    return to;
}

SIPService FromKRCSIPService(const KRC::KRCSIPService &from) {
    SIPService to;
    to.status = SIPServiceStatus(FromKRCSIPServiceStatus(from.status));
    to.userName = ToText(from.userName);
    to.displayName = ToText(from.displayName);
    to.responseCode = from.responseCode;
    to.responseDescription = ToText(from.responseDescription);
    to.hasCloudPBXServiceInfo = from.cloudPBXServiceInfo.has_value();
    if (to.hasCloudPBXServiceInfo) to.cloudPBXServiceInfo = FromKRCCloudPBXServiceInfo(*from.cloudPBXServiceInfo);
    return to;
}

template <>
SIPCallMemberInfo convert<SIPCallMemberInfo, KRC::KRCSIPCallMemberInfo>(const KRC::KRCSIPCallMemberInfo &from) {
    return FromKRCSIPCallMemberInfo(from);
}
template <> SIPCallerID convert<SIPCallerID, KRC::KRCSIPCallerID>(const KRC::KRCSIPCallerID &from) {
    return FromKRCSIPCallerID(from);
}

} // namespace KRCSDK
