#pragma once
// The public bring-your-own-device helper of one room: agree to the mode or to an HDMI share, enter and leave it by
// hand, control the camera, auto framing, microphone and speaker while it is active, and ask for an emergency call.

#include "DataUtil/BYODRecords.h"
#include "KRCSDKError.h"
#include "ServiceComponents/ICameraControlHelper.h"

namespace KRCSDK {

// Every callback has an empty default, so an application overrides only what it needs.
class IBYODHelperSink {
public:
    virtual ~IBYODHelperSink() = default;
    virtual void OnBYODInfoChanged(const BYODInfo & /*info*/) {}
    virtual void OnBYODModeResponse(const BYODModeRes & /*response*/) {}
    virtual void OnBYODModeInfoNotification(bool /*isFromEmergencyCall*/) {}
};

class IBYODHelper {
public:
    virtual ~IBYODHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IBYODHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IBYODHelperSink *sink) = 0;
    virtual KRCSDKError ActiveBYODMode() = 0;
    virtual KRCSDKError ActiveHDMIShare() = 0;
    virtual KRCSDKError DeactivateBYOD() = 0;
    virtual KRCSDKError SetBYODCameraControl(CameraControlAction action, CameraControlType type) = 0;
    virtual KRCSDKError SetBYODAutoFramingOn(bool autoFramingOn) = 0;
    virtual KRCSDKError SetBYODMicrophoneMuted(bool muted) = 0;
    virtual KRCSDKError SetBYODSpeakerVolume(int volume) = 0;
    virtual KRCSDKError MakeEmergencyCallInBYODMode() = 0;
};

} // namespace KRCSDK
