#pragma once
// The public HWIO helper of one room (hardware video and audio inputs and outputs) and the sink through which the
// application hears the room's HWIO answers, device updates and the service's availability.

#include "DataUtil/HWIORecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

class IHWIOHelperSink {
public:
    virtual ~IHWIOHelperSink() = default;
    virtual void OnHWIOListDevicesResult(int result, const HWIOInfo &info) = 0;
    virtual void OnHWIOConfigureDeviceResult(int result, const HWIODeviceConfiguration &configuration) = 0;
    virtual void OnHWIOAssignDeviceResult(int result, const HWIOAssignDeviceInfo &info) = 0;
    virtual void OnHWIODeviceUpdated(const HWIODeviceUpdate &update) = 0;
    virtual void OnHWIOServiceStatusUpdated(bool available) = 0;
    virtual void OnHWIOSetVideoConvertPreferenceResult(int result, const HWIOVideoConvertPreference &preference) = 0;
};

class IHWIOHelper {
public:
    virtual ~IHWIOHelper() = default;
    virtual KRCSDKError RegisterSink(IHWIOHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IHWIOHelperSink *sink) = 0;
    virtual KRCSDKError ListHWIODevices() = 0;
    virtual KRCSDKError ConfigureHWIODevice(const HWIODeviceConfiguration &configuration) = 0;
    virtual KRCSDKError AssignHWIODevice(const HWIOAssignDeviceInfo &info) = 0;
    virtual KRCSDKError IsHWIOServiceAvailable(bool &available) = 0;
    virtual KRCSDKError SetHWIOVideoConvertPreference(const HWIOVideoConvertPreference &preference) = 0;
};

} // namespace KRCSDK
