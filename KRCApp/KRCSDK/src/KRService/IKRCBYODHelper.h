#pragma once
// The room's core bring-your-own-device helper ("KRCBYOD") as the public layer uses it.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCBYODRecords.h"
#include "Util/KRCCameraControlEnums.h"

namespace KRC {

class IKRCBYODHelperSink {
public:
    virtual ~IKRCBYODHelperSink() = default;
    virtual void OnBYODModeInfoNotification(const KRCBYODModeNot & /*byodNot*/) {}
    virtual void OnBYODModeResponse(const KRCBYODModeRes & /*response*/) {}
};

class IKRCBYODHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCBYODHelperSink> sink) = 0;
    // Each true when the request was handed to the room session.
    virtual bool ActiveBYODMode(int agreeToActiveBYODMode, int agreeToHDMI) = 0;
    virtual bool SetBYODCameraControl(KRCCameraControlAction action, KRCCameraControlState state) = 0;
    virtual bool SetBYODAutoFramingOn(int on) = 0;
    virtual bool SetBYODMicroPhoneMuted(int muted) = 0;
    virtual bool SetBYODSpeakerVolume(int volume) = 0;
    virtual bool EnterOrExitBYODMode(int enter) = 0;
    virtual bool MakeEmergencyCallInBYODMode() = 0;
};

} // namespace KRC
