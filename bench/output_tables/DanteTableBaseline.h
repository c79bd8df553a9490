#pragma once
// The Dante table as it was before it became a view of the room's model, trimmed to what a room's connection update
// runs: one widget table whose rows hold a content box, a participant button, a signal box and a status cell, each
// found and redrawn per record. Bench-only, the baseline of the model's update and the view's redraw.

#include <QTableWidget>

#include <vector>

#include "DataUtil/NetworkAudioRecords.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;

class DanteTableBaseline : public QTableWidget {
public:
    explicit DanteTableBaseline(QStandardItemModel *participants);
    void setDevice(const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void updateAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);

private:
    QComboBox *contentBox(int row) const;
    QComboBox *signalBox(int row) const;
    QPushButton *participantButton(int row) const;
    QComboBox *placeSignalBox(int row);
    QPushButton *placeParticipantButton(int row);
    void updateParticipantButton(int row, int userId);
    bool isReserved(int row) const { return rowCount() > 2 && (row == 0 || row == 1); }

    QStandardItemModel *m_participants;
};
