// The meeting service's helper registry: clean-ups reach the helpers in their fixed order (the chat helper first)
// and log each slot that is still empty; finished downloads are offered to three helpers. And the consent texts
// that depend on the room's own disclaimer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloRoomsService.h"
#include "MeetingService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"
#include "ServiceComponents/MeetingReminderHelper.h"

namespace meeting_service_registry_test {

using namespace KRCSDK;

namespace {

class MeetingServiceRegistry : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        app = sdk->CreateRoomApp("room", &appSink);
        ASSERT_NE(app, nullptr);
        controller->Room("room");
        service = dynamic_cast<CMeetingService *>(app->GetMeetingService());
        ASSERT_NE(service, nullptr);
    }
    // The slot names or helper classes that a clean-up line names, in log order.
    std::vector<std::string> Visited(const std::string &method) const {
        std::vector<std::string> out;
        for (const auto &line : log.Lines()) {
            const std::string &t = line.text;
            const size_t unsafe = t.find("::" + method + "] Unsafe Call: [");
            if (unsafe != std::string::npos) {
                const size_t from = t.find('[', unsafe + 3) + 1;
                out.push_back("empty " + t.substr(from, t.find(']', from) - from));
                continue;
            }
            const std::string tracked = "KRC_THIRDPARTY_SDK: " + method + " C";
            const size_t at = t.find(tracked);
            if (at != std::string::npos) {
                const size_t from = at + tracked.size() - 1;
                out.push_back(t.substr(from, t.find(' ', from) - from));
            }
        }
        return out;
    }
    logging::ScopedLogCapture log;
    ::KRCSDK::IKRCRoomAppAPI *app = nullptr;
    CMeetingService *service = nullptr;
    krctest::RecordingRoomAppSink appSink;
};

const std::vector<std::string> kEmptyOrder = {
    "empty m_pMeetingChatHelper",
    "empty m_pAudioHelper",
    "empty m_pVideoHelper",
    "empty m_pShareHelper",
    "empty m_pMeetingListHelper",
    "empty m_pMeetingReminderHelper",
    "empty m_pThirdPartyMeetingHelper",
    "empty m_pWaitingRoomHelper",
    "empty m_pMeetingViewLayoutHelper",
    "empty m_pCameraControlHelper",
    "empty m_pClosedCaptionHelper",
    "empty m_pMeetingControlHelper",
    "empty m_pParticipantHelper",
    "empty m_pRecordingHelper",
    "empty m_pBreakoutRoomHelper",
    "empty m_pMeetingPollingHelper",
    "empty m_pMeetingReactionEmojiHelper",
    "empty m_pNDIHelper",
    "empty m_pWebinarHelper",
    "empty m_pVirtualBackgroundHelper",
    "empty m_pCloudWhiteboardHelper",
};

} // namespace

TEST_F(MeetingServiceRegistry, CleanUpsVisitTheChatHelperFirstThenTheSlotsInOrder) {
    for (const char *method : {"CleanupMeetingData", "CleanupPreMeetingData"}) {
        SCOPED_TRACE(method);
        log.Clear();
        if (std::string(method) == "CleanupMeetingData")
            service->CleanupMeetingData();
        else
            service->CleanupPreMeetingData();
        EXPECT_EQ(Visited(method), kEmptyOrder);
    }

    // Every helper made: the clean-ups reach them in the same order; the question-and-answer, smart-tag and
    // webinar-breakout helpers are never visited.
    IMeetingService &s = *service;
    s.GetSmartTagHelper();
    s.GetMeetingQAHelper();
    s.GetWebinarBreakoutRoomHelper();
    s.GetCloudWhiteboardHelper();
    s.GetVirtualBackgroundHelper();
    s.GetMeetingWebinarHelper();
    s.GetMeetingReactionEmojiHelper();
    s.GetMeetingPollingHelper();
    s.GetBreakoutRoomHelper();
    s.GetRecordingHelper();
    s.GetParticipantHelper();
    s.GetMeetingControlHelper();
    s.GetClosedCaptionHelper();
    s.GetMeetingViewLayoutHelper();
    s.GetWaitingRoomHelper();
    s.GetThirdPartyMeetingHelper();
    s.GetMeetingReminderHelper();
    s.GetMeetingShareHelper();
    s.GetMeetingVideoHelper();
    s.GetMeetingAudioHelper();
    s.GetMeetingChatHelper();
    s.GetNDIHelper();
    s.GetMeetingListHelper();
    s.GetCameraControlHelper();
    // Every clean-up line, whole, in the order written. Of the helpers only the chat and polling helpers write one
    // when a meeting ends, and the meeting-list helper when the room's pre-meeting data goes, each without a class
    // name; the others keep nothing between meetings or clear what they keep silently.
    const auto cleanupLines = [&](const std::string &method) {
        std::vector<std::string> out;
        for (const auto &line : log.Lines())
            if (line.text.find(method) != std::string::npos && line.text.find("Unsafe Call") == std::string::npos)
                out.push_back(std::to_string(line.level) + " " + line.text);
        return out;
    };
    log.Clear();
    service->CleanupMeetingData();
    EXPECT_EQ(cleanupLines("CleanupMeetingData"),
              std::vector<std::string>(3, "2 KRC_THIRDPARTY_SDK: CleanupMeetingData tracking "))
        << "the service's line, then the chat helper's, then the polling helper's";
    EXPECT_TRUE(log.Contains("CleanUp")); // the meeting's external ids go
    // The helpers stay: the getters answer with the same objects after the clean-ups.
    const void *chat = s.GetMeetingChatHelper();
    log.Clear();
    service->CleanupPreMeetingData();
    EXPECT_EQ(cleanupLines("CleanupPreMeetingData"),
              std::vector<std::string>(2, "2 KRC_THIRDPARTY_SDK: CleanupPreMeetingData tracking "))
        << "the service's line, then the meeting-list helper's";
    EXPECT_EQ(static_cast<const void *>(s.GetMeetingChatHelper()), chat);
}

TEST_F(MeetingServiceRegistry, AFinishedDownloadIsOfferedToTheParticipantPollingAndBackgroundHelpers) {
    service->OnDownloadingFinished("req-1", "/tmp/file", 0);
    EXPECT_EQ(log.Count("] Unsafe Call: [m_pParticipantHelper](nullptr) call "
                        "OnDownloadingFinished(requestID, localFilePath, result)"),
              1u);
    EXPECT_EQ(log.Count("] Unsafe Call: [m_pMeetingPollingHelper](nullptr)"), 1u);
    EXPECT_EQ(log.Count("] Unsafe Call: [m_pVirtualBackgroundHelper](nullptr)"), 1u);
    service->GetParticipantHelper();
    service->GetMeetingPollingHelper();
    service->GetVirtualBackgroundHelper();
    log.Clear();
    service->OnDownloadingFinished("req-2", "/tmp/file", 0);
    EXPECT_FALSE(log.Contains("Unsafe Call"));
    // Each helper passes over a download that is not its own without a word.
    EXPECT_EQ(log.Count("OnDownloadingFinished C"), 0u);
    EXPECT_FALSE(log.Contains("found my requestID"));
}

namespace {
class ConsentSink : public IMeetingReminderHelperSink {
public:
    std::vector<ConsentInfo> consents;
    void OnMeetingReminderNotification(const MeetingReminderContent &) override {}
    void OnCustomizedReminderNotification(const CustomizedMeetingReminderContent &) override {}
    void OnCombinedConsentNotification(const CombinedConsent &) override {}
    void OnConsentNotification(const ConsentInfo &c) override { consents.push_back(c); }
    void OnPrivacyAlertNotification(PrivacyAlertAction, PrivacyAlertType, const DisclaimerPrivacy &) override {}
};
} // namespace

TEST_F(MeetingServiceRegistry, ConsentTextsTakeTheRoomsOwnWhereTheyMay) {
    auto *helper = dynamic_cast<CMeetingReminderHelper *>(service->GetMeetingReminderHelper());
    ASSERT_NE(helper, nullptr);
    ConsentSink sink;
    helper->RegisterSink(&sink);
    struct Case {
        const char *name;
        KRC::KRCConsentType type;
        int show;
        const char *roomTitle, *roomDescription, *roomButton;
        bool delivered;
        const char *title, *description, *section, *positive;
        bool isShow;
    };
    const std::vector<Case> cases = {
        {"panelist: an empty room title keeps the default", KRC::KRCConsentTypeBeingPromotedToPanelist, 1, "",
         "Room text", "", true, "The Host Would Like to Promote You to Be a Panelist", "Room text", "",
         "Join as Panelist", true},
        {"panelist: the room's title", KRC::KRCConsentTypeBeingPromotedToPanelist, 1, "Room title", "", "", true,
         "Room title", nullptr, "", "Join as Panelist", true},
        {"assistant query: the room's description goes to the section", KRC::KRCConsentTypeMeetingQuery, 1, "",
         "Room words", "", true, "Veritor is on", nullptr, "Room words", "Got It", true},
        {"Veritor without room texts has no buttons", KRC::KRCConsentTypeVeritor, 1, "", "", "", true,
         "This meeting is being transcribed for Veritor", "", "", "", true},
        {"Veritor with the room's button", KRC::KRCConsentTypeVeritor, 1, "", "Body", "Fine", true,
         "This meeting is being transcribed for Veritor", "Body", "", "Fine", true},
        {"a show value of 2 withdraws with the full texts", KRC::KRCConsentTypeBeingLiveStreamed, 2, "", "", "", true,
         "This Meeting Is Being Livestreamed", nullptr, "", "Got It", false},
        {"HDMI carries only its title", KRC::KRCConsentTypeHDMIConnected, 1, "", "", "", true, "HDMI Is Connected", "",
         "", "", true},
        // Without the room's core reminder helper there is no archiving disclaimer or link to build from.
        {"archiving without the core reminder helper", KRC::KRCConsentTypeBeingArchived, 1, "", "", "", false, "", "",
         "", "", false},
        {"types 12 and 13 are dropped", KRC::KRCConsentTypeSimuliveWebinar, 1, "", "", "", false, "", "", "", "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sink.consents.clear();
        KRC::KRCConsentNOT n;
        n.type = c.type;
        n.show = c.show;
        n.disclaimer.title = c.roomTitle;
        n.disclaimer.description = c.roomDescription;
        n.disclaimer.positiveButtonText = c.roomButton;
        helper->OnConsentNotification(n);
        ASSERT_EQ(sink.consents.size(), c.delivered ? 1u : 0u);
        if (!c.delivered) continue;
        const auto lines = log.Lines();
        const std::string shown = " isShowing:" + std::to_string(c.show);
        const auto said = std::find_if(lines.rbegin(), lines.rend(), [&](const auto &l) {
            return l.text.size() >= shown.size() &&
                   l.text.compare(l.text.size() - shown.size(), shown.size(), shown) == 0 &&
                   l.text.find("KRC_THIRDPARTY_SDK: HandleConsent") != std::string::npos;
        });
        ASSERT_NE(said, lines.rend()) << "the builder's line ends with its show value";
        EXPECT_EQ(said->level, 2);
        const ConsentInfo &got = sink.consents.front();
        EXPECT_EQ(got.isShow, c.isShow);
        EXPECT_EQ(got.disclaimer.title, c.title);
        if (c.description) {
            EXPECT_EQ(got.disclaimer.description, c.description);
        }
        EXPECT_EQ(got.disclaimer.section, c.section);
        EXPECT_EQ(got.disclaimer.positiveButtonText, c.positive);
    }
    helper->DeregisterSink(&sink);
}

} // namespace meeting_service_registry_test
