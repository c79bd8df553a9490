/*
 * Creates the three family models as its own children and passes meeting events and the answer
 * time on to each of them.
 */
#include "room/RoomOutputs.h"

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"

RoomOutputs::RoomOutputs(QObject *parent) : QObject(parent) {
    // Each model is filed under the family it reports, so the order here is free. of() casts by
    // that slot, and the loops below call every slot without a null check.
    for (OutputsModel *model : std::initializer_list<OutputsModel *>{
             new HWIOOutputsModel(this), new NDIOutputsModel(this), new DanteOutputsModel(this)})
        m_models[int(model->family())] = model;
}

HWIOOutputsModel *RoomOutputs::hwio() const { return of<HWIOOutputsModel>(); }

NDIOutputsModel *RoomOutputs::ndi() const { return of<NDIOutputsModel>(); }

DanteOutputsModel *RoomOutputs::dante() const { return of<DanteOutputsModel>(); }

void RoomOutputs::meetingEnded() {
    for (OutputsModel *model : m_models)
        model->meetingEnded();
}

void RoomOutputs::meetingJoined() {
    for (OutputsModel *model : m_models)
        model->meetingJoined();
}

void RoomOutputs::setAnswerWindow(int ms) {
    for (OutputsModel *model : m_models)
        model->setAnswerTime(ms);
}
