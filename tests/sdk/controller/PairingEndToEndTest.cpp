// The pairing roads end to end: the fake web trades the activation code for tokens and tells the
// way to the room, or lists the account's rooms and gives a room's LAN or WAN connection; the
// simulated room is then reached over TCP, TLS or MQTT and verifies and initialises the link.
// Then: a restart reconnects from the database, unpairing undoes everything, refusals leave
// nothing behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <httplib.h>
#include <json/json.h>
#include <pmx/Logging.h>

#include "Calendar/Core/CalendarPageChains.h"
#include "ControllerTestEnv.h"
#include "HeapUse.h"
#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCNonceGuard.h"
#include "KRService/KRCPreMeetingService.h"
#include "PairingFixture.h"
#include "Parser/KRCRoomMessage.h"
#include "RequireFixture.h"
#include "Request/KRCRequestRoomSetting.h"
#include "RoomSimulator.h"
#include "Util/KRCEventKey.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCPreMeetingStateRecords.h"
#include "Util/KRCStateMachine.h"
#include "WebService/OpenAPIRequests.h"

namespace KRC {
// The session's replay guard as a test sees it: its key's life lowered so that a key is spent within a test, and
// what it took under the key in use.
struct KRCKaloRoomsServiceTestProbe {
    static void BoundKeyLife(KRCKaloRoomsService &session, uint64_t frames) {
        session.m_nonceGuard = KRCNonceGuard(KRCNonceGuard::kDefaultWindow, frames);
    }
    static const KRCNonceGuard &Guard(const KRCKaloRoomsService &session) { return session.m_nonceGuard; }
};
} // namespace KRC

using namespace controllertest;
using Text = Pmx::CStringT<char>;

namespace {

class ByActivationCode : public Pairing, public ::testing::WithParamInterface<roomsim::Transport> {};
// The WAN road through either broker, the room's client and the controller's on the same one.
class OverWan : public Pairing, public ::testing::WithParamInterface<kwebtest::BrokerKind> {};

} // namespace

TEST_P(ByActivationCode, ReachesTheConnectedRoomAndReportsTheDevice) {
    ASSERT_TRUE(StartRoom(GetParam())) << error;
    logging::ScopedLogCapture log;
    auto &c = env.controller();
    ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
    ASSERT_TRUE(c.ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected() && DeviceReports() > 0; })) << error;

    EXPECT_TRUE(env.thirdPartySink->pairResults.empty()) << "a started connection is not reported";
    EXPECT_TRUE(TokenStored());
    EXPECT_EQ(Session()->GetConnectionType(), 3);
    // The device report names the room and carries the sink's identity.
    const auto report = env.web().web().RequestsTo(fakeweb::path::kDeviceUpdate).front();
    EXPECT_NE(report.body.find(kRoom), std::string::npos);
    EXPECT_NE(report.body.find("Acme"), std::string::npos);
    // ... with the access token the pairing brought.
    const auto kak = report.cookies.find("kak");
    ASSERT_NE(kak, report.cookies.end());
    EXPECT_TRUE(env.web().web().IsIssued(kak->second));
    ExpectCleanLink();

    EXPECT_FALSE(env.web().LogShowsIssuedToken(log));
    EXPECT_FALSE(log.Contains(env.web().web().ActivationCode()));
    // Nor is any token in clear in the controller's files (database, its journal, the key).
    EXPECT_TRUE(std::filesystem::exists(env.dir() + "/third_krc_data.db"));
    for (const auto &file : std::filesystem::recursive_directory_iterator(env.dir())) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::string &token : env.web().web().IssuedTokens()) {
            const size_t dot = token.find('.');
            const std::string payload = token.substr(dot + 1, token.find('.', dot + 1) - dot - 1);
            EXPECT_EQ(bytes.find(payload), std::string::npos) << file.path();
        }
    }
    EXPECT_FALSE(log.Contains(sim->connectionInfo().publicKey.substr(0, 40)));
    EXPECT_FALSE(log.Contains(sim->connectionInfo().roomToken));
}

INSTANTIATE_TEST_SUITE_P(Transports, ByActivationCode,
                         ::testing::Values(roomsim::Transport::Tcp, roomsim::Transport::Tls),
                         [](const ::testing::TestParamInfo<roomsim::Transport> &info) {
                             return info.param == roomsim::Transport::Tcp ? "Tcp" : "Tls";
                         });

INSTANTIATE_TEST_SUITE_P(Brokers, OverWan,
                         ::testing::Values(kwebtest::BrokerKind::Mosquitto, kwebtest::BrokerKind::Ejabberd),
                         [](const ::testing::TestParamInfo<kwebtest::BrokerKind> &info) {
                             return info.param == kwebtest::BrokerKind::Ejabberd ? "Ejabberd" : "Mosquitto";
                         });

TEST_P(OverWan, OAuthListsTheRoomsThenPairsOverWanThroughTheBroker) {
    if (!StartRoom(roomsim::Transport::Mqtt, GetParam())) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
        FAIL() << error;
    }
    auto &c = env.controller();
    const std::string oauth = env.web().web().IssueToken("oauth", 3600);
    ASSERT_TRUE(c.OAuth_ListKaloRooms(oauth, 10));
    ASSERT_TRUE(Wait([&] { return !env.oauthSink->lists.empty(); }));
    ASSERT_EQ(env.oauthSink->lists[0].result, 0);
    ASSERT_EQ(env.oauthSink->lists[0].rooms.size(), 1u);
    EXPECT_EQ(env.oauthSink->lists[0].rooms[0].roomId.str(), kRoom);
    EXPECT_NE(env.web().web().RequestsTo(fakeweb::path::kOpenApiRooms).at(0).query.find("page_size=30"),
              std::string::npos);

    ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
    ASSERT_TRUE(c.OAuth_PairRoomOverWAN(oauth, kRoom));
    ASSERT_TRUE(Wait([&] { return Connected(); })) << error;
    ASSERT_EQ(env.oauthSink->wan.size(), 1u);
    EXPECT_EQ(env.oauthSink->wan[0].second, 0);
    EXPECT_TRUE(Session()->GetConnectionInfo().krAddress.empty());
    EXPECT_TRUE(Session()->IsUsingMQTTConnection());
    ExpectCleanLink();
    EXPECT_FALSE(TokenStored()) << "nothing of the OAuth road is stored";
}

TEST_F(Pairing, OAuthOverLanAnswersEachRefusalWithItsCode) {
    auto &c = env.controller();
    const std::string oauth = env.web().web().IssueToken("oauth", 3600);
    fakeweb::FakeRoom room;
    room.id = kRoom;
    struct Case {
        const char *what;
        bool registered;
        bool supports;
        std::string publicKey;
        int expected;
    };
    const Case cases[] = {
        {"no room session", false, true, "cHVibGljLWtleQ", -1},
        {"no third-party support", true, false, "cHVibGljLWtleQ", -2},
        {"a room key that does not decode", true, true, "%%%", -3},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (k.registered) c.AddKaloRoomsService(kRoom);
        room.supportsThirdParty = k.supports;
        room.publicKey = k.publicKey;
        env.web().web().SetRooms({room});
        env.oauthSink->lan.clear();
        ASSERT_TRUE(c.OAuth_PairRoomOverLAN(oauth, kRoom));
        ASSERT_TRUE(Wait([&] { return !env.oauthSink->lan.empty(); }));
        EXPECT_EQ(env.oauthSink->lan[0].second, k.expected);
    }
}

TEST_F(Pairing, ARestartReconnectsTheRoomFromTheDatabase) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    ASSERT_TRUE(env.controller().AddKaloRoomsService(kRoom));
    ASSERT_TRUE(env.controller().ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected(); }));
    ASSERT_TRUE(TokenStored());

    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, std::vector<std::string>{kRoom});
    ASSERT_NE(Session(), nullptr);
    EXPECT_EQ(Session()->GetStateMachine()->GetState(), Start);

    const int linksBefore = sim->LinksSeen();
    EXPECT_TRUE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom));
    ASSERT_TRUE(env.controller().ThirdParty_RetryToPairRoom(kRoom));
    ASSERT_TRUE(Wait([&] { return Connected() && sim->LinksSeen() > linksBefore; }));
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    // The retry presented the refresh token read back from the file.
    const auto refreshes = env.web().web().RequestsTo(fakeweb::path::kAccessRefresh);
    ASSERT_EQ(refreshes.size(), 1u);
    const auto presented = refreshes[0].headers.find("rfs-kak");
    ASSERT_NE(presented, refreshes[0].headers.end());
    EXPECT_TRUE(env.web().web().IsIssued(presented->second));
    // The retry is over: a later access-token refresh renews the token and asks for no connection again.
    const size_t infos = env.web().web().RequestsTo(fakeweb::path::kConnectionInfo).size();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(env.controller().RefreshNwsKak(kRoom));
    ASSERT_TRUE(Wait([&] { return log.Contains("::KRCSDKForThirdParty_OnRefreshNwsAccessKak] result:0,"); }));
    ASSERT_TRUE(env.web().Barrier());
    EXPECT_EQ(env.web().web().RequestsTo(fakeweb::path::kConnectionInfo).size(), infos);
    EXPECT_EQ(sim->LinksSeen(), linksBefore + 1);
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    ExpectCleanLink();
}

namespace {
// The closes of a session's link and the room's answers it handled.
struct LinkSink : KRC::IKRCPreMeetingHelperSink {
    void OnKRConnectionCloseWithReason(int reason) override { closes.push_back(reason); }
    void OnPtCommonResponse(const KRC::KRCRoomRes &res) override { answers.push_back(res.command); }
    size_t Answers(int command) const { return size_t(std::count(answers.begin(), answers.end(), command)); }
    std::vector<int> closes, answers;
};

// A paired room's session watched link by link: the key it runs under, the cover-screen notices it handled, and
// room frames recorded on the way, to be sent again on a later link.
class KeyPerLink : public Pairing {
protected:
    using Probe = KRC::KRCKaloRoomsServiceTestProbe;
    static constexpr size_t kKeyLife = 48; // frames a key opens here, well above one handshake's
    static constexpr int kSignIn = KRC::KRCPtEventPassLoginCredential; // what a deploy code is sent as

    void TearDown() override {
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        Pairing::TearDown();
    }
    // The room's session, added and watched before it is paired; its key's life bounded to kKeyLife frames unless
    // the test runs it as the product does.
    void Watch(bool boundKeyLife = true) {
        ASSERT_TRUE(env.controller().AddKaloRoomsService(kRoom));
        session = Session();
        if (boundKeyLife) Probe::BoundKeyLife(*session, kKeyLife);
        session->GetPreMeetingHelper()->AddSink(link);
        // Held with the observer, which may outlive a test that stopped early.
        auto seen = covers;
        session->GetNotificationCenter()->AddObserver(
            KRC::KRCChannel::kPreMeeting, this, [seen](KRC::KRCNotification *n) {
                const KRC::KRCMessage *m = KRC::RoomMessageFrom(n);
                if (!m || m->eventName != kCover) return;
                if (const auto *info = KRC::RoomMessagePayload<KRC::KRCCoverScreenInfo>(m))
                    seen->push_back(info->isShow);
            });
    }
    const KRC::KRCNonceGuard &Guard() const { return Probe::Guard(*session); }
    // The key of the link now: the last one the room learned.
    std::string Key() const {
        const std::vector<std::string> keys = sim->SessionKeys();
        EXPECT_FALSE(keys.empty()) << "the room learned no key";
        return keys.empty() ? std::string() : keys.back();
    }
    std::string Why() const {
        return "guard " + std::to_string(Guard().Taken()) + "/" + std::to_string(Guard().KeyLife()) + ", holding " +
               std::to_string(Guard().Held());
    }
    size_t Covers() const { return covers->size(); }
    // The room over its own broker, watched (Watch) and paired over the WAN with the token oauth, which is kept for
    // pairing again.
    void PairOverTheBroker(bool boundKeyLife) {
        if (!StartRoom(roomsim::Transport::Mqtt)) {
            KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
            FAIL() << error;
        }
        oauth = env.web().web().IssueToken("oauth", 3600);
        ASSERT_NO_FATAL_FAILURE(Watch(boundKeyLife));
        ASSERT_TRUE(env.controller().OAuth_PairRoomOverWAN(oauth, kRoom));
        ASSERT_TRUE(Wait([&] { return Connected(); })) << error;
    }
    void Push(bool show) {
        roomsim::pb::PTNotificationProto cover;
        cover.set_type(roomsim::pb::PTRequestProto::PT_COVER_SCREEN);
        cover.mutable_cover_screen()->set_is_show(show);
        sim->PushPtNotification(cover);
    }
    // A room frame under the link's key, handled once and recorded on the way.
    void Record() {
        const size_t before = Covers();
        Push(true);
        ASSERT_TRUE(Wait([&] { return Covers() == before + 1; })) << Why();
        std::string frame;
        for (const auto &f : sim->Frames())
            if (f.direction == roomsim::Direction::Out &&
                f.IsPtNotification(roomsim::pb::PTRequestProto::PT_COVER_SCREEN))
                frame = f.wire;
        roomsim::pb::KaloPresenceMessage wire;
        ASSERT_TRUE(wire.ParseFromString(frame));
        ASSERT_EQ(wire.encrypted_message().algorithm(), roomsim::pb::EncryptedMessage::AES_GCM);
        recorded.push_back(frame);
    }
    // On a new link: its key is none of the earlier ones, and every recorded frame sent again, then a fresh one,
    // leaves the fresh one the only one handled.
    void ExpectNewKeyAndNoOldFrameTaken() {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), Key()), 0) << "a key came back";
        keys.push_back(Key());
        EXPECT_LT(Guard().Taken(), kKeyLife / 2) << "the new key starts with an empty guard: " << Why();
        const size_t handled = Covers();
        for (const std::string &old : recorded)
            sim->SendRawMessage(old);
        Push(false);
        ASSERT_TRUE(Wait([&] { return Covers() > handled; })) << Why();
        EXPECT_EQ(Covers(), handled + 1) << "a frame of an earlier key was taken";
        EXPECT_FALSE(covers->back());
    }

    static constexpr const char *kCover = KRC::KRCEventKey(KRC::KRCPtEventCoverScreen).name;
    KRC::KRCKaloRoomsService *session = nullptr;
    std::shared_ptr<LinkSink> link = std::make_shared<LinkSink>();
    std::shared_ptr<std::vector<bool>> covers = std::make_shared<std::vector<bool>>();
    std::vector<std::string> keys, recorded; // the keys so far; room frames, one under each earlier key
    std::string oauth;                       // the token of PairOverTheBroker's pairing
};
} // namespace

// A paired room's link ends four ways: the room closes it, the room restarts, the controller closes it, or its
// key has opened as many frames as a key may (bounded low here). Each time the controller pairs again from its
// stored token, and each new link runs under a key of its own: no key comes back, and a room frame recorded
// under any earlier key, sent again on the new link, is not taken. The spent key ends its link once, and the room
// stays paired and answers on the next link; the frame that found the key spent is not handled.
TEST_F(KeyPerLink, EveryLinkHasAKeyOfItsOwnAndNoFrameOfAnEarlierKeyIsTaken) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    logging::ScopedLogCapture log;
    auto &c = env.controller();
    Watch();
    const char *spentLine = "the link's key has opened";
    ASSERT_TRUE(c.ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected(); })) << error;
    ASSERT_EQ(Session(), session);
    keys.push_back(Key());

    const struct {
        const char *what;
        std::function<void()> drop;
    } drops[] = {
        {"the room closes the link", [&] { sim->CloseLinks(); }},
        {"the key is spent",
         [&] {
             // Fresh frames until the key has opened all it may; then the caller asks the room something, and
             // two more frames follow the room's answer: none is handled (the caller hears no answer), and the link
             // is closed for them once.
             for (size_t i = 0; Guard().Taken() < Guard().KeyLife() && i < kKeyLife; ++i) {
                 const size_t handled = Covers();
                 Push(i % 2 == 0);
                 ASSERT_TRUE(Wait([&] { return Covers() > handled; })) << Why();
             }
             ASSERT_EQ(Guard().Taken(), Guard().KeyLife());
             const size_t handled = Covers(), closed = link->closes.size(), answered = link->Answers(kSignIn);
             ASSERT_TRUE(Connected());
             const int asked = sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL);
             ASSERT_TRUE(session->GetPreMeetingHelper()->SendDeployCode("deploy-code-1"));
             // The room has answered and sent both frames before the session reads again: all three wait in
             // the link together.
             ASSERT_TRUE(sim->WaitFor([&] {
                 return sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL) == asked + 1;
             }));
             for (int i = 0; i < 2; ++i)
                 Push(true);
             ASSERT_TRUE(Wait([&] { return !Connected() && sim->OpenLinks() == 0; })) << Why();
             EXPECT_EQ(Covers(), handled) << "a frame past the key's life is not handled";
             EXPECT_EQ(link->Answers(kSignIn), answered) << "an answer under the spent key reached the caller";
             EXPECT_EQ(link->closes.size(), closed + 1) << "the spent key ends its link once";
             EXPECT_EQ(log.Count(spentLine), 1u);
         }},
        {"the room restarts", [&] { ASSERT_TRUE(sim->Restart()) << sim->error(); }},
        {"the controller closes the link", [&] { session->GetPreMeetingHelper()->CloseConnectionWithKaloPresence(); }},
    };
    for (const auto &d : drops) {
        SCOPED_TRACE(d.what);
        Record();
        if (HasFatalFailure()) return;
        d.drop();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Wait([&] { return !Connected(); }));
        const int inits = sim->InitAnswers();
        ASSERT_TRUE(c.ThirdParty_RetryToPairRoom(kRoom));
        ASSERT_TRUE(Wait([&] { return Connected() && sim->InitAnswers() > inits; })) << Why();
        EXPECT_EQ(Session(), session);
        ExpectNewKeyAndNoOldFrameTaken();
        if (HasFatalFailure()) return;
    }
    // The room answers the caller on the last link.
    const size_t answered = link->Answers(kSignIn);
    ASSERT_TRUE(session->GetPreMeetingHelper()->SendDeployCode("deploy-code-2"));
    ASSERT_TRUE(Wait([&] { return link->Answers(kSignIn) == answered + 1; })) << Why();
    EXPECT_TRUE(TokenStored()) << "the room stays paired";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty()) << "no pairing was reported failed";
    EXPECT_TRUE(env.thirdPartySink->unpaired.empty());
    EXPECT_EQ(log.Count(spentLine), 1u);
    EXPECT_EQ(log.Count("replayed encrypted message dropped"), 0u) << "an earlier key's frame does not even open";
    ExpectCleanLink();
}

// A room on one link for 10^5 frames, as a busy room is for days: the link stays up (no close, no second link),
// every frame is handled, and the guard holds what its window holds from its first 4,096 frames on. Then the room
// sends again frames of the last few thousand: none is handled, the link stays up, one line is logged for them, and
// the room's next fresh frame is handled.
TEST_F(KeyPerLink, ALongLinkStaysUpAndRefusesAReplayWithinItsWindow) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    logging::ScopedLogCapture log;
    Watch(false);
    ASSERT_TRUE(env.controller().ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected(); })) << error;
    const int links = sim->LinksSeen();
    const size_t closes = link->closes.size();
    constexpr size_t kFrames = 100000, kBatch = 500;
    const size_t window = KRC::KRCNonceGuard::kDefaultWindow;
    // Room frames recorded on the way: the last one, one some 500 frames back, one some 4,000 back (the room's own
    // answers meanwhile count in the window too, a few of them).
    std::vector<std::string> replays;
    auto lastCover = [&](bool first) {
        std::string frame;
        for (const auto &f : sim->Frames())
            if (f.direction == roomsim::Direction::Out &&
                f.IsPtNotification(roomsim::pb::PTRequestProto::PT_COVER_SCREEN)) {
                frame = f.wire;
                if (first) break;
            }
        return frame;
    };
    size_t full = 0;
    for (size_t sent = 0; sent < kFrames; sent += kBatch) {
        sim->ClearRecords(); // the room's records of a hundred thousand frames are not what is measured
        const size_t handled = Covers();
        for (size_t i = 0; i < kBatch; ++i)
            Push(i % 2 == 0);
        ASSERT_TRUE(Wait([&] { return Covers() == handled + kBatch; })) << sent << ": " << Why();
        if (sent + kBatch == kFrames - 3500) replays.push_back(lastCover(true));
        if (full == 0 && Guard().Held() == window) full = Guard().HeldBytes();
        if (full != 0) ASSERT_EQ(Guard().HeldBytes(), full) << sent << ": the guard's memory grows with the link";
        ASSERT_TRUE(Connected()) << sent;
    }
    replays.push_back(lastCover(true));
    replays.push_back(lastCover(false));
    EXPECT_GE(Guard().Taken(), kFrames);
    EXPECT_EQ(Guard().Held(), window);
    EXPECT_LE(full, size_t(44) * 1024);
    EXPECT_EQ(sim->LinksSeen(), links) << "the room was linked again";
    EXPECT_EQ(link->closes.size(), closes) << "the link was closed";

    const size_t handled = Covers();
    for (const std::string &old : replays) {
        ASSERT_FALSE(old.empty());
        sim->SendRawMessage(old);
    }
    Push(false);
    ASSERT_TRUE(Wait([&] { return Covers() > handled; })) << Why();
    EXPECT_EQ(Covers(), handled + 1) << "a replayed frame was handled";
    EXPECT_EQ(log.Count("replayed encrypted message dropped"), 1u) << "one line for the replays of a link";
    EXPECT_EQ(log.Count("the link's key has opened"), 0u);
    EXPECT_TRUE(Connected());
    EXPECT_EQ(sim->LinksSeen(), links);
    EXPECT_EQ(link->closes.size(), closes);
    EXPECT_EQ(Guard().HeldBytes(), full);
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty()) << "no pairing was reported failed";
}

// Over the broker: the broker goes away under a paired room's link for longer than the controller takes its session
// up again, and once it is back the controller pairs over the WAN again. The new link runs under a new key and takes
// no frame recorded under the old one.
TEST_F(KeyPerLink, ABrokerAwayPastTheWindowAndAnotherWanPairingRunUnderANewKey) {
    KRC_START_FIXTURE(PairOverTheBroker(true));
    auto &c = env.controller();
    keys.push_back(Key());
    Record();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sim->StopBroker());
    ASSERT_TRUE(krctest::RunUntil([&] { return !Connected(); }, std::chrono::seconds(35)));
    ASSERT_TRUE(sim->StartBrokerAgain()) << sim->error();
    const int inits = sim->InitAnswers();
    ASSERT_TRUE(c.OAuth_PairRoomOverWAN(oauth, kRoom));
    ASSERT_TRUE(Wait([&] { return Connected() && sim->InitAnswers() > inits; })) << Why();
    ExpectNewKeyAndNoOldFrameTaken();
    ExpectCleanLink();
}

// Over the broker, which freezes (SIGSTOP: its connections stay open, nothing answers) under a paired room's link. The
// controller gives the silent connection up and takes its session up again as after a connection lost: the broker
// answering again within the window, the link is kept and goes on both ways (not paired again, not closed, never out
// of its connected state); frozen past the window, the link is closed as when the broker connection is lost, and the
// room is paired again over the WAN once the broker answers.
TEST_F(KeyPerLink, AFrozenBrokerAnsweringAgainWithinTheWindowKeepsTheLinkAndPastItEndsIt) {
    KRC_START_FIXTURE(PairOverTheBroker(false));
    auto &c = env.controller();
    ASSERT_NO_FATAL_FAILURE(Record());
    const auto controllerInfos = [&] { return sim->CountPtRequests(roomsim::pb::PTRequestProto::PT_CONTROLLER_INFO); };
    struct Thaw {
        roomsim::RoomSimulator &room;
        ~Thaw() { room.ThawBroker(); }
    } thaw{*sim};

    // Frozen until the controller gives the connection up, and 2 s more.
    {
        const int inits = sim->InitAnswers(), sessions = sim->MqttSessions();
        const size_t closes = link->closes.size();
        logging::ScopedLogCapture log;
        const auto frozen = std::chrono::steady_clock::now();
        ASSERT_TRUE(sim->FreezeBroker());
        bool left = false; // the link left its connected state
        const auto watch = [&](const std::function<bool()> &pred, std::chrono::seconds timeout) {
            return krctest::RunUntil(
                [&] {
                    left = left || !Connected();
                    return pred();
                },
                timeout);
        };
        ASSERT_TRUE(watch([&] { return log.Contains("the broker connection was lost without a word, result = 19"); },
                          std::chrono::seconds(25)))
            << "the silent broker was not given up";
        const double givenUp = std::chrono::duration<double>(std::chrono::steady_clock::now() - frozen).count();
        watch([] { return false; }, std::chrono::seconds(2));
        ASSERT_TRUE(sim->ThawBroker());
        ASSERT_TRUE(watch([&] { return log.Contains("broker session taken up again in"); }, std::chrono::seconds(20)))
            << "the session was not taken up again";
        EXPECT_GT(sim->MqttSessions(), sessions) << "the room's client gave its own silent connection up too";
        const int asked = controllerInfos();
        ASSERT_TRUE(KRC::KRCRequestRoomSetting(Session()).ReportControllerBatteryLevel(1.0f, 1, -1));
        ASSERT_TRUE(watch([&] { return controllerInfos() > asked; }, std::chrono::seconds(10)))
            << "the controller's request did not reach the room";
        ASSERT_NO_FATAL_FAILURE(Record());
        EXPECT_FALSE(left) << "the link left its connected state";
        EXPECT_EQ(sim->InitAnswers(), inits) << "paired again";
        EXPECT_EQ(link->closes.size(), closes) << "the link was closed";
        std::printf("broker frozen: given up after %.3f s, the link kept\n", givenUp);
    }

    // Frozen past the window: the link ends, and a pairing once the broker answers brings the room back.
    {
        logging::ScopedLogCapture log;
        const size_t closes = link->closes.size();
        const auto frozen = std::chrono::steady_clock::now();
        ASSERT_TRUE(sim->FreezeBroker());
        ASSERT_TRUE(krctest::RunUntil([&] { return !Connected(); }, std::chrono::seconds(45)));
        const double lostAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - frozen).count();
        EXPECT_TRUE(log.Contains("the broker session could not be taken up again, reason = 19"));
        EXPECT_EQ(link->closes.size(), closes + 1) << "the link closed once";
        ASSERT_TRUE(sim->ThawBroker());
        const int inits = sim->InitAnswers();
        ASSERT_TRUE(c.OAuth_PairRoomOverWAN(oauth, kRoom));
        ASSERT_TRUE(krctest::RunUntil([&] { return Connected() && sim->InitAnswers() > inits; },
                                      std::chrono::seconds(30)))
            << Why();
        std::printf("broker frozen past the window: the link lost after %.3f s, paired again\n", lostAfter);
    }
    ExpectCleanLink();
}

// A room paired again after an unpair is stored with its token and the names it reported before,
// all at the token exchange: a process that ends before the room is reached again (here: never)
// brings the room back by its name, ready to retry. It came back with no name.
TEST_F(Pairing, ARoomPairedAgainIsStoredWholeBeforeItIsReached) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    const std::string code = env.web().web().ActivationCode();
    ASSERT_TRUE(env.controller().AddKaloRoomsService(kRoom));
    ASSERT_TRUE(env.controller().ThirdParty_PairRoom(code, kRoom));
    Text name, shortName;
    ASSERT_TRUE(Wait([&] {
        return Connected() && env.controller().ThirdParty_ReadRoomName(kRoom, name, shortName) && !name.empty();
    }));
    ASSERT_TRUE(env.controller().ThirdParty_UnpairRoom(0, kRoom));

    std::vector<fakeweb::FakeRoom> rooms = env.web().web().Rooms();
    rooms.at(0).supportsThirdParty = false; // the room is not reached
    env.web().web().SetRooms(rooms);
    ASSERT_TRUE(env.controller().ThirdParty_PairRoom(code, kRoom));
    ASSERT_TRUE(Wait([&] { return !env.thirdPartySink->pairResults.empty(); }));
    EXPECT_EQ(env.thirdPartySink->pairResults[0].second, -2);

    ASSERT_TRUE(env.Restart());
    EXPECT_EQ(env.reloaded, std::vector<std::string>{kRoom});
    Text storedName, storedShortName;
    ASSERT_TRUE(env.controller().ThirdParty_ReadRoomName(kRoom, storedName, storedShortName));
    EXPECT_EQ(storedName, name);
    EXPECT_EQ(storedShortName, shortName);
    EXPECT_TRUE(env.controller().ThirdParty_CanRoomRetryToPair(kRoom));
}

TEST_F(Pairing, ARefusedARepeatedPairingAndAnUnpairLeaveNothingBehind) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    auto &c = env.controller();
    ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
    ASSERT_TRUE(c.ThirdParty_AddRoomInfo(kRoom)); // a row of an earlier pairing

    // Refused: the web's code comes back unchanged and no row is left.
    ASSERT_TRUE(c.ThirdParty_PairRoom("WRONG-CODE", kRoom));
    ASSERT_TRUE(Wait([&] { return !env.thirdPartySink->pairResults.empty(); }));
    EXPECT_EQ(env.thirdPartySink->pairResults[0].first, kRoom);
    EXPECT_NE(env.thirdPartySink->pairResults[0].second, 0);
    EXPECT_FALSE(TokenStored());
    EXPECT_TRUE(env.controller().ReloadKaloRoomsServices().empty());

    // Paired twice: the second pairing replaces the first link; one session throughout.
    KRC::KRCKaloRoomsService *session = Session();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(c.ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
        ASSERT_TRUE(Wait([&] { return Connected() && sim->LinksSeen() == round && sim->OpenLinks() == 1; }));
    }
    EXPECT_EQ(Session(), session);
    EXPECT_EQ(env.thirdPartySink->pairResults.size(), 1u);
    ExpectCleanLink();

    // Unpaired with the device removed: the link closes, tokens, memos and row are gone.
    ASSERT_TRUE(c.ThirdParty_UnpairRoom(1, kRoom));
    EXPECT_FALSE(Session()->IsConnectedToKaloPresence());
    {
        logging::ScopedLogCapture lines;
        EXPECT_FALSE(c.RefreshNwsRfsKak(kRoom));
        EXPECT_TRUE(lines.Contains("not found access session memo"));
        EXPECT_FALSE(c.RefreshNwsKak(kRoom)) << "no refresh-token memo";
    }
    EXPECT_FALSE(c.ThirdParty_ReportDeviceInfo(kRoom, 1)) << "the token table's entry holds no token";
    EXPECT_FALSE(TokenStored());
    ASSERT_TRUE(Wait([&] { return env.web().web().RequestsTo(fakeweb::path::kDeviceRemove).size() == 1; }));
    ASSERT_TRUE(Wait([&] { return sim->OpenLinks() == 0; }));
    EXPECT_TRUE(c.ThirdParty_UnpairRoom(0, kRoom)) << "unpairing twice is harmless";

    // The room goes; sinks that are gone lose their calls without harm.
    EXPECT_TRUE(c.RemoveKaloRoomsService(kRoom));
    env.thirdPartySink.reset();
    env.oauthSink.reset();
    logging::ScopedLogCapture log;
    ASSERT_TRUE(c.ThirdParty_PairRoom("WRONG-CODE", kRoom));
    ASSERT_TRUE(c.OAuth_PairRoomOverLAN(env.web().web().IssueToken("oauth", 60), kRoom));
    ASSERT_TRUE(Wait([&] {
        return log.Contains("Unsafe Call:[ m_pThirdPartySink ](expired) call OnPairRoomResult(roomID, returnCode)") &&
               log.Contains("Unsafe Call:[ m_pOAuthSink ](expired) call OAuth_OnPairRoomOverLANDone(ret, roomID)");
    }));
}

TEST_F(Pairing, ARoomRemovedAndAddedAgainPairsOnAFreshSession) {
    ASSERT_TRUE(StartRoom(roomsim::Transport::Tcp)) << error;
    auto &c = env.controller();
    ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
    ASSERT_TRUE(c.ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected() && sim->OpenLinks() == 1; }));
    ASSERT_TRUE(c.RemoveKaloRoomsService(kRoom));
    ASSERT_TRUE(Wait([&] { return sim->OpenLinks() == 0; }));
    ASSERT_TRUE(c.AddKaloRoomsService(kRoom));
    EXPECT_TRUE(c.AddKaloRoomsService(kRoom)) << "adding a live room again changes nothing";
    KRC::KRCKaloRoomsService *second = Session();
    ASSERT_NE(second, nullptr);
    // A fresh session, not the paired one kept (the removed one's memory may well be reused, so not told by address).
    EXPECT_LT(second->GetStateMachine()->GetState(), ConnectedToKR);

    ASSERT_TRUE(c.ThirdParty_PairRoom(env.web().web().ActivationCode(), kRoom));
    ASSERT_TRUE(Wait([&] { return Connected() && sim->LinksSeen() == 2 && sim->OpenLinks() == 1; }));
    EXPECT_EQ(Session(), second);
    EXPECT_TRUE(TokenStored()) << "kept in the room's new token entry and stored";
    EXPECT_TRUE(env.thirdPartySink->pairResults.empty());
    ExpectCleanLink();
}

// The web says when there is more, but a listing never follows a next-page token twice nor more than the page
// limit, reads at most the rooms it asked for from a page and no reply longer than a page can be: each ends with
// what was gathered and the code of its end.
TEST_F(Pairing, AListingEndsAtARepeatedTokenThePageLimitOrAReplyNoPageCanBe) {
    const std::string oauth = env.web().web().IssueToken("oauth", 3600);
    struct Case {
        const char *name;
        // The next-page token after the page of this token ("" the first), and the rooms of a page.
        std::function<std::string(const std::string &)> next;
        int roomsPerPage;
        size_t nameBytes; // of each room's name
        int result;
        size_t pages, rooms;
        const char *cut; // the line that says how many rooms of a page were not read, if any
    };
    const size_t limit = kalo_calendarapp::CalendarPageChains::kMaxPages;
    const std::string cycle[] = {"a", "b", "a"};
    const Case cases[] = {
        {"endless", [](const std::string &t) { return std::to_string(std::atoi(t.c_str()) + 1); }, 2, 8, 5002, limit,
         2 * limit, nullptr},
        {"a token again", [&](const std::string &t) { return t.empty()  ? cycle[0]
                                                             : t == "a" ? cycle[1]
                                                                        : cycle[2]; },
         2, 8, 5002, 3, 6, nullptr},
        {"more rooms than asked", [](const std::string &) { return std::string(); }, 45, 8, 0, 1, 30,
         "the page holds 45 rooms, more than the page size 30: 15 of them not read"},
        {"a reply longer than a page can be", [](const std::string &t) { return t.empty() ? "1" : ""; }, 2,
         TX_webservice::OpenAPIListKaloRoomsRequest::kMaxReplyBytes / 2, 63, 2, 2, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string first = "{}";
        env.web().web().Route("GET", fakeweb::path::kOpenApiRooms,
                              [&](const httplib::Request &req, httplib::Response &res, fakeweb::FakeWeb::Context &) {
                                  const std::string token = req.get_param_value("page_token");
                                  Json::Value reply;
                                  reply["code"] = 0;
                                  Json::Value &list = reply["rooms"] = Json::Value(Json::arrayValue);
                                  // The first page's rooms are short; the later ones' names as the case says.
                                  for (int i = 0; i < c.roomsPerPage; ++i) {
                                      Json::Value r;
                                      r["id"] = "room-" + token + "-" + std::to_string(i);
                                      r["name"] = std::string(token.empty() ? 8 : c.nameBytes, 'n');
                                      r["location"] = "floor 1";
                                      list.append(r);
                                  }
                                  reply["next_page_token"] = c.next(token);
                                  res.set_content(Json::writeString(Json::StreamWriterBuilder(), reply),
                                                  "application/json");
                              });
        env.web().web().ClearRequests();
        env.oauthSink->lists.clear();
        logging::ScopedLogCapture log;
        ASSERT_TRUE(env.controller().OAuth_ListKaloRooms(oauth, 30));
        ASSERT_TRUE(Wait([&] { return !env.oauthSink->lists.empty(); }));
        ASSERT_EQ(env.oauthSink->lists.size(), 1u);
        EXPECT_EQ(env.oauthSink->lists[0].result, c.result);
        EXPECT_EQ(env.oauthSink->lists[0].rooms.size(), c.rooms);
        EXPECT_EQ(env.web().web().RequestsTo(fakeweb::path::kOpenApiRooms).size(), c.pages);
        EXPECT_EQ(log.Count("of them not read"), c.cut ? 1u : 0u);
        if (c.cut) EXPECT_TRUE(log.Contains(c.cut));
    }
}

// A reply of 31 MB for the room list (no page is that long) is not read: the listing ends with the transport's code
// for a reply too long, and the process's peak memory meanwhile stays within a small multiple of the reply (the fake
// web's own copy of it included); reading it whole into a JSON tree had cost about twenty times its size.
TEST_F(Pairing, AListingsReplyLongerThanAPageIsNotReadIntoMemory) {
    const std::string oauth = env.web().web().IssueToken("oauth", 3600);
    // Written as text: a JSON tree made and freed here would leave its memory resident for the reading to reuse.
    std::string body = R"({"code":0,"next_page_token":"","rooms":[)";
    for (int i = 0; i < 340000; ++i) {
        const std::string n = std::to_string(i);
        body += (i ? "," : "") + std::string(R"({"id":"room-)") + n + R"(","name":"Room )" + n +
                R"( of the big floor","location":"building 7, floor 3"})";
    }
    body += "]}";
    ASSERT_GT(body.size(), size_t(30000000));
    env.web().web().Route("GET", fakeweb::path::kOpenApiRooms,
                          [&](const httplib::Request &, httplib::Response &res, fakeweb::FakeWeb::Context &) {
                              res.set_content(body, "application/json");
                          });
    if (krctest::UnderAddressSanitizer() || !krctest::ResetPeakResident())
        GTEST_SKIP() << "the peak of resident memory is not measurable here";
    const size_t before = krctest::ResidentBytes();
    ASSERT_TRUE(env.controller().OAuth_ListKaloRooms(oauth, 300));
    ASSERT_TRUE(Wait([&] { return !env.oauthSink->lists.empty(); }));
    const size_t peak = krctest::PeakResidentBytes() - before;
    EXPECT_EQ(env.oauthSink->lists[0].result, 63) << "a reply too long";
    EXPECT_TRUE(env.oauthSink->lists[0].rooms.empty());
    std::cout << "[ FIGURE   ] a room-list reply of " << body.size() / 1000000 << " MB: peak resident memory +"
              << peak / 1000000 << " MB (" << double(peak) / double(body.size()) << " times the reply)\n";
    RecordProperty("peak_over_reply_percent", static_cast<int>(100.0 * double(peak) / double(body.size())));
    EXPECT_LT(peak, 3 * body.size());
}

TEST_F(Pairing, ConnectionInfoForARoomWithoutASessionIsReportedAsMinusOne) {
    const char *unregistered = "room-without-session";
    ASSERT_TRUE(env.controller().ThirdParty_PairRoom(env.web().web().ActivationCode(), unregistered));
    ASSERT_TRUE(Wait([&] { return !env.thirdPartySink->pairResults.empty(); }));
    EXPECT_EQ(env.thirdPartySink->pairResults[0], std::make_pair(std::string(unregistered), -1));
    // The row of the exchange stays: the public layer decides whether to unpair.
    EXPECT_EQ(env.controller().ReloadKaloRoomsServices(), std::vector<Text>{unregistered});
}

TEST_F(Pairing, AListingGathersEveryPageInOrderAndClampsThePageSize) {
    std::vector<fakeweb::FakeRoom> rooms(65);
    for (size_t i = 0; i < rooms.size(); ++i)
        rooms[i].id = "room-" + std::to_string(100 + i);
    env.web().web().SetRooms(rooms);
    const std::string oauth = env.web().web().IssueToken("oauth", 3600);
    struct Case {
        unsigned asked;
        const char *sent;
    };
    for (const Case &k : {Case{0, "page_size=30"}, Case{31, "page_size=31"}, Case{301, "page_size=300"}}) {
        SCOPED_TRACE(k.asked);
        env.web().web().ClearRequests();
        env.oauthSink->lists.clear();
        ASSERT_TRUE(env.controller().OAuth_ListKaloRooms(oauth, k.asked));
        ASSERT_TRUE(Wait([&] { return !env.oauthSink->lists.empty(); }));
        ASSERT_EQ(env.oauthSink->lists.size(), 1u) << "one answer for all pages";
        EXPECT_EQ(env.oauthSink->lists[0].result, 0);
        ASSERT_EQ(env.oauthSink->lists[0].rooms.size(), rooms.size());
        for (size_t i = 0; i < rooms.size(); ++i)
            EXPECT_EQ(env.oauthSink->lists[0].rooms[i].roomId.str(), rooms[i].id);
        for (const auto &request : env.web().web().RequestsTo(fakeweb::path::kOpenApiRooms))
            EXPECT_NE(request.query.find(k.sent), std::string::npos) << request.query;
    }
    // A refused listing answers with the code and what was gathered (nothing here).
    env.oauthSink->lists.clear();
    ASSERT_TRUE(env.controller().OAuth_ListKaloRooms("not-a-token", 30));
    ASSERT_TRUE(Wait([&] { return !env.oauthSink->lists.empty(); }));
    EXPECT_EQ(env.oauthSink->lists[0].result, 30021149);
    EXPECT_TRUE(env.oauthSink->lists[0].rooms.empty());
}
