// A paired room end to end: the session connects to the simulated room, verifies and initialises
// the link, fills both contexts from the init snapshot and follows the room's notifications; and
// every way the handshake or a received message can go wrong ends as it must.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>

#include <pmx/Logging.h>
#include <pmx/RunLoop.h>
#include <pmx/TestClock.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/IKRCMeetingHelper.h"
#include "KRService/IKRCPreMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "KRService/KRCUnansweredRequests.h"
#include "MosquittoBroker.h"
#include "Parser/KRCInitConnectRes.h"
#include "Request/KRCRequestPreMeeting.h"
#include "Request/KRCRequestRoomSetting.h"
#include "RequireFixture.h"
#include "RoomCrypto.h"
#include "RoomSimLink.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "TempDir.h"
#include "Util/KRCNotificationCenter.h"

using namespace sessiontest;
using KRC::KRCKaloRoomsService;

namespace {

constexpr const char *kRoomId = "room-e2e";

// What a session tells its pre-meeting sinks of room data not received.
struct NotReceived : KRC::IKRCPreMeetingHelperSink {
    std::vector<int> reasons;
    void OnKRConnectionSendWithReason(int reason) override { reasons.push_back(reason); }
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        if (session) session->GetNotificationCenter()->RemoveObserver(this);
        session.reset();
        sim.reset();
    }

    // Starts the room; false (with the reason recorded) when it cannot run here.
    // nameCheck: the room checks that request ids begin with the room id (third-party controllers).
    bool StartRoom(roomsim::RoomSimOptions options, bool nameCheck = true) {
        options.roomId = nameCheck ? kRoomId : "";
        sim = std::make_unique<roomsim::RoomSimulator>(options);
        if (!sim->Start()) {
            error = sim->error();
            return false;
        }
        return true;
    }

    // Pairs a room over the broker, made with options (a test clock installed before drives the answers' waits; the
    // links keep real time).
    void PairOverTheBroker(roomsim::RoomSimOptions options) {
        options.transport = roomsim::Transport::Mqtt;
        if (!StartRoom(options)) {
            KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
            FAIL() << error;
        }
        SetUpSession(false);
        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return Initialised() && PreMeeting().IsConnectionVerified(); }))
            << sink->Joined() << LogTail();
    }
    // The same, and once the room has settled, told records what the session tells as not received.
    void PairOverTheBroker(roomsim::RoomSimOptions options, std::shared_ptr<NotReceived> &told) {
        ASSERT_NO_FATAL_FAILURE(PairOverTheBroker(options));
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
        told = std::make_shared<NotReceived>();
        PreMeeting().AddSink(told);
    }

    // A third-party controller's set-up of the room, as the controller service makes it (type 3),
    // or a full-access controller's pinned TLS link (type 1).
    void SetUpSession(bool pinWithToken, int type = 3, const char *sharingKey = "") {
        const roomsim::ConnectionInfo ci = sim ? sim->connectionInfo() : roomProcessInfo;
        krctest::RoomLink link = krctest::TcpLinkTo(ci);
        KRC::KRCRoomConnectionInfo &info = link.info;
        info.mqttServerUrl = ci.mqttUrl;
        info.mqttSessionToken = ci.mqttSessionToken;
        info.controllerClientId = ci.controllerClientId;
        if (type != 3) info.krAddress = Pmx::CStringT<char>();
        if (type != 3) info.krTLSAddressList.push_back(ci.address);
        if (!ci.fingerprintBase64.empty()) info.krCertFgp = ci.fingerprintBase64;
        if (pinWithToken) info.krHandShakeToken = ci.handShakeToken;
        info.sharingKey = sharingKey;
        const TX_webservice::KREncryptionInfo &encryption = link.encryption;
        session = std::make_unique<KRCKaloRoomsService>(kRoomId, 0);
        sink = AttachSink(*session);
        KRC::KRCNotificationCenter *center = session->GetNotificationCenter();
        center->AddObserver("nnThirdPartyConnectionVerified", this,
                            [this](KRC::KRCNotification *) { ++verifiedPosts; });
        center->AddObserver(KRC::KRCChannel::kParseInitInfo, this, [this](KRC::KRCNotification *n) {
            if (const auto *res = KRC::RoomMessagePayload<KRC::KRCInitConnectRes>(KRC::RoomMessageFrom(n)))
                initAnswers.push_back(*res);
        });
        center->AddObserver("kvoCoverScreenInfo", this, [this](KRC::KRCNotification *n) {
            if (auto *kvo = dynamic_cast<KRC::KRCKVONotification<KRC::KRCCoverScreenInfo> *>(n))
                coverScreenChanges.push_back(kvo->GetNewValue().isShow);
        });
        session->SetupKaloRoomConnection(type, info, encryption);
    }
    KRC::KRCPreMeetingService &PreMeeting() {
        return *dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
    }
    bool Initialised() const { return sink->Has("init"); }

    // The last lines of the core's log, for a failure message.
    std::string LogTail(size_t n = 30) const {
        const auto lines = log.Lines();
        std::string out;
        for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i)
            out += "\n  " + lines[i].text;
        return out;
    }

    // The room is made to hang (hang()) on a connected link: the link is ended within bound, with the log line
    // logLine and the sink told calls, and nothing else. With heartbeat the session is ticked meanwhile, every 150 ms
    // as the controller service ticks it, and its own watch ends the link: bound is then read in the session's ticks,
    // not the wall clock (a loaded machine may run them late). Prints the figure.
    void ExpectLostWithin(std::chrono::milliseconds bound, const std::function<void()> &hang, const std::string &what,
                          const char *logLine, const std::vector<std::string> &calls, bool heartbeat = false) {
        ASSERT_TRUE(PreMeeting().IsConnectionVerified());
        const size_t before = sink->calls.size();
        const auto hung = std::chrono::steady_clock::now();
        auto ticked = hung;
        std::vector<std::chrono::steady_clock::time_point> ticks;
        hang();
        const auto lost = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (heartbeat && now - ticked >= std::chrono::milliseconds(150)) {
                ticked = now;
                ticks.push_back(now);
                session->OnTimer();
            }
            return !PreMeeting().IsConnectionVerified();
        };
        ASSERT_TRUE(RunUntil(lost, bound + std::chrono::seconds(10)))
            << what << ": never reported lost " << sink->Joined() << LogTail();
        const auto lostAfter =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - hung);
        RecordProperty("lost_after_ms", static_cast<int>(lostAfter.count()));
        std::cout << "[ FIGURE   ] " << what << ": lost " << lostAfter.count() << " ms after it hung (bound "
                  << bound.count() << " ms)\n";
        if (heartbeat) {
            // The room's last message was read before it hung or within a second of it (bytes on their way): the
            // request goes out at the latest at the first tick kQuietLinkSeconds after that, and the link is given up
            // at the latest at the first tick kSilentLinkSeconds after that one, however late the ticks ran.
            ASSERT_FALSE(ticks.empty()) << what << ": lost before the first tick";
            const auto firstTickAfter = [&](std::chrono::steady_clock::time_point t, int64_t seconds) {
                const auto due = t + std::chrono::seconds(seconds);
                return due > ticks.back() ? ticks.back() : *std::lower_bound(ticks.begin(), ticks.end(), due);
            };
            const auto latest =
                firstTickAfter(firstTickAfter(hung + std::chrono::seconds(1), KRCKaloRoomsService::kQuietLinkSeconds),
                               KRCKaloRoomsService::kSilentLinkSeconds);
            EXPECT_LE(ticks.back(), latest)
                << what << ": given up "
                << std::count_if(ticks.begin(), ticks.end(), [&](auto t) { return t > latest; })
                << " ticks after the session's due tick";
        } else {
            EXPECT_LE(lostAfter, bound) << what;
        }
        EXPECT_TRUE(log.Contains(logLine)) << what << ": " << logLine << LogTail();
        EXPECT_EQ(
            std::vector<std::string>(sink->calls.begin() + static_cast<std::ptrdiff_t>(before), sink->calls.end()),
            calls)
            << sink->Joined();
        EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated);
    }
    // Over the broker: the server peer's offline report (the room's will, which the broker hands on once the room
    // has been silent for one and a half keep-alives) ends the link within that bound plus 7 s (mosquitto checks
    // keep-alives in rounds and hands on a stopped client's will 3-5 s past one and a half keep-alives; the
    // hand-over to the controller takes the rest).
    void ExpectLostWithinTheKeepAliveBound(int keepAliveSeconds, const std::function<void()> &hang, const char *what) {
        ExpectLostWithin(std::chrono::milliseconds(keepAliveSeconds * 1500 + 7000), hang,
                         std::string(what) + " (keep-alive " + std::to_string(keepAliveSeconds) + " s)", "state: 0",
                         {"close:-1"});
    }

    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    roomsim::ConnectionInfo roomProcessInfo; // without sim: the room is a krc-room-sim process
    std::unique_ptr<KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> sink;
    std::string error;
    int verifiedPosts = 0;
    std::vector<int> coverScreenChanges;
    std::vector<KRC::KRCInitConnectRes> initAnswers; // as the parser posted them
};

struct TransportCase {
    const char *name;
    roomsim::Transport transport;
    bool pinWithToken; // a pinned TLS link with a handshake token goes plain
    int connectionType;
    int initTracking;
};

class HandshakeOverEachTransport : public EndToEnd, public ::testing::WithParamInterface<TransportCase> {};

TEST_P(HandshakeOverEachTransport, ReachesConnectedWithBothContextsFilled) {
    Pmx::TestClock clock; // waits follow this clock; the links keep real time
    const TransportCase &c = GetParam();
    roomsim::RoomSimOptions options;
    options.transport = c.transport;
    if (c.pinWithToken) options.handShakeToken = "sim-handshake-token";
    if (c.connectionType != KRC::kKRCConnectionControllerService) {
        // A full-access controller announces the device's own role and names requests after it.
        options.expectedConnectionType = -1;
    }
    if (!StartRoom(options, c.connectionType == KRC::kKRCConnectionControllerService)) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
        FAIL() << error;
    }
    SetUpSession(c.pinWithToken, c.connectionType);

    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    EXPECT_EQ(session->GetStateMachine()->GetState(), ConnectingToKR);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();

    EXPECT_EQ(session->GetStateMachine()->GetState(), ConnectedToKR);
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    EXPECT_EQ(verifiedPosts, c.connectionType == KRC::kKRCConnectionControllerService ? 1 : 0);
    EXPECT_EQ(sim->CountPtRequests(0), 1);
    EXPECT_EQ(sim->CountPtRequests(1), 1);
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
    for (const auto &frame : sim->Frames()) {
        if (frame.direction == roomsim::Direction::In) {
            EXPECT_EQ(frame.encrypted, !c.pinWithToken) << "every envelope to the room is encrypted unless pinned";
        }
        // A full-access controller of a device not in work mode 1 sends no feature list; the others do.
        if (frame.IsPtRequest(pb::PTRequestProto::PT_INIT_CONNECT)) {
            EXPECT_EQ(frame.envelope.pt_request().init_connect().has_controller_feature_list(),
                      c.connectionType != KRC::kKRCConnectionFullAccess);
        }
    }

    // The pre-meeting context holds the room from the snapshot: identity, features, calendar,
    // devices and outputs; the meeting context the room's share state.
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    ASSERT_TRUE(context->GetRoomInfo().roomName.has_value());
    EXPECT_EQ(context->GetRoomInfo().roomName.value().str(), sim->options().roomName);
    EXPECT_TRUE(context->GetFeatureListInfo().supportsEncryptConnection);
    const auto &meetings = context->GetMeetingList().meetingItems;
    ASSERT_EQ(meetings.size(), 2u);
    EXPECT_EQ(meetings[0].meetingNumber.str(), "111222333");
    EXPECT_EQ(meetings[0].checkInStatus.str(), "1");
    EXPECT_EQ(meetings[1].meetingName.str(), "Design review");
    // The room's media devices: two microphones and two speakers, the first of each selected.
    ASSERT_EQ(context->GetMicrophoneList().size(), 2u);
    EXPECT_EQ(context->GetMicrophoneList()[0].name.str(), "Room Microphone");
    ASSERT_EQ(context->GetCameraList().size(), 2u); // the simulated room has a main and a wide camera
    EXPECT_EQ(context->GetSpeakerList().size(), 2u);
    EXPECT_TRUE(context->GetNdiUsageSettings().isPersistentNDIEnabled);
    EXPECT_EQ(context->GetNdiUsageSettings().supportedResolutions.size(), 2u);
    EXPECT_TRUE(context->GetHWIOServiceStatus().isServiceAvailable);
    EXPECT_EQ(context->GetHWIOServiceStatus().deviceInfos.size(), 1u);
    EXPECT_TRUE(context->GetProAVVideoOverlaySettings().isNameStrapEnabled);
    const KRC::KRCAirplayBlackMagicStatus &share = session->GetRawMeetingContext()->GetAirPlayBlackMagicStatus();
    ASSERT_TRUE(share.serverName.has_value());
    EXPECT_EQ(share.serverName.value().str(), sim->options().roomName);
    EXPECT_EQ(share.isBlackMagicConnected, 1);
    // The room is not in a meeting: its status came with the snapshot, no meeting part.
    ASSERT_EQ(initAnswers.size(), 1u);
    ASSERT_TRUE(initAnswers[0].ptInitInfos.meetingStatus.has_value());
    EXPECT_EQ(static_cast<int>(initAnswers[0].ptInitInfos.meetingStatus.value()), 0);
    EXPECT_FALSE(initAnswers[0].mtInitInfos.has_value());
    const auto &telemetry = core.telemetry();
    EXPECT_NE(std::find(telemetry.begin(), telemetry.end(), c.initTracking), telemetry.end());

    // A room notification reaches its record and the context's change notification.
    pb::PTNotificationProto cover;
    cover.set_type(pb::PTRequestProto::PT_COVER_SCREEN);
    cover.mutable_cover_screen()->set_is_show(true);
    sim->PushPtNotification(cover);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("cover:1"); })) << sink->Joined();
    EXPECT_EQ(coverScreenChanges, std::vector<int>{1});

    // The room's answers ended the connect's and the verification's waits: their times running out later give up
    // nothing and keep the link.
    clock.Advance(Pmx::TimeDelta::FromSeconds(45));
    session->OnTimer();
    EXPECT_FALSE(log.Contains("no response ")) << LogTail();
    EXPECT_FALSE(sink->Has("disconnected")) << sink->Joined();
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
}

INSTANTIATE_TEST_SUITE_P(Transports, HandshakeOverEachTransport,
                         ::testing::Values(TransportCase{"Tcp", roomsim::Transport::Tcp, false, 3, 211},
                                           TransportCase{"TlsPinned", roomsim::Transport::Tls, true, 1, 209},
                                           TransportCase{"Mqtt", roomsim::Transport::Mqtt, false, 3, 213}),
                         [](const ::testing::TestParamInfo<TransportCase> &info) { return info.param.name; });

// What each kind of link carries. With a handshake token, a room on the broker speaks in the clear, as on a pinned
// TLS link, and the controller must too (the room counts an encrypted message there as a fault): pairing, a request
// and its answer, a notification reaching the helper. On the other links everything goes encrypted both ways, and an
// envelope the room sends in the clear is dropped before any parser sees it.
TEST_F(EndToEnd, EachLinkKindCarriesWhatTheRoomOnItSpeaks) {
    struct Case {
        const char *name;
        roomsim::Transport transport;
        bool handShakeToken;
        int connectionType;
        bool clear; // the link carries envelopes in the clear
    };
    const std::vector<Case> cases = {
        {"broker with a handshake token", roomsim::Transport::Mqtt, true, 3, true},
        {"pinned tls with a handshake token", roomsim::Transport::Tls, true, 1, true},
        {"broker without a handshake token", roomsim::Transport::Mqtt, false, 3, false},
        // A third-party controller's TLS link is not pinned: it takes the room's self-signed certificate, which the
        // host trusts no authority for, and proves nothing of the room; the session encrypts end to end.
        {"tls not pinned, with a handshake token", roomsim::Transport::Tls, true, 3, false},
        {"plain tcp", roomsim::Transport::Tcp, false, 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        log.Clear();
        coverScreenChanges.clear();
        roomsim::RoomSimOptions options;
        options.transport = c.transport;
        if (c.handShakeToken) options.handShakeToken = "sim-handshake-token";
        if (c.connectionType != KRC::kKRCConnectionControllerService) options.expectedConnectionType = -1;
        if (!StartRoom(options, c.connectionType == KRC::kKRCConnectionControllerService)) {
            KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
            FAIL() << error;
        }
        SetUpSession(c.handShakeToken, c.connectionType);
        ASSERT_EQ(session->IsUsingMQTTConnection(), c.transport == roomsim::Transport::Mqtt);

        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return Initialised() && PreMeeting().IsConnectionVerified(); }))
            << sink->Joined() << LogTail();
        EXPECT_EQ(session->IsNewTLSConnection(), c.clear);

        KRC::IKRCMeetingHelper *meeting = session->GetMeetingHelper();
        ASSERT_NE(meeting, nullptr);
        ASSERT_EQ(meeting->StartInstantMeeting(0, 60), 1);
        ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_START_PMI) == 1; })) << LogTail();
        ASSERT_TRUE(AwaitRoomAnswers(*session)) << LogTail(); // the start's answer came before the marker's
        EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_START_PMI), 1);

        pb::PTNotificationProto cover;
        cover.set_type(pb::PTRequestProto::PT_COVER_SCREEN);
        cover.mutable_cover_screen()->set_is_show(true);
        sim->PushPtNotification(cover);
        ASSERT_TRUE(RunUntil([&] { return sink->Has("cover:1"); })) << sink->Joined() << LogTail();
        ASSERT_TRUE(AwaitRoomSettled(*session, *sim));

        for (const auto &v : sim->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
        int in = 0, out = 0;
        for (const auto &frame : sim->Frames()) {
            (frame.direction == roomsim::Direction::In ? in : out) += 1;
            EXPECT_EQ(frame.encrypted, !c.clear)
                << (frame.direction == roomsim::Direction::In ? "to" : "from") << " the room";
        }
        EXPECT_GE(in, 3) << "verify, init and the meeting's start";
        EXPECT_GE(out, 4) << "their answers and the notification";
        EXPECT_EQ(log.Count("on a link that needs encryption, dropped"), 0u);
        if (c.clear) continue;

        // A notification in the clear on a link that encrypts changes nothing.
        sim->AddFault({roomsim::FaultKind::ReplyPlaintext, pb::PTRequestProto::PT_COVER_SCREEN, -1, 1, 0});
        cover.mutable_cover_screen()->set_is_show(false);
        sim->PushPtNotification(cover);
        ASSERT_TRUE(RunUntil([&] {
            return log.Contains("unencrypted PtNotification on a link that needs encryption, dropped");
        })) << LogTail();
        EXPECT_EQ(coverScreenChanges, std::vector<int>{1});
        EXPECT_FALSE(sink->Has("cover:0")) << sink->Joined();
    }
}

// A full-access controller's TLS link is pinned to the certificate the web names for the room (its match pairs, see
// HandshakeOverEachTransport): a room presenting another is refused in the handshake, before any envelope leaves.
TEST_F(EndToEnd, ATlsLinkPinnedToAnotherCertificateIsRefused) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Tls;
    options.handShakeToken = "sim-handshake-token";
    options.expectedConnectionType = -1;
    ASSERT_TRUE(StartRoom(options, false)) << error;
    SetUpSession(true, KRC::kKRCConnectionFullAccess);
    KRC::KRCRoomConnectionInfo info = session->GetConnectionInfo();
    std::string other = sim->connectionInfo().fingerprint;
    ASSERT_EQ(other.size(), 32u);
    other[7] = char(other[7] ^ 0x01);
    info.krCertFgp = roomsim::crypto::Base64Encode(other);
    info.krAddress = sim->connectionInfo().address; // the room's TLS address, the only one tried
    info.krTLSAddressList.clear();
    session->UpdateRoomConnectionInfo(info);

    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("connect:513"); })) << sink->Joined() << LogTail();
    EXPECT_TRUE(log.Contains("on_connect, reason = rejected")) << LogTail();
    EXPECT_TRUE(sim->Frames().empty()) << "the room saw an envelope";
    EXPECT_FALSE(PreMeeting().IsConnectionVerified());
}

// A peer between room and controller records a room's frame and sends it again, byte for byte: the frame opens
// as well as the first time, but its nonce was taken under the link's key, so the session drops it, and says so
// once for the link however often the frame comes back.
TEST_F(EndToEnd, AFrameSentAgainIsTakenOnceAndToldOnce) {
    ASSERT_TRUE(StartRoom(roomsim::RoomSimOptions())) << error;
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    const auto covers = [&](const char *call) { return std::count(sink->calls.begin(), sink->calls.end(), call); };
    const auto push = [&](bool show) {
        pb::PTNotificationProto cover;
        cover.set_type(pb::PTRequestProto::PT_COVER_SCREEN);
        cover.mutable_cover_screen()->set_is_show(show);
        sim->PushPtNotification(cover);
    };
    push(true);
    ASSERT_TRUE(RunUntil([&] { return covers("cover:1") == 1; })) << sink->Joined();
    std::string recorded;
    for (const auto &frame : sim->Frames())
        if (frame.direction == roomsim::Direction::Out && frame.IsPtNotification(pb::PTRequestProto::PT_COVER_SCREEN))
            recorded = frame.wire;
    ASSERT_FALSE(recorded.empty());
    pb::KaloPresenceMessage wire;
    ASSERT_TRUE(wire.ParseFromString(recorded));
    ASSERT_EQ(wire.encrypted_message().algorithm(), pb::EncryptedMessage::AES_GCM);

    const char *warning = "replayed encrypted message dropped";
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        sim->SendRawMessage(recorded);
        sim->SendRawMessage(recorded);
        push(false); // a fresh frame after the replays: once it is handled, so are they
        ASSERT_TRUE(RunUntil([&] { return covers("cover:0") == round; })) << sink->Joined();
        EXPECT_EQ(covers("cover:1"), 1) << sink->Joined();
        EXPECT_EQ(log.Count(warning), 1u) << LogTail();
    }
    EXPECT_TRUE(PreMeeting().IsConnectionVerified()) << "a replay does not end the link";
    for (const auto &line : log.Lines())
        if (line.text.find(warning) != std::string::npos) EXPECT_EQ(line.level, 3);
}

// The key type of every encrypted envelope tells the room which key opens it: the room token's when
// the link has one, else the sharing key's, else none (a full-access controller whose link info was
// refreshed). The room cannot open these (it expects a third-party controller's key) but records
// them as they came.
TEST_F(EndToEnd, EncryptedEnvelopesNameTheKeyTheRoomOpensThemWith) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Tls;
    options.expectedConnectionType = -1;
    ASSERT_TRUE(StartRoom(options, false)) << error;
    SetUpSession(false, 1, "sharing-key-1");
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);

    const auto incoming = [&] {
        std::vector<pb::KaloPresenceMessage> out;
        for (const auto &frame : sim->Frames()) {
            if (frame.direction != roomsim::Direction::In) continue;
            pb::KaloPresenceMessage envelope;
            EXPECT_TRUE(envelope.ParseFromString(frame.wire));
            out.push_back(envelope);
        }
        return out;
    };
    ASSERT_TRUE(RunUntil([&] { return incoming().size() >= 2; })) << "no verify and init requests" << LogTail();
    struct Case {
        const char *name;
        const char *roomToken;
        const char *sharingKey;
        int keyType; // -1: absent
    };
    const std::vector<Case> cases = {
        {"room token and sharing key", nullptr, nullptr, pb::EncryptedMessage::DEFAULT_KEY},
        {"sharing key only", "", "sharing-key-1", pb::EncryptedMessage::SHARING_KEY},
        {"neither", "", "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.roomToken) {
            KRC::KRCRoomConnectionInfo info = session->GetConnectionInfo();
            info.krToken = c.roomToken;
            info.sharingKey = c.sharingKey;
            session->UpdateRoomConnectionInfo(info);
            const size_t before = incoming().size();
            ASSERT_TRUE(PreMeeting().SendDeployCode("deploy-code-1234"));
            ASSERT_TRUE(RunUntil([&] { return incoming().size() > before; })) << LogTail();
        }
        const pb::KaloPresenceMessage last = incoming().back();
        ASSERT_EQ(last.type(), pb::KaloPresenceMessage::ENCRYPTED_MESSAGE);
        const pb::EncryptedMessage &encrypted = last.encrypted_message();
        EXPECT_EQ(encrypted.has_key_type() ? static_cast<int>(encrypted.key_type()) : -1, c.keyType);
        EXPECT_FALSE(encrypted.has_encrypted_key()) << "only a third-party controller sends its key";
        EXPECT_EQ(encrypted.algorithm(), pb::EncryptedMessage::AES_GCM);
    }
}

// A phone controller verifies its link with the room's sharing key and the signed-in account's
// chat identity, and initialises it with the same key.
TEST_F(EndToEnd, PhoneControllerVerifiesWithTheSharingKeyAndTheAccountsIdentity) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Tls;
    options.handShakeToken = "sim-handshake-token";
    options.expectedConnectionType = -1;
    ASSERT_TRUE(StartRoom(options, false)) << error;
    auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::IKRCServiceManager::GetInstance()->GetService(KRC::kCommonServiceName));
    ASSERT_NE(common, nullptr);
    KRC::KRCUserProfile profile;
    profile.jid = "user-7@chat.sim";
    common->GetLoginInfo().userProfile = profile;
    SetUpSession(true, 2, "sharing-key-1");
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(0) == 1 && sim->CountPtRequests(1) == 1; }))
        << sink->Joined() << LogTail();
    for (const auto &frame : sim->Requests()) {
        if (frame.IsPtRequest(pb::PTRequestProto::PT_VERIFY_CONNECT)) {
            const auto &verify = frame.envelope.pt_request().verify_connect();
            EXPECT_EQ(verify.token(), "sharing-key-1");
            EXPECT_EQ(verify.user_jid(), "user-7@chat.sim");
            EXPECT_EQ(static_cast<int>(verify.connection_type()), 6);
        } else if (frame.IsPtRequest(pb::PTRequestProto::PT_INIT_CONNECT)) {
            EXPECT_EQ(frame.envelope.pt_request().init_connect().token(), "sharing-key-1");
        }
    }
    session.reset(); // before the account record goes
    common->GetLoginInfo().userProfile.reset();
}

// A room already in a meeting hands over the meeting's whole snapshot with the init answer.
TEST_F(EndToEnd, RoomInAMeetingSendsTheMeetingSnapshot) {
    roomsim::RoomSimOptions options;
    options.startInMeeting = true;
    ASSERT_TRUE(StartRoom(options)) << error;
    sim->AddParticipants(100, 3);
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;

    ASSERT_EQ(initAnswers.size(), 1u);
    const KRC::KRCInitConnectRes &init = initAnswers[0];
    ASSERT_TRUE(init.ptInitInfos.meetingStatus.has_value());
    EXPECT_EQ(static_cast<int>(init.ptInitInfos.meetingStatus.value()), 2);
    ASSERT_TRUE(init.mtInitInfos.has_value()) << "the meeting snapshot did not convert" << LogTail();
    const KRC::KRCMeetingInitInfos &meeting = init.mtInitInfos.value();
    ASSERT_TRUE(meeting.meetingInfo.has_value());
    EXPECT_EQ(meeting.meetingInfo.value().realMeetingId.str(), "123456789");
    EXPECT_EQ(meeting.meetingInfo.value().meetingName.str(), "Simulated meeting");
    ASSERT_TRUE(meeting.videoStatus.has_value());
    EXPECT_EQ(meeting.videoStatus.value().sending, 1);
    EXPECT_EQ(meeting.videoStatus.value().receiving, 0);
    ASSERT_TRUE(meeting.sharingStatus.has_value());
    ASSERT_TRUE(meeting.videoPageStatus.has_value());
    EXPECT_TRUE(meeting.videoPageStatus.value().isInFirstPage);
    ASSERT_TRUE(meeting.participantsInfo.has_value());
    EXPECT_EQ(meeting.participantsInfo.value().participantList.size(), 4u);
    EXPECT_EQ(meeting.participantsInfo.value().totalOfParticipants, 4);
    // The room-level part is still applied in full.
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetMeetingList().meetingItems.size(), 2u);
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetMicrophoneList().size(), 2u);
}

// The room's login requests reach the room as it reads them; the credentials never reach the log.
TEST_F(EndToEnd, RoomLoginRequestsReachTheRoom) {
    ASSERT_TRUE(StartRoom(roomsim::RoomSimOptions())) << error;
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();

    KRC::KRCRequestPreMeeting request(session.get());
    EXPECT_FALSE(request.KaloPresenceLogin(KRC::KRCLoginTypeSSO, "", "room@example.invalid"));
    EXPECT_FALSE(request.KaloPresenceLogin(KRC::KRCLoginTypeSSO, "login-token-1", ""));
    EXPECT_TRUE(request.KaloPresenceLogin(KRC::KRCLoginTypeSSO, "login-token-1", "room@example.invalid"));
    // As the public layer reaches them: through the pre-meeting helper's interface.
    KRC::IKRCPreMeetingHelper &helper = *session->GetPreMeetingHelper();
    EXPECT_FALSE(helper.SendDeployCode(""));
    EXPECT_TRUE(helper.SendDeployCode("deploy-code-1234"));
    EXPECT_TRUE(helper.Logout(KRC::KRCLoginTypeWorkEmail));
    EXPECT_TRUE(helper.Logout(KRC::KRCLoginTypePhone)); // no wire value: sent without a type
    EXPECT_TRUE(helper.EnforceLogout(5));
    ASSERT_TRUE(RunUntil([&] {
        return sim->CountPtRequests(pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL) == 2 &&
               sim->CountPtRequests(pb::PTRequestProto::PT_LOGOUT) == 2 &&
               sim->CountPtRequests(pb::PTRequestProto::PT_ENFORCE_LOGOUT) == 1;
    }));
    std::vector<pb::PTRequestProto> got;
    for (const auto &frame : sim->Requests())
        if (frame.IsPtRequest() && frame.envelope.pt_request().type() > 1) got.push_back(frame.envelope.pt_request());
    ASSERT_EQ(got.size(), 5u);
    const pb::LoginCredential &login = got[0].pass_login_credential().login_credential();
    EXPECT_EQ(login.login_type(), 2); // single sign-on
    EXPECT_EQ(login.kalo_token(), "login-token-1");
    EXPECT_EQ(login.room_email(), "room@example.invalid");
    EXPECT_FALSE(login.has_deploy_code());
    const pb::LoginCredential &deploy = got[1].pass_login_credential().login_credential();
    EXPECT_EQ(deploy.deploy_code(), "deploy-code-1234");
    EXPECT_FALSE(deploy.has_login_type());
    EXPECT_FALSE(deploy.has_kalo_token());
    ASSERT_TRUE(got[2].has_logout_out());
    EXPECT_EQ(got[2].logout_out().login_type(), pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL);
    ASSERT_TRUE(got[3].has_logout_out());
    EXPECT_FALSE(got[3].logout_out().has_login_type());
    EXPECT_TRUE(got[4].enforce_logout().logout_immediately());
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
    for (const auto &line : log.Lines()) {
        EXPECT_EQ(line.text.find("deploy-code-1234"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("login-token-1"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("room@example.invalid"), std::string::npos) << line.text;
    }
}

// The controller's own sign-in goes to a verified room as a login request in the account's kind, through the
// helper's interface; the link counts as unverified until the room answers, and the session waits for that answer.
TEST_F(EndToEnd, TheControllersSignInGoesToAVerifiedRoomAndAwaitsItsAnswer) {
    Pmx::TestClock clock; // waits follow this clock; the link keeps real time
    ASSERT_TRUE(StartRoom(roomsim::RoomSimOptions())) << error;
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    ASSERT_TRUE(PreMeeting().IsConnectionVerified());
    auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::IKRCServiceManager::GetInstance()->GetService(KRC::kCommonServiceName));
    ASSERT_NE(common, nullptr);
    const KRC::KRCLoginInfo saved = common->GetLoginInfo();
    KRC::KRCLoginInfo &login = common->GetLoginInfo();
    login.userProfile->snsType = 24; // Apple
    login.userProfile->loginToken = "controller-token-1";
    login.userProfile->email = "room@example.invalid";

    KRC::IKRCPreMeetingHelper *helper = session->GetPreMeetingHelper();
    ASSERT_NE(helper, nullptr);
    // The room takes the sign-in and never answers it.
    sim->AddFault({roomsim::FaultKind::Drop, pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL, -1, 1, 0});
    EXPECT_FALSE(helper->NotifyKaloPresenceControllerLoggedin());
    EXPECT_EQ(helper->IsConnectionVerified(), 0);
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL) == 1; }));
    for (const auto &frame : sim->Requests()) {
        if (!frame.IsPtRequest(pb::PTRequestProto::PT_PASS_LOGIN_CREDENTIAL)) continue;
        const pb::LoginCredential &sent = frame.envelope.pt_request().pass_login_credential().login_credential();
        EXPECT_EQ(sent.login_type(), pb::InitConnectREQ::LOGIN_TYPE_APPLE);
        EXPECT_EQ(sent.kalo_token(), "controller-token-1");
        EXPECT_EQ(sent.room_email(), "room@example.invalid");
    }
    // The session waits 20 s for the room's answer to the sign-in, and gives up once.
    clock.Advance(Pmx::TimeDelta::FromSeconds(19));
    session->OnTimer();
    EXPECT_FALSE(log.Contains("no response PassLoginCredential"));
    clock.Advance(Pmx::TimeDelta::FromSeconds(1));
    session->OnTimer();
    EXPECT_EQ(log.Count("no response PassLoginCredential for 20 seconds."), 1u) << LogTail();
    clock.Advance(Pmx::TimeDelta::FromSeconds(20));
    session->OnTimer();
    EXPECT_EQ(log.Count("no response PassLoginCredential"), 1u);
    session.reset(); // before the account record is put back
    common->GetLoginInfo() = saved;
}

// --- faults of the handshake and the receive path ---

struct FaultCase {
    const char *name;
    roomsim::Fault fault;
    enum End { Immediately, VerifyTimesOut, InitTimesOut } end;
    std::string sinkCalls; // after "connect:0"
    int initRequests;
};

class HandshakeFaults : public EndToEnd {};

TEST_F(HandshakeFaults, EachFaultEndsAsTheRulesSay) {
    using K = roomsim::FaultKind;
    const std::vector<FaultCase> cases = {
        {"verify refused", {K::ErrorResult, 0, -1, 1, 5}, FaultCase::Immediately, "kick:100 close:0", 0},
        {"room never answers", {K::Drop, 0, -1, 1, 0}, FaultCase::VerifyTimesOut, "kick:51 disconnected", 0},
        {"plaintext on an encrypted link",
         {K::ReplyPlaintext, 0, -1, 1, 0},
         FaultCase::VerifyTimesOut,
         "kick:51 disconnected",
         0},
        {"nested deeper than the cap", {K::Nested, 0, -1, 1, 5}, FaultCase::VerifyTimesOut, "kick:51 disconnected", 0},
        {"frame that does not decode", {K::Garbage, 0, -1, 1, 0}, FaultCase::VerifyTimesOut, "kick:51 disconnected", 0},
        {"gcm tag that does not verify",
         {K::BadGcmTag, 0, -1, 1, 0},
         FaultCase::VerifyTimesOut,
         "kick:51 disconnected",
         0},
        {"unknown algorithm", {K::UnknownAlgorithm, 0, -1, 1, 7}, FaultCase::VerifyTimesOut, "kick:51 disconnected", 0},
        {"answer without its payload",
         {K::MissingSubMessage, 0, -1, 1, 0},
         FaultCase::VerifyTimesOut,
         "kick:51 disconnected",
         0},
        {"cbc answer to a gcm controller",
         {K::ReplyCbc, 0, -1, 1, 0},
         FaultCase::Immediately,
         "kick:52 disconnected",
         0},
        // Verified but never initialised is no pairing: the init answer has the verify answer's time.
        {"init answer lost", {K::Drop, 1, -1, 1, 0}, FaultCase::InitTimesOut, "common:3:0 kick:51 disconnected", 1},
    };
    for (const FaultCase &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        roomsim::RoomSimOptions options;
        ASSERT_TRUE(StartRoom(options)) << error;
        sim->AddFault(c.fault);
        SetUpSession(false);
        Pmx::TestClock clock; // waits follow this clock; the links keep real time
        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return sink->Has("connect:0") && sim->CountPtRequests(0) == 1; }));
        // Let the faulty answer arrive and be handled.
        const auto answered = [&] {
            for (const auto &f : sim->Frames())
                if (f.direction == roomsim::Direction::Out && !f.fault.empty()) return true;
            return c.fault.kind == K::Drop || c.fault.kind == K::ErrorResult;
        };
        ASSERT_TRUE(RunUntil(answered));
        if (c.end == FaultCase::InitTimesOut) {
            ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(1) == 1 && PreMeeting().IsConnectionVerified(); }));
            clock.Advance(Pmx::TimeDelta::FromSeconds(9));
            session->OnTimer();
            EXPECT_EQ(sink->Joined(), "connect:0 common:3:0") << "not given up before its time";
            clock.Advance(Pmx::TimeDelta::FromSeconds(1));
            session->OnTimer();
        } else if (c.end == FaultCase::Immediately) {
            ASSERT_TRUE(RunUntil([&] { return sink->calls.size() > 1 && sink->calls.back() != "common:3:0"; }))
                << sink->Joined();
        } else {
            // A barrier: a notice the room sends after its bad answer reaches the session after it
            // (one link, in order); once the session has framed the notice, the answer was handled.
            int framed = 0;
            session->GetNotificationCenter()->AddObserver("nnProtoDataBeforeParse", &framed,
                                                          [&framed](KRC::KRCNotification *) { ++framed; });
            pb::PTNotificationProto marker;
            marker.set_type(pb::PTRequestProto::PT_WHITEBOARD_CAMERA);
            marker.mutable_whiteboard_camera()->set_notify_type(pb::KMDeviceNOT::UPDATE);
            sim->PushPtNotification(marker);
            ASSERT_TRUE(RunUntil([&] { return framed > 0; }));
            session->GetNotificationCenter()->RemoveObserver(&framed);
            EXPECT_EQ(sink->Joined(), "connect:0") << "the bad answer must change nothing";
            clock.Advance(Pmx::TimeDelta::FromSeconds(10));
            session->OnTimer();
        }
        std::string after;
        for (size_t i = 1; i < sink->calls.size(); ++i)
            after += (after.empty() ? "" : " ") + sink->calls[i];
        EXPECT_EQ(sink->calls.front(), "connect:0");
        EXPECT_EQ(after, c.sinkCalls);
        EXPECT_EQ(sim->CountPtRequests(1), c.initRequests);
        EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated);
        for (const auto &v : sim->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
    }
}

// An answer as a real network delivers it: twice (a broker delivers at least once, a room may send again), or
// answering a request never sent. Only the answer to the link's pending verify request, and to its pending init
// request, is acted on, once: one init request, one snapshot applied, one line a kind for what is dropped.
class HandshakeAnswersOverEachTransport : public EndToEnd, public ::testing::WithParamInterface<roomsim::Transport> {};

TEST_P(HandshakeAnswersOverEachTransport, CopiesAndStrayAnswersAreDroppedAndActOnNothing) {
    roomsim::RoomSimOptions options;
    options.transport = GetParam();
    if (!StartRoom(options)) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
        FAIL() << error;
    }
    sim->AddFault({roomsim::FaultKind::Duplicate, pb::PTRequestProto::PT_VERIFY_CONNECT, -1, 1, 2});
    sim->AddFault({roomsim::FaultKind::Duplicate, pb::PTRequestProto::PT_INIT_CONNECT, -1, 1, 2});
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));

    // Answers to nothing this link sent: a verify answer to another request id, and an init answer after the one
    // the link awaited.
    const auto stray = [&](int event) {
        pb::KaloPresenceMessage answer;
        answer.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
        pb::PTResponseProto *res = answer.mutable_pt_response();
        res->set_type(pb::PTRequestProto::PtEvent(event));
        if (event == pb::PTRequestProto::PT_VERIFY_CONNECT) res->mutable_common_res()->set_result(0);
        if (event == pb::PTRequestProto::PT_INIT_CONNECT) res->mutable_init_connect()->mutable_pt_init_infos();
        res->mutable_pt_request_data()->set_type(pb::PTRequestProto::PtEvent(event));
        res->mutable_pt_request_data()->set_request_id(std::string(kRoomId) + "@stray-1");
        return answer;
    };
    sim->PushEnvelope(stray(pb::PTRequestProto::PT_VERIFY_CONNECT));
    sim->PushEnvelope(stray(pb::PTRequestProto::PT_VERIFY_CONNECT));
    sim->PushEnvelope(stray(pb::PTRequestProto::PT_INIT_CONNECT));
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));

    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_VERIFY_CONNECT), 1);
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_INIT_CONNECT), 1);
    EXPECT_EQ(std::count(sink->calls.begin(), sink->calls.end(), "init"), 1) << sink->Joined();
    EXPECT_EQ(std::count(sink->calls.begin(), sink->calls.end(), "common:3:0"), 1) << sink->Joined();
    EXPECT_EQ(initAnswers.size(), 1u) << "a dropped answer is not parsed";
    EXPECT_EQ(verifiedPosts, 1);
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    EXPECT_EQ(log.Count("the verify answer came again: the copy is dropped, and any further one"), 1u) << LogTail();
    EXPECT_EQ(log.Count("the init answer came again: the copy is dropped, and any further one"), 1u) << LogTail();
    EXPECT_EQ(log.Count("a verify answer to no verify request awaiting one is dropped, and any further one (request "
                        "id of another request)"),
              1u)
        << LogTail();
    EXPECT_EQ(log.Count("an init answer to no init request awaiting one is dropped, and any further one (request id "
                        "of another request)"),
              1u)
        << LogTail();
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;
}

INSTANTIATE_TEST_SUITE_P(Transports, HandshakeAnswersOverEachTransport,
                         ::testing::Values(roomsim::Transport::Tcp, roomsim::Transport::Mqtt),
                         [](const ::testing::TestParamInfo<roomsim::Transport> &info) {
                             return info.param == roomsim::Transport::Tcp ? "Tcp" : "Mqtt";
                         });

// An init answer the controller cannot use (no snapshot, no event, no init payload) ends the pairing at once as one
// the room refused, and closes the link; it does not stay connected and unpaired.
TEST_F(EndToEnd, AnInitAnswerWithoutItsSnapshotEndsThePairingAsFailed) {
    const struct {
        const char *name;
        std::function<void(pb::PTResponseProto &)> spoil;
    } cases[] = {
        {"no pt_init_infos", [](pb::PTResponseProto &r) { r.mutable_init_connect()->clear_pt_init_infos(); }},
        {"no type", [](pb::PTResponseProto &r) { r.clear_type(); }},
        {"no init_connect", [](pb::PTResponseProto &r) { r.clear_init_connect(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ASSERT_TRUE(StartRoom(roomsim::RoomSimOptions())) << error;
        sim->AddFault({roomsim::FaultKind::Drop, pb::PTRequestProto::PT_INIT_CONNECT, -1, 1, 0});
        SetUpSession(false);
        Pmx::TestClock clock; // nothing needs to time out
        ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
        ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(1) == 1 && sink->Has("common:3:0"); }))
            << sink->Joined();
        pb::KaloPresenceMessage answer;
        answer.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
        pb::PTResponseProto *res = answer.mutable_pt_response();
        res->set_type(pb::PTRequestProto::PT_INIT_CONNECT);
        res->mutable_init_connect()->mutable_pt_init_infos();
        for (const auto &f : sim->Requests())
            if (f.IsPtRequest(pb::PTRequestProto::PT_INIT_CONNECT))
                *res->mutable_pt_request_data() = f.envelope.pt_request();
        c.spoil(*res);
        sim->PushEnvelope(answer);
        ASSERT_TRUE(RunUntil([&] { return sink->Has("close:0"); })) << sink->Joined() << LogTail();
        EXPECT_EQ(sink->Joined(), "connect:0 common:3:0 kick:100 close:0");
        EXPECT_FALSE(PreMeeting().IsConnectionVerified());
        EXPECT_EQ(session->GetStateMachine()->GetState(), Authenticated);
        EXPECT_TRUE(initAnswers.empty() || !initAnswers.back().valid);
        ASSERT_TRUE(RunUntil([&] { return sim->OpenLinks() == 0; })) << "the link is closed";
    }
}

} // namespace

// --- the web's pushes that the room forwards ---

TEST_F(EndToEnd, WebSettingsPushesReachTheCommonServiceByKind) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Tcp;
    ASSERT_TRUE(StartRoom(options)) << error;
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();

    std::vector<std::string> qrActions;
    session->GetNotificationCenter()->AddObserver("nnQRAction", this, [&](KRC::KRCNotification *n) {
        if (auto *v = dynamic_cast<KRC::KRCValueNotification<Pmx::CStringT<char>> *>(n))
            qrActions.push_back(v->GetValue().str());
    });
    KRC::KRCNotificationCenter *appCenter =
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("KRCAppDefaultKaloRoomService");
    int featureIdPosts = 0;
    appCenter->AddObserver("nnFeatureAmendmentReqChangeFeatureIDs", this,
                           [&](KRC::KRCNotification *) { ++featureIdPosts; });

    auto push = [&](pb::WebSettingsUpdatedNOT::WebSettingUpdateType type, const std::string &data) {
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_WEB_SETTINGS_UPDATED);
        n.mutable_web_settings_updated()->set_update_type(type);
        n.mutable_web_settings_updated()->set_data(data);
        sim->PushPtNotification(n);
    };
    // A profile amendment reaches the common service (this one does not read as one); a remote-control push is
    // not a kind of the core's.
    push(pb::WebSettingsUpdatedNOT::PROFILE_AMENDMENT, "not-base64");
    push(pb::WebSettingsUpdatedNOT::REMOTE_CONTROL, "remote");
    push(pb::WebSettingsUpdatedNOT::QR_ACTION, "qr-payload");
    push(pb::WebSettingsUpdatedNOT::KR_CORE_FEATURE_AMENDMENT_NOTIFY,
         R"({"notify_id":"n1","cmd_event":7,"changed_feature_ids":["f1"]})");
    ASSERT_TRUE(RunUntil([&] { return featureIdPosts == 1; })) << LogTail();
    EXPECT_EQ(qrActions, std::vector<std::string>{"qr-payload"});
    EXPECT_FALSE(log.Contains("not-base64"));
    EXPECT_TRUE(log.Contains("ignore remote control push notification."));
    EXPECT_TRUE(log.Contains("unknown web setting data!"));
    // The payload itself is never written to the log.
    EXPECT_FALSE(log.Contains("qr-payload"));
    appCenter->RemoveObserver(this);
}

// A room quiet for 8 s on a direct link is asked for its meeting list on the next whole second (the room was last
// heard from on one here), a request that changes nothing and that it answers in every state. A room that answers
// keeps its link however long it stays quiet, though it answers none of the controller's reports (a battery or
// passcode report is one-way to a room); a room from which nothing comes (no FIN, no answer) is taken for lost 5 s
// after the request.
TEST_F(EndToEnd, AQuietRoomOnADirectLinkIsAskedAndASilentOneLostFiveSecondsLater) {
    ASSERT_TRUE(StartRoom(roomsim::RoomSimOptions())) << error;
    SetUpSession(false);
    Pmx::TestClock clock; // the watch follows this clock; the links keep real time
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
    const auto asked = [&] { return sim->CountPtRequests(pb::PTRequestProto::PT_LIST_MEETING); };
    // The session's request goes out within the tick that makes it; the room's answer reaches the sink.
    const auto made = [&] { return log.Count("making request - listMeeting "); };
    const int before = asked();
    size_t calls = sink->calls.size();
    const size_t madeBefore = made();
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(7999));
    session->OnTimer();
    EXPECT_EQ(made(), madeBefore) << "asked before its time";
    for (int quietMs : {1, 60000}) {
        SCOPED_TRACE(quietMs);
        const size_t heard = sink->calls.size();
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(quietMs));
        session->OnTimer();
        session->OnTimer(); // no second request while the first waits for its answer
        EXPECT_EQ(made(), madeBefore + (quietMs == 1 ? 1 : 2));
        ASSERT_TRUE(RunUntil([&] { return sink->calls.size() > heard; })) << "the room's answer";
    }
    ASSERT_EQ(asked(), before + 2);
    const auto sent = sim->Requests();
    EXPECT_TRUE(sent.back().IsPtRequest(pb::PTRequestProto::PT_LIST_MEETING));
    EXPECT_EQ(sent.back().envelope.pt_request().list_meeting().ByteSizeLong(), 0u) << "an empty request";
    EXPECT_EQ(sim->LastRequest().pt_request().type(), pb::PTRequestProto::PT_HWIO_DEVICE) << "not one of its own";
    // The sink heard the two answers, and nothing else.
    EXPECT_EQ(std::vector<std::string>(sink->calls.begin() + static_cast<std::ptrdiff_t>(calls), sink->calls.end()),
              (std::vector<std::string>{"common:8:0", "common:8:0"}));

    // The controller reports its battery and a passcode attempt, which the room does not answer, and the room idles
    // for 65 s of the clock, ticked every second: it is asked 8 s after each answer (this clock stands still while
    // the answer comes, so on the grid), answers, and stays paired.
    ASSERT_TRUE(KRC::KRCRequestRoomSetting(session.get()).ReportControllerBatteryLevel(0.5f, 1, 2));
    ASSERT_TRUE(KRC::KRCRequestRoomSetting(session.get()).ReportPasscodeAttempt(0, 8));
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_CONTROLLER_INFO) == 2; }));
    const int idleFrom = asked();
    for (int second = 0; second < 65; ++second) {
        const size_t madeNow = made(), heard = sink->calls.size();
        clock.Advance(Pmx::TimeDelta::FromSeconds(1));
        session->OnTimer();
        if (made() > madeNow) {
            ASSERT_TRUE(RunUntil([&] { return sink->calls.size() > heard; })) << "the answer at second " << second;
        }
    }
    EXPECT_EQ(asked() - idleFrom, 8) << "at 8, 16, ... 64 s";
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    for (const auto &frame : sim->Frames())
        EXPECT_FALSE(frame.direction == roomsim::Direction::Out &&
                     frame.IsPtResponse(pb::PTRequestProto::PT_CONTROLLER_INFO))
            << "the room answered a report";
    calls = sink->calls.size();

    // The room goes silent: nothing it sends leaves it any more, and its link stays open.
    sim->AddFault({roomsim::FaultKind::Drop, -1, -1, 0, 0});
    const int silentFrom = asked();
    clock.Advance(Pmx::TimeDelta::FromSeconds(8)); // 9 s after its last answer, a second before the loop ended
    session->OnTimer();
    ASSERT_TRUE(RunUntil([&] { return asked() == silentFrom + 1; }));
    clock.Advance(Pmx::TimeDelta::FromSeconds(4));
    session->OnTimer();
    EXPECT_EQ(sink->calls.size(), calls) << "not lost before its time: " << sink->Joined();
    clock.Advance(Pmx::TimeDelta::FromSeconds(1));
    session->OnTimer();
    EXPECT_EQ(sink->calls.size(), calls + 1) << sink->Joined();
    EXPECT_EQ(sink->calls.back(), "disconnected") << sink->Joined();
    EXPECT_FALSE(PreMeeting().IsConnectionVerified());
    EXPECT_TRUE(log.Contains("nothing from the room for 14 seconds, nor an answer to the meeting list request"))
        << LogTail();
    // The lost link's watch is over: a quiet minute on asks nothing more.
    const size_t madeAtLoss = made();
    clock.Advance(Pmx::TimeDelta::FromSeconds(60));
    session->OnTimer();
    EXPECT_EQ(made(), madeAtLoss);
}

// A room that hangs over the broker (its process stopped: its connection stays open and it sends nothing more,
// keep-alive included) is reported lost by the service: the broker drops the room's client once it has been silent
// for one and a half of its keep-alive and hands on the client's will, the server peer's presence report 0, which
// ends the link.
TEST_F(EndToEnd, AHungRoomOverTheBrokerIsLostWithinTheKeepAliveBound) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Mqtt;
    options.mqttKeepAliveSeconds = 5;
    if (!StartRoom(options)) {
        KRC_REQUIRE_FIXTURE(!roomsim::MissingBroker(error), error);
        FAIL() << error;
    }
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    ExpectLostWithinTheKeepAliveBound(
        options.mqttKeepAliveSeconds, [&] { sim->Hang(); }, "hung room");
}

// A room moving between the nodes of a broker cluster is for a moment subscribed nowhere. A request sent to it then
// reaches it once, as soon as it takes its topic again within the broker client's window, and the link goes on; when
// it stays away the whole window the request is not received, and the session ends its wait for the answer then, as
// not received (well before the 20 s wait would run out, which nothing ticks here), and the link with it.
TEST_F(EndToEnd, ARequestToARoomBetweenBrokerNodesArrivesOnceOrFailsAsNotReceived) {
    KRC_START_FIXTURE(PairOverTheBroker({}));
    KRC::IKRCMeetingHelper *meeting = session->GetMeetingHelper();
    ASSERT_NE(meeting, nullptr);

    // Back within the window.
    ASSERT_TRUE(sim->SubscribeRoomTopic(false));
    ASSERT_EQ(meeting->StartInstantMeeting(0, 60), 1);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("no subscriber took it"); })) << LogTail();
    ASSERT_TRUE(sim->SubscribeRoomTopic(true));
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_START_PMI) == 1; })) << LogTail();
    ASSERT_TRUE(AwaitRoomSettled(*session, *sim));
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_START_PMI), 1) << "the request arrived once";
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    EXPECT_FALSE(log.Contains("the room did not receive a request"));

    // Away for the whole window.
    const size_t before = sink->calls.size();
    ASSERT_TRUE(sim->SubscribeRoomTopic(false));
    // Measured on the clock the window and the wait are kept on (the wall clock, which may be slewed against the
    // monotonic one by a few milliseconds over the window).
    const Pmx::Time sent = Pmx::Time::Now();
    ASSERT_EQ(meeting->StartInstantMeeting(0, 60), 1);
    ASSERT_TRUE(RunUntil([&] { return !PreMeeting().IsConnectionVerified(); }, std::chrono::seconds(15)))
        << sink->Joined() << LogTail();
    const double after = (Pmx::Time::Now() - sent).InSecondsF();
    std::cout << "[ FIGURE   ] a request nobody took ended its wait after " << after << " s\n";
    EXPECT_GE(after, 8.0);
    EXPECT_LT(after, 12.0);
    // The wait starts just after the request's first sending, and the window's end is found on the retry timer's
    // next turn: the wait is told in whole seconds, 8 unless that turn came within the instant between the two.
    EXPECT_TRUE(log.Contains("the room did not receive a request, reason = 16, waiting StartPMI for 8 seconds.") ||
                log.Contains("the room did not receive a request, reason = 16, waiting StartPMI for 7 seconds."))
        << LogTail();
    EXPECT_FALSE(log.Contains("no response StartPMI"));
    EXPECT_EQ(std::vector<std::string>(sink->calls.begin() + static_cast<std::ptrdiff_t>(before), sink->calls.end()),
              std::vector<std::string>{"disconnected"})
        << sink->Joined();
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_START_PMI), 1) << "the second never reached the room";
}

// Over the broker a request can be taken by a session of the room's that never passes it on (a broker node that
// stops or hangs): the broker said a subscriber took it, and only the missing answer shows it. A request the room
// answers whose answer has not come in 20 s is told to the application as not received, once, and the link stays;
// one answered in time is not told.
TEST_F(EndToEnd, ARequestOverTheBrokerWhoseAnswerNeverComesIsToldAsNotReceivedOnce) {
    Pmx::TestClock clock;
    std::shared_ptr<NotReceived> told;
    KRC_START_FIXTURE(PairOverTheBroker({}, told));

    // The room takes both records and answers the second only. (A request's id holds its millisecond: the clock
    // moves on before each.)
    sim->AddFault({roomsim::FaultKind::Drop, pb::PTRequestProto::PT_USAGE_TRACKING, -1, 1, 0});
    for (const char *json : {R"({"n":1})", R"({"n":2})"}) {
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(1));
        ASSERT_TRUE(PreMeeting().SendUsageTrack(KRC::KaloRoomsLogLocation(1), KRC::KaloRoomsLogEvent(79),
                                                KRC::KaloRoomsLogSubevent(79), json));
    }
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_USAGE_TRACKING) == 2; }));
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    // The first went out 1 ms before the second: not before its 20 s, then once.
    for (const auto &[ms, reports] : {std::pair<int64_t, size_t>{19'998, 0}, {1, 1}, {60'000, 1}}) {
        clock.Advance(Pmx::TimeDelta::FromMilliseconds(ms));
        session->OnTimer();
        EXPECT_EQ(told->reasons.size(), reports) << "after " << ms << " ms more";
    }
    EXPECT_EQ(told->reasons, std::vector<int>{KRC::KRCKaloRoomsService::kReasonNotAnswered}) << LogTail();
    EXPECT_EQ(log.Count("room data not received, no answer in 20 seconds, request id = "), 1u) << LogTail();
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
    EXPECT_FALSE(sink->Has("disconnected")) << sink->Joined();
}

// The echo of the request in an answer is optional: over the broker an answer the controller acts on ends its
// request's wait all the same, matched to the oldest request awaiting an answer of its event. A room that echoes
// nothing pairs with no request told as not received (the verify and init requests were answered), and copies of its
// handshake answers, dropped, end no later request's wait: the request the room never answers is told, once.
TEST_F(EndToEnd, OverTheBrokerAnAnswerWithoutTheRequestsEchoEndsItsWait) {
    Pmx::TestClock clock;
    roomsim::RoomSimOptions options;
    options.echoRequests = false;
    std::shared_ptr<NotReceived> told;
    KRC_START_FIXTURE(PairOverTheBroker(options, told));

    // A request the room never answers, then the room's handshake answers once more, as a broker may deliver them.
    sim->AddFault({roomsim::FaultKind::Drop, pb::PTRequestProto::PT_USAGE_TRACKING, -1, 1, 0});
    clock.Advance(Pmx::TimeDelta::FromMilliseconds(1)); // its id differs from the handshake requests'
    ASSERT_TRUE(PreMeeting().SendUsageTrack(KRC::KaloRoomsLogLocation(1), KRC::KaloRoomsLogEvent(79),
                                            KRC::KaloRoomsLogSubevent(79), R"({"n":1})"));
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_USAGE_TRACKING) == 1; }));
    size_t copies = 0;
    for (const roomsim::Frame &f : sim->Frames())
        if (f.direction == roomsim::Direction::Out && (f.IsPtResponse(pb::PTRequestProto::PT_VERIFY_CONNECT) ||
                                                       f.IsPtResponse(pb::PTRequestProto::PT_INIT_CONNECT))) {
            ASSERT_FALSE(f.envelope.pt_response().has_pt_request_data()) << "the room echoes nothing";
            sim->PushEnvelope(f.envelope);
            ++copies;
        }
    ASSERT_EQ(copies, 2u);
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_TRUE(log.Contains("the init answer came again: the copy is dropped")) << LogTail();

    clock.Advance(Pmx::TimeDelta::FromSeconds(KRC::KRCUnansweredRequests::kAnswerSeconds));
    session->OnTimer();
    EXPECT_EQ(told->reasons, std::vector<int>{KRC::KRCKaloRoomsService::kReasonNotAnswered}) << LogTail();
    const auto warnings = log.Lines();
    std::vector<std::string> unanswered;
    for (const auto &line : warnings)
        if (line.text.find("room data not received, no answer in 20 seconds, request id = ") != std::string::npos)
            unanswered.push_back(line.text);
    ASSERT_EQ(unanswered.size(), 1u) << LogTail();
    // Masked in its front half, the id ends with the usage record's millisecond.
    EXPECT_NE(unanswered[0].find(".001Z"), std::string::npos) << unanswered[0];
    EXPECT_TRUE(PreMeeting().IsConnectionVerified());
}

// Room messages that wait in the web module together (a room's notices of one change, sent back to back) are taken
// in one at a time, in the order the room sent them, with a turn of the SDK thread's loop between two: the window
// waits for one message, never for all of them. None is lost or taken twice.
TEST_F(EndToEnd, OverTheBrokerMessagesThatCameTogetherAreTakenOneATurnInOrder) {
    std::shared_ptr<NotReceived> told;
    KRC_START_FIXTURE(PairOverTheBroker(roomsim::RoomSimOptions(), told));
    // Which turn of the loop took each message in.
    int turn = 0;
    std::vector<int> turnOf;
    session->GetNotificationCenter()->AddObserver("kvoCoverScreenInfo", &turnOf,
                                                  [&](KRC::KRCNotification *) { turnOf.push_back(turn); });
    constexpr int kMessages = 8;
    coverScreenChanges.clear();
    for (int i = 0; i < kMessages; ++i) {
        pb::PTNotificationProto cover;
        cover.set_type(pb::PTRequestProto::PT_COVER_SCREEN);
        cover.mutable_cover_screen()->set_is_show(i % 2 == 0);
        sim->PushPtNotification(cover);
    }
    // The loop does not run meanwhile: every message is in the module when it next turns.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    GMainContext *context = g_main_context_ref_thread_default();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end && turnOf.size() < size_t(kMessages)) {
        GSource *tick = g_timeout_source_new(10); // a turn at least every 10 ms
        g_source_set_callback(
            tick, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(tick, context);
        g_main_context_iteration(context, TRUE);
        g_source_destroy(tick);
        g_source_unref(tick);
        ++turn;
    }
    g_main_context_unref(context);
    RunUntil([] { return false; }, std::chrono::milliseconds(100)); // nothing more comes
    session->GetNotificationCenter()->RemoveObserver(&turnOf);
    std::vector<int> sent;
    for (int i = 0; i < kMessages; ++i)
        sent.push_back(i % 2 == 0 ? 1 : 0);
    EXPECT_EQ(coverScreenChanges, sent) << "each once, in order";
    ASSERT_EQ(turnOf.size(), size_t(kMessages));
    for (size_t i = 1; i < turnOf.size(); ++i)
        EXPECT_GT(turnOf[i], turnOf[i - 1]) << "the loop turned before message " << i;
    EXPECT_TRUE(told->reasons.empty());
}

// A simulated room as a process (krc-room-sim) on the test's broker: its output goes to a file, its input is a pipe
// (closing it ends the room). Whatever the test did to it, the process ends with the object.
class RoomProcess {
public:
    explicit RoomProcess(std::vector<std::string> args) {
        const std::string out = m_dir.File("room.out");
        int input[2];
        if (::pipe(input) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, m_dir.File("room.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        args.insert(args.begin(), KRC_ROOM_SIM_PATH);
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, KRC_ROOM_SIM_PATH, &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        m_input = input[1];
    }
    ~RoomProcess() {
        if (m_pid <= 0) return;
        if (Ended()) {
            if (m_input >= 0) ::close(m_input);
            return;
        }
        ::kill(m_pid, SIGCONT);
        if (m_input >= 0) ::close(m_input); // the end of its input: the room stops
        for (int i = 0; i < 200 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    RoomProcess(const RoomProcess &) = delete;
    RoomProcess &operator=(const RoomProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // Whether the room's process has ended. Once it is collected its id is no longer the room's (another process may
    // be given it): nothing is sent to it after that.
    bool Ended() const {
        if (m_pid > 0 && !m_ended && ::waitpid(m_pid, nullptr, WNOHANG) != 0) m_ended = true;
        return m_pid <= 0 || m_ended;
    }
    // The connection info the room prints first, once it is up (within 20 s); false when it does not come.
    bool ReadInfo(roomsim::ConnectionInfo &ci, std::string &why) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string line;
        while (line.empty() || line.back() != '\n') {
            if (std::chrono::steady_clock::now() > deadline || Ended()) {
                std::ifstream err(m_dir.File("room.err"));
                why = std::string(std::istreambuf_iterator<char>(err), {});
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(m_dir.File("room.out"));
            std::getline(in, line, '\n');
            if (in.good()) line += '\n';
        }
        Json::Value v;
        std::istringstream text(line);
        if (!Json::parseFromStream(Json::CharReaderBuilder(), text, &v, &why) || !v.isObject()) return false;
        ci.transport = roomsim::Transport::Mqtt;
        ci.port = v["port"].asInt();
        ci.address = v["address"].asString();
        ci.fingerprintBase64 = v["fingerprint"].asString();
        ci.publicKey = v["publicKey"].asString();
        ci.encryptAlgorithm = v["encryptAlgorithm"].asString();
        ci.roomId = v["roomId"].asString();
        ci.roomToken = v["roomToken"].asString();
        ci.handShakeToken = v["handShakeToken"].asString();
        ci.mqttUrl = v["mqttUrl"].asString();
        ci.mqttSessionToken = v["mqttSessionToken"].asString();
        ci.controllerClientId = v["controllerClientId"].asString();
        ci.roomClientId = v["roomClientId"].asString();
        return true;
    }

private:
    krc_test::TempDir m_dir;
    pid_t m_pid = -1;
    mutable bool m_ended = false;
    int m_input = -1;
};

// The same hung room as a process stopped with SIGSTOP on the test's broker, as an operator saw it: the service
// reports it lost within the broker's keep-alive bound. Resumed, the room runs on and ends with its input.
TEST_F(EndToEnd, ARoomProcessStoppedWithSigstopIsLostWithinTheKeepAliveBound) {
    KWEB_REQUIRE_MOSQUITTO();
    kwebtest::MosquittoBroker broker;
    ASSERT_TRUE(broker.running()) << broker.error();
    const int keepAlive = 5;
    RoomProcess room({"--transport", "mqtt", "--room-id", kRoomId, "--broker-port", std::to_string(broker.port()),
                      "--keepalive", std::to_string(keepAlive)});
    ASSERT_GT(room.pid(), 0) << "krc-room-sim did not start";
    std::string why;
    ASSERT_TRUE(room.ReadInfo(roomProcessInfo, why)) << "the room's connection info: " << why;
    EXPECT_EQ(roomProcessInfo.port, broker.port());
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); }, std::chrono::seconds(20))) << sink->Joined() << LogTail();
    ExpectLostWithinTheKeepAliveBound(
        keepAlive, [&] { ASSERT_EQ(::kill(room.pid(), SIGSTOP), 0); }, "room process stopped with SIGSTOP");
    EXPECT_EQ(::kill(room.pid(), SIGCONT), 0);
    EXPECT_FALSE(room.Ended()) << "the resumed room runs on";
}

// A room stopped on a direct link: its kernel still acknowledges what the controller sends, so only the room's
// silence tells. The session asks the quiet room and gives the link up within the bound a hung room has over the
// broker with its 10 s keep-alive (15 s), plus a tick and the room's last second. Over TCP the room is a krc-room-sim
// process stopped with SIGSTOP; over a pinned TLS link the simulated room hangs as such a process does.
TEST_F(EndToEnd, ARoomProcessStoppedWithSigstopOverTcpIsLostWithinTheBrokersBound) {
    RoomProcess room({"--transport", "tcp", "--room-id", kRoomId});
    ASSERT_GT(room.pid(), 0) << "krc-room-sim did not start";
    std::string why;
    ASSERT_TRUE(room.ReadInfo(roomProcessInfo, why)) << "the room's connection info: " << why;
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); }, std::chrono::seconds(20))) << sink->Joined() << LogTail();
    ExpectLostWithin(
        std::chrono::milliseconds(16000), [&] { ASSERT_EQ(::kill(room.pid(), SIGSTOP), 0); },
        "room process stopped with SIGSTOP over tcp", "nor an answer to the meeting list request: the link is lost.",
        {"disconnected"}, true);
    EXPECT_EQ(::kill(room.pid(), SIGCONT), 0);
}

TEST_F(EndToEnd, AHungRoomOverPinnedTlsIsLostWithinTheBrokersBound) {
    roomsim::RoomSimOptions options;
    options.transport = roomsim::Transport::Tls;
    options.handShakeToken = "sim-handshake-token";
    options.expectedConnectionType = -1;
    ASSERT_TRUE(StartRoom(options, false)) << error;
    SetUpSession(true, 1);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();
    ExpectLostWithin(
        std::chrono::milliseconds(16000), [&] { sim->Hang(); }, "hung room over pinned tls",
        "nor an answer to the meeting list request: the link is lost.", {"disconnected"}, true);
}

// Usage records reach the room with the event and its detail by name; numbers outside the tables
// leave the name out, an empty detail name stays present, and the JSON text goes only when given.
TEST_F(EndToEnd, UsageTrackingRecordsReachTheRoomByName) {
    ASSERT_TRUE(StartRoom(roomsim::RoomSimOptions())) << error;
    SetUpSession(false);
    ASSERT_EQ(PreMeeting().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return Initialised(); })) << sink->Joined() << LogTail();

    struct Case {
        int location, event, subevent;
        const char *json;
        const char *eventName;    // nullptr: absent
        const char *subeventName; // nullptr: absent
    };
    const Case cases[] = {
        {0, 0, 0, "", "Screen Share", "Airplay Start"},
        {3, 23, 70, R"({"k":1})", "KRC CONNECT", "KRC Login"},
        {1, 79, 79, "", "Screen Sharing Setting", ""},
        {2, 86, 149, "", "Logout KR Devices", "Manual Logout"},
        {7, 99, 333, "", "In Meeting Video", "In Meeting Video Order Type Changed"},
        {-1, 100, 334, "", nullptr, nullptr},
        {5, -1, -1, "", nullptr, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(PreMeeting().SendUsageTrack(static_cast<KRC::KaloRoomsLogLocation>(c.location),
                                                static_cast<KRC::KaloRoomsLogEvent>(c.event),
                                                static_cast<KRC::KaloRoomsLogSubevent>(c.subevent), c.json));
    const int count = static_cast<int>(std::size(cases));
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_USAGE_TRACKING) == count; }));

    std::vector<pb::UsageTrackingREQ> got;
    for (const auto &frame : sim->Requests())
        if (frame.IsPtRequest(pb::PTRequestProto::PT_USAGE_TRACKING)) {
            ASSERT_TRUE(frame.envelope.pt_request().has_usage_tracking());
            got.push_back(frame.envelope.pt_request().usage_tracking());
        }
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        const Case &c = cases[i];
        const pb::UsageTrackingREQ &r = got[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.location(), c.location);
        EXPECT_EQ(r.has_event_type(), c.eventName != nullptr);
        if (c.eventName) {
            EXPECT_EQ(r.event_type(), c.eventName);
        }
        EXPECT_EQ(r.has_event_subtype(), c.subeventName != nullptr);
        if (c.subeventName) {
            EXPECT_EQ(r.event_subtype(), c.subeventName);
        }
        EXPECT_EQ(r.has_ext_json(), *c.json != '\0');
        if (*c.json) {
            EXPECT_EQ(r.ext_json(), c.json);
        }
    }
    for (const auto &v : sim->Violations())
        ADD_FAILURE() << "room saw: " << v.what;

    // The name tables are whole: every event and detail number in range has a name, none outside.
    for (int event = 0; event < 100; ++event)
        EXPECT_NE(KRC::KRCRequestPreMeeting::UsageEventName(static_cast<KRC::KaloRoomsLogEvent>(event)), nullptr);
    for (int sub = 0; sub < 334; ++sub)
        EXPECT_NE(KRC::KRCRequestPreMeeting::UsageSubeventName(static_cast<KRC::KaloRoomsLogSubevent>(sub)), nullptr);
    EXPECT_EQ(KRC::KRCRequestPreMeeting::UsageEventName(static_cast<KRC::KaloRoomsLogEvent>(100)), nullptr);
    EXPECT_EQ(KRC::KRCRequestPreMeeting::UsageSubeventName(static_cast<KRC::KaloRoomsLogSubevent>(334)), nullptr);
}
