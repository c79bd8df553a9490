// The public meeting service's start, join and leave operations: each passes the precondition frame
// and its own checks before the core meeting helper is asked, and a refused call asks nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IMeetingService.h"
#include "KaloRoomsService.h"
#include "PreMeetingService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"

using namespace KRCSDK;

namespace {

class MeetingServiceTest : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        app = sdk->CreateRoomApp("room", &appSink);
        ASSERT_NE(app, nullptr);
        service = app->GetMeetingService();
        ASSERT_NE(service, nullptr);
        room = &controller->Room("room");
    }
    void SetInMeeting(bool in) {
        room->preMeetingContext->SetMeetingStatus(in ? KRC::KRCMeetingStatusInMeeting
                                                     : KRC::KRCMeetingStatusNotInMeeting);
        room->meeting->sessionType = in ? KRC::KRCConfSessionTypeNormal : KRC::KRCConfSessionTypeNotInMeeting;
    }
    KRCSDK::IKRCRoomAppAPI *app = nullptr;
    IMeetingService *service = nullptr;
    krctest::RecordingRoomAppSink appSink;
    krctest::FakeRoom *room = nullptr;
};

struct Case {
    const char *name;
    bool inMeeting;
    std::function<KRCSDKError(IMeetingService &)> call;
    KRCSDKError expected;
    const char *coreCall; // empty: the core is not asked
};

} // namespace

TEST_F(MeetingServiceTest, OperationsAskTheCoreOnlyWhenEveryCheckPasses) {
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
        {"join an unknown contact", false, [](auto &s) { return s.JoinMeetingWithContactID("no-such-contact", false); },
         KRCSDKErrorInvalidParameter, ""},
        {"leave", true, [](auto &s) { return s.ExitMeeting(ExitMeetingCmdLeave); }, KRCSDKErrorSuccess, "exit 0"},
        {"end for all", true, [](auto &s) { return s.ExitMeeting(ExitMeetingCmdEnd); }, KRCSDKErrorSuccess, "exit 1"},
        {"leave with an unknown command", true, [](auto &s) { return s.ExitMeeting(static_cast<ExitMeetingCmd>(2)); },
         KRCSDKErrorInvalidParameter, ""},
        {"leave outside a meeting", false, [](auto &s) { return s.ExitMeeting(ExitMeetingCmdLeave); },
         KRCSDKErrorNotInMeeting, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetInMeeting(c.inMeeting);
        room->meeting->calls.clear();
        EXPECT_EQ(c.call(*service), c.expected);
        EXPECT_EQ(room->meeting->calls,
                  *c.coreCall ? std::vector<std::string>{c.coreCall} : std::vector<std::string>{});
    }
}

TEST_F(MeetingServiceTest, JoinsAContactByTheIdTheApplicationWasGiven) {
    auto *preMeeting = dynamic_cast<CPreMeetingService *>(app->GetPreMeetingService());
    ASSERT_NE(preMeeting, nullptr);
    const std::string external = preMeeting->GetExternalIDMap().Add("contact-jid@example.invalid");
    ASSERT_FALSE(external.empty());
    SetInMeeting(false);
    EXPECT_EQ(service->JoinMeetingWithContactID(external, true), KRCSDKErrorSuccess);
    EXPECT_EQ(room->meeting->calls, std::vector<std::string>{"jid contact-jid@example.invalid 1"});
}

TEST_F(MeetingServiceTest, ACoreThatDoesNotSendIsAFailureAndStatusFollowsTheRoom) {
    SetInMeeting(false);
    room->meeting->sent = 0;
    EXPECT_EQ(service->JoinMeeting("123456789", false), KRCSDKErrorFailed);
    MeetingStatus status = MeetingStatusInMeeting;
    EXPECT_EQ(service->GetMeetingStatus(status), KRCSDKErrorSuccess);
    EXPECT_EQ(status, MeetingStatusNotInMeeting);
    room->preMeetingContext->SetMeetingStatus(KRC::KRCMeetingStatusConnectingMeeting);
    EXPECT_EQ(service->GetMeetingStatus(status), KRCSDKErrorSuccess);
    EXPECT_EQ(status, MeetingStatusConnectingMeeting);
}
