// The public share and view-layout helpers of a room in a meeting with the simulated room: the room's share sources
// reach the application as two lists, the capture-card share and the gallery grid are refused until the room says
// they are possible and then reach the room as their requests.

#include <gtest/gtest.h>

#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/StatusRecords.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"

namespace meetingtest {
namespace {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using namespace KRCSDK;

struct ShareSink : KRCSDK::IMeetingShareHelperSink {
    int calls = 0;
    std::vector<KRCSDK::ShareSource> sources, krwSources;
    std::vector<int> sharingStates;
    bool cardShared = false;
    void OnSharingStatusNotification(const KRCSDK::SharingStatus &s) override {
        sharingStates.push_back(s.sharingStatus);
    }
    void OnAirPlayBlackMagicStatusNotification(const KRCSDK::AirplayBlackMagicStatus &s) override {
        cardShared = s.isSharingBlackMagic;
    }
    void OnSharingSourceNotification(const std::vector<KRCSDK::ShareSource> &s,
                                     const std::vector<KRCSDK::ShareSource> &k) override {
        ++calls;
        sources = s;
        krwSources = k;
    }
};

struct LayoutSink : KRCSDK::IMeetingViewLayoutHelperSink {
    int grids = 0;
    bool enabled = false;
    unsigned row = 0, column = 0;
    void OnUpdateGalleryGridSelectionNotification(bool e, unsigned r, unsigned c) override {
        ++grids;
        enabled = e;
        row = r;
        column = c;
    }
};

pb::MeetingNotificationProto Notice(MR::MeetingEvent event) {
    pb::MeetingNotificationProto n;
    n.set_type(event);
    return n;
}

class ShareOverSession : public PublicOverSession {
protected:
    void SetUp() override {
        PublicOverSession::SetUp();
        PairPublic();
        share = service->GetMeetingShareHelper();
        layout = service->GetMeetingViewLayoutHelper();
        ASSERT_NE(share, nullptr);
        ASSERT_NE(layout, nullptr);
        share->RegisterSink(&shareSink);
        layout->RegisterSink(&layoutSink);
    }
    // Waits until the room has seen a meeting request of the event.
    bool RoomGot(int event) {
        return RunUntil([&] {
            for (const auto &frame : sim->Requests())
                if (frame.IsMeetingRequest(event)) return true;
            return false;
        });
    }
    int RequestsOf(int event) {
        int count = 0;
        for (const auto &frame : sim->Requests())
            count += frame.IsMeetingRequest(event) ? 1 : 0;
        return count;
    }
    KRCSDK::IMeetingShareHelper *share = nullptr;
    KRCSDK::IMeetingViewLayoutHelper *layout = nullptr;
    ShareSink shareSink;
    LayoutSink layoutSink;
};

TEST_F(ShareOverSession, ShareSourcesReachTheApplicationAsTwoLists) {
    auto n = Notice(MR::MT_MEETING_ALL_SHARE_SOURCES);
    pb::ShareSource *meetingShare = n.mutable_meeting_all_share_sources()->add_share_sources();
    meetingShare->set_user_id(16385);
    meetingShare->set_source_id(2);
    meetingShare->set_share_type(pb::ShareSource::NORMAL);
    meetingShare->set_is_sharing_audio(true);
    pb::ShareSource *deviceShare = n.mutable_meeting_all_share_sources()->add_share_sources();
    deviceShare->set_user_id(20480);
    deviceShare->set_flag_6(true);
    deviceShare->set_share_type(static_cast<pb::ShareSource::ShareType>(9));
    sim->PushMeetingNotification(n);
    ASSERT_TRUE(RunUntil([&] { return shareSink.calls == 1; }));
    ASSERT_EQ(shareSink.sources.size(), 2u);
    EXPECT_EQ(shareSink.sources[0].userID, 16385);
    EXPECT_EQ(shareSink.sources[0].sourceID, 2);
    EXPECT_EQ(shareSink.sources[0].shareType, 0);
    EXPECT_TRUE(shareSink.sources[0].isSharingAudio);
    // A share type the room does not name is "none" to the application.
    EXPECT_EQ(shareSink.sources[1].shareType, -1);
    ASSERT_EQ(shareSink.krwSources.size(), 1u);
    EXPECT_EQ(shareSink.krwSources[0].userID, 20480);
    ExpectNoViolations();
}

TEST_F(ShareOverSession, CaptureCardShareWaitsForTheRoomsSettingAndDevice) {
    // No share setting from the room yet: sharing counts as disabled and nothing is sent.
    EXPECT_EQ(share->ShareBlackMagic(true, false), KRCSDKErrorShareDisabled);
    auto setting = Notice(MR::MT_SHARE_SETTING_STATUS);
    setting.mutable_meeting_share_setting_status()->mutable_meeting_share_setting()->set_share_privilege_setting_type(
        pb::MeetingShareSetting::ENABLE_SHARE);
    sim->PushMeetingNotification(setting);
    auto device = Notice(MR::MT_AIRPLAY_BLACKMGIC_STATUS);
    device.mutable_airplay_blackmagic_status()->mutable_status()->set_is_blackmagic_data_available(true);
    sim->PushMeetingNotification(device);
    ASSERT_TRUE(RunUntil([&] {
        auto context = session->GetMeetingContext().lock();
        return context && context->GetAirPlayBlackMagicStatus().isBlackMagicDataAvailable &&
               context->GetMeetingInfo().meetingShareSetting.has_value();
    }));
    // Stopping what is not shared is refused by the capture-device table.
    EXPECT_EQ(share->ShareBlackMagic(false, false), KRCSDKError(302));
    // Nothing is shared yet: stopping the room's share is refused and sends nothing.
    EXPECT_EQ(share->StopSharing(), KRCSDKErrorNotSharing);
    EXPECT_EQ(share->ShareCamera(false, ""), KRCSDKErrorInvalidParameter);
    EXPECT_EQ(RequestsOf(MR::MT_SHARING_ACTION), 0);

    EXPECT_EQ(share->ShareBlackMagic(true, false), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_SHARE_BLACKMAGIC));
    // The room shares its card: its own share joins the meeting's sources.
    ASSERT_TRUE(RunUntil([&] {
        return shareSink.sources.size() == 1 && shareSink.sources[0].userID == roomsim::RoomShareModel::kOwnUserID;
    }));
    // The room's sharing state and its card's reach the application as they change.
    ASSERT_TRUE(RunUntil([&] { return !shareSink.sharingStates.empty() && shareSink.sharingStates.back() == 2; }));
    EXPECT_TRUE(shareSink.cardShared);
    EXPECT_EQ(share->ShareBlackMagic(true, false), KRCSDKErrorNoChange);
    EXPECT_EQ(RequestsOf(MR::MT_SHARE_BLACKMAGIC), 1);

    EXPECT_EQ(share->StopSharing(), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_SHARING_ACTION));
    ASSERT_TRUE(RunUntil([&] { return shareSink.sources.empty() && shareSink.sharingStates.back() == 0; }));
    EXPECT_FALSE(shareSink.cardShared);
    bool cardShared = true;
    sim->Sharing([&](roomsim::RoomShareModel &room) { cardShared = room.sharingCaptureCard; });
    EXPECT_FALSE(cardShared);
    ExpectNoViolations();
}

TEST_F(ShareOverSession, GalleryGridIsChosenOnceTheRoomOffersIt) {
    EXPECT_EQ(layout->SelectGalleryGrid(3, 3), KRCSDKErrorNotSupported);
    auto grid = Notice(MR::MT_GALLERY_GRID_SELECTION);
    grid.mutable_gallery_grid()->set_is_enabled(true);
    grid.mutable_gallery_grid()->mutable_grid()->set_row(2);
    grid.mutable_gallery_grid()->mutable_grid()->set_column(2);
    sim->PushMeetingNotification(grid);
    auto screens = Notice(MR::MT_SCREEN_LAYOUT_CONTROL);
    pb::MeetingScreenControlInfo *screen = screens.mutable_screen_layout_control()->add_screen_control_infos();
    screen->set_screen_index(pb::MeetingScreen(0));
    screen->set_layout(pb::ScreenLayout(4)); // the gallery
    sim->PushMeetingNotification(screens);
    ASSERT_TRUE(RunUntil([&] { return layoutSink.grids == 1; }));
    EXPECT_TRUE(layoutSink.enabled);
    EXPECT_EQ(layoutSink.row, 2u);
    ASSERT_TRUE(RunUntil([&] {
        auto context = session->GetMeetingContext().lock();
        return context && context->HasScreenLayoutStatus();
    }));
    EXPECT_EQ(layout->SelectGalleryGrid(3, 3), KRCSDKErrorSuccess);
    // The room takes the grid and tells it back.
    ASSERT_TRUE(RunUntil([&] { return layoutSink.grids == 2; }));
    EXPECT_EQ(layoutSink.row, 3u);
    EXPECT_EQ(layoutSink.column, 3u);
    EXPECT_EQ(layout->UpdateVideoLayoutStyle(KRCSDK::VideoLayoutStyleSpeaker), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_UPDATE_WALLVIEW_STYLE));
    ExpectNoViolations();
}

} // namespace
} // namespace meetingtest
