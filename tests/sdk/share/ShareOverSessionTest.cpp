// The public share and view-layout helpers of a room in a meeting with the simulated room: the room's share sources
// reach the application as two lists, the capture-card share and the gallery grid are refused until the room says
// they are possible and then reach the room as their requests.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "DataUtil/StatusRecords.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "ServiceComponents/MeetingShareHelper.h"
#include "Utils.h"

namespace meetingtest {
namespace {

namespace pb = us::kalo::kalopresence;
using MR = pb::MeetingRequestProto;
using namespace KRCSDK;

// Drives the public share and view-layout helpers against a simulated room and checks both
// directions. A test pushes a room notice, runs until the sinks or the meeting context show it,
// then calls a helper and looks at the returned error, the requests the room received and the
// room's own model. Notices arrive asynchronously, so a step that depends on one waits for it
// first. ShareSink is the application's side of the share helper: it keeps what it was told so
// that tests can compare it later.
struct ShareSink : KRCSDK::IMeetingShareHelperSink {
    int calls = 0;
    std::vector<KRCSDK::ShareSource> sources, krwSources;
    // Kept as a history rather than a last value, so a test can wait for the newest state with
    // back() while earlier states remain in the list.
    std::vector<int> sharingStates;
    bool cardShared = false;
    std::vector<KRCSDK::DocsShareSettingsInfo> docs;
    // hdmi60On grows in step with hdmi60Reasons, one entry in both for a notice, so equal indexes
    // belong to the same notice and the size counts the notices.
    std::vector<bool> hdmi60On, audioPlayback;
    std::vector<KRCSDK::HDMI60FPSShareDisableReason> hdmi60Reasons;
    void OnDocsShareSettingsNotification(const KRCSDK::DocsShareSettingsInfo &d) override { docs.push_back(d); }
    // The first flag is dropped here; the tests tell an allowed but unavailable offer from an
    // available one by the reason.
    void OnHDMI60FPSShareInfoNotification(bool, bool on, KRCSDK::HDMI60FPSShareDisableReason reason) override {
        hdmi60On.push_back(on);
        hdmi60Reasons.push_back(reason);
    }
    void OnHDMIShareAudioPlaybackNotification(bool on) override { audioPlayback.push_back(on); }
    // Incoming shares, the whiteboard device's sharing and the local presentation's meeting, as short texts.
    std::vector<std::string> heard;
    void OnIncomingMeetingShareNotification(const KRCSDK::IncomingMeetingShareNot &n) override {
        // Fields in order: user, source, share type, conference, sharer's name, current share
        // type. Source 2 of user 16385 with type 0 from conference 3, shared by Ann with current
        // type 6, reads "incoming:16385:2:0:3:Ann:6".
        heard.push_back("incoming:" + std::to_string(n.shareSource.userID) + ":" +
                        std::to_string(n.shareSource.sourceID) + ":" + std::to_string(n.shareSource.shareType) + ":" +
                        std::to_string(n.shareSource.fromType) + ":" + n.shareUserName + ":" +
                        std::to_string(n.currentShareType));
    }
    void OnKRWSharingStatusNotification(const KRCSDK::KRWSharingStatus &k) override {
        // The three flags are written as digits without separators, in the order sharing, can
        // share to BO, sharing to BO, so "krw:101" means sharing, not able to share to BO, sharing
        // to BO.
        heard.push_back("krw:" + std::to_string(k.isSharing) + std::to_string(k.canShareToBO) +
                        std::to_string(k.isSharingToBO));
    }
    void OnStartLocalPresentNotification(const KRCSDK::StartLocalPresentMeetingNot &n) override {
        heard.push_back("local:" + std::to_string(n.success) + ":" + n.meetingNumber + ":" + n.meetingPassword);
    }
    void OnSharingStatusNotification(const KRCSDK::SharingStatus &s) override {
        sharingStates.push_back(s.sharingStatus);
    }
    // Holds just the latest card state, unlike the sharing states above, because the tests ask for
    // it after they have already waited for another sign of the change.
    void OnAirPlayBlackMagicStatusNotification(const KRCSDK::AirplayBlackMagicStatus &s) override {
        cardShared = s.isSharingBlackMagic;
    }
    void OnSharingSourceNotification(const std::vector<KRCSDK::ShareSource> &s,
                                     const std::vector<KRCSDK::ShareSource> &k) override {
        // Both lists are replaced on every call, so they show the latest notice and not a sum. The
        // counter lets a test wait for a notice even when the lists would look the same before and
        // after.
        ++calls;
        sources = s;
        krwSources = k;
    }
};

// Keeps the last grid it was told and counts the notices. The count is what separates the room's
// first offer from its later answer to a selection.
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

// Sets the type and nothing else. The caller must fill the payload that belongs to this event,
// since the type and the payload are separate fields of the message.
pb::MeetingNotificationProto Notice(MR::MeetingEvent event) {
    pb::MeetingNotificationProto n;
    n.set_type(event);
    return n;
}

// Fixture with a paired room and one sink on each of the two public helpers. The helpers are plain
// pointers obtained from the service, while the sinks are members of the fixture, so all of them
// are ready before a test body starts.
class ShareOverSession : public PublicOverSession {
protected:
    void SetUp() override {
        PublicOverSession::SetUp();
        // Pairing comes before the helpers are fetched, and the null checks come before the sinks
        // are registered, so a missing helper ends the setup with a failed assertion instead of a
        // call through a null pointer.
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
        // Looks through all requests recorded so far, so a request from an earlier step satisfies
        // it at once. To prove that a second request of the same event went out, compare
        // RequestsOf counts instead.
        return RunUntil([&] {
            for (const auto &frame : sim->Requests())
                if (frame.IsMeetingRequest(event)) return true;
            return false;
        });
    }
    // Counts over the whole test and does not wait. It suits checks that a refused call sent
    // nothing, or that a total has not moved since an earlier count.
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

// The two lists overlap: the source marked with flag_6 appears in the general list as well as in
// the whiteboard device's list. Two sources pushed with one marked therefore give sizes 2 and 1.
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
    // 9 is chosen as a value outside the named share types; it must come out as -1 rather than be
    // passed through as a number.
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

// Follows the card share through its whole life: refused, offered, shared, refused as unchanged,
// stopped. The refusals come first because the request counts at the end of each stage rely on
// nothing having been sent before.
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
    // The setting and the device status are separate notifications, so the wait asks for both.
    // Going on after one of them could still meet the refusal that the other one lifts.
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
    // None of the refused stops above may reach the room. The count is taken before the successful
    // share, so a later sharing action can be attributed to the stop that follows it.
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
    // The repeated call is answered from the state the room has already reported, so the total
    // stays at the one request of the first call.
    EXPECT_EQ(RequestsOf(MR::MT_SHARE_BLACKMAGIC), 1);

    EXPECT_EQ(share->StopSharing(), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_SHARING_ACTION));
    // Two signs are needed because sources and sharing state reach the sink through different
    // callbacks. Calling back() is fine here since the earlier wait for state 2 has already filled
    // the history.
    ASSERT_TRUE(RunUntil([&] { return shareSink.sources.empty() && shareSink.sharingStates.back() == 0; }));
    EXPECT_FALSE(shareSink.cardShared);
    // Starts as true, the opposite of the expected value, so the check passes only if the callback
    // really copied the room's state out.
    bool cardShared = true;
    sim->Sharing([&](roomsim::RoomShareModel &room) { cardShared = room.sharingCaptureCard; });
    EXPECT_FALSE(cardShared);
    ExpectNoViolations();
}

// A grid can be chosen once two things are known: the room has enabled the selection, and a screen
// shows the gallery. The first call fails with neither in place, and the same call succeeds after
// both notices.
TEST_F(ShareOverSession, GalleryGridIsChosenOnceTheRoomOffersIt) {
    EXPECT_EQ(layout->SelectGalleryGrid(3, 3), KRCSDKErrorNotSupported);
    auto grid = Notice(MR::MT_GALLERY_GRID_SELECTION);
    grid.mutable_gallery_grid()->set_is_enabled(true);
    // The offer carries a 2 by 2 grid while the test later asks for 3 by 3. The differing sizes
    // prove that the final values come from the room's answer and not from this notice.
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
    // The sink's grid count says nothing about the second notice, so the screen layout is awaited
    // separately in the meeting context before the selection is tried again.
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

// The meeting's document sharing: refused until the room reports it, then each change is checked against what the
// room reports (value, host, lock, already in effect, in that order) before it is sent.
TEST_F(ShareOverSession, DocumentSharingSettingsFollowTheRoomsReport) {
    // The host role is a precondition for the first part: the refusals below test value and
    // already-in-effect, and a room without the role would get the privilege error for the valid
    // values instead.
    ASSERT_TRUE(KRCSDK::Utils::AmIHostOrCohost(kRoomId));
    KRCSDK::DocsShareSettingsInfo info;
    // Preset to true so that the false expected below must have been written by the getter, which
    // succeeds even when the room has reported nothing.
    info.isSupported = true;
    {
        logging::ScopedLogCapture log;
        EXPECT_EQ(share->GetDocsShareSettingsInfo(info), KRCSDKErrorSuccess);
        // The operation has no arguments: its line is the name and two blanks.
        bool logged = false;
        for (const auto &line : log.Lines())
            logged = logged || line.text == "KRC_THIRDPARTY_SDK: GetDocsShareSettingsInfo  ";
        EXPECT_TRUE(logged);
    }
    EXPECT_FALSE(info.isSupported) << "nothing reported yet";
    EXPECT_EQ(share->AllowParticipantsShareDocs(true), KRCSDKErrorNotSupported);

    pb::MeetingNotificationProto report;
    // The notice is built from the simulated room's model, so the report and the room's later
    // answers start from the same settings.
    sim->Sharing([&](roomsim::RoomShareModel &room) { report = room.DocsNotice(); });
    sim->PushMeetingNotification(report);
    ASSERT_TRUE(RunUntil([&] { return shareSink.docs.size() == 1; })) << "the room's first document settings";
    // Host grab and host only are in effect, participants may not share.
    const struct {
        const char *what;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
    } refusals[] = {
        {"share privilege out of range", [&] { return share->ChangeDocsSharePrivilege(DocsSharePrivilegeType(3)); },
         KRCSDKErrorInvalidParameter},
        {"unknown initiate privilege",
         [&] { return share->ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeTypeUnknown); },
         KRCSDKErrorInvalidParameter},
        {"share privilege in effect", [&] { return share->ChangeDocsSharePrivilege(DocsSharePrivilegeTypeHostGrab); },
         KRCSDKErrorNoChange},
        {"initiate privilege in effect",
         [&] { return share->ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeTypeHostOnly); }, KRCSDKErrorNoChange},
        {"participants already may not share", [&] { return share->AllowParticipantsShareDocs(false); },
         KRCSDKErrorNoChange},
    };
    for (const auto &r : refusals)
        EXPECT_EQ(r.call(), r.expected) << r.what;
    EXPECT_EQ(RequestsOf(MR::MT_DOCS_SHARE_SETTINGS), 0);

    // Each share privilege reaches the room as the room's own value of the same meaning and comes back as it went.
    const struct {
        DocsSharePrivilegeType type;
        int roomValue; // 0 host grab, 1 anyone grab
    } privileges[] = {{DocsSharePrivilegeTypeAnyoneGrab, 1},
                      {DocsSharePrivilegeTypeHostGrab, 0},
                      {DocsSharePrivilegeTypeAnyoneGrab, 1}};
    for (const auto &p : privileges) {
        // Taken before the call, because the room's notice raises the size; the wait then looks
        // for exactly one more.
        const size_t notices = shareSink.docs.size();
        EXPECT_EQ(share->ChangeDocsSharePrivilege(p.type), KRCSDKErrorSuccess) << p.type;
        ASSERT_TRUE(RunUntil([&] { return shareSink.docs.size() == notices + 1; })) << "the room's notice";
        // The value is checked at three points: in the room's model, in the sink's notice and
        // through the getter. -1 is neither of the room's values, so a callback that wrote nothing
        // would show.
        int inRoom = -1;
        sim->Sharing([&](roomsim::RoomShareModel &room) { inRoom = room.docsSharePrivilege; });
        EXPECT_EQ(inRoom, p.roomValue) << p.type;
        EXPECT_EQ(shareSink.docs.back().sharePrivilege, p.type);
        EXPECT_EQ(share->GetDocsShareSettingsInfo(info), KRCSDKErrorSuccess);
        EXPECT_TRUE(info.isSupported);
        EXPECT_EQ(info.sharePrivilege, p.type);
    }
    EXPECT_EQ(share->AllowParticipantsShareDocs(true), KRCSDKErrorSuccess);
    // Five notices so far: the first report, three privilege changes and this one.
    ASSERT_TRUE(RunUntil([&] { return shareSink.docs.size() == 5; })) << "participants may share";
    EXPECT_TRUE(shareSink.docs.back().docsShareFlag);

    // A stored participants' flag other than 1 is not the value asked for: the request goes out.
    KRC::KRCMeetingContext &context = *session->GetRawMeetingContext();
    // The stored settings are copied, changed in one field and written back, so the other fields
    // keep what the room reported. This alters the room's record on the application side without
    // any notice from the simulated room.
    KRC::KRCDocsShareSettingsInfo odd = context.GetDocsShareSettingsInfo();
    odd.allowParticipantsShareDocs = 2;
    context.SetDocsShareSettingsInfo(odd);
    EXPECT_EQ(share->AllowParticipantsShareDocs(true), KRCSDKErrorSuccess);
    // The fifth request: three privilege changes, the first permission for participants and this
    // repeat. Had the stored 2 counted as already allowed, the total would stay at 4.
    ASSERT_TRUE(RunUntil([&] { return RequestsOf(MR::MT_DOCS_SHARE_SETTINGS) == 5; }));
    ASSERT_TRUE(AwaitRoomAnswers(*session));

    // Locked settings refuse a change even of a value already in effect.
    sim->Sharing([&](roomsim::RoomShareModel &room) {
        room.docsLocked = true;
        report = room.DocsNotice();
    });
    sim->PushMeetingNotification(report);
    // The model's lock arrives in the meeting context as docsSettingFlag5, so that field is the
    // sign that the locked report has been taken in.
    ASSERT_TRUE(RunUntil([&] { return context.GetDocsShareSettingsInfo().docsSettingFlag5; })) << "the lock";
    // Anyone grab is in effect since the last row of the privilege loop. Getting the lock error
    // and not the no-change error shows that the lock is looked at first.
    EXPECT_EQ(share->ChangeDocsSharePrivilege(DocsSharePrivilegeTypeAnyoneGrab), KRCSDKErrorSettingNotChangeable);
    EXPECT_EQ(share->ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeTypeAllParticipants),
              KRCSDKErrorSettingNotChangeable);

    // Another participant becomes host: a valid value is refused for the privilege, an invalid one still first.
    const int hostId = roomsim::RoomModel::UserId(77, 0);
    sim->AddParticipant(hostId, "Host");
    auto host = Notice(MR::MT_CHANGE_HOST);
    host.mutable_on_host_changed()->set_host_id(hostId);
    host.mutable_on_host_changed()->set_am_i_host(false);
    sim->PushMeetingNotification(host);
    ASSERT_TRUE(RunUntil([&] { return !KRCSDK::Utils::AmIHostOrCohost(kRoomId); })) << "the host change";
    // The settings are still locked at this point, so the privilege error shows that the host
    // check comes before the lock check. The next line does the same for the value check, which
    // comes before both.
    EXPECT_EQ(share->ChangeDocsInitiatePrivilege(DocsInitiatePrivilegeTypeAllParticipants), KRCSDKErrorNoPrivilege);
    EXPECT_EQ(share->ChangeDocsSharePrivilege(DocsSharePrivilegeType(3)), KRCSDKErrorInvalidParameter);
    // Still the five requests counted before the lock: the locked and the unprivileged calls added
    // none.
    EXPECT_EQ(RequestsOf(MR::MT_DOCS_SHARE_SETTINGS), 5);
    ExpectNoViolations();
}

// The capture card's 60 fps share and the room's playback of a share's audio: refused until the room offers them,
// refused when already in effect, otherwise sent and followed by the room's notice.
TEST_F(ShareOverSession, CaptureCardOptionsWaitForTheRoomsOffer) {
    EXPECT_EQ(share->EnableHDMI60FPSShare(true), KRCSDKErrorNotSupported);
    auto fps = Notice(MR::MT_HDMI_60_FPS_SHARE);
    fps.mutable_hdmi_60_fps_share()->set_is_allow(true);
    fps.mutable_hdmi_60_fps_share()->set_is_on(false);
    // The offer is allowed and off but carries a reason against it. The call below is refused on
    // the reason alone, and the second notice differs from this one in nothing but that reason.
    fps.mutable_hdmi_60_fps_share()->set_disable_reason(pb::HDMI60fpsShareNOT::DisableReason(5)); // multi-share is on
    sim->PushMeetingNotification(fps);
    ASSERT_TRUE(RunUntil([&] { return shareSink.hdmi60On.size() == 1; })) << "the 60 fps offer";
    EXPECT_EQ(share->EnableHDMI60FPSShare(true), KRCSDKErrorNotSupported) << "allowed but not available";
    fps.mutable_hdmi_60_fps_share()->set_disable_reason(pb::HDMI60fpsShareNOT::DisableReason(0));
    sim->PushMeetingNotification(fps);
    ASSERT_TRUE(RunUntil([&] { return shareSink.hdmi60On.size() == 2; })) << "the 60 fps offer available";
    EXPECT_EQ(shareSink.hdmi60Reasons, (std::vector{KRCSDK::HDMI60FPSShareDisableReasonMultiShareOn,
                                                    KRCSDK::HDMI60FPSShareDisableReasonAvailable}));
    // The room reports the share as off, so switching it off changes nothing. This runs before
    // switching it on, while off is still the state in effect.
    EXPECT_EQ(share->EnableHDMI60FPSShare(false), KRCSDKErrorNoChange);
    EXPECT_EQ(share->EnableHDMI60FPSShare(true), KRCSDKErrorSuccess);
    // The third notice is the room's own answer, after the two pushed by the test. Its flag must
    // be on, since the first two both said off.
    ASSERT_TRUE(RunUntil([&] { return shareSink.hdmi60On.size() == 3 && shareSink.hdmi60On.back(); }))
        << "the room's 60 fps share on";

    // Both start as true so that the two false values below show that the getter writes its
    // outputs even when the room has offered nothing.
    bool supported = true, enabled = true;
    EXPECT_EQ(share->GetLocalHDMIShareAudioPlaybackStatus(supported, enabled), KRCSDKErrorSuccess);
    EXPECT_FALSE(supported);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(share->EnableLocalHDMIShareAudioPlayback(true), KRCSDKErrorNotSupported);
    auto playback = Notice(MR::MT_HDMI_SHARE_AUDIO_PLAYBACK);
    playback.mutable_hdmi_share_audio_playback()->set_is_enabled(false);
    sim->PushMeetingNotification(playback);
    ASSERT_TRUE(RunUntil([&] {
        // Each poll calls the getter again and so refreshes both outputs. When the wait ends,
        // enabled belongs to the same reading as supported, and the check after it needs no
        // further call.
        return share->GetLocalHDMIShareAudioPlaybackStatus(supported, enabled) == KRCSDKErrorSuccess && supported;
    })) << "the room's playback setting";
    EXPECT_FALSE(enabled);
    EXPECT_EQ(share->EnableLocalHDMIShareAudioPlayback(false), KRCSDKErrorNoChange);
    EXPECT_EQ(share->EnableLocalHDMIShareAudioPlayback(true), KRCSDKErrorSuccess);
    // The pushed notice says false, so a non-empty history is no proof; the newest entry must be
    // true, which comes from the room's answer to the enabling request.
    ASSERT_TRUE(RunUntil([&] { return !shareSink.audioPlayback.empty() && shareSink.audioPlayback.back(); }))
        << "the room's playback on";
    EXPECT_EQ(share->GetLocalHDMIShareAudioPlaybackStatus(supported, enabled), KRCSDKErrorSuccess);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(RequestsOf(MR::MT_HDMI_60_FPS_SHARE), 1);
    EXPECT_EQ(RequestsOf(MR::MT_HDMI_SHARE_AUDIO_PLAYBACK), 1);
    ExpectNoViolations();
}

// The meeting's share settings: a value outside its type first, then sharing must be possible and multi-share not
// disabled.
TEST_F(ShareOverSession, MeetingShareSettingsNeedSharingAndAValidValue) {
    // No share setting has arrived yet. The two out-of-range values still give the parameter
    // error, while the valid multi-share value gives not supported, so the value is checked before
    // the setting.
    EXPECT_EQ(share->SetMeetingShareViewPrivilege(MeetingShareViewPrivilegeOff), KRCSDKErrorInvalidParameter);
    EXPECT_EQ(share->SetMeetingShareSetting(MeetingSharePrivilegeType(4)), KRCSDKErrorInvalidParameter);
    EXPECT_EQ(share->SetMeetingShareSetting(MeetingSharePrivilegeTypeMultiShare), KRCSDKErrorNotSupported);
    pb::MeetingNotificationProto setting;
    // The model itself is changed and the notice made from it. The room later answers a request
    // out of this same model, so a notice filled by hand could disagree with that answer.
    sim->Sharing([&](roomsim::RoomShareModel &room) {
        room.shareSetting.set_is_multi_share(true);
        room.shareSetting.set_is_multi_share_disabled(true);
        setting = room.ShareSettingNotice();
    });
    sim->PushMeetingNotification(setting);
    ASSERT_TRUE(RunUntil([&] {
        auto context = session->GetMeetingContext().lock();
        return context && context->GetMeetingInfo().meetingShareSetting.has_value();
    })) << "the room's share setting";
    // Multi-share is on, so switching it off would be a real change; it is refused because the
    // room also reports multi-share as disabled.
    EXPECT_EQ(share->EnableMultiShare(false), KRCSDKErrorNotSupported);
    // The room reports its video-sharing optimisation: it may be changed whatever multi-share says.
    EXPECT_EQ(share->OptimizeVideoSharing(true), KRCSDKErrorSuccess);
    EXPECT_EQ(RequestsOf(MR::MT_SET_SHARE_SETTING), 0);
    EXPECT_EQ(share->SetMeetingShareViewPrivilege(MeetingShareViewPrivilegeAllParticipants), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_SET_SHARE_SETTING));
    // The room takes the new view privilege and reports its setting.
    ASSERT_TRUE(RunUntil([&] {
        auto context = session->GetMeetingContext().lock();
        const auto &kept = context->GetMeetingInfo().meetingShareSetting;
        // The setting was already present before the request, so presence is not enough to wait
        // for. The mode must read 2, which is how the requested view privilege for all
        // participants is stored.
        return kept.has_value() && kept.value().meetingShareFocusMode == 2;
    })) << "the room's changed setting";
    ExpectNoViolations();
}

// A share source the application names is found in the room's current lists by participant (user ids equal above
// the lowest ten bits), source, conference and share type; what is not found, or cannot take the operation, is
// refused before anything is sent.
TEST_F(ShareOverSession, ShareSourceOperationsFindTheRoomsEntryFirst) {
    pb::MeetingNotificationProto n;
    sim->Sharing([&](roomsim::RoomShareModel &room) {
        // Adds one source to the room's model. The order of the calls matters: the sink's lists
        // and the model's otherSources are read by index further down, where index 0 is the source
        // with audio.
        auto add = [&](int user, int source, bool audio, bool device) {
            pb::ShareSource &s = room.otherSources.emplace_back();
            s.set_user_id(user);
            s.set_source_id(source);
            s.set_share_type(pb::ShareSource::NORMAL);
            s.set_is_sharing_audio(audio);
            if (device) s.set_flag_6(true);
        };
        add(16385, 2, true, false);  // participant 16 shares with audio
        add(17408, 1, false, false); // participant 17 shares without
        add(20480, 0, false, true);  // the room's whiteboard device: in both lists
        n = room.SourcesNotice();
    });
    sim->PushMeetingNotification(n);
    ASSERT_TRUE(RunUntil([&] { return shareSink.calls == 1; })) << "the room's share sources";
    // Copies are taken from the sink because later notices replace its lists, and the operations
    // below need these entries unchanged.
    const KRCSDK::ShareSource withAudio = shareSink.sources[0], silent = shareSink.sources[1];
    const KRCSDK::ShareSource device = shareSink.krwSources[0];
    KRCSDK::ShareSource otherStream = withAudio, otherPerson = withAudio;
    // 16385 is 16 * 1024 + 1. Flipping the low ten bits gives 17406, which is still 16 when
    // divided by 1024, so it finds the same entry.
    otherStream.userID = 16385 ^ 1023; // another stream of the same participant
    // Flipping bit 10 gives 17409, participant 17. That participant does share, but with source 1
    // and not the source 2 copied here, so the lookup finds nothing.
    otherPerson.userID = 16385 ^ 1024; // bit 10: another participant

    // Each row breaks one condition with the others left as the room reported them. The slide rows
    // show an order too: no slide control entry exists for either, yet the unknown operation gives
    // the parameter error and the known one the privilege error.
    const struct {
        const char *what;
        std::function<KRCSDKError()> call;
        KRCSDKError expected;
    } refusals[] = {
        {"another participant", [&] { return share->MuteShareAudio(otherPerson, true); }, KRCSDKErrorInvalidParameter},
        {"a meeting source on the device's screen", [&] { return share->PinShareOnKRWScreen(withAudio, 0); },
         KRCSDKErrorInvalidParameter},
        {"a screen that takes no pinned share", [&] { return share->PinShareOnKRScreen(withAudio, 0, true); },
         KRCSDKErrorScreenCannotPinShare},
        {"sharing instruction while sharing is disabled",
         [&] { return share->ShowSharingInstruction(true, SharingInstructionDisplayStateLaptop); },
         KRCSDKErrorShareDisabled},
        {"muting a share without audio", [&] { return share->MuteShareAudio(silent, true); }, KRCSDKErrorNoShareAudio},
        {"unmuting a share without audio", [&] { return share->MuteShareAudio(silent, false); },
         KRCSDKErrorNoShareAudio},
        {"an unknown slide operation",
         [&] {
             return share->ControlSlide({16385, "", 2}, SlideOperationType(2));
         },
         KRCSDKErrorInvalidParameter},
        {"no slide control entries",
         [&] {
             return share->ControlSlide({16385, "", 2}, SlideOperationTypeRight);
         },
         KRCSDKErrorNoPrivilege},
    };
    for (const auto &r : refusals)
        EXPECT_EQ(r.call(), r.expected) << r.what;
    // Checked before the first successful operation, since the counts cover the whole test and
    // these same events are sent just below.
    for (int event : {MR::MT_MUTE_SHARE_AUDIO, MR::MT_SLIDE_CONTROL, MR::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN})
        EXPECT_EQ(RequestsOf(event), 0) << event;

    EXPECT_EQ(share->MuteShareAudio(otherStream, true), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_MUTE_SHARE_AUDIO));
    // Screen 1 is used here and index 1 is read back from the room's model at the end, so the
    // screen number is seen to arrive as it was given.
    EXPECT_EQ(share->PinShareOnKRWScreen(device, 1), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_KRW_PIN_SHARE_SOURCE_ON_SCREEN));
    // An incoming meeting share is pinned; any other current share answers the switch alert.
    EXPECT_EQ(share->PinIncomingMeetingShare(withAudio, CurrentShareTypeIncomingMeetingShareOnScreen, true),
              KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_INCOMMING_MEETING_SHARE));
    EXPECT_EQ(share->PinIncomingMeetingShare(withAudio, CurrentShareTypeNormal, true), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_INCOMING_SHARE_ALERT));

    // The room lets participant 16 turn the slides of its source 2: another stream of it may, another source not.
    pb::MeetingNotificationProto slides;
    // The entry goes into the model as well as into the pushed notice, so the application's check
    // and the simulated room work from the same permission.
    sim->Sharing([&](roomsim::RoomShareModel &room) {
        pb::SlideControlInfo &entry = room.slideControl.emplace_back();
        entry.set_user_id(16385);
        entry.set_share_source_id(2);
        slides = room.SlideNotice();
    });
    sim->PushMeetingNotification(slides);
    ASSERT_TRUE(RunUntil([&] {
        auto context = session->GetMeetingContext().lock();
        return context && !context->GetSlideControlInfos().empty();
    })) << "the room's slide control entries";
    EXPECT_EQ(share->ControlSlide({16385, "", 1}, SlideOperationTypeLeft), KRCSDKErrorNoPrivilege);
    // 16385 ^ 7 is 16390, which has the same participant number 16, and source 2 matches the
    // entry. The call before it fails on the source alone.
    EXPECT_EQ(share->ControlSlide({16385 ^ 7, "", 2}, SlideOperationTypeLeft), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_SLIDE_CONTROL));
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    // The room took each request for the share it names.
    sim->Sharing([&](roomsim::RoomShareModel &room) {
        EXPECT_TRUE(room.otherSources[0].is_audio_muted());
        EXPECT_EQ(room.krwPinScreens[1].pinned_share_user_id(), 20480);
        EXPECT_EQ(room.incomingPinnedUser, 16385);
        EXPECT_EQ(room.slideTurns, 1);
    });
    ExpectNoViolations();
}

// The room's incoming-share notices (from the meeting, or while the room shares itself), its whiteboard device's
// sharing and its local presentation's meeting reach the application as their records; a notice the room does not
// show reaches nobody.
TEST_F(ShareOverSession, IncomingSharesAndDeviceSharingReachTheApplication) {
    // Builds a meeting-share notice. A negative shareType leaves the field unset, and an unset
    // type is expected to reach the application as -1. The annotated flag turns the current share
    // type from 6 into 7.
    auto incoming = [](bool show, bool annotated, int shareType) {
        auto n = Notice(MR::MT_INCOMMING_MEETING_SHARE);
        pb::InComingMeetingShareNOT *i = n.mutable_incoming_meeting_share();
        i->set_user_id(16385);
        i->set_share_user_name("Ann");
        i->set_conf_inst_type(pb::ShareSource::CONF_INST_TYPE_NEW_BO);
        i->set_is_show(show);
        if (shareType >= 0) i->set_share_type(pb::ShareSource::ShareType(shareType));
        i->set_source_id(2);
        i->set_self_is_annotated(annotated);
        return n;
    };
    // Builds an alert about a share that arrives while the room shares something itself. The
    // room's own share type is what the application hears as the current share type, so 2 put in
    // here is the final 2 in the expected text.
    auto alert = [](bool show, int selfShareType) {
        auto n = Notice(MR::MT_INCOMING_SHARE_ALERT);
        pb::IncomingShareAlertNOT *a = n.mutable_incoming_share_alert();
        a->mutable_share_source()->set_user_id(17408);
        a->mutable_share_source()->set_source_id(1);
        a->mutable_share_source()->set_share_type(pb::ShareSource::CLOUD_WB);
        a->set_share_user_name("Bo");
        a->set_is_show(show);
        a->set_self_share_type(pb::IncomingShareAlertREQ::SelfShareType(selfShareType));
        return n;
    };
    auto device = [] {
        auto n = Notice(MR::MT_KRW_SHARING_ACTION);
        pb::KRWSharingStatus *k = n.mutable_krw_sharing_status()->mutable_sharing_status();
        k->set_is_sharing(true);
        k->set_can_share_to_bo(false);
        k->set_is_sharing_to_bo(true);
        return n;
    };
    const struct {
        const char *what;
        pb::MeetingNotificationProto notice;
        const char *heard; // empty: nobody hears of it
    } cases[] = {
        {"a meeting share", incoming(true, false, 0), "incoming:16385:2:0:3:Ann:6"},
        {"a meeting share over the room's annotated share, without a share type", incoming(true, true, -1),
         "incoming:16385:2:-1:3:Ann:7"},
        {"a meeting share the room does not show", incoming(false, false, 0), ""},
        {"a share while the room shares its camera", alert(true, 2), "incoming:17408:1:1:0:Bo:2"},
        {"an alert the room does not show", alert(false, 1), ""},
        {"the whiteboard device's sharing", device(), "krw:101"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        shareSink.heard.clear();
        sim->PushMeetingNotification(c.notice);
        // A hidden notice produces no call that could be waited for. Waiting for the room's
        // answers gives every row the same point at which the list is read, so an empty list can
        // be checked without a timeout.
        ASSERT_TRUE(AwaitRoomAnswers(*session));
        if (*c.heard)
            EXPECT_EQ(shareSink.heard, std::vector<std::string>{c.heard});
        else
            EXPECT_TRUE(shareSink.heard.empty());
    }
    // The list still holds the last row's text, and the wait below accepts any entry, so it must
    // be emptied first.
    shareSink.heard.clear();
    pb::PTNotificationProto local;
    local.set_type(pb::PTRequestProto::PT_START_LOCAL_PRESENT_MEETING);
    local.mutable_start_local_present_meeting()->set_is_success(true);
    local.mutable_start_local_present_meeting()->set_meeting_number("812345678");
    local.mutable_start_local_present_meeting()->set_meeting_password("pw");
    sim->PushPtNotification(local);
    ASSERT_TRUE(RunUntil([&] { return !shareSink.heard.empty(); })) << "the local presentation's meeting";
    EXPECT_EQ(shareSink.heard.front(), "local:1:812345678:pw");
    ExpectNoViolations();
}

// A camera share is refused for the camera already shared (same id, same case) and for one the room uses otherwise;
// stopping while the room receives a share stops its whiteboard device's share, as that operation of its own; leaving
// a local presentation asks the room to switch, and outside one launches a normal meeting instead.
TEST_F(ShareOverSession, CameraShareStopWhileReceivingAndLeavingALocalPresentation) {
    // Sharing has to be enabled first. Without the room's setting, camera shares would be refused
    // as disabled and the checks on the camera id would not be reached.
    auto setting = Notice(MR::MT_SHARE_SETTING_STATUS);
    setting.mutable_meeting_share_setting_status()->mutable_meeting_share_setting()->set_share_privilege_setting_type(
        pb::MeetingShareSetting::ENABLE_SHARE);
    sim->PushMeetingNotification(setting);
    KRC::KRCMeetingContext &context = *session->GetRawMeetingContext();
    ASSERT_TRUE(RunUntil([&] { return context.GetMeetingInfo().meetingShareSetting.has_value(); }));
    // The camera state is written straight into the meeting context, so the test decides which
    // camera is shared and which is in use without the simulated room sharing one.
    KRC::KRCCameraSharingStatus camera;
    camera.isSharing = true;
    camera.deviceId = "Cam-A";
    context.SetCameraSharingStatus(camera);
    KRC::KRCDevice inUse;
    inUse.id = "Cam-B";
    inUse.selected = 1;
    session->GetRawPreMeetingContext()->UpdateNDIDeviceList({inUse});
    EXPECT_EQ(share->ShareCamera(true, "Cam-A"), KRCSDKErrorNoChange);
    EXPECT_EQ(share->ShareCamera(true, "Cam-B"), KRCSDKErrorCameraNotShareable);
    EXPECT_EQ(RequestsOf(MR::MT_SHARE_CAMERA), 0);
    // The shared id is "Cam-A". An id that differs in case is a different camera, and as it is not
    // in the device list it is not taken to be in use either.
    EXPECT_EQ(share->ShareCamera(true, "cam-a"), KRCSDKErrorSuccess) << "another camera";
    ASSERT_TRUE(RoomGot(MR::MT_SHARE_CAMERA));
    // The answers to the camera share are taken in before the sharing status is set by hand, as
    // one still on its way could write over it.
    ASSERT_TRUE(AwaitRoomAnswers(*session));

    KRC::KRCSharingStatus receiving;
    // 3 is the state in which the room receives a share. It sends StopSharing down the path of the
    // whiteboard device, and both calls below depend on it.
    receiving.sharingStatus = 3;
    context.SetSharingStatus(receiving);
    {
        logging::ScopedLogCapture log;
        EXPECT_EQ(share->StopSharing(), KRCSDKErrorNotSharing) << "the device shares nothing";
        // Both operation names in the log show that the stop was handed on to StopKRWSharing,
        // which the returned error alone would not tell.
        EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: StopSharing tracking "));
        EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: StopKRWSharing tracking "));
    }
    KRC::KRCKRWSharingStatus device;
    device.isSharing = 1;
    context.SetKRWSharingStatus(device);
    // Counted just before the stop and compared after it, so the check holds whatever number of
    // sharing actions went out earlier.
    const int meetingStops = RequestsOf(MR::MT_SHARING_ACTION);
    EXPECT_EQ(share->StopSharing(), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_KRW_SHARING_ACTION));
    EXPECT_EQ(RequestsOf(MR::MT_SHARING_ACTION), meetingStops) << "the meeting's share is not the room's to stop";
    ASSERT_TRUE(AwaitRoomAnswers(*session));

    // Collects the launch requests in the order the room received them. It reads the whole record
    // on every call, so its size can be polled and compared between steps.
    const auto launches = [&] {
        std::vector<pb::StartLocalPresentMeetingREQ> out;
        for (const auto &frame : sim->Requests())
            if (frame.IsPtRequest(pb::PTRequestProto::PT_START_LOCAL_PRESENT_MEETING))
                out.push_back(frame.envelope.pt_request().share_now());
        return out;
    };
    ASSERT_EQ(context.GetMeetingType(), KRC::KRCMeetingTypeNormalMeeting);
    EXPECT_EQ(share->SwitchFromLocalPresentationToNormalMeeting(), KRCSDKErrorSuccess);
    ASSERT_TRUE(RunUntil([&] { return launches().size() == 1; })) << "a normal meeting is launched";
    // Outside a local presentation the call starts a meeting that is not a sharing one, with a
    // duration of 30, and sends no toggle request.
    EXPECT_FALSE(launches().front().sharing_meeting());
    EXPECT_EQ(launches().front().duration(), 30);
    EXPECT_EQ(RequestsOf(MR::MT_TOGGLE_SHARE_INSTRUCTION), 0);
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    // Sets the type directly to put the room in a local presentation. The same call as before must
    // now take the other path, so the type alone decides between them.
    context.m_MeetingType = KRC::KRCMeetingTypeSharingMeeting;
    EXPECT_EQ(share->SwitchFromLocalPresentationToNormalMeeting(), KRCSDKErrorSuccess);
    ASSERT_TRUE(RoomGot(MR::MT_TOGGLE_SHARE_INSTRUCTION));
    for (const auto &frame : sim->Requests())
        if (frame.IsMeetingRequest(MR::MT_TOGGLE_SHARE_INSTRUCTION)) {
            const auto &toggle = frame.envelope.meeting_request().toggle_share_instruction();
            EXPECT_TRUE(toggle.switch_to_normal_meeting());
            EXPECT_FALSE(toggle.is_show_instruction());
        }
    // Still the one launch from the first call: inside a local presentation the switch is asked
    // for with the toggle request and nothing is launched.
    EXPECT_EQ(launches().size(), 1u);
}

// A share helper of a room without a session says, in this order, that it could reach neither the core meeting
// helper nor the core share helper, then names each change notification it would have observed.
TEST(ShareHelperWithoutRoom, SaysWhatItCouldNotRegister) {
    // Capturing starts before the helper exists, because the expected lines are written while
    // CreateHelper runs.
    logging::ScopedLogCapture log;
    const auto helper = KRCSDK::CMeetingShareHelper::CreateHelper("room-without-session");
    std::vector<std::string> unsafe;
    for (const auto &line : log.Lines()) {
        const size_t at = line.text.find("::Initialize] Unsafe Call");
        // The offset 14 is the length of "::Initialize] " with its blank, so the kept text starts
        // at "Unsafe Call" and does not depend on what stands before the function name.
        if (at != std::string::npos && line.level == 4) unsafe.push_back(line.text.substr(at + 14));
    }
    std::vector<std::string> expected = {"Unsafe Call:[ GetKRCMeetingHelper()](expired) call AddSink(GetSharedPtr()) ",
                                         "Unsafe Call:[ GetKRCShareHelper()](expired) call AddSink(GetSharedPtr()) "};
    // The names are in the order in which the observers are added. With the two lines above this
    // makes nine entries, and comparing whole vectors also fails on an extra, missing or reordered
    // line.
    for (const char *kvo : {"SharingStatus", "CameraSharingStatus", "WhiteboardShareStatus", "AirPlayBlackMagicStatus",
                            "LocalViewOfTripleScreen", "DocsShareSettingsInfo", "HDMIShareAudioPlayback"})
        expected.push_back(std::string("Unsafe Call: [pCenter](nullptr) call AddObserver(KRCKVO_") + kvo +
                           ", GetWeakPtr(), &CMeetingShareHelper::OnNotificationReceived) ");
    EXPECT_EQ(unsafe, expected);
}

// The flags of the room's answers reach the application as true only for the room's 1; any other value is false.
TEST(ShareHelperWithoutRoom, AnswerFlagsCountOnlyWhenOne) {
    // No session is needed: the callbacks are called directly on the helper, which passes them to
    // its sink.
    const auto helper = KRCSDK::CMeetingShareHelper::CreateHelper("room-without-session");
    struct FlagSink : KRCSDK::IMeetingShareHelperSink {
        std::vector<bool> shown, forLaptop;
        void OnShareInstructionResult(int, bool show, KRCSDK::SharingInstructionDisplayState) override {
            shown.push_back(show);
        }
        void OnStartLocalPresentResult(bool laptop, KRCSDK::SharingInstructionDisplayState) override {
            forLaptop.push_back(laptop);
        }
    } sink;
    helper->RegisterSink(&sink);
    // 2 is the telling value: a plain conversion to bool would make it true, while the helper
    // compares with 1 and gives false.
    for (int value : {0, 1, 2}) {
        KRC::KRCToggleShareInstructionRes answer;
        answer.isShowInstruction = value;
        helper->OnUpdateShareInstructionResult(answer);
        KRC::KRCStartLocalPresentRes launched;
        launched.forShareLaptop = value;
        helper->OnStartLocalPresentResult(launched);
    }
    EXPECT_EQ(sink.shown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(sink.forLaptop, (std::vector<bool>{false, true, false}));
    // The sink is a local object registered by address and is destroyed before the helper, which
    // was declared first. Removing it here keeps the helper from holding a pointer to a dead
    // object.
    helper->DeregisterSink(&sink);
}

// The room's camera share, slide control and local view reach the application's share sink; the
// pinning instruction is shown on the room's screen when asked.
TEST_F(ShareOverSession, TheRoomsShareNoticesReachTheSinkAndThePinInstructionTheRoom) {
    // Writes each callback as one short text, so a row can name what it expects in a single
    // string. The camera's digits are sharing, mirrored and can be controlled, in that order.
    struct NoticeSink : KRCSDK::IMeetingShareHelperSink, sessiontest::CallRecorder {
        void OnCameraSharingStatusNotification(const KRCSDK::CameraSharingStatus &s) override {
            Add("camera:" + s.deviceId + ":" + B(s.isSharing) + B(s.isMirrored) + B(s.canBeControlled));
        }
        void OnSlideControlNotification(const std::vector<KRCSDK::SlideControlInfo> &infos) override {
            std::string text = "slides";
            for (const KRCSDK::SlideControlInfo &i : infos)
                text += ":" + std::to_string(i.userID) + "=" + i.userName + "/" + std::to_string(i.shareSourceID);
            Add(text);
        }
        void OnLocalViewOfTripleScreenNotification(bool local) override { Add("localView:" + B(local)); }
    } sink;
    share->RegisterSink(&sink);
    struct Row {
        std::string heard;
        std::function<void()> push;
    };
    // Pairs the text to be heard with the push that causes it. The pushes are functions, so each
    // notice is sent when its row runs and not while the table is built.
    const Row rows[] = {
        {"camera:cam-2:101",
         [&] {
             auto n = Notice(MR::MT_SHARE_CAMERA);
             pb::CameraSharingStatus *status = n.mutable_share_camera()->mutable_sharing_status();
             status->set_is_sharing(true);
             status->set_device_id("cam-2");
             status->set_is_mirrored(false);
             status->set_can_be_controlled(true);
             sim->PushMeetingNotification(n);
         }},
        {"slides:16779265=Ada Lovelace/2",
         [&] {
             auto n = Notice(MR::MT_SLIDE_CONTROL);
             pb::SlideControlInfo *info = n.mutable_slide_control()->add_slide_control_infos();
             info->set_user_id(16779265);
             info->set_user_name("Ada Lovelace");
             info->set_share_source_id(2);
             sim->PushMeetingNotification(n);
         }},
        {"localView:1",
         [&] {
             // The local view comes as a PT notification and not as a meeting one, so it takes a
             // different way into the session than the two rows above.
             pb::PTNotificationProto n;
             n.set_type(pb::PTRequestProto::PT_LOCAL_VIEW);
             n.mutable_local_view_status_update()->mutable_local_view_status()->set_is_local_view(true);
             sim->PushPtNotification(n);
         }},
    };
    for (const Row &row : rows) {
        row.push();
        EXPECT_TRUE(RunUntil([&] { return sink.Has(row.heard); })) << row.heard << ": " << sink.Joined();
    }

    auto shown = [&] {
        bool on = false;
        sim->Sharing([&](roomsim::RoomShareModel &m) { on = m.pinInstructionShown; });
        return on;
    };
    // Confirms that the instruction is off at the start, so the later wait can only end through a
    // change in the room.
    ASSERT_FALSE(shown());
    ASSERT_EQ(share->ShowPinShareInstruction(true), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(RunUntil(shown)) << "the room shows the pinning instruction";
    // The share helper belongs to the service and lives on after this body, while the sink is
    // local, so it has to be removed before it goes out of scope.
    share->DeregisterSink(&sink);
    ExpectNoViolations();
}

// The room's answers to the share instruction, to the switch to a normal meeting and to the local presentation's
// launch reach the sink with what the request asked for; the whiteboard's share state reaches it from the meeting
// snapshot the room sends when its meeting is ready.
TEST_F(ShareOverSession, TheRoomsShareAnswersAndItsWhiteboardStateReachTheSink) {
    struct AnswerSink : KRCSDK::IMeetingShareHelperSink, sessiontest::CallRecorder {
        void OnShareInstructionResult(int result, bool show, KRCSDK::SharingInstructionDisplayState state) override {
            Add("instruction:" + std::to_string(result) + ":" + B(show) + ":" + std::to_string(state));
        }
        void OnSwitchToNormalMeetingResult(int result) override { Add("switched:" + std::to_string(result)); }
        void OnStartLocalPresentResult(bool forLaptop, KRCSDK::SharingInstructionDisplayState state) override {
            Add("launched:" + B(forLaptop) + ":" + std::to_string(state));
        }
        void OnWhiteboardShareStatusNotification(bool sharing) override { Add("whiteboard:" + B(sharing)); }
    } sink;
    share->RegisterSink(&sink);
    // Builds the room's answer by hand, without a request having been sent. The answer carries a
    // copy of the request it replies to; the show flag and the instruction type that reach the
    // sink come from that copy, and the result comes from the answer itself.
    const auto toggleAnswer = [](int result, bool show, bool toNormal, int type) {
        pb::KaloPresenceMessage env;
        env.set_type(pb::KaloPresenceMessage::MEETING_RESPONSE);
        pb::MeetingResponseProto *r = env.mutable_meeting_response();
        r->set_type(MR::MT_TOGGLE_SHARE_INSTRUCTION);
        r->mutable_common_res()->set_result(result);
        pb::MeetingRequestProto *asked = r->mutable_meeting_request_data();
        asked->set_type(MR::MT_TOGGLE_SHARE_INSTRUCTION);
        // The type is part of the id, so the two toggle answers, with types 2 and 0, have
        // different request ids.
        asked->set_request_id("share-answer-" + std::to_string(type));
        pb::ToggleShareInstructionReq *toggle = asked->mutable_toggle_share_instruction();
        toggle->set_is_show_instruction(show);
        toggle->set_switch_to_normal_meeting(toNormal);
        toggle->set_instruction_type(static_cast<pb::ToggleShareInstructionReq::ShareInstructionDisplayState>(type));
        return env;
    };
    struct Row {
        std::string heard;
        std::function<pb::KaloPresenceMessage()> answer;
    };
    // The first two rows use the same event; the switch flag in the echoed request decides which
    // callback is made. The failed result 5 is still delivered to the application.
    const Row rows[] = {
        {"instruction:0:1:" + std::to_string(KRCSDK::SharingInstructionDisplayStateIOSDevice),
         [&] { return toggleAnswer(0, true, false, 2); }},
        {"switched:5", [&] { return toggleAnswer(5, false, true, 0); }},
        {"launched:1:" + std::to_string(KRCSDK::SharingInstructionDisplayStateLaptop),
         [] {
             pb::KaloPresenceMessage env;
             env.set_type(pb::KaloPresenceMessage::PT_RESPONSE);
             pb::PTResponseProto *r = env.mutable_pt_response();
             r->set_type(pb::PTRequestProto::PT_START_LOCAL_PRESENT_MEETING);
             r->mutable_common_res()->set_result(0);
             // The launch answer itself holds just a result. Whether it was for a laptop and which
             // instruction is shown have to be taken from this echoed request.
             pb::PTRequestProto *asked = r->mutable_pt_request_data();
             asked->set_type(pb::PTRequestProto::PT_START_LOCAL_PRESENT_MEETING);
             asked->set_request_id("launch-1");
             asked->mutable_share_now()->set_sharing_meeting(true);
             asked->mutable_share_now()->set_share_instruction_display_state(
                 static_cast<pb::StartLocalPresentMeetingREQ::ShareInstructionDisplayState>(1));
             return env;
         }},
        {"whiteboard:1",
         [&] {
             pb::MeetingNotificationProto ready;
             // Starts from the room's own ready notification, so the rest of the snapshot is what
             // the room would send, and then sets the whiteboard flag in it.
             sim->WaitingRoom([&](auto &, roomsim::RoomModel &m) { ready = m.ConfReadyNotification(); });
             ready.mutable_on_conf_ready()->mutable_meeting_infos()->mutable_whiteboard_share_status()->set_is_sharing(
                 true);
             // A notification has to be wrapped in the message envelope, because the table's other
             // rows return whole envelopes and the loop pushes them all the same way.
             return roomsim::Wrap(ready);
         }},
    };
    for (const Row &row : rows) {
        sim->PushEnvelope(row.answer());
        // Searches everything the sink has heard and not just the last entry, since a snapshot may
        // cause other callbacks besides the one the row names.
        EXPECT_TRUE(RunUntil([&] { return sink.Has(row.heard); })) << row.heard << ": " << sink.Joined();
    }
    share->DeregisterSink(&sink);
    ExpectNoViolations();
}

} // namespace
} // namespace meetingtest
