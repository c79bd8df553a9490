// What a room must send for the controller to enter its meeting, offer its HWIO and NDI outputs, pin its link and
// know its broker client, as the room maker's document (docs/room-protocol.md) says it: the document's examples, read
// out of it, sent by a room over a link to a paired controller, and what the application then sees through the public
// helpers.

#include <gtest/gtest.h>
#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <openssl/evp.h>
#include <pmx/Logging.h>

#include "DocExamples.h"
#include "Common/KRCModuleSettings.h"
#include "FakeAppApi.h"
#include "FakeRoomSim.h"
#include "FakeWeb.h"
#include "KRService/IKRCHWIOHelper.h"
#include "KRService/IKRCNDIHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "MeetingService.h"
#include "MosquittoBroker.h"
#include "Network/KRCMqttClient.h"
#include "ProAVService.h"
#include "RecordingSinks.h"
#include "RequireFixture.h"
#include "ServerPeer.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/NDIHelper.h"
#include "ServiceComponents/ParticipantHelper.h"
#include "SessionRoomTest.h"
#include "SessionTestEnv.h"
#include "TestPeer.h"
#include "TestPki.h"
#include "Util/KRCStateMachine.h"
#include "webservice/ITXWebServiceAPI.h"

using namespace sessiontest;
using namespace docexamples;
using Text = Pmx::CStringT<char>;
using namespace KRCSDK;

namespace {

constexpr const char *kRoomId = "room-doc-maker";
constexpr int kHwio = pb::PTRequestProto::PT_HWIO_DEVICE;
constexpr int kNdiUsage = pb::MeetingRequestProto::MT_NDI_USAGE;

// A room made of the document's bytes on a TCP (or TLS) link: it answers the verify request and the init request with
// the given answers, encrypted under the session key, and then records every message the controller sends, opened,
// until the link closes. What the room sends later the test hands to the session's receive path itself.
class DocumentRoom {
public:
    DocumentRoom(vxtest::TestPeer::Mode mode, std::string key) : m_peer(mode), m_key(std::move(key)) {}
    ~DocumentRoom() { m_peer.Join(); }

    void Start(const std::string &verifyAnswer, const std::string &initAnswer) {
        m_peer.Run([this, verifyAnswer, initAnswer](vxtest::TestPeer &p) {
            std::string frame;
            if (!p.Accept() || !p.ReadFrame(frame)) return;
            Record(frame);
            if (!p.WriteFrame(verifyAnswer) || !p.ReadFrame(frame)) return;
            Record(frame);
            if (!p.WriteFrame(initAnswer)) return;
            for (;;) {
                const auto asked = std::chrono::steady_clock::now();
                if (p.ReadFrame(frame)) {
                    Record(frame);
                } else if (std::chrono::steady_clock::now() - asked < std::chrono::seconds(4)) {
                    return; // the controller closed the link (a read that ends at once is no time-out)
                }
            }
        });
    }
    std::string url() const { return m_peer.url(); }
    const std::string &fingerprint() const { return m_peer.fingerprint(); }

    // The messages the controller sent, opened; `encrypted` tells whether each came encrypted.
    std::vector<pb::KaloPresenceMessage> Received() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }
    std::vector<bool> Encrypted() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_encrypted;
    }
    // The requests of a room-level event (pt) or of a meeting event the controller sent.
    size_t Requests(bool pt, int event) const {
        size_t n = 0;
        for (const auto &m : Received())
            n += pt ? m.type() == pb::KaloPresenceMessage::PT_REQUEST && m.pt_request().type() == event
                    : m.type() == pb::KaloPresenceMessage::MEETING_REQUEST && m.meeting_request().type() == event;
        return n;
    }

private:
    void Record(const std::string &frame) {
        pb::KaloPresenceMessage envelope, plain;
        if (!envelope.ParseFromString(frame)) return;
        const bool encrypted = envelope.type() == pb::KaloPresenceMessage::ENCRYPTED_MESSAGE;
        std::string bytes;
        if (encrypted && !OpenGcm(envelope.encrypted_message().encrypted_data(), m_key.substr(0, 32), bytes)) return;
        if (!plain.ParseFromString(encrypted ? bytes : frame)) return;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(plain);
        m_encrypted.push_back(encrypted);
    }

    vxtest::TestPeer m_peer;
    const std::string m_key;
    mutable std::mutex m_mutex;
    std::vector<pb::KaloPresenceMessage> m_received;
    std::vector<bool> m_encrypted;
};

struct HwioSink : KRCSDK::IHWIOHelperSink {
    std::vector<KRCSDK::HWIOInfo> lists;
    std::vector<bool> status;
    std::vector<int> assigned; // the results of the assignments' answers
    void OnHWIOListDevicesResult(int, const KRCSDK::HWIOInfo &i) override { lists.push_back(i); }
    void OnHWIOConfigureDeviceResult(int, const KRCSDK::HWIODeviceConfiguration &) override {}
    void OnHWIOAssignDeviceResult(int result, const KRCSDK::HWIOAssignDeviceInfo &) override {
        assigned.push_back(result);
    }
    void OnHWIODeviceUpdated(const KRCSDK::HWIODeviceUpdate &) override {}
    void OnHWIOServiceStatusUpdated(bool a) override { status.push_back(a); }
    void OnHWIOSetVideoConvertPreferenceResult(int, const KRCSDK::HWIOVideoConvertPreference &) override {}
};

struct ReadyHeard : KRCSDK::IMeetingServiceSink {
    int count = 0;
    void OnConfReadyNotification() override { ++count; }
};

// The participant "user-guid-7" on channel `channel` of device 7.
KRCSDK::HWIOAssignDeviceInfo UserOnDevice7(int channel) {
    KRCSDK::HWIOAssignDeviceInfo assign;
    assign.deviceID = 7;
    assign.channelID = channel;
    assign.assignmentStatus.videoAssignment.assignmentType = 1;
    assign.assignmentStatus.videoAssignment.userGuid = "user-guid-7";
    return assign;
}

struct NdiSink : KRCSDK::INDIHelperSink {
    std::vector<KRCSDK::NDIUsageSettings> settings;
    std::vector<KRCSDK::NDIUsageInfo> usages;
    void OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &s) override { settings.push_back(s); }
    void OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &u) override { usages.push_back(u); }
    void OnNDIAvailableSourcesNotification(const std::vector<KRCSDK::NDISource> &) override {}
    void OnNDIDeviceListNotification(const std::vector<KRCSDK::Device> &) override {}
    void OnPersistentNDISourcesNotification(const std::vector<KRCSDK::NDIPinnedSource> &) override {}
};

// The controller's MQTT client on a broker of the test's own, registered with a service peer (a client that takes
// what is published to the registration topic).
struct ControllerOnBroker {
    explicit ControllerOnBroker(TX_webservice::ITXWebServiceAPI *webApi) : api(webApi) {}
    TX_webservice::ITXWebServiceAPI *api;
    kwebtest::MosquittoBroker broker;
    std::unique_ptr<mqtttest::ServerPeer> peer;
    KRC::KRCMqttClient client;
    krctest::RecordingMqttSink sink;

    ~ControllerOnBroker() { client.DisconnectToMQTTServer(); }
    // The module's events are applied in its pump, which the heartbeat turns; the test turns it too.
    bool Pump(const std::function<bool()> &pred) {
        return RunUntil([&] {
            api->HeartBeat();
            return pred();
        });
    }
    ::testing::AssertionResult Register(const std::string &token, const std::string &controllerId,
                                        const std::string &registrationTopic) {
        if (!broker.running()) return ::testing::AssertionFailure() << broker.error();
        peer = std::make_unique<mqtttest::ServerPeer>(broker.port());
        if (!peer->ok() || !peer->Subscribe(registrationTopic))
            return ::testing::AssertionFailure() << "no service peer";
        client.Initialize(api, "THIRD_KRC");
        if (!client.ConnectToKR(Text("mqtt://127.0.0.1:" + std::to_string(broker.port())), Text(token),
                                Text(controllerId), Text(), Text("doc"), &sink))
            return ::testing::AssertionFailure() << "no connect";
        if (!Pump([&] { return !peer->Messages(registrationTopic).empty(); }))
            return ::testing::AssertionFailure() << "no registration";
        return ::testing::AssertionSuccess();
    }
};

class RoomProtocolDoc : public SessionRoomTest<> {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionRoomTest::SetUp());
        api = KRC::GetLoadedWebServiceAPI();
        ASSERT_NE(api, nullptr);
        examples = ReadExamples();
        for (const char *name :
             {"aes-gcm", "rsa-oaep", "answers", "meeting", "hwio devices", "ndi settings", "ndi", "hwio",
              "one participant", "ndi refused", "mqtt", "service peer", "ndi pin", "participant page"})
            ASSERT_EQ(examples.count(name), 1u) << "the document has no example " << name;
    }
    void TearDown() override {
        Unpair();
        SessionRoomTest::TearDown();
    }
    // The room and the controller's session go, the application's helpers first; the log starts again.
    void Unpair() {
        ndi.reset();
        proAv.reset();
        meetings.reset();
        participants.reset();
        if (controller) controller->session = nullptr;
        session.reset();
        room.reset();
        log.Clear();
    }

    const std::string &At(const char *example, const char *label) {
        const auto &e = examples[example];
        const auto it = e.find(label);
        EXPECT_NE(it, e.end()) << example << " has no " << label;
        static const std::string none;
        return it == e.end() ? none : it->second;
    }
    std::string KeyText() { return Trimmed(At("aes-gcm", "key text")); }
    std::string Sealed(const std::string &hex) { return EncryptedEnvelope(Unhex(hex), KeyText(), "", 1); }

    // Pairs a controller paired through the web service (no fingerprint) with a room that answers the verify request
    // with the document's accepting answer and the init request with initAnswer, both from the document; the public
    // helpers of the room exist before the link, as the application makes them.
    ::testing::AssertionResult Pair(const std::string &initAnswerHex,
                                    vxtest::TestPeer::Mode mode = vxtest::TestPeer::Mode::Tcp, bool pinned = false) {
        return PairWith(Unhex(initAnswerHex), mode, pinned);
    }
    ::testing::AssertionResult PairWith(const std::string &initAnswer,
                                        vxtest::TestPeer::Mode mode = vxtest::TestPeer::Mode::Tcp,
                                        bool pinned = false) {
        Unpair();
        room = std::make_unique<DocumentRoom>(mode, KeyText());
        room->Start(Sealed(At("answers", "verify accepted")), EncryptedEnvelope(initAnswer, KeyText(), "", 1));
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
        controller->session = session.get();
        preSink = AttachSink(*session);
        ndi = KRCSDK::CNDIHelper::CreateHelper(kRoomId);
        proAv = KRCSDK::CProAVService::CreateHelper(kRoomId);
        meetings = KRCSDK::CMeetingService::CreateHelper(kRoomId);
        participants = KRCSDK::CParticipantHelper::CreateHelper(kRoomId);
        KRC::KRCRoomConnectionInfo info;
        info.krAddress = Text(room->url());
        info.krToken = Text("room-token-doc");
        info.isSupportAESGCM = 1;
        info.isRequireAESGCM = 1;
        info.krPublicKey = Text(Trimmed(At("rsa-oaep", "public key")));
        info.krEncryptAlgorithm = Text("RSA256");
        if (pinned) info.krCertFgp = Text(Base64(room->fingerprint()));
        TX_webservice::KREncryptionInfo encryption;
        encryption.aesKey = Text(KeyText());
        encryption.aesIV = Text(KeyText());
        session->SetupKaloRoomConnection(3, info, encryption);
        if (PreMeeting().DoConnectWithKaloPresence() != 0) return ::testing::AssertionFailure() << "no connect";
        if (!RunUntil([&] { return preSink->Has("init"); }))
            return ::testing::AssertionFailure() << "not paired: " << preSink->Joined();
        return ::testing::AssertionSuccess();
    }
    std::string Base64(const std::string &bytes) {
        unsigned char *out = nullptr;
        unsigned int len = 0;
        std::string text;
        if (api->Base64Encode(reinterpret_cast<const unsigned char *>(bytes.data()), unsigned(bytes.size()), &out,
                              &len) &&
            out)
            text.assign(reinterpret_cast<const char *>(out), len);
        api->FreeBuffer(out);
        return text;
    }
    // A message of the room, as its link hands it to the session.
    void Receive(const std::string &hex) { ReceiveMessage(Unhex(hex)); }
    void ReceiveMessage(const std::string &message) {
        const std::string envelope = EncryptedEnvelope(message, KeyText(), "", 1);
        session->OnReceivedData(envelope.data(), unsigned(envelope.size()));
    }
    KRC::KRCPreMeetingService &PreMeeting() {
        return *dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
    }
    KRCState State() { return session->GetStateMachine()->GetState(); }
    // The participant-list requests the room received, "start/left" each (left 1: for_left_participants).
    std::string ListRequests() const {
        std::string out;
        for (const auto &m : room->Received())
            if (m.type() == pb::KaloPresenceMessage::MEETING_REQUEST &&
                m.meeting_request().type() == pb::MeetingRequestProto::MT_LIST_PARTICIPANTS) {
                const auto &r = m.meeting_request().list_meeting_participant();
                out += (out.empty() ? "" : " ") + std::to_string(r.user_start_index()) + "/" +
                       (r.for_left_participants() ? "1" : "0");
            }
        return out;
    }
    // Once a later request has reached the room, the requests before it have too.
    ::testing::AssertionResult RoomHasAllSent() {
        const size_t before = room->Requests(true, kHwio);
        if (!session->GetHWIOHelper()->HWIOListDevices()) return ::testing::AssertionFailure() << "not sent";
        if (!RunUntil([&] { return room->Requests(true, kHwio) == before + 1; }))
            return ::testing::AssertionFailure() << "the room did not get it";
        return ::testing::AssertionSuccess();
    }
    bool Logged(const std::string &text) const { return log.Contains(text); }

    TX_webservice::ITXWebServiceAPI *api = nullptr;
    std::map<std::string, Example> examples;
    std::unique_ptr<DocumentRoom> room;
    std::shared_ptr<KRCSDK::CNDIHelper> ndi;
    std::shared_ptr<KRCSDK::CProAVService> proAv;
    std::shared_ptr<KRCSDK::CMeetingService> meetings;
    std::shared_ptr<KRCSDK::CParticipantHelper> participants;
};

std::string Hex(const std::string &bytes) {
    std::string out;
    char two[4];
    for (const unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%s%02x", out.empty() ? "" : " ", c);
        out += two;
    }
    return out;
}

std::string Words(const std::string &text) {
    std::istringstream in(text);
    std::string out;
    for (std::string w; in >> w;)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

// The two ways into a meeting the document gives: the init answer of a room in a meeting, or the call status and the
// conf-ready notification later. The init answer of a room not in a meeting, or a call status alone, leaves the
// controller out of it, and so does the init answer of a room in a meeting that lacks one of the parts required before
// the call status. Nothing after a missing required part is read: the NDI settings and the HWIO service neither.
TEST_F(RoomProtocolDoc, AMeetingIsEnteredWithItsSnapshot) {
    using Infos = pb::PTInitInfos;
    const struct {
        const char *init;
        void (*drop)(Infos &);          // a part of pt_init_infos taken out of the document's answer
        std::vector<const char *> then; // labels of the meeting example the room sends after the init answer
        KRCState state;
        bool offers; // the snapshot's NDI settings and HWIO service were read
    } rows[] = {
        {"init in meeting", nullptr, {}, InMeeting, true},
        {"idle init", nullptr, {}, ConnectedToKR, true},
        {"idle init", nullptr, {"call status"}, ConnectedToKR, true},
        {"idle init", nullptr, {"call status", "conf ready"}, InMeeting, true},
        {"init in meeting", [](Infos &i) { i.clear_meeting_list(); }, {}, ConnectedToKR, false},
        {"init in meeting", [](Infos &i) { i.clear_settings_info(); }, {}, ConnectedToKR, false},
        {"init in meeting", [](Infos &i) { i.clear_status(); }, {}, ConnectedToKR, false},
        {"init in meeting", [](Infos &i) { i.clear_airplayblackmagistatus(); }, {}, InMeeting, false},
    };
    for (size_t r = 0; r < std::size(rows); ++r) {
        const auto &row = rows[r];
        SCOPED_TRACE("row " + std::to_string(r));
        std::string init = Unhex(At("meeting", row.init));
        if (row.drop) {
            pb::KaloPresenceMessage answer;
            ASSERT_TRUE(answer.ParseFromString(init));
            row.drop(*answer.mutable_pt_response()->mutable_init_connect()->mutable_pt_init_infos());
            init = answer.SerializeAsString();
        }
        ASSERT_TRUE(PairWith(init));
        for (const char *label : row.then)
            Receive(At("meeting", label));
        EXPECT_EQ(State(), row.state);
        EXPECT_FALSE(Logged("room not login"));
        // Between the call status and the conf-ready notification the room is in a meeting the controller knows
        // nothing of: the application's operations are refused (1).
        if (row.then.size() == 1) {
            EXPECT_EQ(ndi->SetNDIOutputCount(4), KRCSDKErrorFailed);
            continue;
        }
        bool hwio = false;
        ASSERT_EQ(proAv->GetHWIOHelper()->IsHWIOServiceAvailable(hwio), KRCSDKErrorSuccess);
        EXPECT_EQ(hwio, row.offers);
        EXPECT_EQ(ndi->SetNDIOutputCount(4), row.offers ? KRCSDKErrorNoChange : KRCSDKErrorNDINotSupported)
            << "the NDI settings' output count";
    }
    // The document's smallest init answer names no account.
    ASSERT_TRUE(Pair(At("answers", "init accepted")));
    EXPECT_TRUE(Logged("room not login"));
    EXPECT_TRUE(Logged("meetingList is absent"));
}

// A meeting snapshot is read up to its first missing required part. In the init answer such a snapshot is not taken:
// the controller stays out of the meeting. A conf-ready notification enters the meeting with what was read, and the
// parts after the missing one (here its NDI usage, which an NDI pin needs) are not; without the meeting's info the
// meeting is of no known kind.
TEST_F(RoomProtocolDoc, AMeetingSnapshotIsReadUpToItsFirstMissingPart) {
    using Snapshot = pb::MeetingInitInfos;
    const struct {
        const char *part;
        void (*drop)(Snapshot &);
    } rows[] = {
        {"meeting_info", [](Snapshot &m) { m.clear_meeting_info(); }},
        {"meeting_locked", [](Snapshot &m) { m.clear_meeting_locked(); }},
        {"meeting_audio_status", [](Snapshot &m) { m.clear_meeting_audio_status(); }},
        {"meeting_video_status", [](Snapshot &m) { m.clear_meeting_video_status(); }},
        {"meeting_sharing_status", [](Snapshot &m) { m.clear_meeting_sharing_status(); }},
        {"meeting_participants", [](Snapshot &m) { m.clear_meeting_participants(); }},
        {"total_user_count", [](Snapshot &m) { m.mutable_meeting_participants()->clear_total_user_count(); }},
        {"video_page_info", [](Snapshot &m) { m.clear_video_page_info(); }},
        {"is_first_page", [](Snapshot &m) { m.mutable_video_page_info()->clear_is_first_page(); }},
        {"is_last_page", [](Snapshot &m) { m.mutable_video_page_info()->clear_is_last_page(); }},
        {nullptr, nullptr}, // the whole snapshot
    };
    KRCSDK::NDISource speaker;
    speaker.type = KRCSDK::NDISourceType(1);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.part ? row.part : "whole");
        pb::KaloPresenceMessage init, confReady;
        ASSERT_TRUE(init.ParseFromString(Unhex(At("meeting", "init in meeting"))));
        ASSERT_TRUE(confReady.ParseFromString(Unhex(At("meeting", "conf ready"))));
        if (row.drop) {
            row.drop(*init.mutable_pt_response()->mutable_init_connect()->mutable_meeting_init_info());
            row.drop(*confReady.mutable_meeting_notification()->mutable_on_conf_ready()->mutable_meeting_infos());
        }
        ASSERT_TRUE(PairWith(init.SerializeAsString()));
        EXPECT_EQ(State(), row.drop ? ConnectedToKR : InMeeting) << "the init answer";

        ASSERT_TRUE(Pair(At("meeting", "idle init")));
        ReadyHeard ready;
        ASSERT_EQ(meetings->RegisterSink(&ready), KRCSDKErrorSuccess);
        Receive(At("meeting", "call status"));
        ReceiveMessage(confReady.SerializeAsString());
        EXPECT_EQ(State(), InMeeting) << "the conf-ready notification";
        // The application hears the meeting ready unless the snapshot lacks the meeting's info, which is logged.
        const bool withoutInfo = row.drop == rows[0].drop;
        EXPECT_EQ(ready.count, withoutInfo ? 0 : 1);
        int absent = 0;
        for (const auto &line : log.Lines())
            if (line.text.find("KRC_THIRDPARTY_SDK: OnConfReadyNotification , meeting info is absent") !=
                std::string::npos) {
                EXPECT_EQ(line.level, 4) << "an error";
                ++absent;
            }
        EXPECT_EQ(absent, withoutInfo ? 1 : 0);
        meetings->DeregisterSink(&ready);
        // Without meeting_info the meeting is of no kind the controller knows: it refuses the operation (1).
        const KRCSDKError pin = !row.drop                  ? KRCSDKErrorSuccess
                                : row.drop == rows[0].drop ? KRCSDKErrorFailed
                                                           : KRCSDKErrorNDINotSupported;
        EXPECT_EQ(ndi->PinNDI(speaker, 1), pin);
    }
}

// HWIO is offered by the service status: from the init answer, or from the status notification after a snapshot that
// had none; before it the public helper refuses an assignment itself and sends nothing. A listed channel reaches the
// application only with its assignment status.
TEST_F(RoomProtocolDoc, HwioIsOfferedByTheServiceStatusAndAChannelNeedsItsAssignmentStatus) {
    const KRCSDK::HWIOAssignDeviceInfo assign = UserOnDevice7(1);

    ASSERT_TRUE(Pair(At("answers", "init accepted")));
    KRCSDK::IHWIOHelper *hwio = proAv->GetHWIOHelper();
    ASSERT_NE(hwio, nullptr);
    HwioSink sink;
    hwio->RegisterSink(&sink);
    EXPECT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorHWIONotSupported) << "no status yet";
    Receive(At("hwio devices", "service status"));
    EXPECT_EQ(sink.status, std::vector<bool>{true});
    EXPECT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorSuccess);
    // Once a later request has reached the room, the HWIO requests before it have too: one, the second assignment.
    ASSERT_TRUE(session->GetNDIHelper()->ListPersistentNDISources());
    ASSERT_TRUE(RunUntil([&] { return room->Requests(false, kNdiUsage) == 1; }));
    ASSERT_EQ(room->Requests(true, kHwio), 1u) << "the refused assignment was not sent";

    Receive(At("hwio devices", "device list"));
    ASSERT_EQ(sink.lists.size(), 1u);
    ASSERT_EQ(sink.lists[0].deviceInfos.size(), 1u);
    const KRCSDK::HWIODeviceInfo &device = sink.lists[0].deviceInfos[0];
    EXPECT_EQ(device.deviceID, 7);
    EXPECT_EQ(device.name, "SDI card");
    ASSERT_EQ(device.channelInfos.size(), 1u) << "the channel without its assignment status is left out";
    EXPECT_EQ(device.channelInfos[0].channelID, 1);
    EXPECT_EQ(device.channelInfos[0].name, "SDI 1");
    EXPECT_TRUE(Logged("HWIOChannelInfo assignment_status is absent"));
    hwio->DeregisterSink(&sink);

    // A room whose init answer reports the service needs no notification.
    ASSERT_TRUE(Pair(At("meeting", "idle init")));
    EXPECT_EQ(proAv->GetHWIOHelper()->AssignHWIODevice(assign), KRCSDKErrorSuccess);
}

// A HWIO request is answered by a notification that carries its result, taken as the answer to the assignment it
// answers: the result reaches the application once; a copy of it, with no assignment awaiting an answer, and the same
// notification without its result reach nobody.
TEST_F(RoomProtocolDoc, AHwioAnswerIsANotificationWithItsResultHeardOnce) {
    ASSERT_TRUE(Pair(At("meeting", "idle init")));
    KRCSDK::IHWIOHelper *hwio = proAv->GetHWIOHelper();
    ASSERT_NE(hwio, nullptr);
    HwioSink sink;
    hwio->RegisterSink(&sink);
    const KRCSDK::HWIOAssignDeviceInfo assign = UserOnDevice7(1);
    // Unasked, an answer is nobody's.
    Receive(At("hwio", "assign refused"));
    EXPECT_TRUE(sink.assigned.empty());
    ASSERT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorSuccess);
    for (const char *label : {"assign without result", "assign refused", "assign refused"})
        Receive(At("hwio", label));
    EXPECT_EQ(sink.assigned, std::vector<int>{4});
    EXPECT_TRUE(Logged("answers no assignment awaited: dropped"));
    hwio->DeregisterSink(&sink);
}

// Channel 0 goes to the room as 0 and comes back read as no channel: the answers naming it are the answers to the
// assignments of that channel, each heard once, and a copy of one reaches nobody.
TEST_F(RoomProtocolDoc, AnAnswerForChannelZeroIsTheAnswerToThatChannelsAssignment) {
    ASSERT_TRUE(Pair(At("meeting", "idle init")));
    KRCSDK::IHWIOHelper *hwio = proAv->GetHWIOHelper();
    ASSERT_NE(hwio, nullptr);
    HwioSink sink;
    hwio->RegisterSink(&sink);
    const KRCSDK::HWIOAssignDeviceInfo assign = UserOnDevice7(0);
    ASSERT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return room->Requests(true, kHwio) == 1; }));
    pb::HWIOAssignDeviceInfo sent;
    for (const auto &m : room->Received())
        if (m.has_pt_request() && m.pt_request().type() == kHwio) sent = m.pt_request().hwio_device().assign_device();
    EXPECT_TRUE(sent.has_channel_id());
    EXPECT_EQ(sent.channel_id(), 0);
    Receive(At("hwio", "first channel taken"));
    Receive(At("hwio", "first channel taken"));
    EXPECT_EQ(sink.assigned, std::vector<int>{0});
    ASSERT_EQ(hwio->AssignHWIODevice(assign), KRCSDKErrorSuccess);
    Receive(At("hwio", "first channel refused"));
    EXPECT_EQ(sink.assigned, (std::vector<int>{0, 4}));
    EXPECT_EQ(log.Count("answers no assignment awaited: dropped"), 1u);
    hwio->DeregisterSink(&sink);
}

// Entries whose user ids differ only in their low 10 bits are one participant: a snapshot that lists two devices of
// one person holds one, and its list is not asked for again for being short of its count; two people are two. An
// entry numbered below 1,024 is nobody: the application's list leaves it out.
TEST_F(RoomProtocolDoc, EntriesOfOneUserAreOneParticipant) {
    for (const std::string label : {"one person", "two people", "one and nobody"}) {
        SCOPED_TRACE(label);
        const std::string held = label + (label == "two people" ? " are" : " is");
        pb::KaloPresenceMessage confReady;
        ASSERT_TRUE(confReady.ParseFromString(Unhex(At("meeting", "conf ready"))));
        pb::MeetingInitInfos &infos = *confReady.mutable_meeting_notification()->mutable_on_conf_ready()->mutable_meeting_infos();
        infos.clear_meeting_participants();
        ASSERT_TRUE(infos.ParseFromString(infos.SerializeAsString() + Unhex(At("one participant", label.c_str()))));
        ASSERT_TRUE(Pair(At("meeting", "idle init")));
        Receive(At("meeting", "call status"));
        ReceiveMessage(confReady.SerializeAsString());
        ASSERT_EQ(State(), InMeeting);
        KRC::KRCMeetingContext *meeting = session->GetRawMeetingContext();
        ASSERT_TRUE(meeting && meeting->MeetingParticipantList);
        EXPECT_EQ(meeting->MeetingParticipantList->ParticipantCount(), std::stoi(At("one participant", held.c_str())));
        std::vector<KRCSDK::MeetingParticipant> heard;
        ASSERT_EQ(participants->GetParticipantsInMeeting(heard, KRCSDK::ConfSessionListCurrent), KRCSDKErrorSuccess);
        std::vector<std::string> ids;
        for (const auto &p : heard)
            ids.push_back(std::to_string(p.userID));
        std::sort(ids.begin(), ids.end());
        std::string application;
        for (const auto &id : ids)
            application += (application.empty() ? "" : " ") + id;
        EXPECT_EQ(application, Trimmed(At("one participant", (label + " heard").c_str())));
        // Once a later request has reached the room, the list requests before it have too.
        ASSERT_TRUE(session->GetHWIOHelper()->HWIOListDevices());
        ASSERT_TRUE(RunUntil([&] { return room->Requests(true, kHwio) == 1; }));
        EXPECT_EQ(ListRequests(), Trimmed(At("one participant", "asked"))) << LogTail(log);
        EXPECT_EQ(Logged("Already exist participant"), label == "one person");
    }
}

// A meeting snapshot's parts are read by field, not by their place on the wire: the document's snapshot (its parts in
// field-number order, as an encoder writes them) and the same parts in the order the document lists them enter the
// same meeting, with its NDI usage.
TEST_F(RoomProtocolDoc, ASnapshotsPartsMayComeInAnyOrder) {
    KRCSDK::NDISource speaker;
    speaker.type = KRCSDK::NDISourceType(1);
    pb::KaloPresenceMessage confReady;
    ASSERT_TRUE(confReady.ParseFromString(Unhex(At("meeting", "conf ready"))));
    const pb::MeetingInitInfos &infos = confReady.meeting_notification().on_conf_ready().meeting_infos();
    // The listed order: meeting_info, meeting_locked, audio, video, sharing, participants, video page, then the rest
    // (its NDI usage), each part encoded alone and the parts put one after the other.
    using Infos = pb::MeetingInitInfos;
    const std::vector<void (*)(const Infos &, Infos &)> parts{
        [](const Infos &from, Infos &to) { *to.mutable_meeting_info() = from.meeting_info(); },
        [](const Infos &from, Infos &to) { to.set_meeting_locked(from.meeting_locked()); },
        [](const Infos &from, Infos &to) { *to.mutable_meeting_audio_status() = from.meeting_audio_status(); },
        [](const Infos &from, Infos &to) { *to.mutable_meeting_video_status() = from.meeting_video_status(); },
        [](const Infos &from, Infos &to) { *to.mutable_meeting_sharing_status() = from.meeting_sharing_status(); },
        [](const Infos &from, Infos &to) { *to.mutable_meeting_participants() = from.meeting_participants(); },
        [](const Infos &from, Infos &to) { *to.mutable_video_page_info() = from.video_page_info(); },
        [](const Infos &from, Infos &to) { *to.mutable_ndi_usage_info() = from.ndi_usage_info(); },
    };
    std::string listed;
    for (const auto &copy : parts) {
        Infos part;
        copy(infos, part);
        listed += part.SerializeAsString();
    }
    ASSERT_EQ(listed.size(), infos.ByteSizeLong()) << "the snapshot has other parts";
    ASSERT_NE(listed, infos.SerializeAsString()) << "the two orders are two encodings";
    pb::KaloPresenceMessage reordered = confReady;
    pb::OnConfReadyNOT &ready = *reordered.mutable_meeting_notification()->mutable_on_conf_ready();
    ready.clear_meeting_infos();
    std::string wire = ready.SerializeAsString();
    // meeting_infos is field 1 of the notification's payload, a length-delimited part.
    wire += char(0x0a);
    for (size_t n = listed.size(); ; n >>= 7) {
        wire += char((n & 0x7f) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80) break;
    }
    wire += listed;
    ASSERT_TRUE(ready.ParseFromString(wire));
    for (const pb::KaloPresenceMessage *snapshot : {&confReady, &reordered}) {
        SCOPED_TRACE(snapshot == &confReady ? "field-number order" : "the document's order");
        ASSERT_TRUE(Pair(At("meeting", "idle init")));
        Receive(At("meeting", "call status"));
        ReceiveMessage(snapshot->SerializeAsString());
        EXPECT_EQ(State(), InMeeting);
        EXPECT_EQ(ndi->PinNDI(speaker, 1), KRCSDKErrorSuccess) << "the snapshot's NDI usage, read after its parts";
    }
}

// A room refuses an NDI pin with its usage notification, which shows the output as it was: that is what the
// application hears. The meeting response of the pin, whatever its result, is not read.
TEST_F(RoomProtocolDoc, ARefusedNdiPinIsHeardByTheUsageThatFollows) {
    ASSERT_TRUE(Pair(At("meeting", "init in meeting")));
    NdiSink sink;
    ASSERT_EQ(ndi->RegisterSink(&sink), KRCSDKErrorSuccess);
    Receive(At("ndi", "pinned"));
    ASSERT_EQ(sink.usages.size(), 1u);
    KRCSDK::NDISource speaker;
    speaker.type = KRCSDK::NDISourceType(1);
    ASSERT_EQ(ndi->PinNDI(speaker, 2), KRCSDKErrorSuccess);
    Receive(At("ndi refused", "response"));
    EXPECT_EQ(Trimmed(At("ndi refused", "response heard")), "nothing");
    EXPECT_EQ(sink.usages.size(), 1u) << "the response reaches no callback";
    Receive(At("ndi refused", "usage"));
    ASSERT_EQ(sink.usages.size(), 2u);
    std::vector<KRCSDK::NDIPinnedSource> pinned;
    ASSERT_EQ(ndi->GetNDIPinnedSources(pinned), KRCSDKErrorSuccess);
    for (const auto &outputs : {sink.usages.back().ndiSources, pinned}) {
        ASSERT_EQ(outputs.size(), 1u);
        EXPECT_EQ("output " + std::to_string(outputs[0].ndiIndex) + " shows the participant " +
                      std::to_string(outputs[0].sourceID),
                  Trimmed(At("ndi refused", "usage heard")));
        EXPECT_EQ(outputs[0].type, KRCSDK::NDISourceType(2));
    }
    // Not on the output, the speaker may be asked for again.
    EXPECT_EQ(ndi->PinNDI(speaker, 2), KRCSDKErrorSuccess);
    ndi->DeregisterSink(&sink);
}

// A pin is asked only once the room has announced its NDI settings (whole) and NDI on in the meeting; before, the
// public helper answers 261 and sends nothing. A settings notification short of a required field reaches no callback.
TEST_F(RoomProtocolDoc, AnNdiPinNeedsTheSettingsAndTheMeetingsUsage) {
    KRCSDK::NDISource speaker;
    speaker.type = KRCSDK::NDISourceType(1);
    const auto pins = [&] { return room->Requests(false, kNdiUsage); };

    ASSERT_TRUE(Pair(At("answers", "init accepted")));
    NdiSink sink;
    ASSERT_EQ(ndi->RegisterSink(&sink), KRCSDKErrorSuccess);
    const struct {
        const char *example, *label; // what the room sends next (none for the first row)
        size_t callbacks;            // settings callbacks so far
        KRCSDKError pin;             // PinNDI(active speaker, 1) then
    } steps[] = {
        {nullptr, nullptr, 0, KRCSDKErrorNDINotSupported},
        {"ndi settings", "count alone", 0, KRCSDKErrorNDINotSupported},
        {"ndi settings", "settings", 1, KRCSDKErrorNDINotSupported},
        {"ndi", "pinned", 1, KRCSDKErrorSuccess},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.label ? step.label : "nothing");
        if (step.example) Receive(At(step.example, step.label));
        EXPECT_EQ(sink.settings.size(), step.callbacks);
        EXPECT_EQ(ndi->PinNDI(speaker, 1), step.pin);
    }
    ASSERT_EQ(sink.settings.size(), 1u);
    EXPECT_EQ(sink.settings[0].outputCount, 4);
    EXPECT_TRUE(Logged("is_persistent_ndi_enabled is absent"));
    // The outputs are the room's output count.
    EXPECT_EQ(ndi->PinNDI(speaker, 5), KRCSDKErrorInvalidParameter);
    EXPECT_EQ(ndi->PinNDI(speaker, 0), KRCSDKErrorInvalidParameter);
    // Once a later request has reached the room, the NDI requests before it have too: one, the pin that was taken.
    ASSERT_TRUE(session->GetHWIOHelper()->HWIOListDevices());
    ASSERT_TRUE(RunUntil([&] { return room->Requests(true, kHwio) == 1; }));
    EXPECT_EQ(pins(), 1u) << "a refused pin was sent";
    ndi->DeregisterSink(&sink);

    // A room in a meeting announces both in its init answer.
    ASSERT_TRUE(Pair(At("meeting", "init in meeting")));
    EXPECT_EQ(ndi->PinNDI(speaker, 4), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pins() == 1u; }));
    const auto pin = room->Received().back().meeting_request().ndi_usage();
    EXPECT_EQ(pin.action(), pb::NDIUsageREQ::NDI_ACTION_PIN);
    EXPECT_FALSE(pin.persistent());
    EXPECT_EQ(pin.ndi_source_info().index(), 4);
    // A participant's video on output 2, as the document gives the request.
    KRCSDK::NDISource video;
    video.type = KRCSDK::NDISourceType(2);
    video.sourceID = 16778241;
    EXPECT_EQ(ndi->PinNDI(video, 2), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return pins() == 2u; }));
    pb::KaloPresenceMessage sent = room->Received().back();
    EXPECT_TRUE(sent.meeting_request().has_request_id());
    sent.mutable_meeting_request()->clear_request_id();
    EXPECT_EQ(Hex(sent.SerializeAsString()), Words(At("ndi pin", "pin")));
}

// This controller gets no fingerprint from its pairing, so its TLS link is not pinned: the pairing logs that it has
// none ("failed to decode kr finger print!"), and every message goes encrypted. A fingerprint, where a controller has
// one, pins the link, and without a handshake token the messages still go encrypted.
TEST_F(RoomProtocolDoc, ATlsLinkWithoutAFingerprintIsUnpinnedAndEncrypted) {
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned ? "with a fingerprint" : "as paired through the web service");
        ASSERT_TRUE(Pair(At("answers", "init accepted"), vxtest::TestPeer::Mode::Tls, pinned));
        EXPECT_EQ(Logged("failed to decode kr finger print!"), !pinned);
        EXPECT_EQ(Logged("succeed to decode kr finger print, size:32"), pinned);
        ASSERT_GE(room->Received().size(), 2u);
        EXPECT_EQ(room->Encrypted(), std::vector<bool>(room->Received().size(), true));
    }
}

// Over MQTT the room is the client that the service peer's presence report names (`clientId`): before that report
// nothing is handed on, and after it only the publications from that client, whatever another presence names. Only a
// report whose `from` is "server" is one.
TEST_F(RoomProtocolDoc, OverMqttTheRoomIsTheClientThePresenceNames) {
    KWEB_REQUIRE_MOSQUITTO();
    const auto field = [&](const char *label) { return Trimmed(At("mqtt", label)); };
    const std::string controllerId = field("controller id"), roomId = field("room id"), topic = field("topic");
    ControllerOnBroker mqtt(api);
    ASSERT_TRUE(mqtt.Register(field("session token"), controllerId, field("registration topic")));
    mqtttest::ServerPeer &peer = *mqtt.peer;
    krctest::RecordingMqttSink &sink = mqtt.sink;

    const auto fromClient = [&](const std::string &from, const std::string &payload) {
        return peer.Publish(topic, payload, {{"kind", "1"}, {"from", from}});
    };
    const auto presence = [&](const std::string &json) {
        return peer.Publish(topic, json, {{"kind", "0"}, {"from", "server"}});
    };
    std::string other = field("presence");
    other.replace(other.find(roomId), roomId.size(), "other-1");
    // In order, on one connection: the broker keeps their order. A presence report not from "server" is no report.
    ASSERT_TRUE(fromClient(roomId, "before the presence"));
    ASSERT_TRUE(peer.Publish(topic, field("presence"), {{"kind", "0"}, {"from", roomId}}));
    ASSERT_TRUE(peer.Publish(topic, field("presence"), {{"kind", "0"}, {"from", controllerId}}));
    ASSERT_TRUE(fromClient(roomId, "after a presence not from the server"));
    ASSERT_TRUE(presence(field("presence")));
    ASSERT_TRUE(fromClient("other-1", "from another client"));
    ASSERT_TRUE(presence(other));
    ASSERT_TRUE(fromClient("other-1", "from the other again"));
    ASSERT_TRUE(fromClient(roomId, "from the room"));
    ASSERT_TRUE(mqtt.Pump([&] { return sink.calls.size() >= 2; }));
    EXPECT_EQ(sink.calls, (std::vector<krctest::Call>{krctest::Connect(0), krctest::Data("from the room")}));
}

// A room's will that is its offline report, as the document gives it, is heard as the room going offline when the
// room's client leaves the broker without a goodbye: the controller's link to the room ends.
TEST_F(RoomProtocolDoc, ARoomsWillIsItsOfflineReport) {
    KWEB_REQUIRE_MOSQUITTO();
    const auto field = [&](const char *example, const char *label) { return Trimmed(At(example, label)); };
    const std::string controllerId = field("mqtt", "controller id"), roomId = field("mqtt", "room id");
    ControllerOnBroker mqtt(api);
    ASSERT_TRUE(mqtt.Register(field("mqtt", "session token"), controllerId, field("mqtt", "registration topic")));
    krctest::RecordingMqttSink &sink = mqtt.sink;

    // The room's own client, its will the document's, connects; then the service reports the room online.
    mosquitto_lib_init();
    std::atomic<int> connected{0};
    mosquitto *room = mosquitto_new(roomId.c_str(), true, &connected);
    ASSERT_NE(room, nullptr);
    mosquitto_int_option(room, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
    mosquitto_connect_v5_callback_set(room, [](mosquitto *, void *done, int rc, int, const mosquitto_property *) {
        static_cast<std::atomic<int> *>(done)->store(rc == 0 ? 1 : -1);
    });
    mosquitto_property *props = nullptr;
    // "kind 0, from server": name and value, pair after pair.
    std::istringstream pairs(field("room will", "properties"));
    for (std::string name, value; pairs >> name >> value;) {
        if (!value.empty() && value.back() == ',') value.pop_back();
        mosquitto_property_add_string_pair(&props, MQTT_PROP_USER_PROPERTY, name.c_str(), value.c_str());
    }
    const std::string will = field("room will", "payload");
    ASSERT_EQ(mosquitto_will_set_v5(room, field("room will", "topic").c_str(), int(will.size()), will.data(),
                                    std::stoi(field("room will", "qos")), field("room will", "retain") == "1", props),
              MOSQ_ERR_SUCCESS);
    ASSERT_EQ(mosquitto_connect_bind_v5(room, "127.0.0.1", mqtt.broker.port(), 5, nullptr, nullptr), MOSQ_ERR_SUCCESS);
    ASSERT_EQ(mosquitto_loop_start(room), MOSQ_ERR_SUCCESS);
    ASSERT_TRUE(RunUntil([&] { return connected != 0; }));
    ASSERT_EQ(connected, 1);
    ASSERT_TRUE(mqtt.peer->PublishFromServer(controllerId, field("mqtt", "presence")));
    ASSERT_TRUE(mqtt.Pump([&] { return !sink.calls.empty(); }));
    EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)});

    // The room's client goes, its will left with the broker.
    mosquitto_disconnect_v5(room, MQTT_RC_DISCONNECT_WITH_WILL_MSG, nullptr);
    mosquitto_loop_stop(room, false);
    mosquitto_destroy(room);
    ASSERT_TRUE(mqtt.Pump([&] { return sink.calls.size() >= 2; })) << LogTail(log);
    EXPECT_EQ(sink.calls[1].what, "close") << sink.calls[1];
}

// Over MQTT the room plays the broker's service peer: the controller registers once with a client subscribed to the
// registration topic, and is online when the peer, under any client id of its own, publishes the presence report with
// `from` set to "server". With nobody subscribed, the registration goes again while the broker says no subscriber
// took it, at most the document's number of times within its window, and then the connect fails.
TEST_F(RoomProtocolDoc, TheRoomPlaysTheServicePeer) {
    KWEB_REQUIRE_MOSQUITTO();
    const auto field = [&](const char *example, const char *label) { return Trimmed(At(example, label)); };
    kwebtest::MosquittoBroker broker;
    ASSERT_TRUE(broker.running()) << broker.error();
    const auto pump = [&](const std::function<bool()> &pred, std::chrono::seconds within) {
        return RunUntil(
            [&] {
                api->HeartBeat();
                return pred();
            },
            within);
    };
    const Text url("mqtt://127.0.0.1:" + std::to_string(broker.port()));
    const Text token(field("mqtt", "session token")), controllerId(field("mqtt", "controller id"));
    {
        mqtttest::ServerPeer peer(broker.port()); // its own client id, not "server"
        ASSERT_TRUE(peer.ok());
        ASSERT_TRUE(peer.Subscribe(field("mqtt", "registration topic")));
        KRC::KRCMqttClient client;
        client.Initialize(api, "THIRD_KRC");
        krctest::RecordingMqttSink sink;
        ASSERT_TRUE(client.ConnectToKR(url, token, controllerId, Text(), Text("doc"), &sink));
        const auto registrations = [&] { return peer.Messages(field("mqtt", "registration topic")); };
        ASSERT_TRUE(pump([&] { return !registrations().empty(); }, std::chrono::seconds(10)));
        ASSERT_EQ(registrations()[0].payload, field("mqtt", "registration") + "\n");
        // A while later, still the one registration: it was taken.
        pump([] { return false; }, std::chrono::seconds(1));
        EXPECT_EQ(std::to_string(registrations().size()), field("service peer", "registrations"));
        ASSERT_TRUE(peer.PublishFromServer(controllerId.str(), field("mqtt", "presence")));
        ASSERT_TRUE(pump([&] { return !sink.calls.empty(); }, std::chrono::seconds(10)));
        EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(0)});
        client.DisconnectToMQTTServer();
    }
    // Nobody subscribed to the registration topic.
    KRC::KRCMqttClient client;
    client.Initialize(api, "THIRD_KRC");
    krctest::RecordingMqttSink sink;
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.ConnectToKR(url, token, controllerId, Text(), Text("doc"), &sink));
    ASSERT_TRUE(pump([&] { return !sink.calls.empty(); }, std::chrono::seconds(30)));
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_EQ(sink.calls, std::vector<krctest::Call>{krctest::Connect(16)}) << "no matching subscribers";
    const size_t sent = log.Count("no subscriber took it, sending again after a pause") + 1;
    EXPECT_LE(sent, size_t(KRC::KRCMqttClient::kMaxTries));
    EXPECT_GE(sent, 8u);
    EXPECT_GE(took, std::chrono::milliseconds(KRC::KRCMqttClient::kUnmatchedWindowMs));
    EXPECT_TRUE(Logged("registration not received, reason = 16"));
    EXPECT_EQ(field("service peer", "without a peer"),
              "sent again, at most " + std::to_string(KRC::KRCMqttClient::kMaxTries) + " in all, within " +
                  std::to_string(KRC::KRCMqttClient::kUnmatchedWindowMs / 1000) + " s; then the connect fails");
}

// The test rig's --room-sim members are those of the document's table, and a connection info without a member the
// controller needs is refused with the member's name, instead of handing the controller a room it cannot reach.
TEST_F(RoomProtocolDoc, TheTestRigNamesTheMembersItNeeds) {
    std::ifstream in(KRC_ROOM_PROTOCOL_DOC);
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t rig = doc.find("\n## Testing a room against this controller");
    ASSERT_NE(rig, std::string::npos);
    const std::string section = doc.substr(rig, doc.find("\n## ", rig + 1) - rig);
    const std::string help = fakeweb::RoomSimMembersHelp();
    for (const char *member : {"roomId", "roomToken", "publicKey", "encryptAlgorithm", "transport", "address",
                               "mqttUrl", "mqttSessionToken", "controllerClientId"}) {
        EXPECT_NE(help.find(member), std::string::npos) << member;
        EXPECT_NE(section.find(std::string("| `") + member + "`"), std::string::npos) << member;
    }

    // The example, one member a line, the transport last.
    const std::string whole = Trimmed(At("room sim", "connection info"));
    fakeweb::FakeRoom room;
    std::string roomId, error;
    ASSERT_TRUE(fakeweb::ReachThroughRoomSim(whole, room, roomId, &error)) << error;
    EXPECT_EQ(roomId, "room-1");
    EXPECT_EQ(room.encryptionInfo, "RSA256");
    const struct {
        const char *member;
        bool mqtt;
    } rows[] = {{"encryptAlgorithm", false}, {"roomToken", false},       {"publicKey", false},        {"roomId", false},
                {"address", false},          {"mqttSessionToken", true}, {"controllerClientId", true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.member);
        std::istringstream lines(whole);
        std::string json;
        for (std::string line; std::getline(lines, line);)
            if (line.find(std::string("\"") + row.member + "\":") == std::string::npos) json += line + "\n";
        if (row.mqtt) {
            const size_t tcp = json.find("\"tcp\"");
            ASSERT_NE(tcp, std::string::npos);
            json.replace(tcp, 5, "\"mqtt\", \"mqttUrl\": \"mqtt://127.0.0.1:1883\"");
        }
        error.clear();
        EXPECT_FALSE(fakeweb::ReachThroughRoomSim(json, room, roomId, &error)) << json;
        EXPECT_NE(error.find(row.member), std::string::npos) << error;
    }
}

// A page of participants is the meeting response of the list event, and the count notice its notification: the page
// request and the room's pages as the document gives them load the list, and the count notice loads it again; the
// application gets who the pages listed, in an order of its own, their names whole.
TEST_F(RoomProtocolDoc, AParticipantPageIsTheListResponseAndTheCountNoticeItsNotification) {
    const auto field = [&](const char *label) { return Trimmed(At("participant page", label)); };
    ASSERT_TRUE(Pair(At("meeting", "idle init")));
    Receive(At("meeting", "call status"));
    Receive(At("meeting", "conf ready"));
    ASSERT_EQ(State(), InMeeting);
    const auto asked = [&](size_t n) {
        return RunUntil([&] {
            const std::string requests = ListRequests();
            return size_t(std::count(requests.begin(), requests.end(), '/')) == n;
        });
    };
    ASSERT_TRUE(asked(1)) << ListRequests();
    for (const auto &m : room->Received())
        if (m.type() == pb::KaloPresenceMessage::MEETING_REQUEST) {
            pb::KaloPresenceMessage request = m;
            EXPECT_TRUE(request.meeting_request().has_request_id());
            request.mutable_meeting_request()->clear_request_id();
            EXPECT_EQ(Hex(request.SerializeAsString()), Words(field("request")));
            break;
        }
    Receive(field("page"));
    ASSERT_TRUE(asked(2)) << ListRequests();
    Receive(field("left page"));
    Receive(field("count notice"));
    ASSERT_TRUE(asked(3)) << ListRequests();
    Receive(field("page"));
    ASSERT_TRUE(asked(4)) << ListRequests();
    Receive(field("left page"));
    ASSERT_TRUE(RoomHasAllSent());
    EXPECT_EQ(ListRequests(), field("asked")) << LogTail(log);

    std::vector<KRCSDK::MeetingParticipant> heard;
    ASSERT_EQ(participants->GetParticipantsInMeeting(heard, KRCSDK::ConfSessionListCurrent), KRCSDKErrorSuccess);
    std::vector<std::string> ids;
    for (const auto &p : heard)
        ids.push_back(std::to_string(p.userID));
    std::sort(ids.begin(), ids.end());
    std::string held;
    for (const auto &id : ids)
        held += (held.empty() ? "" : " ") + id;
    EXPECT_EQ(held, field("held"));

    // A name as long as a page may carry is the application's whole.
    pb::KaloPresenceMessage page;
    ASSERT_TRUE(page.ParseFromString(Unhex(field("page"))));
    const std::string name(400'000, 'n');
    pb::MeetingParticipants &entries = *page.mutable_meeting_response()->mutable_list_meeting_participant()->mutable_list();
    entries.mutable_participants(1)->set_user_name(name);
    Receive(field("count notice"));
    ASSERT_TRUE(asked(5)) << ListRequests();
    ReceiveMessage(page.SerializeAsString());
    ASSERT_TRUE(asked(6)) << ListRequests();
    heard.clear();
    ASSERT_EQ(participants->GetParticipantsInMeeting(heard, KRCSDK::ConfSessionListCurrent), KRCSDKErrorSuccess);
    size_t longest = 0;
    for (const auto &p : heard)
        longest = std::max(longest, p.userName.size());
    EXPECT_EQ(longest, name.size());
}

// A test signs in to the fake web as the document says: the sign-in host's code, exchanged once at the token service
// for the access token that the API then takes.
TEST(RoomProtocolDocSignIn, ATestSignsInWithACodeExchangedForTheToken) {
    const Example signIn = ReadExample("sign in");
    ASSERT_EQ(signIn.size(), 4u);
    kwebtest::TestPki pki;
    ASSERT_TRUE(pki.ok());
    fakeweb::FakeWeb web(pki.certFile(), pki.keyFile());
    fakeweb::FakeAppApi app(web);
    ASSERT_TRUE(web.Start()) << web.StartError();
    httplib::SSLClient client("127.0.0.1", web.Port());
    client.set_ca_cert_path(pki.caFile().c_str());
    client.enable_server_certificate_verification(true);
    // "<METHOD> <target>[ <body>]", <code> and <token> put in.
    const auto call = [&](const char *label, const std::string &code, const std::string &token) {
        std::string line = Trimmed(signIn.at(label));
        for (const auto &[mark, value] : {std::pair{std::string("<code>"), code}, {"<token>", token}})
            for (size_t at; (at = line.find(mark)) != std::string::npos;)
                line.replace(at, mark.size(), value);
        const size_t space = line.find(' ');
        const std::string method = line.substr(0, space);
        std::string target = line.substr(space + 1), body;
        httplib::Headers headers;
        if (const size_t with = target.find(" with "); with != std::string::npos) {
            const std::string header = target.substr(with + 6);
            const size_t colon = header.find(": ");
            headers.emplace(header.substr(0, colon), header.substr(colon + 2));
            target.resize(with);
        }
        if (const size_t gap = target.find(' '); gap != std::string::npos) {
            body = target.substr(gap + 1);
            target.resize(gap);
        }
        return method == "GET" ? client.Get(target, headers) : client.Post(target, headers, body, "application/json");
    };
    const auto answer = call("code", "", "");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    ASSERT_EQ(answer->status, 302);
    const std::string location = answer->get_header_value("Location");
    EXPECT_EQ(location.rfind("https://localhost/loginsuccess?app=CAVKRC&code=", 0), 0u) << location;
    const std::string code = location.substr(location.rfind("code=") + 5);
    ASSERT_FALSE(code.empty());

    const auto exchanged = call("token", code, "");
    ASSERT_TRUE(exchanged);
    ASSERT_EQ(exchanged->status, 200);
    Json::Value reply;
    std::istringstream in(exchanged->body);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &reply, nullptr)) << exchanged->body;
    const std::string token = reply["access_token"].asString();
    ASSERT_FALSE(token.empty());
    std::string shape = Trimmed(signIn.at("answered"));
    shape.replace(shape.find("<token>"), 7, token);
    EXPECT_EQ(exchanged->body.find(shape), 0u) << exchanged->body;

    const auto signedIn = call("signed in", "", token);
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 200);
    const auto again = call("token", code, "");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 401) << "a code serves once";
    const auto stranger = call("signed in", "", "not-a-token");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 401);
    web.Stop();
}
