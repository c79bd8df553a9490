#include "room/ParticipantRows.h"

#include <QStandardItemModel>

#include "outputs/OutputTableCells.h"
#include "room/ParticipantChanges.h"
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

// The first row whose name comes after `name` in UTF-8 byte order, the rows taken as sorted so.
int rowAfter(const QStandardItemModel &model, const QByteArray &name) {
    int low = 0, high = model.rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (name < model.index(mid, ParticipantColumns::Name).data().toString().toUtf8())
            high = mid;
        else
            low = mid + 1;
    }
    return low;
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
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c) {
        const auto column = ParticipantColumns::Column(c);
        const QVariant value = column == ParticipantColumns::Id ? QVariant(participant.userID)
                                                                : QVariant(ParticipantTexts::text(column, participant));
        model.setData(model.index(row, c), value, Qt::EditRole);
    }
}

void addOrUpdate(QStandardItemModel &model, const KRCSDK::MeetingParticipant &participant) {
    const QList<int> rows = rowsOfUser(model, participant.userID);
    int row = rows.size() == 1 ? rows.front() : -1;
    if (row < 0) {
        row = model.rowCount();
        model.insertRow(row);
    }
    write(model, row, participant);
}

void put(QStandardItemModel &model, const KRCSDK::MeetingParticipant &participant) {
    const QList<int> rows = rowsOfUser(model, participant.userID);
    const QString name = QString::fromStdString(participant.userName);
    if (rows.size() == 1 && model.index(rows.front(), ParticipantColumns::Name).data().toString() == name) {
        write(model, rows.front(), participant);
        return;
    }
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        model.removeRow(*it);
    const int row = rowAfter(model, QByteArray::fromStdString(participant.userName));
    model.insertRow(row);
    write(model, row, participant);
}

bool remove(QStandardItemModel &model, int userId) {
    const QList<int> rows = rowsOfUser(model, userId);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        model.removeRow(*it);
    return !rows.isEmpty();
}

void apply(QStandardItemModel &model, const ParticipantChanges &changes) {
    for (const ParticipantChanges::Change &change : changes.changes()) {
        if (change.left)
            remove(model, change.participant.userID);
        else
            put(model, change.participant);
    }
}

void clear(QStandardItemModel &model) { model.removeRows(0, model.rowCount()); }

QList<int> rowsOfUser(const QStandardItemModel &model, int userId) {
    return OutputTableCells::participantRows(&model, userId);
}

QString textOf(const QStandardItemModel &model, int userId, int column) {
    const int row = OutputTableCells::findParticipantRow(&model, userId);
    return row < 0 ? QString() : model.index(row, column).data().toString();
}

} // namespace ParticipantRows
