// Share settings, annotation, companion-mode items, claim-and-save-assets, pairing QR code, join flow,
// disclaimer and usage-collection option.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace sharing_join_flow_converter_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {
// Builds the string from pointer and length, so the full content is compared even if it holds a
// zero character.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

// Gives each test a parser of its own, and lowers the log threshold for as long as the test runs,
// because many checks count or search log lines.
class SharingConverters : public ::testing::Test {
protected:
    void SetUp() override {
        // The old level is saved before it is changed. The setting lies outside the fixture, so
        // without restoring it in TearDown it would carry over into later tests.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    KRCParser parser{"nnShare"};
    int m_oldLevel = 0;
};
} // namespace

TEST_F(SharingConverters, ShareSetting) {
    pb::MeetingShareSetting in;
    // The two unknown values end differently: privilege type 9 becomes 0, while setting type 7
    // becomes -1 inside an optional that does hold a value.
    in.set_share_privilege_setting_type(static_cast<pb::MeetingShareSetting::SharePrivilegeSettingType>(9));
    in.set_meeting_share_setting_type(static_cast<pb::MeetingShareSetting::MeetingShareSettingType>(7));
    in.set_meeting_share_focus_mode(pb::MeetingShareSetting::All_PARTICIPANT);
    logging::ScopedLogCapture capture;
    KRCMeetingShareSetting out = parser.ParseMeetingShareSetting(in);
    EXPECT_EQ(out.sharePrivilegeSettingType, 0);
    ASSERT_TRUE(out.meetingShareSettingType.has_value());
    EXPECT_EQ(static_cast<int>(out.meetingShareSettingType.Get()), -1);
    EXPECT_EQ(static_cast<int>(out.meetingShareFocusMode), 2);
    // The log keeps the raw numbers 9 and 7 that the record no longer shows. The multi-share flag
    // was not sent and is printed as false.
    EXPECT_EQ(capture.Count("parsing MeetingShareSetting, isMultiShare = false, sharePrivilegeSettingType = "
                            "unknownSharePrivilegeSettingType(9), meetingShareSettingType = "
                            "unknownMeetingShareSettingType(7), meetingShareFocusMode = AllParticipant"),
              1u);

    // An absent setting type leaves the optional empty, which is how a reader tells it from an
    // unknown one, stored as -1.
    KRCMeetingShareSetting empty = parser.ParseMeetingShareSetting(pb::MeetingShareSetting());
    EXPECT_FALSE(empty.meetingShareSettingType.has_value());
    EXPECT_EQ(static_cast<int>(empty.meetingShareFocusMode), 0);
}

// The enabled flag alone is refused, and the record stays untouched: isEnabled is still 0 although
// true was sent. Adding the second flag to the same message makes it pass.
TEST_F(SharingConverters, AnnotationNeedsBothFields) {
    pb::AttendeesAnnotationInfo in;
    in.set_is_enabled(true);
    KRCSharingAnnotationInfo out;
    logging::ScopedLogCapture capture;
    EXPECT_FALSE(parser.ParseAttendeesAnnotationInfo(in, out));
    EXPECT_TRUE(capture.Contains("is_supported is absent"));
    EXPECT_EQ(out.isEnabled, 0);
    in.set_is_supported(true);
    EXPECT_TRUE(parser.ParseAttendeesAnnotationInfo(in, out));
    EXPECT_EQ(out.isSupported, 1);
    EXPECT_EQ(out.isEnabled, 1);
}

TEST_F(SharingConverters, CompanionItemsCompanionRoomsFirst) {
    google::protobuf::RepeatedPtrField<pb::PTIMContactItem> contacts;
    google::protobuf::RepeatedPtrField<pb::CompanionModeItem> items;
    // With neither list filled the result is empty, which gives the base for the two steps below.
    EXPECT_TRUE(parser.ParseCompanionModeItems(contacts, items).empty());

    // Contacts are used only while the item list is empty. Each becomes a record with the jid as
    // its ID, and the second one is seen to get item type 1.
    for (const char *jid : {"c1", "c2"})
        contacts.Add()->set_jid(jid);
    auto fromContacts = parser.ParseCompanionModeItems(contacts, items);
    ASSERT_EQ(fromContacts.size(), 2u);
    EXPECT_EQ(S(fromContacts[0].ID), "c1");
    EXPECT_EQ(fromContacts[1].deviceInfo.companionItemType, 1);

    // Types are mixed on purpose. Entries of type 3, B and D, have to move to the front, and the
    // others keep their order of arrival, giving BDAC; types 1 and 2 are not sorted against each
    // other.
    const struct {
        const char *name;
        int type;
    } entries[] = {{"A", 1}, {"B", 3}, {"C", 2}, {"D", 3}};
    for (const auto &e : entries) {
        auto *item = items.Add();
        item->set_name(e.name);
        item->mutable_device_info()->set_companion_item_type(e.type);
        // Bit 40 does not fit in 32 bits, so a narrowing anywhere on the way would turn the value
        // into 0.
        item->mutable_kmc_feature_list()->set_supports_claim_and_save_assets(1LL << 40);
    }
    auto records = parser.ParseCompanionModeItems(contacts, items);
    // Four and not six: the contacts are still filled, but they are left out once items exist.
    ASSERT_EQ(records.size(), 4u);
    std::string order;
    for (const auto &r : records)
        order += S(r.name);
    EXPECT_EQ(order, "BDAC");
    EXPECT_EQ(records[0].kmcFeatureListInfo.supportsClaimAndSaveAssets, 1LL << 40);
}

TEST_F(SharingConverters, ClaimAssetsAndPairQRCode) {
    KRCClaimAndSaveAssetsNot notice;
    // The event is given a start value by hand, here and before each later parse. A notice without
    // an event is then refused.
    notice.event = KRCClaimAndSaveAssetsEventNone;
    EXPECT_FALSE(parser.ParseClaimAndSaveAssetsNot(pb::ClaimAndSaveAssetsNOT(), notice));

    // The wire numbers and the record's numbers follow different orders, so a plain cast would be
    // wrong: wire 1 is 0 and wire 4 is 1. Wire 12 is unknown and gives -1, yet the notice is still
    // accepted.
    const struct {
        int wire;
        int expected;
    } events[] = {{0, 4}, {1, 0}, {2, 5}, {3, 6}, {4, 1}, {5, 7}, {6, 9}, {7, 10}, {8, 8}, {9, 11}, {12, -1}};
    for (const auto &e : events) {
        pb::ClaimAndSaveAssetsNOT in;
        in.set_event(static_cast<pb::ClaimAndSaveAssetsNOT::Event>(e.wire));
        in.set_sharing_key("secret-key");
        in.set_unsaved_assets(5);
        KRCClaimAndSaveAssetsNot out;
        out.event = KRCClaimAndSaveAssetsEventNone;
        logging::ScopedLogCapture capture;
        EXPECT_TRUE(parser.ParseClaimAndSaveAssetsNot(in, out));
        EXPECT_EQ(static_cast<int>(out.event), e.expected) << e.wire;
        EXPECT_EQ(out.unsavedAssets.value_or(0), 5);
        EXPECT_FALSE(out.isShow.has_value());
        EXPECT_EQ(S(out.shareKey.value_or(Pmx::CStringT<char>())), "secret-key");
        // The key must arrive in the record but stay out of the log, so both sides are checked for
        // each event.
        EXPECT_FALSE(capture.Contains("secret-key"));
        // The searched text has to match the logged spelling exactly. It is expected once for wire
        // 12 and not at all for the known events.
        EXPECT_EQ(capture.Count("receive a unkown notification event"), e.expected == -1 ? 1u : 0u);
    }

    // Every field of the notice reaches the record, the sharing key too, and the key never reaches the log.
    pb::ClaimAndSaveAssetsNOT full;
    full.set_event(pb::ClaimAndSaveAssetsNOT::GENERATE_QR_CODE_URL);
    full.set_is_show(true);
    // Sent as false on purpose: the check below reads it with a default of -1, so 0 proves that
    // the field was present and not just missing.
    full.set_has_claimed_and_saved(false);
    full.set_unsaved_assets(6);
    full.set_user_jid("someone@x.example");
    full.set_user_name("Someone");
    full.set_is_paired_user(true);
    // Bit 33 shows that the options keep their full 64-bit width.
    full.set_feature_options(1LL << 33);
    full.set_qr_code_url("https://x.example/claim");
    full.set_sharing_key("share-key-7");
    KRCClaimAndSaveAssetsNot all;
    all.event = KRCClaimAndSaveAssetsEventNone;
    logging::ScopedLogCapture capture;
    ASSERT_TRUE(parser.ParseClaimAndSaveAssetsNot(full, all));
    EXPECT_EQ(all.event, KRCClaimAndSaveAssetsEventRefreshQRCode);
    EXPECT_EQ(all.isShow.value_or(-1), 1);
    EXPECT_EQ(all.hasClaimedAndSaved.value_or(-1), 0);
    EXPECT_EQ(all.unsavedAssets.value_or(0), 6);
    EXPECT_EQ(S(all.userJID.value_or("")), "someone@x.example");
    EXPECT_EQ(S(all.userName.value_or("")), "Someone");
    EXPECT_EQ(all.isPairedUser.value_or(-1), 1);
    EXPECT_EQ(all.featureOptions.value_or(0), 1LL << 33);
    EXPECT_EQ(S(all.qrCodeUrl.value_or("")), "https://x.example/claim");
    ASSERT_TRUE(all.shareKey.has_value());
    EXPECT_EQ(S(all.shareKey.Get()), "share-key-7");
    std::ostringstream dump;
    // Printing the record is a second way for the key to reach a log, so the stream operator has
    // to leave it out too.
    dump << all;
    EXPECT_EQ(dump.str().find("share-key-7"), std::string::npos) << dump.str();
    EXPECT_FALSE(capture.Contains("share-key-7"));

    pb::PairQRCodeNOT qr;
    qr.set_qr_code_url("https://x.example/q");
    KRCPairQRCodeNot pair = parser.ParsePairQRCodeNOT(qr);
    // The display flag was not sent, so its optional stays empty while the url is filled.
    EXPECT_FALSE(pair.isShowQRCodeOnKRInMeeting.has_value());
    EXPECT_EQ(S(pair.pairQRCodeUrl.Get()), "https://x.example/q");
}

TEST_F(SharingConverters, JoinFlowDisclaimerAndCollectionOption) {
    // The record starts with a value of its own, to show that a refused message does not reset
    // what the caller already had.
    KRCNewJoinFlowInfo flow;
    flow.showVideo = 1;
    EXPECT_FALSE(parser.ParseNewJoinFlowInfo(pb::NewJoinFlowInfo(), flow));
    EXPECT_EQ(flow.showVideo, 1);
    pb::NewJoinFlowInfo in;
    in.mutable_info()->set_video_on(true);
    in.mutable_info()->set_audio_on(false);
    logging::ScopedLogCapture capture;
    EXPECT_TRUE(parser.ParseNewJoinFlowInfo(in, flow));
    // The inner message says nothing about showing video, so the earlier 1 survives a successful
    // parse as well. Only fields that were sent overwrite the record.
    EXPECT_EQ(flow.showVideo, 1);
    EXPECT_EQ(flow.videoOn, 1);
    EXPECT_EQ(flow.audioOn, 0);
    // The capture began after the refused call, so both lines come from the one successful parse.
    EXPECT_EQ(capture.Count("parse NewJoinFlowInfo"), 2u);

    // An empty message gives a usable record with an empty title and options 0; this method has no
    // return value to signal a refusal.
    KRCDisclaimerPrivacy empty = parser.ParseDisclaimerPrivacy(pb::DisclaimerPrivacy());
    EXPECT_EQ(S(empty.title), "");
    EXPECT_EQ(empty.options, 0);
    pb::DisclaimerPrivacy disclaimer;
    disclaimer.set_description("Body");
    disclaimer.set_option_flags(6);
    KRCDisclaimerPrivacy full = parser.ParseDisclaimerPrivacy(disclaimer);
    EXPECT_EQ(S(full.description), "Body");
    EXPECT_EQ(full.options, 6);

    // Only the length matters: the log is expected to show 42 in place of the url itself.
    const std::string url(42, 'u');
    const struct {
        std::string url;
        const char *log;
    } options[] = {{"", "ParsePAAPCollectionOption: collectionUrl = , toggle = false"},
                   {url, "ParsePAAPCollectionOption: collectionUrl =  length:42, toggle = true"}};
    for (const auto &o : options) {
        pb::PAAPCollectionOption in2;
        in2.set_collection_url(o.url);
        // The toggle is left unset for the first option, where it must be logged as false.
        if (!o.url.empty()) in2.set_toggle(true);
        KRCPAAPCollectionOption out;
        // One capture serves the whole test, so it is emptied before each parse; otherwise the
        // count of 1 could include earlier lines.
        capture.Clear();
        EXPECT_TRUE(parser.ParsePAAPCollectionOption(in2, out));
        EXPECT_EQ(S(out.collectionUrl), o.url);
        EXPECT_EQ(capture.Count(o.log), 1u) << o.url;
        // Looking for the url in the log makes sense only when there is one. The record gets it in
        // full, and the log may not contain it.
        if (!o.url.empty()) {
            EXPECT_FALSE(capture.Contains(o.url));
        }
    }
}

} // namespace sharing_join_flow_converter_test
