#include "dialogs/ParticipantsSelectionDialog.h"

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
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "common/Announcer.h"
#include "common/ParticipantColumns.h"
#include "dialogs/DialogStyle.h"
#include "dialogs/ParticipantsListedColumns.h"
#include "dialogs/ParticipantsSortFilterProxyModel.h"

namespace {
using C = ParticipantColumns;

// The list of people. A screen reader hears of its current row only while the list has the keys, and of its selection
// only while it is shown: the rows move under a picker open beside the operator's work, or closed for minutes, as
// people join and leave, and each move would otherwise be told as a focus on a cell the operator is not on.
class ParticipantList : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override {
        if (hasFocus())
            QTableView::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override {
        if (isVisible())
            QTableView::selectionChanged(selected, deselected);
        else
            QAbstractItemView::selectionChanged(selected, deselected);
    }
};

QCheckBox *makeFilterBox(const char *name, const QString &text, QWidget *parent) {
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

ParticipantsSelectionDialog::ParticipantsSelectionDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParticipantsSelectionDialog"));
    DialogStyle::applyChrome(this);
    resize(863, 411);
    setWindowTitle(QStringLiteral("Select participant"));
    setStyleSheet(QStringLiteral("QCheckBox { margin: 10px; }"));

    m_proxy = new ParticipantsSortFilterProxyModel(this);
    // A row the table loses (its person left, or the search or a check box hides them) takes the choice with it. Run
    // ahead of the table's own handling, connected before the table is given the proxy: the table would move the
    // choice to the next row, and Confirm would put someone the operator never chose on the output.
    connect(m_proxy, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &parent, int first, int last) {
                const QModelIndex current = m_table->currentIndex();
                if (!parent.isValid() && current.isValid() && current.row() >= first && current.row() <= last)
                    m_table->selectionModel()->clear();
            });
    // The table's model: the listed columns of the filter model's rows, so a screen reader is handed the columns the
    // operator sees and no others.
    m_columns = new ParticipantsListedColumns(this);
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
    top->addWidget(m_search);
    m_host = makeFilterBox("host_cb", QStringLiteral("Host"), this);
    m_cohost = makeFilterBox("cohost_cb", QStringLiteral("Co-Host"), this);
    m_muted = makeFilterBox("muted_cb", QStringLiteral("Muted"), this);
    m_unmuted = makeFilterBox("unmuted_cb", QStringLiteral("Unmuted"), this);
    m_videoOn = makeFilterBox("videoon_cb", QStringLiteral("Video On"), this);
    m_videoOff = makeFilterBox("videooff_cb", QStringLiteral("Video Off"), this);
    m_handRaised = makeFilterBox("handRaised_cb", QStringLiteral("Hand Raised"), this);
    layout->addLayout(top);
    // The check boxes on a row of their own under the search: beside it, the picker is wider than a small screen, or
    // one at twice the scale, leaves it.
    auto *filters = new QHBoxLayout();
    filters->setObjectName(QStringLiteral("filtersLayout"));
    for (QCheckBox *box : {m_host, m_cohost, m_muted, m_unmuted, m_videoOn, m_videoOff, m_handRaised})
        filters->addWidget(box);
    filters->addStretch(1);
    layout->addLayout(filters);

    auto *middle = new QHBoxLayout();
    middle->setObjectName(QStringLiteral("horizontalLayout"));
    m_table = new ParticipantList(this);
    m_table->setObjectName(QStringLiteral("dante_tableview"));
    // The list is worked from the keyboard too: Tab reaches it, the arrows choose a person, Return confirms.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setTabKeyNavigation(false);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A name too long for its column is cut in the middle, so two long names that start alike still differ; the whole
    // name is its tooltip and what a screen reader reads.
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setWordWrap(false);
    // The list with the keys is plain to see: a strong frame while it has them, a faint one otherwise.
    // Its titles padded less than the opening tables' own, so that each fits whole and the list still fits the picker.
    m_table->setStyleSheet(QStringLiteral("QTableView#dante_tableview { border: 2px solid #C1C7CF; }"
                                          "QTableView#dante_tableview:focus { border: 2px solid #0E72ED; }"
                                          "QTableView#dante_tableview QHeaderView::section { padding: 6px 3px; }"));
    m_table->installEventFilter(this);
    middle->addWidget(m_table);
    layout->addLayout(middle, 1);
    // Said under the list when the chosen person leaves, as a label a screen reader reads and as the list's
    // description, which a reader in the list hears.
    m_chosenLeft = new QLabel(this);
    m_chosenLeft->setObjectName(QStringLiteral("chosenLeft_label"));
    m_chosenLeft->setTextFormat(Qt::PlainText); // a name as the room gives it
    m_chosenLeft->setWordWrap(true);
    m_chosenLeft->setStyleSheet(QStringLiteral("color: #B25E00;"));
    m_chosenLeft->hide();
    layout->addWidget(m_chosenLeft);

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
    // What the list shows after a search, a check box, a join or a leave is said once the changes pause: a batch of
    // joins, or a word typed, is one line.
    m_sayShown = new QTimer(this);
    m_sayShown->setSingleShot(true);
    m_sayShown->setInterval(kSayShownAfterMs);
    connect(m_sayShown, &QTimer::timeout, this, &ParticipantsSelectionDialog::sayShown);
}

void ParticipantsSelectionDialog::setParticipantsModel(QStandardItemModel *model) {
    if (m_model && m_model != model) disconnect(m_model, nullptr, this, nullptr);
    const bool again = m_model == model;
    m_model = model;
    if (model && !again) {
        // Ahead of the filter model's own handling, which removes its rows as the model's go.
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ParticipantsSelectionDialog::forgetReadCells);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ParticipantsSelectionDialog::forgetReadCells);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &parent, int first, int last) {
                    if (!parent.isValid()) noteLeaving(first, last);
                });
        // A change all through a large list comes as a reset: every row may have gone.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            forgetReadCells();
            if (m_model) noteLeaving(0, m_model->rowCount() - 1);
        });
    }
    // A table that keeps its picker gives it the page's model again: the rows, the search and the choice stay.
    if (m_proxy->sourceModel() != model) m_proxy->setSourceModel(model);
    // The listed columns leave out the ids, the GUIDs and the model's output columns, which the view would otherwise
    // hide: hidden or not, a view's columns are all a screen reader's.
    if (m_table->model() != m_columns) {
        m_table->setModel(m_columns);
        connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (chosenRow() >= 0) showLeft(QString());
        });
    }
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(C::Name, QHeaderView::Interactive);
    header->resizeSection(C::Name, 150);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fitHeaders();
    if (!model) return;
    if (!again) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &ParticipantsSelectionDialog::onRowCountChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ParticipantsSelectionDialog::onRowCountChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &ParticipantsSelectionDialog::onRowCountChanged);
        // After the filter model's and the table's own handling of the change.
        const auto checkWhoLeft = [this] {
            if (m_leavingUser != 0 && !std::exchange(m_sayingWhoLeft, true))
                QMetaObject::invokeMethod(this, &ParticipantsSelectionDialog::sayWhoLeft, Qt::QueuedConnection);
            if (m_keptUser != 0 && !std::exchange(m_checkingKeptUser, true))
                QMetaObject::invokeMethod(this, &ParticipantsSelectionDialog::forgetKeptUserWhoLeft,
                                          Qt::QueuedConnection);
        };
        connect(model, &QAbstractItemModel::rowsRemoved, this, checkWhoLeft);
        connect(model, &QAbstractItemModel::modelReset, this, checkWhoLeft);
    }
    // A picker opened on a meeting under way counts its people from the start, not from the next join or leave.
    onRowCountChanged();
}

void ParticipantsSelectionDialog::fitHeaders() {
    // Every header whole: no column narrower than its title as the header's style draws it (the opener's tables
    // give their headers bold type and padding), and the list scrolls sideways on a narrow screen; a title cut anyway
    // is elided, its whole text its tooltip and its accessible name.
    QHeaderView *header = m_table->horizontalHeader();
    header->setTextElideMode(Qt::ElideRight);
    header->ensurePolished();
    int widest = 0;
    for (int c = 0; c < m_columns->columnCount(); ++c)
        widest = std::max(widest, header->sectionSizeHint(c));
    if (widest > 0) header->setMinimumSectionSize(widest);
}

void ParticipantsSelectionDialog::forgetReadCells() {
    // With the platform's accessibility bridge on (a screen reader), the table tells its accessible table of every
    // change of the rows, and the cells it holds follow their rows. Without it, nothing is told, and the cells a
    // client in this process read stay where they were: once rows go or come, a held cell reads another row's text or
    // none. They are let go before the rows change; the client reads again what the table shows.
    if (QAccessible::isActive() || !isVisible()) return;
    letGoOfCells();
}

void ParticipantsSelectionDialog::letGoOfCells() {
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_table);
    if (!table || !table->tableInterface()) return;
    QAccessibleTableModelChangeEvent reset(m_table, QAccessibleTableModelChangeEvent::ModelReset);
    table->tableInterface()->modelChange(&reset);
}

void ParticipantsSelectionDialog::noteLeaving(int first, int last) {
    const int row = chosenRow();
    if (row < 0 || !m_model) return;
    const int source = m_proxy->mapToSource(m_proxy->index(row, C::Name)).row();
    if (source < first || source > last) return;
    bool ok = false;
    m_leavingUser = m_model->index(source, C::Id).data().toString().toInt(&ok);
    if (!ok) m_leavingUser = 0;
    m_leavingName = m_model->index(source, C::Name).data().toString();
}

void ParticipantsSelectionDialog::sayWhoLeft() {
    // Once the change is done: the page writes a whole list by removing every row and writing the listed ones again,
    // and the chosen person left only when the list it wrote has no row of theirs.
    m_sayingWhoLeft = false;
    const int user = std::exchange(m_leavingUser, 0);
    const QString name = std::exchange(m_leavingName, QString());
    if (user == 0 || !m_model || chosenRow() >= 0) return;
    const QString id = QString::number(user);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->index(r, C::Id).data().toString() != id) continue;
        // Still in the meeting: the list was only written again, and the operator's choice stays, where the
        // search and the check boxes still show them.
        const QModelIndex shown = m_proxy->mapFromSource(m_model->index(r, C::Name));
        if (!shown.isValid()) return;
        const QModelIndex again = m_columns->mapFromSource(shown);
        m_table->selectionModel()->setCurrentIndex(again,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    showLeft(QStringLiteral("%1 left the meeting; nobody is chosen.")
                 .arg(name.isEmpty() ? QStringLiteral("The chosen participant") : name));
}

void ParticipantsSelectionDialog::showLeft(const QString &text) {
    if (text == m_chosenLeft->text() && m_chosenLeft->isHidden() == text.isEmpty()) return;
    m_chosenLeft->setText(text);
    m_chosenLeft->setAccessibleName(text);
    m_chosenLeft->setVisible(!text.isEmpty());
    m_table->setAccessibleDescription(text);
    if (text.isEmpty() || !QAccessible::isActive()) return;
    // Said at once to a reader wherever it is, not only when it next reads the label.
    say(text);
}

void ParticipantsSelectionDialog::sayShown() {
    if (!isVisible()) return;
    // What the footer shows now, written first should its change still wait.
    showCount();
    const QString text = m_count->text();
    // A search is answered even when its count is the one said last; a join and a leave that cancel out say nothing.
    if (!std::exchange(m_searched, false) && text == m_shownSaid) return;
    m_shownSaid = text;
    say(text);
}

void ParticipantsSelectionDialog::say(const QString &text) {
    // Said from the opener's window when the picker has one: a reader says a notification of a dialog after the
    // dialog's title and every label of it again ("Select participant dialog 38 participants in meeting"), one of a
    // main window alone.
    QWidget *from = parentWidget() && parentWidget()->isVisible() ? parentWidget() : this;
    Announcer::say(from, text);
    m_said = Announcer::of(from);
}

void ParticipantsSelectionDialog::tellCurrentCell() {
    // A reader that comes into the list hears the row it stands on: Qt tells only of the list itself.
    if (!m_table->hasFocus() || !QAccessible::isActive()) return;
    const QModelIndex current = m_table->currentIndex();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_table);
    if (!current.isValid() || !table || !table->tableInterface()) return;
    if (QAccessibleInterface *cell = table->tableInterface()->cellAt(current.row(), current.column())) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

int ParticipantsSelectionDialog::chosenRow() const {
    // Only a chosen (selected) row gives someone: the row the table stands on when the keys reach it is nobody's
    // choice.
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid() || !m_table->selectionModel()->isRowSelected(current.row())) return -1;
    return current.row();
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
    if (watched == m_table && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        QMetaObject::invokeMethod(this, &ParticipantsSelectionDialog::tellCurrentCell, Qt::QueuedConnection);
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

void ParticipantsSelectionDialog::on_search_lineEdit_textChanged(const QString &) {
    const QRegularExpression re(QRegularExpression::escape(m_search->text()),
                                QRegularExpression::CaseInsensitiveOption);
    if (!re.isValid()) return;
    forgetReadCells();
    // The list meets the new search as one change; the chosen person stays chosen when the search still shows them.
    const int row = chosenRow();
    const int source = row < 0 ? -1 : m_proxy->mapToSource(m_proxy->index(row, C::Name)).row();
    m_columns->refilter([&] { m_proxy->setFilterRegularExpression(re); });
    m_searched = true;
    if (isVisible()) showCount();
    m_sayShown->start();
    if (source < 0 || !m_model) return;
    const QModelIndex shown = m_proxy->mapFromSource(m_model->index(source, C::Name));
    if (!shown.isValid()) return; // hidden by it: nobody is chosen
    const QModelIndex again = m_columns->mapFromSource(shown);
    m_table->selectionModel()->setCurrentIndex(again, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(again);
}

void ParticipantsSelectionDialog::on_host_cb_toggled(bool checked) {
    m_proxy->setHostFilter(checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::on_cohost_cb_toggled(bool checked) {
    m_proxy->setCoHostFilter(checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::on_muted_cb_toggled(bool checked) {
    m_proxy->setAudioMutedFilter(checked);
    m_unmuted->setEnabled(!checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::on_unmuted_cb_toggled(bool checked) {
    m_proxy->setAudioUnmutedFilter(checked);
    m_muted->setEnabled(!checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::on_videoon_cb_toggled(bool checked) {
    m_proxy->setVideoOnFilter(checked);
    m_videoOff->setEnabled(!checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::on_videooff_cb_toggled(bool checked) {
    m_proxy->setVideoOffFilter(checked);
    m_videoOn->setEnabled(!checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::on_handRaised_cb_toggled(bool checked) {
    m_proxy->setHandRaisedFilter(checked);
    on_search_lineEdit_textChanged(m_search->text());
}

void ParticipantsSelectionDialog::rowInsertedInModel(const QModelIndex &, int, int) {}

void ParticipantsSelectionDialog::setParticipantIDasResult() {
    const int row = chosenRow();
    bool ok = false;
    const int id = row < 0 ? 0 : m_proxy->index(row, C::Id).data(Qt::DisplayRole).toString().toInt(&ok);
    done(ok ? id : 0);
}

void ParticipantsSelectionDialog::onRowCountChanged() {
    // The count is written once the list settles, in the event-loop turn after the change (a notice of a thousand
    // joins is one text, not a thousand), and not at all while the picker is closed: it is written as it opens. Each
    // text of a label is an event to a screen reader, which a closed picker does not send.
    if (!isVisible()) return;
    if (!std::exchange(m_countQueued, true))
        QMetaObject::invokeMethod(this, &ParticipantsSelectionDialog::showCount, Qt::QueuedConnection);
    m_sayShown->start();
}

QString ParticipantsSelectionDialog::countText() const {
    // The meeting's count, and how many of them the search and the check boxes show when they hide some.
    const int all = m_model ? m_model->rowCount() : 0;
    const int shown = m_columns->rowCount();
    const QString people = all == 1 ? QStringLiteral("participant") : QStringLiteral("participants");
    return shown == all ? QStringLiteral("%1 %2 in meeting").arg(all).arg(people)
                        : QStringLiteral("%1 of %2 %3 shown").arg(shown).arg(all).arg(people);
}

void ParticipantsSelectionDialog::showCount() {
    m_countQueued = false;
    const QString text = countText();
    if (m_count->text() != text) m_count->setText(text);
}

void ParticipantsSelectionDialog::onClearCurrentParticipantAssignmentPressed() {
    emit clearCurrentParticipantAssignment();
    close();
}

int ParticipantsSelectionDialog::chosenUser() const {
    const int row = chosenRow();
    bool ok = false;
    const int user = row < 0 ? 0 : m_proxy->index(row, C::Id).data(Qt::DisplayRole).toString().toInt(&ok);
    return ok ? user : 0;
}

void ParticipantsSelectionDialog::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    // A closed picker keeps whom the operator chose, not a current row: nothing of a hidden list is focused, and the
    // rows that move under it as people join and leave move no current row. The choice is found again by the person
    // when it opens.
    m_keptUser = chosenUser();
    m_table->selectionModel()->clear();
    // The cells a reader read of the list are let go: each one it holds follows its row, and at 10,000 people a reader
    // that walked the list held 70,000, which every join and leave then walked while the picker was closed.
    if (QAccessible::isActive()) letGoOfCells();
    // What the picker last said is old news when it opens again: a reader reading the window then does not read it.
    if (m_said) m_said->setAccessibleName(QString());
    m_said = nullptr;
}

void ParticipantsSelectionDialog::forgetKeptUserWhoLeft() {
    // Once the change is done (a whole list is written by removing every row first): a kept choice whose person is no
    // longer in the meeting is nobody's, also should they come back before the picker opens.
    m_checkingKeptUser = false;
    if (m_keptUser == 0) return;
    const QString id = QString::number(m_keptUser);
    for (int r = 0; m_model && r < m_model->rowCount(); ++r)
        if (m_model->index(r, C::Id).data().toString() == id) return;
    m_keptUser = 0;
}

void ParticipantsSelectionDialog::chooseKeptUser() {
    const int user = std::exchange(m_keptUser, 0);
    if (user == 0 || !m_model || chosenRow() >= 0) return;
    const QString id = QString::number(user);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        if (m_model->index(r, C::Id).data().toString() != id) continue;
        const QModelIndex shown = m_proxy->mapFromSource(m_model->index(r, C::Name));
        if (!shown.isValid()) return; // the kept search hides them: nobody is chosen
        const QModelIndex again = m_columns->mapFromSource(shown);
        m_table->selectionModel()->setCurrentIndex(again,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_table->scrollTo(again);
        return;
    }
}

void ParticipantsSelectionDialog::showEvent(QShowEvent *event) {
    // A kept picker opens again; who left before is old news, and so is what was said of the list.
    showLeft(QString());
    m_shownSaid.clear();
    chooseKeptUser();
    // The footer as the list is now, before a reader reads the picker.
    showCount();
    QDialog::showEvent(event);
    fitHeaders(); // in the style of where it opens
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
