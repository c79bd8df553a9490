/*
 * Carries the settings operations of a room to its core helpers and brings the helpers' events
 * back to the registered sinks. An audio request locks the device-setting helper, runs its
 * preconditions through a frame that hands a check type to a callback, sends the request and turns
 * the helper's bool into an SDK error. Queries about audio features, network audio devices and
 * companion rooms read the pre-meeting context and answer through an out parameter. The private
 * helpers hold these shared sequences and take the varying part as member function pointers or
 * callbacks, so the public operations stay thin.
 */
#pragma once
// The settings service of one room: created by its owner through the helper base with the room ID, initialised once
// (it registers with six core helpers of the room and observes nine of the pre-meeting context's values), cleaned
// when the room's pre-meeting data goes. It keeps no device, camera or screen state of its own: every answer comes
// from the room's core helpers and contexts, every room event reaches the application's sinks as public records.
// The operations live in SettingServiceDevices.cpp (devices, volumes, tests), SettingServiceAudio.cpp (audio
// processing, virtual audio devices, companion rooms), SettingServiceCameras.cpp and SettingServiceRoom.cpp (screens,
// profiles, statistics, account).

#include "Internal/CoreCommand.h"

#include <functional>
#include <memory>
#include <vector>

#include <pmx/OptionalField.h>

#include "ISettingService.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCCameraControlHelperSink.h"
#include "KRService/IKRCDeviceSettingHelperSink.h"
#include "KRService/IKRCHardwareHelper.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCRoomSettingHelper.h"
#include "KRService/IKRCScreenOperationHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Utils.h"

namespace KRC {
// Forward declarations are enough, because these types appear below only in pointers, references,
// template arguments and function signatures. The six sink interfaces are base classes and must be
// complete, which is why their headers are included above. A source file that calls a helper or
// reads a KRCDevice has to include the full definition itself.
class IKRCDeviceSettingHelper;
class IKRCMeetingHelper;
class IKRCCameraControlHelper;
class IKRCPreMeetingContext;
class KRCNotification;
struct KRCDevice;
} // namespace KRC

namespace KRCSDK {

// A shared_ptr member works with this incomplete type, since the deleter is fixed where the object
// is created and not in this header.
class CCalibrationHelper;

// One object stands between the public interface and six core sink interfaces, so a new public
// operation and a new core event both end up as an override here. In the audio operations a
// missing core helper answers KRCSDKErrorNotInitialized and a missing pre-meeting context answers
// KRCSDKErrorFailed; callers can tell the two apart only while new operations keep to the same
// codes.
class CSettingService : public ISettingService,
                        public KRC::IKRCMeetingHelperSink,
                        public KRC::IKRCDeviceSettingHelperSink,
                        public KRC::IKRCHardwareHelperSink,
                        public KRC::IKRCRoomSettingHelperSink,
                        public KRC::IKRCScreenOperationHelperSink,
                        public KRC::IKRCCameraControlHelperSink,
                        public KRCSDKHelperBase<CSettingService> {
public:
    // Passes the key and the room ID to the base and does nothing else. No registration happens
    // here, so no room event can arrive until Initialize has run.
    CSettingService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CSettingService() override;

    void Initialize() override;
    void CleanupPreMeetingData() override;

    // ISettingService
    KRCSDKError RegisterSink(ISettingServiceSink *sink) override;
    KRCSDKError DeregisterSink(ISettingServiceSink *sink) override;
    KRCSDKError GetMicrophoneList(std::vector<Device> &microphones) override;
    KRCSDKError GetSpeakerList(std::vector<Device> &speakers) override;
    KRCSDKError GetCameraList(std::vector<Device> &cameras) override;
    // Replaces the content of rooms on success and leaves it alone on any error. A room whose
    // feature list does not support companions answers KRCSDKErrorFeatureDisabled, which is
    // different from success with an empty list.
    KRCSDKError GetCompanionKRList(std::vector<CompanionKRDeviceInfo> &rooms) override;
    // Answers from the table the pre-meeting context already holds and sends nothing to the room.
    // To ask the room itself, call ListVirtualAudioDevices.
    KRCSDKError GetNetworkAudioDeviceList(const std::string &virtualDeviceID,
                                          std::vector<NetworkAudioDevice> &devices) override;
    KRCSDKError GetCurrentMicrophone(Device &microphone) override;
    KRCSDKError GetCurrentSpeaker(Device &speaker) override;
    KRCSDKError GetCurrentCamera(Device &camera) override;
    KRCSDKError SetCurrentMicrophone(const Device &microphone) override;
    KRCSDKError SetCurrentSpeaker(const Device &speaker) override;
    KRCSDKError SetCurrentCamera(const Device &camera) override;
    KRCSDKError GetMicrophoneVolume(float &volume) override;
    KRCSDKError GetSpeakerVolume(float &volume) override;
    KRCSDKError SetMicrophoneVolume(float volume) override;
    KRCSDKError SetSpeakerVolume(float volume) override;
    KRCSDKError SetSpeakerTempVolumeInMeeting(float volume) override;
    KRCSDKError TestMicrophone(bool on) override;
    KRCSDKError StartTestingMicrophoneVolume() override;
    KRCSDKError StopTestingMicrophoneVolume() override;
    KRCSDKError ConfirmNumberOfCombinedMicrophone(int number) override;
    // The out parameter is written only on success, so a caller that ignores the error code reads
    // its own old value. The same holds for the other three feature queries that return a bool.
    KRCSDKError IsSupportAcousticEchoCancellation(bool &support) override;
    // Refused with KRCSDKErrorNotSupported when the last device report denies the feature, whether
    // the caller wants it on or off.
    KRCSDKError EnableAcousticEchoCancellation(bool enable) override;
    KRCSDKError IsSupportAdvancedNoiseSuppression(bool &support) override;
    // Gives AdvancedNoiseSuppressionModeNone when the device report has no mode. That value can be
    // read but not set: SelectAdvancedNoiseSuppressionMode refuses it.
    KRCSDKError GetCurrentAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionMode &mode) override;
    KRCSDKError SelectAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionMode mode) override;
    // Depends on a current microphone being known to the pre-meeting context, not on a feature
    // flag, and answers KRCSDKErrorNoAudioDevice without one.
    KRCSDKError EnableMicrophoneHardwareTroubleshooting(bool enable) override;
    KRCSDKError AudioCheckup(AudioCheckupCommand command) override;
    KRCSDKError IsAudioFramingAvailable(bool &available) override;
    KRCSDKError EnableAudioFraming(bool enable) override;
    KRCSDKError StartTestingSpeaker() override;
    KRCSDKError StopTestingSpeaker() override;
    KRCSDKError IsSpatialAudioAvailable(bool &available) override;
    KRCSDKError EnableSpatialAudio(bool enable) override;
    KRCSDKError SelectMultipleCamera(const std::string &deviceID, bool isSelected,
                                     const std::string &companionKRID) override;
    KRCSDKError SelectIntelligentDirectorCamera(const std::string &deviceID, bool isSelected) override;
    KRCSDKError CalibrateIntelligentDirectorMode(CalibrationAction action, const std::string &cameraID,
                                                 CameraBoundaryAdjustField field, int value) override;
    KRCSDKError SetCameraCOMId(const std::string &deviceID, int comID, const std::string &companionKRID) override;
    KRCSDKError SetCameraDisplayName(const std::string &deviceID, const std::string &displayName,
                                     const std::string &companionKRID) override;
    KRCSDKError SelectRoomProfile(const std::string &profileID, const std::string &profileName) override;
    KRCSDKError EnableStatisticalInfo(bool enable) override;
    KRCSDKError StartAdjustKRScreens() override;
    KRCSDKError StartOverAdjustKRScreens() override;
    KRCSDKError IdentifyKRConfidenceMonitor(int positionOfConfidenceMonitor) override;
    KRCSDKError IdentifyKRScreens(int currentScreen, int positionOfCurrentScreen) override;
    KRCSDKError ConfirmAdjustKRScreens() override;
    KRCSDKError CancelAdjustKRScreens() override;
    KRCSDKError TurnCECScreensOn(bool on) override;
    KRCSDKError RefreshDiagnosticInfo() override;
    KRCSDKError GetWindowsIoTAccountName(std::string &osAccountName) override;
    KRCSDKError ChangeWindowsPassword(const std::string &oldPassword, const std::string &newPassword) override;
    // The return value covers only the sending of the request and carries no devices; what the
    // context holds is read with GetNetworkAudioDeviceList.
    KRCSDKError ListVirtualAudioDevices(const std::string &virtualDeviceID, VirtualAudioDeviceType type) override;
    // A default channel, as IsDefaultChannel defines it, addresses the network device without
    // naming a channel and skips the channel checks. A named channel that is already connected
    // answers KRCSDKErrorNoChange and nothing is sent.
    KRCSDKError SelectVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                         const std::string &networkDeviceID,
                                         const NetworkAudioChannelInfo &channel) override;
    // The mirror of SelectVirtualAudioDevice: a named channel must be connected, otherwise the
    // answer is KRCSDKErrorVirtualAudioDeviceNotSelected.
    KRCSDKError UnselectVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                           const std::string &networkDeviceID,
                                           const NetworkAudioChannelInfo &channel) override;
    // The network device must exist under the virtual one and be marked identifiable; each failure
    // has its own error code.
    KRCSDKError IdentifyVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                           const std::string &networkDeviceID) override;
    // Asking for the state that already holds answers KRCSDKErrorNoChange, so a caller may treat
    // that code as the goal being reached.
    KRCSDKError UseDanteController(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                   bool isUsed) override;
    KRCSDKError IsUseDanteController(const std::string &virtualDeviceID, bool &isUsed) override;
    // Both texts must be non-empty and the ID must belong to a companion room the context lists;
    // otherwise the answer is KRCSDKErrorInvalidParameter.
    KRCSDKError RenameCompanionKR(const std::string &companionKRID, const std::string &displayName) override;
    KRCSDKError GetNetWorkAdapterInfo(std::vector<NetworkAdapterInfo> &adapters) override;
    ICalibrationHelper *GetCalibrationHelper() override;

    // True exactly for the channel that stands for no particular channel: state 0, signal type -1, both texts empty.
    static bool IsDefaultChannel(const NetworkAudioChannelInfo &channel);

    // KRC::IKRCMeetingHelperSink
    void OnStatisticalInfoNotification(const KRC::KRCStatisticalInfo &info) override;
    // KRC::IKRCDeviceSettingHelperSink
    void OnSpeakerTestingNotification(const KRC::KRCTestSpeakerNot &note) override;
    void OnSpeakerTestingResult(const KRC::KRCTestSpeakerRes &res) override;
    // The empty body drops the event on purpose of the interface alone: the override has to exist,
    // but no sink hears of it from here.
    void OnCurrentSelectedMicrophoneMuted(int) override {}
    void OnMicrophoneTestingNotification(int volume) override;
    void OnAudioCheckupNotification(const KRC::KRCAudioCheckupInfo &info) override;
    void OnMicrophoneRecordingNotification(KRC::KRCMicRecordTestStatus status) override;
    // The class has no field for this list. GetNetworkAudioDeviceList and IsUseDanteController
    // look at the context's table at each call, so they do not depend on anything being stored
    // here.
    void OnUpdateNetworkAudioDeviceList(const KRC::KRCVirtualAudioDeviceListNot &note) override;
    // Dropped like the mute event above; GetCompanionKRList takes the companion rooms from the
    // pre-meeting context when asked.
    void OnCompanionKRDeviceUpdateNotification(const KRC::KRCCompanionKRDeviceUpdateNot &) override {}
    // No copy of the report is a member of this class. The feature queries and switches fetch it
    // from the context each time, so they cannot work from an outdated copy kept here.
    void OnDeviceInfosChanged(const KRC::KRCDeviceInfos &infos) override;
    void OnMicrophoneListChanged(const std::vector<KRC::KRCDevice> &list) override;
    void OnSpeakerListChanged(const std::vector<KRC::KRCDevice> &list) override;
    void OnCameraListChanged(const std::vector<KRC::KRCDevice> &list) override;
    // The field is optional, so an override must test has_value before it reads the device.
    void OnCurrentMicrophoneChanged(const Pmx::OptionalField<KRC::KRCDevice> &device) override;
    void OnCurrentSpeakerChanged(const Pmx::OptionalField<KRC::KRCDevice> &device) override;
    void OnCurrentCameraChanged(const Pmx::OptionalField<KRC::KRCDevice> &device) override;
    void OnCurrentMicrophoneVolumeChanged(float volume) override;
    void OnCurrentSpeakerVolumeChanged(float volume) override;
    // KRC::IKRCHardwareHelperSink
    void OnUpdateHardwareStatus(const KRC::KRCHardwareStatus &status) override;
    // KRC::IKRCRoomSettingHelperSink
    void OnChangeWindowsPasswordNotification(int result) override;
    void OnAudioSystemFailureNotification(int failed) override;
    // KRC::IKRCScreenOperationHelperSink
    void RoDoruPresenceScreenSaverNotification(int running) override;
    void OnAdjustScreensResponse(const KRC::KRCAdjustScreensRes &response) override;
    void OnScreenInfosNotification(const KRC::KRCScreenInfosNot &note) override;
    void OnUpdatedOperationTimeStatusNotification(int status) override;
    // KRC::IKRCCameraControlHelperSink
    void OnDirectorCalibrationNotification(const KRC::KRCDirectorCalibrationNot &note) override;

    // Observer of the nine pre-meeting values the sinks hear of.
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    using CoreDevices = KRC::IKRCDeviceSettingHelper;
    using Text = Pmx::CStringT<char>;
    using Checks = std::function<KRCSDKError(APICheckType)>;

    using SinkList = std::vector<ISettingServiceSink *>;
    // The sink list: no null entry, no pointer twice, registration order kept.
    void AddSink(ISettingServiceSink *sink);
    void RemoveSink(ISettingServiceSink *sink);
    // The iterator points into m_sinks, so adding or erasing an entry can invalidate it; use it at
    // once and do not keep it.
    SinkList::iterator FindSink(ISettingServiceSink *sink);

    // The room's core helpers, found again at every use and locked only for it; empty while the room has none.
    std::weak_ptr<KRC::IKRCDeviceSettingHelper> GetKRCDeviceSettingHelper() const;
    std::weak_ptr<KRC::IKRCHardwareHelper> GetKRCHardwareHelper() const;
    std::weak_ptr<KRC::IKRCRoomSettingHelper> GetKRCRoomSettingHelper() const;
    std::weak_ptr<KRC::IKRCMeetingHelper> GetKRCMeetingHelper() const;
    std::weak_ptr<KRC::IKRCScreenOperationHelper> GetKRCScreenOperationHelper() const;
    std::weak_ptr<KRC::IKRCCameraControlHelper> GetKRCCameraControlHelper() const;

    // Tells every sink, over a copy of the list.
    template <typename Fn> void Tell(Fn &&fn) { CallEachSink(m_sinks, std::forward<Fn>(fn)); }
    // The precondition frame of the audio-side and camera operations (every session type).
    KRCSDKError Frame(const char *operation, const Checks &checks);

    // The caller chooses the device kind by naming a core getter. The pointer type accepts only a
    // non-const member without parameters that returns the vector by value, so a getter of another
    // shape needs a wrapper or a change here.
    KRCSDKError DeviceList(const char *operation, const char *countText,
                           std::vector<KRC::KRCDevice> (CoreDevices::*list)(), std::vector<Device> &out);
    // The getter returns an optional field, which lets a room without a current device be told
    // apart from a device with empty texts.
    KRCSDKError CurrentDevice(const char *operation, const char *exitText,
                              Pmx::OptionalField<KRC::KRCDevice> (CoreDevices::*current)(), Device &out);
    // The send callback gets three arguments of the same Text type, so a swapped order compiles
    // without complaint; check each lambda against the call in the body.
    KRCSDKError SetDevice(const char *operation, const Device &device, bool camera,
                          const std::function<bool(CoreDevices &, const Text &, const Text &, const Text &)> &send);
    // Nothing in the types ties the two getters together: current and volume must be passed for
    // the same kind of device, both microphone or both speaker.
    KRCSDKError GetVolume(const char *operation, Pmx::OptionalField<KRC::KRCDevice> (CoreDevices::*current)(),
                          float (CoreDevices::*volume)(), float &out);
    KRCSDKError SetVolume(const char *operation, float volume, uint64_t mask,
                          Pmx::OptionalField<KRC::KRCDevice> (CoreDevices::*current)(),
                          const std::function<bool(CoreDevices &)> &send);
    // A test of the current microphone or speaker: refused while the room lists no such device.
    KRCSDKError DeviceTest(const char *operation, bool speakers, bool meetingMuteCheck,
                           const std::function<bool(CoreDevices &)> &send);
    // The rule sees only the device report, which lets the matching switch use the very same
    // function as its precondition.
    KRCSDKError FeatureQuery(const char *operation, const char *exitText,
                             const std::function<bool(const KRC::KRCDeviceInfos &)> &rule, bool &out);
    // The checks callback receives the context by reference, so it runs only once a context has
    // been found and needs no null test. It must answer success for the check types it has no
    // opinion on.
    KRCSDKError
    FeatureSwitch(const char *operation, const char *detail, int value,
                  const std::function<KRCSDKError(APICheckType, const KRC::IKRCPreMeetingContext &)> &checks,
                  const std::function<bool(CoreDevices &)> &send);
    // The shared frame of the virtual audio device requests: lookups, the Parameter checks given, the description.
    KRCSDKError
    VirtualAudioRequest(const char *operation, const std::string &detail, const std::string &virtualDeviceID,
                        VirtualAudioDeviceType type, bool needContext,
                        const std::function<KRCSDKError(CoreDevices &, const KRC::IKRCPreMeetingContext *)> &parameter,
                        const std::function<KRCSDKError()> &businessLogic,
                        const std::function<bool(CoreDevices &, const KRC::KRCVirtualAudioDevice &)> &send);
    // Unlike the audio switches, the send callback gets the context too, so a request can be built
    // from the room's current state.
    KRCSDKError ScreenCalibration(
        const char *operation, const std::string &detail,
        const std::function<KRCSDKError(APICheckType, const KRC::IKRCPreMeetingContext &)> &checks,
        const std::function<bool(KRC::IKRCScreenOperationHelper &, const KRC::IKRCPreMeetingContext &)> &send);
    static const KRC::KRCDevice *FindCamera(CoreDevices &core, const Text &deviceID, const Text &companionKRID);
    // hasField is a plain function pointer and takes only a function or a lambda without captures,
    // while send may capture the caller's values.
    KRCSDKError CameraSetting(const char *operation, const std::string &detail, const std::string &deviceID,
                              const std::string &companionKRID, bool (*hasField)(const KRC::KRCDevice &),
                              KRCSDKError missingField,
                              const std::function<bool(CoreDevices &, const KRC::KRCDevice &)> &send);
    // The calibration step machine: accepts (stores the new step) or refuses the action.
    bool CanDoThisAction(CalibrationAction action);

    // A sink must be deregistered before it is destroyed, because these raw pointers would
    // otherwise dangle and the next Tell would call through them.
    SinkList m_sinks; // not owned
    std::shared_ptr<CCalibrationHelper> m_pCalibrationHelper;
    int m_directorCalibrationStep = 6;
    int m_cameraControlFlag = 0;
    int m_directPreviewFlag = 0;
};

} // namespace KRCSDK
