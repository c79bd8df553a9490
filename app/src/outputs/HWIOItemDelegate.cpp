#include "outputs/HWIOItemDelegate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

#include "outputs/HWIOOutputsModel.h"
#include "outputs/OutputTableCells.h"

namespace {
using HwioModel = HWIOOutputsModel;
const char *const kKindProperty = "editorKind";

// The content choices' icons, one per choice so that every text starts at the same place: Off and Test Signal have
// none and take a blank one.
const QList<QIcon> &contentIcons() {
    static const QList<QIcon> icons = [] {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QList<QIcon>{QIcon(blank),
                            QIcon(QStringLiteral("://icons/png/team-outline.png")),
                            QIcon(QStringLiteral("://icons/png/gallery.png")),
                            QIcon(QStringLiteral("://icons/png/speaker-outline.png")),
                            QIcon(QStringLiteral("://icons/png/screenshare-outline.png")),
                            QIcon(QStringLiteral("://icons/png/spotlight-outline.png")),
                            QIcon(blank),
                            QIcon(QStringLiteral("://icons/png/pin-outline.png"))};
    }();
    return icons;
}

const char *const kChoicesProperty = "choices";

// The model hands the same list for the same choices, so most comparisons end at the list's data.
bool sameItems(const QComboBox *box, const QStringList &choices) {
    return box->property(kChoicesProperty).toStringList() == choices;
}
void lookLikeParticipantButton(QPushButton *button) {
    button->setProperty(kKindProperty, QStringLiteral("participant"));
    ControlLook::dressAsParticipantButton(button);
}
} // namespace

HWIOItemDelegate::HWIOItemDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

HWIOItemDelegate::~HWIOItemDelegate() = default;

QRect HWIOItemDelegate::controlRect(const QRect &cell, int preferredHeight) {
    // On the row's centre line, at the control's own height, with a small gap to the next cell.
    QRect rect = cell.adjusted(4, 0, -4, 0);
    const int height = std::min(rect.height() - 8, std::max(preferredHeight, 30));
    rect.setTop(cell.top() + (cell.height() - height) / 2);
    rect.setHeight(height);
    return rect;
}

void HWIOItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const QString kind = index.data(HwioModel::EditorKindRole).toString();
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // A cell whose control is open shows the control itself.
    if (view && view->indexWidget(index)) return QStyledItemDelegate::paint(painter, option, index);
    if (index.column() == HwioModel::COL_AUTOASSIGN) {
        // The marker of the next channel automatic assignment fills, beside its participant's button.
        if (index.data(HwioModel::NextAutoAssignRole).toBool()) {
            painter->save();
            OutputTableCells::paintAutoAssignMark(painter, option.rect);
            painter->restore();
        }
        OutputTableCells::paintFocusFrame(painter, option, QRect());
        return;
    }
    if (kind.isEmpty()) {
        // A text cell (name, status) is laid out once for each text it shows and kept, as the controls are.
        const QString text = index.data(Qt::DisplayRole).toString();
        OutputTableCells::paintFocusFrame(painter, option, QRect());
        if (text.isEmpty()) return;
        const QString key = QStringLiteral("hwio-text|%1|%2|%3")
                                .arg(index.column())
                                .arg(index.data(HwioModel::StateRole).toInt())
                                .arg(text);
        ControlLook::paintCached(painter, option.rect, key, [&](QPainter *p, const QRect &local) {
            QStyleOptionViewItem opt = option;
            opt.rect = local;
            opt.state &= ~QStyle::State_HasFocus; // the kept picture is the same with the focus on the cell or not
            QStyledItemDelegate::paint(p, opt, index);
        });
        OutputTableCells::paintFocusFrame(painter, option, QRect());
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (kind == QLatin1String("participant")) {
        const QRect control = controlRect(option.rect, m_look.buttonHeight());
        m_look.paintButton(painter, control, text, true);
        return OutputTableCells::paintFocusFrame(painter, option, control);
    }
    const int icon = index.column() == HwioModel::COL_CONTENT ? index.data(HwioModel::ChoiceRole).toInt() : -1;
    const bool withIcon = icon >= 0 && icon < contentIcons().size();
    const QRect control = controlRect(option.rect, m_look.comboHeight());
    m_look.paintComboBox(painter, control, text, withIcon ? contentIcons().at(icon) : QIcon(),
                         QStringLiteral("hwio-content-%1").arg(icon), true);
    OutputTableCells::paintFocusFrame(painter, option, control);
}

QString HWIOItemDelegate::kindOf(const QWidget *editor) {
    return editor ? editor->property(kKindProperty).toString() : QString();
}

QWidget *HWIOItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const {
    const QString kind = index.data(HwioModel::EditorKindRole).toString();
    if (kind.isEmpty()) return nullptr;
    auto *self = const_cast<HWIOItemDelegate *>(this);
    if (kind == QLatin1String("participant")) {
        auto *button = new QPushButton(parent);
        lookLikeParticipantButton(button);
        const QPersistentModelIndex cell(index);
        connect(button, &QPushButton::pressed, self, [self, cell] {
            if (cell.isValid()) emit self->participantButtonPressed(cell);
        });
        return button;
    }
    auto *box = new OutputTableCells::PopupComboBox(parent, m_popupClosed);
    box->setProperty(kKindProperty, kind);
    if (index.column() == HwioModel::COL_SELECTION) box->setProperty("role", kind);
    box->setIconSize(QSize(16, 16));
    if (index.column() == HwioModel::COL_MODE) box->view()->setTextElideMode(Qt::ElideRight);
    OutputTableCells::guardWheel(box);
    // The operator's choice goes to the model at once; the model's answer redraws the box.
    connect(box, &QComboBox::currentIndexChanged, self, [self, box] { emit self->commitData(box); });
    return box;
}

void HWIOItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    if (auto *button = qobject_cast<QPushButton *>(editor)) {
        button->setText(index.data(Qt::DisplayRole).toString());
        return;
    }
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box) return;
    const QSignalBlocker block(box);
    const QStringList choices = index.data(HwioModel::ChoicesRole).toStringList();
    if (!sameItems(box, choices)) {
        box->setProperty(kChoicesProperty, choices);
        box->clear();
        const bool content = index.column() == HwioModel::COL_CONTENT;
        for (int i = 0; i < choices.size(); ++i)
            content &&i < contentIcons().size() ? box->addItem(contentIcons().at(i), choices.at(i))
                                                : box->addItem(choices.at(i));
    }
    box->setCurrentIndex(index.data(HwioModel::ChoiceRole).toInt());
}

void HWIOItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box || box->currentIndex() < 0) return;
    QVariant value;
    switch (index.column()) {
    case HwioModel::COL_MODE:
    case HwioModel::COL_RESOLUTION:
        value = box->currentText();
        break;
    case HwioModel::COL_SELECTION:
        value = box->currentIndex() + 1;
        break;
    default:
        value = box->currentIndex();
        break;
    }
    // A choice the model does not take leaves the box showing the model's state again.
    if (!model->setData(index, value, Qt::EditRole)) setEditorData(editor, index);
}

void HWIOItemDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const {
    editor->setGeometry(controlRect(option.rect, editor->sizeHint().height()));
}

QSize HWIOItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A control is never narrower than its text with the box's chevron: measured before the room's first meeting,
    // the mode and the audio mix came out too narrow for "Output" and "Mixed".
    constexpr int kMinControlWidth = 120;
    if (!index.data(HwioModel::EditorKindRole).toString().isEmpty())
        size.setWidth(std::max(size.width() + 56, kMinControlWidth));
    return size;
}

void HWIOItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The status reads as the other output tables' status does.
    if (index.column() == HwioModel::COL_STATUS) option->font.setPixelSize(16);
    // A channel's name stays on one line, elided in the middle where it is too long (its tooltip gives it whole):
    // wrapped, it was cut at the cell's edge with no sign that anything was missing.
    if (index.column() == HwioModel::COL_NAME) {
        option->features &= ~QStyleOptionViewItem::WrapText;
        option->textElideMode = Qt::ElideMiddle;
    }
}
