#include "SessionTestEnv.h"

#include <algorithm>
#include <cstdlib>

#include <pmx/Logging.h>
#include <pmx/RunLoop.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCTrackingEventInfo.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingService.h"
#include "Network/KRCConnectionChannel.h"
#include "Parser/KRCRoomMessage.h"
#include "Request/KRCRequestHWIO.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "Util/KRCNotificationCenter.h"

namespace sessiontest {

CoreUp::CoreUp() {
    if (getenv("KRC_TEST_LOG")) {
        logging::SetLogToStderr(true);
        logging::SetMinLogLevel(1);
    }
    KRC::KRCServiceManager::SetHeartbeatInterval(20);
    KRC::KRCServiceManager::SharedInstance();
    KRC::KRCNotificationCenterManager::SharedInstance()
        ->GetNotificationCenter(KRC::kDefaultRoomCenterName)
        ->AddObserver("nnForceTrackingControllerEvent", this, [this](KRC::KRCNotification *n) {
            if (auto *v = dynamic_cast<KRC::KRCValueNotification<KRC::KRCTrackingEventInfo> *>(n))
                m_telemetry.push_back(v->GetValue().eventId);
        });
}

CoreUp::~CoreUp() {
    KRC::IKRCServiceManager::DestroyInstance();
    KRC::KRCServiceManager::SetHeartbeatInterval(150);
}

bool CoreUp::ok() const { return KRC::KRCConnectionChannel::GetTXWebService() != nullptr; }

bool CallRecorder::Has(const std::string &call) const {
    for (const auto &c : calls)
        if (c == call) return true;
    return false;
}

std::string CallRecorder::Joined() const {
    std::string out;
    for (const auto &c : calls)
        out += (out.empty() ? "" : " ") + c;
    return out;
}

std::shared_ptr<RecordingSink> AttachSink(KRC::KRCKaloRoomsService &session) {
    auto sink = std::make_shared<RecordingSink>();
    session.GetPreMeetingHelper()->AddSink(sink);
    return sink;
}

::testing::AssertionResult StartRoom(std::unique_ptr<roomsim::RoomSimulator> &sim, roomsim::RoomSimOptions options) {
    sim = std::make_unique<roomsim::RoomSimulator>(std::move(options));
    if (!sim->Start()) return ::testing::AssertionFailure() << "the simulated room did not start: " << sim->error();
    return ::testing::AssertionSuccess();
}

namespace {
::testing::AssertionResult Connect(KRC::KRCKaloRoomsService &session, roomsim::RoomSimulator &sim,
                                   const RecordingSink &sink, const RoomLink &link, bool clearRecords) {
    session.SetupKaloRoomConnection(3, link.info, link.encryption);
    auto *preMeeting = dynamic_cast<KRC::KRCPreMeetingService *>(session.GetPreMeetingHelper());
    if (preMeeting == nullptr) return ::testing::AssertionFailure() << "the session has no pre-meeting service";
    if (const int rc = preMeeting->DoConnectWithKaloPresence(); rc != 0)
        return ::testing::AssertionFailure() << "connect refused with " << rc;
    if (!RunUntil([&] { return sink.Has("init"); }))
        return ::testing::AssertionFailure() << "no room snapshot; sink heard: " << sink.Joined();
    if (clearRecords) sim.ClearRecords();
    return ::testing::AssertionSuccess();
}
} // namespace

::testing::AssertionResult ConnectOverTcp(KRC::KRCKaloRoomsService &session, roomsim::RoomSimulator &sim,
                                          const RecordingSink &sink, bool clearRecords) {
    return Connect(session, sim, sink, TcpLinkTo(sim), clearRecords);
}

RoomLink LinkTo(const roomsim::RoomSimulator &sim) {
    const roomsim::ConnectionInfo ci = sim.connectionInfo();
    RoomLink link = krctest::TcpLinkTo(ci);
    if (!ci.fingerprintBase64.empty()) link.info.krCertFgp = ci.fingerprintBase64;
    link.info.mqttServerUrl = ci.mqttUrl;
    link.info.mqttSessionToken = ci.mqttSessionToken;
    link.info.controllerClientId = ci.controllerClientId;
    return link;
}

::testing::AssertionResult ConnectOverLink(KRC::KRCKaloRoomsService &session, roomsim::RoomSimulator &sim,
                                           const RecordingSink &sink, bool clearRecords) {
    return Connect(session, sim, sink, LinkTo(sim), clearRecords);
}

namespace {
bool IsMarker(const roomsim::Frame &f) {
    return f.IsPtRequest(pb::PTRequestProto::PT_HWIO_DEVICE) &&
           f.envelope.pt_request().hwio_device().request_type() == pb::HWIODeviceREQ::LIST_DEVICES;
}
} // namespace

std::vector<roomsim::Frame> RequestsBeforeMarker(KRC::KRCKaloRoomsService &session, const roomsim::RoomSimulator &sim,
                                                 size_t from) {
    const auto markerAt = [&](const std::vector<roomsim::Frame> &requests) {
        for (size_t i = from; i < requests.size(); ++i)
            if (IsMarker(requests[i])) return i;
        return requests.size();
    };
    std::vector<roomsim::Frame> requests = sim.OwnRequests();
    EXPECT_EQ(markerAt(requests), requests.size()) << "a HWIO device-list request came before the marker";
    if (!KRC::KRCRequestHWIO(&session).HWIOListDevices()) {
        ADD_FAILURE() << "the marker request (a HWIO device list) could not be sent";
        return {};
    }
    const bool arrived = RunUntil([&] {
        requests = sim.OwnRequests();
        return markerAt(requests) < requests.size();
    });
    EXPECT_TRUE(arrived) << "the room did not record the marker (a HWIO device-list request) within 10 s";
    const size_t end = markerAt(requests);
    return std::vector<roomsim::Frame>(requests.begin() + static_cast<std::ptrdiff_t>(std::min(from, end)),
                                       requests.begin() + static_cast<std::ptrdiff_t>(end));
}

::testing::AssertionResult AwaitRoomAnswers(KRC::KRCKaloRoomsService &session) {
    int answers = 0;
    KRC::KRCNotificationCenter *center = session.GetNotificationCenter();
    // The room answers a device list with a HWIO notice.
    center->AddObserver(KRC::KRCChannel::kHWIO, &answers, [&answers](KRC::KRCNotification *n) {
        if (KRC::RoomMessageFrom(n)) ++answers;
    });
    const bool sent = KRC::KRCRequestHWIO(&session).HWIOListDevices();
    const bool answered = sent && RunUntil([&] { return answers > 0; });
    center->RemoveObserver(&answers);
    if (!sent) return ::testing::AssertionFailure() << "the marker request (a HWIO device list) could not be sent";
    if (!answered)
        return ::testing::AssertionFailure() << "the room's answer to the marker (a HWIO device list) within 10 s";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AwaitRoomSettled(KRC::KRCKaloRoomsService &session, const roomsim::RoomSimulator &sim) {
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        const size_t before = sim.Requests().size();
        if (::testing::AssertionResult answered = AwaitRoomAnswers(session); !answered) return answered;
        if (sim.Requests().size() == before + 1) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the session still sent the room requests beside the marker after "
                                         << kRounds << " marker rounds";
}

std::string Serialize(const pb::KaloPresenceMessage &message) {
    std::string out;
    message.SerializeToString(&out);
    return out;
}

pb::KaloPresenceMessage CommonResponse(int wireEvent, int result) {
    pb::KaloPresenceMessage message;
    message.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
    pb::PTResponseProto *response = message.mutable_pt_response();
    response->set_type(static_cast<pb::PTRequestProto::PtEvent>(wireEvent));
    response->mutable_common_res()->set_result(result);
    response->mutable_pt_request_data()->set_request_id(kAnsweredRequestId);
    return message;
}

std::string Nest(const std::string &plaintext, const std::string &key, int levels) {
    std::string bytes = plaintext;
    for (int i = 0; i < levels; ++i)
        bytes = EncryptedEnvelope(bytes, key, std::string(), 1);
    return bytes;
}

} // namespace sessiontest
