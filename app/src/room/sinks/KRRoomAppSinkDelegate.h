#pragma once
// The per-room sink of a room app: pairing outcomes and the room's unpairing.

#include <QObject>
#include <QString>

#include "IKaloRoomsService.h"

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IKRCRoomAppSink;
class KRRoomAppSinkDelegate : public QObject, public IKRCRoomAppSink {
    Q_OBJECT
public:
    KRRoomAppSinkDelegate() = default;
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    const QString &getRoomId() const { return m_roomId; }
    int lastResult() const { return m_lastResult; }

    void OAuth_OnPairRoomOverLANDone(int result) override;
    void OAuth_OnPairRoomOverWANDone(int result) override;
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override;

signals:
    void LANPairingFailed(const QString &roomId);
    void WANPairingFailed(const QString &roomId);
    void roomUnpaired(const QString &roomId, const KRCSDK::RoomUnpairedReason &reason);
    // The WAN pairing's connection info was taken: the SDK started the room's link over the broker.
    void WANLinkStarted(const QString &roomId);

private:
    QString m_roomId;
    int m_lastResult = 0;
};
