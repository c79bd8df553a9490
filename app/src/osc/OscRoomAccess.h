#pragma once
// What the OSC control server reaches of the rest of the program, kept narrow so that its parser and dispatcher can be
// driven against stand-ins: the account's rooms, the pages of the paired ones and their output models (OscRooms), and
// the operations on a room that go through the SDK facade (OscRoomControl). The output models are read for what a
// channel shows; a change of an output goes to the facade (only a mode is chosen through the model, as the operator
// chooses it). OscServer joins them to the main window and the facade.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"
#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/ParticipantRecords.h"
#include "DataUtil/RoomStateRecords.h"

#include "outputs/OutputFamily.h"

class QAbstractItemModel;
class OutputsModel;

// Room model rows: the display text is the room's name, these roles its REST id and its room id.
constexpr int kOscRestIdRole = 257;
constexpr int kOscRoomIdRole = 258;

class OscRooms {
public:
    virtual ~OscRooms() = default;
    // The account's rooms, one top-level row per room.
    virtual QAbstractItemModel *roomModel() const = 0;
    // The room ids of the rooms that have a page, in no particular order.
    virtual QStringList pageRoomIds() const = 0;
    // The same in the order of the room model, which the control system sees in the room list; pages of rooms that
    // the model does not list follow, by room id.
    QStringList pairedRoomIds() const;
    virtual bool hasPage(const QString &roomId) const = 0;
    // The name the room's page shows; empty without a page.
    virtual QString pageRoomName(const QString &roomId) const = 0;
    // The room's model of the output family; null without a page.
    virtual OutputsModel *outputs(const QString &roomId, OutputFamily family) const = 0;
    // The same as the family's own model (one with a kFamily, whose header the caller includes).
    template <typename Model> Model *outputsOf(const QString &roomId) const {
        return static_cast<Model *>(outputs(roomId, Model::kFamily));
    }
    // The text of the page's meeting status; empty without a page.
    virtual QString meetingStatus(const QString &roomId) const = 0;
    // The page's pair and unpair buttons, as if the operator pressed them; nothing without a page.
    virtual void pressPair(const QString &roomId) = 0;
    virtual void pressUnpair(const QString &roomId) = 0;
    // Creates the room's page and starts pairing it.
    virtual void pairRoom(const QString &roomId) = 0;
};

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
