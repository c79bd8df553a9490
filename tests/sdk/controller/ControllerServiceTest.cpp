// The controller service's room registry, lookups and room notifications, in the running core.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "ControllerTestEnv.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingService.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomCrypto.h"
#include "RoomSimLink.h"
#include "RoomSimulator.h"
#include "RunLoopWait.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCStateMachine.h"
#include "Util/KREncryptionInfo.h"

using namespace controllertest;
using KRC::KRCNotificationCenterManager;
using Text = Pmx::CStringT<char>;

namespace {

size_t ObserversOf(const std::string &room) {
    auto *center = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(room);
    size_t n = 0;
    for (const char *name :
         {"nnThirdPartyConnectionVerified", "nnThirdPartyRoomSettingUpdated", "kvoLoginPAAPCollectionOption",
          "kvoMeetingPAAPCollectionOption", "KRCStateMachineStateChanged"})
        n += center->ObserverCount(name);
    return n;
}

// The last lines written, for a failure's message.
std::string LastLines(const logging::ScopedLogCapture &log) {
    const std::vector<logging::ScopedLogCapture::Line> lines = log.Lines();
    std::string text;
    for (size_t i = lines.size() > 30 ? lines.size() - 30 : 0; i < lines.size(); ++i)
        text += lines[i].text + "\n";
    return text;
}

class ControllerService : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.ok()) << env.error(); }
    ControllerEnv env;
};

} // namespace

TEST_F(ControllerService, WatchesItsNineWebResultsAndRemovesExactlyThoseWhenItGoes) {
    const char *names[] = {"KRCSDKForThirdParty_OnRefreshNwsAccessKak",    "OnOpenAPIListKaloRoomsDone",
                           "OnOpenAPIGetKaloRoomLANConnectionInfoDone",    "OnOpenAPIGetKaloRoomWANConnectionInfoDone",
                           "KRCSDKForThirdParty_OnExchangeNwsTokenDone",   "KRCSDKForThirdParty_OnRefreshNwsRfsKak",
                           "KRCSDKForThirdParty_OnRoomConnectionInfoDone", "KRCSDKForThirdParty_OnReportDeviceInfoDone",
                           "KRCSDKForThirdParty_OnRemoveDeviceDone"};
    auto *router = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
    std::vector<size_t> before;
    for (const char *name : names)
        before.push_back(router->ObserverCount(name));
    auto second = KRC::KRCThirdPartyControllerService::Create();
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(router->ObserverCount(names[i]), before[i] + 1) << names[i];
    second.reset();
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(router->ObserverCount(names[i]), before[i]) << names[i];
}

TEST_F(ControllerService, RegistryKeepsOneSessionPerRoomAndFreesARemovedOneAtTheNextHeartbeat) {
    auto &c = env.controller();
    const size_t others = ObserversOf("room-a");
    EXPECT_TRUE(c.AddKaloRoomsService("room-a"));
    KRC::KRCKaloRoomsService *first = c.GetKaloRoomsService("room-a");
    ASSERT_NE(first, nullptr);
    const size_t withSession = ObserversOf("room-a"); // the session watches its own state too
    EXPECT_GE(withSession, others + 5);
    EXPECT_TRUE(c.AddKaloRoomsService("room-a"));
    EXPECT_EQ(c.GetKaloRoomsService("room-a"), first);
    EXPECT_EQ(ObserversOf("room-a"), withSession) << "a second add registers nothing";
    // The room has its entry in the token table: a token is kept there (and in its row).
    const TX_webservice::KRNwsTokenResponse_s token = IssuedToken(env.web().web(), "refresh", 3600);
    ASSERT_TRUE(c.ThirdParty_AddRoomInfo("room-a"));
    EXPECT_TRUE(c.ThirdParty_SaveRoomToken("room-a", token));

    EXPECT_FALSE(c.GetPreMeetingContext("room-a").expired());
    EXPECT_FALSE(c.GetMeetingContext("room-a").expired());
    EXPECT_FALSE(c.GetServiceHelper("room-a", "KRCPreMeetingHelper").expired());
    EXPECT_TRUE(c.GetRoomSettings("room-a").has_value());
    EXPECT_FALSE(c.IsInMeeting("room-a"));
    // Unknown rooms give empty answers.
    EXPECT_TRUE(c.GetPreMeetingContext("nowhere").expired());
    EXPECT_TRUE(c.GetServiceHelper("nowhere", "KRCPreMeetingHelper").expired());
    EXPECT_FALSE(c.GetRoomSettings("nowhere").has_value());
    EXPECT_FALSE(c.RemoveKaloRoomsService("nowhere"));

    // Removed: no lookup finds the room, and what a caller took of it before lives until the next heartbeat.
    std::weak_ptr<KRC::IKRCRoomService> helper = c.GetServiceHelper("room-a", "KRCPreMeetingHelper");
    EXPECT_TRUE(c.RemoveKaloRoomsService("room-a"));
    EXPECT_EQ(c.GetKaloRoomsService("room-a"), nullptr);
    EXPECT_TRUE(c.GetServiceHelper("room-a", "KRCPreMeetingHelper").expired());
    EXPECT_FALSE(c.GetRoomSettings("room-a").has_value());
    EXPECT_FALSE(c.RemoveKaloRoomsService("room-a"));
    EXPECT_EQ(ObserversOf("room-a"), others) << "neither the controller nor the session hears the room";
    ASSERT_TRUE(c.ThirdParty_AddRoomInfo("room-a"));
    EXPECT_FALSE(c.ThirdParty_SaveRoomToken("room-a", token)) << "a row, but no token entry to keep it in";
    EXPECT_FALSE(helper.expired());
    c.HeartBeat();
    EXPECT_TRUE(helper.expired());
    EXPECT_EQ(c.GetKaloRoomsService("room-a"), nullptr);
}

// A program that pairs and unpairs rooms for ever gives each pairing a new id: every id it removed leaves nothing in
// the registry, the room's centre or the usage tracker's pool of loggers (a connected room holds a pair of them,
// the lowest free pair: each new room gets the first one's as long as no pair is left behind).
TEST_F(ControllerService, RoomsRemovedUnderEverNewIdsLeaveNothingBehind) {
    auto &c = env.controller();
    logging::ScopedLogCapture log;
    std::string firstPair; // " pt category:N, mt category:M"
    for (int cycle = 0; cycle < 200; ++cycle) {
        const std::string room = "room-cycle-" + std::to_string(cycle);
        const size_t others = ObserversOf(room);
        log.Clear();
        ASSERT_TRUE(c.AddKaloRoomsService(room));
        c.GetKaloRoomsService(room)->GetStateMachine()->SetState(ConnectedToKR);
        const std::string added = "Add category pair for roomID:" + room;
        if (cycle == 0)
            for (const auto &line : log.Lines())
                if (const size_t at = line.text.find(added + " "); at != std::string::npos)
                    firstPair = line.text.substr(at + added.size());
        ASSERT_FALSE(firstPair.empty()) << LastLines(log);
        ASSERT_EQ(log.Count(added + firstPair), 1u) << "cycle " << cycle << LastLines(log);
        const std::weak_ptr<KRC::IKRCRoomService> helper = c.GetServiceHelper(room, "KRCPreMeetingHelper");
        ASSERT_TRUE(c.RemoveKaloRoomsService(room));
        c.HeartBeat();
        ASSERT_EQ(c.GetKaloRoomsService(room), nullptr) << "cycle " << cycle;
        ASSERT_TRUE(helper.expired()) << "the session is freed, cycle " << cycle;
        ASSERT_EQ(ObserversOf(room), others) << "cycle " << cycle;
        ASSERT_EQ(log.Count("Remove category pair for roomID:" + room + firstPair), 1u) << "cycle " << cycle;
    }
}

TEST_F(ControllerService, PairCyclesLeaveOneObserverEachAndFreeTheRetiredSessions) {
    auto &c = env.controller();
    auto *center = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room-c");
    const char *names[] = {"KRCStateMachineStateChanged", "nnProtoDataAfterParse", KRC::KRCChannel::kPreMeeting,
                           KRC::KRCChannel::kRoomSetting, KRC::KRCChannel::kHWIO,  "nnThirdPartyConnectionVerified"};
    ASSERT_TRUE(c.AddKaloRoomsService("room-c"));
    std::map<std::string, size_t> once;
    for (const char *name : names)
        once[name] = center->ObserverCount(name);
    EXPECT_EQ(once[KRC::KRCChannel::kHWIO], 1u);
    for (int cycle = 0; cycle < 100; ++cycle) {
        const std::weak_ptr<KRC::IKRCRoomService> removed = c.GetServiceHelper("room-c", "KRCPreMeetingHelper");
        ASSERT_FALSE(removed.expired());
        ASSERT_TRUE(c.RemoveKaloRoomsService("room-c"));
        ASSERT_TRUE(c.AddKaloRoomsService("room-c"));
        for (const char *name : names)
            ASSERT_EQ(center->ObserverCount(name), once[name]) << name << ", cycle " << cycle;
        c.HeartBeat();
        ASSERT_TRUE(removed.expired()) << "cycle " << cycle;
    }
}

// The heartbeat ticks the sessions of the registry as it stands at that heartbeat: rooms added since the last one
// (before and after the others in the registry's order) and the fresh session of a room added again give up their
// waits for the room on time; the retired session is not ticked.
TEST(ControllerTicks, EverySessionOfTheRegistryIsTickedAndNoRetiredOne) {
    Pmx::TestClock clock; // before the core: its waits follow this clock
    ControllerEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto &c = env.controller();
    logging::ScopedLogCapture log;
    // Each session named waits for the room's answer; 20 s later exactly those have given up.
    auto givesUp = [&](std::initializer_list<const char *> rooms) {
        for (const char *room : rooms)
            c.GetKaloRoomsService(room)->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
        log.Clear();
        clock.Advance(Pmx::TimeDelta::FromSeconds(19));
        c.HeartBeat();
        EXPECT_EQ(log.Count("no response "), 0u);
        clock.Advance(Pmx::TimeDelta::FromSeconds(1));
        c.HeartBeat();
        EXPECT_EQ(log.Count("no response "), rooms.size());
        c.HeartBeat();
        c.HeartBeat();
        EXPECT_EQ(log.Count("no response "), rooms.size()) << "each gave up once: its wait is gone";
    };
    ASSERT_TRUE(c.AddKaloRoomsService("room-t1"));
    c.HeartBeat();
    ASSERT_TRUE(c.AddKaloRoomsService("room-t0"));
    ASSERT_TRUE(c.AddKaloRoomsService("room-t2"));
    givesUp({"room-t0", "room-t1", "room-t2"});

    KRC::KRCKaloRoomsService *cleaned = c.GetKaloRoomsService("room-t1");
    ASSERT_TRUE(c.RemoveKaloRoomsService("room-t1"));
    cleaned->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
    ASSERT_TRUE(c.AddKaloRoomsService("room-t1"));
    ASSERT_NE(c.GetKaloRoomsService("room-t1"), cleaned);
    givesUp({"room-t1"});
}

// A session acts on the heartbeat its own times give, whatever the heartbeats before it found: a shorter wait begun
// behind a longer one, a clock set back, participant lists changed after idle heartbeats. The rooms before and after
// it in the registry's order are idle.
TEST(ControllerTicks, ASessionActsOnTheHeartbeatItsWaitsAndListsGive) {
    Pmx::TestClock clock;
    ControllerEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto &c = env.controller();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(c.AddKaloRoomsService("room-p0"));
    ASSERT_TRUE(c.AddKaloRoomsService("room-p9"));
    const auto ms = [](int64_t n) { return Pmx::TimeDelta::FromMilliseconds(n); };

    // Waits: a shorter one begun behind the connect's (45 s) is given up 20 s after it began, not with the connect;
    // a clock set back by a wait's limit makes it due at once.
    struct WaitCase {
        const char *what;
        bool secondWait;       // a shorter wait begins 10 s after the connect's
        bool setBack;          // the clock goes back behind the last wait's start (forward otherwise)
        int64_t limitSeconds;  // the limit of the wait given up, from the last wait's start
        KRC::KRCPtEvent given; // the wait given up
    } waits[] = {
        {"a shorter wait behind the connect's", true, false, 20, KRC::KRCPtEventStartMeeting},
        {"the clock set back by the wait's limit", false, true, 45, KRC::KRCPtEventConnectKR},
        {"a shorter wait, then the clock set back", true, true, 20, KRC::KRCPtEventStartMeeting},
    };
    int room = 0;
    for (const WaitCase &row : waits) {
        SCOPED_TRACE(row.what);
        const std::string id = "room-p" + std::to_string(++room);
        ASSERT_TRUE(c.AddKaloRoomsService(id));
        KRC::KRCKaloRoomsService *session = c.GetKaloRoomsService(id);
        session->WaitingPtResponse(KRC::KRCPtEventConnectKR);
        const Pmx::Time start = clock.Now();
        Pmx::Time last = start;
        clock.Advance(ms(1500));
        if (row.secondWait) {
            clock.Advance(ms(8500));
            session->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
            last = clock.Now();
            clock.Advance(ms(1500));
        }
        log.Clear();
        const Pmx::TimeDelta limit = Pmx::TimeDelta::FromSeconds(row.limitSeconds);
        if (row.setBack)
            clock.SetNow(last - limit + ms(1));
        else
            clock.Advance(last + limit - ms(1) - clock.Now());
        c.HeartBeat();
        EXPECT_EQ(log.Count("no response "), 0u) << "a millisecond short of the limit";
        if (row.setBack)
            clock.SetNow(last - limit);
        else
            clock.Advance(ms(1));
        c.HeartBeat();
        EXPECT_EQ(log.Count("no response "), 1u) << LastLines(log);
        c.HeartBeat();
        c.HeartBeat();
        EXPECT_EQ(log.Count("no response "), 1u) << "given up once: the wait is gone";
        clock.SetNow(start + Pmx::TimeDelta::FromMinutes(10)); // the next row from a clock ahead of this one
    }

    // Participant lists changed after idle heartbeats are announced on the session's every second heartbeat: the
    // 2nd, 4th, 6th ... after its first.
    for (const int changedAfter : {1, 4, 5, 8}) {
        SCOPED_TRACE(changedAfter);
        const std::string id = "room-p" + std::to_string(++room);
        ASSERT_TRUE(c.AddKaloRoomsService(id));
        int announced = 0;
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(id)->AddObserver(
            "kvoMeetingParticipantListChanged", &announced, [&announced](KRC::KRCNotification *) { ++announced; });
        for (int heartbeat = 1; heartbeat <= changedAfter; ++heartbeat)
            c.HeartBeat();
        c.GetKaloRoomsService(id)->GetRawMeetingContext()->MeetingParticipantList->TriggerKVO(0);
        const int due = changedAfter % 2 == 0 ? changedAfter + 2 : changedAfter + 1;
        for (int heartbeat = changedAfter + 1; heartbeat <= due; ++heartbeat) {
            c.HeartBeat();
            EXPECT_EQ(announced, heartbeat == due ? 1 : 0) << "heartbeat " << heartbeat;
        }
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(id)->RemoveObserver(&announced);
    }
}

namespace {

// Counts the room's answers to requests that only answer (the generic response).
struct CommonAnswers : KRC::IKRCPreMeetingHelperSink {
    int count = 0;
    void OnPtCommonResponse(const KRC::KRCRoomRes &) override { ++count; }
};

// Runs what it is given when the room tells its pre-meeting sinks that the connect ran out.
struct ConnectRanOut : KRC::IKRCPreMeetingHelperSink {
    std::function<void()> act;
    void OnKRConnectionConnect(int result, const Text &) override {
        if (result == -1 && act) act();
    }
};

} // namespace

// A room's tick may reach a sink that changes the registry: here the sink of one room, while that room gives its
// connect up, removes its own room and the next one and adds a room between them. The same heartbeat still ticks
// every other room once, the removed ones not, and what the sink removed is freed only at the next heartbeat.
TEST(ControllerTicks, ATickThatRemovesAndAddsRoomsLeavesTheRestOfTheHeartbeatWhole) {
    Pmx::TestClock clock;
    ControllerEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto &c = env.controller();
    const std::vector<std::string> rooms = {"room-w0", "room-w1", "room-w2", "room-w3", "room-w4", "room-w5"};
    for (const std::string &room : rooms) {
        ASSERT_TRUE(c.AddKaloRoomsService(room));
        c.GetKaloRoomsService(room)->WaitingPtResponse(KRC::KRCPtEventConnectKR);
    }
    auto sink = std::make_shared<ConnectRanOut>();
    sink->act = [&] {
        ASSERT_TRUE(c.RemoveKaloRoomsService("room-w2"));
        ASSERT_TRUE(c.RemoveKaloRoomsService("room-w3"));
        ASSERT_TRUE(c.AddKaloRoomsService("room-w2a"));
    };
    c.GetKaloRoomsService("room-w2")->GetPreMeetingHelper()->AddSink(sink);
    const std::weak_ptr<KRC::IKRCRoomService> removed[] = {c.GetServiceHelper("room-w2", "KRCPreMeetingHelper"),
                                                           c.GetServiceHelper("room-w3", "KRCPreMeetingHelper")};
    logging::ScopedLogCapture log;
    clock.SetNow(clock.Now() + Pmx::TimeDelta::FromSeconds(45)); // no heartbeat of the core's timer on the way
    c.HeartBeat();
    EXPECT_EQ(log.Count("no response "), 5u) << LastLines(log);
    EXPECT_EQ(c.GetKaloRoomsService("room-w2"), nullptr);
    EXPECT_EQ(c.GetKaloRoomsService("room-w3"), nullptr);
    EXPECT_NE(c.GetKaloRoomsService("room-w2a"), nullptr);
    for (const auto &session : removed)
        EXPECT_FALSE(session.expired()) << "freed under the sink's feet";
    c.HeartBeat();
    for (const auto &session : removed)
        EXPECT_TRUE(session.expired());
    c.HeartBeat();
    EXPECT_EQ(log.Count("no response "), 5u) << "each gave up once: its wait is gone";
}

// A thousand rooms added at once begin their waits in five groups a second apart: each group gives up on the
// heartbeat of its own time, none a millisecond early, all of a group together.
TEST(ControllerTicks, AThousandRoomsAddedAtOnceEachGiveUpTheirWaitsOnTime) {
    Pmx::TestClock clock;
    ControllerEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto &c = env.controller();
    constexpr int kRooms = 1000, kGroups = 5;
    const auto id = [](int i) { return "room-k" + std::to_string(i); };
    for (int i = 0; i < kRooms; ++i)
        ASSERT_TRUE(c.AddKaloRoomsService(id(i)));
    c.HeartBeat();
    const Pmx::Time start = clock.Now();
    const auto ms = [](int64_t n) { return Pmx::TimeDelta::FromMilliseconds(n); };
    for (int group = 0; group < kGroups; ++group) {
        if (group > 0) clock.Advance(ms(1000));
        for (int i = group; i < kRooms; i += kGroups)
            c.GetKaloRoomsService(id(i))->WaitingPtResponse(KRC::KRCPtEventStartMeeting);
    }
    logging::ScopedLogCapture log;
    const auto gaveUp = [&] { return log.Count("no response StartMeeting"); };
    for (int group = 0; group < kGroups; ++group) {
        SCOPED_TRACE(group);
        clock.Advance(start + Pmx::TimeDelta::FromSeconds(20 + group) - ms(1) - clock.Now());
        c.HeartBeat();
        EXPECT_EQ(gaveUp(), size_t(group * kRooms / kGroups)) << "a millisecond before the group's time";
        clock.Advance(ms(1));
        c.HeartBeat();
        EXPECT_EQ(gaveUp(), size_t((group + 1) * kRooms / kGroups));
    }
    c.HeartBeat();
    EXPECT_EQ(log.Count("no response "), size_t(kRooms)) << "each gave up once";
}

// The silent-link watch of rooms on direct links, on the controller's heartbeats: quiet rooms are each asked on the
// first whole second after they have been quiet 8 s, all of them on the same heartbeat and not a millisecond sooner,
// and a room that stops answering is lost 5 s after it was asked, while the rooms beside it keep their links.
TEST(ControllerTicks, QuietRoomsAreAskedAndASilentOneLostOnTheHeartbeatsTheirTimesGive) {
    Pmx::TestClock clock; // the watch follows this clock; the links keep real time
    const auto ms = [](int64_t n) { return Pmx::TimeDelta::FromMilliseconds(n); };
    clock.Advance(ms(400)); // the rooms are heard from between two whole seconds
    ControllerEnv env;
    ASSERT_TRUE(env.ok()) << env.error();
    auto &c = env.controller();
    logging::ScopedLogCapture log;
    std::vector<std::unique_ptr<roomsim::RoomSimulator>> rooms;
    std::vector<KRC::KRCKaloRoomsService *> sessions;
    std::vector<std::shared_ptr<CommonAnswers>> answers;
    for (int i = 0; i < 3; ++i) {
        roomsim::RoomSimOptions options;
        options.transport = roomsim::Transport::Tcp;
        options.roomId = "room-q" + std::to_string(i);
        rooms.push_back(std::make_unique<roomsim::RoomSimulator>(options));
        ASSERT_TRUE(rooms.back()->Start()) << rooms.back()->error();
        const roomsim::ConnectionInfo ci = rooms.back()->connectionInfo();
        ASSERT_TRUE(c.AddKaloRoomsService(options.roomId));
        KRC::KRCKaloRoomsService *session = c.GetKaloRoomsService(options.roomId);
        const krctest::RoomLink link = krctest::TcpLinkTo(ci);
        session->SetupKaloRoomConnection(3, link.info, link.encryption);
        ASSERT_EQ(
            dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper())->DoConnectWithKaloPresence(), 0);
        sessions.push_back(session);
        answers.push_back(std::make_shared<CommonAnswers>());
        session->GetPreMeetingHelper()->AddSink(answers.back());
        c.HeartBeat(); // the links come up between heartbeats, as they do in a running controller
    }
    const auto verified = [&](size_t i) { return sessions[i]->GetPreMeetingHelper()->IsConnectionVerified() != 0; };
    ASSERT_TRUE(krctest::RunUntil(
        [&] {
            for (size_t i = 0; i < rooms.size(); ++i)
                if (!verified(i) || rooms[i]->InitAnswers() == 0) return false;
            return true;
        },
        std::chrono::seconds(15)))
        << LastLines(log);
    krctest::RunFor(std::chrono::milliseconds(1000)); // what the handshakes set off is answered
    c.HeartBeat();
    // A request is made within the heartbeat that asks; each room's answer reaches its session's sinks.
    const auto made = [&] { return log.Count("making request - listMeeting "); };
    const auto answeredAll = [&](std::initializer_list<size_t> which, int n) {
        return krctest::RunUntil([&] {
            for (size_t i : which)
                if (answers[i]->count < n) return false;
            return true;
        });
    };
    std::vector<int> listed;
    for (const auto &room : rooms)
        listed.push_back(room->CountPtRequests(roomsim::pb::PTRequestProto::PT_LIST_MEETING));
    for (const auto &answer : answers)
        answer->count = 0;
    const size_t before = made();

    clock.Advance(ms(8599)); // quiet 8.6 s: past its time, before the round
    c.HeartBeat();
    EXPECT_EQ(made(), before) << "asked before its time";
    clock.Advance(ms(1));
    c.HeartBeat();
    c.HeartBeat(); // a room asked is not asked again while its answer is on the way
    EXPECT_EQ(made(), before + rooms.size()) << "every room on this heartbeat";
    ASSERT_TRUE(answeredAll({0, 1, 2}, 1)) << "the answers";
    for (size_t i = 0; i < rooms.size(); ++i)
        EXPECT_EQ(rooms[i]->CountPtRequests(roomsim::pb::PTRequestProto::PT_LIST_MEETING), listed[i] + 1)
            << "room " << i;

    // The middle room of the registry goes silent: nothing it sends leaves it any more, and its link stays open.
    rooms[1]->AddFault({roomsim::FaultKind::Drop, -1, -1, 0, 0});
    clock.Advance(ms(8000)); // heard from on a whole second: the next round is 8 s later
    c.HeartBeat();
    EXPECT_EQ(made(), before + 2 * rooms.size()) << "every room asked again";
    ASSERT_TRUE(answeredAll({0, 2}, 2)) << "the others' answers";
    clock.Advance(ms(4999));
    c.HeartBeat();
    EXPECT_TRUE(verified(1)) << "not lost before its time";
    clock.Advance(ms(1));
    c.HeartBeat();
    EXPECT_FALSE(verified(1));
    EXPECT_EQ(log.Count("nothing from the room for 13 seconds, nor an answer to the meeting list request"), 1u)
        << LastLines(log);
    EXPECT_TRUE(verified(0) && verified(2)) << "the rooms that answer keep their links";
}

// A room has its pair of telemetry loggers while it is connected to the room: rising to 4 (connected) or above
// takes a pair, falling below 4 gives it back, moves on either side of 4 change nothing; a change notification of
// another type is not a state change. Each pair taken is the first one of the pool: the one given back before.
TEST_F(ControllerService, ARoomHoldsItsLoggersOnlyWhileConnected) {
    auto &c = env.controller();
    ASSERT_TRUE(c.AddKaloRoomsService("room-t"));
    auto post = [](KRCState from, KRCState to) {
        KRC::KRCKVONotification<KRCState> change("KRCStateMachineStateChanged");
        change.SetOldValue(from);
        change.SetNewValue(to);
        KRC::PostOnRoomCenter("room-t", &change);
    };
    logging::ScopedLogCapture log;
    const std::string added = "Add category pair for roomID:room-t";
    const std::string removed = "Remove category pair for roomID:room-t";
    auto holds = [&] { return log.Count(added) == log.Count(removed) + 1; };
    const struct {
        int from, to;
        bool holds;
    } steps[] = {{0, 3, false}, {3, 4, true},  {4, 6, true}, {6, 5, true}, {5, 4, true},
                 {4, 2, false}, {2, 1, false}, {0, 6, true}, {6, 0, false}};
    for (const auto &step : steps) {
        post(static_cast<KRCState>(step.from), static_cast<KRCState>(step.to));
        EXPECT_EQ(holds(), step.holds) << step.from << " -> " << step.to << LastLines(log);
    }
    EXPECT_EQ(log.Count(added), 2u);
    EXPECT_EQ(log.Count(added + " pt category:101, mt category:102"), 2u) << "the pair given back is taken again";
    EXPECT_EQ(log.Count(removed + " pt category:101, mt category:102"), 2u);
    KRC::KRCKVONotification<int> notAState("KRCStateMachineStateChanged");
    notAState.SetOldValue(3);
    notAState.SetNewValue(4);
    KRC::PostOnRoomCenter("room-t", &notAState);
    EXPECT_EQ(log.Count(added), 2u);
}

TEST_F(ControllerService, RoomNamesComeFromTheDatabaseAndRoomUpdatesAreStored) {
    auto &c = env.controller();
    ASSERT_TRUE(c.ThirdParty_AddRoomInfo("room-n"));
    ASSERT_TRUE(c.ThirdParty_SaveRoomName("room-n", "Board Room", "BR"));
    ASSERT_TRUE(c.AddKaloRoomsService("room-n"));
    auto settings = c.GetRoomSettings("room-n");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->roomName.str(), "Board Room");
    EXPECT_EQ(settings->shortName.str(), "BR");
    // The session's own room settings have them as well, and its meeting-list helper schedules under the short one.
    EXPECT_EQ(c.GetKaloRoomsService("room-n")->GetRoomSettings().roomName.str(), "Board Room");
    EXPECT_EQ(c.GetKaloRoomsService("room-n")->GetMeetingListHelper()->GetScheduleLocation().str(), "BR");

    // The room renames itself in what it tells its third-party controller: the names are stored, and the
    // settings record hands out the whole of what the room told, not only its names.
    KRC::KRCKaloRoomsService *session = c.GetKaloRoomsService("room-n");
    session->SetupKaloRoomConnection(3, KRC::KRCRoomConnectionInfo());
    KRC::KRCRoomInfoForPairedController told;
    told.roomName = "Blue Room";
    told.shortName = "BLR";
    told.PMI = "5550001234";
    told.kaloJid = "blue@kalo.example";
    told.isPMIDisabled = 1;
    told.userType = 2;
    told.hidePresenceInternalContacts = 1;
    told.homeMenusOrder = {static_cast<KRC::KRCHomeMenuType>(3), static_cast<KRC::KRCHomeMenuType>(1)};
    told.krInterOperabilityInfos.resize(1);
    told.krInterOperabilityInfos[0].meetingType = TX_webservice::RemoteControlMeetingTypeTeams;
    session->OnUpdateRoomInfoForThirdPartyKRC(told);
    Text name, shortName;
    ASSERT_TRUE(c.ThirdParty_ReadRoomName("room-n", name, shortName));
    EXPECT_EQ(name.str(), "Blue Room");
    EXPECT_EQ(shortName.str(), "BLR");
    settings = c.GetRoomSettings("room-n");
    ASSERT_TRUE(settings.has_value());
    std::ostringstream got, expected;
    got << settings.Get();
    expected << told;
    EXPECT_EQ(got.str(), expected.str());
    EXPECT_EQ(settings->PMI.str(), "5550001234");
    EXPECT_EQ(settings->kaloJid.str(), "blue@kalo.example");
    EXPECT_EQ(settings->userType, 2);
    EXPECT_EQ(settings->hidePresenceInternalContacts, 1);
    EXPECT_EQ(settings->homeMenusOrder.size(), 2u);
    ASSERT_EQ(settings->krInterOperabilityInfos.size(), 1u);
    EXPECT_FALSE(c.GetRoomSettings("room-unknown").has_value());
}

TEST_F(ControllerService, ReloadReturnsTheStoredRoomsAndARestartRegistersThem) {
    auto &c = env.controller();
    for (const char *room : {"room-1", "room-2"})
        ASSERT_TRUE(c.ThirdParty_AddRoomInfo(room));
    const std::string deviceID = c.ThirdParty_GetDeviceID().str();
    EXPECT_EQ(deviceID.size(), 36u);
    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, (std::vector<std::string>{"room-1", "room-2"}));
    EXPECT_NE(env.controller().GetKaloRoomsService("room-2"), nullptr);
    EXPECT_EQ(env.controller().ThirdParty_GetDeviceID().str(), deviceID) << "the device ID is created once";
    EXPECT_EQ(env.controller().GetDeviceInfo().sdk_version.str(), "6.5.0 (812)");
    EXPECT_EQ(env.controller().GetDeviceInfo().manufacturer.str(), "Acme");
}

// A page that says there is more asks for the next one, and only the last page (or an error) answers the sink: when
// the next page cannot be asked for, the sink hears nothing of this listing and the gathered rooms wait for the next.
TEST_F(ControllerService, AListingWhoseNextPageCannotBeAskedForEndsWithWhatItRead) {
    auto &c = env.controller();
    env.web().api()->SetWebDomain(""); // no request is accepted without a web domain
    KRC::KRCOpenAPIRoomInfo room;
    room.roomId = "room-p1";
    logging::ScopedLogCapture log;
    c.OnOpenAPIListKaloRoomsDone(0, 30, "page-2", {room});
    EXPECT_TRUE(log.Contains("OnOpenAPIListKaloRoomsDone, requesting next page..."));
    ASSERT_EQ(env.oauthSink->lists.size(), 1u) << "the sink is not left waiting";
    EXPECT_EQ(env.oauthSink->lists[0].result, 5002);
    ASSERT_EQ(env.oauthSink->lists[0].rooms.size(), 1u) << "the rooms read so far go with it";
    EXPECT_EQ(env.oauthSink->lists[0].rooms[0].roomId.str(), "room-p1");
}

namespace {

// The vtable slot a pointer to a virtual member names (the Itanium C++ ABI: one plus the slot's byte offset).
template <typename Member> size_t SlotOf(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(uintptr_t));
    uintptr_t raw = 0;
    std::memcpy(&raw, &member, sizeof raw);
    return (raw - 1) / sizeof(void *);
}

} // namespace

// A caller built against the interface reaches each operation by its slot: 0 and 1 the destructors, 2 the heartbeat,
// then the controller's operations in their order, the settings face among them.
TEST(ControllerInterface, EveryOperationKeepsItsSlot) {
    using I = KRC::IKRCThirdPartyControllerService;
    const std::pair<const char *, size_t> slots[] = {
        {"HeartBeat", SlotOf(&I::HeartBeat)},
        {"RegisterOAuthSink", SlotOf(&I::RegisterOAuthSink)},
        {"RegisterThirdPartySink", SlotOf(&I::RegisterThirdPartySink)},
        {"InitializeDB", SlotOf(&I::InitializeDB)},
        {"InitializeDeviceInfo", SlotOf(&I::InitializeDeviceInfo)},
        {"GetThirdSettingsAPI", SlotOf(&I::GetThirdSettingsAPI)},
        {"GetThirdRoomListTableAPI", SlotOf(&I::GetThirdRoomListTableAPI)},
        {"ReloadKaloRoomsServices", SlotOf(&I::ReloadKaloRoomsServices)},
        {"GetServiceHelper", SlotOf(&I::GetServiceHelper)},
        {"GetPreMeetingContext", SlotOf(&I::GetPreMeetingContext)},
        {"GetMeetingContext", SlotOf(&I::GetMeetingContext)},
        {"GetRoomSettings", SlotOf(&I::GetRoomSettings)},
        {"OAuth_ListKaloRooms", SlotOf(&I::OAuth_ListKaloRooms)},
        {"OAuth_PairRoomOverLAN", SlotOf(&I::OAuth_PairRoomOverLAN)},
        {"OAuth_PairRoomOverWAN", SlotOf(&I::OAuth_PairRoomOverWAN)},
        {"ThirdParty_TrackingEvent", SlotOf(&I::ThirdParty_TrackingEvent)},
        {"ThirdParty_PairRoom", SlotOf(&I::ThirdParty_PairRoom)},
        {"ThirdParty_UnpairRoom", SlotOf(&I::ThirdParty_UnpairRoom)},
        {"ThirdParty_RetryToPairRoom", SlotOf(&I::ThirdParty_RetryToPairRoom)},
        {"ThirdParty_CanRoomRetryToPair", SlotOf(&I::ThirdParty_CanRoomRetryToPair)},
        {"ThirdParty_GetDeviceID", SlotOf(&I::ThirdParty_GetDeviceID)},
        {"AddKaloRoomsService", SlotOf(&I::AddKaloRoomsService)},
        {"RemoveKaloRoomsService", SlotOf(&I::RemoveKaloRoomsService)},
        {"SetProxyInfo", SlotOf(&I::SetProxyInfo)},
        {"RefreshProxyInfo", SlotOf(&I::RefreshProxyInfo)},
        {"IsInMeeting", SlotOf(&I::IsInMeeting)},
    };
    for (size_t i = 0; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i].second, i + 2) << slots[i].first;
}
