// The public view-layout helper of a room in a meeting with the simulated room: every report of the room's layout
// state reaches the application's sink; each operation is refused until the room's reported state allows it, refused
// with "no change" for the state the room is already in, and otherwise reaches the room, whose notice comes back.
// The room's spotlight is played the same way through the public video helper.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DataUtil/StatusRecords.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCParticipantHelper.h"
#include "KRService/KRCParticipantList.h"
#include "PublicOverSession.h"
#include "RoomShareModel.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"

namespace meetingtest {
namespace view_layout_over_session_test {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using namespace KRCSDK;

struct LayoutSink : IMeetingViewLayoutHelperSink, sessiontest::CallRecorder {
    static std::string N(int32_t v) { return std::to_string(v); }
    void OnUpdateWallviewStyleNotification(const UpdateWallviewNot &n) override {
        Add("wall:" + N(n.thumbInfo.position) + ":" + N(n.thumbInfo.size));
    }
    void OnUpdateVideoThumbInfo(const VideoThumbInfo &t) override { Add("thumb:" + N(t.position) + ":" + N(t.size)); }
    void OnUpdateVideoPageStatusNotification(const VideoPageStatus &p) override {
        Add("page:" + B(p.isInFirstPage) + ":" + N(p.canTurnOnVideo));
    }
    void OnUpdateIsAudioParticipantsShowedNotification(bool shown) override { Add("audioShown:" + B(shown)); }
    void OnUpdateShowUpTo49PerPageInGallery(bool on) override { Add("49:" + B(on)); }
    void OnAutoSwitchSpeakerNotification(bool supported, bool on) override {
        Add("autoSwitch:" + B(supported) + ":" + B(on));
    }
    void OnVideoOrderNotification(const VideoOrderInfo &o) override {
        Add("order:" + N(o.videoOrderType) + ":" + B(o.hasSavedOrder) + ":" + B(o.isFollowHostOrder) + ":" +
            B(o.isSavedOrderEnabled));
    }
    void OnDynamicLayoutOptionNotification(DynamicLayoutType t) override { Add("dynamic:" + N(t)); }
    void OnConfidenceMonitorNotification(const ConfidenceMonitorInfo &c) override {
        Add("confidence:" + N(c.layoutType) + ":" + B(c.isSharedContentAvailable));
    }
    void OnChangeAttendeeViewNotification(AttendeeViewLayoutType t) override { Add("attendee:" + N(t)); }
    void OnAttendeeViewLayoutEnableShareContentOnlyNotification(bool supported, bool on) override {
        Add("attendeeShareOnly:" + B(supported) + ":" + B(on));
    }
    void OnScreenLayoutStatusNotification(const ScreenLayoutStatus &s) override {
        Add("screens:" + (s.layouts.empty() ? std::string("-") : N(s.layouts.front().layout)) + ":" +
            B(s.isInShareContentOnly) + ":" + B(s.isInFloatingShareContent));
    }
    void OnThumbnailsPositionNotification(ThumbnailsPositionType t) override { Add("thumbnails:" + N(t)); }
};

struct SpotlightSink : IMeetingVideoHelperSink, sessiontest::CallRecorder {
    void OnSpotlightStatusNotification(const SpotlightStatus &s) override {
        std::string ids;
        for (int32_t id : s.spotlightedUserIDs)
            ids += ":" + std::to_string(id);
        Add("spotlight:" + B(s.isInSpotlightMode) + ids);
    }
};

// One operation: its result and, when it is accepted, the sink calls the room's notice brings; a refused one sends
// nothing to the room.
struct Step {
    const char *name;
    std::function<KRCSDKError()> call;
    KRCSDKError expected;
    std::vector<std::string> heard;
};

class ViewLayoutOverSession : public PublicOverSession {
protected:
    void SetUp() override {
        PublicOverSession::SetUp();
        PairPublic();
        layout = service->GetMeetingViewLayoutHelper();
        ASSERT_NE(layout, nullptr);
        layout->RegisterSink(&sink);
        // What the pairing and the meeting's start set off is answered before a step counts the room's requests.
        ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    }
    // The room reports its layout state as it does when the meeting begins, after the change; returns once the
    // session has handled every notice.
    void ReportLayout(const std::function<void(roomsim::RoomLayoutModel &)> &change = nullptr) {
        std::vector<pb::MeetingNotificationProto> notices;
        sim->Sharing([&](roomsim::RoomShareModel &room) {
            if (change) change(room.layout);
            notices = room.layout.Report();
        });
        for (const auto &notice : notices)
            sim->PushMeetingNotification(notice);
        ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    }
    void RunSteps(const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            const size_t before = sim->OwnRequests().size();
            EXPECT_EQ(step.call(), step.expected);
            if (step.expected != KRCSDKErrorSuccess) {
                EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
                continue;
            }
            for (const std::string &call : step.heard)
                ASSERT_TRUE(RunUntil([&] { return sink.Has(call); })) << call << " in " << sink.Joined();
            sink.calls.clear();
        }
    }
    roomsim::RoomLayoutModel Room() {
        std::optional<roomsim::RoomLayoutModel> out;
        sim->Sharing([&](roomsim::RoomShareModel &room) { out.emplace(room.layout); });
        return *out;
    }
    IMeetingViewLayoutHelper *layout = nullptr;
    LayoutSink sink;
};

TEST_F(ViewLayoutOverSession, RefusedUntilTheRoomReportsItsLayout) {
    bool support = true;
    EXPECT_EQ(layout->IsSupportShowNonVideoParticipants(support), KRCSDKErrorSuccess);
    EXPECT_FALSE(support);
    ThumbnailsPositionType position = ThumbnailsPositionTypeTop;
    EXPECT_EQ(layout->GetThumbnailsPosition(position), KRCSDKErrorSuccess);
    EXPECT_EQ(position, ThumbnailsPositionTypeNone);
    RunSteps({
        {"49 per page", [&] { return layout->EnableShowUpTo49PerPageInGallery(true); }, KRCSDKErrorNotSupported, {}},
        {"speaker switching", [&] { return layout->EnableAutoSwitchSpeaker(true); }, KRCSDKErrorNotSupported, {}},
        {"video order", [&] { return layout->SelectVideoOrder(VideoOrderTypeDefault); }, KRCSDKErrorNotSupported, {}},
        {"non-video participants", [&] { return layout->ShowNonVideoParticipants(true); }, KRCSDKErrorNotSupported,
         {}},
        {"thumbnails position", [&] { return layout->ChangeThumbnailsPosition(ThumbnailsPositionTypeTop); },
         KRCSDKErrorNotSupported, {}},
        {"thumbnails position out of range",
         [&] { return layout->ChangeThumbnailsPosition(ThumbnailsPositionTypeUnknown); }, KRCSDKErrorInvalidParameter,
         {}},
        {"share content only", [&] { return layout->SetShareContentOnly(true); }, KRCSDKErrorNotSupported, {}},
        {"a screen the room has not reported",
         [&] { return layout->SetScreenLayout(MeetingScreenFirst, ScreenLayoutSourceTypeGallery); },
         KRCSDKErrorInvalidParameter, {}},
        {"dynamic layout unknown", [&] { return layout->SetDynamicLayoutOption(DynamicLayoutTypeUnknown); },
         KRCSDKErrorInvalidParameter, {}},
        {"dynamic layout without a screen in it",
         [&] { return layout->SetDynamicLayoutOption(DynamicLayoutTypeSpeakersOnTop); },
         KRCSDKErrorDynamicLayoutUnavailable, {}},
        {"attendee view of none", [&] { return layout->ChangeAttendeeView(AttendeeViewLayoutTypeNone); },
         KRCSDKErrorInvalidParameter, {}},
        {"standard attendee view with nothing shared",
         [&] { return layout->ChangeAttendeeView(AttendeeViewLayoutTypeStandard); },
         KRCSDKErrorAttendeeViewUnavailable, {}},
        {"share-only attendee view not offered",
         [&] { return layout->ChangeAttendeeView(AttendeeViewLayoutTypeShareContentOnly); }, KRCSDKErrorNotSupported,
         {}},
        {"confidence monitor unknown",
         [&] { return layout->SetConfidenceMonitorLayout(ConfidenceMonitorLayoutTypeUnknown); },
         KRCSDKErrorInvalidParameter, {}},
        {"room without a confidence monitor",
         [&] { return layout->SetConfidenceMonitorLayout(ConfidenceMonitorLayoutTypeActive); },
         KRCSDKErrorNotSupported, {}},
        {"self video never reported", [&] { return layout->ExpandConfSelfVideo(true); }, KRCSDKErrorNotSupported, {}},
    });
    ExpectNoViolations();
}

// The room's reported state, then each operation in turn against the room's answers; the state the room is already
// in is refused with "no change".
TEST_F(ViewLayoutOverSession, OperationsFollowTheRoomsLayoutState) {
    ReportLayout();
    for (const char *call : {"screens:4:0:0", "order:0:1:0:1", "audioShown:0", "thumbnails:0", "49:0",
                             "autoSwitch:1:0", "confidence:0:0", "attendee:1", "attendeeShareOnly:1:1"})
        EXPECT_TRUE(sink.Has(call)) << call << " in " << sink.Joined();
    sink.calls.clear();
    bool support = false;
    EXPECT_EQ(layout->IsSupportShowNonVideoParticipants(support), KRCSDKErrorSuccess);
    EXPECT_TRUE(support);
    // A room with a confidence monitor, on which shared content is not available.
    pb::PTNotificationProto screens;
    screens.set_type(pb::PTRequestProto::PT_SCREEN_INFOS);
    screens.mutable_screen_infos()->set_screen_count(1);
    screens.mutable_screen_infos()->set_has_confidence_monitor(true);
    sim->PushPtNotification(screens);
    ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));

    RunSteps({
        {"thumbnail to the lower right, twice the size",
         [&] { return layout->ControlVideoPosition(VideoThumbPositionDownRight, VideoThumbSize2x); },
         KRCSDKErrorSuccess, {"wall:5:2", "thumb:5:2"}},
        {"next gallery page", [&] { return layout->TurnVideoPage(true, PageVideoTypeGallery); }, KRCSDKErrorSuccess,
         {"page:0:0"}},
        {"floating share", [&] { return layout->SwitchToFloatingShareForSingleScreen(true); }, KRCSDKErrorSuccess,
         {"screens:4:0:1"}},
        {"show non-video participants", [&] { return layout->ShowNonVideoParticipants(true); }, KRCSDKErrorSuccess,
         {"audioShown:1"}},
        {"non-video participants already shown", [&] { return layout->ShowNonVideoParticipants(true); },
         KRCSDKErrorNoChange, {}},
        {"49 per page", [&] { return layout->EnableShowUpTo49PerPageInGallery(true); }, KRCSDKErrorSuccess,
         {"49:1"}},
        {"speaker switching", [&] { return layout->EnableAutoSwitchSpeaker(true); }, KRCSDKErrorSuccess,
         {"autoSwitch:1:1"}},
        {"alphabetical order", [&] { return layout->SelectVideoOrder(VideoOrderTypeAlphabetical); },
         KRCSDKErrorSuccess, {"order:1:1:0:1"}},
        {"saved order", [&] { return layout->SelectVideoOrder(VideoOrderTypeSavedOrder); }, KRCSDKErrorSuccess,
         {"order:3:1:0:1"}},
        {"an order that does not exist", [&] { return layout->SelectVideoOrder(VideoOrderType(7)); },
         KRCSDKErrorInvalidParameter, {}},
        {"gallery attendee view", [&] { return layout->ChangeAttendeeView(AttendeeViewLayoutTypeGallery); },
         KRCSDKErrorSuccess, {"attendee:3"}},
        {"confidence monitor on shared content that is not available",
         [&] { return layout->SetConfidenceMonitorLayout(ConfidenceMonitorLayoutTypeSharedContent); },
         KRCSDKErrorInvalidParameter, {}},
        {"confidence monitor on the active speaker",
         [&] { return layout->SetConfidenceMonitorLayout(ConfidenceMonitorLayoutTypeActive); }, KRCSDKErrorSuccess,
         {"confidence:1:0"}},
        {"share content only", [&] { return layout->SetShareContentOnly(true); }, KRCSDKErrorSuccess,
         {"screens:4:1:1"}},
        {"share content only again", [&] { return layout->SetShareContentOnly(true); }, KRCSDKErrorNoChange, {}},
        {"the screen's current layout",
         [&] { return layout->SetScreenLayout(MeetingScreenFirst, ScreenLayoutSourceTypeGallery); },
         KRCSDKErrorNoChange, {}},
        {"a screen the room does not have",
         [&] { return layout->SetScreenLayout(MeetingScreenSecond, ScreenLayoutSourceTypeGallery); },
         KRCSDKErrorInvalidParameter, {}},
        {"a layout the screen does not offer",
         [&] { return layout->SetScreenLayout(MeetingScreenFirst, ScreenLayoutSourceTypeSelfVideo); },
         KRCSDKErrorNoPrivilege, {}},
        {"thumbnails need a screen showing them",
         [&] { return layout->ChangeThumbnailsPosition(ThumbnailsPositionTypeTop); },
         KRCSDKErrorUnavailableInCurrentState, {}},
        {"the dynamic layout on the screen",
         [&] { return layout->SetScreenLayout(MeetingScreenFirst, ScreenLayoutSourceTypeDynamicView); },
         KRCSDKErrorSuccess, {"screens:10:1:1"}},
        {"speakers on top", [&] { return layout->SetDynamicLayoutOption(DynamicLayoutTypeSpeakersOnTop); },
         KRCSDKErrorSuccess, {"dynamic:2"}},
        {"thumbnails on top", [&] { return layout->ChangeThumbnailsPosition(ThumbnailsPositionTypeTop); },
         KRCSDKErrorSuccess, {"thumbnails:1"}},
        {"thumbnails on top again", [&] { return layout->ChangeThumbnailsPosition(ThumbnailsPositionTypeTop); },
         KRCSDKErrorNoChange, {}},
        {"screen index", [&] { return layout->ShowScreenIndex(true); }, KRCSDKErrorSuccess, {}},
    });
    ThumbnailsPositionType position = ThumbnailsPositionTypeNone;
    EXPECT_EQ(layout->GetThumbnailsPosition(position), KRCSDKErrorSuccess);
    EXPECT_EQ(position, ThumbnailsPositionTypeTop);
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    // The layout requests go out one after another as the room answers them, so the last one may still be on its way
    // after the marker: its effect is what is waited for.
    ASSERT_TRUE(RunUntil([&] { return Room().screenIndexShown; })) << "the room shows its screen index";
    const roomsim::RoomLayoutModel room = Room();
    EXPECT_EQ(room.thumbPosition, 6);
    EXPECT_EQ(room.thumbSize, 2);
    EXPECT_EQ(room.pageTurns, 1);
    EXPECT_TRUE(room.screenIndexShown);
    EXPECT_EQ(room.videoOrder, 3);
    EXPECT_EQ(room.confidenceLayout, 1);
    ExpectNoViolations();
}

// While the room follows the host's video order, or has no saved order, the orders it would refuse never leave.
TEST_F(ViewLayoutOverSession, VideoOrderFollowsTheRoomsOrderState) {
    ReportLayout([](roomsim::RoomLayoutModel &room) { room.followHostOrder = true; });
    RunSteps({
        {"alphabetical while following the host",
         [&] { return layout->SelectVideoOrder(VideoOrderTypeReverseAlphabetical); },
         KRCSDKErrorVideoOrderNotSupported, {}},
        {"saved order while following the host", [&] { return layout->SelectVideoOrder(VideoOrderTypeSavedOrder); },
         KRCSDKErrorVideoOrderNotSupported, {}},
        {"default order", [&] { return layout->SelectVideoOrder(VideoOrderTypeDefault); }, KRCSDKErrorSuccess,
         {"order:0:1:1:1"}},
    });
    ReportLayout([](roomsim::RoomLayoutModel &room) {
        room.followHostOrder = false;
        room.hasSavedOrder = false;
    });
    RunSteps({{"saved order without one", [&] { return layout->SelectVideoOrder(VideoOrderTypeSavedOrder); },
          KRCSDKErrorNotSupported, {}}});
    ExpectNoViolations();
}

// The room's own self-video setting: unknown until the room reports it, then changed through the room once.
// A layout switch is already in force only when the room's stored value equals the asked one as 1 or 0: a stored
// value of 2 is neither, so either request goes to the room.
TEST_F(ViewLayoutOverSession, ASwitchIsInForceOnlyWhenItsStoredValueEqualsTheAskedOne) {
    ReportLayout();
    KRC::KRCMeetingContext &meeting = *session->GetRawMeetingContext();
    KRC::KRCPreMeetingContext &preMeeting = *session->GetRawPreMeetingContext();
    const auto audioShown = [&](int stored) { meeting.SetAudioParticipantsShowed(stored); };
    const auto shareOnly = [&](int stored) {
        KRC::KRCScreenLayoutStatus status = meeting.GetScreenLayoutStatus();
        status.canShowShareContentOnly = 1;
        status.isInShareContentOnly = stored;
        meeting.SetScreenLayoutStatus(status);
    };
    const auto selfExpanded = [&](int stored) {
        KRC::KRCGenericSettings settings = preMeeting.GetGenericSettings();
        settings.isConfSelfVideoExpanded = stored;
        preMeeting.SetGenericSettings(settings);
    };
    struct Case {
        const char *name;
        std::function<void(int)> store;
        int stored;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
    };
    const std::vector<Case> cases = {
        {"non-video shown 1, show", audioShown, 1, [&] { return layout->ShowNonVideoParticipants(true); },
         KRCSDKErrorNoChange},
        {"non-video shown 2, show", audioShown, 2, [&] { return layout->ShowNonVideoParticipants(true); },
         KRCSDKErrorSuccess},
        {"non-video shown 2, hide", audioShown, 2, [&] { return layout->ShowNonVideoParticipants(false); },
         KRCSDKErrorSuccess},
        {"share only 1, on", shareOnly, 1, [&] { return layout->SetShareContentOnly(true); }, KRCSDKErrorNoChange},
        {"share only 2, on", shareOnly, 2, [&] { return layout->SetShareContentOnly(true); }, KRCSDKErrorSuccess},
        {"share only 2, off", shareOnly, 2, [&] { return layout->SetShareContentOnly(false); }, KRCSDKErrorSuccess},
        {"self video 0, collapse", selfExpanded, 0, [&] { return layout->ExpandConfSelfVideo(false); },
         KRCSDKErrorNoChange},
        {"self video 2, expand", selfExpanded, 2, [&] { return layout->ExpandConfSelfVideo(true); },
         KRCSDKErrorSuccess},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.store(c.stored);
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.expected);
        // A request taken reaches the room in its own time (the marker, sent from here, may overtake it); one
        // refused sends nothing, which the marker shows.
        if (c.expected == KRCSDKErrorSuccess)
            EXPECT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; })) << "the request reached the room";
        else
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
        ASSERT_TRUE(sessiontest::AwaitRoomSettled(*session, *sim));
    }
}

TEST_F(ViewLayoutOverSession, SelfVideoExpandsOnceReported) {
    pb::PTNotificationProto generic;
    generic.set_type(pb::PTRequestProto::PT_GENERIC_SETTINGS);
    *generic.mutable_generic_settings()->mutable_settings_info() = sim->GenericSettings();
    generic.mutable_generic_settings()->mutable_settings_info()->set_is_conf_self_video_expanded(false);
    sim->PushPtNotification(generic);
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    RunSteps({{"already collapsed", [&] { return layout->ExpandConfSelfVideo(false); }, KRCSDKErrorNoChange, {}}});
    EXPECT_EQ(layout->ExpandConfSelfVideo(true), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return sim->GenericSettings().is_conf_self_video_expanded(); }))
        << "the room expanded its self video";
    ExpectNoViolations();
}

// The spotlight through the public video helper: the room keeps its spotlighted users and tells each change.
TEST_F(ViewLayoutOverSession, SpotlightIsPlayedByTheRoom) {
    IMeetingVideoHelper *video = service->GetMeetingVideoHelper();
    ASSERT_NE(video, nullptr);
    SpotlightSink spotlight;
    video->RegisterSink(&spotlight);
    const std::vector<int> ids = sim->JoinParticipants(2);
    ASSERT_EQ(ids.size(), 2u);
    auto *participants =
        dynamic_cast<KRC::IKRCParticipantHelper *>(session->GetServiceInterface(KRC::kParticipantHelperName));
    ASSERT_NE(participants, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        auto list = participants->GetCurrentConfParticipantList().lock();
        return list && list->ParticipantByUserId(ids[0]) && list->ParticipantByUserId(ids[1]);
    })) << "the participants reached the session";
    const std::string a = std::to_string(ids[0]), b = std::to_string(ids[1]);
    struct Move {
        const char *name;
        std::function<KRCSDKError()> call;
        std::string heard;
    };
    for (const Move &move : std::vector<Move>{
             {"spotlight", [&] { return video->SpotlightUser(ids[0]); }, "spotlight:1:" + a},
             {"add a second", [&] { return video->AddSpotlightUser(ids[1]); }, "spotlight:1:" + a + ":" + b},
             {"cancel the first", [&] { return video->CancelSpotlightUser(ids[0]); }, "spotlight:1:" + b},
             {"remove all", [&] { return video->RemoveAllSpotlightUsers(); }, "spotlight:0"},
         }) {
        SCOPED_TRACE(move.name);
        EXPECT_EQ(move.call(), KRCSDKErrorSuccess);
        ASSERT_TRUE(RunUntil([&] { return spotlight.Has(move.heard); })) << spotlight.Joined();
    }
    EXPECT_EQ(video->CancelSpotlightUser(ids[1]), KRCSDKErrorNoChange);
    video->DeregisterSink(&spotlight);
    ExpectNoViolations();
}

} // namespace view_layout_over_session_test
} // namespace meetingtest
