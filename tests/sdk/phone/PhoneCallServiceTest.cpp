// The public phone-call service over the room session against the simulated room's SIP phone: calls placed and
// answered, held, merged, transferred and joined to the meeting, each refusal the service makes before anything
// reaches the room, the emergency-call test, and the relay of the core's events to the application's sinks with
// external call ids.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <pmx/Logging.h>

#include "KRCSDKExternalIDMap.h"
#include "KRService/KRCPhoneCallService.h"
#include "PhoneCallService.h"
#include "RoomPhoneModel.h"
#include "RoomSimulator.h"
#include "SessionRoomTest.h"

namespace phone_call_service_test {

using namespace sessiontest;
using KRCSDK::SIPCallInfo;

namespace {

// Used both to connect the room and to create the public service, which finds its session by this
// id.
constexpr const char *kRoomId = "room-phone-public";

// The external id the application sees for a room's call id: the Base64 text of its SHA-256 digest.
std::string Ext(const std::string &internalID) {
    // The digest depends on nothing but the call id, so the tests can work out the id the
    // application should see without asking the service for it.
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(internalID.data()), internalID.size(), digest);
    // Base64 turns every 3 bytes into 4 characters, rounded up. The digest's 32 bytes give 4 * 11
    // = 44 characters, and the one extra byte is for the terminating zero that the encoder writes.
    unsigned char text[4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(text, digest, SHA256_DIGEST_LENGTH);
    // The encoder's count leaves out the terminating zero, so the string holds just the 44
    // characters.
    return std::string(reinterpret_cast<const char *>(text), static_cast<size_t>(written));
}

// The public sink's calls as short texts with the external call id; the last record heard of every call.
class PhoneAppSink : public KRCSDK::IPhoneCallServiceSink, public CallRecorder {
public:
    // Keyed by external id and overwritten by every event that names the call. The tests hand
    // these records back to the service, as an application would.
    std::map<std::string, SIPCallInfo> last;
    // Grows by one with each service notice, so a test can note the size and wait for the next
    // notice.
    std::vector<KRCSDK::SIPService> services;

    void OnAnswerSIPCallResult(bool ok, const SIPCallInfo &c, bool accepted) override {
        // The two flags follow each other without a separator: "answer:11" is a successful answer
        // that accepted the call.
        Heard("answer:" + B(ok) + B(accepted), c);
    }
    void OnAcceptSIPCallToMeetingResult(bool ok, const SIPCallInfo &c) override { Heard("joined:" + B(ok), c); }
    void OnUpdateSIPCallPeerResult(bool ok, const SIPCallInfo &c) override { Heard("peer:" + B(ok), c); }
    void OnUpdateSIPCallAudioResult(bool ok) override { Add("audio:" + B(ok)); }
    void OnTransferSIPCallResult(bool ok, const SIPCallInfo &c, const KRCSDK::SIPCallTransferInfo &t) override {
        // The success flag and the transfer type run together as well, so a successful transfer of
        // type 3 reads "transfer result:13".
        Heard("transfer result:" + B(ok) + std::to_string(t.type), c);
    }
    void OnUpgradeSIPCallToMeetingResult(bool ok, const SIPCallInfo &c) override { Heard("upgraded:" + B(ok), c); }
    void OnReceiveIncomingSIPCallNotification(const SIPCallInfo &c) override { Heard("incoming", c); }
    void OnTreatSIPCallNotification(bool accepted, const SIPCallInfo &c) override {
        Heard("treated:" + B(accepted), c);
    }
    void OnInviteSIPCallToJoinMeetingNotification(const SIPCallInfo &c) override { Heard("invited", c); }
    void OnTerminateSIPCallNotification(int reason, const SIPCallInfo &c) override {
        Heard("ended:" + std::to_string(reason), c);
    }
    void OnUpdateSIPCallAudioStatusNotification(bool muted) override { Add("muted:" + B(muted)); }
    void OnUpdateSIPCallStatusNotification(const SIPCallInfo &c) override {
        Heard("status:" + std::to_string(c.status), c);
    }
    void OnTransferSIPCallNotification(bool ok, const SIPCallInfo &c) override { Heard("transferred:" + B(ok), c); }
    void OnUpgradeSIPCallToMeetingNotification(bool ok, const SIPCallInfo &c) override {
        Heard("upgrade notice:" + B(ok), c);
    }
    void OnUpdateSIPServiceStatusNotification(const KRCSDK::SIPService &s) override {
        // The record is stored before the text is added, so whoever sees "service" in the list
        // also finds the record.
        services.push_back(s);
        Add("service");
    }

    // "status:11:<external id of call-1>" and the like.
    bool HasFor(const std::string &what, const std::string &internalID) const {
        // Looks through the whole history, like Has. After a status has been reached once, waiting
        // for it again needs a look at the latest record as well.
        return Has(what + ":" + Ext(internalID));
    }

private:
    void Heard(const std::string &what, const SIPCallInfo &c) {
        // An event without a call still leaves its text, such as "peer:1:", but no record, so the
        // map gets no entry under an empty id from here.
        if (!c.callID.empty()) last[c.callID] = c;
        Add(what + ":" + c.callID);
    }
};

// Adds the public phone service to the connected session of the base fixture. The helpers drive
// the far end through the simulated room and return the room's own call ids, which the tests turn
// into external ids for comparing.
class PhoneService : public SessionRoomTest<> {
protected:
    void TearDown() override {
        // The service is let go before the base fixture takes down the session that it works on.
        service.reset();
        SessionRoomTest<>::TearDown();
    }
    void SessionMade() override {
        // Applies a test's changes to the room's phone before the connection is used. A test
        // therefore has to set editPhone before it calls Connect.
        if (editPhone) sim->Phone([&](roomsim::RoomPhoneModel &p, auto &) { editPhone(p); });
    }
    void Connect() {
        ASSERT_TRUE(ConnectRoom(kRoomId));
        service = KRCSDK::CPhoneCallService::CreateHelper(kRoomId);
        ASSERT_EQ(service->RegisterSink(&app), 0);
    }
    void Room(const std::function<void(roomsim::RoomPhoneModel &, std::vector<pb::KaloPresenceMessage> &)> &act) {
        sim->Phone(act);
    }
    // Returns when the application has heard of the call, so Record of the returned id is already
    // filled. The wait is an EXPECT, since a function that returns a value cannot use a fatal
    // assertion.
    std::string Incoming(const std::string &number) {
        std::string id;
        Room([&](roomsim::RoomPhoneModel &p, auto &pushes) { id = p.IncomingCall(number, "", pushes); });
        EXPECT_TRUE(RunUntil([&] { return app.HasFor("incoming", id); })) << "the room's incoming-call notice";
        return id;
    }
    // Places a call and lets the far end answer it; the call's id.
    std::string CallOut(const std::string &number) {
        EXPECT_EQ(service->CallSIP(number), 0);
        std::string id;
        EXPECT_TRUE(RunUntil([&] {
            // The id is found by the dialled number, because the command itself does not return
            // one. If several calls in the room share the number, the last one in the map wins, so
            // a test should dial a new number each time.
            sim->InspectPhone([&](const roomsim::RoomPhoneModel &p) {
                for (const auto &[callId, c] : p.calls)
                    if (c.originalPeerUri == number) id = callId;
            });
            // The id stays empty until the room has taken the call in. Public status 3 is the
            // ringing peer and 11 the call in progress.
            return !id.empty() && app.HasFor("status:3", id);
        })) << "the room rings "
            << number;
        Room([&](roomsim::RoomPhoneModel &p, auto &pushes) { p.PeerAnswers(id, pushes); });
        EXPECT_TRUE(RunUntil([&] { return app.HasFor("status:11", id); })) << "the far end answers " << id;
        return id;
    }
    // Gives a reference that later events for the same call update in place; copy it to keep a
    // moment's state. An id not heard of yet gets an empty record instead of an error, so wait for
    // an event of the call first.
    const SIPCallInfo &Record(const std::string &internalID) { return app.last[Ext(internalID)]; }
    // Compared before and after a group of refusals to show that nothing went out to the room.
    size_t Sent() const { return sim->OwnRequests().size(); }

    std::function<void(roomsim::RoomPhoneModel &)> editPhone;
    std::shared_ptr<KRCSDK::CPhoneCallService> service;
    PhoneAppSink app;
};

} // namespace

TEST_F(PhoneService, ACallPlacedHereIsHeldMutedKeyedAndHungUpByItsExternalId) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Registered before the first call, so that both sinks can be compared event by event at the
    // end.
    PhoneAppSink second;
    ASSERT_EQ(service->RegisterSink(&second), 0);
    // Registering a known sink again still returns 0 and just writes a log line. The comparison
    // near the end would fail if the sink were then called twice.
    EXPECT_EQ(service->RegisterSink(&second), 0);
    EXPECT_TRUE(log.Contains("[CPhoneCallService::AddSink] The callback has been registered!"));

    ASSERT_EQ(service->CallSIP("+15550100123"), 0);
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:3", "call-1"); })) << "the room rings the peer";
    // The dialled address is written as given; call ids only by their length.
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: CallSIP : uri = +15550100123 "));
    EXPECT_EQ(service->CallSIP("+15550100124"), 672) << "a call still ringing";
    // Starts with a leftover entry. The size of 1 afterwards shows that the service replaces the
    // contents instead of adding to them.
    std::vector<SIPCallInfo> calls{SIPCallInfo()};
    ASSERT_EQ(service->GetSIPCallList(calls), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].callID, Ext("call-1"));
    EXPECT_NE(calls[0].callID, "call-1");
    EXPECT_FALSE(calls[0].isEmergencyCall);

    Room([](roomsim::RoomPhoneModel &p, auto &pushes) { p.PeerAnswers("call-1", pushes); });
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:11", "call-1"); }));
    SIPCallInfo active;
    ASSERT_EQ(service->GetUnholdSIPCall(active), 0);
    EXPECT_EQ(active.callID, Ext("call-1"));

    // One key a request; the room hears only the keys that passed.
    const struct {
        const char *keys;
        int result;
    } keys[] = {{"12", 6}, {"a", 6}, {"", 6}, {"#", 0}, {"7", 0}};
    for (const auto &k : keys)
        EXPECT_EQ(service->SendDTMFToSIPCall(k.keys, active), k.result) << "keys \"" << k.keys << "\"";
    EXPECT_EQ(service->SendDTMFToSIPCall("1", SIPCallInfo()), 653) << "a record of no call";

    // Code 10 answers a request for a state that already holds: lifting a hold that is not there,
    // holding a held call, or muting when muted.
    EXPECT_EQ(service->UnholdSIPCall(active), 10) << "not held";
    ASSERT_EQ(service->HoldSIPCall(active), 0);
    // The next refusal rests on the status the room has reported, so the notice of the hold must
    // have arrived first.
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:10", "call-1"); }));
    EXPECT_EQ(service->HoldSIPCall(active), 10);
    SIPCallInfo none;
    // Filled beforehand to show that the output record is emptied when no active call is found, so
    // the caller is not left with old data.
    none.callID = "left over";
    EXPECT_EQ(service->GetUnholdSIPCall(none), 671);
    EXPECT_TRUE(none.callID.empty());
    ASSERT_EQ(service->UnholdSIPCall(active), 0);
    // The text alone proves nothing, since the first answer already left it in the history. The
    // latest record went to 10 with the hold, so its return to 11 is what the wait depends on.
    ASSERT_TRUE(RunUntil([&] { return app.Has("status:11:" + Ext("call-1")) && Record("call-1").status == 11; }));

    ASSERT_EQ(service->MuteSIPCallAudio(true), 0);
    ASSERT_TRUE(RunUntil([&] { return app.Has("muted:1") && app.Has("audio:1"); }));
    EXPECT_EQ(service->MuteSIPCallAudio(true), 10) << "the room reported the call muted";

    ASSERT_EQ(service->HangupSIPCall(active), 0);
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("ended:1", "call-1"); })) << "the room ends the call";
    EXPECT_EQ(service->MuteSIPCallAudio(false), 656) << "no call left; the audio status went with the last call";
    EXPECT_EQ(service->HangupSIPCall(active), 653);
    EXPECT_EQ(second.calls, app.calls) << "both sinks hear every event, with the same external ids";

    std::string dtmf;
    bool muted = false;
    sim->InspectPhone([&](const roomsim::RoomPhoneModel &p) {
        dtmf = p.dtmfSent;
        muted = p.muted;
    });
    EXPECT_EQ(dtmf, "#7");
    // The room is still muted: the later request to unmute was refused with 656 and did not reach
    // it.
    EXPECT_TRUE(muted);
    // The log may give the length of a call id but not the room's own id.
    EXPECT_FALSE(log.Contains("call id = call-1"));
    ExpectNoViolations();
}

TEST_F(PhoneService, IncomingCallsAreAnsweredByTheirRulesThenMergedOnce) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string first = Incoming("+15550100201");
    // A copy of the ringing state, used again after the call was answered. The refusal with 650
    // then shows that the service looks at its pending calls and not at what the record says.
    const SIPCallInfo ringing = Record(first);
    EXPECT_TRUE(ringing.isIncomingCall);
    const size_t before = Sent();
    EXPECT_EQ(service->HoldAndAcceptIncomingSIPCall(ringing), 652) << "no other call to hold";
    EXPECT_EQ(service->EndAndAcceptIncomingSIPCall(ringing), 652) << "no other call to end";
    // Has the right form for an external id, but the service never gave it out, so it cannot be
    // traced to a call.
    SIPCallInfo stranger;
    stranger.callID = Ext("call-99");
    EXPECT_EQ(service->DeclineIncomingSIPCall(stranger), 650);
    EXPECT_EQ(Sent(), before) << "refusals send nothing";

    ASSERT_EQ(service->AcceptIncomingSIPCall(ringing), 0);
    // Two messages are awaited, the answer to the request and the room's status notice. The steps
    // after this need the call to be active.
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("answer:11", first) && app.HasFor("status:11", first); }));
    EXPECT_EQ(service->AcceptIncomingSIPCall(ringing), 650) << "no longer pending";

    const std::string second = Incoming("+15550100202");
    // With the first call active, a plain accept is refused with 651. Hold-and-accept, which had
    // no call to hold before and got 652, now goes through.
    EXPECT_EQ(service->AcceptIncomingSIPCall(Record(second)), 651) << "another call is active";
    ASSERT_EQ(service->HoldAndAcceptIncomingSIPCall(Record(second)), 0);
    // The first call goes on hold with 10 and the second becomes active with 11, which is the pair
    // the merge below works on.
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:10", first) && app.HasFor("status:11", second); }));

    EXPECT_EQ(service->MergeSIPCall(Record(second), stranger), 653);
    ASSERT_EQ(service->MergeSIPCall(Record(second), Record(first)), 0);
    // The test does not fix which of the two calls comes to carry the conference, so it looks
    // through all records for a role other than 0.
    ASSERT_TRUE(RunUntil([&] {
        for (const auto &[id, c] : app.last)
            if (c.conferenceInfo.role != 0) return true;
        return false;
    })) << "the room reports the merged call";
    EXPECT_EQ(service->MergeSIPCall(Record(second), Record(first)), 660) << "one merged call at a time";
    // Takes whichever call became the merged one; if the first has no role, the wait above has
    // shown that another one does.
    const SIPCallInfo merged = Record(first).conferenceInfo.role != 0 ? Record(first) : Record(second);
    KRCSDK::SIPCallTransferInfo blind;
    blind.type = 0;
    blind.peerURI = "+15550100300";
    EXPECT_EQ(service->TransferSIPCall(merged, blind), 664) << "a merged call is not transferred";
    ExpectNoViolations();

    // A call that ends while the room still holds others leaves the ids handed out; the ended call's joins them.
    auto resolves = [&](const std::string &internalID) {
        // An id that was forgotten translates to an empty string, which differs from the internal
        // id, so this also shows whether the map still holds it.
        return service->GetExternalIDMap().GetInternalID(Ext(internalID)).str() == internalID;
    };
    ASSERT_TRUE(resolves(first) && resolves(second));
    KRC::KRCSIPCallInfo gone;
    gone.callID = "call-gone";
    // Handed straight to the service for a call the room never had. The two real calls stay in the
    // core's list, so this is not the last call ending and the map must not be emptied.
    service->OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReasonByRemote, gone, {});
    EXPECT_TRUE(app.HasFor("ended:2", "call-gone"));
    EXPECT_TRUE(resolves(first) && resolves(second));
    EXPECT_TRUE(resolves("call-gone"));
}

TEST_F(PhoneService, AWarmTransferIsCancelledThenCompleted) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string call = CallOut("+15550100400");
    // Completing needs a second call tied to this one, and the only call so far stands alone.
    EXPECT_EQ(service->CompleteWarmTransfer(Record(call)), 666) << "no call is tied to it";

    KRCSDK::SIPCallTransferInfo warm;
    // Type 1 is the warm transfer, which first calls the target while the caller waits; the blind
    // one in the other tests is type 0.
    warm.type = 1;
    warm.peerURI = "+15550100500";
    ASSERT_EQ(service->TransferSIPCall(Record(call), warm), 0);
    EXPECT_TRUE(log.Contains(", peer uri = +15550100500, transfer type = 1 "));
    // The room numbers its calls in order: the call placed above is call-1, this consultation is
    // call-2, and the second attempt gets call-3.
    const std::string consulted = "call-2";
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:11", consulted) && Record(call).status == 10; }))
        << "the room holds the call and consults the target";
    // While the two calls are tied together, a further transfer gives 663, and both joining the
    // meeting and merging give 662.
    EXPECT_EQ(service->TransferSIPCall(Record(call), warm), 663) << "a warm transfer is under way";
    EXPECT_EQ(service->UpgradeSIPCallToMeeting(Record(call), false), 662);
    EXPECT_EQ(service->MergeSIPCall(Record(consulted), Record(call)), 662);

    ASSERT_EQ(service->CancelWarmTransfer(Record(call)), 0);
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("ended:1", consulted); }));
    // Cancelling ends the consulted call and unties the first one, which stays on hold. That is
    // why the test has to lift the hold itself before it tries again.
    ASSERT_TRUE(RunUntil([&] { return Record(call).relatedCallID.empty(); }));
    ASSERT_EQ(service->UnholdSIPCall(Record(call)), 0);
    ASSERT_TRUE(RunUntil([&] { return Record(call).status == 11; }));

    ASSERT_EQ(service->TransferSIPCall(Record(call), warm), 0);
    // The tie is awaited as well as the status: completing looks for the related call, and without
    // it the request would be refused.
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:11", "call-3") && !Record(call).relatedCallID.empty(); }));
    ASSERT_EQ(service->CompleteWarmTransfer(Record(call)), 0);
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("ended:1", call) && app.HasFor("ended:1", "call-3"); }))
        << "the call goes to the consulted target";
    std::vector<std::string> targets;
    sim->InspectPhone([&](const roomsim::RoomPhoneModel &p) { targets = p.transferTargets; });
    // The list covers both attempts. The two started transfers come first and the completion is at
    // index 2; the cancelled attempt does not remove its entry.
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[2], "sip:+15550100500@pbx.invalid") << "completed towards the consulted call's peer";
    ExpectNoViolations();
}

TEST_F(PhoneService, CallsInvitedToTheMeetingAreJoinedOrEndedAndACallIsUpgraded) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Does for a meeting invitation what Incoming does for a call: it returns the room's id once
    // the application has heard of it, so Record can be used right away.
    const auto invite = [&](const std::string &number) {
        std::string id;
        Room([&](roomsim::RoomPhoneModel &p, auto &pushes) { id = p.InviteToMeeting(number, pushes); });
        EXPECT_TRUE(RunUntil([&] { return app.HasFor("invited", id); })) << "the room's invitation of " << number;
        return id;
    };
    // Accepting an incoming call ends every call still waiting to join the meeting.
    const std::string waiting = invite("+15550100601"), waitingToo = invite("+15550100602");
    const std::string answered = Incoming("+15550100603");
    ASSERT_EQ(service->AcceptIncomingSIPCall(Record(answered)), 0);
    // Nobody ended these two by name; the accepted call alone brought it about. Both have to be
    // gone before the next line, which expects the first to be unknown among the waiting calls.
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("ended:1", waiting) && app.HasFor("ended:1", waitingToo); }));
    EXPECT_EQ(service->AcceptSIPCallToMeeting(Record(waiting)), 650) << "no longer waiting";

    SIPCallInfo stranger;
    stranger.callID = Ext("call-99");
    EXPECT_EQ(service->DeclineSIPCallToMeeting(stranger), 650);
    EXPECT_EQ(service->AcceptSIPCallToMeeting(stranger), 650);

    // Joining one invited call declines the incoming calls and ends the other invited ones.
    const std::string other = invite("+15550100604"), joining = invite("+15550100605");
    // Now one call of each kind exists: one in progress, two invited and one ringing. Joining one
    // of the invited ones must treat each of the others according to its kind.
    const std::string ringing = Incoming("+15550100606");
    ASSERT_EQ(service->AcceptSIPCallToMeeting(Record(joining)), 0);
    ASSERT_TRUE(RunUntil([&] {
        return app.HasFor("ended:1", other) && app.HasFor("ended:1", ringing) && app.HasFor("joined:1", joining);
    })) << "the other calls end and this one joins";
    // Looked up in the whole history, so it covers the time from the answer until now.
    EXPECT_FALSE(app.HasFor("ended:1", answered)) << "a call in progress is left alone";

    ASSERT_EQ(service->UpgradeSIPCallToMeeting(Record(answered), true), 0);
    // The answer to the request and the room's own notice reach the application as separate
    // events, and both must report success.
    ASSERT_TRUE(
        RunUntil([&] { return app.HasFor("upgraded:1", answered) && app.HasFor("upgrade notice:1", answered); }));
    std::vector<std::string> joined, upgraded;
    sim->InspectPhone([&](const roomsim::RoomPhoneModel &p) {
        joined = p.joinedToMeeting;
        upgraded = p.upgradedToMeeting;
    });
    // Exact lists: the invited calls that were ended must not have been joined on the way, and the
    // upgraded call is recorded apart from the joined one.
    EXPECT_EQ(joined, std::vector<std::string>{joining});
    EXPECT_EQ(upgraded, std::vector<std::string>{answered});
    ExpectNoViolations();
}

// The room names a call placed here only with its first notice: until then the call stands in the list without an
// id, and a record whose id is unknown (which translates to no id) must not reach it.
TEST_F(PhoneService, AnUnknownIdNamesNoCallNotEvenOneStillBeingDialled) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The session hands out its helper as a weak pointer, so it has to be locked before the cast.
    // A helper that is gone or has another type gives null, which the assertion below catches.
    auto core =
        std::dynamic_pointer_cast<KRC::KRCPhoneCallService>(session->GetServiceHelper("KRCPhoneCallService").lock());
    ASSERT_TRUE(core);
    KRC::KRCSIPCallInfo dialling;
    // The status is in call, so that a request which reached this entry by mistake would not be
    // turned away for its status and the missing id is what the test is about.
    dialling.status = KRC::KRCSIPCallStatusInCall;
    dialling.originalPeerUri = "+15550100900";
    // Put straight into the core's list, which gives a steady state without an id; with the real
    // room the first notice would soon name the call.
    core->UpdateSIPCall(dialling);
    SIPCallInfo unknown;
    // Translates to an empty internal id, the very value the entry above has. A plain comparison
    // of ids would therefore match it.
    unknown.callID = "an id this service never handed out";
    const size_t before = Sent();
    EXPECT_EQ(service->HangupSIPCall(unknown), 653);
    EXPECT_EQ(service->HoldSIPCall(SIPCallInfo()), 653);
    EXPECT_EQ(service->SendDTMFToSIPCall("1", unknown), 653);
    EXPECT_EQ(Sent(), before);

    KRC::KRCSIPCallInfo named;
    named.callID = "call-42";
    named.status = KRC::KRCSIPCallStatusInCall;
    named.originalPeerUri = "+15550100901";
    core->UpdateSIPCall(named);
    std::vector<SIPCallInfo> calls;
    ASSERT_EQ(service->GetSIPCallList(calls), 0);
    // Both calls are listed, the one without an id first and call-42 second, so index 1 below is
    // the named call.
    ASSERT_EQ(calls.size(), 2u);
    // The related call is looked up by the call's (empty) related id and so is the id-less call: the call then
    // has no related call.
    EXPECT_EQ(service->CompleteWarmTransfer(calls[1]), 665);
}

TEST_F(PhoneService, EmergencyCallsAreMarkedAndKeptFromKeysHoldTransferMergeAndUpgrade) {
    // Must be set before Connect, which is when the room's phone takes it over.
    editPhone = [](roomsim::RoomPhoneModel &p) { p.customEmergencyNumbers = {"5550199"}; };
    ASSERT_NO_FATAL_FAILURE(Connect());
    const std::string normal = Incoming("+15550100700");
    ASSERT_EQ(service->AcceptIncomingSIPCall(Record(normal)), 0);
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:11", normal); }));
    EXPECT_FALSE(Record(normal).isEmergencyCall);

    const std::string custom = Incoming("5550199");
    // The number is an ordinary local one. It is marked because the room's phone lists it among
    // its own emergency numbers.
    EXPECT_TRUE(Record(custom).isEmergencyCall) << "one of the phone system's own emergency numbers";
    ASSERT_EQ(service->HoldAndAcceptIncomingSIPCall(Record(custom)), 0);
    // The ordinary call is on hold and the emergency call is active, so merging can be tried with
    // the two in either order.
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:11", custom) && app.HasFor("status:10", normal); }));

    const SIPCallInfo emergency = Record(custom);
    KRCSDK::SIPCallTransferInfo blind;
    blind.type = 0;
    blind.peerURI = "+15550100301";
    const size_t before = Sent();
    // Each of these would be allowed for an ordinary active call; the emergency mark alone leads
    // to 668.
    EXPECT_EQ(service->SendDTMFToSIPCall("1", emergency), 668);
    EXPECT_EQ(service->HoldSIPCall(emergency), 668);
    EXPECT_EQ(service->TransferSIPCall(emergency, blind), 668);
    EXPECT_EQ(service->UpgradeSIPCallToMeeting(emergency, false), 668);
    EXPECT_EQ(service->MergeSIPCall(emergency, Record(normal)), 668);
    // The order of the arguments decides the code: an emergency call in first place gives 668, in
    // second place 661.
    EXPECT_EQ(service->MergeSIPCall(Record(normal), emergency), 661) << "an emergency call is never mergeable";
    EXPECT_EQ(Sent(), before);

    // The region's own emergency number, and a call the room flags itself.
    const std::string regional = Incoming("911");
    EXPECT_TRUE(Record(regional).isEmergencyCall);
    std::string flagged;
    Room([&](roomsim::RoomPhoneModel &p, auto &pushes) {
        flagged = p.IncomingCall("+15550100800", "", pushes);
        // The number is neither a regional nor a listed one, so the mark can come from the room's
        // flag alone. It is set after the incoming notice was made, and the application learns of
        // it with the status notice of the next line.
        p.calls[flagged].emergency = true;
        p.PeerAnswers(flagged, pushes); // a status notice that carries the room's flag
    });
    ASSERT_TRUE(RunUntil([&] { return app.HasFor("status:11", flagged); }));
    EXPECT_TRUE(Record(flagged).isEmergencyCall);
}

// The phone system's region comes with its service notice; each incoming call's record says whether it is an
// emergency call of that region.
TEST_F(PhoneService, TheRegionsMetadataAndTwoFixedPairsDecide) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // The same number can differ by region: "933" is an emergency number in US but not in DE. An
    // empty number is never one, and "+1911" is recognised although no region is set, because its
    // country code names one.
    const struct {
        const char *region;
        std::vector<std::pair<const char *, bool>> numbers;
    } regions[] = {
        {"US", {{"911", true}, {"933", true}, {"", false}, {"+15550100123", false}, {"5550100", false}}},
        {"DE", {{"112", true}, {"110", true}, {"933", false}}},
        {"PE", {{"911", true}}},
        {"", {{"+1911", true}}}, // in international form: tested in its own country's region
    };
    for (const auto &r : regions) {
        // The region arrives with the service notice, so the test waits for a new one before it
        // lets calls come in. Otherwise the first call could still be judged by the previous
        // region.
        const size_t heard = app.services.size();
        Room([&](roomsim::RoomPhoneModel &p, auto &pushes) {
            p.countryCode = r.region;
            p.ServiceChanges(pushes);
        });
        ASSERT_TRUE(RunUntil([&] { return app.services.size() > heard; })) << "the service notice for " << r.region;
        for (const auto &[number, emergency] : r.numbers) {
            // Every pass makes a new call with its own id, so "911" tried in two regions gives two
            // separate records.
            const std::string id = Incoming(number);
            EXPECT_EQ(Record(id).isEmergencyCall, emergency) << number << " in " << r.region;
        }
    }
}

TEST_F(PhoneService, LocationPermissionIsReadAndChangedOnlyWhenItDiffers) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    // Starts as true so that the false read back is known to have been written by the call.
    bool enabled = true;
    ASSERT_EQ(service->GetLocationPermissionEnable(enabled), 0);
    EXPECT_FALSE(enabled);
    // The permission is off already, so asking for off changes nothing and gives 10.
    EXPECT_EQ(service->SetLocationPermissionEnable(false), 10);
    ASSERT_EQ(service->SetLocationPermissionEnable(true), 0);
    // The service learns of the change from the room's notice and not from its own request.
    // Reading the value before this wait could still give the old one.
    ASSERT_TRUE(RunUntil([&] { return !app.services.empty(); })) << "the room's service notice";
    EXPECT_TRUE(app.services.back().cloudPBXServiceInfo.emergencyCall.locationPermission);
    ASSERT_EQ(service->GetLocationPermissionEnable(enabled), 0);
    EXPECT_TRUE(enabled);
    // The same request that succeeded above is now refused, because the notice has updated the
    // value it is compared with.
    EXPECT_EQ(service->SetLocationPermissionEnable(true), 10);
    ExpectNoViolations();
}

// Core events straight into the service: what each reaches the sinks as.
TEST_F(PhoneService, CoreEventsReachTheSinksAsPublicRecords) {
    // The events are fed to the service by direct calls, so their outcome can be checked right
    // after each call without waiting for the room.
    ASSERT_NO_FATAL_FAILURE(Connect());
    KRC::KRCSIPCallInfo call;
    call.callID = "call-7";
    call.status = KRC::KRCSIPCallStatusInCall;
    const std::string id = Ext("call-7");
    KRC::KRCSIPCallTransferInfo transfer;
    transfer.type = KRC::KRCSIPCallTransferInfoTypeVoicemail;
    // The mapping has some turns: an upgrade result with the joined flag is told as "joined" and
    // without it as "upgraded", an activated call arrives as a plain status, and a reason the
    // service does not know, here 7, becomes 0.
    const struct {
        const char *what;
        std::function<void()> event;
        std::string heard;
    } events[] = {
        {"upgrade joined", [&] { service->OnUpgradeSIPCallToMeetingResult(1, "", call, 1); }, "joined:1:" + id},
        {"upgrade", [&] { service->OnUpgradeSIPCallToMeetingResult(0, "", call, 0); }, "upgraded:0:" + id},
        {"peer without call", [&] { service->OnUpdateSIPCallPeerResult(1, "", {}); }, "peer:1:"},
        {"activated call", [&] { service->OnForegroundSIPCallNotification(call); }, "status:11:" + id},
        {"treated", [&] { service->OnTreatSIPCallNotification(0, call); }, "treated:0:" + id},
        {"transfer result", [&] { service->OnTransferSIPCallResult(1, "", call, transfer); },
         "transfer result:13:" + id},
        {"ended, unknown reason",
         [&] { service->OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReason(7), call, {}); },
         "ended:0:" + id},
        {"ended by the far end",
         [&] { service->OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReasonByRemote, call, {}); },
         "ended:2:" + id},
    };
    for (const auto &e : events) {
        // Cleared before every event, so the comparison with the joined text also fails when an
        // event is told twice or brings a second one along.
        app.calls.clear();
        e.event();
        EXPECT_EQ(app.Joined(), e.heard) << e.what;
    }

    // The SIP service stopping names no call: nothing is told, the audio status and the ids handed out go.
    service->OnUpdateSIPCallAudioStatusNotification(1);
    // Makes sure that the id is known beforehand; the empty answer after the service has stopped
    // would otherwise prove nothing.
    ASSERT_EQ(service->GetExternalIDMap().GetInternalID(id).str(), "call-7");
    app.calls.clear();
    service->OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReasonBySipServiceStoped, {}, {});
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(service->GetExternalIDMap().GetInternalID(id).str(), "");
    // The same call id gets the same external id again.
    service->OnUpdateSIPCallStatusNotification(call);
    // The map was emptied, yet the application sees the same id as before, because it is computed
    // from the call id and not drawn anew.
    EXPECT_EQ(app.Joined(), "status:11:" + id);

    // Cleaning up the data from before a meeting forgets the ids too, this time without any
    // termination event.
    service->CleanupPreMeetingData();
    EXPECT_EQ(service->GetExternalIDMap().GetInternalID(id).str(), "");
    EXPECT_EQ(service->DeregisterSink(&app), 0);
    // Removing a sink that is no longer registered still returns 0 and is merely logged, in the
    // same way as a double registration.
    EXPECT_EQ(service->DeregisterSink(&app), 0);
    EXPECT_TRUE(log.Contains("[CPhoneCallService::RemoveSink] Failed to find the specified callback!"));
    app.calls.clear();
    // The removed sink must stay silent when a further event arrives.
    service->OnUpdateSIPCallAudioStatusNotification(0);
    EXPECT_TRUE(app.calls.empty());
}

// Connects the room without the fixture's own Connect, because the core has to be out of reach
// before the public service is created and tries to attach itself.
TEST_F(PhoneService, WithoutTheCoreServiceNothingIsRelayedAndEveryOperationAnswersNotInitialized) {
    ASSERT_TRUE(ConnectRoom(kRoomId));
    controller->session = nullptr; // the room's core helpers can no longer be found
    service = KRCSDK::CPhoneCallService::CreateHelper(kRoomId);
    EXPECT_TRUE(log.Contains("Unsafe Call:[ GetKRCPhoneCallService()](expired) call AddSink(GetSharedPtr())"));
    // An empty record is enough here. With the core present it would be refused as an unknown
    // call, for instance with 653 on hanging up, so the 2 shows that the missing core is checked
    // first.
    SIPCallInfo call;
    bool enabled = false;
    std::vector<SIPCallInfo> calls;
    const std::function<int()> operations[] = {
        [&] { return service->AcceptIncomingSIPCall(call); },
        [&] { return service->HoldAndAcceptIncomingSIPCall(call); },
        [&] { return service->EndAndAcceptIncomingSIPCall(call); },
        [&] { return service->DeclineIncomingSIPCall(call); },
        [&] { return service->AcceptSIPCallToMeeting(call); },
        [&] { return service->DeclineSIPCallToMeeting(call); },
        [&] { return service->CallSIP("+15550100900"); },
        [&] { return service->HangupSIPCall(call); },
        [&] { return service->MuteSIPCallAudio(true); },
        [&] { return service->SendDTMFToSIPCall("1", call); },
        [&] { return service->HoldSIPCall(call); },
        [&] { return service->UnholdSIPCall(call); },
        [&] { return service->MergeSIPCall(call, call); },
        [&] { return service->TransferSIPCall(call, {}); },
        [&] { return service->CompleteWarmTransfer(call); },
        [&] { return service->CancelWarmTransfer(call); },
        [&] { return service->UpgradeSIPCallToMeeting(call, false); },
        [&] { return service->SetLocationPermissionEnable(true); },
        [&] { return service->GetLocationPermissionEnable(enabled); },
        [&] { return service->GetSIPCallList(calls); },
        [&] { return service->GetUnholdSIPCall(call); },
    };
    // The index in the message counts from 0 in the order of the list above.
    for (size_t i = 0; i < std::size(operations); ++i)
        EXPECT_EQ(operations[i](), 2) << "operation " << i;
    // No operation may get past the check and send something over the link, which is still up.
    EXPECT_TRUE(sim->OwnRequests().empty());

    // A termination needs the core's call list: without it nothing is told and no id handed out is forgotten.
    ASSERT_EQ(service->RegisterSink(&app), 0);
    KRC::KRCSIPCallInfo ended;
    ended.callID = "call-1";
    // Status events are relayed even without the core, and the relay puts the call's external id
    // into the map.
    service->OnUpdateSIPCallStatusNotification(ended);
    ASSERT_EQ(service->GetExternalIDMap().GetInternalID(Ext("call-1")).str(), "call-1");
    app.calls.clear();
    // With the core present this reason empties the map, as the test before shows. Here the same
    // event must leave the map as it is and stay unheard by the sink.
    service->OnTerminateSIPCallNotification(KRC::KRCSIPCallTerminateReasonBySipServiceStoped, ended, {});
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(service->GetExternalIDMap().GetInternalID(Ext("call-1")).str(), "call-1");
}

} // namespace phone_call_service_test
