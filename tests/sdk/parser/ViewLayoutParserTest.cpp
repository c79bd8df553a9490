// View-layout notices in, posted records out: page statuses, the thumb info's value ranges, the wall view's page
// info, video order, attendee view, screen layouts and the thumbnails position, routed through the parser manager.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCMeetingFeatureRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCViewLayoutRecords.h"

namespace view_layout_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;

namespace {

// Room id handed to the parser harness by every test here through Notice, so the tests differ in
// event and payload but not in where the posts are looked for.
constexpr const char *kRoom = "layout-parser-room";

// T appears in no parameter, so callers have to spell it out, and it has to be the record type the
// event posts. The tests then ask for Payload with the same type and treat a null pointer as the
// wrong record or no record.
template <typename T>
parsertest::LastPost Notice(MR::MeetingEvent event, const std::function<void(pb::MeetingNotificationProto &)> &fill) {
    return parsertest::ManagerNotice<T>(kRoom, "nnViewLayout", event, fill);
}

// Fills a page info whose last-page flag can be left out. Leaving it out differs from sending
// false: a sent false still counts as present, and the completeness test below rests on that
// difference.
void Page(pb::PageUserVideosInfo *page, int type, bool withLast = true) {
    page->set_is_first_page(true);
    if (withLast) page->set_is_last_page(false);
    // The page type is a plain integer on the wire, so values such as 4 or -2 travel unchanged and
    // it is left to the parser to bound them.
    page->set_page_video_type(type);
    page->set_video_count_in_current_page(9);
}

TEST(ViewLayoutParser, PageVideoTypeOutsideTheKnownOnesIsTheGallery) {
    // Wire values 0, 1 and 3 keep their number. A value above them (4) and one below zero (-2)
    // both come out as 0, so the fallback is tested on both sides.
    for (const auto &[wireType, expected] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 3}, {4, 0}, {-2, 0}}) {
        // The copy is there for the lambda below: a structured binding cannot be captured before
        // C++20, while a plain const int can.
        const int wire = wireType;
        const parsertest::LastPost run =
            Notice<KRCVideoPageStatus>(MR::MT_PAGE_USER_VIDEOS, [&](pb::MeetingNotificationProto &n) {
                Page(n.mutable_page_user_videos()->mutable_page_info(), wire);
            });
        const auto *page = run.Payload<KRCVideoPageStatus>();
        ASSERT_NE(page, nullptr) << wire;
        // The page type is read back from canTurnOnVideo, despite that field's name: wire 3 gives
        // 3 here, wire 4 gives 0.
        EXPECT_EQ(page->canTurnOnVideo, expected) << wire;
        EXPECT_EQ(page->videoCountInCurrentPage, 9);
    }
}

// The same page info without its last-page flag: fatal to the wall-view notice, only dropped by the screen layout.
TEST(ViewLayoutParser, IncompletePageInfoStopsTheWallViewButNotTheScreenLayout) {
    const parsertest::LastPost wall =
        Notice<KRCUpdateWallviewNot>(MR::MT_UPDATE_WALLVIEW_STYLE, [](pb::MeetingNotificationProto &n) {
            pb::MeetingWallViewStatus *s = n.mutable_update_wallview_style()->mutable_status();
            s->set_is_in_wallview(true);
            // Type 0 is a known page type, so the missing last-page flag is the gap in this page
            // info.
            Page(s->mutable_pageinfo(), 0, false);
        });
    // Both checks are needed: the parse reports failure, and no half-filled record has gone out
    // before it gave up.
    EXPECT_FALSE(wall.handled);
    EXPECT_EQ(wall.posts, 0);

    const parsertest::LastPost screens =
        Notice<KRCScreenLayoutControlNOT>(MR::MT_SCREEN_LAYOUT_CONTROL, [](pb::MeetingNotificationProto &n) {
            pb::ScreenLayoutControlNOT *s = n.mutable_screen_layout_control();
            Page(s->mutable_pageinfo(), 0, false);
            s->add_screen_control_infos();                                           // no index: -1
            s->add_screen_control_infos()->set_screen_index(pb::MeetingScreen(0));   // first screen
            s->add_screen_control_infos()->set_screen_index(pb::MeetingScreen(5));   // unknown: first
            s->add_screen_control_infos()->set_screen_index(pb::MeetingScreen(100)); // confidence monitor
            // Index 1 is the second entry added above, the one for the first screen, so this line
            // depends on the order of the adds. The other three entries keep their layout unset.
            s->mutable_screen_control_infos(1)->set_layout(pb::ScreenLayout(4));
        });
    ASSERT_TRUE(screens.handled);
    const auto *notice = screens.Payload<KRCScreenLayoutControlNOT>();
    ASSERT_NE(notice, nullptr);
    // The incomplete page info leaves the optional empty instead of partly filled, while the
    // screen entries of the same notice still arrive.
    EXPECT_FALSE(notice->videoPageStatus.has_value());
    const auto &infos = notice->screenLayoutStatus.screenLayoutInfos;
    // The size is asserted before indexing. Four entries in give four out: the unknown screen 5
    // falls back to index 0, which entry 1 already has, and the two are neither merged nor
    // dropped.
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].index, -1);
    EXPECT_EQ(infos[1].index, 0);
    EXPECT_EQ(infos[1].layout, 4);
    EXPECT_EQ(infos[2].index, 0);
    EXPECT_EQ(infos[3].index, 100);
    // Both option-visibility flags default to visible.
    EXPECT_EQ(notice->screenLayoutStatus.isShowAudioParticipantsOptionVisible, 1);
    EXPECT_EQ(notice->screenLayoutStatus.isMyScreenVideoOptionVisible, 1);
}

TEST(ViewLayoutParser, ThumbInfoKeepsOnlyDefinedPositionsAndSizes) {
    const parsertest::LastPost run =
        Notice<KRCUpdateWallviewNot>(MR::MT_UPDATE_WALLVIEW_STYLE, [](pb::MeetingNotificationProto &n) {
            // The status carries thumb info and no page info at all, and the notice is still
            // posted. So a wall-view page info may be absent, but one that is present has to be
            // complete, as the test above shows.
            pb::VideoThumbInfo *t = n.mutable_update_wallview_style()->mutable_status()->mutable_video_thumb_info();
            t->set_is_supported(true);
            t->set_position(static_cast<pb::VideoThumbInfo::VideoThumbPosition>(5));
            t->set_size(static_cast<pb::VideoThumbInfo::VideoThumbSize>(5));
        });
    const auto *notice = run.Payload<KRCUpdateWallviewNot>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->videoThumbInfo.has_value());
    // Position 5 and size 5 both fall back to 0 on their own; the support flag beside them keeps
    // its value, so one bad value does not discard the thumb info.
    EXPECT_EQ(notice->videoThumbInfo.value().position, 0);
    EXPECT_EQ(notice->videoThumbInfo.value().size, 0);
    EXPECT_EQ(notice->videoThumbInfo.value().isSupported, 1);
}

TEST(ViewLayoutParser, VideoOrderNeedsAllFourFields) {
    // Builds the filler for both runs. The inner lambda takes withEnabled by value because it
    // outlives the call that made it; a reference would dangle once fill returned.
    auto fill = [](bool withEnabled) {
        return [withEnabled](pb::MeetingNotificationProto &n) {
            pb::VideoOrderNOT *o = n.mutable_video_order();
            o->set_type(static_cast<pb::VideoOrderREQ::VideoOrderType>(7));
            o->set_has_saved_order(true);
            // The host-order flag is sent as false and the full notice still passes, so the
            // parser's test is for presence and not for truth.
            o->set_is_follow_host_order(false);
            if (withEnabled) o->set_is_saved_order_enabled(true);
        };
    };
    const parsertest::LastPost full = Notice<KRCVideoOrderInfo>(MR::MT_VIDEO_ORDER, fill(true));
    const auto *info = full.Payload<KRCVideoOrderInfo>();
    ASSERT_NE(info, nullptr);
    // The unknown order type 7 becomes -1, unlike the thumb values above, which fall back to 0. It
    // does not stop the notice; a missing field does.
    EXPECT_EQ(info->orderType, -1);
    EXPECT_EQ(info->hasSavedOrder, 1);
    EXPECT_EQ(info->isSavedOrderEnabled, 1);
    const parsertest::LastPost partial = Notice<KRCVideoOrderInfo>(MR::MT_VIDEO_ORDER, fill(false));
    EXPECT_FALSE(partial.handled);
    EXPECT_EQ(partial.posts, 0);
}

TEST(ViewLayoutParser, OptionalNoticesAndMappedValues) {
    // Calling the mutable accessor alone creates an empty message. The event then has its payload
    // but no flag inside, which posts a record with an empty optional instead of failing.
    const parsertest::LastPost speaker = Notice<KRCAutoSwitchSpeakerNot>(
        MR::MT_AUTO_SWITCH_SPEAKER, [](pb::MeetingNotificationProto &n) { n.mutable_auto_switch_speaker(); });
    ASSERT_NE(speaker.Payload<KRCAutoSwitchSpeakerNot>(), nullptr);
    EXPECT_FALSE(speaker.Payload<KRCAutoSwitchSpeakerNot>()->autoSwitchSpeaker.has_value());

    const parsertest::LastPost attendee =
        Notice<KRCChangeAttendeeViewNot>(MR::MT_CHANGE_ATTENDEE_VIEW, [](pb::MeetingNotificationProto &n) {
            n.mutable_change_attendee_view()->set_layout(static_cast<pb::ChangeAttendeeViewREQ::ViewLayout>(6));
        });
    ASSERT_NE(attendee.Payload<KRCChangeAttendeeViewNot>(), nullptr);
    // Layout 6 is outside the values the parser maps and reads as 0.
    EXPECT_EQ(attendee.Payload<KRCChangeAttendeeViewNot>()->layout, 0);

    // The -100 is this test's own marker for leaving the position unset, and such a notice still
    // posts, as -1. A sent 2 is posted as 255, so the record's numbers are not simply the wire's.
    for (const auto &[wirePosition, expected] :
         std::vector<std::pair<int, int>>{{-100, -1}, {0, 0}, {1, 1}, {2, 255}}) {
        const int wire = wirePosition;
        const parsertest::LastPost position =
            Notice<KRCThumbnailsPositionType>(MR::MT_THUMBNAILS_POSITION, [&](pb::MeetingNotificationProto &n) {
                pb::ThumbnailsPositionNOT *p = n.mutable_thumbnails_position();
                if (wire != -100) p->set_position(static_cast<pb::ThumbnailsPositionREQ::PositionType>(wire));
            });
        ASSERT_NE(position.Payload<KRCThumbnailsPositionType>(), nullptr) << wire;
        EXPECT_EQ(*position.Payload<KRCThumbnailsPositionType>(), expected) << wire;
    }

    const parsertest::LastPost grid =
        Notice<KRCGalleryGridSelectionNot>(MR::MT_GALLERY_GRID_SELECTION, [](pb::MeetingNotificationProto &n) {
            n.mutable_gallery_grid()->set_is_enabled(true);
            n.mutable_gallery_grid()->mutable_grid()->set_row(3);
            n.mutable_gallery_grid()->mutable_grid()->set_column(3);
        });
    const auto *selection = grid.Payload<KRCGalleryGridSelectionNot>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->enabled, 1);
    EXPECT_EQ(selection->row, 3);
    EXPECT_EQ(selection->column, 3);

    // Grid sizes from the room below zero read as none: the application's unsigned grid never wraps.
    const parsertest::LastPost negative =
        Notice<KRCGalleryGridSelectionNot>(MR::MT_GALLERY_GRID_SELECTION, [](pb::MeetingNotificationProto &n) {
            // This notice leaves is_enabled out and is still posted. The two sides are bounded
            // separately: row -2 becomes 0 while column 4 stays 4.
            n.mutable_gallery_grid()->mutable_grid()->set_row(-2);
            n.mutable_gallery_grid()->mutable_grid()->set_column(4);
        });
    ASSERT_NE(negative.Payload<KRCGalleryGridSelectionNot>(), nullptr);
    EXPECT_EQ(negative.Payload<KRCGalleryGridSelectionNot>()->row, 0);
    EXPECT_EQ(negative.Payload<KRCGalleryGridSelectionNot>()->column, 4);
    const parsertest::LastPost page =
        Notice<KRCVideoPageStatus>(MR::MT_PAGE_USER_VIDEOS, [](pb::MeetingNotificationProto &n) {
            Page(n.mutable_page_user_videos()->mutable_page_info(), 0);
            // Has to follow Page, which writes 9 into the same field; in the other order the
            // negative count would be overwritten.
            n.mutable_page_user_videos()->mutable_page_info()->set_video_count_in_current_page(-5);
        });
    ASSERT_NE(page.Payload<KRCVideoPageStatus>(), nullptr);
    // The page's video count sizes nothing here: it is carried as the room sent it.
    EXPECT_EQ(page.Payload<KRCVideoPageStatus>()->videoCountInCurrentPage, -5);
}

} // namespace

} // namespace view_layout_parser_test
