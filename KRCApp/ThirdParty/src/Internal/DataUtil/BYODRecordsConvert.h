#pragma once
// Conversions between the public records of DataUtil/BYODRecords.h and the core records they mirror;
// internal to the SDK.

#include "DataUtil/BYODRecords.h"
#include "Internal/DataUtil/ConvertHelper.h"
#include "Util/KRCBYODRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRCSDK {

// The tri-states are 0 where the room gave no value.
BYODInfo FromKRCBYODInfo(const KRC::KRCBYODInfo &from);
BYODModeRes FromKRCBYODModeRes(const KRC::KRCBYODModeRes &from);

} // namespace KRCSDK
