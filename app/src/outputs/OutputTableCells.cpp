/*
 * Builds the small widgets the output tables put in their cells, sizes and titles their columns,
 * and finds participants by user id or GUID. Nothing is kept between calls except the shared texts
 * and the marker pixmap, each made on first use. A look-up asks a ParticipantListModel directly
 * and walks one column of any other model. Both paths must give the same answer, so a change to
 * how an id or GUID matches has to hold for both. A single-row look-up treats an id or GUID on
 * several rows as not found, since no row could be preferred.
 */
#include "outputs/OutputTableCells.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/ParticipantColumns.h"
#include "common/ParticipantListModel.h"
#include "dialogs/ScrollEventFilter.h"
#include "outputs/OutputTableAccessible.h"

// The base class closes the list first, so the callback finds the box with its list already shut.
// The callback may be empty, as it is by default in makeNumberedBox, and is then skipped.
void OutputTableCells::PopupComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (m_closed) m_closed(this);
}

// Only the style option's copy of the text is shortened; text() stays whole for whoever reads it.
// The name gets the contents width less 8 pixels, so contents 100 pixels wide leave 92 for it, and
// a button narrower than 8 pixels gets 0 instead of a negative width.
void OutputTableCells::NameButton::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() - 8;
    option.text = fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(room, 0));
    painter.drawControl(QStyle::CE_PushButton, option);
}

void OutputTableCells::showOnly(QTableView *table) {
    table->setFocusPolicy(Qt::NoFocus);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
}

QWidget *OutputTableCells::firstControl(const QTableWidget *table) {
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            QWidget *w = table->cellWidget(row, column);
            // The policy is tested by its Tab bit, so StrongFocus and WheelFocus count too.
            // isHidden() is true only for a widget hidden explicitly, so controls are found even
            // before the table is first shown. Only the cell's own widget is tested, not what lies
            // inside a container such as a status cell.
            if (w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) return w;
        }
    return nullptr;
}

void OutputTableCells::titleHeader(QHeaderView *header) {
    header->setStyleSheet(QStringLiteral("QHeaderView { font-size: 16px; font-weight: 600; }"));
    // Applies the style sheet now instead of at the first show. statusWidth measures the title in
    // header->font(), which would otherwise still be the font from before.
    header->ensurePolished();
}

// Takes the largest of the header's minimum section size, the marker, each text and the column's
// title, with the padding added to all but the first. A marker of 20 pixels thus asks for at least
// 36. The texts must be plain: markup such as that of activeStatusText would be measured character
// by character.
int OutputTableCells::statusWidth(const QHeaderView *header, int column, const QStringList &texts, int marker) {
    // The cell's margins and the view's grid line beside the text.
    constexpr int kPadding = 16;
    QFont font = header->font();
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    int width = std::max(header->minimumSectionSize(), marker + kPadding);
    for (const QString &text : texts)
        width = std::max(width, metrics.horizontalAdvance(text) + kPadding);
    // A header not yet attached to a model has no title to measure, so the texts and the marker
    // alone decide.
    if (header->model()) {
        const QString title = header->model()->headerData(column, header->orientation()).toString();
        width = std::max(width, QFontMetrics(header->font()).horizontalAdvance(title) + kPadding);
    }
    return width;
}

void OutputTableCells::fixStatusColumn(QHeaderView *header, int column, const QStringList &texts, int marker) {
    // The mode is set before the size, because a stretched or content-sized section would not keep
    // a width given to it. The column must already exist in the header.
    header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->resizeSection(column, statusWidth(header, column, texts, marker));
}

const QString &OutputTableCells::activeStatusText() {
    // U+FE0E after the circle asks for its text form; an emoji form would ignore the span's
    // colour.
    static const QString text = QStringLiteral("<span style='color: #268543; font-size: 16px;'>") + QChar(0x25CF) +
                                QChar(0xFE0E) + QStringLiteral(" Active<span>");
    return text;
}

const QString &OutputTableCells::choosingStatusText() {
    static const QString text = QStringLiteral("Choose a participant");
    return text;
}

QWidget *OutputTableCells::makeStatusCell(const QString &html, QWidget *parent) {
    auto *cell = new QWidget(parent);
    cell->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *layout = new QVBoxLayout(cell);
    auto *label = new QLabel(html, cell);
    // The object name lets the label be found again inside the container, which is what the table
    // holds as its cell widget.
    label->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(label);
    return cell;
}

QLabel *OutputTableCells::makeAutoAssignIcon(QWidget *parent) {
    auto *icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("autoAssignIcon"));
    // A tooltip takes over the style sheet of the widget it belongs to, so it gets a rule of its
    // own here beside the label's transparent background.
    icon->setStyleSheet(QStringLiteral(
        "QLabel {background-color: transparent;} QToolTip {background-color: #ffffff; color: #000000; border: 0px; }"));
    icon->setPixmap(autoAssignMark());
    icon->setToolTip(autoAssignToolTip());
    icon->setAccessibleName(autoAssignCellName());
    return icon;
}

const QPixmap &OutputTableCells::autoAssignMark() {
    // A pixmap needs the GUI application, so this must not be called before that exists. The
    // picture is scaled once and shared by the icons and the column header.
    static const QPixmap mark = QPixmap(QStringLiteral("://icons/png/auto-assign.png"))
                                    .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return mark;
}

const QString &OutputTableCells::autoAssignToolTip() {
    static const QString text = QStringLiteral("Waiting for next available participant for automatic assignment");
    return text;
}

const QString &OutputTableCells::autoAssignColumnName() {
    static const QString text = QStringLiteral("Next for automatic assignment");
    return text;
}

const QString &OutputTableCells::autoAssignCellName() {
    static const QString text = QStringLiteral("Filled next by automatic assignment");
    return text;
}

void OutputTableCells::titleAutoAssignColumn(QTableWidget *table, int column) {
    QTableWidgetItem *header = table->horizontalHeaderItem(column);
    // A table has no header item until one is set. The table owns the new item from here on.
    if (!header) {
        header = new QTableWidgetItem();
        table->setHorizontalHeaderItem(column, header);
    }
    // The name goes into the accessible role, not the display text, so the header shows the icon
    // alone and statusWidth does not count the name as a title.
    header->setData(Qt::AccessibleTextRole, autoAssignColumnName());
    header->setData(Qt::DecorationRole, QIcon(autoAssignMark()));
    header->setToolTip(QStringLiteral("The marked channel is the next that automatic assignment fills"));
}

namespace {
// Whether the Id cell's value is this user id's decimal text, or the number itself.
bool holdsUserId(const QVariant &value, int userId) {
    // Text is compared as text, so "7" matches user 7 but "007" does not. An empty cell matches no
    // id.
    if (value.typeId() == QMetaType::Int) return value.toInt() == userId;
    return value.toString() == QString::number(userId);
}

// Calls visit(row, value) for each cell of the column, top down, until it returns false. The page's model is read from
// its rows, without an index made for each cell.
template <typename Visit> void walkParticipantColumn(const QAbstractItemModel *model, int column, Visit visit) {
    if (const auto *list = qobject_cast<const ParticipantListModel *>(model)) {
        for (int r = 0, n = list->rowCount(); r < n; ++r)
            if (!visit(r, list->cell(r, column))) return;
        return;
    }
    for (int r = 0, n = model->rowCount(); r < n; ++r)
        if (!visit(r, model->index(r, column).data())) return;
}

// The one row whose cell in the column `matches`; -1 when none or several do.
template <typename Match> int onlyParticipantRow(const QAbstractItemModel *model, int column, Match matches) {
    int found = -1;
    bool several = false;
    walkParticipantColumn(model, column, [&](int r, const QVariant &value) {
        if (!matches(value)) return true;
        // Must read found before the next line overwrites it. With matches in rows 2 and 5, row 2
        // sets found to 2 and the walk goes on; row 5 sets several, which ends the walk and gives
        // -1.
        several = found >= 0;
        found = r;
        return !several;
    });
    return several ? -1 : found;
}
} // namespace

QList<int> OutputTableCells::participantRows(const QAbstractItemModel *model, int userId) {
    QList<int> rows;
    if (!model) return rows;
    if (const auto *list = qobject_cast<const ParticipantListModel *>(model)) {
        // Most users are on one row or none: the index says, and only a user on several rows is looked for.
        const int holding = list->rowsHoldingUser(userId);
        if (holding == 0) return rows;
        if (holding == 1) return {list->onlyRowOfUser(userId)};
    }
    walkParticipantColumn(model, ParticipantColumns::Id, [&](int r, const QVariant &value) {
        if (holdsUserId(value, userId)) rows << r;
        // Never stops early, as every row of the user is wanted.
        return true;
    });
    return rows;
}

int OutputTableCells::findGuidRow(const QAbstractItemModel *model, const QString &guid) {
    if (!model) return -1;
    if (const auto *list = qobject_cast<const ParticipantListModel *>(model)) return list->onlyRowOfGuid(guid);
    return onlyParticipantRow(model, ParticipantColumns::Guid,
                              [&](const QVariant &value) { return value.toString() == guid; });
}

int OutputTableCells::findParticipantRow(const QAbstractItemModel *model, int userId) {
    if (!model) return -1;
    if (const auto *list = qobject_cast<const ParticipantListModel *>(model)) return list->onlyRowOfUser(userId);
    return onlyParticipantRow(model, ParticipantColumns::Id,
                              [&](const QVariant &value) { return holdsUserId(value, userId); });
}

QString OutputTableCells::participantName(const QAbstractItemModel *model, int userId) {
    const int row = findParticipantRow(model, userId);
    // A null model gives row -1, so the model is not touched in that case.
    return row < 0 ? QString() : model->index(row, ParticipantColumns::Name).data().toString();
}

QHash<int, QString> OutputTableCells::participantNames(const QAbstractItemModel *model, const QSet<int> &userIds) {
    QHash<int, QString> names;
    if (!model || userIds.isEmpty()) return names;
    if (const auto *list = qobject_cast<const ParticipantListModel *>(model)) {
        for (int userId : userIds)
            if (const int row = list->onlyRowOfUser(userId); row >= 0)
                names.insert(userId, list->cell(row, ParticipantColumns::Name).toString());
        return names;
    }
    // The row of each wanted id, -1 once a second row holds it.
    QHash<int, int> rowOf;
    // One walk serves all the wanted ids, instead of one walk for each.
    walkParticipantColumn(model, ParticipantColumns::Id, [&](int r, const QVariant &value) {
        bool ok = false;
        const int id = value.typeId() == QMetaType::Int ? value.toInt() : value.toString().toInt(&ok);
        // Keeps to the rule of holdsUserId: "007" parses to 7 but is not the decimal text of 7, so
        // the row is passed over. A stored int needs no such check, which is why ok is looked at
        // only for text.
        if (value.typeId() != QMetaType::Int && (!ok || value.toString() != QString::number(id))) return true;
        if (!userIds.contains(id)) return true;
        const auto seen = rowOf.find(id);
        if (seen == rowOf.end())
            rowOf.insert(id, r);
        else
            *seen = -1;
        return true;
    });
    // Names are read only after the walk, because a later row can still rule an id out. With id 16
    // on rows 1 and 4, rowOf holds 1, then -1, and 16 gets no name.
    for (auto it = rowOf.cbegin(); it != rowOf.cend(); ++it)
        if (it.value() >= 0)
            names.insert(it.key(), model->index(it.value(), ParticipantColumns::Name).data().toString());
    return names;
}

QHash<QString, int> OutputTableCells::guidRows(const QAbstractItemModel *model, const QSet<QString> &guids) {
    QHash<QString, int> rows;
    if (!model || guids.isEmpty()) return rows;
    if (const auto *list = qobject_cast<const ParticipantListModel *>(model)) {
        for (const QString &guid : guids)
            if (const int row = list->onlyRowOfGuid(guid); row >= 0) rows.insert(guid, row);
        return rows;
    }
    // -1 once a second row holds the GUID.
    walkParticipantColumn(model, ParticipantColumns::Guid, [&](int r, const QVariant &value) {
        const QString guid = value.toString();
        if (!guids.contains(guid)) return true;
        const auto seen = rows.find(guid);
        if (seen == rows.end())
            rows.insert(guid, r);
        else
            *seen = -1;
        return true;
    });
    // The -1 marks stay in until the walk is over. Were a GUID removed at its second row, a third
    // row would insert it again as if it were the only one.
    rows.removeIf([](const QHash<QString, int>::iterator it) { return it.value() < 0; });
    return rows;
}

// Reads the titles and the cell widgets as they are at the call, so it has to run after both are
// in place, and again when the row's name changes.
void OutputTableCells::nameControls(QTableWidget *table, int row, const QString &rowName) {
    for (int column = 0; column < table->columnCount(); ++column) {
        QWidget *control = OutputTableAccessible::control(table, row, column);
        if (!control) continue;
        const QString name = OutputTableAccessible::columnTitle(table, column) + QStringLiteral(", ") + rowName;
        // Setting the name only when it differs spares a screen reader the news of a change that
        // is none.
        if (control->accessibleName() != name) control->setAccessibleName(name);
    }
}

namespace {
// Enables the drop-down list it watches while the list shows, and disables it (on its own, so that the box's enabling
// passes it by) while it is closed.
class ListEnabler : public QObject {
public:
    // The filter is a child of the list it watches, so it lives exactly as long as the list.
    explicit ListEnabler(QWidget *list) : QObject(list) { list->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            static_cast<QWidget *>(watched)->setEnabled(event->type() == QEvent::Show);
        // The event is only observed; returning true would keep the list from handling its own
        // showing and hiding.
        return false;
    }
};
} // namespace

void OutputTableCells::quietClosedList(QComboBox *box) {
    // The box's list (made here if the box's style has not made it yet) sits in a frame of its own, the popup window.
    QWidget *list = box->view()->window();
    // If the list has no popup window of its own, window() is the one the box sits in, and
    // disabling that would disable everything in it.
    if (list == box->window()) return;
    list->setEnabled(false);
    new ListEnabler(list);
}

void OutputTableCells::guardWheel(QComboBox *box) {
    auto *filter = new ScrollEventFilter();
    // The box owns its filter and deletes it with itself. Each call installs one more, so one call
    // for each box is enough.
    filter->setParent(box);
    box->installEventFilter(filter);
}

QComboBox *OutputTableCells::makeNumberedBox(const QString &role, const QString &prefix, int count, QWidget *parent,
                                             std::function<void(QWidget *)> closed) {
    auto *box = new PopupComboBox(parent, std::move(closed));
    box->setProperty("role", role);
    for (int i = 1; i <= count; ++i)
        box->addItem(prefix + QString::number(i));
    // Adding the first item to an empty box selects it, so the choice is cleared after the loop.
    // Item numbers start at 1 and indexes at 0: "Gallery Page 3" is index 2.
    box->setCurrentIndex(-1);
    guardWheel(box);
    return box;
}
