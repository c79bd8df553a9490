#pragma once
// The outputs of one paired room: one model per output family. The room's events write them, the page's tables and
// any other view show them, and the operator's requests, the automatic assignment pass and the OSC dispatcher go
// through them by device and channel id, never through a widget or a table row.

#include <QObject>

#include "outputs/OutputFamily.h"

class DanteOutputsModel;
class HWIOOutputsModel;
class NDIOutputsModel;
class OutputsModel;

class RoomOutputs : public QObject {
    Q_OBJECT
public:
    explicit RoomOutputs(QObject *parent = nullptr);

    // The family's model.
    OutputsModel *model(OutputFamily family) const { return m_models[int(family)]; }
    HWIOOutputsModel *hwio() const { return m_hwio; }
    NDIOutputsModel *ndi() const { return m_ndi; }
    DanteOutputsModel *dante() const { return m_dante; }
    // How long a request of any family waits for the room's answer before its row says that none came.
    void setAnswerWindow(int ms);

private:
    HWIOOutputsModel *m_hwio;
    NDIOutputsModel *m_ndi;
    DanteOutputsModel *m_dante;
    OutputsModel *m_models[kOutputFamilyCount];
};
