#include "outputs/KRDanteTableWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "outputs/OutputTableCells.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/PersistentHeader.h"

namespace {
// AudioResourceType values; -1 is "Off".
enum : int { kOff = -1, kUserAudio = 0, kMixedAudio = 1, kShareAudio = 2 };
} // namespace

KRDanteTableWidget::KRDanteTableWidget(QWidget *parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("KRDanteTableWidget"));
    setVerticalHeader(new PersistentHeader(Qt::Vertical, this));
    setColumnCount(6);
    setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Channel Name"), QStringLiteral("Content"),
                               QStringLiteral("Selection"), QString(), QStringLiteral("Signal")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(50);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->resizeSection(2, 200);
    header->resizeSection(3, 240);
    header->resizeSection(4, 20);
    header->setSectionResizeMode(4, QHeaderView::Stretch);
}

QComboBox *KRDanteTableWidget::contentBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 2)); }
QComboBox *KRDanteTableWidget::signalBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 5)); }
QPushButton *KRDanteTableWidget::participantButton(int row) const {
    return qobject_cast<QPushButton *>(cellWidget(row, 3));
}

void KRDanteTableWidget::onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    // The room's channel list is shown only up to the channels this table is made for.
    const int count = std::min<int>(static_cast<int>(info.txChannels.size()), kMaxChannels);
    setRowCount(count);
    m_channels.clear();
    for (int i = 0; i < count; ++i) {
        const KRCSDK::LocalNetworkAudioChannelInfo &channel = info.txChannels[i];
        setItem(i, 1, new QTableWidgetItem(QString::fromStdString(channel.channelName)));
        auto *box = new QComboBox();
        box->setIconSize(QSize(16, 16));
        box->addItem(QStringLiteral("Off"), kOff);
        box->addItem(QIcon(QStringLiteral("://icons/png/team-outline.png")), QStringLiteral("Participant"), kUserAudio);
        box->addItem(QStringLiteral("Mixed Audio"), kMixedAudio);
        box->addItem(QIcon(QStringLiteral("://icons/png/screenshare-outline.png")), QStringLiteral("Screenshare"),
                     kShareAudio);
        box->setCurrentIndex(0);
        box->setProperty("row", i);
        OutputTableCells::guardWheel(box);
        connect(box, &QComboBox::currentIndexChanged, this, &KRDanteTableWidget::onResourceTypeChanged);
        if (isReserved(i)) box->setEnabled(false);
        setCellWidget(i, 2, box);
        m_channels.push_back(channel);
    }
}

QComboBox *KRDanteTableWidget::placeSignalBox(int row) {
    auto *box = new QComboBox();
    box->addItem(QStringLiteral("Mono"), 0);
    box->addItem(QStringLiteral("Stereo Left"), 1);
    box->addItem(QStringLiteral("Stereo Right"), 2);
    box->setCurrentIndex(0);
    box->setProperty("row", row);
    OutputTableCells::guardWheel(box);
    connect(box, &QComboBox::currentIndexChanged, this, &KRDanteTableWidget::onSignalTypeChanged);
    if (isReserved(row)) box->setEnabled(false);
    setCellWidget(row, 5, box);
    return box;
}

QPushButton *KRDanteTableWidget::placeParticipantButton(int row) {
    auto *button = new QPushButton(QStringLiteral("Select Participant"));
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
    connect(button, &QPushButton::pressed, this, [this, row] { onParticipantsButtonClicked(row); });
    setCellWidget(row, 3, button);
    return button;
}

void KRDanteTableWidget::onResourceTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        qCritical() << "onResourceTypeChanged"
                    << "Resource combobox was NULL";
        return;
    }
    const int choice = box->currentData().toInt();
    const int row = box->property("row").toInt();
    if (!rowInRange(row)) {
        qCritical() << "onResourceTypeChanged"
                    << "Row out of bounds";
        return;
    }
    const KRCSDK::LocalNetworkAudioChannelInfo info = m_channels[row];
    removeCellWidget(row, 3);
    switch (choice) {
    case kOff:
        removeCellWidget(row, 5);
        emit unbindDanteChannel(info);
        break;
    case kUserAudio:
        placeParticipantButton(row);
        placeSignalBox(row);
        emit bindDanteChannelUserAudio(info, 0, 0);
        break;
    case kMixedAudio:
        placeSignalBox(row);
        emit bindDanteChannelMixedAudio(info, 0);
        break;
    case kShareAudio:
        placeSignalBox(row);
        emit bindDanteChannelScreenShareAudio(info, 0);
        break;
    default:
        break;
    }
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRDanteTableWidget::onSignalTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        qCritical() << "onSignalTypeChanged"
                    << "Signal combobox was NULL";
        return;
    }
    const int row = box->property("row").toInt();
    if (!rowInRange(row)) {
        qCritical() << "onSignalTypeChanged"
                    << "Row out of bounds";
        return;
    }
    const QComboBox *content = contentBox(row);
    if (!content) {
        qCritical() << "onSignalTypeChanged"
                    << "Resource combobox was NULL";
        return;
    }
    const int signal = box->currentData().toInt();
    const KRCSDK::LocalNetworkAudioChannelInfo info = m_channels[row];
    switch (content->currentData().toInt()) {
    case kMixedAudio:
        emit bindDanteChannelMixedAudio(info, signal);
        break;
    case kShareAudio:
        emit bindDanteChannelScreenShareAudio(info, signal);
        break;
    case kUserAudio:
        if (const QPushButton *button = participantButton(row))
            emit bindDanteChannelUserAudio(info, button->property("userId").toInt(), signal);
        break;
    default:
        break;
    }
}

void KRDanteTableWidget::onParticipantsButtonClicked(int row) {
    if (!rowInRange(row)) return;
    // The dialog's choice goes to this channel, wherever its row is once the dialog closes: the rows are rebuilt
    // whenever the room reports its device.
    const int channelID = m_channels[row].channelID;
    auto *dialog = new ParticipantsSelectionDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setParticipantsModel(m_participants);
    connect(dialog, &QDialog::finished, this, [this, channelID](int result) {
        // A dialog closed without a choice finishes with 0: the row keeps its participant.
        const int target = rowOfChannel(channelID);
        if (result != 0 && target >= 0) onParticipantSelected(target, result, true);
    });
    connect(dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this, [this, channelID] {
        const int target = rowOfChannel(channelID);
        if (target >= 0) onClearParticipantAssignment(target);
    });
    dialog->open();
}

int KRDanteTableWidget::rowOfChannel(int channelID) const {
    for (int row = 0; row < static_cast<int>(m_channels.size()) && row < rowCount(); ++row)
        if (m_channels[row].channelID == channelID) return row;
    return -1;
}

void KRDanteTableWidget::onParticipantSelected(int row, int userId, bool isManualSelection) {
    if (!rowInRange(row)) {
        qCritical() << "onParticipantSelected"
                    << "Row out of bounds";
        return;
    }
    updateParticipantButton(row, userId);
    if (const QComboBox *signal = signalBox(row))
        emit bindDanteChannelUserAudio(m_channels[row], userId, signal->currentData().toInt());
    if (isManualSelection && m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRDanteTableWidget::updateParticipantButton(int row, int userId) {
    QPushButton *button = participantButton(row);
    if (!button) return;
    button->setProperty("userId", userId);
    if (!m_participants) {
        qCritical() << "updateParticipantButton"
                    << "participantModel was NULL";
        return;
    }
    const QString name = OutputTableCells::participantName(m_participants, userId);
    button->setText(name.isEmpty() ? QStringLiteral("Select Participant") : name);
}

void KRDanteTableWidget::onClearParticipantAssignment(int row) {
    if (!rowInRange(row)) {
        qCritical() << "onClearParticipantAssignment"
                    << "Row out of bounds";
        return;
    }
    QPushButton *button = participantButton(row);
    const QComboBox *signal = signalBox(row);
    if (!contentBox(row) || !button || !signal) return;
    const QVariant id = button->property("userId");
    if (!id.isValid() || id.toInt() == 0) return;
    button->setProperty("userId", 0);
    button->setText(QStringLiteral("Select Participant"));
    emit bindDanteChannelUserAudio(m_channels[row], 0, signal->currentData().toInt());
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRDanteTableWidget::updateAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list) {
    for (const auto &record : list) {
        const int row = record.channel.channelID - 1;
        // A channel the table does not show is ignored.
        if (row < 0 || row >= rowCount()) continue;
        if (QComboBox *box = contentBox(row)) {
            const int item = box->findData(record.resourceType);
            if (item >= 0) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(item);
            }
        }
        // The room redraws every row with each update: a signal box already there is reused.
        QComboBox *signal = signalBox(row);
        if (!signal) signal = placeSignalBox(row);
        {
            const QSignalBlocker block(signal);
            const int item = signal->findData(record.signalType);
            signal->setCurrentIndex(item >= 0 ? item : 0);
        }
        if (record.state == 1) OutputTableCells::showStatus(this, row, 0, OutputTableCells::activeStatusText());
        if (record.resourceType == kMixedAudio || record.resourceType == kShareAudio) {
            removeCellWidget(row, 3);
        } else if (record.resourceType == kUserAudio) {
            if (!participantButton(row)) placeParticipantButton(row);
            updateParticipantButton(row, record.userID);
        }
    }
}

void KRDanteTableWidget::onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    updateAudioConnections(l);
}
void KRDanteTableWidget::onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    updateAudioConnections(l);
}
void KRDanteTableWidget::onBindAudioConnectionSuccess(
    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    updateAudioConnections(l);
}

void KRDanteTableWidget::onUnbindAudioConnectionSuccess(
    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list) {
    for (const auto &record : list) {
        const int row = record.channel.channelID - 1;
        if (row < 0 || row >= rowCount()) continue;
        removeCellWidget(row, 0);
        removeCellWidget(row, 3);
        removeCellWidget(row, 5);
        if (QComboBox *box = contentBox(row)) {
            const QSignalBlocker block(box);
            box->setCurrentIndex(0);
        }
    }
}

void KRDanteTableWidget::setTableWidgetsEnabled(bool enabled) {
    for (int r = 0; r < rowCount(); ++r) {
        if (isReserved(r)) continue;
        for (int c : {2, 3, 5})
            if (QWidget *w = cellWidget(r, c)) w->setEnabled(enabled);
    }
}

void KRDanteTableWidget::updateParticipantButtons() {
    for (int r = 0; r < rowCount() && r < static_cast<int>(m_channels.size()); ++r) {
        const QComboBox *box = contentBox(r);
        QPushButton *button = participantButton(r);
        if (!box || !button || box->currentData().toInt() != kUserAudio) continue;
        const QString name = OutputTableCells::participantName(m_participants, button->property("userId").toInt());
        if (!name.isEmpty()) button->setText(name);
    }
}

bool KRDanteTableWidget::isFreeParticipantRow(int row) const {
    if (isReserved(row)) return false;
    const QComboBox *box = contentBox(row);
    const QPushButton *button = participantButton(row);
    if (!box || !button || box->currentData().toInt() != kUserAudio) return false;
    const QVariant id = button->property("userId");
    return !id.isValid() || id.toInt() == 0;
}

int KRDanteTableWidget::getNumberOfUnassignedParticipantsChannels() const {
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (isFreeParticipantRow(r)) ++n;
    return n;
}

QSet<int> KRDanteTableWidget::getAssignedUserIDs() const {
    QSet<int> ids;
    for (int r = 0; r < rowCount(); ++r) {
        if (isReserved(r)) continue;
        const QComboBox *box = contentBox(r);
        const QPushButton *button = participantButton(r);
        if (!box || !button || box->currentData().toInt() != kUserAudio) continue;
        const QVariant id = button->property("userId");
        if (id.isValid() && id.toInt() != 0) ids.insert(id.toInt());
    }
    return ids;
}

void KRDanteTableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    for (int r = 0; r < rowCount() && !ids.isEmpty(); ++r)
        if (isFreeParticipantRow(r)) onParticipantSelected(r, ids.takeFirst(), false);
}

void KRDanteTableWidget::updateNextAutoAssignIconRow() {
    bool placed = false;
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *box = contentBox(r);
        const QPushButton *button = participantButton(r);
        const QVariant id = button ? button->property("userId") : QVariant();
        const bool next = !placed && m_autoAssignEnabled && box && box->currentData().toInt() == kUserAudio &&
                          id.isValid() && id.toInt() == 0;
        if (next) {
            setCellWidget(r, 4, OutputTableCells::makeAutoAssignIcon());
            placed = true;
        } else {
            removeCellWidget(r, 4);
        }
    }
}

void KRDanteTableWidget::clearNextAutoAssignIcon() {
    for (int r = 0; r < rowCount(); ++r)
        removeCellWidget(r, 4);
}

bool KRDanteTableWidget::getChannelInfo(int row, KRCSDK::LocalNetworkAudioChannelInfo &info) const {
    if (row < 0 || row >= static_cast<int>(m_channels.size())) return false;
    info = m_channels[row];
    return true;
}

bool KRDanteTableWidget::getChannelResourceType(int row, int &resourceType) const {
    const QComboBox *box = contentBox(row);
    if (!box) {
        qCritical() << "getChannelResourceType"
                    << "Failed to fetch channel resource type";
        return false;
    }
    resourceType = box->currentData().toInt();
    return true;
}

int KRDanteTableWidget::getChannelStatus(int row) const { return cellWidget(row, 0) ? 1 : 0; }

QString KRDanteTableWidget::getChannelContentString(int row) const {
    const QComboBox *box = contentBox(row);
    return box ? box->currentText() : QString();
}
QString KRDanteTableWidget::getChannelSelectionString(int row) const {
    const auto *box = qobject_cast<QComboBox *>(cellWidget(row, 3));
    return box ? box->currentText() : QString();
}
QString KRDanteTableWidget::getChannelSignalString(int row) const {
    const QComboBox *box = signalBox(row);
    return box ? box->currentText() : QString();
}
