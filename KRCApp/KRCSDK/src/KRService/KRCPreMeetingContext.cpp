/*
 * Keeps one room's state in members and tells observers about changes to part of it. The first
 * group of setters passes the room ID, a text key, the member and the new value to a notifying
 * helper. The Update functions for device lists, current devices and volumes post nothing; they
 * compare, store and return 1 on a change or 0 otherwise, so the caller decides what follows.
 * Network audio devices, control system devices, H.323 rooms and calls are plain stores edited in
 * place. The compound setters at the end split a larger structure into several members, mostly by
 * calling the notifying setters.
 */
#include "KRService/KRCPreMeetingContext.h"

#include <strings.h>

#include <algorithm>
#include <set>
#include <string>

#include "Util/KRCKVONotification.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace {

// Presence is compared first, so Get() is reached only when both sides hold a value. An absent
// field and a present 0 therefore count as different.
template <typename T> bool OptionalEquals(const Pmx::OptionalField<T> &a, const Pmx::OptionalField<T> &b) {
    return a.has_value() == b.has_value() && (!a.has_value() || a.Get() == b.Get());
}

// Compares type, vendor and maxSelectedCount. A difference in another member of the structure
// would not be seen here, and so would not count as a device change either.
bool VirtualAudioDeviceEquals(const Pmx::OptionalField<KRCVirtualAudioDevice> &a,
                              const Pmx::OptionalField<KRCVirtualAudioDevice> &b) {
    if (a.has_value() != b.has_value()) return false;
    // Presence is already known to match, so both are absent here; returning now keeps the member
    // access below off an empty optional.
    if (!a.has_value()) return true;
    return a->type == b->type && a->vendor == b->vendor && a->maxSelectedCount == b->maxSelectedCount;
}

// Every member equal: texts byte for byte, optionals equal only when both are absent or both
// present with equal values.
bool DeviceEquals(const KRCDevice &a, const KRCDevice &b) {
    // A member added to KRCDevice has to be added to this chain too. Otherwise a change in that
    // member alone makes UpdateList and UpdateCurrent return 0 and keep the old device.
    return a.id == b.id && a.name == b.name && OptionalEquals(a.alias, b.alias) &&
           OptionalEquals(a.displayName, b.displayName) && OptionalEquals(a.devicePid, b.devicePid) &&
           OptionalEquals(a.deviceVid, b.deviceVid) && OptionalEquals(a.paapDeviceType, b.paapDeviceType) &&
           a.selected == b.selected && a.isCombinedDevice == b.isCombinedDevice &&
           a.numberOfCombinedDevices == b.numberOfCombinedDevices &&
           OptionalEquals(a.manuallySelected, b.manuallySelected) && OptionalEquals(a.comID, b.comID) &&
           VirtualAudioDeviceEquals(a.virtualAudioDevice, b.virtualAudioDevice) &&
           a.supportsSpeakerSwitching == b.supportsSpeakerSwitching &&
           a.hasWhiteboardCameraControlButton == b.hasWhiteboardCameraControlButton &&
           a.selectedMultiDevice == b.selectedMultiDevice &&
           a.manuallySelectedMultiDevice == b.manuallySelectedMultiDevice &&
           a.supportsIntelligentDirector == b.supportsIntelligentDirector &&
           a.isSelectedForIntelligentDirector == b.isSelectedForIntelligentDirector &&
           a.isDocumentCamera == b.isDocumentCamera && a.isWhiteboardCamera == b.isWhiteboardCamera;
}

// Position counts: the lists {A, B} and {B, A} are different, so a mere reordering is reported as
// a change.
bool DeviceListEquals(const std::vector<KRCDevice> &a, const std::vector<KRCDevice> &b) {
    // Equal sizes are also what makes indexing b with a's positions valid in the loop.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!DeviceEquals(a[i], b[i])) return false;
    return true;
}

// Replaces the whole list when anything differs, with no merging. An empty given list clears a
// filled one and returns 1; two empty lists return 0.
int UpdateList(std::vector<KRCDevice> &stored, const std::vector<KRCDevice> &given) {
    if (DeviceListEquals(stored, given)) return 0;
    stored = given;
    return 1;
}

// Gaining or losing the device is a change as much as a different device is. Absent to absent
// gives 0, device to absent clears the stored one and gives 1, and two devices are compared member
// by member.
int UpdateCurrent(Pmx::OptionalField<KRCDevice> &stored, const Pmx::OptionalField<KRCDevice> &given) {
    if (!stored.has_value() && !given.has_value()) return 0;
    if (stored.has_value() && given.has_value() && DeviceEquals(stored.Get(), given.Get())) return 0;
    stored = given;
    return 1;
}

// The comparison is exact, without tolerance or range check: going from 0.5 to 0.51 stores the new
// value and returns 1.
int UpdateVolume(float &stored, float given) {
    if (stored == given) return 0;
    stored = given;
    return 1;
}

// Returns the first device whose ID matches without regard to letter case, or an absent field when
// none does. This is looser than DeviceEquals: "Mic-a" is found by "MIC-A", yet a list in which
// the ID changes that way still counts as changed.
Pmx::OptionalField<KRCDevice> FindDevice(const std::vector<KRCDevice> &devices, const Pmx::CStringT<char> &id) {
    for (const KRCDevice &d : devices)
        if (strcasecmp(d.id.c_str(), id.c_str()) == 0) return Pmx::OptionalField<KRCDevice>(d);
    return Pmx::OptionalField<KRCDevice>();
}

} // namespace

// The room ID becomes the context name that accompanies each notification sent from here. The
// service pointer is just logged by this constructor, not stored.
KRCPreMeetingContext::KRCPreMeetingContext(const Pmx::CStringT<char> &roomID, KRCKaloRoomsService *roomsService)
    : m_contextName(roomID) {
    KRC_LOG(2) << "[LifeCycle] pKaloRoomsService = " << static_cast<const void *>(roomsService)
               << ", roomID = " << roomID.str();
}

KRCPreMeetingContext::~KRCPreMeetingContext() { KRC_LOG(2) << "[LifeCycle]"; }

// The confidence monitor is not part of m_ScreenCount and adds one: 2 screens with a monitor give
// 3.
int KRCPreMeetingContext::GetTotalScreenCount() const { return m_ScreenCount + (m_HasConfidenceMonitor ? 1 : 0); }

// An absent provider is returned as value 0, so a caller cannot tell "not given" from a provider
// whose value is 0.
KRCThirdPartyMeetingServiceProvider KRCPreMeetingContext::GetIntegrationMeetingServiceProvider() const {
    if (m_IntegrationMeetingInfo.serviceProvider.has_value()) return m_IntegrationMeetingInfo.serviceProvider.Get();
    return KRCThirdPartyMeetingServiceProvider(0);
}

// ---- Notifying setters

void KRCPreMeetingContext::SetMeetingStatus(KRCMeetingStatus status) {
    // The key is a plain string, so the compiler cannot tell whether it belongs to the member
    // beside it. Key, member and argument have to be kept in step by hand in each of these
    // setters.
    StoreAndNotify(m_contextName, "kvoMeetingStatus", m_MeetingStatus, status);
}
void KRCPreMeetingContext::SetFeatureListInfo(const KRCFeatureListInfo &info) {
    StoreAndNotify(m_contextName, "kvoRoomFeatureList", m_FeatureListInfo, info);
}
void KRCPreMeetingContext::SetGenericSettings(const KRCGenericSettings &settings) {
    StoreAndNotify(m_contextName, "kvoGenericSettings", m_GenericSettings, settings);
}
void KRCPreMeetingContext::SetMultiCameraEnabled(int enabled) {
    StoreAndNotify(m_contextName, "kvoMultiCameraEnabled", m_MultiCameraEnabled, enabled);
}
void KRCPreMeetingContext::SetMaxMultiCameraCount(int count) {
    StoreAndNotify(m_contextName, "kvoMaxMultiCameraCount", m_MaxMultiCameraCount, count);
}
// The key does not follow the setter's name here, nor in several setters below, so look for
// observers by the key text and not by the method name.
void KRCPreMeetingContext::SetMicrophoneMuted(int muted) {
    StoreAndNotify(m_contextName, "kvoCurrentMicMuted", m_MicrophoneMuted, muted);
}
// Takes a complete set of options. A caller that knows only some of them must start from the
// stored ones, as the KRCVirtualBackgroundList overload further down does.
void KRCPreMeetingContext::SetVirtualBackgroundOptions(const KRCVirtualBackgroundOptions &options) {
    StoreAndNotify(m_contextName, "kvoVirtualBackgroundOptions", m_VirtualBackgroundOptions, options);
}
void KRCPreMeetingContext::SetIsImmersiveCutOut(int immersive) {
    StoreAndNotify(m_contextName, "kvoVirtualBackgroundIsImmersive", m_ImmersiveCutOut, immersive);
}
void KRCPreMeetingContext::SetIsEnableGreenScreen(int enable) {
    StoreAndNotify(m_contextName, "kvoVirtualBackgroundIsEnableGreen", m_EnableGreenScreen, enable);
}
void KRCPreMeetingContext::SetSelectedVirtualBackgroundID(const Pmx::CStringT<char> &id) {
    StoreAndNotify(m_contextName, "kvoVirtualBackgroundSelectedID", m_SelectedVirtualBackgroundID, id);
}
// This overload takes the background items alone; the one taking a KRCVirtualBackgroundList ends
// by calling it.
void KRCPreMeetingContext::SetVirtualBackgroundList(const std::vector<KRCVirtualBackground> &list) {
    StoreAndNotify(m_contextName, "kvoVirtualBackgroundItemList", m_VirtualBackgroundList, list);
}
void KRCPreMeetingContext::UpdateVirtualBackgroundDetecting(int detecting) {
    StoreAndNotify(m_contextName, "kvoVirtualBackgroundIsDetecting", m_VirtualBackgroundDetecting, detecting);
}
void KRCPreMeetingContext::SetRoomCapability(const KRCRoomCapability &capability) {
    StoreAndNotify(m_contextName, "kvoRoomCapability", m_RoomCapability, capability);
}
void KRCPreMeetingContext::SetRoomOccupancyStatus(const KRCRoomOccupancyStatus &status) {
    StoreAndNotify(m_contextName, "kvoUpdateRoomOccupancyStatus", m_RoomOccupancyStatus, status);
}
void KRCPreMeetingContext::SetRoomProfileList(const KRCRoomProfileList &list) {
    StoreAndNotify(m_contextName, "kvoRoomProfileList", m_RoomProfileList, list);
}
void KRCPreMeetingContext::SetIntelligentDirectorInfo(const KRCIntelligentDirectorInfo &info) {
    StoreAndNotify(m_contextName, "kvoIntelligentDirectorInfo", m_IntelligentDirectorInfo, info);
}
void KRCPreMeetingContext::SetCameraBoundaryConfigurationInfo(const KRCBoundaryInfo &info) {
    StoreAndNotify(m_contextName, "kvoCameraBoundaryInfo", m_CameraBoundaryConfigurationInfo, info);
}
void KRCPreMeetingContext::SetMyVideoSettings(const KRCMyVideoSettings &settings) {
    StoreAndNotify(m_contextName, "kvoMyVideoSettings", m_MyVideoSettings, settings);
}
void KRCPreMeetingContext::SetCOMDevices(const std::vector<KRCDevice> &devices) {
    StoreAndNotify(m_contextName, "kvoCOMDevices", m_COMDevices, devices);
}
void KRCPreMeetingContext::SetLocalView(int localView) {
    StoreAndNotify(m_contextName, "kvoLocalViewOfTripleScreen", m_LocalView, localView);
}
void KRCPreMeetingContext::SetSupportIntegrationTeamsMeeting(int support) {
    StoreAndNotify(m_contextName, "kvoSupportIntegrationTeams", m_SupportIntegrationTeamsMeeting, support);
}
void KRCPreMeetingContext::SetSupportIntegrationTeamsMeetingForAdhoc(int support) {
    StoreAndNotify(m_contextName, "kvoSupportIntegrationTeamsForAdhoc", m_SupportIntegrationTeamsMeetingForAdhoc,
                   support);
}
void KRCPreMeetingContext::SetSupportIntegrationGoogleMeet(int support) {
    StoreAndNotify(m_contextName, "kvoSupportIntegrationGoogleMeet", m_SupportIntegrationGoogleMeet, support);
}
void KRCPreMeetingContext::SetBYODInfo(const KRCBYODInfo &info) {
    // Raised before the notification, so code reacting to it already finds the flag set. The flag
    // separates "info was received" from a member still at its initial value, even when the
    // received info equals that initial value.
    m_HasBYODInfo = true;
    StoreAndNotify(m_contextName, "kvoBYODInfo", m_BYODInfo, info);
}
void KRCPreMeetingContext::SetCloudWhiteboardStatus(const KRCCloudWhiteboardStatus &status) {
    StoreAndNotify(m_contextName, "kvoCloudWhiteboardStatus", m_CloudWhiteboardStatus, status);
}
void KRCPreMeetingContext::SetNdiUsageSettings(const KRCNDIUsageSettings &settings) {
    // Same order as in SetBYODInfo: the flag goes first, then the value with its notification.
    m_HasNdiUsageSettings = true;
    StoreAndNotify(m_contextName, "kvoNDIUsageSettings", m_NdiUsageSettings, settings);
}
void KRCPreMeetingContext::SetHWIOServiceStatus(const KRCHWIOInfo &info) {
    // Set ahead of the notification for the same reason as the BYOD flag.
    m_HasHWIOServiceStatus = true;
    StoreAndNotify(m_contextName, "kvoHWIOServiceStatus", m_HWIOServiceStatus, info);
}
void KRCPreMeetingContext::SetCompanionKRDeviceInfos(const std::vector<KRCCompanionKRDeviceInfo> &infos) {
    StoreAndNotify(m_contextName, "kvoCompanionKRDeviceInfos", m_CompanionKRDeviceInfos, infos);
}
void KRCPreMeetingContext::SetCoverScreenInfo(const KRCCoverScreenInfo &info) {
    StoreAndNotify(m_contextName, "kvoCoverScreenInfo", m_CoverScreenInfo, info);
}
void KRCPreMeetingContext::SetProAVVideoOverlaySettings(const KRCProAVVideoOverlaySettings &settings) {
    StoreAndNotify(m_contextName, "kvoProAVVideoOverlaySettings", m_ProAVVideoOverlaySettings, settings);
}
void KRCPreMeetingContext::SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior) {
    StoreAndNotify(m_contextName, "kvoProAVUnassignedBehavior", m_ProAVUnassignedBehavior, behavior);
}
// An absent field is a valid argument and is passed on as the new value, which is how the info
// gets withdrawn. The two PAAP setters below work the same way.
void KRCPreMeetingContext::SetLocalNetworkAudioDeviceInfo(
    const Pmx::OptionalField<KRCLocalNetworkAudioDeviceInfo> &info) {
    StoreAndNotify(m_contextName, "kvoLocalNetworkAudioDeviceInfo", m_LocalNetworkAudioDeviceInfo, info);
}
void KRCPreMeetingContext::SetLoginPAAPCollectionOption(const Pmx::OptionalField<KRCPAAPCollectionOption> &option) {
    StoreAndNotify(m_contextName, "kvoLoginPAAPCollectionOption", m_LoginPAAPCollectionOption, option);
}
void KRCPreMeetingContext::SetPAAPDeviceInfo(const Pmx::OptionalField<KRCPAAPDeviceInfo> &info) {
    StoreAndNotify(m_contextName, "kvoPAAPDeviceInfo", m_PAAPDeviceInfo, info);
}
void KRCPreMeetingContext::SetNetworkAdapterInfos(const std::vector<KRCNetworkAdapterInfo> &infos) {
    StoreAndNotify(m_contextName, "kvoNetworkAdapterInfos", m_NetworkAdapterInfos, infos);
}
void KRCPreMeetingContext::SetHDMIShareAudioPlayback(int playback) {
    StoreAndNotifyPresent(m_contextName, "kvoHDMIShareAudioPlayback", m_HDMIShareAudioPlayback, playback);
}

// Merges a partial reading into the stored one. With temperature 21 and humidity 40 stored, a
// reading that has just temperature 22 gives 22 and 40. An absent value means "no news", so this
// method cannot remove a reading once it is stored.
void KRCPreMeetingContext::SetSensorData(const KRCSensorData &data) {
    // Merging into a copy leaves the member at its old values until the end, and the whole reading
    // goes out in one notification instead of one per sensor.
    KRCSensorData merged = m_SensorData;
    if (data.peopleCount.has_value()) merged.peopleCount = data.peopleCount;
    if (data.carbonDioxide.has_value()) merged.carbonDioxide = data.carbonDioxide;
    if (data.temperature.has_value()) merged.temperature = data.temperature;
    if (data.humidity.has_value()) merged.humidity = data.humidity;
    if (data.vocs.has_value()) merged.vocs = data.vocs;
    StoreAndNotify(m_contextName, "kvoHWSensorData", m_SensorData, merged);
}

// Writes the flag straight into the stored feature list, without a notification, and can only turn
// it on. SetFeatureListInfo passes on a whole structure, so the flag then follows what that
// structure contains.
void KRCPreMeetingContext::SetSupportsHideSelfViewInMeeting() { m_FeatureListInfo.supportsHideSelfViewInMeeting = 1; }

// ---- Change-detecting updates

int KRCPreMeetingContext::UpdateMicrophoneList(const std::vector<KRCDevice> &devices) {
    // Works on m_LastMicrophoneList and leaves m_DeviceInfos alone, which is where GetMicrophone
    // searches. Updating this list therefore does not change what the lookup by ID finds; the
    // speaker and camera lists are split in the same way.
    return UpdateList(m_LastMicrophoneList, devices);
}
int KRCPreMeetingContext::UpdateSpeakerList(const std::vector<KRCDevice> &devices) {
    return UpdateList(m_LastSpeakerList, devices);
}
int KRCPreMeetingContext::UpdateCameraList(const std::vector<KRCDevice> &devices) {
    return UpdateList(m_LastCameraList, devices);
}
int KRCPreMeetingContext::UpdateNDIDeviceList(const std::vector<KRCDevice> &devices) {
    return UpdateList(m_NDIDeviceList, devices);
}
// An absent device is accepted and clears the current one; the result is 1 if there was one to
// clear.
int KRCPreMeetingContext::UpdateCurrentMicrophone(const Pmx::OptionalField<KRCDevice> &device) {
    return UpdateCurrent(m_CurrentMicrophone, device);
}
int KRCPreMeetingContext::UpdateCurrentSpeaker(const Pmx::OptionalField<KRCDevice> &device) {
    return UpdateCurrent(m_CurrentSpeaker, device);
}
int KRCPreMeetingContext::UpdateCurrentCamera(const Pmx::OptionalField<KRCDevice> &device) {
    return UpdateCurrent(m_CurrentCamera, device);
}
int KRCPreMeetingContext::UpdateMicrophoneVolume(float volume) { return UpdateVolume(m_MicrophoneVolume, volume); }
int KRCPreMeetingContext::UpdateSpeakerVolume(float volume) { return UpdateVolume(m_SpeakerVolume, volume); }

// ---- Lookups

Pmx::OptionalField<KRCDevice> KRCPreMeetingContext::GetCamera(const Pmx::CStringT<char> &id) const {
    // An empty ID asks for the current camera. An ID that is not empty but unknown gives an absent
    // field, with no fallback to the current one.
    if (id.empty()) return GetCurrentCamera();
    return FindDevice(m_DeviceInfos.cameras, id);
}
Pmx::OptionalField<KRCDevice> KRCPreMeetingContext::GetMicrophone(const Pmx::CStringT<char> &id) const {
    if (id.empty()) return GetCurrentMicrophone();
    return FindDevice(m_DeviceInfos.microphones, id);
}
Pmx::OptionalField<KRCDevice> KRCPreMeetingContext::GetSpeaker(const Pmx::CStringT<char> &id) const {
    if (id.empty()) return GetCurrentSpeaker();
    return FindDevice(m_DeviceInfos.speakers, id);
}
// Looks just at the list passed in. The loop does not stop at the first hit, so with A and C
// selected in {A, B, C} the result is C; with nothing selected it is absent.
Pmx::OptionalField<KRCDevice> KRCPreMeetingContext::GetSelectedDevice(const std::vector<KRCDevice> &devices) const {
    Pmx::OptionalField<KRCDevice> result;
    for (const KRCDevice &d : devices)
        if (d.selected) result = d;
    return result;
}

// ---- Store-only operations

void KRCPreMeetingContext::SetPersistentNDIIndexes(const std::vector<KRCNDISource> &sources) {
    // Built aside and then moved in, so indexes from an earlier call do not linger. Sources with
    // indexes 3, 3 and 5 leave {3, 5}, and an empty list clears the set.
    std::unordered_set<int> indexes;
    for (const KRCNDISource &s : sources)
        indexes.insert(s.ndiIndex);
    m_PersistentNDIIndexes = std::move(indexes);
}

// Looking up an unknown ID creates an empty group for it, so the callers below need no existence
// check. It also means that a removal or update for an unknown ID leaves an empty group behind.
KRCNetworkAudioDeviceGroup &KRCPreMeetingContext::NetworkAudioEntry(const Pmx::CStringT<char> &virtualDeviceID) {
    return m_NetworkAudioDevices[virtualDeviceID];
}

// Replaces the device list but not the rest of the group, so a useDanteController value set
// earlier survives a refresh.
void KRCPreMeetingContext::RefreshNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                                     const std::vector<KRCNetworkAudioDevice> &devices) {
    KRCNetworkAudioDeviceGroup &entry = NetworkAudioEntry(virtualDeviceID);
    entry.devices = devices;
    KRC_LOG(2) << "local network audio device count:" << entry.devices.size();
}

// Matches by networkDeviceID alone; the other members of the given devices do not matter, and IDs
// that are not stored are ignored.
void KRCPreMeetingContext::RemoveNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                                    const std::vector<KRCNetworkAudioDevice> &devices) {
    KRCNetworkAudioDeviceGroup &entry = NetworkAudioEntry(virtualDeviceID);
    auto matches = [&devices](const KRCNetworkAudioDevice &stored) {
        return std::any_of(devices.begin(), devices.end(), [&stored](const KRCNetworkAudioDevice &d) {
            return d.networkDeviceID == stored.networkDeviceID;
        });
    };
    // remove_if just moves the survivors to the front in their old order. The erase call is what
    // shortens the list; without it the size would stay the same and leftover elements would
    // remain at the end.
    entry.devices.erase(std::remove_if(entry.devices.begin(), entry.devices.end(), matches), entry.devices.end());
    KRC_LOG(2) << "local network audio device count:" << entry.devices.size();
}

// Appends without looking for IDs already stored, so adding a device twice gives two entries.
// Removal and update by that ID then affect both.
void KRCPreMeetingContext::AddNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                                 const std::vector<KRCNetworkAudioDevice> &devices) {
    KRCNetworkAudioDeviceGroup &entry = NetworkAudioEntry(virtualDeviceID);
    entry.devices.insert(entry.devices.end(), devices.begin(), devices.end());
    KRC_LOG(2) << "local network audio device count:" << entry.devices.size();
}

// Overwrites matching devices where they stand, so the order is kept. A given device with no
// stored counterpart is not added; that takes AddNetworkAudioDevice.
void KRCPreMeetingContext::UpdateNetworkAudioDevice(const Pmx::CStringT<char> &virtualDeviceID,
                                                    const std::vector<KRCNetworkAudioDevice> &devices) {
    KRCNetworkAudioDeviceGroup &entry = NetworkAudioEntry(virtualDeviceID);
    for (KRCNetworkAudioDevice &stored : entry.devices) {
        auto it = std::find_if(devices.begin(), devices.end(), [&stored](const KRCNetworkAudioDevice &d) {
            return d.networkDeviceID == stored.networkDeviceID;
        });
        if (it != devices.end()) stored = *it;
    }
    KRC_LOG(2) << "local network audio device count:" << entry.devices.size();
}

// May be called before any devices are known: the group is created with an empty list, and a later
// refresh fills in the devices and keeps this value.
void KRCPreMeetingContext::SetUseDanteController(const Pmx::CStringT<char> &virtualDeviceID, int useDanteController) {
    NetworkAudioEntry(virtualDeviceID).useDanteController = useDanteController;
}

namespace {
// The members after the device list travel with the list's error code.
void CopyControlSystemListFlags(const KRCControlSystemDeviceList &from, KRCControlSystemDeviceList &to) {
    to.isHomeScreen = from.isHomeScreen;
    to.isEventOnly = from.isEventOnly;
}
} // namespace

// Applies one notice to the stored list: action 0 replaces it, 1 appends to it, 2 merges by device
// ID, and other values change nothing. Init has to come first, because it alone sets the enabled
// flag that Add and Update depend on. Each applied notice also brings its own error code and list
// flags.
void KRCPreMeetingContext::UpdateControlSystemDevices(const KRCControlSystemDeviceNot &notice) {
    const KRCControlSystemDeviceList &given = notice.deviceList;
    switch (notice.actionType) {
    case 0: // ActionType_Init
        // The enabled flag of the notice is read for this action alone. The list is stored even
        // when the flag is off, but later Add and Update notices are then dropped.
        m_ControlSystemEnabled = notice.isKRCSEnabled;
        m_ControlSystemDeviceList.errorCode = given.errorCode;
        m_ControlSystemDeviceList.devices = given.devices;
        CopyControlSystemListFlags(given, m_ControlSystemDeviceList);
        KRC_LOG(2) << "Init krcs list, devices size:" << m_ControlSystemDeviceList.devices.size();
        break;
    case 1: // ActionType_Add
        // The flag decides here, not the length of the list: after an enabled Init with no
        // devices, Add still appends.
        if (!m_ControlSystemEnabled) {
            KRC_LOG(3) << "Empty local device list, action:" << notice.actionType;
            break;
        }
        // No comparison by ID takes place here, unlike in the Update action; the given devices
        // simply go to the end.
        m_ControlSystemDeviceList.devices.insert(m_ControlSystemDeviceList.devices.end(), given.devices.begin(),
                                                 given.devices.end());
        m_ControlSystemDeviceList.errorCode = given.errorCode;
        CopyControlSystemListFlags(given, m_ControlSystemDeviceList);
        break;
    case 2: { // ActionType_Update
        if (!m_ControlSystemEnabled) {
            KRC_LOG(3) << "Empty local device list, action:" << notice.actionType;
            break;
        }
        std::vector<KRCControlSystemDevice> devices = m_ControlSystemDeviceList.devices;
        // New devices are collected apart so that the search below sees just those stored before
        // this notice. With {A, B} stored and {B, C} given, B is changed in place and C is
        // appended, giving {A, B, C}.
        std::vector<KRCControlSystemDevice> toAdd;
        for (const KRCControlSystemDevice &nd : given.devices) {
            KRC_LOG(1) << "Update action, start, newDevices id:" << nd.id.str();
            auto it = std::find_if(devices.begin(), devices.end(),
                                   [&nd](const KRCControlSystemDevice &d) { return d.id == nd.id; });
            if (it != devices.end()) {
                // Four members are taken over and the rest of the stored device stays as it was. A
                // device that was not found is added whole instead.
                it->name = nd.name;
                it->icon = nd.icon;
                it->status = nd.status;
                it->methods = nd.methods;
                KRC_LOG(1) << "Update action, found, do update oldDevice id:" << nd.id.str();
            } else {
                KRC_LOG(1) << "Update action but not found, do add newDevice id:" << nd.id.str();
                toAdd.push_back(nd);
            }
        }
        // Runs after the loop, so stored devices keep their positions and the new ones follow in
        // the order they were given.
        devices.insert(devices.end(), toAdd.begin(), toAdd.end());
        m_ControlSystemDeviceList.devices = std::move(devices);
        m_ControlSystemDeviceList.errorCode = given.errorCode;
        CopyControlSystemListFlags(given, m_ControlSystemDeviceList);
        break;
    }
    default:
        break;
    }
}

// A nonzero selector picks list A and zero picks list B, the same choice as in AddH323Rooms. The
// conditional yields the member itself, not a copy, so clear() empties the real list.
void KRCPreMeetingContext::ResetH323Rooms(int selector) { (selector ? m_H323RoomsA : m_H323RoomsB).clear(); }

// Adds to what is there without checking for duplicates. To replace a list, call ResetH323Rooms
// with the same selector first, otherwise the old items stay in front of the new ones.
void KRCPreMeetingContext::AddH323Rooms(const std::vector<KRCH323RoomDeviceItem> &items, int selector) {
    // Must stay a reference: with a plain variable the items would go into a local copy and be
    // lost on return.
    std::vector<KRCH323RoomDeviceItem> &list = selector ? m_H323RoomsA : m_H323RoomsB;
    list.insert(list.end(), items.begin(), items.end());
}

// Keyed by call ID, so adding a call that is already stored overwrites it with the newer data
// instead of creating a second entry.
void KRCPreMeetingContext::AddIncomingSIPCall(const KRCSIPCallInfo &call) { m_IncomingSIPCalls[call.callID] = call; }
// Kept apart from the incoming SIP calls: the same call ID can be in both maps, and removing it
// from one leaves the other untouched.
void KRCPreMeetingContext::AddSIPToMeetingCall(const KRCSIPCallInfo &call) { m_SIPToMeetingCalls[call.callID] = call; }
// Keyed by the caller and not by a call ID, so there is at most one entry per caller; a second
// call from the same callerJid replaces the first.
void KRCPreMeetingContext::AddIncomingMeetingCall(const KRCIncomingCall &call) {
    m_IncomingMeetingCalls[call.callerJid] = call;
}
// Just the call ID of the argument matters, so the other members need not match the stored call.
// Removing an unknown ID does nothing.
void KRCPreMeetingContext::RemoveIncomingSIPCall(const KRCSIPCallInfo &call) { m_IncomingSIPCalls.erase(call.callID); }
void KRCPreMeetingContext::RemoveSIPToMeetingCall(const KRCSIPCallInfo &call) {
    m_SIPToMeetingCalls.erase(call.callID);
}
// Matches by callerJid, the key used when adding, so it removes whatever call is currently stored
// for that caller.
void KRCPreMeetingContext::RemoveIncomingMeetingCall(const KRCIncomingCall &call) {
    m_IncomingMeetingCalls.erase(call.callerJid);
}
void KRCPreMeetingContext::ClearIncomingSIPCalls() { m_IncomingSIPCalls.clear(); }
void KRCPreMeetingContext::ClearSIPToMeetingCalls() { m_SIPToMeetingCalls.clear(); }
void KRCPreMeetingContext::ClearIncomingMeetingCalls() { m_IncomingMeetingCalls.clear(); }

// Replaces the list without a notification. UpdateNetworkCameraInfo empties the same list when it
// is given no info.
void KRCPreMeetingContext::SetNetworkWhiteboardCameraList(const std::vector<KRCWhiteboardCamera> &cameras) {
    m_NetworkWhiteboardCameraList = cameras;
}

// ---- Compound setters

void KRCPreMeetingContext::SetVirtualBackgroundList(const KRCVirtualBackgroundList &list) {
    // Starts from the stored options because the list may carry just some of them: a present field
    // overrides and an absent one keeps its old value. If blur support is stored as 1 and the list
    // names just smart support, blur stays 1.
    KRCVirtualBackgroundOptions options = m_VirtualBackgroundOptions;
    // Receiving a list at all counts as the feature being on; the list has no say in it.
    options.isFeatureOn = 1;
    if (list.isSupportSmart.has_value()) options.isSupportSmart = list.isSupportSmart.Get();
    if (list.isSupportGreenScreen.has_value()) options.isSupportGreenScreen = list.isSupportGreenScreen.Get();
    if (list.isSupportBlur.has_value()) options.isSupportBlur = list.isSupportBlur.Get();
    if (list.isSettingLockedOnWeb.has_value()) options.isSettingLockedOnWeb = list.isSettingLockedOnWeb.Get();
    if (list.isForceEnabledOnWeb.has_value()) options.isForceEnabledOnWeb = list.isForceEnabledOnWeb.Get();
    SetVirtualBackgroundOptions(options);
    // The setters are called for present fields alone, so an absent one causes neither a change
    // nor a notification under its key.
    if (list.isImmersiveCutOut.has_value()) SetIsImmersiveCutOut(list.isImmersiveCutOut.Get());
    if (list.isEnableGreenScreen.has_value()) SetIsEnableGreenScreen(list.isEnableGreenScreen.Get());
    if (list.selectedVirtualBackgroundID.has_value())
        SetSelectedVirtualBackgroundID(list.selectedVirtualBackgroundID.Get());
    // The backgrounds are not optional: an empty list replaces the stored items. They come last,
    // after the options and the selected ID have been passed on. The argument's type picks the
    // other overload, so this is not a recursion.
    SetVirtualBackgroundList(list.backgrounds);
}

// Puts the five members written by the compound setter back to empty or default values through the
// same setters, so observers hear of each. The detecting state is not touched.
void KRCPreMeetingContext::ClearVirtualBackgroundList() {
    SetVirtualBackgroundOptions(KRCVirtualBackgroundOptions());
    SetIsImmersiveCutOut(0);
    SetIsEnableGreenScreen(0);
    SetSelectedVirtualBackgroundID(Pmx::CStringT<char>());
    // The type is spelled out to pick the overload for items. The KRCVirtualBackgroundList
    // overload would switch isFeatureOn back to 1, undoing the reset above.
    SetVirtualBackgroundList(std::vector<KRCVirtualBackground>());
}

// Stores the info and derives the selected camera from it. The selection starts out absent, so it
// is withdrawn when there is no info, no camera in it, or a camera in another status.
void KRCPreMeetingContext::UpdateNetworkCameraInfo(const Pmx::OptionalField<KRCWhiteboardCameraInfo> &info) {
    m_NetworkCameraInfo = info;
    Pmx::OptionalField<KRCWhiteboardCamera> selection;
    if (m_NetworkCameraInfo.has_value()) {
        const Pmx::OptionalField<KRCWhiteboardCamera> &camera = m_NetworkCameraInfo->camera;
        // Status types 1 and 2 count as selected. A camera with status 0 or 3 remains in the
        // stored info but yields an absent selection.
        if (camera.has_value() && (camera->statusType == 1 || camera->statusType == 2)) selection = camera.Get();
        StoreAndNotify(m_contextName, "kvoSelectedNetworkWBC", m_SelectedNetworkWBC, selection);
    } else {
        StoreAndNotify(m_contextName, "kvoSelectedNetworkWBC", m_SelectedNetworkWBC, selection);
        // The camera list is dropped when the info itself is absent. Info that is present but has
        // no camera clears the selection and keeps the list.
        m_NetworkWhiteboardCameraList.clear();
    }
}

// Takes over the fresh result and meetings but keeps check-ins already recorded. With A stored as
// "1" and B as "0", fresh items A "0", B "0" and C "0" end up as A "1", B "0" and C "0". A refresh
// therefore cannot undo a check-in while the meeting is still listed; a meeting missing from the
// fresh list disappears along with its mark.
void RefreshMeetingList(KRCMeetingList &stored, const KRCMeetingList &fresh) {
    stored.result = fresh.result;
    // The IDs have to be gathered before stored.meetingItems is replaced at the end, since the old
    // items are the source of these marks.
    std::set<std::string> checkedIn;
    for (const KRCMeetingItem &old : stored.meetingItems)
        if (old.checkInStatus.str() == "1") checkedIn.insert(old.GetUniqueID().str());
    // The marks go into a copy because fresh is read-only here; the finished copy is then moved
    // into the stored list.
    std::vector<KRCMeetingItem> items = fresh.meetingItems;
    if (!checkedIn.empty())
        for (KRCMeetingItem &item : items)
            if (checkedIn.count(item.GetUniqueID().str())) item.checkInStatus = Pmx::CStringT<char>("1");
    stored.meetingItems = std::move(items);
}

} // namespace KRC
