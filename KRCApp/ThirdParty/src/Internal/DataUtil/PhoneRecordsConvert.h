#pragma once
// Conversions between the public records of DataUtil/PhoneRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/PhoneRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCSIPRecords.h"

namespace KRCSDK {

SIPCallMemberInfo FromKRCSIPCallMemberInfo(const KRC::KRCSIPCallMemberInfo &from);
SIPCallConferenceInfo FromKRCSIPCallConferenceInfo(const KRC::KRCSIPCallConferenceInfo &from);
SIPCallRedirectInfo FromKRCSIPCallRedirectInfo(const KRC::KRCSIPCallRedirectInfo &from);
SIPCallTransferInfo FromKRCSIPCallTransferInfo(const KRC::KRCSIPCallTransferInfo &from);
KRC::KRCSIPCallTransferInfo ToKRCSIPCallTransferInfo(const SIPCallTransferInfo &from);
SIPCallerID FromKRCSIPCallerID(const KRC::KRCSIPCallerID &from);
EmergencyCallAddress FromKRCEmergencyCallAddress(const KRC::KRCEmergencyCallAddress &from);
EmergencyCall FromKRCEmergencyCall(const KRC::KRCEmergencyCall &from);
SIPCallInfo FromKRCSIPCallInfo(const KRC::KRCSIPCallInfo &from);
CloudPBXServiceInfo FromKRCCloudPBXServiceInfo(const KRC::KRCCloudPBXServiceInfo &from);
SIPService FromKRCSIPService(const KRC::KRCSIPService &from);
template <>
SIPCallMemberInfo convert<SIPCallMemberInfo, KRC::KRCSIPCallMemberInfo>(const KRC::KRCSIPCallMemberInfo &from);
template <> SIPCallerID convert<SIPCallerID, KRC::KRCSIPCallerID>(const KRC::KRCSIPCallerID &from);

} // namespace KRCSDK
