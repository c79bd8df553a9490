#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCCompanionRecords.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingQARecords.h"
#include "Util/KRCRecordingRecords.h"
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
    KRCControllerDeviceInfo device;
    device.platform = "Linux";
    device.ipAddress = "192.0.2.1";
    cases.push_back({"controller device without companion part", Dump(device),
                     "platform = Linux, OSVersion = , model = , ipAddress = *****"});
    KRCKMCInfo kmc;
    kmc.controllerDeviceInfo = device;
    kmc.controllerDeviceInfo.companionDeviceInfo = KRCCompanionDeviceInfo{2, "Phone of Ada", 3};
    kmc.socketID = 18446744073709551615ull;
    kmc.kmcFeatureListInfo.supportsClaimAndSaveAssets = 6;
    cases.push_back({"meeting client", Dump(kmc),
                     "userJID = *****, controllerDeviceInfo = platform = Linux, OSVersion = , model = , "
                     "ipAddress = *****, companionDeviceInfo: companionItemType = 2, deviceName = *****, "
                     "platformType = 3, UUID = *****, socketID = 18446744073709551615, kmcFeatureListInfo: "
                     "supportsUnpairAfterMeeting = false, supportsInputPassword = false, supportsVRTRecord = false, "
                     "supportsClaimAndSaveAssets =  +Recording +Whiteboard"});
    cases.push_back({"feature list without assets", Dump(KRCKMCFeatureListInfo{}),
                     "supportsUnpairAfterMeeting = false, supportsInputPassword = false, supportsVRTRecord = false, "
                     "supportsClaimAndSaveAssets = None"});
    KRCCompanionModeItem companion;
    companion.avatarUrl = "https://a.invalid/x.png";
    cases.push_back({"companion item", Dump(companion),
                     "ID = *****, name = *****, avatarUrl.length =  length:23, socketID: 0, deviceInfo: "
                     "companionItemType = 0, deviceName = *****, platformType = 0, kmcFeatureListInfo: "
                     "supportsUnpairAfterMeeting = false, supportsInputPassword = false, supportsVRTRecord = false, "
                     "supportsClaimAndSaveAssets = None, kmcFeatureCapability: isMeetingSummaryEnabled = false, "
                     "isCloudRecordingEnabled = false"});
    cases.push_back({"operate paired device", Dump(KRCOperatePairedDeviceReq{2, "dev-1", 77}),
                     "action = 2, deviceID = *****, socketID: 77"});
    cases.push_back({"companion room init", Dump(KRCCompanionKRInitInfo{"id", "Board room"}),
                     "companionKRID = *****, companionKRName =*****"});
    cases.push_back({"invitation attendee", Dump(KRCMeetingInvitationAttendee{}),
                     "displayName: ***** email: ***** avatarUrl: ***** jid: *****"});

    KRCRequestRecordingNot recording;
    recording.messageType = KRCRequestRecordingMessageTypeChangePermission;
    cases.push_back({"recording request with message type only", Dump(recording),
                     "messageType = ChangePermission, permissionInfo = , result = , reason = , recordingType = , "
                     "reqID = , senderID = , senderName = *****, isSDKUser = , isShow = , isDecline = , isTimeout = "});
    recording.permissionInfo = KRCRecordPermissionInfo{KRCLocalRecordingPermissionAllowAll, 1};
    recording.result = 0;
    recording.reason = Pmx::CStringT<char>("busy");
    recording.recordingType = KRCRequestRecordingTypeCloud;
    recording.reqID = Pmx::CStringT<char>("r-9");
    recording.isTimeout = 1;
    cases.push_back({"recording request filled", Dump(recording),
                     "messageType = ChangePermission, permissionInfo = { permission = AllowAll, "
                     "isAllowRequestHostStartCMR = 1}, result = { 0}, reason = { busy}, recordingType = { Cloud}, "
                     "reqID = { r-9}, senderID = , senderName = *****, isSDKUser = , isShow = , isDecline = , "
                     "isTimeout = { 1}"});
    cases.push_back({"recording enum fallbacks",
                     Dump(KRCLocalRecordingPermission(3)) + " " + Dump(KRCLocalRecordingPermissionUnknown) + " " +
                         Dump(KRCRequestRecordingMessageType(7)) + " " + Dump(KRCRecordingPermissionTypeRequestLocal),
                     "Unknown(3) Unknown Unknown(7) RequestLocal"});

    KRCMeetingQAMessage qa;
    cases.push_back({"q&a message default", Dump(qa),
                     "messageType = " + std::string(StringFromKRCMeetingQAMessageType(qa.messageType).c_str()) +
                         ", messageID = , timestamp = 0, content.length = 0, senderName = *****, senderAvatar = *****, "
                         "isMyselfMessage = false, isPrivate = false, questionID = , isLiveAnswer = false, "
                         "hasTextAnswers = false, typeAnswering = false, typingUserNames count = 0, hasLiveAnswers = "
                         "false, liveAnswering = false, livingUserNames count = 0, amILiveAnswering = false, "
                         "isAnonymous = false, isMarkedAsAnswered = false, isMarkedAsDismissed = false, isGuest = "
                         "false, upvoteNumber = 0, isMyselfUpvoted = false, isMarkedAsDeleted = false"});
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

TEST(MeetingAssets, NamesTheKnownBitsAndReportsTheRest) {
    EXPECT_EQ(StringifyMeetingAssets(0), Pmx::CStringT<char>("None"));
    EXPECT_EQ(StringifyMeetingAssets(5), Pmx::CStringT<char>(" +Summary +Whiteboard"));
    EXPECT_EQ(StringifyMeetingAssets(7), Pmx::CStringT<char>(" +Summary +Recording +Whiteboard"));
    EXPECT_EQ(StringifyMeetingAssets(8), Pmx::CStringT<char>(" +Unsupported:(8)"));
    EXPECT_EQ(StringifyMeetingAssets(10), Pmx::CStringT<char>(" +Recording +Unsupported:(8)"));
}

TEST(MeetingQAMessage, CopyHoldsNestedAnswersByValue) {
    KRCMeetingQAMessage question;
    question.messageID = "q1";
    KRCMeetingQAMessage answer;
    answer.messageID = "a1";
    answer.answers.push_back(KRCMeetingQAMessage{});
    answer.answers[0].messageID = "a1.1";
    question.answers.push_back(answer);

    KRCMeetingQAMessage copy = question;
    question.answers[0].answers[0].messageID = "changed";
    question.answers.clear();
    ASSERT_EQ(copy.answers.size(), 1u);
    ASSERT_EQ(copy.answers[0].answers.size(), 1u);
    EXPECT_EQ(copy.answers[0].answers[0].messageID, Pmx::CStringT<char>("a1.1"));
}
