#pragma once
// Conversions between the public records of DataUtil/BYODRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/BYODRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCBYODRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRCSDK {

// From the state record alone: the tri-states are 0 where the room gave no value.
BYODInfo FromKRCBYODInfo(const KRC::KRCBYODInfo &from);
// The report adds what the helper learnt from the room's notices: the camera and which values were reported.
BYODInfo FromKRCBYODInfo(const KRC::KRCBYODInfo &from, const KRC::KRCBYODReport &report);
BYODModeRes FromKRCBYODModeRes(const KRC::KRCBYODModeRes &from);

} // namespace KRCSDK
