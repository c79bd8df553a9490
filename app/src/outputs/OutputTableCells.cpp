#include "outputs/OutputTableCells.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/ScrollEventFilter.h"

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

int OutputTableCells::findParticipantRow(const QStandardItemModel *model, int userId) {
    if (!model) return -1;
    const QString id = QString::number(userId);
    int found = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 1).data(Qt::DisplayRole).toString() != id) continue;
        if (found >= 0) return -1;
        found = r;
    }
    return found;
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
