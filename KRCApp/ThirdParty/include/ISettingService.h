#pragma once
// The public settings service of one room: its microphones, speakers and cameras, volumes and audio tests, audio
// processing, virtual audio devices, companion rooms, the intelligent director, screens, profiles, statistics and the
// room computer's account. Its operations belong to the service itself; the room app and the application hold it only
// through this interface, and hear the room's answers through ISettingServiceSink.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/ContactRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "DataUtil/NetworkAudioDeviceRecords.h"
#include "DataUtil/StatisticsRecords.h"
#include "DataUtil/StatusRecords.h"
#include "KRCSDKError.h"
#include "ServiceComponents/ICalibrationHelper.h"

namespace KRCSDK {

// -1: the room reported no mode.
enum AdvancedNoiseSuppressionMode : int32_t {
    AdvancedNoiseSuppressionModeNone = -1,
    AdvancedNoiseSuppressionModeAuto = 0,
    AdvancedNoiseSuppressionModeHigh = 1,
    AdvancedNoiseSuppressionModeOff = 2,
};

// Any value but Start cancels.
enum AudioCheckupCommand : int32_t {
    AudioCheckupCommandStart = 0,
    AudioCheckupCommandCancel = 1,
};

// Any other value names no virtual audio device.
enum VirtualAudioDeviceType : int32_t {
    VirtualAudioDeviceTypeMicrophone = 0,
    VirtualAudioDeviceTypeSpeaker = 1,
};

// The steps of the intelligent-director calibration.
enum CalibrationAction : int32_t {
    CalibrationActionAdjustCamera = 0,
    CalibrationActionCameraControl = 1,
    CalibrationActionReadyToMove = 2,
    CalibrationActionStartToCalibrate = 3,
    CalibrationActionFinishToCheckResult = 4,
    CalibrationActionAcceptResult = 5,
    CalibrationActionStop = 6,
    CalibrationActionAskNeedSetCameraBoundary = 7,
    CalibrationActionSwitchBoundaryCamera = 8,
    CalibrationActionAdjustBoundary = 9,
    CalibrationActionVerifyBoundaryResult = 10,
    CalibrationActionPreAcceptBoundaryResult = 11,
    CalibrationActionAcceptBoundaryResult = 12,
    CalibrationActionPreviewIDBoundary = 13,
};

struct RoomCapability {
    bool osAutoLogin = false;
    bool restartOS = false;
    bool notSupportDigitalSignage = false;
    bool notSupportMicAdvancedOption = false;
};

struct IntelligentDirectorInfo {
    bool supportsDirectorMode = false;
    bool isCalibrationConfigured = false;
    bool allowDirectorAndMultiCameraParallel = false;
    bool isRegionLimited = false;
    int32_t supportedCameraNumber = 0;
    int32_t multiCameraParallelNumInDirector = 0;
    bool supportSavePresetImage = false;
};

struct CameraBoundaryInfo {
    bool supportsBoundary = false;
    bool isBoundaryConfigured = false;
    int32_t cameraBoundaryCapability = 0;
    int32_t cameraBoundaryEnableStatus = -1; // -1: the room reported none
};

struct ScreenInfos {
    int32_t screenCount = 0;
    int32_t cecScreenCount = 0; // screens with a CEC adapter attached
    bool hasConfidenceMonitor = false;
    int32_t mainDisplayPosition = 0;
};

struct AdjustScreensResult {
    int32_t result = 0;
    int32_t currentScreen = 0;
    int32_t quantityOfScreens = 0;
    int32_t action = -1; // -1: the answer names no action
};

class ISettingServiceSink {
public:
    virtual ~ISettingServiceSink() = default;
    virtual void OnMicrophoneListChanged(const std::vector<Device> & /*microphones*/) {}
    virtual void OnSpeakerListChanged(const std::vector<Device> & /*speakers*/) {}
    virtual void OnCameraListChanged(const std::vector<Device> & /*cameras*/) {}
    virtual void OnCOMDeviceListChanged(const std::vector<Device> & /*devices*/) {}
    virtual void OnCompanionKRListChanged(const std::vector<CompanionKRDeviceInfo> & /*rooms*/) {}
    virtual void OnCurrentMicrophoneChanged(bool /*hasDevice*/, const Device & /*microphone*/) {}
    virtual void OnCurrentSpeakerChanged(bool /*hasDevice*/, const Device & /*speaker*/) {}
    virtual void OnCurrentCameraChanged(bool /*hasDevice*/, const Device & /*camera*/) {}
    virtual void OnCurrentMicrophoneVolumeChanged(float /*volume*/) {}
    virtual void OnCurrentSpeakerVolumeChanged(float /*volume*/) {}
    virtual void OnUpdateHardwareStatus(const HardwareStatus & /*status*/) {}
    virtual void OnGenericSettingsChanged(const GenericSettings & /*settings*/) {}
    virtual void OnRoomProfileListChanged(const std::vector<RoomProfile> & /*profiles*/) {}
    virtual void OnRoomCapabilityChanged(const RoomCapability & /*capability*/) {}
    virtual void OnCurrentMicrophoneMutedChanged(bool /*muted*/) {}
    virtual void OnMicrophoneTestingNotification(int /*volume*/) {}
    virtual void OnMicrophoneRecordingNotification(int /*status*/) {} // 1, 2 or 3
    virtual void OnSpeakerTestingNotification(int /*volume*/, bool /*isEnded*/) {}
    virtual void OnSpeakerTestingResult(int /*result*/, bool /*stopped*/, float /*duration*/) {}
    virtual void OnStatisticalInfoNotification(const StatisticalInfo & /*info*/) {}
    virtual void OnAudioCheckupNotification(const AudioCheckupInfo & /*info*/) {}
    virtual void OnAudioSystemFailureNotification(bool /*failed*/) {}
    virtual void OnScreenInfosNotification(const ScreenInfos & /*infos*/) {}
    virtual void OnAdjustScreensResponse(const AdjustScreensResult & /*result*/) {}
    virtual void RoDoruPresenceScreenSaverNotification(bool /*on*/) {}
    virtual void OnUpdatedOperationTimeStatusNotification(bool /*status*/) {}
    virtual void OnDirectorCalibrationNotification(const DirectorCalibrationNot & /*notice*/) {}
    virtual void OnIntelligentDirectorInfoChanged(const IntelligentDirectorInfo & /*info*/) {}
    virtual void OnCameraBoundaryInfoChanged(const CameraBoundaryInfo & /*info*/) {}
    virtual void OnStatisticalDiagnosticInfoNotification(const StatisticalDiagnosticInfo & /*info*/) {}
    virtual void OnChangeWindowsPasswordNotification(int /*result*/) {}
    virtual void OnUpdateNetworkAudioDeviceList(const std::string & /*virtualDeviceID*/, int /*action*/,
                                                const std::vector<NetworkAudioDevice> & /*devices*/,
                                                bool /*isUsedDanteController*/) {}
    virtual void OnNetworkAdapterInfoChanged(const std::vector<NetworkAdapterInfo> & /*adapters*/) {}
};

class ISettingService {
public:
    virtual ~ISettingService() = default;
    virtual KRCSDKError RegisterSink(ISettingServiceSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(ISettingServiceSink *sink) = 0;

    // The room's microphones, speakers and cameras in the room's order; the list is filled only on success.
    virtual KRCSDKError GetMicrophoneList(std::vector<Device> &microphones) = 0;
    virtual KRCSDKError GetSpeakerList(std::vector<Device> &speakers) = 0;
    virtual KRCSDKError GetCameraList(std::vector<Device> &cameras) = 0;
    virtual KRCSDKError GetCompanionKRList(std::vector<CompanionKRDeviceInfo> &rooms) = 0;
    virtual KRCSDKError GetNetworkAudioDeviceList(const std::string &virtualDeviceID,
                                                  std::vector<NetworkAudioDevice> &devices) = 0;
    // The device in use; the record is written only on success.
    virtual KRCSDKError GetCurrentMicrophone(Device &microphone) = 0;
    virtual KRCSDKError GetCurrentSpeaker(Device &speaker) = 0;
    virtual KRCSDKError GetCurrentCamera(Device &camera) = 0;
    virtual KRCSDKError SetCurrentMicrophone(const Device &microphone) = 0;
    virtual KRCSDKError SetCurrentSpeaker(const Device &speaker) = 0;
    virtual KRCSDKError SetCurrentCamera(const Device &camera) = 0;

    virtual KRCSDKError GetMicrophoneVolume(float &volume) = 0;
    virtual KRCSDKError GetSpeakerVolume(float &volume) = 0;
    virtual KRCSDKError SetMicrophoneVolume(float volume) = 0;
    virtual KRCSDKError SetSpeakerVolume(float volume) = 0;
    // For the meeting in progress only: the room does not keep it.
    virtual KRCSDKError SetSpeakerTempVolumeInMeeting(float volume) = 0;
    virtual KRCSDKError TestMicrophone(bool on) = 0;
    virtual KRCSDKError StartTestingMicrophoneVolume() = 0;
    virtual KRCSDKError StopTestingMicrophoneVolume() = 0;
    virtual KRCSDKError ConfirmNumberOfCombinedMicrophone(int number) = 0;

    virtual KRCSDKError IsSupportAcousticEchoCancellation(bool &support) = 0;
    virtual KRCSDKError EnableAcousticEchoCancellation(bool enable) = 0;
    virtual KRCSDKError IsSupportAdvancedNoiseSuppression(bool &support) = 0;
    virtual KRCSDKError GetCurrentAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionMode &mode) = 0;
    virtual KRCSDKError SelectAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionMode mode) = 0;
    virtual KRCSDKError EnableMicrophoneHardwareTroubleshooting(bool enable) = 0;
    virtual KRCSDKError AudioCheckup(AudioCheckupCommand command) = 0;
    virtual KRCSDKError IsAudioFramingAvailable(bool &available) = 0;
    virtual KRCSDKError EnableAudioFraming(bool enable) = 0;
    virtual KRCSDKError StartTestingSpeaker() = 0;
    virtual KRCSDKError StopTestingSpeaker() = 0;
    virtual KRCSDKError IsSpatialAudioAvailable(bool &available) = 0;
    virtual KRCSDKError EnableSpatialAudio(bool enable) = 0;

    // Adds the camera to (or removes it from) the room's multi-camera selection; an empty companionKRID names a camera
    // of the room itself.
    virtual KRCSDKError SelectMultipleCamera(const std::string &deviceID, bool isSelected,
                                             const std::string &companionKRID) = 0;
    virtual KRCSDKError SelectIntelligentDirectorCamera(const std::string &deviceID, bool isSelected) = 0;
    virtual KRCSDKError CalibrateIntelligentDirectorMode(CalibrationAction action, const std::string &cameraID,
                                                         CameraBoundaryAdjustField field, int value) = 0;
    virtual KRCSDKError SetCameraCOMId(const std::string &deviceID, int comID, const std::string &companionKRID) = 0;
    virtual KRCSDKError SetCameraDisplayName(const std::string &deviceID, const std::string &displayName,
                                             const std::string &companionKRID) = 0;
    virtual KRCSDKError SelectRoomProfile(const std::string &profileID, const std::string &profileName) = 0;
    virtual KRCSDKError EnableStatisticalInfo(bool enable) = 0;

    virtual KRCSDKError StartAdjustKRScreens() = 0;
    virtual KRCSDKError StartOverAdjustKRScreens() = 0;
    virtual KRCSDKError IdentifyKRConfidenceMonitor(int positionOfConfidenceMonitor) = 0;
    virtual KRCSDKError IdentifyKRScreens(int currentScreen, int positionOfCurrentScreen) = 0;
    virtual KRCSDKError ConfirmAdjustKRScreens() = 0;
    virtual KRCSDKError CancelAdjustKRScreens() = 0;
    virtual KRCSDKError TurnCECScreensOn(bool on) = 0;
    virtual KRCSDKError RefreshDiagnosticInfo() = 0;
    virtual KRCSDKError GetWindowsIoTAccountName(std::string &osAccountName) = 0;
    virtual KRCSDKError ChangeWindowsPassword(const std::string &oldPassword, const std::string &newPassword) = 0;

    virtual KRCSDKError ListVirtualAudioDevices(const std::string &virtualDeviceID, VirtualAudioDeviceType type) = 0;
    virtual KRCSDKError SelectVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                 const std::string &networkDeviceID,
                                                 const NetworkAudioChannelInfo &channel) = 0;
    virtual KRCSDKError UnselectVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                   const std::string &networkDeviceID,
                                                   const NetworkAudioChannelInfo &channel) = 0;
    virtual KRCSDKError IdentifyVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                   const std::string &networkDeviceID) = 0;
    virtual KRCSDKError UseDanteController(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                           bool isUsed) = 0;
    virtual KRCSDKError IsUseDanteController(const std::string &virtualDeviceID, bool &isUsed) = 0;
    virtual KRCSDKError RenameCompanionKR(const std::string &companionKRID, const std::string &displayName) = 0;
    virtual KRCSDKError GetNetWorkAdapterInfo(std::vector<NetworkAdapterInfo> &adapters) = 0;

    // The room's calibration helper, made on the first call and the same object on every later one.
    virtual ICalibrationHelper *GetCalibrationHelper() = 0;
};

} // namespace KRCSDK
