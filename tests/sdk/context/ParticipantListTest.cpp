#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KRService/KRCParticipantList.h"
#include "KRService/KRCParticipantPaging.h"
#include "KvoProbe.h"

using namespace KRC;
using namespace ctxtest;

namespace {

constexpr const char *kMainName = "kvoMeetingParticipantListChanged";

struct ParticipantList : testing::Test {
    void TearDown() override { KRCNotificationCenterManager::SharedInstance()->Cleanup(); }
    KRCParticipantList list{kRoom, kMainName, nullptr};
};

// User IDs of real rooms carry the participant in the bits above the low 10.
int Uid(int n) { return n << 10; }

KRCParticipant P(int id, const char *name = "", const char *guid = "") {
    KRCParticipant p;
    p.id = id;
    p.name = name;
    p.userGUID = guid;
    return p;
}

std::vector<std::string> Names(const std::vector<KRCParticipant *> &ps) {
    std::vector<std::string> names;
    for (const KRCParticipant *p : ps)
        names.push_back(p ? p->name.str() : "<null>");
    return names;
}

} // namespace

TEST_F(ParticipantList, LookupsByEveryKey) {
    KRCParticipant p = P(Uid(7) + 3, "seven", "guid-7");
    p.uniqueUserID = 70007;
    p.confUserID = "conf-7";
    p.uniqueJoinIndex = 17;
    p.attendeeJid = "seven@x";
    list.AddParticipant(p);
    list.AddParticipant(P(Uid(8), "eight"));

    ASSERT_NE(list.ParticipantByUserId(Uid(7)), nullptr) << "the low 10 bits do not take part";
    EXPECT_EQ(list.ParticipantByUserId(Uid(7) + 1023)->name, "seven");
    EXPECT_EQ(list.ParticipantByUniqueUserID(70007)->name, "seven");
    EXPECT_EQ(list.ParticipantByUserGUID("guid-7")->name, "seven");
    EXPECT_EQ(list.ParticipantByConfUserID("conf-7")->name, "seven");
    EXPECT_EQ(list.ParticipantByUniqueJoinIndex(17)->name, "seven");
    EXPECT_EQ(list.ParticipantByAttendeeJid("seven@x")->name, "seven");
    EXPECT_EQ(list.ParticipantByUserGUID("GUID-7"), nullptr) << "texts compare byte for byte";
    // Zero keys and empty texts find nothing, also when a participant carries them.
    EXPECT_EQ(list.ParticipantByUniqueUserID(0), nullptr);
    EXPECT_EQ(list.ParticipantByUniqueJoinIndex(0), nullptr);
    EXPECT_EQ(list.ParticipantByUserGUID(""), nullptr);
    EXPECT_EQ(list.ParticipantByConfUserID(""), nullptr);
    EXPECT_EQ(list.ParticipantByAttendeeJid(""), nullptr);
    EXPECT_EQ(list.ParticipantCount(), 2);
    EXPECT_EQ(list.SafeParticipantByUserId(Uid(8)).lock().get(), list.ParticipantByUserId(Uid(8)));
}

// IDs below 1024 share key 0, which no lookup finds; ID 0 is not indexed at all.
TEST_F(ParticipantList, SmallAndCollidingUserIds) {
    list.AddParticipant(P(0, "zero"));
    list.AddParticipant(P(5, "five"));
    EXPECT_EQ(list.ParticipantByUserId(5), nullptr);
    EXPECT_EQ(list.ParticipantByUserId(0), nullptr);
    EXPECT_EQ(list.ParticipantCount(), 0);

    list.AddParticipant(P(Uid(3) + 1, "first"));
    logging::ScopedLogCapture capture;
    list.AddParticipant(P(Uid(3) + 2, "second"));
    EXPECT_TRUE(capture.Contains("MeetingParticipantList Already exist participant"));
    EXPECT_EQ(list.ParticipantByUserId(Uid(3))->name, "first");

    // An update with a colliding ID overwrites the present record.
    ASSERT_NE(list.UpdateParticipant(P(Uid(3) + 2, "second")), nullptr);
    EXPECT_EQ(list.ParticipantByUserId(Uid(3))->name, "second");
    EXPECT_EQ(list.ParticipantCount(), 1);
}

TEST_F(ParticipantList, SharedGuidGivesTheMostRecentlyIndexed) {
    list.AddParticipant(P(Uid(1), "a", "shared"));
    list.AddParticipant(P(Uid(2), "b", "shared"));
    EXPECT_EQ(list.ParticipantByUserGUID("shared")->name, "b");
    list.UpdateParticipant(P(Uid(1), "a2", "shared"));
    EXPECT_EQ(list.ParticipantByUserGUID("shared")->name, "a2");
    list.AddLeftParticipant(P(Uid(1), "a2", "shared"));
    EXPECT_EQ(list.ParticipantByUserGUID("shared")->name, "b");
    EXPECT_EQ(list.LeftParticipantByUserGUID("shared")->name, "a2");
}

// Three participants under one GUID: a re-index moves one to the front, a leave of the front hands the text to the
// next most recent, and the last to leave takes the text with it.
TEST_F(ParticipantList, AGuidGroupKeepsItsOrderThroughUpdatesAndLeaves) {
    for (const char *name : {"a", "b", "c"})
        list.AddParticipant(P(Uid(name[0]), name, "shared"));
    const auto guidHolder = [this] {
        const KRCParticipant *p = list.ParticipantByUserGUID("shared");
        return p ? p->name.str() : std::string("<none>");
    };
    EXPECT_EQ(guidHolder(), "c");
    list.UpdateParticipant(P(Uid('a'), "a2", "shared"));
    EXPECT_EQ(guidHolder(), "a2");
    list.UpdateParticipant(P(Uid('a'), "a3", "shared"));
    EXPECT_EQ(guidHolder(), "a3") << "an update of the front keeps it there";
    list.AddLeftParticipant(P(Uid('a'), "a3", "shared"));
    EXPECT_EQ(guidHolder(), "c");
    list.UpdateParticipant(P(Uid('b'), "b2", "shared"));
    EXPECT_EQ(guidHolder(), "b2");
    list.AddLeftParticipant(P(Uid('b'), "b2", "shared"));
    EXPECT_EQ(guidHolder(), "c");
    list.AddLeftParticipant(P(Uid('c'), "c", "shared"));
    EXPECT_EQ(guidHolder(), "<none>");
    list.AddParticipant(P(Uid('d'), "d", "shared"));
    EXPECT_EQ(guidHolder(), "d") << "the text is taken again after its group emptied";
    EXPECT_EQ(list.LeftParticipantByUserGUID("shared")->name, "c");
}

// A second leave under a key the left records hold drops the present record; one that other code still holds has
// been written with the leave all the same.
TEST_F(ParticipantList, ARecordDroppedByTheLeftListIsWrittenWhenSomeoneHoldsIt) {
    list.AddParticipant(P(Uid(1), "first"));
    list.AddLeftParticipant(P(Uid(1), "first-left"));
    list.AddParticipant(P(Uid(1), "back"));
    std::shared_ptr<KRCParticipant> held = list.SafeParticipantByUserId(Uid(1)).lock();
    ASSERT_TRUE(held);
    list.AddLeftParticipant(P(Uid(1), "back-left"));
    EXPECT_EQ(held->name, "back-left");
    EXPECT_EQ(held->hasLeft, 1);
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(1))->name, "first-left") << "the first left record wins";
    EXPECT_EQ(list.ParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(list.ParticipantCount(), 0);
}

// A record dropped on its leave gives its memory back, and the next record made may stand at the same address (the
// allocator often hands the same block out again): none of the dropped record's keys finds the newcomer, a pointer
// taken to the dropped one has expired, and the newcomer is found under its own keys only.
TEST_F(ParticipantList, ARecordDroppedOnItsLeaveIsNotFoundInTheOneMadeWhereItStood) {
    const auto withKeys = [](int n, const char *name) {
        KRCParticipant p = P(Uid(n), name, ("guid-" + std::to_string(n)).c_str());
        p.uniqueUserID = 9000 + static_cast<uint64_t>(n);
        p.confUserID = ("conf-" + std::to_string(n)).c_str();
        p.uniqueJoinIndex = 70 + n;
        p.attendeeJid = (std::to_string(n) + "@x").c_str();
        return p;
    };
    list.AddParticipant(withKeys(1, "first"));
    list.AddLeftParticipant(withKeys(1, "first-left"));
    list.AddParticipant(withKeys(1, "back")); // a second record under the same keys
    const KRCParticipant *dropped = list.ParticipantByUserId(Uid(1));
    ASSERT_NE(dropped, nullptr);
    std::weak_ptr<KRCParticipant> handle = list.SafeParticipantByAttendeeJid("1@x");
    ASSERT_EQ(handle.lock().get(), dropped);
    list.AddLeftParticipant(withKeys(1, "back-left")); // refused by the left list, which holds the first: dropped
    EXPECT_TRUE(handle.expired());
    handle.reset(); // the memory goes back to the list

    list.AddParticipant(withKeys(2, "newcomer"));
    const KRCParticipant *newcomer = list.ParticipantByUserId(Uid(2));
    ASSERT_NE(newcomer, nullptr);
    const std::pair<const char *, const KRCParticipant *> byOldKeys[] = {
        {"user id", list.ParticipantByUserId(Uid(1))},
        {"unique user id", list.ParticipantByUniqueUserID(9001)},
        {"GUID", list.ParticipantByUserGUID("guid-1")},
        {"conference user id", list.ParticipantByConfUserID("conf-1")},
        {"join index", list.ParticipantByUniqueJoinIndex(71)},
        {"attendee JID", list.ParticipantByAttendeeJid("1@x")},
    };
    for (const auto &[key, found] : byOldKeys)
        EXPECT_EQ(found, nullptr) << "the dropped record's " << key;
    EXPECT_TRUE(list.SafeParticipantByUserGUID("guid-1").expired());
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(1))->name, "first-left");
    EXPECT_EQ(list.ParticipantByUserGUID("guid-2"), newcomer);
    EXPECT_EQ(list.ParticipantByAttendeeJid("2@x"), newcomer);
    std::vector<KRCParticipant *> present;
    list.GetParticipantsInMeeting(present);
    EXPECT_EQ(Names(present), std::vector<std::string>{"newcomer"});
}

// The keying mode is set before every page. A participant who joined under one mode and leaves under the other is
// gone from the presence maps of both: counted by neither mode, listed by neither, and no hand of theirs is read.
TEST_F(ParticipantList, ALeaveUnderTheOtherKeyingModeEmptiesThePresenceMapsOfBoth) {
    for (const int joinMode : {0, 1}) {
        SCOPED_TRACE(joinMode);
        list.CleanUp();
        list.m_isKbMode = joinMode;
        KRCParticipant raised = P(Uid(1), "raised");
        raised.uniqueUserID = 501;
        KRCHandStatus hand;
        hand.raised = 1;
        raised.handStatus = hand;
        list.AddParticipant(raised);
        KRCParticipant silent = P(Uid(2), "silent");
        silent.uniqueUserID = 502;
        silent.isInSilentMode = 1;
        list.AddParticipant(silent);
        if (joinMode == 0) EXPECT_EQ(list.CanLowerAllHands(), 1);

        list.m_isKbMode = 1 - joinMode;
        list.AddLeftParticipant(raised);
        list.AddLeftParticipant(silent);
        for (const int mode : {0, 1}) {
            list.m_isKbMode = mode;
            EXPECT_EQ(list.ParticipantCount(), 0) << "mode " << mode;
            EXPECT_EQ(list.ParticipantCountInSilentMode(), 0) << "mode " << mode;
            std::vector<KRCParticipant *> present, silentOnes;
            list.GetParticipantsInMeeting(present);
            list.GetParticipantsInSilentMode(silentOnes);
            EXPECT_TRUE(present.empty() && silentOnes.empty()) << "mode " << mode;
            EXPECT_EQ(list.CanLowerAllHands(), 0) << "mode " << mode;
        }
    }
}

TEST_F(ParticipantList, UpdatesKeepTheRecordAndDropItsOldKeys) {
    logging::ScopedLogCapture capture;
    EXPECT_EQ(list.UpdateParticipant(P(Uid(9))), nullptr);
    EXPECT_TRUE(capture.Contains("MeetingParticipantList Not found participant"));

    list.AddParticipant(P(Uid(1), "one"));
    std::weak_ptr<KRCParticipant> kept = list.SafeParticipantByUserId(Uid(1));
    ASSERT_EQ(list.UpdateParticipant(P(Uid(1), "one-b")), kept.lock().get()) << "the stored record keeps its identity";
    EXPECT_EQ(kept.lock()->name, "one-b");

    // Keyed by unique user ID, an update may change the user ID and every other key: the record is found under
    // the new ones only, and no index keeps an entry under an old one.
    list.CleanUp();
    list.m_isKbMode = 1;
    KRCParticipant kb = P(Uid(1), "kb", "guid-old");
    kb.uniqueUserID = 42;
    kb.confUserID = "conf-old";
    kb.uniqueJoinIndex = 5;
    kb.attendeeJid = "old@x";
    list.AddParticipant(kb);
    kb.id = Uid(2);
    kb.userGUID = "guid-new";
    kb.confUserID = "conf-new";
    kb.uniqueJoinIndex = 6;
    kb.attendeeJid = "new@x";
    KRCParticipant *stored = list.UpdateParticipant(kb);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(list.ParticipantByUserId(Uid(2)), stored);
    EXPECT_EQ(list.ParticipantByUserGUID("guid-new"), stored);
    EXPECT_EQ(list.ParticipantByConfUserID("conf-new"), stored);
    EXPECT_EQ(list.ParticipantByUniqueJoinIndex(6), stored);
    EXPECT_EQ(list.ParticipantByAttendeeJid("new@x"), stored);
    EXPECT_EQ(list.ParticipantByUserId(Uid(1)), nullptr) << "no stale entry under the old user id";
    EXPECT_EQ(list.ParticipantByUserGUID("guid-old"), nullptr);
    EXPECT_EQ(list.ParticipantByConfUserID("conf-old"), nullptr);
    EXPECT_EQ(list.ParticipantByUniqueJoinIndex(5), nullptr);
    EXPECT_EQ(list.ParticipantByAttendeeJid("old@x"), nullptr);
    std::vector<std::weak_ptr<KRCParticipant>> all;
    list.GetAllParticipants(all, WithoutFilter);
    EXPECT_EQ(all.size(), 1u);

    // Once it has left, no present index designates it under any of its keys, old or new.
    list.AddLeftParticipant(kb);
    EXPECT_EQ(list.ParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(list.ParticipantByUserId(Uid(2)), nullptr);
    EXPECT_EQ(list.ParticipantCount(), 0);
    EXPECT_EQ(list.LeftParticipantByUniqueUserID(42)->name, "kb");
}

// A participant leaving takes out only the index entries that designate it: another participant indexed later
// under the same user-id key, join index or attendee JID stays findable.
TEST_F(ParticipantList, LeavingRemovesOnlyItsOwnEntries) {
    list.m_isKbMode = 1;
    KRCParticipant a = P(Uid(1) + 1, "a", "guid-shared");
    a.uniqueUserID = 42;
    a.uniqueJoinIndex = 9;
    a.attendeeJid = "shared@x";
    KRCParticipant b = a;
    b.id = Uid(1) + 2;
    b.name = "b";
    b.uniqueUserID = 43;
    list.AddParticipant(a);
    list.AddParticipant(b);
    ASSERT_EQ(list.ParticipantByUserId(Uid(1))->name, "b") << "b was indexed last under the shared keys";
    list.AddLeftParticipant(a);
    ASSERT_NE(list.ParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(list.ParticipantByUserId(Uid(1))->name, "b");
    ASSERT_NE(list.ParticipantByUniqueJoinIndex(9), nullptr);
    EXPECT_EQ(list.ParticipantByUniqueJoinIndex(9)->name, "b");
    ASSERT_NE(list.ParticipantByAttendeeJid("shared@x"), nullptr);
    EXPECT_EQ(list.ParticipantByAttendeeJid("shared@x")->name, "b");
    EXPECT_EQ(list.ParticipantByUserGUID("guid-shared")->name, "b");
    EXPECT_EQ(list.ParticipantByUniqueUserID(42), nullptr);
    EXPECT_EQ(list.ParticipantCount(), 1);
}

TEST_F(ParticipantList, LeavingAndRejoining) {
    for (int i = 1; i <= 3; ++i)
        list.AddParticipant(P(Uid(i), ("p" + std::to_string(i)).c_str()));
    list.AddLeftParticipant(P(Uid(3), "p3-left"));
    list.AddLeftParticipant(P(Uid(1), "p1-left"));
    logging::ScopedLogCapture capture;
    list.AddLeftParticipant(P(Uid(1), "p1-again"));
    EXPECT_TRUE(capture.Contains(" has find in left list"));
    EXPECT_EQ(list.AddLeftParticipant(P(0, "nobody")), 1);
    EXPECT_TRUE(capture.Contains("MeetingParticipantListinvalid user index"));

    std::vector<KRCParticipant *> left;
    list.GetParticipantsLeftMeeting(left);
    EXPECT_EQ(Names(left), (std::vector<std::string>{"p3-left", "p1-left"})) << "in the order they left; first wins";
    EXPECT_EQ(left[0]->hasLeft, 1);
    EXPECT_EQ(list.ParticipantCount(), 1);
    EXPECT_EQ(list.ParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(1))->name, "p1-left");

    // Keyed by user ID, a re-join makes a second record: present and left at once.
    list.AddParticipant(P(Uid(1), "p1-back"));
    EXPECT_EQ(list.ParticipantByUserId(Uid(1))->name, "p1-back");
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(1))->name, "p1-left");
}

// A meeting that runs all day sees thousands leave: the list keeps the last of them (at most a quarter more than
// kMostLeftParticipants), in the order they left, each found by its keys; those that left first are let go, from
// every left index, and a weak pointer to one of them expires. A repeated leave of one still kept is dropped; in KB
// mode a return takes its kept record back.
TEST_F(ParticipantList, TheLeftListKeepsTheLastWhoLeft) {
    const size_t most = KRCParticipantList::kMostLeftParticipants;
    const int leaves = 5000;
    std::weak_ptr<KRCParticipant> first;
    size_t largest = 0;
    for (int n = 1; n <= leaves; ++n) {
        KRCParticipant p = P(Uid(n), ("p" + std::to_string(n)).c_str(), ("guid-" + std::to_string(n)).c_str());
        p.uniqueUserID = 1000000 + n;
        list.AddParticipant(p);
        list.AddLeftParticipant(p);
        if (n == 1) first = list.SafeLeftParticipantByUserId(Uid(1));
        std::vector<KRCParticipant *> left;
        list.GetParticipantsLeftMeeting(left);
        largest = std::max(largest, left.size());
    }
    EXPECT_LE(largest, most + most / 4);
    std::vector<KRCParticipant *> left;
    list.GetParticipantsLeftMeeting(left);
    ASSERT_GE(left.size(), most);
    EXPECT_EQ(left.back()->name, "p" + std::to_string(leaves)) << "in the order they left";
    EXPECT_EQ(left.front()->name, "p" + std::to_string(leaves - int(left.size()) + 1)) << "the last who left";
    EXPECT_TRUE(first.expired()) << "the first who left is let go";
    for (const int n : {1, leaves - int(left.size())}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(list.LeftParticipantByUserId(Uid(n)), nullptr);
        EXPECT_EQ(list.LeftParticipantByUniqueUserID(1000000 + n), nullptr);
        EXPECT_EQ(list.LeftParticipantByUserGUID(("guid-" + std::to_string(n)).c_str()), nullptr);
    }
    const KRCParticipant *kept = list.LeftParticipantByUserGUID(("guid-" + std::to_string(leaves)).c_str());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(leaves)), kept);
    EXPECT_EQ(list.ParticipantCount(), 0);

    // A repeated leave of a kept one is dropped; in KB mode a return takes the kept record back.
    list.AddLeftParticipant(P(Uid(leaves), "again"));
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(leaves))->name, "p" + std::to_string(leaves));
    list.m_isKbMode = 1;
    KRCParticipant back = P(Uid(leaves), "back");
    back.uniqueUserID = 1000000 + leaves;
    list.AddParticipant(back);
    EXPECT_EQ(list.ParticipantByUniqueUserID(1000000 + leaves), kept) << "the same record";
    EXPECT_EQ(list.LeftParticipantByUniqueUserID(1000000 + leaves), nullptr);
}

TEST_F(ParticipantList, KeyBasedModeBringsTheLeftRecordBack) {
    list.m_isKbMode = 1;
    KRCParticipant p = P(Uid(1), "kb", "g");
    p.uniqueUserID = 1001;
    list.AddParticipant(p);
    std::weak_ptr<KRCParticipant> before = list.SafeParticipantByUniqueUserID(1001);
    list.AddLeftParticipant(p);
    EXPECT_EQ(list.ParticipantCount(), 0);
    EXPECT_FALSE(before.expired()) << "the left list owns it";

    ASSERT_NE(list.LeftParticipantByUserGUID("g"), nullptr);

    // It comes back under another user ID and GUID: no left index keeps it, the present ones know only the new keys.
    p.name = "kb-back";
    p.id = Uid(3);
    p.userGUID = "g-back";
    list.AddParticipant(p);
    ASSERT_FALSE(before.expired());
    EXPECT_EQ(list.ParticipantByUniqueUserID(1001), before.lock().get());
    EXPECT_EQ(before.lock()->name, "kb-back");
    std::vector<KRCParticipant *> left;
    list.GetParticipantsLeftMeeting(left);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(list.ParticipantCount(), 1);
    EXPECT_EQ(list.LeftParticipantByUniqueUserID(1001), nullptr);
    EXPECT_EQ(list.LeftParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(list.LeftParticipantByUserGUID("g"), nullptr);
    EXPECT_EQ(list.ParticipantByUserId(Uid(3)), before.lock().get());
    EXPECT_EQ(list.ParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(list.ParticipantByUserGUID("g-back"), before.lock().get());
    EXPECT_EQ(list.ParticipantByUserGUID("g"), nullptr);

    // Unique ID 0 cannot be recorded as left in this mode.
    KRCParticipant noUnique = P(Uid(2));
    list.AddLeftParticipant(noUnique);
    list.GetParticipantsLeftMeeting(left);
    EXPECT_TRUE(left.empty());

    list.CleanUp();
    EXPECT_EQ(list.m_isKbMode, 0);
}

TEST_F(ParticipantList, HostAndMyself) {
    KRCParticipant me = P(Uid(1), "me");
    me.isMySelf = 1;
    me.isCohost = 1;
    KRCParticipant host = P(Uid(2), "host");
    host.isHost = 1;
    list.AddParticipant(me);
    list.AddParticipant(host);
    EXPECT_EQ(list.Myself()->name, "me");
    EXPECT_EQ(list.Host()->name, "host");
    EXPECT_EQ(list.AmIHost(), 0);
    EXPECT_EQ(list.AmIHostOrCohost(), 1);

    // A new host clears the old one's flag.
    KRCParticipant meHost = me;
    meHost.isHost = 1;
    list.UpdateParticipant(meHost);
    EXPECT_EQ(list.Host()->name, "me");
    EXPECT_EQ(list.ParticipantByUserId(Uid(2))->isHost, 0);
    EXPECT_EQ(list.AmIHost(), 1);

    EXPECT_EQ(list.UpdateUserHostStatus(Uid(2), 0), 1);
    EXPECT_EQ(list.Host()->name, "host");
    EXPECT_EQ(list.UpdateUserHostStatus(Uid(40), 0), 0);

    // The host that leaves stays the host; myself that leaves is no longer myself.
    list.AddLeftParticipant(host);
    ASSERT_NE(list.Host(), nullptr);
    EXPECT_EQ(list.Host()->hasLeft, 1);
    list.AddLeftParticipant(me);
    EXPECT_EQ(list.Myself(), nullptr);
    EXPECT_EQ(list.AmIHost(), 0);
    EXPECT_EQ(list.AmIGuest(), 0);
}

TEST_F(ParticipantList, SilentModeCountsAndEnumerations) {
    KRCParticipant quiet = P(Uid(1), "quiet");
    quiet.isInSilentMode = 1;
    list.AddParticipant(quiet);
    list.AddParticipant(P(Uid(2), "loud"));
    EXPECT_EQ(list.ParticipantCount(), 2);
    EXPECT_EQ(list.ParticipantCountInSilentMode(), 1);
    std::vector<KRCParticipant *> out;
    list.GetParticipantsInSilentMode(out);
    EXPECT_EQ(Names(out), std::vector<std::string>{"quiet"});
    list.GetParticipantsInMeeting(out);
    EXPECT_EQ(Names(out), std::vector<std::string>{"loud"});

    quiet.isInSilentMode = 0;
    list.UpdateParticipant(quiet);
    EXPECT_EQ(list.ParticipantCountInSilentMode(), 0);
    list.GetAllParticipantsInMeeting(out);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(ParticipantList, StatusSettersCountChangesAndTriggerAnnouncesOncePerBatch) {
    PostCounter changed(kMainName);
    list.AddParticipant(P(Uid(1)));
    list.TriggerKVO(1);
    EXPECT_EQ(changed.count, 0) << "adding does not count by itself";

    KRCAudioStatus audio;
    audio.audioType = KRCAudioType(2);
    EXPECT_EQ(list.UpdateUserAudioStatus(Uid(9), audio), 0);
    list.TriggerKVO(1);
    EXPECT_EQ(changed.count, 0);

    EXPECT_EQ(list.UpdateUserAudioStatus(Uid(1), audio), 1);
    EXPECT_EQ(list.UpdateUserVideoStatus(Uid(1), KRCVideoStatus()), 1);
    EXPECT_EQ(list.UpdateUserRecordingStatus(Uid(1), 1, 1, 0), 1);
    EXPECT_EQ(list.UpdateUserCameraControlStatus(Uid(1), KRCCameraControlStatus()), 1);
    list.TriggerKVO(0);
    list.TriggerKVO(1);
    list.TriggerKVO(1);
    EXPECT_EQ(changed.count, 1);
    const KRCParticipant *p = list.ParticipantByUserId(Uid(1));
    EXPECT_TRUE(p->audioStatus.has_value() && p->videoStatus.has_value() && p->cameraControlStatus.has_value());
    EXPECT_EQ(p->isRecording, 1);

    // The list not named current or master posts nothing per participant.
    PostCounter renamed("kvoParticipantUserName");
    list.UpdateParticipant(P(Uid(1), "renamed"));
    EXPECT_EQ(renamed.count, 0);

    // The name telephone-only participants are recognised by.
    EXPECT_EQ(list.HasPurePhoneParticipantNamed("renamed"), 0) << "the update replaced the audio status";
    KRCParticipant phone = P(Uid(2), "Dial-in");
    phone.audioStatus = audio;
    list.AddParticipant(phone);
    EXPECT_EQ(list.HasPurePhoneParticipantNamed("Dial-in"), 1);
    EXPECT_EQ(list.HasPurePhoneParticipantNamed("dial-in"), 0);
}

TEST_F(ParticipantList, FilterOfValidRealParticipants) {
    struct Row {
        const char *what;
        int kbMode;
        void (*set)(KRCParticipant &);
        int accepted;
    };
    const Row rows[] = {
        {"plain, mode 0", 0, [](KRCParticipant &) {}, 1},
        {"multi-stream", 0, [](KRCParticipant &p) { p.isMultiStreamVideoUser = 1; }, 0},
        {"smart gallery", 0, [](KRCParticipant &p) { p.isSmartGalleryVideoUser = 1; }, 0},
        {"multi-camera", 0, [](KRCParticipant &p) { p.isMultiCameraVideoUser = 1; }, 0},
        {"producer", 0, [](KRCParticipant &p) { p.isPSLProducer = 1; }, 0},
        {"kb, not in crypto", 1, [](KRCParticipant &p) { p.userAuthStatus = KRCUserAuthStatus(3); }, 0},
        {"kb, in progress", 1,
         [](KRCParticipant &p) {
             p.isInKBCrypto = 1;
             p.userAuthStatus = KRCUserAuthStatus(2);
         },
         0},
        {"kb, success", 1,
         [](KRCParticipant &p) {
             p.isInKBCrypto = 1;
             p.userAuthStatus = KRCUserAuthStatus(3);
         },
         1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        auto p = std::make_shared<KRCParticipant>(P(Uid(1)));
        row.set(*p);
        EXPECT_EQ(Filter4ValidReal(row.kbMode, p), row.accepted);
    }
    EXPECT_EQ(Filter4ValidReal(0, std::weak_ptr<KRCParticipant>()), 0);
    EXPECT_EQ(WithoutFilter(0, std::weak_ptr<KRCParticipant>()), 0);
}

TEST_F(ParticipantList, VirtualParticipantsOfAUser) {
    for (int i = 0; i < 2; ++i) {
        KRCParticipant stream = P(Uid(10 + i), ("stream" + std::to_string(i)).c_str());
        stream.isMultiStreamVideoUser = 1;
        stream.parentUserID = Uid(1) + 5;
        list.AddParticipant(stream);
    }
    EXPECT_EQ(Names(list.VirtualParticipantsForUser(Uid(1))), (std::vector<std::string>{"stream0", "stream1"}));
    EXPECT_TRUE(list.VirtualParticipantsForUser(0).empty());
    EXPECT_TRUE(list.VirtualParticipantsForUser(Uid(2)).empty());
    // A stream handed to another user leaves the first user's streams.
    KRCParticipant moved = P(Uid(11), "stream1");
    moved.isMultiStreamVideoUser = 1;
    moved.parentUserID = Uid(2);
    list.UpdateParticipant(moved);
    EXPECT_EQ(Names(list.VirtualParticipantsForUser(Uid(1))), std::vector<std::string>{"stream0"});
    EXPECT_EQ(Names(list.VirtualParticipantsForUser(Uid(2))), std::vector<std::string>{"stream1"});
    moved.parentUserID = Uid(1);
    list.UpdateParticipant(moved);
    KRCParticipant gone = P(Uid(10));
    gone.isMultiStreamVideoUser = 1;
    gone.parentUserID = Uid(1);
    list.AddLeftParticipant(gone);
    EXPECT_EQ(Names(list.VirtualParticipantsForUser(Uid(1))), std::vector<std::string>{"stream1"});
}

// Each enumeration's count line names the operation that made it, and the left list's refusals name the step that
// refuses; every line closes with its blank.
TEST_F(ParticipantList, LinesNameTheirOperationAndCloseWithABlank) {
    const int oldLevel = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    list.AddParticipant(P(Uid(1), "in"));
    KRCParticipant silent = P(Uid(2), "silent");
    silent.isInSilentMode = 1;
    list.AddParticipant(silent);
    KRCParticipant stream = P(Uid(3), "stream");
    stream.isMultiStreamVideoUser = 1;
    stream.parentUserID = Uid(1);
    list.AddParticipant(stream);
    list.AddLeftParticipant(P(Uid(4), "gone"));
    const auto rejectSilent = [](int, std::weak_ptr<KRCParticipant> w) {
        auto p = w.lock();
        return p && !p->isInSilentMode ? 1 : 0;
    };
    std::vector<std::weak_ptr<KRCParticipant>> out;
    const struct {
        const char *name;
        std::function<void()> call;
        const char *line; // after the object's address
    } cases[] = {
        {"all", [&] { list.GetAllParticipants(out, rejectSilent); },
         "::GetAllParticipants] filteredCount = 1, totalCount = 3 "},
        {"in the meeting", [&] { list.GetParticipantsInMeeting(out, rejectSilent); },
         "::GetParticipantsInMeeting] filteredCount = 0, totalCount = 2 "},
        {"in silent mode", [&] { list.GetParticipantsInSilentMode(out, rejectSilent); },
         "::GetParticipantsInSilentMode] filteredCount = 1, totalCount = 1 "},
        {"left", [&] { list.GetParticipantsLeftMeeting(out, WithoutFilter); },
         "::GetParticipantsLeftMeeting] filteredCount = 0, totalCount = 1 "},
        {"virtual streams", [&] { list.VirtualParticipantsForUser(out, Uid(1), WithoutFilter); },
         "::VirtualParticipantsForUser] filteredCount = 0, totalCount = 1 "},
        {"a second leave", [&] { list.AddLeftParticipant(P(Uid(4), "gone again")); },
         "::_AddLeftParticipant] MeetingParticipantList has find in left list "},
        {"a leave without a key", [&] { list.AddLeftParticipant(P(0, "nobody")); },
         "::_AddLeftParticipant] MeetingParticipantListinvalid user index "},
        {"the first who left let go",
         [&] {
             for (int i = 0; i < 1250; ++i)
                 list.AddLeftParticipant(P(Uid(100 + i)));
         },
         "::LetGoOfOldestLeft] MeetingParticipantList keeps the 1000 participants who left last, 250 who left "
         "before them let go "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logging::ScopedLogCapture capture;
        c.call();
        std::string all;
        bool found = false;
        for (const auto &line : capture.Lines()) {
            all += line.text + "\n";
            const size_t at = line.text.find(c.line);
            found = found || (at != std::string::npos && at + std::strlen(c.line) == line.text.size());
        }
        EXPECT_TRUE(found) << all;
    }
    logging::SetMinLogLevel(oldLevel);
}

// The raw copies of an enumeration, writable or read-only, keep its order and skip what has gone.
TEST_F(ParticipantList, RawCopiesOfAnEnumeration) {
    list.AddParticipant(P(Uid(1), "one"));
    list.AddParticipant(P(Uid(2), "two"));
    std::vector<std::weak_ptr<KRCParticipant>> weak = {
        list.SafeParticipantByUserId(Uid(2)), {}, list.SafeParticipantByUserId(Uid(1))};
    std::vector<KRCParticipant *> writable = {nullptr};
    std::vector<const KRCParticipant *> readOnly = {nullptr, nullptr};
    ConvertWeakToRaw(writable, weak);
    ConvertWeakToRaw(readOnly, weak);
    EXPECT_EQ(Names(writable), (std::vector<std::string>{"two", "one"}));
    ASSERT_EQ(readOnly.size(), 2u) << "the earlier content is cleared, the empty pointer skipped";
    EXPECT_EQ(readOnly[0], list.ParticipantByUserId(Uid(2)));
    EXPECT_EQ(readOnly[1], list.ParticipantByUserId(Uid(1)));
    // The same answers through the interface the lists share.
    IKRCParticipantList &shared = list;
    std::vector<KRCParticipant *> all;
    EXPECT_EQ(shared.GetAllParticipantsInMeeting(all), 1);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(shared.ParticipantByUserId(Uid(2)), list.ParticipantByUserId(Uid(2)));
    EXPECT_EQ(shared.SafeParticipantByUserId(Uid(1)).lock().get(), list.ParticipantByUserId(Uid(1)));
}

TEST_F(ParticipantList, CleanUpReportsRecordsStillHeldElsewhere) {
    list.AddParticipant(P(Uid(1), "held"));
    list.AddParticipant(P(Uid(2), "free"));
    std::shared_ptr<KRCParticipant> holder = list.SafeParticipantByUserId(Uid(1)).lock();
    logging::ScopedLogCapture capture;
    list.CleanUp();
    EXPECT_EQ(capture.Count("[LifeCycle] unexpected participant use_count = 2, participant: "), 1u);
    EXPECT_TRUE(capture.Contains("MeetingParticipantList Clean up!!!"));
    EXPECT_EQ(list.ParticipantCount(), 0);
    EXPECT_EQ(list.ParticipantByUserId(Uid(1)), nullptr);
    EXPECT_EQ(holder->name, "held") << "the other holder keeps the record";
}

// A list cleaned up and loaded again may make its new records in the memory the old ones gave back. A record that
// someone still points at (weakly) has given nothing back: the pointer finds nothing after the clean-up, and no new
// record stands where it stood. A record held past the end of its list is still freed safely.
TEST_F(ParticipantList, RecordsOfAnEarlierLoadStayGoneWhenTheirMemoryIsReused) {
    std::vector<KRCParticipant> meeting;
    for (int i = 1; i <= 50; ++i)
        meeting.push_back(P(Uid(i), ("first" + std::to_string(i)).c_str()));
    list.AddParticipantFromParticipantList(meeting);
    std::vector<std::weak_ptr<KRCParticipant>> pointedAt; // the odd ones
    std::set<const KRCParticipant *> pointedAtAddresses;
    for (int i = 1; i <= 50; ++i) {
        if (i % 2 == 0) continue;
        pointedAt.push_back(list.SafeParticipantByUserId(Uid(i)));
        pointedAtAddresses.insert(list.ParticipantByUserId(Uid(i)));
    }
    list.CleanUp();
    for (KRCParticipant &p : meeting)
        p.name = "second" + p.name.str().substr(5);
    list.AddParticipantFromParticipantList(meeting);

    for (int i = 1; i <= 50; ++i) {
        SCOPED_TRACE(i);
        KRCParticipant *now = list.ParticipantByUserId(Uid(i));
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->name, "second" + std::to_string(i));
        EXPECT_EQ(pointedAtAddresses.count(now), 0u);
    }
    for (const auto &w : pointedAt)
        EXPECT_TRUE(w.expired());

    std::shared_ptr<KRCParticipant> held;
    {
        KRCParticipantList shortLived(kRoom, kMainName, nullptr);
        shortLived.AddParticipant(P(Uid(7), "outlives"));
        held = shortLived.SafeParticipantByUserId(Uid(7)).lock();
    }
    EXPECT_EQ(held->name, "outlives");
    held.reset();
}

TEST_F(ParticipantList, LogTagsFollowTheNotificationName) {
    const std::pair<const char *, const char *> rows[] = {
        {"kvoMeetingParticipantListChanged", "MeetingParticipantList"},
        {"kvoAttendeesInWebinarChanged", "AttendeesInWebinar"},
        {"kvoAttendeesInUnencryptedChanged", "AttendeesInUnencrypted"},
        {"kvoBackstageParticipantListChanged", "BackstageParticipantList"},
        {"kvoBOParticipantListChanged", "BOParticipantList"},
        {"kvoInWebinarBORParticipantListChanged", "InWebinarBORParticipantList"},
        {"", "UnknownParticipantList"},
        {"kvoSomethingElse", "UnknownParticipantList"},
    };
    for (const auto &[name, tag] : rows)
        EXPECT_EQ(KRCParticipantList(kRoom, name, nullptr).GetLogTag(), tag);
}

// The participants of some user keys found through the indexes are those a walk of the whole list with a filter on
// the keys finds: present ones (by user id, or in KB mode by unique id, where two records may share a user key), and
// those who left in the order they left, a repeated leave and ids below 1024 among them.
TEST_F(ParticipantList, TheParticipantsOfSomeKeysAreThoseAWalkFinds) {
    for (const int kb : {0, 1}) {
        KRCParticipantList l(kRoom, kMainName, nullptr);
        l.m_isKbMode = kb;
        auto record = [](int id, uint64_t unique) {
            KRCParticipant p = P(id, ("u" + std::to_string(id) + "/" + std::to_string(unique)).c_str());
            p.uniqueUserID = unique;
            return p;
        };
        for (int n = 1; n <= 40; ++n)
            l.AddParticipant(record(Uid(n) + n % 3, 100 + uint64_t(n)));
        l.AddParticipant(record(Uid(5) + 9, 999)); // in KB mode a second record of user 5
        l.AddParticipant(record(7, 700));          // ids below 1024: key 0
        l.AddParticipant(record(9, 900));
        {
            const KRCParticipantList::Batch batch(l);
            for (const int n : {12, 3, 30, 21})
                l.AddLeftParticipant(record(Uid(n) + n % 3, 100 + uint64_t(n)));
            l.AddLeftParticipant(record(9, 900));
        }
        l.AddLeftParticipant(record(Uid(3), 103)); // again: refused, its first record stays where it was
        l.AddLeftParticipant(record(Uid(33) + 2, 133));
        const std::vector<std::vector<int>> asked = {{},  {5},        {3, 12, 21, 30, 33}, {33, 3, 3, 12, 99},
                                                     {0}, {0, 3, 30}, {5, 7, 40, 12, 1, 2}};
        for (const bool left : {false, true})
            for (const auto &keys : asked) {
                std::string what = std::string(kb ? "KB " : "") + (left ? "left" : "present") + " of";
                for (const int k : keys)
                    what += " " + std::to_string(k);
                SCOPED_TRACE(what);
                const std::set<int> wanted(keys.begin(), keys.end());
                const KRCParticipantFilter filter = [&](int, std::weak_ptr<KRCParticipant> w) {
                    auto p = w.lock();
                    return p && wanted.count(p->id >> 10) ? 1 : 0;
                };
                std::vector<std::weak_ptr<KRCParticipant>> walked, found;
                if (!keys.empty())
                    left ? l.GetParticipantsLeftMeeting(walked, filter) : l.GetAllParticipants(walked, filter);
                l.ParticipantsWithUserKeys(found, keys, left);
                std::vector<KRCParticipant *> a, b;
                ConvertWeakToRaw(a, walked);
                ConvertWeakToRaw(b, found);
                if (!left) {
                    // The walk's order is the index's, which is no order.
                    EXPECT_EQ(std::set<KRCParticipant *>(b.begin(), b.end()).size(), b.size()) << "each once";
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                }
                EXPECT_EQ(Names(b), Names(a));
            }
    }
}

// A large meeting: batches of thousands of joins and leaves keep every index consistent.
TEST_F(ParticipantList, LargeMeetingJoinsAndLeavesInBatches) {
    constexpr int kCount = 5000;
    std::vector<KRCParticipant> joined;
    joined.reserve(kCount);
    for (int i = 1; i <= kCount; ++i) {
        KRCParticipant p = P(Uid(i), ("user" + std::to_string(i)).c_str(), ("guid" + std::to_string(i)).c_str());
        p.isInSilentMode = (i % 10 == 0) ? 1 : 0;
        joined.push_back(p);
    }
    list.AddParticipantFromParticipantList(joined);
    list.AddParticipantFromParticipantList(joined); // a repeated full list adds nothing
    EXPECT_EQ(list.ParticipantCount(), kCount);
    EXPECT_EQ(list.ParticipantCountInSilentMode(), kCount / 10);

    std::vector<KRCParticipant> leaving;
    for (int i = 1; i <= kCount; i += 2)
        leaving.push_back(joined[i - 1]);
    list.AddLeftParticipantFromParticipantList(leaving);
    EXPECT_EQ(list.ParticipantCount(), kCount / 2);
    // Every leaver of the batch is kept, in order, for the change's notice to read, though they pass the bound.
    std::vector<KRCParticipant *> left;
    list.GetParticipantsLeftMeeting(left);
    ASSERT_EQ(left.size(), leaving.size());
    EXPECT_EQ(left.front()->name, leaving.front().name.str());
    EXPECT_EQ(left.back()->name, "user" + std::to_string(kCount - 1));

    for (int i : {2, 1000, kCount}) {
        SCOPED_TRACE(i);
        ASSERT_NE(list.ParticipantByUserId(Uid(i)), nullptr);
        EXPECT_EQ(list.ParticipantByUserGUID(("guid" + std::to_string(i)).c_str())->id, Uid(i));
        EXPECT_NE(list.LeftParticipantByUserId(Uid(i - 1)), nullptr) << "a leaver of the batch";
    }
    // The next leave lets those of the batch before go down to the bound (see TheLeftListKeepsTheLastWhoLeft).
    list.AddLeftParticipant(joined[1]);
    list.GetParticipantsLeftMeeting(left);
    ASSERT_EQ(left.size(), KRCParticipantList::kMostLeftParticipants + 1);
    EXPECT_EQ(left.front()->name, leaving[leaving.size() - KRCParticipantList::kMostLeftParticipants].name.str());
    EXPECT_EQ(left.back()->name, "user2");
    for (int i : {2, 1000, kCount}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.ParticipantByUserId(Uid(i - 1)), nullptr);
        EXPECT_EQ(list.LeftParticipantByUserId(Uid(i - 1)) != nullptr, i == kCount) << "kept when among the last";
    }
    std::vector<KRCParticipant *> all;
    list.GetAllParticipantsInMeeting(all);
    EXPECT_EQ(all.size(), static_cast<size_t>(kCount / 2 - 1));
}

// Leaves take records out of the middle of the list while others fill their places, and in key-based mode a record
// that left comes back to the end: after every step each present participant is found alive, each one who left is
// held by the left list, and nobody is found twice.
TEST_F(ParticipantList, ChurnKeepsEveryRecordOwnedWhereverItStands) {
    list.m_isKbMode = 1;
    auto record = [](int n) {
        KRCParticipant p = P(Uid(n), ("u" + std::to_string(n)).c_str());
        p.uniqueUserID = 5000 + static_cast<uint64_t>(n);
        return p;
    };
    for (int n = 1; n <= 5; ++n)
        list.AddParticipant(record(n));
    // (join or leave, participant): the first of the list leaves, the last, one from the middle; people come back
    // and leave again.
    const std::vector<std::pair<bool, int>> steps = {{false, 1}, {false, 5}, {true, 1},  {false, 3}, {false, 1},
                                                     {true, 5},  {true, 3},  {false, 2}, {true, 1},  {false, 4}};
    std::set<int> present = {1, 2, 3, 4, 5};
    for (const auto &[joins, n] : steps) {
        SCOPED_TRACE((joins ? "join " : "leave ") + std::to_string(n));
        if (joins) {
            list.AddParticipant(record(n));
            present.insert(n);
        } else {
            list.AddLeftParticipant(record(n));
            present.erase(n);
        }
        std::vector<KRCParticipant *> all;
        list.GetAllParticipantsInMeeting(all);
        std::set<KRCParticipant *> distinct(all.begin(), all.end());
        EXPECT_EQ(distinct.size(), present.size());
        EXPECT_EQ(list.ParticipantCount(), static_cast<int>(present.size()));
        for (int m = 1; m <= 5; ++m) {
            const std::weak_ptr<KRCParticipant> found = present.count(m)
                                                            ? list.SafeParticipantByUniqueUserID(5000 + m)
                                                            : list.SafeLeftParticipantByUniqueUserID(5000 + m);
            const std::shared_ptr<KRCParticipant> p = found.lock();
            ASSERT_NE(p, nullptr) << "u" << m << (present.count(m) ? " present" : " left");
            EXPECT_EQ(p->name, "u" + std::to_string(m));
            EXPECT_EQ(p->hasLeft != 0, present.count(m) == 0);
            if (present.count(m)) EXPECT_EQ(distinct.count(p.get()), 1u);
        }
    }
}

// A room message's changes applied as one batch (the leavers taken out of the present records in one pass) leave the
// list as the same changes applied one by one: the same people present and left, in the same order, every record
// owned, in either keying mode, with people who leave, come back and leave again within the batch, a leave of
// someone never present and a leave the left list refuses (a second one of the same person).
TEST_F(ParticipantList, ABatchOfChangesLeavesTheListAsTheSameChangesOneByOne) {
    for (const int kbMode : {0, 1}) {
        SCOPED_TRACE(kbMode ? "keyed by unique user id" : "keyed by user id");
        auto record = [](int n) {
            KRCParticipant p = P(Uid(n), ("u" + std::to_string(n)).c_str(), ("g" + std::to_string(n)).c_str());
            p.uniqueUserID = 5000 + static_cast<uint64_t>(n);
            return p;
        };
        KRCParticipantList batched{kRoom, kMainName, nullptr};
        KRCParticipantList alone{kRoom, kMainName, nullptr};
        for (KRCParticipantList *l : {&batched, &alone}) {
            l->m_isKbMode = kbMode;
            for (int n = 1; n <= 8; ++n)
                l->AddParticipant(record(n));
        }
        // (joins, participant)
        const std::vector<std::pair<bool, int>> steps = {{false, 2}, {false, 7}, {true, 2},  {false, 9}, {false, 2},
                                                         {false, 1}, {false, 1}, {true, 10}, {false, 8}, {true, 7},
                                                         {false, 4}, {true, 4}};
        std::vector<KRCUserChangedEntity> changes;
        for (const auto &[joins, n] : steps) {
            KRCUserChangedEntity change;
            change.changeType = joins ? KRCUserChangeTypeJoinedMeeting : KRCUserChangeTypeLeftMeeting;
            change.participant = record(n);
            changes.push_back(change);
            if (joins)
                alone.AddParticipant(record(n));
            else
                alone.AddLeftParticipant(record(n));
        }
        ApplyUserChanges(batched, changes);

        std::vector<KRCParticipant *> present, presentAlone, left, leftAlone;
        batched.GetAllParticipantsInMeeting(present);
        alone.GetAllParticipantsInMeeting(presentAlone);
        batched.GetParticipantsLeftMeeting(left);
        alone.GetParticipantsLeftMeeting(leftAlone);
        EXPECT_EQ(Names(present), Names(presentAlone));
        EXPECT_EQ(Names(left), Names(leftAlone));
        EXPECT_EQ(batched.ParticipantCount(), alone.ParticipantCount());
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE("u" + std::to_string(n));
            EXPECT_EQ(batched.ParticipantByUserId(Uid(n)) != nullptr, alone.ParticipantByUserId(Uid(n)) != nullptr);
            EXPECT_EQ(batched.LeftParticipantByUserId(Uid(n)) != nullptr,
                      alone.LeftParticipantByUserId(Uid(n)) != nullptr);
        }
    }
}
