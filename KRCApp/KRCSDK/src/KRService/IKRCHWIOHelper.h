#pragma once
// The room's HWIO (capture and playout cards) operations as the public layer calls them.

#include <memory>

#include "KRService/IKRCHWIOHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCHWIOHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCHWIOHelperSink> sink) = 0;
    // Each request returns true when it was handed to the room session.
    virtual bool HWIOListDevices() = 0;
    virtual bool HWIOConfigureDevice(const KRCHWIODeviceConfiguration &configuration) = 0;
    virtual bool HWIOAssignDevice(const KRCHWIOAssignDeviceInfo &info) = 0;
    // From the pre-meeting context: a status is stored, the service is available and allowed.
    virtual bool IsHWIOServiceAvailable() = 0;
    virtual bool HWIOSetVideoConvertPreference(const KRCHWIOVideoConvertPreference &preference) = 0;
};

} // namespace KRC
