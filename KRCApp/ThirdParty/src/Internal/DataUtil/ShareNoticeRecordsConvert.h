#pragma once
// Conversions from the core records of the room's sharing notices (incoming shares, the whiteboard device's sharing
// state, the local presentation's meeting) to the public records the share helper's sink receives; internal to the
// SDK.

#include "ServiceComponents/IMeetingShareHelper.h"
#include "Util/KRCMeetingCallRecords.h"
#include "Util/KRCShareNoticeRecords.h"
#include "Util/KRCSharingRecords.h"

namespace KRCSDK {

// A share from the meeting: current share type 7 while the room's own share is annotated, else 6; no audio flags.
IncomingMeetingShareNot FromKRCIncomingMeetingShare(const KRC::KRCIncomingMeetingShare &from);
// A share arriving while the room shares: the room's own share type, 1 to 5 (anything else 0).
IncomingMeetingShareNot FromKRCSwitchToIncomingShareNot(const KRC::KRCSwitchToIncomingShareNot &from);
KRWSharingStatus FromKRCKRWSharingStatus(const KRC::KRCKRWSharingStatus &from);
StartLocalPresentMeetingNot FromKRCStartLocalPresentMeetingNOT(const KRC::KRCStartLocalPresentMeetingNOT &from);

} // namespace KRCSDK
