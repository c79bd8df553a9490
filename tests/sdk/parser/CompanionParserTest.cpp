// What the room tells a companion device, and the requests it addresses to one, through the
// manager's routes: complete, partial and out-of-range messages in, posted records (or nothing) out.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "ParserTestSupport.h"
#include "Util/KRCCompanionNoticeRecords.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCNotificationCenter.h"

namespace companion_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Runs one parameterised test over a table of messages. A row's build callback fills an envelope
// through Pt, Mt, PtReq or MtReq, which also record the direction; the test hands it to the
// matching entry of the manager. An observer on the room's "nnCompanion" counts the posts and runs
// the row's check on the record. The observer must be registered before the parse, and the count
// is read straight after it, so posting has to be synchronous. A row without an event name expects
// no post and an unhandled message.
constexpr const char *kRoom = "room-companion";

// One envelope of any of the four kinds the companion parser reads.
struct Envelope {
    // The four messages sit side by side, and just the one that kind points at is parsed. The
    // helpers below set both together, so a build callback should go through one of them.
    pb::PTNotificationProto pt;
    pb::MeetingNotificationProto mt;
    pb::PTRequestProto ptReq;
    pb::MeetingRequestProto mtReq;
    enum Kind { PtNot, MtNot, PtReq, MtReq } kind = PtNot;
};

// The event name steers the row: when it is null, the test expects no post and a false return.
// Each entry of logLines must occur somewhere in the log; neverLogged is a single text that must
// not.
struct Case {
    const char *name;
    std::function<void(Envelope &)> build;
    const char *event; // nullptr: nothing may be posted
    int kind;
    std::function<void(const KRCMessage *)> check;
    std::vector<const char *> logLines;
    const char *neverLogged = nullptr;
};

// Reports a wrong payload and then returns an empty T, so the check can go on without
// dereferencing null. EXPECT is used because gtest's ASSERT works only in functions returning
// void. T may be a plain number as well, as the digital signage rows show.
template <typename T> const T &Payload(const KRCMessage *m) {
    const T *p = RoomMessagePayload<T>(m);
    EXPECT_NE(p, nullptr);
    static const T empty{};
    return p ? *p : empty;
}

// Takes the event as a plain number, which is what the manager routes by, and returns the message
// so that a row can chain straight into the sub-message.
pb::PTNotificationProto &Pt(Envelope &e, int event) {
    e.kind = Envelope::PtNot;
    e.pt.set_type(static_cast<pb::PTRequestProto::PtEvent>(event));
    return e.pt;
}
// Event numbers here belong to the meeting enum, separate from the one Pt casts to.
pb::MeetingNotificationProto &Mt(Envelope &e, int event) {
    e.kind = Envelope::MtNot;
    e.mt.set_type(static_cast<pb::MeetingRequestProto::MeetingEvent>(event));
    return e.mt;
}
// Shares its event enum with Pt but fills a request. Number 116 is the whiteboard owner request
// here, while MtReq uses the same number for the multi-camera switch.
pb::PTRequestProto &PtReq(Envelope &e, int event) {
    e.kind = Envelope::PtReq;
    e.ptReq.set_type(static_cast<pb::PTRequestProto::PtEvent>(event));
    return e.ptReq;
}
// Sets the kind to MtReq, without which the test would parse the untouched pt member, the default.
pb::MeetingRequestProto &MtReq(Envelope &e, int event) {
    e.kind = Envelope::MtReq;
    e.mtReq.set_type(static_cast<pb::MeetingRequestProto::MeetingEvent>(event));
    return e.mtReq;
}

// Builds a complete client, with a udid derived from the jid ("a" gives "udid-a") so that entries
// can be told apart. Passing false leaves the udid out, which makes the client invalid.
void FillKMC(pb::KMCInfo *k, const char *jid, bool withUdid = true) {
    k->set_user_jid(jid);
    auto *d = k->mutable_controller_device_info();
    d->set_platform("linux");
    d->set_os_version("12");
    d->set_model("desk");
    d->set_ipaddress("127.0.0.1");
    if (withUdid) k->set_udid(std::string("udid-") + jid);
}

// Fills every field the whiteboard rows rely on, so a row can then change or clear one of them and
// be sure what caused the outcome.
void FillOpen(pb::OpenKMCCloudWhiteboardInfo *o) {
    o->set_action(pb::OpenKMCCloudWhiteboardInfo::CLOSE);
    o->set_auth_code("auth");
    o->set_doc_id("doc");
    o->set_doc_name("name");
    o->set_room_user_id("ru");
    o->set_kmc_user_id("ku");
    o->set_kmc_user_name("kn");
    o->set_open_url("https://wb.example.invalid/doc");
}

// The action is an int so that rows can pass numbers outside the enum. Without the name, the owner
// is present but incomplete.
void FillOwnerReq(pb::KMCClaimAssetsOwnershipREQ *r, int action, bool withName = true) {
    r->set_doc_id("doc-7");
    r->set_setting_type(static_cast<pb::KMCClaimAssetsOwnershipREQ::Action>(action));
    r->mutable_owner()->set_user_id("u1");
    if (withName) r->mutable_owner()->set_user_name("Ann");
    r->set_auth_code("ac");
}

// Each row gives a name, a build callback, the expected event and kind, a check and the log lines.
// Posted notifications have kind 3 and posted requests kind 1; rows that post nothing put 0 there,
// which is not compared.
const Case kCases[] = {
    // ---- notifications ----
    {"connections: valid, invalid, valid keeps two in order",
     [](Envelope &e) {
         // The bad client stands in the middle on purpose: dropping "b" must neither end the loop
         // nor disturb the order, so the record holds "a" and then "c". The logged count of 2 is
         // that of the clients kept.
         auto *c = Pt(e, 114).mutable_kmc_connection();
         FillKMC(c->add_kmc_infos(), "a");
         FillKMC(c->add_kmc_infos(), "b", false);
         auto *third = c->add_kmc_infos();
         FillKMC(third, "c");
         third->set_socket_id(42);
         third->mutable_kmc_feature_list()->set_supports_claim_and_save_assets(4);
     },
     "KRCPtEventKMCConnectionsUpdate",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCKMCConnectionsUpdateNot>(m);
         // Stops before the indexing below if the size is wrong. Inside this callback ASSERT
         // leaves only the callback, and the test body carries on.
         ASSERT_EQ(r.kmcInfos.size(), 2u);
         EXPECT_EQ(r.kmcInfos[0].userJID, "a");
         EXPECT_EQ(r.kmcInfos[0].UUID, "udid-a");
         EXPECT_EQ(r.kmcInfos[0].controllerDeviceInfo.platform, "linux");
         // Client "a" has no feature list at all, which reads as zeros and does not make it
         // invalid.
         EXPECT_EQ(r.kmcInfos[0].kmcFeatureListInfo.supportsClaimAndSaveAssets, 0);
         EXPECT_EQ(r.kmcInfos[1].userJID, "c");
         EXPECT_EQ(r.kmcInfos[1].socketID, 42u);
         EXPECT_EQ(r.kmcInfos[1].kmcFeatureListInfo.supportsClaimAndSaveAssets, 4);
         EXPECT_EQ(r.kmcInfos[1].kmcFeatureListInfo.supportsUnpairAfterMeeting, 0);
     },
     {"udid is absent", "KMCInfos's count = : 2"},
     "127.0.0.1"},
    {"connections: empty list posts empty",
     [](Envelope &e) { Pt(e, 114).mutable_kmc_connection(); },
     "KRCPtEventKMCConnectionsUpdate",
     3,
     [](const KRCMessage *m) { EXPECT_TRUE(Payload<KRCKMCConnectionsUpdateNot>(m).kmcInfos.empty()); },
     {"KMCInfos's count = : 0"}},
    {"connections: client without its device's ip address is dropped",
     [](Envelope &e) {
         auto *k = Pt(e, 114).mutable_kmc_connection()->add_kmc_infos();
         FillKMC(k, "a");
         // Removed after the fill, so the address is the one thing missing. The failure climbs
         // from the address to the device info to the client, and the list is still posted, empty.
         k->mutable_controller_device_info()->clear_ipaddress();
     },
     "KRCPtEventKMCConnectionsUpdate",
     3,
     [](const KRCMessage *m) { EXPECT_TRUE(Payload<KRCKMCConnectionsUpdateNot>(m).kmcInfos.empty()); },
     {"ipaddress is absent", "fail to parse controller_device_info"}},
    {"connections without their message",
     [](Envelope &e) { Pt(e, 114); },
     nullptr,
     0,
     nullptr,
     {"kmc_connection is absent!"}},
    {"dialog with an unknown action posts -1",
     [](Envelope &e) {
         auto *d = Pt(e, 88).mutable_ask_to_show_dialog_on_krw();
         // An action outside the enum is posted as unknown with the other fields intact, whereas a
         // missing action posts nothing.
         d->set_dialog_action_type(static_cast<pb::AskToShowDialogOnKRWNOT::DialogActionType>(3));
         d->set_dialog_title("Check in");
         d->set_dialog_duration(30);
         d->set_show(true);
         d->mutable_meeting_list_item()->set_meeting_number("123");
     },
     "KRCPtEventAskToShowDialogOnKRW",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCAskToShowDialogOnKRWNot>(m);
         EXPECT_EQ(r.dialogActionType, KRCDialogActionTypeUnknown);
         EXPECT_EQ(r.dialogTitle, "Check in");
         EXPECT_EQ(r.dialogDuration, 30);
         EXPECT_EQ(r.show, 1);
         EXPECT_EQ(r.meetingListItem.meetingNumber, "123");
     },
     {"unknown dialog_action_type = 3"}},
    {"dialog for check-in",
     [](Envelope &e) {
         // The action alone is enough: title, duration and meeting are left out, and the record is
         // posted.
         Pt(e, 88).mutable_ask_to_show_dialog_on_krw()->set_dialog_action_type(
             pb::AskToShowDialogOnKRWNOT::DIALOG_FOR_CHECK_IN);
     },
     "KRCPtEventAskToShowDialogOnKRW",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCAskToShowDialogOnKRWNot>(m).dialogActionType, KRCDialogActionTypeCheckIn);
     },
     {"Parse AskToShowDialogOnKRW Done"}},
    {"dialog without its action",
     [](Envelope &e) { Pt(e, 88).mutable_ask_to_show_dialog_on_krw(); },
     nullptr,
     0,
     nullptr,
     {"dialog_action_type is absent"}},
    {"prompt type 7 posts 0",
     [](Envelope &e) {
         // The fallback here is 0, unlike the dialog's -1, so observers cannot use one common
         // value for unknown.
         Pt(e, 126).mutable_companion_kr_prompt()->set_notify_type(
             static_cast<pb::CompanionKRPromptNOT::NotifyType>(7));
     },
     "KRCPtEventCompanionKRPrompt",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCCompanionKRPromptNot>(m).notifyType, 0); },
     {"unknown notifyType = 7"}},
    {"prompt type 1",
     [](Envelope &e) {
         Pt(e, 126).mutable_companion_kr_prompt()->set_notify_type(pb::CompanionKRPromptNOT::HOST_NOT_ALLOW_TO_MUTE);
     },
     "KRCPtEventCompanionKRPrompt",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCCompanionKRPromptNot>(m).notifyType, 1); },
     {"Parse CompanionKRPrompt Done"}},
    {"prompt without its type",
     [](Envelope &e) { Pt(e, 126).mutable_companion_kr_prompt(); },
     nullptr,
     0,
     nullptr,
     {"notify_type is absent!"}},
    {"sharing key is posted, never logged",
     [](Envelope &e) { Pt(e, 113).mutable_sharing_key()->set_sharing_key("SECRETKEY42"); },
     "KRCPtEventSharingKeyUpdate",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCSharingKeyUpdateNot>(m).sharingKey, "SECRETKEY42"); },
     {"Parse SharingKeyUpdate Done"},
     "SECRETKEY42"},
    {"sharing key message without a key posts empty",
     [](Envelope &e) { Pt(e, 113).mutable_sharing_key(); },
     "KRCPtEventSharingKeyUpdate",
     3,
     [](const KRCMessage *m) { EXPECT_TRUE(Payload<KRCSharingKeyUpdateNot>(m).sharingKey.empty()); },
     {}},
    {"sharing key without its message",
     [](Envelope &e) { Pt(e, 113); },
     nullptr,
     0,
     nullptr,
     {"sharing_key is absent!"}},
    {"open whiteboard, all fields",
     [](Envelope &e) { FillOpen(Pt(e, 117).mutable_open_kmc_cloud_whiteboard()); },
     "KRCPtEventOpenKMCCloudWhiteBoard",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCOpenKMCCloudWhiteboardInfo>(m);
         EXPECT_EQ(r.action, KRCOpenKMCCloudWhiteboardActionClose);
         EXPECT_EQ(r.docID, "doc");
         EXPECT_EQ(r.kmcUserName, "kn");
         EXPECT_EQ(r.openUrl, "https://wb.example.invalid/doc");
     },
     {}},
    {"open whiteboard with an unknown action posts -1",
     [](Envelope &e) {
         auto *o = Pt(e, 117).mutable_open_kmc_cloud_whiteboard();
         FillOpen(o);
         // Must follow FillOpen, which would otherwise set the action back to close.
         o->set_action(static_cast<pb::OpenKMCCloudWhiteboardInfo::Action>(5));
     },
     "KRCPtEventOpenKMCCloudWhiteBoard",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCOpenKMCCloudWhiteboardInfo>(m).action, KRCOpenKMCCloudWhiteboardActionUnknown);
     },
     {"unknown action = 5"}},
    {"open whiteboard without its url posts nothing",
     [](Envelope &e) {
         auto *o = Pt(e, 117).mutable_open_kmc_cloud_whiteboard();
         FillOpen(o);
         // One missing field drops the entire message here; an unknown action, as in the row
         // above, does not.
         o->clear_open_url();
     },
     nullptr,
     0,
     nullptr,
     {"open_url is absent!"}},
    {"digital signage stopped posts 0",
     [](Envelope &e) { Pt(e, 87).mutable_digital_signage_status()->set_is_playing_digital_signage(false); },
     "KRCPtEventDigitalSignageStatus",
     3,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<int32_t>(m), 0); },
     {"isPlayingDigitalSignage = false"}},
    {"digital signage without its flag",
     [](Envelope &e) { Pt(e, 87).mutable_digital_signage_status(); },
     nullptr,
     0,
     nullptr,
     {"is_playing_digital_signage is absent"}},
    {"whiteboard synchronization",
     [](Envelope &e) {
         // The info is a message nested in the notification. Leaving it out, as the next
         // whiteboard row does, means no post even though the outer message is present.
         auto *s = Pt(e, 134).mutable_whiteboard_synchronization()->mutable_synchronization_info();
         s->set_type(pb::WhiteboardSynchronizationInfo::OPEN);
         s->set_doc_id("d1");
     },
     "KRCPtEventWhiteboardSynchronization",
     3,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCWhiteboardSynchronizationNot>(m);
         EXPECT_EQ(r.synchronizationInfo.docID, "d1");
         EXPECT_EQ(static_cast<int>(r.synchronizationInfo.type), 1);
     },
     {"parse WhiteboardSynchronizationNot Done"}},
    {"whiteboard synchronization without its info",
     [](Envelope &e) { Pt(e, 134).mutable_whiteboard_synchronization(); },
     nullptr,
     0,
     nullptr,
     {"synchronization_info is absent"}},
    {"consent type 0 is attendee recording",
     [](Envelope &e) {
         auto *c = Mt(e, 143).mutable_companion_kr_consent();
         // This type is 0 on the wire and a real value, which is why the unknown type 9 below has
         // to become -1.
         c->set_type(pb::CompanionKRConsentNOT::CONSENT_RECORD_ATTENDEE);
         c->set_is_agreed(true);
     },
     "KRCMeetingEventCompanionKRConsent",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCCompanionKRConsentNot>(m).consentType, KRCCompanionKRConsentTypeRecordAttendee);
         EXPECT_TRUE(Payload<KRCCompanionKRConsentNot>(m).isAgreed);
     },
     {"isAgreed = true"}},
    {"consent type 2 is live streaming",
     [](Envelope &e) {
         auto *c = Mt(e, 143).mutable_companion_kr_consent();
         c->set_type(pb::CompanionKRConsentNOT::CONSENT_LIVE_STREAMING);
         // Set to false explicitly: the answer must be present, not true. The row that leaves it
         // out posts nothing.
         c->set_is_agreed(false);
     },
     "KRCMeetingEventCompanionKRConsent",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCCompanionKRConsentNot>(m).consentType, KRCCompanionKRConsentTypeLiveStreaming);
     },
     {}},
    {"consent type 9 posts -1",
     [](Envelope &e) {
         auto *c = Mt(e, 143).mutable_companion_kr_consent();
         // The unknown type is logged with its raw number and posted as unknown, and the answer
         // travels with it.
         c->set_type(static_cast<pb::CompanionKRConsentNOT::ConsentType>(9));
         c->set_is_agreed(true);
     },
     "KRCMeetingEventCompanionKRConsent",
     3,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCCompanionKRConsentNot>(m).consentType, KRCCompanionKRConsentTypeUnknown);
     },
     {"unknown type = 9"}},
    {"consent without its answer posts nothing",
     [](Envelope &e) {
         // The type is valid, so the missing answer is the only reason for the silence.
         Mt(e, 143).mutable_companion_kr_consent()->set_type(pb::CompanionKRConsentNOT::CONSENT_ARCHIVING);
     },
     nullptr,
     0,
     nullptr,
     {"is_agreed is absent!"}},
    // ---- requests ----
    {"owner request with action 7 posts -1, the rest filled",
     [](Envelope &e) { FillOwnerReq(PtReq(e, 116).mutable_kmc_claim_assets_ownership(), 7); },
     "KRCPtEventKMCChangeWhiteboardOwner",
     1,
     [](const KRCMessage *m) {
         // Action 7 costs the record its action only; the document, owner and code are still
         // checked as filled.
         const auto &r = Payload<KRCKMCChangeWhiteboardOwnerReq>(m);
         EXPECT_EQ(r.action, KRCKMCChangeWhiteboardOwnerActionUnknown);
         EXPECT_EQ(r.docID, "doc-7");
         EXPECT_EQ(r.owner.userId, "u1");
         EXPECT_EQ(r.owner.userName, "Ann");
         EXPECT_EQ(r.authCode, "ac");
     },
     {"unknown action = 7"}},
    {"owner request, decline",
     [](Envelope &e) { FillOwnerReq(PtReq(e, 116).mutable_kmc_claim_assets_ownership(), 1); },
     "KRCPtEventKMCChangeWhiteboardOwner",
     1,
     [](const KRCMessage *m) {
         EXPECT_EQ(Payload<KRCKMCChangeWhiteboardOwnerReq>(m).action, KRCKMCChangeWhiteboardOwnerActionDecline);
     },
     {"parse KMCChangeWBOwnerReq Done"}},
    {"owner request whose owner has no name posts nothing",
     [](Envelope &e) { FillOwnerReq(PtReq(e, 116).mutable_kmc_claim_assets_ownership(), 0, false); },
     nullptr,
     0,
     nullptr,
     {"fail to parse owner"}},
    {"multi-camera request without a device posts an empty id and -1 for control 3",
     [](Envelope &e) {
         auto *s = MtReq(e, 116).mutable_switch_multi_camera();
         // The companion room id is required, the device is not: a request without a device is
         // posted with an empty id. Control type 3 is unknown and becomes -1.
         s->set_companion_kr_id("ckr");
         s->set_control_type(static_cast<pb::SwitchMultiCameraREQ::ControlType>(3));
     },
     "KRCMeetingEventSwitchMultiCamera",
     1,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCSwitchMultiCameraReq>(m);
         EXPECT_EQ(r.companionKRID, "ckr");
         EXPECT_TRUE(r.deviceID.empty());
         EXPECT_EQ(r.controlType, -1);
     },
     {"Unknown controlType: 3"}},
    {"multi-camera request without a companion room",
     [](Envelope &e) {
         MtReq(e, 116).mutable_switch_multi_camera()->set_control_type(pb::SwitchMultiCameraREQ::STOP_MULTI_CAMERA);
     },
     nullptr,
     0,
     nullptr,
     {"companion_kr_id is absent"}},
    {"camera enable: setting 1 is disable",
     [](Envelope &e) {
         auto *c = PtReq(e, 125).mutable_companion_kr_enable_camera();
         c->set_companion_kr_id("ckr");
         // The wire and the record count in opposite directions. Disable is 1 on the wire and 0 in
         // the record; enable is 0 on the wire and 1 in the record, so copying the number across
         // would reverse the request.
         c->set_setting_type(pb::CompanionKREnableCameraREQ::DISABLE_CAMERA);
         c->set_is_manually_set(true);
     },
     "KRCPtEventCompanionKRCameraEnable",
     1,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCCompanionKREnableCameraReq>(m);
         EXPECT_EQ(r.settingType, 0);
         EXPECT_EQ(r.isManuallySet, 1);
     },
     {}},
    {"camera enable: setting 0 is enable",
     [](Envelope &e) {
         auto *c = PtReq(e, 125).mutable_companion_kr_enable_camera();
         c->set_companion_kr_id("ckr");
         c->set_setting_type(pb::CompanionKREnableCameraREQ::ENABLE_CAMERA);
         // Written out although it is false, because a request that lacks this flag is not posted.
         c->set_is_manually_set(false);
     },
     "KRCPtEventCompanionKRCameraEnable",
     1,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCCompanionKREnableCameraReq>(m).settingType, 1); },
     {}},
    {"camera enable: an unknown setting 5 is disable",
     [](Envelope &e) {
         auto *c = PtReq(e, 125).mutable_companion_kr_enable_camera();
         c->set_companion_kr_id("ckr");
         // Of the settings tried in these rows, just enable gives 1; the unknown 5 turns the
         // camera off instead of yielding a -1.
         c->set_setting_type(static_cast<pb::CompanionKREnableCameraREQ::SettingType>(5));
         c->set_is_manually_set(false);
     },
     "KRCPtEventCompanionKRCameraEnable",
     1,
     [](const KRCMessage *m) { EXPECT_EQ(Payload<KRCCompanionKREnableCameraReq>(m).settingType, 0); },
     {}},
    {"camera enable without its manual flag",
     [](Envelope &e) {
         auto *c = PtReq(e, 125).mutable_companion_kr_enable_camera();
         c->set_companion_kr_id("ckr");
         // The odd setting is not what stops this request, as the row above posts it; the missing
         // manual flag is.
         c->set_setting_type(static_cast<pb::CompanionKREnableCameraREQ::SettingType>(5));
     },
     nullptr,
     0,
     nullptr,
     {"is_manually_set is absent"}},
    {"operate paired device with action 2 posts -1",
     [](Envelope &e) {
         auto *p = PtReq(e, 99).mutable_phone_krc();
         // Action 2 is unknown and becomes -1, yet the request is posted. Its jid ends up in the
         // record's deviceID and must stay out of the log.
         p->set_action(static_cast<pb::PhoneKRCREQ::Action>(2));
         p->set_socket_id(9);
         p->set_user_jid("jid@x");
     },
     "KRCPtEventOperatePairedDevice",
     1,
     [](const KRCMessage *m) {
         const auto &r = Payload<KRCOperatePairedDeviceReq>(m);
         EXPECT_EQ(r.action, -1);
         EXPECT_EQ(r.socketID, 9u);
         EXPECT_EQ(r.deviceID, "jid@x");
     },
     {"Unknown action: 2"},
     "jid@x"},
    {"operate paired device without a jid posts nothing",
     [](Envelope &e) {
         auto *p = PtReq(e, 99).mutable_phone_krc();
         // Action and socket id are valid, so the missing jid alone decides the outcome. The next
         // row does the same for the socket id.
         p->set_action(pb::PhoneKRCREQ::UNPAIR);
         p->set_socket_id(9);
     },
     nullptr,
     0,
     nullptr,
     {"user_jid is absent"}},
    {"operate paired device without a socket id posts nothing",
     [](Envelope &e) {
         auto *p = PtReq(e, 99).mutable_phone_krc();
         p->set_action(pb::PhoneKRCREQ::UNPAIR);
         p->set_user_jid("jid@x");
     },
     nullptr,
     0,
     nullptr,
     {"socket_id is absent"}},
};

// Holds no state; it just ties gtest's parameter to Case, and the test sets up and tears down for
// itself.
class CompanionParserTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompanionParserTest, PostsTheRecordOrNothing) {
    const Case &c = GetParam();
    // Built anew for each row, so nothing parsed earlier can affect this one.
    KRCParserManager manager;
    manager.SetRoomID(kRoom);
    int posts = 0;
    auto *centre = KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom);
    // The address of posts serves as the observer's identity, and the callback refers to the
    // locals posts and c. The observer therefore must not outlive this function.
    centre->AddObserver("nnCompanion", &posts, [&](KRCNotification *n) {
        const KRCMessage *message = RoomMessageFrom(n);
        // Counted before the null check, so a post with no message still shows up in the total.
        ++posts;
        ASSERT_NE(message, nullptr);
        if (c.event) {
            EXPECT_EQ(message->eventName, c.event);
            EXPECT_EQ(message->messageType, c.kind);
        }
        // Rows that expect no post leave check empty, and calling an empty std::function throws,
        // so an unexpected post shows up as a wrong count instead.
        if (c.check) c.check(message);
    });
    // Starts after the observer is registered and before the parse, so the capture covers the
    // handler's output.
    logging::ScopedLogCapture log;
    Envelope e;
    c.build(e);
    bool handled = false;
    // Sends the message to the entry point for its direction. The event number alone would not do,
    // as 116 is valid in both request enums.
    switch (e.kind) {
    case Envelope::PtNot:
        handled = manager.ParsePTNotificationProto(e.pt);
        break;
    case Envelope::MtNot:
        handled = manager.ParseMTNotificationProto(e.mt);
        break;
    case Envelope::PtReq:
        handled = manager.ParsePTRequestProto(e.ptReq);
        break;
    case Envelope::MtReq:
        handled = manager.ParseMTRequestProto(e.mtReq);
        break;
    }
    // The return value and the post must agree: handled is true just when a record is expected. A
    // message that is routed but incomplete counts as not handled.
    EXPECT_EQ(handled, c.event != nullptr);
    EXPECT_EQ(posts, c.event ? 1 : 0);
    for (const char *line : c.logLines)
        EXPECT_TRUE(log.Contains(line)) << line;
    if (c.neverLogged) {
        EXPECT_FALSE(log.Contains(c.neverLogged)) << c.neverLogged;
    }
    // Runs while posts and c are still alive. The checks above use EXPECT, and the ASSERT in the
    // callback leaves only the callback, so a failed check does not skip this line.
    KRCNotificationCenterManager::SharedInstance()->Cleanup();
}

// gtest requires unique names made of letters, digits and underscores, while the rows are named in
// plain sentences, hence the conversion. kCases is defined earlier in this same source file, so it
// is initialised before ValuesIn copies it.
INSTANTIATE_TEST_SUITE_P(Companion, CompanionParserTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return parsertest::CaseName(info.param.name); });

} // namespace

} // namespace companion_parser_test
