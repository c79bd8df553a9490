#include "room/ParticipantRows.h"

#include <QStandardItemModel>

#include "outputs/OutputTableCells.h"
#include "room/ParticipantTexts.h"

namespace ParticipantRows {

namespace {
QStringList headerLabels() {
    QStringList labels;
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c)
        labels << QString::fromLatin1(ParticipantColumns::title(ParticipantColumns::Column(c)));
    for (int i = 1; i <= ParticipantColumns::kNdiChannels; ++i)
        labels << QStringLiteral("NDI %1").arg(i);
    for (int i = 1; i <= ParticipantColumns::kHwioChannels; ++i)
        labels << QStringLiteral("I/O %1").arg(i);
    for (int i = 1; i <= ParticipantColumns::kDanteChannels; ++i)
        labels << QStringLiteral("Channel %1").arg(i);
    return labels;
}

// The value a shown column holds of a participant: the user id as a number, every other column a text.
QVariant cellValue(int column, const KRCSDK::MeetingParticipant &participant) {
    const auto c = ParticipantColumns::Column(column);
    return c == ParticipantColumns::Id ? QVariant(participant.userID)
                                       : QVariant(ParticipantTexts::text(c, participant));
}

// The participant's row as new items, the nine shown columns filled (the output columns stay without items).
QList<QStandardItem *> itemsOf(const KRCSDK::MeetingParticipant &participant) {
    QList<QStandardItem *> items;
    items.reserve(ParticipantColumns::ShownColumns);
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c) {
        auto *item = new QStandardItem;
        item->setData(cellValue(c, participant), Qt::EditRole);
        items << item;
    }
    return items;
}

QString textAt(const QStandardItemModel &model, int row, int column) {
    const QStandardItem *item = model.item(row, column);
    return item ? item->data(Qt::EditRole).toString() : QString();
}

} // namespace

QStandardItemModel *create(QObject *parent) {
    auto *model = new QStandardItemModel(parent);
    setUp(*model);
    return model;
}

void setUp(QStandardItemModel &model) {
    const QStringList labels = headerLabels();
    model.setColumnCount(int(labels.size()));
    model.setHorizontalHeaderLabels(labels);
}

void write(QStandardItemModel &model, int row, const KRCSDK::MeetingParticipant &participant) {
    // Only the cells whose value differs are written: each write is a change every table and picker hears.
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c) {
        const QVariant value = cellValue(c, participant);
        QStandardItem *item = model.item(row, c);
        if (!item) {
            model.setData(model.index(row, c), value, Qt::EditRole);
            continue;
        }
        const QVariant held = item->data(Qt::EditRole);
        if (held.typeId() != value.typeId() || held != value) item->setData(value, Qt::EditRole);
    }
}

void addOrUpdate(QStandardItemModel &model, const KRCSDK::MeetingParticipant &participant) {
    const int row = OutputTableCells::findParticipantRow(&model, participant.userID);
    if (row >= 0)
        write(model, row, participant);
    else
        append(model, participant);
}

void append(QStandardItemModel &model, const KRCSDK::MeetingParticipant &participant) {
    // The row arrives whole: one insertion, not an empty row and then a change for each of its cells.
    model.insertRow(model.rowCount(), itemsOf(participant));
}

void clear(QStandardItemModel &model) { model.removeRows(0, model.rowCount()); }

QList<int> rowsOfUser(const QStandardItemModel &model, int userId) {
    return OutputTableCells::participantRows(&model, userId);
}

QString textOf(const QStandardItemModel &model, int userId, int column) {
    const int row = OutputTableCells::findParticipantRow(&model, userId);
    return row < 0 ? QString() : textAt(model, row, column);
}

} // namespace ParticipantRows
