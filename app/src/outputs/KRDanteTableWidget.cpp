#include "outputs/KRDanteTableWidget.h"
#include "common/AppLog.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/ControlLook.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/OutputTableAccessible.h"
#include "outputs/OutputTableCells.h"
#include "outputs/PersistentHeader.h"
#include "outputs/TitleHeader.h"

using DanteModel = DanteOutputsModel;

namespace {

const QString &plainActiveText() {
    static const QString text = QChar(0x25CF) + QString(QChar(0xFE0E)) + QStringLiteral(" Active");
    return text;
}

// Off and Mixed Audio have no picture.
const QIcon &contentIcon(int content) {
    static const QIcon none;
    static const QIcon team(QStringLiteral("://icons/png/team-outline.png"));
    static const QIcon share(QStringLiteral("://icons/png/screenshare-outline.png"));
    return content == DanteModel::kUserAudio ? team : content == DanteModel::kShareAudio ? share : none;
}

// The participant's button: a name too long for it is elided in the middle, so two long names that start alike
// still differ (its tooltip gives the name whole).
class ParticipantButton : public QPushButton {
public:
    explicit ParticipantButton(QWidget *parent = nullptr) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() - 2;
        option.text = fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(room, 0));
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

// The label of a status cell: the live state as the room's other output tables give it; any other state in its colour
// at 16 px, elided at its end where the column is too narrow for it. Its accessible name is the whole state.
class StatusLabel : public QLabel {
public:
    explicit StatusLabel(QWidget *parent) : QLabel(parent) {
        setObjectName(QStringLiteral("statusLabel"));
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    void showState(const QString &state, const QColor &color) {
        if (state == accessibleName() && color == m_color) return;
        setAccessibleName(state);
        m_color = color;
        const bool live = state == plainActiveText();
        setTextFormat(live ? Qt::RichText : Qt::PlainText);
        setText(live ? OutputTableCells::activeStatusText() : state);
        update();
    }
    QColor color() const { return m_color; }

protected:
    // A state the column elides, with no tooltip of its own, is read whole in one.
    bool event(QEvent *event) override {
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && textFormat() == Qt::PlainText &&
            QFontMetrics(stateFont()).horizontalAdvance(text()) > contentsRect().width()) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    }
    void paintEvent(QPaintEvent *event) override {
        if (textFormat() == Qt::RichText) return QLabel::paintEvent(event);
        QPainter painter(this);
        const QFont font = stateFont();
        painter.setFont(font);
        painter.setPen(m_color);
        const QRect room = contentsRect();
        painter.drawText(room, int(Qt::AlignLeft | Qt::AlignVCenter),
                         QFontMetrics(font).elidedText(text(), Qt::ElideRight, room.width()));
    }

private:
    QFont stateFont() const {
        QFont font = this->font();
        font.setPixelSize(16);
        return font;
    }

    QColor m_color;
};

QWidget *makeStatusCell() {
    auto *cell = new QWidget;
    cell->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *layout = new QVBoxLayout(cell);
    layout->addWidget(new StatusLabel(cell));
    return cell;
}

} // namespace

KRDanteTableWidget::KRDanteTableWidget(QWidget *parent) : QTableWidget(parent) {
    // Before the first change of the table: a screen reader on at that moment would be handed the desktop's own
    // interface for it, which reads none of its cells, and keep it for the table's life.
    OutputTableAccessible::install();
    setObjectName(QStringLiteral("KRDanteTableWidget"));
    setVerticalHeader(new PersistentHeader(Qt::Vertical, this));
    setHorizontalHeader(new TitleHeader(this));
    setColumnCount(DanteModel::ColumnCount);
    setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Channel Name"), QStringLiteral("Content"),
                               QStringLiteral("Selection"), QString(), QStringLiteral("Signal")});
    OutputTableCells::titleAutoAssignColumn(this, DanteModel::ColAutoAssign);
    // The keys work the rows' controls: Tab goes from one to the next, and the table itself takes no focus.
    OutputTableCells::showOnly(this);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(50);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(DanteModel::ColName, QHeaderView::Stretch);
    // The status column holds every state the room's answers give a channel, at one width.
    OutputTableCells::fixStatusColumn(header, DanteModel::ColStatus, DanteModel::statusTexts());
    header->resizeSection(DanteModel::ColContent, 200);
    header->resizeSection(DanteModel::ColSelection, 240);
    header->resizeSection(DanteModel::ColAutoAssign, 20);
    header->setSectionResizeMode(DanteModel::ColAutoAssign, QHeaderView::Stretch);
    m_ownModel = new DanteOutputsModel(this);
    setOutputsModel(m_ownModel);
}

KRDanteTableWidget::~KRDanteTableWidget() {
    // The cell widgets go with the viewport, after this table's members: their signals reach it no more.
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (QWidget *w = cellWidget(row, column)) disconnect(w, nullptr, this, nullptr);
}

void KRDanteTableWidget::setOutputsModel(DanteOutputsModel *model) {
    if (!model || model == m_model) return;
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    connect(model, &DanteModel::requested, this, &KRDanteTableWidget::onRequested);
    connect(model, &DanteModel::refreshAutoAssigns, this, &KRDanteTableWidget::refreshAutoAssigns);
    connect(model, &QAbstractItemModel::modelReset, this, &KRDanteTableWidget::redrawAll);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            insertRow(row);
        redraw(0, rowCount() - 1, 0, DanteModel::ColumnCount - 1);
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        for (int row = last; row >= first; --row)
            removeRow(row);
        redraw(0, rowCount() - 1, 0, DanteModel::ColumnCount - 1);
    });
    // The room's word on a channel redraws its row, a row whose state it did not change included.
    connect(model, &DanteModel::reported, this, [this](const QList<int> &rows) {
        bool placed = false;
        for (int row : rows)
            placed |= drawCells(row, row, 0, DanteModel::ColumnCount - 1);
        if (placed) orderTabChain();
    });
    // A row the room's records name is drawn whole when `reported` follows: its changed cells are not drawn first,
    // which would build its signal box twice for one record.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                if (!topLeft.isValid() || !bottomRight.isValid()) return;
                bool placed = false;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    if (!m_model->isBeingReported(row))
                        placed |= drawCells(row, row, topLeft.column(), bottomRight.column());
                if (placed) orderTabChain();
            });
    if (m_participants) model->setParticipantsModel(m_participants);
    redrawAll();
}

void KRDanteTableWidget::setParticipantModel(QStandardItemModel *model) {
    m_participants = model;
    m_model->setParticipantsModel(model);
    redraw(0, rowCount() - 1, DanteModel::ColSelection, DanteModel::ColSelection);
}

int KRDanteTableWidget::channelIdAt(int row) const {
    const DanteModel::Channel *c = m_model->channelAt(row);
    return c ? c->info.channelID : -1;
}

QComboBox *KRDanteTableWidget::contentBox(int row) const {
    return qobject_cast<QComboBox *>(cellWidget(row, DanteModel::ColContent));
}

QComboBox *KRDanteTableWidget::signalBox(int row) const {
    return qobject_cast<QComboBox *>(cellWidget(row, DanteModel::ColSignal));
}

QPushButton *KRDanteTableWidget::participantButton(int row) const {
    return qobject_cast<QPushButton *>(cellWidget(row, DanteModel::ColSelection));
}

QLabel *KRDanteTableWidget::statusLabel(int row) const {
    QWidget *cell = cellWidget(row, DanteModel::ColStatus);
    return cell ? cell->findChild<QLabel *>(QStringLiteral("statusLabel")) : nullptr;
}

bool KRDanteTableWidget::dropCell(int row, int column) {
    QWidget *shown = cellWidget(row, column);
    if (!shown) return false;
    // The view deletes it later: until then it is neither seen, nor reached by the keys, nor heard.
    disconnect(shown, nullptr, this, nullptr);
    shown->hide();
    removeCellWidget(row, column);
    return true;
}

bool KRDanteTableWidget::controlsEnabledAt(int row) const { return m_controlsEnabled && !m_model->isReserved(row); }

// ---- drawing the rows from the model ----

void KRDanteTableWidget::redrawAll() {
    const int rows = m_model->rowCount();
    if (rows != rowCount()) setRowCount(rows);
    redraw(0, rows - 1, 0, DanteModel::ColumnCount - 1);
}

void KRDanteTableWidget::redraw(int first, int last, int firstColumn, int lastColumn) {
    if (drawCells(first, last, firstColumn, lastColumn)) orderTabChain();
}

bool KRDanteTableWidget::drawCells(int first, int last, int firstColumn, int lastColumn) {
    first = std::max(first, 0);
    last = std::min({last, rowCount() - 1, m_model->rowCount() - 1});
    const auto in = [&](int column) { return column >= firstColumn && column <= lastColumn; };
    bool placed = false;
    for (int row = first; row <= last; ++row) {
        if (in(DanteModel::ColStatus)) drawStatus(row);
        if (in(DanteModel::ColName)) drawName(row);
        if (in(DanteModel::ColContent)) placed |= drawContent(row);
        if (in(DanteModel::ColSelection)) placed |= drawSelection(row);
        if (in(DanteModel::ColAutoAssign)) drawAutoAssign(row);
        if (in(DanteModel::ColSignal)) placed |= drawSignal(row);
        OutputTableCells::nameControls(this, row, m_model->index(row, DanteModel::ColName).data().toString());
    }
    return placed;
}

bool KRDanteTableWidget::drawStatus(int row) {
    const QModelIndex cell = m_model->index(row, DanteModel::ColStatus);
    const QString state = cell.data().toString();
    if (state.isEmpty()) {
        return dropCell(row, DanteModel::ColStatus);
    }
    // The row's status cell stays while the row has a status, and shows the new one (a cell made anew at each drawing
    // of the row would be told to a screen reader each time).
    QLabel *label = statusLabel(row);
    if (!label) {
        dropCell(row, DanteModel::ColStatus);
        setCellWidget(row, DanteModel::ColStatus, makeStatusCell());
        label = statusLabel(row);
    }
    static_cast<StatusLabel *>(label)->showState(state, cell.data(Qt::ForegroundRole).value<QBrush>().color());
    label->setToolTip(cell.data(Qt::ToolTipRole).toString());
    return false;
}

void KRDanteTableWidget::drawName(int row) {
    const QString name = m_model->index(row, DanteModel::ColName).data().toString();
    QTableWidgetItem *item = this->item(row, DanteModel::ColName);
    if (!item) {
        item = new QTableWidgetItem(name);
        // The whole name where the column elides it.
        item->setToolTip(name);
        setItem(row, DanteModel::ColName, item);
        return;
    }
    if (item->text() != name) {
        item->setText(name);
        item->setToolTip(name);
    }
}

// Shows the cell's value (the model's `role`) in its box without sending it, the box's row, whether the row takes
// changes now, and the cell's tooltip; each only where it differs, so a room's burst of records touches nothing else.
void KRDanteTableWidget::showChoice(QComboBox *box, int row, const QModelIndex &cell, int role) {
    if (box->property("row").toInt() != row) box->setProperty("row", row);
    const int item = std::max(box->findData(cell.data(role)), 0);
    if (box->currentIndex() != item) {
        const QSignalBlocker blocked(box);
        box->setCurrentIndex(item);
    }
    const bool enabled = controlsEnabledAt(row);
    if (box->isEnabled() != enabled) box->setEnabled(enabled);
    const QString tip = cell.data(Qt::ToolTipRole).toString();
    if (box->toolTip() != tip) box->setToolTip(tip);
}

bool KRDanteTableWidget::drawContent(int row) {
    const QModelIndex cell = m_model->index(row, DanteModel::ColContent);
    QComboBox *box = contentBox(row);
    const bool placed = !box;
    if (placed) {
        box = new QComboBox;
        box->setIconSize(QSize(16, 16));
        for (int content : {DanteModel::kOff, DanteModel::kUserAudio, DanteModel::kMixedAudio, DanteModel::kShareAudio})
            box->addItem(contentIcon(content), DanteModel::contentText(content), content);
        box->setProperty("row", row);
        OutputTableCells::guardWheel(box);
        OutputTableCells::quietClosedList(box);
        {
            const QSignalBlocker blocked(box);
            box->setCurrentIndex(0);
        }
        connect(box, &QComboBox::currentIndexChanged, this, &KRDanteTableWidget::onResourceTypeChanged);
        setCellWidget(row, DanteModel::ColContent, box);
    }
    showChoice(box, row, cell, DanteModel::ContentRole);
    return placed;
}

bool KRDanteTableWidget::drawSelection(int row) {
    const QModelIndex cell = m_model->index(row, DanteModel::ColSelection);
    const bool wanted = cell.data(DanteModel::ContentRole).toInt() == DanteModel::kUserAudio;
    QPushButton *button = participantButton(row);
    if (!wanted) {
        return dropCell(row, DanteModel::ColSelection);
    }
    const bool placed = !button;
    if (placed) {
        button = new ParticipantButton;
        button->setText(QStringLiteral("Select Participant"));
        ControlLook::dressAsParticipantButton(button);
        button->setProperty("row", row);
        connect(button, &QPushButton::pressed, this,
                [this, button] { onParticipantsButtonClicked(button->property("row").toInt()); });
        setCellWidget(row, DanteModel::ColSelection, button);
    }
    if (button->property("row").toInt() != row) button->setProperty("row", row);
    const QString text = cell.data().toString();
    if (button->text() != text) button->setText(text);
    const int userId = cell.data(DanteModel::UserIdRole).toInt();
    if (button->property("userId") != QVariant(userId)) button->setProperty("userId", userId);
    const bool enabled = controlsEnabledAt(row);
    if (button->isEnabled() != enabled) button->setEnabled(enabled);
    const QString tip = cell.data(Qt::ToolTipRole).toString();
    if (button->toolTip() != tip) button->setToolTip(tip);
    return placed;
}

bool KRDanteTableWidget::drawAutoAssign(int row) {
    const bool marked = m_model->index(row, DanteModel::ColAutoAssign).data(DanteModel::NextAutoRole).toBool();
    QWidget *shown = cellWidget(row, DanteModel::ColAutoAssign);
    if (marked == (shown != nullptr)) return false;
    if (marked)
        setCellWidget(row, DanteModel::ColAutoAssign, OutputTableCells::makeAutoAssignIcon());
    else
        dropCell(row, DanteModel::ColAutoAssign);
    return true;
}

bool KRDanteTableWidget::drawSignal(int row) {
    const QModelIndex cell = m_model->index(row, DanteModel::ColSignal);
    const bool wanted = cell.data(DanteModel::ContentRole).toInt() != DanteModel::kOff;
    if (!wanted) {
        return dropCell(row, DanteModel::ColSignal);
    }
    // The row's signal box stays while the row has a signal (a box made anew at each drawing of the row would be told
    // to a screen reader each time, its list's hidden parts with it); a new one is created on "Mono".
    if (QComboBox *kept = signalBox(row)) {
        showChoice(kept, row, cell, DanteModel::SignalRole);
        return false;
    }
    dropCell(row, DanteModel::ColSignal);
    auto *box = new QComboBox;
    for (int signal = 0; signal <= 2; ++signal)
        box->addItem(DanteModel::signalText(signal), signal);
    box->setProperty("row", row);
    OutputTableCells::guardWheel(box);
    OutputTableCells::quietClosedList(box);
    {
        const QSignalBlocker blocked(box);
        box->setCurrentIndex(0);
    }
    connect(box, &QComboBox::currentIndexChanged, this, &KRDanteTableWidget::onSignalTypeChanged);
    setCellWidget(row, DanteModel::ColSignal, box);
    showChoice(box, row, cell, DanteModel::SignalRole);
    return true;
}

void KRDanteTableWidget::orderTabChain() {
    // Widgets placed later join the end of their window's chain: the rows' controls are put back in reading order,
    // just after the last control before the table.
    QWidget *previous = previousInFocusChain();
    for (int guard = 0; previous && previous != this && guard < 10000; ++guard) {
        if (!isAncestorOf(previous) && (previous->focusPolicy() & Qt::TabFocus) && previous != window()) break;
        previous = previous->previousInFocusChain();
    }
    if (previous == this || (previous && isAncestorOf(previous))) previous = nullptr;
    for (int row = 0; row < rowCount(); ++row)
        for (int column : {int(DanteModel::ColContent), int(DanteModel::ColSelection), int(DanteModel::ColSignal)}) {
            QWidget *control = cellWidget(row, column);
            if (!control) continue;
            if (previous) QWidget::setTabOrder(previous, control);
            previous = control;
        }
}

void KRDanteTableWidget::onRequested(const KRCSDK::LocalNetworkAudioChannelInfo &info, int content, int userId,
                                     int signal) {
    switch (content) {
    case DanteModel::kOff:
        emit unbindDanteChannel(info);
        break;
    case DanteModel::kUserAudio:
        emit bindDanteChannelUserAudio(info, userId, KRCSDK::AudioSignalType(signal));
        break;
    case DanteModel::kMixedAudio:
        emit bindDanteChannelMixedAudio(info, KRCSDK::AudioSignalType(signal));
        break;
    case DanteModel::kShareAudio:
        emit bindDanteChannelScreenShareAudio(info, KRCSDK::AudioSignalType(signal));
        break;
    default:
        break;
    }
}

// ---- the room's events ----

void KRDanteTableWidget::onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    m_model->setDevice(info);
}

void KRDanteTableWidget::clearChannels() { m_model->clearDevice(); }

void KRDanteTableWidget::onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    m_model->applyConnections(l, true);
}
void KRDanteTableWidget::onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    m_model->applyConnections(l, false);
}
void KRDanteTableWidget::onBindAudioConnectionSuccess(
    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &l) {
    m_model->applyConnections(l, false);
}
void KRDanteTableWidget::onUnbindAudioConnectionSuccess(
    const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list) {
    m_model->applyUnbinds(list);
}

void KRDanteTableWidget::onAudioConnectionRefused(int channelId, int result) { m_model->refuse(channelId, result); }

void KRDanteTableWidget::setTableWidgetsEnabled(bool enabled) {
    m_controlsEnabled = enabled;
    for (int row = 0; row < rowCount(); ++row) {
        const bool on = controlsEnabledAt(row);
        for (QWidget *control :
             {static_cast<QWidget *>(contentBox(row)), static_cast<QWidget *>(participantButton(row)),
              static_cast<QWidget *>(signalBox(row))})
            if (control && control->isEnabled() != on) control->setEnabled(on);
    }
}

void KRDanteTableWidget::updateParticipantButtons() { m_model->participantsChanged(); }

// ---- the operator's choices ----

void KRDanteTableWidget::afterManualChange() { m_model->operatorChanged(); }

void KRDanteTableWidget::onResourceTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        AppLog::critical(AppLog::spaced("onResourceTypeChanged", "Resource combobox was NULL"));
        return;
    }
    const int row = box->property("row").toInt();
    if (channelIdAt(row) < 0) {
        AppLog::critical(AppLog::spaced("onResourceTypeChanged", "Row out of bounds"));
        return;
    }
    m_model->requestContent(channelIdAt(row), box->currentData().toInt());
    // The row shows what the model then says of the channel, not the click.
    redraw(row, row, 0, DanteModel::ColumnCount - 1);
    afterManualChange();
}

void KRDanteTableWidget::onSignalTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        AppLog::critical(AppLog::spaced("onSignalTypeChanged", "Signal combobox was NULL"));
        return;
    }
    const int row = box->property("row").toInt();
    if (channelIdAt(row) < 0) {
        AppLog::critical(AppLog::spaced("onSignalTypeChanged", "Row out of bounds"));
        return;
    }
    if (!contentBox(row)) {
        AppLog::critical(AppLog::spaced("onSignalTypeChanged", "Resource combobox was NULL"));
        return;
    }
    m_model->requestSignal(channelIdAt(row), box->currentData().toInt());
    redraw(row, row, 0, DanteModel::ColumnCount - 1);
}

void KRDanteTableWidget::onParticipantsButtonClicked(int row) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) return;
    // The dialog's choice goes to this channel, wherever its row is once the dialog closes.
    auto *dialog = new ParticipantsSelectionDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setParticipantsModel(m_participants);
    connect(dialog, &QDialog::finished, this, [this, channelId](int result) {
        // A dialog closed without a choice finishes with 0: the row keeps its participant.
        const int target = m_model->rowOfChannel(channelId);
        if (result != 0 && target >= 0) onParticipantSelected(target, result, true);
    });
    connect(dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this, [this, channelId] {
        const int target = m_model->rowOfChannel(channelId);
        if (target >= 0) onClearParticipantAssignment(target);
    });
    // Over this table, not wherever the window's centre is.
    const QPoint centre = mapToGlobal(rect().center());
    dialog->move(centre - QPoint(dialog->width() / 2, dialog->height() / 2));
    dialog->open();
}

void KRDanteTableWidget::onParticipantSelected(int row, int userId, bool isManualSelection) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) {
        AppLog::critical(AppLog::spaced("onParticipantSelected", "Row out of bounds"));
        return;
    }
    m_model->requestParticipant(channelId, userId);
    if (isManualSelection) afterManualChange();
}

void KRDanteTableWidget::onClearParticipantAssignment(int row) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) {
        AppLog::critical(AppLog::spaced("onClearParticipantAssignment", "Row out of bounds"));
        return;
    }
    QPushButton *button = participantButton(row);
    if (!contentBox(row) || !button || !signalBox(row)) return;
    const QVariant userId = button->property("userId");
    if (!userId.isValid() || userId.toInt() == 0) return;
    m_model->requestParticipant(channelId, 0);
    afterManualChange();
}

// ---- automatic assignment ----

void KRDanteTableWidget::setAutoAssign_enabled(bool enabled) { m_model->setAutoAssign_enabled(enabled); }

int KRDanteTableWidget::getNumberOfUnassignedParticipantsChannels() const {
    return m_model->getNumberOfUnassignedParticipantsChannels();
}

QSet<int> KRDanteTableWidget::getAssignedUserIDs() const { return m_model->getAssignedUserIDs(); }

void KRDanteTableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_model->autoAssignUsersToAvailableParticipantsChannels(ids);
}

void KRDanteTableWidget::updateNextAutoAssignIconRow() { m_model->updateNextAutoAssignIconRow(); }

void KRDanteTableWidget::clearNextAutoAssignIcon() { m_model->clearNextAutoAssignIcon(); }

// ---- reading ----

bool KRDanteTableWidget::getChannelInfo(int row, KRCSDK::LocalNetworkAudioChannelInfo &info) const {
    const DanteModel::Channel *c = m_model->channelAt(row);
    if (!c) return false;
    info = c->info;
    return true;
}

bool KRDanteTableWidget::getChannelResourceType(int row, KRCSDK::AudioResourceType &resourceType) const {
    const QComboBox *box = contentBox(row);
    if (!box) {
        AppLog::critical(AppLog::spaced("getChannelResourceType", "Failed to fetch channel resource type"));
        return false;
    }
    resourceType = KRCSDK::AudioResourceType(box->currentData().toInt());
    return true;
}

int KRDanteTableWidget::getChannelStatus(int row) const { return m_model->liveAt(row); }

QString KRDanteTableWidget::getChannelContentString(int row) const {
    const QComboBox *box = contentBox(row);
    return box ? box->currentText() : QString();
}

// The selection cell holds a participant button, not a box: it reads as empty.
QString KRDanteTableWidget::getChannelSelectionString(int row) const {
    const auto *box = qobject_cast<const QComboBox *>(cellWidget(row, DanteModel::ColSelection));
    return box ? box->currentText() : QString();
}

QString KRDanteTableWidget::getChannelSignalString(int row) const {
    const QComboBox *box = signalBox(row);
    return box ? box->currentText() : QString();
}
