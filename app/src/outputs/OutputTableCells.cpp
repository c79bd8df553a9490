#include "outputs/OutputTableCells.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/ScrollEventFilter.h"

void OutputTableCells::PopupComboBox::hidePopup() {
    QComboBox::hidePopup();
    if (m_closed) m_closed(this);
}

const QString &OutputTableCells::activeStatusText() {
    static const QString text = QStringLiteral("<span style='color: #268543; font-size: 16px;'>") + QChar(0x25CF) +
                                QChar(0xFE0E) + QStringLiteral(" Active<span>");
    return text;
}

QWidget *OutputTableCells::makeStatusCell(const QString &html, QWidget *parent) {
    auto *cell = new QWidget(parent);
    cell->setStyleSheet(QStringLiteral("background-color: transparent;"));
    auto *layout = new QVBoxLayout(cell);
    auto *label = new QLabel(html, cell);
    label->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(label);
    return cell;
}

void OutputTableCells::showStatus(QTableWidget *table, int row, int column, const QString &html) {
    if (QWidget *cell = table->cellWidget(row, column))
        if (auto *label = cell->findChild<QLabel *>(QStringLiteral("statusLabel"))) {
            label->setText(html);
            return;
        }
    table->setCellWidget(row, column, makeStatusCell(html));
}

QLabel *OutputTableCells::makeAutoAssignIcon(QWidget *parent) {
    auto *icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("autoAssignIcon"));
    icon->setStyleSheet(QStringLiteral(
        "QLabel {background-color: transparent;} QToolTip {background-color: #ffffff; color: #000000; border: 0px; }"));
    icon->setPixmap(QPixmap(QStringLiteral("://icons/png/auto-assign.png"))
                        .scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setToolTip(QStringLiteral("Waiting for next available participant for automatic assignment"));
    return icon;
}

namespace {
// The participant model's rows by the text of one column (the user id, the GUID), kept beside the model and built
// again on the first look-up after any change of it: a refresh of a large meeting looks users up once per channel
// and table, and a scan of every row for each of those was most of its time.
class ParticipantRowIndex : public QObject {
public:
    static QString nameFor(int column) { return QStringLiteral("participantRowIndex:") + QString::number(column); }
    ParticipantRowIndex(QAbstractItemModel *model, int column) : QObject(model), m_model(model), m_column(column) {
        setObjectName(nameFor(column));
        const auto stale = [this] { m_dirty = true; };
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::columnsInserted, this, stale);
        connect(model, &QAbstractItemModel::columnsRemoved, this, stale);
        connect(model, &QAbstractItemModel::columnsMoved, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
    }
    // The one row holding this id, or -1 when none or several do.
    int rowOf(const QString &id) {
        if (m_dirty) rebuild();
        return m_rows.value(id, -1);
    }
    // Whether any row holds it.
    bool holds(const QString &id) {
        if (m_dirty) rebuild();
        return m_rows.contains(id);
    }

private:
    void rebuild() {
        m_rows.clear();
        const int rows = m_model->rowCount();
        m_rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            const QString id = m_model->index(r, m_column).data(Qt::DisplayRole).toString();
            const auto it = m_rows.find(id);
            if (it == m_rows.end())
                m_rows.insert(id, r);
            else
                it.value() = -1;
        }
        m_dirty = false;
    }
    QAbstractItemModel *m_model;
    const int m_column;
    QHash<QString, int> m_rows;
    bool m_dirty = true;
};
} // namespace

namespace {
ParticipantRowIndex *rowIndex(const QStandardItemModel *model, int column) {
    // The index belongs to the model (its child), so it goes with it; it changes nothing the model shows.
    auto *mutableModel = const_cast<QStandardItemModel *>(model);
    auto *index = mutableModel->findChild<ParticipantRowIndex *>(ParticipantRowIndex::nameFor(column),
                                                                 Qt::FindDirectChildrenOnly);
    return index ? index : new ParticipantRowIndex(mutableModel, column);
}
} // namespace

int OutputTableCells::findUniqueRow(const QStandardItemModel *model, int column, const QString &text) {
    return model ? rowIndex(model, column)->rowOf(text) : -1;
}

bool OutputTableCells::hasParticipant(const QStandardItemModel *model, int userId) {
    return model && rowIndex(model, 1)->holds(QString::number(userId));
}

int OutputTableCells::findParticipantRow(const QStandardItemModel *model, int userId) {
    return findUniqueRow(model, 1, QString::number(userId));
}

QString OutputTableCells::participantName(const QStandardItemModel *model, int userId) {
    const int row = findParticipantRow(model, userId);
    return row < 0 ? QString() : model->index(row, 0).data(Qt::DisplayRole).toString();
}

void OutputTableCells::guardWheel(QComboBox *box) {
    auto *filter = new ScrollEventFilter();
    filter->setParent(box);
    box->installEventFilter(filter);
}

QComboBox *OutputTableCells::makeNumberedBox(const QString &role, const QString &prefix, int count, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setProperty("role", role);
    for (int i = 1; i <= count; ++i)
        box->addItem(prefix + QString::number(i));
    box->setCurrentIndex(-1);
    guardWheel(box);
    return box;
}
