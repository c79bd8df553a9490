#pragma once
// The per-room sink of the meeting service: the room's meeting ready, left, asking for a passcode or waiting for the
// host, each passed on as a signal that names the room.

#include <QObject>
#include <QString>

#include "IMeetingServiceSink.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IMeetingServiceSink;
class KRCMeetingHelperDelegate : public QObject, public IMeetingServiceSink {
    Q_OBJECT
public:
    explicit KRCMeetingHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

    void OnConfReadyNotification() override;
    void OnExitMeetingNotification(int result, KRCSDK::ExitMeetingReason reason) override;
    void OnMeetingNeedsPasswordNotification(bool showPasswordDialog, bool wrongAndRetry,
                                            const KRCSDK::ConfDeviceLockStatus &lockStatus) override;
    void OnJBHWaitingHostNotification(bool show, KRCSDK::WaitingHostReason reason) override;

signals:
    void meetingLeft(const QString &roomId);
    void joinedMeeting(const QString &roomId);
    void meetingNeedsPassword(const QString &roomId, bool showPasswordDialog, bool wrongAndRetry,
                              const KRCSDK::ConfDeviceLockStatus &lockStatus);
    void waitingForHostToAdmitInMeeting(const QString &roomId, bool showWaitForHostDialog,
                                        KRCSDK::WaitingHostReason reason);

private:
    QString m_roomId;
};
