#include "room/RoomOutputs.h"

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"

RoomOutputs::RoomOutputs(QObject *parent)
    : QObject(parent), m_hwio(new HWIOOutputsModel(this)), m_ndi(new NDIOutputsModel(this)),
      m_dante(new DanteOutputsModel(this)) {}
