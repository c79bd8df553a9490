#include "outputs/KRNDITableWidget.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "outputs/OutputTableCells.h"
#include "dialogs/ParticipantsSelectionDialog.h"

namespace {
const char *const kRowProperty = "rowForClickedParticipantSelectionButton";

struct ContentChoice {
    const char *text;
    const char *icon;
    bool meetingOnly;
};
const ContentChoice kChoices[] = {
    {"Off", nullptr, false},
    {"Participant", "://icons/png/team-outline.png", true},
    {"Gallery View", "://icons/png/gallery.png", true},
    {"Active Speaker", "://icons/png/speaker-outline.png", false},
    {"Screenshare", "://icons/png/screenshare-outline.png", false},
    {"Spotlight", "://icons/png/spotlight-outline.png", false},
    {"Pin Group", "://icons/png/pin-outline.png", true},
};

QString readyStatusText() { return QStringLiteral("<span style='color: #686F79; font-size: 16px;'>Ready<span>"); }

int intProperty(const QObject *o, const char *name, bool *valid = nullptr) {
    const QVariant v = o ? o->property(name) : QVariant();
    if (valid) *valid = v.isValid();
    return v.toInt();
}
} // namespace

KRNDITableWidget::KRNDITableWidget(QWidget *parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("KRNDITableWidget"));
    setColumnCount(4);
    setHorizontalHeaderLabels(
        {QStringLiteral("Status"), QStringLiteral("Content"), QStringLiteral("Selection"), QString()});
    for (int i = 0; i < kMaxChannels; ++i)
        appendRow();
}

void KRNDITableWidget::appendRow() {
    insertRow(rowCount());
    const int row = rowCount() - 1;
    auto *box = new QComboBox();
    box->setIconSize(QSize(16, 16));
    for (const ContentChoice &c : kChoices) {
        if (c.icon)
            box->addItem(QIcon(QLatin1String(c.icon)), QLatin1String(c.text));
        else
            box->addItem(QLatin1String(c.text));
        if (c.meetingOnly)
            box->setItemData(box->count() - 1, QStringLiteral("Only available in meeting"), Qt::ToolTipRole);
    }
    box->setProperty("sourceIndex", rowCount());
    box->setProperty("sourceType", 0);
    box->setProperty("sourceID", 0);
    box->setProperty("sourceTypeIndex", 0);
    box->setCurrentIndex(NDI_OFF);
    OutputTableCells::guardWheel(box);
    connect(box, &QComboBox::currentIndexChanged, this, &KRNDITableWidget::onOutputTypeChanged);
    setCellWidget(row, 1, box);
}

void KRNDITableWidget::setParticipants_model(QStandardItemModel *model) {
    m_participants = model;
    if (!m_dialog) {
        m_dialog = new ParticipantsSelectionDialog(this);
        m_dialog->setModal(true);
        connect(m_dialog, &QDialog::finished, this, [this](int result) { onParticipantSelected(result, -1); });
        connect(m_dialog, &ParticipantsSelectionDialog::clearCurrentParticipantAssignment, this,
                &KRNDITableWidget::onClearParticipantAssignment);
    }
    m_dialog->setParticipantsModel(model);
}

QComboBox *KRNDITableWidget::contentBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 1)); }
QComboBox *KRNDITableWidget::selectionBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 2)); }
QPushButton *KRNDITableWidget::participantButton(int row) const {
    return qobject_cast<QPushButton *>(cellWidget(row, 2));
}

// The row whose cell holds the sending widget; -1 when the sender is not one of the table's cells.
int KRNDITableWidget::rowOfSender() const {
    const QObject *s = sender();
    if (!s || !s->isWidgetType()) return -1;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (cellWidget(r, c) == s) return r;
    return -1;
}

QPushButton *KRNDITableWidget::placeParticipantButton(int row) {
    auto *button = new QPushButton(QStringLiteral("Select Participant"));
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
    connect(button, &QPushButton::pressed, this, &KRNDITableWidget::onParticipantsButtonClicked);
    setCellWidget(row, 2, button);
    return button;
}

QComboBox *KRNDITableWidget::placeSelectionBox(int row, int content) {
    QComboBox *box = nullptr;
    switch (content) {
    case NDI_GALLERY_VIEW:
        box = OutputTableCells::makeNumberedBox(QStringLiteral("galleryPage"), QStringLiteral("Gallery Page "), 100);
        connect(box, &QComboBox::currentIndexChanged, this, &KRNDITableWidget::onGalleryPageSelectionChanged);
        break;
    case NDI_SCREENSHARE:
        box =
            OutputTableCells::makeNumberedBox(QStringLiteral("activeScreenshare"), QStringLiteral("Screenshare "), 12);
        connect(box, &QComboBox::currentIndexChanged, this, &KRNDITableWidget::onScreenshareSelectionChanged);
        break;
    case NDI_PIN_GROUP:
        box = OutputTableCells::makeNumberedBox(QStringLiteral("pinGroup"), QStringLiteral("PinGroup "), 4);
        connect(box, &QComboBox::currentIndexChanged, this, &KRNDITableWidget::onPingroupSelectionChanged);
        break;
    default:
        return nullptr;
    }
    setCellWidget(row, 2, box);
    return box;
}

int KRNDITableWidget::findLowestAvailableIndexForContentType(int content) const {
    const int pool = content == NDI_GALLERY_VIEW  ? 100
                     : content == NDI_SCREENSHARE ? 12
                     : content == NDI_PIN_GROUP   ? 4
                                                  : 0;
    QList<bool> used(pool, false);
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *content_ = contentBox(r);
        const QComboBox *selection = selectionBox(r);
        if (!content_ || !selection || content_->currentIndex() != content) continue;
        const int slot = selection->currentIndex();
        if (slot >= 0 && slot < pool) used[slot] = true;
    }
    int lowest = -1;
    for (int i = 0; i < pool; ++i)
        if (!used[i]) {
            lowest = i;
            break;
        }
    qDebug() << "LOWEST FOUND: " << lowest << used;
    return lowest < 0 ? 0 : lowest;
}

void KRNDITableWidget::add_status_widget(int row) {
    const int status = channelStatus(row + 1);
    const QString text = status == 2   ? OutputTableCells::activeStatusText()
                         : status == 1 ? readyStatusText()
                                       : QString();
    OutputTableCells::showStatus(this, row, 0, text);
}

void KRNDITableWidget::updateAllChannelStatus() {
    for (int r = 0; r < rowCount(); ++r)
        add_status_widget(r);
}

void KRNDITableWidget::onOutputTypeChanged(int newIndex) {
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box) return;
    int row = rowOfSender();
    if (row < 0) return;
    bool hasIndex = false;
    const int sourceIndex = intProperty(box, "sourceIndex", &hasIndex);
    if (hasIndex) row = sourceIndex - 1;
    if (row < 0 || row >= rowCount()) return;

    if (newIndex == NDI_OFF) {
        clearPreviousAssignment(row);
    } else {
        removeCellWidget(row, 2);
        removeCellWidget(row, 0);
    }
    const int channel = row + 1;
    int type = KRCSDK::NDISourceTypeNone;
    int number = 0;
    switch (newIndex) {
    case NDI_OFF:
        break;
    case NDI_PARTICIPANT:
        placeParticipantButton(row);
        emit assign_channel(0, KRCSDK::NDISourceTypeUser, channel, 0, 0, true, 2, 2);
        add_status_widget(row);
        type = KRCSDK::NDISourceTypeUser;
        break;
    case NDI_GALLERY_VIEW:
    case NDI_SCREENSHARE:
    case NDI_PIN_GROUP: {
        QComboBox *selection = placeSelectionBox(row, newIndex);
        const int slot = findLowestAvailableIndexForContentType(newIndex);
        {
            const QSignalBlocker block(selection);
            selection->setCurrentIndex(slot);
        }
        number = slot + 1;
        if (newIndex == NDI_GALLERY_VIEW) {
            type = KRCSDK::NDISourceTypeGallery;
            emit assign_channel(0, KRCSDK::NDISourceTypeGallery, channel, 0, number, true, m_gridWidth, m_gridHeight);
        } else {
            type = newIndex == NDI_SCREENSHARE ? KRCSDK::NDISourceTypeShare : KRCSDK::NDISourceTypePinGroup;
            emit assign_channel(0, type, channel, 0, number, true, 2, 2);
            add_status_widget(row);
        }
        break;
    }
    case NDI_ACTIVE_SPEAKER:
        emit assign_channel(0, KRCSDK::NDISourceTypeActiveSpeaker, channel, 0, 0, true, 2, 2);
        add_status_widget(row);
        type = KRCSDK::NDISourceTypeActiveSpeaker;
        break;
    case NDI_SPOTLIGHT:
        emit assign_channel(0, KRCSDK::NDISourceTypeSpotlightGroup, channel, 0, 1, true, 2, 2);
        add_status_widget(row);
        type = KRCSDK::NDISourceTypeSpotlightGroup;
        number = 1;
        break;
    default:
        return;
    }
    box->setProperty("sourceType", type);
    box->setProperty("sourceID", 0);
    box->setProperty("sourceTypeIndex", number);
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRNDITableWidget::clearPreviousAssignment(int row) {
    QComboBox *box = contentBox(row);
    if (!box) return;
    bool valid = false;
    const int type = intProperty(box, "sourceType", &valid);
    if (valid && type != KRCSDK::NDISourceTypeNone)
        emit assign_channel(intProperty(box, "sourceID"), type, intProperty(box, "sourceIndex"), 0,
                            intProperty(box, "sourceTypeIndex"), false, 2, 2);
    removeCellWidget(row, 0);
    removeCellWidget(row, 2);
    box->setProperty("sourceID", 0);
    box->setProperty("sourceType", 0);
    box->setProperty("sourceTypeIndex", 0);
}

void KRNDITableWidget::sendSelection(int row, int type) {
    if (row < 0 || !selectionBox(row)) return;
    const int number = selectionBox(row)->currentIndex() + 1;
    if (type == KRCSDK::NDISourceTypeGallery)
        emit assign_channel(0, type, row + 1, 0, number, true, m_gridWidth, m_gridHeight);
    else
        emit assign_channel(0, type, row + 1, 0, number, true, 2, 2);
    add_status_widget(row);
}

void KRNDITableWidget::onScreenshareSelectionChanged(int) { sendSelection(rowOfSender(), KRCSDK::NDISourceTypeShare); }
void KRNDITableWidget::onPingroupSelectionChanged(int) { sendSelection(rowOfSender(), KRCSDK::NDISourceTypePinGroup); }
void KRNDITableWidget::onGalleryPageSelectionChanged(int) {
    sendSelection(rowOfSender(), KRCSDK::NDISourceTypeGallery);
}

void KRNDITableWidget::onParticipantsButtonClicked() {
    const int row = rowOfSender();
    if (row < 0 || !m_dialog) return;
    m_dialog->setProperty(kRowProperty, row);
    m_dialog->open();
}

void KRNDITableWidget::onParticipantSelected(int userID, int forRow) {
    int row = forRow;
    if (forRow == -1) {
        if (!m_dialog) return;
        const QVariant v = m_dialog->property(kRowProperty);
        if (!v.isValid()) return;
        row = v.toInt();
    }
    // A dialog closed without a choice finishes with 0: the row keeps what it has.
    if (userID == 0) return;
    QComboBox *box = contentBox(row);
    QPushButton *button = participantButton(row);
    if (!box || !button) return;
    const int modelRow = OutputTableCells::findParticipantRow(m_participants, userID);
    if (modelRow < 0) return;
    button->setText(m_participants->index(modelRow, 0).data(Qt::DisplayRole).toString());
    box->setProperty("sourceID", userID);
    emit assign_channel(userID, KRCSDK::NDISourceTypeUser, row + 1, 0, 0, true, 2, 2);
    add_status_widget(row);
    if (forRow == -1 && m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRNDITableWidget::onClearParticipantAssignment() {
    if (!m_dialog) return;
    const QVariant v = m_dialog->property(kRowProperty);
    if (!v.isValid()) return;
    const int row = v.toInt();
    QComboBox *box = contentBox(row);
    QPushButton *button = participantButton(row);
    if (!box || !button) return;
    bool valid = false;
    const int id = intProperty(box, "sourceID", &valid);
    if (!valid || id == 0) return;
    button->setText(QStringLiteral("Select Participant"));
    box->setProperty("sourceID", 0);
    emit assign_channel(0, KRCSDK::NDISourceTypeUser, row + 1, 0, 0, true, 2, 2);
    add_status_widget(row);
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRNDITableWidget::setGalleryGridSize(int height, int width) {
    m_gridHeight = height;
    m_gridWidth = width;
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *box = contentBox(r);
        const QComboBox *selection = selectionBox(r);
        if (!box || !selection || box->currentIndex() != NDI_GALLERY_VIEW) continue;
        emit assign_channel(0, KRCSDK::NDISourceTypeGallery, r + 1, 0, selection->currentIndex() + 1, true, m_gridWidth,
                            m_gridHeight);
    }
}

void KRNDITableWidget::setShareSources(const std::vector<KRCSDK::ShareSource> &first,
                                       const std::vector<KRCSDK::ShareSource> &second) {
    m_shareSources = first;
    m_shareSources2 = second;
}

void KRNDITableWidget::clearSavedShareStates() {
    m_shareSources.clear();
    m_shareSources2.clear();
    m_currentShareSourceId = 0;
}

void KRNDITableWidget::updateContentChoicesForKRConnectionState(const int &state) { m_connectionState = state; }

void KRNDITableWidget::updateNamesOfAssignedParticipants() {
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *box = contentBox(r);
        QPushButton *button = participantButton(r);
        if (!box || !button || box->currentIndex() != NDI_PARTICIPANT) continue;
        const QString name = OutputTableCells::participantName(m_participants, intProperty(box, "sourceID"));
        button->setText(name.isEmpty() ? QStringLiteral("Select Participant") : name);
    }
}

bool KRNDITableWidget::isFreeParticipantRow(const QComboBox *box) {
    if (!box || box->currentIndex() != NDI_PARTICIPANT) return false;
    const QVariant id = box->property("sourceID");
    return !id.isValid() || id.toInt() == 0;
}

int KRNDITableWidget::getNumberOfUnassignedParticipantsChannels() const {
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (isFreeParticipantRow(contentBox(r))) ++n;
    return n;
}

QSet<int> KRNDITableWidget::getAssignedUserIDs() const {
    QSet<int> ids;
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *box = contentBox(r);
        if (!box || box->currentIndex() != NDI_PARTICIPANT) continue;
        const int id = intProperty(box, "sourceID");
        if (id != 0) ids.insert(id);
    }
    return ids;
}

void KRNDITableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    for (int r = 0; r < rowCount() && !ids.isEmpty(); ++r) {
        if (!isFreeParticipantRow(contentBox(r))) continue;
        onParticipantSelected(ids.takeFirst(), r);
    }
}

void KRNDITableWidget::updateNextAutoAssignIconRow() {
    bool placed = false;
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *box = contentBox(r);
        bool valid = false;
        const int id = intProperty(box, "sourceID", &valid);
        const bool next =
            !placed && m_autoAssignEnabled && box && box->currentIndex() == NDI_PARTICIPANT && valid && id == 0;
        if (next) {
            setCellWidget(r, 3, OutputTableCells::makeAutoAssignIcon());
            placed = true;
        } else {
            removeCellWidget(r, 3);
        }
    }
}

void KRNDITableWidget::clearNextAutoAssignIcon() {
    for (int r = 0; r < rowCount(); ++r)
        removeCellWidget(r, 3);
}

QString KRNDITableWidget::getChannelContentString(int row) const {
    const QComboBox *box = contentBox(row);
    return box ? box->currentText() : QString();
}

QString KRNDITableWidget::getChannelSelectionString(int row) const {
    const QComboBox *box = selectionBox(row);
    return box ? box->currentText() : QString();
}

int KRNDITableWidget::getChannelSourceType(int row) const {
    const QComboBox *box = contentBox(row);
    return box ? intProperty(box, "sourceType") : 0;
}

int KRNDITableWidget::channelStatus(int channel) const {
    for (const auto &s : m_pinned)
        if (s.ndiIndex == channel) return 2;
    for (const auto &s : m_persistent)
        if (s.ndiIndex == channel) return 1;
    return 0;
}

// --- Room updates -------------------------------------------------------------------------------------------

void KRNDITableWidget::editNDISource(const KRCSDK::NDIPinnedSource &source) {
    const int row = source.ndiIndex - 1;
    if (row < 0 || row >= rowCount()) return;
    QComboBox *box = contentBox(row);
    if (!box) return;
    const QSignalBlocker blockContent(box);
    const QComboBox *current = selectionBox(row);
    const QString role = current ? current->property("role").toString() : QString();

    int index = -1;
    int id = 0;
    int number = 0;
    auto selectNumber = [&](int content, const char *wantedRole) {
        QComboBox *selection = selectionBox(row);
        if (!selection || role != QLatin1String(wantedRole)) selection = placeSelectionBox(row, content);
        const QSignalBlocker blockSelection(selection);
        const int item = source.sourceTypeIndex - 1;
        selection->setCurrentIndex(item >= 0 && item < selection->count() ? item : -1);
        number = source.sourceTypeIndex;
        index = content;
    };

    if (source.type == KRCSDK::NDISourceTypeNone) {
        removeCellWidget(row, 2);
        removeCellWidget(row, 0);
        index = NDI_OFF;
    } else {
        add_status_widget(row);
        switch (source.type) {
        case KRCSDK::NDISourceTypeActiveSpeaker:
            removeCellWidget(row, 2);
            index = NDI_ACTIVE_SPEAKER;
            break;
        case KRCSDK::NDISourceTypeUser: {
            QPushButton *button = participantButton(row);
            if (!button) {
                removeCellWidget(row, 2);
                removeCellWidget(row, 0);
                button = placeParticipantButton(row);
            }
            const QString name = OutputTableCells::participantName(m_participants, source.sourceID);
            if (!name.isEmpty()) button->setText(name);
            index = NDI_PARTICIPANT;
            id = source.sourceID;
            break;
        }
        case KRCSDK::NDISourceTypeShare:
            selectNumber(NDI_SCREENSHARE, "activeScreenshare");
            id = source.sourceID;
            break;
        case KRCSDK::NDISourceTypePinGroup:
            selectNumber(NDI_PIN_GROUP, "pinGroup");
            break;
        case KRCSDK::NDISourceTypeSpotlightGroup:
            removeCellWidget(row, 2);
            index = NDI_SPOTLIGHT;
            break;
        case KRCSDK::NDISourceTypeGallery:
            selectNumber(NDI_GALLERY_VIEW, "galleryPage");
            break;
        default:
            index = -1;
            break;
        }
    }
    box->setCurrentIndex(index);
    box->setProperty("sourceID", id);
    box->setProperty("sourceType", source.type);
    box->setProperty("sourceTypeIndex", number);
}

KRCSDK::NDIPinnedSource KRNDITableWidget::withPersistentFallback(const KRCSDK::NDIPinnedSource &source) const {
    if (source.type != KRCSDK::NDISourceTypeNone) return source;
    KRCSDK::NDIPinnedSource shown = source;
    for (const auto &p : m_persistent)
        if (p.ndiIndex == source.ndiIndex && p.type != KRCSDK::NDISourceTypeNone) {
            shown.type = p.type;
            shown.sourceTypeIndex = p.sourceTypeIndex;
        }
    return shown;
}

void KRNDITableWidget::processNDIEvents(int channelCount, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    // The room's count is trusted only up to the channels this table can show.
    const int count = std::clamp(channelCount, 0, kMaxChannels);
    m_pinned = sources;
    m_channelCount = count;
    while (rowCount() > count)
        removeRow(rowCount() - 1);
    while (rowCount() < count)
        appendRow();

    std::vector<bool> seen(count, false);
    for (const auto &source : sources) {
        if (source.ndiIndex < 1 || source.ndiIndex > rowCount()) continue;
        seen[source.ndiIndex - 1] = true;
        editNDISource(withPersistentFallback(source));
    }
    for (int c = 1; c <= count; ++c) {
        if (seen[c - 1]) continue;
        KRCSDK::NDIPinnedSource empty;
        empty.ndiIndex = c;
        editNDISource(withPersistentFallback(empty));
    }
}

void KRNDITableWidget::processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_pinned = sources;
    for (const auto &source : sources)
        if (source.ndiIndex >= 1 && source.ndiIndex <= rowCount()) editNDISource(withPersistentFallback(source));
}

void KRNDITableWidget::applyPersistentSource(const KRCSDK::NDIPinnedSource &source) {
    KRCSDK::NDIPinnedSource shown = source;
    shown.sourceID = 0;
    if (shown.ndiIndex < 1 || shown.ndiIndex > rowCount()) return;
    bool hasPinned = false;
    bool pinnedEmpty = false;
    for (const auto &p : m_pinned) {
        if (p.ndiIndex != shown.ndiIndex) continue;
        hasPinned = true;
        if (p.type == KRCSDK::NDISourceTypeNone) pinnedEmpty = true;
    }
    if (!hasPinned) {
        qDebug() << "NDI Pinned Index not found for: " << shown.ndiIndex;
        editNDISource(shown);
        return;
    }
    if (shown.type == KRCSDK::NDISourceTypeNone || !pinnedEmpty) return;
    qDebug() << "ndiPersistentSource.type = " << shown.type;
    editNDISource(shown);
}

void KRNDITableWidget::processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_persistent = sources;
    const int n = std::min(m_channelCount > 0 ? m_channelCount : rowCount(), rowCount());
    std::vector<bool> seen(std::max(n, 0), false);
    for (const auto &source : sources) {
        if (source.ndiIndex >= 1 && source.ndiIndex <= n) seen[source.ndiIndex - 1] = true;
        applyPersistentSource(source);
    }
    for (int c = 1; c <= n; ++c) {
        if (seen[c - 1]) continue;
        KRCSDK::NDIPinnedSource empty;
        empty.ndiIndex = c;
        applyPersistentSource(empty);
    }
}

void KRNDITableWidget::clearInMeetingData() {
    m_pinned.clear();
    for (int r = 0; r < rowCount(); ++r) {
        QComboBox *box = contentBox(r);
        QPushButton *button = participantButton(r);
        if (box && button && box->currentIndex() == NDI_PARTICIPANT) {
            button->setText(QStringLiteral("Select Participant"));
            box->setProperty("sourceType", KRCSDK::NDISourceTypeUser);
            box->setProperty("sourceID", 0);
            box->setProperty("sourceTypeIndex", 0);
        }
        removeCellWidget(r, 3);
    }
    updateAllChannelStatus();
}
