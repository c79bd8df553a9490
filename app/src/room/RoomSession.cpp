#include "room/RoomSession.h"

#include "room/RoomOutputs.h"

RoomSession::RoomSession(const QString &roomId, QObject *parent)
    : QObject(parent), m_roomId(roomId), m_outputs(new RoomOutputs(this)) {}

RoomSession::~RoomSession() = default;
