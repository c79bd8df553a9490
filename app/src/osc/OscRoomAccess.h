#pragma once
// The roles of the main window's room model that the OSC control server reads, and the operations on a room that go
// through the SDK facade (OscRoomControl), which OscServer joins to the main window's facade. A change of an output
// goes to the facade (only a mode is chosen through the room's output model, as the operator chooses it).

#include <QString>

#include <functional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/RoomStateRecords.h"

// Room model rows: the display text is the room's name, these roles its REST id and its room id.
constexpr int kOscRestIdRole = 257;
constexpr int kOscRoomIdRole = 258;

class OscRoomControl {
public:
    virtual ~OscRoomControl() = default;

    // Renews the web API's access token without waiting; `then` runs once the renewal is done (not when it signs the
    // operator out).
    virtual void refreshAccessToken(std::function<void()> then) = 0;

    virtual void joinMeeting(const QString &roomId, const QString &meetingId, const QString &passcode,
                             const QString &username) = 0;
    virtual void startMeeting(const QString &roomId) = 0;
    virtual void leaveMeeting(const QString &roomId) = 0;
    virtual void changeMyAudioState(const QString &roomId, bool audioOn) = 0;
    virtual void changeMyVideoState(const QString &roomId, bool videoOn) = 0;

    virtual void onNameStrapEnabledChanged(const QString &roomId, bool enabled) = 0;
    virtual void onReactionIconsEnabledChanged(const QString &roomId, bool enabled) = 0;
    virtual void onRaiseHandIconEnabledChanged(const QString &roomId, bool enabled) = 0;
    virtual void onGreenOutlineEnabledChanged(const QString &roomId, bool enabled) = 0;
    virtual void onNameStrapPositionChanged(const QString &roomId, int position) = 0;
    virtual bool GetProAVVideoOverlaySettings(const QString &roomId, KRCSDK::ProAVVideoOverlaySettings &settings) = 0;

    virtual void startDeviceShare(const QString &roomId) = 0;
    virtual void startCameraShare(const QString &roomId, const QString &cameraName) = 0;
    virtual void stopShare(const QString &roomId) = 0;

    virtual std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &roomId) = 0;
    virtual std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &roomId) = 0;
    virtual std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &roomId) = 0;
    virtual std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &roomId) = 0;
    virtual void setMicDevice(const QString &roomId, const KRCSDK::Device &device) = 0;
    virtual void setSpeakerDevice(const QString &roomId, const KRCSDK::Device &device) = 0;
    virtual void setMainCameraSelection(const QString &roomId, const KRCSDK::Device &device) = 0;
    virtual void setMultipleCameraSelection(const QString &roomId, const QString &cameraId, bool selected) = 0;
    virtual bool getMicDevice(const QString &roomId, KRCSDK::Device &device) = 0;
    virtual bool getSpeakerDevice(const QString &roomId, KRCSDK::Device &device) = 0;
    virtual bool getCameraDevice(const QString &roomId, KRCSDK::Device &device) = 0;
    virtual void activateCameraPreset(const QString &roomId, int preset) = 0;

    virtual void renameUser(const QString &roomId, const QString &userId, const QString &newName) = 0;
    virtual std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &roomId) = 0;

    // The room's outputs; the page shows what the room answers.
    virtual void onNdiAssignChannel(const QString &roomId, int sourceID, KRCSDK::NDISourceType type, int ndiIndex,
                                    int fromType, int sourceTypeIndex, bool assign, int galleryMaxRows,
                                    int galleryMaxColumns) = 0;
    virtual void onHwioAssignChannel(const QString &roomId, const KRCSDK::HWIOAssignDeviceInfo &info) = 0;
    // Sends the configuration to the room; the channel shows it once the room has applied it.
    virtual void configureHwioChannel(const QString &roomId, const KRCSDK::HWIODeviceConfiguration &configuration) = 0;
    virtual void onUnbindDanteChannel(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel) = 0;
    virtual void onBindDanteChannelUserAudio(const QString &roomId, const KRCSDK::LocalNetworkAudioChannelInfo &channel,
                                             int userId, int signalType) = 0;
    virtual void onBindDanteChannelMixedAudio(const QString &roomId,
                                              const KRCSDK::LocalNetworkAudioChannelInfo &channel, int signalType) = 0;
    virtual void onBindDanteChannelScreenShareAudio(const QString &roomId,
                                                    const KRCSDK::LocalNetworkAudioChannelInfo &channel,
                                                    int signalType) = 0;
};
