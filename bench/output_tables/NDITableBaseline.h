#pragma once
// The baseline of the NDI benchmark: the NDI table's update path as it was before the table drew its rows from the
// room's model, trimmed to what a usage update runs (a combo box per row holding the row's state in its properties, a
// participant button or selection box per row, a status cell per row), so that the two are measured in one run.
// Bench-only code.

#include <QTableWidget>

#include <vector>

#include "DataUtil/CameraRecords.h"
#include "DataUtil/DeviceRecords.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;

class NDITableBaseline : public QTableWidget {
public:
    explicit NDITableBaseline(QStandardItemModel *participants);

    void processNDIEvents(int channelCount, const std::vector<KRCSDK::NDIPinnedSource> &sources);
    void updateAllChannelStatus();

private:
    void appendRow();
    QComboBox *contentBox(int row) const;
    QComboBox *selectionBox(int row) const;
    QPushButton *participantButton(int row) const;
    QPushButton *placeParticipantButton(int row);
    QComboBox *placeSelectionBox(int row, int content);
    void addStatusWidget(int row);
    int channelStatus(int channel) const;
    void editNDISource(const KRCSDK::NDIPinnedSource &source);

    QStandardItemModel *m_participants;
    std::vector<KRCSDK::NDIPinnedSource> m_pinned;
};
