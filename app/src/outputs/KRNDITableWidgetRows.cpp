// The NDI table's rows: each row's widgets, made, kept and given their values from the model's channel.

#include "outputs/KRNDITableWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "outputs/NDIOutputsModel.h"
#include "outputs/OutputTableCells.h"

namespace {
constexpr int kChoiceIconSize = 16;

using NDI = NDIOutputsModel;

// The selection box of a content choice: its "role", the text before each number and the slot its choice goes to.
struct SelectionKind {
    const char *role;
    const char *prefix;
    void (KRNDITableWidget::*slot)(int);
};

const QString &keptStatusText() {
    static const QString text = QStringLiteral("<span style='color: #686F79; font-size: 16px;'>Ready<span>");
    return text;
}

// A status the room has not given (a request on its way, a refusal) in the type of the room's own.
QString requestStatusHtml(const QString &colour, const QString &text) {
    return QStringLiteral("<span style='color: %1; font-size: 16px;'>%2<span>").arg(colour, text.toHtmlEscaped());
}

// The participant's button. Its text is the participant's whole name; a name wider than the button is drawn elided
// in its middle, so that two long names that start alike still look different (the tooltip reads it whole).
class ParticipantNameButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        option.text = fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, contents.width() - 8));
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

// A cell's widget is taken out of the table and deleted once the event loop comes back to it: the widget may be the
// one whose signal is being handled.
void dropCellWidget(QTableWidget *table, int row, int column) {
    QPointer<QWidget> widget = table->cellWidget(row, column);
    if (!widget) return;
    table->removeCellWidget(row, column);
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
}
} // namespace

// ---- Rows and their widgets -----------------------------------------------------------------------------------

QComboBox *KRNDITableWidget::contentBox(int row) const {
    return qobject_cast<QComboBox *>(cellWidget(row, NDI::ContentColumn));
}

QComboBox *KRNDITableWidget::selectionBox(int row) const {
    return qobject_cast<QComboBox *>(cellWidget(row, NDI::SelectionColumn));
}

QPushButton *KRNDITableWidget::participantButton(int row) const {
    return qobject_cast<QPushButton *>(cellWidget(row, NDI::SelectionColumn));
}

void KRNDITableWidget::insertRows(int first, int last) {
    for (int row = first; row <= last; ++row) {
        insertRow(row);
        auto *box = new QComboBox();
        box->setIconSize(QSize(kChoiceIconSize, kChoiceIconSize));
        for (int c = 0; c < NDI::ChoiceCount; ++c) {
            box->addItem(NDI::icon(c), NDI::choiceText(c));
            if (NDI::choiceOnlyInMeeting(c))
                box->setItemData(c, QStringLiteral("Only available in meeting"), Qt::ToolTipRole);
        }
        box->setProperty("sourceIndex", row + 1);
        box->setProperty("sourceType", 0);
        box->setProperty("sourceID", 0);
        box->setProperty("sourceTypeIndex", 0);
        OutputTableCells::guardWheel(box);
        connect(box, &QComboBox::currentIndexChanged, this, &KRNDITableWidget::onOutputTypeChanged);
        setCellWidget(row, NDI::ContentColumn, box);
    }
    m_tabsDirty = true;
    drawRows(first, last);
}

void KRNDITableWidget::removeRows(int first, int last) {
    for (int row = last; row >= first; --row) {
        if (row >= rowCount()) continue;
        for (int column = 0; column < NDI::ColumnCount; ++column)
            dropCellWidget(this, row, column);
        removeRow(row);
    }
}

void KRNDITableWidget::redrawAll() {
    const int rows = m_model->rowCount();
    if (rowCount() > rows) removeRows(rows, rowCount() - 1);
    if (rowCount() < rows) insertRows(rowCount(), rows - 1);
    drawRows(0, rowCount() - 1);
}

void KRNDITableWidget::drawRows(int first, int last, bool status) {
    first = std::max(first, 0);
    last = std::min({last, rowCount() - 1, m_model->rowCount() - 1});
    for (int row = first; row <= last; ++row)
        drawRow(row, status);
    if (m_tabsDirty) orderTabs();
}

KRNDITableWidget::RowLook KRNDITableWidget::lookOf(int row) const {
    const QModelIndex first = m_model->index(row, NDI::StatusColumn);
    const QModelIndex selection = m_model->index(row, NDI::SelectionColumn);
    RowLook look;
    look.choice = first.data(NDI::ChoiceRole).toInt();
    look.sourceType = first.data(NDI::SourceTypeRole).toInt();
    look.sourceId = first.data(NDI::SourceIdRole).toInt();
    look.number = first.data(NDI::NumberRole).toInt();
    look.selection = selection.data().toString();
    look.selectionTip = selection.data(Qt::ToolTipRole).toString();
    look.next = first.data(NDI::NextAutoAssignRole).toBool();
    // What the room reports of the channel, unless a request of the operator's is waiting for the room's answer or
    // the room refused it: then that, in the status's colour, and a refusal read whole in the tooltip.
    const QString text = first.data().toString();
    switch (first.data(NDI::StateRole).toInt()) {
    case NDI::Pending:
        look.status = requestStatusHtml(QStringLiteral("#0E72ED"), text);
        break;
    case NDI::Refused:
        look.status = requestStatusHtml(QStringLiteral("#DA1639"), text);
        break;
    default:
        if (first.data(NDI::LiveRole).toInt() == NDI::Live)
            look.status = OutputTableCells::activeStatusText();
        else if (first.data(NDI::LiveRole).toInt() == NDI::Kept)
            look.status = keptStatusText();
        break;
    }
    look.statusTip = first.data(Qt::ToolTipRole).toString();
    return look;
}

// The row's widgets show what the model holds for its channel. Every change is made with the boxes' signals blocked:
// nothing drawn goes back to the room. The content box stays, a participant button or selection box whose kind the
// row still needs is kept and given its values, and the status cell shows the row's status.
void KRNDITableWidget::drawRow(int row, bool status) {
    QComboBox *content = contentBox(row);
    if (!content) return;
    const RowLook look = lookOf(row);

    {
        const QSignalBlocker block(content);
        content->setCurrentIndex(look.choice);
        content->setProperty("sourceIndex", m_model->index(row, 0).data(NDI::ChannelRole).toInt());
        content->setProperty("sourceType", look.sourceType);
        content->setProperty("sourceID", look.sourceId);
        content->setProperty("sourceTypeIndex", look.number);
    }

    if (look.choice == NDI::Participant) {
        QPushButton *button = participantButton(row);
        if (!button) button = placeParticipantButton(row);
        button->setText(look.selection);
        button->setToolTip(look.selectionTip);
    } else if (NDI::selectionCount(look.choice) > 0) {
        QComboBox *box = placeSelectionBox(row, look.choice);
        const QSignalBlocker block(box);
        box->setCurrentIndex(look.number >= 1 && look.number <= box->count() ? look.number - 1 : -1);
    } else {
        dropCellWidget(this, row, NDI::SelectionColumn);
    }

    if (status) showStatus(row, look);

    if (look.next && !qobject_cast<QLabel *>(cellWidget(row, NDI::AutoAssignColumn)))
        setCellWidget(row, NDI::AutoAssignColumn, OutputTableCells::makeAutoAssignIcon());
    else if (!look.next)
        dropCellWidget(this, row, NDI::AutoAssignColumn);
    OutputTableCells::nameControls(
        this, row, QStringLiteral("NDI channel %1").arg(m_model->index(row, 0).data(NDI::ChannelRole).toInt()));
}

QPushButton *KRNDITableWidget::placeParticipantButton(int row) {
    dropCellWidget(this, row, NDI::SelectionColumn);
    auto *button = new ParticipantNameButton(QStringLiteral("Select Participant"));
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
    connect(button, &QPushButton::pressed, this, &KRNDITableWidget::onParticipantsButtonClicked);
    setCellWidget(row, NDI::SelectionColumn, button);
    m_tabsDirty = true;
    return button;
}

// The row's selection box for the choice: the one it has when it is of that kind, else a new one with nothing chosen.
QComboBox *KRNDITableWidget::placeSelectionBox(int row, int choice) {
    static const SelectionKind gallery{"galleryPage", "Gallery Page ",
                                       &KRNDITableWidget::onGalleryPageSelectionChanged};
    static const SelectionKind share{"activeScreenshare", "Screenshare ",
                                     &KRNDITableWidget::onScreenshareSelectionChanged};
    static const SelectionKind pinGroup{"pinGroup", "PinGroup ", &KRNDITableWidget::onPingroupSelectionChanged};
    const SelectionKind &kind = choice == NDI::GalleryView ? gallery : choice == NDI::Screenshare ? share : pinGroup;
    if (QComboBox *box = selectionBox(row); box && box->property("role").toString() == QLatin1String(kind.role))
        return box;
    dropCellWidget(this, row, NDI::SelectionColumn);
    QComboBox *box = OutputTableCells::makeNumberedBox(QLatin1String(kind.role), QLatin1String(kind.prefix),
                                                       NDI::selectionCount(choice));
    connect(box, &QComboBox::currentIndexChanged, this, kind.slot);
    setCellWidget(row, NDI::SelectionColumn, box);
    m_tabsDirty = true;
    return box;
}

// An "Off" row with no status to show has no status cell of its own; one a status refresh gave it stays, empty.
void KRNDITableWidget::showStatus(int row, const RowLook &look) {
    if (look.choice == NDI::Off && look.status.isEmpty() && !cellWidget(row, NDI::StatusColumn)) return;
    placeStatusCell(row, look.status, look.statusTip);
}

// The row's status cell shows the text: the cell it has is kept and given the text and tooltip where they differ, so
// that a report that changes one row's status (or none) rebuilds no widget and tells a screen reader only of the
// label that changed; a row without a status cell gets a new one.
void KRNDITableWidget::placeStatusCell(int row, const QString &html, const QString &tip) {
    if (QWidget *held = cellWidget(row, NDI::StatusColumn)) {
        if (auto *shown = held->findChild<QLabel *>(QStringLiteral("statusLabel"))) {
            if (shown->text() != html) shown->setText(html);
            if (shown->toolTip() != tip) shown->setToolTip(tip);
            return;
        }
    }
    dropCellWidget(this, row, NDI::StatusColumn);
    QWidget *cell = OutputTableCells::makeStatusCell(html);
    // The label takes the cell's width.
    cell->layout()->setContentsMargins(8, 0, 8, 0);
    auto *label = cell->findChild<QLabel *>(QStringLiteral("statusLabel"));
    // A refusal longer than a narrowed column takes a second line of the row.
    label->setWordWrap(true);
    label->setToolTip(tip);
    setCellWidget(row, NDI::StatusColumn, cell);
}

void KRNDITableWidget::orderTabs() {
    m_tabsDirty = false;
    QWidget *previous = nullptr;
    for (int row = 0; row < rowCount(); ++row)
        for (int column : {int(NDI::ContentColumn), int(NDI::SelectionColumn)}) {
            QWidget *control = cellWidget(row, column);
            if (!control || control->focusPolicy() == Qt::NoFocus) continue;
            if (previous) QWidget::setTabOrder(previous, control);
            previous = control;
        }
}

int KRNDITableWidget::rowAt(const QWidget *cell) {
    if (!cell) return -1;
    // A widget placed since the last layout is put in its cell first.
    executeDelayedItemsLayout();
    const QModelIndex index = indexAt(cell->pos());
    return index.isValid() ? index.row() : -1;
}
