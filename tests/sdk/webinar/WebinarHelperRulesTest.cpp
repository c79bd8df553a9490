// The core webinar and webinar breakout helpers of a room session fed room messages directly, without a link: which
// sink slot each message reaches and what it leaves in the meeting context, for the branding answers, attendee
// control, the breakout session's events with and without their required parts, and how the lists page in.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCWebinarBOHelper.h"
#include "KRService/KRCWebinarHelper.h"
#include "Parser/KRCParserWebinar.h"
#include "Parser/KRCParserWebinarBO.h"
#include "SessionTestEnv.h"
#include "Util/KRCMeetingEvent.h"

using namespace KRC;

namespace {

// The session is built under this id in SetUp and both parsers get it through SetRoomID. That
// shared id ties a message handed to a parser to this session's helpers, so changing it in one
// place alone would leave the sinks silent.
constexpr const char *kRoom = "room-webinar-rules";

// Each callback becomes one short word with its main number, and Joined() puts them in one string
// with spaces between, so a row such as "get:1 vb:2" checks the slots, their values and their
// order at once.
class RulesWebinarSink : public IKRCWebinarHelperSink, public sessiontest::CallRecorder {
public:
    void OnNeedPromteAttendeeToAllowTalkingNotification(int id, const Pmx::CStringT<char> &) override {
        Add("promote:" + std::to_string(id));
    }
    void OnPanelistReachMaximumCapacityNotification(int capacity) override { Add("full:" + std::to_string(capacity)); }
    // The two lists are dropped from the record because the result alone tells the cases apart: 1
    // when no name tag came, the message's own result when one did.
    void OnGetSessionBrandingAppearance(int result, const std::vector<KRCSessionBrandingVB> &,
                                        const std::vector<KRCSessionBrandingNameTag> &) override {
        Add("get:" + std::to_string(result));
    }
    void OnSetSessionBrandingAppearance(int result) override { Add("set:" + std::to_string(result)); }
    void OnUpdateSessionBrandingVBStatus(const int &status) override { Add("vb:" + std::to_string(status)); }
};

// Every slot writes a different word, so a message that lands in the wrong slot shows up as a
// different string. A number is added where the fed message has a field that has to survive the
// trip, such as room id 4 in "invite:4".
class RulesBreakoutSink : public IKRCWebinarBOHelperSink, public sessiontest::CallRecorder {
public:
    void OnWebinarBOOpened(const KRCWebinarBOSessionOpenNot &n) override {
        Add("opened:" + std::to_string(n.newBORInfoList.size()));
    }
    void OnWebinarBOSessionEdit(const KRCWebinarBOSessionEditNot &) override { Add("edit"); }
    void OnWebinarBOSessionClosed(const KRCWebinarBOSessionClosedNot &) override { Add("closed"); }
    void OnWebinarBOHostInvited(const KRCWebinarBOHostInviteNot &n) override {
        Add("invite:" + std::to_string(n.targetRoom.BORoomID));
    }
    void OnWebinarBOLocalStateChanged(const KRCWebinarBOSessionLocalStateChangedNot &n) override {
        Add("local:" + std::to_string(n.errorType));
    }
    void OnWebinarBOAttendeeAgreeDisclaimerChanged(const KRCWebinarBOAttendeeAgreeDisclaimerChangedNot &n) override {
        Add("agree:" + std::to_string(n.isAttendeeAgreeJoinDisclaimer));
    }
    void OnWebinarBOTimeUp() override { Add("timeup"); }
    void OnWebinarBOSessionSync(const KRCWebinarBOSessionSyncNot &) override { Add("sync"); }
};

class WebinarHelperRules : public ::testing::Test {
protected:
    // Order matters here: the service manager exists before the session, the helpers are looked up
    // in the session by name, and the sinks are in place before a test feeds its first message.
    // Both helpers are raw pointers obtained from the session and are not deleted by the fixture.
    void SetUp() override {
        KRCServiceManager::SharedInstance();
        session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
        webinar = dynamic_cast<KRCWebinarHelper *>(session->GetServiceInterface(kWebinarHelperName));
        breakout = dynamic_cast<KRCWebinarBOHelper *>(session->GetServiceInterface(kWebinarBOHelperName));
        // A failed lookup or cast leaves a null pointer, which the AddSink calls below would
        // dereference. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(webinar && breakout);
        webinar->AddSink(webinarSink);
        breakout->AddSink(breakoutSink);
        webinarParser.SetRoomID(kRoom);
        breakoutParser.SetRoomID(kRoom);
    }
    void TearDown() override {
        // The session goes first, while the manager it was created under still exists; only then
        // is the manager destroyed, so the next test does not begin with this one's instance.
        session.reset();
        IKRCServiceManager::DestroyInstance();
    }
    KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }
    // Feeds one branding message as if it had just been parsed. An empty result stays absent
    // instead of turning into 0, and the support status is fixed at 2, which is where "vb:2" in
    // the expected strings comes from.
    void Branding(int action, Pmx::OptionalField<int32_t> result, bool withNameTag) {
        KRCSessionBrandingNOT note;
        note.action = action;
        note.result = result;
        note.myVbSupportStatus = 2;
        // One default tag is enough, since what matters is whether the list is empty: result 5 is
        // reported as 1 without a tag and as 5 with one.
        if (withNameTag) note.nameTags.emplace_back();
        webinarParser.ParseDone(KRCMeetingEventSessionBranding, "KRCMeetingEventSessionBranding", 3, note);
    }

    std::unique_ptr<KRCKaloRoomsService> session;
    KRCWebinarHelper *webinar = nullptr;
    KRCWebinarBOHelper *breakout = nullptr;
    std::shared_ptr<RulesWebinarSink> webinarSink = std::make_shared<RulesWebinarSink>();
    std::shared_ptr<RulesBreakoutSink> breakoutSink = std::make_shared<RulesBreakoutSink>();
    KRCParserWebinar webinarParser;
    KRCParserWebinarBO breakoutParser;
};

// Wraps a number so that a table row can tell a result that is present, even Result(0), from an
// absent one, written {}.
Pmx::OptionalField<int32_t> Result(int value) {
    Pmx::OptionalField<int32_t> r;
    r = value;
    return r;
}

} // namespace

// A get answer without name tags reports success whatever its result; a set answer without a result says nothing.
TEST_F(WebinarHelperRules, BrandingAnswersBySlot) {
    // Action 0 reaches the get slot, 1 the set slot and 2 the status slot alone. The status also
    // follows a get answer but not a set answer, and a get answer without a result loses both of
    // its calls. Action -1 reaches nothing even though its result is there.
    const struct {
        int action;
        Pmx::OptionalField<int32_t> result;
        bool nameTag;
        const char *calls;
    } rows[] = {
        {0, Result(5), false, "get:1 vb:2"},
        {0, Result(5), true, "get:5 vb:2"},
        {0, {}, false, ""},
        {1, Result(3), false, "set:3"},
        {1, {}, false, ""},
        {2, {}, false, "vb:2"},
        {-1, Result(0), false, ""},
    };
    for (const auto &row : rows) {
        webinarSink->calls.clear();
        Branding(row.action, row.result, row.nameTag);
        EXPECT_EQ(webinarSink->Joined(), row.calls) << row.action;
    }
}

TEST_F(WebinarHelperRules, AttendeeControlBySlot) {
    // Three messages go in and two calls come out, so one of the kinds has no slot. Since the
    // kinds run downwards, the joined string also fixes that the capacity call belongs to a higher
    // kind than the promote call.
    for (const int kind : {2, 1, 0}) {
        KRCWebinarAttendeeControlNOT noti;
        // User id and capacity are filled in whatever the kind is, so a handler reading the wrong
        // field would show as "full:4097" or "promote:100".
        noti.actionType = kind;
        noti.userID = 4097;
        noti.maximumCapacity = 100;
        webinarParser.ParseDone(KRCMeetingEventWebinarAttendeeControl, "KRCMeetingEventWebinarAttendeeControl", 3,
                                noti);
    }
    EXPECT_EQ(webinarSink->Joined(), "full:100 promote:4097");
}

// Each session event reaches its own slot once its required parts are there; without them, or for an unknown event,
// nothing is stored and no sink is called.
TEST_F(WebinarHelperRules, BreakoutSessionEventsNeedTheirParts) {
    // The in-sub local state doubles as a marker: the context is reset to a default info before
    // each row, so finding this state afterwards proves that the message's info was stored.
    KRCWebinarBOSessionInfo info;
    info.status = KRCWebinarBOSessionStatusStarted;
    info.localState = KRCWebinarBOSessionLocalStateInSub;
    KRCNewBOInfo room;
    room.BORoomID = 4;
    // The three flags say which optional parts the message carries. Event 1 needs info and agree,
    // so without agree it is dropped; event 4 also needs the target room; events 6 and 7 reach
    // their slots without info and therefore store nothing.
    const struct {
        int event;
        bool info, agree, target;
        const char *calls;
        bool stored;
    } rows[] = {
        {1, true, true, false, "opened:2", true},  {1, true, false, false, "", false},
        {2, true, true, false, "edit", true},      {3, true, false, false, "closed", true},
        {3, false, true, false, "", false},        {4, true, true, true, "invite:4", true},
        {4, true, true, false, "", false},         {5, true, false, false, "local:2", true},
        {6, false, false, false, "timeup", false}, {7, false, true, false, "agree:1", false},
        {7, true, false, false, "", false},        {8, true, true, false, "sync", true},
        {0, true, true, true, "", false},          {12, true, true, true, "", false},
    };
    logging::ScopedLogCapture log;
    for (const auto &row : rows) {
        breakoutSink->calls.clear();
        // Rooms and session info of the previous row are wiped, otherwise a refused message would
        // seem to have been stored.
        Context().SetWebinarBORList({});
        Context().SetWebinarBOSessionIfo(KRCWebinarBOSessionInfo());
        KRCWebinarBOSessionNot noti;
        noti.event = KRCWebinarBOSessionEvent(row.event);
        if (row.info) noti.sessionInfo = info;
        if (row.agree) noti.isAttendeeAgreeJoinDisclaimer = 1;
        if (row.target) noti.targetRoom = room;
        // The room list and the error type are set in every row, so the outcome depends on the
        // event and the three flagged parts alone. Two rooms give "opened:2".
        noti.newBORInfoList = {room, room};
        noti.errorType = KRCWebinarBOSessionErrorFailToLeaveSub;
        log.Clear();
        breakoutParser.ParseDone(KRCMeetingEventWebinarBOSession, "KRCMeetingEventWebinarBOSession", 3, noti);
        EXPECT_EQ(breakoutSink->Joined(), row.calls) << row.event;
        EXPECT_EQ(Context().GetWebinarBOSessionLocalState() == KRCWebinarBOSessionLocalStateInSub, row.stored)
            << row.event;
        // An empty calls string means the message was refused, which has to leave a "param error"
        // line. Event 0 is the exception: it reaches no sink and logs nothing, while the unknown
        // event 12 is logged.
        const bool refused = !*row.calls && row.event != 0;
        EXPECT_EQ(log.Contains("param error: event = "), refused) << row.event;
    }
}

// Paging asks for the page after the one applied; a page with a start that brings nobody ends the paging (asking
// again would bring the same empty page without end), while a bare count asks for the first page.
TEST_F(WebinarHelperRules, PagingAsksForEachMissingPageOnce) {
    // There is no link here, so a page request is visible only as a log line, and the level is set
    // for those lines to be captured. Keep to EXPECT until the level is restored at the end: an
    // ASSERT would return early and leave it changed for later tests.
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    // Without withIndex the index stays unset, which makes the page a bare count. The modulo keeps
    // the made-up ids inside an int: for INT_MAX - 1 the remainder is 83646, so the first id is
    // (84646 << 10) | 1 = 86677505.
    const auto page = [](int index, bool withIndex, int people, int total) {
        KRCParticipantsInfo info;
        if (withIndex) info.index = index;
        info.totalOfParticipants = total;
        for (int i = 0; i < people; ++i) {
            KRCParticipant p;
            p.id = ((1000 + index % 100000 + i) << 10) | 1;
            info.participantList.push_back(p);
        }
        return info;
    };
    // Start plus people against the total decides: 100 + 100 = 200 is below 250, so the page at
    // 200 is asked for, while 200 + 50 = 250 ends the paging. In the last two rows the sum does
    // not fit an int and must not be mistaken for a start below the total.
    const struct {
        const char *name;
        KRCParticipantsInfo info;
        bool backstage;    // else an unencrypted attendee page
        const char *asked; // "" for no request
    } rows[] = {
        {"attendee page in the middle", page(100, true, 100, 250), false, "index = 200, count = 100"},
        {"empty attendee page below the total", page(100, true, 0, 250), false, ""},
        {"last attendee page", page(200, true, 50, 250), false, ""},
        {"backstage count", page(0, false, 0, 3), true, "index = 0, count = 50"},
        {"empty backstage page below the total", page(50, true, 0, 120), true, ""},
        // A room's start is a hint: one near the largest index plus its page is past every total.
        {"backstage page at the largest start", page(INT_MAX - 1, true, 3, INT_MAX), true, ""},
        {"attendee page at the largest start", page(INT_MAX - 2, true, 5, INT_MAX), false, ""},
    };
    for (const auto &row : rows) {
        logging::ScopedLogCapture log;
        if (row.backstage) {
            webinar->UpdateInitBackstageParticipants(row.info);
        } else {
            // The page as the one awaited (the room's answers are matched to the pages asked elsewhere).
            webinar->UpdateAttendeeParticipants(row.info, KRCDynamicWebinarAttendeeListTypeUnencrypted);
        }
        const char *request = row.backstage ? "listBackstageParticipants" : "listAttendees for unencrypted";
        // The count catches a page asked for twice as well as one not asked for; where a request
        // is due, its start and size are checked next.
        EXPECT_EQ(log.Count(request), *row.asked ? 1u : 0u) << row.name;
        if (*row.asked) {
            EXPECT_TRUE(log.Contains(row.asked)) << row.name;
        }
    }
    logging::SetMinLogLevel(level);
}

// Both helpers announce themselves with the frame's life-cycle line.
TEST_F(WebinarHelperRules, LifeCycleLinesNameTheHelper) {
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    {
        // Capture begins after the fixture's own session was built, so the single line expected
        // from each helper belongs to the second session. That session is declared later and so is
        // destroyed before the capture ends.
        logging::ScopedLogCapture log;
        auto other = std::make_unique<KRCKaloRoomsService>("room-webinar-lines", 0);
        EXPECT_EQ(log.Count("::KRCWebinarHelper] [LifeCycle] pKaloRoomsService = "), 1u);
        EXPECT_EQ(log.Count("::KRCWebinarBOHelper] [LifeCycle] pKaloRoomsService = "), 1u);
    }
    logging::SetMinLogLevel(level);
}
