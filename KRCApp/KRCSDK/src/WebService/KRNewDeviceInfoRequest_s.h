#pragma once
// The new-device request that the common service builds and the application fills: the device's
// identity and its further details, with the operation the web is asked to perform.

#include <cstdint>

#include "Util/KRCCallOutRecords.h"

namespace TX_webservice {

enum KRNewDeviceInfoOpType : int32_t {
    KRNewDeviceInfoOpType_None = 0,
    KRNewDeviceInfoOpType_Update = 1,
};

struct KRNewDeviceInfoRequest_s {
    int32_t present = 0; // 1 once built for a report
    KRNewDeviceInfoOpType opType = KRNewDeviceInfoOpType_None;
    KRNewDeviceInfo_s info;
    KRNewDeviceExtInfo_s extInfo;
};

} // namespace TX_webservice
