/*
 * Ties together one request object, a table of message handlers keyed by string, a list of weakly
 * held sinks and a pointer to a room session it does not own. Callers ask for actions through the
 * methods returning bool and read state through the getters, while reports enter at OnParseDone
 * and have private handlers of one common shape. The last calibration and boundary notices are
 * members here, handed out by reference. FindCameraInfo takes a scratch record from its caller and
 * returns a pointer, so that record has to live as long as the result is in use.
 */
#pragma once
// The room's core helper for its cameras: sends the camera requests, keeps the camera state the
// room reports in the contexts (and the last calibration and boundary notices itself), answers
// what a camera can do, and tells its sinks. Registered in the room session as "KRCCameraControl".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "Request/KRCRequestCameraControl.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

// Forward declarations are enough because this header uses these types through pointers. A source
// file that calls into one of them has to include its full definition.
class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
class KRCMeetingContext;

// Copying is deleted below, so the sink list and the stored notices exist once per helper and
// cannot drift apart between two copies.
class KRCCameraControlHelper : public IKRCCameraControlHelper, public EnableCreate<KRCCameraControlHelper> {
public:
    // The constructor is public but asks for a tag type nested in EnableCreate, so code without
    // access to that tag cannot build the object directly.
    KRCCameraControlHelper(EnableCreate<KRCCameraControlHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCCameraControlHelper() override;
    KRCCameraControlHelper(const KRCCameraControlHelper &) = delete;
    KRCCameraControlHelper &operator=(const KRCCameraControlHelper &) = delete;

    // IKRCRoomService
    void CleanupPreMeetingData() override;

    // IKRCCameraControlHelper
    void AddSink(std::weak_ptr<IKRCCameraControlHelperSink> sink) override;
    // The device id is a pointer here, so a caller can pass null for "no id given". The preset
    // calls below take a reference and can express that with an empty text at best.
    bool MirrorOwnVideo(int mirrored, KRCCameraControlType controlType, const Text *deviceID,
                        const Text &companionKRID) override;
    bool SetCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName, const Text &deviceAlias,
                         const Text &companionKRID) override;
    bool GoToCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName, const Text &deviceAlias,
                          const Text &companionKRID) override;
    bool NameCameraPreset(unsigned int index, const Text &name, const Text &deviceId, const Text &deviceName,
                          const Text &deviceAlias, const Text &companionKRID) override;
    bool SetCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                  const Text &deviceAlias, const Text &companionKRID) override;
    bool CancelCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                     const Text &deviceAlias, const Text &companionKRID) override;
    bool GetCameraIntelligentStatus(const Text &companionKRID) override;
    // As in MirrorOwnVideo, the id may be absent. MatchesMainCamera takes the same pointer form
    // and counts null and empty alike as the main camera.
    bool ChangeSmartCameraMode(KRCSmartCameraMask mode, const Text *deviceID, const Text &companionKRID) override;
    bool DirectorCalibrate(KRCCalibrationAction action, const KRCDirectorCalibrationInfo &info,
                           const KRCIDCameraBoundaryAdjustInfo &adjustment) override;
    bool ControlCamera(int userId, const Text &deviceID, KRCCameraControlAction action, KRCCameraControlState state,
                       int accept, KRCCameraControlType controlType, const Text &companionKRID) override;
    bool UpdatePanTilt(unsigned int speedPercentage, const Text &deviceID, KRCCameraControlType controlType,
                       const Text &companionKRID) override;
    bool SwitchCamera() override;
    bool SwitchToCamera(const KRCDevice &device) override;
    bool SwitchCameraForUser(int userId) override;
    bool EnableSpeakerSwitching(int enable) override;
    bool OpenMultipleCamera(const Text &deviceID, int open, const Text &companionKRID) override;
    // Both flags are plain ints standing side by side, so swapping them still compiles. Check the
    // order at the call site.
    bool EnableCompanionKRCamera(int enable, int isManuallySet, const Text &companionKRID) override;
    bool ConfigCameraBoundary(KRCCameraBoundaryAction action, const Text &deviceID, KRCCameraBoundaryAdjustField field,
                              int value) override;
    bool UpdateBoundary(const KRCSmartCameraMode &mode, const Text &deviceID) override;

    // The yes-or-no questions return int, not bool. With `override` on them, a change of type or
    // parameters must be made in the interface too, or the build fails.
    int IsCameraVideoMirrored(const Text &deviceID, const Text &companionKRID) override;
    int CanCameraBeControlled(const Text &deviceID, const Text &companionKRID) override;
    int CanCameraControlPanTiltSpeed(const Text &deviceID, const Text &companionKRID) override;
    int CanSwitchCamera() override;
    // This returns a reference, whereas GetUserCameraControlStatus below returns a value. Copy the
    // result here if it must stay unchanged while new reports come in.
    const KRCCameraSharingStatus &GetCameraSharingStatus() override;
    KRCCameraControlStatus GetUserCameraControlStatus(int userId) override;
    int IsMainCamera(const Text &deviceID) override;
    int IsActiveCamera(const Text &deviceID, const Text &companionKRID) override;
    int IsSupportedCameraCalibration() override;
    std::vector<KRCDevice> GetIntelligentDirectorCameras() override;
    // The caller gets a reference to the member itself: it shows later changes and ends with the
    // helper. Test the optional before reading it, since it is empty until a notice has been
    // stored.
    const Pmx::OptionalField<KRCDirectorCalibrationNot> &GetDirectorCalibrationNot() override {
        return m_directorCalibrationNot;
    }
    int CanDirectorCalibrationCameraBeControlled(const Text &deviceID) override;
    int IsSupportedCameraBoundary() override;
    // Unlike the calibration notice this one is not optional, so its type alone does not tell a
    // caller whether a notice has arrived.
    const KRCCameraBoundaryNot &GetCameraBoundaryConfigurationNoti() override { return m_cameraBoundaryNot; }
    int CanCameraBoundaryCameraBeControlled(const Text &deviceID) override;
    int IsBoundaryEnabledInTheSmartCameraMode(KRCSmartCameraMask mask) override;
    int IsCameraControlEnableInKaloMeeting() override;
    int IsCameraControlEnableInIntegrationMeeting() override;
    int IsCanDoPreset(const Text &deviceID, const Text &companionKRID) override;
    int GetCompanionKRCameraNumber(const Text &companionKRID) override;
    // The result is a raw pointer, so test it for null before use.
    const KRCDevice *GetCamera(const Text &deviceID, const Text &companionKRID) override;
    int CanChangeCameraModeOrCameraPresetInBYODMode(const Text &deviceID) override;

    // Public because the notification comes from outside the class, while the handlers for the
    // messages stay private.
    void OnParseDone(KRCNotification *notification);
    // The room session's current state stores.
    KRCMeetingContext *GetMeetingContext() const;
    KRCPreMeetingContext *GetPreMeetingContext() const;

private:
    using Handler = void (KRCCameraControlHelper::*)(const KRCMessage *);
    // Every handler in this group takes one const message pointer and returns nothing. That
    // matches the Handler alias, which is what lets a single map hold them all.
    void HandleUpdatedCameraPresetNot(const KRCMessage *message);
    void HandleMirrorSelfVideoResponse(const KRCMessage *message);
    void HandleDirectorCalibrationNot(const KRCMessage *message);
    void HandleCameraBoundaryNot(const KRCMessage *message);
    void HandleCameraControl(const KRCMessage *message);
    void HandleCameraControlNoti(const KRCMessage *message);
    void HandleCameraControlResp(const KRCMessage *message);
    void HandleRemoteCameraControlStatusNot(const KRCMessage *message);
    void HandleCameraIntelligentVavuNot(const KRCMessage *message);
    void HandleTreatedCameraControlRequestNot(const KRCMessage *message);
    void HandleSpeakerSwitching(const KRCMessage *message);
    void HandleSpeakerSwitchingNoti(const KRCMessage *message);
    void HandleSpeakerSwitchingResp(const KRCMessage *message);
    void HandleUpdateBoundaryNot(const KRCMessage *message);

    // The main camera matches an absent or empty id, or the main camera control info's id.
    bool MatchesMainCamera(const Text *deviceID) const;
    // The camera's control data: the current camera's fields of the device infos, a companion
    // room's main camera, or the first matching entry of a multi-camera list; null when unknown. A companion
    // room listed more than once is searched in its first entry only, or in all of them with `everyCompanionEntry`.
    const KRCCameraControlInfo *FindCameraInfo(const Text &deviceID, const Text &companionKRID,
                                               KRCCameraControlInfo &currentScratch,
                                               bool everyCompanionEntry = false) const;

    // The values are pointers to member functions, not bound calls, so an entry has to be invoked
    // on a helper object.
    std::map<std::string, Handler> m_handlers;
    KRCRequestCameraControl m_request;
    // Weak pointers keep no sink alive, so an entry may have expired and has to be locked before
    // it is called.
    std::vector<std::weak_ptr<IKRCCameraControlHelperSink>> m_sinks;
    // Null is a possible value, so code that goes through the session has to test it first.
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
    // The optional keeps "no notice yet" apart from a notice whose fields happen to hold default
    // values.
    Pmx::OptionalField<KRCDirectorCalibrationNot> m_directorCalibrationNot;
    KRCCameraBoundaryNot m_cameraBoundaryNot;
};

} // namespace KRC
