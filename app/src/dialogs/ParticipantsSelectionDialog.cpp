#include "dialogs/ParticipantsSelectionDialog.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "common/ParticipantColumns.h"
#include "dialogs/DialogStyle.h"
#include "dialogs/ParticipantsSortFilterProxyModel.h"

namespace {
using C = ParticipantColumns;

// The picker lists who each participant is and what they do: not their ids, nor the model's output columns.
bool listed(int column) { return column < C::ShownColumns && column != C::Id && column != C::Guid; }

QCheckBox *makeFilterBox(const char *name, const QString &text, QWidget *parent) {
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

// The table's view of the participants: the listed columns only, in the model's order, and the search's rows as they
// are, one for one. A view given every column, the hidden ones included, hands an accessibility client all of them,
// and a client that read its cells holds an index for each hidden one too, which every join and leave then moves.
// Its rows are the search's own, so a join or a leave passes through as it is: nothing of the rows is mapped or kept
// here (a second filter model would walk its whole mapping of the meeting on each one, as the search's does).
class ListedColumns : public QAbstractProxyModel {
public:
    using QAbstractProxyModel::QAbstractProxyModel;

    void setSourceModel(QAbstractItemModel *source) override {
        beginResetModel();
        for (const QMetaObject::Connection &c : m_followed)
            disconnect(c);
        m_followed.clear();
        QAbstractProxyModel::setSourceModel(source);
        listColumns();
        if (source) follow(source);
        endResetModel();
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override {
        if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
        return createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    QModelIndex sibling(int row, int column, const QModelIndex &) const override { return index(row, column); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(m_listed.size());
    }
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override {
        return !parent.isValid() && rowCount() > 0;
    }
    QModelIndex mapToSource(const QModelIndex &proxy) const override {
        if (!proxy.isValid() || proxy.model() != this || !sourceModel()) return {};
        return sourceModel()->index(proxy.row(), m_listed[size_t(proxy.column())]);
    }
    QModelIndex mapFromSource(const QModelIndex &source) const override {
        if (!source.isValid() || source.model() != sourceModel() || source.parent().isValid()) return {};
        const int column = listedAt(source.column());
        return column < 0 ? QModelIndex() : createIndex(source.row(), column);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (!sourceModel()) return {};
        if (orientation == Qt::Vertical) return sourceModel()->headerData(section, orientation, role);
        if (section < 0 || section >= columnCount()) return {};
        return sourceModel()->headerData(m_listed[size_t(section)], orientation, role);
    }

    // More indexes into the rows than the view keeps of its own (its current cell, its selection, the cell under the
    // pointer): cells an accessibility client read.
    bool holdsReadCells() const { return persistentIndexList().size() > kViewsOwnIndexes; }
    // Lets go of every index into the rows, and of the room kept for them: a model keeps room for the most indexes it
    // ever held and walks all of it on every row inserted or removed, a full reading's, at a thousand people, as much
    // as the change itself. The rows stay as they are.
    void letGoOfIndexes() {
        beginResetModel();
        endResetModel();
    }

    // A name too long for its column is elided in the middle, so two long names that start alike still differ: the
    // whole name is its tooltip.
    QVariant data(const QModelIndex &index, int role) const override {
        if (role == Qt::ToolTipRole && mapToSource(index).column() == C::Name) role = Qt::DisplayRole;
        return QAbstractProxyModel::data(index, role);
    }

private:
    static constexpr int kViewsOwnIndexes = 8;

    void listColumns() {
        m_listed.clear();
        const int columns = sourceModel() ? sourceModel()->columnCount() : 0;
        for (int c = 0; c < columns; ++c)
            if (listed(c)) m_listed.push_back(c);
    }
    // The listed column showing the model's `column`; -1 when none does.
    int listedAt(int column) const {
        const auto it = std::lower_bound(m_listed.begin(), m_listed.end(), column);
        return it != m_listed.end() && *it == column ? int(it - m_listed.begin()) : -1;
    }
    // The listed columns from the first at or after `first` to the last at or before `last`; empty when none is.
    std::pair<int, int> listedBetween(int first, int last) const {
        const int from = int(std::lower_bound(m_listed.begin(), m_listed.end(), first) - m_listed.begin());
        const int to = int(std::upper_bound(m_listed.begin(), m_listed.end(), last) - m_listed.begin()) - 1;
        return {from, to};
    }

    void follow(QAbstractItemModel *source) {
        using M = QAbstractItemModel;
        const auto top = [](const QModelIndex &parent) { return !parent.isValid(); };
        m_followed = {
            connect(source, &M::rowsAboutToBeInserted, this,
                    [this, top](const QModelIndex &p, int first, int last) {
                        if (top(p)) beginInsertRows(QModelIndex(), first, last);
                    }),
            connect(source, &M::rowsInserted, this,
                    [this, top](const QModelIndex &p) {
                        if (top(p)) endInsertRows();
                    }),
            connect(source, &M::rowsAboutToBeRemoved, this,
                    [this, top](const QModelIndex &p, int first, int last) {
                        if (top(p)) beginRemoveRows(QModelIndex(), first, last);
                    }),
            connect(source, &M::rowsRemoved, this,
                    [this, top](const QModelIndex &p) {
                        if (top(p)) endRemoveRows();
                    }),
            connect(source, &M::rowsAboutToBeMoved, this,
                    [this, top](const QModelIndex &from, int first, int last, const QModelIndex &to, int row) {
                        m_moving =
                            top(from) && top(to) && beginMoveRows(QModelIndex(), first, last, QModelIndex(), row);
                    }),
            connect(source, &M::rowsMoved, this,
                    [this] {
                        if (m_moving) endMoveRows();
                        m_moving = false;
                    }),
            connect(source, &M::dataChanged, this,
                    [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                        if (!topLeft.isValid() || topLeft.parent().isValid()) return;
                        const auto [from, to] = listedBetween(topLeft.column(), bottomRight.column());
                        if (from <= to)
                            emit dataChanged(index(topLeft.row(), from), index(bottomRight.row(), to), roles);
                    }),
            connect(source, &M::headerDataChanged, this,
                    [this](Qt::Orientation orientation, int first, int last) {
                        if (orientation == Qt::Vertical) {
                            emit headerDataChanged(orientation, first, last);
                            return;
                        }
                        const auto [from, to] = listedBetween(first, last);
                        if (from <= to) emit headerDataChanged(orientation, from, to);
                    }),
            connect(source, &M::layoutAboutToBeChanged, this,
                    [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                        emit layoutAboutToBeChanged({}, hint);
                        const QModelIndexList held = persistentIndexList();
                        m_laidOut.clear();
                        m_laidOut.reserve(held.size());
                        for (const QModelIndex &index : held)
                            m_laidOut.push_back({index, QPersistentModelIndex(mapToSource(index))});
                    }),
            connect(source, &M::layoutChanged, this,
                    [this](const QList<QPersistentModelIndex> &, QAbstractItemModel::LayoutChangeHint hint) {
                        for (const auto &[held, source] : m_laidOut)
                            changePersistentIndex(held, mapFromSource(source));
                        m_laidOut.clear();
                        emit layoutChanged({}, hint);
                    }),
            connect(source, &M::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(source, &M::modelReset, this,
                    [this] {
                        listColumns();
                        endResetModel();
                    }),
        };
        // The columns change only with the model's make-up: they are listed again, inside a reset of these rows.
        for (auto about : {&M::columnsAboutToBeInserted, &M::columnsAboutToBeRemoved})
            m_followed.push_back(connect(source, about, this, [this] { beginResetModel(); }));
        for (auto done : {&M::columnsInserted, &M::columnsRemoved})
            m_followed.push_back(connect(source, done, this, [this] {
                listColumns();
                endResetModel();
            }));
        m_followed.push_back(connect(source, &M::columnsAboutToBeMoved, this, [this] { beginResetModel(); }));
        m_followed.push_back(connect(source, &M::columnsMoved, this, [this] {
            listColumns();
            endResetModel();
        }));
    }

    std::vector<int> m_listed; // the model's columns listed, in order
    std::vector<QMetaObject::Connection> m_followed;
    std::vector<std::pair<QModelIndex, QPersistentModelIndex>> m_laidOut; // during a layout change
    bool m_moving = false;
};

ParticipantsSelectionDialog::ParticipantsSelectionDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParticipantsSelectionDialog"));
    DialogStyle::applyChrome(this);
    resize(863, 411);
    setWindowTitle(QStringLiteral("Select participant"));
    setStyleSheet(QStringLiteral("QCheckBox { margin: 10px; }"));

    m_proxy = new ParticipantsSortFilterProxyModel(this);
    m_columns = new ListedColumns(this);
    m_columns->setSourceModel(m_proxy);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout();
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search_lineEdit"));
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_search->setMinimumWidth(200);
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("Search Participants"));
    m_search->setAccessibleName(QStringLiteral("Search Participants"));
    for (QToolButton *clear : m_search->findChildren<QToolButton *>())
        clear->setAccessibleName(QStringLiteral("Clear search"));
    top->addWidget(m_search);
    m_host = makeFilterBox("host_cb", QStringLiteral("Host"), this);
    m_cohost = makeFilterBox("cohost_cb", QStringLiteral("Co-Host"), this);
    m_muted = makeFilterBox("muted_cb", QStringLiteral("Muted"), this);
    m_unmuted = makeFilterBox("unmuted_cb", QStringLiteral("Unmuted"), this);
    m_videoOn = makeFilterBox("videoon_cb", QStringLiteral("Video On"), this);
    m_videoOff = makeFilterBox("videooff_cb", QStringLiteral("Video Off"), this);
    m_handRaised = makeFilterBox("handRaised_cb", QStringLiteral("Hand Raised"), this);
    layout->addLayout(top);
    // The check boxes on a row of their own under the search: beside it, the picker was wider than a screen 1,024
    // pixels wide.
    auto *filters = new QHBoxLayout();
    filters->setObjectName(QStringLiteral("filtersLayout"));
    for (QCheckBox *box : {m_host, m_cohost, m_muted, m_unmuted, m_videoOn, m_videoOff, m_handRaised})
        filters->addWidget(box);
    filters->addStretch(1);
    layout->addLayout(filters);
    // What the search and the check boxes kept from the last opening hide, said where the list starts.
    m_filterSummary = new QLabel(this);
    m_filterSummary->setObjectName(QStringLiteral("filterSummary_label"));
    m_filterSummary->setTextFormat(Qt::PlainText); // it quotes the search as typed
    m_filterSummary->hide();
    layout->addWidget(m_filterSummary);

    auto *middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout"));
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("dante_tableview"));
    // The list is worked from the keyboard too: Tab reaches it, the arrows choose a person, Return confirms.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setTabKeyNavigation(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setWordWrap(false);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    // The list with the keys is plain to see: a strong frame while it has them, a faint one otherwise.
    m_table->setStyleSheet(QStringLiteral("QTableView#dante_tableview { border: 2px solid #C1C7CF; }"
                                          "QTableView#dante_tableview:focus { border: 2px solid #0E72ED; }"));
    m_table->installEventFilter(this);
    middle->addWidget(m_table);
    layout->addLayout(middle, 1);
    m_noMatch = new QLabel(this);
    m_noMatch->setObjectName(QStringLiteral("noMatch_label"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setTextFormat(Qt::PlainText); // it quotes the search as typed
    m_noMatch->hide();
    layout->addWidget(m_noMatch);
    m_chosenLeft = new QLabel(this);
    m_chosenLeft->setObjectName(QStringLiteral("chosenLeft_label"));
    m_chosenLeft->setAlignment(Qt::AlignCenter);
    m_chosenLeft->setTextFormat(Qt::PlainText); // a name as the room gives it
    m_chosenLeft->setWordWrap(true);
    m_chosenLeft->setStyleSheet(QStringLiteral("color: #B25E00;"));
    m_chosenLeft->hide();
    layout->addWidget(m_chosenLeft);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &ParticipantsSelectionDialog::showNoMatch);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &ParticipantsSelectionDialog::showNoMatch);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &ParticipantsSelectionDialog::showNoMatch);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &ParticipantsSelectionDialog::showNoMatch);
    // The chosen person is chosen again wherever the rows put them once a search, a check box or a reopening
    // replaced the rows.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &ParticipantsSelectionDialog::chooseAgain);
    // The count of those shown follows the people who join and leave.
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &ParticipantsSelectionDialog::showFilterSummary);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &ParticipantsSelectionDialog::showFilterSummary);

    auto *bottom = new QHBoxLayout();
    bottom->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_count = new QLabel(QStringLiteral("0 participants in meeting"), this);
    m_count->setObjectName(QStringLiteral("participantCount_label"));
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    m_clear = new QPushButton(QStringLiteral("Clear Current Assignment"), this);
    m_clear->setObjectName(QStringLiteral("clearCurrentAssignment_btn"));
    DialogStyle::styleButton(m_clear, "primary", "neutral");
    bottom->addWidget(m_clear);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    m_buttons->setCenterButtons(false);
    QPushButton *confirm = m_buttons->button(QDialogButtonBox::Apply);
    confirm->setText(QStringLiteral("Confirm"));
    confirm->setIcon(QIcon());
    DialogStyle::styleButton(confirm, "primary", "neutral");
    confirm->setStyleSheet(QStringLiteral("min-width: 110px; text-align: center;"));
    // Return confirms (the first button of the form would be the default otherwise: Clear Current Assignment).
    m_clear->setAutoDefault(false);
    confirm->setDefault(true);
    QPushButton *cancel = m_buttons->button(QDialogButtonBox::Cancel);
    cancel->setIcon(QIcon());
    DialogStyle::styleButton(cancel, "secondary", "neutral");
    cancel->setStyleSheet(QStringLiteral("min-width: 100px; text-align: center;"));
    bottom->addWidget(m_buttons);
    layout->addLayout(bottom);

    connect(confirm, &QPushButton::clicked, this, &ParticipantsSelectionDialog::setParticipantIDasResult);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_clear, &QPushButton::pressed, this,
            &ParticipantsSelectionDialog::onClearCurrentParticipantAssignmentPressed);
    QMetaObject::connectSlotsByName(this);
    // A search kept from the last opening is selected when the field takes focus: typing replaces it.
    m_search->installEventFilter(this);
}

void ParticipantsSelectionDialog::setParticipantsModel(QAbstractItemModel *model) {
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    listModel(nullptr);
    m_model = model;
    if (model) {
        // Ahead of the table's own proxies, which move the cells' indices as the rows change.
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ParticipantsSelectionDialog::forgetReadCells);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ParticipantsSelectionDialog::forgetReadCells);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { noteLeaving(first, last); });
    }
    listModel(model);
    if (model) {
        // After the view's own handling, which moves the current row to the next one.
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ParticipantsSelectionDialog::afterLeaving);
        // After the search's and the table's own handling, so the person's row is in the table to be chosen.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { awaitChosen(first, last); });
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                    if (topLeft.column() <= C::Id && C::Id <= bottomRight.column())
                        awaitChosen(topLeft.row(), bottomRight.row());
                });
        connect(model, &QAbstractItemModel::rowsInserted, this, &ParticipantsSelectionDialog::onRowCountChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ParticipantsSelectionDialog::onRowCountChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &ParticipantsSelectionDialog::onRowCountChanged);
    }
    // A picker opened on a meeting already under way counts the people it lists from the start, not from the next
    // arrival or departure.
    onRowCountChanged();
}

void ParticipantsSelectionDialog::listModel(QAbstractItemModel *model) {
    if (m_proxy->sourceModel() == model && m_table->model() == m_columns) return;
    m_proxy->setSourceModel(model);
    if (m_table->model() != m_columns) {
        m_table->setModel(m_columns);
        connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ParticipantsSelectionDialog::rememberChosen);
    }
    if (!model) return;
    QHeaderView *header = m_table->horizontalHeader();
    // The name is the first listed column.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(C::Name, QHeaderView::Interactive);
    header->resizeSection(C::Name, 150);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void ParticipantsSelectionDialog::forgetReadCells() {
    // A screen reader that read the table holds an accessible cell, and an index into the rows, for each cell it
    // read, which every join and leave would move: at a thousand people, each change would cost tens of times what it
    // costs with nobody reading. They are let go before the rows change, by a reset of the listed rows, which also
    // gives back the room they took; the current row, the selection and the scrolling stay, and the reader reads again
    // what the table shows.
    if (!isVisible() || m_table->model() != m_columns || !m_columns->holdsReadCells()) return;
    QItemSelectionModel *selection = m_table->selectionModel();
    const QModelIndex current = m_table->currentIndex();
    const bool selected = current.isValid() && selection->isRowSelected(current.row());
    const QPoint scrolled(m_table->horizontalScrollBar()->value(), m_table->verticalScrollBar()->value());
    m_columns->letGoOfIndexes(); // the view's reset tells the platform's accessibility client, which lets the cells go
    if (current.isValid())
        selection->setCurrentIndex(m_columns->index(current.row(), current.column()),
                                   selected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                            : QItemSelectionModel::NoUpdate);
    m_table->horizontalScrollBar()->setValue(scrolled.x()); // not scrolled to the current row
    m_table->verticalScrollBar()->setValue(scrolled.y());
    if (QAccessible::isActive()) return;
    // A client in this process, with no platform bridge between: the table's cells are let go here.
    QAccessibleTableModelChangeEvent reset(m_table, QAccessibleTableModelChangeEvent::ModelReset);
    if (QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_table); table && table->tableInterface())
        table->tableInterface()->modelChange(&reset);
}

void ParticipantsSelectionDialog::applySearch() {
    QRegularExpression re(QRegularExpression::escape(m_search->text()), QRegularExpression::CaseInsensitiveOption);
    if (re.isValid()) m_proxy->applyFilter(re);
    showFilterSummary();
}

int ParticipantsSelectionDialog::chosenRow() const {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid() || !m_table->selectionModel()->isRowSelected(current.row())) return -1;
    return m_columns->mapToSource(current).row();
}

int ParticipantsSelectionDialog::userAt(int proxyRow) const {
    bool ok = false;
    const int id = m_proxy->index(proxyRow, C::Id).data(Qt::DisplayRole).toString().toInt(&ok);
    return ok ? id : 0;
}

void ParticipantsSelectionDialog::rememberChosen() {
    if (m_choosingAgain) return;
    const int row = chosenRow();
    // The selection went with the rows of a whole list: the chosen person is still awaited.
    if (row < 0 && m_awaitedUser != 0) return;
    m_chosenUser = row < 0 ? 0 : userAt(row);
    m_awaitedUser = 0;
    if (m_chosenUser != 0) m_chosenLeft->hide();
}

bool ParticipantsSelectionDialog::holdsUser(int first, int last, int userId) const {
    for (int r = std::max(first, 0); r <= last && r < m_model->rowCount(); ++r) {
        bool ok = false;
        if (m_model->index(r, C::Id).data().toString().toInt(&ok) == userId && ok) return true;
    }
    return false;
}

void ParticipantsSelectionDialog::noteLeaving(int first, int last) {
    if (m_chosenUser == 0 || !m_model) return;
    for (int r = std::max(first, 0); r <= last && r < m_model->rowCount(); ++r) {
        bool ok = false;
        if (m_model->index(r, C::Id).data().toString().toInt(&ok) != m_chosenUser || !ok) continue;
        QString name = m_model->index(r, C::Name).data().toString();
        if (name.isEmpty()) name = QStringLiteral("The chosen participant");
        if (first > 0 || last < m_model->rowCount() - 1) {
            m_leavingName = name;
            return;
        }
        // Every row at once: the rows are being written again.
        m_awaitedUser = m_chosenUser;
        m_awaitedName = name;
        if (!std::exchange(m_settling, true))
            QMetaObject::invokeMethod(this, &ParticipantsSelectionDialog::settleAwaited, Qt::QueuedConnection);
        return;
    }
}

void ParticipantsSelectionDialog::afterLeaving() {
    if (m_leavingName.isEmpty()) return;
    m_chosenUser = 0;
    m_choosingAgain = true;
    m_table->selectionModel()->clear();
    m_choosingAgain = false;
    m_chosenLeft->setText(
        QStringLiteral("%1 left the meeting: nobody is chosen.").arg(std::exchange(m_leavingName, {})));
    m_chosenLeft->show();
}

void ParticipantsSelectionDialog::awaitChosen(int first, int last) {
    if (m_awaitedUser == 0 || !m_model || !holdsUser(first, last, m_awaitedUser)) return;
    m_chosenUser = std::exchange(m_awaitedUser, 0);
    chooseAgain();
}

void ParticipantsSelectionDialog::settleAwaited() {
    m_settling = false;
    if (m_awaitedUser == 0) return;
    const int user = std::exchange(m_awaitedUser, 0);
    if (m_model && holdsUser(0, m_model->rowCount() - 1, user)) { // back, hidden by the search
        m_chosenUser = user;
        chooseAgain();
        return;
    }
    m_leavingName = std::exchange(m_awaitedName, {});
    afterLeaving();
}

void ParticipantsSelectionDialog::chooseAgain() {
    if (m_chosenUser == 0 || m_table->model() != m_columns) return;
    for (int r = 0; r < m_proxy->rowCount(); ++r) {
        if (userAt(r) != m_chosenUser) continue;
        m_choosingAgain = true;
        m_table->selectionModel()->setCurrentIndex(m_columns->mapFromSource(m_proxy->index(r, C::Name)),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_choosingAgain = false;
        m_table->scrollTo(m_table->currentIndex());
        return;
    }
    // Hidden by the search or a check box: nobody is chosen while they are not shown, and they are chosen again
    // when they are.
}

void ParticipantsSelectionDialog::showFilterSummary() {
    QStringList kept;
    if (!m_search->text().isEmpty()) kept << QStringLiteral("\u201C%1\u201D").arg(m_search->text());
    for (const QCheckBox *box : {m_host, m_cohost, m_muted, m_unmuted, m_videoOn, m_videoOff, m_handRaised})
        if (box->isChecked()) kept << box->text();
    // Of the meeting's count, the one the count below the list gives.
    const int all = m_model ? m_model->rowCount() : 0;
    m_filterSummary->setVisible(!kept.isEmpty());
    if (kept.isEmpty()) return;
    m_filterSummary->setText(
        QStringLiteral("Showing %1 of %2: %3").arg(m_proxy->rowCount()).arg(all).arg(kept.join(QStringLiteral(", "))));
}

bool ParticipantsSelectionDialog::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_search && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        m_search->selectAll();
    // Tab into the list chooses the row it stands on (the first when it stands on none), so the next arrow moves
    // from a row the operator sees chosen.
    if (watched == m_table && event->type() == QEvent::FocusIn && chosenRow() < 0 && m_table->model() &&
        m_table->model()->rowCount() > 0) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            const QModelIndex current = m_table->currentIndex();
            m_table->selectionModel()->setCurrentIndex(current.isValid() ? current : m_table->model()->index(0, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ParticipantsSelectionDialog::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Return confirms the chosen person; with nobody chosen it does nothing (a focused button still takes it).
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !qobject_cast<QPushButton *>(focusWidget()) && chosenRow() < 0) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ParticipantsSelectionDialog::showNoMatch() {
    const bool none = m_proxy->sourceModel() && m_proxy->sourceModel()->rowCount() > 0 && m_proxy->rowCount() == 0;
    m_noMatch->setText(m_search->text().isEmpty()
                           ? QStringLiteral("No participant matches the chosen filters.")
                           : QStringLiteral("No participant matches \u201C%1\u201D.").arg(m_search->text()));
    m_noMatch->setVisible(none);
}

void ParticipantsSelectionDialog::on_search_lineEdit_textChanged(const QString &) {
    applySearch();
    showNoMatch();
}

void ParticipantsSelectionDialog::on_host_cb_toggled(bool checked) {
    m_proxy->setHostFilter(checked);
    applySearch();
}

void ParticipantsSelectionDialog::on_cohost_cb_toggled(bool checked) {
    m_proxy->setCoHostFilter(checked);
    applySearch();
}

void ParticipantsSelectionDialog::on_muted_cb_toggled(bool checked) {
    m_proxy->setAudioMutedFilter(checked);
    m_unmuted->setEnabled(!checked);
    applySearch();
}

void ParticipantsSelectionDialog::on_unmuted_cb_toggled(bool checked) {
    m_proxy->setAudioUnmutedFilter(checked);
    m_muted->setEnabled(!checked);
    applySearch();
}

void ParticipantsSelectionDialog::on_videoon_cb_toggled(bool checked) {
    m_proxy->setVideoOnFilter(checked);
    m_videoOff->setEnabled(!checked);
    applySearch();
}

void ParticipantsSelectionDialog::on_videooff_cb_toggled(bool checked) {
    m_proxy->setVideoOffFilter(checked);
    m_videoOn->setEnabled(!checked);
    applySearch();
}

void ParticipantsSelectionDialog::on_handRaised_cb_toggled(bool checked) {
    m_proxy->setHandRaisedFilter(checked);
    applySearch();
}

void ParticipantsSelectionDialog::rowInsertedInModel(const QModelIndex &, int, int) {}

void ParticipantsSelectionDialog::setParticipantIDasResult() {
    // Only a chosen (selected) row gives someone: a current row nobody chose gives nobody.
    const int row = chosenRow();
    done(row < 0 ? 0 : userAt(row));
}

void ParticipantsSelectionDialog::onRowCountChanged() {
    // The meeting's count, whatever the search and the check boxes show of it.
    const int count = m_model ? m_model->rowCount() : 0;
    m_count->setText(QString::number(count) + QStringLiteral(" participants in meeting"));
    // The summary of what the search hides counts the same rows at the same moment.
    showFilterSummary();
}

void ParticipantsSelectionDialog::onClearCurrentParticipantAssignmentPressed() {
    emit clearCurrentParticipantAssignment();
    close();
}

void ParticipantsSelectionDialog::showEvent(QShowEvent *event) {
    // A kept picker opens with the search and check boxes it had when it closed; who left before is old news.
    m_chosenLeft->hide();
    onRowCountChanged();
    chooseAgain();
    showFilterSummary();
    QDialog::showEvent(event);
    m_search->setFocus(Qt::OtherFocusReason);
    m_search->selectAll();
    const QWidget *opener = parentWidget();
    if (!opener || !opener->isVisible()) return;
    // Centred over the opener's visible part, kept on its screen.
    const QRect visible = opener->visibleRegion().boundingRect();
    const QRect over(opener->mapToGlobal(visible.topLeft()), visible.size());
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(over.center());
    if (const QScreen *screen = opener->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height())));
    }
    move(placed.topLeft());
}
