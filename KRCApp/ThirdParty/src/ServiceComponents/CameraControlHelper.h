/*
 * Carries camera commands from callers down to a room's core helper, and carries the core's
 * reports back up to a list of registered sinks. Each public operation answers with a KRCSDKError
 * at once, while an outcome that arrives later comes in through the core sink callbacks or the
 * notification handler. Commands share one private route that runs the API checks before the core
 * call, and reports share one fan-out over the sink list. That list is the state joining both
 * directions, so a sink has to be registered before the report it wants to hear.
 */
#pragma once
// The public camera control helper of one room. Its owner (the room's meeting service) builds it
// with CreateHelper(roomID), which runs Initialize() once; it registers with the room's core camera
// helper and observes the room's multi-camera state, both weakly, and never deregisters.

#include "Internal/CoreCommand.h"

#include <memory>
#include <string>
#include <vector>

#include <pmx/CStringT.h>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "Utils.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

// The three bases give the object its two faces and its life cycle: the interface callers use, the
// sink interface the core helper calls into, and the per-room creation with its weak pointer to
// itself. A new core report therefore needs an override here as well as a matching call on
// ICameraControlHelperSink.
class CCameraControlHelper : public ICameraControlHelper,
                             public KRC::IKRCCameraControlHelperSink,
                             public KRCSDKHelperBase<CCameraControlHelper> {
public:
    // Only passes the key and room on. Registration cannot happen here, because a weak pointer to
    // this object is not available until a shared_ptr owns it; that is why Initialize() is a
    // separate step.
    CCameraControlHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CCameraControlHelper() override = default;

    void Initialize() override;

    // ICameraControlHelper
    KRCSDKError RegisterSink(ICameraControlHelperSink *sink) override;
    KRCSDKError DeregisterSink(ICameraControlHelperSink *sink) override;
    KRCSDKError EnableCompanionKRCamera(bool enable, bool isManuallySet, const std::string &companionKRID) override;
    KRCSDKError ControlLocalCamera(const std::string &deviceID, CameraControlAction action, CameraControlType type,
                                   const std::string &companionKRID) override;
    KRCSDKError ControlShareCamera(const std::string &deviceID, CameraControlAction action,
                                   CameraControlType type) override;
    KRCSDKError ControlUserCamera(int userId, CameraControlAction action, CameraControlType type) override;
    KRCSDKError RespondRemoteCameraControlFromUser(int userId, bool accept) override;
    KRCSDKError UpdateLocalCameraPanTilt(unsigned int speedPercentage, const std::string &deviceID,
                                         const std::string &companionKRID) override;
    KRCSDKError UpdateShareCameraPanTilt(unsigned int speedPercentage, const std::string &deviceID) override;
    KRCSDKError MirrorLocalVideo(bool mirrored, const std::string &deviceID, const std::string &companionKRID) override;
    KRCSDKError MirrorShareVideo(bool mirrored, const std::string &deviceID) override;
    KRCSDKError SetCameraPreset(unsigned int index, const std::string &deviceId,
                                const std::string &companionKRID) override;
    KRCSDKError GoToCameraPreset(unsigned int index, const std::string &deviceId,
                                 const std::string &companionKRID) override;
    KRCSDKError NameCameraPreset(unsigned int index, const std::string &name, const std::string &deviceId,
                                 const std::string &companionKRID) override;
    KRCSDKError SetCameraDefaultPosition(unsigned int index, const std::string &deviceId,
                                         const std::string &companionKRID) override;
    KRCSDKError CancelCameraDefaultPosition(unsigned int index, const std::string &deviceId,
                                            const std::string &companionKRID) override;
    KRCSDKError EnableSpeakerSwitching(bool enable) override;
    KRCSDKError SwitchCamera() override;
    KRCSDKError SwitchToCamera(const Device &camera) override;
    KRCSDKError SwitchUserCamera(int userId) override;
    KRCSDKError GetCameraIntelligentStatus(const std::string &companionKRID) override;
    KRCSDKError ChangeSmartCameraMode(SmartCameraMask mode, const std::string &deviceID,
                                      const std::string &companionKRID) override;
    KRCSDKError CanEnableCameraBoundaryInCurrentSmartCameraMode(bool &canEnable) override;
    KRCSDKError EnableCameraBoundaryInCurrentSmartCameraMode(bool isEnable) override;
    KRCSDKError OpenMultipleCamera(const std::string &deviceID, bool open, const std::string &companionKRID) override;

    // KRC::IKRCCameraControlHelperSink
    void OnMirrorVideoResult(const KRC::KRCMirrorSelfVideoRes &res) override;
    void OnUpdateCameraPresetInfo(const Pmx::OptionalField<KRC::KRCCameraPresetInfo> &info) override;
    void OnFarEndCameraControlNotification(const KRC::KRCFarEndCameraControlNot &note) override;
    void OnCameraPanTiltResult(const KRC::KRCCameraPanTiltResult &res) override;
    void OnCameraControlResult(const KRC::KRCCameraControlResult &res) override;
    void OnUpdateMeetingUserCameraControlStatus(const KRC::KRCFarEndCameraControlStatusNot &note) override;
    void OnUpdateCameraIntelligentVavuNotification(const KRC::KRCCameraIntelligentVavuNot &note) override;
    void OnTreatedCameraControlRequestNotification(const KRC::KRCTreatedCameraControlRequestNot &note) override;
    void OnUpdateSpeakerSwitchingSettingsNotification(const KRC::KRCSpeakerSwitchingSettingNot &note) override;
    void OnEnableSpeakerSwitchingResult(const KRC::KRCSpeakerSwitchingRes &res) override;

    // The room's multi-camera state changes ("kvo" + the field name).
    void OnNotificationReceived(KRC::KRCNotification *notification);

    // Accepts types 0 and 1 only; type 2 or -1 gives false.
    static bool IsControllingPTZ(int type) { return type == 0 || type == 1; }
    // The move range 0 to 3 and the Vavu pair 4 and 5 do not overlap, so an action belongs to at
    // most one group. Action 3 is a move, 4 is not, and 6 or -1 is in neither group, so a caller
    // must not treat "not a move" as "Vavu".
    static bool IsMoveAction(int action) { return action >= 0 && action <= 3; }
    static bool IsVavuAction(int action) { return action == 4 || action == 5; }

private:
    // The result is weak, so it has to be locked and tested before each use; the core helper may
    // be gone even if an earlier call found it.
    std::weak_ptr<KRC::IKRCCameraControlHelper> GetKRCCameraControlHelper() const;
    void AddSink(ICameraControlHelperSink *sink);
    void RemoveSink(ICameraControlHelperSink *sink);
    // Linear search: the sink's position in the list, or the end of the list.
    std::vector<ICameraControlHelperSink *>::const_iterator FindSink(ICameraControlHelperSink *sink) const;
    template <typename Fn> void CallSinks(Fn &&fn) const {
        // The loop runs over a copy because a sink may register or deregister from inside its
        // callback, which would invalidate iterators into m_sinks. A sink added during a round is
        // first called in the next one.
        const std::vector<ICameraControlHelperSink *> copy = m_sinks;
        for (ICameraControlHelperSink *sink : copy)
            if (sink) fn(*sink);
    }
    // RunChecks with this helper's class name, then the core call: 0 when it was handed over.
    KRCSDKError Frame(const char *api, uint64_t mask, const APICheckFunction &check, const std::function<bool()> &call);
    // Shared by the preset operations, which all take an index, a device and a companion ID. The
    // name is a pointer because only NameCameraPreset has one to give; the others have no name
    // argument at all.
    KRCSDKError PresetCommand(const char *api, unsigned int index, const std::string *name, const std::string &deviceId,
                              const std::string &companionKRID);
    int GetCameraSmartModeCapability(const Pmx::CStringT<char> &deviceId, const Pmx::CStringT<char> &companionKRID);
    // Differs from the public overload only by its missing argument: this one returns the answer
    // itself, while the public one writes it to canEnable and returns an error code. Calling with
    // the wrong argument list silently picks the other.
    bool CanEnableCameraBoundaryInCurrentSmartCameraMode();

    // Raw pointers, so a sink's owner must deregister it before destroying it.
    std::vector<ICameraControlHelperSink *> m_sinks; // not owned
};

} // namespace KRCSDK
