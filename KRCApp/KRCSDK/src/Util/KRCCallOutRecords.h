#pragma once
// The room's answer to a phone call-out request, and how it and the module's new-device records print.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>

#include "webservice/DeviceWebRecords.h"

namespace KRC {

struct KRCPSTNCallOutRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    int32_t isCancel = 0; // the answer is to a cancellation
    int32_t isSwitchToNormalMeeting = 0;
    Pmx::CStringT<char> phoneNumber;
    Pmx::CStringT<char> userName;
};

std::ostream &operator<<(std::ostream &os, const KRCPSTNCallOutRes &r);
std::ostream &operator<<(std::ostream &os, const TX_webservice::KRNewDeviceInfo_s &r);
std::ostream &operator<<(std::ostream &os, const TX_webservice::KRNewDeviceExtInfo_s &r);

} // namespace KRC
