#pragma once
// The third-party controller's device identity, sent with the token exchange and the device
// report and removal (twelve texts, in the order of the web's device record).

#include <pmx/CStringT.h>

namespace kWebService_Biz {

struct KRCSDKForThirdPartyDeviceInfo {
    Pmx::CStringT<char> deviceId;
    Pmx::CStringT<char> manufacturer;
    Pmx::CStringT<char> model;
    Pmx::CStringT<char> serialNumber;
    Pmx::CStringT<char> macAddress;
    Pmx::CStringT<char> ipAddress;
    Pmx::CStringT<char> firmwareVersion;
    Pmx::CStringT<char> appName;
    Pmx::CStringT<char> appVersion;
    Pmx::CStringT<char> appDeveloper;
    Pmx::CStringT<char> appContact;
    Pmx::CStringT<char> sdkVersion;
};

} // namespace kWebService_Biz
