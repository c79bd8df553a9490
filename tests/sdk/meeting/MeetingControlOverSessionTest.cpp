// Meeting-wide controls of a room paired over the room session with the simulated room: the room's meeting-control
// notices as the core helper stores them and as the application's public sinks see them, and the public helper's
// precondition table with what the room receives when a call passes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KRService/IKRCMeetingControlHelper.h"
#include "MeetingOverSession.h"
#include "Parser/KRCRoomMessage.h"
#include "PublicOverSession.h"
#include "ServiceComponents/IMeetingControlHelper.h"
#include "Util/KRCNotification.h"
#include "Util/KRCNotificationCenter.h"

using namespace meetingtest;

namespace {

// The public sink's calls as short texts.
class ControlSink : public KRCSDK::IMeetingControlHelperSink, public sessiontest::CallRecorder {
public:
    void OnUpdateIsDisplayTopBannerNotification(bool v) override { Add("banner:" + B(v)); }
    void OnUpdateMeetingLockStatus(bool v) override { Add("lock:" + B(v)); }
    // Both arguments go into one text, so a changed flag or a changed status alone is enough to
    // fail a comparison.
    void OnUpdateFocusModeOptions(bool enabled, int status) override {
        Add("focus:" + B(enabled) + ":" + std::to_string(status));
    }
    // Two fields of the status are recorded, the unencrypted flag and whether a stream is in
    // progress. A change in another field of the struct would not show in the text.
    void OnUpdateLiveStreamStatus(const KRCSDK::LiveStreamStatus &s) override {
        Add("live:" + B(s.isUnencrypted) + ":" + B(s.statusInfo.isInProgress));
    }
    void OnHiFiMusicModeNotification(bool allow, bool enabled) override { Add("hifi:" + B(allow) + ":" + B(enabled)); }
    void OnUpdateArchivingStatus(bool v) override { Add("archiving:" + B(v)); }
    void OnShowArchivingFail(bool v) override { Add("archivingFail:" + B(v)); }
    void OnUpdateKaloPhoneACRArchivingStatus(bool v) override { Add("acr:" + B(v)); }
    void OnSmartSummaryOn(bool on, bool hasEmail) override { Add("summary:" + B(on) + ":" + B(hasEmail)); }
    void OnSetNotificationEmailNotification(int result) override { Add("email:" + std::to_string(result)); }
    // The text says just that the query feature is on or off. The rest of the info is left out, so
    // tests using this sink do not cover it.
    void OnUpdateMeetingQueryInfo(const KRCSDK::MeetingQueryInfo &i) override {
        Add("query:" + B(i.isMeetingQueryFeatureOn));
    }
    void OnChangeMeetingQueryPrivilegeSettingID(int id) override { Add("privilege:" + std::to_string(id)); }
};

// The core sink's calls of the events whose records the public layer does not forward.
class CoreControlSink : public KRC::IKRCMeetingControlHelperSink {
public:
    // Calls in order of arrival. Nothing here empties the list, so a test that compares case by
    // case has to clear it before each one.
    std::vector<std::string> calls;
    void OnUpdateMeetingLockStatus(int v) override { calls.push_back("lock:" + std::to_string(v)); }
    // The options are 64 bits wide here. When the room's reminder leaves out the options and the
    // lock, both are expected as 0, which gives "reminder:1:0:0".
    void OnShowVeritorReminder(int show, long long options, int locked) override {
        calls.push_back("reminder:" + std::to_string(show) + ":" + std::to_string(options) + ":" +
                        std::to_string(locked));
    }
    // "request:<type>:<isShow>:<option>:<switchAction>:<names>".
    void OnReceiveVeritorRequest(const KRC::KRCVeritorRequestInfo &r) override {
        // Joins the names with commas and puts none before the first, so Ann and Bo become
        // "Ann,Bo" and an empty list leaves the text ending in a colon.
        std::string names;
        for (const auto &n : r.senderNames)
            names += (names.empty() ? "" : ",") + n.str();
        calls.push_back("request:" + std::to_string(r.type) + ":" + std::to_string(r.isShow) + ":" +
                        std::to_string(r.VRTOption) + ":" + std::to_string(r.switchAction) + ":" + names);
    }
    void OnConfirmVeritorStatus(const KRC::KRCVeritorStatusInfo &i) override {
        calls.push_back("status:" + std::to_string(i.isShow) + ":" + std::to_string(i.VRTOption) + ":" +
                        std::to_string(i.assetsOption));
    }
    // The name comes last, so an empty one still shows as a trailing colon, as in
    // "legacy:u1@x:1:". That keeps a call with an empty name distinct from no call at all.
    void OnNeedClaimLegacyWhiteboard(const Pmx::CStringT<char> &jid, int show,
                                     const Pmx::CStringT<char> &name) override {
        calls.push_back("legacy:" + jid.str() + ":" + std::to_string(show) + ":" + name.str());
    }
    void OnUpdateVeritorHostCohostInfo(const KRC::KRCVeritorHostCohostInfo &i) override {
        calls.push_back("hostinfo:" + std::to_string(i.hostOrCohostSupportControlVeritor));
    }
    // The event is written as its number. With neither a name nor a jid the text is "claim:5::"
    // for the waiting event.
    void OnWaitingUserClaim(KRC::KRCClaimAndSaveAssetsEvent e, const Pmx::CStringT<char> &name,
                            const Pmx::CStringT<char> &jid) override {
        calls.push_back("claim:" + std::to_string(e) + ":" + name.str() + ":" + jid.str());
    }
    void OnUpdateAssetsQRCode(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &key) override {
        calls.push_back("qr:" + url.str() + ":" + key.str());
    }
    void OnSmartSummaryAction(KRC::KRCPrivacyAlertAction a) override { calls.push_back("alert:" + std::to_string(a)); }
    void OnHasAppSignalingChanged(int v) override { calls.push_back("newApps:" + std::to_string(v)); }
    // Records how many apps arrived, not which ones. The tests look at the stored list through the
    // context instead.
    void OnUpdateSignalingApps(const KRC::KRCSignalingAppList &l) override {
        calls.push_back("apps:" + std::to_string(l.signalingApps.size()));
    }
    // The app id alone identifies the answer; the users in the list are not written out.
    void OnUpdateAccessedUsers(const KRC::KRCSignalingAppAccessedUserList &l) override {
        calls.push_back("users:" + l.appID.str());
    }
    void OnUpdateAppPermissionLink(const KRC::KRCSignalingAppPermissionLink &l) override {
        calls.push_back("link:" + l.permissionLink.str());
    }
};

// Fixture that watches the same room from both layers: publicControl hears what the application
// would, coreSink hears what the core helper reports. Comparing the two shows which events stop at
// the core layer and which are passed on.
class ControlOverSession : public PublicOverSession {
protected:
    // Has to run first in every test of this fixture: control, coreControl and coreSink are null
    // until it has paired the room and looked the helpers up.
    void PairControl() {
        PairPublic();
        control = service->GetMeetingControlHelper();
        ASSERT_NE(control, nullptr);
        // The sink is registered by address, so it has to be a member of the fixture rather than a
        // local of this method, which would be gone before the first notice.
        control->RegisterSink(&publicControl);
        // The session hands out services by name under a general interface type. The cast gives
        // null if the name yields nothing or an object of another type, and the assertion below
        // catches both.
        coreControl = dynamic_cast<KRC::IKRCMeetingControlHelper *>(session->GetServiceInterface("KRCMeetingControl"));
        ASSERT_NE(coreControl, nullptr);
        coreSink = std::make_shared<CoreControlSink>();
        coreControl->AddSink(coreSink);
    }
    // Posts a room message on the meeting-control channel as the channel's parser does.
    template <typename T> void Post(const char *eventName, const T &payload) {
        // The message and the notification live on the stack and are passed by address, so they
        // have to be handled before PostNotification returns. The tests count on the same thing:
        // they read the sinks straight after Post, without running the loop.
        KRC::KRCRoomMessage<T> message(0, eventName, KRC::KRCRoomMessageTypeNotification, payload);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kMeetingControl);
        notification.SetValue(&message);
        session->GetNotificationCenter()->PostNotification(&notification);
    }
    // Dereferences the raw pointer without a check, so it is for use after PairControl, once a
    // session with a context exists.
    KRC::KRCMeetingContext &Context() { return *session->GetRawMeetingContext(); }

    KRCSDK::IMeetingControlHelper *control = nullptr;
    KRC::IKRCMeetingControlHelper *coreControl = nullptr;
    ControlSink publicControl;
    std::shared_ptr<CoreControlSink> coreSink;
};

// Sets the type alone. The caller has to fill the submessage that belongs to that type, as in
// mutable_lock_meeting() for MT_LOCK_MEETING.
pb::MeetingNotificationProto Notice(pb::MeetingRequestProto::MeetingEvent type) {
    pb::MeetingNotificationProto n;
    n.set_type(type);
    return n;
}

} // namespace

// Notices the room pushes, through the parser, the core helper and the context, to the application's sink.
TEST_F(ControlOverSession, RoomNoticesReachTheContextAndThePublicSink) {
    PairControl();
    // Each case builds its notice when its turn comes and names the whole text the public sink
    // should hold afterwards, so a surplus call fails as surely as a missing one.
    struct Case {
        const char *name;
        std::function<pb::MeetingNotificationProto()> notice;
        const char *expected; // the public sink's calls
        // Run after the sink has been called, to show that the value was kept as well as
        // announced.
        std::function<bool()> stored;
    };
    const std::vector<Case> cases = {
        {"meeting locked",
         [] {
             auto n = Notice(pb::MeetingRequestProto::MT_LOCK_MEETING);
             n.mutable_lock_meeting()->set_is_locked(1);
             return n;
         },
         "lock:1", [&] { return Context().GetMeetingLocked() == 1; }},
        {"only the archiving-failed prompt",
         [] {
             // The notice has no archiving_status_info, and the expected text has no "archiving:"
             // call: a part that is absent must not be announced as "off". There is no stored
             // value to look at, hence the check that returns true.
             auto n = Notice(pb::MeetingRequestProto::MT_ARCHIVING_STATUS);
             n.mutable_archiving_status()->set_show_archiving_fail(true);
             return n;
         },
         "archivingFail:1", [] { return true; }},
        {"archiving in progress",
         [] {
             // The reverse of the case before: the status info is present and the failure prompt
             // is not, so "archiving:1" is expected without an "archivingFail:" call.
             auto n = Notice(pb::MeetingRequestProto::MT_ARCHIVING_STATUS);
             n.mutable_archiving_status()->mutable_archiving_status_info()->set_is_in_progress(true);
             n.mutable_archiving_status()->set_archiving_options(12);
             return n;
         },
         "archiving:1",
         [&] {
             // One notice is stored in two places, the options in the meeting info and the
             // progress flag in the archiving status. The options may be absent, so has_value() is
             // asked before Get().
             const auto &options = Context().GetMeetingInfo().archivingOptions;
             return Context().GetArchivingStatusInfo().isInProgress == 1 && options.has_value() && options.Get() == 12;
         }},
        {"hi-fi music allowed and on",
         [] {
             auto n = Notice(pb::MeetingRequestProto::MT_HIFI_MUSIC_MODE);
             n.mutable_hifi_music_mode()->mutable_hifi_music_mode()->set_allow_hifi_music_mode(true);
             n.mutable_hifi_music_mode()->mutable_hifi_music_mode()->set_is_hifi_music_mode_enabled(true);
             return n;
         },
         "hifi:1:1", [&] { return Context().GetHifiMusicMode().isHiFiMusicModeEnabled == 1; }},
        {"phone call recording in progress",
         [] {
             // This state is read back through the core helper instead of the context.
             auto n = Notice(pb::MeetingRequestProto::MT_KALO_PHONE_ACR_STATUS);
             n.mutable_kalo_phone_acr_status()->mutable_kalo_phone_acr_status_info()->set_is_in_progress(true);
             return n;
         },
         "acr:1", [&] { return coreControl->IsKaloPhoneACRArchivingInProgress() == 1; }},
    };
    // Taken before any notice is pushed, so the 1 expected in the last case is known to come from
    // that notice.
    EXPECT_EQ(coreControl->IsKaloPhoneACRArchivingInProgress(), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the wait below would be satisfied by the calls of the previous case.
        publicControl.calls.clear();
        sim->PushMeetingNotification(c.notice());
        // The notice travels through the simulated room, so the loop has to run until the first
        // call arrives. The further wait after it gives a surplus call the chance to appear before
        // the texts are compared.
        ASSERT_TRUE(RunUntil([&] { return !publicControl.calls.empty(); }));
        ASSERT_TRUE(AwaitRoomAnswers(*session));
        EXPECT_EQ(publicControl.Joined(), c.expected);
        EXPECT_TRUE(c.stored());
    }
    // The core sink was not cleared between the cases, so this covers all five notices.
    // CoreControlSink overrides the lock callback but none for archiving, hi-fi or phone
    // recording, which leaves a single entry.
    EXPECT_EQ(coreSink->calls, std::vector<std::string>{"lock:1"});
}

// Room messages whose parsers post on the same channel: what the core helper stores, calls and logs.
TEST_F(ControlOverSession, AssistantSummaryQueryAndClaimMessages) {
    PairControl();
    using KRC::KRCVeritorNot;
    // Built without a switchAction. For this action the core helper requires one: it logs a
    // parameter error and calls neither sink.
    KRCVeritorNot switchWithoutAction;
    switchWithoutAction.action = KRC::KRCVeritorActionReceiveSwitchReq;
    switchWithoutAction.isShow = 1;
    switchWithoutAction.VRTOption = 32;
    // Same request with the missing action and the senders added, which is enough to turn the
    // rejection into "request:1:1:32:2:Ann,Bo".
    KRCVeritorNot switchReq = switchWithoutAction;
    switchReq.switchAction = 2;
    switchReq.senderNames = {Pmx::CStringT<char>("Ann"), Pmx::CStringT<char>("Bo")};
    KRCVeritorNot enableFlow = switchReq; // the enable flow carries no switch action of its own
    enableFlow.action = KRC::KRCVeritorActionEnableFlow;
    // Set on purpose to a value that must not come through: the expected text has 0 in the place
    // of the switch action.
    enableFlow.switchAction = 1;
    // 1 << 35 is 34359738368. Its low 32 bits are all zero, so a cut to 32 bits anywhere on the
    // way would show up as 0.
    enableFlow.VRTOption = int64_t{1} << 35;
    KRCVeritorNot statusBeforeHost;
    statusBeforeHost.action = KRC::KRCVeritorActionStatusBeforeHostJoin;
    statusBeforeHost.isShow = 1;
    statusBeforeHost.VRTOption = 6;
    // 1 << 33 is 8589934592, again beyond 32 bits, here for the assets option.
    statusBeforeHost.assetsOption = int64_t{1} << 33;
    KRCVeritorNot statusWithoutAssets = statusBeforeHost;
    // An absent assets option is not the same as 0: the notice is refused with a parameter error,
    // and no status call is made.
    statusWithoutAssets.assetsOption.reset();
    // Options and lock are left out here too, but a reminder is accepted without them and they are
    // reported as 0.
    KRCVeritorNot remind;
    remind.action = KRC::KRCVeritorActionRemindEnable;
    remind.isShow = 1;
    KRCVeritorNot hostInfo;
    hostInfo.action = KRC::KRCVeritorActionHostOrCohostInfo;
    // Filled by position, so the values depend on the order of the fields in
    // KRCVeritorHostCohostInfo.
    hostInfo.hostOrCohostInfo = KRC::KRCVeritorHostCohostInfo{1, 0, 0, 1};
    // A valid enumerator that the core helper does not handle as an incoming action. The log names
    // it and the sinks stay quiet.
    KRCVeritorNot unsupported;
    unsupported.action = KRC::KRCVeritorActionRequestToSwitch;

    // Nothing is set, so neither sink may be called and the stored e-mail flag has to stay 0.
    KRC::KRCSmartSummaryNot emptySummary;
    KRC::KRCSmartSummaryNot summaryOn;
    // One notice that reaches both layers: the alert action goes to the core sink as "alert:1",
    // the summary state to the public sink as "summary:1:1".
    summaryOn.isMeetingSummaryOn = 1;
    summaryOn.hasSetEmail = 1;
    summaryOn.alertAction = KRC::KRCPrivacyAlertActionShow;

    // The second value is the result, where 0 means success. A failed summary e-mail is announced
    // as "email:1" but leaves the stored flag at 0; a recording e-mail is not announced at all; a
    // summary e-mail that succeeds gives "email:0" and sets the flag to 1.
    KRC::KRCSetNotificationEmailNot failed{KRC::KRCNotificationEmailTypeMeetingSummary, 1};
    KRC::KRCSetNotificationEmailNot recording{KRC::KRCNotificationEmailTypeRecording, 0};
    KRC::KRCSetNotificationEmailNot summarySet{KRC::KRCNotificationEmailTypeMeetingSummary, 0};

    KRC::KRCMeetingQueryNOT query;
    query.type = KRC::KRCMeetingQueryTypeBaseInfo;
    query.queryInfo.isMeetingQueryFeatureOn = 1;
    KRC::KRCMeetingQueryNOT privilege;
    privilege.type = KRC::KRCMeetingQueryTypeChangePrivilegeSettingID;
    privilege.privilegeSettingID = 7;
    KRC::KRCMeetingQueryNOT badQuery;
    // Cast from a number outside the known types to reach the branch that logs "unknown type = 5".
    badQuery.type = KRC::KRCMeetingQueryType(5);

    KRC::KRCClaimAndSaveAssetsNot requestClaim;
    // Expected to be accepted in silence, with no call to either sink.
    requestClaim.event = KRC::KRCClaimAndSaveAssetsEventRequestClaim;
    KRC::KRCClaimAndSaveAssetsNot waiting;
    waiting.event = KRC::KRCClaimAndSaveAssetsEventWaitingConfirm;
    KRC::KRCClaimAndSaveAssetsNot refresh;
    refresh.event = KRC::KRCClaimAndSaveAssetsEventRefreshQRCode;
    refresh.qrCodeUrl = Pmx::CStringT<char>("https://claim.example/qr");
    // The copy has to be taken before the share key is set on the next line, otherwise both
    // messages would carry the key and the rejected variant would be lost.
    KRC::KRCClaimAndSaveAssetsNot refreshWithoutKey = refresh;
    refresh.shareKey = Pmx::CStringT<char>("share-key-77");
    KRC::KRCClaimAndSaveAssetsNot legacyUnnamed; // a name that is present but empty is still a name
    legacyUnnamed.event = KRC::KRCClaimAndSaveAssetsEventLegacyClaimWB;
    legacyUnnamed.userJID = Pmx::CStringT<char>("u1@x");
    legacyUnnamed.isShow = 1;
    legacyUnnamed.userName = Pmx::CStringT<char>();
    KRC::KRCClaimAndSaveAssetsNot legacyWithoutName = legacyUnnamed;
    // reset() removes the name, where the message above holds an empty one. The empty name is
    // passed on; the missing one is a parameter error.
    legacyWithoutName.userName.reset();
    KRC::KRCClaimAndSaveAssetsNot baseInfoWithoutAssets;
    baseInfoWithoutAssets.event = KRC::KRCClaimAndSaveAssetsEventBaseInfo;
    // The claimed flag alone is not enough for a base info event: without its assets it is
    // refused.
    baseInfoWithoutAssets.hasClaimedAndSaved = 1;
    KRC::KRCClaimAndSaveAssetsNot outOfRange;
    outOfRange.event = KRC::KRCClaimAndSaveAssetsEvent(42);

    struct Case {
        const char *name;
        std::function<void()> post;
        const char *core;     // the core sink's calls, joined
        const char *pub;      // the public sink's calls, joined
        const char *logged;   // a log fragment, or null
        int hasSetEmailAfter; // -1: not looked at
    };
    // The rows share one context that is not reset, so their order matters for the e-mail flag. It
    // is expected as 0 after the empty notice, the failure and the recording e-mail, 1 after the
    // summary e-mail is set, and still 1 after the summary notice.
    const std::vector<Case> cases = {
        {"switch request without its action", [&] { Post("KRCMeetingEventVeritor", switchWithoutAction); }, "", "",
         "param error, action = ReceiveSwitchReq", -1},
        {"switch request", [&] { Post("KRCMeetingEventVeritor", switchReq); }, "request:1:1:32:2:Ann,Bo", "", nullptr,
         -1},
        {"enable flow", [&] { Post("KRCMeetingEventVeritor", enableFlow); }, "request:2:1:34359738368:0:Ann,Bo", "",
         nullptr, -1},
        {"status before the host joins", [&] { Post("KRCMeetingEventVeritor", statusBeforeHost); },
         "status:1:6:8589934592", "", nullptr, -1},
        {"status without its assets", [&] { Post("KRCMeetingEventVeritor", statusWithoutAssets); }, "", "",
         "param error, action = StatusBeforeHostJoin", -1},
        {"reminder without options", [&] { Post("KRCMeetingEventVeritor", remind); }, "reminder:1:0:0", "", nullptr,
         -1},
        {"host and co-host info", [&] { Post("KRCMeetingEventVeritor", hostInfo); }, "hostinfo:1", "", nullptr, -1},
        {"unsupported assistant action", [&] { Post("KRCMeetingEventVeritor", unsupported); }, "", "",
         "unsupport action = RequestToSwitch", -1},
        {"empty summary notice", [&] { Post("KRCMeetingEventSmartSummary", emptySummary); }, "", "", nullptr, 0},
        {"failed summary e-mail", [&] { Post("KRCMeetingEventSetNotificationEmail", failed); }, "", "email:1", nullptr,
         0},
        {"recording e-mail set", [&] { Post("KRCMeetingEventSetNotificationEmail", recording); }, "", "", nullptr, 0},
        {"summary e-mail set", [&] { Post("KRCMeetingEventSetNotificationEmail", summarySet); }, "", "email:0", nullptr,
         1},
        {"summary on", [&] { Post("KRCMeetingEventSmartSummary", summaryOn); }, "alert:1", "summary:1:1", nullptr, 1},
        {"query info", [&] { Post("KRCMeetingEventMeetingQuery", query); }, "", "query:1", nullptr, -1},
        {"privilege changed", [&] { Post("KRCMeetingEventMeetingQuery", privilege); }, "", "privilege:7", nullptr, -1},
        {"unknown query type", [&] { Post("KRCMeetingEventMeetingQuery", badQuery); }, "", "", "unknown type = 5", -1},
        {"claim request", [&] { Post("KRCMeetingEventClaimAndSaveAssets", requestClaim); }, "", "", nullptr, -1},
        {"waiting claim without user", [&] { Post("KRCMeetingEventClaimAndSaveAssets", waiting); }, "claim:5::", "",
         nullptr, -1},
        {"new QR code", [&] { Post("KRCMeetingEventClaimAndSaveAssets", refresh); },
         "qr:https://claim.example/qr:share-key-77", "", nullptr, -1},
        {"new QR code without its share key", [&] { Post("KRCMeetingEventClaimAndSaveAssets", refreshWithoutKey); }, "",
         "", "param error, event = RefreshQRCode", -1},
        {"legacy whiteboard with an empty name", [&] { Post("KRCMeetingEventClaimAndSaveAssets", legacyUnnamed); },
         "legacy:u1@x:1:", "", nullptr, -1},
        {"legacy whiteboard without a name", [&] { Post("KRCMeetingEventClaimAndSaveAssets", legacyWithoutName); }, "",
         "", "param error, event = LegacyClaimWB", -1},
        {"base info without its assets", [&] { Post("KRCMeetingEventClaimAndSaveAssets", baseInfoWithoutAssets); }, "",
         "", "param error, event = BaseInfo", -1},
        {"claim event out of range", [&] { Post("KRCMeetingEventClaimAndSaveAssets", outOfRange); }, "", "",
         "unsupport action = Unknown(42)", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        coreSink->calls.clear();
        publicControl.calls.clear();
        // Cleared for every row so that a fragment logged by an earlier row cannot satisfy this
        // one.
        log.Clear();
        c.post();
        // Joined with spaces into one text, so the number and order of the calls are compared
        // along with their content; an empty text means no call.
        std::string core;
        for (const auto &call : coreSink->calls)
            core += (core.empty() ? "" : " ") + call;
        EXPECT_EQ(core, c.core);
        EXPECT_EQ(publicControl.Joined(), c.pub);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        // Sits inside the loop because the log is emptied at the start of each row.
        EXPECT_FALSE(log.Contains("share-key-77")) << "the share key is never logged";
        if (c.hasSetEmailAfter >= 0) {
            EXPECT_EQ(Context().GetHasSetEmail(), c.hasSetEmailAfter);
        }
    }
    // The host info row ran long before this, so the value also has to have survived the rows
    // after it.
    EXPECT_EQ(Context().GetVeritorHostCohostInfo().hostOrCohostSupportControlVeritor, 1);
    EXPECT_FALSE(log.Contains("claim.example")) << "only the sinks see the claim link";
}

// The public helper's checks, in their order, and what reaches the room when they pass.
// The room's answers about in-meeting apps: the new-signaling flag, then the answer its action names.
TEST_F(ControlOverSession, AppSignalingReachesTheContextAndTheCoreSinks) {
    PairControl();
    // Clears the core sink, posts, and returns the new calls as one text. Each use therefore sees
    // the calls of its own notice alone.
    const auto post = [&](const KRC::KRCAppSignalingNot &n) {
        coreSink->calls.clear();
        Post("KRCMeetingEventAppSignaling", n);
        std::string joined;
        for (const auto &c : coreSink->calls)
            joined += (joined.empty() ? "" : " ") + c;
        return joined;
    };
    KRC::KRCAppSignalingNot list;
    // The flag and the answer are given together, and the flag is expected to be reported first:
    // "newApps:1 apps:2".
    list.newAppSignaling = 1;
    list.action = 0;
    list.appList.signalingApps.resize(2);
    EXPECT_EQ(post(list), "newApps:1 apps:2");
    EXPECT_EQ(Context().GetHasNewAppSignaling(), 1);
    EXPECT_EQ(Context().GetAppSignalingInfo().signalingApps.size(), 2u);
    KRC::KRCAppSignalingNot users;
    // The action picks the part of the notice that is read: 0 the app list, 1 the accessed users,
    // 2 the permission link. The flag is not given here, so no "newApps:" call is expected before
    // the answer.
    users.action = 1;
    users.accessedUsers.appID = "app-1";
    EXPECT_EQ(post(users), "users:app-1");
    KRC::KRCAppSignalingNot link;
    link.action = 2;
    link.permissionLink.permissionLink = "https://apps.example.invalid/p";
    EXPECT_EQ(post(link), "link:https://apps.example.invalid/p");
    KRC::KRCAppSignalingNot other;
    // Past the three answers above, so nothing is reported.
    other.action = 3;
    EXPECT_EQ(post(other), "");
}

TEST_F(ControlOverSession, PublicOperationsReachTheRoomOnlyWhenTheirChecksPass) {
    PairControl();
    KRC::KRCSignalingAppList apps;
    // The list is in place before the rows run, so a refusal for "appone" or "x" is due to the id
    // and not to an empty list. Ids are compared with case: "AppOne" is found, "appone" is not.
    apps.signalingApps.resize(1);
    apps.signalingApps[0].appID = Pmx::CStringT<char>("AppOne");
    Context().SetAppSignalingInfo(apps);
    // Two copies of the current meeting info that differ in amIOriginalHost alone, so swapping
    // them changes nothing else that a check could look at.
    KRC::KRCMeetingInfo host = Context().GetMeetingInfo();
    host.amIOriginalHost = 1;
    KRC::KRCMeetingInfo notHost = host;
    notHost.amIOriginalHost = 0;
    struct Case {
        const char *name;
        // Run before the call and may be null. What it changes stays in force for the rows that
        // follow.
        std::function<void()> arrange;
        std::function<KRCSDK::KRCSDKError()> call;
        KRCSDK::KRCSDKError expected;
        int event; // the meeting request the room receives; -1: none
        // Null in the rows that expect no request; the loop leaves those rows before it would be
        // called.
        std::function<bool(const pb::MeetingRequestProto &)> sent;
        const char *logged;
    };
    const std::vector<Case> cases = {
        {"apps listed without app signaling", nullptr, [&] { return control->ListSignalingApps(); },
         KRCSDK::KRCSDKErrorNotSupported, -1, nullptr, nullptr},
        {"focus mode the meeting does not offer", nullptr, [&] { return control->StartFocusMode(true); },
         KRCSDK::KRCSDKErrorNotSupported, -1, nullptr, nullptr},
        {"an app id differing in case", [&] { Context().SetHasNewAppSignaling(1); },
         [&] { return control->ListSignalingAppAccessedUsers("appone"); }, KRCSDK::KRCSDKErrorInvalidParameter, -1,
         nullptr, ", not found app, appId:appone"},
        {"permission link of an unknown app", nullptr, [&] { return control->GetSignalingAppPermissionLink("x"); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1, nullptr, " not found app, appId:x"},
        {"accessed users of a listed app", nullptr, [&] { return control->ListSignalingAppAccessedUsers("AppOne"); },
         KRCSDK::KRCSDKErrorSuccess, 98, [](const auto &r) { return r.app_signaling().app_id() == "AppOne"; }, nullptr},
        {"privilege setting without items, feature off", nullptr,
         [&] { return control->ChangeMeetingQueryPrivilegeSetting(3); },
         KRCSDK::KRCSDKErrorNoMeetingQueryPrivilegeOptions, -1, nullptr, nullptr},
        {"summary where the meeting has none", nullptr, [&] { return control->StartMeetingSummary(true); },
         KRCSDK::KRCSDKErrorMeetingSummaryNotSupported, -1, nullptr, nullptr},
        {"query where the meeting has none", nullptr, [&] { return control->StartMeetingQuery(true); },
         KRCSDK::KRCSDKErrorMeetingQueryNotSupported, -1, nullptr, nullptr},
        {"summary e-mail without an address", nullptr,
         [&] { return control->SetMeetingSummaryNotificationEmail("nobody here"); },
         KRCSDK::KRCSDKErrorInvalidParameter, -1, nullptr, nullptr},
        {"summary e-mail by a room that is not the original host", [&] { Context().SetMeetingInfo(notHost); },
         [&] { return control->SetMeetingSummaryNotificationEmail("ann@one.example"); }, KRCSDK::KRCSDKErrorNoPrivilege,
         -1, nullptr, nullptr},
        {"summary e-mail with two addresses", [&] { Context().SetMeetingInfo(host); },
         [&] { return control->SetMeetingSummaryNotificationEmail("ann@one.example; bo@two.example"); },
         KRCSDK::KRCSDKErrorSuccess, 150,
         [](const auto &r) { return r.set_notification_email().notification_email() == "ann@one.example"; },
         " realEmail: length:15"},
        {"summary e-mail once set", [&] { Context().m_HasSetEmail = 1; },
         [&] { return control->SetMeetingSummaryNotificationEmail("ann@one.example"); },
         KRCSDK::KRCSDKErrorSummaryNotificationEmailLocked, -1, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange) c.arrange();
        log.Clear();
        // The simulated room keeps the requests of earlier rows, so each row counts from here.
        const size_t before = sim->OwnRequests().size();
        EXPECT_EQ(c.call(), c.expected);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
        if (c.event < 0) {
            // A refused call must leave no trace at the room, which the returned error alone would
            // not prove.
            EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, before).empty()) << "nothing reached the room";
            continue;
        }
        ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; }));
        // The wait above saw the count grow, so the last entry is the request of this call.
        const roomsim::Frame frame = sim->OwnRequests().back();
        ASSERT_TRUE(frame.IsMeetingRequest(c.event));
        EXPECT_TRUE(c.sent(frame.envelope.meeting_request()));
    }
    EXPECT_FALSE(log.Contains("ann@one.example")) << "addresses are never logged";
    // Starts as false, so a true afterwards can come from the call alone. The flag is still on
    // from the third row.
    bool has = false;
    EXPECT_EQ(control->HasNewAppSignaling(has), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(has);
}

// The core helper's operations as the room receives them: the accessed users of every app or of one, a claim for a
// contact (no client id) or a paired client, and the summary e-mail before any meeting information is known.
TEST_F(ControlOverSession, CoreOperationsReachTheRoomAsCalled) {
    PairControl();
    // Replaces what pairing may have stored with an empty meeting info, so that the last row has
    // neither a meeting id nor a number to send.
    Context().SetMeetingInfo(KRC::KRCMeetingInfo());
    struct Case {
        const char *name;
        std::function<int()> call;
        int event;
        std::function<bool(const pb::MeetingRequestProto &)> sent;
    };
    // The core operations return 1 when the request was sent. Called without an app id, the
    // accessed users request leaves the field out altogether, which is how the room is asked about
    // every app.
    const std::vector<Case> cases = {
        {"accessed users of every app", [&] { return coreControl->ListSignalingAppAccessedUsers(); }, 98,
         [](const auto &r) { return !r.app_signaling().has_app_id(); }},
        {"accessed users of one app", [&] { return coreControl->ListSignalingAppAccessedUsers("A1"); }, 98,
         [](const auto &r) { return r.app_signaling().app_id() == "A1"; }},
        {"a contact claims", [&] { return coreControl->ChooseUserToClaimAssets("u@x", "Ann", 5, 0, 77, "doc-1"); }, 182,
         [](const auto &r) {
             // The client id 77 is passed in this call too, but the fourth argument is 0, so it
             // must be dropped: no kmc_info may be present, not even an empty one.
             const auto &c = r.claim_and_save_assets();
             return !c.is_paired_kmc() && !c.has_kmc_info() && c.user_jid() == "u@x" && c.doc_id() == "doc-1" &&
                    c.feature_options() == 5;
         }},
        {"a paired client claims", [&] { return coreControl->ChooseUserToClaimAssets("u@x", "Ann", 5, 1, 77, ""); },
         182,
         [](const auto &r) {
             // The same call with the fourth argument 1: now the id is expected as socket 77.
             const auto &c = r.claim_and_save_assets();
             return c.is_paired_kmc() && c.kmc_info().socket_id() == 77u;
         }},
        {"summary e-mail without meeting information",
         [&] {
             return coreControl->SetNotificationEmail("ops@example.invalid",
                                                      KRC::KRCNotificationEmailTypeMeetingSummary);
         },
         150,
         [](const auto &r) {
             // Both meeting fields have to be absent, not sent as empty or zero, while the address
             // still goes out.
             const auto &e = r.set_notification_email();
             return !e.has_meeting_id() && !e.has_meeting_number() && e.notification_email() == "ops@example.invalid";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = sim->OwnRequests().size();
        ASSERT_EQ(c.call(), 1);
        ASSERT_TRUE(RunUntil([&] { return sim->OwnRequests().size() > before; }));
        const roomsim::Frame frame = sim->OwnRequests().back();
        ASSERT_TRUE(frame.IsMeetingRequest(c.event));
        EXPECT_TRUE(c.sent(frame.envelope.meeting_request()));
    }
}

// The meeting service follows the room's meeting status from the state store; out-of-range values arrive as 0. Each
// call status the room sends reaches the sinks once.
TEST_F(ControlOverSession, MeetingStatusChangesReachTheServiceSinks) {
    PairControl();
    // Counts the meeting info calls and lists the statuses, so that repeats can be told from
    // single calls.
    struct StatusSink : KRCSDK::IMeetingServiceSink {
        std::vector<int> statuses;
        int infos = 0;
        void OnUpdateCallStatus(KRCSDK::MeetingStatus s) override { statuses.push_back(s); }
        void OnUpdateMeetingInfoNotification(const KRCSDK::MeetingInfo &) override { ++infos; }
    } statusSink;
    service->RegisterSink(&statusSink);
    auto pre = session->GetPreMeetingContext().lock();
    ASSERT_NE(pre, nullptr);
    // 1 and 3 pass unchanged, 5 and -2 are out of range and become 0. Both zeros are expected in
    // the list, so an equal status in a row is still reported. The list is read at once, as the
    // change is delivered during the set.
    for (int v : {1, 5, -2, 3})
        pre->SetMeetingStatus(KRC::KRCMeetingStatus(v));
    EXPECT_EQ(statusSink.statuses, (std::vector<int>{1, 0, 0, 3}));
    // Carries an int where the service looks for a meeting info. It has to be ignored, which the
    // unchanged count shows.
    KRC::KRCKVONotification<int> notInfo("kvoMeetingInfo");
    notInfo.SetNewValue(1);
    session->GetNotificationCenter()->PostNotification(&notInfo);
    EXPECT_EQ(statusSink.infos, 0);
    // Storing the info it already has still counts as a change: the sink is called once.
    Context().SetMeetingInfo(Context().GetMeetingInfo());
    EXPECT_EQ(statusSink.infos, 1);

    statusSink.statuses.clear();
    sim->SetRoomStatus(1);
    sim->SetRoomStatus(0);
    // Waits for at least two, so that a surplus status does not end the wait in a failure but is
    // caught by the exact comparison below.
    ASSERT_TRUE(RunUntil([&] { return statusSink.statuses.size() >= 2; }));
    ASSERT_TRUE(AwaitRoomAnswers(*session));
    EXPECT_EQ(statusSink.statuses, (std::vector<int>{1, 0}));
    // The sink is a local object, so the service has to let go of its address before the test
    // returns.
    service->DeregisterSink(&statusSink);
}
