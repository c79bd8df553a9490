#include "room/RoomSession.h"

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "room/RoomOutputs.h"

RoomSession::RoomSession(const QString &roomId, QObject *parent)
    : QObject(parent), m_roomId(roomId), m_outputs(new RoomOutputs(this)) {
    // The room's own outputs follow its leave notices: a departed participant's channels show nobody again.
    connect(this, &RoomSession::participantsLeft, m_outputs->ndi(), &NDIOutputsModel::participantsLeft);
    connect(this, &RoomSession::participantsLeft, m_outputs->dante(), &DanteOutputsModel::participantsLeft);
    HWIOOutputsModel *hwio = m_outputs->hwio();
    connect(this, &RoomSession::participantsLeft, hwio,
            [hwio](const QList<int> &, const QStringList &guids) { hwio->participantsLeft(guids); });
}

RoomSession::~RoomSession() = default;
