#pragma once
// What the room-session tests share: the core with its common service (and so the web-service
// module's crypto), a recording sink of the pre-meeting service, and envelope builders.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KRService/IKRCPreMeetingHelperSink.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Network/KRCRoomConnectionInfo.h"
#include "RoomEnvelope.h"
#include "RoomSimLink.h"
#include "RoomSimulator.h"
#include "RunLoopWait.h"
#include "Util/KREncryptionInfo.h"

namespace KRC {
class KRCKaloRoomsService;
}

namespace sessiontest {

namespace pb = us::kalo::kalopresence;

// The service manager with the common service, for the life of a test; telemetry recorded.
class CoreUp {
public:
    CoreUp();
    ~CoreUp();
    CoreUp(const CoreUp &) = delete;
    CoreUp &operator=(const CoreUp &) = delete;
    bool ok() const;
    const std::vector<int64_t> &telemetry() const { return m_telemetry; }

private:
    std::vector<int64_t> m_telemetry;
};

// A sink's calls, recorded in order as short texts.
class CallRecorder {
public:
    std::vector<std::string> calls;
    bool Has(const std::string &call) const;
    // The calls separated by single spaces.
    std::string Joined() const;

protected:
    static std::string B(bool v) { return v ? "1" : "0"; }
    void Add(const std::string &call) { calls.push_back(call); }
};

// Records the pre-meeting sink calls as short texts: "connect:0", "close:0", "kick:100",
// "disconnected", "common:3:0" (command:result), "init", "cover:1". Send completions are not recorded.
class RecordingSink : public KRC::IKRCPreMeetingHelperSink, public CallRecorder {
public:
    void OnKRConnectionConnect(int result, const Pmx::CStringT<char> &) override {
        Add("connect:" + std::to_string(result));
    }
    void OnKRConnectionCloseWithReason(int reason) override { Add("close:" + std::to_string(reason)); }
    void OnKRKickedOutByReason(KRC::KPKickedOutReason reason) override { Add("kick:" + std::to_string(reason)); }
    void OnNotifyDisconnected() override { Add("disconnected"); }
    void OnPtCommonResponse(const KRC::KRCRoomRes &res) override {
        Add("common:" + std::to_string(res.command) + ":" + std::to_string(res.result));
    }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { Add("init"); }
    void OnCoverScreenNotification(const KRC::KRCCoverScreenInfo &info) override {
        Add("cover:" + std::to_string(info.isShow));
    }
};

// Registers a new recording sink with the session's pre-meeting service.
std::shared_ptr<RecordingSink> AttachSink(KRC::KRCKaloRoomsService &session);

using krctest::RunUntil;

// --- a session linked to a simulated room ---
// What a paired controller holds for a plain TCP link to the room (RoomSimLink.h).
using krctest::RoomLink;
inline RoomLink TcpLinkTo(const roomsim::RoomSimulator &sim) { return krctest::TcpLinkTo(sim.connectionInfo()); }
// Starts a simulated room with those options; the failure carries the simulator's reason.
::testing::AssertionResult StartRoom(std::unique_ptr<roomsim::RoomSimulator> &sim, roomsim::RoomSimOptions options);
// Sets the session up on a TCP link to the room, connects it and runs until the room's snapshot has
// reached the sink; then, unless told to keep them, clears what the room recorded so far. The failure
// carries the sink's calls.
::testing::AssertionResult ConnectOverTcp(KRC::KRCKaloRoomsService &session, roomsim::RoomSimulator &sim,
                                          const RecordingSink &sink, bool clearRecords = true);
// What a paired controller holds for a link to the room over the room's own transport: TCP as TcpLinkTo gives it,
// TLS at the room's address pinned to its certificate's fingerprint, MQTT through the room's broker.
RoomLink LinkTo(const roomsim::RoomSimulator &sim);
// As ConnectOverTcp, over the room's own transport (LinkTo).
::testing::AssertionResult ConnectOverLink(KRC::KRCKaloRoomsService &session, roomsim::RoomSimulator &sim,
                                           const RecordingSink &sink, bool clearRecords = true);

// --- markers ---
// A marker is a HWIO device-list request sent through the session now. The room records requests and answers them in
// order on its one link: once it has recorded the marker, everything the session sent before it has arrived; once the
// session has parsed the marker's answer, everything the room sent before that answer has been handled. A test that
// checks that something did not reach the room, or that nothing more reached the application, checks after a marker,
// not after a pause (a test of the HWIO requests themselves needs another marker).
// The requests the room received after the first `from` of its OwnRequests() and before the marker; the test fails
// when the marker cannot be sent or is not recorded within 10 s.
std::vector<roomsim::Frame> RequestsBeforeMarker(KRC::KRCKaloRoomsService &session, const roomsim::RoomSimulator &sim,
                                                 size_t from);
// Waits until the session has parsed the room's answer to a marker; the failure says what it waited for.
::testing::AssertionResult AwaitRoomAnswers(KRC::KRCKaloRoomsService &session);
// Marker after marker until the session sent the room nothing but the marker in between: the requests that answers
// set off (the next page of a list, the list of those who left after the present ones, a reload that a notice
// started) have been answered and handled too. At most 20 rounds; the failure says so.
::testing::AssertionResult AwaitRoomSettled(KRC::KRCKaloRoomsService &session, const roomsim::RoomSimulator &sim);

// --- envelopes ---
std::string Serialize(const pb::KaloPresenceMessage &message);
// The generic answer to a room-level request, echoing kAnsweredRequestId.
pb::KaloPresenceMessage CommonResponse(int wireEvent, int result);
// The id of the request a CommonResponse answers: a request of the room "room" at the test clock's start.
inline constexpr const char *kAnsweredRequestId = "room@2024-01-01T00:00:00.000Z";
// An encrypted envelope around plaintext, as the room writes it (see RoomEnvelope.h).
using roomsim::EncryptedEnvelope;
std::string Nest(const std::string &plaintext, const std::string &key, int levels);

} // namespace sessiontest
