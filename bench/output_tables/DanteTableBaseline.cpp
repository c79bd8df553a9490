/*
 * Fills a table with one row per transmit channel and then applies connection records to those
 * rows. setDevice has to run first, since it sets the row count and places the content boxes, and
 * a record whose channel has no row is skipped. The signal boxes and participant buttons appear
 * only when a record first needs them. State lives in the cell widgets themselves, which are
 * looked up by row and column each time; the participants model is used only to turn a user id
 * into a name.
 */
#include "DanteTableBaseline.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "BaselineStatus.h"
#include "ParticipantItemRows.h"
#include "outputs/OutputTableCells.h"

using baseline::showStatus;

// The model is borrowed: the pointer is stored and not deleted here, so it has to outlive the
// table's updates.
DanteTableBaseline::DanteTableBaseline(QStandardItemModel *participants) : m_participants(participants) {
    setColumnCount(6);
    setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Channel Name"), QStringLiteral("Content"),
                               QStringLiteral("Selection"), QString(), QStringLiteral("Signal")});
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(50);
    horizontalHeader()->setStretchLastSection(true);
}

// Like the two lookups below, gives null when the cell is empty or holds another kind of widget;
// updateAudioConnections relies on that to decide what to create.
QComboBox *DanteTableBaseline::contentBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 2)); }
QComboBox *DanteTableBaseline::signalBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 5)); }
QPushButton *DanteTableBaseline::participantButton(int row) const {
    return qobject_cast<QPushButton *>(cellWidget(row, 3));
}

void DanteTableBaseline::setDevice(const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    const int count = static_cast<int>(info.txChannels.size());
    // Set before the loop because setCellWidget needs existing rows and isReserved reads the row
    // count. With three channels rows 0 and 1 are disabled; with two channels none is.
    setRowCount(count);
    for (int i = 0; i < count; ++i) {
        setItem(i, 1, new QTableWidgetItem(QString::fromStdString(info.txChannels[i].channelName)));
        auto *box = new QComboBox();
        box->setIconSize(QSize(16, 16));
        // The second argument is the resourceType that updateAudioConnections searches for, not
        // the position: type 2 is found at index 3.
        box->addItem(QStringLiteral("Off"), -1);
        box->addItem(QIcon(QStringLiteral("://icons/png/team-outline.png")), QStringLiteral("Participant"), 0);
        box->addItem(QStringLiteral("Mixed Audio"), 1);
        box->addItem(QIcon(QStringLiteral("://icons/png/screenshare-outline.png")), QStringLiteral("Screenshare"), 2);
        box->setProperty("row", i);
        OutputTableCells::guardWheel(box);
        if (isReserved(i)) box->setEnabled(false);
        setCellWidget(i, 2, box);
    }
}

QComboBox *DanteTableBaseline::placeSignalBox(int row) {
    auto *box = new QComboBox();
    box->addItem(QStringLiteral("Mono"), 0);
    box->addItem(QStringLiteral("Stereo Left"), 1);
    box->addItem(QStringLiteral("Stereo Right"), 2);
    box->setProperty("row", row);
    OutputTableCells::guardWheel(box);
    if (isReserved(row)) box->setEnabled(false);
    setCellWidget(row, 5, box);
    return box;
}

QPushButton *DanteTableBaseline::placeParticipantButton(int row) {
    auto *button = new QPushButton(QStringLiteral("Select Participant"));
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
    setCellWidget(row, 3, button);
    return button;
}

void DanteTableBaseline::updateParticipantButton(int row, int userId) {
    QPushButton *button = participantButton(row);
    if (!button) return;
    button->setProperty("userId", userId);
    const QString name = ParticipantItemRows::participantName(m_participants, userId);
    button->setText(name.isEmpty() ? QStringLiteral("Select Participant") : name);
}

void DanteTableBaseline::updateAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list) {
    for (const auto &record : list) {
        // Channel ids count from 1, so channel 1 is row 0, and an id of 0 gives -1 and is skipped.
        const int row = record.channel.channelID - 1;
        if (row < 0 || row >= rowCount()) continue;
        if (QComboBox *box = contentBox(row)) {
            const int item = box->findData(record.resourceType);
            if (item >= 0) {
                // Keeps a change that came from a record from emitting the box's signals as if the
                // user had picked it.
                const QSignalBlocker block(box);
                box->setCurrentIndex(item);
            }
        }
        QComboBox *signal = signalBox(row);
        if (!signal) signal = placeSignalBox(row);
        {
            const QSignalBlocker block(signal);
            const int item = signal->findData(record.signalType);
            // An unknown signal type falls back to Mono, whereas an unknown resource type above
            // leaves the content box as it was.
            signal->setCurrentIndex(item >= 0 ? item : 0);
        }
        if (record.state == 1) showStatus(this, row, 0, OutputTableCells::activeStatusText());
        // Mixed audio and screenshare have no participant to choose, so the button goes; type 0
        // creates it again if needed.
        if (record.resourceType == 1 || record.resourceType == 2) {
            removeCellWidget(row, 3);
        } else if (record.resourceType == 0) {
            if (!participantButton(row)) placeParticipantButton(row);
            updateParticipantButton(row, record.userID);
        }
    }
}
