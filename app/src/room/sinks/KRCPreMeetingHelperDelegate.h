#pragma once
// The per-room sink of the pre-meeting service: the room connection's state, and why a connected room was lost.

#include <QObject>
#include <QString>

#include "IPreMeetingService.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IPreMeetingServiceSink;
class KRCPreMeetingHelperDelegate : public QObject, public IPreMeetingServiceSink {
    Q_OBJECT
public:
    explicit KRCPreMeetingHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

    void OnKRConnectionStateChanged(KRCSDK::ConnectionState state) override;
    void OnKRConnectionLost(KRCSDK::ConnectionLostReason reason) override {
        m_serviceLinkLost = reason != KRCSDK::ConnectionLostReasonRoom;
    }
    // The last loss was of the link to the room service, not of the room (false again once the room connects).
    bool serviceLinkLost() const { return m_serviceLinkLost; }
    // The room's link is set up or connected (the SDK holds a connection for it).
    bool linked() const { return m_linked; }
    // The room's pairing started its link (the SDK took a broker connection for it): until the link's state is told,
    // the room holds that connection though it is not linked yet.
    void noteLinkStarted() { m_linkStarting = true; }
    // The SDK holds a broker connection for the room: its link is set up or connected, or it is being set up.
    bool holdsLink() const { return m_linked || m_linkStarting; }
    void RoDoruRoomShutdownOS(bool) override {}

signals:
    void roomPairedAndConnected(const QString &roomId);
    void roomDisconnectNotificationReceived(const QString &roomId);

private:
    QString m_roomId;
    bool m_serviceLinkLost = false;
    bool m_linked = false;
    bool m_linkStarting = false;
};
