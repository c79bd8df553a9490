/*
 * Draws the table's cells from the model's roles and makes a real control only when an editor is
 * opened. hasControl decides for both paths which cells have one, and controlRect places both, so
 * an open control lies where its picture was. The view calls createEditor, then the geometry and
 * data methods; nothing here writes to the model, and the editors are handed out through
 * editorCreated. Controls and text alike are painted through ControlLook's kept pictures.
 */
#include "outputs/DanteItemDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "outputs/DanteOutputsModel.h"
#include "outputs/OutputTableCells.h"

namespace {
using DM = DanteOutputsModel;

// The content choices' icons, by content (Off first): Off and Mixed Audio have none, and take a blank one so that the
// texts line up.
const QIcon &contentIcon(int content) {
    // Built on the first call rather than at program start, since a QPixmap needs the application
    // object to exist. The order must follow the content values, because a content's place in the
    // list is its value less kOff.
    static const QList<QIcon> icons = [] {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QList<QIcon>{QIcon(blank), QIcon(QStringLiteral("://icons/png/team-outline.png")), QIcon(blank),
                            QIcon(QStringLiteral("://icons/png/screenshare-outline.png"))};
    }();
    // A value outside the list takes the nearest end: below kOff the blank icon, past the end the
    // screenshare one.
    return icons.at(std::clamp(content - DM::kOff, 0, int(icons.size()) - 1));
}

} // namespace

DanteItemDelegate::DanteItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

DanteItemDelegate::~DanteItemDelegate() = default;

bool DanteItemDelegate::hasControl(const QModelIndex &index) {
    if (!index.isValid()) return false;
    const int content = index.data(DM::ContentRole).toInt();
    switch (index.column()) {
    case DM::ColContent:
        return true;
    case DM::ColSelection:
        return content == DM::kUserAudio;
    case DM::ColSignal:
        return content != DM::kOff;
    default:
        return false;
    }
}

bool DanteItemDelegate::controlEnabled(const QModelIndex &index) const {
    return m_enabled && !index.data(DM::ReservedRole).toBool();
}

QRect DanteItemDelegate::controlRect(const QRect &cell) {
    // Controls of the usual height, centred in the row, with room around them.
    const int height = std::min(cell.height() - 8, 34);
    // A cell 120 x 44 gets a control 110 x 34, 5 below its top; a cell 30 high gets one 22 high, 4
    // below. setTop moves only the top edge and so changes the height, which is why setHeight
    // comes after it.
    QRect r = cell.adjusted(4, 0, -6, 0);
    r.setTop(cell.top() + (cell.height() - height) / 2);
    r.setHeight(height);
    return r;
}

QRect DanteItemDelegate::controlRect(const QModelIndex &, const QRect &cell) { return controlRect(cell); }

QWidget *DanteItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const {
    if (!hasControl(index)) return nullptr;
    auto *self = const_cast<DanteItemDelegate *>(this);
    QWidget *editor = nullptr;
    if (index.column() == DM::ColSelection) {
        auto *button = new QPushButton(parent);
        ControlLook::dressAsParticipantButton(button);
        editor = button;
    } else {
        // The callback holds a plain pointer to the delegate, so the delegate must outlive the
        // box.
        auto *box =
            new OutputTableCells::PopupComboBox(parent, [self](QWidget *closing) { emit self->popupClosed(closing); });
        if (index.column() == DM::ColContent) {
            box->setIconSize(QSize(16, 16));
            // Each item carries its value as data, and setEditorData finds it by that value, not
            // by its position.
            for (int content : {DM::kOff, DM::kUserAudio, DM::kMixedAudio, DM::kShareAudio})
                box->addItem(contentIcon(content), DM::contentText(content), content);
        } else {
            for (int s = 0; s <= 2; ++s)
                box->addItem(DM::signalText(s), s);
        }
        OutputTableCells::guardWheel(box);
        editor = box;
    }
    // Copies for whoever reads them; the model holds the truth.
    editor->setProperty("row", index.row());
    editor->setToolTip(index.data(Qt::ToolTipRole).toString());
    // The editor has no data from the model yet: the view calls setEditorData after this method
    // returns. A receiver can connect to the editor here but can't read the cell's choice from it.
    emit self->editorCreated(editor, index);
    return editor;
}

void DanteItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    const bool enabled = controlEnabled(index);
    if (editor->isEnabled() != enabled) editor->setEnabled(enabled);
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        const int role = index.column() == DM::ColContent ? DM::ContentRole : DM::SignalRole;
        // A value that no item carries gives -1, which becomes the first item: Off or Mono.
        const int item = std::max(box->findData(index.data(role)), 0);
        if (box->currentIndex() != item) {
            // Without the block, a value coming from the model would be announced as a change of
            // the box and could be taken for the operator's choice.
            const QSignalBlocker block(box);
            box->setCurrentIndex(item);
        }
    } else if (auto *button = qobject_cast<QPushButton *>(editor)) {
        const QString text = index.data().toString();
        if (button->text() != text) button->setText(text);
        button->setProperty("userId", index.data(DM::UserIdRole).toInt());
    }
}

void DanteItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const {
    editor->setGeometry(controlRect(index, option.rect));
}

void DanteItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const int column = index.column();
    if (column == DM::ColAutoAssign) {
        // The mark of the channel automatic assignment fills next, beside the participant's button.
        if (index.data(DM::NextAutoRole).toBool()) OutputTableCells::paintAutoAssignMark(painter, option.rect);
        OutputTableCells::paintFocusFrame(painter, option, QRect());
        return;
    }
    if (column == DM::ColContent || column == DM::ColSelection || column == DM::ColSignal) {
        const bool control = hasControl(index);
        // A cell whose control is open shows the control itself.
        const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
        if (control && !(view && view->indexWidget(index))) paintControl(painter, option, index);
        OutputTableCells::paintFocusFrame(painter, option, control ? controlRect(index, option.rect) : QRect());
        return;
    }
    paintText(painter, option, index);
    OutputTableCells::paintFocusFrame(painter, option, QRect());
}

void DanteItemDelegate::paintControl(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const {
    const QRect rect = controlRect(index, option.rect);
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool enabled = controlEnabled(index);
    // The persistent index follows its row when rows move and turns invalid on a model reset,
    // after which no cell is drawn as hovered.
    const bool hovered = index == m_hovered;
    if (index.column() == DM::ColSelection) return m_look.paintButton(painter, rect, text, enabled, hovered);
    const int content = index.data(DM::ContentRole).toInt();
    const bool withIcon = index.column() == DM::ColContent;
    // In the signal column the icon is null and paintComboBox drops its key, so "Mono" in the same
    // size and state shares one picture whatever the channel's content.
    m_look.paintComboBox(painter, rect, text, withIcon ? contentIcon(content) : QIcon(),
                         QStringLiteral("dante-content-%1").arg(content), enabled, hovered);
}

void DanteItemDelegate::paintText(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const {
    // The name and the status are laid out once for each text they show and kept, as the controls are.
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // The column is in the key because the status has its own font size, the colour because the
    // model may colour the same text differently.
    const QString key = QStringLiteral("dante-text|%1|%2|%3")
                            .arg(index.column())
                            .arg(foreground.isValid() ? foreground.value<QBrush>().color().name() : QString())
                            .arg(text);
    ControlLook::paintCached(painter, option.rect, key, [&](QPainter *p, const QRect &local) {
        QStyleOptionViewItem opt = option;
        opt.rect = local;
        opt.state &= ~QStyle::State_HasFocus; // the kept picture is the same with the focus on the cell or not
        QStyledItemDelegate::paint(p, opt, index);
    });
}

void DanteItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
    // The base class may set the option's font from the model, so the status size is set after it
    // or could be overwritten.
    QStyledItemDelegate::initStyleOption(option, index);
    // The status reads as the other output tables' status does.
    if (index.column() == DM::ColStatus) option->font.setPixelSize(16);
}
