#pragma once
// The HWIO table's update path as it was before the table became a view of the room's model, trimmed to what an
// assignment result does: the rows are cell widgets whose dynamic properties carry the state, found by the ids in
// their mode box, and a result places or replaces the row's widgets. Bench-only: the baseline the model's path is
// measured against in the same run.

#include <QTableWidget>

#include "DataUtil/HWIORecords.h"

class QComboBox;
class QStandardItemModel;

class HWIOTableBaseline : public QTableWidget {
public:
    explicit HWIOTableBaseline(QStandardItemModel *participants);

    void updateHWIODevices(const KRCSDK::HWIOInfo &info);
    void processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info);

private:
    enum { COL_STATUS = 0, COL_NAME, COL_MODE, COL_CONTENT, COL_SELECTION, COL_AUTO, COL_RESOLUTION, COL_AUDIO };
    QComboBox *box(int row, int column) const;
    int findRowForChannel(int deviceID, int channelID) const;
    int guidToUserId(const QString &guid) const;
    void updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status);
    QComboBox *placeContentBox(int row);
    QComboBox *placeAudioMixBox(int row);
    QComboBox *placeSelectionBox(int row, const QString &role, const QString &prefix, int count);
    void placeStatus(int row);

    QStandardItemModel *m_participants;
    QList<int> m_virtualInputs;
};
