#pragma once
// Conversions between the public records of DataUtil/MeetingRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/MeetingRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCMeetingItem.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCThirdPartyMeeting.h"
#include "Util/KRCWebinarRecords.h"

namespace KRCSDK {

ThirdPartyMeeting FromKRCThirdPartyMeeting(const KRC::KRCThirdPartyMeeting &from);
MeetingItem FromKRCMeetingItem(const Pmx::CStringT<char> &roomId, const KRC::KRCMeetingItem &from);
MeetingInfo FromKRCMeetingInfo(const KRC::KRCMeetingInfo &from);
MeetingQueryInfo FromKRCMeetingQueryInfo(const KRC::KRCMeetingQueryInfo &from);
BackstageInfo FromKRCBackstageInfo(const KRC::KRCBackstageInfo &from);
SignalingAppList FromKRCSignalingAppList(const KRC::KRCSignalingAppList &from);
SignalingAppAccessedUserList FromKRCSignalingAppAccessedUserList(const KRC::KRCSignalingAppAccessedUserList &from);
SignalingAppPermissionLink FromKRCSignalingAppPermissionLink(const KRC::KRCSignalingAppPermissionLink &from);

} // namespace KRCSDK
