// The room's participant model under a long run of whole lists (the page's): after each, its rows are the room's
// people in the order of their names (the list's own order among equal names) with what each shows, and every look-up
// by id and GUID lands on the right row.

#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>

#include "PairedRoom.h"
#include "ParticipantRowEdits.h"
#include "outputs/OutputTableCells.h"
#include "room/KRPageWidget.h"
#include "room/ParticipantRows.h"
#include "room/ParticipantTexts.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

using People = std::map<int, KRCSDK::MeetingParticipant>;

// Checks the model against the room's people; the failures name `when`.
void expectHolds(const ParticipantListModel &model, const People &people, const std::string &when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(model.rowCount(), int(people.size()));
    std::string previous;
    for (int r = 0; r < model.rowCount(); ++r) {
        const std::string name = model.index(r, ParticipantColumns::Name).data().toString().toStdString();
        EXPECT_FALSE(name < previous) << "row " << r << " out of the names' order";
        previous = name;
    }
    std::map<std::string, int> holdersOfGuid;
    for (const auto &[id, p] : people)
        ++holdersOfGuid[p.userGuid];
    for (const auto &[id, p] : people) {
        const int row = OutputTableCells::findParticipantRow(&model, id);
        ASSERT_GE(row, 0) << id;
        EXPECT_EQ(model.index(row, ParticipantColumns::Id).data().toInt(), id);
        EXPECT_EQ(model.index(row, ParticipantColumns::Name).data().toString().toStdString(), p.userName);
        EXPECT_EQ(model.index(row, ParticipantColumns::Hand).data().toString(), p.handStatus.isRaised ? "Raised" : " ");
        EXPECT_EQ(model.index(row, ParticipantColumns::Audio).data().toString(),
                  p.audioStatus.isMuted ? "Muted" : "Unmuted");
        EXPECT_EQ(OutputTableCells::participantName(&model, id).toStdString(), p.userName);
        const QString guid = QString::fromStdString(p.userGuid);
        EXPECT_EQ(OutputTableCells::findGuidRow(&model, guid), holdersOfGuid[p.userGuid] == 1 ? row : -1) << p.userGuid;
        EXPECT_FALSE(model.match(model.index(0, ParticipantColumns::Guid), Qt::DisplayRole, guid, 1, Qt::MatchExactly)
                         .isEmpty());
    }
    for (int id = 1; id <= 64; ++id)
        if (!people.count(id)) {
            EXPECT_FALSE(!ParticipantRows::rowsOfUser(model, id).isEmpty()) << id;
            EXPECT_EQ(OutputTableCells::findParticipantRow(&model, id), -1) << id;
        }
}

TEST(ParticipantRows, WholeListsKeepTheRowsInOrderAndTheLookUpsRight) {
    pairedroom::LonePage lone;
    ParticipantListModel &model = *qobject_cast<ParticipantListModel *>(lone.page->getParticipantsModel());
    People people;
    std::mt19937 random(69);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Few names and GUIDs, so that names repeat (rows of one name side by side) and GUIDs are shared.
    const auto someone = [&](int id) {
        KRCSDK::MeetingParticipant p;
        p.userID = id;
        p.userName = "Name " + std::to_string(pick(12));
        p.userGuid = "guid-" + std::to_string(pick(40));
        p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
        p.videoStatus.hasSource = true;
        return p;
    };
    for (int round = 0; round < 60; ++round) {
        // Joins, leaves and changes of the room's people, then the list read whole, sorted as the facade sorts it
        // (equal names in any order).
        for (int change = 0; change < 12; ++change) {
            const int id = 1 + pick(64);
            const auto held = people.find(id);
            if (held == people.end()) {
                people[id] = someone(id);
            } else if (pick(3) == 0) {
                people.erase(held);
            } else {
                KRCSDK::MeetingParticipant &p = held->second;
                switch (pick(3)) {
                case 0:
                    p.userName = "Name " + std::to_string(pick(12));
                    break; // may move the row
                case 1:
                    p.handStatus.isRaised = !p.handStatus.isRaised;
                    break;
                default:
                    p.audioStatus.isMuted = !p.audioStatus.isMuted;
                    break;
                }
            }
        }
        std::vector<KRCSDK::MeetingParticipant> list;
        for (const auto &[id, p] : people)
            list.push_back(p);
        std::shuffle(list.begin(), list.end(), random);
        std::sort(list.begin(), list.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
        lone.page->setParticipants(list);
        const std::string when = "list after round " + std::to_string(round);
        expectHolds(model, people, when);
        for (size_t row = 0; row < list.size(); ++row)
            EXPECT_EQ(model.index(int(row), ParticipantColumns::Id).data().toInt(), list[row].userID)
                << when << ", row " << row;
    }
    ParticipantRows::clear(model);
    expectHolds(model, {}, "cleared");
}

// A row changed in place touches only its own cells; an unchanged one tells the views nothing.
TEST(ParticipantRows, AChangeTellsOfItsCellsOnly) {
    ParticipantListModel model;
    KRCSDK::MeetingParticipant ada;
    ada.userID = 1;
    ada.userName = "Ada";
    ada.userGuid = "g1";
    ada.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    ParticipantRows::append(model, ada);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    ParticipantRows::addOrUpdate(model, ada);
    EXPECT_EQ(changed.count(), 0) << "the same values again";
    ada.handStatus.isRaised = true;
    ParticipantRows::addOrUpdate(model, ada);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(0, ParticipantColumns::Hand));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(0, ParticipantColumns::Hand));
    EXPECT_EQ(inserted.count() + removed.count(), 0);
    EXPECT_EQ(model.columnCount(), ParticipantColumns::Columns);
    EXPECT_FALSE(model.index(0, ParticipantColumns::ShownColumns).data().isValid()) << "an output column";
}

// A new participant's row arrives whole: one insertion whose row already shows its name and holds its id when the
// views hear of it, and no change of its cells after, whichever way it comes.
TEST(ParticipantRows, ANewRowArrivesWholeInOneInsertion) {
    KRCSDK::MeetingParticipant ben;
    ben.userID = 2;
    ben.userName = "Ben";
    const struct {
        const char *name;
        void (*add)(ParticipantListModel &, const KRCSDK::MeetingParticipant &);
    } cases[] = {
        {"a row the tests' edits put in its place", &ParticipantRowEdits::put},
        {"a row of a whole list", &ParticipantRows::addOrUpdate},
        {"a row of a list naming each user once", &ParticipantRows::append},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ParticipantListModel model;
        QStringList heard;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
            for (int r = first; r <= last; ++r)
                heard << model.index(r, ParticipantColumns::Name).data().toString() + "/" +
                             QString::number(model.index(r, ParticipantColumns::Id).data().toInt());
        });
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        c.add(model, ben);
        EXPECT_EQ(heard, QStringList{"Ben/2"});
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(ParticipantRows::textOf(model, 2, ParticipantColumns::Hand), " ");
        EXPECT_EQ(model.columnCount(), ParticipantColumns::Columns);
    }
}

} // namespace

// Every reader names the column it reads: each shown column has its own header text and holds its own value, and the
// output columns' headers follow them in their families' order.
TEST(ParticipantRows, EachColumnHasItsHeaderAndValueByName) {
    KRCSDK::MeetingParticipant p;
    p.userID = 42;
    p.userName = "Ada";
    p.userGuid = "GUID-42";
    p.isHost = true;
    p.isMyself = true;
    p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    p.audioStatus.isMuted = true;
    p.videoStatus.hasSource = true;
    p.videoStatus.isSending = true;
    p.handStatus.isRaised = true;
    p.isInterpreter = true;
    ParticipantListModel model;
    ParticipantRows::append(model, p);
    using C = ParticipantColumns;
    const struct {
        C::Column column;
        const char *header;
        const char *value;
    } cases[] = {
        {C::Name, "Name", "Ada"},
        {C::Id, "Id", "42"},
        {C::Guid, "GUID", "GUID-42"},
        {C::Role, "Role", "Host-(Me)"},
        {C::Audio, "Audio", "Muted"},
        {C::Video, "Video", "On"},
        {C::Screenshare, "Screenshare", ""},
        {C::Hand, "Hand", "Raised"},
        {C::Interpreter, "Interpreter", "Interpreter"},
    };
    ASSERT_EQ(std::size(cases), size_t(C::ShownColumns));
    for (const auto &c : cases) {
        EXPECT_EQ(model.headerData(c.column, Qt::Horizontal).toString(), c.header) << c.header;
        EXPECT_EQ(model.index(0, c.column).data().toString(), c.value) << c.header;
        EXPECT_EQ(ParticipantRows::textOf(model, 42, c.column), c.value) << c.header;
    }
    ASSERT_EQ(model.columnCount(), C::Columns);
    const auto header = [&](int column) { return model.headerData(column, Qt::Horizontal).toString(); };
    EXPECT_EQ(header(C::ShownColumns), "NDI 1");
    EXPECT_EQ(header(C::ShownColumns + C::kNdiChannels), "I/O 1");
    EXPECT_EQ(header(C::ShownColumns + C::kNdiChannels + C::kHwioChannels), "Channel 1");
    EXPECT_EQ(header(C::Columns - 1), "Channel 64");
    EXPECT_FALSE(model.index(0, C::ShownColumns).data().isValid());
}

// Each shown column in turn: a change of what it shows changes the participant's digest (by which the room page
// benchmark's baseline passes an unchanged participant over) and reaches the column's cell; a column this test lacks
// fails the cover check.
TEST(ParticipantRows, AChangeOfWhatAnyColumnShowsChangesTheDigest) {
    using C = ParticipantColumns;
    using P = KRCSDK::MeetingParticipant;
    P base;
    base.userID = 42;
    base.userName = "Ada";
    base.userGuid = "g-42";
    base.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    base.videoStatus.hasSource = true;
    const struct {
        C::Column column;
        void (*change)(P &); // null: the column shows nothing of a participant
    } changes[] = {
        {C::Name, [](P &p) { p.userName = "Adb"; }},
        {C::Id, [](P &p) { p.userID = 43; }},
        {C::Guid, [](P &p) { p.userGuid = "g-43"; }},
        {C::Role, [](P &p) { p.isHost = true; }},
        {C::Role, [](P &p) { p.isCohost = true; }},
        {C::Role, [](P &p) { p.isGuest = true; }},
        {C::Role, [](P &p) { p.isMyself = true; }},
        {C::Audio, [](P &p) { p.audioStatus.audioType = KRCSDK::AudioTypeNone; }},
        {C::Audio, [](P &p) { p.audioStatus.isMuted = true; }},
        {C::Video, [](P &p) { p.videoStatus.hasSource = false; }},
        {C::Video, [](P &p) { p.videoStatus.isSending = true; }},
        {C::Screenshare, nullptr},
        {C::Hand, [](P &p) { p.handStatus.isRaised = true; }},
        {C::Interpreter, [](P &p) { p.isInterpreter = true; }},
    };
    std::set<int> covered;
    for (const auto &c : changes) {
        const std::string column = C::title(c.column);
        covered.insert(c.column);
        if (!c.change) {
            EXPECT_EQ(ParticipantTexts::text(c.column, base), QString()) << column;
            continue;
        }
        P changed = base;
        c.change(changed);
        SCOPED_TRACE(column + " becomes " + ParticipantTexts::text(c.column, changed).toStdString());
        ASSERT_NE(ParticipantTexts::text(c.column, changed), ParticipantTexts::text(c.column, base)) << "not a change";
        EXPECT_NE(ParticipantTexts::digest(changed), ParticipantTexts::digest(base));
        if (c.column == C::Id) continue; // another id is another participant's row
        ParticipantListModel model;
        ParticipantRows::append(model, base);
        ParticipantRows::addOrUpdate(model, changed);
        EXPECT_EQ(model.index(0, c.column).data().toString(), ParticipantTexts::text(c.column, changed));
    }
    EXPECT_EQ(covered.size(), size_t(C::ShownColumns)) << "a shown column without a change in this test";
}

// An id held by two rows names nobody for the tables, and a participant of that id gets a row of its own at the end;
// a GUID is matched as its whole text, an id as its decimal text or number.
TEST(ParticipantRows, AnIdOnTwoRowsNamesNobodyAndItsParticipantIsAppended) {
    ParticipantListModel model;
    KRCSDK::MeetingParticipant p;
    p.userID = 7;
    p.userName = "Ann";
    p.userGuid = "g-7";
    ParticipantRows::addOrUpdate(model, p);
    EXPECT_EQ(OutputTableCells::findParticipantRow(&model, 7), 0);
    EXPECT_EQ(OutputTableCells::findGuidRow(&model, "g-7"), 0);
    EXPECT_EQ(OutputTableCells::findGuidRow(&model, "g-"), -1);
    model.insertRow(1);
    model.setData(model.index(1, ParticipantColumns::Id), QStringLiteral("7")); // the same id as a text
    EXPECT_EQ(ParticipantRows::rowsOfUser(model, 7), (QList<int>{0, 1}));
    EXPECT_EQ(OutputTableCells::findParticipantRow(&model, 7), -1);
    EXPECT_EQ(OutputTableCells::participantName(&model, 7), QString());
    p.userName = "Bea";
    ParticipantRows::addOrUpdate(model, p);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, ParticipantColumns::Name).data().toString(), "Bea");
    EXPECT_EQ(model.index(0, ParticipantColumns::Name).data().toString(), "Ann") << "neither held row is written";
}

namespace {
KRCSDK::MeetingParticipant listed(int id, const std::string &name) {
    KRCSDK::MeetingParticipant p;
    p.userID = id;
    p.userName = name;
    p.userGuid = "g-" + std::to_string(id);
    p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    return p;
}

// A meeting of `n` people, ids 2, 4, … named in the ids' order.
std::vector<KRCSDK::MeetingParticipant> evenMeeting(int n) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 1; i <= n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%05d", 2 * i);
        list.push_back(listed(2 * i, name));
    }
    return list;
}
} // namespace

// A whole list reaches the model's views as what it changed: a join is one insertion, a leave one removal, a run of
// leavers side by side one removal, and of newcomers one insertion, a change of a name that moves its row one removal and one insertion; the rows end
// as a whole list written into an emptied model leaves them, also when many rows change places or a user is listed
// twice (the first place, the last values).
TEST(ParticipantRows, AWholeListReachesTheViewsAsWhatChanged) {
    using List = std::vector<KRCSDK::MeetingParticipant>;
    const List thousand = evenMeeting(1000);
    const auto joined = [&](List l, int id, const std::string &name) {
        l.push_back(listed(id, name));
        std::sort(l.begin(), l.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
        return l;
    };
    const auto without = [](List l, int from, int count) {
        l.erase(l.begin() + from, l.begin() + from + count);
        return l;
    };
    List churned = thousand;
    for (int i = 0; i < 20; ++i) {
        churned.erase(churned.begin() + 40 * i);                                      // 20 leavers apart
        churned.push_back(listed(4001 + 2 * i, "P" + std::to_string(1000 + 97 * i))); // 20 newcomers, side by side
    }
    std::sort(churned.begin(), churned.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    List renamed = thousand;
    renamed[10].userName = "P99999"; // to the end
    std::sort(renamed.begin(), renamed.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    List reversed = thousand;
    for (KRCSDK::MeetingParticipant &p : reversed)
        p.userName = "Q" + std::to_string(100000 - p.userID);
    std::sort(reversed.begin(), reversed.end(), &KRCSDK::KRCSDKDelegate::compareMeetingParticipant);
    List twice = evenMeeting(3);
    twice.push_back(listed(4, "P00004"));
    twice.back().handStatus.isRaised = true;

    const struct {
        const char *name;
        List before, after;
        int inserted, removed; // the row signals the views hear; -1: not counted
    } cases[] = {
        {"a join", thousand, joined(thousand, 501, "P00501"), 1, 0},
        {"a leave", thousand, without(thousand, 500, 1), 0, 1},
        {"leavers side by side", thousand, without(thousand, 100, 5), 0, 1},
        {"20 joins and 20 leaves", thousand, churned, 1, 20},
        {"a name that moves its row", thousand, renamed, 1, 1},
        {"the same list", thousand, thousand, 0, 0},
        {"every row changing places", thousand, reversed, -1, -1},
        {"into an empty model", {}, thousand, -1, 0},
        {"a user listed twice", evenMeeting(3), twice, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ParticipantListModel model;
        for (const KRCSDK::MeetingParticipant &p : c.before)
            ParticipantRows::append(model, p);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        ASSERT_TRUE(ParticipantRows::follow(model, c.after));
        if (c.inserted >= 0) EXPECT_EQ(inserted.count(), c.inserted);
        if (c.removed >= 0) EXPECT_EQ(removed.count(), c.removed);
        ParticipantListModel whole;
        for (const KRCSDK::MeetingParticipant &p : c.after)
            ParticipantRows::addOrUpdate(whole, p);
        ASSERT_EQ(model.rowCount(), whole.rowCount());
        for (int r = 0; r < whole.rowCount(); ++r)
            for (int col = 0; col < ParticipantColumns::ShownColumns; ++col)
                ASSERT_EQ(model.index(r, col).data(), whole.index(r, col).data()) << "row " << r << ", column " << col;
    }
}

// A model that holds a user on two rows is written whole, and gives the list's rows.
TEST(ParticipantRows, AModelHoldingAUserTwiceIsWrittenWhole) {
    pairedroom::LonePage lone;
    ParticipantListModel &model = *qobject_cast<ParticipantListModel *>(lone.page->getParticipantsModel());
    ParticipantRows::append(model, listed(2, "Ann"));
    ParticipantRows::append(model, listed(2, "Ann"));
    const std::vector<KRCSDK::MeetingParticipant> list{listed(2, "Ann"), listed(4, "Bea")};
    EXPECT_FALSE(ParticipantRows::follow(model, list));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, ParticipantColumns::Name).data().toString(), "Bea");
    ParticipantRows::append(model, listed(2, "Ann"));
    lone.page->setParticipants(list);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, ParticipantColumns::Id).data().toInt(), 2);
    EXPECT_EQ(model.index(1, ParticipantColumns::Name).data().toString(), "Bea");
}
