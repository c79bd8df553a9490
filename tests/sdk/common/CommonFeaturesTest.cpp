/*
 * Tests how KRCCommonService applies a features record and a hybrid record to the room settings.
 * SetUp takes the service from the service manager, registers a counting sink and marks the room
 * settings present, because the parse methods refuse to work without their part of that setup. A
 * test fills a KRFeatures_s, passes it to ParseKRFeatures and then reads the settings, the
 * captured log lines, the sink's counter and the number of notifications posted. The settings last
 * for a whole test, so later cases build on what earlier ones left.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/IKRCServiceManager.h"
#include "Common/KRCCommonService.h"
#include "Common/KRCServiceNames.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "StoreCommonServiceSink.h"

using namespace KRC;
using Text = Pmx::CStringT<char>;
using TX_webservice::KRFeatures_s;

namespace {

struct AmendmentSink : krctest::StoreCommonServiceSink {
    int amendments = 0;
    void OnParseProfileAmendmentDone(const KRCLoginInfo &) override { ++amendments; }
};

// The registered common service, with a sink and present room settings.
struct CommonFeatures : testing::Test {
    void SetUp() override {
        // The service has to come from the manager: ParseKRFeatures returns false on one made with
        // Create() while none is registered, as the hybrid test below shows.
        IKRCServiceManager *m = IKRCServiceManager::CreateInstance(0, 150);
        service = std::dynamic_pointer_cast<KRCCommonService>(m->GetService(kCommonServiceName));
        ASSERT_TRUE(service);
        service->RegisterSink(sink);
        // Assigning a default value is what makes the optional settings present; ParseKRHybrid
        // depends on that.
        Login().roomSettings = KRCRoomSettings();
        KRCNotificationCenter *center =
            KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kDefaultRoomCenterName);
        for (const char *name : {"nnGetRoomSettingsFinished", "nnGetAssignedUserIdFinished"})
            center->AddObserver(name, this,
                                KRCNotificationCenter::Callback([this, name](KRCNotification *) { ++posts[name]; }));
    }
    void TearDown() override {
        KRCNotificationCenterManager::SharedInstance()
            ->GetNotificationCenter(kDefaultRoomCenterName)
            ->RemoveObserver(this);
        // The fixture gives up its own reference before the manager is destroyed.
        service.reset();
        IKRCServiceManager::DestroyInstance();
    }
    KRCLoginInfo &Login() { return service->GetLoginInfo(); }
    KRCRoomSettings &Settings() { return Login().roomSettings.get(); }

    std::shared_ptr<AmendmentSink> sink = std::make_shared<AmendmentSink>();
    std::shared_ptr<KRCCommonService> service;
    // Counts notifications by name. Reading a name that was never posted gives 0, as the map
    // creates the missing entry.
    std::map<std::string, int> posts;
};

// Makes a record with one changed-bits entry. Field 2 puts the word in option2; other field
// numbers, 3 included, put it in option1, so an entry for field 3 comes with a word that the
// service could wrongly apply.
KRFeatures_s Bits(int field, uint64_t mask, uint64_t word) {
    KRFeatures_s f;
    f.hasOptions = true;
    f.changedBits.push_back({field, mask});
    (field == 2 ? f.option2 : f.option1) = word;
    return f;
}

// The 64-bit one matters: shifting a plain int by 55 or 63 places is undefined.
constexpr uint64_t B(int bit) { return uint64_t{1} << bit; }

} // namespace

TEST_F(CommonFeatures, OnlyChangedBitsAreMirroredSomeInverted) {
    // Set beforehand so that the second case can show a flag outside the mask surviving.
    Settings().featureFlags1[6] = 1;
    struct Case {
        int field;
        uint64_t mask, word;
        int flagField, bit;
        int32_t expected;
    };
    // The cases run in order on the same settings. Bits 55 and 58 are stored inverted: a set bit
    // 55 gives 0, a clear bit 58 gives 1. The seventh case clears the flag 2.24 that the sixth one
    // set, and the last reads flag 1.9 as the first case left it.
    const Case cases[] = {
        {1, B(9), B(9), 1, 9, 1},    // set
        {1, B(9), B(9), 1, 6, 1},    // a bit outside the mask keeps its value
        {1, B(55), B(55), 1, 55, 0}, // inverted
        {1, B(58), 0, 1, 58, 1},     // inverted
        {1, B(3), B(3), 1, 3, 0},    // not a mirrored bit
        {2, B(24), B(24), 2, 24, 1}, // option word 2
        {2, B(24) | B(0), B(0), 2, 24, 0}, {3, ~uint64_t{0}, ~uint64_t{0}, 1, 9, 1}, // another field changes nothing
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(i++);
        logging::ScopedLogCapture log;
        ASSERT_TRUE(service->ParseKRFeatures(Bits(c.field, c.mask, c.word)));
        const auto &flags = c.flagField == 1 ? Settings().featureFlags1 : Settings().featureFlags2;
        EXPECT_EQ(flags[c.bit], c.expected);
        EXPECT_EQ(log.Contains("field:3"), false);
    }
    // A record that changes no flag is still announced, once by notification and once to the sink,
    // so both counts equal the number of cases.
    EXPECT_EQ(posts["nnGetRoomSettingsFinished"], static_cast<int>(std::size(cases)));
    EXPECT_EQ(sink->amendments, static_cast<int>(std::size(cases)));
}

TEST_F(CommonFeatures, NumericKeypadFollowsTheForcingFlagsThenThePasswordRules) {
    struct Case {
        bool on17, on63;
        const char *specialRule; // nullptr: no rule
        int32_t expected;
    };
    // Bit 17 forces the keypad on and wins over bit 63, which forces it off. With neither set the
    // password rules decide: "true" hides the keypad, while a missing rule shows it. The
    // comparison is exact, so "TRUE" does not count as "true".
    for (const Case &c : {Case{true, true, "true", 1}, Case{false, true, nullptr, 0}, Case{false, false, "true", 0},
                          Case{false, false, "TRUE", 1}, Case{false, false, nullptr, 1}}) {
        SCOPED_TRACE(testing::Message() << c.on17 << c.on63 << (c.specialRule ? c.specialRule : "-"));
        Settings().passwordRules.clear();
        if (c.specialRule) Settings().passwordRules[Text("specialRule")] = Text(c.specialRule);
        const uint64_t word = (c.on17 ? B(17) : 0) | (c.on63 ? B(63) : 0);
        // Both bits are in the mask even when they are clear; otherwise a flag set by one case
        // would stay set for the next.
        ASSERT_TRUE(service->ParseKRFeatures(Bits(1, B(17) | B(63), word)));
        EXPECT_EQ(Settings().showNumericKeypad, c.expected);
    }
    EXPECT_FALSE(KRCCommonService::IsShowNumericKeypadByPasswordRules({{Text("combineRule"), Text("true")}}));
    EXPECT_TRUE(KRCCommonService::IsShowNumericKeypadByPasswordRules({{Text("combineRule"), Text("false")}}));
}

TEST_F(CommonFeatures, ThemeCapacityWorkspaceAndReservationSettings) {
    KRFeatures_s f;
    TX_webservice::KRThemeAppearance_s theme;
    theme.appearanceMode = "kp_appearance_dark";
    theme.theme = Text("rose");
    f.themeAppearance = theme; // useNewUI absent: classic
    f.roomCapacityInfo = TX_webservice::KRRoomCapacityInfo_s{12, {}};
    f.homeScreenTheme = 5; // out of range: kept
    f.roomWorkMode = 2;    // not a workspace mode
    // Work mode 2 arrives in the same record, so this block must be dropped; checkInInfo[0] stays
    // 0 below.
    f.workspaceCheckInInfo = TX_webservice::KRCheckInInfo_s{1, 2, 3, 4, 5, 6, 7};
    f.settings[Text("max_reserve_duration")] = Text("abc");
    f.settings[Text("krp_permanent_desk")] = Text("user-1");
    f.settings[Text("kr_workspace_reservation_scheduling_increment")] = Text("15");
    // Enabled, but without minutes: the two parts are stored as separate optionals, and only the
    // first becomes present.
    f.reservationMaxDuration = TX_webservice::KRReservationMaxDuration_s{true, {}};
    f.homeScreenInfoFontSize = 7;
    logging::ScopedLogCapture log;
    ASSERT_TRUE(service->ParseKRFeatures(f));
    // The stored values are logged by the texts of their enumerations.
    EXPECT_TRUE(log.Contains("home_screen_theme = KRCHomeScreenThemeStandard"));
    EXPECT_TRUE(log.Contains("krp home screen info font size = unknownKRPHomeScreenFontSize(7)"));
    EXPECT_TRUE(log.Contains("room_work_mode = KRCRoomWorkMode_Scheduling_Display_Only"));
    // A reference to the live settings, so the checks after the second record see its changes too.
    const KRCRoomSettings &s = Settings();
    EXPECT_TRUE(s.themeAppearancePresent);
    EXPECT_EQ(s.themeMode, 2);
    EXPECT_EQ(s.themeType, 0);
    EXPECT_EQ(s.themeUseNewUI, 0);
    EXPECT_EQ(s.roomCapacity, 12);
    EXPECT_EQ(s.roomCapacityIsDisplayOnKrp, 0);
    EXPECT_EQ(s.homeScreenTheme, 0);
    EXPECT_EQ(s.roomWorkMode, 2);
    EXPECT_EQ(s.checkInInfo[0], 0);
    // The text "abc" is no number, so the limit is switched off and the minutes fall back to 1440.
    // The second record's "90" switches it on with 90.
    EXPECT_EQ(s.deskMaxDurationEnabled, 0);
    EXPECT_EQ(s.deskMaxDurationMins, 1440);
    EXPECT_EQ(s.deskAssignedUserId, "user-1");
    EXPECT_EQ(s.schedulingIncrementMins, 15u);
    ASSERT_TRUE(s.reservationMaxDurationIsEnabled.has_value());
    EXPECT_FALSE(s.reservationMaxDurationMins.has_value());
    EXPECT_EQ(posts["nnGetAssignedUserIdFinished"], 1);

    KRFeatures_s g;
    theme.useNewUI = true;
    g.themeAppearance = theme;
    // Mode 3 is a workspace mode, so the check-in block that was dropped before is now taken.
    g.roomWorkMode = 3;
    g.workspaceCheckInInfo = TX_webservice::KRCheckInInfo_s{1, 2, 3, 4, 5, 6, 7};
    g.settings[Text("max_reserve_duration")] = Text("90");
    g.settings[Text("krp_permanent_desk")] = Text("user-1"); // unchanged: not posted again
    ASSERT_TRUE(service->ParseKRFeatures(g));
    // The same theme text "rose" gave type 0 without useNewUI and gives 3 with it.
    EXPECT_EQ(s.themeType, 3);
    EXPECT_EQ(s.themeUseNewUI, 1);
    EXPECT_EQ(s.checkInInfo[6], 7);
    EXPECT_EQ(s.deskMaxDurationEnabled, 1);
    EXPECT_EQ(s.deskMaxDurationMins, 90);
    EXPECT_EQ(posts["nnGetAssignedUserIdFinished"], 1);
    EXPECT_EQ(posts["nnGetRoomSettingsFinished"], 2);
}

TEST_F(CommonFeatures, HybridNeedsRoomSettingsAndFeaturesNeedTheRegisteredService) {
    TX_webservice::KRHybrid_s hybrid{1, Text("hybrid")};
    ASSERT_TRUE(service->ParseKRHybrid(hybrid));
    EXPECT_EQ(Settings().hybridText, "hybrid");
    // With the optional empty, ParseKRHybrid has nothing to write to and reports failure.
    Login().roomSettings.reset();
    EXPECT_FALSE(service->ParseKRHybrid(hybrid));

    // Without a registered common service nothing changes.
    service.reset();
    IKRCServiceManager::DestroyInstance();
    std::shared_ptr<KRCCommonService> other = KRCCommonService::Create();
    EXPECT_FALSE(other->ParseKRFeatures(Bits(1, B(9), B(9))));
    // The flag object can be read through get() although these settings were never marked present.
    EXPECT_EQ(other->GetLoginInfo().roomSettings.get().featureFlags1[9], 0);
}

// Every line a features record writes, whole and in order: the head naming the service and the operation, the
// text as the operator reads it, and its level.
TEST_F(CommonFeatures, EachAppliedPartWritesItsLine) {
    // One record fills many parts at once, so the order in which the service handles them becomes
    // visible in the log.
    KRFeatures_s f = Bits(1, B(9), B(9));
    f.changedBits.push_back({2, B(0)});
    f.changedBits.push_back({3, B(0)}); // neither word: no line
    f.option2 = B(0);
    TX_webservice::KRThemeAppearance_s theme;
    theme.isLocked = 1;
    theme.appearanceMode = "kp_appearance_light";
    theme.useNewUI = true;
    // No supported theme has this text, so a line at level 3 reports the fallback before the
    // summary names Classic.
    theme.theme = Text("purple");
    f.themeAppearance = theme;
    f.roomCapacityInfo = TX_webservice::KRRoomCapacityInfo_s{12, 1};
    f.homeScreenTheme = 1;
    TX_webservice::KRHomeScreenQRCode_s qr;
    qr.content = Text("abc");
    f.homeScreenQRCode = qr;
    f.settings[Text("kr_workspace_reservation_scheduling_increment")] = Text("15");
    f.settings[Text("kr_workspace_scheduling_display_inactivity_timer")] = Text("5");
    f.settings[Text("krp_no_calendar_source_wording")] = Text("hello");
    f.settings[Text("krp_permanent_desk")] = Text("u-1");
    f.settings[Text("max_reserve_duration")] = Text("0");
    f.roomWorkMode = 2;
    f.workspaceCheckInInfo = TX_webservice::KRCheckInInfo_s{1, 2, 3, 4, 5, 6, 7};
    f.homeScreenInfoFontSize = 1;
    f.reservationMaxDuration = TX_webservice::KRReservationMaxDuration_s{true, 30};

    // The head of each line contains the service's address. It is printed here through a stream as
    // a void pointer, so that the expected text matches whatever address this run gives.
    std::ostringstream head;
    head << "KRCSDK: [" << static_cast<const void *>(service.get()) << "::ParseKRFeatures] ";
    const std::string h = head.str();
    const std::string workMode = StringFromKRCRoomWorkMode(static_cast<KRCRoomWorkMode>(2)).str();
    const std::string fontSize =
        StringFromKRPHomeScreenFontSize(static_cast<TX_webservice::KRPHomeScreenFontSize>(1)).str();
    const std::string homeTheme = StringFromKRCHomeScreenTheme(static_cast<KRCHomeScreenTheme>(1)).str();
    // The pairs are level and text, in the order the service handles the parts, which is not the
    // order they are filled in above. The content of the code, the calendar wording and the desk
    // user appear by length only: "abc" as length:3, "hello" as length:5.
    const std::vector<std::pair<int, std::string>> expected = {
        {2, h + "field:1 changed bit: 512 value: 512"},
        {2, h + "field:2 changed bit: 1 value: 1"},
        {3, h + "unsupported theme type: purple, restore to classic."},
        {2, h + "theme appearance changed: isLocked=true, mode: kp_appearance_light, theme: Classic, useNewUI:1"},
        {2, h + "roomCapacityInfo changed: capacity=12, is_display_on_krp=1"},
        {2, h + "home_screen_theme = " + homeTheme},
        {2, h + "home_screen_qr_code: content =  length:3, description = "},
        {2, h + "krp scheduling increment = 15 minutes"},
        {2, h + "krp scudeuling display inactivity timer = 5 minutes"},
        {2, h + "krp no calendar source customized wording =  length:5"},
        {2, h + "desk_assigned_user_id =  length:3"},
        {3, h + "ParseKRFeatures, deskMaxDurationEnabled = 0, deskMaxDurationMins = 1440"},
        {2, h + "room_work_mode = " + workMode},
        {2, h + "The room is not in workspace mode and the checkin info is not updated."},
        {2, h + "krp home screen info font size = " + fontSize},
        {2, h + "krp reservation maximum duration, isEnabled = 1, durationMins = 30"},
    };

    logging::ScopedLogCapture log;
    ASSERT_TRUE(service->ParseKRFeatures(f));
    std::vector<std::pair<int, std::string>> lines;
    // Only lines that start with the head are kept, so output from other operations during the
    // call does not disturb the comparison.
    for (const auto &line : log.Lines())
        if (line.text.rfind(h, 0) == 0) lines.emplace_back(line.level, line.text);
    EXPECT_EQ(lines, expected);

    // Without useNewUI the theme falls back to classic whatever its text.
    theme.useNewUI = Pmx::OptionalField<bool>();
    KRFeatures_s g;
    g.themeAppearance = theme;
    log.Clear();
    ASSERT_TRUE(service->ParseKRFeatures(g));
    lines.clear();
    for (const auto &line : log.Lines())
        if (line.text.rfind(h, 0) == 0) lines.emplace_back(line.level, line.text);
    EXPECT_EQ(lines, (std::vector<std::pair<int, std::string>>{
                         {3, h + "useNewUI is absent or false, set themeType to classic"},
                         {2, h + "theme appearance changed: isLocked=true, mode: kp_appearance_light, theme: Classic, "
                                 "useNewUI:0"}}));
}
