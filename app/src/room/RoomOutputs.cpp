#include "room/RoomOutputs.h"

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"

RoomOutputs::RoomOutputs(QObject *parent)
    : QObject(parent), m_hwio(new HWIOOutputsModel(this)), m_ndi(new NDIOutputsModel(this)),
      m_dante(new DanteOutputsModel(this)) {
    for (OutputsModel *model : {static_cast<OutputsModel *>(m_ndi), static_cast<OutputsModel *>(m_hwio),
                                static_cast<OutputsModel *>(m_dante)})
        m_models[int(model->family())] = model;
}

void RoomOutputs::setAnswerWindow(int ms) {
    for (OutputsModel *model : m_models)
        model->setAnswerTime(ms);
}
