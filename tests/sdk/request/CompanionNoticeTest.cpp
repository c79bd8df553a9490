// Notices a companion device sends to the room: each one's frame as the room receives it, against
// a frame written out field by field, and the notices that must send nothing.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCNotifyCompanion.h"
#include "Util/KRCCompanionKRRecords.h"
#include "Util/KRCCompanionNoticeRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCScreenPinRecords.h"
#include "Util/KRCSharingRecords.h"

namespace companion_notice_test {

namespace pb = us::kalo::kalopresence;
using namespace KRC;

struct Case {
    const char *name;
    std::function<bool(KRCNotifyCompanion &)> send;
    // Writes the expected envelope; nullptr: nothing may be sent.
    std::function<void(pb::KaloPresenceMessage &)> expected;
    std::vector<const char *> logLines;
};

pb::MeetingNotificationProto *Mt(pb::KaloPresenceMessage &m, pb::MeetingRequestProto::MeetingEvent event) {
    m.set_type(pb::KaloPresenceMessage::MEETING_NOTIFICATION);
    m.mutable_meeting_notification()->set_type(event);
    return m.mutable_meeting_notification();
}
pb::PTNotificationProto *Pt(pb::KaloPresenceMessage &m, pb::PTRequestProto::PtEvent event) {
    m.set_type(pb::KaloPresenceMessage::PT_NOTIFICATION);
    m.mutable_pt_notification()->set_type(event);
    return m.mutable_pt_notification();
}

KRCKMCChangeWhiteboardOwnerNot OwnerChange() {
    KRCKMCChangeWhiteboardOwnerNot n;
    n.docId = "doc-1";
    n.owner.userId = "u-1";
    n.owner.userName = "Ann";
    n.errorCode = static_cast<KRCKMCChangeWhiteboardOwnerErrorCode>(7);
    n.triggerReason = KRCKMCChangeWhiteboardOwnerTriggerReasonKRWShare;
    return n;
}
void WireOwnerChange(pb::KMCClaimAssetsOwnershipNOT *w) {
    w->set_doc_id("doc-1");
    w->mutable_owner()->set_user_id("u-1");
    w->mutable_owner()->set_user_name("Ann");
    w->set_trigger_reason(pb::KMCClaimAssetsOwnershipNOT::KRW_SHARE);
}

KRCKMCInfo Client() {
    KRCKMCInfo k;
    k.userJID = "jid-1";
    k.UUID = "uuid-1";
    k.socketID = 77; // not sent
    k.controllerDeviceInfo.platform = "linux";
    k.controllerDeviceInfo.OSVersion = "12";
    return k;
}
void WireClient(pb::KMCInfo *w) {
    w->set_user_jid("jid-1");
    w->set_udid("uuid-1");
    auto *d = w->mutable_controller_device_info();
    d->set_platform("linux");
    d->set_os_version("12");
    d->set_model("");
    d->set_ipaddress("");
}

const Case kCases[] = {
    {"sharing status, all three flags",
     [](KRCNotifyCompanion &n) {
         return n.NotifyKRWSharingStatus({1, 0, 5});
     },
     [](pb::KaloPresenceMessage &m) {
         auto *s = Mt(m, pb::MeetingRequestProto::MT_KRW_SHARING_ACTION)
                       ->mutable_krw_sharing_status()
                       ->mutable_sharing_status();
         s->set_is_sharing(true);
         s->set_can_share_to_bo(false);
         s->set_is_sharing_to_bo(true);
     },
     {"making notification - KRWSharingStatus: "}},
    {"user change of type 2 sends only the user id",
     [](KRCNotifyCompanion &n) {
         return n.NotifyKRWUserChange({2, 31});
     },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE)->mutable_on_krw_user_change()->set_userid(31);
     },
     {}},
    {"user leaves",
     [](KRCNotifyCompanion &n) {
         return n.NotifyKRWUserChange({1, 31});
     },
     [](pb::KaloPresenceMessage &m) {
         auto *c = Mt(m, pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE)->mutable_on_krw_user_change();
         c->set_userid(31);
         c->set_type(pb::OnKRWUserChangeNOT::KRW_LEAVE);
     },
     {}},
    {"pin status: empty list and no warning",
     [](KRCNotifyCompanion &n) { return n.NotifyKRWScreenStatueForPin({}); },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN)
             ->mutable_krw_meeting_screen_status_for_pin();
     },
     {"making notification - MTUpdateScreenStatueForPin: "}},
    {"pin status: screens 0 and 3, share types mapped",
     [](KRCNotifyCompanion &n) {
         KRCMTUpdateScreenStatueForPinNot s;
         KRCPinStatusOfScreen a;
         a.screenIndex = 0;
         a.screenLayout = static_cast<KRCScreenLayout>(4);
         a.shareSourceType = static_cast<KRCShareSourceType>(5);
         a.pinnedShareType = KRCShareType(255);
         a.shareTypes = {255, 1, static_cast<uint32_t>(-1), 2};
         KRCPinStatusOfScreen b;
         b.screenIndex = 3;
         b.canBePinned = 1;
         b.pinnedUserIDs = {8, 9};
         b.pinnedShareType = KRCShareType(1);
         s.pinStatusList = {a, b};
         s.warningType = static_cast<KRCPinShareWarningType>(2);
         return n.NotifyKRWScreenStatueForPin(s);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *w = Mt(m, pb::MeetingRequestProto::MT_KRW_UPDATE_SCREEN_STATUS_FOR_PIN)
                       ->mutable_krw_meeting_screen_status_for_pin();
         auto fill = [](pb::MeetingScreenStatusForPin *p) {
             p->set_can_be_pinned(false);
             p->set_screen_layout(pb::ScreenLayout(0));
             p->set_pinned_share_user_id(0);
             p->set_pinned_share_source_id(0);
             p->set_share_source_type(pb::MeetingScreenStatusForPin::None);
             p->set_can_pin_share(false);
             p->set_can_not_pin_share_reason(1); // a screen whose reason is not known
             p->set_is_thumbnail_screen(false);
         };
         auto *a = w->add_pin_status_list();
         fill(a);
         a->set_screen_layout(pb::ScreenLayout(4));
         a->set_share_source_type(pb::MeetingScreenStatusForPin::White_Board);
         for (int t : {0, 1, 0, 2})
             a->add_share_types(pb::ShareSource::ShareType(t));
         auto *b = w->add_pin_status_list();
         fill(b);
         b->set_screen_index(pb::MeetingScreen(2));
         b->set_can_be_pinned(true);
         b->add_pinned_user_ids(8);
         b->add_pinned_user_ids(9);
         b->set_share_type(pb::ShareSource::ShareType(1));
         w->set_warning_type(2);
     },
     {}},
    {"owner change",
     [](KRCNotifyCompanion &n) {
         return n.NotifyKRWOwnerChange({OwnerChange(), "kmc-9"});
     },
     [](pb::KaloPresenceMessage &m) {
         auto *w =
             Mt(m, pb::MeetingRequestProto::MT_KRW_CHANGE_WHITEBOARD_OWNER)->mutable_krw_change_whiteboard_owner();
         WireOwnerChange(w->mutable_kmc_claim_assets_ownership());
         w->set_kmc_user_id("kmc-9");
     },
     {"making notification - KRWChangeWhiteboardOwnerNOT:"}},
    {"owner change without a user id sends nothing",
     [](KRCNotifyCompanion &n) {
         return n.NotifyKRWOwnerChange({OwnerChange(), ""});
     },
     nullptr,
     {"kmc_user_id is absent"}},
    {"owner change whose owner has no name sends nothing",
     [](KRCNotifyCompanion &n) {
         KRCKRWOwnerChangeNot c{OwnerChange(), "kmc-9"};
         c.kmcChangeWhiteboardOwnerNot.owner.userName = "";
         return n.NotifyKRWOwnerChange(c);
     },
     nullptr,
     {"user_name is absent", "Fail to set owner", "Fail to set kmc_claim_assets_ownership"}},
    {"companion devices: empty list sends the web flag only",
     [](KRCNotifyCompanion &n) { return n.NotifyCompanionKRDeviceUpdate({}, 0); },
     [](pb::KaloPresenceMessage &m) {
         Pt(m, pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO)
             ->mutable_companion_kr_device_info()
             ->set_is_report_web(false);
     },
     {", isReportWeb = false"}},
    {"companion devices: one room with cameras and a main camera",
     [](KRCNotifyCompanion &n) {
         KRCCompanionKRDeviceInfo info;
         info.companionKRID = "ckr-1";
         info.companionKRName = "Annex";
         KRCDevice cam;
         cam.id = "cam-1";
         cam.alias = Pmx::CStringT<char>("");
         cam.selected = 1;
         info.cameraList = {cam};
         KRCDevice other;
         other.name = "Side";
         info.switchableCameras = {other};
         KRCCameraControlInfo main;
         main.deviceID = "cam-1";
         main.canCurrentCameraBeControlled = 1;
         KRCCameraPresetInfo presets;
         presets.supportedPresetCount = 4;
         presets.namedPresets = {{3, "Door"}, {1, ""}};
         main.cameraPresetInfo = presets;
         main.smartCameraMode.mode = 2;
         info.mainCameraInfo = main;
         info.isCameraEnable = 1;
         info.comDeviceList = {cam}; // not sent
         return n.NotifyCompanionKRDeviceUpdate({info}, 1);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *u = Pt(m, pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO)->mutable_companion_kr_device_info();
         auto *c = u->add_companion_kr_device_infos();
         c->set_companion_kr_id("ckr-1");
         auto flags = [](pb::MediaDeviceInfo *d, bool selected) {
             d->set_selected(selected);
             d->set_manually_selected(false);
             d->set_supports_speaker_switching(false);
             d->set_selected_multi_device(false);
             d->set_manually_selected_multi_device(false);
         };
         auto *cam = c->add_camera_list();
         cam->set_device_id("cam-1");
         cam->set_device_alias_name("");
         flags(cam, true);
         auto *main = c->mutable_main_camera_info();
         main->set_device_id("cam-1");
         main->set_can_control_camera(true);
         main->set_is_self_video_mirrored(false);
         auto *p = main->mutable_camera_preset();
         p->set_supported_preset_count(4);
         auto *p1 = p->add_named_presets();
         p1->set_index(1);
         p1->set_name("");
         auto *p3 = p->add_named_presets();
         p3->set_index(3);
         p3->set_name("Door");
         main->set_smart_camera_capability(0);
         main->mutable_smart_camera_mode()->set_mode(2);
         main->mutable_smart_camera_mode()->set_is_enable(false);
         c->set_can_switch_camera_for_video(false);
         auto *side = c->add_switch_camera_list();
         side->set_device_name("Side");
         flags(side, false);
         c->set_allow_smart_gallery_and_multi_camera_parallel(false);
         c->set_is_camera_enable(true);
         c->set_companion_flag_12(false);
         c->set_companion_kr_name("Annex");
         u->set_is_report_web(true);
     },
     {}},
    {"ask a meeting client to take over, action 2 left out",
     [](KRCNotifyCompanion &n) {
         KRCKRWAskKMCToChangeWhiteboardOwnerNot a;
         a.askKMCToChangeWhiteboardOwner.docID = "doc-2";
         a.askKMCToChangeWhiteboardOwner.action = static_cast<KRCAskKMCClaimAssetsOwnershipAction>(2);
         a.KMCInfo = Client();
         return n.NotifyKRWAskKMCChangeWhiteBoardOwner(a);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *w =
             Pt(m, pb::PTRequestProto::PT_ASK_KMC_TO_CHANGE_WHITEBOARD_OWNER)->mutable_krw_ask_kmc_to_change_wb_owner();
         w->mutable_ask_kmc_claim_assets_ownership()->set_doc_id("doc-2");
         WireClient(w->mutable_kmc_info());
     },
     {}},
    {"whiteboard owner changes to a meeting client",
     [](KRCNotifyCompanion &n) {
         return n.NotifyKRWChangeWhiteBoardOwner({OwnerChange(), Client()});
     },
     [](pb::KaloPresenceMessage &m) {
         auto *w = Pt(m, pb::PTRequestProto::PT_KMC_CHANGE_WHITEBOARD_OWNER)->mutable_krw_change_whiteboard_owner();
         WireOwnerChange(w->mutable_kmc_claim_assets_ownership());
         WireClient(w->mutable_kmc_info());
     },
     {}},
    {"whiteboard owner change without a document sends nothing",
     [](KRCNotifyCompanion &n) {
         KRCKRWChangeWhiteboardOwnerToKMCNot c{OwnerChange(), Client()};
         c.krwChangeWhiteboardOwner.docId = "";
         return n.NotifyKRWChangeWhiteBoardOwner(c);
     },
     nullptr,
     {"doc_id is absent", "failed to set krwChangeWhiteboardOwner"}},
    {"cloud whiteboard status",
     [](KRCNotifyCompanion &n) {
         KRCCloudWhiteboardNot s;
         s.status.isWhiteboardOpen = 1;
         return n.NotifyCloudWhiteboardStatus(s);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *s = Pt(m, pb::PTRequestProto::PT_CLOUD_WHITEBOARD)->mutable_cloud_whiteboard()->mutable_status();
         s->set_is_whiteboard_open(true);
         s->set_should_prompt_status(false);
         s->set_doc_id("");
     },
     {}},
    {"open whiteboard on a meeting client, unknown action left out, texts cut at NUL",
     [](KRCNotifyCompanion &n) {
         KRCOpenKMCCloudWhiteboardInfo o;
         o.action = static_cast<KRCOpenKMCCloudWhiteboardAction>(4);
         o.docID = Pmx::CStringT<char>(std::string("doc\0tail", 8));
         o.openUrl = "https://wb.example.invalid/";
         return n.NotifyKRWOpenKMCCloudWhiteboard(o);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *o = Pt(m, pb::PTRequestProto::PT_KRW_OPEN_KMC_CLOUD_WHITEBOARD)->mutable_krw_open_kmc_cloud_whiteboard();
         o->set_auth_code("");
         o->set_doc_id("doc");
         o->set_doc_name("");
         o->set_room_user_id("");
         o->set_kmc_user_id("");
         o->set_kmc_user_name("");
         o->set_open_url("https://wb.example.invalid/");
     },
     {}},
    {"whiteboard synchronization",
     [](KRCNotifyCompanion &n) {
         KRCWhiteboardSynchronizationNot s;
         s.synchronizationInfo.type = static_cast<KRCWhiteboardSynchronizationType>(2);
         s.synchronizationInfo.docURL = "u";
         return n.NotifyWhiteboardSynchronization(s);
     },
     [](pb::KaloPresenceMessage &m) {
         auto *s = Pt(m, pb::PTRequestProto::PT_WHITEBOARD_SYNCHRONIZATION)
                       ->mutable_whiteboard_synchronization()
                       ->mutable_synchronization_info();
         s->set_type(pb::WhiteboardSynchronizationInfo::CLOSE);
         s->set_doc_id("");
         s->set_auth_code("");
         s->set_doc_url("u");
     },
     {"making notification - Whiteboard synchronization : synchronizationInfo: "}},
    {"serialised meeting notification is forwarded as it is",
     [](KRCNotifyCompanion &n) {
         pb::KaloPresenceMessage m;
         Mt(m, pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE)->mutable_on_krw_user_change()->set_userid(5);
         return n.SendProtoToKR(Pmx::CStringT<char>(m.SerializeAsString())) != 0;
     },
     [](pb::KaloPresenceMessage &m) {
         Mt(m, pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE)->mutable_on_krw_user_change()->set_userid(5);
     },
     {"ckr send proto, size = "}},
    {"bytes that do not decode are not forwarded",
     [](KRCNotifyCompanion &n) { return n.SendProtoToKR(Pmx::CStringT<char>(std::string("\xff\xff\xff", 3))) != 0; },
     nullptr,
     {"ckr send proto, size = 3 "}},
};

class CompanionNoticeTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompanionNoticeTest, FrameAsTheRoomReceivesIt) {
    const Case &c = GetParam();
    requesttest::RecordingRequestSink sink;
    KRCNotifyCompanion notices(&sink);
    logging::ScopedLogCapture log;
    const bool sent = c.send(notices);
    EXPECT_EQ(sent, c.expected != nullptr);
    if (c.expected) {
        ASSERT_EQ(sink.frames.size(), 1u);
        pb::KaloPresenceMessage expected;
        c.expected(expected);
        const pb::KaloPresenceMessage got = sink.Last();
        EXPECT_EQ(got.SerializeAsString(), expected.SerializeAsString());
    } else {
        EXPECT_TRUE(sink.frames.empty());
    }
    for (const char *line : c.logLines)
        EXPECT_TRUE(log.Contains(line)) << line;
    // The call's own line ends with its closing blank.
    size_t callLines = 0;
    for (const auto &line : log.Lines()) {
        if (line.level != 2) continue;
        if (line.text.find("] making notification - ") == std::string::npos &&
            line.text.find("] ckr send proto, size = ") == std::string::npos)
            continue;
        ++callLines;
        EXPECT_EQ(line.text.back(), ' ') << line.text;
    }
    EXPECT_EQ(callLines, 1u);
}

std::string CaseName(const ::testing::TestParamInfo<Case> &info) {
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Companion, CompanionNoticeTest, ::testing::ValuesIn(kCases), CaseName);

// A notice the room session refuses to send is reported as not sent.
TEST(CompanionNoticeSend, RefusedByTheSessionIsNotReportedSent) {
    requesttest::RecordingRequestSink sink;
    sink.refuse = true;
    KRCNotifyCompanion notices(&sink);
    EXPECT_FALSE(notices.NotifyKRWSharingStatus({1, 1, 1}));
    KRCNotifyCompanion orphan;
    EXPECT_FALSE(orphan.NotifyKRWUserChange({0, 1}));
}

// A forwarded envelope answers what the session answered.
TEST(CompanionNoticeSend, ForwardAnswersWhatTheSessionAnswered) {
    struct CountingSink : requesttest::RecordingRequestSink {
        int OnSendData(const void *data, unsigned int length) override {
            RecordingRequestSink::OnSendData(data, length);
            return 3;
        }
    } sink;
    KRCNotifyCompanion notices(&sink);
    pb::KaloPresenceMessage m;
    Mt(m, pb::MeetingRequestProto::MT_ON_KRW_USER_CHANGE)->mutable_on_krw_user_change()->set_userid(5);
    EXPECT_EQ(notices.SendProtoToKR(Pmx::CStringT<char>(m.SerializeAsString())), 3);
    EXPECT_EQ(sink.frames.size(), 1u);
}

// Identifying texts reach the log masked.
TEST(CompanionNoticeSend, LogsNoClientIdentity) {
    requesttest::RecordingRequestSink sink;
    KRCNotifyCompanion notices(&sink);
    logging::ScopedLogCapture log;
    KRCKRWChangeWhiteboardOwnerToKMCNot c{OwnerChange(), Client()};
    c.KMCInfo.controllerDeviceInfo.ipAddress = "127.0.0.9";
    ASSERT_TRUE(notices.NotifyKRWChangeWhiteBoardOwner(c));
    EXPECT_FALSE(log.Contains("jid-1"));
    EXPECT_FALSE(log.Contains("127.0.0.9"));
}

} // namespace companion_notice_test
