// The public meeting service's start, join and leave operations: each passes the precondition frame
// and its own checks before the core meeting helper is asked, and a refused call asks nothing.

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "IMeetingService.h"
#include "KRService/IKRCMeetingHelperSink.h"
#include "KRService/IKRCMeetingReminderHelperSink.h"
#include "KaloRoomsService.h"
#include "PreMeetingService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

namespace meeting_service_test {

using namespace KRCSDK;

namespace {

// Calls the public meeting service from both sides against a fake room. Going down, a test calls
// an operation on the service and reads what arrived in the fake helper's list of calls; going up,
// it plays the room, by casting the service to the core's sink interfaces or by posting to the
// room's notification center, and reads what registered sinks recorded. Sinks are locals of the
// test body, while the service belongs to the fixture and outlives them.
class MeetingServiceTest : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        // The id "room" ties the pieces together: the fake fetched from the controller below and
        // the notification center used in the last test are looked up by the same string.
        app = sdk->CreateRoomApp("room", &appSink);
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests use
        // these pointers without checking them again.
        ASSERT_NE(app, nullptr);
        service = app->GetMeetingService();
        ASSERT_NE(service, nullptr);
        room = &controller->Room("room");
    }
    // Moves both places that tell whether a meeting is running, the status in the pre-meeting
    // context and the session type of the meeting helper, so that they agree whichever one a check
    // reads.
    void SetInMeeting(bool in) {
        room->preMeetingContext->SetMeetingStatus(in ? KRC::KRCMeetingStatusInMeeting
                                                     : KRC::KRCMeetingStatusNotInMeeting);
        room->meeting->sessionType = in ? KRC::KRCConfSessionTypeNormal : KRC::KRCConfSessionTypeNotInMeeting;
    }
    ::KRCSDK::IKRCRoomAppAPI *app = nullptr;
    IMeetingService *service = nullptr;
    krctest::RecordingRoomAppSink appSink;
    krctest::FakeRoom *room = nullptr;
};

// One row of the table: the state to set, the call to make, the code it must return and the
// complete record the fake helper must then hold.
struct Case {
    const char *name;
    bool inMeeting;
    std::function<KRCSDKError(IMeetingService &)> call;
    KRCSDKError expected;
    const char *coreCall; // empty: the core is not asked
};

} // namespace

TEST_F(MeetingServiceTest, OperationsAskTheCoreOnlyWhenEveryCheckPasses) {
    // The join rows sit on both sides of a limit: nine digits pass and eight are refused, five
    // letters pass and four are refused. The last figure of a join, url or jid record is the
    // call's bool argument, so "join 123456789 1" comes from passing true. In "jid  0" the two
    // spaces enclose the empty id.
    const std::vector<Case> cases = {
        {"instant meeting", false, [](auto &s) { return s.StartInstantMeeting(); }, KRCSDKErrorSuccess, "instant 1 30"},
        {"instant meeting while in one", true, [](auto &s) { return s.StartInstantMeeting(); },
         KRCSDKErrorAlreadyInMeeting, ""},
        {"join by a nine-digit number", false, [](auto &s) { return s.JoinMeeting("123456789", true); },
         KRCSDKErrorSuccess, "join 123456789 1"},
        {"join by an eight-digit number", false, [](auto &s) { return s.JoinMeeting("12345678", false); },
         KRCSDKErrorInvalidMeetingNumber, ""},
        {"join by a five-letter name", false, [](auto &s) { return s.JoinMeeting("abcde", false); }, KRCSDKErrorSuccess,
         "join abcde 0"},
        {"join by a four-letter name", false, [](auto &s) { return s.JoinMeeting("abcd", false); },
         KRCSDKErrorInvalidMeetingNumber, ""},
        {"join while in a meeting", true, [](auto &s) { return s.JoinMeeting("123456789", false); },
         KRCSDKErrorAlreadyInMeeting, ""},
        {"join by URL", false, [](auto &s) { return s.JoinMeetingWithURL("https://example.invalid/j/1", false); },
         KRCSDKErrorSuccess, "url https://example.invalid/j/1 0"},
        {"join by an empty URL", false, [](auto &s) { return s.JoinMeetingWithURL("", false); },
         KRCSDKErrorInvalidParameter, ""},
        {"join an unknown contact: the room is asked with an empty id", false,
         [](auto &s) { return s.JoinMeetingWithContactID("no-such-contact", false); }, KRCSDKErrorSuccess, "jid  0"},
        {"join a contact while in a meeting", true,
         [](auto &s) { return s.JoinMeetingWithContactID("no-such-contact", false); }, KRCSDKErrorAlreadyInMeeting, ""},
        {"leave", true, [](auto &s) { return s.ExitMeeting(ExitMeetingCmdLeave); }, KRCSDKErrorSuccess, "exit 0"},
        {"end for all", true, [](auto &s) { return s.ExitMeeting(ExitMeetingCmdEnd); }, KRCSDKErrorSuccess, "exit 1"},
        {"leave with an unknown command", true, [](auto &s) { return s.ExitMeeting(static_cast<ExitMeetingCmd>(2)); },
         KRCSDKErrorInvalidParameter, ""},
        {"leave outside a meeting", false, [](auto &s) { return s.ExitMeeting(ExitMeetingCmdLeave); },
         KRCSDKErrorNotInMeeting, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fake room and no SetUp runs between them, so each row sets the state
        // anew and empties the list before its call.
        SetInMeeting(c.inMeeting);
        room->meeting->calls.clear();
        EXPECT_EQ(c.call(*service), c.expected);
        // The whole list is compared, so an extra call fails a row as surely as a missing one. An
        // empty coreCall has to become an empty list, not a list holding one empty string.
        EXPECT_EQ(room->meeting->calls,
                  *c.coreCall ? std::vector<std::string>{c.coreCall} : std::vector<std::string>{});
    }
}

TEST_F(MeetingServiceTest, JoinsAContactByTheIdTheApplicationWasGiven) {
    // The id map is reached through the concrete class, hence the cast from the pointer the
    // application gets.
    auto *preMeeting = dynamic_cast<CPreMeetingService *>(app->GetPreMeetingService());
    ASSERT_NE(preMeeting, nullptr);
    // Add returns the id an application would hold. The join below is given that id, and the
    // record must show the contact's own id in its place, unlike the unknown contact in the table,
    // which ends as an empty id.
    const std::string external = preMeeting->GetExternalIDMap().Add("contact-jid@example.invalid");
    ASSERT_FALSE(external.empty());
    SetInMeeting(false);
    EXPECT_EQ(service->JoinMeetingWithContactID(external, true), KRCSDKErrorSuccess);
    EXPECT_EQ(room->meeting->calls, std::vector<std::string>{"jid contact-jid@example.invalid 1"});
}

TEST_F(MeetingServiceTest, ACoreThatDoesNotSendIsAFailureAndStatusFollowsTheRoom) {
    SetInMeeting(false);
    // Only an answer of 1 means the room took the request.
    for (int answer : {0, 2, -1}) {
        // 2 and -1 are tried beside 0 because a plain test for non-zero would take them for
        // success.
        room->meeting->sent = answer;
        EXPECT_EQ(service->JoinMeeting("123456789", false), KRCSDKErrorFailed) << answer;
    }
    // Starts from a value that differs from the expected one, so a call that succeeded without
    // writing the status would be caught.
    MeetingStatus status = MeetingStatusInMeeting;
    EXPECT_EQ(service->GetMeetingStatus(status), KRCSDKErrorSuccess);
    EXPECT_EQ(status, MeetingStatusNotInMeeting);
    // Only the context's status moves here; the session type still says there is no meeting. The
    // answer must nevertheless be the connecting state, so it comes from the context.
    room->preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusConnectingMeeting);
    EXPECT_EQ(service->GetMeetingStatus(status), KRCSDKErrorSuccess);
    EXPECT_EQ(status, MeetingStatusConnectingMeeting);
}

namespace {
// Turns each callback into one line of text in a single list, so a comparison covers the order
// across different callbacks as well as the values. Enums are written as their numbers. The
// callbacks not overridden here have default bodies in the interface.
class RecordingMeetingSink : public IMeetingServiceSink {
public:
    std::vector<std::string> calls;
    void OnStartPmiResult(int result, const std::string &text, int type) override {
        calls.push_back("startPmi " + std::to_string(result) + " " + text + " " + std::to_string(type));
    }
    void OnUpdateCallStatus(MeetingStatus status) override { calls.push_back("status " + std::to_string(status)); }
    void OnConfReadyNotification() override { calls.push_back("ready"); }
    void OnExitMeetingNotification(int result, ExitMeetingReason reason) override {
        calls.push_back("exit " + std::to_string(result) + " " + std::to_string(reason));
    }
    void OnMeetingErrorNotification(const MeetingErrorInfo &e) override {
        calls.push_back("error " + std::to_string(e.errorNumber) + " " + e.errorInfo + " " + e.errorTitle);
    }
    void OnMeetingEndedNotification(const MeetingErrorInfo &e) override {
        calls.push_back("ended " + std::to_string(e.errorNumber) + " " + e.errorInfo);
    }
    // Of the lock status only the locked flag and the count of wrong entries are written. The lock
    // {1, 30, 3} used below therefore ends as "1 3", and the 30 is not checked.
    void OnMeetingNeedsPasswordNotification(bool show, bool retry, const ConfDeviceLockStatus &lock) override {
        calls.push_back("password " + std::to_string(show) + " " + std::to_string(retry) + " " +
                        std::to_string(lock.isLocked) + " " + std::to_string(lock.wrongPswInputCount));
    }
    void OnJBHWaitingHostNotification(bool show, WaitingHostReason reason) override {
        calls.push_back("host " + std::to_string(show) + " " + std::to_string(reason));
    }
};
} // namespace

TEST_F(MeetingServiceTest, TheRoomsMeetingEventsReachTheApplicationsSinks) {
    RecordingMeetingSink first, second;
    EXPECT_EQ(service->RegisterSink(&first), KRCSDKErrorSuccess);
    EXPECT_EQ(service->RegisterSink(&second), KRCSDKErrorSuccess);
    // Were the sink kept twice, every event would appear twice in its list and the comparison with
    // the expected lines would fail.
    EXPECT_EQ(service->RegisterSink(&first), KRCSDKErrorSuccess); // not twice
    // The service object itself implements the core's sink interfaces, so casting it lets the test
    // deliver events as the room would.
    auto *core = dynamic_cast<KRC::IKRCMeetingHelperSink *>(service);
    auto *reminder = dynamic_cast<KRC::IKRCMeetingReminderHelperSink *>(service);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(reminder, nullptr);

    KRC::KRCStartPMIRes pmi;
    pmi.result = 0;
    pmi.meetingNumber = "123456789";
    pmi.meetingType = KRC::KRCMeetingType(7); // out of range: 0
    core->OnStartPmiResult(pmi);
    // The helper's status report is not passed on: the sinks hear the status from the state store it is kept in.
    core->OnUpdateCallStatus(KRC::KRCMeetingStatusInMeeting);
    // The meeting info stays unset here and is set, with default contents, in the snapshot below.
    // The single "ready" among the expected lines belongs to the second call.
    KRC::KRCMeetingInitInfos withoutInfo;
    core->OnConfReadyNotification(withoutInfo); // reaches no sink
    KRC::KRCMeetingInitInfos snapshot;
    snapshot.meetingInfo = KRC::KRCMeetingInfo();
    core->OnConfReadyNotification(snapshot);
    KRC::KRCConnectMeetingErrorNot error;
    error.errorNumber = 1006;
    error.errorInfo = "Unable to connect";
    error.errorTitle = "Error";
    core->OnMeetingErrorNotification(error);
    KRC::KRCMeetingEndInfoNot ended;
    ended.errorNumber = 7;
    ended.errorInfo = "ended by host";
    core->OnMeetingEndedNotification(ended);
    // Reason 2 arrives unchanged, while the 5 of the next call is reported as 0.
    core->OnExitMeetingNotification({0, 2});
    core->OnExitMeetingNotification({0, 5});
    KRC::KRCMTMeetingNeedsPasswordNot password;
    password.showPasswordDialog = 1;
    password.wrongAndRetry = 1;
    password.lockStatus = KRC::KRCConfDeviceLockStatus{1, 30, 3};
    reminder->OnMeetingNeedsPasswordNotification(password);
    KRC::KRCMTJBHWaitingHostNot host;
    host.showWaitForHostDialog = 1;
    host.waitingReason = 1;
    reminder->OnJBHWaitingHostNotification(host);

    const std::vector<std::string> expected = {
        "startPmi 0 123456789 0", "ready",    "error 1006 Unable to connect Error",
        "ended 7 ended by host",  "exit 0 2", "exit 0 0",
        "password 1 1 1 3",       "host 1 1"};
    EXPECT_EQ(first.calls, expected);
    EXPECT_EQ(second.calls, expected);

    EXPECT_EQ(service->DeregisterSink(&second), KRCSDKErrorSuccess);
    // Repeats an event already seen. The last line of the first sink was "host 1 1", so finding
    // the PMI line at the end proves a new call, and the second sink must stay at its eight lines.
    core->OnStartPmiResult(pmi);
    EXPECT_EQ(first.calls.back(), "startPmi 0 123456789 0");
    EXPECT_EQ(second.calls.size(), expected.size());
}

TEST_F(MeetingServiceTest, HostKeyDTMFSecurityCodeAndExtensionPassTheirChecks) {
    struct ExtraCase {
        const char *name;
        bool inMeeting;
        std::function<KRCSDKError(IMeetingService &)> call;
        KRCSDKError expected;
        const char *coreCall;
    };
    // Same scheme as the table above. The refused security code row has a counterpart after the
    // loop, where the same request succeeds once the meeting info has changed.
    const std::vector<ExtraCase> cases = {
        {"host key", false, [](auto &s) { return s.StartMeetingWithHostKey("482913"); }, KRCSDKErrorSuccess,
         "host key 482913"},
        {"empty host key", false, [](auto &s) { return s.StartMeetingWithHostKey(""); }, KRCSDKErrorInvalidParameter,
         ""},
        {"host key while in a meeting", true, [](auto &s) { return s.StartMeetingWithHostKey("482913"); },
         KRCSDKErrorAlreadyInMeeting, ""},
        {"DTMF", true, [](auto &s) { return s.SendDTMF("5", 16778240); }, KRCSDKErrorSuccess, "dtmf 5 16778240"},
        {"security code of a meeting that is not end-to-end encrypted", true,
         [](auto &s) { return s.RequestE2ESecurityCode(); }, KRCSDKErrorE2EENotEnabled, ""},
        {"extension by an attendee", true, [](auto &s) { return s.ExtendMeeting(); }, KRCSDKErrorNoPrivilege, ""},
    };
    for (const ExtraCase &c : cases) {
        SCOPED_TRACE(c.name);
        SetInMeeting(c.inMeeting);
        room->meeting->calls.clear();
        EXPECT_EQ(c.call(*service), c.expected);
        EXPECT_EQ(room->meeting->calls,
                  *c.coreCall ? std::vector<std::string>{c.coreCall} : std::vector<std::string>{});
    }
    KRC::KRCMeetingInfo info;
    // The value is 257. With this info in the meeting context the request that the table saw
    // refused with KRCSDKErrorE2EENotEnabled reaches the helper; the room is still in a meeting
    // from the last row.
    info.scheduleOption4 = int64_t{256 | 1};
    room->meetingContext->SetMeetingInfo(info);
    room->meeting->calls.clear();
    EXPECT_EQ(service->RequestE2ESecurityCode(), KRCSDKErrorSuccess);
    EXPECT_EQ(room->meeting->calls, std::vector<std::string>{"e2e code"});
}

namespace {
class ExtendSink : public IMeetingServiceSink {
public:
    std::vector<std::string> calls;
    void OnExtendMeeting() override { calls.push_back("offer"); }
    void OnExtendMeetingResult(int extendTime) override { calls.push_back("result " + std::to_string(extendTime)); }
};
} // namespace

// The first value of each event decides the outcome: an offer with 0 is dropped and one with 1 is
// passed on, while a result with 1 carries its time, 15, and a result with 0 is reported as time
// 0.
TEST_F(MeetingServiceTest, ExtendOffersAndResultsReachTheSinksAndGateTheExtension) {
    ExtendSink sink;
    service->RegisterSink(&sink);
    auto *core = dynamic_cast<KRC::IKRCMeetingHelperSink *>(service);
    ASSERT_NE(core, nullptr);
    // The capture must exist before the events are delivered, or the check for absent log text
    // would prove nothing.
    logging::ScopedLogCapture log;
    core->OnExtendMeeting({0, 15, 1}); // withdrawn: no sink call
    core->OnExtendMeeting({1, 15, 1});
    core->OnExtendMeetingResult({1, 15});
    core->OnExtendMeetingResult({0, 15});
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"offer", "result 15", "result 0"}));
    // The text is also the beginning of "OnExtendMeetingResult", so one search covers both events.
    EXPECT_FALSE(log.Contains("OnExtendMeeting")); // offers and results are not tracked
    // The sink dies with the test body, before the service does, so it has to be taken out first.
    service->DeregisterSink(&sink);
}

namespace {
// Records the status and meeting-info changes it hears; one of them may leave the service inside a call.
class StateSink : public IMeetingServiceSink {
public:
    explicit StateSink(IMeetingService *leaveOnFirst = nullptr) : leave(leaveOnFirst) {}
    std::vector<std::string> calls;
    IMeetingService *leave;
    void OnUpdateCallStatus(MeetingStatus status) override {
        calls.push_back("status " + std::to_string(status));
        // The member is cleared before the call, so the sink leaves once only. The removal happens
        // while the service is still delivering the status, which is the case under test.
        if (leave) std::exchange(leave, nullptr)->DeregisterSink(this);
    }
    void OnUpdateMeetingInfoNotification(const MeetingInfo &info) override {
        calls.push_back("info " + info.meetingNumber);
    }
};
} // namespace

// A sink is kept once, in registration order; a second registration and the removal of an unknown sink are logged, a
// null one ignored, and each still succeeds. The room's state-store changes reach the sinks: the status only as 1 to
// 3 or 0, the meeting info converted; a notification of another type under either name reaches nobody. A sink leaving
// inside a call misses nothing of that call for the others and hears nothing later.
TEST_F(MeetingServiceTest, SinksAreKeptOnceAndHearTheRoomsStatusAndMeetingInfoChanges) {
    // The leaving sink is registered ahead of the staying one, so its removal takes place before
    // the other has been called. The stranger is never registered.
    StateSink leaving(service), staying, stranger;
    logging::ScopedLogCapture log;
    // The null entry is cast because a braced list needs one element type, which a bare nullptr
    // would not share with the other pointers.
    for (IMeetingServiceSink *sink : {&leaving, &staying, &leaving, static_cast<StateSink *>(nullptr)})
        EXPECT_EQ(service->RegisterSink(sink), KRCSDKErrorSuccess);
    EXPECT_EQ(service->DeregisterSink(&stranger), KRCSDKErrorSuccess);
    EXPECT_EQ(service->DeregisterSink(nullptr), KRCSDKErrorSuccess);
    // Exactly one line: the repeated registration is logged, the null one is not. The removals
    // below follow the same pattern, with the stranger logged and null passed over.
    EXPECT_EQ(log.Count("KRC_THIRDPARTY_SDK: AddSink [CMeetingService::AddSink] The callback has been registered! "),
              1u);
    EXPECT_EQ(
        log.Count(
            "KRC_THIRDPARTY_SDK: RemoveSink [CMeetingService::RemoveSink] Failed to find the specified callback! "),
        1u);
    KRC::KRCNotificationCenter *center =
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("room");
    // Posts a status the way the room's state store does, under its name and with its value type.
    // The cast lets numbers outside the enum's named values through.
    const auto postStatus = [&](int value) {
        KRC::KRCKVONotification<KRC::KRCMeetingStatus> kvo("kvoMeetingStatus");
        kvo.SetNewValue(static_cast<KRC::KRCMeetingStatus>(value));
        center->PostNotification(&kvo);
    };
    // 2, 1 and 3 arrive as they are; 0, 5 and -1 each arrive as 0, and none of them is dropped,
    // which gives six status lines.
    for (int value : {2, 1, 3, 0, 5, -1})
        postStatus(value);
    // Right name but no value attached. The next one has the status name with an int value of 2;
    // if the name alone were trusted, another status line would follow the six.
    KRC::KRCNotification plainInfo("kvoMeetingInfo");
    center->PostNotification(&plainInfo);
    KRC::KRCKVONotification<int> otherStatus("kvoMeetingStatus");
    otherStatus.SetNewValue(2);
    center->PostNotification(&otherStatus);
    KRC::KRCKVONotification<KRC::KRCMeetingInfo> info("kvoMeetingInfo");
    KRC::KRCMeetingInfo meeting;
    meeting.meetingNumber = "987654321";
    info.SetNewValue(meeting);
    center->PostNotification(&info);

    // The leaving sink heard the first status and then removed itself. The staying sink, next in
    // order, still has "status 2" from that same posting.
    EXPECT_EQ(leaving.calls, std::vector<std::string>{"status 2"});
    EXPECT_EQ(staying.calls, (std::vector<std::string>{"status 2", "status 1", "status 3", "status 0", "status 0",
                                                       "status 0", "info 987654321"}));
    service->DeregisterSink(&staying);
}

} // namespace meeting_service_test
