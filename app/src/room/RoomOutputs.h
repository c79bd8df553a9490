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
    // The same as the family's own model (one with a kFamily, whose header the caller includes).
    template <typename Model> Model *of() const { return static_cast<Model *>(model(Model::kFamily)); }
    HWIOOutputsModel *hwio() const;
    NDIOutputsModel *ndi() const;
    DanteOutputsModel *dante() const;
    // The room's meeting ended, or one started: every family is told (OutputsModel::meetingEnded, meetingJoined).
    void meetingEnded();
    void meetingJoined();
    // How long a request of any family waits for the room's answer before its row says that none came.
    void setAnswerWindow(int ms);

private:
    OutputsModel *m_models[kOutputFamilyCount] = {};
};
