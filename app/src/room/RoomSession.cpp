#include "room/RoomSession.h"

#include "outputs/NDIOutputsModel.h"
#include "room/RoomOutputs.h"

RoomSession::RoomSession(const QString &roomId, QObject *parent)
    : QObject(parent), m_roomId(roomId), m_outputs(new RoomOutputs(this)) {
    // The room's own outputs follow its leave notices: a departed participant's NDI channel shows nobody again.
    connect(this, &RoomSession::participantsLeft, m_outputs->ndi(), &NDIOutputsModel::participantsLeft);
}

RoomSession::~RoomSession() = default;
