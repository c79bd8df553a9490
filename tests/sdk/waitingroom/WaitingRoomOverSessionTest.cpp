// The waiting room with the simulated room. As the host the room admits waiting participants and sends them back, all
// at once or by id, and switches the waiting room on entry; each operation is refused before anything is sent while
// the meeting has no waiting room, the list is empty, nobody waits or the waiting room is locked. As a guest the room
// waits in the waiting room, and once admitted it is in the meeting before the application hears that it left the
// waiting room.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "PublicOverSession.h"
#include "RoomWaitingRoomModel.h"
#include "ServiceComponents/IWaitingRoomHelper.h"

namespace meetingtest {
namespace {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using namespace KRCSDK;

struct WaitingSink : IWaitingRoomHelperSink, sessiontest::CallRecorder {
    std::function<int()> state; // the room's connection state when the silent-mode notice arrives
    void OnInSilentModeNotification(const InSilentModeInfo &i) override {
        Add("silent:" + B(i.isInSilentMode) + B(i.silentModeForNoHost) + B(i.isPutInByManual) + ":" +
            std::to_string(state ? state() : -1));
    }
    void OnUpdateWaitingRoomOnEntryNotification(bool on) override { Add("onEntry:" + B(on)); }
    void OnUpdateAdmitGuestEnableNotification(bool on) override { Add("guests:" + B(on)); }
};

class WaitingRoomOverSession : public PublicOverSession {
protected:
    void Attach() {
        waiting = service->GetWaitingRoomHelper();
        ASSERT_NE(waiting, nullptr);
        waiting->RegisterSink(&waitingSink);
        waitingSink.state = [this] { return State(); };
    }
    KRC::IKRCParticipantList *List() {
        auto *participants =
            dynamic_cast<KRC::IKRCParticipantHelper *>(session->GetServiceInterface(KRC::kParticipantHelperName));
        return participants ? participants->GetCurrentExpectInBackstageParticipantList().lock().get() : nullptr;
    }
    // The meeting's waiting-room flags change and the room sends its meeting's snapshot again.
    void MeetingFlags(bool waitingRoom, bool locked) {
        pb::MeetingNotificationProto ready;
        sim->WaitingRoom([&](roomsim::RoomWaitingRoomModel &, roomsim::RoomModel &m) {
            m.waitingRoomMeeting = waitingRoom;
            m.waitingRoomLocked = locked;
            ready = m.ConfReadyNotification();
        });
        sim->PushMeetingNotification(ready);
        ASSERT_TRUE(AwaitRoomAnswers(*session));
    }
    // Whether the session's list holds the user, waiting or not.
    bool Waits(int id, bool waits) {
        const KRC::KRCParticipant *p = List() ? List()->ParticipantByUserId(id) : nullptr;
        return p && (p->isInSilentMode != 0) == waits;
    }
    // The call's result; a refusal sends nothing to the room.
    void Expect(const char *what, const std::function<KRCSDKError()> &call, KRCSDKError expected) {
        SCOPED_TRACE(what);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(call(), expected);
        if (expected != KRCSDKErrorSuccess)
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    }
    IWaitingRoomHelper *waiting = nullptr;
    WaitingSink waitingSink;
};

TEST_F(WaitingRoomOverSession, TheHostAdmitsAndSendsBack) {
    PairPublic();
    Attach();
    bool flag = true;
    Expect("admitting all in a meeting without a waiting room", [&] { return waiting->PutAllUsersIntoMeeting(); },
           KRCSDKErrorWaitingRoomNotSupported);
    Expect("reading the on-entry setting there", [&] { return waiting->IsWaitingRoomOnEntry(flag); },
           KRCSDKErrorWaitingRoomNotSupported);
    EXPECT_TRUE(flag) << "untouched by a refusal";

    MeetingFlags(true, false);
    const std::vector<int> ids = sim->WaitParticipants(2);
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return Waits(ids[0], true) && Waits(ids[1], true); })) << "the waiting users";
    const int stranger = (30000 << 10) | 1;
    struct Step {
        const char *what;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
        std::function<bool()> done; // the room's change reached the session
    };
    const std::vector<Step> steps = {
        {"admitting nobody", [&] { return waiting->PutUsersIntoMeeting({}); }, KRCSDKErrorInvalidParameter, nullptr},
        {"the on-entry setting it already has", [&] { return waiting->EnableWaitingRoomOnEntry(false); },
         KRCSDKErrorNoChange, nullptr},
        {"admitting one, with a user who is not there", [&] { return waiting->PutUsersIntoMeeting({ids[0], stranger}); },
         KRCSDKErrorSuccess, [&] { return Waits(ids[0], false) && Waits(ids[1], true); }},
        {"sending the admitted one back, with the user who is not there",
         [&] { return waiting->PutUsersIntoWaitingRoom({stranger, ids[0]}); },
         KRCSDKErrorSuccess, [&] { return Waits(ids[0], true); }},
        {"admitting everybody", [&] { return waiting->PutAllUsersIntoMeeting(); }, KRCSDKErrorSuccess,
         [&] { return Waits(ids[0], false) && Waits(ids[1], false); }},
        {"admitting everybody while nobody waits", [&] { return waiting->PutAllUsersIntoMeeting(); },
         KRCSDKErrorNoChange, nullptr},
        {"waiting room on entry", [&] { return waiting->EnableWaitingRoomOnEntry(true); }, KRCSDKErrorSuccess,
         [&] { return waitingSink.Has("onEntry:1"); }},
    };
    for (const Step &step : steps) {
        Expect(step.what, step.call, step.expected);
        if (step.done) {
            ASSERT_TRUE(RunUntil(step.done)) << step.what;
        }
    }
    EXPECT_EQ(waiting->IsWaitingRoomOnEntry(flag), KRCSDKErrorSuccess);
    EXPECT_TRUE(flag);
    EXPECT_EQ(waiting->IsWaitingRoomLocked(flag), KRCSDKErrorSuccess);
    EXPECT_FALSE(flag);
    // The filter's lines, whole: the entry line ends with a blank, the user and the count lines do not.
    const auto lines = [&](const std::string &text) {
        size_t n = 0;
        for (const auto &line : log.Lines())
            n += line.text == text;
        return n;
    };
    const std::string who = std::to_string(stranger);
    for (const auto &[text, level] : std::vector<std::pair<std::string, int>>{
             {"KRC_THIRDPARTY_SDK: PutUsersIntoMeeting  user list size:2 ", 2},
             {"KRC_THIRDPARTY_SDK: PutUsersIntoMeeting  user:" + who + " can not be put into meeting", 3},
             {"KRC_THIRDPARTY_SDK: PutUsersIntoMeeting  valid user list size:1", 2},
             {"KRC_THIRDPARTY_SDK: PutUsersIntoWaitingRoom  user:" + who + " can not be put into waiting room", 3},
             {"KRC_THIRDPARTY_SDK: PutUsersIntoWaitingRoom  valid user list size:1", 2}}) {
        EXPECT_EQ(lines(text), 1u) << text;
        for (const auto &line : log.Lines())
            if (line.text == text) EXPECT_EQ(line.level, level) << text;
    }

    MeetingFlags(true, true);
    EXPECT_EQ(waiting->IsWaitingRoomLocked(flag), KRCSDKErrorSuccess);
    EXPECT_TRUE(flag);
    Expect("the on-entry setting of a locked waiting room", [&] { return waiting->EnableWaitingRoomOnEntry(false); },
           KRCSDKErrorWaitingRoomLocked);
    ExpectNoViolations();
}

// The room joins a meeting whose host holds it in the waiting room: it waits (a host's waiting-room operation is
// refused there), and the host's admission puts it in the meeting before the application hears of it.
TEST_F(WaitingRoomOverSession, TheRoomWaitsUntilAdmitted) {
    roomsim::MeetingPlayOptions play;
    play.waitingRoom = true;
    Pair(play, false);
    ASSERT_NE(SessionController::Current(), nullptr);
    SessionController::Current()->session = session.get();
    service = KRCSDK::CMeetingService::CreateHelper(kRoomId);
    Attach();
    ASSERT_EQ(Helper().JoinMeeting("87654321", 0), 1);
    ASSERT_TRUE(RunUntil([&] { return waitingSink.Has("silent:100:" + std::to_string(ConnectingMeeting)); }))
        << waitingSink.Joined();
    EXPECT_EQ(sim->Phase(), roomsim::MeetingPhase::WaitingRoom);
    EXPECT_EQ(Helper().GetConfSessionType(), KRC::KRCConfSessionTypeWaitingRoom);
    // The room knows nothing yet of the meeting it waits for: a host's operation is refused and nothing is sent.
    Expect("the host's operation in the waiting room", [&] { return waiting->PutAllUsersIntoMeeting(); },
           KRCSDKErrorWaitingRoomNotSupported);

    sim->AdmitRoom();
    ASSERT_TRUE(RunUntil([&] { return waitingSink.Has("silent:000:" + std::to_string(InMeeting)); }))
        << "in the meeting when the application hears of it: " << waitingSink.Joined();
    EXPECT_EQ(State(), InMeeting);
    EXPECT_EQ(Helper().GetConfSessionType(), KRC::KRCConfSessionTypeNormal);
    auto context = session->GetMeetingContext().lock();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetMeetingInfo().realMeetingId.str(), "87654321") << "the admission's snapshot was applied";
    ExpectNoViolations();
}

} // namespace
} // namespace meetingtest
