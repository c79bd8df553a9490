#include "outputs/KRDanteTableWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "dialogs/ParticipantsSelectionDialog.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/OutputTableCells.h"
#include "outputs/PersistentHeader.h"

using M = DanteOutputsModel;

// Makes the content box, the participant button and the signal box of a row and keeps them drawn from the model.
class DanteCellDelegate : public QStyledItemDelegate {
public:
    explicit DanteCellDelegate(KRDanteTableWidget *table) : QStyledItemDelegate(table), m_table(table) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
        QWidget *editor = nullptr;
        switch (index.column()) {
        case M::ColContent:
            editor = contentBox(parent);
            break;
        case M::ColSelection: {
            auto *button = new QPushButton(parent);
            button->setProperty("style_sentiment", "neutral");
            button->setProperty("style_variant", "secondary");
            const QPersistentModelIndex at(index);
            QObject::connect(button, &QPushButton::pressed, m_table, [table = m_table, at] {
                if (at.isValid()) table->onParticipantsButtonClicked(at.row());
            });
            editor = button;
            break;
        }
        case M::ColSignal: {
            auto *box = new QComboBox(parent);
            for (int s = 0; s <= 2; ++s)
                box->addItem(M::signalText(s), s);
            OutputTableCells::guardWheel(box);
            QObject::connect(box, &QComboBox::currentIndexChanged, m_table, &KRDanteTableWidget::onSignalTypeChanged);
            editor = box;
            break;
        }
        default:
            return nullptr;
        }
        m_table->editorMade(editor, index);
        // Copies for whoever reads them; the model holds the truth.
        editor->setProperty("row", index.row());
        if (index.data(M::ReservedRole).toBool())
            editor->setToolTip(index.siblingAtColumn(M::ColStatus).data(Qt::ToolTipRole).toString());
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        // Only what changed is written: a room's update of every channel touches few editors.
        const bool reserved = index.data(M::ReservedRole).toBool();
        const bool enabled = m_table->m_enabled && !reserved;
        if (editor->isEnabled() != enabled) editor->setEnabled(enabled);
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const int role = index.column() == M::ColContent ? M::ContentRole : M::SignalRole;
            const int item = std::max(box->findData(index.data(role)), 0);
            if (box->currentIndex() != item) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(item);
            }
        } else if (auto *button = qobject_cast<QPushButton *>(editor)) {
            const QString text = index.data().toString();
            if (button->text() != text) button->setText(text);
            const int userId = index.data(M::UserIdRole).toInt();
            if (button->property("userId").toInt() != userId) button->setProperty("userId", userId);
        }
    }

    // The choices reach the model through the table's slots, which also run the automatic assignment's steps.
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override {
        // Controls of the usual height, centred in the row, with room around them.
        const int height = std::min(option.rect.height() - 8, 34);
        QRect r = option.rect.adjusted(4, 0, -6, 0);
        r.setTop(option.rect.top() + (option.rect.height() - height) / 2);
        r.setHeight(height);
        editor->setGeometry(r);
        if (!KRDanteTableWidget::editorNeeded(index)) editor->hide();
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // Cells with an editor are drawn by the editor.
        const int column = index.column();
        if (column == M::ColContent || column == M::ColSignal || column == M::ColSelection) return;
        QStyleOptionViewItem opt = option;
        if (column == M::ColNextAuto) opt.decorationAlignment = Qt::AlignCenter;
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    QComboBox *contentBox(QWidget *parent) const {
        auto *box = new QComboBox(parent);
        box->setIconSize(QSize(16, 16));
        // Every entry has an icon, so that the texts line up.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        box->addItem(QIcon(blank), M::contentText(M::kOff), M::kOff);
        box->addItem(QIcon(QStringLiteral("://icons/png/team-outline.png")), M::contentText(M::kUserAudio),
                     M::kUserAudio);
        box->addItem(QIcon(QStringLiteral("://icons/svg/mixed-audio.svg")), M::contentText(M::kMixedAudio),
                     M::kMixedAudio);
        box->addItem(QIcon(QStringLiteral("://icons/png/screenshare-outline.png")), M::contentText(M::kShareAudio),
                     M::kShareAudio);
        OutputTableCells::guardWheel(box);
        QObject::connect(box, &QComboBox::currentIndexChanged, m_table, &KRDanteTableWidget::onResourceTypeChanged);
        return box;
    }

    KRDanteTableWidget *m_table;
};

KRDanteTableWidget::KRDanteTableWidget(QWidget *parent) : QTableView(parent) {
    setObjectName(QStringLiteral("KRDanteTableWidget"));
    setVerticalHeader(new PersistentHeader(Qt::Vertical, this));
    setItemDelegate(new DanteCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(50);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ownModel = new DanteOutputsModel(this);
    setOutputsModel(m_ownModel);
}

KRDanteTableWidget::~KRDanteTableWidget() {
    // The editors go with the viewport, after this table's members.
    for (auto it = m_editorIndex.cbegin(); it != m_editorIndex.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

void KRDanteTableWidget::setOutputsModel(DanteOutputsModel *model) {
    if (!model || model == m_model) return;
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_editorIndex.clear();
    m_model = model;
    setModel(model);
    connect(model, &M::requested, this, &KRDanteTableWidget::onRequested);
    connect(model, &QAbstractItemModel::modelReset, this, &KRDanteTableWidget::syncAllEditors);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { syncEditors(from.row(), to.row()); });
    if (m_participants) model->setParticipantModel(m_participants);
    // The columns: status and name, then the content, the participant, the auto-assignment mark (as wide as its
    // icon) and the signal; the name takes the room that is left.
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(M::ColName, QHeaderView::Stretch);
    header->resizeSection(M::ColStatus, 190);
    header->resizeSection(M::ColContent, 200);
    header->resizeSection(M::ColSelection, 240);
    header->resizeSection(M::ColNextAuto, 28);
    header->resizeSection(M::ColSignal, 170);
    syncAllEditors();
}

void KRDanteTableWidget::setParticipantModel(QStandardItemModel *model) {
    m_participants = model;
    m_model->setParticipantModel(model);
}

int KRDanteTableWidget::rowCount() const { return m_model->rowCount(); }

int KRDanteTableWidget::channelIdAt(int row) const {
    const M::Channel *c = m_model->channelAt(row);
    return c ? c->info.channelID : -1;
}

void KRDanteTableWidget::editorMade(QWidget *editor, const QModelIndex &index) {
    m_editorIndex.insert(editor, QPersistentModelIndex(index));
    connect(editor, &QObject::destroyed, this, [this](QObject *gone) { m_editorIndex.remove(gone); });
}

int KRDanteTableWidget::rowOfEditor(QObject *editor) const {
    const QPersistentModelIndex index = m_editorIndex.value(editor);
    return index.isValid() ? index.row() : -1;
}

void KRDanteTableWidget::syncAllEditors() { syncEditors(0, m_model->rowCount() - 1); }

bool KRDanteTableWidget::editorNeeded(const QModelIndex &index) {
    const int content = index.data(M::ContentRole).toInt();
    if (index.column() == M::ColSelection) return content == M::kUserAudio;
    if (index.column() == M::ColSignal) return content != M::kOff;
    return index.column() == M::ColContent;
}

void KRDanteTableWidget::syncEditors(int first, int last) {
    // Every row keeps its three editors; those its content does not call for are hidden, so that a room's update
    // makes and deletes no widgets.
    bool relayout = false;
    for (int row = std::max(first, 0); row <= last && row < m_model->rowCount(); ++row) {
        for (int column : {int(M::ColContent), int(M::ColSelection), int(M::ColSignal)}) {
            const QModelIndex index = m_model->index(row, column);
            QWidget *editor = indexWidget(index);
            if (!editor) {
                openPersistentEditor(index);
                relayout = true;
                continue;
            }
            const bool needed = editorNeeded(index);
            if (!needed && !editor->isHidden())
                editor->hide();
            else if (needed && editor->isHidden())
                relayout = true;
        }
    }
    // The view shows the editors of the rows in sight, and the delegate hides again those not called for.
    if (relayout) updateEditorGeometries();
}

QWidget *KRDanteTableWidget::cellWidget(int row, int column) const {
    const QModelIndex index = m_model->index(row, column);
    return index.isValid() && editorNeeded(index) ? indexWidget(index) : nullptr;
}

void KRDanteTableWidget::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &) {
    if (!topLeft.isValid() || !bottomRight.isValid()) return;
    QRect dirty;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex index = m_model->index(row, column);
            if (QWidget *editor = indexWidget(index)) itemDelegate()->setEditorData(editor, index);
            dirty |= visualRect(index);
        }
    }
    if (isVisible() && !dirty.isEmpty()) viewport()->update(dirty);
}

void KRDanteTableWidget::onRequested(const KRCSDK::LocalNetworkAudioChannelInfo &info, int content, int userId,
                                     int signal) {
    switch (content) {
    case M::kOff:
        emit unbindDanteChannel(info);
        break;
    case M::kUserAudio:
        emit bindDanteChannelUserAudio(info, userId, signal);
        break;
    case M::kMixedAudio:
        emit bindDanteChannelMixedAudio(info, signal);
        break;
    case M::kShareAudio:
        emit bindDanteChannelScreenShareAudio(info, signal);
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
    m_enabled = enabled;
    for (auto it = m_editorIndex.cbegin(); it != m_editorIndex.cend(); ++it)
        if (auto *editor = qobject_cast<QWidget *>(it.key()))
            editor->setEnabled(enabled && it.value().isValid() && !it.value().data(M::ReservedRole).toBool());
}

void KRDanteTableWidget::updateParticipantButtons() {
    // A participant who left frees their channel; with automatic assignment on, the page's pass then fills it.
    for (int channelId : m_model->refreshNames())
        m_model->releaseDeparted(channelId);
}

// ---- the operator's choices ----

void KRDanteTableWidget::afterManualChange() {
    if (!m_autoAssignEnabled) return;
    updateNextAutoAssignIconRow();
    emit refreshAutoAssigns();
}

void KRDanteTableWidget::onResourceTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        qCritical() << "onResourceTypeChanged"
                    << "Resource combobox was NULL";
        return;
    }
    const int row = rowOfEditor(box);
    if (channelIdAt(row) < 0) {
        qCritical() << "onResourceTypeChanged"
                    << "Row out of bounds";
        return;
    }
    m_model->requestContent(channelIdAt(row), box->currentData().toInt());
    afterManualChange();
}

void KRDanteTableWidget::onSignalTypeChanged(int) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) {
        qCritical() << "onSignalTypeChanged"
                    << "Signal combobox was NULL";
        return;
    }
    const int row = rowOfEditor(box);
    if (channelIdAt(row) < 0) {
        qCritical() << "onSignalTypeChanged"
                    << "Row out of bounds";
        return;
    }
    m_model->requestSignal(channelIdAt(row), box->currentData().toInt());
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
        qCritical() << "onParticipantSelected"
                    << "Row out of bounds";
        return;
    }
    m_model->requestParticipant(channelId, userId);
    if (isManualSelection) afterManualChange();
}

void KRDanteTableWidget::onClearParticipantAssignment(int row) {
    const int channelId = channelIdAt(row);
    if (channelId < 0) {
        qCritical() << "onClearParticipantAssignment"
                    << "Row out of bounds";
        return;
    }
    const M::Binding shown = m_model->shown(row);
    if (shown.content != M::kUserAudio || shown.userId == 0) return;
    m_model->requestParticipant(channelId, 0);
    afterManualChange();
}

// ---- automatic assignment ----

int KRDanteTableWidget::getNumberOfUnassignedParticipantsChannels() const { return m_model->freeParticipantChannels(); }

QSet<int> KRDanteTableWidget::getAssignedUserIDs() const { return m_model->assignedUserIds(); }

void KRDanteTableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_model->assignToFreeChannels(ids);
}

void KRDanteTableWidget::updateNextAutoAssignIconRow() { m_model->setNextAutoAssignChannel(m_autoAssignEnabled); }

void KRDanteTableWidget::clearNextAutoAssignIcon() { m_model->clearNextAutoAssignChannel(); }

// ---- reading ----

bool KRDanteTableWidget::getChannelInfo(int row, KRCSDK::LocalNetworkAudioChannelInfo &info) const {
    const M::Channel *c = m_model->channelAt(row);
    if (!c) return false;
    info = c->info;
    return true;
}

bool KRDanteTableWidget::getChannelResourceType(int row, int &resourceType) const {
    if (!m_model->channelAt(row)) {
        qCritical() << "getChannelResourceType"
                    << "Failed to fetch channel resource type";
        return false;
    }
    resourceType = m_model->shown(row).content;
    return true;
}

int KRDanteTableWidget::getChannelStatus(int row) const { return m_model->liveAt(row); }

QString KRDanteTableWidget::getChannelContentString(int row) const { return m_model->contentTextAt(row); }

// The selection cell holds a participant button, not a box: it reads as empty.
QString KRDanteTableWidget::getChannelSelectionString(int) const { return QString(); }

QString KRDanteTableWidget::getChannelSignalString(int row) const { return m_model->signalTextAt(row); }
