// Video and virtual-background notifications in, posted records out, through the parser manager's routing: the
// room's own video, muted user video, pin status of the screens (indexes, reasons, warnings, the whiteboard device's
// screens), spotlight, hidden full-room views, the mirror request, the pro-AV output settings with their partial and
// out-of-range parts, the background list with its optional options and the loading question.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserVirtualBackground.h"
#include "ParserTestSupport.h"
#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCProAVOutputSettingsNoti.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenPinRecords.h"

namespace video_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

constexpr const char *kRoom = "room-video-parser";

// What one parse posted on a channel: the event names and kinds in order, and the last message.
struct Posts {
    std::vector<std::string> events;
    std::vector<int32_t> kinds;
    std::function<bool(const KRCMessage &)> check; // run on each post; the results are kept
    std::vector<bool> checked;
};

class VideoParsing : public ::testing::Test {
protected:
    void SetUp() override {
        m_level = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        manager.SetRoomID(kRoom);
    }
    void TearDown() override { logging::SetMinLogLevel(m_level); }

    // Parses through the manager and records what reached the channel.
    template <typename Envelope> bool Parse(const char *channel, const Envelope &envelope, Posts &posts) {
        parsertest::ChannelWatch watch(kRoom, channel, [&](const KRCMessage &m) {
            posts.events.push_back(m.eventName);
            posts.kinds.push_back(m.messageType);
            posts.checked.push_back(posts.check ? posts.check(m) : true);
        });
        if constexpr (std::is_same_v<Envelope, pb::MeetingNotificationProto>)
            return manager.ParseMTNotificationProto(envelope);
        else if constexpr (std::is_same_v<Envelope, pb::PTNotificationProto>)
            return manager.ParsePTNotificationProto(envelope);
        else
            return manager.ParsePTRequestProto(envelope);
    }

    KRCParserManager manager;
    logging::ScopedLogCapture log;
    int m_level = 0;
};

pb::MeetingNotificationProto MeetingNotice(pb::MeetingRequestProto::MeetingEvent type) {
    pb::MeetingNotificationProto n;
    n.set_type(type);
    return n;
}

template <typename T> const T *Payload(const KRCMessage &m) { return RoomMessagePayload<T>(&m); }

struct MeetingCase {
    const char *name;
    std::function<pb::MeetingNotificationProto()> notice;
    const char *event;   // nullptr: nothing is posted
    const char *logLine; // a line the parse writes (nullptr: none checked)
    std::function<bool(const KRCMessage &)> check;
};

} // namespace

TEST_F(VideoParsing, MeetingVideoNoticesInRecordsOut) {
    using M = pb::MeetingRequestProto;
    const std::vector<MeetingCase> cases = {
        {"own video: sending and receiving by their names",
         [] {
             auto n = MeetingNotice(M::MT_UPDATE_MY_VIDEO);
             auto *s = n.mutable_update_my_video()->mutable_status();
             s->set_has_source(true);
             s->set_is_receiving(false);
             s->set_is_sending(true);
             return n;
         },
         "KRCMeetingEventUpdateMyVideo", nullptr,
         [](const KRCMessage &m) {
             const auto *v = Payload<KRCVideoStatus>(m);
             return v && v->hasSource == 1 && v->sending == 1 && v->receiving == 0 && v->canControl == 1;
         }},
        {"own video without status",
         [] {
             auto n = MeetingNotice(M::MT_UPDATE_MY_VIDEO);
             n.mutable_update_my_video();
             return n;
         },
         nullptr, "status is absent", nullptr},
        {"muted user video without user id",
         [] {
             auto n = MeetingNotice(M::MT_MUTE_USER_VIDEO);
             n.mutable_mute_user_video()->mutable_status()->set_has_source(true);
             return n;
         },
         nullptr, "userId is absent", nullptr},
        {"muted user video",
         [] {
             auto n = MeetingNotice(M::MT_MUTE_USER_VIDEO);
             n.mutable_mute_user_video()->set_user_id(20481);
             n.mutable_mute_user_video()->mutable_status()->set_has_source(true);
             return n;
         },
         "KRCMeetingEventMuteUserVideo", "parse MuteUserVideoNOT done, noti : ",
         [](const KRCMessage &m) {
             const auto *v = Payload<KRCMTMeetingMuteUserVideoNot>(m);
             return v && v->userId == 20481 && v->videoStatus.hasSource == 1;
         }},
        {"host asks to start video",
         [] {
             auto n = MeetingNotice(M::MT_VIDEO_REQUEST_UNMUTE_BYHOST);
             n.mutable_video_request_unmute_byhost()->set_user_id(7);
             return n;
         },
         "KRCMeetingEventVideoRequestUnmuteByHost", nullptr,
         [](const KRCMessage &m) { return Payload<int>(m) && *Payload<int>(m) == 7; }},
        {"attendees may not start video",
         [] {
             auto n = MeetingNotice(M::MT_ALLOW_ATTENDEES_START_VIDEO);
             n.mutable_allow_attendees_start_video()->set_can_attendees_start_video(false);
             return n;
         },
         "KRCMeetingEventAllowAttendeesStartVideo", "parsing AllowAttendeesStartVideo, not allow attendees start video",
         [](const KRCMessage &m) { return Payload<int>(m) && *Payload<int>(m) == 0; }},
        {"attendees' permission without its flag",
         [] {
             auto n = MeetingNotice(M::MT_ALLOW_ATTENDEES_START_VIDEO);
             n.mutable_allow_attendees_start_video();
             return n;
         },
         nullptr, "can_attendees_start_video is absent", nullptr},
        {"no hidden full-room views",
         [] {
             auto n = MeetingNotice(M::MT_HIDE_FULL_ROOM_VIEW);
             n.mutable_hide_full_room_view();
             return n;
         },
         "KRCMeetingEventHideFullRoomView", "parsing HideFullRoomViewNotification, userIDs count = 0",
         [](const KRCMessage &m) { return Payload<std::vector<int>>(m) && Payload<std::vector<int>>(m)->empty(); }},
        {"spotlight of two users",
         [] {
             auto n = MeetingNotice(M::MT_SPOTLIGHT_STATUS);
             auto *s = n.mutable_spotlight_status()->mutable_spotlight_status();
             s->set_spotlight_mode(true);
             s->add_spotlighted_user_ids(11264);
             s->add_spotlighted_user_ids(12288);
             return n;
         },
         "KRCMeetingEventSpotlightStatus", nullptr,
         [](const KRCMessage &m) {
             const auto *s = Payload<KRCSpotlightStatus>(m);
             return s && s->isInSpotlightMode == 1 && s->spotlightedUsers == std::vector<uint32_t>{11264, 12288};
         }},
        {"spotlight notice without its status",
         [] {
             auto n = MeetingNotice(M::MT_SPOTLIGHT_STATUS);
             n.mutable_spotlight_status();
             return n;
         },
         nullptr, "spotlight status is absent", nullptr},
        {"background loading question: no confirmation needed",
         [] {
             auto n = MeetingNotice(M::MT_VB_LOADING_NEED_CONFIRM);
             n.mutable_virtual_background_loading_need_confirm()->set_is_need_confirm(false);
             return n;
         },
         "KRCMeetingEventVBLoadingNeedConfirm",
         "parsing VirtualBackgroundLoadingNeedConfirmNotification, virtual background loading not need confirm",
         [](const KRCMessage &m) { return Payload<int>(m) && *Payload<int>(m) == 0; }},
        {"background loading question without its flag",
         [] {
             auto n = MeetingNotice(M::MT_VB_LOADING_NEED_CONFIRM);
             n.mutable_virtual_background_loading_need_confirm();
             return n;
         },
         nullptr, "is_need_confirm is absent", nullptr},
        {"background update in the meeting",
         [] {
             auto n = MeetingNotice(M::MT_VIRTUAL_BACKGROUND_UPDATE);
             n.mutable_virtual_bkg_update()->set_selected_virtual_background_image_id("vb-1");
             n.mutable_virtual_bkg_update()->set_is_detecting(true);
             return n;
         },
         "KRCMeetingEventVirtualBackgroundUpdate", nullptr,
         [](const KRCMessage &m) {
             const auto *u = Payload<KRCVBUpdateNot>(m);
             return u && u->selectedVirtualBackgroundID && u->selectedVirtualBackgroundID.Get().str() == "vb-1" &&
                    u->isDetecting == 1;
         }},
    };
    for (const MeetingCase &c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Posts posts;
        posts.check = c.check;
        const bool channelVB = std::string(c.name).find("background") != std::string::npos;
        const bool handled = Parse(channelVB ? "nnVirtualBackground" : "nnVideo", c.notice(), posts);
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
        if (!c.event) {
            EXPECT_FALSE(handled);
            EXPECT_TRUE(posts.events.empty());
            continue;
        }
        EXPECT_TRUE(handled);
        ASSERT_EQ(posts.events, std::vector<std::string>{c.event});
        EXPECT_EQ(posts.kinds, std::vector<int32_t>{KRCRoomMessageTypeNotification});
        EXPECT_TRUE(posts.checked.front());
    }
}

// One screen entry per row, through the room-screen and the whiteboard-device handlers.
TEST_F(VideoParsing, PinStatusOfScreens) {
    struct ScreenCase {
        const char *name;
        std::function<void(pb::MeetingScreenStatusForPin &)> fill;
        int isKRW;
        std::function<bool(const KRCPinStatusOfScreen &)> expect;
    };
    const std::vector<ScreenCase> cases = {
        {"confidence monitor kept", [](auto &s) { s.set_screen_index(pb::CONFIDENCE_SCREEN); }, 0,
         [](const auto &r) { return r.screenIndex == 100; }},
        {"unknown screen becomes 0", [](auto &s) { s.set_screen_index(static_cast<pb::MeetingScreen>(7)); }, 0,
         [](const auto &r) { return r.screenIndex == 0; }},
        {"largest int32 screen becomes -1",
         [](auto &s) { s.set_screen_index(static_cast<pb::MeetingScreen>(2147483647)); }, 0,
         [](const auto &r) { return r.screenIndex == -1; }},
        {"single pinned id when the list is empty", [](auto &s) { s.set_pinned_user_id(42); }, 0,
         [](const auto &r) { return r.pinnedUserIDs == std::vector<uint32_t>{42}; }},
        {"the whiteboard device's screen has no pins",
         [](auto &s) {
             s.set_pinned_user_id(42);
             s.set_can_be_pinned(true);
             s.set_screen_layout(pb::LAYOUT_SPOTLIGHT_VIDEO);
         },
         1,
         [](const auto &r) {
             return r.pinnedUserIDs.empty() && r.canBePinned == 0 && r.screenLayout == 0 && r.isKRW == 1;
         }},
        {"background layout explains why video cannot be pinned",
         [](auto &s) { s.set_screen_layout(static_cast<pb::ScreenLayout>(6)); }, 0,
         [](const auto &r) { return r.whyCanNotPinVideo == 2; }},
        {"an out-of-range reason defers to the layout",
         [](auto &s) {
             s.set_screen_layout(static_cast<pb::ScreenLayout>(6));
             s.set_why_can_not_pin_video(9);
         },
         0, [](const auto &r) { return r.whyCanNotPinVideo == 2; }},
        {"a given reason wins",
         [](auto &s) {
             s.set_screen_layout(static_cast<pb::ScreenLayout>(6));
             s.set_why_can_not_pin_video(5);
         },
         0, [](const auto &r) { return r.whyCanNotPinVideo == 5; }},
        {"share reason 7 is unknown", [](auto &s) { s.set_can_not_pin_share_reason(7); }, 0,
         [](const auto &r) { return r.canNotPinShareReason == 1; }},
        {"share reason 2 kept", [](auto &s) { s.set_can_not_pin_share_reason(2); }, 0,
         [](const auto &r) { return r.canNotPinShareReason == 2; }},
        {"unsupported share type", [](auto &s) { s.set_share_type(static_cast<pb::ShareSource::ShareType>(4)); }, 0,
         [](const auto &r) { return r.pinnedShareType == 255; }},
        {"no share type", [](auto &) {}, 0, [](const auto &r) { return r.pinnedShareType == -1; }},
    };
    for (const ScreenCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto n = MeetingNotice(c.isKRW ? pb::MeetingRequestProto::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN
                                       : pb::MeetingRequestProto::MT_UPDATE_SCREEN_STATUS_FOR_PIN);
        pb::MeetingScreenStatusForPinNOT *status =
            c.isKRW ? n.mutable_krw_meeting_screen_status_for_pin() : n.mutable_meeting_screen_status_for_pin();
        c.fill(*status->add_pin_status_list());
        Posts posts;
        posts.check = [&](const KRCMessage &m) {
            const auto *p = Payload<KRCMTUpdateScreenStatueForPinNot>(m);
            return p && p->pinStatusList.size() == 1 && c.expect(p->pinStatusList.front());
        };
        EXPECT_TRUE(Parse("nnVideo", n, posts));
        ASSERT_EQ(posts.events, std::vector<std::string>{"KRCMeetingEventUpdateScreenStatueForPin"});
        EXPECT_TRUE(posts.checked.front());
    }

    // The pin-share warning: a value from 6 on gives 0 for the room's screens, one below 6 is kept; the whiteboard
    // device's notice carries none.
    struct Warning {
        int isKRW, sent, kept;
    };
    const Warning warnings[] = {{0, 9, 0}, {0, 4, 4}, {0, -3, -3}, {1, 9, 0}, {1, 4, 0}};
    for (const Warning &warning : warnings) {
        const int isKRW = warning.isKRW, sent = warning.sent, kept = warning.kept;
        SCOPED_TRACE(testing::Message() << isKRW << " " << sent);
        auto n = MeetingNotice(isKRW ? pb::MeetingRequestProto::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN
                                     : pb::MeetingRequestProto::MT_UPDATE_SCREEN_STATUS_FOR_PIN);
        (isKRW ? n.mutable_krw_meeting_screen_status_for_pin() : n.mutable_meeting_screen_status_for_pin())
            ->set_warning_type(sent);
        Posts posts;
        posts.check = [&](const KRCMessage &m) {
            const auto *p = Payload<KRCMTUpdateScreenStatueForPinNot>(m);
            if (!p || !p->pinStatusList.empty()) return false;
            return isKRW ? !p->warningType : (p->warningType && p->warningType.Get() == kept);
        };
        EXPECT_TRUE(Parse("nnVideo", n, posts)) << "an empty list is posted as well";
        ASSERT_EQ(posts.checked.size(), 1u);
        EXPECT_TRUE(posts.checked.front());
    }
}

// The room's pro-AV output settings: each part converts on its own; the notice posts whenever its payload is there.
TEST_F(VideoParsing, ProAVOutputSettingsParts) {
    struct ProAVCase {
        const char *name;
        std::function<void(pb::ProAVOutputSettingsNOT &)> fill;
        std::function<bool(const KRCProAVOutputSettingsNoti &)> expect;
        const char *logLine;
    };
    const auto fullOverlay = [](pb::ProAVOutputSettingsNOT &n) {
        auto *o = n.mutable_overlay_settings();
        o->set_enable_show_active_speaker_green_outline(true);
        o->set_enable_show_reaction_icons(false);
        o->set_enable_show_raise_hand_icon(true);
        o->set_enable_show_name_strap(true);
        return o;
    };
    const std::vector<ProAVCase> cases = {
        {"neither part", [](auto &) {}, [](const auto &n) { return !n.overlaySettings && !n.unassignedBehavior; },
         nullptr},
        {"overlay without the name-strap switch; the unassigned part still converts",
         [&](auto &n) {
             fullOverlay(n)->clear_enable_show_name_strap();
             n.mutable_unassigned_behavior()->set_unassignment_type(pb::ProAVUnassignedBehavior::WALLPAPER);
         },
         [](const auto &n) {
             return !n.overlaySettings && n.unassignedBehavior && n.unassignedBehavior.Get().unassignmentType == 1;
         },
         "enable_show_name_strap is absent"},
        {"name-strap position out of range stays unset",
         [&](auto &n) {
             fullOverlay(n)->set_name_strap_position(static_cast<pb::ProAVVideoOverlaySettings::NameStrapPosition>(7));
         },
         [](const auto &n) { return n.overlaySettings && n.overlaySettings.Get().nameStrapPosition == -1; },
         "parse ProAVVideoOverlaySettings done, video overlay settings : "},
        {"name-strap position right",
         [&](auto &n) { fullOverlay(n)->set_name_strap_position(pb::ProAVVideoOverlaySettings::RIGHT); },
         [](const auto &n) {
             const auto &o = n.overlaySettings.Get();
             return n.overlaySettings && o.nameStrapPosition == 2 && o.isRaiseHandIconEnabled == 1 &&
                    o.isReactionIconsEnabled == 0;
         },
         nullptr},
        {"unassignment type out of range, no room type",
         [](auto &n) {
             n.mutable_unassigned_behavior()->set_unassignment_type(
                 static_cast<pb::ProAVUnassignedBehavior::UnassignmentType>(5));
             n.mutable_unassigned_behavior()->set_wallpaper_index(3);
         },
         [](const auto &n) {
             const auto &b = n.unassignedBehavior.Get();
             return n.unassignedBehavior && b.unassignmentType == 0 && b.wallpaperIndex == 3 && b.roomType == -1;
         },
         "parse ProAVUnassignedBehavior done, unassigned behavior : "},
        {"unassigned part without its type", [](auto &n) { n.mutable_unassigned_behavior()->set_wallpaper_index(1); },
         [](const auto &n) { return !n.unassignedBehavior; }, "unassignment_type is absent"},
    };
    for (const ProAVCase &c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_PROAV_SETTINGS);
        c.fill(*n.mutable_proav_output_settings());
        Posts posts;
        posts.check = [&](const KRCMessage &m) {
            const auto *p = Payload<KRCProAVOutputSettingsNoti>(m);
            return p && c.expect(*p);
        };
        EXPECT_TRUE(Parse("nnVideo", n, posts));
        ASSERT_EQ(posts.events, std::vector<std::string>{"KRCPtEventProAVOutputSettings"});
        EXPECT_EQ(posts.kinds, std::vector<int32_t>{KRCRoomMessageTypeRequest});
        EXPECT_TRUE(posts.checked.front());
        if (c.logLine) {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        }
    }
}

TEST_F(VideoParsing, MirrorRequestDefaults) {
    struct MirrorCase {
        const char *name;
        std::function<void(pb::MirrorSelfVideREQ &)> fill;
        int isMirrored, cameraControlType;
    };
    const std::vector<MirrorCase> cases = {
        {"only the companion room", [](auto &) {}, 1, 1},
        {"control type 1 is the room's 2", [](auto &r) { r.set_camera_control_type(1); }, 1, 2},
        {"control type 0 kept, not mirrored",
         [](auto &r) {
             r.set_camera_control_type(0);
             r.set_is_mirrored(false);
         },
         0, 0},
    };
    for (const MirrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        pb::PTRequestProto r;
        r.set_type(pb::PTRequestProto::PT_MIRROR_SELF_VIDEO);
        r.mutable_mirror_my_video()->set_companion_kr_id("ckr-1");
        c.fill(*r.mutable_mirror_my_video());
        Posts posts;
        posts.check = [&](const KRCMessage &m) {
            const auto *p = Payload<KRCMirrorSelfVideoReq>(m);
            return p && p->companionKRID.str() == "ckr-1" && p->deviceID.empty() && p->isMirrored == c.isMirrored &&
                   p->cameraControlType == c.cameraControlType;
        };
        EXPECT_TRUE(Parse("nnVideo", r, posts));
        ASSERT_EQ(posts.events, std::vector<std::string>{"KRCPtEventMirrorSelfVideo"});
        EXPECT_EQ(posts.kinds, std::vector<int32_t>{KRCRoomMessageTypeRequest});
        EXPECT_TRUE(posts.checked.front());
    }
    pb::PTRequestProto noRoom;
    noRoom.set_type(pb::PTRequestProto::PT_MIRROR_SELF_VIDEO);
    noRoom.mutable_mirror_my_video();
    Posts posts;
    EXPECT_FALSE(Parse("nnVideo", noRoom, posts));
    EXPECT_TRUE(posts.events.empty());
    EXPECT_TRUE(log.Contains("companion_kr_id is absent"));
}

// The background list: elements without an id are dropped, options are present only where the room sent them, and a
// notice without a list is still posted (the receiver then empties its list).
TEST_F(VideoParsing, VirtualBackgroundList) {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND);
    pb::VirtualBackgroundList *list = n.mutable_virtual_background()->mutable_virtual_background_list();
    auto *first = list->add_backgrounds();
    first->set_id("a");
    first->set_name("Office");
    first->set_big_img_url("https://images.example.invalid/a.jpg");
    first->set_is_downloaded_on_kr(true);
    first->set_resource_type(1);
    first->set_download_file_id("f-a");
    first->set_is_temp_vb(true);
    list->add_backgrounds()->set_name("no id");
    list->add_backgrounds()->set_id("c");
    list->set_is_support_blur(false);
    Posts posts;
    KRCVirtualBackgroundList got;
    posts.check = [&](const KRCMessage &m) {
        const auto *p = Payload<KRCVirtualBackgroundList>(m);
        if (p) got = *p;
        return p != nullptr;
    };
    EXPECT_TRUE(Parse("nnVirtualBackground", n, posts));
    ASSERT_EQ(posts.events, std::vector<std::string>{"KRCPtEventVirtualBackground"});
    ASSERT_TRUE(posts.checked.front());
    ASSERT_EQ(got.backgrounds.size(), 2u);
    EXPECT_EQ(got.backgrounds[0].name.str(), "Office");
    EXPECT_EQ(got.backgrounds[0].downloadFileId.str(), "f-a");
    EXPECT_EQ(got.backgrounds[0].isTempVB, 1);
    EXPECT_EQ(got.backgrounds[1].id.str(), "c");
    EXPECT_TRUE(got.backgrounds[1].name.empty());
    EXPECT_EQ(got.backgrounds[1].resourceType, 0);
    EXPECT_EQ(log.Count("id is absent"), 1u);
    ASSERT_TRUE(got.isSupportBlur.has_value());
    EXPECT_EQ(got.isSupportBlur.Get(), 0);
    EXPECT_FALSE(got.isSupportSmart.has_value());
    EXPECT_FALSE(got.selectedVirtualBackgroundID.has_value());

    pb::PTNotificationProto withdrawn;
    withdrawn.set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND);
    withdrawn.mutable_virtual_background();
    Posts none;
    none.check = [](const KRCMessage &m) {
        const auto *typed = dynamic_cast<const KRCRoomMessage<KRCVirtualBackgroundList> *>(&m);
        return typed && !typed->value.has_value();
    };
    EXPECT_TRUE(Parse("nnVirtualBackground", withdrawn, none));
    ASSERT_EQ(none.checked.size(), 1u);
    EXPECT_TRUE(none.checked.front()) << "posted without a payload";

    // The same update out of a meeting and in one: one record, two events.
    pb::PTNotificationProto preview;
    preview.set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_UPDATE);
    preview.mutable_virtual_bkg_update()->set_is_enable_green_screen(true);
    Posts updates;
    EXPECT_TRUE(Parse("nnVirtualBackground", preview, updates));
    EXPECT_EQ(updates.events, std::vector<std::string>{"KRCPtEventVirtualBackgroundUpdate"});
}

} // namespace video_parser_test
