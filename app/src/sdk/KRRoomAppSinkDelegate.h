/*
 * Bridges the SDK's pairing callbacks, which name no room, to Qt signals that carry a room id; the
 * id held here is empty until setRoomId runs.
 */
#pragma once
// The per-room sink of a room app: pairing outcomes and the room's unpairing.

#include <QObject>
#include <QString>

#include "IKaloRoomsService.h"

class KRRoomAppSinkDelegate : public QObject, public KRCSDK::IKRCRoomAppSink {
    Q_OBJECT
public:
    explicit KRRoomAppSinkDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    int lastResult() const { return m_lastResult; }

    void OAuth_OnPairRoomOverLANDone(int result) override;
    void OAuth_OnPairRoomOverWANDone(int result) override;
    void OnRoomUnpairedReason(KRCSDK::RoomUnpairedReason reason) override;

signals:
    void LANPairingFailed(const QString &roomId);
    void WANPairingFailed(const QString &roomId);
    void roomUnpaired(const QString &roomId, int reason);

private:
    QString m_roomId;
    // Zero is also the value before any callback has come, so it alone does not prove a pairing.
    int m_lastResult = 0;
};
