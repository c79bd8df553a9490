// The settings service as an object: start-up, its sinks, the core helpers it looks up, and the routing of every
// room event (core sink calls and the pre-meeting context's change notifications) to the application's sinks.

#include "SettingService.h"

#include <algorithm>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioDeviceRecordsConvert.h"
#include "Internal/DataUtil/StatisticsRecordsConvert.h"
#include "Internal/DataUtil/StatusRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCCameraControlHelper.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCMeetingHelper.h"
#include "ServiceComponents/CalibrationHelper.h"
#include "ServiceComponents/KVOValue.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
// Initialize copies this name into m_className, which Frame passes on with the room ID. Until
// Initialize has run, Frame does not carry this name.
constexpr const char *kSettingServiceClassName = "CSettingService";
// The value CleanupPreMeetingData writes into m_directorCalibrationStep, so that no step from an
// earlier calibration is left behind.
constexpr int kStoppedStep = 6;

// The pre-meeting values the sinks hear of, in the order they are observed, with the name of each in the
// unsafe-call line.
constexpr const char *kObservedKeys[][2] = {
    {"kvoGenericSettings", "KRCKVO_GenericSettings"},
    {"kvoRoomCapability", "KRCKVO_RoomCapability"},
    {"kvoRoomProfileList", "KRCKVO_RoomProfileList"},
    {"kvoIntelligentDirectorInfo", "KRCKVO_IntelligentDirectorInfo"},
    {"kvoCameraBoundaryInfo", "KRCKVO_CameraBoundaryInfo"},
    {"kvoCOMDevices", "KRCKVO_COMDevices"},
    {"kvoCurrentMicMuted", "KRCKVO_CurrentMicMuted"},
    {"kvoCompanionKRDeviceInfos", "KRCKVO_CompanionKRDeviceInfos"},
    {"kvoNetworkAdapterInfos", "KRCKVO_NetworkAdapterInfos"},
};

// Converts in list order, one output per input, so an index in the result matches the same index
// in the core list. An empty list gives an empty vector. The list handlers below call this inside
// their lambdas, so each run of the lambda builds its own vector.
std::vector<Device> Devices(const std::vector<KRC::KRCDevice> &list) {
    std::vector<Device> out;
    out.reserve(list.size());
    for (const KRC::KRCDevice &device : list)
        out.push_back(FromKRCDevice(device));
    return out;
}

// Does for other record types what Devices does for devices. To stands first because it cannot be
// deduced from the arguments and has to be spelled out, as in Each<RoomProfile>(v->profiles,
// FromKRCRoomProfile); From and Fn are deduced. Order and length are kept.
template <typename To, typename From, typename Fn> std::vector<To> Each(const std::vector<From> &list, Fn convert) {
    std::vector<To> out;
    out.reserve(list.size());
    for (const From &item : list)
        out.push_back(convert(item));
    return out;
}

// The core flags are compared with zero rather than copied, so a nonzero value such as 2 also
// arrives at the sinks as true.
RoomCapability ToRoomCapability(const KRC::KRCRoomCapability &from) {
    RoomCapability to;
    to.osAutoLogin = from.osAutoLogin != 0;
    to.restartOS = from.restartOS != 0;
    to.notSupportDigitalSignage = from.notSupportDigitalSignage != 0;
    to.notSupportMicAdvancedOption = from.notSupportMicAdvancedOption != 0;
    return to;
}

// Mixes two kinds of fields: the flags become bool through a comparison with zero, while
// supportedCameraNumber and multiCameraParallelNumInDirector are numbers and are copied as they
// are. Putting a number through the flag test would turn 3 into 1.
IntelligentDirectorInfo ToDirectorInfo(const KRC::KRCIntelligentDirectorInfo &from) {
    IntelligentDirectorInfo to;
    to.supportsDirectorMode = from.supportsDirectorMode != 0;
    to.isCalibrationConfigured = from.isCalibrationConfigured != 0;
    to.allowDirectorAndMultiCameraParallel = from.allowDirectorAndMultiCameraParallel != 0;
    to.isRegionLimited = from.isRegionLimited != 0;
    to.supportedCameraNumber = from.supportedCameraNumber;
    to.multiCameraParallelNumInDirector = from.multiCameraParallelNumInDirector;
    to.supportSavePresetImage = from.supportSavePresetImage != 0;
    return to;
}

CameraBoundaryInfo ToBoundaryInfo(const KRC::KRCBoundaryInfo &from) {
    CameraBoundaryInfo to;
    to.supportsBoundary = from.supportsBoundary != 0;
    to.isBoundaryConfigured = from.isBoundaryConfigured != 0;
    to.cameraBoundaryCapability = from.cameraBoundaryCapability;
    // The enable status is optional in the core record. An absent one becomes -1, which keeps "not
    // reported" apart from a reported 0; a sink therefore has to handle -1 and must not treat the
    // field as a plain flag.
    to.cameraBoundaryEnableStatus = from.cameraBoundaryEnableStatus.value_or(-1);
    return to;
}
} // namespace

// Clearing the list drops the registered pointers without deleting the sinks, which stay the
// application's own. They go before the calibration helper, so the list is already empty when that
// helper is released.
CSettingService::~CSettingService() {
    m_sinks.clear();
    m_pCalibrationHelper.reset();
}

// ---- Core helpers --------------------------------------------------------------------------------------------------

std::weak_ptr<KRC::IKRCDeviceSettingHelper> CSettingService::GetKRCDeviceSettingHelper() const {
    // Looked up by room ID on each call instead of being cached. The result is a weak pointer, so
    // a caller has to lock it, test it for null, and hold the locked pointer for as long as it
    // uses the helper. The five getters below work the same way.
    return Utils::GetCoreHelper<KRC::IKRCDeviceSettingHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCHardwareHelper> CSettingService::GetKRCHardwareHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCHardwareHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCRoomSettingHelper> CSettingService::GetKRCRoomSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCRoomSettingHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCMeetingHelper> CSettingService::GetKRCMeetingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCScreenOperationHelper> CSettingService::GetKRCScreenOperationHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCScreenOperationHelper>(m_roomID);
}
std::weak_ptr<KRC::IKRCCameraControlHelper> CSettingService::GetKRCCameraControlHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCCameraControlHelper>(m_roomID);
}

// Binds the room ID, the class name and kEverySession, so that a caller supplies just its
// operation name and its checks. The result of RunChecks is handed back unchanged.
KRCSDKError CSettingService::Frame(const char *operation, const Checks &checks) {
    return Utils::RunChecks(m_roomID, m_className, operation, kEverySession, checks);
}

// ---- Start-up and life cycle ---------------------------------------------------------------------------------------

namespace {
// Registers the service as a weak sink of one core helper; a helper that is gone is logged and skipped.
template <typename Sink, typename Helper>
void Register(const void *self, const std::shared_ptr<Helper> &helper, const std::shared_ptr<Sink> &sink,
              const char *lookup) {
    // The helper receives a weak pointer, so registering does not keep the service alive. Callers
    // name Sink explicitly: with that, a shared pointer to the service converts to one of the sink
    // interface, whereas deduction from the argument would pick the service's own type.
    if (helper)
        helper->AddSink(std::weak_ptr<Sink>(sink));
    else
        KRC_TP_UNSAFE_EXPIRED(self, "Initialize", lookup, "AddSink(GetSharedPtr())");
}
} // namespace

// Has to run after a shared pointer owns the service, because every registration below needs a
// shared or weak pointer to it. That is why this work cannot be done in the constructor.
void CSettingService::Initialize() {
    m_className = kSettingServiceClassName;
    const std::shared_ptr<CSettingService> self = GetWeakPtr().lock();
    // Without an owning shared pointer nothing is registered and no observer is added, though
    // m_className has been set by then.
    if (!self) return;
    // Each locked helper is a temporary that lives until its Register call ends, so the helper
    // cannot be destroyed halfway through AddSink. The six registrations do not depend on one
    // another: a helper that is gone costs its own events and leaves the others working.
    Register<KRC::IKRCDeviceSettingHelperSink>(this, GetKRCDeviceSettingHelper().lock(), self,
                                               "GetKRCDeviceSettingHelper()");
    Register<KRC::IKRCHardwareHelperSink>(this, GetKRCHardwareHelper().lock(), self, "GetKRCHardwareHelper()");
    Register<KRC::IKRCRoomSettingHelperSink>(this, GetKRCRoomSettingHelper().lock(), self, "GetKRCRoomSettingHelper()");
    Register<KRC::IKRCMeetingHelperSink>(this, GetKRCMeetingHelper().lock(), self, "GetKRCMeetingHelper()");
    Register<KRC::IKRCScreenOperationHelperSink>(this, GetKRCScreenOperationHelper().lock(), self,
                                                 "GetKRCScreenOperationHelper()");
    Register<KRC::IKRCCameraControlHelperSink>(this, GetKRCCameraControlHelper().lock(), self,
                                               "GetKRCCameraControlHelper()");

    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // The keys here and the names compared in OnNotificationReceived must be the same strings. A
    // key added to the table alone would be observed and then match no branch; a branch added
    // alone would have no observer behind it.
    for (const auto &key : kObservedKeys) {
        // Tested inside the loop so that a missing center logs one line per key. For COM devices,
        // key[0] "kvoCOMDevices" is what gets observed, while key[1] "KRCKVO_COMDevices" appears
        // in the log line.
        if (center)
            center->AddObserver(key[0], GetWeakPtr(), &CSettingService::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                               std::string("AddObserver(") + key[1] +
                                   ", GetWeakPtr(), &CSettingService::OnNotificationReceived)");
    }
}

// Resets the calibration state held here and then that of the calibration helper. The registered
// sinks, the core registrations and the observers are left in place, so events go on arriving
// afterwards.
void CSettingService::CleanupPreMeetingData() {
    m_directorCalibrationStep = kStoppedStep; // the two calibration flags keep their values
    // The helper is created on the first GetCalibrationHelper call, so it is null when nobody has
    // asked for it. It is not created here just to be cleaned; the null is logged and the step
    // above has still been reset.
    if (m_pCalibrationHelper)
        m_pCalibrationHelper->CleanupPreMeetingData();
    else
        KRC_TP_UNSAFE_NULL(this, "CleanupPreMeetingData", "m_pCalibrationHelper", "CleanupPreMeetingData()");
}

// Created on first use and then reused, so later calls return the same object. The service keeps
// ownership and releases the helper in its destructor: a caller must neither delete the pointer
// nor use it after the service is gone.
ICalibrationHelper *CSettingService::GetCalibrationHelper() {
    if (!m_pCalibrationHelper) m_pCalibrationHelper = CCalibrationHelper::CreateHelper(m_roomID);
    return m_pCalibrationHelper.get();
}

// Reports success whatever AddSink did, so a null or an already registered sink cannot be told
// from a new one by the return value.
KRCSDKError CSettingService::RegisterSink(ISettingServiceSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// Also succeeds for a null or unknown sink. The caller has to deregister a sink before destroying
// it, since the list holds a plain pointer.
KRCSDKError CSettingService::DeregisterSink(ISettingServiceSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Compares addresses, not contents, and returns end() when the sink is absent. Use the iterator
// before the list changes, because adding or erasing an entry may invalidate it.
CSettingService::SinkList::iterator CSettingService::FindSink(ISettingServiceSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CSettingService::AddSink(ISettingServiceSink *sink) {
    if (!sink) return;
    // Keeps each pointer in the list at most once. Registering the same sink twice therefore does
    // not double its events, and a single RemoveSink is enough to take it out.
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CSettingService::AddSink] The callback has been registered! ";
        return;
    }
    // New sinks go to the end, so the list keeps the order of registration.
    m_sinks.push_back(sink);
}

void CSettingService::RemoveSink(ISettingServiceSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    // This test must come before the erase, because erasing end() is undefined behaviour.
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CSettingService::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    m_sinks.erase(it);
}

// ---- Core sink calls -----------------------------------------------------------------------------------------------

#define KRC_SETTING_TRACK(name) KRC_TP_OP_LOG(2, name) << "tracking "

void CSettingService::OnMicrophoneListChanged(const std::vector<KRC::KRCDevice> &list) {
    KRC_SETTING_TRACK("OnMicrophoneListChanged");
    Tell([&](ISettingServiceSink &s) { s.OnMicrophoneListChanged(Devices(list)); });
}
void CSettingService::OnSpeakerListChanged(const std::vector<KRC::KRCDevice> &list) {
    KRC_SETTING_TRACK("OnSpeakerListChanged");
    Tell([&](ISettingServiceSink &s) { s.OnSpeakerListChanged(Devices(list)); });
}
void CSettingService::OnCameraListChanged(const std::vector<KRC::KRCDevice> &list) {
    KRC_SETTING_TRACK("OnCameraListChanged");
    Tell([&](ISettingServiceSink &s) { s.OnCameraListChanged(Devices(list)); });
}
void CSettingService::OnCurrentMicrophoneChanged(const Pmx::OptionalField<KRC::KRCDevice> &device) {
    KRC_SETTING_TRACK("OnCurrentMicrophoneChanged");
    // The sink gets a presence flag and a device, and the device is built from Get() whether or
    // not the field is set. The flag has to be read first: when it is false, the device says
    // nothing about a current microphone. The speaker and camera handlers below follow the same
    // rule.
    Tell(
        [&](ISettingServiceSink &s) { s.OnCurrentMicrophoneChanged(device.has_value(), FromKRCDevice(device.Get())); });
}
void CSettingService::OnCurrentSpeakerChanged(const Pmx::OptionalField<KRC::KRCDevice> &device) {
    KRC_SETTING_TRACK("OnCurrentSpeakerChanged");
    Tell([&](ISettingServiceSink &s) { s.OnCurrentSpeakerChanged(device.has_value(), FromKRCDevice(device.Get())); });
}
void CSettingService::OnCurrentCameraChanged(const Pmx::OptionalField<KRC::KRCDevice> &device) {
    KRC_SETTING_TRACK("OnCurrentCameraChanged");
    Tell([&](ISettingServiceSink &s) { s.OnCurrentCameraChanged(device.has_value(), FromKRCDevice(device.Get())); });
}
void CSettingService::OnCurrentMicrophoneVolumeChanged(float volume) {
    KRC_SETTING_TRACK("OnCurrentMicrophoneVolumeChanged");
    // The level is passed on as it came, with no scaling or clamping, so sinks see the core's own
    // range. The speaker volume is treated alike.
    Tell([&](ISettingServiceSink &s) { s.OnCurrentMicrophoneVolumeChanged(volume); });
}
void CSettingService::OnCurrentSpeakerVolumeChanged(float volume) {
    KRC_SETTING_TRACK("OnCurrentSpeakerVolumeChanged");
    Tell([&](ISettingServiceSink &s) { s.OnCurrentSpeakerVolumeChanged(volume); });
}
void CSettingService::OnDeviceInfosChanged(const KRC::KRCDeviceInfos &) { KRC_SETTING_TRACK("OnDeviceInfosChanged"); }

void CSettingService::OnUpdateHardwareStatus(const KRC::KRCHardwareStatus &status) {
    KRC_SETTING_TRACK("OnUpdateHardwareStatus");
    // Converted once, before Tell, so that all sinks get the same object and the conversion is not
    // repeated inside the lambda. Most handlers with larger records follow this pattern.
    const HardwareStatus value = FromKRCHardwareStatus(status);
    Tell([&](ISettingServiceSink &s) { s.OnUpdateHardwareStatus(value); });
}

void CSettingService::OnStatisticalInfoNotification(const KRC::KRCStatisticalInfo &info) {
    KRC_SETTING_TRACK("OnStatisticalInfoNotification");
    // A snapshot with its diagnostic part is the answer to a diagnostic refresh: only that part is told.
    if (info.diagnosticInfo.has_value()) {
        const StatisticalDiagnosticInfo value = FromKRCStatisticalDiagnosticInfo(info.diagnosticInfo.value());
        Tell([&](ISettingServiceSink &s) { s.OnStatisticalDiagnosticInfoNotification(value); });
        return;
    }
    // Reached only when the snapshot has no diagnostic part, because the branch above returns. One
    // snapshot therefore leads to one of the two sink calls and never to both.
    const StatisticalInfo value = FromKRCStatisticalInfo(info);
    Tell([&](ISettingServiceSink &s) { s.OnStatisticalInfoNotification(value); });
}

void CSettingService::OnSpeakerTestingNotification(const KRC::KRCTestSpeakerNot &note) {
    KRC_SETTING_TRACK("OnSpeakerTestingNotification");
    Tell([&](ISettingServiceSink &s) { s.OnSpeakerTestingNotification(note.volume, note.isEnded); });
}
void CSettingService::OnSpeakerTestingResult(const KRC::KRCTestSpeakerRes &res) {
    KRC_SETTING_TRACK("OnSpeakerTestingResult");
    Tell([&](ISettingServiceSink &s) { s.OnSpeakerTestingResult(res.result, res.stopped, res.duration); });
}
void CSettingService::OnMicrophoneTestingNotification(int volume) {
    KRC_SETTING_TRACK("OnMicrophoneTestingNotification");
    Tell([&](ISettingServiceSink &s) { s.OnMicrophoneTestingNotification(volume); });
}
void CSettingService::OnAudioCheckupNotification(const KRC::KRCAudioCheckupInfo &info) {
    KRC_SETTING_TRACK("OnAudioCheckupNotification");
    const AudioCheckupInfo value = FromKRCAudioCheckupInfo(info);
    Tell([&](ISettingServiceSink &s) { s.OnAudioCheckupNotification(value); });
}
void CSettingService::OnMicrophoneRecordingNotification(KRC::KRCMicRecordTestStatus status) {
    KRC_SETTING_TRACK("OnMicrophoneRecordingNotification");
    // Lets 2 and 3 through and turns any other status into 1, so a sink has just three values to
    // handle. A status of 0 or 7, for example, arrives as 1.
    const int value = status == 3 ? 3 : status == 2 ? 2 : 1;
    Tell([&](ISettingServiceSink &s) { s.OnMicrophoneRecordingNotification(value); });
}
void CSettingService::OnUpdateNetworkAudioDeviceList(const KRC::KRCVirtualAudioDeviceListNot &note) {
    KRC_SETTING_TRACK("OnUpdateNetworkAudioDeviceList");
    // Values from 5 upwards become -1, so an action this code does not know is not passed on as a
    // number the sink cannot place: 4 stays 4, and 5 or 9 becomes -1.
    const int action = note.action < 5 ? note.action : -1;
    const std::vector<NetworkAudioDevice> devices =
        Each<NetworkAudioDevice>(note.networkAudioDevices, FromKRCNetworkAudioDevice);
    // The ID is made into a std::string here, next to the converted devices, so the lambda only
    // passes finished values along.
    const std::string id = note.virtualDeviceID.str();
    Tell([&](ISettingServiceSink &s) {
        s.OnUpdateNetworkAudioDeviceList(id, action, devices, note.isUsedDanteController != 0);
    });
}

void CSettingService::OnAudioSystemFailureNotification(int failed) {
    KRC_SETTING_TRACK("OnAudioSystemFailureNotification");
    Tell([&](ISettingServiceSink &s) { s.OnAudioSystemFailureNotification(failed != 0); });
}
void CSettingService::OnChangeWindowsPasswordNotification(int result) {
    KRC_SETTING_TRACK("OnChangeWindowsPasswordNotification");
    Tell([&](ISettingServiceSink &s) { s.OnChangeWindowsPasswordNotification(result); });
}

void CSettingService::RoDoruPresenceScreenSaverNotification(int running) {
    KRC_SETTING_TRACK("RoDoruPresenceScreenSaverNotification");
    Tell([&](ISettingServiceSink &s) { s.RoDoruPresenceScreenSaverNotification(running != 0); });
}
void CSettingService::OnAdjustScreensResponse(const KRC::KRCAdjustScreensRes &response) {
    KRC_SETTING_TRACK("OnAdjustScreensResponse");
    AdjustScreensResult value;
    value.result = response.result;
    value.currentScreen = response.currentScreen;
    value.quantityOfScreens = response.quantityOfScreens;
    // A response without an action is reported as -1, so the field always has a defined value. A
    // present action is cast to its integer value.
    value.action = response.action.has_value() ? static_cast<int32_t>(response.action.value()) : -1;
    // Written from the converted record and before the sinks are told, so the log shows what they
    // are about to receive, including -1 for an absent action.
    KRC_TP_OP_LOG(1, "OnAdjustScreensResponse")
        << " result:" << value.result << " currentScreen:" << value.currentScreen
        << " quantityOfScreens:" << value.quantityOfScreens << " action:" << value.action << " ";
    Tell([&](ISettingServiceSink &s) { s.OnAdjustScreensResponse(value); });
}
void CSettingService::OnScreenInfosNotification(const KRC::KRCScreenInfosNot &note) {
    KRC_SETTING_TRACK("OnScreenInfosNotification");
    ScreenInfos value;
    value.screenCount = note.screenCount;
    // The names differ on the two sides: the sink's CEC screen count is filled from the core's
    // count of CEC adapters.
    value.cecScreenCount = note.cecAdapterCount;
    value.hasConfidenceMonitor = note.hasConfidenceMonitor;
    value.mainDisplayPosition = note.mainDisplayPosition;
    Tell([&](ISettingServiceSink &s) { s.OnScreenInfosNotification(value); });
}
void CSettingService::OnUpdatedOperationTimeStatusNotification(int status) {
    KRC_SETTING_TRACK("OnUpdatedOperationTimeStatusNotification");
    Tell([&](ISettingServiceSink &s) { s.OnUpdatedOperationTimeStatusNotification(status != 0); });
}
void CSettingService::OnDirectorCalibrationNotification(const KRC::KRCDirectorCalibrationNot &note) {
    KRC_SETTING_TRACK("OnDirectorCalibrationNotification");
    const DirectorCalibrationNot value = FromKRCDirectorCalibrationNot(note);
    Tell([&](ISettingServiceSink &s) { s.OnDirectorCalibrationNotification(value); });
}

#undef KRC_SETTING_TRACK

// ---- The pre-meeting context's values ------------------------------------------------------------------------------

void CSettingService::OnNotificationReceived(KRC::KRCNotification *notification) {
    // Observer for all the keys in kObservedKeys. It picks a branch by name, fetches the new value
    // as the type belonging to that key, converts it and tells the sinks. A null notification or
    // an unmatched name ends here without a sink call.
    if (!notification) return;
    const std::string &name = notification->GetName();
    if (name == "kvoGenericSettings") {
        // The type given to NewValueOf has to fit what is posted under this key. When no value
        // comes back, the sinks are not called, so they never see a made-up default. The other
        // branches apply the same test.
        if (const auto *v = NewValueOf<KRC::KRCGenericSettings>(notification))
            Tell([&](ISettingServiceSink &s) { s.OnGenericSettingsChanged(FromKRCGenericSettings(*v)); });
    } else if (name == "kvoRoomCapability") {
        if (const auto *v = NewValueOf<KRC::KRCRoomCapability>(notification)) {
            const RoomCapability value = ToRoomCapability(*v);
            Tell([&](ISettingServiceSink &s) { s.OnRoomCapabilityChanged(value); });
        }
    } else if (name == "kvoRoomProfileList") {
        if (const auto *v = NewValueOf<KRC::KRCRoomProfileList>(notification)) {
            // The core wraps the profiles in a list record, so the vector is taken from its
            // profiles member. The COM device, companion and adapter branches ask for a bare
            // vector instead.
            const std::vector<RoomProfile> value = Each<RoomProfile>(v->profiles, FromKRCRoomProfile);
            Tell([&](ISettingServiceSink &s) { s.OnRoomProfileListChanged(value); });
        }
    } else if (name == "kvoIntelligentDirectorInfo") {
        if (const auto *v = NewValueOf<KRC::KRCIntelligentDirectorInfo>(notification)) {
            const IntelligentDirectorInfo value = ToDirectorInfo(*v);
            Tell([&](ISettingServiceSink &s) { s.OnIntelligentDirectorInfoChanged(value); });
        }
    } else if (name == "kvoCameraBoundaryInfo") {
        if (const auto *v = NewValueOf<KRC::KRCBoundaryInfo>(notification)) {
            // An enable status missing from the core value reaches the sinks as -1, through
            // ToBoundaryInfo.
            const CameraBoundaryInfo value = ToBoundaryInfo(*v);
            Tell([&](ISettingServiceSink &s) { s.OnCameraBoundaryInfoChanged(value); });
        }
    } else if (name == "kvoCOMDevices") {
        // The pointer is tested, not the size of the list. An empty list is thus still a change
        // worth telling: when the last COM device goes, the sinks get an empty vector and can
        // clear their own copy.
        if (const auto *v = NewValueOf<std::vector<KRC::KRCDevice>>(notification))
            Tell([&](ISettingServiceSink &s) { s.OnCOMDeviceListChanged(Devices(*v)); });
    } else if (name == "kvoCurrentMicMuted") {
        // The mute state is fetched as an int, not a bool, and becomes a bool only for the sink. A
        // value of 0 means not muted and is still reported, because the test in this line is on
        // the pointer and not on the value.
        if (const auto *v = NewValueOf<int>(notification))
            Tell([&](ISettingServiceSink &s) { s.OnCurrentMicrophoneMutedChanged(*v != 0); });
    } else if (name == "kvoCompanionKRDeviceInfos") {
        if (const auto *v = NewValueOf<std::vector<KRC::KRCCompanionKRDeviceInfo>>(notification)) {
            const std::vector<CompanionKRDeviceInfo> value =
                Each<CompanionKRDeviceInfo>(*v, FromKRCCompanionKRDeviceInfo);
            Tell([&](ISettingServiceSink &s) { s.OnCompanionKRListChanged(value); });
        }
    } else if (name == "kvoNetworkAdapterInfos") {
        // The sinks get the whole converted list and not a difference from the previous one, so a
        // sink can replace what it holds.
        if (const auto *v = NewValueOf<std::vector<KRC::KRCNetworkAdapterInfo>>(notification)) {
            const std::vector<NetworkAdapterInfo> value = Each<NetworkAdapterInfo>(*v, FromKRCNetworkAdapterInfo);
            Tell([&](ISettingServiceSink &s) { s.OnNetworkAdapterInfoChanged(value); });
        }
    }
}

} // namespace KRCSDK
