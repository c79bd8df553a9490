#include "room/RoomOutputs.h"

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "outputs/RequestedChannels.h"

RoomOutputs::RoomOutputs(QObject *parent)
    : QObject(parent), m_hwio(new HWIOOutputsModel(this)), m_ndi(new NDIOutputsModel(this)),
      m_dante(new DanteOutputsModel(this)) {}

void RoomOutputs::setAnswerWindow(int ms) {
    m_hwio->requests()->setWindow(ms);
    m_ndi->requests()->setWindow(ms);
    m_dante->requests()->setWindow(ms);
}
