// The meeting service's helper registry: clean-ups reach the helpers in their fixed order (the chat helper first)
// and log each slot that is still empty; finished downloads are offered to three helpers. And the consent texts
// that depend on the room's own disclaimer.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloRoomsService.h"
#include "MeetingService.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"
#include "ServiceComponents/IClosedCaptionHelper.h"
#include "ServiceComponents/ICloudWhiteboardHelper.h"
#include "ServiceComponents/IMeetingAudioHelper.h"
#include "ServiceComponents/IMeetingChatHelper.h"
#include "ServiceComponents/IMeetingControlHelper.h"
#include "ServiceComponents/IMeetingPollingHelper.h"
#include "ServiceComponents/IMeetingQAHelper.h"
#include "ServiceComponents/IMeetingReactionEmojiHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "ServiceComponents/IMeetingWebinarHelper.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "ServiceComponents/IRecordingHelper.h"
#include "ServiceComponents/ISmartTagHelper.h"
#include "ServiceComponents/IThirdPartyMeetingHelper.h"
#include "ServiceComponents/IVirtualBackgroundHelper.h"
#include "ServiceComponents/IWaitingRoomHelper.h"
#include "ServiceComponents/IWebinarBreakoutRoomHelper.h"
#include "ServiceComponents/MeetingReminderHelper.h"

namespace meeting_service_registry_test {

using namespace KRCSDK;

namespace {

// Checks, through captured log lines and application sinks, how CMeetingService reaches the
// helpers that its getters make. The fixture creates a room app and casts its meeting service to
// the concrete class, on which the tests call clean-ups and download results directly. A getter
// fills its slot and the helper stays there, so the checks on empty slots have to run before any
// getter, and log.Clear() separates the phases. The last test takes another path: it hands consent
// notices to the reminder helper and reads the finished texts from a registered sink.
class MeetingServiceRegistry : public krctest::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        app = sdk->CreateRoomApp("room", &appSink);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // app and service without checking them again.
        ASSERT_NE(app, nullptr);
        controller->Room("room");
        // The clean-ups and OnDownloadingFinished are called on the concrete class, while the
        // getters are reached through IMeetingService.
        service = dynamic_cast<CMeetingService *>(app->GetMeetingService());
        ASSERT_NE(service, nullptr);
    }
    // The slot names or helper classes that a clean-up line names, in log order.
    std::vector<std::string> Visited(const std::string &method) const {
        std::vector<std::string> out;
        for (const auto &line : log.Lines()) {
            const std::string &t = line.text;
            // An empty slot is recognised by its failed call: "::CleanupMeetingData] Unsafe Call:
            // [m_pAudioHelper]" yields "empty m_pAudioHelper".
            const size_t unsafe = t.find("::" + method + "] Unsafe Call: [");
            if (unsafe != std::string::npos) {
                // The matched text has its only opening bracket at its end, so the search from
                // inside the match stops there, and the 1 steps past it to the first letter of the
                // slot name.
                const size_t from = t.find('[', unsafe + 3) + 1;
                out.push_back("empty " + t.substr(from, t.find(']', from) - from));
                continue;
            }
            // The trailing C is the first letter of a helper class name, so a line that goes on
            // with "tracking" after the method is not taken for a visit.
            const std::string tracked = "KRC_THIRDPARTY_SDK: " + method + " C";
            const size_t at = t.find(tracked);
            if (at != std::string::npos) {
                // Steps back by one, because the C that ended the search text belongs to the name.
                // If no blank follows, the name runs to the end of the line.
                const size_t from = at + tracked.size() - 1;
                out.push_back(t.substr(from, t.find(' ', from) - from));
            }
        }
        return out;
    }
    // Capturing starts when the fixture is constructed, so lines written during SetUp are included
    // until a test clears the log.
    logging::ScopedLogCapture log;
    ::KRCSDK::IKRCRoomAppAPI *app = nullptr;
    CMeetingService *service = nullptr;
    krctest::RecordingRoomAppSink appSink;
};

// Compared as a whole, so a missing, additional or swapped slot fails. The order is that of the
// visits: the chat helper leads and the cloud whiteboard helper ends the list.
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
    // Both clean-ups must walk the same slots. Neither method name contains the other, so a search
    // for one does not pick up the lines of the other.
    for (const char *method : {"CleanupMeetingData", "CleanupPreMeetingData"}) {
        SCOPED_TRACE(method);
        // Removes the lines of the previous pass; Visited reads the whole log.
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
    // The getters are called for their effect of filling the slots, and not in visiting order: the
    // whiteboard helper, last in kEmptyOrder, is made before the chat helper, which is first
    // there. The first three fill slots that kEmptyOrder does not list.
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
        // The level goes in front of the text, so that one comparison covers severity and wording,
        // down to the blank that ends the line. Lines about failed calls are left out, since they
        // name the method too.
        std::vector<std::string> out;
        for (const auto &line : log.Lines())
            if (line.text.find(method) != std::string::npos && line.text.find("Unsafe Call") == std::string::npos)
                out.push_back(std::to_string(line.level) + " " + line.text);
        return out;
    };
    // Drops what was logged while the helpers were being made, so that only the clean-up is
    // measured.
    log.Clear();
    service->CleanupMeetingData();
    EXPECT_EQ(cleanupLines("CleanupMeetingData"),
              std::vector<std::string>(3, "2 KRC_THIRDPARTY_SDK: CleanupMeetingData tracking "))
        << "the service's line, then the chat helper's, then the polling helper's";
    EXPECT_TRUE(log.Contains("CleanUp")); // the meeting's external ids go
    // The helpers stay: the getters answer with the same objects after the clean-ups.
    const void *chat = s.GetMeetingChatHelper();
    // The chat pointer was read just before this, so the comparison at the end spans the
    // pre-meeting clean-up.
    log.Clear();
    service->CleanupPreMeetingData();
    EXPECT_EQ(cleanupLines("CleanupPreMeetingData"),
              std::vector<std::string>(2, "2 KRC_THIRDPARTY_SDK: CleanupPreMeetingData tracking "))
        << "the service's line, then the meeting-list helper's";
    EXPECT_EQ(static_cast<const void *>(s.GetMeetingChatHelper()), chat);
}

namespace {
// Registers one sink of the helper's kind twice and deregisters it twice: one refused registration, one unknown
// sink.
template <typename Sink, typename Helper> void RegisterAndDeregisterTwice(Helper *helper) {
    // A failed ASSERT returns from this function only; the test that called it goes on with its
    // next row.
    ASSERT_NE(helper, nullptr);
    // Deriving without adding anything works only for sink kinds whose callbacks have default
    // bodies; a kind with pure virtual ones needs a type such as ReminderSink as the template
    // argument.
    struct Quiet : Sink {
    } sink;
    helper->RegisterSink(&sink);
    // The repeat is the call that gets refused. It must not store the sink a second time, or the
    // second removal below would still find one and log nothing.
    helper->RegisterSink(&sink);
    helper->DeregisterSink(&sink);
    // Produces the line about an unknown sink. The sink is local, so it also has to be out of the
    // helper's list by the time this function returns.
    helper->DeregisterSink(&sink);
}

// A sink of a kind whose every callback the application must give.
struct ReminderSink : IMeetingReminderHelperSink {
    void OnMeetingReminderNotification(const MeetingReminderContent &) override {}
    void OnCustomizedReminderNotification(const CustomizedMeetingReminderContent &) override {}
    void OnCombinedConsentNotification(const CombinedConsent &) override {}
    void OnConsentNotification(const ConsentInfo &) override {}
    void OnPrivacyAlertNotification(PrivacyAlertAction, PrivacyAlertType, const DisclaimerPrivacy &) override {}
};
} // namespace

// The helpers' own level-4 lines when they are made with no core helper to register with, and for a sink given
// twice or never given: each closes them with a blank or ends them with the text, as the rest of its lines do.
TEST_F(MeetingServiceRegistry, EachHelpersSinkAndRegistrationLinesEndAsItsOwnLinesDo) {
    IMeetingService &s = *service;
    struct Case {
        const char *cls;         // the name in the sink lines' brackets ("" for none)
        const char *coreName;    // the core helper it fails to register with ("" when it registers with none)
        bool closed;             // sink lines closed with a blank
        bool registrationClosed; // the line of a core helper it could not register with closed with a blank
        // make runs first, because the first getter call creates the helper and logs its failed
        // registration. sinks asks the same getter again and works on the helper already made.
        std::function<void()> make, sinks;
    };
    // An empty class name means sink lines without a bracketed prefix, and an empty core name
    // means no registration line at all. The two blank flags are separate because they can differ:
    // CThirdPartyMeetingHelper ends its sink lines with the text but its registration line with a
    // blank.
    const std::vector<Case> cases = {
        {"CMeetingAudioHelper", "GetKRCAudioHelper()", true, true, [&] { s.GetMeetingAudioHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingAudioHelperSink>(s.GetMeetingAudioHelper()); }},
        {"CMeetingShareHelper", "GetKRCShareHelper()", true, true, [&] { s.GetMeetingShareHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingShareHelperSink>(s.GetMeetingShareHelper()); }},
        {"CMeetingViewLayoutHelper", "GetKRCViewLayoutHelper()", true, true, [&] { s.GetMeetingViewLayoutHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingViewLayoutHelperSink>(s.GetMeetingViewLayoutHelper()); }},
        {"CMeetingChatHelper", "GetKRCMeetingChatService()", true, true, [&] { s.GetMeetingChatHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingChatHelperSink>(s.GetMeetingChatHelper()); }},
        {"CParticipantHelper", "GetKRCParticipantHelper()", false, false, [&] { s.GetParticipantHelper(); },
         [&] { RegisterAndDeregisterTwice<IParticipantHelperSink>(s.GetParticipantHelper()); }},
        {"CSmartTagHelper", "GetKRCSmartTagHelper()", true, true, [&] { s.GetSmartTagHelper(); },
         [&] { RegisterAndDeregisterTwice<ISmartTagHelperSink>(s.GetSmartTagHelper()); }},
        {"CWaitingRoomHelper", "GetKRCWaitingRoomHelper()", true, true, [&] { s.GetWaitingRoomHelper(); },
         [&] { RegisterAndDeregisterTwice<IWaitingRoomHelperSink>(s.GetWaitingRoomHelper()); }},
        {"CMeetingReactionEmojiHelper", "", true, true, [&] { s.GetMeetingReactionEmojiHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingReactionEmojiHelperSink>(s.GetMeetingReactionEmojiHelper()); }},
        {"CMeetingControlHelper", "GetKRCMeetingControlHelper()", true, true, [&] { s.GetMeetingControlHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingControlHelperSink>(s.GetMeetingControlHelper()); }},
        {"CThirdPartyMeetingHelper", "GetKRCInviteHelper()", false, true, [&] { s.GetThirdPartyMeetingHelper(); },
         [&] { RegisterAndDeregisterTwice<IThirdPartyMeetingHelperSink>(s.GetThirdPartyMeetingHelper()); }},
        {"", "GetKRCWebinarBOHelper()", true, true, [&] { s.GetWebinarBreakoutRoomHelper(); },
         [&] { RegisterAndDeregisterTwice<IWebinarBreakoutRoomHelperSink>(s.GetWebinarBreakoutRoomHelper()); }},
        {"CMeetingVideoHelper", "GetKRCVideoHelper()", false, false, [&] { s.GetMeetingVideoHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingVideoHelperSink>(s.GetMeetingVideoHelper()); }},
        {"CClosedCaptionHelper", "GetKRCClosedCaptionHelper()", false, false, [&] { s.GetClosedCaptionHelper(); },
         [&] { RegisterAndDeregisterTwice<IClosedCaptionHelperSink>(s.GetClosedCaptionHelper()); }},
        {"CVirtualBackgroundHelper", "GetKRCVirtualBackgroundHelper()", false, false,
         [&] { s.GetVirtualBackgroundHelper(); },
         [&] { RegisterAndDeregisterTwice<IVirtualBackgroundHelperSink>(s.GetVirtualBackgroundHelper()); }},
        {"CCloudWhiteboardHelper", "GetKRCWhiteboardHelper()", false, false, [&] { s.GetCloudWhiteboardHelper(); },
         [&] { RegisterAndDeregisterTwice<ICloudWhiteboardHelperSink>(s.GetCloudWhiteboardHelper()); }},
        {"CRecordingHelper", "GetKRCRecordingHelper()", false, false, [&] { s.GetRecordingHelper(); },
         [&] { RegisterAndDeregisterTwice<IRecordingHelperSink>(s.GetRecordingHelper()); }},
        {"CMeetingPollingHelper", "GetKRCPollingHelper()", false, false, [&] { s.GetMeetingPollingHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingPollingHelperSink>(s.GetMeetingPollingHelper()); }},
        {"CMeetingQAHelper", "GetKRCQAHelper()", false, false, [&] { s.GetMeetingQAHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingQAHelperSink>(s.GetMeetingQAHelper()); }},
        {"CMeetingWebinarHelper", "GetKRCWebinarHelper()", true, true, [&] { s.GetMeetingWebinarHelper(); },
         [&] { RegisterAndDeregisterTwice<IMeetingWebinarHelperSink>(s.GetMeetingWebinarHelper()); }},
        {"CMeetingReminderHelper", "GetKRCMeetingReminderHelper()", false, false, [&] { s.GetMeetingReminderHelper(); },
         [&] { RegisterAndDeregisterTwice<ReminderSink>(s.GetMeetingReminderHelper()); }},
    };
    const auto levelFour = [&](const std::string &fragment) {
        std::vector<std::string> out;
        for (const auto &line : log.Lines())
            if (line.level == 4 && line.text.find(fragment) != std::string::npos) out.push_back(line.text);
        return out;
    };
    for (const Case &c : cases) {
        // The webinar breakout row has no class name, so its core helper's name identifies it in
        // failure output.
        SCOPED_TRACE(c.cls[0] ? c.cls : c.coreName);
        const std::string end = c.closed ? " " : "";
        // Without this, registration lines from earlier rows would be taken for this helper's own.
        log.Clear();
        c.make();
        const std::vector<std::string> registration = levelFour("](expired) call AddSink(GetSharedPtr())");
        // Ties the two together in both directions: a row that names a core helper must give a
        // line, and a row that names none must not.
        EXPECT_EQ(registration.empty(), !c.coreName[0]);
        // The expectation above does not stop the test, so the first line is read only when there
        // is one.
        if (c.coreName[0] && !registration.empty()) {
            EXPECT_NE(registration[0].find(std::string("::Initialize] Unsafe Call:[ ") + c.coreName + "](expired)"),
                      std::string::npos)
                << registration[0];
        }
        for (const std::string &line : registration) {
            const std::string tail = "AddSink(GetSharedPtr())" + std::string(c.registrationClosed ? " " : "");
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // check.
            EXPECT_EQ(line.rfind("KRCSDK: [", 0), 0u) << line;
            // Cuts off as many characters as the expected tail has and compares them, so a missing
            // blank and a surplus one both fail. The min keeps the subtraction from wrapping round
            // when the line is shorter than the tail.
            EXPECT_EQ(line.substr(line.size() - std::min(line.size(), tail.size())), tail) << line;
        }
        // Needed before the sink calls: the failed-registration lines are level 4 too and contain
        // "AddSink", so the search for "Sink" below would pick them up.
        log.Clear();
        c.sinks();
        // For the audio helper the first line reads "KRC_THIRDPARTY_SDK: AddSink
        // [CMeetingAudioHelper::AddSink] The callback has been registered!" and a blank; without a
        // class name the bracketed part drops out.
        const std::string bracket = c.cls[0] ? std::string("[") + c.cls + "::" : std::string();
        // Four calls must give exactly these two lines, so the first registration and the first
        // removal log nothing at this level.
        EXPECT_EQ(levelFour("Sink"),
                  (std::vector<std::string>{
                      "KRC_THIRDPARTY_SDK: AddSink " + bracket + (c.cls[0] ? "AddSink] " : "") +
                          "The callback has been registered!" + end,
                      "KRC_THIRDPARTY_SDK: RemoveSink " + bracket + (c.cls[0] ? "RemoveSink] " : "") +
                          "Failed to find the specified callback!" + end,
                  }));
    }
}

TEST_F(MeetingServiceRegistry, AFinishedDownloadIsOfferedToTheParticipantPollingAndBackgroundHelpers) {
    // No getter has run yet, so the three slots are empty. An empty slot is logged and does not
    // end the round: this one call gives a line for each of the three helpers.
    service->OnDownloadingFinished("req-1", "/tmp/file", 0);
    EXPECT_EQ(log.Count("] Unsafe Call: [m_pParticipantHelper](nullptr) call "
                        "OnDownloadingFinished(requestID, localFilePath, result)"),
              1u);
    EXPECT_EQ(log.Count("] Unsafe Call: [m_pMeetingPollingHelper](nullptr)"), 1u);
    EXPECT_EQ(log.Count("] Unsafe Call: [m_pVirtualBackgroundHelper](nullptr)"), 1u);
    // Fills the three slots, so that the second download reaches real helpers.
    service->GetParticipantHelper();
    service->GetMeetingPollingHelper();
    service->GetVirtualBackgroundHelper();
    // Making these helpers logs "Unsafe Call" lines of its own, for the core helpers they cannot
    // register with, and those would fail the next check.
    log.Clear();
    service->OnDownloadingFinished("req-2", "/tmp/file", 0);
    EXPECT_FALSE(log.Contains("Unsafe Call"));
    // Each helper passes over a download that is not its own without a word.
    EXPECT_EQ(log.Count("OnDownloadingFinished C"), 0u);
    // No helper here has asked for a download, so none may claim "req-2" as its own.
    EXPECT_FALSE(log.Contains("found my requestID"));
}

namespace {
class ConsentSink : public IMeetingReminderHelperSink {
public:
    // Keeps copies in order of arrival, so a consent can be examined after the callback has
    // returned.
    std::vector<ConsentInfo> consents;
    void OnMeetingReminderNotification(const MeetingReminderContent &) override {}
    void OnCustomizedReminderNotification(const CustomizedMeetingReminderContent &) override {}
    void OnCombinedConsentNotification(const CombinedConsent &) override {}
    void OnConsentNotification(const ConsentInfo &c) override { consents.push_back(c); }
    void OnPrivacyAlertNotification(PrivacyAlertAction, PrivacyAlertType, const DisclaimerPrivacy &) override {}
};
} // namespace

TEST_F(MeetingServiceRegistry, ConsentTextsTakeTheRoomsOwnWhereTheyMay) {
    // The notice is handed in through OnConsentNotification on the concrete class, hence the cast
    // from what the getter returns.
    auto *helper = dynamic_cast<CMeetingReminderHelper *>(service->GetMeetingReminderHelper());
    ASSERT_NE(helper, nullptr);
    ConsentSink sink;
    helper->RegisterSink(&sink);
    struct Case {
        const char *name;
        KRC::KRCConsentType type;
        int show;
        // An empty string stands for a room that gives no text of its own for that part of the
        // disclaimer.
        const char *roomTitle, *roomDescription, *roomButton;
        bool delivered;
        // A null description means that the default text is not checked in that row. The other
        // three are compared in each delivered row, where "" demands an empty text.
        const char *title, *description, *section, *positive;
        bool isShow;
    };
    // The room's texts are applied part by part. "Room title" alone replaces the panelist title
    // and leaves the button "Join as Panelist", while "Room text" alone replaces the description
    // and leaves the default title. In the assistant query the room's description goes to the
    // section instead, and the title stays "Veritor is on".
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
        // Consents from the previous row would otherwise be counted with this one, and a dropped
        // type could not show an empty list.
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
        // For a show value of 2 this is " isShowing:2", and the builder's line has to end with it.
        const std::string shown = " isShowing:" + std::to_string(c.show);
        // The log is not cleared between rows, so the search runs from the newest line backwards;
        // from the front it could stop at an earlier row's line with the same show value.
        const auto said = std::find_if(lines.rbegin(), lines.rend(), [&](const auto &l) {
            // The length is tested first, because compare throws when the start position, wrapped
            // round by the subtraction, lies beyond the end of the text.
            return l.text.size() >= shown.size() &&
                   l.text.compare(l.text.size() - shown.size(), shown.size(), shown) == 0 &&
                   l.text.find("KRC_THIRDPARTY_SDK: HandleConsent") != std::string::npos;
        });
        // Fatal, because the iterator is dereferenced next and the end position must not be.
        ASSERT_NE(said, lines.rend()) << "the builder's line ends with its show value";
        EXPECT_EQ(said->level, 2);
        const ConsentInfo &got = sink.consents.front();
        // A show value of 1 arrives as true and 2 as false, so a withdrawal is still delivered,
        // with its texts, and differs in this flag.
        EXPECT_EQ(got.isShow, c.isShow);
        EXPECT_EQ(got.disclaimer.title, c.title);
        // Skips the rows with a null description; comparing a string with a null character pointer
        // is undefined.
        if (c.description) {
            EXPECT_EQ(got.disclaimer.description, c.description);
        }
        EXPECT_EQ(got.disclaimer.section, c.section);
        EXPECT_EQ(got.disclaimer.positiveButtonText, c.positive);
    }
    // The sink is local while the helper stays with the service, so the helper must let go of its
    // address before the test body ends.
    helper->DeregisterSink(&sink);
}

} // namespace meeting_service_registry_test
