/*
 * Commands and queries enter through INDIHelper and return a KRCSDKError, while the room's state
 * reaches the application through a registered INDIHelperSink. Available sources, pinned sources
 * and devices have both a getter and, except for pinned sources, a callback of their own.
 */
#pragma once
// The public NDI output helper of one room and the sink through which the application hears the room's NDI state.

#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/FeatureRecords.h"
#include "DataUtil/ProAVOutputRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// The callbacks are pure virtual, with no empty defaults: an implementing class that omits one
// stays abstract, and a callback added here stops existing sinks from compiling.
class INDIHelperSink {
public:
    virtual ~INDIHelperSink() = default;
    virtual void OnNDIUsageSettingsNotification(const NDIUsageSettings &settings) = 0;
    virtual void OnNDIUsageNotification(const NDIUsageInfo &info) = 0;
    virtual void OnNDIAvailableSourcesNotification(const std::vector<NDISource> &sources) = 0;
    virtual void OnNDIDeviceListNotification(const std::vector<Device> &devices) = 0;
    virtual void OnPersistentNDISourcesNotification(const std::vector<NDIPinnedSource> &sources) = 0;
};

class INDIHelper {
public:
    virtual ~INDIHelper() = default;
    virtual KRCSDKError RegisterSink(INDIHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(INDIHelperSink *sink) = 0;
    virtual KRCSDKError SetNDIResolution(NDIResolution resolution) = 0;
    virtual KRCSDKError SetNDIFrameRate(NDIFrameRate frameRate) = 0;
    virtual KRCSDKError SetNDIEnableInPreMeeting(bool enable) = 0;
    virtual KRCSDKError SetNDIOutputCount(int count) = 0;
    virtual KRCSDKError GetAvailableNDISources(std::vector<NDISource> &sources) = 0;
    virtual KRCSDKError GetNDIPinnedSources(std::vector<NDIPinnedSource> &sources) = 0;
    virtual KRCSDKError PinNDI(const NDISource &source, int ndiIndex) = 0;
    virtual KRCSDKError UnpinNDI(const NDISource &source, int ndiIndex) = 0;
    virtual KRCSDKError GetNDIDeviceList(std::vector<Device> &devices) = 0;
    virtual KRCSDKError AddPersistentNDISource(const NDISource &source, int ndiIndex) = 0;
    // Unlike UnpinNDI, this names the entry by index alone, so the caller needs the index and not
    // the source.
    virtual KRCSDKError RemovePersistentNDISource(int ndiIndex) = 0;
    // Has no output parameter; OnPersistentNDISourcesNotification is the callback that carries the
    // persistent list.
    virtual KRCSDKError ListPersistentNDISources() = 0;
};

} // namespace KRCSDK
