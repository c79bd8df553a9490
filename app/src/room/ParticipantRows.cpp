#include "room/ParticipantRows.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include "outputs/OutputTableCells.h"
#include "room/ParticipantTexts.h"

namespace ParticipantRows {

namespace {
// The value a shown column holds of a participant: the user id as a number, every other column a text.
QVariant cellValue(int column, const KRCSDK::MeetingParticipant &participant) {
    const auto c = ParticipantColumns::Column(column);
    return c == ParticipantColumns::Id ? QVariant(participant.userID)
                                       : QVariant(ParticipantTexts::text(c, participant));
}

ParticipantListModel::Row rowOf(const KRCSDK::MeetingParticipant &participant) {
    ParticipantListModel::Row row;
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c)
        row[size_t(c)] = cellValue(c, participant);
    return row;
}

// The user id a row holds, or 0 when it holds none.
int idAt(const ParticipantListModel &model, int row) { return model.cell(row, ParticipantColumns::Id).toInt(); }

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

void replaceWhole(ParticipantListModel &model, const std::vector<const KRCSDK::MeetingParticipant *> &wanted) {
    std::vector<ParticipantListModel::Row> rows;
    rows.reserve(wanted.size());
    for (const KRCSDK::MeetingParticipant *p : wanted)
        rows.push_back(rowOf(*p));
    model.replaceAll(std::move(rows));
}
} // namespace

ParticipantListModel *create(QObject *parent) { return new ParticipantListModel(parent); }

void write(ParticipantListModel &model, int row, const KRCSDK::MeetingParticipant &participant) {
    // Only the cells whose value differs are written: each write is a change every table and picker hears.
    for (int c = 0; c < ParticipantColumns::ShownColumns; ++c)
        model.writeCell(row, c, cellValue(c, participant));
}

void addOrUpdate(ParticipantListModel &model, const KRCSDK::MeetingParticipant &participant) {
    const int row = OutputTableCells::findParticipantRow(&model, participant.userID);
    if (row >= 0)
        write(model, row, participant);
    else
        append(model, participant);
}

void append(ParticipantListModel &model, const KRCSDK::MeetingParticipant &participant) {
    insert(model, model.rowCount(), participant);
}

void insert(ParticipantListModel &model, int row, const KRCSDK::MeetingParticipant &participant) {
    // The row arrives whole: one insertion, not an empty row and then a change for each of its cells.
    model.insertBlock(row, {rowOf(participant)});
}

void clear(ParticipantListModel &model) {
    model.clear();
    model.squeeze();
}

bool follow(ParticipantListModel &model, const std::vector<KRCSDK::MeetingParticipant> &participants) {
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
    const int rows = model.rowCount();
    QSet<int> held; // every row's user
    held.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        const int id = idAt(model, r);
        if (id == 0 || held.contains(id)) {
            replaceWhole(model, wanted);
            return false;
        }
        held.insert(id);
    }
    // The rows that keep their places: the listed users' rows of the longest run, top down, in the list's order (the
    // others are taken out and put back in theirs).
    std::vector<qsizetype> places;
    std::vector<int> placed; // the row of each entry of `places`
    places.reserve(size_t(rows));
    placed.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r)
        if (const auto it = slotOf.constFind(idAt(model, r)); it != slotOf.constEnd()) {
            places.push_back(*it);
            placed.push_back(r);
        }
    const std::vector<bool> rising = longestRising(places);
    std::vector<bool> stays(size_t(rows), false);
    std::vector<bool> slotKept(wanted.size(), false);
    int kept = 0;
    for (size_t i = 0; i < places.size(); ++i)
        if (rising[i]) {
            stays[size_t(placed[i])] = true;
            slotKept[size_t(places[i])] = true;
            ++kept;
        }
    // The changes one at a time: each run of rows that go, each run of entries that come.
    int blocks = 0;
    for (int r = 0; r < rows; ++r)
        if (!stays[size_t(r)] && (r == 0 || stays[size_t(r - 1)])) ++blocks;
    for (size_t s = 0; s < wanted.size(); ++s)
        if (!slotKept[s] && (s == 0 || slotKept[s - 1])) ++blocks;
    // Each change one at a time costs every view and reader of the model about as much as a reset does (each moves
    // what it keeps of every row after it): a few of them at 10,000 people are as dear as a reset.
    const qint64 listed = std::max<qint64>(rows, qint64(wanted.size()));
    if (blocks > kMostBlocks || qint64(blocks) * listed > kMostBlockRows || (rows > 2 * kMostBlocks && kept < rows / 2)) {
        replaceWhole(model, wanted);
        model.squeeze();
        return true;
    }
    // Those that go, each run of rows in one removal, from the bottom up.
    for (int r = rows - 1; r >= 0;) {
        if (stays[size_t(r)]) {
            --r;
            continue;
        }
        int first = r;
        while (first > 0 && !stays[size_t(first - 1)])
            --first;
        model.removeRows(first, r - first + 1);
        r = first - 1;
    }
    // Every remaining row stays, in the list's order: the kept rows are written where they differ, and each run of
    // entries between them is inserted in one insertion.
    for (size_t s = 0; s < wanted.size();) {
        const int row = int(s);
        if (slotKept[s]) {
            write(model, row, *wanted[s]);
            ++s;
            continue;
        }
        std::vector<ParticipantListModel::Row> block;
        for (; s < wanted.size() && !slotKept[s]; ++s)
            block.push_back(rowOf(*wanted[s]));
        model.insertBlock(row, std::move(block));
    }
    model.squeeze();
    return true;
}

QList<int> rowsOfUser(const ParticipantListModel &model, int userId) {
    return OutputTableCells::participantRows(&model, userId);
}

QString textOf(const ParticipantListModel &model, int userId, int column) {
    const int row = OutputTableCells::findParticipantRow(&model, userId);
    return row < 0 ? QString() : model.cell(row, column).toString();
}

} // namespace ParticipantRows
