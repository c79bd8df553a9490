// The room's core share and view-layout helpers over the room session: the room's reports, posted as their parsers
// post them, land in the meeting context where the helpers' questions read them, and the meeting snapshot's video
// page status is filed by its page type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCParticipantList.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCShareHelper.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "KvoLast.h"
#include "MeetingOverSession.h"
#include "Parser/KRCParser.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCShareNoticeRecords.h"
#include "Util/KRCSharingEnums.h"

namespace meetingtest {
namespace {

struct LayoutSinkCalls : KRC::IKRCViewLayoutHelperSink {
    std::vector<int> pageTypes;
    void OnUpdateVideoPageStatusNotification(const KRC::KRCVideoPageStatus &s) override {
        pageTypes.push_back(s.canTurnOnVideo);
    }
};

struct ShareSinkCalls : KRC::IKRCShareHelperSink {
    int krwStatuses = 0, instructionResults = 0;
    void OnKRWSharingStatusNotification(const KRC::KRCKRWSharingStatus &) override { ++krwStatuses; }
    void OnUpdateShareInstructionResult(const KRC::KRCToggleShareInstructionRes &) override { ++instructionResults; }
};

KRC::KRCVideoPageStatus PageOf(int type, int count) {
    KRC::KRCVideoPageStatus page;
    page.isInFirstPage = 1;
    page.canTurnOnVideo = KRC::KRCPageVideoType(type);
    page.videoCountInCurrentPage = count;
    return page;
}

KRC::KRCShareSource Source(int user, int id, int type, int from) {
    return KRC::KRCShareSource{user, id, 0, 0, KRC::KRCConfInstType(from), KRC::KRCShareType(type)};
}

class CoreHelpersOverSession : public MeetingOverSession {
protected:
    void SetUp() override {
        MeetingOverSession::SetUp();
        Pair({}, true);
        share = dynamic_cast<KRC::KRCShareHelper *>(session->GetServiceInterface(KRC::kShareHelperName));
        layout = dynamic_cast<KRC::KRCViewLayoutHelper *>(session->GetServiceInterface(KRC::kViewLayoutHelperName));
        ASSERT_NE(share, nullptr);
        ASSERT_NE(layout, nullptr);
        layout->AddSink(layoutSink);
        share->AddSink(shareSink);
    }
    // Posts a report on the room's channel as the room's parser posts it.
    template <typename T> void Post(const char *channel, KRC::KRCEventKey event, const T &payload, int kind = 3) {
        KRC::KRCParser parser(channel);
        parser.SetRoomID(kRoomId);
        parser.ParseDone(event.number, event.name, kind, payload);
    }
    KRC::KRCMeetingContext &Meeting() { return *session->GetRawMeetingContext(); }
    KRC::KRCShareHelper *share = nullptr;
    KRC::KRCViewLayoutHelper *layout = nullptr;
    std::shared_ptr<LayoutSinkCalls> layoutSink = std::make_shared<LayoutSinkCalls>();
    std::shared_ptr<ShareSinkCalls> shareSink = std::make_shared<ShareSinkCalls>();
};

TEST_F(CoreHelpersOverSession, TheSnapshotsPageStatusIsFiledByItsPageType) {
    // A strip page goes to the thumb info and leaves the stored video page status as it is.
    meetingtest::KvoLast<KRC::KRCVideoPageStatus> stored(kRoomId, "kvoVideoPageStatus");
    KRC::KRCMeetingInitInfos snapshot;
    snapshot.videoPageStatus = PageOf(KRC::KRCPageVideoTypeFloatingVideoStrip, 4);
    Helper().UpdateMeetingInitInfo(snapshot);
    ASSERT_TRUE(Meeting().GetVideoThumbInfo().videoPageStatus.has_value());
    EXPECT_EQ(Meeting().GetVideoThumbInfo().videoPageStatus.value().videoCountInCurrentPage, 4);
    EXPECT_EQ(stored.posts, 0);

    snapshot.videoPageStatus = PageOf(KRC::KRCPageVideoTypeGalleryView, 9);
    Helper().UpdateMeetingInitInfo(snapshot);
    ASSERT_TRUE(stored.last.has_value());
    EXPECT_EQ(stored.last->videoCountInCurrentPage, 9);
}

TEST_F(CoreHelpersOverSession, PageNoticesGoWhereTheirViewKeepsThem) {
    const struct {
        int type;
        int pageCount;  // the stored video page status afterwards
        int thumbCount; // the thumb info's page status afterwards (-1: absent)
    } cases[] = {
        {KRC::KRCPageVideoTypeGalleryView, 6, -1},
        {KRC::KRCPageVideoTypeFloatingVideoStrip, 6, 3},
        {KRC::KRCPageVideoTypeLiveWebinarFeed, 6, 3}, // kept nowhere, still told
        {KRC::KRCPageVideoTypeDynamicLayoutView, 2, 3},
    };
    const int counts[] = {6, 3, 8, 2};
    meetingtest::KvoLast<KRC::KRCVideoPageStatus> stored(kRoomId, "kvoVideoPageStatus");
    for (size_t i = 0; i < std::size(cases); ++i) {
        Post("nnViewLayout", KRC::KRCMeetingEventPageUserVideos, PageOf(cases[i].type, counts[i]));
        EXPECT_EQ(stored.last ? stored.last->videoCountInCurrentPage : -1, cases[i].pageCount) << i;
        const auto &thumbPage = Meeting().GetVideoThumbInfo().videoPageStatus;
        EXPECT_EQ(thumbPage.has_value() ? thumbPage.value().videoCountInCurrentPage : -1, cases[i].thumbCount) << i;
    }
    EXPECT_EQ(layoutSink->pageTypes, (std::vector<int>{0, 1, 3, 2}));
}

TEST_F(CoreHelpersOverSession, LayoutQuestionsFollowTheScreenModelInUse) {
    // A wall-view notice always brings the layout status, and the helper stores it.
    KRC::KRCUpdateWallviewNot wall;
    wall.videoLayoutStatus.isInWallview = 1;
    Post("nnViewLayout", KRC::KRCMeetingEventUpdateWallviewStyle, wall);
    EXPECT_EQ(Meeting().GetVideoLayoutStatus().isInWallview, 1);
    EXPECT_TRUE(layout->HasScreenInWallView());
    // Once the room reports its screens, the older flags no longer count.
    KRC::KRCScreenLayoutControlNOT screens;
    KRC::KRCScreenLayoutInfo strip;
    strip.layout = KRC::KRCScreenLayout(11);
    screens.screenLayoutStatus.screenLayoutInfos = {strip};
    Post("nnViewLayout", KRC::KRCMeetingEventScreenLayoutControl, screens);
    EXPECT_FALSE(layout->HasScreenInWallView());
    EXPECT_TRUE(layout->HasScreenInFloatingVideoStrip());

    KRC::KRCGalleryGridSelectionNot grid;
    grid.enabled = 1;
    Post("nnViewLayout", KRC::KRCMeetingEventGalleryGridSelection, grid);
    KRC::KRCVideoOrderInfo order;
    order.orderType = KRC::KRCVideoOrderTypeDefault;
    Post("nnViewLayout", KRC::KRCMeetingEventVideoOrder, order);
    // The strip counts for the video order, not for the gallery grid.
    EXPECT_TRUE(layout->IsSupportVideoOrder());
    EXPECT_FALSE(layout->IsSupportSelectGalleryGrid());

    KRC::KRCAutoSwitchSpeakerNot speaker;
    speaker.autoSwitchSpeaker = 0;
    Post("nnViewLayout", KRC::KRCMeetingEventAutoSwitchSpeaker, speaker);
    EXPECT_TRUE(layout->IsSupportAutoSwitchSpeaker());
}

TEST_F(CoreHelpersOverSession, ShareQuestionsReadWhatTheRoomReported) {
    EXPECT_EQ(share->IsShareEnable(), 0);
    KRC::KRCMeetingShareSetting setting;
    setting.sharePrivilegeSettingType = 1;
    Post("nnShare", KRC::KRCMeetingEventMeetingShareSetting, setting);
    EXPECT_EQ(share->IsShareEnable(), 0);
    setting.sharePrivilegeSettingType = 0;
    Post("nnShare", KRC::KRCMeetingEventMeetingShareSetting, setting);
    EXPECT_EQ(share->IsShareEnable(), 1);

    KRC::KRCShareSourceNot sources;
    sources.shareSources = {Source(3 << 10, 1, 0, 2), Source(3 << 10, 1, 0, 0)};
    Post("nnShare", KRC::KRCMeetingEventShareSources, sources);
    // The same participant by another stream; any conference instance, or the one asked for.
    EXPECT_EQ(share->GetShareSource((3 << 10) | 5, KRC::KRCShareType(0), 1, KRC::KRCConfInstType(-1)).fromType, 2);
    EXPECT_EQ(share->GetShareSource((3 << 10) | 5, KRC::KRCShareType(0), 1, KRC::KRCConfInstType(0)).fromType, 0);
    EXPECT_EQ(share->GetShareSource(4 << 10, KRC::KRCShareType(0), 1, KRC::KRCConfInstType(-1)).userID, 0);
    EXPECT_EQ(share->GetShareSource(0, KRC::KRCShareType(0), 1, KRC::KRCConfInstType(-1)).shareType, -1);

    KRC::KRCPinStatusOfScreen monitor;
    monitor.screenIndex = 100;
    monitor.canPinShare = 1;
    Meeting().SetConfidenceMonitorPinStatusOfScreen(monitor);
    EXPECT_EQ(share->CanScreenPinShare(100), 0); // the monitor shows the room's own video
    KRC::KRCConfidenceMonitorInfo shows;
    shows.layout = KRC::KRCConfidenceMonitorLayoutSharedContent;
    Post("nnViewLayout", KRC::KRCMeetingEventConfidenceMonitor, shows);
    EXPECT_EQ(share->CanScreenPinShare(100), 1);

    // A screen's pinned share is matched by its user, the kind of share the room reported and its source.
    KRC::KRCPinStatusOfScreen pinnedOne;
    pinnedOne.screenIndex = 1;
    pinnedOne.pinnedShareUserID = 3 << 10;
    pinnedOne.pinnedShareType = KRC::KRCShareType(1);
    pinnedOne.pinnedShareSourceID = 1;
    Meeting().SetPinStatusOfScreens({KRC::KRCPinStatusOfScreen(), pinnedOne});
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(3 << 10, 1, 1, 0), 1), 1);
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(3 << 10, 1, 0, 0), 1), 0) << "another kind of share";
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(3 << 10, 2, 1, 0), 1), 0) << "another source";
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(3 << 10, 1, 1, 0), 0), 0) << "a screen with nothing pinned";

    KRC::KRCDevice used;
    used.id = "cam-1";
    used.selected = 1;
    KRC::KRCDevice spare;
    spare.id = "cam-2";
    spare.isSelectedForIntelligentDirector = 0; // the room said it is not the director's
    KRC::KRCDevice director; // a camera whose device info says nothing of the director is the director's
    director.id = "cam-3";
    session->GetRawPreMeetingContext()->UpdateNDIDeviceList({used, spare, director});
    EXPECT_EQ(share->IsCameraShareable("cam-1"), 0);
    EXPECT_EQ(share->IsCameraShareable("cam-2"), 1);
    EXPECT_EQ(share->IsCameraShareable("cam-3"), 0);
    EXPECT_EQ(share->IsCameraShareable("not-listed"), 1);
}

// A screen's pinned share is the room's own when its user is the room (any of its streams), unless the share came
// from the breakout rooms' main conference.
TEST_F(CoreHelpersOverSession, APinnedShareIsTheRoomsOwnByItsUserAndConference) {
    ASSERT_EQ(session->GetMeetingHelper()->GetConfSessionType(), KRC::KRCConfSessionTypeNormal);
    KRC::KRCParticipant me;
    me.id = 7 << 10;
    me.isMySelf = 1;
    Meeting().MeetingParticipantList->AddParticipant(me);
    KRC::KRCShareSourceNot sources;
    sources.shareSources = {Source((7 << 10) | 2, 1, 0, 0), Source(7 << 10, 2, 0, 1), Source(8 << 10, 1, 0, 0)};
    Post("nnShare", KRC::KRCMeetingEventShareSources, sources);
    const auto pinned = [](int screen, int user, int sourceId) {
        KRC::KRCPinStatusOfScreen s;
        s.screenIndex = screen;
        s.pinnedShareUserID = user;
        s.pinnedShareType = KRC::KRCShareType(0);
        s.pinnedShareSourceID = sourceId;
        return s;
    };
    Meeting().SetPinStatusOfScreens({pinned(0, (7 << 10) | 2, 1), pinned(1, 7 << 10, 2), pinned(2, 8 << 10, 1)});
    EXPECT_EQ(share->IsPinnedMyShare(0), 1) << "the room's share, from another of its streams";
    EXPECT_EQ(share->IsPinnedMyShare(1), 0) << "the room's share, from the breakout rooms' main conference";
    EXPECT_EQ(share->IsPinnedMyShare(2), 0) << "someone else's share";
    EXPECT_EQ(share->IsPinnedMyShare(3), 0) << "no such screen";
}

// In a webinar's backstage a screen shows the backstage's shares unless it shows the webinar's live feed; the room's
// own share there is found by its backstage user id.
TEST_F(CoreHelpersOverSession, InTheBackstageAScreenShowsTheSharesOfItsConference) {
    KRC::KRCMeetingInfo info = Meeting().GetMeetingInfo();
    info.isWebinar = 1;
    Meeting().SetMeetingInfo(info);
    KRC::KRCBackstageInfo backstage;
    backstage.status = KRC::KRCBackstageStatus(0); // in the backstage
    backstage.canSwitchBetweenBackstageContentAndLiveFeed = true;
    Meeting().SetBackstageInfo(backstage);
    ASSERT_EQ(session->GetMeetingHelper()->GetConfSessionType(), KRC::KRCConfSessionTypeWebinarBackstage);

    KRC::KRCParticipant me;
    me.id = 7 << 10;
    me.isMySelf = 1;
    me.userGUID = "guid-room";
    Meeting().MeetingParticipantList->AddParticipant(me);
    KRC::KRCParticipant meBackstage = me;
    meBackstage.id = 9 << 10;
    Meeting().BackstageParticipantList->AddParticipant(meBackstage);
    KRC::KRCShareSourceNot sources;
    sources.shareSources = {Source(9 << 10, 1, 0, 2), Source(9 << 10, 1, 0, 0)};
    Post("nnShare", KRC::KRCMeetingEventShareSources, sources);
    KRC::KRCPinStatusOfScreen screen;
    screen.screenIndex = 0;
    screen.pinnedShareUserID = 9 << 10;
    screen.pinnedShareType = KRC::KRCShareType(0);
    screen.pinnedShareSourceID = 1;
    Meeting().SetPinStatusOfScreens({screen});

    // The only screen shows the backstage's content: its shares come from the backstage.
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(9 << 10, 1, 0, 2), 0), 1);
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(9 << 10, 1, 0, 0), 0), 0);
    EXPECT_EQ(share->IsPinnedMyShare(0), 1) << "the room's share by its backstage user id";
    // Once it shows the live feed, its shares are the webinar's.
    backstage.isShowingWebinarLiveFeed = true;
    Meeting().SetBackstageInfo(backstage);
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(9 << 10, 1, 0, 2), 0), 0);
    EXPECT_EQ(share->IsKRScreenPinnedShareSource(Source(9 << 10, 1, 0, 0), 0), 1);
    EXPECT_EQ(share->IsPinnedMyShare(0), 0) << "the webinar's share is matched by the room's webinar user id";
}

TEST_F(CoreHelpersOverSession, RoomRequestsAndFailedAnswersChangeNoSharingState) {
    KRC::KRCKRWSharingStatus sharing;
    sharing.isSharing = 1;
    Post("nnShare", KRC::KRCMeetingEventKRWSharingStatus, sharing, 1);
    EXPECT_EQ(Meeting().GetKRWSharingStatus().isSharing, 0);
    EXPECT_EQ(shareSink->krwStatuses, 0);
    Post("nnShare", KRC::KRCMeetingEventKRWSharingStatus, sharing, 3);
    EXPECT_EQ(Meeting().GetKRWSharingStatus().isSharing, 1);
    EXPECT_EQ(shareSink->krwStatuses, 1);

    // The room's snapshot shows the laptop instruction; a failed answer leaves it, a granted one files its type.
    ASSERT_EQ(Meeting().GetAirPlayBlackMagicStatus().shareInstructionDisplayState,
              KRC::KRCSharingInstructionDisplayStateLaptop);
    KRC::KRCToggleShareInstructionRes res;
    res.result = 5;
    res.instructionType = KRC::KRCSharingInstructionDisplayStateCamera;
    Post("nnShare", KRC::KRCMeetingEventToggleShareInstruction, res, 2);
    EXPECT_EQ(Meeting().GetAirPlayBlackMagicStatus().shareInstructionDisplayState,
              KRC::KRCSharingInstructionDisplayStateLaptop);
    res.result = 0;
    Post("nnShare", KRC::KRCMeetingEventToggleShareInstruction, res, 2);
    EXPECT_EQ(Meeting().GetAirPlayBlackMagicStatus().shareInstructionDisplayState,
              KRC::KRCSharingInstructionDisplayStateCamera);
    EXPECT_EQ(shareSink->instructionResults, 2);
}

} // namespace
} // namespace meetingtest
