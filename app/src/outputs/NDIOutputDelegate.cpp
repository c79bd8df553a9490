/*
 * Paints NDI output cells to look like closed controls and supplies a real combo box only while a
 * cell is edited. Painting reads the model's roles, and controlRect places both the drawn control
 * and the live editor, so the two coincide. An edit runs from createEditor through setEditorData
 * to the user's choice, which commits through setModelData and closes the editor at once. Closing
 * the list without a choice closes the editor as well, leaving the model unchanged.
 */
#include "outputs/NDIOutputDelegate.h"

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include "outputs/NDIOutputsModel.h"
#include "outputs/OutputTableCells.h"

namespace {
const QColor kBorder(0xC8, 0xCD, 0xD3);
const QColor kText(0x29, 0x2B, 0x2E);
const QColor kPlaceholder(0x72, 0x72, 0x7B);
constexpr int kIconSize = 16;

// The icon is created at the first paint, when the application is running, and shared by all later
// ones.
const QIcon &chevron() {
    static const QIcon icon(QStringLiteral(":/icons/chevron-down.svg"));
    return icon;
}

void drawFrame(QPainter *p, const QRect &r) {
    QPainterPath path;
    // The half-pixel inset centres the 1-pixel pen inside the edge: for a width of 100 the path
    // runs from 0.5 to 99.5 and the stroke covers 0 to 100, so the border stays sharp and within
    // the rectangle.
    path.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p->setPen(QPen(kBorder, 1));
    p->setBrush(Qt::white);
    p->drawPath(path);
}

// A closed combo box: frame, optional icon, text and the chevron.
void drawBox(QPainter *p, const QRect &r, const QIcon &icon, const QString &text, const QFont &font) {
    drawFrame(p, r);
    int x = r.left() + 10;
    if (!icon.isNull()) {
        icon.paint(p, QRect(x, r.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize));
        // Text starts 10 pixels from the left without an icon and 34 with one (10 + 16 + 8).
        x += kIconSize + 8;
    }
    const QRect arrow(r.right() - 22, r.center().y() - 5, 12, 12);
    chevron().paint(p, arrow);
    // The text ends 6 pixels before the chevron. In a box 200 wide at x 0, right() is 199, the
    // chevron starts at 177, and with an icon 177 - 6 - 34 leaves 137 pixels for the text.
    const QRect textRect(x, r.top(), arrow.left() - 6 - x, r.height());
    p->setFont(font);
    p->setPen(kText);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
}

// The font is taken by value because its weight is changed here; the caller's font stays as it
// was.
void drawButton(QPainter *p, const QRect &r, const QString &text, bool placeholder, QFont font) {
    drawFrame(p, r);
    font.setWeight(QFont::DemiBold);
    p->setFont(font);
    p->setPen(placeholder ? kPlaceholder : kText);
    const QRect textRect = r.adjusted(12, 0, -12, 0);
    // A person's name is elided in the middle: two long names that start alike still differ.
    p->drawText(textRect, Qt::AlignCenter, QFontMetrics(font).elidedText(text, Qt::ElideMiddle, textRect.width()));
}

// The commit has to come first: the view answers it by calling setModelData, which still reads the
// box, and closing then gives the box up. The cast is needed because createEditor is const and the
// signals are not.
void commitAndClose(const NDIOutputDelegate *delegate, QComboBox *box) {
    auto *d = const_cast<NDIOutputDelegate *>(delegate);
    emit d->commitData(box);
    emit d->closeEditor(box, QAbstractItemDelegate::NoHint);
}
} // namespace

NDIOutputDelegate::NDIOutputDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// The margins leave a control 34 high in a cell of 50, the least height sizeHint asks for.
QRect NDIOutputDelegate::controlRect(const QRect &cell) { return cell.adjusted(6, 8, -6, -8); }

void NDIOutputDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    // Render hint, pen, brush and font are all changed below, so the state is saved here and
    // restored at the end; there must be no return in between.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int choice = index.data(NDIOutputsModel::ChoiceRole).toInt();
    const QString text = index.data(Qt::DisplayRole).toString();
    switch (index.column()) {
    case NDIOutputsModel::StatusColumn: {
        QFont font = option.font;
        font.setPixelSize(16);
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        const QRect r = option.rect.adjusted(10, 2, -6, -2);
        // In the type of the other tables' status; a refusal too long for the cell is elided and read whole in the
        // tooltip.
        painter->setFont(font);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, r.width()));
        break;
    }
    case NDIOutputsModel::ContentColumn:
        drawBox(painter, controlRect(option.rect), index.data(Qt::DecorationRole).value<QIcon>(), text, option.font);
        break;
    case NDIOutputsModel::SelectionColumn: {
        const QRect r = controlRect(option.rect);
        // A participant channel with source id 0 has no one chosen, and its text is drawn in the
        // placeholder colour. A choice with neither a participant nor numbered selections leaves
        // the cell blank.
        if (choice == NDIOutputsModel::Participant)
            drawButton(painter, r, text, index.data(NDIOutputsModel::SourceIdRole).toInt() == 0, option.font);
        else if (NDIOutputsModel::selectionCount(choice) > 0)
            drawBox(painter, r, QIcon(), text, option.font);
        break;
    }
    case NDIOutputsModel::AutoAssignColumn:
        // The marker of the next channel automatic assignment fills, beside its participant's button.
        if (index.data(NDIOutputsModel::NextAutoAssignRole).toBool())
            OutputTableCells::paintAutoAssignMark(painter, option.rect);
        break;
    default:
        break;
    }
    // Must match the cases above in which a control is drawn: the focus frame gets the control's
    // rectangle for those cells and an empty one for the rest.
    const bool control = index.column() == NDIOutputsModel::ContentColumn ||
                         (index.column() == NDIOutputsModel::SelectionColumn &&
                          (choice == NDIOutputsModel::Participant || NDIOutputsModel::selectionCount(choice) > 0));
    OutputTableCells::paintFocusFrame(painter, option, control ? controlRect(option.rect) : QRect());
    painter->restore();
}

QSize NDIOutputDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), 50));
    return s;
}

QWidget *NDIOutputDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const {
    QComboBox *box = nullptr;
    // A list closed without a choice (Escape, a click beside it) closes the editor too: the cell is drawn from the
    // model again and the keys go back to the table.
    // After the list has closed: a choice it made is taken first.
    const auto closed = [self = const_cast<NDIOutputDelegate *>(this)](QWidget *editor) {
        // The zero timer lets the event in progress finish first. By then a choice may have closed
        // the editor: the guarded pointer is null if it was deleted, and the visibility test skips
        // one that is hidden but not yet deleted. With the delegate as context, the call is
        // dropped if the delegate is gone.
        QTimer::singleShot(0, self, [self, editor = QPointer<QWidget>(editor)] {
            if (editor && editor->isVisible()) emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
        });
    };
    if (index.column() == NDIOutputsModel::ContentColumn) {
        box = new OutputTableCells::PopupComboBox(parent, closed);
        box->setIconSize(QSize(kIconSize, kIconSize));
        for (int c = 0; c < NDIOutputsModel::ChoiceCount; ++c) {
            box->addItem(NDIOutputsModel::icon(c), NDIOutputsModel::choiceText(c));
            if (NDIOutputsModel::choiceOnlyInMeeting(c))
                box->setItemData(c, QStringLiteral("Only available in meeting"), Qt::ToolTipRole);
        }
        OutputTableCells::guardWheel(box);
    } else if (index.column() == NDIOutputsModel::SelectionColumn) {
        const int choice = index.data(NDIOutputsModel::ChoiceRole).toInt();
        const int count = NDIOutputsModel::selectionCount(choice);
        // A choice without numbered selections gets no editor.
        if (count == 0) return nullptr;
        // Cuts the number off the first entry's text, so "Gallery Page 1" would leave "Gallery
        // Page ". It relies on that text ending in the single digit 1.
        const QString prefix = NDIOutputsModel::selectionText(choice, 1).chopped(1);
        // Indexed by the content choice, so its order must follow the choices: 2, 4 and 6 carry a
        // role, and a new choice with numbered selections needs an entry at its own index.
        static const char *const kRoles[] = {"", "", "galleryPage", "", "activeScreenshare", "", "pinGroup"};
        box = OutputTableCells::makeNumberedBox(QLatin1String(kRoles[choice]), prefix, count, parent, closed);
    }
    if (!box) return nullptr;
    box->setObjectName(QStringLiteral("ndiCellEditor"));
    // Connected only after the box is filled, because the first item added moves the current index
    // from -1 to 0, which would commit and close the editor before it is shown.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { commitAndClose(this, box); });
    return box;
}

void NDIOutputDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) return;
    // Without the block, loading the model's value would count as a choice and close the editor.
    const QSignalBlocker block(box);
    // Content choices are box indexes already, while selection numbers count from 1: number 3
    // selects index 2, and 0 gives -1, nothing chosen.
    if (index.column() == NDIOutputsModel::ContentColumn)
        box->setCurrentIndex(index.data(NDIOutputsModel::ChoiceRole).toInt());
    else
        box->setCurrentIndex(index.data(NDIOutputsModel::NumberRole).toInt() - 1);
}

void NDIOutputDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    auto *box = qobject_cast<QComboBox *>(editor);
    // With nothing selected the model is left alone. The value written is the box index counted
    // from 0, in the selection column too, where setEditorData had subtracted 1 from the number.
    if (box && box->currentIndex() >= 0) model->setData(index, box->currentIndex(), Qt::EditRole);
}

void NDIOutputDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const {
    editor->setGeometry(controlRect(option.rect));
}
