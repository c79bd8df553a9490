// The webinar's and its breakout rooms' requests, read back from the bytes the room link receives: every field
// sent, by field number, with the log line each writes; search words, names and the branding texts never logged.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestWebinar.h"
#include "Request/KRCRequestWebinarBO.h"
#include "RequestTable.h"

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using requesttest::Case;

namespace {
// Both request objects write into one sink, so sink.Last() is the latest request from either of
// them. The tests can therefore mix calls on webinar and breakout, as long as they read the sink
// before making the next call.
class WebinarRequests : public ::testing::Test {
protected:
    void SetUp() override {
        // The log level belongs to the logging namespace and outlives the fixture, so the old one
        // is saved here and put back in TearDown. Without that, later tests in the same process
        // would run at level 1.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        webinar.SetRequestSink(&sink);
        breakout.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    // The sink is declared before the request objects that are given its address. Members are
    // destroyed in reverse order, so it outlives both of them.
    requesttest::RecordingRequestSink sink;
    KRCRequestWebinar webinar;
    KRCRequestWebinarBO breakout;
    int m_oldLevel = 0;
};
} // namespace

TEST_F(WebinarRequests, WebinarFieldByField) {
    const Pmx::CStringT<char> words("xyz");
    // Stands for a filter that is present but empty. The filter is passed by pointer: null leaves
    // field 2 out (78:{1:0 3:0 4:20}), while the address of this string sends field 2 with no
    // text.
    const Pmx::CStringT<char> none;
    KRCMeetingUserNameTag tag;
    tag.nameTagID = "t1";
    tag.name = "Name Secret";
    // The user id is filled in on purpose. The branding row expects the tag's fields 3 and 4 to be
    // empty, so "u-77" must turn up neither in the bytes nor in the log.
    tag.userID = "u-77";
    KRCBackstageReq unknown;
    unknown.action = 12;
    // allowMove is set although the action is unknown, to show that nothing of such a request gets
    // through: the row expects field 112 with empty content, not 8:1.
    unknown.allowMove = 1;
    // The expected bytes are written by field number: 112:{1:1 2:1} is field 112 holding a message
    // whose fields 1 and 2 are both 1. A flag given as 0 is expected as an explicit 0 and not as a
    // gap. Moving everyone sends 4:1, whereas an empty selection sends 4:0, so the receiver can
    // tell the two apart. The lambdas capture words, none, tag and unknown by reference, so the
    // table must run while those locals exist.
    const std::vector<Case> cases = {
        {"hide the welcome guide", [&] { return webinar.HideWelcomeGuide(); }, 1, 145, "112:{1:0}",
         "making request - HideWelcomeGuide"},
        {"video preview", [&] { return webinar.ShowVideoPreview(1); }, 1, 145, "112:{1:1 2:1}",
         "ShowVideoPreview : showVideoPreview = true"},
        {"all to webinar without self", [&] { return webinar.MoveAllToWebinar(0); }, 1, 145, "112:{1:5 4:1 5:0}",
         "MoveAllToWebinar, includeSelf = false"},
        {"no one chosen is not everyone", [&] { return webinar.MoveToWebinar({}); }, 1, 145, "112:{1:5 4:0 5:0}",
         "MoveSelectedToWebinar, selected user count = 0"},
        {"live feed", [&] { return webinar.SwitchWebinarLiveFeed(0); }, 1, 145, "112:{1:8 7:0}", ""},
        {"allow moving", [&] { return webinar.AllowMoveBetweenWebinarAndBackstage(1); }, 1, 145, "112:{1:9 8:1}",
         "allowMove = true"},
        {"unknown backstage action is sent empty", [&] { return webinar.MakeBackstageRequest(unknown); }, 1, 145,
         "112:''", "::MakeBackstageRequest] unknown action = 12 "},
        {"start from practice", [&] { return webinar.StartWebinarFromPracticeSession(); }, 1, 96, "74:{1:1}",
         "start webinar from practice session"},
        {"attendees without filter", [&] { return webinar.ListWebinarAttendees(nullptr, 0, 20, 0); }, 1, 102,
         "78:{1:0 3:0 4:20}", "listAttendees, keywords length = 0, index = 0, count = 20"},
        {"empty filter is sent", [&] { return webinar.ListWebinarAttendees(&none, 100, 100, 1); }, 1, 102,
         "78:{1:1 2:'' 3:100 4:100}", "listAttendees for unencrypted attendees"},
        {"search", [&] { return webinar.ListWebinarAttendees(&words, 0, 100, 0); }, 1, 102,
         "78:{1:0 2:'xyz' 3:0 4:100}", "keywords length = 3"},
        {"promote into the backstage", [&] { return webinar.ChangeWebinarRole(4097, 1, 1); }, 1, 103,
         "79:{1:1 2:4097 4:1 5:1}", "changeWebinarRole, for user = 4097, change to panelist, enter backstage"},
        {"let an attendee talk", [&] { return webinar.AllowWebinarAttendeeTalk(1, 4097); }, 1, 103,
         "79:{1:0 2:4097 3:1}", "allow to talkAttendeeTalk, for user = 4097"},
        {"attendees see the count", [&] { return webinar.AllowWebinarAttendeeViewParticipantCount(0); }, 1, 104,
         "81:{1:0}", "disable webinar attendee view participant count"},
        {"branding get", [&] { return webinar.GetSessionBrandingAppearanceInfo(); }, 1, 135, "104:{1:0}", ""},
        {"branding set without the user id", [&] { return webinar.SetSessionBrandingAppearanceInfo("g-1", "", tag); },
         1, 135, "104:{1:1 2:{1:'g-1' 2:'' 3:{1:'t1' 2:'Name Secret' 3:'' 4:''}}}", "SetSessionBrandingAppearanceInfo"},
        {"backstage page", [&] { return webinar.ListBackStargeParticipants(50, 50); }, 1, 147, "6:{2:50 3:50}", ""},
        {"backstage page with a negative start is sent empty",
         [&] { return webinar.ListBackStargeParticipants(-1, 20); }, 1, 147, "6:''",
         "listBackstageParticipants, index = -1, count = 20"},
    };
    // These texts must stay out of the log even when they are sent. The search row does put 'xyz'
    // on the wire, but its log line gives the length, 3.
    requesttest::RunRequestCases(sink, cases, {"xyz", "Name Secret", "u-77"});
}

// The two request kinds treat an unknown action differently: the list request keeps its room and
// drops the action, while the session request goes out empty. Changing one branch to match the
// other would break a row here.
TEST_F(WebinarRequests, BreakoutFieldByField) {
    // The action is left at its default. The row expects 2:0 and SubscribeUserUpdate in the log,
    // so it also pins that default.
    KRCWebinarBOListRoomUsersMetaInfoReq subscribe;
    subscribe.roomID = 3;
    KRCWebinarBOListRoomUsersMetaInfoReq unknown;
    unknown.action = KRCWebinarBOParticipantsListActionUnknown;
    unknown.roomID = 3;
    KRCWebinarBOSessionReq badAction;
    // The value 9 is made by a cast so that it matches no handled action. The log line still has
    // to show the number, as unsupport(9).
    badAction.action = KRCWebinarBOSessionAction(9);
    // The agreement is a flag: any non-zero value agrees.
    static_assert(std::is_same_v<decltype(KRCWebinarBOSessionReq::isAttendeeAgreeDisclaimer), int32_t>);
    KRCWebinarBOSessionReq agreeTwo;
    agreeTwo.action = KRCWebinarBOSessionActionAttendeeAgreeDisclaimer;
    // A room is set so that the row can prove it is dropped: the expected bytes are 131:{1:4 3:1},
    // with no field 2, although joining does send the room there.
    agreeTwo.roomID = 5;
    // The value 2 must arrive as 1. Copying the integer unchanged, or comparing it with 1, would
    // fail the row.
    agreeTwo.isAttendeeAgreeDisclaimer = 2;
    // The first row differs on purpose from the webinar's backstage list. Here an index of -1
    // travels as 2:-1, while ListBackStargeParticipants(-1, 20) sends field 6 empty.
    const std::vector<Case> cases = {
        {"negative page is sent as given", [&] { return breakout.ListInWebinarBOParticipants(-1, 50); }, 1, 169,
         "6:{2:-1 3:50}", "ListInWebinarBOParticipants : index = -1, count = 50"},
        {"subscribe", [&] { return breakout.ListWebinarBORoomUsersMetaInfo(subscribe); }, 1, 171, "130:{1:3 2:0}",
         "ListWebinarBORoomUsersMetaInfo : req =  action = SubscribeUserUpdate, roomID = 3"},
        {"unknown list action keeps the room", [&] { return breakout.ListWebinarBORoomUsersMetaInfo(unknown); }, 1, 171,
         "130:{1:3}", "::ListWebinarBORoomUsersMetaInfo] unknown action = Unknown "},
        {"join", [&] { return breakout.JoinWebinarBOR(3); }, 1, 174, "131:{1:1 2:3}", "JoinWebinarBOR : roomID = 3"},
        {"leave has no room", [&] { return breakout.LeaveWebinarBOR(); }, 1, 174, "131:{1:2}", "LeaveWebinarBOR"},
        {"close has no room", [&] { return breakout.CloseAllWebinarBOR(); }, 1, 174, "131:{1:3}", ""},
        {"disagree is sent", [&] { return breakout.AttendeeAgreeDisclaimer(0); }, 1, 174, "131:{1:4 3:0}",
         "isAttendeeAgreeDisclaimer = false"},
        {"a flag of 2 agrees, without the room", [&] { return breakout.MakeWebinarBOSessionReq(agreeTwo); }, 1, 174,
         "131:{1:4 3:1}", ""},
        {"unknown session action is sent empty", [&] { return breakout.MakeWebinarBOSessionReq(badAction); }, 1, 174,
         "131:''", "::MakeWebinarBOSessionReq] unknown action = unsupport(9) "},
    };
    requesttest::RunRequestCases(sink, cases, {});
}

// Chosen users travel as a list and never with the move-all flags; a zero volume is still sent.
TEST_F(WebinarRequests, MovesAndVolumeCarryTheirValues) {
    // User 7 is given twice to show that duplicates and order are kept: the list must arrive as 7,
    // 8, 7, neither sorted nor made unique.
    ASSERT_TRUE(webinar.MoveToBackstage({7, 8, 7}));
    const pb::BackStageREQ moved = sink.Last().meeting_request().backstage();
    EXPECT_EQ(moved.action(), pb::BackStageREQ::MOVE_TO_BACKSTAGE);
    EXPECT_EQ(std::vector<int>(moved.user_ids().begin(), moved.user_ids().end()), (std::vector<int>{7, 8, 7}));
    // Presence is tested and not the value, because an unset flag and one sent as false read the
    // same through the plain getter.
    EXPECT_FALSE(moved.has_move_all());
    EXPECT_FALSE(moved.has_move_all_flag());

    ASSERT_TRUE(webinar.SetWebinarVolume(0.0f));
    const pb::BackStageREQ volume = sink.Last().meeting_request().backstage();
    EXPECT_EQ(volume.action(), pb::BackStageREQ::SET_WEBINAR_VOLUME);
    // The getter also gives 0 for a volume that was never set, so the value check below proves
    // something only together with this one.
    EXPECT_TRUE(volume.has_webinar_volume());
    EXPECT_EQ(volume.webinar_volume(), 0.0f);

    KRCWebinarBOListRoomUsersDetailInfoReq details;
    // An unsorted list with a repeat, so sorting or removing duplicates on the way would show in
    // the comparison.
    details.userIds = {9, 4, 9};
    ASSERT_TRUE(breakout.ListWebinarBORoomUsersDetailInfo(details));
    // The whole message is kept in a local because ids below is a reference into it. Binding ids
    // directly to the result of Last() could leave it pointing into a destroyed temporary.
    const pb::KaloPresenceMessage sent = sink.Last();
    const auto &ids = sent.meeting_request().webinar_bo_participant_info_list().user_ids();
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), details.userIds);
}
