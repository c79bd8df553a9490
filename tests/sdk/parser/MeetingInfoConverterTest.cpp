// The meeting parser's converters: one MeetingInfo in, one complete meeting-information record out
// (defaults, precedence, ranges, sorted and keyed lists, companion-room info, masked log lines),
// and the snapshot converters of the call status and the numbers being called out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserMeeting.h"
#include "Util/KRCMeetingInfo.h"

namespace meeting_info_converter_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

// Uses the stored length, so the comparison covers the whole text and does not stop at a zero
// byte.
std::string S(const Pmx::CStringT<char> &s) { return std::string(s.c_str(), s.GetLength()); }

// A blank is added to each line before the search, so a fragment that ends in a blank also matches
// at the very end of a line. That makes it unfit for counting closing blanks; AnyLineEndsWith does
// that.
bool AnyLineHas(const logging::ScopedLogCapture &capture, const std::string &fragment) {
    for (const auto &line : capture.Lines())
        if ((line.text + " ").find(fragment) != std::string::npos) return true;
    return false;
}

// Every line the converters write ends with its blank.
void ExpectClosedLines(const logging::ScopedLogCapture &capture) {
    // The empty check comes first because back() must not be called on an empty string; an empty
    // line counts as a failure.
    for (const auto &line : capture.Lines())
        EXPECT_TRUE(!line.text.empty() && line.text.back() == ' ') << line.text;
}

// Compares the exact ending, blanks included. The size test has to come first: the sizes are
// unsigned, and for a line shorter than `end` the subtraction would wrap around to a huge offset.
bool AnyLineEndsWith(const logging::ScopedLogCapture &capture, const std::string &end) {
    for (const auto &line : capture.Lines())
        if (line.text.size() >= end.size() && line.text.compare(line.text.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

// Calls the converters directly on a parser of its own, with no manager and no observers, so
// results are read from the returned record. The minimum log level is shared by the whole process;
// it is lowered or raised for the test and put back afterwards so that later tests are not
// affected.
class MeetingInfoConverter : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the next line overwrites it, or TearDown would restore the test's
        // own level.
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }
    // The test framework makes a new fixture object for each test, so no parser state passes from
    // one test to the next.
    KRCParserMeeting parser;
    int m_oldLevel = 0;
};

} // namespace

// Sends a message with no field set. Most of the fields checked come out as zero or empty, but two
// do not: the meeting type is normal and the caption editor permission is 1.
TEST_F(MeetingInfoConverter, EmptyMessageGivesDefaults) {
    logging::ScopedLogCapture capture;
    const KRCMeetingInfo info = parser.ParseMeetingInfo(pb::MeetingInfo());
    EXPECT_EQ(info.meetingType, KRCMeetingTypeNormalMeeting);
    // Absent means allowed here. To get 0 the field has to be sent as false, which a row further
    // down does.
    EXPECT_EQ(info.allowHostAssignCCEditor, 1);
    EXPECT_EQ(info.participantId, 0);
    EXPECT_EQ(info.encryptionAlgorithm, 0);
    EXPECT_EQ(info.hostUserType, KRCHostUserType(0));
    EXPECT_TRUE(info.meetingNumber.empty());
    EXPECT_TRUE(info.callinCountryList.empty());
    EXPECT_TRUE(info.callinTSPInfo.empty());
    // These fields are optional in the record, so a part that was not sent stays distinguishable
    // from one sent with an empty or false value.
    EXPECT_FALSE(info.scheduleOption.has_value());
    EXPECT_FALSE(info.companionKRInfo.has_value());
    EXPECT_FALSE(info.meetingListItem.has_value());
    EXPECT_FALSE(info.governmentEnvironment.has_value());
    EXPECT_FALSE(info.roDoruEventSetting.has_value());
    EXPECT_EQ(info.isReportIssueEnabled, 0);
    // The password appears in the log as a length only, so an absent one reads as 0.
    EXPECT_TRUE(AnyLineHas(capture, "parsing MeetingInfo, meetingNumber = , meetingPassword length = 0"));
    EXPECT_TRUE(AnyLineHas(capture, "subject of invitation email is absent"));
    // This line's own text ends with a blank, before the one that closes it.
    EXPECT_TRUE(AnyLineEndsWith(capture, "] toll_free_callin_number_list is absent  "));
    EXPECT_TRUE(AnyLineEndsWith(capture, "] callin_country_list is absent "));
    ExpectClosedLines(capture);
}

// Covers the fields whose sent value is translated or limited, and the two ids that compete for
// one field.
TEST_F(MeetingInfoConverter, NumbersAndEnumsTakeTheirRanges) {
    // `fill` is a plain function pointer, so its lambdas cannot capture anything; each value is
    // written inside the lambda.
    struct Row {
        const char *name;
        void (*fill)(pb::MeetingInfo &);
        // 64 bits wide, since the enhanced id 9000000000 does not fit in 32. The ordinary id -7
        // must stay -7 when it is widened.
        int64_t participantId;
        int meetingType;
        int hostUserType;
        // 0 stands for not encrypted, 2 for the known AES256_GCM, and 1 for encrypted by an
        // algorithm that is not known.
        int encryption;
        std::string log;
    };
    // Values outside an enum fall back instead of being carried along: meeting types 4 and -1 both
    // give 1, the normal meeting, and host type 7 gives 0, unknown. The two sharing types end up
    // as the same 2.
    const std::vector<Row> rows = {
        {"negative participant id sign-extended", [](pb::MeetingInfo &m) { m.set_participant_id(-7); }, -7, 1, 0, 0,
         ""},
        {"enhanced participant id wins",
         [](pb::MeetingInfo &m) {
             // With both ids sent, the enhanced one is taken and 5 is dropped. The log shows that
             // an enhanced id was used but masks its digits.
             m.set_participant_id(5);
             m.set_enhanced_participant_id(9000000000LL);
         },
         9000000000LL, 1, 0, 0, "enhanced participant id: *****"},
        {"sharing laptop", [](pb::MeetingInfo &m) { m.set_meeting_type(pb::MeetingInfo::MEETING_SHARING_LAPTOP); }, 0,
         2, 0, 0, "meeting type is Sharing Meeting"},
        {"sharing ios", [](pb::MeetingInfo &m) { m.set_meeting_type(pb::MeetingInfo::MEETING_SHARING_IOS); }, 0, 2, 0,
         0, ""},
        {"call-out", [](pb::MeetingInfo &m) { m.set_meeting_type(pb::MeetingInfo::MEETING_PSTN_CALLOUT); }, 0, 3, 0, 0,
         ""},
        {"type 4 is normal",
         [](pb::MeetingInfo &m) { m.set_meeting_type(static_cast<pb::MeetingInfo::MeetingType>(4)); }, 0, 1, 0, 0, ""},
        {"type -1 is normal",
         [](pb::MeetingInfo &m) { m.set_meeting_type(static_cast<pb::MeetingInfo::MeetingType>(-1)); }, 0, 1, 0, 0, ""},
        {"host pro", [](pb::MeetingInfo &m) { m.set_host_user_type(pb::MeetingInfo::HOST_USER_TYPE_PRO); }, 0, 1, 2, 0,
         "host user type: pro"},
        {"host 7 left unknown",
         [](pb::MeetingInfo &m) { m.set_host_user_type(static_cast<pb::MeetingInfo::HostUserType>(7)); }, 0, 1, 0, 0,
         "host user type: unknown"},
        {"gcm",
         [](pb::MeetingInfo &m) {
             // The flag and the algorithm are sent together, and algorithm 2 is then recorded as
             // 2.
             m.set_is_encrypted(true);
             m.set_encryption_algorithm(2);
         },
         0, 1, 0, 2, "encrypted by AES256_GCM"},
        {"unknown algorithm keeps encrypted",
         [](pb::MeetingInfo &m) {
             // An algorithm the parser does not know must not make the meeting look unencrypted: 5
             // is recorded as 1, and only the log keeps the number 5.
             m.set_is_encrypted(true);
             m.set_encryption_algorithm(5);
         },
         0, 1, 0, 1, "encrypted by unknown algorithm: 5"},
        {"algorithm 0 alone", [](pb::MeetingInfo &m) { m.set_encryption_algorithm(0); }, 0, 1, 0, 0, "not encrypted"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        pb::MeetingInfo in;
        r.fill(in);
        logging::ScopedLogCapture capture;
        const KRCMeetingInfo info = parser.ParseMeetingInfo(in);
        // All four fields are compared in each row, so a row that sets one of them also proves
        // that the other three keep their defaults.
        EXPECT_EQ(info.participantId, r.participantId);
        EXPECT_EQ(static_cast<int>(info.meetingType), r.meetingType);
        EXPECT_EQ(static_cast<int>(info.hostUserType), r.hostUserType);
        EXPECT_EQ(info.encryptionAlgorithm, r.encryption);
        if (!r.log.empty()) {
            EXPECT_TRUE(AnyLineHas(capture, r.log)) << r.log;
        }
    }
}

// The call-in countries come back sorted by name, the toll-free entries keep the order they were
// sent in, and the TSP items become a map by key.
TEST_F(MeetingInfoConverter, DialInListsSortedKeyedAndCodesAsText) {
    pb::MeetingInfo in;
    // Sent as beta, Alpha, alpha2 and expected back as Alpha, alpha2, beta.
    for (const char *name : {"beta", "Alpha", "alpha2"}) {
        auto *c = in.mutable_callin_country_list()->add_country_codes();
        c->set_id(std::string("id-") + name);
        c->set_name(name);
    }
    // Index 0 is beta, which was sent first. After sorting it sits at index 2, where the code is
    // checked, so this shows that the code moves along with its entry.
    in.mutable_callin_country_list()->mutable_country_codes(0)->set_code(44);
    for (const char *name : {"zulu", "Alpha"})
        in.mutable_toll_free_callin_number_list()->add_country_codes()->set_name(name);
    auto *tsp = in.mutable_callin_tsp_info_list();
    auto *a = tsp->add_tsp_info_items();
    // Two items share the key `k`. The log lists both, `k one; k two;`, but the map keeps a single
    // entry with the later value, `two`.
    a->set_tsp_key("k");
    a->set_tsp_value("one");
    auto *b = tsp->add_tsp_info_items();
    b->set_tsp_key("k");
    b->set_tsp_value("two");
    // An item with a key but no value is left out of both the map and the log line, which is why
    // the map's size is 1.
    tsp->add_tsp_info_items()->set_tsp_key("lonely");

    logging::ScopedLogCapture capture;
    const KRCMeetingInfo info = parser.ParseMeetingInfo(in);
    // Both lists' element lines belong to the meeting information's reading.
    EXPECT_TRUE(AnyLineEndsWith(capture, "::ParseMeetingInfo] Context List:  zulu;  Alpha;  "));
    EXPECT_TRUE(AnyLineEndsWith(capture, "::ParseMeetingInfo] Context List: k one; k two;  "));
    ExpectClosedLines(capture);
    // An ASSERT, because the lines below index into the list and must not run if it is shorter.
    ASSERT_EQ(info.callinCountryList.size(), 3u);
    EXPECT_EQ(S(info.callinCountryList[0].name), "Alpha");
    EXPECT_EQ(S(info.callinCountryList[1].name), "alpha2");
    EXPECT_EQ(S(info.callinCountryList[2].name), "beta");
    EXPECT_EQ(S(info.callinCountryList[2].code), "44");
    // A code that was not sent becomes an empty text, not `0`.
    EXPECT_TRUE(info.callinCountryList[0].code.empty());
    ASSERT_EQ(info.tollFreeCallinList.size(), 2u);
    // Still in first place although Alpha sorts before it, so this list has not been sorted.
    EXPECT_EQ(S(info.tollFreeCallinList[0].name), "zulu");
    ASSERT_EQ(info.callinTSPInfo.size(), 1u);
    EXPECT_EQ(S(info.callinTSPInfo.begin()->second), "two");
}

// The secrets must reach the record unchanged while the log shows at most their length or last
// digits. The same message also checks a companion room whose breakout part is incomplete.
TEST_F(MeetingInfoConverter, CompanionRoomAndSecretsStayOutOfTheLog) {
    pb::MeetingInfo in;
    in.set_meeting_id("123456789");
    in.set_meeting_password("pa55word");
    in.set_conf_bind_key("bind-secret");
    in.set_kmk("key-material");
    in.set_my_pronouns("they");
    in.set_branding_domain("brand.example");
    in.set_feedback_customized_msg("hint");
    auto *auth = in.mutable_auth_info();
    auth->set_authorize_token_for_join("join-token");
    // The title is missing on purpose. The incomplete breakout info is dropped as a whole, while
    // the companion info around it and its disclaimer part are kept.
    auto *bo = in.mutable_companion_kr_info()->mutable_bo_info();
    bo->set_bid("b1");
    bo->set_reason(2);
    bo->set_token("bo-token");
    in.mutable_companion_kr_info()->mutable_disclaimer_info()->set_agreed_archiving(true);

    logging::ScopedLogCapture capture;
    const KRCMeetingInfo info = parser.ParseMeetingInfo(in);
    // Get is called on this value in the next lines, so the test has to stop here if there is
    // none.
    ASSERT_TRUE(info.companionKRInfo.has_value());
    EXPECT_FALSE(info.companionKRInfo.Get().boInfo.has_value());
    ASSERT_TRUE(info.companionKRInfo.Get().disclaimerInfo.has_value());
    EXPECT_EQ(info.companionKRInfo.Get().disclaimerInfo.Get().agreedArchiving, 1);
    EXPECT_TRUE(AnyLineHas(capture, "title is absent"));
    // No workspace manager to accept the branding domain: it is left out.
    EXPECT_TRUE(info.brandingDomain.empty());
    EXPECT_TRUE(AnyLineHas(capture, "brandingDomain =  "));
    // The value itself is carried into the record; only the log leaves it out.
    EXPECT_EQ(S(info.confBindKey), "bind-secret");
    ASSERT_TRUE(info.authorizerInfo.has_value());
    EXPECT_EQ(S(info.authorizerInfo.Get().authorizeTokenForJoin), "join-token");
    // Just the last five digits of 123456789 are logged, and `pa55word` is reported as 8
    // characters.
    EXPECT_TRUE(AnyLineHas(capture, "meetingNumber = ...56789, meetingPassword length = 8"));
    EXPECT_TRUE(AnyLineHas(capture, "KMK length = 12"));
    EXPECT_TRUE(AnyLineHas(capture, "customizedFeedbackMsgHint =  length:4"));
    // A plain substring search over each captured line. Since `they` is an ordinary word, a log
    // text that happens to use it would fail here as well, even if no pronouns were written.
    for (const char *secret : {"pa55word", "bind-secret", "key-material", "join-token", "they", "123456789"})
        for (const auto &line : capture.Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << secret << " in: " << line.text;
    ExpectClosedLines(capture);
}

// Each row sets one field or a small related group and checks where it arrives in the record. The
// name of the row is the only hint to the field that failed, since `carried` returns a single yes
// or no.
TEST_F(MeetingInfoConverter, EveryFieldSentIsCarriedIntoItsRecordField) {
    struct Row {
        const char *name;
        void (*fill)(pb::MeetingInfo &);
        // Optional fields are tested with has_value before Get, and the && stops at the first
        // false, so a missing value gives false instead of being read.
        bool (*carried)(const KRCMeetingInfo &);
    };
    const std::vector<Row> rows = {
        {"real meeting id", [](pb::MeetingInfo &m) { m.set_real_meeting_id("r-1"); },
         [](const KRCMeetingInfo &i) { return S(i.realMeetingId) == "r-1"; }},
        {"original host", [](pb::MeetingInfo &m) { m.set_am_i_original_host(true); },
         [](const KRCMeetingInfo &i) { return i.amIOriginalHost == 1; }},
        {"view-only attendee may talk",
         [](pb::MeetingInfo &m) { m.mutable_webinar_info()->set_viewonly_can_talk(true); },
         [](const KRCMeetingInfo &i) { return i.isViewOnlyCanTalk == 1; }},
        {"meeting list item", [](pb::MeetingInfo &m) { m.mutable_meeting_list_item(); },
         [](const KRCMeetingInfo &i) { return i.meetingListItem.has_value(); }},
        {"meeting invite disabled", [](pb::MeetingInfo &m) { m.set_disable_meeting_invite(true); },
         [](const KRCMeetingInfo &i) { return i.isMeetingInviteDisabled == 1; }},
        {"host may not assign a caption editor", [](pb::MeetingInfo &m) { m.set_allow_host_assign_cc_editor(false); },
         [](const KRCMeetingInfo &i) { return i.allowHostAssignCCEditor == 0; }},
        {"phone notice links",
         [](pb::MeetingInfo &m) {
             // The two links get different texts, so a converter that mixed them up would fail the
             // row.
             m.mutable_kalo_phone_acr_info()->set_acr_account_owner_url("owner");
             m.mutable_kalo_phone_acr_info()->set_acr_learn_more_url("more");
         },
         [](const KRCMeetingInfo &i) {
             return S(i.kaloPhoneACRAccountOwnerUrl) == "owner" && S(i.kaloPhoneACRLearnMoreUrl) == "more";
         }},
        {"government environment", [](pb::MeetingInfo &m) { m.set_is_in_government_environment(false); },
         [](const KRCMeetingInfo &i) {
             // Sent as false, the field is present and holds 0. The empty message leaves it
             // without a value, so the record tells `no` from `not said`.
             return i.governmentEnvironment.has_value() && i.governmentEnvironment.Get() == 0;
         }},
        {"huddles spots meeting", [](pb::MeetingInfo &m) { m.mutable_huddles_info()->set_is_spots_meeting(true); },
         [](const KRCMeetingInfo &i) { return i.huddlesInfo.has_value() && i.huddlesInfo.Get() == 1; }},
        {"green room and debrief",
         [](pb::MeetingInfo &m) {
             m.set_green_room_enabled(true);
             m.set_debrief_session_enabled(true);
         },
         [](const KRCMeetingInfo &i) { return i.isGreenRoomEnabled == 1 && i.isDebriefSessionEnabled == 1; }},
        {"webinar breakout rooms, dod, moderated unmute",
         [](pb::MeetingInfo &m) {
             m.set_webinar_bo_enabled(true);
             m.set_is_in_government_dod_environment(true);
             m.set_moderated_unmute_enabled(true);
         },
         [](const KRCMeetingInfo &i) {
             return i.isWebinarBOEnabled == 1 && i.isGovDoDEnvironment == 1 && i.isModeratedUnmuteEnabled == 1;
         }},
        {"a call-in entry's five texts",
         [](pb::MeetingInfo &m) {
             // The five values are all different, so an exchange of two fields is noticed. The
             // code is sent as the number 44 and arrives as the text `44`.
             auto *c = m.mutable_toll_free_callin_number_list()->add_country_codes();
             c->set_id("GB");
             c->set_name("United Kingdom");
             c->set_code(44);
             c->set_number("0800 1");
             c->set_display_number("+44 800 1");
         },
         [](const KRCMeetingInfo &i) {
             // Guards the access to element 0 below, and also fails the row if the entry was added
             // twice.
             if (i.tollFreeCallinList.size() != 1) return false;
             const KRCCountryCode &c = i.tollFreeCallinList[0];
             return S(c.id) == "GB" && S(c.name) == "United Kingdom" && S(c.code) == "44" && S(c.number) == "0800 1" &&
                    S(c.displayNumber) == "+44 800 1";
         }},
        {"join authorized with a password",
         [](pb::MeetingInfo &m) { m.mutable_auth_info()->set_is_kmc_request_join_meeting_with_password(true); },
         [](const KRCMeetingInfo &i) {
             return i.authorizerInfo.has_value() && i.authorizerInfo.Get().isKMCRequestJoinMeetingWithPassword == 1;
         }},
        {"event platform setting: its detail link",
         [](pb::MeetingInfo &m) { m.mutable_rodoru_event_setting()->set_rodoru_event_detail_link("https://ev/1"); },
         [](const KRCMeetingInfo &i) {
             // The optional holds the link text itself, not a record with a link in it.
             return i.roDoruEventSetting.has_value() && S(i.roDoruEventSetting.Get()) == "https://ev/1";
         }},
        {"event platform setting without a link is still there",
         [](pb::MeetingInfo &m) { m.mutable_rodoru_event_setting(); },
         [](const KRCMeetingInfo &i) {
             // Here presence is carried by the optional and the missing link by the empty text, so
             // a setting without a link is not lost.
             return i.roDoruEventSetting.has_value() && i.roDoruEventSetting.Get().empty();
         }},
        {"schedule options 5 and 6 and the archiving options",
         [](pb::MeetingInfo &m) {
             // The values test width and sign: -5 must stay negative, and 1LL << 40 is
             // 1099511627776, whose low 32 bits are all zero, so a cut to 32 bits would arrive as
             // 0.
             m.set_schedule_option5(-5);
             m.set_schedule_option6(6);
             m.set_archiving_options(1LL << 40);
         },
         [](const KRCMeetingInfo &i) {
             return i.scheduleOption5.Get() == -5 && i.scheduleOption6.Get() == 6 &&
                    i.archivingOptions.Get() == (1LL << 40) && i.scheduleOption5.has_value();
         }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        pb::MeetingInfo in;
        r.fill(in);
        // The record is a temporary that lives until the end of this full expression, long enough
        // for `carried` to read it by reference.
        EXPECT_TRUE(r.carried(parser.ParseMeetingInfo(in)));
    }
}

// The return value tells whether a status was sent, and the status itself comes back through the
// reference parameter.
TEST_F(MeetingInfoConverter, CallStatusAndCalledNumbers) {
    // Starts as InMeeting so that an untouched status can be told from one set to NotInMeeting.
    // The empty message returns 0 and must leave it alone.
    KRCMeetingStatus status = KRCMeetingStatusInMeeting;
    EXPECT_EQ(parser.ParsePTMeetingStatus(pb::PTMeetingStatus(), status), 0);
    EXPECT_EQ(status, KRCMeetingStatusInMeeting);
    pb::PTMeetingStatus in;
    in.set_meeting_status(pb::PTMeetingStatus::CONNECTING_MEETING);
    EXPECT_EQ(parser.ParsePTMeetingStatus(in, status), 1);
    EXPECT_EQ(status, KRCMeetingStatusConnectingMeeting);
    // 9 is outside the known statuses. It still returns 1, because a value was sent, but the
    // status becomes NotInMeeting.
    in.set_meeting_status(static_cast<pb::PTMeetingStatus::PTCallStatus>(9));
    EXPECT_EQ(parser.ParsePTMeetingStatus(in, status), 1);
    EXPECT_EQ(status, KRCMeetingStatusNotInMeeting);

    // Opened after the status checks, so it holds only the lines of the number conversions.
    logging::ScopedLogCapture capture;
    EXPECT_TRUE(parser.ParseCallOutNumbersInCalling(pb::CallOutNumbersInCalling()).empty());
    EXPECT_TRUE(AnyLineHas(capture, "parsing CallOutNumbersInCalling, count = 0 "));
    pb::CallOutNumbersInCalling numbers;
    numbers.add_callout_number("+15550100");
    numbers.add_callout_number("+15550101");
    const auto out = parser.ParseCallOutNumbersInCalling(numbers);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(S(out[1]), "+15550101");
    // Both numbers begin with `+1555`, so one search covers the two of them: the converter may log
    // how many there are, but not the numbers.
    for (const auto &line : capture.Lines())
        EXPECT_EQ(line.text.find("+1555"), std::string::npos);
    ExpectClosedLines(capture);
}

} // namespace meeting_info_converter_test
