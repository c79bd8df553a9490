// Breakout-room messages in, posted records out, through the parser manager: the session answer's action mapping,
// the session notice's range rules, rooms and operator, the breakout participant pages, count notices and batches,
// and the breakout parts of the meeting snapshot.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCMeetingInitInfos.h"
#include "Parser/KRCParserBreakoutRoom.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCompanionServiceRecords.h"

namespace breakout_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {

// Notice and Answer both use this id, for the watch as well as for the manager that parses.
constexpr const char *kRoom = "breakout-parser-room";

// The two static helpers are the ways in: Notice for notifications, Answer for responses. Both
// return what was posted on the breakout channel, with T naming the payload type to keep. The log
// level is saved and restored around each test because it is shared by the whole program.
class BreakoutParser : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    template <typename T>
    static parsertest::LastPost Notice(MR::MeetingEvent event,
                                       const std::function<void(pb::MeetingNotificationProto &)> &fill) {
        return parsertest::ManagerNotice<T>(kRoom, "nnBreakoutRoom", event, fill);
    }
    template <typename T>
    static parsertest::LastPost Answer(MR::MeetingEvent event, const std::function<void(pb::MeetingResponseProto &)> &fill) {
        // Parsing happens inside the callback, so its posts fall within the watch. A new manager
        // is made for every call and gets its room id before it parses, so one answer can't
        // influence the next.
        return parsertest::WatchLastPost<T>(kRoom, "nnBreakoutRoom", [&](parsertest::LastPost &run) {
            KRCParserManager manager;
            manager.SetRoomID(kRoom);
            pb::MeetingResponseProto r;
            r.set_type(event);
            fill(r);
            // The parser's own answer is stored next to the posts, so a test can check that a
            // refused message returned false and also posted nothing.
            run.handled = manager.ParseMTResponseProto(r);
        });
    }
    int m_oldLevel = 0;
};

// The name is the same for every user, which gives the log check one known text to look for.
pb::MeetingUserItem User(int id, const char *guid) {
    pb::MeetingUserItem u;
    u.set_user_id(id);
    u.set_user_guid(guid);
    u.set_user_name("Ann Example");
    return u;
}

TEST_F(BreakoutParser, SessionAnswersMapTheirActionAndNeedEveryPart) {
    // The posted action is a mapped number, not the one received: 13 becomes 8, 11 becomes 7 and
    // 14 becomes 9. An action without a mapping, such as 42, is still posted as 0, whereas a
    // missing action stops the post.
    const struct {
        const char *what;
        int action; // -1: no action
        bool withSession;
        int posted; // -1: nothing posted
        const char *log;
    } cases[] = {
        {"join", 1, true, 1, "parsing breakout session action = "},
        {"recover the pre-assignment", 13, true, 8, ""},
        {"answer to a call for help", 11, true, 7, ""},
        {"close the edit view", 14, true, 9, ""},
        {"move is answered as no action", 10, true, 0, ""},
        {"an unknown action", 42, true, 0, ""},
        {"no action", -1, true, -1, "action is absent"},
        {"no session request", 1, false, -1, "breakout_session is absent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each row, so a message logged by an earlier row can't satisfy a later
        // one.
        logging::ScopedLogCapture capture;
        const parsertest::LastPost run = Answer<KRCBreakoutSessionRes>(MR::MT_BREAKOUT_SESSION, [&](auto &r) {
            r.mutable_common_res()->set_result(3);
            // A response carries the request it answers. The action and the request id are read
            // from there, while the result comes from the common part.
            MR *request = r.mutable_meeting_request_data();
            request->set_request_id("req-7");
            // The return has to come before the mutable_ call, because that call alone would make
            // the session present.
            if (!c.withSession) return;
            auto *session = request->mutable_breakout_session();
            if (c.action >= 0) session->set_action(static_cast<pb::BreakoutSessionREQ::Action>(c.action));
        });
        EXPECT_EQ(run.handled, c.posted >= 0);
        if (*c.log) {
            EXPECT_TRUE(capture.Contains(c.log));
        }
        // Refused rows end here; there is no payload to look at.
        if (c.posted < 0) {
            EXPECT_EQ(run.posts, 0);
            continue;
        }
        const auto *res = run.Payload<KRCBreakoutSessionRes>();
        // The pointer is dereferenced below, so a null has to end the test here rather than crash
        // it.
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(run.event, "KRCMeetingEventBreakoutSession");
        // Answers are posted as kind 2 and notifications as kind 3.
        EXPECT_EQ(run.kind, 2);
        EXPECT_EQ(res->action, c.posted);
        EXPECT_EQ(res->result, 3);
        EXPECT_EQ(res->requestID.str(), "req-7");
    }
}

TEST_F(BreakoutParser, SessionNoticeKeepsOutOfRangeValuesAsUnknownAndMasksNames) {
    logging::ScopedLogCapture capture;
    const parsertest::LastPost run = Notice<KRCBreakoutSessionNot>(MR::MT_BREAKOUT_SESSION, [](auto &n) {
        pb::BreakoutSessionNOT *s = n.mutable_breakout_session();
        // Three values in this notice are out of range and none of them causes a refusal. Event 11
        // becomes 0, while help result 4 and session status 5 both become -1 and are named in the
        // log.
        s->set_event(static_cast<pb::BreakoutSessionNOT::Event>(11));
        s->set_help_result(4);
        pb::BreakoutSessionInfo *info = s->mutable_session_info();
        info->set_session_bid("bo-1");
        info->set_session_name("Secret Room");
        info->set_session_status(5);
        info->set_user_status(2);
        // The remaining time is left unset beside this, to show that an absent time stays without
        // a value instead of turning into 0.
        info->set_auto_end_time(30);
        info->set_max_room_count(50);
        // The first room has an id and two users but no name, the second only a name. Both are
        // kept, with empty text for what is missing.
        pb::BreakoutRoomInfo *room = s->add_room_info_list();
        room->set_session_bid("bo-1");
        room->add_user_guids("g1");
        room->add_user_guids("g2");
        s->add_room_info_list()->set_session_name("Second Room");
        *s->mutable_operator_user() = User(2048, "host-guid");
    });
    ASSERT_TRUE(run.handled);
    const auto *note = run.Payload<KRCBreakoutSessionNot>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(run.kind, 3);
    // A fallback value still counts as present, which keeps an unknown event apart from a notice
    // that has none.
    ASSERT_TRUE(note->event.has_value());
    EXPECT_EQ(note->event.Get(), 0);
    ASSERT_TRUE(note->helpResult.has_value());
    EXPECT_EQ(note->helpResult.Get(), -1);
    EXPECT_TRUE(capture.Contains("unknownBreakoutSessionHelpResult(4)"));
    ASSERT_TRUE(note->sessionInfo.has_value());
    const KRCBreakoutSessionInfo &info = note->sessionInfo.Get();
    EXPECT_EQ(info.status, -1);
    EXPECT_TRUE(capture.Contains("unknown breakout room status(5)"));
    // The user status of 2 is in range and passes unchanged, although the session status beside it
    // was replaced.
    EXPECT_EQ(info.userStatus, 2);
    EXPECT_FALSE(info.sessionRemainingTime.has_value());
    ASSERT_TRUE(info.autoEndTime.has_value());
    EXPECT_EQ(info.autoEndTime.Get(), 30);
    EXPECT_EQ(info.maxRoomCount, 50u);
    // The size is asserted first because the next lines index into the list.
    ASSERT_EQ(note->roomInfoList.size(), 2u);
    EXPECT_EQ(note->roomInfoList[0].userGuids.size(), 2u);
    EXPECT_EQ(note->roomInfoList[1].breakoutID.str(), "");
    EXPECT_EQ(note->roomInfoList[1].breakoutName.str(), "Second Room");
    ASSERT_TRUE(note->operatorUser.has_value());
    EXPECT_EQ(note->operatorUser.Get().userGUID.str(), "host-guid");
    EXPECT_EQ(note->operatorUser.Get().name.str(), "Ann Example");
    // The same names were found in the record just above, so they were parsed and only kept out of
    // the log.
    for (const char *secret : {"Secret Room", "Second Room", "Ann Example"})
        EXPECT_FALSE(capture.Contains(secret)) << secret;
}

// Each part sits in its own block, so its trace text and log capture end before the next part
// starts.
TEST_F(BreakoutParser, ParticipantPagesCountsAndBatches) {
    {
        SCOPED_TRACE("a count notice");
        // A notice brings only a count: 12 becomes the total, while the list stays empty and the
        // index has no value.
        const parsertest::LastPost run = Notice<KRCParticipantsInfo>(
            MR::MT_LIST_BO_PARTICIPANTS, [](auto &n) { n.mutable_list_meeting_participant()->set_user_count(12); });
        const auto *info = run.Payload<KRCParticipantsInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(run.event, "KRCMeetingEventListBOParticipants");
        EXPECT_EQ(run.kind, 3);
        EXPECT_EQ(info->totalOfParticipants, 12);
        EXPECT_TRUE(info->participantList.empty());
        EXPECT_FALSE(info->index.has_value());
    }
    const auto page = [](bool withIndex) {
        // withIndex is captured by value because the returned lambda outlives the call that made
        // it.
        return [withIndex](pb::MeetingResponseProto &r) {
            pb::MeetingParticipants *list = r.mutable_list_meeting_participant()->mutable_list();
            *list->add_participants() = User(1024, "g1");
            *list->add_participants() = User(2048, "g2");
            // The total is far above the two users listed, so a parser that counted the entries
            // would give 2 and fail.
            list->set_total_user_count(120);
            if (withIndex) list->set_start_index(50);
        };
    };
    {
        SCOPED_TRACE("a page");
        const parsertest::LastPost run = Answer<KRCParticipantsInfo>(MR::MT_LIST_BO_PARTICIPANTS, page(true));
        const auto *info = run.Payload<KRCParticipantsInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(run.kind, 2);
        EXPECT_EQ(info->participantList.size(), 2u);
        EXPECT_EQ(info->totalOfParticipants, 120);
        ASSERT_TRUE(info->index.has_value());
        EXPECT_EQ(info->index.Get(), 50);
        EXPECT_FALSE(info->totalUserCountForDisplay.has_value());
    }
    {
        SCOPED_TRACE("a page without its start index");
        logging::ScopedLogCapture capture;
        // The start index is required for a page. Without it the whole answer is refused, even
        // though the users and the total are valid.
        const parsertest::LastPost run = Answer<KRCParticipantsInfo>(MR::MT_LIST_BO_PARTICIPANTS, page(false));
        EXPECT_FALSE(run.handled);
        EXPECT_EQ(run.posts, 0);
        EXPECT_TRUE(capture.Contains("user_start_index is absent"));
    }
    {
        SCOPED_TRACE("a batch whose second change has no action");
        logging::ScopedLogCapture capture;
        const parsertest::LastPost run = Notice<KRCMTBatchUserChangedNot>(MR::MT_BO_USER_CHANGED, [](auto &n) {
            pb::OnBatchUserChangedNOT *b = n.mutable_on_batch_user_changed();
            for (int i = 0; i < 3; ++i) {
                pb::MeetingUserChange *c = b->add_changed_user_list();
                *c->mutable_meeting_user_info() = User(1024 * (i + 1), "g");
                // Leaves the second of three changes without an action. Only that entry is
                // dropped: ids 1024 and 3072 remain, so 3072 moves up to position 1, while the log
                // names the original index 1.
                if (i != 1) c->set_user_action(pb::OnUserChangedNOT::USER_INFO_UPDATED);
            }
        });
        const auto *batch = run.Payload<KRCMTBatchUserChangedNot>();
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(run.event, "KRCMeetingEventBOBatchUserChanged");
        ASSERT_EQ(batch->changedUserList.size(), 2u);
        EXPECT_EQ(batch->changedUserList[1].participant.id, 3072);
        // The count was never set, and it is not filled in from the number of changes.
        EXPECT_FALSE(batch->participantCount.has_value());
        EXPECT_TRUE(capture.Contains("user_action is absent at index 1"));
    }
}

TEST_F(BreakoutParser, SnapshotKeepsTheSessionAndTheBreakoutCountsOnly) {
    // A snapshot with every required part, and the breakout ones.
    pb::MeetingInitInfos in;
    in.mutable_meeting_info()->set_meeting_id("123");
    // The zero is set explicitly because a field set to its default still counts as present, and
    // the snapshot needs this part.
    in.set_meeting_locked(0);
    in.mutable_meeting_audio_status()->set_audio_type(pb::MeetingAudioStatus::AUDIO_VOIP);
    in.mutable_meeting_video_status()->set_has_source(true);
    in.mutable_meeting_sharing_status()->set_is_paused(false);
    in.mutable_meeting_participants()->add_participants()->set_user_id(1024);
    in.mutable_meeting_participants()->set_total_user_count(1);
    in.mutable_video_page_info()->set_is_first_page(true);
    in.mutable_video_page_info()->set_is_last_page(true);
    in.mutable_breakout_session_info()->set_session_bid("bo-4");
    in.mutable_breakout_session_info()->set_session_status(2);
    // The count of 7 goes with a single listed user. The record must keep the 7 and leave its list
    // empty, so neither can be derived from the other.
    in.mutable_bo_participants()->set_total_user_count(7);
    *in.mutable_bo_participants()->add_participants() = User(1024, "g1");
    KRCMeetingInitInfos out;
    // No room id is needed here, since the converted snapshot comes back through the out
    // parameter.
    KRCParserManager().ParseMeetingInitInfos(in, out);
    ASSERT_TRUE(out.breakoutSessionInfo.has_value());
    EXPECT_EQ(out.breakoutSessionInfo.Get().breakoutID.str(), "bo-4");
    EXPECT_EQ(out.breakoutSessionInfo.Get().status, 2);
    // The user status was not set above; for this field absent reads as -1, not 0.
    EXPECT_EQ(out.breakoutSessionInfo.Get().userStatus, -1);
    ASSERT_TRUE(out.boParticipantsInfo.has_value());
    EXPECT_EQ(out.boParticipantsInfo.Get().totalOfParticipants, 7);
    EXPECT_TRUE(out.boParticipantsInfo.Get().participantList.empty());
    EXPECT_FALSE(out.boParticipantsInfo.Get().totalUserCountForDisplay.has_value());

    // The breakout participant is still there, so this shows that the count is required and isn't
    // replaced by the number of entries.
    in.mutable_bo_participants()->clear_total_user_count();
    // A new record, because the first one already holds breakout participants and would hide
    // whether they were dropped this time.
    KRCMeetingInitInfos withoutCount;
    // Only the breakout list is dropped: the snapshot itself is still taken.
    EXPECT_TRUE(KRCParserManager().ParseMeetingInitInfos(in, withoutCount));
    EXPECT_FALSE(withoutCount.boParticipantsInfo.has_value());
}

} // namespace

} // namespace breakout_parser_test
