/*
 * Turns camera commands into room requests, answers camera questions from the room's cached state,
 * and folds the room's camera messages into that state before telling the sinks. Commands go
 * straight to the request object, and answers come back later through the notification center,
 * where OnParseDone picks a handler by event name. Queries read the pre-meeting or meeting context
 * afresh on each call and fall back to zero, null or an empty value when the context is absent.
 * Two notices, director calibration and camera boundary, are kept in the helper itself until the
 * next one arrives or CleanupPreMeetingData clears them.
 */
#include "KRService/KRCCameraControlHelper.h"

#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSinkList.h"

namespace KRC {

// The handler table is filled before the observer is registered, so a message that arrives right
// after registration already finds its handler.
KRCCameraControlHelper::KRCCameraControlHelper(EnableCreate<KRCCameraControlHelper>::Private,
                                               KRCKaloRoomsService *roomsService)
    : m_pKaloRoomsService(roomsService) {
    // The key is the event's name, the same string OnParseDone looks up from the message. An event
    // that comes both as a notification and as a response has one entry here, and its handler
    // splits the two by message type.
    m_handlers.emplace(KRCEventKey(KRCPtEventUpdatedCameraPreset).name,
                       &KRCCameraControlHelper::HandleUpdatedCameraPresetNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventMirrorSelfVideo).name,
                       &KRCCameraControlHelper::HandleMirrorSelfVideoResponse);
    m_handlers.emplace(KRCEventKey(KRCPtEventDirectorCalibration).name,
                       &KRCCameraControlHelper::HandleDirectorCalibrationNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCameraBoundary).name, &KRCCameraControlHelper::HandleCameraBoundaryNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventCameraControl).name, &KRCCameraControlHelper::HandleCameraControl);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventRemoteCameraControlStatus).name,
                       &KRCCameraControlHelper::HandleRemoteCameraControlStatusNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventCameraIntelligentVavu).name,
                       &KRCCameraControlHelper::HandleCameraIntelligentVavuNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventTreatedCameraControlRequest).name,
                       &KRCCameraControlHelper::HandleTreatedCameraControlRequestNot);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventSpeakerSwitchingSetting).name,
                       &KRCCameraControlHelper::HandleSpeakerSwitching);
    m_handlers.emplace(KRCEventKey(KRCMeetingEventUpdateBoundary).name,
                       &KRCCameraControlHelper::HandleUpdateBoundaryNot);
    KRC_LINE(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService);
    // Without a service the helper still works as an object: no observer or request sink is set,
    // both context getters return null, and the queries give their fallback values.
    if (!m_pKaloRoomsService) return;
    // The callback captures a raw this, so the registration must not outlive the helper; the
    // destructor removes it.
    m_pKaloRoomsService->GetNotificationCenter()->AddObserver(KRCChannel::kCameraControl, this,
                                                              [this](KRCNotification *n) { OnParseDone(n); });
    m_request.SetRequestSink(m_pKaloRoomsService);
}

// Runs the constructor's registrations backwards. The service is called here, so it has to be
// alive still when the helper is destroyed.
KRCCameraControlHelper::~KRCCameraControlHelper() {
    KRC_LINE(2) << "[LifeCycle]";
    if (m_pKaloRoomsService) m_pKaloRoomsService->GetNotificationCenter()->RemoveObserver(this);
    m_request.SetRequestSink(nullptr);
}

// Forgets both kept notices, so CanDirectorCalibrationCameraBeControlled and
// CanCameraBoundaryCameraBeControlled answer 0 until new ones arrive. The contexts are not
// touched.
void KRCCameraControlHelper::CleanupPreMeetingData() {
    m_directorCalibrationNot = Pmx::OptionalField<KRCDirectorCalibrationNot>();
    m_cameraBoundaryNot = KRCCameraBoundaryNot();
}

void KRCCameraControlHelper::AddSink(std::weak_ptr<IKRCCameraControlHelperSink> sink) {
    // The namespace qualifier is needed: inside the class the plain name finds this member and
    // hides the free function of the same name.
    KRC::AddSink(m_sinks, std::move(sink));
}

// The raw pointer is fetched for each call and not stored, so the helper never holds on to a
// context that the service has since replaced or dropped. Callers have to check for null.
KRCPreMeetingContext *KRCCameraControlHelper::GetPreMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawPreMeetingContext() : nullptr;
}

KRCMeetingContext *KRCCameraControlHelper::GetMeetingContext() const {
    return m_pKaloRoomsService ? m_pKaloRoomsService->GetRawMeetingContext() : nullptr;
}

// ---- Commands

bool KRCCameraControlHelper::MirrorOwnVideo(int mirrored, KRCCameraControlType controlType, const Text *deviceID,
                                            const Text &companionKRID) {
    // As with the other commands, the returned bool is the request object's own answer and nothing
    // is changed locally here. The mirrored flag is updated when the room's response reaches
    // HandleMirrorSelfVideoResponse.
    return m_request.MirrorOwnVideo(mirrored, controlType, deviceID, companionKRID);
}
bool KRCCameraControlHelper::SetCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName,
                                             const Text &deviceAlias, const Text &companionKRID) {
    return m_request.SetCameraPreset(index, deviceId, deviceName, deviceAlias, companionKRID);
}
bool KRCCameraControlHelper::GoToCameraPreset(unsigned int index, const Text &deviceId, const Text &deviceName,
                                              const Text &deviceAlias, const Text &companionKRID) {
    return m_request.GoToCameraPreset(index, deviceId, deviceName, deviceAlias, companionKRID);
}
bool KRCCameraControlHelper::NameCameraPreset(unsigned int index, const Text &name, const Text &deviceId,
                                              const Text &deviceName, const Text &deviceAlias,
                                              const Text &companionKRID) {
    return m_request.NameCameraPreset(index, name, deviceId, deviceName, deviceAlias, companionKRID);
}
bool KRCCameraControlHelper::SetCameraDefaultPosition(unsigned int index, const Text &deviceId, const Text &deviceName,
                                                      const Text &deviceAlias, const Text &companionKRID) {
    return m_request.SetCameraDefaultPosition(index, deviceId, deviceName, deviceAlias, companionKRID);
}
bool KRCCameraControlHelper::CancelCameraDefaultPosition(unsigned int index, const Text &deviceId,
                                                         const Text &deviceName, const Text &deviceAlias,
                                                         const Text &companionKRID) {
    return m_request.CancelCameraDefaultPosition(index, deviceId, deviceName, deviceAlias, companionKRID);
}
bool KRCCameraControlHelper::GetCameraIntelligentStatus(const Text &companionKRID) {
    return m_request.GetCameraIntelligentStatus(companionKRID);
}
bool KRCCameraControlHelper::ChangeSmartCameraMode(KRCSmartCameraMask mode, const Text *deviceID,
                                                   const Text &companionKRID) {
    return m_request.ChangeSmartCameraMode(mode, deviceID, companionKRID);
}
bool KRCCameraControlHelper::DirectorCalibrate(KRCCalibrationAction action, const KRCDirectorCalibrationInfo &info,
                                               const KRCIDCameraBoundaryAdjustInfo &adjustment) {
    return m_request.DirectorCalibrate(action, info, adjustment);
}
bool KRCCameraControlHelper::ControlCamera(int userId, const Text &deviceID, KRCCameraControlAction action,
                                           KRCCameraControlState state, int accept, KRCCameraControlType controlType,
                                           const Text &companionKRID) {
    return m_request.ControlCamera(userId, deviceID, action, state, accept, controlType, companionKRID);
}
bool KRCCameraControlHelper::UpdatePanTilt(unsigned int speedPercentage, const Text &deviceID,
                                           KRCCameraControlType controlType, const Text &companionKRID) {
    return m_request.UpdatePanTilt(speedPercentage, deviceID, controlType, companionKRID);
}
// The three switch commands share one request and differ by which pointer is set: neither here,
// the device in SwitchToCamera, the user id in SwitchCameraForUser.
bool KRCCameraControlHelper::SwitchCamera() { return m_request.SwitchVideoToCamera(nullptr, nullptr); }
bool KRCCameraControlHelper::SwitchToCamera(const KRCDevice &device) {
    return m_request.SwitchVideoToCamera(&device, nullptr);
}
// The address is that of the by-value parameter, so it is valid only until this call returns.
bool KRCCameraControlHelper::SwitchCameraForUser(int userId) { return m_request.SwitchVideoToCamera(nullptr, &userId); }
bool KRCCameraControlHelper::EnableSpeakerSwitching(int enable) { return m_request.EnableSpeakerSwitching(enable); }
bool KRCCameraControlHelper::OpenMultipleCamera(const Text &deviceID, int open, const Text &companionKRID) {
    return m_request.OpenMultipleCamera(deviceID, open, companionKRID);
}
bool KRCCameraControlHelper::EnableCompanionKRCamera(int enable, int isManuallySet, const Text &companionKRID) {
    // In many other calls an empty companion id stands for the room's own cameras. Here it has no
    // such meaning, so the command is refused before a request is made.
    if (companionKRID.empty()) {
        KRC_LINE(3) << "companionKRID is empty";
        return false;
    }
    return m_request.EnableCompanionKRCamera(enable, isManuallySet, companionKRID);
}
bool KRCCameraControlHelper::ConfigCameraBoundary(KRCCameraBoundaryAction action, const Text &deviceID,
                                                  KRCCameraBoundaryAdjustField field, int value) {
    return m_request.ConfigCameraBoundary(action, deviceID, field, value);
}
bool KRCCameraControlHelper::UpdateBoundary(const KRCSmartCameraMode &mode, const Text &deviceID) {
    return m_request.UpdateBoundary(mode, deviceID);
}

// ---- Queries

const KRCCameraControlInfo *KRCCameraControlHelper::FindCameraInfo(const Text &deviceID, const Text &companionKRID,
                                                                   KRCCameraControlInfo &currentScratch,
                                                                   bool everyCompanionEntry) const {
    // The result points either into the context's own lists or at the caller's currentScratch. Use
    // it at once: it is good only while the scratch object lives and the context's lists stay
    // unchanged.
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return nullptr;
    // A non-empty companion id limits the search to that companion: its main camera is tried
    // first, then its further cameras. The room's own cameras are not considered, even if one has
    // the same device id.
    if (!companionKRID.empty()) {
        for (const KRCCompanionKRDeviceInfo &companion : context->GetCompanionKRDeviceInfos()) {
            if (companion.companionKRID != companionKRID) continue;
            if (companion.mainCameraInfo.has_value() && companion.mainCameraInfo.value().deviceID == deviceID)
                return &companion.mainCameraInfo.value();
            for (const KRCCameraControlInfo &camera : companion.multiCameraInfo)
                if (camera.deviceID == deviceID) return &camera;
            // Decides what happens when several entries carry the same companion id. Say the first
            // lists cam1 and the second cam2: a search for cam2 ends here with null when the flag
            // is false, and goes on to find it when the flag is true.
            if (!everyCompanionEntry) return nullptr;
        }
        return nullptr;
    }
    const KRCDeviceInfos &infos = context->GetDeviceInfos();
    const Pmx::OptionalField<KRCDevice> &current = context->GetCurrentCamera();
    // The current camera's state lies in separate fields of the device infos, not in one
    // KRCCameraControlInfo, so it is gathered into the scratch object. This check comes before the
    // multi-camera list, so for a device found in both, these fields win.
    if (current.has_value() && current.value().id == deviceID) {
        currentScratch.deviceID = deviceID;
        currentScratch.canCurrentCameraBeControlled = infos.canCurrentCameraBeControlled;
        currentScratch.ownVideoMirrored = infos.ownVideoMirrored;
        currentScratch.cameraPresetInfo = infos.cameraPresetInfo;
        currentScratch.panTiltSpeedPercentage = infos.panTiltSpeedPercentage;
        currentScratch.smartCameraCapability = infos.smartCameraCapability;
        currentScratch.smartCameraMode = infos.smartCameraMode;
        return &currentScratch;
    }
    for (const KRCCameraControlInfo &camera : infos.multiCameraControlInfos)
        if (camera.deviceID == deviceID) return &camera;
    return nullptr;
}

int KRCCameraControlHelper::IsCameraVideoMirrored(const Text &deviceID, const Text &companionKRID) {
    KRCCameraControlInfo scratch;
    // Leaves the last argument at its default, unlike CanCameraBeControlled and IsCanDoPreset,
    // which pass true to search later entries of the same companion too. An unknown camera counts
    // as not mirrored.
    const KRCCameraControlInfo *camera = FindCameraInfo(deviceID, companionKRID, scratch);
    return camera && camera->ownVideoMirrored != 0;
}

int KRCCameraControlHelper::CanCameraBeControlled(const Text &deviceID, const Text &companionKRID) {
    KRCCameraControlInfo scratch;
    const KRCCameraControlInfo *camera = FindCameraInfo(deviceID, companionKRID, scratch, true);
    return camera && camera->canCurrentCameraBeControlled != 0;
}

int KRCCameraControlHelper::CanCameraControlPanTiltSpeed(const Text &deviceID, const Text &companionKRID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    // Stays empty until a matching camera supplies a value, so an unknown device ends in 0. This
    // method walks the lists itself because its precedence differs from FindCameraInfo: here the
    // multi-camera list overrides the main camera.
    Pmx::OptionalField<int32_t> speed;
    const std::vector<KRCCameraControlInfo> *list = nullptr;
    if (!companionKRID.empty()) {
        for (const KRCCompanionKRDeviceInfo &companion : context->GetCompanionKRDeviceInfos()) {
            if (companion.companionKRID != companionKRID) continue;
            if (companion.mainCameraInfo.has_value() && companion.mainCameraInfo.value().deviceID == deviceID)
                speed = companion.mainCameraInfo.value().panTiltSpeedPercentage;
            // The list is remembered even when the main camera already matched, since the loop
            // below may replace that speed. The first entry with the companion's id is the one
            // used.
            list = &companion.multiCameraInfo;
            break;
        }
        // A null list means that no companion has this id; a companion with an empty list still
        // goes on with its main camera's speed.
        if (!list) return 0;
    } else {
        const KRCDeviceInfos &infos = context->GetDeviceInfos();
        if (IsMainCamera(deviceID)) speed = infos.panTiltSpeedPercentage;
        list = &infos.multiCameraControlInfos;
    }
    // Runs over the whole list and overwrites what the main camera gave. With a main speed of 50
    // and a list entry for the same device at 0, speed ends at 0 and the answer is 0; with list
    // entries of 0 and then 30, the answer is 1.
    for (const KRCCameraControlInfo &camera : *list)
        if (camera.deviceID == deviceID) speed = camera.panTiltSpeedPercentage; // the last match wins
    // A reported speed of 0 counts the same as none: the camera has no adjustable speed.
    return speed.has_value() && speed.value() > 0;
}

int KRCCameraControlHelper::CanSwitchCamera() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context && context->GetDeviceInfos().canSwitchCameraForVideo != 0;
}

const KRCCameraSharingStatus &KRCCameraControlHelper::GetCameraSharingStatus() {
    // The method returns a reference, so the answer for "no meeting" needs an object that outlives
    // the call; a local one would leave the caller with a dangling reference.
    static const KRCCameraSharingStatus kNone;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting ? meeting->GetCameraSharingStatus() : kNone;
}

KRCCameraControlStatus KRCCameraControlHelper::GetUserCameraControlStatus(int userId) {
    // The participant is looked up in the conference the room is in now (a breakout room, the backstage).
    IKRCParticipantHelper *participants = m_pKaloRoomsService ? m_pKaloRoomsService->GetParticipantHelper() : nullptr;
    if (!participants) return {};
    // The lock keeps the list alive while the participant pointer into it is in use. The status is
    // returned by value, so the caller depends on neither. A missing helper, list, participant or
    // status gives a default status.
    const std::shared_ptr<IKRCParticipantList> list = participants->GetCurrentConfParticipantList().lock();
    if (!list) return {};
    const KRCParticipant *participant = list->ParticipantByUserId(userId);
    if (!participant || !participant->cameraControlStatus.has_value()) return {};
    return participant->cameraControlStatus.value();
}

// Compares with the current camera of the pre-meeting context. MatchesMainCamera is a different
// test: it reads the meeting context and takes a null or empty id as the main camera.
int KRCCameraControlHelper::IsMainCamera(const Text &deviceID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    const Pmx::OptionalField<KRCDevice> &current = context->GetCurrentCamera();
    return current.has_value() && current.value().id == deviceID;
}

int KRCCameraControlHelper::IsActiveCamera(const Text &deviceID, const Text &companionKRID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    const KRCDeviceInfos &infos = context->GetDeviceInfos();
    if (!companionKRID.empty()) {
        for (const KRCCompanionKRDeviceInfo &companion : context->GetCompanionKRDeviceInfos()) {
            if (companion.companionKRID != companionKRID) continue;
            // A companion's camera is active only when multi-camera is on in the room and the
            // companion's own camera is enabled. Both are compared with 1, so any other value,
            // non-zero ones included, counts as off.
            if (infos.multiCameraEnabled != 1 || companion.isCameraEnable != 1) return 0;
            if (companion.mainCameraInfo.has_value() && companion.mainCameraInfo.value().deviceID == deviceID) return 1;
            for (const KRCCameraControlInfo &camera : companion.multiCameraInfo)
                if (camera.deviceID == deviceID) return 1;
            // The first entry with this companion id settles the answer; later entries with the
            // same id are not looked at.
            return 0;
        }
        return 0;
    }
    // For the room's own cameras the multi-camera switch is not checked: being the current camera
    // or standing in the multi-camera list is enough.
    if (IsMainCamera(deviceID)) return 1;
    for (const KRCCameraControlInfo &camera : infos.multiCameraControlInfos)
        if (camera.deviceID == deviceID) return 1;
    return 0;
}

int KRCCameraControlHelper::IsSupportedCameraCalibration() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    const KRCDeviceInfos &infos = context->GetDeviceInfos();
    if (!infos.intelligentDirectorInfo.has_value()) return 0;
    const KRCIntelligentDirectorInfo &director = infos.intelligentDirectorInfo.value();
    if (!director.supportsDirectorMode || director.isRegionLimited) return 0;
    const Pmx::OptionalField<KRCDevice> &current = context->GetCurrentCamera();
    if (!current.has_value() || !current.value().supportsIntelligentDirector) return 0;
    // The value has to be present and non-zero: a current camera with no word on how it was
    // selected does not qualify.
    if (!current.value().manuallySelected.has_value() || !current.value().manuallySelected.value()) return 0;
    int selectedForDirector = 0;
    for (const KRCDevice &camera : infos.cameras) {
        // Counts the marked cameras besides the selected one. The selected camera was judged
        // through the current camera above, so it is skipped here even if it is marked as well.
        if (camera.selected || !camera.isSelectedForIntelligentDirector) continue;
        // One marked camera without director support rules out calibration altogether; it is not
        // merely left out of the count.
        if (!camera.supportsIntelligentDirector) return 0;
        ++selectedForDirector;
    }
    // One or two further cameras are accepted. With a selected camera and two marked ones the
    // count is 2 and the answer 1; with none marked the count is 0, and with three it is 3, and
    // both give 0.
    return selectedForDirector == 1 || selectedForDirector == 2;
}

std::vector<KRCDevice> KRCCameraControlHelper::GetIntelligentDirectorCameras() {
    std::vector<KRCDevice> cameras;
    // This check has to come first: a non-zero answer also shows that the pre-meeting context
    // exists, which the loop below relies on when it uses the pointer unchecked.
    if (!IsSupportedCameraCalibration()) return cameras;
    for (const KRCDevice &camera : GetPreMeetingContext()->GetDeviceInfos().cameras) {
        if (!camera.supportsIntelligentDirector) continue;
        // Unlike the count in IsSupportedCameraCalibration, the selected camera is included here.
        // A supported selected camera and one marked camera give a result of two, in the order of
        // the device list. The devices are copies and stay valid when the context changes.
        if (camera.selected || camera.isSelectedForIntelligentDirector) cameras.push_back(camera);
    }
    return cameras;
}

int KRCCameraControlHelper::CanDirectorCalibrationCameraBeControlled(const Text &deviceID) {
    // The answer comes from the last notice stored by HandleDirectorCalibrationNot, not from the
    // contexts. It is 0 before the first notice and for a notice without calibration info.
    if (!m_directorCalibrationNot.has_value() || !m_directorCalibrationNot.value().calibrationInfo.has_value())
        return 0;
    for (const KRCCameraControlInfo &camera : m_directorCalibrationNot.value().calibrationInfo.value().cameras)
        if (camera.deviceID == deviceID && camera.canCurrentCameraBeControlled) return 1;
    return 0;
}

int KRCCameraControlHelper::IsSupportedCameraBoundary() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    const KRCDeviceInfos &infos = context->GetDeviceInfos();
    // One manually selected camera anywhere in the list is enough; unlike
    // IsSupportedCameraCalibration, it need not be the current one.
    bool manual = false;
    for (const KRCDevice &camera : infos.cameras)
        if (camera.manuallySelected.has_value() && camera.manuallySelected.value()) {
            manual = true;
            break;
        }
    return manual && infos.cameraBoundaryInfo.has_value() && infos.cameraBoundaryInfo.value().supportsBoundary != 0;
}

int KRCCameraControlHelper::CanCameraBoundaryCameraBeControlled(const Text &deviceID) {
    // Looks at the one camera named in the last boundary notice. A notice without camera info, or
    // the blank one left by CleanupPreMeetingData, gives 0.
    if (!m_cameraBoundaryNot.cameraInfo.has_value()) return 0;
    const KRCCameraControlInfo &camera = m_cameraBoundaryNot.cameraInfo.value();
    return camera.deviceID == deviceID && camera.canCurrentCameraBeControlled != 0;
}

int KRCCameraControlHelper::IsBoundaryEnabledInTheSmartCameraMode(KRCSmartCameraMask mask) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    const KRCSmartCameraMode &mode = context->GetDeviceInfos().smartCameraMode;
    // The active mode is compared as a whole value, while the stored status below is a set of
    // bits. An active, enabled mode answers 1 whatever the stored status says.
    if (mode.mode == mask && mode.isEnable) return 1;
    const Pmx::OptionalField<int32_t> &status =
        context->GetCameraBoundaryConfigurationInfo().cameraBoundaryEnableStatus;
    // One shared bit is enough. A status of 6 answers 1 for masks 2 and 4 and 0 for mask 1;
    // without a status the answer is 0.
    return status.has_value() && (status.value() & mask) != 0;
}

int KRCCameraControlHelper::IsCameraControlEnableInKaloMeeting() {
    const KRCMeetingContext *meeting = GetMeetingContext();
    if (!meeting) return 0;
    const KRCMeetingInfo &info = meeting->GetMeetingInfo();
    // Control depends on the room sending video at this moment, so the answer can change during a
    // meeting as video is stopped and started.
    return !info.isPACVideoForbidden && !info.isSimuliveWebinar && meeting->GetVideoStatus().sending;
}

int KRCCameraControlHelper::IsCameraControlEnableInIntegrationMeeting() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    const KRCIntegrationMeetingInfo &info = context->GetIntegrationMeetingInfo();
    // The mute state must be known: when it is absent the answer is 0, the same as for muted
    // video.
    return info.supportCameraControl && info.isVideoMuted.has_value() && info.isVideoMuted.value() == 0;
}

int KRCCameraControlHelper::IsCanDoPreset(const Text &deviceID, const Text &companionKRID) {
    KRCCameraControlInfo scratch;
    // Passing true lets a later entry of the same companion supply the camera, as in
    // CanCameraBeControlled, so both questions are answered from the same record.
    const KRCCameraControlInfo *camera = FindCameraInfo(deviceID, companionKRID, scratch, true);
    return camera && camera->cameraPresetInfo.has_value() && camera->cameraPresetInfo.value().supportedPresetCount != 0;
}

int KRCCameraControlHelper::GetCompanionKRCameraNumber(const Text &companionKRID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    // Gives the size of the first matching entry's camera list. An empty id is compared like any
    // other and does not turn to the room's own cameras, as it does in GetCamera.
    for (const KRCCompanionKRDeviceInfo &companion : context->GetCompanionKRDeviceInfos())
        if (companion.companionKRID == companionKRID) return static_cast<int>(companion.cameraList.size());
    return 0;
}

// The pointer refers to a device inside the context's list, so it must not be kept across a change
// of that list. Null means no context or no such camera.
const KRCDevice *KRCCameraControlHelper::GetCamera(const Text &deviceID, const Text &companionKRID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return nullptr;
    if (!companionKRID.empty()) {
        for (const KRCCompanionKRDeviceInfo &companion : context->GetCompanionKRDeviceInfos()) {
            // No return follows a companion without the device, so the search goes on through
            // later entries with the same id.
            if (companion.companionKRID != companionKRID) continue;
            for (const KRCDevice &camera : companion.cameraList)
                if (camera.id == deviceID) return &camera;
        }
        return nullptr;
    }
    for (const KRCDevice &camera : context->GetDeviceInfos().cameras)
        if (camera.id == deviceID) return &camera;
    return nullptr;
}

int KRCCameraControlHelper::CanChangeCameraModeOrCameraPresetInBYODMode(const Text &deviceID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return 0;
    // IsMainCamera ties the permission to the room's current camera: any other device id gets 0,
    // even with the status and the feature flag in place.
    return context->GetBYODInfo().status == 3 &&
           context->GetFeatureListInfo().supportsCameraPresetAndCameraModeInBYOD && IsMainCamera(deviceID);
}

// ---- Room messages

void KRCCameraControlHelper::OnParseDone(KRCNotification *notification) {
    // A handler is called with a non-null message only, which is why the handlers read its fields
    // without a check. An event with no entry in the table is dropped silently.
    const KRCMessage *message = RoomMessageFrom(notification);
    if (!message) return;
    const auto it = m_handlers.find(message->eventName);
    if (it == m_handlers.end()) return;
    (this->*(it->second))(message);
}

bool KRCCameraControlHelper::MatchesMainCamera(const Text *deviceID) const {
    // The room may leave out the id when it means the main camera. This answer is true even
    // without a meeting, so callers test the meeting pointer themselves before writing to it.
    if (!deviceID || deviceID->empty()) return true;
    const KRCMeetingContext *meeting = GetMeetingContext();
    return meeting && meeting->GetMainCameraControlInfo().deviceID == *deviceID;
}

void KRCCameraControlHelper::HandleUpdatedCameraPresetNot(const KRCMessage *message) {
    const auto *info = RoomMessagePayload<Pmx::OptionalField<KRCCameraPresetInfo>>(message);
    // A null pointer means there is no payload of this type, and the sinks are not called. The
    // payload is itself an optional, so a non-null pointer may still hold no preset info; it is
    // passed on as it is.
    if (!info) return;
    CallSinks(m_sinks, this, "HandleUpdatedCameraPresetNot", "OnUpdateCameraPresetInfo(info)",
              [&](IKRCCameraControlHelperSink &s) { s.OnUpdateCameraPresetInfo(*info); });
}

void KRCCameraControlHelper::HandleMirrorSelfVideoResponse(const KRCMessage *message) {
    // Notifications with this event name are ignored; the handler deals with the room's answer to
    // a mirror request.
    if (message->messageType != KRCRoomMessageTypeResponse) return;
    const auto *response = RoomMessagePayload<KRCMirrorSelfVideoRes>(message);
    if (!response) return;
    KRCMeetingContext *meeting = GetMeetingContext();
    // State changes only on result 0 with a mirrored value present. The sinks are told below in
    // either case, so they learn of failures too.
    if (meeting && response->result == 0 && response->isMirrored.has_value()) {
        const Text *device = response->deviceID.has_value() ? &response->deviceID.value() : nullptr;
        if (MatchesMainCamera(device)) {
            // Works on a copy, changes one field and stores the whole record back, so the main
            // camera's other fields keep their values. The handlers below update it in the same
            // way.
            KRCCameraControlInfo main = meeting->GetMainCameraControlInfo();
            main.ownVideoMirrored = response->isMirrored.value();
            meeting->SetMainCameraControlInfo(main);
        }
        KRCCameraSharingStatus sharing = meeting->GetCameraSharingStatus();
        // Here a missing id counts as an empty string, not as the main camera. A response without
        // an id updates the main camera above, but leaves a sharing status for cam2 as it was.
        if ((device ? *device : Text()) == sharing.deviceId) {
            sharing.isMirrored = response->isMirrored.value();
            meeting->SetCameraSharingStatus(sharing);
        }
    }
    CallSinks(m_sinks, this, "HandleMirrorSelfVideoResponse", "OnMirrorVideoResult(response)",
              [&](IKRCCameraControlHelperSink &s) { s.OnMirrorVideoResult(*response); });
}

void KRCCameraControlHelper::HandleDirectorCalibrationNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCDirectorCalibrationNot>(message);
    if (!note) return;
    // Stored before the sinks are called, so a sink that asks
    // CanDirectorCalibrationCameraBeControlled from its callback gets the answer for this notice.
    m_directorCalibrationNot = *note;
    CallSinks(m_sinks, this, "HandleDirectorCalibrationNot", "OnDirectorCalibrationNotification(noti)",
              [&](IKRCCameraControlHelperSink &s) { s.OnDirectorCalibrationNotification(*note); });
}

void KRCCameraControlHelper::HandleCameraBoundaryNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCCameraBoundaryNot>(message);
    if (!note) return;
    // Replaces the earlier notice whole. If the new one has no camera info,
    // CanCameraBoundaryCameraBeControlled answers 0 from here on, whatever the previous notice
    // allowed.
    m_cameraBoundaryNot = *note;
    CallSinks(m_sinks, this, "HandleCameraBoundaryNot", "OnCameraBoundaryNotification(noti)",
              [&](IKRCCameraControlHelperSink &s) { s.OnCameraBoundaryNotification(*note); });
}

void KRCCameraControlHelper::HandleCameraControl(const KRCMessage *message) {
    // One event name carries both the far end's notices and the answers to the room's own
    // requests, with different payload types, so the message type must be checked before the
    // payload is read.
    if (message->messageType == KRCRoomMessageTypeNotification) {
        HandleCameraControlNoti(message);
    } else if (message->messageType == KRCRoomMessageTypeResponse) {
        HandleCameraControlResp(message);
    } else {
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
    }
}

void KRCCameraControlHelper::HandleCameraControlNoti(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCFarEndCameraControlNot>(message);
    if (!note) return;
    KRCMeetingContext *meeting = GetMeetingContext();
    // The status is optional in this notice; without it the participant's stored status stays as
    // it is. The sinks get the notice even then, and also when there is no meeting.
    if (note->cameraControlStatus.has_value() && meeting && meeting->MeetingParticipantList)
        meeting->MeetingParticipantList->UpdateUserCameraControlStatus(note->userId, note->cameraControlStatus.value());
    CallSinks(m_sinks, this, __func__, "OnFarEndCameraControlNotification(cameraControlNot)",
              [&](IKRCCameraControlHelperSink &s) { s.OnFarEndCameraControlNotification(*note); });
}

void KRCCameraControlHelper::HandleCameraControlResp(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCCameraControlRes>(message);
    if (!res) return;
    // The control result and the pan-tilt result are tested separately, so one response may carry
    // either, both or neither. With both, the sinks hear of the control result first.
    if (res->krcCameraControlResult.has_value())
        CallSinks(m_sinks, this, __func__, "OnCameraControlResult(res.krcCameraControlResult.Get())",
                  [&](IKRCCameraControlHelperSink &s) { s.OnCameraControlResult(res->krcCameraControlResult.Get()); });
    if (res->krcCameraPanTiltResult.has_value()) {
        const KRCCameraPanTiltResult &speed = res->krcCameraPanTiltResult.Get();
        KRCMeetingContext *meeting = GetMeetingContext();
        // The speed is recorded for the main camera alone, which includes a result without a
        // device id. For another camera the stored record stays unchanged, and the sinks still
        // receive the result.
        if (meeting && MatchesMainCamera(speed.deviceID.has_value() ? &speed.deviceID.value() : nullptr)) {
            KRCCameraControlInfo main = meeting->GetMainCameraControlInfo();
            main.panTiltSpeedPercentage = speed.panTiltSpeedPercentage;
            meeting->SetMainCameraControlInfo(main);
        }
        CallSinks(m_sinks, this, __func__, "OnCameraPanTiltResult(res.krcCameraPanTiltResult.Get())",
                  [&](IKRCCameraControlHelperSink &s) { s.OnCameraPanTiltResult(speed); });
    }
}

void KRCCameraControlHelper::HandleRemoteCameraControlStatusNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCFarEndCameraControlStatusNot>(message);
    if (!note) return;
    KRCMeetingContext *meeting = GetMeetingContext();
    // Here the status is a plain field, so the participant's stored value is overwritten by each
    // such notice, unlike in HandleCameraControlNoti, where it may be absent.
    if (meeting && meeting->MeetingParticipantList)
        meeting->MeetingParticipantList->UpdateUserCameraControlStatus(note->userId, note->cameraControlStatus);
    CallSinks(m_sinks, this, "HandleRemoteCameraControlStatusNot", "OnUpdateMeetingUserCameraControlStatus(note)",
              [&](IKRCCameraControlHelperSink &s) { s.OnUpdateMeetingUserCameraControlStatus(*note); });
}

void KRCCameraControlHelper::HandleCameraIntelligentVavuNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCCameraIntelligentVavuNot>(message);
    if (!note) return;
    KRCMeetingContext *meeting = GetMeetingContext();
    if (meeting && MatchesMainCamera(note->deviceID.has_value() ? &note->deviceID.value() : nullptr)) {
        KRCCameraControlInfo main = meeting->GetMainCameraControlInfo();
        // Control right, presets and smart mode are replaced together from the notice. Mirroring
        // and pan-tilt speed are not part of it and keep their values in the copied record.
        main.canCurrentCameraBeControlled = note->canControlCamera ? 1 : 0;
        main.cameraPresetInfo = note->presetInfo;
        main.smartCameraMode = note->smartCameraMode;
        meeting->SetMainCameraControlInfo(main);
    }
    CallSinks(m_sinks, this, __func__, "OnUpdateCameraIntelligentVavuNotification(note)",
              [&](IKRCCameraControlHelperSink &s) { s.OnUpdateCameraIntelligentVavuNotification(*note); });
}

void KRCCameraControlHelper::HandleTreatedCameraControlRequestNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCTreatedCameraControlRequestNot>(message);
    if (!note) return;
    // Nothing is stored for this event, so a sink has to take what it needs from the notice during
    // the call.
    CallSinks(m_sinks, this, "HandleTreatedCameraControlRequestNot", "OnTreatedCameraControlRequestNotification(noti)",
              [&](IKRCCameraControlHelperSink &s) { s.OnTreatedCameraControlRequestNotification(*note); });
}

void KRCCameraControlHelper::HandleSpeakerSwitching(const KRCMessage *message) {
    if (message->messageType == KRCRoomMessageTypeNotification) {
        HandleSpeakerSwitchingNoti(message);
    } else if (message->messageType == KRCRoomMessageTypeResponse) {
        HandleSpeakerSwitchingResp(message);
    } else {
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
    }
}

void KRCCameraControlHelper::HandleSpeakerSwitchingNoti(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCSpeakerSwitchingSettingNot>(message);
    if (!note) return;
    if (KRCMeetingContext *meeting = GetMeetingContext()) {
        // The notice carries the full settings, so all three values are stored before the sinks
        // run, and a sink reading the meeting context sees a consistent set.
        meeting->SetSpeakerSwitchingEnabledOnWeb(note->enabledOnWeb);
        meeting->SetSpeakerSwitchingEnabledOnKR(note->enabledOnKR);
        meeting->SetSpeakerSwitchingPresetStartIndex(note->presetStartIndex);
    }
    CallSinks(m_sinks, this, __func__, "OnUpdateSpeakerSwitchingSettingsNotification(noti)",
              [&](IKRCCameraControlHelperSink &s) { s.OnUpdateSpeakerSwitchingSettingsNotification(*note); });
}

void KRCCameraControlHelper::HandleSpeakerSwitchingResp(const KRCMessage *message) {
    const auto *res = RoomMessagePayload<KRCSpeakerSwitchingRes>(message);
    if (!res) return;
    // A successful response confirms just the room's own switch; the web setting and the preset
    // start index are left alone. On failure nothing is stored, and the sinks still get the
    // result.
    if (res->result == 0)
        if (KRCMeetingContext *meeting = GetMeetingContext()) meeting->SetSpeakerSwitchingEnabledOnKR(res->enable);
    CallSinks(m_sinks, this, __func__, "OnEnableSpeakerSwitchingResult(res)",
              [&](IKRCCameraControlHelperSink &s) { s.OnEnableSpeakerSwitchingResult(*res); });
}

void KRCCameraControlHelper::HandleUpdateBoundaryNot(const KRCMessage *message) {
    const auto *note = RoomMessagePayload<KRCUpdateBoundaryNot>(message);
    if (!note) return;
    // The update spans both contexts: the smart mode goes to the meeting, the boundary status to
    // the pre-meeting context. Both are required up front, so neither is written alone.
    KRCPreMeetingContext *context = GetPreMeetingContext();
    KRCMeetingContext *meeting = GetMeetingContext();
    // Only the main camera's own id matches here: an empty id matches an empty main-camera id only.
    if (context && meeting && note->deviceID == meeting->GetMainCameraControlInfo().deviceID) {
        KRCCameraControlInfo main = meeting->GetMainCameraControlInfo();
        main.smartCameraMode = note->smartCameraMode;
        meeting->SetMainCameraControlInfo(main);
        KRCBoundaryInfo boundary = context->GetCameraBoundaryConfigurationInfo();
        // This is the bit set that IsBoundaryEnabledInTheSmartCameraMode tests. The other fields
        // of the boundary configuration are carried over by the copy.
        boundary.cameraBoundaryEnableStatus = note->cameraBoundaryEnableStatus;
        context->SetCameraBoundaryConfigurationInfo(boundary);
    }
    // Sent for any camera, including one that did not match above, so a sink must look at the
    // notice's device id itself.
    CallSinks(m_sinks, this, "HandleUpdateBoundaryNot", "OnUpdateBoundaryNotification(noti)",
              [&](IKRCCameraControlHelperSink &s) { s.OnUpdateBoundaryNotification(*note); });
}

} // namespace KRC
