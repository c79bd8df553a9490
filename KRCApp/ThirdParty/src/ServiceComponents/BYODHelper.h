#pragma once
// The bring-your-own-device helper of one room: created by its owner through the helper base with the room ID,
// initialised once. It keeps no BYOD state of its own: every operation reads the room's BYOD info at the moment of the
// call, every callback converts what the core hands over.

#include "Internal/CoreCommand.h"

#include <memory>
#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCBYODHelper.h"
#include "ServiceComponents/IBYODHelper.h"
#include "Utils.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CBYODHelper : public IBYODHelper, public KRC::IKRCBYODHelperSink, public KRCSDKHelperBase<CBYODHelper> {
public:
    // Named after the application's centre until Initialize names it after the class.
    CBYODHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {
        m_className = "KRCAppDefaultKaloRoomService";
    }
    ~CBYODHelper() override = default;

    void Initialize() override;

    KRCSDKError RegisterSink(IBYODHelperSink *sink) override;
    KRCSDKError DeregisterSink(IBYODHelperSink *sink) override;
    KRCSDKError ActiveBYODMode() override;
    KRCSDKError ActiveHDMIShare() override;
    KRCSDKError DeactivateBYOD() override;
    KRCSDKError SetBYODCameraControl(CameraControlAction action, CameraControlType type) override;
    KRCSDKError SetBYODAutoFramingOn(bool autoFramingOn) override;
    KRCSDKError SetBYODMicrophoneMuted(bool muted) override;
    KRCSDKError SetBYODSpeakerVolume(int volume) override;
    KRCSDKError MakeEmergencyCallInBYODMode() override;

    void OnBYODModeInfoNotification(const KRC::KRCBYODModeNot &notification) override;
    void OnBYODModeResponse(const KRC::KRCBYODModeRes &response) override;
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    std::shared_ptr<KRC::IKRCBYODHelper> GetKRCBYODHelper() const;
    // The room's BYOD info from the pre-meeting context; absent until the room has reported it.
    Pmx::OptionalField<KRC::KRCBYODInfo> GetBYODInfo() const;

    std::vector<IBYODHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
