// The participant parser over hand-made wire messages: what each handler posts (event, kind and the record's
// values, read from the wire values the case sets), what it refuses, and its log lines.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserParticipant.h"
#include "ParserTestSupport.h"

namespace participant_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// The fixture gives this id to the parser, and every ChannelWatch in these tests is opened on it.
// The two have to name the same room for the posts to reach the watching callbacks.
constexpr const char *kRoom = "room-participants";

// Sets only the id and the name, so every other field of the entry stays absent on the wire. The
// result is a value that callers assign into the slot returned by add_participants().
pb::MeetingUserItem User(int id, const char *name) {
    pb::MeetingUserItem u;
    u.set_user_id(id);
    u.set_user_name(name);
    return u;
}

// Joins the ids with commas in list order, so a wrong order or a repeated entry shows up in the
// compared text. An empty list gives an empty string, which is why one fetched-details row ends in
// a bare "ids=".
std::string Ids(const std::vector<KRCParticipant> &list) {
    std::string out;
    for (const auto &p : list)
        out += (out.empty() ? "" : ",") + std::to_string(p.id);
    return out;
}

// Prints waiting room, then in meeting, then backstage. "-" means the whole count is absent, which
// differs from a count whose fields were left unset: a batch that sets only nine users in the
// meeting reads "0/9/0".
std::string Count(const Pmx::OptionalField<KRCParticipantCount> &c) {
    if (!c.has_value()) return "-";
    return std::to_string(c.Get().waitingRoomUserCount) + "/" + std::to_string(c.Get().inMeetingUserCount) + "/" +
           std::to_string(c.Get().inBackstageUserCount);
}

// One posted message as a short text: event name, kind and the payload's values.
std::string Describe(const KRCMessage &m) {
    // Builds the common prefix, for example "KRCMeetingEventFetchUserInfo/60/2:". In the expected
    // texts the last number is 2 for answers to a request and 3 for notifications, so the same
    // event 31 can be told apart by where it came from.
    std::string out = m.eventName + "/" + std::to_string(m.event) + "/" + std::to_string(m.messageType) + ":";
    // RoomMessagePayload is asked for one payload type after another, and the first one that
    // yields a pointer decides the text. A list answer wraps its participants record together with
    // the flag for participants who left, so both levels are printed.
    if (auto *r = RoomMessagePayload<KRCListParticipantsRes>(&m)) {
        const auto &i = r->participantsInfo;
        return out + "left=" + std::to_string(r->forLeftParticipants) + " ids=" + Ids(i.participantList) +
               " total=" + std::to_string(i.totalOfParticipants) +
               " index=" + (i.index.has_value() ? std::to_string(i.index.Get()) : "-") +
               " display=" + Count(i.totalUserCountForDisplay);
    }
    // The list notification carries this record without the wrapper. The index is printed only as
    // "set" or "-", because here it matters only that no index appears when nothing but a count
    // was received.
    if (auto *i = RoomMessagePayload<KRCParticipantsInfo>(&m))
        return out + "ids=" + Ids(i->participantList) + " total=" + std::to_string(i->totalOfParticipants) +
               " index=" + (i->index.has_value() ? "set" : "-") + " display=" + Count(i->totalUserCountForDisplay);
    if (auto *f = RoomMessagePayload<KRCFetchUserInfoRes>(&m)) return out + "ids=" + Ids(f->participantList);
    // Every changed user is written as id@changeType followed by a blank, and the count comes
    // last. A batch with no users therefore goes straight from the prefix to "count=", as the
    // empty-batch row expects.
    if (auto *b = RoomMessagePayload<KRCMTBatchUserChangedNot>(&m)) {
        for (const auto &c : b->changedUserList)
            out += std::to_string(c.participant.id) + "@" + std::to_string(c.changeType) + " ";
        return out + "count=" + Count(b->participantCount);
    }
    if (auto *h = RoomMessagePayload<KRCMTChangeHostNot>(&m))
        return out + std::to_string(h->hostId) + "," + std::to_string(h->amIHost);
    if (auto *c = RoomMessagePayload<KRCClaimHostResult>(&m)) return out + std::to_string(*c);
    if (auto *a = RoomMessagePayload<KRCSharingAnnotationInfo>(&m))
        return out + std::to_string(a->isSupported) + "," + std::to_string(a->isEnabled);
    // The assistant flag has three outcomes, and the text keeps them apart: "-" when it was not
    // sent, 0 when it was sent as false and 1 when it was sent as true.
    if (auto *s = RoomMessagePayload<KRCRemoteAdminStatus>(&m))
        return out + std::to_string(s->isAdminExist) + "," +
               (s->isAssistantExist.has_value() ? std::to_string(s->isAssistantExist.Get()) : "-");
    // Plain on/off notices, such as raising hands or hiding profile pictures, arrive as a bare
    // int, so a wire value of true is expected as 1.
    if (auto *v = RoomMessagePayload<int>(&m)) return out + std::to_string(*v);
    // No row expects "?", so a message with a payload type that is not handled above makes the
    // comparison fail instead of passing unnoticed. A new payload type needs its own branch here
    // before a row can describe it.
    return out + "?";
}

// One row of a table: a call into the parser and what has to come of it. In the rows below, a
// result of 1 goes with exactly one post and a result of 0 with none. An empty log text means that
// the log is not checked, not that nothing may be written.
struct Case {
    const char *name;
    // Each row builds its message inside this function, so rows share no wire data and can be
    // reordered. The parser is passed as const, which means a row can call only handlers that are
    // const themselves.
    std::function<int(const KRCParserParticipant &)> parse;
    int result;
    std::string posted; // "" when nothing may be posted
    std::string log;    // part of a line that must be written (a closing blank in it ends the line)
};

// GoogleTest creates a new fixture object for each test, so every test starts with a new parser.
// The log level is not part of that object and would outlast the test, so it is saved and put back
// by hand.
class ParticipantParser : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before the next line overwrites it, because TearDown restores whatever is
        // stored here. The level is then fixed for the test, since many rows look for particular
        // log lines and must not depend on the level an earlier test ran with.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        parser.SetRoomID(kRoom);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    // Plays the rows in order on the fixture's one parser, but gives each row its own list, watch
    // and log capture. A post or a log line from one row therefore cannot satisfy the next. The
    // checks are EXPECT, so a failing row does not hide the ones after it.
    void Run(const std::vector<Case> &cases) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<std::string> posted;
            // The callback holds a reference to posted, so the list is declared first. Locals are
            // destroyed in reverse order, and the watch is gone before the list it writes to.
            parsertest::ChannelWatch watch(kRoom, "nnParticipant",
                                           [&](const KRCMessage &m) { posted.push_back(Describe(m)); });
            logging::ScopedLogCapture capture;
            EXPECT_EQ(c.parse(parser), c.result);
            // Compares the whole list, so a second post fails the row just like a missing one. An
            // empty expected text becomes an empty list and not a list holding one empty string.
            // The check follows the parse call without waiting, so a handler has to post before it
            // returns.
            EXPECT_EQ(posted, c.posted.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.posted});
            if (!c.log.empty()) {
                EXPECT_TRUE(capture.Contains(c.log)) << c.log;
            }
        }
    }

    KRCParserParticipant parser;
    int m_oldLevel = 0;
};

// Calling mutable_list_meeting_participant() makes the response part present even when fill does
// nothing. That lets the "no list" row get past the check for the part and reach the check for the
// list, while the "no response part" row has to pass a bare MeetingResponseProto.
pb::MeetingResponseProto ListResponse(std::function<void(pb::ListMeetingParticipantRES &)> fill) {
    pb::MeetingResponseProto r;
    r.set_type(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS);
    fill(*r.mutable_list_meeting_participant());
    return r;
}

// Leaves the notification's type unset, because the rows call each handler directly and no
// dispatch by type takes place. A fill that does nothing gives a notification without any payload,
// which is what the last row of the second table needs.
pb::MeetingNotificationProto Notice(std::function<void(pb::MeetingNotificationProto &)> fill) {
    pb::MeetingNotificationProto n;
    fill(n);
    return n;
}

} // namespace

TEST_F(ParticipantParser, ListsAndFetchedDetails) {
    // The complete page that the rows start from: two users, a total of 120, a start of 50, and
    // display counts of 118 in the meeting and 2 waiting. The refusal rows call it first and then
    // clear one field, so that field alone can be the cause.
    const auto page = [](pb::ListMeetingParticipantRES &r) {
        *r.mutable_list()->add_participants() = User(1024, "A");
        *r.mutable_list()->add_participants() = User(2048, "B");
        r.mutable_list()->set_total_user_count(120);
        r.mutable_list()->set_start_index(50);
        r.mutable_list()->mutable_total_user_count_for_display()->set_in_meeting_user_count(118);
        r.mutable_list()->mutable_total_user_count_for_display()->set_waiting_room_user_count(2);
    };
    const std::vector<Case> cases = {
        {"a page of present participants",
         [&](const KRCParserParticipant &p) { return p.ParseListParticipants(ListResponse(page)); }, 1,
         "KRCMeetingEventListParticipants/31/2:left=0 ids=1024,2048 total=120 index=50 display=2/118/0",
         "parsing ListMeetingParticipants Response, participantsInfo : "},
        {"a page of participants who left never carries display counts",
         [&](const KRCParserParticipant &p) {
             // The page still carries its display counts on the wire, yet the expected text has
             // "display=-" and the log calls them absent. The flag for participants who left is
             // what suppresses them; the total and the start index are still passed on.
             return p.ParseListParticipants(ListResponse([&](pb::ListMeetingParticipantRES &r) {
                 page(r);
                 r.set_for_left_participants(true);
             }));
         },
         1, "KRCMeetingEventListParticipants/31/2:left=1 ids=1024,2048 total=120 index=50 display=-",
         "total_user_count_for_display is absent"},
        {"no total count",
         [&](const KRCParserParticipant &p) {
             // Without a total the whole page is refused, although its two participants are
             // complete. Nothing is posted, not even the entries that could be converted.
             return p.ParseListParticipants(ListResponse([&](pb::ListMeetingParticipantRES &r) {
                 page(r);
                 r.mutable_list()->clear_total_user_count();
             }));
         },
         0, "", "total count of participants does not present"},
        {"no start index",
         [&](const KRCParserParticipant &p) {
             // A list answer needs the start index as well as the total. The snapshot converter
             // differs here: it never reads the start index and accepts a page without looking at
             // it.
             return p.ParseListParticipants(ListResponse([&](pb::ListMeetingParticipantRES &r) {
                 page(r);
                 r.mutable_list()->clear_start_index();
             }));
         },
         0, "", "start index of participants does not present"},
        {"no list", [&](const KRCParserParticipant &p) { return p.ParseListParticipants(ListResponse([](auto &) {})); },
         0, "", "participants does not present "},
        {"no response part",
         [&](const KRCParserParticipant &p) { return p.ParseListParticipants(pb::MeetingResponseProto()); }, 0, "",
         "ListMeetingParticipantRES does not present "},
        {"fetched details, empty list",
         [&](const KRCParserParticipant &p) {
             // The call to mutable_list() is made only for its effect of marking the list as
             // present. Fetched details need neither a total nor a start index, so an empty list
             // is a valid answer and is posted with no ids.
             return p.ParseFetchUserInfo(ListResponse([](pb::ListMeetingParticipantRES &r) { r.mutable_list(); }));
         },
         1, "KRCMeetingEventFetchUserInfo/60/2:ids=", ""},
        {"fetched details", [&](const KRCParserParticipant &p) { return p.ParseFetchUserInfo(ListResponse(page)); }, 1,
         "KRCMeetingEventFetchUserInfo/60/2:ids=1024,2048", ""},
        {"list notification: the count only",
         [&](const KRCParserParticipant &p) {
             // The notification has a user count and no entries. The count of 12 becomes the
             // record's total, while the participant list stays empty and the index and display
             // counts stay absent.
             return p.ParseListMeetingParticipantNotification(
                 Notice([](auto &n) { n.mutable_list_meeting_participant()->set_user_count(12); }));
         },
         1, "KRCMeetingEventListParticipants/31/3:ids= total=12 index=- display=-",
         "parsing ListMeetingParticipants Notification Done, totalOfParticipants = 12"},
        {"list notification without a count",
         [&](const KRCParserParticipant &p) {
             return p.ParseListMeetingParticipantNotification(
                 Notice([](auto &n) { n.mutable_list_meeting_participant(); }));
         },
         0, "", "user_count is absent"},
    };
    Run(cases);
}

TEST_F(ParticipantParser, BatchesHostAndPermissions) {
    // A negative action leaves user_action unset and an id of 0 leaves out the user, so one helper
    // can build complete and partial entries. The cast lets a row send a number such as 7, for
    // which the parser is expected to report -1.
    const auto change = [](pb::OnBatchUserChangedNOT &b, int action, int id) {
        auto *c = b.add_changed_user_list();
        if (action >= 0) c->set_user_action(static_cast<pb::OnUserChangedNOT::UserAction>(action));
        if (id) *c->mutable_meeting_user_info() = User(id, "x");
    };
    const std::vector<Case> cases = {
        {"a batch keeps wire order and skips an entry without its user",
         [&](const KRCParserParticipant &p) {
             // Of the five entries three are posted: 3072@0, 4096@-1 and 1024@1. The one at index
             // 1 has no user and is logged and skipped; 5120 has no action and is missing from the
             // result too. An unknown action, in contrast, keeps its entry and only its change
             // type becomes -1.
             return p.ParseOnUserChangedNotification(Notice([&](auto &n) {
                 auto *b = n.mutable_on_batch_user_changed();
                 change(*b, 0, 3072);
                 change(*b, 1, 0);
                 change(*b, 7, 4096);
                 change(*b, -1, 5120);
                 change(*b, 1, 1024);
                 b->mutable_user_count()->set_in_meeting_user_count(9);
             }));
         },
         1, "KRCMeetingEventMeetingBatchUserChanged/63/3:3072@0 4096@-1 1024@1 count=0/9/0",
         "MeetingUserItem is absent at index 1 "},
        {"an empty batch is still posted",
         [&](const KRCParserParticipant &p) {
             // Neither users nor a count are needed for a batch to be posted. The missing count is
             // logged and shows as "-", whereas the list notification above is refused when its
             // count is missing.
             return p.ParseOnUserChangedNotification(Notice([](auto &n) { n.mutable_on_batch_user_changed(); }));
         },
         1, "KRCMeetingEventMeetingBatchUserChanged/63/3:count=-", "user_count is absent"},
        {"host change",
         [&](const KRCParserParticipant &p) {
             return p.ParseOnHostChangedNotification(Notice([](auto &n) {
                 n.mutable_on_host_changed()->set_host_id(2048);
                 n.mutable_on_host_changed()->set_am_i_host(true);
             }));
         },
         1, "KRCMeetingEventChangeHost/64/3:2048,1", "parsing OnHostChangedNotification, amIHost = 1 "},
        {"host change without its am-I-host flag",
         [&](const KRCParserParticipant &p) {
             // The host id alone is not enough: the answer is 0 and nothing is posted. The line
             // with the host id is still expected, so the id is read and logged before the missing
             // flag ends the call.
             return p.ParseOnHostChangedNotification(
                 Notice([](auto &n) { n.mutable_on_host_changed()->set_host_id(2048); }));
         },
         0, "", "parsing OnHostChangedNotification, hostId = 2048 "},
        {"claim host: an unknown result is an unknown error",
         [&](const KRCParserParticipant &p) {
             // The wire value 5 ends up as 2 in the post and in the log line alike, so the log
             // shows the converted result and not the number that was received.
             return p.ParseClaimHostNotification(Notice([](auto &n) {
                 n.mutable_claim_host()->set_claim_host_result(static_cast<pb::ClaimHostNOT::ClaimHostResultType>(5));
             }));
         },
         1, "KRCMeetingEventClaimHost/80/3:2", "parsing ClaimHostNotification, result = 2 "},
        {"claim host: invalid key",
         [&](const KRCParserParticipant &p) {
             return p.ParseClaimHostNotification(Notice([](auto &n) {
                 n.mutable_claim_host()->set_claim_host_result(pb::ClaimHostNOT::CLAIMHOST_INVALIDHOSTKEY);
             }));
         },
         1, "KRCMeetingEventClaimHost/80/3:1", ""},
        {"attendees may raise hands",
         [&](const KRCParserParticipant &p) {
             return p.ParseAllowRaiseHandForAttendeeNotification(
                 Notice([](auto &n) { n.mutable_allow_raise_hand()->set_can_raise_hand(true); }));
         },
         1, "KRCMeetingEventAllowRaiseHandForAttendee/33/3:1",
         "parsing AllowRaiseHandForAttendeeNOT, canRaiseHand = true"},
        {"rename themselves without its flag",
         [&](const KRCParserParticipant &p) {
             // The envelope is present but its flag was never set. That is refused instead of
             // being read as false, so a partial notice cannot switch the permission off.
             return p.ParseAllowAttendeesRenameThemselvesNotification(
                 Notice([](auto &n) { n.mutable_allow_attendees_rename_themselves(); }));
         },
         0, "", "is_enable is absent"},
        {"profile pictures hidden",
         [&](const KRCParserParticipant &p) {
             return p.ParseHideProfilePicturesNotification(
                 Notice([](auto &n) { n.mutable_hide_profile_pictures()->set_is_hide_profile_pictures(true); }));
         },
         1, "KRCMeetingEventHideProfilePictures/100/3:1", "parsing HideProfilePicturesNOT, hide profile pictures "},
        {"annotation info without its enabled flag",
         [&](const KRCParserParticipant &p) {
             return p.ParseAllowAttendeesAnnotateNotification(Notice([](auto &n) {
                 n.mutable_allow_attendees_annotate()->mutable_attendees_annotation_info()->set_is_supported(true);
             }));
         },
         0, "", ""},
        {"annotation info",
         [&](const KRCParserParticipant &p) {
             // Both flags are needed, but only their presence is checked: enabled sent as false is
             // accepted and gives "1,0". The row before leaves that flag out and gets nothing
             // posted.
             return p.ParseAllowAttendeesAnnotateNotification(Notice([](auto &n) {
                 auto *i = n.mutable_allow_attendees_annotate()->mutable_attendees_annotation_info();
                 i->set_is_supported(true);
                 i->set_is_enabled(false);
             }));
         },
         1, "KRCMeetingEventAllowAttendeesAnnotate/45/3:1,0", ""},
        {"remote admin without the assistant flag",
         [&](const KRCParserParticipant &p) {
             // Only the admin flag is required. A missing assistant flag is passed on as absent,
             // so a receiver can tell "not said" from the explicit false that the next row sends.
             return p.ParseRemoteAdminStatusNotification(
                 Notice([](auto &n) { n.mutable_remote_admin_status()->set_is_admin_exist(true); }));
         },
         1, "KRCMeetingEventRemoteAdminStatus/114/3:1,-", "parsing RemoteAdminStatus, isAdminExist = "},
        {"remote admin with the assistant flag false",
         [&](const KRCParserParticipant &p) {
             return p.ParseRemoteAdminStatusNotification(Notice([](auto &n) {
                 n.mutable_remote_admin_status()->set_is_admin_exist(false);
                 n.mutable_remote_admin_status()->set_is_assistant_exist(false);
             }));
         },
         1, "KRCMeetingEventRemoteAdminStatus/114/3:0,0", ""},
        {"no payload at all",
         [&](const KRCParserParticipant &p) { return p.ParseRemoteAdminStatusNotification(Notice([](auto &) {})); }, 0,
         "", "remote_admin_status is absent"},
    };
    Run(cases);
}

// The snapshot converter appends and posts nothing; without a total it answers 0 but keeps what it converted.
TEST_F(ParticipantParser, SnapshotListsAppendAndKeepWhatWasConverted) {
    std::vector<std::string> posted;
    // Stays open over both conversions, so the final check that nothing was posted covers the
    // refused call as well as the accepted one.
    parsertest::ChannelWatch watch(kRoom, "nnParticipant", [&](const KRCMessage &m) { posted.push_back(Describe(m)); });
    pb::MeetingParticipants in;
    *in.add_participants() = User(2048, "B");
    KRCParticipantsInfo info;
    // A default record with id 0 is already in the list before the first call. It has to stay in
    // front as "0", which shows that the converter appends and does not replace the list.
    info.participantList.push_back(KRCParticipant());
    info.index = 7;
    // The total is still missing, so the answer is 0, but user 2048 has been appended by then. A
    // caller that wants to try again with a clean list has to empty it first.
    EXPECT_EQ(parser.ParseInitMeetingParticipants(in, info), 0);
    EXPECT_EQ(Ids(info.participantList), "0,2048");
    in.set_total_user_count(3);
    in.set_start_index(1);
    EXPECT_EQ(parser.ParseInitMeetingParticipants(in, info), 1);
    // The second call appends 2048 once more. Repeats are skipped only within one page; entries
    // that the list held before the call are not compared.
    EXPECT_EQ(Ids(info.participantList), "0,2048,2048");
    EXPECT_EQ(info.totalOfParticipants, 3);
    EXPECT_EQ(info.index.Get(), 7) << "the start index is not read";
    EXPECT_TRUE(posted.empty());
}

// A page keeps every entry it lists, whatever its total and start say (they are counts, not bounds), up to the 1,000
// entries a received page is decoded with; an entry that repeats an earlier one (same user id and unique user id) is
// skipped; one line says what was left out. Every list page of the room goes through the same conversion: the list
// response, fetched details and the snapshot's page.
TEST_F(ParticipantParser, APageKeepsEveryListedEntryOnce) {
    // A unique id of 0 means that the field is not set on the wire at all; see the loop that
    // builds the page.
    struct Entry {
        int id;
        uint64_t unique;
    };
    // Shifting by ten bits gives ids that are multiples of 1024: a first of 1 starts at 1024,
    // 2048, 3072, and a first of 91 starts at 93184. Even 70,000 entries reach only 71,680,000,
    // which fits an int.
    const auto many = [](int count, int first) {
        std::vector<Entry> out;
        for (int i = 0; i < count; ++i)
            out.push_back({(first + i) << 10, 0});
        return out;
    };
    const auto ids = [](const std::vector<Entry> &entries) {
        std::string out;
        for (const Entry &e : entries)
            out += (out.empty() ? "" : ",") + std::to_string(e.id);
        return out;
    };
    // In every expected line, taken, repeated and past add up to the entries sent. The limit of
    // 1000 counts entries read, not entries kept: of 120,000 equal ones the first 1000 are read,
    // giving 1 taken and 999 repeated, and the other 119,000 are past the limit.
    struct PageCase {
        const char *name;
        std::vector<Entry> sent;
        int total, start;
        std::string kept; // the ids converted, in order
        std::string line; // "" when nothing is left out
    };
    const std::vector<Entry> seventy = many(70000, 1);
    const std::vector<PageCase> cases = {
        {"a page of 50", many(50, 1), 1000, 0, ids(many(50, 1)), ""},
        {"a whole meeting of 500 in one page", many(500, 1), 500, 0, ids(many(500, 1)), ""},
        {"70,000 entries in one frame", seventy, 100000, 0, ids(many(1000, 1)),
         "participant page of 70000 entries: 1000 taken, 0 repeated, 69000 past the 1000 it may hold"},
        {"more entries than the total", many(36, 1), 30, 0, ids(many(36, 1)), ""},
        {"more entries than the total leaves after the start", many(30, 91), 100, 90, ids(many(30, 91)), ""},
        {"a total below the start", many(3, 1), 3, 40, ids(many(3, 1)), ""},
        {"120,000 entries of user id 0", std::vector<Entry>(120000, Entry{0, 0}), 21, 0, "0",
         "participant page of 120000 entries: 1 taken, 999 repeated, 119000 past the 1000 it may hold"},
        {"repeats among others",
         {{1024, 0}, {1024, 0}, {2048, 0}, {0, 0}, {0, 0}, {2048, 0}, {3072, 0}},
         7,
         0,
         "1024,2048,0,3072",
         "participant page of 7 entries: 4 taken, 3 repeated, 0 past the 1000 it may hold"},
        {"a video stream of a user and the same user id under two unique ids are others",
         {{1024, 0}, {1025, 0}, {2048, 7}, {2048, 8}},
         4,
         0,
         "1024,1025,2048,2048",
         ""},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        pb::MeetingParticipants page;
        for (const Entry &e : c.sent) {
            pb::MeetingUserItem *u = page.add_participants();
            u->set_user_id(e.id);
            if (e.unique) u->set_unique_user_id(e.unique);
        }
        // The total is set for every case because the list and snapshot paths refuse a page
        // without it, and the start index because the list path needs that too. Odd values, such
        // as a total of 3 with a start of 40, must not change which entries are kept.
        page.set_total_user_count(c.total);
        page.set_start_index(c.start);
        for (const char *path : {"list", "details", "snapshot"}) {
            SCOPED_TRACE(path);
            // Opened anew for each path, so each of the three has to write the line about left-out
            // entries itself and cannot pass on a line from the path before.
            logging::ScopedLogCapture capture;
            std::vector<KRCParticipant> converted;
            if (std::string(path) == "snapshot") {
                // The snapshot path hands its result back through the record passed in. The other
                // two paths deliver theirs only in a posted message, so they need a watch to
                // collect it.
                KRCParticipantsInfo info;
                EXPECT_EQ(parser.ParseInitMeetingParticipants(page, info), 1);
                converted = std::move(info.participantList);
            } else {
                std::vector<std::string> posted;
                // Only one of the two payload types matches on a given path. If nothing were
                // posted, converted would stay empty and the id check below would fail, since
                // every case keeps at least one entry.
                parsertest::ChannelWatch watch(kRoom, "nnParticipant", [&](const KRCMessage &m) {
                    if (auto *r = RoomMessagePayload<KRCListParticipantsRes>(&m))
                        converted = r->participantsInfo.participantList;
                    if (auto *f = RoomMessagePayload<KRCFetchUserInfoRes>(&m)) converted = f->participantList;
                });
                const auto response = ListResponse([&](pb::ListMeetingParticipantRES &r) { *r.mutable_list() = page; });
                EXPECT_EQ(std::string(path) == "list" ? parser.ParseListParticipants(response)
                                                      : parser.ParseFetchUserInfo(response),
                          1);
            }
            EXPECT_EQ(Ids(converted), c.kept);
            if (c.line.empty())
                EXPECT_FALSE(capture.Contains("participant page of")) << "nothing is left out";
            else
                EXPECT_TRUE(capture.Contains(c.line)) << c.line;
        }
    }
}

// The pages of a load come one after the other on one thread: a page's records are what a fresh conversion of its
// entries gives, whatever the page before it held (longer texts, parts the next one has not, more entries).
TEST_F(ParticipantParser, APageCarriesNothingOfThePageBeforeIt) {
    // Fills long texts, optional parts and a repeated part, none of which the entries from User()
    // have. Anything that survives from such a record into a later page would therefore be visible
    // in the dump.
    const auto rich = [](int id) {
        pb::MeetingUserItem u = User(id, "A participant with a name longer than a short text");
        u.set_user_guid("GUID-of-a-rich-entry-0123456789");
        u.set_avatar_url("https://img.example.org/avatar-of-a-rich-entry.jpg");
        u.set_pronouns("they");
        u.mutable_hand_status()->set_raised(true);
        u.mutable_name_tag()->set_name("Name tag of the participant");
        u.mutable_interpreter_active_language()->set_language(3);
        u.mutable_interpreter_active_language()->set_display_name("French");
        u.add_smart_name_tag_users()->set_name("Tagged");
        return u;
    };
    // Prints the streamed form and then single fields as well. The texts of the name tag and the
    // active language are read whether or not those parts are set, so text left behind in an
    // absent part would also make the dumps differ.
    const auto dump = [](const KRCParticipant &p) {
        std::ostringstream os;
        os << p << "|" << p.name.str() << "|" << p.userGUID.str() << "|" << p.avatarUrl.str() << "|" << p.pronouns.str()
           << "|" << p.nameTag.has_value() << p.nameTag->name.str() << "|" << p.activeLanguage.has_value()
           << p.activeLanguage->displayName.str() << "|" << p.smartNameTagUsers.size();
        return os.str();
    };
    // The order is the point of the test: three rich entries, then two plain ones, then one rich,
    // then three plain. The pages shrink and grow, and a plain page follows a rich one twice.
    const std::vector<std::vector<pb::MeetingUserItem>> pages = {
        {rich(1024), rich(2048), rich(3072)},
        {User(1024, "B"), User(2048, "C")},
        {rich(4096)},
        {User(5120, "D"), User(6144, "E"), User(7168, "F")},
    };
    for (const auto &entries : pages) {
        SCOPED_TRACE(entries.front().user_name());
        std::vector<std::string> posted;
        parsertest::ChannelWatch watch(kRoom, "nnParticipant", [&](const KRCMessage &m) {
            if (auto *r = RoomMessagePayload<KRCListParticipantsRes>(&m))
                for (const KRCParticipant &p : r->participantsInfo.participantList)
                    posted.push_back(dump(p));
        });
        // Each entry is converted on its own to give the expected dumps. The page is parsed
        // afterwards by the same parser, which has already handled the pages before it.
        std::vector<std::string> fresh;
        for (const pb::MeetingUserItem &u : entries)
            fresh.push_back(dump(parser.ParseMeetingParticipant(u)));
        EXPECT_EQ(parser.ParseListParticipants(ListResponse([&](pb::ListMeetingParticipantRES &r) {
            for (const pb::MeetingUserItem &u : entries)
                *r.mutable_list()->add_participants() = u;
            r.mutable_list()->set_total_user_count(100);
            r.mutable_list()->set_start_index(0);
        })),
                  1);
        // Comparing whole lists checks the number and order of records too. If the second page
        // kept the third record of the first, it would have three dumps against two expected ones.
        EXPECT_EQ(posted, fresh);
    }
}

} // namespace participant_parser_test
