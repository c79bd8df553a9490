// Device-setting helper: the room's microphones, speakers and cameras, their volumes and tests, the
// audio processing switches and the audio checkup.

#include <memory>
#include <vector>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "KRService/KRCDeviceSettingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "Util/KRCDeviceTestRecords.h"
#include "Util/KRCLog.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCSinkList.h"

namespace KRC {

namespace {

using DeviceSettingSink = IKRCDeviceSettingHelperSink;

// A device as the public layer names it: the room knows it by these values alone.
KRCDevice NamedDevice(const Pmx::CStringT<char> &id, const Pmx::CStringT<char> *name,
                      const Pmx::CStringT<char> *alias) {
    // Fields that are not set here keep their defaults, so a request built from this device must
    // not rely on flags such as selected or isCombinedDevice. A null name or alias means the
    // caller has none to give, which differs from passing an empty text.
    KRCDevice device;
    device.id = id;
    if (name) device.name = *name;
    if (alias) device.alias = *alias;
    return device;
}

// Exact comparison with no tolerance: 0.5 and 0.5 are the same, 0.5 and 0.501 are a change. That
// suits values that are passed along unchanged rather than calculated.
bool SameVolume(float a, float b) { return a == b; }

// Usage event reported when the operator applies the video settings of a meeting.
constexpr int64_t kApplyMeetingVideoSettingsEvent = 207;

} // namespace

// Ties each device event to its handler. A new event needs an entry here as well as a method with
// the Handler signature.
void KRCDeviceSettingHelper::AddDeviceHandlers() {
    // The map's emplace keeps an existing entry, so if a name were registered twice the first
    // handler would stay and the second would be dropped silently.
    m_handlers.emplace(KRCEventKey(KRCPtEventSetDevice).name, &KRCDeviceSettingHelper::HandleSetDeviceVolumeRes);
    m_handlers.emplace(KRCEventKey(KRCPtEventSpeakerTesting).name, &KRCDeviceSettingHelper::HandleSpeakerTesting);
    m_handlers.emplace(KRCEventKey(KRCPtEventPeripheralStatusChanged).name,
                       &KRCDeviceSettingHelper::HandlePeripheralStatusChangedNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventMicrophoneTesting).name,
                       &KRCDeviceSettingHelper::HandleMicrophoneTestingNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventAudioCheckup).name, &KRCDeviceSettingHelper::HandleAudioCheckupNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCOMDeviceList).name, &KRCDeviceSettingHelper::HandleCOMDeviceListNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventTestMicRecording).name,
                       &KRCDeviceSettingHelper::HandleTestMicRecordingNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventUpdateDeviceVolume).name,
                       &KRCDeviceSettingHelper::HandleUpdateDeviceVolumeNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventGetDeviceInfo).name, &KRCDeviceSettingHelper::HandleUpdateDeviceInfosNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventCompanionKRDeviceUpdate).name,
                       &KRCDeviceSettingHelper::HandleCompanionKRDeviceUpdateNot);
    m_handlers.emplace(KRCEventKey(KRCPtEventMeetingVideoSettings).name,
                       &KRCDeviceSettingHelper::HandleMeetingVideoSettingsNot);
}

// --- requests ---

bool KRCDeviceSettingHelper::EnableDirectionalAudio(int enable) { return m_request.EnableDirectionalAudio(enable); }
bool KRCDeviceSettingHelper::EnableAudioFraming(int enable) { return m_request.EnableAudioFraming(enable); }
bool KRCDeviceSettingHelper::SelectDirectorCamera(const Text &deviceID, int selected) {
    return m_request.SelectDirectorCamera(deviceID, selected);
}
bool KRCDeviceSettingHelper::EnableTouchUpMyAppearance(int enable, int strength) {
    return m_request.EnableTouchUpMyAppearance(enable, strength);
}
bool KRCDeviceSettingHelper::EnableAdjustLowLight(int enable, int isAuto, int value) {
    return m_request.EnableAdjustLowLight(enable, isAuto, value);
}
// The meeting variants carry an eventID that names the meeting whose settings are meant; the plain
// variants above have none. Nothing is cached here, and the settings come back through
// HandleMeetingVideoSettingsNot.
bool KRCDeviceSettingHelper::FetchMeetingVideoSettings(const Text &eventID) {
    return m_request.FetchMeetingVideoSettings(eventID);
}
bool KRCDeviceSettingHelper::EnableMeetingTouchUpMyAppearance(const Text &eventID, int enable, int strength) {
    return m_request.EnableMeetingTouchUpMyAppearance(eventID, enable, strength);
}
bool KRCDeviceSettingHelper::EnableMeetingAdjustLowLight(const Text &eventID, int enable, int isAuto, int value) {
    return m_request.EnableMeetingAdjustLowLight(eventID, enable, isAuto, value);
}
bool KRCDeviceSettingHelper::ApplyMeetingVideoSettings(const Text &eventID) {
    // The usage event is reported before the request and whatever its outcome, so it counts
    // attempts, not successes. With no common service the report is skipped and the request still
    // goes out.
    if (const std::shared_ptr<KRCCommonService> common = SharedCommonService())
        common->KRCTrackingEvent(kApplyMeetingVideoSettingsEvent, {});
    return m_request.ApplyMeetingVideoSettings(eventID);
}
bool KRCDeviceSettingHelper::CancelMeetingVideoSettings(const Text &eventID) {
    return m_request.CancelMeetingVideoSettings(eventID);
}
bool KRCDeviceSettingHelper::ConfirmNumberOfCombinedMicrophone(int count) {
    const Pmx::OptionalField<KRCDevice> current = GetCurrentMicrophone();
    // The count makes sense only for a combined device, so an ordinary microphone, or none at all,
    // ends here with false. The has_value test must come first, since value() is read right after
    // it.
    if (!current.has_value() || !current.value().isCombinedDevice) return false;
    return m_request.ConfirmNumberOfCombinedMicrophone(count, current.value());
}
bool KRCDeviceSettingHelper::EnableAcousticEchoCancellation(int enable) {
    return m_request.EnableAcousticEchoCancellation(enable);
}
bool KRCDeviceSettingHelper::EnableAutomaticGainControl(int enable) {
    return m_request.EnableAutomaticGainControl(enable);
}
bool KRCDeviceSettingHelper::SetHighlyReverberantRoomOn(int on) { return m_request.SetHighlyReverberantRoomOn(on); }
bool KRCDeviceSettingHelper::SelectAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode mode) {
    return m_request.SelectAdvancedNoiseSuppressionMode(mode);
}
bool KRCDeviceSettingHelper::EnableMicrophoneHardwareTroubleshooting(int enable) {
    return m_request.EnableMicrophoneHardwareTroubleshooting(enable);
}
bool KRCDeviceSettingHelper::AudioCheckup(KRCAudioCheckupCommand command) { return m_request.AudioCheckup(command); }
bool KRCDeviceSettingHelper::RenameCompanionKR(const Text &companionKRID, const Text &aliasName) {
    return m_request.RenameCompanionKR(companionKRID, aliasName);
}

// --- microphones ---

std::vector<KRCDevice> KRCDeviceSettingHelper::GetMicrophoneList() {
    // Without a pre-meeting context the list is empty, which a caller cannot tell apart from a
    // room with no microphones.
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->m_DeviceInfos.microphones : std::vector<KRCDevice>();
}
float KRCDeviceSettingHelper::GetMicrophoneVolume() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    // The 0.0 fallback looks the same as a real volume of zero; check the current microphone if
    // the difference matters.
    return context ? context->GetMicrophoneVolume() : 0.0f;
}
bool KRCDeviceSettingHelper::SetMicrophoneVolume(float volume) {
    // The value is recorded before the room answers, so a reader of the stored snapshot sees the
    // new volume at once. Sinks are not told here; they hear of it when the room responds. The
    // write does not depend on a microphone being selected.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_DeviceInfos.micVolume = volume;
    const Pmx::OptionalField<KRCDevice> current = GetCurrentMicrophone();
    // The request has to name a device, so with no current microphone nothing is sent and the
    // result is false.
    if (!current.has_value()) return false;
    return m_request.SetMicrophoneVolume(current.value(), volume);
}
bool KRCDeviceSettingHelper::SetMicrophoneVolume(const KRCDevice &device, float volume) {
    // Leaves the context alone, because the given device need not be the current one and the
    // stored volume belongs to the current one.
    return m_request.SetMicrophoneVolume(device, volume);
}
Pmx::OptionalField<KRCDevice> KRCDeviceSettingHelper::GetCurrentMicrophone() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetCurrentMicrophone() : Pmx::OptionalField<KRCDevice>();
}
bool KRCDeviceSettingHelper::SetCurrentMicrophone(const Text &deviceID, const Text &name, const Text &alias) {
    // Asks the room to switch and changes nothing locally. The context's current microphone
    // follows in OnUpdateDeviceInfos, once a snapshot marks the new device as selected, so
    // GetCurrentMicrophone may still give the old one right after this returns true.
    return m_request.SetCurrentMicrophone(NamedDevice(deviceID, &name, &alias));
}
bool KRCDeviceSettingHelper::SetTemporaryMicrophone(const Text &deviceID, const Text &name, const Text &alias) {
    return m_request.SetTemporaryMicrophone(NamedDevice(deviceID, &name, &alias));
}
bool KRCDeviceSettingHelper::TestMicrophone(int start) {
    const Pmx::OptionalField<KRCDevice> current = GetCurrentMicrophone();
    // The && stops before value() is read when there is no current microphone, so no request is
    // made and the result is false.
    return current.has_value() && m_request.TestMicrophone(current.value(), start);
}
bool KRCDeviceSettingHelper::StartTestingMicrophoneVolume() {
    const Pmx::OptionalField<KRCDevice> current = GetCurrentMicrophone();
    // Start and stop share one request and differ in the last argument: 1 starts, 0 stops.
    return current.has_value() && m_request.TestingMicrophoneVolume(current.value(), 1);
}
bool KRCDeviceSettingHelper::StopTestingMicrophoneVolume() {
    // The device is looked up again here rather than remembered from the start, so the stop
    // request names whichever microphone is current now.
    const Pmx::OptionalField<KRCDevice> current = GetCurrentMicrophone();
    return current.has_value() && m_request.TestingMicrophoneVolume(current.value(), 0);
}

// --- speakers ---

std::vector<KRCDevice> KRCDeviceSettingHelper::GetSpeakerList() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->m_DeviceInfos.speakers : std::vector<KRCDevice>();
}
float KRCDeviceSettingHelper::GetSpeakerVolume() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetSpeakerVolume() : 0.0f;
}
bool KRCDeviceSettingHelper::SetSpeakerVolume(float volume, int persistent) {
    // Same order as for the microphone: store first, then look for a device to send to. The
    // persistent flag goes into the request and is not kept in the context.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_DeviceInfos.speakerVolume = volume;
    const Pmx::OptionalField<KRCDevice> current = GetCurrentSpeaker();
    if (!current.has_value()) return false;
    return m_request.SetSpeakerVolume(current.value(), volume, persistent);
}
bool KRCDeviceSettingHelper::SetSpeakerVolume(const KRCDevice &device, float volume, int persistent) {
    // For a speaker given by the caller; the stored volume is that of the current speaker and
    // stays untouched.
    return m_request.SetSpeakerVolume(device, volume, persistent);
}
Pmx::OptionalField<KRCDevice> KRCDeviceSettingHelper::GetCurrentSpeaker() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetCurrentSpeaker() : Pmx::OptionalField<KRCDevice>();
}
bool KRCDeviceSettingHelper::SetCurrentSpeaker(const Text &deviceID, const Text &name, const Text &alias) {
    // As with the microphone, the current speaker in the context changes when the room's next
    // snapshot says so, not here.
    return m_request.SetCurrentSpeaker(NamedDevice(deviceID, &name, &alias));
}
bool KRCDeviceSettingHelper::StartTestingSpeaker() {
    const Pmx::OptionalField<KRCDevice> current = GetCurrentSpeaker();
    // Same request as StopTestingSpeaker, with 1 for start and 0 for stop. The room's reply and
    // its later notices both arrive through HandleSpeakerTesting.
    return current.has_value() && m_request.TestingSpeakerVolume(current.value(), 1);
}
bool KRCDeviceSettingHelper::StopTestingSpeaker() {
    const Pmx::OptionalField<KRCDevice> current = GetCurrentSpeaker();
    return current.has_value() && m_request.TestingSpeakerVolume(current.value(), 0);
}

// --- cameras ---

std::vector<KRCDevice> KRCDeviceSettingHelper::GetCameraList() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->m_DeviceInfos.cameras : std::vector<KRCDevice>();
}
std::vector<KRCDevice> KRCDeviceSettingHelper::GetDocCameraList() {
    std::vector<KRCDevice> documentCameras;
    // GetCameraList returns a temporary, which the range-for keeps alive for the whole loop; the
    // matching cameras are copied out before it goes. Order follows the camera list, and the
    // result is empty when there is no context.
    for (const KRCDevice &camera : GetCameraList())
        if (camera.isDocumentCamera) documentCameras.push_back(camera);
    return documentCameras;
}
Pmx::OptionalField<KRCDevice> KRCDeviceSettingHelper::GetCurrentCamera() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    return context ? context->GetCurrentCamera() : Pmx::OptionalField<KRCDevice>();
}
bool KRCDeviceSettingHelper::SetCurrentCamera(const Text &deviceID, const Text &name, const Text &alias,
                                              const Text &companionKRID) {
    // The companion ID travels beside the device, not inside it, because a camera may belong to a
    // companion and the device ID alone does not say which one.
    return m_request.SetCurrentCamera(NamedDevice(deviceID, &name, &alias), companionKRID);
}
bool KRCDeviceSettingHelper::SelectMultipleCamera(const Text &deviceID, int selected, const Text &companionKRID) {
    // The device is identified by its ID alone here; name and alias are left at their defaults.
    return m_request.SelectMultipleCamera(NamedDevice(deviceID, nullptr, nullptr), selected, companionKRID);
}
bool KRCDeviceSettingHelper::SetCameraCOMId(const Text &deviceID, const Text &name, int comID,
                                            const Text &companionKRID) {
    return m_request.SetCameraCOMId(NamedDevice(deviceID, &name, nullptr), comID, companionKRID);
}
bool KRCDeviceSettingHelper::SetCameraDisplayName(const Text &deviceID, const Text &name, const Text &displayName,
                                                  const Text &companionKRID) {
    // The new display name is a separate argument. The device carries the name it already has, so
    // do not put displayName into the device's name or alias.
    return m_request.SetCameraDisplayName(NamedDevice(deviceID, &name, nullptr), displayName, companionKRID);
}

// --- camera queries ---

namespace {
// Linear search that returns the first match. The pointer refers to an element of the vector
// passed in, so that vector must outlive it and must not be changed meanwhile; never pass a
// temporary list.
const KRCDevice *FindDevice(const std::vector<KRCDevice> &devices, const Pmx::CStringT<char> &deviceID) {
    for (const KRCDevice &device : devices)
        if (device.id == deviceID) return &device;
    return nullptr;
}
} // namespace

bool KRCDeviceSettingHelper::IsEnabledMultiCameraCountReachedMaximum() {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return false;
    const KRCDeviceInfos &infos = context->GetDeviceInfos();
    // Counts the additional cameras: those chosen for multi-camera use, leaving out the one that
    // is also the main selected camera. With three cameras chosen, one of them the main one, the
    // count is 2.
    int chosen = 0;
    for (const KRCDevice &camera : infos.cameras)
        if (camera.selectedMultiDevice && !camera.selected) ++chosen;
    // At the limit counts as reached: 2 chosen against a maximum of 2 gives true, 1 against 2
    // gives false. A maximum of 0 gives true even with nothing chosen.
    return chosen >= infos.maxMultiCameraCount;
}
const KRCDevice *KRCDeviceSettingHelper::GetCameraFromKR(const Text &deviceID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    // Searches the room's own cameras; those of companions are found through GetCameraFromZAD.
    return context ? FindDevice(context->GetDeviceInfos().cameras, deviceID) : nullptr;
}
const KRCDevice *KRCDeviceSettingHelper::GetNDIDeviceFromKR(const Text &deviceID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    // NDI devices are kept in a list of their own in the context, so this may find nothing for an
    // ID that GetCameraFromKR knows, and the other way round.
    return context ? FindDevice(context->GetNDIDeviceList(), deviceID) : nullptr;
}
const KRCDevice *KRCDeviceSettingHelper::GetCameraFromZAD(const Text &deviceID, const Text &companionKRID) {
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return nullptr;
    for (const KRCCompanionKRDeviceInfo &companion : context->GetCompanionKRDeviceInfos()) {
        if (companion.companionKRID != companionKRID) continue;
        // A companion whose cameras are switched off ends the search at once, even if its list
        // still holds the wanted camera.
        if (!companion.isCameraEnable) return nullptr;
        // Returns on a hit; on a miss the loop goes on, so a further entry with the same companion
        // ID would be searched too.
        if (const KRCDevice *camera = FindDevice(companion.cameraList, deviceID)) return camera;
    }
    return nullptr;
}
bool KRCDeviceSettingHelper::IsCameraSelectable(const Text &deviceID) {
    const KRCMeetingContext *meeting = GetMeetingContext();
    // The sharing restriction applies to NDI devices during a meeting. With no meeting context, or
    // an ID that is not in the NDI list, there is nothing to conflict with and the answer is true.
    // An unknown ID therefore also counts as selectable.
    if (!meeting || !GetNDIDeviceFromKR(deviceID)) return true;
    // An NDI device being shared as the camera cannot be selected at the same time: if the shared
    // deviceId equals this ID the answer is false, for another NDI device it is true.
    return meeting->GetCameraSharingStatus().deviceId != deviceID;
}

Pmx::OptionalField<KRCVirtualAudioDevice> KRCDeviceSettingHelper::GetVirtualAudioDevice(const Text &deviceID,
                                                                                        KRCVirtualAudioDeviceType type) {
    Pmx::OptionalField<KRCVirtualAudioDevice> result;
    // The type decides which list is searched below, and the conditional there treats whatever is
    // not a microphone as a speaker. Other types must therefore be turned away here, with an empty
    // result.
    if (type != KRCVirtualAudioDeviceTypeMicrophone && type != KRCVirtualAudioDeviceTypeSpeaker) return result;
    const KRCPreMeetingContext *context = GetPreMeetingContext();
    if (!context) return result;
    const Pmx::OptionalField<KRCDevice> device =
        type == KRCVirtualAudioDeviceTypeMicrophone ? context->GetMicrophone(deviceID) : context->GetSpeaker(deviceID);
    // A device that is not found leaves the result empty.
    if (device.has_value()) result = device.value().virtualAudioDevice;
    return result;
}

// --- what the room reports ---

void KRCDeviceSettingHelper::OnUpdateDeviceInfos(const KRCDeviceInfos &deviceInfos) {
    KRCPreMeetingContext *context = GetPreMeetingContext();
    // Without a pre-meeting context there is nothing to compare the snapshot with, so no sink is
    // told and the meeting context is not updated either.
    if (!context) return;
    const char *handler = "OnUpdateDeviceInfos";
    // Each Update call stores the new value and its result decides whether the sinks are told. The
    // lists go first, before the current devices and volumes, so a sink told of a new current
    // device has already been given the list it comes from.
    if (context->UpdateMicrophoneList(deviceInfos.microphones))
        CallSinks(m_sinks, this, handler, "OnMicrophoneListChanged(deviceInfos.microphones)",
                  [&](DeviceSettingSink &s) { s.OnMicrophoneListChanged(deviceInfos.microphones); });
    if (context->UpdateSpeakerList(deviceInfos.speakers))
        CallSinks(m_sinks, this, handler, "OnSpeakerListChanged(deviceInfos.speakers)",
                  [&](DeviceSettingSink &s) { s.OnSpeakerListChanged(deviceInfos.speakers); });
    if (context->UpdateCameraList(deviceInfos.cameras))
        CallSinks(m_sinks, this, handler, "OnCameraListChanged(deviceInfos.cameras)",
                  [&](DeviceSettingSink &s) { s.OnCameraListChanged(deviceInfos.cameras); });

    // The current device is worked out from the snapshot's own list, not from the context. It may
    // be empty, and the sinks then receive an empty value to show that nothing is selected, so
    // they must test it.
    const Pmx::OptionalField<KRCDevice> curMic = context->GetSelectedDevice(deviceInfos.microphones);
    if (context->UpdateCurrentMicrophone(curMic))
        CallSinks(m_sinks, this, handler, "OnCurrentMicrophoneChanged(curMic)",
                  [&](DeviceSettingSink &s) { s.OnCurrentMicrophoneChanged(curMic); });
    const Pmx::OptionalField<KRCDevice> curSpeaker = context->GetSelectedDevice(deviceInfos.speakers);
    if (context->UpdateCurrentSpeaker(curSpeaker))
        CallSinks(m_sinks, this, handler, "OnCurrentSpeakerChanged(curSpeaker)",
                  [&](DeviceSettingSink &s) { s.OnCurrentSpeakerChanged(curSpeaker); });
    // Kept for later too: the main camera's controls below take their device ID from it.
    const Pmx::OptionalField<KRCDevice> curCamera = context->GetSelectedDevice(deviceInfos.cameras);
    if (context->UpdateCurrentCamera(curCamera))
        CallSinks(m_sinks, this, handler, "OnCurrentCameraChanged(curCamera)",
                  [&](DeviceSettingSink &s) { s.OnCurrentCameraChanged(curCamera); });

    // A snapshot may come without a volume. It is then skipped, which keeps the known value
    // instead of resetting it to zero. The speaker volume below follows the same rule.
    if (deviceInfos.micVolume.has_value()) {
        const float volume = deviceInfos.micVolume.value();
        if (context->UpdateMicrophoneVolume(volume))
            CallSinks(m_sinks, this, handler, "OnCurrentMicrophoneVolumeChanged(deviceInfos.micVolume)",
                      [&](DeviceSettingSink &s) { s.OnCurrentMicrophoneVolumeChanged(volume); });
    }
    if (deviceInfos.speakerVolume.has_value()) {
        const float volume = deviceInfos.speakerVolume.value();
        if (context->UpdateSpeakerVolume(volume))
            CallSinks(m_sinks, this, handler, "OnCurrentSpeakerVolumeChanged(deviceInfos.speakerVolume)",
                      [&](DeviceSettingSink &s) { s.OnCurrentSpeakerVolumeChanged(volume); });
    }

    // The main camera's controls: what the snapshot says, the camera it names when one is selected;
    // every other member (the director position among them) stays as the meeting context had it.
    if (KRCMeetingContext *meeting = GetMeetingContext()) {
        // Works on a copy of the present controls and writes it back whole. Starting from an empty
        // structure instead would wipe the members that the snapshot does not carry.
        KRCCameraControlInfo main = meeting->GetMainCameraControlInfo();
        // With no camera selected the former device ID stays, while the capability and mode
        // members below are still replaced.
        if (curCamera.has_value()) main.deviceID = curCamera.value().id;
        main.canCurrentCameraBeControlled = deviceInfos.canCurrentCameraBeControlled;
        main.ownVideoMirrored = deviceInfos.ownVideoMirrored;
        main.cameraPresetInfo = deviceInfos.cameraPresetInfo;
        main.panTiltSpeedPercentage = deviceInfos.panTiltSpeedPercentage;
        main.smartCameraCapability = deviceInfos.smartCameraCapability;
        main.smartCameraMode = deviceInfos.smartCameraMode;
        meeting->SetMainCameraControlInfo(main);
        // Unlike the main camera's controls these are replaced outright, so entries missing from
        // the snapshot disappear.
        meeting->SetMultiCameraControlInfos(deviceInfos.multiCameraControlInfos);
    }
    // The setter takes a number, hence the explicit 1 or 0. This and the rest below belong to the
    // pre-meeting context and are updated outside a meeting as well.
    context->SetMultiCameraEnabled(deviceInfos.multiCameraEnabled ? 1 : 0);
    context->SetMaxMultiCameraCount(deviceInfos.maxMultiCameraCount);
    // Optional parts overwrite the context when present; when absent, the earlier value remains.
    // The boundary information and the video settings below work alike.
    if (deviceInfos.intelligentDirectorInfo.has_value())
        context->SetIntelligentDirectorInfo(deviceInfos.intelligentDirectorInfo.value());
    if (deviceInfos.cameraBoundaryInfo.has_value())
        context->SetCameraBoundaryConfigurationInfo(deviceInfos.cameraBoundaryInfo.value());
    // Not optional: a snapshot with an empty COM list clears the stored one.
    context->SetCOMDevices(deviceInfos.comDeviceList);
    if (deviceInfos.myVideoSettings.has_value()) context->SetMyVideoSettings(deviceInfos.myVideoSettings.value());
}

// The message must not be null, as its type is read before anything else. The set-device event
// covers more than one kind of message, and type 2, the response, is handled here.
void KRCDeviceSettingHelper::HandleSetDeviceVolumeRes(const KRCMessage *message) {
    // A set-device command sent by the room (kind 1) belongs to the companion service.
    if (message->messageType != 2) return;
    const KRCSetDeviceRes *res = RoomMessagePayload<KRCSetDeviceRes>(message);
    if (!res) return;
    // Tells the rooms service that the answer to this event has arrived. It comes before the
    // context checks so that it happens for other device types and other devices too, but a
    // response without a payload never gets this far.
    if (m_pKaloRoomsService) m_pKaloRoomsService->ReceivePtResponse(static_cast<KRCPtEvent>(message->event));
    KRCPreMeetingContext *context = GetPreMeetingContext();
    const char *handler = "HandleSetDeviceVolumeRes";
    // Type 0 is a microphone and type 1 a speaker. Other types skip the context update and go
    // straight to the result call at the end.
    if (context && (res->deviceType == 0 || res->deviceType == 1)) {
        const bool speaker = res->deviceType == 1;
        const Pmx::OptionalField<KRCDevice> &current =
            speaker ? context->GetCurrentSpeaker() : context->GetCurrentMicrophone();
        // The context holds one volume per kind, that of the current device. A response for
        // another device must not overwrite it: if speaker A is current and the answer is for B,
        // the stored volume stays and the sinks still get the result.
        if (current.has_value() && current.value().id == res->deviceID) {
            if (speaker) {
                context->m_DeviceInfos.speakerVolume = res->volume;
                if (!SameVolume(res->volume, context->GetSpeakerVolume()) && context->UpdateSpeakerVolume(res->volume))
                    CallSinks(m_sinks, this, handler, "OnCurrentSpeakerVolumeChanged(res.volume)",
                              [&](DeviceSettingSink &s) { s.OnCurrentSpeakerVolumeChanged(res->volume); });
            } else {
                context->m_DeviceInfos.micVolume = res->volume;
                if (!SameVolume(res->volume, context->GetMicrophoneVolume()) &&
                    context->UpdateMicrophoneVolume(res->volume))
                    CallSinks(m_sinks, this, handler, "OnCurrentMicrophoneVolumeChanged(res.volume)",
                              [&](DeviceSettingSink &s) { s.OnCurrentMicrophoneVolumeChanged(res->volume); });
            }
        }
    }
    // Comes last and outside the checks, so whoever made the request gets its result, whatever the
    // device. By now the context already holds the new volume.
    CallSinks(m_sinks, this, handler, "OnSetDeviceVolumeResult(res)", [&](DeviceSettingSink &s) { s.OnSetDeviceVolumeResult(*res); });
}

void KRCDeviceSettingHelper::HandleSpeakerTesting(const KRCMessage *message) {
    // One event name serves two kinds of message with different payload types: 3 is a
    // notification, 2 a response. The choice must be made before the payload is read, because each
    // branch asks for its own type.
    if (message->messageType == 3) {
        HandleSpeakerTestingNoti(message);
    } else if (message->messageType == 2) {
        HandleSpeakerTestingResp(message);
    } else {
        // Other types are logged and dropped; the sinks hear nothing of them.
        KRC_LINE(3) << "unexpected message type:" << message->messageType
                    << " when handle event:" << message->eventName;
    }
}

void KRCDeviceSettingHelper::HandleSpeakerTestingNoti(const KRCMessage *message) {
    const KRCTestSpeakerNot *note = RoomMessagePayload<KRCTestSpeakerNot>(message);
    // No payload of the expected type means nothing to report, so the handler leaves quietly. The
    // other handlers here follow the same pattern.
    if (!note) return;
    CallSinks(m_sinks, this, "HandleSpeakerTestingNoti", "OnSpeakerTestingNotification(note)",
              [&](DeviceSettingSink &s) { s.OnSpeakerTestingNotification(*note); });
}

void KRCDeviceSettingHelper::HandleSpeakerTestingResp(const KRCMessage *message) {
    const KRCTestSpeakerRes *response = RoomMessagePayload<KRCTestSpeakerRes>(message);
    if (!response) return;
    // The lambda captures by reference and the response belongs to the message, so a sink that
    // needs the values later has to copy them.
    CallSinks(m_sinks, this, "HandleSpeakerTestingResp", "OnSpeakerTestingResult(response)",
              [&](DeviceSettingSink &s) { s.OnSpeakerTestingResult(*response); });
}

void KRCDeviceSettingHelper::HandlePeripheralStatusChangedNot(const KRCMessage *message) {
    // The payload is a bare int used as the mute flag; the pointer tells whether there is one.
    // Test the pointer, not the value, or a 0 for unmuted would be lost.
    const int *muted = RoomMessagePayload<int>(message);
    if (!muted) return;
    // Stored before the sinks are called, so a sink that reads the context from its callback sees
    // the new state. A missing context does not keep the sinks from being told.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->SetMicrophoneMuted(*muted);
    CallSinks(m_sinks, this, "HandlePeripheralStatusChangedNot", "OnCurrentSelectedMicrophoneMuted(muted)",
              [&](DeviceSettingSink &s) { s.OnCurrentSelectedMicrophoneMuted(*muted); });
}

void KRCDeviceSettingHelper::HandleMicrophoneTestingNot(const KRCMessage *message) {
    const int *volume = RoomMessagePayload<int>(message);
    if (!volume) return;
    // A level reported during a test is passed on and not stored; it is not the microphone's
    // volume setting, which GetMicrophoneVolume returns.
    CallSinks(m_sinks, this, "HandleMicrophoneTestingNot", "OnMicrophoneTestingNotification(volume)",
              [&](DeviceSettingSink &s) { s.OnMicrophoneTestingNotification(*volume); });
}

void KRCDeviceSettingHelper::HandleAudioCheckupNot(const KRCMessage *message) {
    const KRCAudioCheckupInfo *info = RoomMessagePayload<KRCAudioCheckupInfo>(message);
    if (!info) return;
    // The latest checkup state replaces the former one whole, so it can be read after the
    // notification has passed.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_AudioCheckupInfo = *info;
    CallSinks(m_sinks, this, "HandleAudioCheckupNot", "OnAudioCheckupNotification(info)",
              [&](DeviceSettingSink &s) { s.OnAudioCheckupNotification(*info); });
}

void KRCDeviceSettingHelper::HandleCOMDeviceListNot(const KRCMessage *message) {
    const std::vector<KRCDevice> *list = RoomMessagePayload<std::vector<KRCDevice>>(message);
    if (!list) return;
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) {
        // The list is kept in two places, the stored snapshot and the context's own COM list. Both
        // are written so that readers of either see the same devices; OnUpdateDeviceInfos
        // refreshes the second one from a full snapshot.
        context->m_DeviceInfos.comDeviceList = *list;
        context->SetCOMDevices(*list);
    }
    CallSinks(m_sinks, this, "HandleCOMDeviceListNot", "OnUpdateCOMList(list)",
              [&](DeviceSettingSink &s) { s.OnUpdateCOMList(*list); });
}

void KRCDeviceSettingHelper::HandleTestMicRecordingNot(const KRCMessage *message) {
    const KRCMicRecordTestStatus *status = RoomMessagePayload<KRCMicRecordTestStatus>(message);
    if (!status) return;
    // The recording status is passed on without being stored, so a sink added later learns of it
    // with the next notification.
    CallSinks(m_sinks, this, "HandleTestMicRecordingNot", "OnMicrophoneRecordingNotification(status)",
              [&](DeviceSettingSink &s) { s.OnMicrophoneRecordingNotification(*status); });
}

void KRCDeviceSettingHelper::HandleUpdateDeviceVolumeNot(const KRCMessage *message) {
    const KRCUpdateDeviceVolumeNot *value = RoomMessagePayload<KRCUpdateDeviceVolumeNot>(message);
    if (!value) return;
    // Type 1 is the speaker, whose volume is stored in the snapshot. For another type the context
    // is left as it is and the value goes to the sinks alone. The general notification below is
    // used here, not the current-volume callbacks.
    if (value->deviceType == 1)
        if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_DeviceInfos.speakerVolume = value->volume;
    CallSinks(m_sinks, this, "HandleUpdateDeviceVolumeNot", "OnUpdateDeviceVolumeNotification(value)",
              [&](DeviceSettingSink &s) { s.OnUpdateDeviceVolumeNotification(*value); });
}

void KRCDeviceSettingHelper::HandleUpdateDeviceInfosNot(const KRCMessage *message) {
    const KRCDeviceInfos *deviceInfos = RoomMessagePayload<KRCDeviceInfos>(message);
    if (!deviceInfos) return;
    // Replaces the whole snapshot first, so GetCameraList and the other list getters already
    // return the new devices when the sinks are called.
    if (KRCPreMeetingContext *context = GetPreMeetingContext()) context->m_DeviceInfos = *deviceInfos;
    CallSinks(m_sinks, this, "HandleUpdateDeviceInfosNot", "OnDeviceInfosChanged(deviceInfos)",
              [&](DeviceSettingSink &s) { s.OnDeviceInfosChanged(*deviceInfos); });
    // Runs after the general callback, so a sink gets the full snapshot first and then the
    // separate list, device and volume changes. Sinks should be ready for both from a single
    // message.
    OnUpdateDeviceInfos(*deviceInfos);
}

void KRCDeviceSettingHelper::HandleCompanionKRDeviceUpdateNot(const KRCMessage *message) {
    const KRCCompanionKRDeviceUpdateNot *noti = RoomMessagePayload<KRCCompanionKRDeviceUpdateNot>(message);
    if (!noti) return;
    // The companions' list is replaced as a whole, which ends the validity of pointers obtained
    // earlier from GetCameraFromZAD.
    if (KRCPreMeetingContext *context = GetPreMeetingContext())
        context->SetCompanionKRDeviceInfos(noti->companionKRDeviceInfos);
    CallSinks(m_sinks, this, "HandleCompanionKRDeviceUpdateNot", "OnCompanionKRDeviceUpdateNotification(noti)",
              [&](DeviceSettingSink &s) { s.OnCompanionKRDeviceUpdateNotification(*noti); });
}

void KRCDeviceSettingHelper::HandleMeetingVideoSettingsNot(const KRCMessage *message) {
    const KRCMeetingVideoSettingsNot *noti = RoomMessagePayload<KRCMeetingVideoSettingsNot>(message);
    if (!noti) return;
    // Passed straight to the sinks: the settings belong to one meeting and are not kept in the
    // context, so a sink must copy what it wants to show later.
    CallSinks(m_sinks, this, "HandleMeetingVideoSettingsNot", "OnMeetingVideoSettingsInfo(noti)",
              [&](DeviceSettingSink &s) { s.OnMeetingVideoSettingsInfo(*noti); });
}

} // namespace KRC
