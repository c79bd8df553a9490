#pragma once
// Bring-your-own-device commands: agree to the mode and to HDMI, move the camera, auto framing,
// microphone mute, speaker volume, enter or leave the mode, emergency call.

#include "Request/KRCRequest.h"
#include "Util/KRCCameraControlEnums.h"

namespace KRC {

class KRCRequestBYOD : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // Each given value fills its field; a null pointer leaves it out. The camera moves only when
    // both its action and its state are given; an action or state out of range sends nothing.
    bool RequestBYODMode(const int *agreeToActive, const int *agreeToHDMI, const KRCCameraControlAction *action,
                         const KRCCameraControlState *state, const int *autoFramingOn, const int *microphoneMuted,
                         const int *speakerVolume, const KRCBYODManualOperate *manualOperate);

    bool ActiveBYODMode(int agreeToActive, int agreeToHDMI);
    bool SetBYODCameraControl(KRCCameraControlAction action, KRCCameraControlState state);
    bool SetBYODAutoFramingOn(int on);
    bool SetBYODMicroPhoneMuted(int muted);
    bool SetBYODSpeakerVolume(int volume);
    bool EnterOrExitBYODMode(int enter);
    bool MakeEmergencyCallInBYODMode();
};

} // namespace KRC
