// Captions and recording with the simulated room. The room's privacy alerts and start-recording disclaimer reach the
// application through the public meeting-reminder helper with their texts, and its answers reach the room; the core
// caption helper keeps the meeting's caption lines and pages back through the room's history; the core recording
// helper's requests change the room's recording, and the room's state reaches the meeting context.

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRService/KRCClosedCaptionHelper.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCRecordingHelper.h"
#include "KRService/KRCVoiceCommandHelper.h"
#include "KvoLast.h"
#include "PublicOverSession.h"
#include "RoomCaptionModel.h"
#include "RoomReactionModel.h"
#include "RoomRecordingModel.h"
#include "ServiceComponents/IClosedCaptionHelper.h"
#include "ServiceComponents/IMeetingReactionEmojiHelper.h"
#include "ServiceComponents/IRecordingHelper.h"
#include "Utils.h"

namespace collaboration_over_session_test {
namespace {

namespace pb = us::kalo::kalopresence;
using namespace meetingtest;

// Keeps what the reminder helper reports, in arrival order, so a test can wait until a vector
// fills and then inspect its front or back. Action and type are stored as plain int, which lets
// them be compared directly with the numbers in the test's table.
struct AlertSink : KRCSDK::IMeetingReminderHelperSink {
    struct Alert {
        int action;
        int type;
        KRCSDK::DisclaimerPrivacy texts;
    };
    std::vector<Alert> alerts;
    std::vector<KRCSDK::MeetingReminderContent> reminders;
    std::vector<KRCSDK::CustomizedMeetingReminderContent> customized;
    void OnMeetingReminderNotification(const KRCSDK::MeetingReminderContent &c) override { reminders.push_back(c); }
    void OnCustomizedReminderNotification(const KRCSDK::CustomizedMeetingReminderContent &c) override {
        customized.push_back(c);
    }
    // The two consent callbacks are overridden with empty bodies: a consent notice leaves no trace
    // here and cannot end a wait that watches the three vectors.
    void OnCombinedConsentNotification(const KRCSDK::CombinedConsent &) override {}
    void OnConsentNotification(const KRCSDK::ConsentInfo &) override {}
    void OnPrivacyAlertNotification(KRCSDK::PrivacyAlertAction a, KRCSDK::PrivacyAlertType t,
                                    const KRCSDK::DisclaimerPrivacy &d) override {
        alerts.push_back({static_cast<int>(a), static_cast<int>(t), d});
    }
};

// The two vectors run in parallel, since both are filled by the same callback: more[i] tells
// whether the room still had lines after the page whose size is pages[i]. Pushed lines are merely
// counted, because the tests read their content back from the helper's cache.
struct CaptionLines : KRC::IKRCClosedCaptionHelperSink {
    std::vector<size_t> pages; // the size of every page loaded
    std::vector<int> more;
    int added = 0;
    void OnMessageAdd(const KRC::KRCLTTCaptionMessage &) override { ++added; }
    void OnMessageLoad(const std::vector<KRC::KRCLTTCaptionMessage> &m, int hasMore) override {
        pages.push_back(m.size());
        more.push_back(hasMore);
    }
};

class CollaborationOverSession : public PublicOverSession {
protected:
    // Has to run first in a test: the accessors and the public helpers below are used once the
    // session is paired. The sink is a fixture member, so the pointer handed over here stays valid
    // for the whole test body.
    void Attach() {
        PairPublic();
        reminder->RegisterSink(&alerts);
    }
    // Looks the helper up by name on each call, so no pointer is kept between steps. The name and
    // the interface have to match, as the cast's result is dereferenced straight away.
    KRC::IKRCClosedCaptionHelper &Captions() {
        return *dynamic_cast<KRC::IKRCClosedCaptionHelper *>(
            session->GetServiceInterface(KRC::kClosedCaptionHelperName));
    }
    KRC::IKRCRecordingHelper &Recording() {
        return *dynamic_cast<KRC::IKRCRecordingHelper *>(session->GetServiceInterface(KRC::kRecordingHelperName));
    }
    // Copies the answers out inside the callback, so the caller compares a snapshot and holds no
    // reference into the room's model. The list grows over a test and is not cleared here; callers
    // therefore compare its size before and after an action.
    std::vector<roomsim::CaptionAlertAnswer> AlertAnswers() {
        std::vector<roomsim::CaptionAlertAnswer> answers;
        sim->Captions([&](roomsim::RoomCaptionModel &m, auto &) { answers = m.alertAnswers; });
        return answers;
    }
    // Speaks for the room: whatever the callback appends to pushes is sent to the controller. Kind
    // 1 gives the closed-captioning texts and kind 0 the live transcription ones, and the same
    // number comes back as the alert's type.
    void RaiseAlert(int kind, int action) {
        sim->Captions([&](roomsim::RoomCaptionModel &m, auto &pushes) {
            pushes.push_back(roomsim::Wrap(m.PrivacyAlert(kind, action)));
        });
    }
    AlertSink alerts;
};

// Each alert reaches the application with its texts and the operator's answer reaches the room as the alert's own
// request; an answer out of range is sent as none.
TEST_F(CollaborationOverSession, PrivacyAlertsAreShownAndAnswered) {
    Attach();
    // One round trip: kind and action are what the room pushes, the three texts are what the
    // application must see, answer is what it replies, and sent is the action number the room must
    // then have received.
    struct Case {
        const char *what;
        int kind, action;
        const char *title, *description, *linkText;
        KRCSDK::PrivacyAlertAction answer;
        int sent;
    };
    // The number that reaches the room is that of the button and not of the alert: an alert with
    // action 1 closed by the user arrives as 2, and the legal notice with action 3 closed arrives
    // as 4. The last row sends answer 9, which has to arrive as 0.
    const std::vector<Case> cases = {
        {"captions shown", 1, 1, "A participant has enabled Closed Captioning", "", "Who can see this transcript?",
         KRCSDK::PrivacyAlertActionClose, 2},
        {"live transcription shown", 0, 1, "Live Transcription",
         "The host has enabled live transcription for this meeting.", "Who can see this transcript?",
         KRCSDK::PrivacyAlertActionClose, 2},
        {"captions' legal notice", 1, 3, "Who can see this transcript?",
         "The transcript from this meeting may be saved and shared with apps and others by participants with relevant "
         "permissions (based on the settings configured for this meeting).",
         "", KRCSDK::PrivacyAlertActionCloseDisclaimer, 4},
        {"an unknown action is none, answered out of range", 0, 7, "", "", "", KRCSDK::PrivacyAlertAction(9), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the wait below would end at once on the alert of the previous row, and
        // front() would give that row's texts.
        alerts.alerts.clear();
        RaiseAlert(c.kind, c.action);
        ASSERT_TRUE(RunUntil([&] { return !alerts.alerts.empty(); }));
        const AlertSink::Alert &got = alerts.alerts.front();
        EXPECT_EQ(got.type, c.kind);
        // Known actions pass through unchanged, 1 as 1 and 3 as 3. The table's one unknown action,
        // 7, has to be reported as 0 with empty texts, yet it still reaches the sink.
        EXPECT_EQ(got.action, c.action == 7 ? 0 : c.action);
        EXPECT_EQ(got.texts.title, c.title);
        EXPECT_EQ(got.texts.description, c.description);
        EXPECT_EQ(got.texts.linkText, c.linkText);
        // Answers pile up in the model across the rows, so the wait is for growth: in the second
        // row before is 1 and the wait ends when the room holds 2. The count has to be taken ahead
        // of the call.
        const size_t before = AlertAnswers().size();
        // Success is expected in the out-of-range row as well: such an answer is not refused by
        // the helper but replaced by none and sent.
        EXPECT_EQ(reminder->HandlePrivacyAlert(c.answer, KRCSDK::PrivacyAlertType(c.kind)), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(RunUntil([&] { return AlertAnswers().size() > before; }));
        EXPECT_EQ(AlertAnswers().back().kind, c.kind);
        EXPECT_EQ(AlertAnswers().back().action, c.sent);
    }
    ExpectNoViolations();
}

// The disclaimer the room shows before it records reaches the application; the agreement starts the recording, and
// from then on the legal notice says the meeting is recorded.
TEST_F(CollaborationOverSession, TheStartRecordingDisclaimerIsAgreedAndTheRoomRecords) {
    Attach();
    sim->Recording(
        [](roomsim::RoomRecordingModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.ShowStartDisclaimer())); });
    ASSERT_TRUE(RunUntil([&] { return !alerts.reminders.empty(); }));
    // A copy and not a reference, because the withdrawal later appends to the same vector, which
    // may move its elements.
    const KRCSDK::MeetingReminderContent shown = alerts.reminders.front();
    EXPECT_EQ(shown.type, KRCSDK::MeetingReminderTypeStartRecordingDisclaimer);
    EXPECT_TRUE(shown.isShow);
    EXPECT_EQ(shown.disclaimer.title, "Record this meeting to the cloud?");
    EXPECT_EQ(shown.disclaimer.positiveButtonText + "/" + shown.disclaimer.negativeButtonText, "Continue/Cancel");
    // The prompt is also kept as state in the meeting context, so code that missed the callback
    // can still ask whether the disclaimer is pending.
    EXPECT_EQ(session->GetRawMeetingContext()->GetNeedPromptStartRecordingDisclaimer(), 1);

    EXPECT_EQ(reminder->ConfirmMeetingReminder(true, KRCSDK::MeetingReminderTypeStartRecordingDisclaimer),
              KRCSDK::KRCSDKErrorSuccess);
    // This waits on the controller's view and not on the room's model, so it covers the full
    // circle: the agreement reached the room, the room began to record, and its state came back.
    ASSERT_TRUE(RunUntil([&] { return Recording().GetMeetingRecordingInfo().isMeetingBeingRecorded != 0; }));
    bool recording = false;
    std::vector<bool> answers;
    // Both values are read in one callback, so they describe the same moment of the room.
    sim->Recording([&](roomsim::RoomRecordingModel &m, auto &) {
        recording = m.recording;
        answers = m.disclaimerAnswers;
    });
    EXPECT_TRUE(recording);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // There is no wait of its own here: the withdrawal has to have arrived by the time the
    // recording state did. Two entries are expected, the one that showed the disclaimer and the
    // one that took it back.
    ASSERT_EQ(alerts.reminders.size(), 2u) << "the room withdraws the disclaimer";
    EXPECT_FALSE(alerts.reminders.back().isShow);

    // Empties the list so that front() below is the alert raised on the next line.
    alerts.alerts.clear();
    RaiseAlert(0, 1);
    ASSERT_TRUE(RunUntil([&] { return !alerts.alerts.empty(); }));
    // The same alert, kind 0 with action 1, has the plain link text while nothing is recorded. The
    // " Recording On" part is added by the controller's knowledge of the recording state, which is
    // why the alert is raised after that state arrived.
    EXPECT_EQ(alerts.alerts.front().texts.linkText, "Who can see this transcript? Recording On");
    // A reminder type that the helper does not accept is refused outright, unlike an out-of-range
    // privacy answer, which is sent as none.
    EXPECT_EQ(reminder->ConfirmMeetingReminder(true, KRCSDK::MeetingReminderType(8)),
              KRCSDK::KRCSDKErrorInvalidParameter);
    ExpectNoViolations();
}

// The cloud recording from the core helper: start with an address, pause, stop; the room's state reaches the meeting
// context after each; an answer to a recording request of no known kind is not sent.
TEST_F(CollaborationOverSession, CloudRecordingFollowsTheRoom) {
    Attach();
    KRC::IKRCRecordingHelper &rec = Recording();
    // Returns {recording, paused} as the room itself holds them, both taken in one callback.
    // Comparing this with the helper's info shows that the two sides agree.
    const auto roomState = [&] {
        std::pair<bool, bool> state;
        sim->Recording([&](roomsim::RoomRecordingModel &m, auto &) { state = {m.recording, m.paused}; });
        return state;
    };
    // The observer is set up before the start request, since the address is published while the
    // start is under way and a later observer could miss it.
    meetingtest::KvoLast<Pmx::CStringT<char>> email(kRoomId, "kvoCloudRecordingNotificationEmail");
    // The core helpers answer with int: 1 means the request was sent, which is not yet that the
    // room acted on it. Each step therefore waits for the room's state before the next one.
    ASSERT_EQ(rec.StartMeetingCloudRecording(1, "owner@example.test"), 1);
    ASSERT_TRUE(RunUntil([&] { return rec.GetMeetingRecordingInfo().isMeetingBeingRecorded != 0; }));
    ASSERT_TRUE(email.last.has_value());
    EXPECT_EQ(email.last->str(), "owner@example.test");
    ASSERT_EQ(rec.PauseMeetingCloudRecording(1), 1);
    // isPaused is an optional, and value() relies on it being filled by the time the recording has
    // been reported above.
    ASSERT_TRUE(RunUntil([&] { return rec.GetMeetingRecordingInfo().isPaused.value() != 0; }));
    EXPECT_TRUE(rec.GetMeetingRecordingInfo().isPaused.has_value());
    // Pausing does not end the recording: the room then holds recording and paused together.
    EXPECT_EQ(roomState(), std::make_pair(true, true));
    // A first argument of 0 turns the same call into a stop, for which the address is left empty.
    // It is sent from the paused state, so both flags have to drop, giving (false, false).
    ASSERT_EQ(rec.StartMeetingCloudRecording(0, ""), 1);
    ASSERT_TRUE(RunUntil([&] { return rec.GetMeetingRecordingInfo().isMeetingBeingRecorded == 0; }));
    EXPECT_EQ(roomState(), std::make_pair(false, false));

    // Remembers how many requests the room has had, so that the check below looks just at what
    // came after this point.
    const size_t before = sim->OwnRequests().size();
    // The id, the user and the response are all filled in; it is the unknown request type alone
    // that makes the helper return 0.
    EXPECT_EQ(rec.ResponseToRecordingRequest("r-1", 7, KRC::KRCRequestRecordingTypeUnknown,
                                             KRC::KRCRequestRecordingResponseTypeApprove, 1),
              0);
    // That something was not sent cannot be waited for. The helper function instead uses a marker
    // request and returns what reached the room after index before and ahead of that marker; an
    // empty result shows that the call sent nothing.
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    EXPECT_EQ(rec.IsRecordingAvailable(), 1);
    ExpectNoViolations();
}

// A customised disclaimer the room shows reaches the application with the room's id and texts; the answer from the
// prompt names it and reaches the room, which withdraws the disclaimer. An answer when the room shows none is sent
// and refused by the room.
TEST_F(CollaborationOverSession, ACustomizedDisclaimerIsAnsweredFromThePrompt) {
    Attach();
    sim->ShowCustomizedDisclaimer(2);
    ASSERT_TRUE(RunUntil([&] { return !alerts.customized.empty(); }));
    // Copied because the withdrawal appends a second entry to this vector while the id of the
    // first is still needed.
    const KRCSDK::CustomizedMeetingReminderContent shown = alerts.customized[0];
    EXPECT_EQ(shown.id, 2);
    EXPECT_TRUE(shown.isShow);
    EXPECT_EQ(shown.disclaimer.title, "Joining as a guest");
    EXPECT_EQ(shown.disclaimer.positiveButtonText + "/" + shown.disclaimer.negativeButtonText, "Join/Leave");

    // The answer carries the id taken from the prompt, since the room tells customised disclaimers
    // apart by it.
    EXPECT_EQ(reminder->ConfirmCustomizedMeetingReminder(true, shown.id), KRCSDK::KRCSDKErrorSuccess);
    // The room's reply to the answer is a second notice with the same id and isShow false, so the
    // size goes from 1 to 2 and does not reset.
    ASSERT_TRUE(RunUntil([&] { return alerts.customized.size() == 2; }));
    EXPECT_FALSE(alerts.customized[1].isShow) << "the room withdrew it";
    EXPECT_EQ(alerts.customized[1].id, 2);
    ASSERT_EQ(sim->PromptAnswers().size(), 1u);
    EXPECT_EQ(sim->PromptAnswers()[0].ToString(), "customized:2:agree");
    // Placed here and not at the end of the test, because the next step causes a violation on
    // purpose.
    ExpectNoViolations();

    // The helper does not check whether a disclaimer is shown: success means sent. The refusal is
    // the room's, and it shows up as a violation while the list of accepted answers stays at one.
    EXPECT_EQ(reminder->ConfirmCustomizedMeetingReminder(false, 2), KRCSDK::KRCSDKErrorSuccess) << "it was sent";
    ASSERT_TRUE(RunUntil([&] { return !sim->Violations().empty(); }));
    EXPECT_EQ(sim->Violations()[0].what, "customised disclaimer answered while none is shown");
    EXPECT_EQ(sim->PromptAnswers().size(), 1u);
}

struct PublicRecordingSink : KRCSDK::IRecordingHelperSink {
    std::vector<KRCSDK::MeetingRecordingInfo> infos;
    std::vector<std::string> results; // "result:email:type"
    void OnUpdateMeetingRecordingInfo(const KRCSDK::MeetingRecordingInfo &i) override { infos.push_back(i); }
    void OnSetMeetingRecordingResult(int result, const std::string &email, KRCSDK::RecordingRequestType t) override {
        results.push_back(std::to_string(result) + ":" + email + ":" + std::to_string(static_cast<int>(t)));
    }
};

// The public recording helper as the room's original host: nothing before the room says the room may record, no
// start without a notification address, then start, pause, resume and stop, each checked against the room's state
// and each result reaching the application with the address.
TEST_F(CollaborationOverSession, ThePublicRecordingHelperChecksAgainstTheRoomsState) {
    Attach();
    KRCSDK::IRecordingHelper *rec = service->GetRecordingHelper();
    ASSERT_NE(rec, nullptr);
    PublicRecordingSink sink;
    rec->RegisterSink(&sink);
    // Checks the returned error and, for a refusal, that the helper turned the call down by
    // itself. The count of requests is taken before the call, because a request sent by it would
    // otherwise already be included and escape the check.
    const auto expect = [&](const char *what, const std::function<KRCSDK::KRCSDKError()> &call,
                            KRCSDK::KRCSDKError want) {
        SCOPED_TRACE(what);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(call(), want);
        if (want != KRCSDK::KRCSDKErrorSuccess)
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    };
    // Until the room has pushed a recording state, the helper has no word that this user may
    // record, so the call is refused for lack of privilege and not for lack of a recording.
    expect(
        "pause before the room lets the room record", [&] { return rec->PauseMeetingCloudRecording(); },
        KRCSDK::KRCSDKErrorNoPrivilege);
    sim->Recording(
        [](roomsim::RoomRecordingModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.StateNotice())); });
    // The emptiness test guards back(). Later waits on back() do without it, since the vector has
    // at least this entry from here on and is not cleared.
    ASSERT_TRUE(RunUntil([&] { return !sink.infos.empty() && sink.infos.back().canIRecord; }));
    // Captures from here to the end of the test. The pause above was called earlier, so its line
    // is not among those expected below.
    logging::ScopedLogCapture log;
    // The room now allows recording, yet the error is the same as before: with no recording
    // running there is nothing this user may stop.
    expect(
        "stop while not recording", [&] { return rec->StopMeetingCloudRecording(); }, KRCSDK::KRCSDKErrorNoPrivilege);
    // The address is a precondition of starting. This has to be tried before one is set below, as
    // the helper keeps the address it is given.
    expect(
        "start without an address", [&] { return rec->StartMeetingCloudRecording(); },
        KRCSDK::KRCSDKErrorRecordingRequestInvalid);
    expect(
        "an empty address", [&] { return rec->SetMeetingRecordingNotificationEmail(""); },
        KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_EQ(rec->SetMeetingRecordingNotificationEmail("owner@example.test"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(rec->AllowUserRecording(-5, true), KRCSDK::KRCSDKErrorInvalidParameter) << "nobody has that id";
    {
        // Gathers the lines of level 2 and looks for complete matches, so the trailing blank after
        // "tracking" counts. The calls that were refused are expected too: the line is written
        // whether or not the request is sent. The order of the lines is not checked.
        std::vector<std::string> texts;
        for (const auto &line : log.Lines())
            if (line.level == 2) texts.push_back(line.text);
        for (const std::string want : {"KRC_THIRDPARTY_SDK: StopMeetingCloudRecording tracking ",
                                       "KRC_THIRDPARTY_SDK: SetMeetingRecordingNotificationEmail tracking ",
                                       "KRC_THIRDPARTY_SDK: AllowUserRecording :userID = -5, allow = 1"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
        // Looks through the capture itself rather than through texts, so the address would also be
        // found in lines of other levels.
        EXPECT_FALSE(log.Contains("owner@example.test")) << "the address is never logged";
    }
    // The address is not passed again; the one set above has to come back in the result.
    EXPECT_EQ(rec->StartMeetingCloudRecording(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sink.results.empty(); }));
    EXPECT_EQ(sink.results.back(), "0:owner@example.test:0");
    // The result and the state are separate callbacks. The checks that follow depend on the state,
    // so the test waits for it and not just for the result.
    ASSERT_TRUE(RunUntil([&] { return sink.infos.back().amIRecording; }));
    expect(
        "start while recording", [&] { return rec->StartMeetingCloudRecording(); }, KRCSDK::KRCSDKErrorNoChange);
    // Resuming needs a paused recording. This is also why the steps below wait for the room's
    // state each time: a resume called before the paused state has arrived would meet this same
    // refusal.
    expect(
        "resume while not paused", [&] { return rec->ResumeMeetingCloudRecording(); }, KRCSDK::KRCSDKErrorNoChange);
    EXPECT_EQ(rec->PauseMeetingCloudRecording(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sink.infos.back().isRecordingPaused; }));
    EXPECT_EQ(rec->ResumeMeetingCloudRecording(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sink.infos.back().isRecordingPaused; }));
    EXPECT_EQ(rec->StopMeetingCloudRecording(), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sink.infos.back().amIRecording; }));
    // The result of the stop is checked without a wait of its own, so it has to arrive no later
    // than the state that ends the recording.
    EXPECT_EQ(sink.results.back(), "0:owner@example.test:1");
    // Starts as true so that the false expected below can only come from the call writing to it.
    bool need = true;
    EXPECT_EQ(rec->IsNeedPromptStartRecordingDisclaimer(need), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(need);
    std::vector<KRCSDK::RecordPermissionInfo> permissions;
    // The permission query depends on a feature of the room that is off in this test;
    // RecordingRequestsGoBetweenTheRoomAndTheHost turns it on before it uses permissions.
    EXPECT_EQ(rec->GetRecoringPemissionInfo(permissions), KRCSDK::KRCSDKErrorFeatureDisabled)
        << "the room does not let participants ask";
    // The public helper was given a plain pointer to a local object, so it has to let go of it
    // before the test body ends.
    rec->DeregisterSink(&sink);
    ExpectNoViolations();
}

// Serves both roles a user can have: requests receives what participants ask of the host, while
// answers receives the outcome when this user is not the host and has asked to record.
struct RecordingAskSink : KRCSDK::IRecordingHelperSink {
    std::vector<std::pair<bool, std::string>> answers; // approved, reason: the outcome of asking the host
    std::vector<KRCSDK::RecordingRequestInfo> requests;
    std::vector<std::vector<KRCSDK::RecordPermissionInfo>> permissions;
    std::vector<KRCSDK::MeetingRecordingInfo> infos;
    void OnMeetingCloudRecordingErrorNotification(bool approved, const std::string &reason) override {
        answers.emplace_back(approved, reason);
    }
    void OnReceiveRecordingRequest(const KRCSDK::RecordingRequestInfo &i) override { requests.push_back(i); }
    void OnUpdateRecordingPermission(const std::vector<KRCSDK::RecordPermissionInfo> &p) override {
        permissions.push_back(p);
    }
    void OnUpdateMeetingRecordingInfo(const KRCSDK::MeetingRecordingInfo &i) override { infos.push_back(i); }
};

// "<type>:<enabled>:<locked>" for each of the three permissions.
std::string PermissionText(const std::vector<KRCSDK::RecordPermissionInfo> &permissions) {
    // The blank is put in front of an entry only when text already holds one, so there is none at
    // either end: three entries may read "0:0:0 1:1:0 2:0:0". An empty list gives an empty string.
    std::string text;
    for (const KRCSDK::RecordPermissionInfo &p : permissions)
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(p.type)) + ":" + KRCSDK::Bit(p.isEnabled) +
                ":" + KRCSDK::Bit(p.isLocked);
    return text;
}

// The room's recording notices reach the application's recording sink: the disclaimer it asks to agree to before it
// records, a participant's right to record, and the outcome of setting the notification address. The meeting without
// cloud storage is read from the meeting info the room reports.
TEST_F(CollaborationOverSession, ThePublicRecordingSinkHearsTheRoomsNotices) {
    Attach();
    KRCSDK::IRecordingHelper *rec = service->GetRecordingHelper();
    ASSERT_NE(rec, nullptr);
    // Turns each callback into a line of text in one shared list, so that callbacks with quite
    // different parameters can be checked by the same table and loop.
    struct NoticeSink : KRCSDK::IRecordingHelperSink, sessiontest::CallRecorder {
        void OnNeedPromptStartRecordingDisclaimerUpdate(bool need) override { Add("disclaimer:" + B(need)); }
        void OnUpdateMeetingUserRecordingStatus(int userID, bool canRecord, bool isRecording, bool disabled) override {
            Add("user:" + std::to_string(userID) + ":" + B(canRecord) + B(isRecording) + B(disabled));
        }
        void OnSetRecordingNotificationEmailNotification(int result) override {
            Add("email:" + std::to_string(result));
        }
    } sink;
    rec->RegisterSink(&sink);
    // The room chooses the id, so it is read back here and used both in the notice and in the line
    // expected from it.
    const int bob = sim->JoinParticipants(1).at(0);
    using M = pb::MeetingRequestProto;
    // heard is the exact line the sink must record once push has sent the room's notice. The
    // notices are built inside push, so each is made when its row runs.
    struct Row {
        std::string heard;
        std::function<void(roomsim::RoomRecordingModel &, std::vector<pb::KaloPresenceMessage> &)> push;
    };
    const Row rows[] = {
        {"disclaimer:1", [](auto &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.ShowStartDisclaimer())); }},
        {"user:" + std::to_string(bob) + ":101",
         [bob](auto &, auto &pushes) {
             // The three flags are deliberately mixed: true, false and true have to arrive as
             // "101", so a mapping that swapped the middle flag with a neighbour would show.
             pb::MeetingNotificationProto n = roomsim::MeetingNotice(M::MT_ALLOW_RECORDING);
             n.mutable_allow_recording()->set_user_id(bob);
             n.mutable_allow_recording()->set_can_record(true);
             n.mutable_allow_recording()->set_is_recording(false);
             n.mutable_allow_recording()->set_recording_disabled(true);
             pushes.push_back(roomsim::Wrap(n));
         }},
        {"email:3",
         [](auto &, auto &pushes) {
             pb::MeetingNotificationProto n = roomsim::MeetingNotice(M::MT_SET_RECORDING_NOTIFICATION_EMAIL);
             // The number is passed on as it is: 3 from the room has to be heard as "email:3".
             n.mutable_set_notification_email()->set_result(3);
             pushes.push_back(roomsim::Wrap(n));
         }},
    };
    // Has() looks through everything recorded so far, so other lines that arrive in between do not
    // disturb a row. On failure the joined list shows what was heard instead.
    for (const Row &row : rows) {
        sim->Recording(row.push);
        EXPECT_TRUE(RunUntil([&] { return sink.Has(row.heard); })) << row.heard << ": " << sink.Joined();
    }

    // Starts opposite to the expected value, so an untouched variable would fail the check below.
    bool noStorage = true;
    ASSERT_EQ(rec->IsMeetingCMRNoStorage(noStorage), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(noStorage);
    pb::MeetingInfo info;
    // Begins with the room's own meeting info, so the update differs from what the controller
    // already has in one bit alone.
    sim->WaitingRoom([&](auto &, roomsim::RoomModel &m) { info = m.MeetingSnapshot().meeting_info(); });
    // The bit is ORed in, which keeps the options already set: 1 shifted by 9 adds 512 to the
    // value.
    info.set_schedule_option2(info.schedule_option2() | (int64_t{1} << 9)); // cloud recording without storage
    pb::MeetingNotificationProto update = roomsim::MeetingNotice(M::MT_UPDATE_MEETING_INFO);
    *update.mutable_updated_meeting_info()->mutable_meeting_info() = info;
    sim->PushMeetingNotification(update);
    // The query is repeated on each turn and writes noStorage again, so the wait ends when the
    // pushed update has been taken in. Asking once right after the push could still see the old
    // info.
    ASSERT_TRUE(RunUntil([&] {
        return rec->IsMeetingCMRNoStorage(noStorage) == KRCSDK::KRCSDKErrorSuccess && noStorage;
    })) << "the room's meeting info says the recording has no storage";
    rec->DeregisterSink(&sink);
    ExpectNoViolations();
}

// In a room that lets participants ask to record: as host, the room changes the recording permissions and answers a
// participant's request, each against the simulated room's state; once another participant is host, the room asks
// the host to start the cloud recording and the host's answers (declined, asks not allowed, approved) reach the
// application.
TEST_F(CollaborationOverSession, RecordingRequestsGoBetweenTheRoomAndTheHost) {
    Attach();
    KRCSDK::IRecordingHelper *rec = service->GetRecordingHelper();
    ASSERT_NE(rec, nullptr);
    RecordingAskSink sink;
    rec->RegisterSink(&sink);
    // The room's features and the meeting's recording settings, as the room gives them when the meeting starts.
    KRC::KRCFeatureListInfo features = session->GetRawPreMeetingContext()->GetFeatureListInfo();
    // The current list is read, changed in one field and written back, so the other features keep
    // their values. The recording settings below are built from defaults instead, with two fields
    // set.
    features.supportsRequestToRecording = 1;
    session->GetRawPreMeetingContext()->SetFeatureListInfo(features);
    KRC::KRCConfRecordingSettingsInfo settings;
    settings.isLocalRecordTandemSwitchOn = 1;
    settings.isMeetingSupportCMR = 1;
    session->GetRawMeetingContext()->SetRecordingSettingsInfo(settings);
    // Two notices of different kinds are pushed together; the wait below needs both, since the
    // permission checks use one and the host's rights the other.
    sim->Recording([](roomsim::RoomRecordingModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.StateNotice()));
        pushes.push_back(roomsim::Wrap(m.PermissionNotice()));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink.infos.empty() && !sink.permissions.empty(); }));
    EXPECT_EQ(PermissionText(sink.permissions.back()), "0:0:0 1:1:0 2:0:0");

    // The stricter relative of the expect helper in the other tests: whatever error is wanted, the
    // call must not have sent a request.
    const auto noChange = [&](const char *what, const std::function<KRCSDK::KRCSDKError()> &call,
                              KRCSDK::KRCSDKError want) {
        SCOPED_TRACE(what);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(call(), want);
        EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    };
    ASSERT_EQ(rec->ChangeRecordingPermission(KRCSDK::RecordingPermissionTypeCloud, true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_EQ(rec->ChangeRecordingPermission(KRCSDK::RecordingPermissionTypeRequestLocal, false),
              KRCSDK::KRCSDKErrorSuccess);
    // Compared with the text above, request-local (type 1) went from enabled to not enabled, cloud
    // (type 2) went the other way, and type 0 stayed. Waiting for the whole text lets a notice
    // that reflects just the first of the two changes pass by.
    ASSERT_TRUE(RunUntil([&] { return PermissionText(sink.permissions.back()) == "0:0:0 1:0:0 2:1:0"; }))
        << PermissionText(sink.permissions.back());
    noChange(
        "asking already allowed",
        [&] { return rec->ChangeRecordingPermission(KRCSDK::RecordingPermissionTypeCloud, true); },
        KRCSDK::KRCSDKErrorNoChange);
    // No participant has asked yet, and that is a different error from the one below for a request
    // that was shown and then withdrawn.
    noChange(
        "no request shown", [&] { return rec->ResponseToRecordingRequest(true, false); },
        KRCSDK::KRCSDKErrorOperationNotAllowed);

    // A participant asks the room to record locally; the room's answer reaches the room, which stops showing it.
    sim->Recording([](roomsim::RoomRecordingModel &m, auto &pushes) {
        pushes.push_back(roomsim::Wrap(m.ParticipantAsks("req-1", 16779265, "Ann Lee", false)));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink.requests.empty(); }));
    EXPECT_EQ(sink.requests[0].senderName, "Ann Lee");
    EXPECT_EQ(sink.requests[0].recordingType, 0);
    // The call names no request: the helper remembers the one last shown, and "req-1" has to turn
    // up in the room's responses below.
    ASSERT_EQ(rec->ResponseToRecordingRequest(false, true), KRCSDK::KRCSDKErrorSuccess);
    std::vector<std::pair<std::string, int>> responses;
    // The room's list is copied afresh on each turn, because the answer takes some time to get
    // there; responses then holds the final copy for the check.
    ASSERT_TRUE(RunUntil([&] {
        sim->Recording([&](roomsim::RoomRecordingModel &m, auto &) { responses = m.responses; });
        return !responses.empty();
    }));
    EXPECT_EQ(responses[0], std::make_pair(std::string("req-1"), 1)) << "denied";
    // The room withdraws it: once the room has answered a marker, a second answer is refused before anything is sent.
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    // The helper has to know by now that the request is gone. Had the test not waited for the
    // marker's answer above, the withdrawal might still be on its way and this call could be sent.
    noChange(
        "the request was withdrawn", [&] { return rec->ResponseToRecordingRequest(true, false); },
        KRCSDK::KRCSDKErrorInvalidRequestState);

    // Another participant becomes host: the room asks the host to start the cloud recording.
    sim->AddParticipant(16779265, "Ann Lee");
    ASSERT_TRUE(sim->ChangeHost(16779265));
    // Starting the recording means something else for a user who is not the host: the room then
    // asks the host. The controller has to have noticed the change of host before ask is called.
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::AmIHost(kRoomId); }));
    // Runs one complete ask. With allowed false the room answers by itself and approve plays no
    // part; with allowed true the host's answer is given by approve.
    const auto ask = [&](bool approve, bool allowed) {
        if (!allowed) sim->Recording([](roomsim::RoomRecordingModel &m, auto &) { m.allowAskHostToRecord = false; });
        // Outcomes pile up over the three rounds, so each round waits for exactly one more than it
        // started with.
        const size_t before = sink.answers.size();
        // Success here says just that the ask was sent; whether it was granted comes later through
        // the sink.
        ASSERT_EQ(rec->StartMeetingCloudRecording(), KRCSDK::KRCSDKErrorSuccess);
        if (allowed) {
            bool waiting = false;
            // The host can answer only an ask that the room has pending, so the test waits for
            // waitingForHost before it makes the host reply.
            ASSERT_TRUE(RunUntil([&] {
                sim->Recording([&](roomsim::RoomRecordingModel &m, auto &) { waiting = m.waitingForHost; });
                return waiting;
            })) << "the ask reached the host";
            sim->Recording([&](roomsim::RoomRecordingModel &m, auto &pushes) {
                pushes.push_back(roomsim::Wrap(m.HostAnswersAsk(approve, false)));
                // An approval tells that the ask was granted, not that the recording runs. The
                // state notice supplies that part, and the last wait of this test depends on it.
                if (approve) pushes.push_back(roomsim::Wrap(m.StateNotice()));
            });
        }
        ASSERT_TRUE(RunUntil([&] { return sink.answers.size() == before + 1; }));
        // Undoes the change made for a round in which asks are not allowed; the third round would
        // otherwise be turned down like the second.
        sim->Recording([](roomsim::RoomRecordingModel &m, auto &) { m.allowAskHostToRecord = true; });
    };
    ask(false, true);
    EXPECT_EQ(sink.answers.back(), std::make_pair(false, std::string("declined")));
    ask(false, false);
    EXPECT_EQ(sink.answers.back(), std::make_pair(false, std::string("The host does not allow requests to record")));
    // An approved ask carries an empty reason, unlike the two refusals above, where the reason
    // tells the host's no from the room's.
    ask(true, true);
    EXPECT_EQ(sink.answers.back(), std::make_pair(true, std::string()));
    ASSERT_TRUE(RunUntil([&] { return sink.infos.back().isMeetingBeingRecorded; }));
    rec->DeregisterSink(&sink);
    ExpectNoViolations();
}

// Caption lines said in the meeting are kept; the history is paged back from the oldest kept line until the room has
// no more, and the cache holds every line once, oldest first.
TEST_F(CollaborationOverSession, CaptionHistoryIsPagedBack) {
    Attach();
    // The core helper takes its sinks as shared pointers, so unlike the public helpers' sinks this
    // one is not deregistered at the end.
    auto lines = std::make_shared<CaptionLines>();
    Captions().AddSink(lines);
    // Adding a line to the model without appending to pushes leaves the controller unaware of it.
    // That is what creates a history which has to be paged in.
    sim->Captions([](roomsim::RoomCaptionModel &m, auto &) {
        for (int i = 1; i <= 30; ++i)
            m.AddLine("line " + std::to_string(i)); // said before the room was paired: not pushed
    });
    // The 31st line of the room but the first that the controller hears. Its id is therefore
    // "line-31", although its text is "live", and the cache below holds one line.
    sim->Captions(
        [](roomsim::RoomCaptionModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.AddLine("live"))); });
    ASSERT_TRUE(RunUntil([&] { return lines->added == 1; }));
    ASSERT_EQ(Captions().GetLTTCaptionMessageList().size(), 1u);

    ASSERT_EQ(Captions().LoadLTTCaptionMessage(), 1);
    // The first page has to be in before the next one is asked for. The request goes back from the
    // oldest kept line, which would still be line-31 otherwise, and the same page would be asked
    // for twice.
    ASSERT_TRUE(RunUntil([&] { return lines->pages.size() == 1; }));
    ASSERT_EQ(Captions().LoadLTTCaptionMessage(), 1);
    ASSERT_TRUE(RunUntil([&] { return lines->pages.size() == 2; }));
    EXPECT_EQ(lines->pages, (std::vector<size_t>{20, 10}));
    EXPECT_EQ(lines->more, (std::vector<int>{1, 0}));
    EXPECT_EQ(Captions().HasMoreMessageHistoryOnKR(), 0);
    const std::vector<KRC::KRCLTTCaptionMessage> all = Captions().GetLTTCaptionMessageList();
    ASSERT_EQ(all.size(), 31u);
    EXPECT_EQ(all.front().messageContent.str(), "line 1");
    EXPECT_EQ(all.back().messageContent.str(), "live");
    // The id has a hyphen and the text a blank, so the lookup below shows that the message was
    // found by its id.
    ASSERT_NE(Captions().GetLTTCaptionMessageByMessageID("line-12"), nullptr);
    EXPECT_EQ(Captions().GetLTTCaptionMessageByMessageID("line-12")->messageContent.str(), "line 12");
    std::vector<std::string> asked;
    sim->Captions([&](roomsim::RoomCaptionModel &m, auto &) { asked = m.pagesAsked; });
    EXPECT_EQ(asked, (std::vector<std::string>{"line-31", "line-11"})) << "each page goes back from the oldest line";
    ExpectNoViolations();
}

// Keeps just the id of an added line, which is enough to match it with the list the helper
// returns. Notices are held as int to compare them with a plain number.
struct PublicCaptionSink : KRCSDK::IClosedCaptionHelperSink {
    std::vector<KRCSDK::NewLTTCaptionInfo> infos;
    std::vector<int> notices;
    std::vector<std::string> added;
    void OnUpdateNewLTTCaptionInfo(const KRCSDK::NewLTTCaptionInfo &i) override { infos.push_back(i); }
    void OnNewLTTLanguageNotification(KRCSDK::NewLTTCaptionNotificationType t) override {
        notices.push_back(static_cast<int>(t));
    }
    void OnMessageAdd(const KRCSDK::LTTCaptionMessage &m) override { added.push_back(m.messageID); }
};

// The public caption helper: the live-translation caption operations wait for the room's caption feature, the classic
// captions are refused once it is on, a language change needs the room's language info; the room's caption state,
// notices and lines reach the application.
TEST_F(CollaborationOverSession, ThePublicCaptionHelperFollowsTheRoomsCaptionFeature) {
    Attach();
    KRCSDK::IClosedCaptionHelper *cc = service->GetClosedCaptionHelper();
    ASSERT_NE(cc, nullptr);
    PublicCaptionSink sink;
    cc->RegisterSink(&sink);
    // Returns the helper's error and, when a refusal is wanted, also makes sure that it came from
    // the helper: nothing may have reached the room since the count taken before the call.
    const auto expect = [&](const char *what, const std::function<KRCSDK::KRCSDKError()> &call,
                            KRCSDK::KRCSDKError want) {
        SCOPED_TRACE(what);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(call(), want);
        if (want != KRCSDK::KRCSDKErrorSuccess)
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
    };
    expect(
        "captions before the room has the feature", [&] { return cc->ShowCaption(true); },
        KRCSDK::KRCSDKErrorNewCaptionNotSupported);
    // This one notice switches the room over: from here the new captions are accepted and the
    // classic ones refused. It brings neither translation info nor the right to view the full
    // transcript, which the two refusals after that rely on.
    sim->Captions(
        [](roomsim::RoomCaptionModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.NewCaptionNotice())); });
    ASSERT_TRUE(RunUntil([&] { return !sink.infos.empty(); }));
    expect(
        "classic captions beside the new ones",
        [&] { return cc->ControlClosedCaptionVisible(true, KRCSDK::ClosedCaptionFontSizeLarge); },
        KRCSDK::KRCSDKErrorLegacyCaptionNotSupported);
    expect(
        "a translation language without the room's translation info",
        [&] { return cc->SetNewLTTTranslationLanguage(5); }, KRCSDK::KRCSDKErrorTranslationNotSupported);
    expect(
        "the history without the full transcript", [&] { return cc->LoadLTTCaptionMessage(); },
        KRCSDK::KRCSDKErrorNotSupported);
    EXPECT_EQ(cc->ShowCaption(true), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(cc->SetNewLTTSpeakerLanguage(3), KRCSDK::KRCSDKErrorSuccess);
    // Reads the caption's visibility and the language together, because the two calls above are
    // separate requests and may arrive one after the other. The start value -1 cannot be mistaken
    // for the language 3 that is waited for.
    const auto roomLanguage = [&] {
        int language = -1;
        bool shown = false;
        sim->Captions([&](roomsim::RoomCaptionModel &m, auto &) {
            language = m.speakingLanguage;
            shown = m.newCaptionShown;
        });
        return shown && language == 3;
    };
    ASSERT_TRUE(RunUntil(roomLanguage));

    // The caption line goes last on purpose: the test waits for it, so both notices before it have
    // been handled when the list of notices is checked.
    sim->Captions([](roomsim::RoomCaptionModel &m, auto &pushes) {
        pb::MeetingNotificationProto n = m.NewCaptionNotice();
        // The same message is sent twice with just its type changed, so the differing outcome, one
        // notice heard and one not, comes from the type alone.
        n.mutable_new_ltt_caption()->set_type(pb::NewLTTCaptionNOT::ENABLE_CAPTION_REQUEST_RECEIVED);
        pushes.push_back(roomsim::Wrap(n));
        n.mutable_new_ltt_caption()->set_type(pb::NewLTTCaptionNOT::BASE);
        pushes.push_back(roomsim::Wrap(n));
        pushes.push_back(roomsim::Wrap(m.AddLine("hello")));
    });
    ASSERT_TRUE(RunUntil([&] { return !sink.added.empty(); }));
    EXPECT_EQ(sink.notices, std::vector<int>{1}) << "a request received; the base notice reaches no sink";
    // Starts with three blank entries, so the size of 1 checked at the end shows that the helper
    // replaces the list and does not append to it.
    std::vector<KRCSDK::LTTCaptionMessage> lines(3);
    {
        // Each line ends with its last value; only "tracking" is followed by a blank.
        logging::ScopedLogCapture log;
        EXPECT_EQ(cc->GetLTTCaptionMessageList(lines), KRCSDK::KRCSDKErrorSuccess);
        // The results of these calls are ignored, as it is their log lines that matter here. The
        // classic caption call was refused earlier with the new captions on, and its line is still
        // expected.
        cc->ShowCaption(false);
        cc->ControlClosedCaptionVisible(true, KRCSDK::ClosedCaptionFontSizeLarge);
        KRCSDK::InterpretLanguageInfo language;
        language.languageID = "fr";
        cc->SelectInterpretLanguage(language);
        cc->SendEnableCaptionRequest();
        std::vector<std::string> texts;
        // rfind with position 0 matches at the start of the text alone, so lines that merely
        // contain the prefix further on are left out.
        for (const auto &line : log.Lines())
            if (line.level == 2 && line.text.rfind("KRC_THIRDPARTY_SDK: ", 0) == 0) texts.push_back(line.text);
        const std::vector<std::string> want = {
            "KRC_THIRDPARTY_SDK: GetLTTCaptionMessageList messages size:1",
            "KRC_THIRDPARTY_SDK: ShowCaption  show:0",
            "KRC_THIRDPARTY_SDK: ControlClosedCaptionVisible  show:1, fontSize:2",
            "KRC_THIRDPARTY_SDK: SelectInterpretLanguage  languageID::fr",
            "KRC_THIRDPARTY_SDK: SendEnableCaptionRequest tracking ",
        };
        // Collected just for the failure message, with brackets that make a trailing blank
        // visible.
        std::string seen;
        for (const std::string &t : texts)
            seen += "[" + t + "] ";
        for (const std::string &w : want)
            EXPECT_NE(std::find(texts.begin(), texts.end(), w), texts.end()) << w << " among " << seen;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front().messageID, sink.added.front());
    cc->DeregisterSink(&sink);
    ExpectNoViolations();
}

// The room's answer to showing its classic captions reaches the sink with the result and the font size asked for,
// and the room's interpretation languages reach it too.
TEST_F(CollaborationOverSession, CaptionAnswerAndInterpretationLanguagesReachTheSink) {
    Attach();
    KRCSDK::IClosedCaptionHelper *cc = service->GetClosedCaptionHelper();
    ASSERT_NE(cc, nullptr);
    // Records callbacks as text. A language list reads, for example,
    // "languages:11:fr:en=English:fr=French": available, original audio muted, the active
    // language's id, then id and name of each language on offer.
    struct AnswerSink : KRCSDK::IClosedCaptionHelperSink, sessiontest::CallRecorder {
        void OnUpdateClosedCaptionInfo(const KRCSDK::ClosedCaptionInfo &i) override {
            Add("classic:" + B(i.isAvailable));
        }
        void OnClosedCaptionResponse(int result, KRCSDK::ClosedCaptionFontSize size) override {
            Add("answer:" + std::to_string(result) + ":" + std::to_string(size));
        }
        void OnUpdateInterpretLanguageInfoList(const KRCSDK::InterpretLanguageInfoList &l) override {
            std::string text =
                "languages:" + B(l.isAvailable) + B(l.isOriginalAudioMuted) + ":" + l.activeLanguage.languageID;
            for (const auto &language : l.languages)
                text += ":" + language.languageID + "=" + language.displayName;
            Add(text);
        }
    } sink;
    cc->RegisterSink(&sink);
    // Classic captions have to be known as available before they are controlled below, so the room
    // states that first.
    sim->Captions(
        [](roomsim::RoomCaptionModel &m, auto &pushes) { pushes.push_back(roomsim::Wrap(m.CaptionNotice())); });
    ASSERT_TRUE(RunUntil([&] { return sink.Has("classic:1"); })) << sink.Joined();

    // Two sizes are tried because the size is part of the expected line: the answer to the first
    // call cannot be taken for the answer to the second.
    for (const auto size : {KRCSDK::ClosedCaptionFontSizeLarge, KRCSDK::ClosedCaptionFontSizeSmall}) {
        ASSERT_EQ(cc->ControlClosedCaptionVisible(true, size), KRCSDK::KRCSDKErrorSuccess);
        const std::string heard = "answer:0:" + std::to_string(size);
        EXPECT_TRUE(RunUntil([&] { return sink.Has(heard); })) << heard << ": " << sink.Joined();
    }

    pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_INTERPRET_LANGUAGE);
    pb::InterpretLanguageInfo *info = n.mutable_interpret_language()->mutable_info();
    info->set_is_interpretation_available(true);
    info->set_is_original_audio_muted(true);
    // Fills one language entry in place, whether it is the active language or one added to the
    // list of those available.
    const auto language = [](pb::InterpretLanguage *l, int value, const char *id, const char *name) {
        l->set_language(value);
        l->set_language_id(id);
        l->set_display_name(name);
    };
    language(info->mutable_participant_active_language(), 2, "fr", "French");
    language(info->add_available_languages(), 1, "en", "English");
    language(info->add_available_languages(), 2, "fr", "French");
    language(info->add_available_languages(), 99, "xx", "Unknown"); // a language the controller does not know
    // Four languages are set in the notice, one active and three available, but the text expected
    // below lists two as available: the entry with value 99 is left out and the other two keep
    // their order.
    sim->PushMeetingNotification(n);
    EXPECT_TRUE(RunUntil([&] { return sink.Has("languages:11:fr:en=English:fr=French"); })) << sink.Joined();
    cc->DeregisterSink(&sink);
    ExpectNoViolations();
}

// The room's classic caption state and its caption lines' notices reach the application's caption sink; once the room
// lets the full transcript be viewed, the transcript panel, the original beside the translation and the manual
// captioner each reach the room as its caption control with its field.
TEST_F(CollaborationOverSession, CaptionNoticesReachTheSinkAndCaptionControlsTheRoom) {
    Attach();
    KRCSDK::IClosedCaptionHelper *cc = service->GetClosedCaptionHelper();
    ASSERT_NE(cc, nullptr);
    struct NoticeSink : KRCSDK::IClosedCaptionHelperSink, sessiontest::CallRecorder {
        void OnUpdateClosedCaptionInfo(const KRCSDK::ClosedCaptionInfo &i) override {
            Add("classic:" + B(i.isAvailable) + B(i.isVisible));
        }
        void OnMessageNotSupported(const KRCSDK::LTTCaptionMessage &m) override { Add("notSupported:" + m.messageID); }
        void OnMessageSpeakerTagUpdate(const KRCSDK::LTTCaptionMessage &m) override {
            Add("speakerTag:" + m.messageID + ":" + m.userName);
        }
    } sink;
    cc->RegisterSink(&sink);
    using LTT = pb::LTTCaptionMessageNOT;
    // Pairs a line the sink must record with the push that causes it. The push gets the room's
    // model as well, since the classic caption row changes the model before it builds the notice.
    struct Row {
        std::string heard;
        std::function<void(roomsim::RoomCaptionModel &, std::vector<pb::KaloPresenceMessage> &)> push;
    };
    // A maker of push functions: it takes what differs between the rows and returns a callback
    // that builds the full notice. The captured pointers refer to string literals, so they are
    // still valid when the row runs later.
    auto line = [](LTT::Action action, const char *id, const char *speaker) {
        return [action, id, speaker](roomsim::RoomCaptionModel &, std::vector<pb::KaloPresenceMessage> &pushes) {
            pb::MeetingNotificationProto n = roomsim::MeetingNotice(pb::MeetingRequestProto::MT_LTT_CAPTION_MESSAGE);
            n.mutable_ltt_caption_message()->set_action(action);
            pb::LTTCaptionMessageItem *item = n.mutable_ltt_caption_message()->add_messages();
            item->set_message_id(id);
            item->set_node_id(16778241);
            item->set_user_name(speaker);
            item->set_message_content("words");
            item->set_timestamp(1700000000000);
            item->set_writing_direction(pb::LTTCaptionMessageItem::LEFT_TO_RIGHT);
            item->set_result_type(pb::LTTCaptionMessageItem::NONE);
            pushes.push_back(roomsim::Wrap(n));
        };
    };
    const Row rows[] = {
        {"classic:11",
         [](roomsim::RoomCaptionModel &m, auto &pushes) {
             // Visibility is changed in the model first, because the notice is built from it;
             // "classic:11" stands for available and visible.
             m.captionVisible = true;
             pushes.push_back(roomsim::Wrap(m.CaptionNotice()));
         }},
        {"notSupported:line-a", line(LTT::MESSAGE_TRANSLATION_NOT_SUPPORTED, "line-a", "Speaker")},
        {"speakerTag:line-b:Ada Lovelace", line(LTT::MESSAGE_UPDATE_SPEAKER_TAG, "line-b", "Ada Lovelace")},
    };
    for (const Row &row : rows) {
        sim->Captions(row.push);
        EXPECT_TRUE(RunUntil([&] { return sink.Has(row.heard); })) << row.heard << ": " << sink.Joined();
    }

    // Set to true beforehand, so the false below shows that the helper wrote to it.
    bool full = true;
    ASSERT_EQ(cc->IsAllowViewFullTranscript(full), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(full);
    // No new-caption notice has been pushed in this test so far, which is why the error speaks of
    // the caption feature and not of the transcript.
    EXPECT_EQ(cc->ShowTranscriptPanelOnKR(true), KRCSDK::KRCSDKErrorNewCaptionNotSupported);
    sim->Captions([](roomsim::RoomCaptionModel &m, auto &pushes) {
        pb::MeetingNotificationProto n = m.NewCaptionNotice();
        // The notice brings the caption feature and the right to view the transcript at once; the
        // three controls below depend on it.
        n.mutable_new_ltt_caption()->mutable_info()->set_is_allow_view_full_transcript(true);
        pushes.push_back(roomsim::Wrap(n));
    });
    ASSERT_TRUE(RunUntil([&] { return cc->IsAllowViewFullTranscript(full) == KRCSDK::KRCSDKErrorSuccess && full; }))
        << "the room lets the full transcript be viewed";

    using Control = pb::NewLTTCaptionREQ;
    // Ties a public call to the control type it has to send and to a check of the field that goes
    // with it. The check asks for presence as well as value, since an unset protobuf bool also
    // reads as false and would not be told apart by the value alone.
    struct Op {
        const char *operation;
        std::function<KRCSDK::KRCSDKError()> call;
        Control::ControlType control;
        std::function<bool(const Control &)> carries;
    };
    const Op ops[] = {
        {"ShowTranscriptPanelOnKR", [&] { return cc->ShowTranscriptPanelOnKR(true); },
         Control::SHOW_TRANSCRIPT_PANEL_ON_KR,
         [](const Control &r) { return r.has_show_transcript_panel() && r.show_transcript_panel(); }},
        {"ShowNewLTTOriginalAndTranslated", [&] { return cc->ShowNewLTTOriginalAndTranslated(true); },
         Control::SHOW_ORIGINAL_AND_TRANSLATED,
         [](const Control &r) { return r.has_show_original_and_translated() && r.show_original_and_translated(); }},
        {"EnableNewLTTManualCaptioner", [&] { return cc->EnableNewLTTManualCaptioner(true); },
         Control::ENABLE_MANUAL_CAPTIONER,
         [](const Control &r) { return r.has_enable_manual_captioner() && r.enable_manual_captioner(); }},
    };
    for (const Op &op : ops) {
        SCOPED_TRACE(op.operation);
        // Searches all requests of the room anew each time it is called, so it can be polled.
        // Filtering by control type keeps the requests of the other rows out, which makes back()
        // the one sent by this row.
        auto sent = [&] {
            std::vector<Control> out;
            // The type of the request is tested first, so the caption part is read just from
            // requests that carry it.
            for (const roomsim::Frame &f : sim->Requests())
                if (f.IsMeetingRequest(pb::MeetingRequestProto::MT_NEW_LTT_CAPTION) &&
                    f.envelope.meeting_request().new_ltt_caption().control_type() == op.control)
                    out.push_back(f.envelope.meeting_request().new_ltt_caption());
            return out;
        };
        ASSERT_EQ(op.call(), KRCSDK::KRCSDKErrorSuccess);
        ASSERT_TRUE(RunUntil([&] { return !sent().empty(); })) << "the room heard the control";
        EXPECT_TRUE(op.carries(sent().back()));
    }
    cc->DeregisterSink(&sink);
    ExpectNoViolations();
}

// Both lists keep every report in order; the tests look at back() for the latest state and wait
// for it to change, since older entries stay in place.
struct PublicReactionSink : KRCSDK::IMeetingReactionEmojiHelperSink {
    std::vector<KRCSDK::ReactionStatus> statuses;
    std::vector<KRCSDK::ReactionStatisticsInfo> counts;
    void OnReactionStatusNotification(const KRCSDK::ReactionStatus &s) override { statuses.push_back(s); }
    void OnReactionStatisticsInfoNotification(const KRCSDK::ReactionStatisticsInfo &i) override { counts.push_back(i); }
};

// Reactions through the public helper: refused while the meeting has them off; an emoji, a feedback, the skin tone
// and clearing the feedback reach the room, and the room's counts and status reach the application. Intensity is a
// webinar setting; the emoji catalogue for a skin tone.
TEST_F(CollaborationOverSession, ReactionsReachTheRoomAndItsCountsComeBack) {
    Attach();
    KRCSDK::IMeetingReactionEmojiHelper *reactions = service->GetMeetingReactionEmojiHelper();
    ASSERT_NE(reactions, nullptr);
    PublicReactionSink sink;
    reactions->RegisterSink(&sink);
    // Written as escaped UTF-8 bytes, so the value does not depend on how the source file is
    // encoded.
    const std::string thumbs = "\xF0\x9F\x91\x8D";
    // The helper decides this from the meeting info alone, which is changed in the next lines; the
    // same call succeeds after that.
    EXPECT_EQ(reactions->SendEmoji(thumbs), KRCSDK::KRCSDKErrorNotSupported) << "the meeting has reactions off";
    KRC::KRCMeetingInfo info = session->GetRawMeetingContext()->GetMeetingInfo();
    info.isReactionEnabled = 1;
    info.isFeedbackEnabled = 1;
    // The option is overwritten and not ORed, so bit 17, or 131072, is the sole one set during
    // this test.
    info.scheduleOption = int64_t{1} << 17;
    session->GetRawMeetingContext()->SetMeetingInfo(info);
    bool enabled = false;
    EXPECT_EQ(reactions->IsReactionEmojiEnabled(enabled), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(enabled);

    EXPECT_EQ(reactions->SendEmoji(thumbs), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(reactions->SendReactionFeedback(KRCSDK::ReactionFeedbackHand), KRCSDK::KRCSDKErrorSuccess);
    // The emoji and the feedback are separate requests, so the room may report the counts after
    // each. Waiting for two entries skips a report that holds just the first.
    ASSERT_TRUE(RunUntil([&] { return !sink.counts.empty() && sink.counts.back().statistics.size() == 2; }));
    EXPECT_EQ(sink.counts.back().statistics[0].emoji, thumbs);
    EXPECT_EQ(sink.counts.back().statistics[0].count, 1);
    EXPECT_EQ(reactions->ChangeSkinTone(KRCSDK::HandSkinTone3), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sink.statuses.empty(); }));
    EXPECT_EQ(sink.statuses.back().skinTone, 3);
    // The status is kept in the meeting context too, so the tone can be read there as well as from
    // the callback.
    EXPECT_EQ(session->GetRawMeetingContext()->GetReactionStatus().skinTone, 3);
    EXPECT_EQ(reactions->ChangeReactionIntensity(KRCSDK::ReactionIntensityMedium), KRCSDK::KRCSDKErrorNotInWebinar);
    EXPECT_EQ(reactions->ClearAllFeedback(), KRCSDK::KRCSDKErrorSuccess);
    // One entry is left because clearing removes the feedback and leaves the emoji's count alone.
    ASSERT_TRUE(RunUntil([&] { return sink.counts.back().statistics.size() == 1; })) << "the feedback cleared";
    int clears = 0;
    std::map<int, int> feedback;
    // The room drops the feedback entries altogether rather than setting them to zero, so the
    // copied map has to be empty.
    sim->Reactions([&](roomsim::RoomReactionModel &m, auto &) {
        clears = m.clears;
        feedback = m.feedbackCounts;
    });
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(feedback.empty());

    // Filled beforehand to show that a refused call also clears the output, so a caller cannot go
    // on with stale text.
    std::string json = "old";
    EXPECT_EQ(reactions->GetSupportedEmojisBySkinTone(json, KRCSDK::HandSkinToneNone),
              KRCSDK::KRCSDKErrorInvalidParameter);
    EXPECT_TRUE(json.empty());
    std::string plain;
    EXPECT_EQ(reactions->GetSupportedEmojisForMeeting(plain), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_EQ(reactions->GetSupportedEmojisBySkinTone(json, KRCSDK::HandSkinTone1), KRCSDK::KRCSDKErrorSuccess);
    // The meeting's catalogue has to equal that of tone 1, even though the meeting's own tone was
    // set to 3 above.
    EXPECT_EQ(json, plain);
    reactions->DeregisterSink(&sink);
    ExpectNoViolations();
}

// The reaction queries of a meeting read what the room reported, and the skin table names each emoji with its tones.
// In a webinar the host turns the attendees' reactions off and on at the room, and a webinar reaction reaches the room
// as its emoji only while they are on; the meeting's own queries are not a webinar's.
TEST_F(CollaborationOverSession, WebinarReactionsAndTheMeetingsReactionQueries) {
    Attach();
    KRCSDK::IMeetingReactionEmojiHelper *reactions = service->GetMeetingReactionEmojiHelper();
    ASSERT_NE(reactions, nullptr);
    PublicReactionSink sink;
    reactions->RegisterSink(&sink);
    // A reference to the live context, while info is a separate copy: a change to info takes
    // effect when SetMeetingInfo is called with it. The same copy is used again below to make the
    // meeting a webinar.
    KRC::KRCMeetingContext &context = *session->GetRawMeetingContext();
    KRC::KRCMeetingInfo info = context.GetMeetingInfo();
    info.isReactionEnabled = 1;
    info.isFeedbackEnabled = 1;
    context.SetMeetingInfo(info);
    bool enabled = false;
    ASSERT_EQ(reactions->IsReactionFeedbackEnabled(enabled), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(enabled);
    // Set back to true so that the false expected next has to come from this call and not from an
    // earlier value.
    enabled = true;
    ASSERT_EQ(reactions->IsAnimatedReactionEnabled(enabled), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_FALSE(enabled) << "the room reported no animated reactions";
    std::string skins;
    ASSERT_EQ(reactions->GetSupportedEmojiSkinsForMeeting(skins), KRCSDK::KRCSDKErrorSuccess);
    const std::string thumbs = "\xF0\x9F\x91\x8D";
    EXPECT_EQ(skins.front(), '{');
    // Looks for the emoji as a key followed by a list whose first entry starts with the same
    // emoji.
    EXPECT_NE(skins.find("\"" + thumbs + "\":[\"" + thumbs), std::string::npos) << "the thumb with its tones";
    EXPECT_EQ(reactions->EnableReactionInWebinar(false), KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting);
    EXPECT_EQ(reactions->SendWebinarEmojiReaction(KRCSDK::WebinarEmojiReactionTypeClap),
              KRCSDK::KRCSDKErrorNotAllowedInNormalMeeting);

    // One field turns the rules round: the webinar calls refused above are now let through to
    // their own checks, and the meeting's feedback query is refused.
    info.isWebinar = 1;
    context.SetMeetingInfo(info);
    EXPECT_EQ(reactions->IsReactionFeedbackEnabled(enabled), KRCSDK::KRCSDKErrorNotAllowedInWebinar);
    // The meeting is a webinar by now, so this refusal is about the reaction type: none cannot be
    // sent.
    EXPECT_EQ(reactions->SendWebinarEmojiReaction(KRCSDK::WebinarEmojiReactionTypeNone),
              KRCSDK::KRCSDKErrorInvalidParameter);
    auto roomEnabled = [&] {
        bool on = false;
        sim->Reactions([&](roomsim::RoomReactionModel &m, auto &) { on = m.enabled; });
        return on;
    };
    ASSERT_EQ(reactions->EnableReactionInWebinar(false), KRCSDK::KRCSDKErrorSuccess);
    // Waits for the room's own switch and for the status that came back. The next check needs the
    // second, because the helper refuses the clap by what it was last told.
    ASSERT_TRUE(RunUntil([&] {
        return !roomEnabled() && !sink.statuses.empty() && !sink.statuses.back().isReactionOn;
    })) << "the room turned reactions off and said so";
    EXPECT_EQ(reactions->SendWebinarEmojiReaction(KRCSDK::WebinarEmojiReactionTypeClap),
              KRCSDK::KRCSDKErrorNotSupported);
    ASSERT_EQ(reactions->EnableReactionInWebinar(true), KRCSDK::KRCSDKErrorSuccess);
    // At least one status is known to be present after the wait above, so back() needs no guard
    // here.
    ASSERT_TRUE(RunUntil([&] { return roomEnabled() && sink.statuses.back().isReactionOn; }));
    ASSERT_EQ(reactions->SendWebinarEmojiReaction(KRCSDK::WebinarEmojiReactionTypeClap), KRCSDK::KRCSDKErrorSuccess);
    const std::string clap = "\xF0\x9F\x91\x8F";
    // The clap is counted under its emoji, which shows that the webinar type was turned into the
    // emoji's text on the way. The index operator gives 0 while nothing has been counted, so the
    // wait may look before the clap arrives.
    ASSERT_TRUE(RunUntil([&] {
        int count = 0;
        sim->Reactions([&](roomsim::RoomReactionModel &m, auto &) { count = m.emojiCounts[clap]; });
        return count == 1;
    })) << "the room counted the clap";
    reactions->DeregisterSink(&sink);
    ExpectNoViolations();
}

// Keeps the mode and the alert flag in separate lists, because they come from two different
// notices and a test has to wait for both.
struct VoiceSink : KRC::IKRCVoiceCommandHelperSink {
    std::vector<int> modes;
    std::vector<int> alerts;
    void OnUpdateVoiceCommandSettings(const KRC::KRCVoiceCommandSettings &s) override {
        modes.push_back(s.voiceCommandType);
    }
    void OnUpdateIsAlexaScreenAlertShown(int shown) override { alerts.push_back(shown); }
};

// The room's voice-command settings and screen alert are kept in the pre-meeting context and reported, a hidden alert
// too; switching voice commands on reaches the room.
TEST_F(CollaborationOverSession, VoiceCommandSettingsAndAlertsAreKept) {
    Attach();
    auto *voice =
        dynamic_cast<KRC::IKRCVoiceCommandHelper *>(session->GetServiceInterface(KRC::kVoiceCommandHelperName));
    ASSERT_NE(voice, nullptr);
    auto sink = std::make_shared<VoiceSink>();
    voice->AddSink(sink);
    pb::PTNotificationProto settings;
    settings.set_type(pb::PTRequestProto::PT_VOICE_COMMAND_SETTINGS);
    settings.mutable_voice_command_settings()->mutable_voice_command_settings()->set_voice_command_type(
        static_cast<pb::VoiceCommandSettings::VoiceCommandType>(1));
    settings.mutable_voice_command_settings()->mutable_voice_command_settings()->set_enabled_on_kr(true);
    sim->PushPtNotification(settings);
    pb::PTNotificationProto alert;
    alert.set_type(pb::PTRequestProto::PT_SCREEN_ALERT);
    // A hidden alert is sent explicitly: the sink must get a 0 for it, so that an application
    // showing the alert learns to take it down.
    alert.mutable_screen_alert()->mutable_screen_alert()->set_is_shown(false);
    sim->PushPtNotification(alert);
    ASSERT_TRUE(RunUntil([&] { return !sink->modes.empty() && !sink->alerts.empty(); }));
    EXPECT_EQ(sink->modes.front(), 1);
    EXPECT_EQ(sink->alerts.front(), 0);
    const KRC::KRCPreMeetingContext *context = session->GetRawPreMeetingContext();
    // Checked with ASSERT because the next line reads through the optional, which must not be
    // empty then.
    ASSERT_TRUE(context->m_VoiceCommandSettings.has_value());
    EXPECT_TRUE(context->m_VoiceCommandSettings->enabledOnKR);
    EXPECT_EQ(context->m_ScreenAlertShown, 0);
    const size_t before = sim->OwnRequests().size();
    ASSERT_EQ(voice->EnableVoiceCommand(1), 1);
    // Waits for the count to grow before it reads the last request, which could otherwise be one
    // sent ahead of this call.
    ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; }));
    const pb::KaloPresenceMessage sent = sim->LastRequest();
    EXPECT_EQ(sent.pt_request().type(), pb::PTRequestProto::PT_VOICE_COMMAND_SETTINGS);
    EXPECT_TRUE(sent.pt_request().voice_command_settings().enable());
}

// Classic captions: the room's answer updates what the context shows, keeping whether captions are available.
TEST_F(CollaborationOverSession, ClassicCaptionsFollowTheAnswer) {
    Attach();
    ASSERT_EQ(Captions().ControlClosedCaptionVisible(1, KRC::KRCClosedCaptionFontSizeLarge), 1);
    // Visibility and availability are waited for separately, as the first comes with the answer to
    // this call and the second with the room's caption state.
    ASSERT_TRUE(RunUntil([&] { return Captions().GetClosedCaptionInfo().visible == 1; }));
    ASSERT_TRUE(RunUntil([&] { return Captions().GetClosedCaptionInfo().available == 1; })) << "the room's state";
    // Read after both waits, so it also shows that the state notice did not undo the font size
    // from the answer.
    EXPECT_EQ(Captions().GetClosedCaptionInfo().fontSize, KRC::KRCClosedCaptionFontSizeLarge);
    ASSERT_EQ(Captions().SetNewLTTSpeakerLanguage(4), 1);
    // The language info and the current language within it are both optional and may not be there
    // on the first turns, so each is tested before it is read.
    ASSERT_TRUE(RunUntil([&] {
        const auto &info = Captions().GetNewLTTCaptionInfo().speakingLanguageInfo;
        return info.has_value() && info->currentLanguage.has_value() && info->currentLanguage->language == 4;
    }));
    ExpectNoViolations();
}

} // namespace
} // namespace collaboration_over_session_test
