/*
 * Drives a room session against a simulated room and turns what comes back into short strings that
 * a test can compare or wait for. A test calls Pair, which starts the simulator, attaches the
 * recording sinks and connects; notices then travel from the simulator through the session and its
 * helpers into the sinks. The accessors reach into the paired session for tests that read its
 * state or post a message without the simulator. Whatever touches the session or the simulator
 * relies on Pair having succeeded, and TearDown drops the session before the simulator.
 */
#pragma once
// A room paired over the room session with the simulated room: the core meeting and meeting-reminder helpers of the
// session with recording sinks, ready for a meeting test.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "KRService/IKRCInviteHelper.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCMeetingHelper.h"
#include "KRService/KRCMeetingReminderHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"

namespace meetingtest {

using namespace sessiontest;
using KRC::KRCKaloRoomsService;

// Pair gives this id to both the simulated room and the session, so a lookup by room id means the
// same room on either side.
inline constexpr const char *kRoomId = "room-meeting";

// Records the meeting helper's sink calls as short texts.
class MeetingSink : public KRC::IKRCMeetingHelperSink, public sessiontest::CallRecorder {
public:
    // Stays -1 until an exit notice arrives while session is set, so a test can tell "no notice
    // seen" from a real type.
    KRC::KRCMeetingType meetingTypeAtExit = KRC::KRCMeetingType(-1);
    int meetingStatusAtExit = -1; // the pre-meeting context's meeting status as the exit notice reached the sinks
    // Not owned; Pair sets it. While it is null, an exit notice is still recorded but the two
    // AtExit fields keep their -1.
    KRCKaloRoomsService *session = nullptr;

    void OnMtCommonResponse(const KRC::KRCRoomRes &r) override {
        Add("mt:" + std::to_string(r.command) + ":" + std::to_string(r.result));
    }
    void OnStartPmiResult(const KRC::KRCStartPMIRes &r) override { Add("startPmi:" + std::to_string(r.result)); }
    void OnStartMeetingResult(const KRC::KRCStartMeetingRes &r) override {
        Add("startMeeting:" + std::to_string(r.result));
    }
    void OnMeetingErrorNotification(const KRC::KRCConnectMeetingErrorNot &n) override {
        Add("error:" + std::to_string(n.errorNumber));
    }
    void OnMeetingEndedNotification(const KRC::KRCMeetingEndInfoNot &n) override {
        Add("ended:" + std::to_string(n.errorNumber));
    }
    void OnUpdateCallStatus(KRC::KRCMeetingStatus s) override { Add("status:" + std::to_string(s)); }
    void OnGoingToBeInMeetingNotification(const KRC::KRCGoingToBeInMeetingNot &n) override {
        Add("going:" + std::to_string(n.meetingType) + ":" + std::to_string(n.isStarting));
    }
    void OnExitMeetingNotification(const KRC::KRCMTExitMeetingNot &n) override {
        // The contexts are read inside the callback because a test needs their values at the
        // moment of the notice, not whatever they hold later. They are stored before the text is
        // added, so whoever finds "exit:" finds them filled in.
        if (session) {
            meetingTypeAtExit = session->GetRawMeetingContext()->GetMeetingType();
            meetingStatusAtExit = session->GetRawPreMeetingContext()->GetMeetingStatus();
        }
        Add("exit:" + std::to_string(n.result));
    }
    void OnConfReadyNotification(const KRC::KRCMeetingInitInfos &s) override {
        Add("ready:" + (s.meetingInfo.has_value() ? s.meetingInfo.Get().realMeetingId.str() : std::string("-")));
    }
    void OnStartLocalPresentResult(const KRC::KRCStartLocalPresentRes &r) override {
        Add("localPresent:" + std::to_string(r.result));
    }
    void OnPSTNCalloutResult(const KRC::KRCPSTNCallOutRes &r) override { Add("callout:" + std::to_string(r.result)); }
    void OnExtendMeeting(const KRC::KRCExtendMeetingInfo &i) override { Add("extend:" + std::to_string(i.extendTime)); }
    void OnExtendMeetingResult(const KRC::KRCExtendMeetingResult &r) override {
        Add("extended:" + std::to_string(r.isExtendSuccess) + ":" + std::to_string(r.extendTime));
    }
    void OnShowVRTRecordQRCode(int show) override { Add("vrtCode:" + std::to_string(show)); }
    void OnWaitingConfirmVRTRecord(KRC::KRCVRTRecordEvent event, const Pmx::CStringT<char> &,
                                   const Pmx::CStringT<char> &) override {
        Add("vrtConfirm:" + std::to_string(event));
    }
    // "integration:<state>:<title>", "-" for an absent part.
    void OnUpdateIntegrationMeetingNotification(const KRC::KRCIntegrationMeetingNot &n) override {
        // A state of 2 without a title reads "integration:2:-". A title that is present but empty
        // reads "integration:2:", so the two stay distinguishable.
        std::string state = "-", title = "-";
        if (n.integrationMeetingInfo.has_value()) {
            const KRC::KRCIntegrationMeetingInfo &info = n.integrationMeetingInfo.Get();
            if (info.meetingState.has_value()) state = std::to_string(info.meetingState.Get());
            if (info.meetingTitle.has_value()) title = info.meetingTitle.Get().str();
        }
        Add("integration:" + state + ":" + title);
    }
};

// Records the meeting-reminder helper's sink calls as short texts.
class ReminderSink : public KRC::IKRCMeetingReminderHelperSink, public sessiontest::CallRecorder {
public:
    void OnMeetingNeedsPasswordNotification(const KRC::KRCMTMeetingNeedsPasswordNot &n) override {
        calls.push_back("password:" + std::to_string(n.showPasswordDialog) + ":" + std::to_string(n.wrongAndRetry));
    }
    void OnJBHWaitingHostNotification(const KRC::KRCMTJBHWaitingHostNot &n) override {
        calls.push_back("host:" + std::to_string(n.showWaitForHostDialog) + ":" + std::to_string(n.waitingReason));
    }
    void OnShowRecordingConsentReminderNotification(int show) override {
        calls.push_back("recording:" + std::to_string(show));
    }
    void OnConsentNotification(const KRC::KRCConsentNOT &n) override {
        calls.push_back("consent:" + std::to_string(n.type) + ":" + std::to_string(n.show));
    }
    void OnCombinedConsentNotification(const KRC::KRCCombinedConsentNot &n) override {
        calls.push_back("combined:" + std::to_string(n.type) + ":" + std::to_string(n.isShow));
    }
    void OnUpdateIsAlwaysShowVideoPreview(const Pmx::OptionalField<int> &option) override {
        calls.push_back("preview:" + (option.has_value() ? std::to_string(option.Get()) : std::string("-")));
    }
    void OnMessageEventNotification(KRC::KRCMessageEvent event) override {
        calls.push_back("message:" + std::to_string(event));
    }
    void OnSelectVanityUrlNotification(const KRC::KRCSelectVanityUrlNot &n) override {
        // Each address brings its own leading colon: a shown list of a and b gives "vanity:1:a:b",
        // and an empty list gives just "vanity:1".
        std::string urls;
        for (const auto &item : n.vanityUrlList)
            urls += ":" + item.vanityUrl.str();
        calls.push_back("vanity:" + std::to_string(n.isShow) + urls);
    }
};

class MeetingOverSession : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body but still run TearDown,
    // which therefore has to cope with a session and a simulator that were never created.
    void SetUp() override { ASSERT_TRUE(core.ok()) << "the web-service module did not load"; }
    void TearDown() override {
        // Left to member destruction, the sinks would go first, as they are declared after the
        // session. Resetting the session here ends it while its sinks and the room it talks to
        // still exist.
        session.reset();
        sim.reset();
    }

    // Starts the room and pairs a third-party controller's session with it, up to the init snapshot.
    void Pair(roomsim::MeetingPlayOptions play = {}, bool startInMeeting = false) {
        roomsim::RoomSimOptions options;
        options.roomId = kRoomId;
        options.meeting = play;
        options.startInMeeting = startInMeeting;
        options.personalMeetingNumber = personalMeetingNumber;
        // A failed ASSERT returns from Pair alone, not from the calling test, so the test may go
        // on with a null session.
        ASSERT_TRUE(StartRoom(sim, options));
        session = std::make_unique<KRCKaloRoomsService>(kRoomId, 0);
        preSink = AttachSink(*session);
        sink = std::make_shared<MeetingSink>();
        // Set before the sink is added, so that even the first exit notice can read the contexts.
        // All sinks are attached before the connection is made, and so also hear what the pairing
        // itself raises.
        sink->session = session.get();
        Helper().AddSink(sink);
        reminderSink = std::make_shared<ReminderSink>();
        Reminder().AddSink(reminderSink);
        ASSERT_TRUE(ConnectOverTcp(*session, *sim, *preSink, false));
    }

    // Usable after Pair has created the session. The cast goes from the interface to the concrete
    // helper, which gives tests the methods the interface lacks.
    KRC::KRCMeetingHelper &Helper() { return *dynamic_cast<KRC::KRCMeetingHelper *>(session->GetMeetingHelper()); }
    KRC::KRCMeetingReminderHelper &Reminder() {
        return *dynamic_cast<KRC::KRCMeetingReminderHelper *>(
            session->GetServiceInterface(KRC::kMeetingReminderHelperName));
    }
    int State() { return session->GetStateMachine()->GetState(); }
    // Posts a room message on a channel of the room session as the channel's parser does.
    template <typename T> void PostRoomMessage(const char *channel, const char *eventName, int kind, const T &payload) {
        // Message and notification live on this stack frame and are handed on by address, so an
        // observer has to copy what it wants to keep. T is deduced from the argument: pass the
        // exact record type the observer looks for, as a plain 1 makes a message of int.
        KRC::KRCRoomMessage<T> message(0, eventName, kind, payload);
        KRC::KRCRoomMessageNotification notification(channel);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    }
    // False when RunUntil gives up first. The text has to be in the form MeetingSink writes, such
    // as "ended:0".
    bool Await(const std::string &call) {
        return RunUntil([&] { return sink->Has(call); });
    }
    void ExpectNoViolations() {
        // ADD_FAILURE does not stop the loop, so a failing test lists all the violations at once.
        for (const auto &v : sim->Violations())
            ADD_FAILURE() << "room saw: " << v.what;
    }
    // The room's answer ended the session's wait for it: the wait's time running out later gives up nothing and
    // keeps the link.
    void ExpectWaitEnded(Pmx::TestClock &clock, const char *event, int seconds) {
        // The clock is moved by hand and the timer called directly, so no real time passes. Pass
        // at least the full length of the wait: with fewer seconds it would not have run out yet,
        // and both checks would hold without proving anything.
        clock.Advance(Pmx::TimeDelta::FromSeconds(seconds));
        session->OnTimer();
        EXPECT_FALSE(log.Contains(std::string("no response ") + event)) << event;
        EXPECT_FALSE(preSink->Has("disconnected")) << preSink->Joined();
    }

    // Set before Pair: the personal meeting number the room tells its controller (none when empty).
    std::string personalMeetingNumber;
    // Declared ahead of the core, so it is built first and destroyed last, and also captures what
    // the core logs while starting and stopping.
    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<roomsim::RoomSimulator> sim;
    std::unique_ptr<KRCKaloRoomsService> session;
    std::shared_ptr<RecordingSink> preSink;
    std::shared_ptr<MeetingSink> sink;
    std::shared_ptr<ReminderSink> reminderSink;
};

} // namespace meetingtest
