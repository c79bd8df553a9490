// The core breakout-room helper of a room session fed room messages directly, without a link: which session events
// replace the stored room list, and how the breakout participant list is loaded page by page, emptied by the room's
// counts and left alone by batches of changes that come before its first page.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "Parser/KRCParser.h"
#include "SessionTestEnv.h"
#include "Util/KRCMeetingEvent.h"

using namespace KRC;

namespace {

constexpr const char *kRoom = "room-breakout-rules";

class RulesSink : public IKRCBreakoutRoomHelperSink, public sessiontest::CallRecorder {
public:
    void OnBreakoutSessionNotification(const KRCBreakoutSessionNot &) override { Add("session"); }
    void OnListBOParticipantsResponse(const KRCParticipantsInfo &info) override {
        Add("page:" + std::to_string(info.participantList.size()));
    }
    void OnListBOParticipantsNotification(const KRCParticipantsInfo &info) override {
        Add("notice:" + std::to_string(info.participantList.size()));
    }
    void OnBOBatchUserChangedNotification(const std::vector<KRCUserChangedEntity> &changes,
                                          const Pmx::OptionalField<KRCParticipantCount> &) override {
        Add("batch:" + std::to_string(changes.size()));
    }
};

KRCBreakoutRoomInfo Room(const char *id) {
    KRCBreakoutRoomInfo room;
    room.breakoutID = id;
    room.breakoutName = std::string("Room ") + id;
    return room;
}

KRCParticipant Person(int n) {
    KRCParticipant p;
    p.id = n << 10;
    p.userGUID = "guid-" + std::to_string(n);
    return p;
}

// A page of the people first..first+count-1; the page's start only when withIndex.
KRCParticipantsInfo Page(int total, bool withIndex, int index, int first, int count) {
    KRCParticipantsInfo info;
    info.totalOfParticipants = total;
    if (withIndex) info.index = index;
    for (int n = first; n < first + count; ++n)
        info.participantList.push_back(Person(n));
    return info;
}

class BreakoutHelperRules : public ::testing::Test {
protected:
    void SetUp() override {
        KRCServiceManager::SharedInstance();
        session = std::make_unique<KRCKaloRoomsService>(kRoom, 0);
        helper = dynamic_cast<KRCBreakoutRoomHelper *>(session->GetServiceInterface(kBreakoutRoomHelperName));
        ASSERT_NE(helper, nullptr);
        ASSERT_NE(Context().BOParticipantList, nullptr);
        helper->AddSink(sink);
        parser.SetRoomID(kRoom);
    }
    void TearDown() override {
        session.reset();
        IKRCServiceManager::DestroyInstance();
    }
    KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }
    std::string StoredRooms() {
        std::string text;
        for (const KRCBreakoutRoomInfo &room : helper->GetBreakoutRoomInfoList())
            text += (text.empty() ? "" : " ") + room.breakoutID.str();
        return text;
    }
    // Posts a page as the room's answer (kind 2) or notice (kind 3) and says which page it asked for next, if any.
    std::string Post(const KRCParticipantsInfo &info, int kind) {
        logging::ScopedLogCapture log;
        parser.ParseDone(KRCMeetingEventListBOParticipants, "KRCMeetingEventListBOParticipants", kind, info);
        for (const auto &line : log.Lines()) {
            const size_t at = line.text.find("list breakout room participants, ");
            if (at != std::string::npos) {
                std::string asked = line.text.substr(at + std::string("list breakout room participants, ").size());
                while (!asked.empty() && asked.back() == ' ')
                    asked.pop_back();
                return asked;
            }
        }
        return "";
    }

    std::unique_ptr<KRCKaloRoomsService> session;
    KRCBreakoutRoomHelper *helper = nullptr;
    std::shared_ptr<RulesSink> sink = std::make_shared<RulesSink>();
    KRCParser parser{KRCChannel::kBreakoutRoom};
};

} // namespace

// The session info of a notice is stored whenever it carries one; its room list replaces the stored one only for a
// notice without an event and for the opened, edited and created events, an empty list included. Every other event
// (closed, switched, a time that is up...) leaves the rooms as they were.
TEST_F(BreakoutHelperRules, OnlyOpenedEditedAndCreatedSessionsReplaceTheRoomList) {
    constexpr int kNoEvent = -100;
    const struct {
        int event;
        bool withRooms;    // the notice lists the room "new", else no room
        bool withSession;  // the notice carries a session info with the id "s"
        const char *rooms; // the stored rooms afterwards
    } rows[] = {
        {kNoEvent, true, true, "new"}, {kNoEvent, false, true, ""}, {1, true, true, "new"},  {8, true, false, "new"},
        {9, false, true, ""},          {0, true, true, "old"},      {2, true, true, "old"},  {3, false, true, "old"},
        {4, true, true, "old"},        {5, true, true, "old"},      {10, true, true, "old"},
    };
    for (const auto &row : rows) {
        const std::string what = "event " + std::to_string(row.event);
        KRCBreakoutSessionInfo before;
        before.breakoutID = "before";
        Context().SetBreakoutSessionInfo(before);
        Context().SetBreakoutRoomInfoList({Room("old")});
        sink->calls.clear();

        KRCBreakoutSessionNot note;
        if (row.event != kNoEvent) note.event = row.event;
        if (row.withRooms) note.roomInfoList.push_back(Room("new"));
        if (row.withSession) {
            KRCBreakoutSessionInfo info;
            info.breakoutID = "s";
            info.status = 2;
            note.sessionInfo = info;
        }
        parser.ParseDone(KRCMeetingEventBreakoutSession, "KRCMeetingEventBreakoutSession", 3, note);

        EXPECT_EQ(StoredRooms(), row.rooms) << what;
        EXPECT_EQ(helper->GetBreakoutSessionInfo().breakoutID.str(), row.withSession ? "s" : "before") << what;
        EXPECT_EQ(sink->Joined(), "session") << what;
    }
}

// The list is asked for page after page of 50 until it holds the room's count; a count without people and without a
// start empties it and asks for it from its start; a count of nobody empties it. A batch of changes before the first
// page is not applied to the list, though its sinks hear of it. A page nobody awaits is dropped; an unasked page that
// begins a load of its own (as a snapshot's does) and leaves the list off the room's count has the list asked again.
TEST_F(BreakoutHelperRules, TheParticipantListLoadsPageByPage) {
    const int level = logging::GetMinLogLevel();
    logging::SetMinLogLevel(1);
    KRCParticipantList &list = *Context().BOParticipantList;

    KRCMTBatchUserChangedNot early;
    early.changedUserList.emplace_back([] { return Person(900); }, KRCUserChangeTypeJoinedMeeting);
    parser.ParseDone(KRCMeetingEventBOBatchUserChanged, "KRCMeetingEventBOBatchUserChanged", 3, early);
    EXPECT_EQ(list.ParticipantCount(), 0) << "not loaded yet";
    EXPECT_EQ(sink->Joined(), "batch:1");

    // The first page is asked for by the helper itself.
    logging::ScopedLogCapture first;
    helper->ListBreakoutRoomParticipants(0, 50);
    EXPECT_TRUE(first.Contains("list breakout room participants, index = 0, count = 50"));
    const struct {
        const char *what;
        KRCParticipantsInfo page;
        int kind;
        const char *asked; // the next page asked for, "" for none
        int held;          // people in the list afterwards
    } steps[] = {
        {"first page without a start", Page(120, false, 0, 1, 50), 2, "index = 50, count = 50", 50},
        {"second page", Page(120, true, 50, 51, 50), 2, "index = 100, count = 50", 100},
        {"last page", Page(120, true, 100, 101, 20), 2, "", 120},
        {"a count without people", Page(8, false, 0, 0, 0), 3, "index = 0, count = 50", 0},
        {"the page it asked for", Page(8, true, 0, 1, 8), 2, "", 8},
        {"a count of nobody", Page(0, false, 0, 0, 0), 3, "", 0},
        {"a page nobody awaits", Page(8, true, 0, 1, 8), 2, "", 0},
        {"an unasked page that ends past the count", Page(8, true, 0, 1, 9), 3, "index = 0, count = 50", 9},
        {"the page the reload asked for", Page(8, true, 0, 1, 8), 2, "", 8},
    };
    for (const auto &step : steps) {
        EXPECT_EQ(Post(step.page, step.kind), step.asked) << step.what;
        EXPECT_EQ(list.ParticipantCount(), step.held) << step.what;
        if (step.held > 0) EXPECT_NE(list.ParticipantByUserId(Person(step.held).id), nullptr) << step.what;
    }
    logging::SetMinLogLevel(level);
}
