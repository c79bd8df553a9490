// The HWIO table's rows drawn from the room's HWIO outputs model: one row a channel, its cell widgets made once and
// kept while their kind stays (a room's burst of updates changes their choices, not the widgets), every change made
// with the boxes' signals blocked, so that nothing drawn from the room goes back to it.

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "outputs/KRHWIOTableWidget.h"
#include "outputs/OutputTableCells.h"

namespace {
using M = HWIOOutputsModel;

const char *const kIcons[] = {nullptr,
                              "://icons/png/team-outline.png",
                              "://icons/png/gallery.png",
                              "://icons/png/speaker-outline.png",
                              "://icons/png/screenshare-outline.png",
                              "://icons/png/spotlight-outline.png",
                              nullptr,
                              "://icons/png/pin-outline.png"};
const char *const kContentTexts[] = {"Off",         "Participant", "Gallery View", "Active Speaker",
                                     "Screenshare", "Spotlight",   "Test Signal",  "Pin Group"};
const char *const kAudioMixTexts[] = {"Disabled", "Mixed", "ISO"};

// The content choices' icons, made once. Off and Test Signal have none.
const QList<QIcon> &contentIcons() {
    static const QList<QIcon> icons = [] {
        QList<QIcon> list;
        for (const char *path : kIcons)
            list << (path ? QIcon(QString::fromLatin1(path)) : QIcon());
        return list;
    }();
    return icons;
}

bool sameItems(const QComboBox *box, const QStringList &texts) {
    if (box->count() != texts.size()) return false;
    for (int i = 0; i < texts.size(); ++i)
        if (box->itemText(i) != texts.at(i)) return false;
    return true;
}

void setItems(QComboBox *box, const QStringList &texts) {
    if (sameItems(box, texts)) return;
    box->clear();
    box->addItems(texts);
}

void setIndex(QComboBox *box, int index) {
    if (box->currentIndex() != index) box->setCurrentIndex(index);
}

template <typename V> void setIfChanged(QObject *o, const char *name, const V &value) {
    if (o->property(name).value<V>() != value) o->setProperty(name, QVariant::fromValue(value));
}

// A text determines its settings (4:2:2 only), so a map with the same texts holds the same settings.
bool sameMap(const QObject *box, const char *name, const QList<QPair<QString, KRCSDK::HWIOVideoSettings>> &list) {
    const QVariant now = box->property(name);
    if (!now.isValid()) return false;
    const auto map = now.value<KRHWIOTableWidget::VideoSettingsMap>();
    if (map.size() != list.size()) return false;
    for (const auto &entry : list)
        if (!map.contains(entry.first)) return false;
    return true;
}

QString kindOf(const QWidget *w) {
    if (!w) return {};
    if (qobject_cast<const QPushButton *>(w)) return QStringLiteral("participant");
    return w->property("role").toString();
}
} // namespace

void KRHWIOTableWidget::followModel() {
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections = {
        connect(m_model, &HWIOOutputsModel::assignChannel, this, &KRHWIOTableWidget::assignChannel),
        connect(m_model, &HWIOOutputsModel::configureChannel, this, &KRHWIOTableWidget::configureChannel),
        connect(m_model, &HWIOOutputsModel::gridSizeReceived, this, &KRHWIOTableWidget::gridSizeReceived),
        connect(m_model, &HWIOOutputsModel::refreshAutoAssigns, this, &KRHWIOTableWidget::refreshAutoAssigns),
        connect(m_model, &QAbstractItemModel::modelReset, this, &KRHWIOTableWidget::redrawAll),
        connect(m_model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { insertRowsFromModel(first, last); }),
        connect(m_model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { removeRowsFromModel(first, last); }),
        connect(m_model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) {
                    if (!from.isValid() || !to.isValid()) return;
                    for (int r = std::max(0, from.row()); r <= to.row() && r < rowCount(); ++r)
                        drawRow(r);
                    chainCellWidgets();
                })};
    redrawAll();
}

void KRHWIOTableWidget::redrawAll() {
    setRowCount(0);
    insertRowsFromModel(0, m_model->rowCount() - 1);
}

void KRHWIOTableWidget::insertRowsFromModel(int first, int last) {
    for (int r = first; r <= last; ++r) {
        insertRow(r);
        drawRow(r);
    }
    chainCellWidgets();
    fitContentColumns();
}

void KRHWIOTableWidget::fitContentColumns() {
    const QHeaderView *header = horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        if (header->sectionResizeMode(column) == QHeaderView::ResizeToContents) resizeColumnToContents(column);
}

void KRHWIOTableWidget::removeRowsFromModel(int first, int last) {
    for (int r = last; r >= first; --r)
        removeRow(r);
}

void KRHWIOTableWidget::placeCellWidget(int row, int column, QWidget *widget) {
    // Given a size first, a widget is not measured when the view shows it (a box would measure all its items): the
    // view lays it out in its cell.
    widget->resize(columnWidth(column), rowHeight(row));
    setCellWidget(row, column, widget);
    if (widget->focusPolicy() != Qt::NoFocus) m_unchained.append({row, column});
}

void KRHWIOTableWidget::removeCell(int row, int column) {
    if (cellWidget(row, column)) removeCellWidget(row, column);
}

void KRHWIOTableWidget::chainCellWidgets() {
    if (m_unchained.isEmpty()) return;
    std::sort(m_unchained.begin(), m_unchained.end());
    // Each new widget goes in the chain right after the cell widget before it, row by row and left to right, or
    // after the table itself for the first: the others keep their places, already in that order.
    const Qt::FocusPolicy policy = focusPolicy();
    for (const auto &[row, column] : std::as_const(m_unchained)) {
        QWidget *w = row < rowCount() ? cellWidget(row, column) : nullptr;
        if (!w) continue;
        QWidget *previous = nullptr;
        for (int at = row * columnCount() + column - 1; at >= 0 && !previous; --at)
            if (QWidget *p = cellWidget(at / columnCount(), at % columnCount()); p && p->focusPolicy() != Qt::NoFocus)
                previous = p;
        if (previous) {
            setTabOrder(previous, w);
            continue;
        }
        // The table itself takes no focus; for a moment it does, so that its first cell follows it in the chain.
        setFocusPolicy(Qt::TabFocus);
        setTabOrder(this, w);
        setFocusPolicy(policy);
    }
    m_unchained.clear();
}

QComboBox *KRHWIOTableWidget::newBox(void (KRHWIOTableWidget::*slot)(int)) {
    // The content box's icons are drawn at the style's small icon size, 16 x 16.
    auto *box = new QComboBox();
    // The wheel scrolls the page, never a choice.
    OutputTableCells::guardWheel(box);
    connect(box, &QComboBox::currentIndexChanged, this, slot);
    return box;
}

void KRHWIOTableWidget::drawRow(int row) {
    const HWIOOutputsModel::Channel *c = m_model->channel(row);
    if (!c || row >= rowCount()) return;
    QTableWidgetItem *name = item(row, COL_NAME);
    if (!name) {
        name = new QTableWidgetItem();
        name->setFlags(Qt::ItemIsEnabled);
        setItem(row, COL_NAME, name);
    }
    if (name->text() != c->name) {
        name->setText(c->name);
        // The whole name where the cell elides it.
        name->setToolTip(c->name);
    }
    drawModeBox(row, *c);
    drawResolutionBox(row, *c);
    drawContentBox(row);
    drawSelection(row);
    drawAudioMixBox(row);
    drawStatus(row);
    if (row == m_model->nextAutoAssignRow()) {
        if (!qobject_cast<QLabel *>(cellWidget(row, COL_AUTOASSIGN))) add_auto_assign_icon_label(row, COL_AUTOASSIGN);
    } else {
        removeCell(row, COL_AUTOASSIGN);
    }
    OutputTableCells::nameControls(this, row, c->name);
}

void KRHWIOTableWidget::drawModeBox(int row, const HWIOOutputsModel::Channel &c) {
    auto *box = qobject_cast<QComboBox *>(cellWidget(row, COL_MODE));
    if (!box) {
        box = newBox(&KRHWIOTableWidget::onIOmodeChanged);
        box->setProperty("video_guid", QStringLiteral("0"));
        box->setProperty("audio_guid", QStringLiteral("0"));
        box->view()->setTextElideMode(Qt::ElideRight);
        placeCellWidget(row, COL_MODE, box);
    }
    const QSignalBlocker block(box);
    setItems(box, c.modeItems);
    setIndex(box, int(c.modeItems.indexOf(c.shownMode())));
    const KRCSDK::HWIOAssignmentStatus &shown = c.shown();
    setIfChanged(box, "deviceID", c.deviceID);
    setIfChanged(box, "channelID", c.channelID);
    setIfChanged(box, "video_guid", QString::fromStdString(shown.videoAssignment.userGuid));
    setIfChanged(box, "audio_guid", QString::fromStdString(shown.audioAssignment.userGuid));
    // A direction the channel does not have has no configuration to remember.
    const bool input = c.modes.contains(QStringLiteral("Input")), output = c.modes.contains(QStringLiteral("Output"));
    KRCSDK::HWIOAudioSettings inputAudio = c.inputConfiguration.audioSettings;
    KRCSDK::HWIOAudioSettings outputAudio = c.outputConfiguration.audioSettings;
    setIfChanged(box, "inputAudioSettings", input ? hwioAudioSettings_toStr(inputAudio) : QString());
    setIfChanged(box, "outputAudioSettings", output ? hwioAudioSettings_toStr(outputAudio) : QString());
    setIfChanged(box, "supportedAudioInputs", c.audioInputs);
    setIfChanged(box, "supportedAudioOutputs", c.audioOutputs);
}

void KRHWIOTableWidget::drawResolutionBox(int row, const HWIOOutputsModel::Channel &c) {
    auto *box = qobject_cast<QComboBox *>(cellWidget(row, COL_RESOLUTION));
    if (!box) {
        box = newBox(&KRHWIOTableWidget::onResolutionChanged);
        placeCellWidget(row, COL_RESOLUTION, box);
    }
    const QSignalBlocker block(box);
    const QStringList texts = m_model->getSupportedHwioVideoSettings(row);
    // The box is filled from the channel's settings when they, or the direction it lists, changed; a row drawn again
    // for its assignment keeps its items.
    if (!sameItems(box, texts) || !sameMap(box, "supportedVideoInputs", c.videoInputs) ||
        !sameMap(box, "supportedVideoOutputs", c.videoOutputs))
        populateResolutionCb(m_model->channelInfo(row), box, c.shownMode());
    // The configuration the direction shows is the chosen item, none when the box does not list it.
    const bool output = c.shownMode() == QLatin1String("Output");
    const KRCSDK::HWIOConfiguration &shown = output ? c.outputConfiguration : c.inputConfiguration;
    setIndex(box, int(texts.indexOf(hwioVideoSettings_toStr(shown.videoSettings))));
    const bool input = c.modes.contains(QStringLiteral("Input")), outputs = c.modes.contains(QStringLiteral("Output"));
    setIfChanged(box, "inputVideoSettings",
                 input ? hwioVideoSettings_toStr(c.inputConfiguration.videoSettings) : QString());
    setIfChanged(box, "outputVideoSettings",
                 outputs ? hwioVideoSettings_toStr(c.outputConfiguration.videoSettings) : QString());
    setIfChanged(box, "inputVideoFormat", input ? int(c.inputConfiguration.videoSettings.format) : 0);
    setIfChanged(box, "outputVideoFormat", outputs ? int(c.outputConfiguration.videoSettings.format) : 0);
}

void KRHWIOTableWidget::drawContentBox(int row) {
    const int content = m_model->contentOf(row);
    if (m_model->channel(row)->shownMode() != QLatin1String("Output")) return removeCell(row, COL_CONTENT);
    auto *box = qobject_cast<QComboBox *>(cellWidget(row, COL_CONTENT));
    if (!box) {
        box = newBox(&KRHWIOTableWidget::onContentChanged);
        const QSignalBlocker block(box);
        for (int i = 0; i < int(std::size(kContentTexts)); ++i)
            box->addItem(contentIcons().at(i), QString::fromLatin1(kContentTexts[i]));
        placeCellWidget(row, COL_CONTENT, box);
    }
    const QSignalBlocker block(box);
    setIndex(box, content);
}

void KRHWIOTableWidget::drawAudioMixBox(int row) {
    if (m_model->channel(row)->shownMode() != QLatin1String("Output")) return removeCell(row, COL_AUDIO);
    auto *box = qobject_cast<QComboBox *>(cellWidget(row, COL_AUDIO));
    if (!box) {
        box = newBox(&KRHWIOTableWidget::onAudiomixChanged);
        const QSignalBlocker block(box);
        for (const char *text : kAudioMixTexts)
            box->addItem(QString::fromLatin1(text));
        placeCellWidget(row, COL_AUDIO, box);
    }
    const QSignalBlocker block(box);
    setIndex(box, m_model->audioMixOf(row));
}

void KRHWIOTableWidget::drawSelection(int row) {
    const QModelIndex cell = m_model->index(row, COL_SELECTION);
    const QString kind = cell.data(M::EditorKindRole).toString();
    QWidget *now = cellWidget(row, COL_SELECTION);
    if (kind.isEmpty()) return removeCell(row, COL_SELECTION);
    if (kind == QLatin1String("participant")) {
        auto *button = qobject_cast<QPushButton *>(now);
        if (!button) {
            button = new OutputTableCells::NameButton();
            button->setProperty("style_sentiment", QStringLiteral("neutral"));
            button->setProperty("style_variant", QStringLiteral("secondary"));
            connect(button, &QPushButton::pressed, this, &KRHWIOTableWidget::onParticipantsButtonClicked);
            placeCellWidget(row, COL_SELECTION, button);
        }
        // "Select Participant", or the display name of the participant the video shows.
        const QString text = cell.data(Qt::DisplayRole).toString();
        if (button->text() != text) {
            button->setText(text);
            // The whole name where the button elides it.
            button->setToolTip(text);
        }
        return;
    }
    auto *box = qobject_cast<QComboBox *>(now);
    const QStringList choices = cell.data(M::ChoicesRole).toStringList();
    // A numbered box of the same role lists the same items; the virtual cameras' come from the room's list.
    const bool reuse =
        box && kindOf(box) == kind &&
        (kind == QLatin1String("virtualInputs") ? sameItems(box, choices) : box->count() == choices.size());
    if (!reuse) {
        using Slot = void (KRHWIOTableWidget::*)(int);
        const Slot slot = kind == QLatin1String("galleryPage") ? &KRHWIOTableWidget::onGalleryPageSelectionChanged
                          : kind == QLatin1String("activeScreenshare")
                              ? &KRHWIOTableWidget::onScreenshareSelectionChanged
                          : kind == QLatin1String("pinGroup") ? &KRHWIOTableWidget::onPingroupSelectionChanged
                                                              : &KRHWIOTableWidget::onVirtualInputChanged;
        box = newBox(slot);
        box->setProperty("role", kind);
        const QSignalBlocker block(box);
        box->addItems(choices);
        box->setCurrentIndex(-1);
        placeCellWidget(row, COL_SELECTION, box);
    }
    const QSignalBlocker block(box);
    setIndex(box, cell.data(M::ChoiceRole).toInt());
}

void KRHWIOTableWidget::drawStatus(int row) {
    const QModelIndex cell = m_model->index(row, COL_STATUS);
    const int state = cell.data(M::StateRole).toInt();
    if (state == M::Idle) return removeCell(row, COL_STATUS);
    // Placing the status cell replaces whatever status cell the row had; a row drawn again with the status its cell
    // already shows keeps that cell.
    const QString text = cell.data(Qt::DisplayRole).toString();
    if (const QWidget *now = cellWidget(row, COL_STATUS)) {
        const auto *shown = now->findChild<QLabel *>(QStringLiteral("statusLabel"));
        if (shown && shown->text() == text) return;
    }
    auto *container = new QWidget(this);
    container->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *layout = new QVBoxLayout(container);
    auto *label = new QLabel(container);
    label->setObjectName(QStringLiteral("statusLabel"));
    label->setText(text);
    label->setToolTip(cell.data(Qt::ToolTipRole).toString());
    if (state == M::Active) {
        // The label is not in the layout: it sits at the container's top left.
        container->setFixedWidth(70);
        label->setStyleSheet(QStringLiteral("color:#268543; font-size:16px; max-width: 70px;"));
    } else {
        // A request waiting for the room's answer, or the room's refusal (or silence): as wide as the column, a long
        // reason wrapping onto the row's second line, read whole in the tooltip.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        label->setWordWrap(true);
        const QColor colour = cell.data(Qt::ForegroundRole).value<QColor>();
        label->setStyleSheet(QStringLiteral("color:%1; font-size:16px;").arg(colour.name()));
    }
    container->resize(columnWidth(COL_STATUS), rowHeight(row));
    setCellWidget(row, COL_STATUS, container);
}

void KRHWIOTableWidget::add_auto_assign_icon_label(int row, int column) {
    setCellWidget(row, column, OutputTableCells::makeAutoAssignIcon());
}
