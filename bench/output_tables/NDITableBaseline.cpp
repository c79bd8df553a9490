/*
 * Applies a batch of NDI sources to a table whose cell widgets hold each row's state.
 * processNDIEvents stores the batch, fits the row count to the channel count, then has
 * editNDISource rewrite the row of each source in range. Row r stands for channel r + 1
 * throughout. Column 0 holds the status, column 1 the kind of source, and column 2 either a
 * participant button or a numbered box, depending on that kind.
 */
#include "NDITableBaseline.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "BaselineStatus.h"
#include "ParticipantItemRows.h"
#include "outputs/OutputTableCells.h"

namespace {

using baseline::showStatus;
const char *const kChoices[] = {"Off",         "Participant", "Gallery View", "Active Speaker",
                                "Screenshare", "Spotlight",   "Pin Group"};
// The values are positions in kChoices and so indexes in the content box; both lists must keep the
// same order.
enum { Off, Participant, Gallery, ActiveSpeaker, Screenshare, Spotlight, PinGroup };
} // namespace

// The column count comes first because setCellWidget has no effect on a column that does not
// exist. The participants model is kept as a plain pointer, so it must outlive the table's
// updates.
NDITableBaseline::NDITableBaseline(QStandardItemModel *participants) : m_participants(participants) {
    setColumnCount(4);
    for (int i = 0; i < 12; ++i)
        appendRow();
}

void NDITableBaseline::appendRow() {
    insertRow(rowCount());
    auto *box = new QComboBox();
    for (const char *c : kChoices)
        box->addItem(QLatin1String(c));
    // Read after insertRow, so the count is the new row's one-based channel number: the first row
    // gets 1.
    box->setProperty("sourceIndex", rowCount());
    box->setProperty("sourceType", 0);
    box->setProperty("sourceID", 0);
    box->setProperty("sourceTypeIndex", 0);
    OutputTableCells::guardWheel(box);
    setCellWidget(rowCount() - 1, 1, box);
}

QComboBox *NDITableBaseline::contentBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 1)); }
QComboBox *NDITableBaseline::selectionBox(int row) const { return qobject_cast<QComboBox *>(cellWidget(row, 2)); }
// Shares column 2 with selectionBox; the cast gives null when the cell is empty or holds the other
// kind of widget, which is how editNDISource tells them apart.
QPushButton *NDITableBaseline::participantButton(int row) const {
    return qobject_cast<QPushButton *>(cellWidget(row, 2));
}

QPushButton *NDITableBaseline::placeParticipantButton(int row) {
    auto *button = new QPushButton(QStringLiteral("Select Participant"));
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
    setCellWidget(row, 2, button);
    return button;
}

QComboBox *NDITableBaseline::placeSelectionBox(int row, int content) {
    QComboBox *box = nullptr;
    if (content == Gallery)
        box = OutputTableCells::makeNumberedBox(QStringLiteral("galleryPage"), QStringLiteral("Gallery Page "), 100);
    else if (content == Screenshare)
        box =
            OutputTableCells::makeNumberedBox(QStringLiteral("activeScreenshare"), QStringLiteral("Screenshare "), 12);
    else
        box = OutputTableCells::makeNumberedBox(QStringLiteral("pinGroup"), QStringLiteral("PinGroup "), 4);
    // The table takes ownership of the box and deletes the widget that was in the cell.
    setCellWidget(row, 2, box);
    return box;
}

int NDITableBaseline::channelStatus(int channel) const {
    for (const auto &s : m_pinned)
        if (s.ndiIndex == channel) return 2;
    return 0;
}

void NDITableBaseline::addStatusWidget(int row) {
    showStatus(this, row, 0, channelStatus(row + 1) == 2 ? OutputTableCells::activeStatusText() : QString());
}

void NDITableBaseline::updateAllChannelStatus() {
    for (int r = 0; r < rowCount(); ++r)
        addStatusWidget(r);
}

void NDITableBaseline::editNDISource(const KRCSDK::NDIPinnedSource &source) {
    const int row = source.ndiIndex - 1;
    QComboBox *box = contentBox(row);
    if (!box) return;
    // Setting the index below would otherwise emit the box's change signals as if a user had
    // chosen it.
    const QSignalBlocker blockContent(box);
    const QComboBox *current = selectionBox(row);
    const QString role = current ? current->property("role").toString() : QString();
    int index = Off;
    auto selectNumber = [&](int content, const char *wantedRole) {
        QComboBox *selection = selectionBox(row);
        // A box of the same role is reused and only its number changes; a box of another role, or
        // a button, is replaced.
        if (!selection || role != QLatin1String(wantedRole)) selection = placeSelectionBox(row, content);
        const QSignalBlocker blockSelection(selection);
        // Numbers start at 1 and box entries at 0: number 3 selects entry 2, and 0 gives -1, which
        // selects nothing.
        selection->setCurrentIndex(source.sourceTypeIndex - 1);
        index = content;
    };
    if (source.type == KRCSDK::NDISourceTypeNone) {
        removeCellWidget(row, 2);
        removeCellWidget(row, 0);
    } else {
        addStatusWidget(row);
        switch (source.type) {
        case KRCSDK::NDISourceTypeActiveSpeaker:
            removeCellWidget(row, 2);
            index = ActiveSpeaker;
            break;
        case KRCSDK::NDISourceTypeUser: {
            QPushButton *button = participantButton(row);
            if (!button) {
                removeCellWidget(row, 2);
                removeCellWidget(row, 0);
                button = placeParticipantButton(row);
            }
            const QString name = ParticipantItemRows::participantName(m_participants, source.sourceID);
            // When no name is found, the button keeps the text it has.
            if (!name.isEmpty()) button->setText(name);
            index = Participant;
            break;
        }
        case KRCSDK::NDISourceTypeShare:
            selectNumber(Screenshare, "activeScreenshare");
            break;
        case KRCSDK::NDISourceTypePinGroup:
            selectNumber(PinGroup, "pinGroup");
            break;
        case KRCSDK::NDISourceTypeSpotlightGroup:
            removeCellWidget(row, 2);
            index = Spotlight;
            break;
        case KRCSDK::NDISourceTypeGallery:
            selectNumber(Gallery, "galleryPage");
            break;
        default:
            // An index of -1 leaves the content box with no choice selected.
            index = -1;
            break;
        }
    }
    box->setCurrentIndex(index);
    box->setProperty("sourceID", source.sourceID);
    box->setProperty("sourceType", source.type);
    box->setProperty("sourceTypeIndex", source.sourceTypeIndex);
}

void NDITableBaseline::processNDIEvents(int channelCount, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    // Stored before any row is edited, because channelStatus looks channels up in this list.
    m_pinned = sources;
    // Rows leave and join at the end, so the remaining ones keep their channel numbers.
    while (rowCount() > channelCount)
        removeRow(rowCount() - 1);
    while (rowCount() < channelCount)
        appendRow();
    for (const auto &source : sources)
        if (source.ndiIndex >= 1 && source.ndiIndex <= rowCount()) editNDISource(source);
}
