// Breakout rooms end to end: the simulated room's host opens breakout rooms; the core breakout helper keeps the
// session, the room list and the breakout participant list (loaded in pages) of the meeting context; the public
// helper moves the room into a breakout room and back, each move answered by the room with the session change after
// which the room's current participant list is the session's; its checks refuse the moves the room may not make.

#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"

using namespace meetingtest;
namespace pb = us::kalo::kalopresence;

namespace {

int Uid(int n) { return n << 10; }

// Records the public sink calls as short texts.
class BreakoutSink : public KRCSDK::IBreakoutRoomHelperSink,
                     public KRCSDK::IBOCreatorHelperSink,
                     public KRCSDK::IBODataHelperSink,
                     public sessiontest::CallRecorder {
public:
    void OnBOStatusChanged(KRCSDK::BO_STATUS s) override { Add("status:" + std::to_string(s)); }
    void OnHostInviteReturnToMainSession(const std::string &name) override { Add("invitedBack:" + name); }
    void OnBOStartJoin() override { Add("startJoin"); }
    void OnBORoomInfoListChanged(const std::vector<KRCSDK::BreakoutRoomInfo> &rooms) override {
        std::string text = "rooms";
        for (const auto &r : rooms)
            text += ":" + r.breakoutID + "=" + r.name;
        Add(text);
    }
    void OnBOUserStatusChanged(KRCSDK::BO_USER_STATUS s, const KRCSDK::BreakoutRoomInfo &room) override {
        Add("user:" + std::to_string(s) + ":" + room.breakoutID);
    }
    void OnInitBOParticipants(const std::vector<KRCSDK::MeetingParticipant> &page, int total, bool init) override {
        Add("page:" + std::to_string(page.size()) + "/" + std::to_string(total) + ":" + B(init));
    }
};

class BreakoutOverSession : public PublicOverSession {
protected:
    // The room in a meeting with participants 2 to `last`, all loaded; the public breakout helper with the sink.
    void PairWithPeople(int last) {
        PairPublic();
        for (int n = 2; n <= last; ++n)
            sim->AddParticipant(Uid(n), "P" + std::to_string(n));
        PushCount(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS, last);
        ASSERT_TRUE(RunUntil([&] { return Current().ParticipantCount() == last; }))
            << "waited for the " << last << " participants of the main session";
        helper = service->GetBreakoutRoomHelper();
        ASSERT_NE(helper, nullptr);
        helper->RegisterSink(static_cast<KRCSDK::IBreakoutRoomHelperSink *>(&rec));
        helper->GetBOCreatorHelper()->RegisterSink(static_cast<KRCSDK::IBOCreatorHelperSink *>(&rec));
        helper->GetBODataHelper()->RegisterSink(static_cast<KRCSDK::IBODataHelperSink *>(&rec));
    }
    void PushCount(pb::MeetingRequestProto::MeetingEvent event, int count) {
        pb::MeetingNotificationProto n;
        n.set_type(event);
        n.mutable_list_meeting_participant()->set_user_count(count);
        sim->PushMeetingNotification(n);
    }
    // The host opens "Room A" (bo-1, participants 2 and 3, the room's own) and "Room B" (bo-2, participant 4);
    // waits until the breakout list holds everyone of the main session.
    void OpenRooms(int mainCount) {
        sim->Breakout([&](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) {
            bo.assigned = "bo-1";
            ASSERT_TRUE(bo.Open({{"bo-1", "Room A", {Uid(2), Uid(3)}}, {"bo-2", "Room B", {Uid(4)}}}, out));
        });
        ASSERT_TRUE(RunUntil([&] {
            return rec.Has("status:2") && rec.Has("rooms:bo-1=Room A:bo-2=Room B") &&
                   Breakout().ParticipantCount() == mainCount;
        })) << rec.Joined();
    }
    KRC::KRCParticipantList &Current() { return *session->GetRawMeetingContext()->MeetingParticipantList; }
    KRC::KRCParticipantList &Breakout() { return *session->GetRawMeetingContext()->BOParticipantList; }
    KRC::IKRCBreakoutRoomHelper &Core() {
        return *dynamic_cast<KRC::IKRCBreakoutRoomHelper *>(session->GetServiceInterface("KRCBreakoutRoom"));
    }
    size_t SessionRequests(size_t from) {
        size_t count = 0;
        const auto frames = sim->Requests();
        for (size_t i = from; i < frames.size(); ++i)
            count += frames[i].IsMeetingRequest(pb::MeetingRequestProto::MT_BREAKOUT_SESSION) ? 1 : 0;
        return count;
    }

    // The breakout list requests the room received from index `from` on: "index/count" each.
    std::vector<std::string> BreakoutPages(size_t from) {
        std::vector<std::string> out;
        const auto frames = sim->Requests();
        for (size_t i = from; i < frames.size(); ++i) {
            if (!frames[i].IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_BO_PARTICIPANTS)) continue;
            const auto &r = frames[i].envelope.meeting_request().list_meeting_participant();
            out.push_back(std::to_string(r.user_start_index()) + "/" + std::to_string(r.user_count()));
        }
        return out;
    }

    KRCSDK::IBreakoutRoomHelper *helper = nullptr;
    BreakoutSink rec;
};

} // namespace

// The room moves into its breakout room and back: each move is one request, answered with the session change, after
// which the current participant list is the session's people and the breakout list shows where the room is.
TEST_F(BreakoutOverSession, TheRoomMovesIntoABreakoutRoomAndBackAndItsListFollows) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(61));
    const size_t opened = sim->Requests().size();
    ASSERT_NO_FATAL_FAILURE(OpenRooms(61));
    EXPECT_EQ(BreakoutPages(opened), (std::vector<std::string>{"0/50", "50/50"})) << "the breakout list in two pages";
    bool started = false;
    EXPECT_EQ(helper->IsBOStarted(started), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(started);
    std::vector<KRCSDK::BreakoutRoomInfo> rooms;
    ASSERT_EQ(helper->GetBreakoutRoomList(rooms), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].name, "Room B");
    EXPECT_EQ(Core().IsInMainSession(), 1);

    const size_t before = sim->Requests().size();
    EXPECT_EQ(helper->GetBOAssistantHelper()->JoinBreakoutRoom("bo-1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] {
        return rec.Has("user:2:bo-1") && Current().ParticipantCount() == 3 && Core().IsSelfJoinedBO("") == 1;
    })) << rec.Joined() << " current " << Current().ParticipantCount();
    EXPECT_TRUE(rec.Has("startJoin"));
    EXPECT_NE(Current().ParticipantByUserId(Uid(3)), nullptr);
    EXPECT_EQ(Current().ParticipantByUserId(Uid(4)), nullptr) << "only the people of Room A";
    EXPECT_EQ(Breakout().ParticipantCount(), 61) << "the breakout list keeps the whole meeting";
    EXPECT_EQ(Helper().GetConfSessionType(), KRC::KRCConfSessionTypeBOInBO);
    KRCSDK::BO_USER_STATUS where = KRCSDK::BO_USER_STATUS_UNKNOWN;
    EXPECT_EQ(helper->GetBOUserStatus(where), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(where, KRCSDK::BO_USER_STATUS_IN_BREAKOUT_ROOM);
    // From a breakout room another room takes a leave first.
    EXPECT_EQ(helper->GetBOAssistantHelper()->JoinBreakoutRoom("bo-2"), KRCSDK::KRCSDKErrorNoChange);
    EXPECT_EQ(SessionRequests(before), 1u);

    rec.calls.clear();
    EXPECT_EQ(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:1:bo-1") && Current().ParticipantCount() == 61; }))
        << rec.Joined() << " current " << Current().ParticipantCount();
    EXPECT_EQ(Core().IsInMainSession(), 1);
    EXPECT_EQ(Helper().GetConfSessionType(), KRC::KRCConfSessionTypeBOMaster);
    // Back in the main session there is nothing to leave: refused before the room hears of it.
    EXPECT_NE(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(SessionRequests(before), 2u);

    rec.calls.clear();
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { ASSERT_TRUE(bo.Close(out)); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("status:4"); })) << rec.Joined();
    EXPECT_EQ(Core().IsBOStarted(), 0);
    EXPECT_EQ(helper->GetBOAssistantHelper()->JoinBreakoutRoom("bo-1"), KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting)
        << "no rooms to join once they are closed";
    ExpectNoViolations();
}

// A room that is not host may join only its assigned room and return only when allowed; the host's invitation back
// allows one return.
TEST_F(BreakoutOverSession, AnAttendeeJoinsOnlyItsRoomAndReturnsOnlyWhenAllowed) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(5));
    ASSERT_TRUE(sim->ChangeHost(Uid(5)));
    ASSERT_TRUE(RunUntil([&] { return Current().Host() && Current().Host()->id == Uid(5); }));
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) {
        bo.letParticipantsChoose = false;
        bo.backToMainSession = false;
    });
    ASSERT_NO_FATAL_FAILURE(OpenRooms(5));
    const size_t before = sim->Requests().size();
    const struct {
        const char *what;
        std::string room;
        KRCSDK::KRCSDKError result;
    } refused[] = {
        {"no room named", "", KRCSDK::KRCSDKErrorInvalidParameter},
        {"a room it is not assigned to", "bo-2", KRCSDK::KRCSDKErrorWebinarBreakoutJoinNotAllowed},
    };
    for (const auto &c : refused)
        EXPECT_EQ(helper->GetBOAssistantHelper()->JoinBreakoutRoom(c.room), c.result) << c.what;
    EXPECT_EQ(SessionRequests(before), 0u) << "refusals never reach the room";

    // Its own room it joins as an attendee.
    EXPECT_EQ(helper->GetBOAttendeeHelper()->JoinBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:2:bo-1"); })) << rec.Joined();
    EXPECT_EQ(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorLeaveBreakoutRoomNotAllowed);
    bool can = true;
    EXPECT_EQ(helper->GetBOAttendeeHelper()->IsCanReturnMainSession(can), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(can);

    // The host asks the room back: one return is allowed, and it asks for no particular room.
    pb::MeetingNotificationProto invite;
    invite.set_type(pb::MeetingRequestProto::MT_BREAKOUT_SESSION);
    invite.mutable_breakout_session()->set_event(pb::BreakoutSessionNOT::SWITCHED);
    invite.mutable_breakout_session()->mutable_operator_user()->set_user_name("P5");
    sim->PushMeetingNotification(invite);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("invitedBack:P5"); })) << rec.Joined();
    const size_t leaveFrom = sim->Requests().size();
    rec.calls.clear();
    EXPECT_EQ(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:1:bo-1"); })) << rec.Joined();
    roomsim::Frame leave;
    for (const auto &f : sim->Requests())
        if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_BREAKOUT_SESSION)) leave = f;
    EXPECT_FALSE(leave.envelope.meeting_request().breakout_session().has_session_bid());
    EXPECT_EQ(SessionRequests(leaveFrom), 1u);
    // Back in the main session, and no longer counted as in the breakout room (a join there would be "no change").
    ASSERT_TRUE(RunUntil([&] { return Core().IsInSubSession() == 0 && Core().IsSelfJoinedBO("bo-1") == 0; }))
        << "back in the main session";

    // The permission was used up.
    EXPECT_EQ(helper->GetBOAttendeeHelper()->JoinBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return Core().IsInSubSession() == 1; }));
    EXPECT_EQ(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorLeaveBreakoutRoomNotAllowed);
    ExpectNoViolations();
}

// The room's share goes into the open breakout rooms only while it may and is not already there.
TEST_F(BreakoutOverSession, SharingIntoTheRoomsNeedsThemOpenAndTheRoomAllowingIt) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(4));
    KRCSDK::IMeetingShareHelper *share = service->GetMeetingShareHelper();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->ShareToBreakoutRooms(), KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting) << "no rooms are open";
    ASSERT_NO_FATAL_FAILURE(OpenRooms(4));
    EXPECT_EQ(share->ShareToBreakoutRooms(), KRCSDK::KRCSDKErrorNotSupported) << "the room has not allowed it";

    pb::MeetingNotificationProto allowed;
    allowed.set_type(pb::MeetingRequestProto::MT_SHARING_ACTION);
    allowed.mutable_sharing_status()->mutable_status()->set_can_share_to_bo(true);
    sim->PushMeetingNotification(allowed);
    ASSERT_TRUE(RunUntil([&] { return session->GetRawMeetingContext()->GetSharingStatus().canShareToBO == 1; }));
    EXPECT_EQ(share->StopShareToBreakoutRooms(), KRCSDK::KRCSDKErrorNoChange) << "nothing is shared into them";
    const size_t before = sim->Requests().size();
    EXPECT_EQ(share->ShareToBreakoutRooms(), KRCSDK::KRCSDKErrorSuccess);
    roomsim::Frame sent;
    ASSERT_TRUE(RunUntil([&] {
        const auto frames = sim->Requests();
        for (size_t i = before; i < frames.size(); ++i)
            if (frames[i].IsMeetingRequest(pb::MeetingRequestProto::MT_SHARE_TO_BO)) {
                sent = frames[i];
                return true;
            }
        return false;
    }));
    EXPECT_TRUE(sent.envelope.meeting_request().share_to_bo().start_share());
}
