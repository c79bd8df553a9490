#pragma once
// The roles of the main window's room model that the OSC control server reads, and the operations on a room that go
// through the SDK facade (OscRoomControl, with the facade's own signatures and results), which OscServer joins to the
// main window's facade. A change of an output goes to the facade (only a mode is chosen through the room's output
// model, as the operator chooses it).

#include <QString>

#include <functional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "KRCSDKError.h"
#include "ServiceComponents/IDanteOutputHelper.h"

// Room model rows: the display text is the room's name, these roles its REST id and its room id.
constexpr int kOscRestIdRole = 257;
constexpr int kOscRoomIdRole = 258;

class OscRoomControl {
public:
    using Result = KRCSDK::KRCSDKError;
    virtual ~OscRoomControl() = default;

    // Renews the web API's access token without waiting; `then` runs once the renewal is done (not when it signs the
    // operator out).
    virtual void refreshAccessToken(std::function<void()> then) = 0;

    virtual Result joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                               const QString &username) = 0;
    virtual Result startMeeting(const QString &roomId) = 0;
    virtual Result leaveMeeting(const QString &roomId) = 0;
    virtual Result changeMyAudioState(const QString &roomId, bool audioState) = 0;
    virtual Result changeMyVideoState(const QString &roomId, bool videoState) = 0;

    virtual Result onNameStrapEnabledChanged(const QString &roomId, bool state) = 0;
    virtual Result onReactionIconsEnabledChanged(const QString &roomId, bool state) = 0;
    virtual Result onRaiseHandIconEnabledChanged(const QString &roomId, bool state) = 0;
    virtual Result onGreenOutlineEnabledChanged(const QString &roomId, bool state) = 0;
    virtual Result onNameStrapPositionChanged(const QString &roomId, KRCSDK::ProAVVideoNameStrapPosition position) = 0;
    virtual bool GetProAVVideoOverlaySettings(const QString &roomId, KRCSDK::ProAVVideoOverlaySettings &settings) = 0;

    virtual Result startDeviceShare(const QString &roomId) = 0;
    virtual Result startCameraShare(const QString &roomId, const QString &cameraName) = 0;
    virtual Result stopShare(const QString &roomId) = 0;

    virtual std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &roomId) = 0;
    virtual std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &roomId) = 0;
    virtual std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &roomId) = 0;
    virtual std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &roomId) = 0;
    virtual Result setMicDevice(const QString &roomId, const KRCSDK::Device &microphone) = 0;
    virtual Result setSpeakerDevice(const QString &roomId, const KRCSDK::Device &speaker) = 0;
    virtual Result setMainCameraSelection(const QString &roomId, const KRCSDK::Device &camera) = 0;
    virtual Result setMultipleCameraSelection(const QString &roomId, const QString &cameraId, bool &selected) = 0;
    virtual bool getMicDevice(const QString &roomId, KRCSDK::Device &microphone) = 0;
    virtual bool getSpeakerDevice(const QString &roomId, KRCSDK::Device &speaker) = 0;
    virtual bool getCameraDevice(const QString &roomId, KRCSDK::Device &camera) = 0;
    virtual Result activateCameraPreset(const QString &roomId, int preset) = 0;

    virtual Result renameUser(const QString &roomId, const QString &userId, const QString &newName) = 0;
    virtual std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &roomId) = 0;

    // The room's outputs; the page shows what the room answers.
    virtual void onNdiAssignChannel(const QString &roomId, int sourceID, const KRCSDK::NDISourceType &type, int index,
                                    int fromType, int sourceTypeIndex, bool startstop, int galleryGridSizeWidth,
                                    int galleryGridSizeHeight) = 0;
    virtual void onHwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &assignInfo) = 0;
    // Sends the configuration to the room; the channel shows it once the room has applied it.
    virtual void onHwioConfigureChannel(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &deviceConfig) = 0;
    virtual void onUnbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info) = 0;
    virtual void onBindDanteChannelUserAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                             int userId, KRCSDK::AudioSignalType signalType) = 0;
    virtual void onBindDanteChannelMixedAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                              KRCSDK::AudioSignalType signalType) = 0;
    virtual void onBindDanteChannelScreenShareAudio(const QString &roomId,
                                                    const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                                    KRCSDK::AudioSignalType signalType) = 0;
};
