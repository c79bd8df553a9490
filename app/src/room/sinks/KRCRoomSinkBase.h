#pragma once
// What every per-room sink delegate shares: the id of the room it serves, stamped first on each of its signals.

#include <QObject>
#include <QString>

class KRCRoomSinkBase : public QObject {
    Q_OBJECT
public:
    explicit KRCRoomSinkBase(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }

protected:
    QString m_roomId;
};
