#pragma once
// The third-party controller's device identity, sent with the token exchange and the device
// report and removal (twelve texts, in the order of the web's device record).

#include <pmx/CStringT.h>

namespace kWebService_Biz {

struct KRCSDKForThirdPartyDeviceInfo {
    Pmx::CStringT<char> device_id;
    Pmx::CStringT<char> manufacturer;
    Pmx::CStringT<char> model;
    Pmx::CStringT<char> serial_number;
    Pmx::CStringT<char> mac_addr;
    Pmx::CStringT<char> device_ip;
    Pmx::CStringT<char> firmware_version;
    Pmx::CStringT<char> app_name;
    Pmx::CStringT<char> app_version;
    Pmx::CStringT<char> app_developer;
    Pmx::CStringT<char> app_contact;
    Pmx::CStringT<char> sdk_version;
};

} // namespace kWebService_Biz
