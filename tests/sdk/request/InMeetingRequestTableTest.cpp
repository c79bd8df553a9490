// Invitation, integration-meeting, assistant-recording, meeting-control, Veritor, meeting-assets,
// confirmation and vanity-URL requests, read back from the bytes the room link receives: every
// field sent, by field number, with the log line each writes and the texts it must not write.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "RecordingRequestSink.h"
#include "Request/KRCRequestInvite.h"
#include "Request/KRCRequestMeetingControl.h"
#include "Request/KRCRequestMeetingReminder.h"
#include "Request/KRCRequestMeetingV2.h"
#include "RequestTable.h"

namespace in_meeting_request_table_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;
using requesttest::Case;

namespace {
class InMeetingRequests : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldLevel = logging::GetMinLogLevel();
        logging::SetMinLogLevel(1);
        invite.SetRequestSink(&sink);
        meeting.SetRequestSink(&sink);
        control.SetRequestSink(&sink);
        reminder.SetRequestSink(&sink);
    }
    void TearDown() override { logging::SetMinLogLevel(m_oldLevel); }

    void Run(const std::vector<Case> &cases, const std::vector<std::string> &neverLogged) {
        requesttest::RunRequestCases(sink, cases, neverLogged);
    }

    requesttest::RecordingRequestSink sink;
    KRCRequestInvite invite;
    KRCRequestMeetingV2 meeting;
    KRCRequestMeetingControl control;
    KRCRequestMeetingReminder reminder;
    int m_oldLevel = 0;
};

KRCH323RoomDeviceItem Room(const char *name, int type, int encrypt) {
    KRCH323RoomDeviceItem room;
    room.name = name;
    room.e164num = Pmx::CStringT<char>("+4930123");
    room.deviceType = static_cast<KRCH323RoomDeviceType>(type);
    room.encryptType = static_cast<KRCH323RoomDeviceEncryptType>(encrypt);
    room.showOnHomeScreen = 1;
    return room;
}

} // namespace

TEST_F(InMeetingRequests, InvitationsFieldByField) {
    const std::vector<Case> cases = {
        {"room system without ip", [&] { return invite.InviteLegacyRoomSystems({Room("Board", 1, 2)}); }, 0, 28,
         "15:{1:'Board' 2:{1:'Board' 3:'+4930123' 4:1 5:2 6:0 7:1}}",
         "making request - inviteLegacyRoomSystems, room Count = 1"},
        {"device type out of range leaves the type out",
         [&] {
             return invite.InviteLegacyRoomSystems({Room("A", 7, 0), Room("B", 3, 9)});
         },
         0, 28, "15:{1:'A' 1:'B' 2:{1:'A' 3:'+4930123' 5:0 6:0 7:1} 2:{1:'B' 3:'+4930123' 4:3 6:0 7:1}}",
         "unknown H323_ROOM_DEVICE_TYPE: 7"},
        {"no rooms", [&] { return invite.InviteLegacyRoomSystems({}); }, 0, 28, "15:''", ""},
        {"invitation e-mail with empty texts", [&] { return invite.SendMeetingInviteEmail("", ""); }, 0, 100,
         "58:{1:0 3:''}", "making request - sendMeetingInviteEmail"},
        {"invitation e-mail", [&] { return invite.SendMeetingInviteEmail("guest@example.com", "m-1"); }, 0, 100,
         "58:{1:0 2:'guest@example.com' 3:{1:'m-1'}}", ""},
        {"no attendees", [&] { return invite.InviteAttendees({}); }, 1, 22, "20:''",
         "making request - inviteAttendees, 0 attendees"},
        {"attendees keep order and empties",
         [&] {
             return invite.InviteAttendees({"u1", "", "u2"});
         },
         1, 22, "20:{1:'u1' 1:'' 1:'u2'}", ""},
        {"dial by address",
         [&] { return invite.InviteLegacyRoomSystemWithIpOrE164Number("10.0.0.9", KRCRoomSystemProtocolTypeH323, 0); },
         1, 30, "27:{1:{1:'10.0.0.9' 2:1}}",
         "making request - invite legacy room system, ipOrE164Number = *****, protocolType = H.323"},
        {"cancel a dialled call with unknown protocol",
         [&] { return invite.InviteLegacyRoomSystemWithIpOrE164Number("10.0.0.9", KRCRoomSystemProtocolType(0), 1); },
         1, 30, "27:{1:{1:'10.0.0.9'} 2:1}", "unknow room system protocol type 0"},
    };
    Run(cases, {"Board", "+4930123", "guest@example.com", "10.0.0.9"});
}

TEST_F(InMeetingRequests, IntegrationMeetingsAndAssistantRecording) {
    KRCMeetingItem plain;
    plain.meetingNumber = "55";
    KRCMeetingItem teams = plain;
    KRCThirdPartyMeeting third;
    third.serviceProvider = KRCThirdPartyMeetingServiceProvider(4);
    teams.thirdPartyMeeting = third;
    const auto P = [](int v) { return KRCThirdPartyMeetingServiceProvider(v); };
    const std::vector<Case> cases = {
        {"leave", [&] { return meeting.LeaveIntegrationMeeting(P(4)); }, 0, 90, "48:{1:4 2:1}",
         "making request - leave integration meeting"},
        {"rejoin", [&] { return meeting.RejoinIntegrationMeeting(P(6)); }, 0, 90, "48:{1:6 2:2}", ""},
        {"unmute audio", [&] { return meeting.MuteIntegrationAudio(P(4), 0); }, 0, 90, "48:{1:4 2:4}",
         "making request - unmute integration meeting audio"},
        {"stop video", [&] { return meeting.StopIntegrationVideo(P(4), 1); }, 0, 90, "48:{1:4 2:5}",
         "making request - stop integration meeting video"},
        {"start content share", [&] { return meeting.StopIntegrationContentShare(P(4), 0); }, 0, 90, "48:{1:4 2:8}",
         "making request - start integration meeting content share"},
        {"start without third-party meeting", [&] { return meeting.StartIntegrationMeeting(plain); }, 0, 90,
         "48:{1:0 2:0 3:{1:'55' 8:0 9:0 27:0}}", "making request - start integration meeting, meeting item = "},
        {"start a teams meeting", [&] { return meeting.StartIntegrationMeeting(teams); }, 0, 90,
         "48:{1:4 2:0 3:{1:'55' 8:0 9:0 15:{1:4} 27:0}}", ""},
        {"join by id, empty passcode", [&] { return meeting.JoinIntegrationMeeting(P(1), "123456", ""); }, 0, 90,
         "48:{1:1 2:7 4:'123456' 5:''}", "meeting id = ...456, password = "},
        {"join by id with passcode", [&] { return meeting.JoinIntegrationMeeting(P(1), "123456", "pa55word"); }, 0, 90,
         "48:{1:1 2:7 4:'123456' 5:'pa55word'}", ", password =  length:8"},
        {"layout", [&] { return meeting.ChangeIntegrationLayout(P(3), 2); }, 0, 90, "48:{1:3 2:10 6:2}",
         "making request - integration meeting view layout 2"},
        {"hide recording QR code", [&] { return meeting.ShowVRTRecordQRCode(0); }, 0, 150, "87:{1:0 2:0}",
         "making request - isShow = false"},
        {"cancel a user's confirmation", [&] { return meeting.CancelWaitingConfirmVRTRecord("jid@x"); }, 0, 150,
         "87:{1:1 3:'jid@x'}", "making request - userJID = *****"},
        {"record for a contact", [&] { return meeting.VRTRecordWithContact("jid@x", "Ann Lee"); }, 0, 150,
         "87:{1:2 3:'jid@x' 4:'Ann Lee'}", ""},
        {"record for a paired client", [&] { return meeting.VRTRecordWithKMC("jid@x", "Ann Lee", 77); }, 0, 150,
         "87:{1:3 3:'jid@x' 4:'Ann Lee' 5:{4:77}}", ", socketID = 77"},
        {"unsupported recording event",
         [&] {
             KRCVRTRecordReq r;
             r.event = KRCVRTRecordEventConfirmed;
             return meeting.RequestVRTRecord(r);
         },
         0, 150, "87:''", "unsupport option = Confirmed"},
    };
    Run(cases, {"pa55word", "jid@x", "Ann Lee", "123456"});
}

TEST_F(InMeetingRequests, MeetingControlFieldByField) {
    const std::vector<Case> cases = {
        {"lock 2", [&] { return control.LockMeeting(2); }, 1, 5, "7:{1:1}", "making request - lockMeeting, lock = 2"},
        {"hide banner", [&] { return control.ShowTopBanner(0); }, 1, 65, "51:{1:0}",
         "making request - hide top banner."},
        {"list apps", [&] { return control.ListSignalingApps(); }, 1, 98, "76:{1:0}", "list signaling apps"},
        {"permission link with empty id",
         [&] {
             const Pmx::CStringT<char> empty;
             return control.GetSignalingAppPermissionLink(&empty);
         },
         1, 98, "76:{1:2 2:''}", ""},
        {"archiving failure seen", [&] { return control.ConfirmArchivingFail(); }, 1, 106, "91:{1:1}", ""},
        {"stop focus mode", [&] { return control.StartFocusMode(0); }, 1, 112, "85:{1:0}", "stop focus mode"},
        {"share pronouns", [&] { return control.ShareMyPronouns(1); }, 1, 117, "92:{1:1}", "share my pronouns"},
        {"hi-fi music", [&] { return control.EnableHiFiMusicMode(1); }, 1, 125, "99:{1:1}", "enable hifi music mode"},
        {"summary alert shown disclaimer",
         [&] { return control.SendSmartSummaryAlertAction(KRCPrivacyAlertActionShowDisclaimer); }, 1, 139,
         "108:{1:0 2:3}", "send smart summary action : ShowDisclaimer"},
        {"summary alert out of range", [&] { return control.SendSmartSummaryAlertAction(KRCPrivacyAlertAction(9)); }, 1,
         139, "108:{1:0}", "unknownPrivacyAlertAction(9)"},
        {"stop summary", [&] { return control.StartMeetingSummary(0); }, 1, 139, "108:{1:1 3:0}",
         "Stop meeting summary"},
        {"start query", [&] { return control.StartMeetingQuery(1); }, 1, 151, "115:{1:0 2:1}", "Start meeting query"},
        {"query privilege", [&] { return control.ChangeMeetingQueryPrivilegeSetting(7); }, 1, 151, "115:{1:1 3:7}",
         "privilegeSettingID = 7"},
        {"unknown query action",
         [&] {
             KRCMeetingQueryREQ q;
             q.action = 4;
             return control.RequestMeetingQuery(q);
         },
         1, 151, "115:''", "unknown action = 4"},
        {"summary e-mail",
         [&] {
             return control.SetNotificationEmail("ops@example.com", "m-9", "987654321",
                                                 KRCNotificationEmailTypeMeetingSummary);
         },
         1, 150, "73:{1:'m-9' 2:'987654321' 3:'ops@example.com' 4:1}",
         "set email ***** to receive notification of MeetingSummary for meeting ID m-9, meeting number ...54321"},
        {"recording e-mail without number",
         [&] { return control.SetNotificationEmail("ops@example.com", "m-9", "", KRCNotificationEmailTypeRecording); },
         1, 150, "73:{1:'m-9' 3:'ops@example.com'}", "send email for unknown notification type, type = 0"},
    };
    Run(cases, {"ops@example.com"});
}

TEST_F(InMeetingRequests, VeritorAndMeetingAssets) {
    const std::vector<Case> cases = {
        {"turn on", [&] { return control.TurnOnVeritor(0x60, "me@example.com"); }, 1, 167,
         "127:{1:2 2:96 4:2 6:'me@example.com'}", "VRTOption =  +SmartSummary +Query, email = *****"},
        {"turn off deleting assets", [&] { return control.TurnOffVeritor(0x100, 1); }, 1, 167,
         "127:{1:2 2:256 3:1 4:1}", "deleteAssets = true"},
        {"ask host", [&] { return control.AskHostToSwitchVeritor(0, 3); }, 1, 167, "127:{1:3 2:0 4:3}",
         "AskHostToSwitchVeritor, VRTOption = None"},
        {"respond to switch", [&] { return control.RespondToSwitchVeritor(0x20, 2, 0, "", 0); }, 1, 167,
         "127:{1:4 2:32 3:0 4:2 5:0 6:''}", "RespondToSwitchOnVeritor"},
        {"confirm when joining", [&] { return control.ConfirmVeritorStatusWhenJoin(0x20, 1); }, 1, 167,
         "127:{1:5 2:32 5:1}", ""},
        {"enable", [&] { return control.EnableVeritor(0x40); }, 1, 167, "127:{1:6 2:64}", ""},
        {"respond to enable", [&] { return control.RespondToEnableVeritor(0x40, 1); }, 1, 167, "127:{1:6 2:64 5:1}",
         ""},
        {"dismiss reminder", [&] { return control.DismissVeritorReminder(); }, 1, 167, "127:{1:7 5:0}", ""},
        {"do not remind", [&] { return control.NotRemindVeritor(1); }, 1, 167, "127:{1:8 5:1}", ""},
        {"unsupported action",
         [&] {
             KRCVeritorReq r;
             r.action = KRCVeritorActionInfo;
             return control.RequestVeritor(r);
         },
         1, 167, "127:''", "unsupport action = Info"},
        {"show assets QR code", [&] { return control.AskKRToShowAssetsQRCode(1, 0, 0); }, 1, 182,
         "138:{1:0 2:1 6:0 9:0}", "isShow = true, featureOptions = None, isEndMeeting = false"},
        {"cancel a user's claim", [&] { return control.CancelWaitingUserClaim("jid@y"); }, 1, 182,
         "138:{1:1 3:'jid@y'}", ""},
        {"change whiteboard owner", [&] { return control.ChangeWhiteboardOwner("wb-1"); }, 1, 182,
         "138:{1:3 10:'wb-1'}", "whiteboardID = *****"},
        {"claim for a paired client",
         [&] { return control.ChoosePairedKMCToClaimAssets("jid@y", "Bo Chen", 42, 5, "wb-1"); }, 1, 182,
         "138:{1:2 3:'jid@y' 4:'Bo Chen' 5:1 6:5 7:{4:42} 10:'wb-1'}", "featureOptions =  +Summary +Whiteboard"},
        {"claim for a contact", [&] { return control.ChooseContactToClaimAssets("jid@y", "Bo Chen", 2, ""); }, 1, 182,
         "138:{1:2 3:'jid@y' 4:'Bo Chen' 5:0 6:2 10:''}", ""},
        {"legacy whiteboard", [&] { return control.ClaimLegacyWhiteboard("jid@y", "Bo Chen", 1); }, 1, 182,
         "138:{1:4 3:'jid@y' 4:'Bo Chen' 8:1}", "isAgree = true"},
        {"refresh QR code", [&] { return control.RefreshAssetsQRCode(); }, 1, 182, "138:{1:5}", ""},
        {"unsupported assets event",
         [&] {
             KRCClaimAndSaveAssetsReq r;
             r.event = KRCClaimAndSaveAssetsEventWaitingConfirm;
             return control.RequestClaimAndSaveAssets(r);
         },
         1, 182, "138:''", "unsupport option = "},
    };
    Run(cases, {"me@example.com", "jid@y", "Bo Chen", "wb-1"});
}

// An answered call goes back as the room announced it, every text present also when empty, but without the caller's
// picture and the expiry time; the keys that start or join a meeting may be empty and still go out.
TEST_F(InMeetingRequests, AnswersAndStartsWithTheirEmptyFields) {
    KRCIncomingCall call;
    call.callerJid = "caller@x";
    call.calleeJid = "room@x";
    call.password = "secret";
    call.callerAvatarUrl = "http://avatar.example/c.png";
    call.meetingOptions = 3;
    call.meetingNumber = 123456789;
    call.expireTime = 99;
    const std::vector<Case> cases = {
        {"accept a call", [&] { return meeting.AnswerInstantCall(call, 0); }, 0, 22,
         "12:{1:{1:'caller@x' 2:'room@x' 3:'' 4:'secret' 5:3 6:123456789 7:''} 2:0}",
         "making request - answerInstantCall from *****, accept"},
        {"event session with an empty key", [&] { return meeting.JoinKaloEventSessionWithJmak(""); }, 0, 3, "5:''",
         "making request - join kalo event with jmak = *****"},
        {"host key left empty", [&] { return meeting.StartMeetingWithHostKey(""); }, 0, 102, "60:''",
         "host key length = 0"},
        {"test meeting", [&] { return meeting.JoinTestMeeting(); }, 0, 64, "34:''", "making request - joinTestMeeting"},
        {"plain meeting with an instruction state out of range",
         [&] { return meeting.LaunchSharingMeeting(0, 60, "4321", KRCSharingInstructionDisplayState(-1)); }, 0, 26,
         "13:{1:60 2:'4321' 3:0 4:0 5:1}", "making request - launchMeeting, duration = 60 minutes, passcode length = 4"},
    };
    Run(cases, {"caller@x", "secret", "avatar.example", "4321"});
}

// The calls, statistics, join-flow media and QR code of a running meeting: the flags the room always expects true, the
// one statistics choice sent, and the media choices given; phone numbers, names and dial keys never logged.
TEST_F(InMeetingRequests, CallsStatisticsAndJoinFlowMedia) {
    KRCMeetingItem item;
    item.meetingNumber = "555000111";
    const Pmx::CStringT<char> phone("+15550100");
    const Pmx::CStringT<char> name("Ann Lee");
    const int on = 1;
    const int off = 0;
    const std::vector<Case> cases = {
        {"meeting for a PSTN call", [&] { return meeting.StartPSTNCall(30, Pmx::OptionalField<KRCMeetingItem>(item)); },
         0, 2, "4:{2:30 3:3 4:{1:'555000111' 8:0 9:0 27:0}}",
         "making request - startPmiMeetingForPSTNCall, duration = 30 "},
        {"sharing meeting",
         [&] { return meeting.LaunchSharingMeeting(1, 45, "", KRCSharingInstructionDisplayState(5)); }, 0, 26,
         "13:{1:45 3:1 4:0 5:1}",
         "making request - launchSharingMeeting, duration = 45 minutes, passcode length = 0, sharingInstruction =  "},
        {"extend", [&] { return meeting.ExtendMeeting(3); }, 0, 135, "80:{1:1}", "making request - isExtend = true "},
        {"switch the PSTN call", [&] { return meeting.CallOutPSTNUser(nullptr, nullptr, 0, 0, 1, 0); }, 1, 26,
         "23:{3:0 4:0 5:1 6:0 7:1 8:1}", "making request - switch PSTN call to meeting. "},
        {"call out", [&] { return meeting.CallOutPSTNUser(&phone, &name, 0, 1, 0, 1); }, 1, 26,
         "23:{1:'+15550100' 2:'Ann Lee' 3:0 4:1 5:0 6:1 7:1 8:1}",
         "making request - pstnCallOut, phoneNumber = *****, userName = *****, cancelCall = 0, ringingOnKR = 1 "},
        {"DTMF", [&] { return meeting.SendDTMF("#42", 16778240); }, 1, 28, "25:{1:'#42' 2:16778240}",
         "making request - send DTMF key: ***** "},
        {"auto refresh", [&] { return meeting.EnableAutoRefreshStatisticalInfo(1); }, 1, 87, "68:{1:1}",
         "making request - EnableAutoRefreshStatisticalInfo, enabletrue "},
        {"diagnostic refresh", [&] { return meeting.RefreshStatisticalDiagnosticInfo(); }, 1, 87, "68:{2:1}",
         "making request - RefreshStatisticalDiagnosticInfo "},
        {"security code", [&] { return meeting.RequestE2ESecurityCode(); }, 1, 88, "69:''",
         "making request - request e2e security code "},
        {"audio only", [&] { return meeting.UpdateNewJoinFlowMediaStatus(KRCJoinFlowType(2), nullptr, &off); }, 1, 127,
         "100:{1:2 3:0}", "UpdateNewJoinFlowMediaStatus, type = waiting room, none, audioOff "},
        {"unknown flow type", [&] { return meeting.UpdateNewJoinFlowMediaStatus(KRCJoinFlowType(7), &on, nullptr); }, 1,
         127, "100:{2:1}", "UpdateNewJoinFlowMediaStatus, type = , videoOn, none "},
        {"QR code", [&] { return meeting.ShowQRCodeOnKRInMeeting(1); }, 1, 168, "128:{1:1}",
         "making request - show  QR code on KR in meeting "},
    };
    Run(cases, {"+15550100", "Ann Lee", "#42"});

    sink.frames.clear();
    EXPECT_FALSE(meeting.SendDTMF("", 5));
    EXPECT_FALSE(meeting.UpdateNewJoinFlowMediaStatus(KRCJoinFlowTypeUnknown, &on, &on));
    EXPECT_FALSE(meeting.UpdateNewJoinFlowMediaStatus(KRCJoinFlowType(1), nullptr, nullptr));
    EXPECT_TRUE(sink.frames.empty());
}

TEST_F(InMeetingRequests, ConfirmationsAndVanityUrl) {
    const int withAudio = 0;
    const std::vector<Case> cases = {
        {"always show preview", [&] { return reminder.EnableAlwaysShowVideoPreview(1); }, 0, 92, "49:{1:1}",
         "making request - enable always show video preview"},
        {"privacy", [&] { return reminder.ConfirmMeeting(0); }, 1, 75, "60:{1:0 2:0}",
         "making request - confirmMeeting, cancel CN meeting"},
        {"video preview without audio choice", [&] { return reminder.ConfirmMeetingVideoPreview(1, 1, nullptr, 0); }, 1,
         75, "60:{1:1 2:1 3:1 4:0}", "join with video, join none audio, always hide video preview"},
        {"video preview without audio", [&] { return reminder.ConfirmMeetingVideoPreview(1, 0, &withAudio, 1); }, 1, 75,
         "60:{1:1 2:1 3:0 4:1 6:0}", "join without audio"},
        {"disclaimer", [&] { return reminder.ConfirmMeetingDisclaimer(1); }, 1, 75, "60:{1:2 2:1}", ""},
        {"panelist", [&] { return reminder.ConfirmJoinWebinarAsPanelist(0); }, 1, 75, "60:{1:3 2:0}", ""},
        {"external meeting", [&] { return reminder.ConfirmJoinExternalMeeting(1); }, 1, 75, "60:{1:4 2:1}", ""},
        {"customized", [&] { return reminder.ConfirmCustomizedDisclaimer(1, 3); }, 1, 75, "60:{1:5 2:1 5:3}",
         "agree customized meeting disclaimer(3)"},
        {"temporary name", [&] { return reminder.ConfirmTempDisplayName("Guest 7"); }, 1, 75, "60:{1:6 7:'Guest 7'}",
         "temp display name(*****)"},
        {"unknown confirmation",
         [&] {
             KRCMeetingConfirmReq r;
             r.action = 9;
             return reminder.MakeMeetingConfirmRequest(r);
         },
         1, 75, "60:''", "unknown action = 9"},
        {"pick a vanity url", [&] { return reminder.SelectVanityUrl(1, "acme.example"); }, 1, 178,
         "134:{1:1 2:'acme.example'}", "confirm select vanityUrl, vanityUrl length: 12"},
        {"cancel the vanity choice", [&] { return reminder.SelectVanityUrl(0, ""); }, 1, 178, "134:{1:0}", ""},
    };
    Run(cases, {"Guest 7", "acme.example"});
}

// A disagree type travels only with a refusal, and only when the room knows it; consent types without a wire value
// leave the type out, an unknown one with a warning. The password is never logged.
TEST_F(InMeetingRequests, PasswordsAndConsents) {
    const std::vector<Case> cases = {
        {"password", [&] { return reminder.SendMeetingPassword("4711-pw"); }, 1, 15, "14:{1:0 2:'4711-pw'}",
         "making request - provideMeetingPassword, cancel = 0 "},
        {"cancel the password", [&] { return reminder.CancelEnteringMeetingPassword(); }, 1, 15, "14:{1:1}", ""},
        {"stop waiting for the host", [&] { return reminder.CancelWaitingForHost(); }, 1, 16, "15:{1:1}", ""},
        {"recording consent refused", [&] { return reminder.AgreeRecordingConsentReminder(0); }, 1, 64, "50:{1:0}",
         "making request - disagree recording consent reminder "},
        {"agreeing carries no disagree type",
         [&] { return reminder.AgreeConsent(1, KRCConsentTypeVeritor, KRCConsentDisagreeTypeDisableFeatures); }, 1, 97,
         "75:{1:15 2:1}", "making request - agree consent, consentType = Veritor "},
        {"refusing names why",
         [&] {
             return reminder.AgreeConsent(0, KRCConsentTypeBeingLiveStreamed, KRCConsentDisagreeTypeDisableFeatures);
         },
         1, 97, "75:{1:0 2:0 3:2}",
         "making request - disagree consent, consentType = being live streamed, disagreeType = DisableFeatures "},
        {"a refusal that means nothing more still says so",
         [&] { return reminder.AgreeConsent(0, KRCConsentTypeNDI, KRCConsentDisagreeTypeNone); }, 1, 97,
         "75:{1:3 2:0 3:0}", ""},
        {"an unknown disagree type stays out",
         [&] { return reminder.AgreeConsent(0, KRCConsentTypeNDI, KRCConsentDisagreeType(7)); }, 1, 97, "75:{1:3 2:0}",
         "::AgreeConsent] unknown disagreeType = 7 "},
        {"max has no wire value", [&] { return reminder.AgreeConsent(1, KRCConsentTypeMax, {}); }, 1, 97, "75:{2:1}",
         ""},
        {"an unknown consent type stays out", [&] { return reminder.AgreeConsent(1, KRCConsentType(20), {}); }, 1, 97,
         "75:{2:1}", "::AgreeConsent] unknown consentType = unsupport(20) "},
        {"combined consent refused", [&] { return reminder.AgreeCombinedConsent(0, 6); }, 1, 160, "122:{1:6 2:0}",
         "making request - disagree combined disclaimer, type = 6 "},
    };
    Run(cases, {"4711-pw"});
    logging::ScopedLogCapture capture;
    reminder.AgreeConsent(1, KRCConsentTypeUnknown, {});
    reminder.AgreeConsent(1, KRCConsentTypeMax, {});
    EXPECT_FALSE(capture.Contains("unknown consentType")) << "unknown and max are no surprise";
}

// The video-preview setting is the one reminder request whose line is a warning: it is written where the
// information lines of the others are not.
TEST_F(InMeetingRequests, VideoPreviewSettingLineAtWarningLevel) {
    logging::SetMinLogLevel(3);
    logging::ScopedLogCapture capture;
    EXPECT_TRUE(reminder.EnableAlwaysShowVideoPreview(1));
    EXPECT_TRUE(reminder.ConfirmMeeting(1));
    EXPECT_TRUE(reminder.AgreeConsent(0, KRCConsentTypeNDI, KRCConsentDisagreeTypeNone));
    EXPECT_TRUE(reminder.SelectVanityUrl(1, "acme.example"));
    EXPECT_TRUE(capture.Contains("::EnableAlwaysShowVideoPreview] making request - enable always show video preview "));
    EXPECT_FALSE(capture.Contains("confirmMeeting"));
    EXPECT_FALSE(capture.Contains("consent, consentType"));
    EXPECT_FALSE(capture.Contains("select vanityUrl"));
}

TEST_F(InMeetingRequests, NothingReportedSentWhenTheLinkRefuses) {
    sink.refuse = true;
    EXPECT_FALSE(invite.InviteAttendees({"u1"}));
    EXPECT_FALSE(meeting.LeaveIntegrationMeeting(KRCThirdPartyMeetingServiceProvider(4)));
    EXPECT_FALSE(control.LockMeeting(1));
    EXPECT_FALSE(control.RefreshAssetsQRCode());
    EXPECT_FALSE(reminder.ConfirmMeeting(1));
    KRCRequestMeetingControl unbound;
    EXPECT_FALSE(unbound.TurnOnVeritor(0x20, "me@example.com"));
}

} // namespace in_meeting_request_table_test
