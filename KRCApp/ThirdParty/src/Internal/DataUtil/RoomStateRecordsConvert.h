#pragma once
// Conversions between the public records of DataUtil/RoomStateRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/RoomStateRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCAppSignalingRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCPairedRoomInfoRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCVeritorRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRCSDK {

ScreenLayoutInfo FromKRCScreenLayoutInfo(const KRC::KRCScreenLayoutInfo &from);
ScreenLayoutStatus FromKRCScreenLayoutStatus(const KRC::KRCScreenLayoutStatus &from);
ProAVVideoOverlaySettings FromKRCProAVVideoOverlaySettings(const KRC::KRCProAVVideoOverlaySettings &from);
ProAVUnassignedBehavior FromKRCProAVUnassignedBehavior(const KRC::KRCProAVUnassignedBehavior &from);
KRC::KRCProAVUnassignedBehavior ToKRCProAVUnassignedBehavior(const ProAVUnassignedBehavior &from);
VeritorRequestInfo FromKRCVeritorRequestInfo(const KRC::KRCVeritorRequestInfo &from);
VeritorStatusInfo FromKRCVeritorStatusInfo(const KRC::KRCVeritorStatusInfo &from);
DocsShareSettingsInfo FromKRCDocsShareSettingsInfo(const KRC::KRCDocsShareSettingsInfo &from);
MyVideoSettings FromKRCMyVideoSettings(const KRC::KRCMyVideoSettings &from);
SignalingAppInfo FromKRCSignalingAppInfo(const KRC::KRCSignalingAppInfo &from);
SignalingAppAccessedUser FromKRCSignalingAppAccessedUser(const KRC::KRCSignalingAppAccessedUser &from);
template <> SignalingAppInfo convert<SignalingAppInfo, KRC::KRCSignalingAppInfo>(const KRC::KRCSignalingAppInfo &from);
template <>
SignalingAppAccessedUser
convert<SignalingAppAccessedUser, KRC::KRCSignalingAppAccessedUser>(const KRC::KRCSignalingAppAccessedUser &from);
InterOperabilityInfo FromKRCInterOperabilityInfo(const TX_webservice::KRInterOperabilityInfo_s &from);

} // namespace KRCSDK
