#pragma once
// An NDI source as the room reports it on one of its outputs (live or kept for its meetings).

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"

inline KRCSDK::NDIPinnedSource ndiSource(int channel, int type, int id = 0, int number = 0) {
    KRCSDK::NDIPinnedSource s;
    s.ndiIndex = channel;
    s.type = KRCSDK::NDISourceType(type);
    s.sourceID = id;
    s.sourceTypeIndex = number;
    return s;
}
