// The public meeting service of a room paired over the room session with the simulated room: its helper registry,
// and the consent prompts the room raises, as the application's sinks see them and as the room receives the
// operator's answers.

#include <gtest/gtest.h>

#include <pmx/TestClock.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/KRCInitService.h"
#include "FakeControllerService.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "MeetingOverSession.h"
#include "MeetingService.h"
#include "PreMeetingService.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IMeetingControlHelper.h"
#include "ServiceComponents/MeetingReminderHelper.h"

using namespace meetingtest;

TEST_F(PublicOverSession, ConsentPromptsReachTheApplicationAndItsAnswersReachTheRoom) {
    using KRCSDK::ConsentType;
    struct Case {
        const char *name;
        int wireType;        // as the room sends it
        ConsentType type;    // as the application sees it
        const char *title;   // of the record the sinks get
        const char *buttons; // positive "/" negative
        bool agree;          // the operator's answer
        KRCSDK::KRCSDKError result;
        const char *roomReceived; // empty: nothing reaches the room
    };
    const std::vector<Case> cases = {
        {"live streaming agreed", 0, KRCSDK::ConsentTypeLiveStreaming, "This Meeting Is Being Livestreamed",
         "Got It/Leave", true, KRCSDK::KRCSDKErrorSuccess, "consent:0:agree"},
        {"live streaming refused", 0, KRCSDK::ConsentTypeLiveStreaming, "This Meeting Is Being Livestreamed",
         "Got It/Leave", false, KRCSDK::KRCSDKErrorSuccess, "consent:0:disagree:0"},
        {"archiving without the room's own texts", 2, KRCSDK::ConsentTypeArchiving, "This Meeting Is Being Archived",
         "Got It/Leave", true, KRCSDK::KRCSDKErrorSuccess, "consent:2:agree"},
        {"focus mode can only be acknowledged", 4, KRCSDK::ConsentTypeFocusModeStart, "Meeting is in Focus Mode",
         "Got It/", false, KRCSDK::KRCSDKErrorInvalidParameter, ""},
        // The simulated room is its meeting's host: refusing the summary stops it.
        {"a summary refused by the host stops it", 10, KRCSDK::ConsentTypeMeetingSummary,
         "Meeting Summary has been enabled", "Got It/Stop Summary", false, KRCSDK::KRCSDKErrorSuccess,
         "consent:10:disagree:2"},
        {"the assistant's consent keeps its public number", 15, KRCSDK::ConsentTypeVeritor,
         "This meeting is being transcribed for Veritor", "/", true, KRCSDK::KRCSDKErrorSuccess, "consent:15:agree"},
    };
    PairPublic();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        publicSink.consents.clear();
        const size_t answersBefore = sim->PromptAnswers().size();
        sim->ShowConsent(c.wireType);
        ASSERT_TRUE(RunUntil([&] { return !publicSink.consents.empty(); }));
        ASSERT_EQ(publicSink.consents.size(), 1u);
        const KRCSDK::ConsentInfo &got = publicSink.consents.front();
        EXPECT_EQ(got.type, c.type);
        EXPECT_TRUE(got.isShow);
        EXPECT_EQ(got.disclaimer.title, c.title);
        EXPECT_EQ(got.disclaimer.positiveButtonText + "/" + got.disclaimer.negativeButtonText, c.buttons);
        EXPECT_EQ(reminder->ConfirmConsent(c.agree, c.type), c.result);
        if (*c.roomReceived) {
            ASSERT_TRUE(RunUntil([&] { return sim->PromptAnswers().size() > answersBefore; }));
            EXPECT_EQ(sim->PromptAnswers().back().ToString(), c.roomReceived);
        } else {
            RequestsBeforeMarker(*session, *sim, sim->OwnRequests().size()); // the answer would have come before it
            EXPECT_EQ(sim->PromptAnswers().size(), answersBefore);
        }
    }
    ExpectNoViolations();
}

TEST_F(PublicOverSession, ACombinedConsentIsHandedBackWithItsOwnValue) {
    PairPublic();
    const long long value = (1LL << 40) | 6;
    sim->ShowCombinedConsent(value);
    ASSERT_TRUE(RunUntil([&] { return !publicSink.combined.empty(); }));
    const KRCSDK::CombinedConsent &got = publicSink.combined.front();
    EXPECT_TRUE(got.isShow);
    EXPECT_EQ(got.consentType, value);
    // The room sent no button texts: the defaults stand in.
    EXPECT_EQ(got.disclaimer.positiveButtonText, "OK");
    EXPECT_EQ(got.disclaimer.negativeButtonText, "Leave Meeting");
    EXPECT_TRUE(got.disclaimer.privacyMessage.empty());
    EXPECT_EQ(reminder->ConfirmCombinedConsent(false, got.consentType), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sim->PromptAnswers().empty(); }));
    EXPECT_EQ(sim->PromptAnswers().back().ToString(), "combined:1099511627782:disagree");
    ExpectNoViolations();
}

// The archiving prompt takes the room's texts only when the meeting's disclaimer says something, and the meeting's
// learn-more link takes the place of the disclaimer's.
TEST_F(PublicOverSession, TheArchivingConsentTakesItsTextsAndLinkFromTheMeeting) {
    PairPublic();
    auto *helper = dynamic_cast<KRCSDK::CMeetingReminderHelper *>(reminder);
    ASSERT_NE(helper, nullptr);
    KRC::KRCMeetingContext *context = session->GetRawMeetingContext();
    ASSERT_NE(context, nullptr);
    struct Case {
        const char *name;
        const char *roomTitle, *roomLinkText, *roomLinkUrl; // of the meeting's archiving disclaimer
        const char *learnMore;
        const char *title, *linkText, *linkUrl; // as the application gets them
    };
    const std::vector<Case> cases = {
        {"a disclaimer with only a link says nothing", "", "", "https://room.example/a", "",
         "This Meeting Is Being Archived", "", ""},
        {"the learn-more link still comes", "", "", "https://room.example/a", "https://learn.example/b",
         "This Meeting Is Being Archived", "Learn More", "https://learn.example/b"},
        {"the room's texts and link", "Room title", "Room link", "https://room.example/a", "", "Room title",
         "Room link", "https://room.example/a"},
        {"the learn-more link replaces the room's", "Room title", "Room link", "https://room.example/a",
         "https://learn.example/b", "Room title", "Learn More", "https://learn.example/b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KRC::KRCMeetingInfo info = context->GetMeetingInfo();
        KRC::KRCDisclaimerPrivacy disclaimer;
        disclaimer.title = c.roomTitle;
        disclaimer.linkText = c.roomLinkText;
        disclaimer.linkUrl = c.roomLinkUrl;
        info.archivingDisclaimer = disclaimer;
        info.archiveLearnMoreUrl = c.learnMore;
        context->SetMeetingInfo(info);
        publicSink.consents.clear();
        KRC::KRCConsentNOT n;
        n.type = KRC::KRCConsentTypeBeingArchived;
        n.show = 1;
        helper->OnConsentNotification(n);
        ASSERT_EQ(publicSink.consents.size(), 1u);
        const KRCSDK::DisclaimerPrivacy &got = publicSink.consents.front().disclaimer;
        EXPECT_EQ(got.title, c.title);
        EXPECT_EQ(got.linkText, c.linkText);
        EXPECT_EQ(got.linkUrl, c.linkUrl);
        EXPECT_EQ(got.positiveButtonText + "/" + got.negativeButtonText, "Got It/Leave");
        EXPECT_EQ(got.privacyLinkText, "account owner");
    }
}

TEST_F(PublicOverSession, TheRecordingReminderCarriesItsPrivacySection) {
    PairPublic();
    sim->ShowRecordingConsent();
    ASSERT_TRUE(RunUntil([&] { return !publicSink.reminders.empty(); }));
    const KRCSDK::MeetingReminderContent &got = publicSink.reminders.front();
    EXPECT_EQ(got.type, KRCSDK::MeetingReminderTypeRecordingReminder);
    EXPECT_TRUE(got.isShow);
    EXPECT_EQ(got.disclaimer.title, "This meeting is being recorded");
    EXPECT_EQ(got.disclaimer.privacyLinkText, "account owner");
    EXPECT_NE(got.disclaimer.privacyMessage.find("The account owner can also watch this recording"), std::string::npos);
    // The answer reaches the room as its recording consent.
    EXPECT_EQ(reminder->ConfirmMeetingReminder(true, KRCSDK::MeetingReminderTypeRecordingReminder),
              KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return !sim->PromptAnswers().empty(); }));
    EXPECT_EQ(sim->PromptAnswers().back().ToString(), "recording:agree");
    ExpectNoViolations();
}

TEST_F(PublicOverSession, EveryRegistryHelperIsMadeOnce) {
    PairPublic();
    KRCSDK::IMeetingService &s = *service;
    const std::vector<std::pair<const char *, std::function<const void *()>>> getters = {
        {"third-party", [&] { return static_cast<const void *>(s.GetThirdPartyMeetingHelper()); }},
        {"reminder", [&] { return static_cast<const void *>(s.GetMeetingReminderHelper()); }},
        {"waiting room", [&] { return static_cast<const void *>(s.GetWaitingRoomHelper()); }},
        {"audio", [&] { return static_cast<const void *>(s.GetMeetingAudioHelper()); }},
        {"video", [&] { return static_cast<const void *>(s.GetMeetingVideoHelper()); }},
        {"share", [&] { return static_cast<const void *>(s.GetMeetingShareHelper()); }},
        {"recording", [&] { return static_cast<const void *>(s.GetRecordingHelper()); }},
        {"view layout", [&] { return static_cast<const void *>(s.GetMeetingViewLayoutHelper()); }},
        {"captions", [&] { return static_cast<const void *>(s.GetClosedCaptionHelper()); }},
        {"meeting control", [&] { return static_cast<const void *>(s.GetMeetingControlHelper()); }},
        {"participants", [&] { return static_cast<const void *>(s.GetParticipantHelper()); }},
        {"breakout", [&] { return static_cast<const void *>(s.GetBreakoutRoomHelper()); }},
        {"reactions", [&] { return static_cast<const void *>(s.GetMeetingReactionEmojiHelper()); }},
        {"chat", [&] { return static_cast<const void *>(s.GetMeetingChatHelper()); }},
        {"webinar", [&] { return static_cast<const void *>(s.GetMeetingWebinarHelper()); }},
        {"virtual background", [&] { return static_cast<const void *>(s.GetVirtualBackgroundHelper()); }},
        {"polling", [&] { return static_cast<const void *>(s.GetMeetingPollingHelper()); }},
        {"Q&A", [&] { return static_cast<const void *>(s.GetMeetingQAHelper()); }},
        {"webinar breakout", [&] { return static_cast<const void *>(s.GetWebinarBreakoutRoomHelper()); }},
        {"cloud whiteboard", [&] { return static_cast<const void *>(s.GetCloudWhiteboardHelper()); }},
        {"smart tag", [&] { return static_cast<const void *>(s.GetSmartTagHelper()); }},
        {"NDI", [&] { return static_cast<const void *>(s.GetNDIHelper()); }},
        {"meeting list", [&] { return static_cast<const void *>(s.GetMeetingListHelper()); }},
        {"camera control", [&] { return static_cast<const void *>(s.GetCameraControlHelper()); }},
    };
    for (const auto &[name, get] : getters) {
        SCOPED_TRACE(name);
        const void *first = get();
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(get(), first);
    }
    // The reminder helper made by the registry is a sink of the room's core reminder helper: one prompt reaches
    // the application once, although the service asked for the helper twice.
    sim->ShowConsent(3);
    ASSERT_TRUE(RunUntil([&] { return !publicSink.consents.empty(); }));
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_EQ(publicSink.consents.size(), 1u);
    EXPECT_EQ(publicSink.consents.front().disclaimer.privacyLinkText, "Privacy Policy");
}

TEST_F(PublicOverSession, MeetingControlsReachTheRoomOnlyWhenTheirChecksPass) {
    PairPublic();
    auto *control = service->GetMeetingControlHelper();
    ASSERT_NE(control, nullptr);
    struct Case {
        const char *name;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError expected;
        int event; // the meeting request the room receives; -1: none
        std::function<bool(const pb::MeetingRequestProto &)> flag;
    };
    const std::vector<Case> cases = {
        {"top banner shown", [&] { return control->ShowTopBanner(true); }, KRCSDK::KRCSDKErrorSuccess, 65,
         [](const auto &r) { return r.display_top_banner().show(); }},
        {"top banner hidden", [&] { return control->ShowTopBanner(false); }, KRCSDK::KRCSDKErrorSuccess, 65,
         [](const auto &r) { return !r.display_top_banner().show(); }},
        {"locking needs the host", [&] { return control->LockMeeting(true); }, KRCSDK::KRCSDKErrorNoPrivilege, -1,
         nullptr},
        {"hi-fi music where the meeting does not allow it", [&] { return control->EnableHiFiMusicMode(true); },
         KRCSDK::KRCSDKErrorNotSupported, -1, nullptr},
    };
    // The room's role is read from its meeting's participant list: here it is not the host.
    KRC::KRCParticipant *me = session->GetRawMeetingContext()->MeetingParticipantList->Myself();
    ASSERT_NE(me, nullptr) << "the snapshot's participants are in the list";
    me->isHost = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.expected);
        if (c.event < 0) {
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
            continue;
        }
        ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; }));
        const roomsim::Frame frame = sim->OwnRequests().back();
        ASSERT_TRUE(frame.IsMeetingRequest(c.event));
        EXPECT_TRUE(c.flag(frame.envelope.meeting_request()));
    }
    // As host the room may lock the meeting.
    me->isHost = 1;
    const size_t sent = sim->OwnRequests().size();
    EXPECT_EQ(control->LockMeeting(true), KRCSDK::KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > sent; }));
    EXPECT_TRUE(sim->OwnRequests().back().IsMeetingRequest(5));
    // The core helper itself checks nothing: a lock asked of it directly reaches the room.
    auto *core = dynamic_cast<KRC::IKRCMeetingControlHelper *>(session->GetServiceInterface("KRCMeetingControl"));
    ASSERT_NE(core, nullptr);
    const size_t before = sim->OwnRequests().size();
    EXPECT_EQ(core->LockMeeting(1), 1);
    ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; }));
    EXPECT_TRUE(sim->OwnRequests().back().IsMeetingRequest(5));
    EXPECT_TRUE(sim->OwnRequests().back().envelope.meeting_request().lock_meeting().lock());
}

// A room that hangs on a direct link (it hears and answers nothing, its link stays open) is given up by the session's
// silent-link watch; the application hears why, the room (0), just before the room's state becomes disconnected, as
// for a room that closes its link.
TEST_F(PublicOverSession, AHungRoomIsToldLostWithTheRoomAsTheReason) {
    Pmx::TestClock clock; // the watch follows this clock; the link keeps real time
    roomsim::RoomSimOptions options;
    options.roomId = kRoomId;
    ASSERT_TRUE(StartRoom(sim, options));
    session = std::make_unique<KRC::KRCKaloRoomsService>(kRoomId, 0);
    preSink = AttachSink(*session);
    SessionController::Current()->session = session.get();
    struct LossSink : KRCSDK::IPreMeetingServiceSink {
        std::vector<std::string> calls;
        void OnKRConnectionStateChanged(KRCSDK::ConnectionState s) override {
            calls.push_back("state " + std::to_string(s));
        }
        void RoDoruRoomShutdownOS(bool) override {}
        void OnKRConnectionLost(KRCSDK::ConnectionLostReason r) override {
            calls.push_back("lost " + std::to_string(r));
        }
    } loss;
    const std::shared_ptr<KRCSDK::CPreMeetingService> preMeeting = KRCSDK::CPreMeetingService::CreateHelper(kRoomId);
    ASSERT_NE(preMeeting, nullptr);
    preMeeting->RegisterSink(&loss);
    ASSERT_TRUE(ConnectOverTcp(*session, *sim, *preSink));
    ASSERT_EQ(loss.calls, (std::vector<std::string>{"state 0", "state 1"}));

    sim->Hang();
    clock.Advance(Pmx::TimeDelta::FromSeconds(9)); // quiet for 8 s: the probe goes out
    session->OnTimer();
    clock.Advance(Pmx::TimeDelta::FromSeconds(5)); // nothing for 5 s after it: the link is lost
    session->OnTimer();
    EXPECT_EQ(loss.calls, (std::vector<std::string>{"state 0", "state 1", "lost 0", "state 2"}));
    preMeeting->DeregisterSink(&loss);
}
