#pragma once
// The per-room sinks of the meeting's breakout, camera-control, virtual-background, recording and waiting-room
// helpers and of the pro-AV service. Each knows its room and passes on, as signals that name the room, the events the
// program uses; the other callbacks are empty.

#include <QDebug>
#include <QObject>
#include <QString>

#include <vector>

#include "IProAVService.h"
#include "ISettingService.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IRecordingHelper.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"
#include "ServiceComponents/IWaitingRoomHelper.h"
#include "common/AppLog.h"

namespace KRCSDK {

// The breakout helper's sinks of one room: its own list sink, and the creator, admin, attendee and data parts (the
// admin and attendee parts are never registered). Each event the program uses becomes a signal naming the room.
class KRCBreakoutRoomHelperDelegate : public QObject,
                                      public IBreakoutRoomHelperSink,
                                      public IBOCreatorHelperSink,
                                      public IBOAdminHelperSink,
                                      public IBOAttendeeHelperSink,
                                      public IBODataHelperSink {
    Q_OBJECT
public:
    explicit KRCBreakoutRoomHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnBOStatusChanged(BO_STATUS status) override { emit boStatusChanged(m_roomId, status); }
    // The room leaves a breakout room only when the operator says so; the host's invitation is only logged.
    void OnHostInviteReturnToMainSession(const std::string &) override {
        AppLog::debug("KRCBreakoutRoomHelperDelegate::OnHostInviteReturnToMainSession");
    }
    void OnBORoomInfoListChanged(const std::vector<BreakoutRoomInfo> &rooms) override {
        emit boRoomListChanged(m_roomId, rooms);
    }
    void OnBOUserStatusChanged(BO_USER_STATUS status, const BreakoutRoomInfo &room) override {
        emit boUserStatusChanged(m_roomId, status, room);
    }
    void OnInitBOParticipants(const std::vector<MeetingParticipant> &participants, int total, bool cleanUp) override {
        emit receivedBOParticipantList(m_roomId, participants, total, cleanUp);
    }
    void OnBOUserJoin(const std::vector<MeetingParticipant> &users) override { boEvent(users, "Joined"); }
    void OnBOUserLeave(const std::vector<MeetingParticipant> &users) override { boEvent(users, "Left"); }
    void OnBOUserUpdate(const std::vector<MeetingParticipant> &users) override { boEvent(users, "Updated"); }

signals:
    void receivedBOParticipantList(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants,
                                   int totalParticipantsCount, bool needCleanUpUserList);
    void participantsBOEvents(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants,
                              QString &eventType);
    void boRoomListChanged(const QString &roomId, const std::vector<KRCSDK::BreakoutRoomInfo> &boRoomInfoList);
    void boUserStatusChanged(const QString &roomId, KRCSDK::BO_USER_STATUS boUserStatus,
                             const KRCSDK::BreakoutRoomInfo &boRoomInfo);
    void boStatusChanged(const QString &roomId, KRCSDK::BO_STATUS boStatus);

private:
    QString m_roomId;
    void boEvent(const std::vector<MeetingParticipant> &users, const char *type) {
        QString eventType = QString::fromLatin1(type);
        emit participantsBOEvents(m_roomId, users, eventType);
    }
};

} // namespace KRCSDK

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::ICameraControlHelperSink;
class KRCCameraControlHelperDelegate : public QObject, public ICameraControlHelperSink {
    Q_OBJECT
public:
    explicit KRCCameraControlHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnUpdateMultiCameraEnabled(bool enabled) override { emit updateMultiCameraEnabled(m_roomId, enabled); }
    // The camera helper's sink has no empty defaults: the callbacks the program does not use are empty here.
    void OnUpdateSpeakerSwitchingSettingsNotification(const KRCSDK::SpeakerSwitchingSetting &) override {}
    void OnEnableSpeakerSwitchingResult(int, bool) override {}
    void OnUpdateCameraIntelligentVavuNotification(const KRCSDK::CameraIntelligentVavuInfo &) override {}
    void OnUpdateMaxMultiCameraCount(int) override {}
    void OnUpdateMainCameraControlInfo(const KRCSDK::CameraControlInfo &) override {}
    void OnUpdateMultiCameraControlInfos(const std::vector<KRCSDK::CameraControlInfo> &) override {}
    void OnCameraPanTiltResult(const KRCSDK::CameraPanTiltResult &) override {}
    void OnUpdateMeetingUserCameraControlStatus(int, const KRCSDK::CameraControlStatus &) override {}
    void OnFarEndCameraControlNotification(const KRCSDK::FarEndCameraControlInfo &) override {}
    void OnCameraControlResult(int, KRCSDK::CameraControlType, bool) override {}
    void OnTreatedCameraControlRequestNotification(bool, int) override {}
    void OnMirrorVideoResult(const KRCSDK::MirrorVideoResult &) override {}
    void OnUpdateCameraPresetInfo(const KRCSDK::CameraPresetInfo &) override {}

signals:
    void updateMultiCameraEnabled(const QString &roomId, bool isMultiCameraEnabled);

private:
    QString m_roomId;
};

// Holds the room's backgrounds and the current one for whoever sets them; the room's list reports do not fill it.
using KRCSDK::IVirtualBackgroundHelperSink;
class KRCVirtualBackgroundHelperDelegate : public QObject, public IVirtualBackgroundHelperSink {
    Q_OBJECT
public:
    explicit KRCVirtualBackgroundHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnUpdateVirtualBackgroundList(const std::vector<KRCSDK::VirtualBackgroundItem> &) override {}

    const std::vector<KRCSDK::VirtualBackgroundItem> &getVirtualBackgroundsList() const { return m_backgrounds; }
    void setVirtualBackgroundsList(const std::vector<KRCSDK::VirtualBackgroundItem> &backgrounds) {
        m_backgrounds = backgrounds;
    }
    QString getCurrentVirtualBackgroundID() const { return m_currentId; }
    void setCurrentVirtualBackgroundID(const QString &id) { m_currentId = id; }
    QString getCurrentVirtualBackgroundName() const { return m_currentName; }
    void setCurrentVirtualBackgroundName(const QString &name) { m_currentName = name; }

private:
    QString m_roomId;
    std::vector<KRCSDK::VirtualBackgroundItem> m_backgrounds;
    QString m_currentId;
    QString m_currentName;
};

using KRCSDK::IRecordingHelperSink;
class KRCRecordingHelperDelegate : public QObject, public IRecordingHelperSink {
    Q_OBJECT
public:
    explicit KRCRecordingHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

private:
    QString m_roomId;
};

using KRCSDK::IProAVServiceSink;
class KRCProAVServiceDelegate : public QObject, public IProAVServiceSink {
    Q_OBJECT
public:
    explicit KRCProAVServiceDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnProAVVideoOverlaySettingsNotification(const KRCSDK::ProAVVideoOverlaySettings &settings) override {
        emit proAVVideoOverlaySettingsNotification(m_roomId, settings);
    }
    void OnProAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior) override {
        emit proAVUnassignedBehaviorNotification(m_roomId, behavior);
    }

signals:
    void proAVVideoOverlaySettingsNotification(const QString &roomId,
                                               const KRCSDK::ProAVVideoOverlaySettings &settings);
    void proAVUnassignedBehaviorNotification(const QString &roomId,
                                             const KRCSDK::ProAVUnassignedBehavior &unassignedBehavior);

private:
    QString m_roomId;
};

// The room's cameras and microphones as its setting service reports them.
using KRCSDK::ISettingServiceSink;
class DeviceSettingHelperDelegate : public QObject, public ISettingServiceSink {
    Q_OBJECT
public:
    explicit DeviceSettingHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnMicrophoneListChanged(const std::vector<KRCSDK::Device> &microphones) override {
        emit microphoneListChanged(m_roomId, microphones);
    }
    void OnCameraListChanged(const std::vector<KRCSDK::Device> &cameras) override {
        emit cameraListChanged(m_roomId, cameras);
    }
    void OnCurrentMicrophoneChanged(bool exist, const KRCSDK::Device &microphone) override {
        emit currentMicrophoneChanged(m_roomId, exist, microphone);
    }

signals:
    void cameraListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &cameras);
    void microphoneListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &microphones);
    void currentMicrophoneChanged(const QString &roomId, bool exist, const KRCSDK::Device &microphone);

private:
    QString m_roomId;
};

// The room's own silent mode: it waits in the waiting room, or left it.
using KRCSDK::IWaitingRoomHelperSink;
class KRCWaitingRoomHelperDelegate : public QObject, public IWaitingRoomHelperSink {
    Q_OBJECT
public:
    explicit KRCWaitingRoomHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnInSilentModeNotification(const KRCSDK::InSilentModeInfo &info) override {
        emit onInSilentModeNotification(m_roomId, info);
    }
signals:
    void onInSilentModeNotification(const QString &roomId, const KRCSDK::InSilentModeInfo &info);

private:
    QString m_roomId;
};

// The sinks of one room made from the table above; null where the room has no such helper.
struct RoomServiceSinks {
    KRCSDK::KRCBreakoutRoomHelperDelegate *breakout = nullptr;
    KRCCameraControlHelperDelegate *cameraControl = nullptr;
    DeviceSettingHelperDelegate *deviceSettings = nullptr;
    KRCVirtualBackgroundHelperDelegate *virtualBackground = nullptr;
    KRCRecordingHelperDelegate *recording = nullptr;
    KRCProAVServiceDelegate *proAv = nullptr;
    KRCWaitingRoomHelperDelegate *waitingRoom = nullptr;
};
