/*
 * Where an event is passed on, the SDK calls the override, which emits one signal with roomId()
 * first and the SDK's arguments after it, unchanged and unchecked. The room id in the base class
 * is the only state, so it has to be set before events arrive, or the signals carry a null id. The
 * arguments are references to the caller's objects: a direct slot copies what it wants to keep,
 * while a queued connection makes copies itself and needs the types known to Qt's meta-object
 * system.
 */
#pragma once
// The per-room sinks of the meeting's breakout, camera-control, virtual-background, recording and waiting-room
// helpers and of the pro-AV service. Each knows its room and passes on, as signals that name the room, the events the
// program uses; the other callbacks are empty.

#include <QDebug>
#include <QObject>
#include <QString>

#include "IProAVService.h"
#include "ISettingService.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/ICameraControlHelper.h"
#include "ServiceComponents/IRecordingHelper.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"
#include "ServiceComponents/IWaitingRoomHelper.h"

// The one QObject base of the delegates below. They name it first in their base lists because moc
// requires the QObject side to lead; the SDK interfaces follow it.
class KRCRoomServiceSink : public QObject {
    Q_OBJECT
public:
    // A parent, if given, deletes the sink along with itself; without one, whoever created the
    // sink has to delete it.
    explicit KRCRoomServiceSink(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    // Returns the member itself, not a copy: the reference shows a later setRoomId and is dead
    // once the sink is deleted. Direct slots receive this same reference.
    const QString &roomId() const { return m_roomId; }

private:
    QString m_roomId;
};

namespace KRCSDK {

// The breakout helper's sinks of one room: its own list sink, and the creator, admin, attendee and data parts (the admin
// and attendee parts are never registered). Each event the program uses becomes a signal naming the room.
class KRCBreakoutRoomHelperDelegate : public KRCRoomServiceSink,
                                      public IBreakoutRoomHelperSink,
                                      public IBOCreatorHelperSink,
                                      public IBOAdminHelperSink,
                                      public IBOAttendeeHelperSink,
                                      public IBODataHelperSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
    void OnBOStatusChanged(BO_STATUS status) override { emit boStatusChanged(roomId(), status); }
    // The room leaves a breakout room only when the operator says so; the host's invitation is only logged.
    void OnHostInviteReturnToMainSession(const std::string &) override {
        qDebug() << "KRCBreakoutRoomHelperDelegate::OnHostInviteReturnToMainSession";
    }
    void OnBORoomInfoListChanged(const std::vector<BreakoutRoomInfo> &rooms) override {
        emit boRoomListChanged(roomId(), rooms);
    }
    void OnBOUserStatusChanged(BO_USER_STATUS status, const BreakoutRoomInfo &room) override {
        emit boUserStatusChanged(roomId(), status, room);
    }
    // total travels beside the list and is not compared with its size. No list is kept here, so
    // acting on cleanUp is left to the receiver.
    void OnInitBOParticipants(const std::vector<MeetingParticipant> &participants, int total, bool cleanUp) override {
        emit receivedBOParticipantList(roomId(), participants, total, cleanUp);
    }
    // Join, leave and update share one signal and differ only in the tag, so a receiver tells them
    // apart by comparing the exact text.
    void OnBOUserJoin(const std::vector<MeetingParticipant> &users) override { boEvent(users, "Joined"); }
    void OnBOUserLeave(const std::vector<MeetingParticipant> &users) override { boEvent(users, "Left"); }
    void OnBOUserUpdate(const std::vector<MeetingParticipant> &users) override { boEvent(users, "Updated"); }

signals:
    // The signal parameters spell out KRCSDK:: even inside the namespace, because moc records type
    // names as written, and string-based or queued connections look them up by that text.
    void receivedBOParticipantList(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants,
                                   int totalParticipantsCount, bool needCleanUpUserList);
    void participantsBOEvents(const QString &roomId, const std::vector<KRCSDK::MeetingParticipant> &participants,
                              const QString &eventType);
    void boRoomListChanged(const QString &roomId, const std::vector<KRCSDK::BreakoutRoomInfo> &boRoomInfoList);
    void boUserStatusChanged(const QString &roomId, KRCSDK::BO_USER_STATUS boUserStatus,
                             const KRCSDK::BreakoutRoomInfo &boRoomInfo);
    void boStatusChanged(const QString &roomId, KRCSDK::BO_STATUS boStatus);

private:
    // Adds the room and the tag to a user event: OnBOUserLeave with two users emits
    // participantsBOEvents once, with both users and "Left". fromLatin1 suits the plain ASCII
    // literals passed in; an empty list is still signalled.
    void boEvent(const std::vector<MeetingParticipant> &users, const char *type) {
        emit participantsBOEvents(roomId(), users, QString::fromLatin1(type));
    }
};

} // namespace KRCSDK

// Passes on only whether multi-camera is enabled. The other overrides have empty bodies, so camera
// control results, presets and far-end requests stop here; using one of them takes a new signal
// and an emit in its body.
class KRCCameraControlHelperDelegate : public KRCRoomServiceSink, public KRCSDK::ICameraControlHelperSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
    void OnUpdateMultiCameraEnabled(bool enabled) override { emit updateMultiCameraEnabled(roomId(), enabled); }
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
};

// Adds no override or signal of its own, so no virtual background event reaches the program
// through this class.
class KRCVirtualBackgroundHelperDelegate : public KRCRoomServiceSink, public KRCSDK::IVirtualBackgroundHelperSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
};

// Like the virtual background sink, it has nothing of its own beyond the room id.
class KRCRecordingHelperDelegate : public KRCRoomServiceSink, public KRCSDK::IRecordingHelperSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
};

// Reports the pro-AV values as the service announces them. A notification carries no result code
// and no mark of a request, so a receiver can't tell from it which call, if any, led to the
// change.
class KRCProAVServiceDelegate : public KRCRoomServiceSink, public KRCSDK::IProAVServiceSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
    void OnProAVVideoOverlaySettingsNotification(const KRCSDK::ProAVVideoOverlaySettings &settings) override {
        emit proAVVideoOverlaySettingsNotification(roomId(), settings);
    }
    void OnProAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior) override {
        emit proAVUnassignedBehaviorNotification(roomId(), behavior);
    }

signals:
    void proAVVideoOverlaySettingsNotification(const QString &roomId, const KRCSDK::ProAVVideoOverlaySettings &settings);
    void proAVUnassignedBehaviorNotification(const QString &roomId,
                                             const KRCSDK::ProAVUnassignedBehavior &unassignedBehavior);
};

// The room's cameras and microphones as its setting service reports them.
class DeviceSettingHelperDelegate : public KRCRoomServiceSink, public KRCSDK::ISettingServiceSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
    void OnMicrophoneListChanged(const std::vector<KRCSDK::Device> &microphones) override {
        emit microphoneListChanged(roomId(), microphones);
    }
    void OnCameraListChanged(const std::vector<KRCSDK::Device> &cameras) override {
        emit cameraListChanged(roomId(), cameras);
    }
    // exist goes out together with the device even when it is false, so the slot has to look at it
    // before using microphone. Only the microphone has such an event here; cameras are reported as
    // a list alone.
    void OnCurrentMicrophoneChanged(bool exist, const KRCSDK::Device &microphone) override {
        emit currentMicrophoneChanged(roomId(), exist, microphone);
    }

signals:
    void cameraListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &cameras);
    void microphoneListChanged(const QString &roomId, const std::vector<KRCSDK::Device> &microphones);
    void currentMicrophoneChanged(const QString &roomId, bool exist, const KRCSDK::Device &microphone);
};

// The room's own silent mode: it waits in the waiting room, or left it.
class KRCWaitingRoomHelperDelegate : public KRCRoomServiceSink, public KRCSDK::IWaitingRoomHelperSink {
    Q_OBJECT
public:
    using KRCRoomServiceSink::KRCRoomServiceSink;
    // Entering and leaving silent mode use the same signal; the receiver reads from info which of
    // the two it is.
    void OnInSilentModeNotification(const KRCSDK::InSilentModeInfo &info) override {
        emit onInSilentModeNotification(roomId(), info);
    }
signals:
    void onInSilentModeNotification(const QString &roomId, const KRCSDK::InSilentModeInfo &info);
};

// The sinks of one room made from the table above; null where the room has no such helper.
struct RoomServiceSinks {
    // These are plain pointers: copying the struct shares the sinks, and destroying it deletes
    // none of them. The null defaults let a set be filled in part, so each pointer is tested
    // before use.
    KRCSDK::KRCBreakoutRoomHelperDelegate *breakout = nullptr;
    KRCCameraControlHelperDelegate *cameraControl = nullptr;
    DeviceSettingHelperDelegate *deviceSettings = nullptr;
    KRCVirtualBackgroundHelperDelegate *virtualBackground = nullptr;
    KRCRecordingHelperDelegate *recording = nullptr;
    KRCProAVServiceDelegate *proAv = nullptr;
    KRCWaitingRoomHelperDelegate *waitingRoom = nullptr;
};
