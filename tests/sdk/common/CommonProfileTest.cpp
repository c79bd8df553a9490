// The account profile applied to the room settings: the release-note response, profile
// amendments (changed bits in their table, key-value options, calendar type, release notes), the
// interoperability list and the room settings result.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>
#include <pmx/TestClock.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCServiceNames.h"
#include "StoreCommonServiceSink.h"
#include "Util/KRCNotificationCenter.h"
#include "WebService/KRCWebServiceKeys.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;
using namespace TX_webservice;

namespace {

// Keeps the order and the result codes of the callbacks. A failed result is recorded as well,
// because the sink is told about it although nothing is applied.
struct ProfileSink : krctest::StoreCommonServiceSink {
    int amendments = 0;
    std::vector<std::string> results;
    void OnParseProfileAmendmentDone(const KRCLoginInfo &) override { ++amendments; }
    void OnGetReleaseNoteFinished(unsigned r, const KRCLoginInfo &info) override {
        // The suffix records whether the room settings were already present when the sink was
        // called, which proves that a successful response is applied before the sink hears of it.
        results.push_back("release " + std::to_string(r) + (info.roomSettings ? " settings" : ""));
    }
    void OnGetKRSettingsFinished(unsigned r, const RoomIssueConfiguration_s &, const Text &name,
                                 const UserProfile &) override {
        results.push_back("settings " + std::to_string(r) + " " + name.str());
    }
};

KRKeyValueOption_s Option(const char *key, const char *value) {
    KRKeyValueOption_s o;
    o.key = Text(key);
    o.value = Text(value);
    return o;
}

// Like the features tests, these take the registered service from the manager, but SetUp does not
// mark the room settings present. Several tests depend on starting that way.
struct CommonProfile : testing::Test {
    void SetUp() override {
        IKRCServiceManager *m = IKRCServiceManager::CreateInstance(0, 150);
        service = std::dynamic_pointer_cast<KRCCommonService>(m->GetService(kCommonServiceName));
        ASSERT_TRUE(service);
        service->RegisterSink(sink);
        KRCNotificationCenter *center =
            KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
        for (const char *name : {"nnGetReleaseNoteFinished", "nnProfileAmendentFinished", "nnGetRoomSettingsFinished"})
            center->AddObserver(name, this,
                                KRCNotificationCenter::Callback([this, name](KRCNotification *) { ++posts[name]; }));
    }
    void TearDown() override {
        KRCNotificationCenterManager::SharedInstance()
            ->GetNotificationCenter(kDefaultRoomCenterName)
            ->RemoveObserver(this);
        service.reset();
        IKRCServiceManager::DestroyInstance();
    }
    KRCLoginInfo &Login() { return service->GetLoginInfo(); }
    // Works before the settings are present as well: tests write and read through it without a
    // release note having arrived. Values written this way are kept when a release note later
    // fills the same object.
    KRCRoomSettings &Settings() { return Login().roomSettings.get(); }
    // The mask is a bit value, not a bit number: flag 7.1 is addressed with mask 2.
    static ProfileAmendment_s Bit(int field, uint64_t mask, bool value) {
        ProfileAmendment_s a;
        a.changedBits.push_back({field, mask, value});
        return a;
    }

    std::shared_ptr<ProfileSink> sink = std::make_shared<ProfileSink>();
    std::shared_ptr<KRCCommonService> service;
    std::map<std::string, int> posts;
};

// The standard response that the tests start from and vary. It has both of the parts that the
// service insists on, the profile and the release notes, and some values that are wrong or
// repeated on purpose.
kReleaseNoteResponse ReleaseNote() {
    kReleaseNoteResponse r;
    UserProfile p;
    // Bit 50 chooses the personal room text over the room text. Bit 54 is set to show inversion,
    // since its flag comes out as 0.
    p.optionWords[4] = (uint64_t{1} << 13) | (uint64_t{1} << 54) | (uint64_t{1} << 50);
    p.optionWords[2] = uint64_t{1} << 3;
    p.optionWords[6] = uint64_t{1} << 13;
    p.roomText = "room-id";
    p.personalRoomText = "personal-id";
    p.roomPasscode = Pmx::CSensitiveStringT<char>("123456");
    p.keyValueOptions = {Option("krc_power_level_for_alerts", "x"), Option("byok_token_failed", "7"),
                         Option("digital_signage_settings", R"({"a":1})")};
    // The key is repeated with opposite values; the first must win, which also decides the numeric
    // keypad.
    p.passwordRules = {{"specialRule", "true"}, {"specialRule", "false"}};
    p.calendarType = 7;
    r.profile = p;
    r.releaseNotes = std::vector<kReleaseNote_s>{{{"v1", "notes", "url", "date"}}};
    r.certificatesToBypass = {"item"};
    return r;
}

} // namespace

TEST_F(CommonProfile, ReleaseNoteFillsTheRoomSettingsAndIsAnnouncedOnce) {
    kReleaseNoteResponse missing = ReleaseNote();
    // A response without release notes is refused as a whole, although its profile is complete:
    // the settings stay absent and no notification is posted.
    missing.releaseNotes.reset();
    EXPECT_FALSE(service->ParseReleaseNoteResponse(missing));
    EXPECT_FALSE(Login().roomSettings);
    EXPECT_EQ(posts["nnGetReleaseNoteFinished"], 0);

    ASSERT_TRUE(service->ParseReleaseNoteResponse(ReleaseNote()));
    EXPECT_EQ(posts["nnGetReleaseNoteFinished"], 1);
    ASSERT_TRUE(Login().roomSettings);
    const KRCRoomSettings &s = Settings();
    EXPECT_EQ(s.identityText, "personal-id"); // bit 50 of the field-4 word: the personal room
    EXPECT_EQ(s.ProfileFlagValue(4, 13), 1);
    EXPECT_EQ(s.ProfileFlagValue(4, 54), 0); // inverted
    // Bit 57 is clear in the word, so its inverted flag is 1 with nothing sent for it.
    EXPECT_EQ(s.ProfileFlagValue(4, 57), 1); // inverted
    EXPECT_EQ(s.ProfileFlagValue(2, 3), 1);
    EXPECT_EQ(s.profileFlag4_50, 1);
    EXPECT_EQ(s.calendarInfo.graphImpersonation, 1); // flag 6.13 lives in the calendar information
    EXPECT_EQ(s.powerLevelForAlerts, 20);            // not a number: the default
    // The option's text is "7", yet the stored value is 1.
    EXPECT_EQ(s.calendarInfo.extraValues[2], 1);
    EXPECT_EQ(s.calendarInfo.extraValues[3], 115); // absent: the default
    EXPECT_EQ(s.digitalSignageSettingsValid, 1);
    EXPECT_EQ(s.passwordRules.at("specialRule"), "true"); // the first value of a repeated key
    // The rule "true" kept above hides the keypad, just as it does when the features are applied.
    EXPECT_EQ(s.showNumericKeypad, 0);
    ASSERT_EQ(s.releaseNotes.size(), 1u);
    EXPECT_EQ(s.releaseNotes[0][3], "date");
    EXPECT_EQ(s.certificatesToBypass, std::vector<Text>{"item"});
    EXPECT_EQ(s.calendarInfo.type, 7);
}

TEST_F(CommonProfile, ReleaseNoteBlocksTextsTokensAndUnnumberedWords) {
    Pmx::TestClock clock;
    // Taken under the test clock, which stands still unless it is advanced, so the expiry times
    // below can be compared for equality.
    const Pmx::Time now = Pmx::Time::Now();
    kReleaseNoteResponse r = ReleaseNote();
    UserProfile &p = r.profile.get();
    // The texts are numbered from 1 while the array starts at 0, so "cal4" sits at index 3.
    for (size_t i = 0; i < p.calendarTexts.size(); ++i)
        p.calendarTexts[i] = Text("cal" + std::to_string(i + 1));
    p.calendarResourceText = "resource";
    // The three lifetimes follow different rules. Sixty seconds are added to now as they are. The
    // ews token accepts 0 and expires at once. The further token, stored as the google one, turns
    // a value below 1 into 3300 seconds.
    p.graphTokenExpiresIn = 60;
    p.ewsTokenExpiresIn = 0;      // plain rule: expires now
    p.furtherTokenExpiresIn = -5; // below 1: 3300 seconds
    p.firstOptionBlock = KRProfileOptionBlock_s{1, 2, 3, 4, 5, 6, 7, 8};
    p.checkInInfo = std::array<int64_t, 7>{1, 1, 10, 0, 0, 0, 5};
    p.reservationInfo = KRReservationInfo_s{1, "first", 0, "second"};
    p.furtherTexts = {"t1", "t2", "t3", "t4", "t5"};
    p.wordA = uint64_t{1} << 37;
    p.wordC = (uint64_t{1} << 40) | (uint64_t{1} << 56);
    // Planted before the response, which carries nothing for either of these two, to show that a
    // release note writes into the existing settings and does not start from an empty object.
    Settings().calendarInfo.kaloCalendarAux = "kept";
    Settings().secondOptionBlock[0] = 9; // absent block: unchanged

    ASSERT_TRUE(service->ParseReleaseNoteResponse(r));
    const KRCRoomSettings &s = Settings();
    const KRCCalendarInfo &c = s.calendarInfo;
    EXPECT_EQ(c.account, "cal1");
    EXPECT_EQ(c.graphAccessToken, "cal4");
    EXPECT_EQ(c.ewsUrl, "cal6");
    EXPECT_EQ(c.ewsAccessToken, "cal9");
    EXPECT_EQ(c.googleAccessToken, "cal10");
    EXPECT_EQ(c.googleCalendarId, "cal11");
    EXPECT_EQ(c.kaloCalendarAux, "kept");
    EXPECT_EQ(c.kaloResourceEmail, "resource");
    EXPECT_EQ(c.graphTokenExpiry, now + Pmx::TimeDelta::FromSeconds(60));
    EXPECT_EQ(c.ewsTokenExpiry, now);
    EXPECT_EQ(c.googleTokenExpiry, now + Pmx::TimeDelta::FromSeconds(3300));
    EXPECT_EQ(s.firstOptionBlock[7], 8);
    EXPECT_EQ(s.secondOptionBlock[0], 9);
    EXPECT_EQ(s.checkInInfo[2], 10);
    EXPECT_EQ(s.reservationFirstEnabled, 1);
    EXPECT_EQ(s.reservationFirstText, "first");
    EXPECT_EQ(s.reservationSecondText, "second");
    EXPECT_EQ(s.furtherProfileTexts[4], "t5");
    // These flags are copied without inversion. Bit 37 of the first word and bits 40 and 56 of the
    // third are set; word B is left out, so its flag reads 0.
    const int32_t words[] = {s.profileWordA36, s.profileWordA37, s.profileWordB16,
                             s.profileWordC40, s.profileWordC49, s.profileWordC56};
    EXPECT_EQ(std::vector<int32_t>(std::begin(words), std::end(words)), (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));

    // Lifetimes far outside any token's stay on their side of now: a huge one is a late expiry, a hugely
    // negative one an expired token, in a release note and in an amendment alike.
    p.graphTokenExpiresIn = INT64_MAX;
    p.ewsTokenExpiresIn = INT64_MIN;
    ASSERT_TRUE(service->ParseReleaseNoteResponse(r));
    EXPECT_GT(Settings().calendarInfo.graphTokenExpiry, now + Pmx::TimeDelta::FromSeconds(int64_t{50} * 366 * 86400));
    EXPECT_LT(Settings().calendarInfo.ewsTokenExpiry, now);
    // An amendment has its own record type, so the same limit is tried again through
    // OnProfileAmendentRequestDone.
    ProfileAmendment_s a;
    KRProfileAmendmentProfile_s amended;
    amended.furtherTokenExpiresIn = INT64_MAX;
    a.profile = amended;
    service->OnProfileAmendentRequestDone(a);
    EXPECT_GT(Settings().calendarInfo.googleTokenExpiry, now + Pmx::TimeDelta::FromSeconds(int64_t{50} * 366 * 86400));
}

TEST_F(CommonProfile, CheckInBlockIsTakenOnlyInNormalRoomModes) {
    struct Case {
        int mode;
        bool taken;
    };
    // Modes 0 and 2 take the block, 1 and 3 refuse it. The features record goes the other way: its
    // check-in block is dropped in mode 2 and taken in mode 3.
    const Case cases[] = {{0, true}, {2, true}, {1, false}, {3, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        Settings().roomWorkMode = c.mode;
        // Cleared for each case, or a block taken in mode 2 would still be there when mode 1 is
        // checked.
        Settings().checkInInfo = {};
        logging::ScopedLogCapture log;
        kReleaseNoteResponse r = ReleaseNote();
        r.profile->checkInInfo = std::array<int64_t, 7>{7, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(service->ParseReleaseNoteResponse(r));
        EXPECT_EQ(Settings().checkInInfo[0], c.taken ? 7 : 0);
        ProfileAmendment_s a;
        KRProfileAmendmentProfile_s p;
        p.checkInInfo = std::array<int64_t, 7>{8, 0, 0, 0, 0, 0, 0};
        a.profile = p;
        service->OnProfileAmendentRequestDone(a);
        EXPECT_EQ(Settings().checkInInfo[0], c.taken ? 8 : 0);
        // Each refused case logs the line twice, once for the release note and once for the
        // amendment. Only the block is refused; the release note as a whole still succeeds.
        EXPECT_EQ(log.Count("The room is not in normal room mode and the checkin info is not updated."),
                  c.taken ? 0u : 2u);
    }
}

TEST_F(CommonProfile, AmendedCalendarTextsBlocksAndTokensReplaceOnlyWhatTheyCarry) {
    Pmx::TestClock clock;
    const Pmx::Time now = Pmx::Time::Now();
    kReleaseNoteResponse r = ReleaseNote();
    // Index 0 is the account and index 7 the password. The amendment below carries only indexes 7
    // and 10, so the account must come through unchanged.
    r.profile->calendarTexts[0] = "account";
    r.profile->calendarTexts[7] = "old-password";
    r.profile->furtherTexts = {"t1", "t2", "t3", "t4", "t5"};
    r.profile->reservationInfo = KRReservationInfo_s{1, "first", 1, "second"};
    r.profile->graphTokenExpiresIn = 100;
    r.profile->calendarNumber = 4;
    ASSERT_TRUE(service->ParseReleaseNoteResponse(r));

    ProfileAmendment_s a;
    KRProfileAmendmentProfile_s p;
    p.calendarTexts[7] = Text("new-password");
    p.calendarTexts[10] = Text("calendar-id");
    // The same 0 that makes this token expire at once in a release note means 3300 seconds here.
    p.ewsTokenExpiresIn = 0; // amendments: every token with the 3300-second rule
    p.furtherTokenExpiresIn = 30;
    p.calendarNumber = 6;
    p.furtherTexts[1] = Text("new-t2");
    // Only the first number is given; aggregate initialization sets the others to zero.
    p.secondOptionBlock = KRProfileOptionBlock_s{5};
    // A reservation block is replaced as a unit, so the first part is switched off as well. The
    // further texts differ: each is optional by itself, and only the second changes.
    p.reservationInfo = KRReservationInfo_s{0, "", 1, "other"};
    a.profile = p;
    service->OnProfileAmendentRequestDone(a);
    const KRCRoomSettings &s = Settings();
    EXPECT_EQ(s.calendarInfo.account, "account");
    EXPECT_EQ(s.calendarInfo.password, "new-password");
    EXPECT_EQ(s.calendarInfo.googleCalendarId, "calendar-id");
    EXPECT_EQ(s.calendarInfo.graphTokenExpiry, now + Pmx::TimeDelta::FromSeconds(100)); // absent: unchanged
    EXPECT_EQ(s.calendarInfo.ewsTokenExpiry, now + Pmx::TimeDelta::FromSeconds(3300));
    EXPECT_EQ(s.calendarInfo.googleTokenExpiry, now + Pmx::TimeDelta::FromSeconds(30));
    EXPECT_EQ(s.calendarInfo.extraValues[0], 6);
    EXPECT_EQ(s.furtherProfileTexts[0], "t1");
    EXPECT_EQ(s.furtherProfileTexts[1], "new-t2");
    EXPECT_EQ(s.secondOptionBlock[0], 5);
    EXPECT_EQ(s.reservationFirstEnabled, 0);
    EXPECT_EQ(s.reservationSecondText, "other");
}

TEST_F(CommonProfile, AmendmentsChangeOnlyTheFlagsOfTheirTable) {
    struct Case {
        int field;
        uint64_t mask;
        bool value;
        int flagField, flagBit, expected;
    };
    // The first two cases show the inversion of flag 4.54 both ways. A mask with two bits set,
    // here 8 + 1024, names no single flag and is ignored, so flag 2.3 stays 0. Flags 14.17 and 7.1
    // take the value sent, while 4.4, 14.22 and 9.0 read 0 although true was sent.
    const Case cases[] = {
        {4, uint64_t{1} << 54, true, 4, 54, 0},
        {4, uint64_t{1} << 54, false, 4, 54, 1},
        {2, (1u << 3) | (1u << 10), true, 2, 3, 0}, // two bits: nothing
        {4, uint64_t{1} << 4, true, 4, 4, 0},       // 4.4 is not amended
        {14, uint64_t{1} << 22, true, 14, 22, 0},
        {14, uint64_t{1} << 17, true, 14, 17, 1},
        {7, 2, true, 7, 1, 1},
        {9, 1, true, 9, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + "/" + std::to_string(c.mask));
        service->OnProfileAmendentRequestDone(Bit(c.field, c.mask, c.value));
        EXPECT_EQ(Settings().ProfileFlagValue(c.flagField, c.flagBit), c.expected);
    }
    // Amendments that change no flag are announced too, so the counts equal the number of cases.
    EXPECT_EQ(posts["nnProfileAmendentFinished"], static_cast<int>(std::size(cases)));
    EXPECT_EQ(sink->amendments, static_cast<int>(std::size(cases)));
}

// A numeric option that is no 32-bit integer takes the key's default, in a release note and in an amendment: a
// number past the range is not cut down to some other value.
TEST_F(CommonProfile, NumericOptionsOutsideTheIntegerRangeTakeTheDefault) {
    // The pairs give the option's text and the number expected from it; 115 stands for "the
    // default was taken". Both ends of the 32-bit range are still accepted. 4294967337 is 2^32 +
    // 41 and would become 41 if it were merely cut to 32 bits, and "12abc" must not pass as 12.
    const struct {
        const char *value;
        int32_t code;
    } cases[] = {{"42", 42},
                 {"-7", -7},
                 {"2147483647", 2147483647},
                 {"-2147483648", INT32_MIN},
                 {"2147483648", 115},
                 {"4294967337", 115},
                 {"99999999999999999999", 115},
                 {"12abc", 115},
                 {"", 115}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        kReleaseNoteResponse r = ReleaseNote();
        r.profile->keyValueOptions.push_back(Option("byok_failed_error_code", c.value));
        ASSERT_TRUE(service->ParseReleaseNoteResponse(r));
        EXPECT_EQ(Settings().calendarInfo.extraValues[3], c.code);

        ProfileAmendment_s a;
        KRProfileAmendmentProfile_s p;
        // First set to 3, so that a bad value visibly falls back to the default 0. Starting from
        // 0, a skipped update would look the same as the default.
        p.keyValueOptions = {Option("reserve_other_in_location", "3")};
        a.profile = p;
        service->OnProfileAmendentRequestDone(a);
        p.keyValueOptions = {Option("reserve_other_in_location", c.value)};
        a.profile = p;
        service->OnProfileAmendentRequestDone(a);
        // This key has the default 0 where the error code has 115, hence the translation. No valid
        // number in the table is 115, so the two cannot be confused.
        EXPECT_EQ(Settings().reserveOtherInLocation, c.code == 115 ? 0 : c.code);
    }
}

TEST_F(CommonProfile, AmendedProfileValuesReplaceOnlyWhatTheyCarry) {
    ASSERT_TRUE(service->ParseReleaseNoteResponse(ReleaseNote()));
    ProfileAmendment_s a;
    KRProfileAmendmentProfile_s p;
    p.keyValueOptions = {Option("reserve_other_in_location", "2"), Option("krc_power_level_for_alerts", "50")};
    a.profile = p;
    service->OnProfileAmendentRequestDone(a);
    EXPECT_EQ(Settings().reserveOtherInLocation, 2);
    // The amendment sends 50 for this key, but the 20 from the release note stays: the key is read
    // from release notes and not from amendments.
    EXPECT_EQ(Settings().powerLevelForAlerts, 20);        // not amended
    EXPECT_EQ(Settings().calendarInfo.extraValues[2], 1); // absent: unchanged
    EXPECT_EQ(Settings().identityText, "personal-id");

    // Calendar type 0 clears the calendar failure flags.
    p = KRProfileAmendmentProfile_s();
    // A present 0 is a real value, unlike an absent type. It clears elements 1 and 2, of which the
    // latter was 1 after the release note, and leaves the error code in element 3 alone.
    p.calendarType = 0;
    a.profile = p;
    service->OnProfileAmendentRequestDone(a);
    EXPECT_EQ(Settings().calendarInfo.extraValues[1], 0);
    EXPECT_EQ(Settings().calendarInfo.extraValues[2], 0);
    EXPECT_EQ(Settings().calendarInfo.extraValues[3], 115);

    // Release notes: a zero count clears them; items replace them.
    ProfileAmendment_s notes;
    KRProfileAmendmentReleaseNotes_s part;
    // No items are sent, only the count, and that is enough to empty the list.
    part.count = 0;
    notes.releaseNotes = part;
    service->OnProfileAmendentRequestDone(notes);
    EXPECT_TRUE(Settings().releaseNotes.empty());
    KRReleaseNoteItem_s item;
    // The other texts of the item stay absent and are stored as empty ones, so that the second
    // text keeps its position in the row.
    item.texts[1] = Text("second");
    part.items = std::vector<KRReleaseNoteItem_s>{item};
    part.count.reset();
    notes.releaseNotes = part;
    service->OnProfileAmendentRequestDone(notes);
    ASSERT_EQ(Settings().releaseNotes.size(), 1u);
    EXPECT_EQ(Settings().releaseNotes[0][0], "");
    EXPECT_EQ(Settings().releaseNotes[0][1], "second");
}

TEST_F(CommonProfile, InteroperabilityListIsCompletedWithTheMissingTypes) {
    // Flag 4.13 supplies the default for the booleans of each added entry. The next line assigns
    // the settings to their own optional to mark them present.
    Settings().ProfileFlag(4, 13) = 1;
    Login().roomSettings = Settings();
    std::vector<KRInterOperabilityInfo_s> list;
    service->UpdateInterOperabilityInfo(list);
    ASSERT_EQ(list.size(), 5u);
    // An empty list receives the five types in this order, not sorted by number.
    const int order[] = {3, 7, 2, 5, 8};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<int>(*list[i].meetingType), order[i]);
        EXPECT_TRUE(*list[i].supportJoinMeeting && *list[i].supportJoinWebClient && *list[i].showOnHomeScreen);
    }
    std::vector<KRInterOperabilityInfo_s> one(1);
    // An entry that already says something about joining is not touched, so its missing web client
    // value stays absent. Type 7 counts as present; the other four are added behind it, starting
    // with 3, which makes five again.
    one[0].meetingType = static_cast<RemoteControlMeetingType>(7);
    one[0].supportJoinMeeting = false;
    service->UpdateInterOperabilityInfo(one);
    ASSERT_EQ(one.size(), 5u);
    EXPECT_FALSE(*one[0].supportJoinMeeting); // complete: unchanged
    EXPECT_FALSE(one[0].supportJoinWebClient);
    EXPECT_EQ(static_cast<int>(*one[1].meetingType), 3);
}

TEST_F(CommonProfile, SettingsAndReleaseNoteResultsApplyOnlyOnSuccess) {
    // Results arrive through this second center, not the default room center, where the service
    // then posts its own notifications.
    KRCNotificationCenter *router =
        KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter("webServiceRouter");
    UserProfile profile;
    // The number is read as bits: 2 has bit 0 clear and bit 1 set, which gives flags 7.0 = 0 and
    // 7.1 = 1.
    profile.roomOptionValue = 2;
    profile.keyValueOptions = {Option("kr_common_resource_domain", "res.example"), Option("other", "x")};
    auto postSettings = [&](unsigned code) {
        // The argument types are written out so that the literal "short" is passed as a Text and
        // the unsigned code keeps its type; deduction could choose others.
        router->PostNotification<unsigned, const RoomIssueConfiguration_s &, const Text &, const UserProfile &>(
            KEY_OnGetKRSettingsFinished, code, RoomIssueConfiguration_s(), "short", profile);
    };
    postSettings(4);
    EXPECT_FALSE(Login().roomSettings);
    EXPECT_EQ(posts["nnGetRoomSettingsFinished"], 0);
    postSettings(0);
    EXPECT_EQ(Settings().roomShortName, "short");
    EXPECT_EQ(Settings().ProfileFlagValue(7, 0), 0);
    EXPECT_EQ(Settings().ProfileFlagValue(7, 1), 1);
    EXPECT_EQ(Settings().commonResourceDomain, "res.example");
    EXPECT_EQ(posts["nnGetRoomSettingsFinished"], 1);

    router->PostNotification<unsigned, const kReleaseNoteResponse &>(KEY_OnGetReleaseNoteFinished, 3, ReleaseNote());
    EXPECT_EQ(posts["nnGetReleaseNoteFinished"], 0);
    router->PostNotification<unsigned, const kReleaseNoteResponse &>(KEY_OnGetReleaseNoteFinished, 0, ReleaseNote());
    EXPECT_EQ(posts["nnGetReleaseNoteFinished"], 1);
    // The sink hears every result, failures included. "release 3" has no suffix although settings
    // were applied with code 0 before it: that result fills in values but does not mark the room
    // settings present. The successful release note does, and before its callback.
    EXPECT_EQ(sink->results,
              (std::vector<std::string>{"settings 4 short", "settings 0 short", "release 3", "release 0 settings"}));
}

TEST_F(CommonProfile, ReleaseNoteAccountValuesConnectionInfoAndNumbers) {
    kReleaseNoteResponse r = ReleaseNote();
    UserProfile &p = r.profile.get();
    p.roomAddress = "ssl://room.example:443";
    p.roomToken = "room-token";
    p.roomSupportsAESGCM = 1;
    p.roomRequiresAESGCM = 1;
    p.accountNumber = 12;
    p.keyValueOptions.push_back(Option("kr_share_customized_hdmi_text", "Share here"));
    p.keyValueOptions.push_back(Option("reserve_other_in_location", "3"));
    r.accountText = "account";
    r.accountValues = {1, 2, 3, 4, 5};
    r.releaseNoteNumbers = {6, 7};

    // A response without its profile changes nothing, the connection info included.
    kReleaseNoteResponse noProfile = r;
    // The connection info lives beside the room settings in the login info, so its absence is
    // checked separately to show that the refusal comes before any part is written.
    noProfile.profile.reset();
    EXPECT_FALSE(service->ParseReleaseNoteResponse(noProfile));
    EXPECT_FALSE(Login().roomConnectionInfo);

    ASSERT_TRUE(service->ParseReleaseNoteResponse(r));
    const KRCRoomSettings &s = Settings();
    EXPECT_EQ(s.accountText, "account");
    EXPECT_EQ(s.accountValues, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(s.releaseNoteNumbers, (std::array<int32_t, 2>{6, 7}));
    EXPECT_EQ(s.accountNumber, 12);
    EXPECT_EQ(s.customizedHDMIText, "Share here");
    EXPECT_EQ(s.reserveOtherInLocation, 3);
    EXPECT_EQ(s.digitalSignageSettingsValid, 1);
    ASSERT_TRUE(Login().roomConnectionInfo);
    // Address, token and the two AESGCM values come from the profile but are stored here and not
    // in the room settings.
    const KRCRoomConnectionInfo &c = *Login().roomConnectionInfo;
    EXPECT_EQ(c.krAddress, "ssl://room.example:443");
    EXPECT_EQ(c.krToken, "room-token");
    EXPECT_EQ(c.isSupportAESGCM, 1);
    EXPECT_EQ(c.isRequireAESGCM, 1);

    // The next release note without those options takes their defaults; a malformed signage
    // document clears its flag.
    kReleaseNoteResponse next = ReleaseNote();
    // The assignment replaces the standard options. The signage document is now an array, where
    // the standard response carries an object, and that is enough to make it invalid.
    next.profile->keyValueOptions = {Option("digital_signage_settings", "[1, 2]")};
    ASSERT_TRUE(service->ParseReleaseNoteResponse(next));
    EXPECT_EQ(Settings().customizedHDMIText, "");
    EXPECT_EQ(Settings().reserveOtherInLocation, 0);
    EXPECT_EQ(Settings().digitalSignageSettingsValid, 0);
    // Values missing from the response are overwritten with zeros, and the room token with an
    // empty text. A release note replaces these values, while an amendment keeps what it does not
    // carry.
    EXPECT_EQ(Settings().accountValues, (std::array<int32_t, 5>{}));
    EXPECT_EQ(Login().roomConnectionInfo->krToken, "");
}

TEST_F(CommonProfile, AmendedAccountTextRoomTokenResourceAndCalendarSubKind) {
    kReleaseNoteResponse r = ReleaseNote();
    r.accountText = "account";
    r.profile->roomToken = "token";
    r.profile->calendarSubType = 1;
    r.profile->calendarResourceText = "resource";
    ASSERT_TRUE(service->ParseReleaseNoteResponse(r));
    // A copy, not a reference: every case below starts again from it.
    const KRCRoomSettings before = Settings();

    using Profile = KRProfileAmendmentProfile_s;
    // The resource text is applied only when both flags are set. The text itself is always filled
    // in, so a case that expects the old one proves that the flags decide.
    auto resource = [](bool hasText, bool changed) {
        KRProfileAmendmentResource_s part;
        part.hasText = hasText;
        part.textChanged = changed;
        part.text = "new-resource";
        return part;
    };
    struct Case {
        const char *name;
        std::function<void(Profile &)> fill;
        const char *accountText, *roomToken, *resourceText;
        int32_t subType;
    };
    // Each row lists the complete result, not only the value it changes, so an unwanted side
    // effect shows up as well. Where both forms of the account text are present, the first one
    // wins.
    const Case cases[] = {
        {"nothing carried", [](Profile &) {}, "account", "token", "resource", 1},
        {"first form",
         [](Profile &p) {
             p.accountText = Text("first");
             p.accountTextAlternative = Text("second");
         },
         "first", "token", "resource", 1},
        {"second form", [](Profile &p) { p.accountTextAlternative = Text("second"); }, "second", "token", "resource",
         1},
        {"room token", [](Profile &p) { p.roomToken = Text("new-token"); }, "account", "new-token", "resource", 1},
        {"resource with both flags", [&](Profile &p) { p.calendarResource = resource(true, true); }, "account", "token",
         "new-resource", 1},
        {"resource without its text", [&](Profile &p) { p.calendarResource = resource(false, true); }, "account",
         "token", "resource", 1},
        {"resource unchanged", [&](Profile &p) { p.calendarResource = resource(true, false); }, "account", "token",
         "resource", 1},
        {"calendar sub-kind", [](Profile &p) { p.calendarSubType = 2; }, "account", "token", "resource", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Login().roomSettings = before;
        // The token is not part of the copied room settings, so it has to be restored by itself or
        // the "room token" case would affect the rows after it.
        Login().roomConnectionInfo->krToken = "token";
        ProfileAmendment_s a;
        Profile p;
        c.fill(p);
        a.profile = p;
        service->OnProfileAmendentRequestDone(a);
        EXPECT_EQ(Settings().accountText, c.accountText);
        EXPECT_EQ(Login().roomConnectionInfo->krToken, c.roomToken);
        EXPECT_EQ(Settings().calendarInfo.kaloResourceEmail, c.resourceText);
        EXPECT_EQ(Settings().calendarInfo.subType, c.subType);
    }

    // Release notes alone leave them all as they were.
    Login().roomSettings = before;
    ProfileAmendment_s notesOnly;
    // This part is present but empty and the profile is absent, so the service must not read
    // profile values from this amendment.
    notesOnly.releaseNotes = KRProfileAmendmentReleaseNotes_s();
    service->OnProfileAmendentRequestDone(notesOnly);
    EXPECT_EQ(Settings().accountText, "account");
    EXPECT_EQ(Settings().calendarInfo.kaloResourceEmail, "resource");
}

// An amendment that arrives before the room settings are marked present (no release note yet) still completes
// its interoperability list with the default that the amendment's own flag 4.13 gives.
TEST_F(CommonProfile, InteroperabilityDefaultFollowsFlagSetBeforeTheSettingsArePresent) {
    ASSERT_FALSE(Login().roomSettings.has_value());
    // The second round finds the list that the first one completed with true. Each entry must now
    // be false, so the list is rebuilt from the amendment and not merged with the old one.
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        // Flag and list travel in one amendment, so the flag has to be applied before the list is
        // completed; in the other order the previous flag value would decide.
        ProfileAmendment_s a = Bit(4, uint64_t{1} << 13, flag);
        KRProfileAmendmentProfile_s part;
        KRInterOperabilityInfo_s open;
        // Only the type is given. With none of its three booleans set, this entry is filled from
        // the flag just like the four that are added.
        open.meetingType = static_cast<RemoteControlMeetingType>(2);
        part.interOperabilityList = {open};
        a.profile = part;
        service->OnProfileAmendentRequestDone(a);
        const auto &list = Settings().krInterOperabilityInfos;
        ASSERT_EQ(list.size(), 5u);
        for (const auto &entry : list) {
            ASSERT_TRUE(entry.supportJoinMeeting.has_value() && entry.supportJoinWebClient.has_value() &&
                        entry.showOnHomeScreen.has_value());
            EXPECT_EQ(*entry.supportJoinMeeting, flag);
            EXPECT_EQ(*entry.supportJoinWebClient, flag);
            EXPECT_EQ(*entry.showOnHomeScreen, flag);
        }
    }
}
