/*
 * Pins the exact texts that the meeting-side records write to a stream, and the behaviour of a few
 * helpers around them. DumpCases fills records step by step and stores each dump beside its
 * expected text; one test then compares the whole table. The later tests fill their own records
 * and mostly look for fragments of the dump, or check parsing, asset names, flag values and
 * copying. The texts show the rules the dumps keep: private values are masked or reduced to a
 * length, and an absent optional either leaves its label empty or drops it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCCompanionRecords.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCMeetingQARecords.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCRecordDump.h"
#include "Util/KRCRecordingRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCTextUtil.h"
#include "Util/KRCVeritorRecords.h"
#include "Util/KRCVideoSettingsRecords.h"
#include "Util/KRCWebinarRecords.h"

namespace meeting_records_test {

using namespace KRC;

namespace {

// Enums go through here as well as records. An unscoped enum without a stream operator of its own
// would come out as a plain number, so the cases that expect a word also prove that the operator
// is found.
template <typename R> std::string Dump(const R &record) {
    std::ostringstream os;
    os << record;
    return os.str();
}

// The actual text is made when the case is added, so changing the record afterwards does not touch
// cases already in the table.
struct DumpCase {
    const char *name;
    std::string actual;
    std::string expected;
};

// A default record and a filled one for a representative set of the meeting-side records.
std::vector<DumpCase> DumpCases() {
    // Many records are reused and changed in place between cases, so a case can depend on the
    // assignments of earlier ones. A field set in the middle changes the expected text of the
    // later cases for the same record.
    std::vector<DumpCase> cases;

    // Only content is set, yet both fields read as five stars: the mask has a fixed width and does
    // not show whether a text is empty or how long it is.
    KRCHomeScreenQrCode qr;
    qr.content = "https://example.invalid/pair?code=12345";
    cases.push_back({"qr code is masked", Dump(qr), "content=*****, desc=*****"});

    KRCPairQRCodeNot pairQr;
    cases.push_back({"pair qr absent", Dump(pairQr), "isShowQRCodeOnKRInMeeting = , pairQRCodeUrl = "});
    // A present optional is written in braces, "{ 1}", while an absent one leaves nothing behind
    // its label. That keeps an absent flag apart from a present zero.
    pairQr.isShowQRCodeOnKRInMeeting = 1;
    pairQr.pairQRCodeUrl = Pmx::CStringT<char>("u");
    cases.push_back({"pair qr present", Dump(pairQr), "isShowQRCodeOnKRInMeeting = { 1}, pairQRCodeUrl = { u}"});

    KRCSlideControlInfo slide;
    cases.push_back(
        {"slide control default", Dump(slide), "KRCSlideControlInfo: userID = 0, userName = , shareSourceID = 0"});
    slide.userID = 16778240;
    // The name is written as its length only, 12 characters here. The note brings its own leading
    // space, hence two blanks after the equals sign, and an empty name gives no note at all.
    slide.userName = "Ada Lovelace";
    slide.shareSourceID = -3;
    cases.push_back({"slide control name length", Dump(slide),
                     "KRCSlideControlInfo: userID = 16778240, userName =  length:12, shareSourceID = -3"});

    KRCPollingOverlayInfo overlay;
    cases.push_back(
        {"overlay without show or enable", Dump(overlay), ", pollingID = , questionID = , questionIndex = 0"});
    // A present zero reads as "disable", whereas an absent flag writes nothing; that is why the
    // default text above starts with a comma.
    overlay.isEnable = 0;
    overlay.pollingID = "p1";
    overlay.questionIndex = -1;
    cases.push_back({"overlay enable false", Dump(overlay),
                     "disable poll overlay, pollingID = p1, questionID = , questionIndex = -1"});
    overlay.isShow = 7; // show wins over enable, any non-zero word is true
    cases.push_back(
        {"overlay show wins", Dump(overlay), "show poll overlay, pollingID = p1, questionID = , questionIndex = -1"});

    std::vector<KRCRoomOccupancyStatus> rooms;
    cases.push_back({"occupancy empty", Dump(rooms), ""});
    // The id loses its front half, so "abcdef" reads "...def", and an empty id gets no dots. Each
    // room ends with a comma, a blank and a line break, the last one too. The meeting flag is
    // written as its number, so 2 stays 2.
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
    // Flags in this record are written as words, and any non-zero value counts as true, so -1
    // reads "true". The strength beside them is a number and is written as it is.
    video.isLocked = -1;
    cases.push_back({"my video settings", Dump(video),
                     "isFaceBeautyEnabled = false, faceBeautyStrength = 50, isAdjustLowLightEnabled = false, "
                     "isAutoAdjustLowLight = false, adjustLowLightValue = 0, allowUserEnhanceAppearance = false, "
                     "showInMeetingAlert = false, isLocked = true"});

    // The two dumps are joined without a separator. The named value gives its word, and 3, which
    // has no name, gives "Unknown" with the number in brackets.
    cases.push_back({"preview video type", Dump(KRCPreviewVideoTypeMeetingAlert) + Dump(KRCPreviewVideoType(3)),
                     "MeetingAlertUnknown(3)"});
    // The address is masked while the platform is written in clear. The companion part is
    // optional, and when it is absent its label is left out too, so the text ends at the address.
    KRCControllerDeviceInfo device;
    device.platform = "Linux";
    device.ipAddress = "192.0.2.1";
    cases.push_back({"controller device without companion part", Dump(device),
                     "platform = Linux, OSVersion = , model = , ipAddress = *****"});
    KRCKMCInfo kmc;
    kmc.controllerDeviceInfo = device;
    kmc.controllerDeviceInfo.companionDeviceInfo = KRCCompanionDeviceInfo{2, "Phone of Ada", 3};
    // This is the largest unsigned 64-bit value; if the field passed through a signed type on its
    // way to the text it would read -1.
    kmc.socketID = 18446744073709551615ull;
    // The assets are a bit set: 6 is 2 + 4, which reads as Recording and Whiteboard. A value of 0
    // reads "None", as the next case shows.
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
    // The address is 23 characters long and only that length is written. The identifying texts
    // around it are masked although they were not set.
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
    // Only the message type is set. The absent optionals keep their labels with nothing behind
    // them, but the sender's name reads as masked even when no name was given.
    recording.messageType = KRCRequestRecordingMessageTypeChangePermission;
    cases.push_back({"recording request with message type only", Dump(recording),
                     "messageType = ChangePermission, permissionInfo = , result = , reason = , recordingType = , "
                     "reqID = , senderID = , senderName = *****, isSDKUser = , isShow = , isDecline = , isTimeout = "});
    recording.permissionInfo = KRCRecordPermissionInfo{KRCLocalRecordingPermissionAllowAll, 1};
    // A zero result is a value, so it must read "{ 0}" and not be left blank like an absent one.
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
    // The enumerator named Unknown writes the bare word, while a value without a name adds its
    // number. In a log this tells a reported "unknown" from a value this code does not know.
    cases.push_back({"recording enum fallbacks",
                     Dump(KRCLocalRecordingPermission(3)) + " " + Dump(KRCLocalRecordingPermissionUnknown) + " " +
                         Dump(KRCRequestRecordingMessageType(7)) + " " + Dump(KRCRecordingPermissionTypeRequestLocal),
                     "Unknown(3) Unknown Unknown(7) RequestLocal"});

    // The message text is written only as its length and the lists of user names only as counts;
    // the sender's name and avatar are masked.
    KRCMeetingQAMessage qa;
    cases.push_back({"q&a message default", Dump(qa),
                     "messageType = Unknown, messageID = , timestamp = 0, content.length = 0, senderName "
                     "= *****, senderAvatar = *****, isMyselfMessage = false, isPrivate = false, questionID "
                     "= , isLiveAnswer = false, hasTextAnswers = false, typeAnswering = false, typingUserNames "
                     "count = 0, hasLiveAnswers = false, liveAnswering = false, livingUserNames count "
                     "= 0, amILiveAnswering = false, isAnonymous = false, isMarkedAsAnswered = false, "
                     "isMarkedAsDismissed = false, isGuest = false, upvoteNumber = 0, isMyselfUpvoted "
                     "= false, isMarkedAsDeleted = false"});
    KRCMeetingQueryInfo query;
    query.currentPrivilegeSettingID = 2;
    cases.push_back({"query info without items", Dump(query),
                     "isMeetingQueryFeatureOn = false, isQueryEntranceEnabled = false, isMeetingQueryOn "
                     "= false, canDisplayPrivilegeSetting = false, canChangePrivilegeSetting = false, "
                     "currentPrivilegeSettingID = 2, enableStrategy = None, privilegeSettingItems: "});
    // Three is the most items the dump lists. With exactly three there must be no closing remark
    // about others, which is why this number is tested before going on to five.
    for (int i = 0; i < 3; ++i)
        query.privilegeSettingItems.push_back({i, "d"});
    // The text is compared from the first item to its end. If the marker were missing, find would
    // give npos and substr would throw while the table is still being built, so no case at all
    // would be compared.
    cases.push_back({"query info with three items", Dump(query).substr(Dump(query).find("[item")),
                     "[item 0: settingID = 0, description = d]; [item 1: settingID = 1, description = "
                     "d]; [item 2: settingID = 2, description = d]; "});
    // With five items the first three are written and the other two are only counted: 5 - 3 gives
    // "and other 2 items."
    query.privilegeSettingItems.push_back({3, "d"});
    query.privilegeSettingItems.push_back({4, "d"});
    cases.push_back({"query info with five items", Dump(query).substr(Dump(query).find("[item")),
                     "[item 0: settingID = 0, description = d]; [item 1: settingID = 1, description = "
                     "d]; [item 2: settingID = 2, description = d]; , and other 2 items."});

    KRCMeetingFeatureSwitchNot featureSwitch;
    featureSwitch.newFeature.roomID = 5;
    featureSwitch.newFeature.roomName = "Room A";
    cases.push_back({"feature switch without old feature", Dump(featureSwitch),
                     "newFeature: featureType = Unknown, roomID = 5, roomName = *****, oldFeature: , isInSwitching "
                     "= false, errorType = None, errorCode = 0"});
    // Presence decides here, not content: a default-built feature that is present is written in
    // braces with its default values, while the absent one above leaves the label empty. The new
    // feature is not optional and has no braces.
    featureSwitch.oldFeature = KRCMeetingFeatureInfo{};
    cases.push_back({"feature switch with old feature", Dump(featureSwitch),
                     "newFeature: featureType = Unknown, roomID = 5, roomName = *****, oldFeature: { featureType "
                     "= Unknown, roomID = 0, roomName = *****}, isInSwitching = false, errorType = None,"
                     " errorCode = 0"});
    cases.push_back({"authorizer masks token and names", Dump(KRCMeetingAuthorizerInfo{"tok", "id", "Ada", 1}),
                     "authorizeTokenForJoin = *****, authorizerID = *****, authorizerDisplayName = *****, "
                     "isKMCRequestJoinMeetingWithPassword = 1"});
    KRCExtendMeetingTimeNot extend;
    // The largest unsigned 32-bit value must be written as it is and not turn into -1.
    extend.extendTime = 4294967295u;
    cases.push_back(
        {"extend time without result", Dump(extend), "isShow = false, extendTime = 4294967295, isFirstExtend = false"});
    // Unlike the recording request, this record drops the whole label while the optional is
    // absent. Once present, a zero is written as "false".
    extend.isExtendSuccess = 0;
    cases.push_back({"extend time with result", Dump(extend),
                     "isShow = false, extendTime = 4294967295, isFirstExtend = false, isExtendSuccess = false"});
    // The fallback word differs between enums: 0 as a statistical type reads "Unsupport(0)", while
    // 3 as a session type reads "Unknown(3)". The enumerator for None is therefore not the zero
    // value.
    cases.push_back({"session and privilege texts",
                     Dump(KRCConfSessionTypeWebinarInBO) + " " + Dump(KRCConfSessionType(3)) + " " +
                         Dump(KRCStatisticalType(0)) + " " + Dump(KRCStatisticalTypeNone) + " " +
                         Dump(KRCDocsSharePrivilegeType(3)) + " " + Dump(KRCDocsInitiatePrivilegeTypeInternalUsers),
                     "WebinarInBO Unknown(3) Unsupport(0) None Unknown(3) InternalUsers"});

    // Empty channel lists leave no trace in the text, so the flag follows the device name
    // directly. The device name is given as a length of 8.
    KRCLocalNetworkAudioDeviceInfo audioDevice;
    audioDevice.networkDeviceName = "dante-01";
    cases.push_back({"network audio device without channels", Dump(audioDevice),
                     "KRCLocalNetworkAudioDeviceInfo: [networkDeviceName =  length:8, identifiable = false]"});
    KRCLocalNetworkAudioChannelInfo channel;
    channel.channelName = "Ch1";
    channel.channelID = 1;
    channel.channelType = KRCNetworkAudioChannelTypeTx;
    cases.push_back({"network audio channel without device name", Dump(channel),
                     "KRCLocalNetworkAudioChannelInfo: [channelName = Ch1, channelID = 1, channelType "
                     "= CHANNEL_TX, networkDeviceName = ]"});
    // The copy keeps the transmit type of the first channel on purpose of the check below: the
    // receive list is written first because of the list it stands in, whatever type its channels
    // carry.
    KRCLocalNetworkAudioChannelInfo rx = channel;
    rx.channelName = "Rx";
    audioDevice.txChannels = {channel, channel};
    audioDevice.rxChannels = {rx};
    audioDevice.identifiable = 1;
    cases.push_back({"network audio device receive channels first", Dump(audioDevice),
                     "KRCLocalNetworkAudioDeviceInfo: [networkDeviceName =  length:8, KRCLocalNetworkAudioChannelInfo: "
                     "[channelName = Rx, channelID = 1, channelType = CHANNEL_TX, networkDeviceName = "
                     "], KRCLocalNetworkAudioChannelInfo: [channelName = Ch1, channelID = 1, channelType "
                     "= CHANNEL_TX, networkDeviceName = ], KRCLocalNetworkAudioChannelInfo: [channelName "
                     "= Ch1, channelID = 1, channelType = CHANNEL_TX, networkDeviceName = ], identifiable "
                     "= true]"});
    KRCNetworkAudioBroadcastConnectionInfo broadcast;
    broadcast.userID = 9;
    broadcast.channelInfo = channel;
    cases.push_back({"broadcast connection writes its channel without separator", Dump(broadcast),
                     "KRCNetworkAudioBroadcastConnectionInfo: [userID = 9, resourceType = INDIVIDUAL_USER_AUDIO,"
                     " signalType = AUDIO_SIGNAL_MONOKRCLocalNetworkAudioChannelInfo: [channelName = Ch1,"
                     " channelID = 1, channelType = CHANNEL_TX, networkDeviceName = ], state = 0]"});
    KRCNetworkAdapterInfo adapter;
    adapter.ip = "10.0.0.1";
    cases.push_back({"network adapter lengths", Dump(adapter).substr(Dump(adapter).find(", adapter")),
                     ", adapter = , ip =  length:8"});

    // Two forms of absence meet in this record. Flags such as isShow keep an empty label, but the
    // three option sets are left out together with their labels and appear only in the next case,
    // after they are set.
    KRCVeritorNot veritor;
    cases.push_back({"assistant notification without optionals", Dump(veritor),
                     "action = Unknown, isShow = , agree = , senderNames length = 0, isRemindLocked = , VRTInfo "
                     "= , hostOrCohostInfo = "});
    veritor.action = KRCVeritorActionInfo;
    veritor.isShow = 1;
    veritor.senderNames = {"a", "b"};
    // Option sets read as names: 0x20 gives SmartSummary and 2 in the switch action gives TurnOn.
    // The assets set is present but zero, so it must read "None" and not vanish as an absent one
    // does.
    veritor.VRTOption = 0x20;
    veritor.switchAction = 2;
    veritor.assetsOption = 0;
    veritor.hostOrCohostInfo = KRCVeritorHostCohostInfo{1, 0, 0, 1};
    cases.push_back(
        {"assistant notification with options", Dump(veritor),
         "action = Info, isShow = { 1}, agree = , senderNames length = 2, isRemindLocked = "
         ", VRTOption = {  +SmartSummary } , switchAction = {  +TurnOn }, assetsOption = { "
         "None }, VRTInfo = , hostOrCohostInfo = { hostOrCohostHasInMeeting = true, hostOrCohostSupportStartSummary "
         "= false, hostOrCohostSupportStartQuestion = false, hostOrCohostSupportControlVeritor "
         "= true}"});
    KRCVeritorNoticeInfo notice;
    notice.description = "abc";
    notice.VeritorFeatureItems.resize(2);
    notice.VeritorFeatureItems[1].ID = -5;
    notice.VeritorFeatureItems[1].iconUrl = "https://i";
    notice.VeritorFeatureItems[1].services = {"s1", "s2", "s3"};
    cases.push_back({"notice with two features", Dump(notice),
                     "description.length = 3, linkUrl.length = 0, linkText.length = 0, VeritorFeatureItems.length = "
                     "2\n: VeritorFeatureItem: ID = 0, title = , iconUrl.length = 0, learnMoreUrl.length = 0, "
                     "services.length = 0\n: VeritorFeatureItem: ID = -5, title = , iconUrl.length = 9, "
                     "learnMoreUrl.length = 0, services.length = 3"});
    KRCVRTRecordNot vrtRecord;
    vrtRecord.event = KRCVRTRecordEventRecordWithKMC;
    cases.push_back({"assistant recording", Dump(vrtRecord) + " " + Dump(KRCVRTRecordEvent(8)),
                     "event = RecordWithKMC, userJID = *****, isShow = , userName = ***** Unknown(8)"});
    KRCSmartSummaryNot summary;
    // The optional flag is present with zero, so the text shows "{ 0}", while the absent summary
    // info before it leaves only its label.
    summary.isMeetingSummaryOn = 0;
    cases.push_back({"smart summary", Dump(summary).substr(Dump(summary).find(", hasSetEmail")),
                     ", hasSetEmail = false, meetingSummaryInfo = , isMeetingSummaryOn = { 0}"});
    // Some flags read as words and others as numbers, for example "isHost = false" beside
    // "isMySelf = 0". Parts such as audio, hand and share status are left out while absent, but
    // the active language is still written, with its default of -1.
    KRCParticipant participant;
    cases.push_back(
        {"participant default", Dump(participant),
         "KRCParticipant: id = 0, name = *****, isHost = false, isCohost = false, isMySelf "
         "= 0, canRecord = 0, isRecording = 0, isVideoCanMuteByHost = 0, isVideoCanUnmuteByHost "
         "= 0, avatarUrl = 0, uniqueJoinIndex = 0, user type = NormalUser, isSharingPureAudio "
         "= false, isClientSupportClosedCaption = false, canEditClosedCaption = false, isClientSupportCohost "
         "= false, isGuest = false, needAskToUnmute = false, isInSilentMode = false, isSupportSilentMode "
         "= false, isLeavingSilentMode = false, isInterpreter = false, active language = [language "
         "= -1], isViewOnlyUser = false, isViewOnlyUserCanTalk = false, isInKBCrypto = false,"
         " userAuthStatus = None, confUserID = *****, isFailoverUser = false, userDeviceID "
         "= , uniqueUserID = *****, isOriginalOrAlthost = false, reactionEmoji = , reactionFeedback "
         "= None, canBeAssignToLocalRecord = false, isMultiStreamVideoUser = false, pronouns "
         "= *****, isKaloRoomUser = false, isPersonalKaloRoomUser = false, isVirtualAssistant "
         "= false, isKbLeftUserCanBeHidden = false, isCompanionModeUser = false, isSmartGalleryVideoUser "
         "= false, isMultiCameraVideoUser = false, isPSLProducer = false, isCompanionKRUser "
         "= false, isSupportGreenRoom = false, isInGreenRoom = false, isJoiningGreenRoom = "
         "false, isE2EELeader = false, isMeetingAccountAdmin = false, brandingVbFileId = *****,"
         " attendeeJid = , canIRequestAudioControl = false, canBeRequestedAudioControl = false,"
         " amIControllingAudio = false"});
    // The copy a log line keeps of a record dumps as the record does.
    const auto asCopiedForTheLog = [](const KRCParticipant &record) {
        KRCParticipantDumpCopy copy;
        copy.CopyFrom(record);
        return Dump(copy);
    };
    // The expected text is the record's own dump, so a field that CopyFrom missed shows up as a
    // difference as soon as its value is not the default. The filled record further down repeats
    // the check for that reason.
    cases.push_back({"participant default, as copied for the log", asCopiedForTheLog(participant), Dump(participant)});
    // Every optional part present: texts (one with a NUL inside), enums with their own words,
    // sub-records, a fractional time stamp and 64-bit values.
    participant.id = 16778241;
    participant.name = "Ann";
    participant.isHost = 1;
    participant.isMySelf = 1;
    // The avatar address appears only as its length, 29. Here the number stands without the
    // "length:" word that other fields use.
    participant.avatarUrl = "https://img.example.org/a.jpg";
    participant.uniqueJoinIndex = -7;
    participant.webinarBOUserInfo = KRCWebinarBOUserInfo{3, 4, KRCWebinarBOUserStatus(1), 1, 0};
    participant.userType = KRCUserType(1);
    participant.audioStatus = KRCAudioStatus{};
    participant.audioStatus->audioType = KRCAudioTypeTelephone;
    participant.audioStatus->muted = 1;
    participant.shareState = KRCParticipantShareState{};
    // The word for the share status is "unencrypted" for 1; zero reads "encrypted", as a later
    // test shows.
    participant.shareState->shareStatus = 1;
    participant.shareState->isSharing = 1;
    // The time stamp is a double and is written with six significant digits, so 1734512345678.25
    // reads 1.73451e+12. The milliseconds cannot be read back from the log.
    participant.handStatus = KRCHandStatus{1, 1734512345678.25, KRCHandSkinTone6};
    KRCSmartTagUser tag;
    tag.tagID = 2;
    tag.name = "Tag";
    // Two tags in one list are written directly one after the other, without a separator between
    // the mask that ends the first and the "tagID" that starts the second.
    participant.smartNameTagUsers = {tag, tag};
    participant.smartSpeakerTagUsers = {tag};
    participant.activeLanguage = KRCInterpretLanguageInfo{3, "fr", "French", ""};
    participant.userAuthStatus = KRCUserAuthStatus(2);
    // The id has 13 characters and the front half is rounded down: 13 / 2 = 6 are hidden, so the
    // hyphen in the middle stays visible and the text reads "...-abcdef".
    participant.userDeviceID = "device-abcdef";
    participant.uniqueUserID = 0x5A00000001ULL;
    // The length has to be given, since building the string from the literal alone would stop at
    // the NUL. The dump writes a text up to its first NUL, so only "ok" may appear.
    participant.reactionEmoji = std::string("ok\0hidden", 9);
    participant.reactionFeedback = 4;
    participant.isMultiStreamVideoUser = 1;
    participant.isCompanionModeUser = 1;
    // The parent id is written behind each of the set flags it belongs to. Multi-stream and
    // companion mode are both on here, so the expected text holds it twice.
    participant.parentUserID = 16778240;
    // The status 2 reads as being in a breakout room. The five flags behind it, 1, 0, 1, 0, 1,
    // become phrases in the same order, with "not" in front of the ones that are zero.
    participant.breakoutRoomStatus = KRCBreakoutRoomStatus{"bo-1", 2, 1, 0, 1, 0, 1};
    // Bit 40 lies outside a 32-bit word, so a shortened value would read 0 instead of
    // 1099511627776.
    participant.archivingOptions = int64_t{1} << 40;
    participant.nameTag = KRCMeetingUserNameTag{"nt", "Name", "Desc", "they", "u1"};
    // The id is 15 characters long and is written as that length, not as text.
    participant.attendeeJid = "jid@example.org";
    participant.amIControllingAudio = 1;
    cases.push_back(
        {"participant filled", Dump(participant),
         "KRCParticipant: id = 16778241, name = *****, isHost = true, isCohost = false, isMySelf = 1,"
         " canRecord = 0, isRecording = 0, isVideoCanMuteByHost = 0, isVideoCanUnmuteByHost = 0, avatarUrl ="
         " 29, uniqueJoinIndex = -7, WebinarBOUserInfo = joinedRoomID = 3, assignedRoomID = 4, userStatus ="
         " JoiningBO, isSupportWebinarBO = true, isViewOnlyInMainConf = false, user type = H323, audio["
         " audioType = Telephone, muted = true, unencrypted = false], shareStatus = unencrypted, isSharing ="
         " true, isSharingPureAudio = false, raise hand[ raised = true, timestamp = 1.73451e+12, skinTone ="
         " SkinTone6], smartNameTagUsers{ tagID: 2 name: ***** bindNodeId: 0 avatarUrl: ***** defaultName:"
         " ***** bindEmail: ***** avatarData Size: 0 bindJid: *****tagID: 2 name: ***** bindNodeId: 0"
         " avatarUrl: ***** defaultName: ***** bindEmail: ***** avatarData Size: 0 bindJid: *****},"
         " smartSpeakerTagUsers{ tagID: 2 name: ***** bindNodeId: 0 avatarUrl: ***** defaultName: *****"
         " bindEmail: ***** avatarData Size: 0 bindJid: *****}, isClientSupportClosedCaption = false,"
         " canEditClosedCaption = false, isClientSupportCohost = false, isGuest = false, needAskToUnmute ="
         " false, isInSilentMode = false, isSupportSilentMode = false, isLeavingSilentMode = false,"
         " isInterpreter = false, active language = [language = 3, languageID = fr, displayName = French],"
         " isViewOnlyUser = false, isViewOnlyUserCanTalk = false, isInKBCrypto = false, userAuthStatus ="
         " InProgress, confUserID = *****, isFailoverUser = false, userDeviceID = ...-abcdef, uniqueUserID ="
         " *****, isOriginalOrAlthost = false, reactionEmoji = ok, reactionFeedback = Speed up,"
         " canBeAssignToLocalRecord = false, isMultiStreamVideoUser = true, parentUserID = 16778240,"
         " breakoutRoomStatus = breakout ID is bo-1, user status is in breakout room, support force join and"
         " leave, not support self choose room, support cohost start and stop breakout room, not support TG"
         " move to main session, is valid breakout room user, archiving options = 1099511627776, pronouns ="
         " *****, isKaloRoomUser = false, isPersonalKaloRoomUser = false, isVirtualAssistant = false,"
         " isKbLeftUserCanBeHidden = false, isCompanionModeUser = true, parentUserID = 16778240,"
         " isSmartGalleryVideoUser = false, isMultiCameraVideoUser = false, isPSLProducer = false,"
         " isCompanionKRUser = false, isSupportGreenRoom = false, isInGreenRoom = false, isJoiningGreenRoom ="
         " false, isE2EELeader = false, isMeetingAccountAdmin = false, nameTag = nameTag id= nt, name = *****,"
         " description = *****, pronouns = *****, userId =  length:2, brandingVbFileId = *****, attendeeJid = "
         " length:15, canIRequestAudioControl = false, canBeRequestedAudioControl = false, amIControllingAudio"
         " = true"});
    cases.push_back({"participant filled, as copied for the log", asCopiedForTheLog(participant), Dump(participant)});
    KRCParticipantsInfo list;
    // The participants themselves are not dumped, only how many there are. The total is a separate
    // field and need not match the list: 40 against 2 here.
    list.participantList.resize(2);
    list.totalOfParticipants = 40;
    cases.push_back(
        {"participants info without optionals", Dump(list), " totalOfParticipants = 40, participantList.size = 2"});
    // Index and display counts are optional and are added behind the fixed part, labels included,
    // only when they are present.
    list.index = 3;
    list.totalUserCountForDisplay = KRCParticipantCount{1, 2, 3};
    cases.push_back({"participants info with optionals", Dump(list),
                     " totalOfParticipants = 40, participantList.size = 2, index = 3, totalUserCountForDisplay : "
                     "waitingRoomUserCount = 1, inMeetingUserCount = 2, inBackstageUserCount = 3"});
    cases.push_back({"participant enum texts",
                     Dump(KRCAudioTypeTelephone) + " " + Dump(KRCAudioType(3)) + " " + Dump(KRCHandSkinToneUnknown) +
                         " " + Dump(KRCHandSkinTone6) + " " + Dump(KRCHandSkinTone(7)) + " " +
                         Dump(KRCFarEndAudioControlNotiType(4)) + " " + Dump(KRCFarEndAudioControlNotiTypeGiveUp) +
                         " " + Dump(KRCFarEndAudioControlNotiType(15)),
                     "Telephone Unknown(3) Unkown SkinTone6 Unknown(7) Unknown(4) GiveUp Unknown(15)"});

    KRCScreenLayoutStatus layoutStatus;
    cases.push_back({"layout status without screens", Dump(layoutStatus),
                     "ScreenLayoutStatus: [canShowShareContentOnly = false, isInShareContentOnly = false,"
                     " canAdjustFloatingVideo = false, canSwitchFloatingShareContent = false, isInFloatingShareContent "
                     "= false, isShowAudioParticipantsOptionVisible = false, isMyScreenVideoOptionVisible "
                     "= false]"});
    KRCScreenLayoutInfo screen;
    // The nested records close one after the other, which gives the three brackets at the end of
    // the expected text. The index and layout of the screen are left at their defaults and read
    // "Unknown" and "None".
    screen.ctrlInfos.push_back({KRCScreenLayout(0), 1, 0});
    layoutStatus.screenLayoutInfos = {screen};
    cases.push_back({"layout status with a screen", Dump(layoutStatus),
                     "ScreenLayoutStatus: [canShowShareContentOnly = false, isInShareContentOnly = false,"
                     " canAdjustFloatingVideo = false, canSwitchFloatingShareContent = false, isInFloatingShareContent "
                     "= false, isShowAudioParticipantsOptionVisible = false, isMyScreenVideoOptionVisible "
                     "= false, ScreenLayoutInfo: [index = Unknown, layout = None, ScreenLayoutCtrlInfo: "
                     "[layout = Active Video, enable = true, visible = false]]]"});
    KRCVideoThumbInfo thumb;
    thumb.isSupported = 1;
    thumb.position = KRCVideoThumbPosition(12);
    cases.push_back({"thumbnail without page status", Dump(thumb),
                     "VideoThumbInfo: [isSupported = true, position = DownLeft, size = Off, isThumbnailOnTop "
                     "= false"});
    KRCVideoPageStatus page;
    // The page status adds four items to the thumbnail's text once it is present. Only two are set
    // here; the other two show their defaults.
    page.isInFirstPage = 1;
    page.videoCountInCurrentPage = 9;
    thumb.videoPageStatus = page;
    cases.push_back({"thumbnail with page status", Dump(thumb),
                     "VideoThumbInfo: [isSupported = true, position = DownLeft, size = Off, isThumbnailOnTop "
                     "= false, isInFirstPage = true, isInLastPage = false, canTurnOnVideo = GalleryView,"
                     " videoCountInCurrentPage = 9"});
    KRCScreenLayoutControlNOT layoutNot;
    // The thumbnail is stored with its page status inside, so its four items appear here within
    // the thumbnail's text. The notification's own page status is not set and leaves neither value
    // nor label.
    layoutNot.videoThumbInfo = thumb;
    cases.push_back({"layout notification skips the absent page status", Dump(layoutNot),
                     "ScreenLayoutStatus: [canShowShareContentOnly = false, isInShareContentOnly = false,"
                     " canAdjustFloatingVideo = false, canSwitchFloatingShareContent = false, isInFloatingShareContent "
                     "= false, isShowAudioParticipantsOptionVisible = false, isMyScreenVideoOptionVisible "
                     "= false], VideoThumbInfo: [isSupported = true, position = DownLeft, size = Off, "
                     "isThumbnailOnTop = false, isInFirstPage = true, isInLastPage = false, canTurnOnVideo "
                     "= GalleryView, videoCountInCurrentPage = 9"});
    // The value 2 writes nothing at all, not even a fallback word. The bars and brackets make that
    // empty text visible in the comparison.
    cases.push_back({"thumbnail position texts",
                     "[" + Dump(KRCThumbnailsPositionTypeTop) + "|" + Dump(KRCThumbnailsPositionType(2)) + "|" +
                         Dump(KRCThumbnailsPositionTypeUnknown) + "|" + Dump(KRCThumbnailsPositionTypeNone) + "]",
                     "[top||unknown|none]"});

    KRCWebinarBOSessionConfig boConfig;
    // The plain numbers are always written, zero included, while the optional times leave an empty
    // label until they are set.
    boConfig.maxUserCountPerRoom = 50;
    boConfig.defaultAutoEndTime = 1800;
    cases.push_back({"webinar session config without times", Dump(boConfig),
                     "isAllowBackToMainSession = false, isNotifyMeWhenTimeIsUp = false, isLetPanelistChooseRoom = "
                     "false, maxUserCountPerRoom = 50, isLetAttendeeChooseRoom = false, isEnableAutoJoin = false, "
                     "sessionScheduleTime = , defaultSessionScheduleTime = 0, autoEndTime = , defaultAutoEndTime = "
                     "1800, sessionRemainingTime = , autoEndRemainingTime = "});
    boConfig.autoEndRemainingTime = 18446744073709551615ull;
    // The last match is needed: the label of the auto end time begins with the same characters and
    // stands earlier in the text, so a search from the front would return a longer tail.
    cases.push_back({"webinar session config with a time", Dump(boConfig).substr(Dump(boConfig).rfind(", auto")),
                     ", autoEndRemainingTime = { 18446744073709551615}"});
    KRCWebinarBOUserChangeInfo userChange;
    cases.push_back({"webinar user change without user item", Dump(userChange),
                     "event = Unknown, uniqueJoinIndex = , preUniqueJoinIndex = , absent userItem"});
    // The notification's own index is optional and reads in braces, "{ 12}". The index inside the
    // user item is a plain field and reads "12".
    userChange.uniqueJoinIndex = 12;
    // Of the whole participant only its join index is written, after a note that the item is
    // there. Without it the text says "absent userItem".
    userChange.userItem = KRCParticipant{};
    userChange.userItem->uniqueJoinIndex = 12;
    cases.push_back(
        {"webinar user change with user item", Dump(userChange),
         "event = Unknown, uniqueJoinIndex = { 12}, preUniqueJoinIndex = , has userItem, userItem.uniqueJoinIndex "
         "= 12"});
    KRCWebinarBOSessionNot sessionNot;
    cases.push_back({"webinar session notification without optionals", Dump(sessionNot),
                     "event = None, sessionInfo: , isAttendeeAgreeJoinDisclaimer = , targetRoom: , fromRoom: "
                     ", errorType = , errorCode = , newBORInfoList = "});
    // Five rooms go in with ids 1 to 5 and user counts 0 to 4. The dump lists the first three and
    // counts the other two, the same limit as for the query items. Room names are masked.
    for (int i = 0; i < 5; ++i)
        sessionNot.newBORInfoList.push_back({i + 1, "Room", i});
    sessionNot.targetRoom = KRCNewBOInfo{7, "Target", 2};
    sessionNot.errorType = KRCWebinarBOSessionError(1);
    cases.push_back({"webinar session notification with five rooms", Dump(sessionNot),
                     "event = None, sessionInfo: , isAttendeeAgreeJoinDisclaimer = , targetRoom: { BORoomID "
                     "= 7, name = *****, userCount = 2}, fromRoom: , errorType = { FailToJoinSub}, errorCode "
                     "= , newBORInfoList = [item 0: BORoomID = 1, name = *****, userCount = 0]; [item "
                     "1: BORoomID = 2, name = *****, userCount = 1]; [item 2: BORoomID = 3, name = *****,"
                     " userCount = 2]; , and other 2 items."});
    KRCBackstageInfo backstage;
    // One half has an exact binary form, so the text is "0.5" with no rounding digits; it also
    // proves that the volume is not written as a whole number.
    backstage.webinarVolume = 0.5f;
    cases.push_back({"backstage volume as real", Dump(backstage).substr(Dump(backstage).find(", webinarVolume")),
                     ", webinarVolume = 0.5, isShowingWebinarLiveFeed = false, "
                     "canSwitchBetweenBackstageContentAndLiveFeed = false, canPanelistMoveBetweenWebinarAndBackstage = "
                     "false, showVideoPreview = false"});

    KRCClaimAndSaveAssetsNot claim;
    cases.push_back({"claim and save without optionals", Dump(claim),
                     "event = None, userJID = *****, isShow = , hasClaimedAndSaved = , isPairedUser "
                     "= , userName = *****, qrCodeUrl = "});
    claim.isPairedUser = 1;
    claim.qrCodeUrl = Pmx::CStringT<char>("https://q");
    // The value 3 is 1 + 2 and reads as Summary and Recording. The feature options are present
    // with zero and read "None"; in the case above, where both sets are absent, even their labels
    // are missing.
    claim.unsavedAssets = 3;
    claim.featureOptions = 0;
    cases.push_back({"claim and save with assets", Dump(claim),
                     "event = None, userJID = *****, isShow = , hasClaimedAndSaved = , isPairedUser "
                     "= { 1}, userName = *****, qrCodeUrl = { https://q}, unsavedAssets: {  +Summary +Recording "
                     "} , featureOptions: { None } "});
    cases.push_back({"claim events",
                     Dump(KRCClaimAndSaveAssetsEventRefreshQRCode) + " " + Dump(KRCClaimAndSaveAssetsEventNone) + " " +
                         Dump(KRCClaimAndSaveAssetsEvent(12)),
                     "RefreshQRCode None Unknown(12)"});
    KRCKMCChangeWhiteboardOwnerReq ownerReq;
    // The id has 10 characters, so the front 5 are hidden and "...23456" remains. The
    // authorisation code is masked in full, since even a part of it should not reach a log.
    ownerReq.docID = "doc-123456";
    ownerReq.authCode = "secret";
    // The copy is made before the owner is filled in, so the first request keeps an empty owner.
    // Both must read the same: the masks do not show whether an owner was given.
    KRCKMCChangeWhiteboardOwnerReq ownerReq2 = ownerReq;
    ownerReq2.owner.userId = "u1";
    ownerReq2.owner.userName = "Ada";
    cases.push_back({"owner change request half-masks the document", Dump(ownerReq),
                     "action = Unknown, authCode = *****, docID = ...23456, owner = userId = *****userName "
                     "= *****"});
    cases.push_back({"owner change request owner dump", Dump(ownerReq2).substr(Dump(ownerReq2).find(", owner")),
                     ", owner = userId = *****userName = *****"});
    KRCCloudWhiteboardSource source{123, 456, "abcd"};
    cases.push_back({"whiteboard source masks user ids", Dump(source),
                     "presenterUserId = *****, dcsUserId = *****, docId = ...cd"});
    // The document id is masked completely here, unlike in the whiteboard source above, which
    // keeps the back half of "abcd". The address is given as a length of 9.
    KRCWhiteboardSynchronizationInfo sync;
    sync.docURL = "https://d";
    cases.push_back({"whiteboard synchronization", Dump(KRCWhiteboardSynchronizationNot{sync}),
                     "synchronizationInfo: type = None, docID = *****, authCode = *****, docURL.length "
                     "=  length:9"});
    return cases;
}

} // namespace

TEST(MeetingRecordDump, WritesTheFixedLogForms) {
    // Each mismatch is reported with the name of its case and the loop goes on, so one run shows
    // all the texts that differ.
    for (const auto &c : DumpCases())
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(HomeMenusOrder, AppendsKnownItemsAndMarksTheRestInvalid) {
    // Each comma-separated piece gives one entry, so positions are kept. Pieces with an unknown
    // number, such as 100 or 12, and empty pieces become -1, including the empty one behind a
    // final comma in "5,". The text "abc" reads as 0, which is a known item and so is not marked.
    // An empty text gives no entry.
    struct Case {
        const char *text;
        std::vector<int> expected;
    } cases[] = {
        {"3,101,7", {3, 101, 7}},
        {"3,,12", {3, -1, -1}},
        {"0,11,100,103,104", {0, 11, -1, 103, -1}},
        {"5,", {5, -1}},
        {"-1,abc,0x2", {-1, 0, 2}}, // a piece that is no number reads as 0; base prefixes count
        {"", {}},
    };
    for (const auto &c : cases) {
        std::vector<KRCHomeMenuType> order;
        ParseHomeMenusOrderFromString(c.text, order);
        // Converting to int lets a failure print numbers and makes the invalid mark comparable
        // with a plain -1.
        EXPECT_EQ(std::vector<int>(order.begin(), order.end()), c.expected) << c.text;
    }

    // The vector is appended to, never cleared.
    std::vector<KRCHomeMenuType> order{KRCHomeMenuType1};
    ParseHomeMenusOrderFromString("2,9", order);
    // The same text is parsed twice to show that repeated items are kept: after the starting 1 the
    // result is 2, 9, 2, 9.
    ParseHomeMenusOrderFromString("2,9", order);
    EXPECT_EQ(std::vector<int>(order.begin(), order.end()), (std::vector<int>{1, 2, 9, 2, 9}));
}

TEST(HomeMenusOrder, LogsTheTextAtInfoLevel) {
    // The capture has to exist before the call whose line it is meant to see.
    logging::ScopedLogCapture capture;
    std::vector<KRCHomeMenuType> order;
    ParseHomeMenusOrderFromString("1,2", order);
    EXPECT_TRUE(capture.Contains("KRCSDK: home menus order = 1,2 "));
}

// The known bits are 1 for Summary, 2 for Recording and 4 for Whiteboard, written from low to
// high. What remains is reported as one number at the end: 10 is 2 + 8, so Recording is named and
// 8 is unsupported.
TEST(MeetingAssets, NamesTheKnownBitsAndReportsTheRest) {
    EXPECT_EQ(StringifyMeetingAssets(0), Pmx::CStringT<char>("None"));
    EXPECT_EQ(StringifyMeetingAssets(5), Pmx::CStringT<char>(" +Summary +Whiteboard"));
    EXPECT_EQ(StringifyMeetingAssets(7), Pmx::CStringT<char>(" +Summary +Recording +Whiteboard"));
    EXPECT_EQ(StringifyMeetingAssets(8), Pmx::CStringT<char>(" +Unsupported:(8)"));
    EXPECT_EQ(StringifyMeetingAssets(10), Pmx::CStringT<char>(" +Recording +Unsupported:(8)"));
}

TEST(ParticipantRecord, DumpsConditionalItems) {
    KRCParticipant p;
    p.id = 16778240;
    p.userDeviceID = "abcdef";
    p.isSmartGalleryVideoUser = 1;
    // The parent id is written only behind a set flag. Smart gallery is the only one on here, so
    // it appears once, after that flag; the fragment for the multi-stream flag goes straight on to
    // the archiving options.
    p.parentUserID = 16777216;
    p.reactionFeedback = 7;
    p.shareState = KRCParticipantShareState{0, 1};
    p.handStatus = KRCHandStatus{1, 1700000000.25, KRCHandSkinTone3};
    p.audioStatus = KRCAudioStatus{KRCAudioTypeVoIP, 1, 0};
    p.archivingOptions = -2;
    p.attendeeJid = "jid@x";
    std::string dump = Dump(p);
    // The fragments reach into the neighbouring labels on purpose of order: if an absent part were
    // written between two items, or an item moved, the fragment would no longer be found.
    for (const char *fragment : {
             ", audio[ audioType = VoIP, muted = true, unencrypted = false], shareStatus = encrypted, isSharing = true",
             ", raise hand[ raised = true, timestamp = 1.7e+09, skinTone = SkinTone3]",
             ", userDeviceID = ...def, ",
             ", reactionFeedback = Unknown, ",
             ", isMultiStreamVideoUser = false, archiving options = -2, pronouns = *****, ",
             ", isCompanionModeUser = false, isSmartGalleryVideoUser = true, parentUserID = 16777216, "
             "isMultiCameraVideoUser = false, ",
             ", attendeeJid =  length:5, canIRequestAudioControl = ",
         }) {
        EXPECT_NE(dump.find(fragment), std::string::npos) << fragment << "\n" << dump;
    }
    // These two parts are absent, and then not even their labels may be written.
    EXPECT_EQ(dump.find("breakoutRoomStatus"), std::string::npos);
    EXPECT_EQ(dump.find("nameTag"), std::string::npos);

    // Any non-zero share status counts as unencrypted, so a negative value must read the same as
    // 1.
    p.shareState->shareStatus = -3;
    // A negative reaction is as unknown as one above the known range, such as the 7 used before.
    p.reactionFeedback = -1;
    // With this flag on, the parent id now also appears between it and the archiving options,
    // where the first dump had none.
    p.isMultiStreamVideoUser = 1;
    dump = Dump(p);
    EXPECT_NE(dump.find(", shareStatus = unencrypted, "), std::string::npos);
    EXPECT_NE(dump.find(", reactionFeedback = Unknown, "), std::string::npos);
    EXPECT_NE(dump.find(", isMultiStreamVideoUser = true, parentUserID = 16777216, archiving options"),
              std::string::npos)
        << dump;
}

// The device id's mask and the jid's length note are made in the dump itself: they read as the texts the log's
// mask and note make, for texts of odd and even length, none, and with a NUL in either half.
TEST(ParticipantRecord, DumpsMaskAndLengthAsTheirTextsRead) {
    // The last two texts put the NUL on either side of the cut. In the 8 characters with the NUL
    // at index 2 it falls into the hidden front 4; in the 7 characters with it at index 4 it falls
    // into the visible back part behind the front 3. Lengths are given because a literal alone
    // would end at the NUL.
    for (const std::string &text : {std::string(), std::string("a"), std::string("ab"), std::string("abcde"),
                                    std::string("abcdef"), std::string("ab\0cdefg", 8), std::string("abcd\0fg", 7)}) {
        SCOPED_TRACE(testing::PrintToString(text));
        KRCParticipant p;
        p.userDeviceID = Pmx::CStringT<char>(text);
        p.attendeeJid = Pmx::CStringT<char>(text);
        // As a dump writes a text: up to its first NUL.
        const auto dumped = [](const Pmx::CStringT<char> &piece) {
            DumpText piecesDump;
            piecesDump << piece;
            std::ostringstream os;
            piecesDump.WriteTo(os);
            return os.str();
        };
        // The following label belongs to the fragment, so extra characters behind the mask would
        // be noticed. For an empty id the expected text has both labels with nothing between them.
        const std::string mask =
            ", userDeviceID = " + dumped(MaskFrontHalfForLog(p.userDeviceID)) + ", uniqueUserID = ";
        const std::string note = ", attendeeJid = " + dumped(TextLengthNote(p.attendeeJid)) + ", canIRequestAudio";
        const std::string dump = Dump(p);
        EXPECT_NE(dump.find(mask), std::string::npos) << dump;
        EXPECT_NE(dump.find(note), std::string::npos) << dump;
    }
}

TEST(RecordFlags, KeepTheRoomsWordAsGiven) {
    // A flag is the room's 32-bit word: a 2 stays 2 through a copy, reads "true" in the word form and is written as
    // itself in the number form.
    KRCParticipant participant;
    participant.isHost = 2;
    participant.isMySelf = 2;
    participant.canRecord = 2;
    participant.isCohost = 2;
    const KRCParticipant copy = participant;
    EXPECT_EQ(copy.isMySelf, 2);
    const std::string dump = Dump(copy);
    EXPECT_NE(dump.find("isHost = true, isCohost = true, isMySelf = 2, canRecord = 2, isRecording = 0"),
              std::string::npos)
        << dump;

    KRCCloudWhiteboardStatus whiteboard;
    whiteboard.isWhiteboardOpen = 2;
    // Searching backwards from position 0 can only match at the start, so this checks how the dump
    // begins.
    EXPECT_EQ(Dump(whiteboard).rfind("isWhiteboardOpen = 2, ", 0), 0u) << Dump(whiteboard);

    KRCRecordPermissionInfo permission;
    permission.isAllowRequestHostStartCMR = 2;
    EXPECT_NE(Dump(permission).find(", isAllowRequestHostStartCMR = 2"), std::string::npos) << Dump(permission);

    KRCMeetingQASettings qa;
    qa.enableMeetingQA = 2;
    EXPECT_EQ(Dump(qa).rfind("enableMeetingQA = true, isShowOnKR = false", 0), 0u) << Dump(qa);
}

TEST(ParticipantRecord, SeldomSentPartsReadAndCopyAsInlineOnes) {
    // Reading an absent part through the arrow must give the default values, here -1, all bits set
    // and empty texts. A plain std::optional would not allow this access, so code that reads these
    // parts without asking first depends on it.
    const KRCParticipant empty;
    EXPECT_FALSE(empty.nameTag.has_value());
    EXPECT_FALSE(empty.activeLanguage.has_value());
    EXPECT_FALSE(empty.breakoutRoomStatus.has_value());
    EXPECT_EQ(empty.activeLanguage->language, -1);
    EXPECT_EQ(empty.breakoutRoomStatus->userStatus, 0xFFFFFFFFu);
    EXPECT_TRUE(empty.nameTag->name.empty());

    KRCParticipant filled;
    filled.nameTag = KRCMeetingUserNameTag{"nt", "Name", "Desc", "they", "u1"};
    filled.activeLanguage = KRCInterpretLanguageInfo{3, "fr", "French", ""};
    filled.breakoutRoomStatus = KRCBreakoutRoomStatus{"bo-1", 2, 1, 0, 1, 0, 1};
    // The text is taken before the copy is made and changed. If the copy shared its parts with the
    // original, the writes below would change the original's dump and the comparison would fail.
    const std::string filledDump = Dump(filled);

    KRCParticipant copy = filled;
    copy.nameTag->name = "Other";
    copy.activeLanguage->language = 4;
    copy.breakoutRoomStatus->breakoutID = "bo-2";
    EXPECT_EQ(Dump(filled), filledDump);
    EXPECT_EQ(filled.nameTag->name.str(), "Name");

    // Assigning a record without the parts takes them away; assigning one with them brings them back.
    copy = empty;
    EXPECT_FALSE(copy.nameTag.has_value());
    // The copy held language 4 before the assignment; it must read the default again and not the
    // old value.
    EXPECT_EQ(copy.activeLanguage->language, -1);
    EXPECT_EQ(copy.breakoutRoomStatus->userStatus, 0xFFFFFFFFu);
    EXPECT_EQ(Dump(copy), Dump(empty));
    copy = filled;
    EXPECT_EQ(Dump(copy), filledDump);

    // A part written while absent stays absent and keeps what was written, in the record and its copies.
    KRCParticipant written;
    // Get gives write access without making the part present. Presence alone decides whether the
    // dump writes it, so the record still dumps like an empty one although it holds an id.
    written.breakoutRoomStatus.Get().breakoutID = "bo-3";
    EXPECT_FALSE(written.breakoutRoomStatus.has_value());
    EXPECT_EQ(written.breakoutRoomStatus->userStatus, 0xFFFFFFFFu);
    const KRCParticipant writtenCopy = written;
    EXPECT_EQ(writtenCopy.breakoutRoomStatus->breakoutID.str(), "bo-3");
    EXPECT_EQ(Dump(written), Dump(empty));

    // The moved record must carry the parts along. The source is not read afterwards, so nothing
    // is asserted about what it holds.
    KRCParticipant moved = std::move(copy);
    EXPECT_EQ(Dump(moved), filledDump);
}

} // namespace meeting_records_test
