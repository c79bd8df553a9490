#pragma once
// A camera or microphone record as the room's setting service hands it to the application.

#include "DataUtil/DeviceRecords.h"

inline KRCSDK::Device roomDevice(const char *id, const char *name, bool selected = false, bool multi = false) {
    KRCSDK::Device d;
    d.id = id;
    d.name = name;
    d.isSelected = selected;
    d.isSelectedMultiDevice = multi;
    return d;
}
