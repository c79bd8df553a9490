#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCVideoSettingsRecords.h"
#include "Util/KappProtoDef_s.h"

using namespace KRC;

namespace {

template <typename R> std::string Dump(const R& record) {
    std::ostringstream os;
    os << record;
    return os.str();
}

struct DumpCase {
    const char* name;
    std::string actual;
    std::string expected;
};

// A default record and a filled one for a representative set of the meeting-side records.
std::vector<DumpCase> DumpCases() {
    std::vector<DumpCase> cases;

    KRCHomeScreenQrCode qr;
    qr.content = "https://example.invalid/pair?code=12345";
    cases.push_back({"qr code is masked", Dump(qr), "content=*****, desc=*****"});

    KRCPairQRCodeNot pairQr;
    cases.push_back({"pair qr absent", Dump(pairQr), "isShowQRCodeOnKRInMeeting = , pairQRCodeUrl = "});
    pairQr.isShowQRCodeOnKRInMeeting = 1;
    pairQr.pairQRCodeUrl = Pmx::CStringT<char>("u");
    cases.push_back({"pair qr present", Dump(pairQr), "isShowQRCodeOnKRInMeeting = { 1}, pairQRCodeUrl = { u}"});

    KRCSlideControlInfo slide;
    cases.push_back({"slide control default", Dump(slide),
                     "KRCSlideControlInfo: userID = 0, userName = , shareSourceID = 0"});
    slide.userID = 16778240;
    slide.userName = "Ada Lovelace";
    slide.shareSourceID = -3;
    cases.push_back({"slide control name length", Dump(slide),
                     "KRCSlideControlInfo: userID = 16778240, userName =  length:12, shareSourceID = -3"});

    KRCPollingOverlayInfo overlay;
    cases.push_back({"overlay without show or enable", Dump(overlay),
                     ", pollingID = , questionID = , questionIndex = 0"});
    overlay.isEnable = 0;
    overlay.pollingID = "p1";
    overlay.questionIndex = -1;
    cases.push_back({"overlay enable false", Dump(overlay),
                     "disable poll overlay, pollingID = p1, questionID = , questionIndex = -1"});
    overlay.isShow = 7; // show wins over enable, any non-zero word is true
    cases.push_back({"overlay show wins", Dump(overlay),
                     "show poll overlay, pollingID = p1, questionID = , questionIndex = -1"});

    std::vector<KRCRoomOccupancyStatus> rooms;
    cases.push_back({"occupancy empty", Dump(rooms), ""});
    rooms.push_back({"abcdef", 1, 0});
    rooms.push_back({"", 0, 2});
    cases.push_back({"occupancy two rooms", Dump(rooms),
                     "[ roomID = ...def, isPeopleDetected = 1, isInMeeting = 0 ], \n"
                     "[ roomID = , isPeopleDetected = 0, isInMeeting = 2 ], \n"});

    KRCSmartCameraMode camera{3, 2};
    cases.push_back({"smart camera mode numbers", Dump(camera), "mode = 3, isEnable = 2"});

    KRCIntelligentDirectorInfo director;
    director.supportsDirectorMode = 1;
    director.supportedCameraNumber = 4;
    cases.push_back({"intelligent director", Dump(director),
                     "KRCIntelligentDirectorInfo = { supportsDirectorMode = true, isCalibrationConfigured = false, "
                     "allowDirectorAndMultiCameraParallel = false, isRegionLimited = false, supportedCameraNumber = 4, "
                     "multiCameraParallelNumInDirector = 0, supportSavePresetImage = false, "
                     "isDirectorConfiguredOnKR = false }"});

    KRCMyVideoSettings video;
    video.faceBeautyStrength = 50;
    video.isLocked = -1;
    cases.push_back({"my video settings", Dump(video),
                     "isFaceBeautyEnabled = false, faceBeautyStrength = 50, isAdjustLowLightEnabled = false, "
                     "isAutoAdjustLowLight = false, adjustLowLightValue = 0, allowUserEnhanceAppearance = false, "
                     "showInMeetingAlert = false, isLocked = true"});

    cases.push_back({"preview video type", Dump(KRCPreviewVideoTypeMeetingAlert) + Dump(KRCPreviewVideoType(3)),
                     "MeetingAlertUnknown(3)"});
    return cases;
}

} // namespace

TEST(MeetingRecordDump, WritesTheFixedLogForms) {
    for (const auto& c : DumpCases()) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(HomeMenusOrder, AppendsKnownItemsAndMarksTheRestInvalid) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"3,101,7", {3, 101, 7}},
        {"3,,12", {3, -1, -1}},
        {"0,11,100,103,104", {0, 11, -1, 103, -1}},
        {"5,", {5, -1}},
        {"-1,abc,0x2", {-1, 0, 2}}, // a piece that is no number reads as 0; base prefixes count
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<KRCHomeMenuType> order;
        ParseHomeMenusOrderFromString(c.text, order);
        EXPECT_EQ(std::vector<int>(order.begin(), order.end()), c.expected) << c.text;
    }

    // The vector is appended to, never cleared.
    std::vector<KRCHomeMenuType> order{KRCHomeMenuType1};
    ParseHomeMenusOrderFromString("2,9", order);
    ParseHomeMenusOrderFromString("2,9", order);
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), (std::vector<int>{1, 2, 9, 2, 9}));
}

TEST(HomeMenusOrder, LogsTheTextAtInfoLevel) {
    logging::ScopedLogCapture capture;
    std::vector<KRCHomeMenuType> order;
    ParseHomeMenusOrderFromString("1,2", order);
    EXPECT_TRUE(capture.Contains("KRCSDK: home menus order = 1,2 "));
}

TEST(KappProtoDef, CopiesAreIndependent) {
    kalo_data::KappProtoDef_s source;
    source.kappsUrl = "https://apps.example.invalid";
    source.apps["app1"].texts[1] = "Whiteboard";
    kalo_data::KappProtoDef_s copy = source;
    source.apps["app1"].texts[1] = "Changed";
    source.kappsUrl = "";
    EXPECT_EQ(copy.kappsUrl, Pmx::CStringT<char>("https://apps.example.invalid"));
    EXPECT_EQ(copy.apps["app1"].texts[1], Pmx::CStringT<char>("Whiteboard"));
}
