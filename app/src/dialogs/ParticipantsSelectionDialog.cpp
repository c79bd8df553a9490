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
#include <QVBoxLayout>

#include <algorithm>

#include "common/ParticipantColumns.h"
#include "dialogs/DialogStyle.h"
#include "dialogs/ParticipantsSortFilterProxyModel.h"

namespace {
using C = ParticipantColumns;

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
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("dante_tableview"));
    // The list is worked from the keyboard too: Tab reaches it, the arrows choose a person, Return confirms.
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setTabKeyNavigation(false);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list with the keys is plain to see: a strong frame while it has them, a faint one otherwise.
    m_table->setStyleSheet(QStringLiteral("QTableView#dante_tableview { border: 2px solid #C1C7CF; }"
                                          "QTableView#dante_tableview:focus { border: 2px solid #0E72ED; }"));
    m_table->installEventFilter(this);
    middle->addWidget(m_table);
    layout->addLayout(middle, 1);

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

void ParticipantsSelectionDialog::setParticipantsModel(QStandardItemModel *model) {
    if (m_model && m_model != model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        // Ahead of the proxy's own handling, which removes its rows as the model's go.
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &ParticipantsSelectionDialog::forgetReadCells,
                Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ParticipantsSelectionDialog::forgetReadCells,
                Qt::UniqueConnection);
    }
    // A table that keeps its picker gives it the page's model again: the rows, the search and the choice stay.
    if (m_proxy->sourceModel() != model) m_proxy->setSourceModel(model);
    m_table->setModel(m_proxy);
    // Who each participant is and what they do: not their ids, nor the model's output columns.
    m_table->setColumnHidden(C::Id, true);
    m_table->setColumnHidden(C::Guid, true);
    for (int column = C::ShownColumns; column < C::Columns; ++column)
        m_table->setColumnHidden(column, true);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(C::Name, QHeaderView::Interactive);
    header->resizeSection(C::Name, 150);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!model) return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &ParticipantsSelectionDialog::onRowCountChanged,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ParticipantsSelectionDialog::onRowCountChanged,
            Qt::UniqueConnection);
    // A picker opened on a meeting under way counts its people from the start, not from the next join or leave.
    onRowCountChanged();
}

void ParticipantsSelectionDialog::forgetReadCells() {
    // An accessibility client (a screen reader) that read the table holds a cell for each cell it read, and the table
    // keeps them by position: once rows go or come, a held cell reads another row's text or none. They are let go
    // before the rows change, as a reset of the rows lets them go; the rows, the choice and the scrolling stay, and
    // the client reads again what the table shows.
    if (!isVisible()) return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(m_table);
    if (!table || !table->tableInterface()) return;
    QAccessibleTableModelChangeEvent reset(m_table, QAccessibleTableModelChangeEvent::ModelReset);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&reset); // the platform's client is told, and the table lets its cells go
    else
        table->tableInterface()->modelChange(&reset); // a client in this process, with no platform bridge between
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
    m_proxy->setFilterRegularExpression(re);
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
    // The meeting's count, whatever the search and the check boxes show of it.
    const int count = m_model ? m_model->rowCount() : 0;
    m_count->setText(QString::number(count) + QStringLiteral(" participants in meeting"));
}

void ParticipantsSelectionDialog::onClearCurrentParticipantAssignmentPressed() {
    emit clearCurrentParticipantAssignment();
    close();
}

void ParticipantsSelectionDialog::showEvent(QShowEvent *event) {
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
