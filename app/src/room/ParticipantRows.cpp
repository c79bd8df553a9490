#include "room/ParticipantRows.h"

#include <QHash>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>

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

namespace {
// The user id a row holds, or 0 when it holds none.
int idAt(const QStandardItemModel &model, int row) {
    const QStandardItem *item = model.item(row, ParticipantColumns::Id);
    return item ? item->data(Qt::EditRole).toInt() : 0;
}

// Rows that change places, at most, before writing every row anew is as cheap as moving them.
constexpr int kMostMoves = 32;

// Which entries stay in a longest strictly rising run of the values (the rest would be moved to make them rise).
std::vector<bool> longestRising(const std::vector<qsizetype> &values) {
    std::vector<size_t> tails;                        // tails[k]: the entry ending the best run of length k + 1
    std::vector<qsizetype> before(values.size(), -1); // the entry before each in its run
    for (size_t i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](size_t t, qsizetype v) { return values[t] < v; });
        if (at != tails.begin()) before[i] = qsizetype(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> stays(values.size(), false);
    for (qsizetype i = tails.empty() ? -1 : qsizetype(tails.back()); i >= 0; i = before[size_t(i)])
        stays[size_t(i)] = true;
    return stays;
}
} // namespace

bool follow(QStandardItemModel &model, const std::vector<KRCSDK::MeetingParticipant> &participants) {
    // The list as its rows: each user once, at their first entry, with their last entry's values.
    QHash<int, qsizetype> slotOf;
    slotOf.reserve(qsizetype(participants.size()));
    std::vector<const KRCSDK::MeetingParticipant *> wanted;
    wanted.reserve(participants.size());
    for (const KRCSDK::MeetingParticipant &p : participants) {
        const auto it = slotOf.constFind(p.userID);
        if (it != slotOf.constEnd()) {
            wanted[size_t(*it)] = &p;
            continue;
        }
        slotOf.insert(p.userID, qsizetype(wanted.size()));
        wanted.push_back(&p);
    }
    QSet<int> held; // every row's user
    held.reserve(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r) {
        const int id = idAt(model, r);
        if (id == 0 || held.contains(id)) return false;
        held.insert(id);
    }
    // Those the list lacks leave, each run of rows in one removal, from the bottom up.
    for (int r = model.rowCount() - 1; r >= 0;) {
        if (slotOf.contains(idAt(model, r))) {
            --r;
            continue;
        }
        int first = r;
        while (first > 0 && !slotOf.contains(idAt(model, first - 1)))
            --first;
        for (int k = first; k <= r; ++k)
            held.remove(idAt(model, k));
        model.removeRows(first, r - first + 1);
        r = first - 1;
    }
    // Every remaining row is a listed user's. The rows that keep their places are the longest run, top down, in the
    // list's order (the others are taken out and put back in theirs); when that leaves many to move (names changed
    // the order), the rows are written anew.
    const int rows = model.rowCount();
    std::vector<qsizetype> places(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        places[size_t(r)] = slotOf.value(idAt(model, r));
    const std::vector<bool> stays = longestRising(places);
    const int moves = int(std::count(stays.begin(), stays.end(), false));
    if (moves > kMostMoves) {
        model.removeRows(0, rows);
        for (const KRCSDK::MeetingParticipant *p : wanted)
            append(model, *p);
        return true;
    }
    QHash<int, QList<QStandardItem *>> taken;
    for (int r = rows - 1; r >= 0; --r)
        if (!stays[size_t(r)]) {
            const int id = idAt(model, r);
            taken.insert(id, model.takeRow(r));
        }
    for (int row = 0; row < int(wanted.size()); ++row) {
        const KRCSDK::MeetingParticipant &p = *wanted[size_t(row)];
        if (row < model.rowCount() && idAt(model, row) == p.userID) {
            write(model, row, p);
        } else if (const auto it = taken.find(p.userID); it != taken.end()) {
            model.insertRow(row, *it);
            taken.erase(it);
            write(model, row, p);
        } else {
            model.insertRow(row, itemsOf(p));
        }
    }
    return true;
}

QList<int> rowsOfUser(const QStandardItemModel &model, int userId) {
    return OutputTableCells::participantRows(&model, userId);
}

QString textOf(const QStandardItemModel &model, int userId, int column) {
    const int row = OutputTableCells::findParticipantRow(&model, userId);
    return row < 0 ? QString() : textAt(model, row, column);
}

} // namespace ParticipantRows
