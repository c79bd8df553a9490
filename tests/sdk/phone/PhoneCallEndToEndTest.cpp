// The room's core phone-call service over the room session against the simulated room: calls placed
// here and coming in, the room's status changes and answers, voicemail paging and playback, the
// call history's reset; and the commands that could not be handed to the room, which change nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPhoneCallService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomPhoneModel.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "StoreCommonServiceSink.h"

using namespace sessiontest;
using KRC::KRCKaloRoomsService;
using KRC::KRCSIPCallInfo;
using Text = Pmx::CStringT<char>;

namespace {

// The simulated room and the session are both given this id, so the session asks for the room that
// the simulator plays.
constexpr const char *kRoomId = "room-phone";

// Turns each callback into one short text in a single list, with the parts joined by colons, so
// that a test can wait for an event, count its repeats and see the order across different
// callbacks. An empty call id leaves its part empty: an answer without a call id reads
// "answer::1:1".
struct PhoneSink : KRC::IKRCPhoneCallServiceSink {
    std::vector<std::string> calls; // "peer:1", "status:c-1:28", ...
    // The full records are kept beside the texts because accepting and declining take the call's
    // record, not its id.
    std::vector<KRCSIPCallInfo> incoming;
    std::vector<KRC::KRCSIPVoicemail> voicemails;
    // Gets one entry for every page heard, so the flags of the whole paging run can be compared at
    // the end.
    std::vector<int> voicemailHasMore;
    std::vector<Text> transcript;
    std::vector<Text> answerRequestIDs;

    void Add(const std::string &call) { calls.push_back(call); }
    // Searches everything heard since the test began, as nothing here empties the list. A text
    // that was heard once keeps matching, so waiting for a repeat needs Count with the expected
    // number.
    bool Has(const std::string &call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string &call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    void OnAnswerSIPCallResult(int ok, const Text &requestID, const KRCSIPCallInfo &call, int accepted) override {
        // The request id is stored apart because it does not go into the text; a test can then
        // check that it was filled without knowing its value.
        answerRequestIDs.push_back(requestID);
        Add("answer:" + call.callID.str() + ":" + std::to_string(ok) + ":" + std::to_string(accepted));
    }
    void OnUpdateSIPCallAudioResult(int ok) override { Add("audio:" + std::to_string(ok)); }
    void OnUpdateSIPCallPeerResult(int ok, const Text &, const Pmx::OptionalField<KRCSIPCallInfo> &) override {
        Add("peer:" + std::to_string(ok));
    }
    void OnTransferSIPCallResult(int ok, const Text &, const KRCSIPCallInfo &call,
                                 const KRC::KRCSIPCallTransferInfo &) override {
        Add("transfer:" + call.callID.str() + ":" + std::to_string(ok));
    }
    void OnUpgradeSIPCallToMeetingResult(int ok, const Text &, const KRCSIPCallInfo &call, int joined) override {
        Add("upgrade:" + call.callID.str() + ":" + std::to_string(ok) + ":" + std::to_string(joined));
    }
    void OnReceiveIncomingSIPCallNotification(const KRCSIPCallInfo &call) override {
        incoming.push_back(call);
        Add("incoming:" + call.callID.str());
    }
    void OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReason reason,
                                        const Pmx::OptionalField<KRCSIPCallInfo> &call,
                                        const Pmx::OptionalField<KRC::KRCSIPLineCallInfo> &) override {
        // A termination may come without a call; the id part is then empty and the text has two
        // colons in a row before the reason. The line call is ignored.
        Add("terminated:" + (call ? call.Get().callID.str() : std::string()) + ":" + std::to_string(reason));
    }
    void OnUpdateSIPCallStatusNotification(const KRCSIPCallInfo &call) override {
        Add("status:" + call.callID.str() + ":" + std::to_string(call.status));
    }
    void OnForegroundSIPCallNotification(const KRCSIPCallInfo &call) override {
        Add("foreground:" + call.callID.str());
    }
    void OnUpdateSIPCallAudioStatusNotification(int muted) override { Add("muted:" + std::to_string(muted)); }
    void OnAddSIPVoicemailListNotification(int hasMore, const std::vector<KRC::KRCSIPVoicemail> &list) override {
        // Pages are appended in the order they come, so the last element is the last entry of the
        // latest page, which the paging test uses to ask for the next one.
        voicemails.insert(voicemails.end(), list.begin(), list.end());
        voicemailHasMore.push_back(hasMore);
        Add("voicemails:" + std::to_string(list.size()));
    }
    void OnResetSIPVoicemailListNotification(int hasMore) override {
        Add("voicemail reset:" + std::to_string(hasMore));
    }
    void OnPlaySIPVoicemailMediaResult(int ok, const Text &, const Text &id) override {
        Add("play result:" + id.str() + ":" + std::to_string(ok));
    }
    void OnTranscribeSIPVoicemailMediaResult(int ok, const Text &, const Text &id) override {
        Add("transcribe result:" + id.str() + ":" + std::to_string(ok));
    }
    void OnPlaySIPVoicemailMediaNotification(const Text &id, int paused, int progress) override {
        Add("playing:" + id.str() + ":" + std::to_string(paused) + ":" + std::to_string(progress));
    }
    void OnTranscribeSIPVoicemailMediaNotification(const Text &id, int result,
                                                   const KRC::KRCSIPCloudHistoryTranscript &t) override {
        // Replaces the lines of an earlier transcript, while the voicemail list grows with every
        // page.
        transcript = t.lines;
        Add("transcribed:" + id.str() + ":" + std::to_string(result));
    }
    void OnAddSIPCloudHistoryListNotification(int hasMore, const std::vector<KRC::KRCSIPCloudHistory> &list) override {
        Add("history:" + std::to_string(hasMore) + ":" + std::to_string(list.size()));
    }
    void OnResetSIPCloudHistoryListNotification(int hasMore) override {
        Add("history reset:" + std::to_string(hasMore));
    }
    void OnUpdateSIPCloudHistoryListNotification(const std::vector<KRC::KRCSIPCloudHistory> &list) override {
        Add("history update:" + std::to_string(list.size()));
    }
};

// Starts the simulated room, makes a session for it and attaches the recording sinks, but leaves
// the link down. A test that needs the room calls Connect first; a test of unsent commands, or one
// that posts messages locally, leaves it out.
class PhoneOverSession : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so the bodies can
        // use sim, session and phone without checking them again.
        ASSERT_TRUE(core.ok()) << "the web-service module did not load";
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        ASSERT_TRUE(StartRoom(sim, options));
        session = std::make_unique<KRCKaloRoomsService>(kRoomId, 0);
        preSink = AttachSink(*session);
        // The lookup by name gives a general service interface. The cast yields null both when
        // there is no such service and when it has another type, and the assertion below catches
        // either before the sink is added.
        phone = dynamic_cast<KRC::KRCPhoneCallService *>(session->GetServiceInterface("KRCPhoneCallService"));
        ASSERT_NE(phone, nullptr) << "the session made no phone-call service";
        phone->AddSink(sink);
    }
    void TearDown() override {
        // The session goes before the simulator, so the room's end of a link still exists while
        // the session shuts down. The raw phone pointer was got from the session and must not be
        // used after this.
        session.reset();
        sim.reset();
    }
    void Connect() { ASSERT_TRUE(ConnectOverTcp(*session, *sim, *preSink)); }
    pb::PTRequestProto LastRequest() const {
        const auto requests = sim->Requests();
        // With no request recorded this gives a default message, so a check on its fields fails as
        // an ordinary mismatch instead of reading past an empty list. The result is a copy and
        // does not follow later requests.
        return requests.empty() ? pb::PTRequestProto() : requests.back().envelope.pt_request();
    }
    // Gives null for an id that is not listed, and otherwise a pointer into the service's own
    // list. A later notice may remove or move the entry, so copy the record when it has to outlive
    // the next wait.
    const KRCSIPCallInfo *Listed(const std::string &callID) const {
        const auto it = phone->GetSIPCallByCallID(callID.c_str());
        return it == phone->GetAllSIPCalls().end() ? nullptr : &*it;
    }
    // Reports every rule the room saw broken, not just the first, because the failure is not
    // fatal. Tests that provoke a refusal on purpose count the violations instead, or call this
    // before they do so.
    void ExpectNoViolations() const {
        for (const auto &v : sim->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
    }

    // Members are constructed in this order and destroyed in reverse, so the log capture is in
    // place before the core comes up and is still there while the core and the session go down.
    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> preSink;
    KRC::KRCPhoneCallService *phone = nullptr;
    std::shared_ptr<PhoneSink> sink = std::make_shared<PhoneSink>();
};

} // namespace

// Follows one call through its status values as the room reports them: 20 while the peer rings, 28
// in the call, 27 on hold, 28 again, and 29 when it has ended.
TEST_F(PhoneOverSession, CallOutTheRoomRingsThePeerAnswersAndTheCallIsHungUp) {
    Connect();
    // The room's SIP service came with its snapshot.
    EXPECT_TRUE(phone->IsSIPServiceAvailable());
    EXPECT_TRUE(phone->IsPBXServiceAvailable());
    EXPECT_EQ(phone->GetSIPService().status, KRC::KRCSIPServiceStatusRegistered);

    // A return of 1 says that the command was handed to the room, not that the room agreed to it;
    // the outcome comes later as a sink event.
    ASSERT_EQ(phone->CallSIP("+15550100123", {}), 1);
    ASSERT_EQ(phone->GetAllSIPCalls().size(), 1u); // the placeholder, until the room names the call
    EXPECT_TRUE(phone->GetAllSIPCalls()[0].callID.empty());

    // The room answers and rings the peer: its status notice replaces the placeholder.
    ASSERT_TRUE(RunUntil([&] { return sink->Has("peer:1") && sink->Has("status:call-1:20"); }));
    // Read after the wait, when the room has certainly taken the request in, and before another
    // command could become the last one.
    EXPECT_EQ(LastRequest().sip_call().call_req_type(), pb::SIPCallReq::SIPCallReqType_CallPeer);
    EXPECT_EQ(LastRequest().sip_call().info().peer_uri(), "+15550100123");
    // The size is still 1: the named call took the placeholder's place. Had it been added beside
    // it, there would be two entries.
    ASSERT_EQ(phone->GetAllSIPCalls().size(), 1u);
    ASSERT_NE(Listed("call-1"), nullptr);
    EXPECT_FALSE(phone->IsAllSIPCallsInCall()); // ringing

    sim->Phone([](roomsim::RoomPhoneModel &p, auto &pushes) { p.PeerAnswers("call-1", pushes); });
    ASSERT_TRUE(RunUntil([&] { return sink->Has("status:call-1:28"); }));
    // A copy, because the holds below change the listed entry. The commands are given this older
    // record, whose status stays at 28.
    const KRCSIPCallInfo call = *Listed("call-1");
    EXPECT_TRUE(phone->CanDTMF(call));
    EXPECT_TRUE(phone->IsAllSIPCallsInCall());

    // Keys cause no event that the test could wait for. They are checked further down in the
    // room's model, after waits for later commands have shown that the room got past this one.
    ASSERT_EQ(phone->SendDTMFToSIPCall("12#", call), 1);
    ASSERT_EQ(phone->HoldSIPCall(call, 1), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("status:call-1:27"); }));
    ASSERT_EQ(phone->HoldSIPCall(call, 0), 1);
    // The first answer already left one "status:call-1:28" in the history, so Has would be true at
    // once. The second occurrence is what proves that the hold was lifted.
    ASSERT_TRUE(RunUntil([&] { return sink->Count("status:call-1:28") == 2; }));
    ASSERT_EQ(phone->MuteSIPCallAudio(1), 1);
    // Two separate events: "audio:1" is the answer to the request and "muted:1" is the room's
    // report of its new state. The test waits for both without relying on their order.
    ASSERT_TRUE(RunUntil([&] { return sink->Has("muted:1") && sink->Has("audio:1"); }));
    std::string dtmf;
    bool roomMuted = false;
    // The values are copied out inside the callback and checked after it, so the model is not
    // touched outside InspectPhone.
    sim->InspectPhone([&](const roomsim::RoomPhoneModel &p) {
        dtmf = p.dtmfSent;
        roomMuted = p.muted;
    });
    EXPECT_EQ(dtmf, "12#");
    EXPECT_TRUE(roomMuted);

    // Hanging up leaves the call listed until the room reports its end.
    ASSERT_EQ(phone->HangupSIPCall(call), 1);
    EXPECT_EQ(phone->GetAllSIPCalls().size(), 1u);
    // Reason 1 is what comes when this side hangs up; the far end hanging up gives 2, as the test
    // of incoming calls shows.
    ASSERT_TRUE(RunUntil([&] { return sink->Has("terminated:call-1:1"); }));
    EXPECT_TRUE(phone->GetAllSIPCalls().empty());
    // There is no wait of its own here, so the ended status must reach the sink no later than the
    // termination does.
    EXPECT_TRUE(sink->Has("status:call-1:29"));
    ExpectNoViolations();
    // The dialled number must not turn up anywhere in the captured log of this core service.
    EXPECT_FALSE(log.Contains("+15550100123"));
}

// Dialling puts a placeholder in the list before the room has answered. When the answer is a
// failure no status notice will ever name that call, so the result itself has to remove the entry,
// or it would stay for good.
TEST_F(PhoneOverSession, AFailedCallOutTakesThePlaceholderAway) {
    Connect();
    ASSERT_EQ(phone->CallSIP("not-a-number", {}), 1); // the room refuses what it cannot dial
    ASSERT_TRUE(RunUntil([&] { return sink->Has("peer:0"); }));
    EXPECT_TRUE(phone->GetAllSIPCalls().empty());
    // The room records its refusal as a violation, so exactly one is expected here in place of
    // none.
    ASSERT_EQ(sim->Violations().size(), 1u);
}

// A ringing call is kept in the session's context and an accepted one in the service's list. The
// test checks that a call moves between them as soon as the command is sent, and that declining
// removes it without listing it.
TEST_F(PhoneOverSession, AnIncomingCallIsAcceptedAndASecondIsDeclined) {
    Connect();
    // The room chooses the ids inside the callbacks below. They are read straight afterwards,
    // which relies on Phone having run its callback by the time it returns.
    std::string first, second;
    sim->Phone(
        [&](roomsim::RoomPhoneModel &p, auto &pushes) { first = p.IncomingCall("+15550100200", "Erin", pushes); });
    ASSERT_TRUE(RunUntil([&] { return sink->Has("incoming:" + first); }));
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    EXPECT_EQ(context->GetIncomingSIPCalls().count(Text(first.c_str())), 1u);
    EXPECT_TRUE(phone->GetAllSIPCalls().empty()); // only an accepted call is listed

    ASSERT_EQ(phone->AcceptIncomingSIPCall(sink->incoming.back()), 1);
    // Checked without waiting: accepting lists the call and takes it off the ringing ones right
    // away, before the room's answer arrives.
    EXPECT_EQ(phone->GetAllSIPCalls().size(), 1u);
    EXPECT_TRUE(context->GetIncomingSIPCalls().empty());
    ASSERT_TRUE(
        RunUntil([&] { return sink->Has("answer:" + first + ":1:1") && sink->Has("status:" + first + ":28"); }));
    EXPECT_FALSE(sink->answerRequestIDs.back().empty());
    // Ties the number in the texts to its name: status 28 is the in-call status.
    EXPECT_EQ(Listed(first)->status, KRC::KRCSIPCallStatusInCall);

    sim->Phone([&](roomsim::RoomPhoneModel &p, auto &pushes) { second = p.IncomingCall("+15550100201", "", pushes); });
    ASSERT_TRUE(RunUntil([&] { return sink->Has("incoming:" + second); }));
    // The last incoming record is now the second call's. Declining drops it from the ringing calls
    // at once, while its termination with reason 1 follows from the room.
    ASSERT_EQ(phone->DeclineIncomingSIPCall(sink->incoming.back()), 1);
    EXPECT_TRUE(context->GetIncomingSIPCalls().empty());
    ASSERT_TRUE(RunUntil([&] { return sink->Has("terminated:" + second + ":1"); }));
    EXPECT_EQ(phone->GetAllSIPCalls().size(), 1u); // the first call goes on

    sim->Phone([&](roomsim::RoomPhoneModel &p, auto &pushes) { p.PeerHangsUp(first, pushes); });
    ASSERT_TRUE(RunUntil([&] { return sink->Has("terminated:" + first + ":2"); }));
    EXPECT_TRUE(phone->GetAllSIPCalls().empty());
    ExpectNoViolations();
    // Neither the caller's number nor the caller's name may appear in the log.
    EXPECT_FALSE(log.Contains("+15550100200"));
    EXPECT_FALSE(log.Contains("Erin"));
}

// The room holds five voicemails and gives them out two at a time, so the pages have 2, 2 and 1
// entries and the flags for more read 1, 1 and 0.
TEST_F(PhoneOverSession, VoicemailsArePagedPlayedAndTranscribed) {
    Connect();
    ASSERT_EQ(phone->MoreSIPVoicemails(-1), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->voicemails.size() == 2; }));
    // Each next page starts before the oldest entry seen.
    while (sink->voicemailHasMore.back()) {
        // The wait is for growth beyond this count rather than for a fixed page size, because the
        // last page brings one entry instead of two.
        const size_t seen = sink->voicemails.size();
        ASSERT_EQ(phone->MoreSIPVoicemails(sink->voicemails.back().createTime), 1);
        ASSERT_TRUE(RunUntil([&] { return sink->voicemails.size() > seen; }));
    }
    ASSERT_EQ(sink->voicemails.size(), 5u);
    EXPECT_EQ(sink->voicemailHasMore, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(sink->voicemails.front().voicemailID, "vm-1");
    EXPECT_EQ(sink->voicemails.back().voicemailID, "vm-5");

    // Playing from position 3 is reported as "playing:vm-2:0:3", which is the id, the paused flag
    // and the position. The pause below flips the flag and keeps the 3.
    ASSERT_EQ(phone->PlaySIPVoicemailMedia("vm-2", 3), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("play result:vm-2:1") && sink->Has("playing:vm-2:0:3"); }));
    ASSERT_EQ(phone->PauseSIPVoicemailMedia("vm-2"), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("playing:vm-2:1:3"); }));
    EXPECT_EQ(sink->Count("play result:vm-2:1"), 1); // a pause is answered, but no sink hears of it
    ASSERT_EQ(phone->TranscribeSIPVoicemailMedia("vm-2"), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("transcribe result:vm-2:1") && sink->Has("transcribed:vm-2:0"); }));
    EXPECT_EQ(sink->transcript.size(), 2u);
    // The spoken words are private to the user and must stay out of the log even though the
    // transcript reached the sink.
    EXPECT_FALSE(log.Contains("please call me back"));
    // Has to come before the refused playback below, which adds a violation on purpose.
    ExpectNoViolations();

    // The room refuses to play past the end; the result says so.
    ASSERT_EQ(phone->PlaySIPVoicemailMedia("vm-2", 999), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("play result:vm-2:0"); }));
    EXPECT_EQ(sim->Violations().size(), 1u);
}

TEST_F(PhoneOverSession, ResetListsOnlyTheCallHistoryIsFetchedAgain) {
    Connect();
    // Forgets the requests made while connecting, so the counts below start from zero.
    sim->ClearRecords();
    ASSERT_EQ(phone->RemoveSIPAllCloudHistorys(), 1);
    // The reset makes the service ask for the newest page by itself, before its sinks hear of it.
    ASSERT_TRUE(RunUntil([&] { return sink->Has("history reset:0") && sink->Has("history:0:0"); }));
    // Two requests: the one that clears the history and the service's own one for the page after
    // it.
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY), 2);
    EXPECT_EQ(LastRequest().pbx_cloud_history().request_type(), pb::PBXHistoryREQ::ADD);
    EXPECT_EQ(LastRequest().pbx_cloud_history().before_time(), -1);

    ASSERT_EQ(phone->RemoveAllSIPVoicemails(), 1);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("voicemail reset:0"); }));
    // The clearing request alone. If the voicemail list were fetched again in the way the history
    // is, this would be 2.
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_PBX_VOICEMAIL), 1);
    ExpectNoViolations();
}

// At connection the service asks for the cloud call history by itself only for a controller that is not a schedule
// display, of the user's personal room, whose room offers the history.
TEST_F(PhoneOverSession, TheFeatureListAsksForTheCallHistoryOnlyForAPersonalRoomsController) {
    Connect();
    // The service manager is one shared instance for the whole process, so what this test writes
    // into the login data would be seen by later tests unless it is put back at the end.
    auto common = std::dynamic_pointer_cast<KRC::KRCCommonService>(
        KRC::KRCServiceManager::SharedInstance()->GetService(Text("KRCSDKCommonService")));
    ASSERT_NE(common, nullptr);
    // Stands in for the application, which the common service asks for the device's work mode. The
    // cases below use 2 for a schedule display and 1 for an ordinary controller.
    struct Device : krctest::StoreCommonServiceSink {
        int workMode = 1;
        int GetDeviceWorkMode() override { return workMode; }
    };
    auto device = std::make_shared<Device>();
    common->RegisterSink(device);
    KRC::KRCLoginInfo &login = common->GetLoginInfo();
    // Each row spoils exactly one of the three conditions and leaves the other two met, so a
    // request that slips through points to the one condition that was not tested.
    const struct {
        const char *what;
        int workMode;
        bool personalRoom;
        int32_t offersHistory;
    } refused[] = {
        {"schedule display", 2, true, 1},
        {"not the user's personal room", 1, false, 1},
        {"the room offers no cloud history", 1, true, 0},
    };
    // Sets up one case from scratch and then delivers the feature list. The delivery has to come
    // last, because that call is where the service decides from the mode, the settings and the
    // list. Fresh objects keep one case from leaking into the next.
    auto apply = [&](int workMode, bool personalRoom, int32_t offersHistory) {
        device->workMode = workMode;
        KRC::KRCRoomSettings settings;
        settings.profileFlag4_50 = personalRoom ? 1 : 0;
        login.roomSettings = settings;
        KRC::KRCRoomConnectionInfo link;
        link.krToken = "room-token";
        login.roomConnectionInfo = link;
        KRC::KRCFeatureListInfo features;
        features.supportsPBXCloudHistory = offersHistory;
        phone->OnKRFeatureListInfo(features);
    };
    // Connecting may already have led to requests; they are dropped so that the count covers just
    // the cases below.
    sim->ClearRecords();
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        apply(c.workMode, c.personalRoom, c.offersHistory);
    }
    apply(1, true, 1);
    // The room reads its requests in order: one that a refused case had sent would come before this one.
    ASSERT_TRUE(RunUntil([&] { return sim->CountPtRequests(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY) >= 1; }));
    // Exactly one: the wait above accepts one or more, so this is the line that fails if a refused
    // case had also asked.
    EXPECT_EQ(sim->CountPtRequests(pb::PTRequestProto::PT_PBX_CLOUD_HISTORY), 1);
    for (const auto &frame : sim->Requests()) {
        const pb::PTRequestProto &request = frame.envelope.pt_request();
        if (request.type() != pb::PTRequestProto::PT_PBX_CLOUD_HISTORY) continue;
        EXPECT_EQ(request.pbx_cloud_history().request_type(), pb::PBXHistoryREQ::ADD);
        EXPECT_EQ(request.pbx_cloud_history().before_time(), -1);
    }
    // Puts the shared login data back to its default state for the tests that follow in the same
    // process.
    login = KRC::KRCLoginInfo();
    ExpectNoViolations();
}

// Without a link nothing reaches the room: every command says so, and the local lists stay as they were.
TEST_F(PhoneOverSession, CommandsThatWereNotSentChangeNothing) {
    // Connect is left out on purpose: the session and its context exist, but there is no link to
    // send over.
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    KRCSIPCallInfo ringing;
    ringing.callID = "call-9";
    ringing.status = KRC::KRCSIPCallStatusIncoming;
    // The same call is placed in both waiting lists beforehand. Accepting, declining or joining
    // would normally take it out, so a size other than 1 below reveals a command that changed a
    // list without having been sent.
    context->AddIncomingSIPCall(ringing);
    context->AddSIPToMeetingCall(ringing);
    KRC::KRCSIPLineCallInfo line;
    line.lineCallID = "lc-1";
    struct Row {
        const char *what;
        std::function<int()> command;
    };
    // All rows run against the same session without a reset in between. That works because none of
    // them may change anything, so their order does not matter.
    const Row rows[] = {
        {"call out", [&] { return phone->CallSIP("+15550100123", {}); }},
        {"accept", [&] { return phone->AcceptIncomingSIPCall(ringing); }},
        {"hold and accept", [&] { return phone->HoldAndAcceptIncomingSIPCall(ringing); }},
        {"end and accept", [&] { return phone->EndAndAcceptIncomingSIPCall(ringing); }},
        {"decline", [&] { return phone->DeclineIncomingSIPCall(ringing); }},
        {"hang up", [&] { return phone->HangupSIPCall(ringing); }},
        {"join meeting", [&] { return phone->UpgradeSIPCallToMeeting(ringing, 1, 0); }},
        {"hold", [&] { return phone->HoldSIPCall(ringing, 1); }},
        {"mute", [&] { return phone->MuteSIPCallAudio(1); }},
        {"dtmf", [&] { return phone->SendDTMFToSIPCall("1", ringing); }},
        {"merge", [&] { return phone->MergeSIPCall(ringing, ringing); }},
        {"transfer",
         [&] {
             return phone->TransferSIPCall(ringing, {KRC::KRCSIPCallTransferInfoTypeBlind, "+15550100999"});
         }},
        {"cancel transfer", [&] { return phone->CancelTransfer(ringing); }},
        {"pick up", [&] { return phone->PickupSIPLineCallInfo(line); }},
        {"location", [&] { return phone->SetLocationPermissionEnable(1); }},
        {"voicemails", [&] { return phone->MoreSIPVoicemails(-1); }},
        {"play", [&] { return phone->PlaySIPVoicemailMedia("vm-1", 0); }},
        {"history", [&] { return phone->MoreSIPCloudHistorys(-1); }},
        {"clear missed", [&] { return phone->ClearMissedSIPCloudHistorys(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // 0 means not sent, as against the 1 that the connected tests get from the same commands.
        EXPECT_EQ(row.command(), 0);
        // Also covers dialling, which would otherwise leave a placeholder that no answer could
        // ever remove, and accepting, which lists the call at once.
        EXPECT_TRUE(phone->GetAllSIPCalls().empty());
        EXPECT_EQ(context->GetIncomingSIPCalls().size(), 1u);
        EXPECT_EQ(context->GetSIPToMeetingCalls().size(), 1u);
    }
    // The return value is the only sign of the failure; the sinks are not told of a result as
    // well.
    EXPECT_TRUE(sink->calls.empty());
}

namespace {
// Builds the notice the room sends when a call's status changes. The related id is set only when
// one is given, so a call without a partner carries no such field at all.
pb::PTNotificationProto StatusNotice(const std::string &callID, int status, const std::string &related = "") {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_CALL_STATUS);
    n.mutable_sip_call_status_change()->set_status(static_cast<pb::SIPCallStatusChangeNot::SIPCallStatus>(status));
    auto *info = n.mutable_sip_call_status_change()->mutable_info();
    info->set_call_id(callID);
    info->set_peer_number("+15550100321");
    if (!related.empty()) info->set_related_call_id(related);
    return n;
}
} // namespace

// How the room's call notices shape the call list, pushed by the room one after another.
TEST_F(PhoneOverSession, TheRoomsNoticesShapeTheCallList) {
    Connect();
    // Writes the list as text in its own order, for example "b:20 a:27 " with a blank after every
    // call, so that one comparison covers the members, their status and their order.
    const auto ids = [&] {
        std::string out;
        for (const auto &call : phone->GetAllSIPCalls())
            out += call.callID.str() + ":" + std::to_string(call.status) + " ";
        return out;
    };
    // The list carries over from one step to the next, so listAfter is the result of every notice
    // so far and the steps cannot be reordered on their own.
    struct Step {
        const char *what;
        pb::PTNotificationProto notice;
        std::string sinkHears;
        std::string listAfter;
    };
    // This notice names the call and its partner but gives no status. It checks that the listed
    // status, 27 by then, is not overwritten by a default.
    pb::PTNotificationProto foreground;
    foreground.set_type(pb::PTRequestProto::PT_SIP_CALL_EX_NOT);
    foreground.mutable_sip_call_ex_not()->set_type(pb::SIPCallExNOT::FOREGROUND_CALL);
    foreground.mutable_sip_call_ex_not()->mutable_call_info()->set_call_id("a");
    foreground.mutable_sip_call_ex_not()->mutable_call_info()->set_related_call_id("b");
    pb::PTNotificationProto stopped;
    stopped.set_type(pb::PTRequestProto::PT_SIP_CALL_CALL_TERMINATED);
    stopped.mutable_sip_call_terminated()->set_reason(
        pb::SIPCallTerminatedNot::SIPCallTerminateReason_BySipServiceStoped);
    // The room reads the reason only beside a call; the call named need not be listed.
    stopped.mutable_sip_call_terminated()->mutable_info()->set_call_id("z");
    // Statuses 20, 26, 27 and 28 put a call in the list, 15 does not, and 22 and 29 keep it out or
    // remove it. A repeated id replaces its entry at the end: "a:28 b:20 " and then a with 27
    // gives "b:20 a:27 ".
    const Step steps[] = {
        {"an unknown ended call is not listed", StatusNotice("x", 29), "status:x:29", ""},
        {"a ringing call here is not listed yet", StatusNotice("x", 15), "status:x:15", ""},
        {"a call to accept is listed", StatusNotice("a", 28), "status:a:28", "a:28 "},
        {"a second", StatusNotice("b", 20, "a"), "status:b:20", "a:28 b:20 "},
        {"a change moves the call to the end", StatusNotice("a", 27, "b"), "status:a:27", "b:20 a:27 "},
        {"foreground keeps the listed status", foreground, "foreground:a", "b:20 a:27 "},
        {"a third", StatusNotice("c", 26, "a"), "status:c:26", "b:20 a:27 c:26 "},
        {"a busy call leaves", StatusNotice("c", 22), "status:c:22", "b:20 a:27 "},
        {"the service stops: every call leaves", stopped, "terminated:z:5", ""},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Counting before the push ties the wait to this step: the list must have grown and its
        // newest text must be the expected one.
        const size_t heard = sink->calls.size();
        sim->PushPtNotification(step.notice);
        ASSERT_TRUE(RunUntil([&] { return sink->calls.size() > heard && sink->calls.back() == step.sinkHears; }));
        EXPECT_EQ(ids(), step.listAfter);
        // At this point a and b are the only calls and each names the other as its related call,
        // which the service takes for a warm transfer.
        if (std::string(step.what) == "a change moves the call to the end") {
            EXPECT_TRUE(phone->HasWarmTransferringCall());
            EXPECT_TRUE(phone->IsTransferringCall(*Listed("a")));
        }
        // The third call also names a. With three calls in the list the service no longer reports
        // a warm transfer.
        if (std::string(step.what) == "a third") {
            EXPECT_FALSE(phone->HasWarmTransferringCall());
        }
    }
    // Status notices, even for ringing calls, fill the call list at most; they never put a call
    // among the incoming ones.
    EXPECT_TRUE(session->GetRawPreMeetingContext()->GetIncomingSIPCalls().empty());
}

// Answers that name no call still reach the sinks, with the default call; none of them puts a call in the list.
TEST_F(PhoneOverSession, AnswersThatNameNoCallStillReachTheSinks) {
    // There is no link in this test. The answers are posted to the session's notification center,
    // which is the way they reach the service without a room.
    KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    KRCSIPCallInfo unnamed; // the room's answer stands for the call without id
    // Stored under the empty id. The answer below has an empty call id too, so it matches this
    // entry and removes it, as the last check expects.
    context->AddIncomingSIPCall(unnamed);
    struct Row {
        const char *what;
        int reqType;
        int result;
        std::string sinkHears;
    };
    // Result 0 becomes a success of 1 and any other value tried here, such as the 3 of the join
    // row, becomes 0. The joined flag is passed on even so, which gives "upgrade::0:1".
    const Row rows[] = {
        {"answer", KRC::KRCSIPCallReqTypeResponseCall, 0, "answer::1:1"},
        {"warm transfer", KRC::KRCSIPCallReqTypeTransfer, 0, "transfer::1"},
        {"join", KRC::KRCSIPCallReqTypeUpgradeMeeting, 3, "upgrade::0:1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        KRC::KRCSIPCallRes res;
        res.result = row.result;
        // The request type picks the callback. The accept, join and transfer fields are filled
        // alike for all rows.
        res.reqType = row.reqType;
        res.isAccept = true;
        res.isJoin = true;
        res.transferInfo.type = KRC::KRCSIPCallTransferInfoTypeWarm;
        KRC::KRCRoomMessage<KRC::KRCSIPCallRes> message(0, "KRCPtEventSIPCall", 2, res);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kPhoneCall);
        // The notification is handed the address of a local message, so delivery has to finish
        // before this pass of the loop ends. The checks right after the post depend on the same
        // immediate delivery.
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
        ASSERT_FALSE(sink->calls.empty());
        EXPECT_EQ(sink->calls.back(), row.sinkHears);
        EXPECT_TRUE(phone->GetAllSIPCalls().empty());
    }
    EXPECT_TRUE(context->GetIncomingSIPCalls().empty()) << "the answer took the call out of the ringing ones";
}
