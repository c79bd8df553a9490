/*
 * Holds the room id that goes out with the two connection signals. setRoomId has to run before the
 * first connection event, because until then a signal could only carry a null id.
 */
#pragma once
// The per-room sink of the pre-meeting service: the room connection's state.

#include <QObject>
#include <QString>

#include "IPreMeetingService.h"

class KRCPreMeetingHelperDelegate : public QObject, public KRCSDK::IPreMeetingServiceSink {
    Q_OBJECT
public:
    explicit KRCPreMeetingHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }

    void OnKRConnectionStateChanged(KRCSDK::ConnectionState state) override;
    void RoDoruRoomShutdownOS(bool) override {}

signals:
    void roomPairedAndConnected(const QString &roomId);
    void roomDisconnectNotificationReceived(const QString &roomId);

private:
    QString m_roomId;
};
