#pragma once
// Records of the module's device operations beside the features query: the new-device report
// (UpdateNewDeviceInfo), its authorisation answer, and feature data (SetFeatureData). Header-only.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

// The controller's own device as reported to the web service when it registers as a new device.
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

enum KRNewDeviceInfoOpType : int32_t {
    KRNewDeviceInfoOpType_None = 0,
    KRNewDeviceInfoOpType_Update = 1,
};

// The new-device report: the operation asked of the web, the device's identity and its further details.
struct KRNewDeviceInfoRequest_s {
    int32_t present = 0; // 1 once built for a report
    KRNewDeviceInfoOpType opType = KRNewDeviceInfoOpType_None;
    KRNewDeviceInfo_s info;
    KRNewDeviceExtInfo_s extInfo;
};

// What the new-device answer says about the NWS access token; the token itself stays in the module
// (ITXWebServiceAPI::GetNwsAccessToken).
struct KRNwsAuthResponse_s {
    bool tokenReceived = false;
    int64_t expiresInSeconds = 0;
};

struct KRFeatureDataItem_s {
    Pmx::OptionalField<Pmx::CStringT<char>> featureId;
    Pmx::OptionalField<Pmx::CStringT<char>> value;
};

struct KRFeatureDataRequest_s {
    std::vector<KRFeatureDataItem_s> items;
};

} // namespace TX_webservice
