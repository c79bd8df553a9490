// The room's participants end to end: the simulated room's meeting, its participant list loaded page by page by the
// core participant helper over the room session, the room's changes applied and announced, and the public
// participant helper's lists, events and commands with the host and co-host checks answered from that list.

#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "Utils.h"

using namespace meetingtest;
namespace pb = us::kalo::kalopresence;

namespace {

int Uid(int n) { return n << 10; }

// Records the public sink calls as short texts.
class ParticipantSink : public KRCSDK::IParticipantHelperSink, public sessiontest::CallRecorder {
public:
    void OnInitMeetingParticipants(const std::vector<KRCSDK::MeetingParticipant> &list, int count, bool init,
                                   KRCSDK::ConfSessionType s) override {
        Add("init:" + std::to_string(s) + ":" + std::to_string(list.size()) + ":" + std::to_string(count) + ":" +
            B(init));
    }
    void OnUserJoin(const std::vector<KRCSDK::MeetingParticipant> &list, KRCSDK::ConfSessionType s) override {
        Add("join:" + std::to_string(s) + Ids(list));
    }
    void OnUserLeave(const std::vector<KRCSDK::MeetingParticipant> &list, KRCSDK::ConfSessionType s) override {
        Add("leave:" + std::to_string(s) + Ids(list));
    }
    void OnUserUpdate(const std::vector<KRCSDK::MeetingParticipant> &list, KRCSDK::ConfSessionType s) override {
        Add("update:" + std::to_string(s) + Ids(list));
    }
    void OnHostChangedNotification(int host, bool amIHost, KRCSDK::ConfSessionType s) override {
        Add("host:" + std::to_string(s) + ":" + std::to_string(host) + ":" + B(amIHost));
    }
    void OnMeetingParticipantsChanged(KRCSDK::ConfSessionType s) override { Add("changed:" + std::to_string(s)); }
    void OnClaimHostNotification(int result) override { Add("claim:" + std::to_string(result)); }
    void OnCanRaiseHandForAttendeeNotification(bool on) override { Add("raiseHand:" + B(on)); }

private:
    static std::string Ids(const std::vector<KRCSDK::MeetingParticipant> &list) {
        std::string out;
        for (const auto &p : list)
            out += ":" + std::to_string(p.userID);
        return out;
    }
};

class ParticipantsOverSession : public PublicOverSession {
protected:
    void PairParticipants() {
        PairPublic();
        participants = service->GetParticipantHelper();
        ASSERT_NE(participants, nullptr);
        participants->RegisterSink(&sink);
    }
    KRC::KRCParticipantList &MainList() { return *session->GetRawMeetingContext()->MeetingParticipantList; }
    size_t AllCount() {
        std::vector<std::weak_ptr<KRC::KRCParticipant>> all;
        MainList().GetAllParticipants(all, KRC::WithoutFilter);
        return all.size();
    }
    // The list requests the room received from index `from` on: "index/count/left" each.
    std::vector<std::string> ListRequests(size_t from) {
        std::vector<std::string> out;
        const auto frames = sim->Requests();
        for (size_t i = from; i < frames.size(); ++i) {
            if (!frames[i].IsMeetingRequest(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS)) continue;
            const auto &r = frames[i].envelope.meeting_request().list_meeting_participant();
            out.push_back(std::to_string(r.user_start_index()) + "/" + std::to_string(r.user_count()) + "/" +
                          (r.for_left_participants() ? "1" : "0"));
        }
        return out;
    }
    void PushHostChange(int hostId) {
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_CHANGE_HOST);
        n.mutable_on_host_changed()->set_host_id(hostId);
        n.mutable_on_host_changed()->set_am_i_host(false);
        sim->PushMeetingNotification(n);
    }
    // The room reports its participant count: the helper reloads the whole list.
    void PushListNotice() {
        pb::MeetingNotificationProto n;
        n.set_type(pb::MeetingRequestProto::MT_LIST_PARTICIPANTS);
        n.mutable_list_meeting_participant()->set_user_count(sim->ParticipantCount());
        sim->PushMeetingNotification(n);
    }
    // Waits for the next request of this meeting event and returns it.
    bool NextMeetingRequest(size_t before, int event, roomsim::Frame &out) {
        return RunUntil([&] {
            const auto frames = sim->Requests();
            for (size_t i = before; i < frames.size(); ++i)
                if (frames[i].IsMeetingRequest(event)) {
                    out = frames[i];
                    return true;
                }
            return false;
        });
    }

    KRCSDK::IParticipantHelper *participants = nullptr;
    ParticipantSink sink;
};

} // namespace

// A meeting of 121 participants: the room's count notice makes the helper load the list in pages of 50, present
// ones first, then those who left; the public lists and the coalesced change notices follow.
TEST_F(ParticipantsOverSession, LoadsTheListInPagesThenFollowsJoinsLeavesAndHost) {
    PairParticipants();
    ASSERT_NE(MainList().Myself(), nullptr) << "the snapshot's participants are applied through the helper";
    EXPECT_TRUE(KRCSDK::Utils::AmIHost(kRoomId));
    for (int n = 2; n <= 121; ++n)
        sim->AddParticipant(Uid(n), "P" + std::to_string(n));
    const size_t before = sim->Requests().size();
    PushListNotice();
    ASSERT_TRUE(RunUntil([&] { return ListRequests(before).size() >= 4 && AllCount() == 121; }))
        << "waited for the four page requests and 121 participants, got " << AllCount();
    EXPECT_EQ(ListRequests(before), (std::vector<std::string>{"0/50/0", "50/50/0", "100/50/0", "0/50/1"}));
    // The lists announce their changes on the room service's heartbeat, which this fixture ticks itself.
    ASSERT_TRUE(RunUntil([&] {
        session->OnTimer();
        return sink.Has("changed:1") && sink.Has("changed:2");
    })) << sink.Joined();

    std::vector<KRCSDK::MeetingParticipant> out;
    ASSERT_EQ(participants->GetParticipantsInMeeting(out, KRCSDK::ConfSessionType(1)), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(out.size(), 121u) << "every present participant, the room itself among them";
    EXPECT_EQ(participants->GetParticipantsInMeeting(out, KRCSDK::ConfSessionType(3)), KRCSDK::KRCSDKErrorFailed);

    // A leave and a host change reach both sessions as deltas re-read from the list.
    sink.calls.clear();
    sim->RemoveParticipant(Uid(5));
    ASSERT_TRUE(RunUntil([&] { return sink.Has("leave:2:" + std::to_string(Uid(5))); })) << sink.Joined();
    EXPECT_TRUE(sink.Has("leave:1:" + std::to_string(Uid(5))));
    EXPECT_EQ(MainList().ParticipantByUserId(Uid(5)), nullptr);
    EXPECT_EQ(MainList().LeftParticipantByUserId(Uid(5))->name, "P5");
    ASSERT_TRUE(participants->GetParticipantsLeftMeeting(out) == KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].userID, Uid(5));

    PushHostChange(Uid(7));
    ASSERT_TRUE(RunUntil([&] { return sink.Has("host:2:" + std::to_string(Uid(7)) + ":0"); })) << sink.Joined();
    EXPECT_TRUE(sink.Has("host:1:" + std::to_string(Uid(7)) + ":0"));
    EXPECT_FALSE(KRCSDK::Utils::AmIHost(kRoomId)) << "the room is no longer host";
    EXPECT_EQ(participants->AssignHost(Uid(9)), KRCSDK::KRCSDKErrorNoPrivilege);
    ExpectNoViolations();
}

// The commands reach the room only when their checks pass; the checks read the room's role from the list.
TEST_F(ParticipantsOverSession, CommandsAreCheckedThenSent) {
    PairParticipants();
    for (int n = 2; n <= 4; ++n)
        sim->AddParticipant(Uid(n), "P" + std::to_string(n));
    PushListNotice();
    ASSERT_TRUE(RunUntil([&] { return AllCount() == 4; })) << "waited for 4 participants, got " << AllCount();
    // Roles and hands as the room would have reported them.
    MainList().ParticipantByUserId(Uid(3))->isCohost = 1;
    MainList().ParticipantByUserId(Uid(4))->isHost = 1; // a second host record, for the check of the target's role
    KRC::KRCHandStatus down, up;
    up.raised = 1;
    MainList().ParticipantByUserId(Uid(3))->handStatus = down;
    MainList().ParticipantByUserId(Uid(4))->handStatus = up;
    session->GetRawMeetingContext()->SetCanRaiseHandForAttendee(1);

    struct Case {
        const char *name;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError result;
        int event; // the meeting request sent, -1 none
    };
    const std::vector<Case> cases = {
        {"assign host", [&] { return participants->AssignHost(Uid(2)); }, KRCSDK::KRCSDKErrorSuccess, 11},
        {"host to nobody", [&] { return participants->AssignHost(0); }, KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"host to an unknown user", [&] { return participants->AssignHost(Uid(50)); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"host to a host", [&] { return participants->AssignHost(Uid(4)); }, KRCSDK::KRCSDKErrorInvalidParameter,
         -1},
        {"co-host", [&] { return participants->AssignCohost(Uid(2), true); }, KRCSDK::KRCSDKErrorSuccess, 54},
        {"co-host who already is", [&] { return participants->AssignCohost(Uid(3), true); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"take back from one who is not", [&] { return participants->AssignCohost(Uid(4), false); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"claim host with an empty key", [&] { return participants->ClaimHost(""); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"claim host", [&] { return participants->ClaimHost("k-123456"); }, KRCSDK::KRCSDKErrorSuccess, 43},
        {"expel", [&] { return participants->ExpelUser(Uid(4)); }, KRCSDK::KRCSDKErrorSuccess, 14},
        {"expel nobody", [&] { return participants->ExpelUsers({}); }, KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"lower all hands, one is raised", [&] { return participants->LowerAllHands(); }, KRCSDK::KRCSDKErrorSuccess,
         52},
        {"a participant without a hand record", [&] { return participants->LowerUserHand(Uid(2)); },
         KRCSDK::KRCSDKErrorFailed, -1},
        {"a hand that is not raised", [&] { return participants->LowerUserHand(Uid(3)); },
         KRCSDK::KRCSDKErrorNoChange, -1},
        {"a raised hand", [&] { return participants->LowerUserHand(Uid(4)); }, KRCSDK::KRCSDKErrorSuccess, 52},
        {"expel the one with the raised hand", [&] { return participants->ExpelUsers({Uid(4)}); },
         KRCSDK::KRCSDKErrorSuccess, 14},
        {"report without e-mail", [&] { return participants->ReportIssue({Uid(2)}, 1, ""); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1},
        {"not a webinar", [&] { return participants->LowerAllAttendeesHands(); },
         KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting,
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sim->Requests().size();
        EXPECT_EQ(c.call(), c.result);
        if (c.event < 0) {
            RunUntil([] { return false; }, std::chrono::milliseconds(20));
            for (size_t i = before; i < sim->Requests().size(); ++i)
                EXPECT_FALSE(sim->Requests()[i].IsMeetingRequest()) << "nothing may be sent";
            continue;
        }
        roomsim::Frame frame;
        ASSERT_TRUE(NextMeetingRequest(before, c.event, frame));
    }
    EXPECT_EQ(log.Count("k-123456"), 0u) << "the host key is never logged";
    // A co-host may not hand the host role on.
    MainList().Myself()->isHost = 0;
    MainList().Myself()->isCohost = 1;
    EXPECT_EQ(participants->AssignHost(Uid(2)), KRCSDK::KRCSDKErrorNoPrivilege);
    EXPECT_EQ(participants->ExpelUser(Uid(2)), KRCSDK::KRCSDKErrorSuccess) << "a co-host may remove";
}
