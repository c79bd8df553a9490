// Breakout rooms end to end: the simulated room's host opens breakout rooms; the core breakout helper keeps the
// session, the room list and the breakout participant list (loaded in pages) of the meeting context; the public
// helper moves the room into a breakout room and back, each move answered by the room with the session change after
// which the room's current participant list is the session's; its checks refuse the moves the room may not make. The
// room as host prepares, opens, runs and closes the rooms, and answers and asks for help; the simulated room refuses
// the host's requests it would not take.

#include <algorithm>
#include <functional>

#include <pmx/Logging.h>

#include "KRService/KRCBreakoutRoomHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IBreakoutRoomHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IParticipantHelper.h"

using namespace meetingtest;
namespace pb = us::kalo::kalopresence;

namespace {

int Uid(int n) { return n << 10; }

// Records the public sink calls as short texts.
class BreakoutSink : public KRCSDK::IBreakoutRoomHelperSink,
                     public KRCSDK::IBOCreatorHelperSink,
                     public KRCSDK::IBODataHelperSink,
                     public KRCSDK::IBOAdminHelperSink,
                     public KRCSDK::IBOAttendeeHelperSink,
                     public sessiontest::CallRecorder {
public:
    void OnBOStatusChanged(KRCSDK::BO_STATUS s) override { Add("status:" + std::to_string(s)); }
    void OnHostInviteReturnToMainSession(const std::string &name) override { Add("invitedBack:" + name); }
    void OnHostInviteJoinBO(const std::string &name, const KRCSDK::BreakoutRoomInfo &room) override {
        Add("invitedIn:" + name + ":" + room.sessionBID);
    }
    void OnBOStopCountdown(long long seconds) override { Add("countdown:" + std::to_string(seconds)); }
    void OnBOStartJoin() override { Add("startJoin"); }
    void OnBOOptionsNotification(const KRCSDK::BOOptions &o) override {
        Add("options:choose=" + B(o.isParticipantCanChooseRoom) + ",timer=" + std::to_string(o.boTimerDuration) +
            ",max=" + std::to_string(o.maxRoomCount));
    }
    void OnBOHelpRequestReceived(const std::string &guid, const KRCSDK::BreakoutRoomInfo &room) override {
        Add("helpAsked:" + guid + ":" + room.sessionBID);
    }
    void OnBOEndTimerUpdate(long long seconds) override { Add("timer:" + std::to_string(seconds)); }
    void OnBOTimeIsUpNotification() override { Add("timeUp"); }
    void OnBOHelpAttendeeResult(KRCSDK::BO_HELP_RESULT r) override { Add("helpResult:" + std::to_string(r)); }
    void OnBOUserUpdate(const std::vector<KRCSDK::MeetingParticipant> &users) override {
        for (const auto &u : users)
            Add("moved:" + u.userGuid + "@" + u.breakoutRoomStatus.breakoutID);
    }
    void OnBORoomInfoListChanged(const std::vector<KRCSDK::BreakoutRoomInfo> &rooms) override {
        std::string text = "rooms";
        for (const auto &r : rooms)
            text += ":" + r.sessionBID + "=" + r.sessionName;
        Add(text);
    }
    void OnBOUserStatusChanged(KRCSDK::BO_USER_STATUS s, const KRCSDK::BreakoutRoomInfo &room) override {
        Add("user:" + std::to_string(s) + ":" + room.sessionBID);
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
        helper->GetBOAdminHelper()->RegisterSink(static_cast<KRCSDK::IBOAdminHelperSink *>(&rec));
        helper->GetBOAttendeeHelper()->RegisterSink(static_cast<KRCSDK::IBOAttendeeHelperSink *>(&rec));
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
    // Whether the room may manage the rooms follows its own entry in the participant list, which the
    // room's count notices reload (emptying it first): a host step waits until the list is whole again.
    bool HostReady() {
        return RunUntil([&] { return Core().CanManageBO() == 1; });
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

    // The simulated room's rooms: "id=name:members" each, members by participant number, separated by spaces.
    std::string SimRooms() {
        std::string text;
        sim->Breakout([&](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) {
            for (const auto &room : bo.Rooms()) {
                text += (text.empty() ? "" : " ") + room.id + "=" + room.name + ":";
                for (size_t i = 0; i < room.members.size(); ++i)
                    text += (i ? "," : "") + std::to_string(room.members[i] >> 10);
            }
        });
        return text;
    }
    // Reads the simulated room's breakout state on its thread.
    template <typename T> T SimRead(const std::function<T(const roomsim::RoomBreakoutModel &)> &read) {
        T value{};
        sim->Breakout([&](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) { value = read(bo); });
        return value;
    }
    // Waits until the room has recorded one more refusal than `before`; its text.
    std::string NextViolation(size_t before) {
        if (!RunUntil([&] { return sim->Violations().size() > before; })) return "(none)";
        return sim->Violations()[before].what;
    }

    KRCSDK::IBreakoutRoomHelper *helper = nullptr;
    BreakoutSink rec;
};

KRC::KRCBreakoutRoomInfo CoreRoom(const std::string &id, const std::string &name, std::vector<std::string> guids = {}) {
    KRC::KRCBreakoutRoomInfo room;
    room.breakoutID = id;
    room.breakoutName = name;
    for (std::string &guid : guids)
        room.userGuids.emplace_back(std::move(guid));
    return room;
}

std::string Guid(int n) { return "sim-guid-" + std::to_string(n); }

} // namespace

// The public participant helper's sessions while breakout rooms run: the breakout list is the master conference's
// (session 2) and the meeting's own list the current one (session 1), so the breakout list's pages reach session 2; the
// meeting's own list keeps the participants' recording permissions.
TEST_F(BreakoutOverSession, TheParticipantHelperHearsTheBreakoutListAsTheMasterConference) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(61));
    struct Sink : KRCSDK::IParticipantHelperSink, sessiontest::CallRecorder {
        void OnInitMeetingParticipants(const std::vector<KRCSDK::MeetingParticipant> &list, int, bool,
                                       KRCSDK::ConfSessionType s) override {
            Add("init:" + std::to_string(s) + ":" + std::to_string(list.size()));
        }
    } people;
    KRCSDK::IParticipantHelper *participants = service->GetParticipantHelper();
    ASSERT_NE(participants, nullptr);
    participants->RegisterSink(&people);
    ASSERT_NO_FATAL_FAILURE(OpenRooms(61));
    // The new master list begins empty, then the breakout list's two pages follow.
    const auto afterNewMaster = [&](const std::string &call) {
        const auto begin = std::find(people.calls.begin(), people.calls.end(), "init:2:0");
        return begin != people.calls.end() && std::find(begin, people.calls.end(), call) != people.calls.end();
    };
    ASSERT_TRUE(RunUntil([&] { return afterNewMaster("init:2:50") && afterNewMaster("init:2:11"); }))
        << people.Joined();
    EXPECT_EQ(Helper().GetConfSessionType(), KRC::KRCConfSessionTypeBOMaster);
    participants->DeregisterSink(&people);

    // While the rooms run, a participant's recording permission is kept in the meeting's own list.
    pb::MeetingNotificationProto allow;
    allow.set_type(pb::MeetingRequestProto::MT_ALLOW_RECORDING);
    allow.mutable_allow_recording()->set_user_id(Uid(4));
    allow.mutable_allow_recording()->set_can_record(true);
    allow.mutable_allow_recording()->set_is_recording(false);
    sim->PushMeetingNotification(allow);
    ASSERT_TRUE(RunUntil([&] {
        const KRC::KRCParticipant *p = Current().ParticipantByUserId(Uid(4));
        return p && p->canRecord == 1;
    }));
}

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
    EXPECT_EQ(rooms[1].sessionName, "Room B");
    EXPECT_EQ(Core().IsInMainSession(), 1);

    const size_t before = sim->Requests().size();
    EXPECT_EQ(helper->GetBOAssistantHelper()->JoinBreakoutRoom("bo-1"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] {
        return rec.Has("user:2:bo-1") && Current().ParticipantCount() == 3 && Core().IsSelfJoinedBO("") == 1;
    })) << rec.Joined()
        << " current " << Current().ParticipantCount();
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

// A page of the breakout list that nobody asked for (20 people the room does not have, at index 20 of its 21) is
// dropped, as the main list drops one: the strangers never join the list, and nothing is asked for.
TEST_F(BreakoutOverSession, AnUnaskedPageAddsNobodyAndAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(21));
    ASSERT_NO_FATAL_FAILURE(OpenRooms(21));
    const size_t before = sim->Requests().size();
    pb::MeetingParticipants page;
    page.set_total_user_count(21);
    page.set_start_index(20);
    for (int n = 100; n < 120; ++n)
        *page.add_participants() = roomsim::RoomModel::MakeUser(Uid(n), "Stranger " + std::to_string(n));
    logging::ScopedLogCapture log;
    sim->PushEnvelope(roomsim::ListResponse(pb::MeetingRequestProto::MT_LIST_BO_PARTICIPANTS, std::move(page)));
    ASSERT_TRUE(RunUntil([&] { return log.Contains("(20 of 21) is an answer to no page awaited"); }));
    EXPECT_TRUE(BreakoutPages(before).empty()) << "asked " << BreakoutPages(before).size() << " pages";
    EXPECT_EQ(Breakout().ParticipantCount(), 21);
    EXPECT_NE(Breakout().ParticipantByUserId(Uid(2)), nullptr);
    EXPECT_EQ(Breakout().ParticipantByUserId(Uid(100)), nullptr) << "no stranger joined";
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

// The room's share goes into the open breakout rooms only while it may and is not already there, and stops again.
TEST_F(BreakoutOverSession, SharingIntoTheRoomsNeedsThemOpenAndTheRoomAllowingIt) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(4));
    KRCSDK::IMeetingShareHelper *share = service->GetMeetingShareHelper();
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->ShareToBreakoutRooms(), KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting) << "no rooms are open";
    ASSERT_NO_FATAL_FAILURE(OpenRooms(4));
    EXPECT_EQ(share->ShareToBreakoutRooms(), KRCSDK::KRCSDKErrorNotSupported) << "the room has not allowed it";

    sim->Sharing([](roomsim::RoomShareModel &share) { share.canShareToBreakoutRooms = true; });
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
    ASSERT_TRUE(RunUntil([&] { return session->GetRawMeetingContext()->GetSharingStatus().isSharingToBO == 1; }))
        << "the room reports sharing into the rooms";
    EXPECT_EQ(share->ShareToBreakoutRooms(), KRCSDK::KRCSDKErrorNoChange) << "already shared into them";
    EXPECT_EQ(share->StopShareToBreakoutRooms(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return session->GetRawMeetingContext()->GetSharingStatus().isSharingToBO == 0; }));
    ExpectNoViolations();
}

// The room as host prepares the rooms (created with the participants spread over them, one added, one renamed, one
// removed, participants assigned), sets the options and opens them; while they run it moves a participant into a
// room and asks another back, broadcasts, follows the timer to its end and closes the rooms after the countdown.
TEST_F(BreakoutOverSession, TheHostPreparesRunsAndClosesTheRooms) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(7));
    ASSERT_TRUE(RunUntil([&] { return Core().GetBreakoutSessionInfo().maxRoomCount == 50; }))
        << "the meeting snapshot brings the breakout options";
    KRCSDK::IBOCreatorHelper *creator = helper->GetBOCreatorHelper();
    KRCSDK::IBOAdminHelper *admin = helper->GetBOAdminHelper();

    ASSERT_TRUE(HostReady());
    EXPECT_EQ(creator->CreateBreakoutRooms(3, KRCSDK::BO_ASSIGN_AUTOMATICALLY), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] {
        return rec.Has("rooms:bo-1=Breakout Room 1:bo-2=Breakout Room 2:bo-3=Breakout Room 3") && rec.Has("status:1");
    })) << rec.Joined();
    EXPECT_TRUE(rec.Has("options:choose=0,timer=0,max=50")) << rec.Joined();
    EXPECT_EQ(SimRooms(), "bo-1=Breakout Room 1:2,5 bo-2=Breakout Room 2:3,6 bo-3=Breakout Room 3:4,7")
        << "everyone but the room spread over the rooms in turn";
    KRC::KRCBreakoutRoomInfo first;
    ASSERT_TRUE(Core().GetBORoomInfoByBID("bo-1", first));
    ASSERT_EQ(first.userGuids.size(), 2u);
    EXPECT_EQ(first.userGuids[1].str(), Guid(5));

    // Each edit is answered with the new room list.
    const struct {
        const char *what;
        std::function<KRCSDK::KRCSDKError()> step;
        std::string rooms; // the room list the sinks hear then
        std::string sim;   // the simulated room's rooms then
    } edits[] = {
        {"add", [&] { return creator->AddBreakoutRoom(); },
         "rooms:bo-1=Breakout Room 1:bo-2=Breakout Room 2:bo-3=Breakout Room 3:bo-4=Breakout Room 4",
         "bo-1=Breakout Room 1:2,5 bo-2=Breakout Room 2:3,6 bo-3=Breakout Room 3:4,7 bo-4=Breakout Room 4:"},
        {"rename", [&] { return creator->RenameBreakoutRoom("bo-2", "Design"); },
         "rooms:bo-1=Breakout Room 1:bo-2=Design:bo-3=Breakout Room 3:bo-4=Breakout Room 4",
         "bo-1=Breakout Room 1:2,5 bo-2=Design:3,6 bo-3=Breakout Room 3:4,7 bo-4=Breakout Room 4:"},
        {"remove", [&] { return creator->DeleteBreakoutRoom("bo-3"); },
         "rooms:bo-1=Breakout Room 1:bo-2=Design:bo-4=Breakout Room 4",
         "bo-1=Breakout Room 1:2,5 bo-2=Design:3,6 bo-4=Breakout Room 4:"},
        {"assign",
         [&] {
             return creator->AssignUsersToBO({Guid(4), Guid(7), Guid(5)}, "bo-4");
         },
         "rooms:bo-1=Breakout Room 1:bo-2=Design:bo-4=Breakout Room 4",
         "bo-1=Breakout Room 1:2 bo-2=Design:3,6 bo-4=Breakout Room 4:4,7,5"},
    };
    for (const auto &e : edits) {
        rec.calls.clear();
        ASSERT_TRUE(HostReady()) << e.what;
        EXPECT_EQ(e.step(), KRCSDK::KRCSDKErrorSuccess) << e.what;
        EXPECT_TRUE(RunUntil([&] { return rec.Has(e.rooms); })) << e.what << ": " << rec.Joined();
        EXPECT_EQ(SimRooms(), e.sim) << e.what;
    }

    KRCSDK::BOOptions options;
    ASSERT_EQ(creator->GetBOOptions(options), KRCSDK::KRCSDKErrorSuccess);
    options.isBOTimerEnabled = true;
    options.boTimerDuration = 600;
    options.isNotifyMeWhenTimeIsUp = true;
    options.countdownSeconds = 1; // 10 s
    options.isParticipantCanReturnToMainSessionAtAnyTime = false;
    ASSERT_TRUE(HostReady());
    ASSERT_EQ(creator->SetBOOptions(options), KRCSDK::KRCSDKErrorSuccess);
    rec.calls.clear();
    ASSERT_TRUE(HostReady());
    EXPECT_EQ(admin->StartBreakoutRooms(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("status:2") && Breakout().ParticipantCount() == 7; })) << rec.Joined();
    EXPECT_TRUE(rec.Has("timer:600")) << rec.Joined();
    EXPECT_EQ(SimRead<std::string>([](const roomsim::RoomBreakoutModel &bo) {
                  return std::to_string(bo.scheduleTime.value_or(0)) + "/" +
                         std::to_string(bo.autoEndTime.value_or(0)) + "/" + std::to_string(bo.backToMainSession) + "/" +
                         std::to_string(bo.notifyWhenTimeIsUp);
              }),
              "600/10/0/1")
        << "the room runs the rooms with the options set";

    rec.calls.clear();
    ASSERT_TRUE(HostReady());
    EXPECT_EQ(admin->MoveUserToRunningBO(Guid(2), "bo-4"), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("moved:" + Guid(2) + "@bo-4"); })) << rec.Joined();
    ASSERT_TRUE(HostReady());
    EXPECT_EQ(admin->InviteBOUserReturnToMainSession(Guid(6)), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("moved:" + Guid(6) + "@"); })) << rec.Joined();
    EXPECT_EQ(SimRooms(), "bo-1=Breakout Room 1: bo-2=Design:3 bo-4=Breakout Room 4:4,7,5,2");
    EXPECT_EQ(Breakout().ParticipantByUserId(Uid(2))->breakoutRoomStatus.Get().breakoutID.str(), "bo-4");
    ASSERT_TRUE(HostReady());
    EXPECT_EQ(admin->BroadcastMessageToBreakoutRoom("Five minutes left"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(RunUntil([&] {
        return SimRead<size_t>([](const roomsim::RoomBreakoutModel &bo) { return bo.broadcasts.size(); }) == 1;
    }));

    // The timer counts down; at its end the host is told and the rooms go on.
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { bo.Tick(540, out); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("timer:60"); })) << rec.Joined();
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { bo.Tick(60, out); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("timeUp"); })) << rec.Joined();
    EXPECT_EQ(Core().GetBreakoutSessionInfo().status, 2);

    // Closing runs the countdown first.
    rec.calls.clear();
    ASSERT_TRUE(HostReady());
    EXPECT_EQ(admin->StopBreakoutRooms(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("status:3") && rec.Has("countdown:10"); })) << rec.Joined();
    EXPECT_EQ(Core().IsBOStarted(), 1) << "stopping still counts as started";
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { bo.Tick(4, out); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("countdown:6"); })) << rec.Joined();
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { bo.Tick(6, out); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("status:4"); })) << rec.Joined();
    EXPECT_EQ(Core().IsBOStarted(), 0);
    EXPECT_EQ(SimRooms(), "");
    ExpectNoViolations();
}

// Help both ways: a participant asks the room (the host) for help, which it first ignores and then answers by joining
// that participant's room; in its room the room asks the host for help and hears the answer.
TEST_F(BreakoutOverSession, HelpIsAskedAndAnsweredBothWays) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(4));
    ASSERT_NO_FATAL_FAILURE(OpenRooms(4));
    KRCSDK::IBOAdminHelper *admin = helper->GetBOAdminHelper();
    auto answers = [&] {
        return SimRead<std::string>([](const roomsim::RoomBreakoutModel &bo) {
            std::string text;
            for (const auto &[guid, result] : bo.helpResponses)
                text += guid + "=" + std::to_string(result) + " ";
            return text;
        });
    };
    auto ask = [&] {
        rec.calls.clear();
        sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) {
            ASSERT_TRUE(bo.AskRoomForHelp(Uid(4), out));
        });
        ASSERT_TRUE(RunUntil([&] { return rec.Has("helpAsked:" + Guid(4) + ":bo-2"); })) << rec.Joined();
    };

    ASSERT_NO_FATAL_FAILURE(ask());
    EXPECT_EQ(admin->IgnoreUserHelpRequest(Guid(4)), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(RunUntil([&] { return answers() == Guid(4) + "=2 "; })) << answers();
    ASSERT_NO_FATAL_FAILURE(ask());
    EXPECT_EQ(admin->JoinBOByUserRequest(Guid(4), {"bo-2", "Room B"}), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:2:bo-2"); })) << rec.Joined();
    EXPECT_EQ(answers(), Guid(4) + "=2 " + Guid(4) + "=0 ") << "accepted, then the room went to help";
    EXPECT_TRUE(RunUntil([&] { return Current().ParticipantCount() == 2 && Current().ParticipantByUserId(Uid(4)); }))
        << "the room sits with the participant it helps";

    // In a breakout room the room asks the host: answered at once (busy), then later (accepted).
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) { bo.helpAnswer = 1; });
    EXPECT_EQ(helper->GetBOAttendeeHelper()->AskHostForHelpInBO(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("helpResult:1"); })) << rec.Joined();
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) { bo.helpAnswer = -1; });
    EXPECT_EQ(helper->GetBOAttendeeHelper()->AskHostForHelpInBO(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil(
        [&] { return SimRead<int>([](const roomsim::RoomBreakoutModel &bo) { return bo.helpRequests; }) == 2; }));
    EXPECT_FALSE(rec.Has("helpResult:0"));
    sim->Breakout(
        [](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { ASSERT_TRUE(bo.AnswerHelp(0, out)); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("helpResult:0"); })) << rec.Joined();
    ExpectNoViolations();
}

// The host's requests the room does not take, sent past the public checks through the core helper: each is refused
// with its reason and changes nothing; a room that is neither host nor co-host may take no host step.
TEST_F(BreakoutOverSession, TheRoomRefusesTheHostRequestsItCannotTake) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(3));
    KRC::IKRCBreakoutRoomHelper &core = Core();
    KRC::KRCBreakoutSessionInfo options;
    const struct {
        const char *what;
        std::function<bool()> send;
        std::string refusal;
    } beforeRooms[] = {
        {"no rooms", [&] { return core.CreateBreakoutRooms(0, 0); }, "breakout create: room count 0 out of 1 to 50"},
        {"too many rooms", [&] { return core.CreateBreakoutRooms(51, 1); },
         "breakout create: room count 51 out of 1 to 50"},
        {"unknown assignment", [&] { return core.CreateBreakoutRooms(2, 3); }, "breakout create: assignment type 3"},
        {"add before creating", [&] { return core.AddBreakoutRoom(); }, "breakout add: no rooms are being prepared"},
        {"open before creating", [&] { return core.OpenBreakoutRooms(options); },
         "breakout open: no rooms are prepared"},
        {"move before creating", [&] { return core.MoveToBreakoutRoom({CoreRoom("bo-1", "", {Guid(2)})}); },
         "breakout move: no rooms to move participants to"},
        {"help in the main session", [&] { return core.AskHostForHelpInBreakoutRoom(); },
         "breakout ask for help: the room sits in no open breakout room"},
        {"broadcast without rooms", [&] { return core.BroadcastMessageToBreakoutRooms("hello"); },
         "breakout broadcast: no rooms are open"},
        {"close without rooms", [&] { return core.CloseBreakoutRooms(); },
         "breakout close: no breakout rooms are open"},
        {"recover without a web assignment", [&] { return core.RecoverBreakoutRooms(); },
         "breakout recover: no assignment from the web to go back to"},
    };
    size_t seen = 0;
    for (const auto &c : beforeRooms) {
        EXPECT_TRUE(c.send()) << c.what;
        EXPECT_EQ(NextViolation(seen), c.refusal) << c.what;
        seen = sim->Violations().size();
    }
    EXPECT_EQ(SimRooms(), "");

    ASSERT_TRUE(core.CreateBreakoutRooms(2, 1));
    ASSERT_TRUE(RunUntil([&] { return rec.Has("rooms:bo-1=Breakout Room 1:bo-2=Breakout Room 2"); })) << rec.Joined();
    const struct {
        const char *what;
        std::function<bool()> send;
        std::string refusal;
    } prepared[] = {
        {"remove an unknown room", [&] { return core.DeleteBreakoutRoom(CoreRoom("bo-9", "")); },
         "breakout remove: no room bo-9"},
        {"remove under another name", [&] { return core.DeleteBreakoutRoom(CoreRoom("bo-1", "Room X")); },
         "breakout remove: room bo-1 is not named Room X"},
        {"rename to nothing", [&] { return core.RenameBreakoutRoom(CoreRoom("bo-1", "")); },
         "breakout rename: no new name"},
        {"move into no room", [&] { return core.MoveToBreakoutRoom({}); }, "breakout move: no room named"},
        {"move an unknown participant", [&] { return core.MoveToBreakoutRoom({CoreRoom("bo-1", "", {Guid(99)})}); },
         "breakout move: no participant sim-guid-99 in the main session"},
        {"move nobody", [&] { return core.MoveToBreakoutRoom({CoreRoom("bo-1", "")}); },
         "breakout move: nobody to move"},
        {"move to the main session before opening",
         [&] {
             return core.MoveToBreakoutRoom({CoreRoom("bo-1", "", {Guid(2)}), CoreRoom("", "", {Guid(3)})});
         },
         "breakout move: to the main session before the rooms open"},
        {"answer help before the rooms open", [&] { return core.HelpAttendee(CoreRoom("", "", {Guid(2)}), 1); },
         "breakout help answer: no rooms are open"},
    };
    for (const auto &c : prepared) {
        EXPECT_TRUE(c.send()) << c.what;
        EXPECT_EQ(NextViolation(seen), c.refusal) << c.what;
        seen = sim->Violations().size();
    }
    EXPECT_EQ(SimRooms(), "bo-1=Breakout Room 1: bo-2=Breakout Room 2:") << "nothing changed";

    // Not host or co-host any more: every host step is refused.
    ASSERT_TRUE(sim->ChangeHost(Uid(3)));
    ASSERT_TRUE(RunUntil([&] { return Current().Host() && Current().Host()->id == Uid(3); }));
    EXPECT_TRUE(core.AddBreakoutRoom());
    EXPECT_EQ(NextViolation(seen), "breakout action 7: the room is not host or co-host");
    EXPECT_EQ(SimRooms(), "bo-1=Breakout Room 1: bo-2=Breakout Room 2:");
}

// The public checks stop the host's steps the room could not take before anything is sent: wrong arguments, a room
// or participant the helper does not know, a step of the wrong phase, nothing to change, and every host step of a
// room that is no longer host. The one step that passes afterwards is the only breakout request the room receives.
TEST_F(BreakoutOverSession, TheHostsStepsAreCheckedBeforeTheyReachTheRoom) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(5));
    ASSERT_TRUE(RunUntil([&] { return Core().GetBreakoutSessionInfo().maxRoomCount == 50; }));
    KRCSDK::IBOCreatorHelper *creator = helper->GetBOCreatorHelper();
    KRCSDK::IBOAdminHelper *admin = helper->GetBOAdminHelper();
    struct Case {
        const char *what;
        std::function<KRCSDK::KRCSDKError()> step;
        KRCSDK::KRCSDKError result;
    };
    auto expectAll = [](const std::vector<Case> &cases) {
        for (const Case &c : cases)
            EXPECT_EQ(c.step(), c.result) << c.what;
    };
    const size_t before = sim->Requests().size();
    expectAll({
        {"an unknown assignment",
         [&] { return creator->CreateBreakoutRooms(2, KRCSDK::BO_ASSIGN_PARTICIPANTS_TYPE(5)); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"more rooms than allowed", [&] { return creator->CreateBreakoutRooms(51, KRCSDK::BO_ASSIGN_MANUALLY); },
         KRCSDK::KRCSDKErrorBreakoutRoomLimitReached},
        {"rename no room", [&] { return creator->RenameBreakoutRoom("", "Design"); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"remove no room", [&] { return creator->DeleteBreakoutRoom(""); }, KRCSDK::KRCSDKErrorEmptyBreakoutRoomID},
        {"remove an unknown room", [&] { return creator->DeleteBreakoutRoom("bo-9"); },
         KRCSDK::KRCSDKErrorBreakoutRoomNotFound},
        {"assign to an unknown room", [&] { return creator->AssignUsersToBO({Guid(2)}, "bo-9"); },
         KRCSDK::KRCSDKErrorBreakoutRoomNotFound},
        {"recover without a web assignment", [&] { return creator->RecoverToWebPreAssignBO(); },
         KRCSDK::KRCSDKErrorNoWebPreAssignment},
        {"close rooms not open", [&] { return admin->StopBreakoutRooms(); },
         KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting},
        {"broadcast to rooms not open", [&] { return admin->BroadcastMessageToBreakoutRoom("hello"); },
         KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting},
    });

    ASSERT_NO_FATAL_FAILURE(OpenRooms(5));
    expectAll({
        {"create while open", [&] { return creator->CreateBreakoutRooms(2, KRCSDK::BO_ASSIGN_AUTOMATICALLY); },
         KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting},
        {"add while open", [&] { return creator->AddBreakoutRoom(); }, KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting},
        {"move an unknown participant", [&] { return admin->MoveUserToRunningBO(Guid(99), "bo-1"); },
         KRCSDK::KRCSDKErrorBreakoutUserNotFound},
        {"move into an unknown room", [&] { return admin->MoveUserToRunningBO(Guid(2), "bo-9"); },
         KRCSDK::KRCSDKErrorBreakoutRoomNotFound},
        {"move into the room it is in", [&] { return admin->MoveUserToRunningBO(Guid(2), "bo-1"); },
         KRCSDK::KRCSDKErrorNoChange},
        {"ask back one in the main session", [&] { return admin->InviteBOUserReturnToMainSession(Guid(5)); },
         KRCSDK::KRCSDKErrorNoChange},
        {"broadcast nothing", [&] { return admin->BroadcastMessageToBreakoutRoom(""); },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"help nobody",
         [&] {
             return admin->JoinBOByUserRequest("", {"bo-1", "Room A"});
         },
         KRCSDK::KRCSDKErrorInvalidParameter},
        {"ignore nobody", [&] { return admin->IgnoreUserHelpRequest(""); }, KRCSDK::KRCSDKErrorInvalidParameter},
    });

    ASSERT_TRUE(sim->ChangeHost(Uid(5)));
    ASSERT_TRUE(RunUntil([&] { return Breakout().Host() && Breakout().Host()->id == Uid(5); }))
        << "the breakout list hears of the new host";
    expectAll({
        {"close as a participant", [&] { return admin->StopBreakoutRooms(); },
         KRCSDK::KRCSDKErrorCannotManageBreakoutRooms},
        {"move as a participant", [&] { return admin->MoveUserToRunningBO(Guid(4), "bo-1"); },
         KRCSDK::KRCSDKErrorCannotManageBreakoutRooms},
        {"broadcast as a participant", [&] { return admin->BroadcastMessageToBreakoutRoom("hello"); },
         KRCSDK::KRCSDKErrorCannotManageBreakoutRooms},
    });

    EXPECT_EQ(helper->GetBOAttendeeHelper()->JoinBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:2:bo-1"); })) << rec.Joined();
    EXPECT_EQ(SessionRequests(before), 1u) << "only the join reached the room";
    ExpectNoViolations();
}

// A room that may not return on its own may leave its breakout room once the host closes the rooms with a countdown;
// when the countdown runs out the rooms are closed.
TEST_F(BreakoutOverSession, TheClosingCountdownLetsTheRoomReturn) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(5));
    ASSERT_TRUE(sim->ChangeHost(Uid(5)));
    ASSERT_TRUE(RunUntil([&] { return Current().Host() && Current().Host()->id == Uid(5); }));
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) {
        bo.letParticipantsChoose = false;
        bo.backToMainSession = false;
        bo.autoEndTime = 30;
    });
    ASSERT_NO_FATAL_FAILURE(OpenRooms(5));
    EXPECT_EQ(helper->GetBOAttendeeHelper()->JoinBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:2:bo-1"); })) << rec.Joined();
    EXPECT_EQ(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorLeaveBreakoutRoomNotAllowed);

    rec.calls.clear();
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { ASSERT_TRUE(bo.Close(out)); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("status:3") && rec.Has("countdown:30"); })) << rec.Joined();
    EXPECT_EQ(helper->GetBOAttendeeHelper()->LeaveBreakoutRoom(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:1:bo-1") && Current().ParticipantCount() == 5; })) << rec.Joined();

    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &out) { bo.Tick(30, out); });
    ASSERT_TRUE(RunUntil([&] { return rec.Has("status:4"); })) << rec.Joined();
    EXPECT_EQ(Core().IsBOStarted(), 0);
    ExpectNoViolations();
}

// The meeting's clean-ups reach the breakout and webinar helpers, which keep nothing meeting-scoped: they write
// nothing and their sinks stay registered.
TEST_F(BreakoutOverSession, TheMeetingsCleanUpsLeaveTheBreakoutAndWebinarHelpersAlone) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(3));
    ASSERT_NE(service->GetMeetingWebinarHelper(), nullptr);
    log.Clear();
    service->CleanupMeetingData();
    service->CleanupPreMeetingData();
    EXPECT_TRUE(log.Contains("CleanupMeetingData")) << "the service's own line";
    EXPECT_FALSE(log.Contains("CBreakoutRoomHelper"));
    EXPECT_FALSE(log.Contains("CMeetingWebinarHelper"));
    ASSERT_NO_FATAL_FAILURE(OpenRooms(3));
}

// The room's queries through the helper and its roles answer from what the room reported: the session whether its
// rooms were assigned on the web, the breakout list who is in the rooms, where the host sits whether it is in the
// room's own, the meeting info whether breakout rooms are on (never in a webinar) and whether the host may broadcast
// to them. The host's invitation back is answered only in a breakout room: declined without a word, accepted by
// leaving.
TEST_F(BreakoutOverSession, TheRolesAnswerFromTheRoomAndTheInvitationBack) {
    ASSERT_NO_FATAL_FAILURE(PairWithPeople(4));
    constexpr KRCSDK::KRCSDKError kOk = KRCSDK::KRCSDKErrorSuccess;
    bool preAssigned = true;
    ASSERT_EQ(helper->GetBOCreatorHelper()->IsWebPreAssignBOEnabled(preAssigned), kOk);
    EXPECT_FALSE(preAssigned);
    sim->Breakout([](roomsim::RoomBreakoutModel &bo, roomsim::DeviceOutcome &) { bo.preAssign = true; });
    ASSERT_NO_FATAL_FAILURE(OpenRooms(4));
    ASSERT_TRUE(HostReady());
    ASSERT_EQ(helper->GetBOCreatorHelper()->IsWebPreAssignBOEnabled(preAssigned), kOk);
    EXPECT_TRUE(preAssigned);
    std::vector<KRCSDK::MeetingParticipant> users;
    ASSERT_EQ(helper->GetBODataHelper()->GetBreakoutRoomUserList(users), kOk);
    std::vector<std::string> guids;
    for (const auto &u : users)
        guids.push_back(u.userGuid);
    std::sort(guids.begin(), guids.end());
    EXPECT_EQ(guids.size(), 4u);
    const std::vector<std::string> people{Guid(2), Guid(3), Guid(4)};
    EXPECT_TRUE(std::includes(guids.begin(), guids.end(), people.begin(), people.end()))
        << "the breakout list's people";

    KRCSDK::IBOAttendeeHelper *attendee = helper->GetBOAttendeeHelper();
    KRCSDK::IBOAssistantHelper *assistant = helper->GetBOAssistantHelper();
    const size_t before = sim->Requests().size();
    EXPECT_NE(assistant->ResponseHostInviteToMainSession(true), kOk) << "not in a breakout room";
    EXPECT_EQ(SessionRequests(before), 0u);
    ASSERT_EQ(assistant->JoinBreakoutRoom("bo-1"), kOk);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:2:bo-1") && Core().IsSelfJoinedBO("") == 1; })) << rec.Joined();
    ASSERT_EQ(assistant->ResponseHostInviteToMainSession(false), kOk);
    EXPECT_EQ(SessionRequests(before), 1u) << "declining sends nothing";
    rec.calls.clear();
    ASSERT_EQ(assistant->ResponseHostInviteToMainSession(true), kOk);
    ASSERT_TRUE(RunUntil([&] { return rec.Has("user:1:bo-1") && SessionRequests(before) == 2; })) << rec.Joined();

    // The host: the room itself (assigned to Room A), participant 4 in Room B, participant 3 in Room A.
    const std::pair<int, bool> hosts[] = {{0, true}, {4, false}, {3, true}};
    for (const auto &[host, hostThere] : hosts) {
        const bool expected = hostThere;
        if (host) ASSERT_TRUE(sim->ChangeHost(Uid(host)));
        bool hostHere = !expected;
        EXPECT_TRUE(RunUntil([&] { return attendee->IsHostInThisBO(hostHere) == kOk && hostHere == expected; }))
            << "host " << host;
    }

    pb::MeetingInfo base;
    sim->WaitingRoom([&](auto &, roomsim::RoomModel &m) { base = m.MeetingSnapshot().meeting_info(); });
    constexpr int64_t kBreakoutOn = int64_t{1} << 42;
    struct Row {
        const char *what;
        int64_t scheduleOption;
        int64_t optionEx;
        bool webinar;
        bool breakoutOn;
        bool canBroadcast;
    };
    const Row rows[] = {
        {"on", kBreakoutOn, 0, false, true, true},
        {"broadcasting disabled", kBreakoutOn, 1, false, true, false},
        {"off", 0, 0, false, false, true},
        {"on again", kBreakoutOn | 1, 2, false, true, true},
        {"a webinar", kBreakoutOn, 0, true, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        pb::MeetingInfo info = base;
        info.set_schedule_option(row.scheduleOption);
        info.set_meeting_option_ex(row.optionEx);
        info.set_is_webinar(row.webinar);
        pb::MeetingNotificationProto update = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_UPDATE_MEETING_INFO);
        *update.mutable_updated_meeting_info()->mutable_meeting_info() = info;
        sim->PushMeetingNotification(update);
        bool on = !row.breakoutOn;
        bool can = !row.canBroadcast;
        EXPECT_TRUE(RunUntil([&] {
            return helper->IsBOEnabled(on) == kOk && on == row.breakoutOn &&
                   helper->GetBOAdminHelper()->CanBroadcastMessageToBO(can) == kOk && can == row.canBroadcast;
        })) << "enabled "
            << on << ", broadcast " << can;
    }
    ExpectNoViolations();
}
