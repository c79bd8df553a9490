#pragma once
// The room's answer to a phone call-out request, and the controller's own device as reported to
// the web service when it registers as a new device.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

struct KRNewDeviceInfo_s {
    Pmx::OptionalField<Pmx::CStringT<char>> device_id;
    Pmx::OptionalField<Pmx::CStringT<char>> app_id;
    Pmx::OptionalField<Pmx::CStringT<char>> device_name;
    Pmx::OptionalField<Pmx::CStringT<char>> os;         // the operating system's name
    Pmx::OptionalField<Pmx::CStringT<char>> os_version; // the operating system's version
    Pmx::OptionalField<int32_t> app_type;
    Pmx::OptionalField<Pmx::CStringT<char>> app_version;
    Pmx::OptionalField<Pmx::CStringT<char>> app_display_version;
    Pmx::OptionalField<Pmx::CStringT<char>> ip;
    Pmx::OptionalField<Pmx::CStringT<char>> serial_number;
    Pmx::OptionalField<Pmx::CStringT<char>> device_type;
    Pmx::OptionalField<int32_t> power;
    Pmx::OptionalField<int32_t> user_type;
    Pmx::OptionalField<Pmx::CStringT<char>> mdm_device_id; // identifier under the device-management system
};

struct KRNewDeviceExtInfo_s {
    Pmx::OptionalField<Pmx::CStringT<char>> device_model;
    Pmx::OptionalField<Pmx::CStringT<char>> rom_device_id;
    Pmx::OptionalField<Pmx::CStringT<char>> rom_version;
    Pmx::OptionalField<Pmx::CStringT<char>> timezone_id;
    Pmx::OptionalField<Pmx::CStringT<char>> app_language;
    Pmx::OptionalField<Pmx::CStringT<char>> sys_language;
};

} // namespace TX_webservice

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
