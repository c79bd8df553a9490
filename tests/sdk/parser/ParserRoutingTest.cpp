// The parser manager's routing: each wire event of each envelope goes to the handler it has always gone to. An
// envelope of the event with no content is handed to the manager; the first line the handler writes (under its own
// method's name, naming the part it misses) and the manager's result tell which handler took it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Util/KRCNotificationCenter.h"

namespace parser_routing_test {

namespace pb = us::kalo::kalopresence;

// Names which of the six parse methods a test drives. The enumerators take the values 0 to 5 in
// this order, and the tests print that number in failure messages, so "5 event 119" means
// MtNotification event 119. The enum does not iterate itself: an added kind also needs a case in
// RouteOf and UnhandledLine, a place in the kinds array of EventsWithoutHandlerAreDropped, and a
// decision in IsNamed, which treats every kind other than the three Pt ones as a meeting envelope.
enum class Envelope { PtRequest, PtResponse, PtNotification, MtRequest, MtResponse, MtNotification };

// What one parse call showed from outside. The two fields are read together, because neither
// settles the route alone: false with a text is a handler that refused the envelope or the
// manager's own complaint, false with an empty text is an event dropped quietly, and true with an
// empty text is a handler that accepted the envelope and wrote nothing, as PtResponse 58 does.
struct Route {
    // The parse method's return value, unchanged. It starts as false, so a Route that no parse
    // call has filled in reads as not handled.
    bool handled = false;
    std::string firstLine; // the first line after the manager's own "parsing ..." line, without "KRCSDK: "
};

// "KRCSDK: [0x1234::Method] text" as "[Method] text": the object's address differs from run to run.
std::string WithoutAddress(const std::string &line) {
    // For "KRCSDK: [0x1234::Method] text" the bracket is at index 8. Everything before it is the
    // log prefix, which is left out of the result.
    const size_t open = line.find('[');
    // The search for the colons starts at the bracket, so a "::" that stands earlier in the line
    // cannot be taken for the one after the address. In the example the bracket is at 8, the
    // address fills 9 to 14 and the colons are found at 15.
    const size_t colons = line.find("::", open == std::string::npos ? 0 : open);
    // A line that lacks the bracket, or has no "::" after it, is returned whole with its prefix.
    // It then fails the comparison with the expected text and shows up in full in the test output,
    // instead of being cut at a wrong place.
    if (open == std::string::npos || colons == std::string::npos) return line;
    // Joins the single character "[" to what follows the colons. With the bracket at 8 and the
    // colons at 15, substr(8, 1) gives "[" and substr(17) gives "Method] text", so the result is
    // "[Method] text". The + 2 steps over both colons.
    return line.substr(open, 1) + line.substr(colons + 2);
}

// Runs one parse method on an envelope that carries an event number and nothing else. Proto ties
// the message type to the method's parameter, so an envelope cannot be paired with a parse method
// for another type: that would not compile. The template shares its name with the overload below,
// which takes an Envelope first; since Envelope is a scoped enum it does not convert to int, and
// the two calls cannot be confused.
template <typename Proto> Route RouteOf(int event, bool (KRC::KRCParserManager::*parse)(const Proto &)) {
    // A new manager for each call, so nothing that one event stores in the manager can change how
    // the next one is routed, and the rows of the tables can stand in any order.
    KRC::KRCParserManager manager;
    // The room ID is set before the capture opens, so whatever this call might log cannot be taken
    // for the first line of a handler.
    manager.SetRoomID("room-routing");
    Proto envelope;
    // The cast goes to whatever enum type this envelope's own type() returns, which lets one
    // template serve both the room-level and the meeting envelopes. Setting the field marks it as
    // present even when the number is 0: PtResponse 0 reaches ParseCommonCmdRES, whereas an
    // envelope whose type was not set is refused with "eventType is absent". Generated protobuf
    // setters for closed enums may assert that the value is a declared one, so callers should pass
    // declared numbers.
    envelope.set_type(static_cast<decltype(envelope.type())>(event));
    Route route;
    {
        // The capture lives in its own block so that it covers the parse call and nothing else.
        // The lines have to be read before the block closes, as they belong to this object; the
        // Cleanup call below comes after it and adds nothing to them.
        logging::ScopedLogCapture log;
        // The parentheses around manager.*parse are required, because a function call binds
        // tighter than the .* operator. The result is kept before the log is looked at, so it is
        // recorded even when no line was written.
        route.handled = (manager.*parse)(envelope);
        // Walks the lines in the order they were logged and stops at the first one that is not the
        // manager's announcement. Later lines are ignored, so a handler may log more without
        // affecting the result.
        for (const auto &line : log.Lines()) {
            // The address has to go before the comparison, since the expected texts in the tables
            // are fixed strings while the manager is a new object on each call.
            const std::string text = WithoutAddress(line.text);
            // Two conditions keep the filter narrow. "Proto] parsing " matches the announcement of
            // a parse method whose name ends in Proto, but not
            // "[ParseAudioTroubleShootingNotification] parsing InMeetingAduioTroubleShootingNOT ",
            // which is the handler line expected for MtNotification 50. The test for " error: "
            // keeps a complaint such as "[ParsePTRequestProto] parsing pt request error: eventType
            // is absent", which would otherwise be skipped as an announcement.
            if (text.find("Proto] parsing ") != std::string::npos && text.find(" error: ") == std::string::npos)
                continue; // the manager's own line naming the event
            // Reached at most once per call because of the break that follows. If every line was
            // skipped, or none was logged, firstLine keeps its initial empty value, and that is
            // what the tables expect for a silent event.
            route.firstLine = text;
            break;
        }
    }
    // The notification centre is a shared instance and not part of the local manager, so it
    // outlives this call while the manager does not. Cleanup is called after each parse, while the
    // manager still exists, to keep one event's run apart from the next.
    KRC::KRCNotificationCenterManager::SharedInstance()->Cleanup();
    return route;
}

// Maps the run-time kind to a compile-time pair of message type and parse method. The tables can
// hold only values, not types, so this switch is where the two meet, and a wrong pairing of kind
// and method here would make a whole group of rows fail at once.
Route RouteOf(Envelope kind, int event) {
    using M = KRC::KRCParserManager;
    // There is no default case on purpose of the switch being complete: with all six kinds listed,
    // compilers that check switches over enums can point out a kind that was added to Envelope but
    // not here.
    switch (kind) {
    case Envelope::PtRequest:
        // The explicit template argument selects the template above, so this is not a recursive
        // call. It also fixes the exact parameter type that the member pointer must have.
        return RouteOf<pb::PTRequestProto>(event, &M::ParsePTRequestProto);
    case Envelope::PtResponse:
        return RouteOf<pb::PTResponseProto>(event, &M::ParsePTResponseProto);
    case Envelope::PtNotification:
        return RouteOf<pb::PTNotificationProto>(event, &M::ParsePTNotificationProto);
    case Envelope::MtRequest:
        // The meeting messages are called Meeting...Proto while the methods that take them are
        // called ParseMT...Proto. The method name is the one that shows up in the log, so the
        // expected texts use "ParseMTRequestProto" and not the name of the message.
        return RouteOf<pb::MeetingRequestProto>(event, &M::ParseMTRequestProto);
    case Envelope::MtResponse:
        return RouteOf<pb::MeetingResponseProto>(event, &M::ParseMTResponseProto);
    case Envelope::MtNotification:
        return RouteOf<pb::MeetingNotificationProto>(event, &M::ParseMTNotificationProto);
    }
    // Reached only for a value that is none of the enumerators. It yields false with an empty
    // line, the same as a silently dropped event.
    return {};
}

// The line the manager writes for an event it has no handler for.
std::string UnhandledLine(Envelope kind, int event) {
    // The name comes from the same kind of lookup by number that the product code offers, so the
    // expected text follows the enum's names without a second list here. The text is copied into a
    // std::string within this statement, before the temporary that c_str() points into is
    // destroyed.
    const std::string pt = KRC::KRCParser::StringFromPTEvent(event).c_str();
    // Both names are looked up whatever the kind is, and one of them goes unused. The two enums
    // number their events separately, so the same number usually stands for different events: the
    // meeting name is used for the Mt kinds and the room-level name for the Pt kinds.
    const std::string mt = KRC::KRCParser::StringFromMeetingEvent(event).c_str();
    // The text has to match the manager's line to the character, after WithoutAddress has dropped
    // the prefix and address. Unlike most handler lines in the table, these end directly after the
    // event name, with no trailing blank. PtRequest 27, for example, has no row in kRouted, so its
    // expected line is "[ParsePTRequestProto] unhandled PT request event = " followed by the name
    // of event 27.
    switch (kind) {
    case Envelope::PtRequest:
        return "[ParsePTRequestProto] unhandled PT request event = " + pt;
    case Envelope::PtResponse:
        return "[ParsePTResponseProto] unhandled PT response event = " + pt;
    case Envelope::PtNotification:
        return "[ParsePTNotificationProto] unhandled PT notification event = " + pt;
    case Envelope::MtRequest:
        return "[ParseMTRequestProto] unhandled meeting request event = " + mt;
    case Envelope::MtResponse:
        return "[ParseMTResponseProto] unhandled meeting response event = " + mt;
    case Envelope::MtNotification:
        // The one kind whose text says "unexpected" where the other five say "unhandled". Bringing
        // the wording into line here alone would make every logged meeting notification without a
        // handler fail.
        return "[ParseMTNotificationProto] unexpected meeting notification event = " + mt;
    }
    // An empty text for a value outside the enum. No real unhandled line is empty, so such a value
    // could not match one by accident.
    return {};
}

// Both routing and its absence are judged by log lines, so every test here depends on those lines
// getting through the log filter. The fixture opens the filter for the length of one test and then
// puts back what it found, since the level is global to the process and other tests run in the
// same binary would otherwise inherit it.
class ParserRouting : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object and calls SetUp before each test body, so the level
    // is saved afresh each time.
    void SetUp() override {
        // The old level must be read before the next statement overwrites it. In the other order
        // the value saved would be 0, and TearDown would leave the log at 0 for whatever runs
        // next.
        m_level = logging::GetMinLogLevel();
        // With a higher minimum, lines below it could be filtered out before they are captured.
        // RouteOf would then return an empty firstLine, which looks the same as an event that was
        // dropped silently.
        logging::SetMinLogLevel(0);
    }
    // GoogleTest calls this after the body even when expectations in it have failed, so a failing
    // route does not leave the changed level behind.
    void TearDown() override { logging::SetMinLogLevel(m_level); }
    // The level found by SetUp. The initial 0 is overwritten before a test body runs and serves
    // only to keep the member from being uninitialised.
    int m_level = 0;
};

// Every event a handler took, by envelope and wire number, with the manager's result and the handler's first line.
const struct {
    // The kind and the event number together identify a row. The same number may occur once under
    // each kind and lead to different handlers: 30 is ParseMirrorSelfVideoReq under PtRequest,
    // ParseMirrorSelfVideoRES under PtResponse and ParseRoomSystemCallingStatusNotification under
    // MtNotification. A row also takes its event out of the second test, which skips whatever it
    // finds here.
    Envelope kind;
    // The number as it stands on the wire, written as a plain int and not as an enumerator. A
    // renamed event therefore does not disturb the table, while an event that is given another
    // number makes its row fail.
    int event;
    // False in nearly every row, because the handlers refuse an envelope that lacks their part.
    // The true rows are the ones whose handler accepts an empty envelope: PtResponse 58,
    // PtNotification 16, which announces that IM is reconnecting, and MtNotification 119, which
    // reports a count of 0.
    bool handled;
    // Compared character for character, trailing blank included. Most texts end in a blank, but
    // PtResponse 1 and MtNotification 9 and 58 do not, so a blank must not be added or trimmed for
    // the sake of uniformity. The method in brackets is the one that wrote the line, which need
    // not be the handler itself: MtNotification 59 and 80 both show "[PostSetting]" and are told
    // apart by the words after it. Rows that share a handler, such as PtResponse 0 and 4, expect
    // the same text.
    const char *line;
} kRouted[] = {
    {Envelope::PtRequest, 6, false, "[ParseSetDeviceReq] set_media is absent "},
    {Envelope::PtRequest, 30, false, "[ParseMirrorSelfVideoReq] mirror_my_video is absent "},
    {Envelope::PtRequest, 99, false, "[ParseOperatePairedDeviceReq] phone_krc is absent "},
    {Envelope::PtRequest, 116, false, "[ParseKMCChangeWBOwnerReq] kmc_claim_assets_ownership is absent "},
    {Envelope::PtRequest, 125, false, "[ParseCompanionKRCameraEnableReq] companion_kr_enable_camera is absent "},
    {Envelope::PtResponse, 0, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 1, false, "[ParseInitConnectRES] initConnect is absent"},
    {Envelope::PtResponse, 2, false, "[ParseStartPMIRES] common_res is absent "},
    {Envelope::PtResponse, 3, false, "[ParseStartMeetingRES] common_res is absent "},
    {Envelope::PtResponse, 4, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 5, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 6, false, "[ParseSetDeviceRES] commonResponse is absent "},
    {Envelope::PtResponse, 7, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 8, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 10, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 21, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 22, false, "[ParseAnswerInComingCallRES] common_res is absent "},
    {Envelope::PtResponse, 23, false, "[ParseTestSpeakerRES] testDevice is absent "},
    {Envelope::PtResponse, 26, false, "[ParseStartLocalPresentationRES] commonResponse is absent "},
    {Envelope::PtResponse, 27, false, "[ParseCommonCmdRES] unexpected PT event = PtAutoAnswerCall "},
    {Envelope::PtResponse, 28, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 30, false, "[ParseMirrorSelfVideoRES] commonResponse is absent "},
    {Envelope::PtResponse, 32, false, "[ParseUploadKaloLogsRES] common_res is absent "},
    {Envelope::PtResponse, 33, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 34, false, "[ParseCalibrateScreenSequenceRES] adjust_screen is absent "},
    {Envelope::PtResponse, 36, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 43, false, "[ParseSIPCallRES] sip_call_res is absent "},
    {Envelope::PtResponse, 52, false, "[ParseUpcomingMeetingAlertRES] common_res is absent "},
    {Envelope::PtResponse, 53, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 54, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 55, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 56, false, "[ParseCommonCmdRES] unexpected PT event = PtCameraIntelligentVavu "},
    {Envelope::PtResponse, 57, false, "[ParseCommonCmdRES] unexpected PT event = PtHdmiCec "},
    {Envelope::PtResponse, 58, true, ""},
    {Envelope::PtResponse, 63, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 64, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 74, false, "[ParseUpgradeDeviceRomRES] common_res is absent "},
    {Envelope::PtResponse, 90, false, "[ParseIntegrationMeetingRES] common_res is absent "},
    {Envelope::PtResponse, 98, false, "[ParseBYODModeRES] common_res is absent "},
    {Envelope::PtResponse, 100, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 102, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 105, false, "[ParseSIPVoicemailMediaPlayRES] common_res is absent "},
    {Envelope::PtResponse, 107, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtResponse, 121, false, "[ParseCommonCmdRES] commonResponse is absent "},
    {Envelope::PtNotification, 2, false, "[ParseStartPmiNotification] startPmi is absent "},
    {Envelope::PtNotification, 5, false, "[ParseListMeetingNotification] listMeeting is absent "},
    {Envelope::PtNotification, 9, false, "[ParseMeetingEndedInfoNotification] meetingEndInfoNot is absent "},
    {Envelope::PtNotification, 10, false, "[ParseCallStatusNotification] meetingStatus is absent "},
    {Envelope::PtNotification, 12, false, "[ParseOtherDeviceLoginNotification] otherDeviceLoginNOT is absent "},
    {Envelope::PtNotification, 14, false, "[ParseAvailableRoomTimeNotification] available_room is absent "},
    {Envelope::PtNotification, 15, false, "[ParseImConnectingResultNotification] im_connecting_result is absent "},
    {Envelope::PtNotification, 16, true,
     "[ParseImReconnectingNotification] received notification that IM is reconnecting "},
    {Envelope::PtNotification, 17, false, "[ParseImMyPresenceNotification] my_presence_notification is absent "},
    {Envelope::PtNotification, 18, false, "[ParseIMContactUpdateNotification] contact_update is absent "},
    {Envelope::PtNotification, 20, false, "[ParseImContactListNotification] contact_list_notification is absent "},
    {Envelope::PtNotification, 22, false, "[ParseIncomingCallNotification] incoming_call is absent "},
    {Envelope::PtNotification, 23, false, "[ParseSpeakerTestingNotification] testSpeaker is absent "},
    {Envelope::PtNotification, 24, false, "[ParseMicrophoneTestingNotification] testMicrophone is absent "},
    {Envelope::PtNotification, 25, false, "[ParseScreenSaverNotification] screenSaver is absent "},
    {Envelope::PtNotification, 26, false,
     "[ParseStartLocalPresentMeetingNotification] start_local_present_meeting is absent "},
    {Envelope::PtNotification, 28, false, "[ParseLegacyRoomListNotification] h323_notify is absent "},
    {Envelope::PtNotification, 29, false, "[ParseKaloPresenceErrorReport] errorReport is absent "},
    {Envelope::PtNotification, 31, false, "[ParseGenericSettingsNotification] generic_settings is absent "},
    {Envelope::PtNotification, 32, false, "[ParseSendProblemReportNotification] upload_log_notify is absent "},
    {Envelope::PtNotification, 35, false, "[ParseScreenInfoNotification] screen_infos is absent "},
    {Envelope::PtNotification, 37, false, "[ParseWebinarRoleChangedNotification] webinar_role_info is absent "},
    {Envelope::PtNotification, 38, false, "[ParseTreatedIncomingCallNotification] treated_call is absent "},
    {Envelope::PtNotification, 39, false, "[ParseAudioSystemFailureNotification] audio_issue is absent "},
    {Envelope::PtNotification, 41, false, "[ParsePeripheralStatusChangedNotification] peripheral_status is absent "},
    {Envelope::PtNotification, 42, false, "[ParseGoingToBeInMeetingNotification] going_to_be_in_meeting is absent "},
    {Envelope::PtNotification, 44, false, "[ParseSIPCallStatusChangeNotification] sip_call_status_change is absent "},
    {Envelope::PtNotification, 45, false,
     "[ParseSIPCallServiceStatusNotification] sip_service_status_notfication is absent "},
    {Envelope::PtNotification, 46, false, "[ParseSIPCallIncomingNotification] sip_call_incoming is absent "},
    {Envelope::PtNotification, 47, false, "[ParseSIPCallTerminatedNotification] sip_call_terminated is absent "},
    {Envelope::PtNotification, 48, false, "[ParseSIPCallAudioStatusNotification] sip_call_audio_status is absent "},
    {Envelope::PtNotification, 49, false, "[ParseSIPCallTreatedIncomingNotification] treated_sip_call is absent "},
    {Envelope::PtNotification, 50, false, "[ParseUpdatedWebSettingsNotification] web_settings_updated is absent "},
    {Envelope::PtNotification, 51, false,
     "[ParseUpdatedOperationTimeStatusNotification] operation_time_status_updated is absent "},
    {Envelope::PtNotification, 53, false, "[ParseUpdatedCameraPresetNotification] camera_preset_updated is absent "},
    {Envelope::PtNotification, 54, false,
     "[ParseUpdatedScheduleCalendarEventNotification] schedule_canlendar_event is absent "},
    {Envelope::PtNotification, 55, false,
     "[ParseUpdatedDeleteCalendarEventNotification] delete_canlendar_event is absent "},
    {Envelope::PtNotification, 59, false, "[ParseDynamicContactsBasicInformation] im_contact_base_info is absent "},
    {Envelope::PtNotification, 60, false, "[ParseDynamicContactList] initiative_im_list is absent "},
    {Envelope::PtNotification, 63, false, "[ParsePassLoginCredentialNotification] pass_login_credential is absent "},
    {Envelope::PtNotification, 65, false, "[ParseAudioCheckupNotification] audio_checkup_status is absent "},
    {Envelope::PtNotification, 66, false,
     "[ParseScreenResolutionStatusNotification] screen_resolution_status is absent "},
    {Envelope::PtNotification, 68, false, "[ParseCOMDeviceListNotification] com_device_list notification is absent "},
    {Envelope::PtNotification, 69, false,
     "[ParseAskToJoinThirdPartyMeetingNotification] ask_to_join_third_party_meeting is absent "},
    {Envelope::PtNotification, 70, false, "[ParseMicrophoneRecordingNotification] test_mic is absent "},
    {Envelope::PtNotification, 71, false,
     "[ParseChangeWindowsPasswordNotification] change_windows_password_result is absent "},
    {Envelope::PtNotification, 72, false, "[ParseRoomProfileUpdateNotification] room_profile_update is absent "},
    {Envelope::PtNotification, 73, false,
     "[ParseUpdateDeviceVolumeNotification] device_volume notification is absent "},
    {Envelope::PtNotification, 74, false,
     "[ParseUpgradeDeviceRomNotification] device_rom_upgrade notification is absent "},
    {Envelope::PtNotification, 75, false,
     "[ParseKaloRoomCapabilityNotification] kr_capability notification is absent "},
    {Envelope::PtNotification, 76, false, "[ParseShutdownOSNotification] shut_down_os is absent! "},
    {Envelope::PtNotification, 78, false,
     "[ParseUltrasoundPlayerCandidateNotification] ultrasound_player_candidate is absent "},
    {Envelope::PtNotification, 79, false,
     "[ParseVirtualBackgroundNotification] virtual_background notification is absent "},
    {Envelope::PtNotification, 80, false,
     "[ParseVirtualAudioDeviceListNotification] virtual_device_list notification is absent "},
    {Envelope::PtNotification, 81, false, "[ParseKRCSDeviceListNotification] krcs_device_list notification is absent "},
    {Envelope::PtNotification, 83, false, "[ParseSIPCallExNotification] sip_call_ex_not is absent "},
    {Envelope::PtNotification, 84, false, "[ParseLocalViewStatusNotification] local_view_status_update is absent "},
    {Envelope::PtNotification, 85, false,
     "[ParseWhiteboardCameraNotification] whiteboard camera notification is absent "},
    {Envelope::PtNotification, 86, false, "[ParseFavoritesListNotification] favorites_list is absent "},
    {Envelope::PtNotification, 87, false, "[ParseDigitalSignageStatusNotification] digital_signage_status is absent "},
    {Envelope::PtNotification, 88, false,
     "[ParseAskToShowDialogOnKRWNotification] ask_to_show_dialog_on_krw is absent "},
    {Envelope::PtNotification, 89, false,
     "[ParseScreenLockStatusNotification] screen lock status notification is absent "},
    {Envelope::PtNotification, 90, false, "[ParseIntegrationNotification] integration meeting notification is absent "},
    {Envelope::PtNotification, 91, false, "[ParseSensorDataNotification] hw_sensor_data is absent "},
    {Envelope::PtNotification, 92, false,
     "[ParseAlwaysShowVideoPreviewNotification] always_show_video_preview notification is absent "},
    {Envelope::PtNotification, 94, false,
     "[ParsePreviewVirtualBackgroundUpdateNotification] virtual background update notification is absent "},
    {Envelope::PtNotification, 95, false,
     "[ParseVoiceCommandSettingsNotification] voice_command_settings_noti is absent "},
    {Envelope::PtNotification, 96, false, "[ParseScreenAlertNotification] screen alert notification is absent "},
    {Envelope::PtNotification, 97, false, "[ParseSilenceRingerNotification] silence_ringer notification is absent "},
    {Envelope::PtNotification, 98, false, "[ParseBYODModeNotification] BYOD mode info update notification is absent "},
    {Envelope::PtNotification, 99, false, "[ParsePhoneKRCNotification] phone krc notification is absent "},
    {Envelope::PtNotification, 100, false, "[ParseSendEmailNotification] send email notification is absent "},
    {Envelope::PtNotification, 101, false, "[ParseWorkspaceManagementNotification] workspace management is absent "},
    {Envelope::PtNotification, 102, false,
     "[ParseStartMeetingWithHostKeyNotification] start_meeting_with_hostkey is absent "},
    {Envelope::PtNotification, 103, false, "[ParseVoiceCommandNotification] voice_command is absent "},
    {Envelope::PtNotification, 104, false, "[ParseSIPVoicemailNotification] pbx_voicemail is absent "},
    {Envelope::PtNotification, 105, false,
     "[ParseSIPVoicemailMediaPlayNotification] pbx_history_media_play is absent "},
    {Envelope::PtNotification, 106, false, "[ParseCloudWhiteboardNotification] cloud_whiteboard is absent "},
    {Envelope::PtNotification, 107, false,
     "[ParseListTransferMeetingNotification] transfer meeting notification is absent "},
    {Envelope::PtNotification, 108, false,
     "[ParseSIPCloudHistoryNotification] pbx cloud history notification is absent "},
    {Envelope::PtNotification, 109, false, "[ParseHardwareStatusNotification] hardware status is absent "},
    {Envelope::PtNotification, 110, false, "[ParseKRCSCommandNotification] has_krcs_command notification is absent "},
    {Envelope::PtNotification, 112, false, "[ParseNDIUsageSettingsNotification] ndi_usage_settings is absent "},
    {Envelope::PtNotification, 113, false, "[ParseSharingKeyUpdateNotification] sharing_key is absent! "},
    {Envelope::PtNotification, 114, false, "[ParseKMCConnectionsUpdateNotification] kmc_connection is absent! "},
    {Envelope::PtNotification, 117, false,
     "[ParseOpenKMCCloudWhiteBoardNotification] open_kmc_cloud_whiteboard is absent! "},
    {Envelope::PtNotification, 119, false, "[ParseThirdPartyKRCNotification] third party krc notification is absent "},
    {Envelope::PtNotification, 120, false,
     "[ParseCloudContactsBaseInfoNotification] cloud_contact_base_info is absent! "},
    {Envelope::PtNotification, 121, false,
     "[ParseDynamicCloudContactsListNotification] dynamic_cloud_contact_list is absent! "},
    {Envelope::PtNotification, 122, false, "[ParseKaloAppsNotification] kalo_apps is absent "},
    {Envelope::PtNotification, 123, false, "[ParseHWIODeviceNotification] hwio_device is absent "},
    {Envelope::PtNotification, 124, false,
     "[ParseCompanionKRDeviceUpdateNotification] companion_kr_device_info is absent! "},
    {Envelope::PtNotification, 126, false, "[ParseCompanionKRPromptNotification] companion_kr_prompt is absent! "},
    {Envelope::PtNotification, 127, false, "[ParseCalibrationNotification] calibration is absent! "},
    {Envelope::PtNotification, 128, false, "[ParseCameraBoundaryNotification] camera boundary is absent! "},
    {Envelope::PtNotification, 129, false,
     "[ParseAdjustUltrasoundVolumeNotification] adjust_ultrasound_volume is absent "},
    {Envelope::PtNotification, 130, false,
     "[ParseLocalNetworkAudioDeviceNotification] local_network_audio_device is absent "},
    {Envelope::PtNotification, 131, false, "[ParseEnforceLogoutNotification] enforce logout notification is absent "},
    {Envelope::PtNotification, 132, false, "[ParseCoverScreenNotification] cover screen notification is absent "},
    {Envelope::PtNotification, 133, false, "[ParseNDIDeviceListNotification] ndi_device_list is absent "},
    {Envelope::PtNotification, 134, false,
     "[ParseWhiteboardSynchronizationNotification] whiteboard_synchronization is absent "},
    {Envelope::PtNotification, 135, false, "[ParseExtendMeetingTimeNotification] extend_meeting_time is absent "},
    {Envelope::PtNotification, 136, false, "[ParseKMCPairKeyNotification] pair_qr_code is absent "},
    {Envelope::PtNotification, 137, false, "[ParseAutoReleaseMeetingNotification] auto_release_alert is absent "},
    {Envelope::PtNotification, 139, false,
     "[ParseCompanionKRCommonNotification] companion_kr_common_notify is absent "},
    {Envelope::PtNotification, 140, false, "[ParseProAVOutputSettingsNotification] proav_output_settings is absent "},
    {Envelope::PtNotification, 141, false, "[ParseNetworkAdapterNotification] network_adapter notification is absent "},
    {Envelope::PtNotification, 143, false, "[ParseRoomOccupancyNotification] room occupancy is absent "},
    {Envelope::PtNotification, 144, false, "[ParseSupportHelpButtonNotification] support_help_button is absent "},
    {Envelope::PtNotification, 145, false, "[ParseNRCEventNotification] nrc_event notification is absent "},
    {Envelope::PtNotification, 146, false,
     "[ParseUpdateRoomPasscodeSuccessNotification] update_room_passcode_success is absent "},
    {Envelope::PtNotification, 147, false, "[ParseMeetingVideoSettingsNotification] meeting_video_settings is absent "},
    {Envelope::PtNotification, 148, false,
     "[ParseCustomizeHomeScreenContactListNotification] customize_home_screen_contact_list is absent! "},
    {Envelope::PtNotification, 150, false, "[ParseVRTRecordNotification] vrt_record is absent "},
    {Envelope::MtRequest, 71, false, "[ParseKRWSharingActionReq] krw_sharing_action is absent "},
    {Envelope::MtRequest, 72, false, "[ParseKRWPinSharingSourceOnScreenReq] krw_pin_share_source_on_screen is absent "},
    {Envelope::MtRequest, 116, false, "[ParseSwitchMultiCameraReq] switch_multi_camera is absent "},
    {Envelope::MtResponse, 0, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 1, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 2, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 3, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 4, false, "[ParseListParticipants] ListMeetingParticipantRES does not present "},
    {Envelope::MtResponse, 5, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 6, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 7, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 9, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 13, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 15, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 16, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 17, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 23, false, "[ParseToggleShareInstructionResponse] commonResponse is absent "},
    {Envelope::MtResponse, 25, false, "[ParseCameraControlResponse] commonResponse is absent "},
    {Envelope::MtResponse, 26, false, "[ParsePSTNCallOutResponse] commonResponse is absent "},
    {Envelope::MtResponse, 27, false, "[ParseConfRecordingResponse] commonResponse is absent "},
    {Envelope::MtResponse, 28, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 29, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 30, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 31, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 32, false, "[ParseVideoThumbInfoResponse] videoThumbInfoResponse is absent "},
    {Envelope::MtResponse, 33, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 34, false, "[ParseClosedCaptionResponse] commonResponse is absent "},
    {Envelope::MtResponse, 35, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 38, false, "[ParseFetchUserInfo] FetchUserInfoRES does not present "},
    {Envelope::MtResponse, 41, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 42, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 43, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 45, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 47, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 48, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 49, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 52, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 54, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 55, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 61, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 63, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 66, false, "[ParseChatMessageResponse] commonResponse is absent "},
    {Envelope::MtResponse, 67, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 68, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 72, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 75, false, "[ParseMeetingNeedConfirmResponse] commonResponse is absent "},
    {Envelope::MtResponse, 82, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 83, false, "[ParseSpeakerSwitchingResponse] commonResponse is absent "},
    {Envelope::MtResponse, 89, false, "[ParseBreakoutSessionResponse] commonResponse is absent "},
    {Envelope::MtResponse, 96, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 102, false,
     "[ParseDynamicWebinarAtteendeeListResponse] dynamicWebinarAttendeeListRES is absent "},
    {Envelope::MtResponse, 108, false, "[ParseListBreakoutRoomParticipants] list_meeting_participant is absent "},
    {Envelope::MtResponse, 138, false, "[ParseNewMeetingChatRES] commonResponse is absent "},
    {Envelope::MtResponse, 139, false, "[ParseMeetingCommonResponseProto] commonResponse is absent "},
    {Envelope::MtResponse, 147, false, "[ParseListBackstageParticipants] list_meeting_participant is absent "},
    {Envelope::MtResponse, 169, false, "[ParseInWebinarBOListParticipantsRes] list_meeting_participant is absent "},
    {Envelope::MtResponse, 171, false,
     "[ParseWebinarBOListRoomUsersMetaInfoRes] webinar_bo_room_participant_list is absent "},
    {Envelope::MtResponse, 172, false,
     "[ParseWebinarBOListRoomUsersDetailInfoRes] webinar_bo_participant_info_list is absent "},
    {Envelope::MtNotification, 0, false, "[ParseUpdateMyAudioNotification] updateMyAudio is absent "},
    {Envelope::MtNotification, 1, false, "[ParseUpdateMyVideoNotification] updateMyVideo is absent "},
    {Envelope::MtNotification, 2, false, "[ParseExitMeetingNotification] exitMeeting is absent "},
    {Envelope::MtNotification, 3, false, "[ParseUpdateWallviewStyleNotification] updateWallviewStyle is absent "},
    {Envelope::MtNotification, 4, false,
     "[ParseListMeetingParticipantNotification] list meeting participant notification is absent "},
    {Envelope::MtNotification, 5, false, "[ParseLockMeetingNotification] lockMeeting is absent "},
    {Envelope::MtNotification, 6, false, "[ParseMuteUserAudioNotification] muteUserAudio is absent "},
    {Envelope::MtNotification, 9, false, "[ParseOnConfReadyNotification] onConfReady is absent"},
    {Envelope::MtNotification, 10, false, "[ParseOnUserChangedNotification] onBatchUserChanged is absent "},
    {Envelope::MtNotification, 11, false, "[ParseOnHostChangedNotification] onHostChanged is absent "},
    {Envelope::MtNotification, 12, false, "[ParseOnActiveAudioNotification] onActiveAudio is absent "},
    {Envelope::MtNotification, 13, false, "[ParseAllowRecordingNotification] allow_recording is absent "},
    {Envelope::MtNotification, 15, false, "[ParseOnMeetingNeedsPasswordNotification] conf_need_pass is absent "},
    {Envelope::MtNotification, 16, false, "[ParseOnWaitForHostNotification] jbh_waiting_host is absent "},
    {Envelope::MtNotification, 18, false, "[ParseVideoPageStatusNotification] page_user_videos is absent "},
    {Envelope::MtNotification, 21, false, "[ParseSharingStatusNotification] sharing_status is absent "},
    {Envelope::MtNotification, 24, false,
     "[ParseAirPlayBlackMagicNotification] airplay_blackmagic_notification is absent "},
    {Envelope::MtNotification, 25, false,
     "[ParseFarEndCameraControlNotification] far end camera control notification is absent "},
    {Envelope::MtNotification, 26, false, "[ParsePSTNCalloutNotification] callout notification is absent "},
    {Envelope::MtNotification, 27, false, "[ParseConfRecordingNotification] conf_recording_status is absent "},
    {Envelope::MtNotification, 30, false,
     "[ParseRoomSystemCallingStatusNotification] room system calling status notification is absent "},
    {Envelope::MtNotification, 31, false, "[ParseMuteUserVideoNotification] muteUserVideo is absent "},
    {Envelope::MtNotification, 34, false, "[ParseClosedCaptionNotification] closed caption notification is absent "},
    {Envelope::MtNotification, 35, false,
     "[ParseVideoRequestUnmuteByhostNotification] video request unmute byhost notification is absent "},
    {Envelope::MtNotification, 36, false, "[ParseMessageEventNotification] message event notification is absent "},
    {Envelope::MtNotification, 37, false,
     "[ParseRemoteCameraControlStatusNotification] remote camera control status notification is absent "},
    {Envelope::MtNotification, 39, false,
     "[ParseScreenStatusUpdateForPinNotification] screen status for pin is absent "},
    {Envelope::MtNotification, 40, false,
     "[ParseSpotlightStatusNotification] spotlight status notification is absent "},
    {Envelope::MtNotification, 42, false, "[ParseMuteOnEntryNotification] mute on entry notification is absent "},
    {Envelope::MtNotification, 43, false, "[ParseClaimHostNotification] claim host notification is absent "},
    {Envelope::MtNotification, 44, false,
     "[ParseShareSettingStatusNotification] meeting_share_setting_status is absent "},
    {Envelope::MtNotification, 46, false,
     "[ParseMeetingShareSourcesNotification] meeting share sources notification is absent "},
    {Envelope::MtNotification, 48, false,
     "[ParseCameraSharingStatusNotification] ParseCameraSharingStatusNotification: camera sharing status notification "
     "is absent "},
    {Envelope::MtNotification, 50, false,
     "[ParseAudioTroubleShootingNotification] parsing InMeetingAduioTroubleShootingNOT "},
    {Envelope::MtNotification, 51, false,
     "[ParseRoomSystemJoinedNotification] room system joined notification is absent "},
    {Envelope::MtNotification, 53, false,
     "[ParseAllowRaiseHandForAttendeeNotification] allow raise hand notification is absent "},
    {Envelope::MtNotification, 58, false, "[ParseInSilentModeNotification] in silent mode notification is absent"},
    {Envelope::MtNotification, 59, false, "[PostSetting] enable waiting room on entry notification is absent "},
    {Envelope::MtNotification, 60, false,
     "[ParseMeetingCameraIntelligentVavuNotification] camera intelligent vavu notification is absent "},
    {Envelope::MtNotification, 61, false,
     "[ParseShowAudioParticipantsNotification] show audio participants notification is absent. "},
    {Envelope::MtNotification, 62, false,
     "[ParseTreatedCameraControlRequestNotification] treated control request notification is absent "},
    {Envelope::MtNotification, 63, false,
     "[ParseAllowAttendeesUnmuteThemselvesNotification] allow attendees unmute themselves notification is absent "},
    {Envelope::MtNotification, 64, false,
     "[ParseRecordingConsentNotification] recording consent notification is absent. "},
    {Envelope::MtNotification, 65, false,
     "[ParseDisplayTopBannerNotification] display top banner notification is absent "},
    {Envelope::MtNotification, 66, false,
     "[ParseMeetingChatMessageNotification] meeting chat message notification is absent. "},
    {Envelope::MtNotification, 67, false,
     "[ParseMeetingChatDisplaySettingsNotification] meeting chat display settings notification is absent "},
    {Envelope::MtNotification, 68, false,
     "[ParseAudioRequestUnmuteByhostNotification] audio request unmute byhost notification is absent "},
    {Envelope::MtNotification, 69, false,
     "[ParseVirtualBackgroundUpdateNotification] virtual background update notification is absent "},
    {Envelope::MtNotification, 70, false, "[ParseOnKRWUserChangeNotification] KRW user change is absent "},
    {Envelope::MtNotification, 71, false,
     "[ParseKRWSharingStatusNotification] KRW sharing status notification is absent "},
    {Envelope::MtNotification, 73, false,
     "[ParseKRWScreenStatusUpdateForPinNotification] KRW screen status for pin is absent "},
    {Envelope::MtNotification, 75, false, "[ParseMeetingNeedConfirmNotification] meeting_need_confirm is absent "},
    {Envelope::MtNotification, 76, false, "[ParseDataCenterRegionNotification] DataCenterRegionMessageNOT is absent "},
    {Envelope::MtNotification, 77, false, "[ParseMeetingChatPrivilegeNotification] meeting_chat_privilege is absent "},
    {Envelope::MtNotification, 78, false,
     "[ParseAllowAttendeesRenameThemselvesNotification] allow_attendees_rename_themselves is absent "},
    {Envelope::MtNotification, 80, false, "[PostSetting] enable admit guest notification is absent "},
    {Envelope::MtNotification, 81, false,
     "[ParseInterpretLanguageUpdateNotification] interpret language update notification is absent "},
    {Envelope::MtNotification, 82, false, "[ParseLiveTranscriptionNotification] live_transcription is absent "},
    {Envelope::MtNotification, 83, false,
     "[ParseSpeakerSwitchingSettingNotification] speaker switching notification is absent "},
    {Envelope::MtNotification, 84, false, "[ParseWhiteboardShareNotification] whiteboard_share is absent "},
    {Envelope::MtNotification, 85, false, "[ParseWebinarInfoNotification] webinarInfoNOT is absent "},
    {Envelope::MtNotification, 87, false,
     "[ParseMeetingStatisticalInfoNotification] statistical info noti is absent! "},
    {Envelope::MtNotification, 88, false,
     "[ParseE2EMeetingSecurityCodeNotification] e2e_enc_meeting_security_code is absent "},
    {Envelope::MtNotification, 89, false, "[ParseBreakoutSessionNotification] breakout_session is absent "},
    {Envelope::MtNotification, 90, false,
     "[ParseShowMoreParticipantsInGalleryNotification] show_more_in_gallery is absent "},
    {Envelope::MtNotification, 91, false,
     "[ParseAllowAttendeesAnnotateNotification] allow_attendees_annotate is absent "},
    {Envelope::MtNotification, 92, false, "[ParseHideProfilePicturesNotification] hide_profile_pictures is absent "},
    {Envelope::MtNotification, 93, false, "[ParseLiveStreamStatusNotification] live_stream_status is absent "},
    {Envelope::MtNotification, 94, false, "[ParseRemoteAdminStatusNotification] remote_admin_status is absent "},
    {Envelope::MtNotification, 95, false,
     "[ParseSetRecordingNotificationEmailNotification] set_notification_email is absent "},
    {Envelope::MtNotification, 96, false,
     "[ParseWebinarPracticeSessionNotification] webinar_practice_session is absent "},
    {Envelope::MtNotification, 97, false, "[ParseConsentNotification] consent is absent "},
    {Envelope::MtNotification, 98, false, "[ParseAppSignalingNotification] app_signaling is absent "},
    {Envelope::MtNotification, 99, false, "[ParseReactionStatisticsNotification] reaction_statistics is absent "},
    {Envelope::MtNotification, 100, false,
     "[ParseWebinarAtteendeeBaseInfoNotification] webinar_attendee_base_info is absent "},
    {Envelope::MtNotification, 101, false,
     "[ParseWebinarUnencryptedInfoNotification] webinar_unencrypted_info is absent "},
    {Envelope::MtNotification, 103, false,
     "[ParseWebinarAttendeeControlNotification] webinar_attendee_control is absent "},
    {Envelope::MtNotification, 104, false,
     "[ParseAllowAttendeeViewPariticipantCountNotification] allow_attendees_view_participant_count is absent "},
    {Envelope::MtNotification, 105, false,
     "[ParseWebinarParticipantCountChangedNotification] webinar_participant_count_changed is absent "},
    {Envelope::MtNotification, 106, false, "[ParseArchivingStatusNotification] archiving_status is absent "},
    {Envelope::MtNotification, 107, false, "[ParseNDIUsageNotification] ndi_usage is absent "},
    {Envelope::MtNotification, 108, false,
     "[ParseListBreakoutRoomParticipantNotification] list_meeting_participant is absent "},
    {Envelope::MtNotification, 109, false,
     "[ParseOnBreakoutRoomUserChangedNotification] on_batch_user_changed is absent "},
    {Envelope::MtNotification, 112, false, "[ParseFocusModeNotification] focus_mdoe is absent "},
    {Envelope::MtNotification, 113, false,
     "[ParseAllowAttendeesStartVideoNotification] allow_attendees_start_video is absent "},
    {Envelope::MtNotification, 115, false,
     "[ParseVirtualBackgroundLoadingNeedConfirmNotification] virtual_background_loading_need_confirm is absent "},
    {Envelope::MtNotification, 117, false, "[ParseShareMyPronounsNotification] confirm_share_my_prononus is absent "},
    {Envelope::MtNotification, 118, false,
     "[ParseAllowAttendeesWhiteboardsNotification] allow_attendees_whiteboards is absent "},
    {Envelope::MtNotification, 119, true,
     "[ParseAllCloudWhiteboardSourcesNotification] Parse all_cloud_whiteboard_sources Done: count = 0 "},
    {Envelope::MtNotification, 120, false,
     "[ParseAllowPlayJoinAndLeaveSoundNotification] play_join_and_leave_sound is absent "},
    {Envelope::MtNotification, 123, false, "[ParseNewLTTCaptionNotification] new_ltt_caption is absent "},
    {Envelope::MtNotification, 124, false, "[ParsePollingNotification] polling is absent "},
    {Envelope::MtNotification, 125, false, "[ParseHiFiMusicModeNotification] hifi_music_mode is absent "},
    {Envelope::MtNotification, 126, false, "[ParseReactionStatusNotification] reaction_status is absent "},
    {Envelope::MtNotification, 127, false, "[ParseNewJoinFlowNotification] new_join_flow is absent "},
    {Envelope::MtNotification, 128, false, "[ParseHDMI60FPSShareNotification] hdmi_60_fps_share is absent "},
    {Envelope::MtNotification, 130, false, "[ParseVideoOrderNotification] video_order is absent "},
    {Envelope::MtNotification, 131, false, "[ParseMeetingChatInfoNotification] meeting_chat_info is absent "},
    {Envelope::MtNotification, 132, false, "[ParseAutoSwitchSpeakerNotification] auto_switch_speaker is absent "},
    {Envelope::MtNotification, 133, false, "[ParseConfDeviceLockStatusNotification] device_lock_status is absent "},
    {Envelope::MtNotification, 134, false, "[ParseKaloPhoneACRStatusNotification] kalo_phone_acr_status is absent "},
    {Envelope::MtNotification, 135, false, "[ParseSessionBrandingNOT] session_branding is absent "},
    {Envelope::MtNotification, 136, false, "[ParseHideFullRoomViewNotification] hide_full_room_view is absent "},
    {Envelope::MtNotification, 137, false, "[ParseMeetingKaloAppsNotification] meeting_kalo_apps is absent "},
    {Envelope::MtNotification, 138, false,
     "[ParseNewMeetingChatNotification] new meeting chat notification is absent. "},
    {Envelope::MtNotification, 139, false, "[ParseSmartSummaryNotification] meeting_summary is absent "},
    {Envelope::MtNotification, 140, false, "[ParseDynamicLayoutOptionNotification] dynamic layout noti is absent! "},
    {Envelope::MtNotification, 141, false, "[ParseIncomingMeetingShareNotification] incoming meeting share is absent "},
    {Envelope::MtNotification, 142, false, "[ParseConfidenceMonitorNotification] confidence monitor noti is absent! "},
    {Envelope::MtNotification, 143, false, "[ParseCompanionKRConsentNotification] companion_kr_consent is absent! "},
    {Envelope::MtNotification, 144, false, "[ParseBandwidthLimitNotification] bandwidth_limit_info is absent "},
    {Envelope::MtNotification, 145, false, "[ParseBackstageNotification] backstage is absent "},
    {Envelope::MtNotification, 146, false, "[ParseChangeAttendeeViewNotification] change_attendee_view is absent "},
    {Envelope::MtNotification, 147, false,
     "[ParseListBackstageParticipantsNotification] list_meeting_participant is absent "},
    {Envelope::MtNotification, 148, false, "[ParseBackstageUserChangedNotification] onBatchUserChanged is absent "},
    {Envelope::MtNotification, 149, false, "[ParseWhiteboardSettingsNotification] whiteboard_settings is absent "},
    {Envelope::MtNotification, 150, false, "[ParseSetNotificationEmailNotification] set_notification_email is absent "},
    {Envelope::MtNotification, 151, false, "[ParseMeetingQueryNotification] meeting_query is absent "},
    {Envelope::MtNotification, 152, false, "[ParseUpdateCameraBoundaryNotification] update boundary is absent! "},
    {Envelope::MtNotification, 153, false,
     "[ParseGalleryGridSelectionNotification] gallery grid selection notification is absent. "},
    {Envelope::MtNotification, 154, false, "[ParseSlideControlNotification] Slide control is absent "},
    {Envelope::MtNotification, 155, false,
     "[ParseNetworkAudioBroadcastNotification] network_audio_broadcast is absent "},
    {Envelope::MtNotification, 156, false, "[ParseUpdateMeetingInfoNotification] updated_meeting_info is absent "},
    {Envelope::MtNotification, 157, false, "[ParseProductionStudioNotification] production_studio is absent "},
    {Envelope::MtNotification, 158, false, "[ParseMTCloudWhiteboardNotification] cloud_whiteboard is absent "},
    {Envelope::MtNotification, 159, false,
     "[ParseLTTCaptionMessageNotification] LTT caption message notification is absent. "},
    {Envelope::MtNotification, 160, false, "[ParseCombinedConsentNotification] combined_consent is absent "},
    {Envelope::MtNotification, 161, false,
     "[ParseScreenLayoutControlNotification] screen layout control notification is absent. "},
    {Envelope::MtNotification, 163, false, "[ParseE2eeMeetingStatusNotification] e2e_enc_meeting_status is absent "},
    {Envelope::MtNotification, 164, false, "[ParseMeshInfoNotification] mesh_info is absent "},
    {Envelope::MtNotification, 165, false, "[ParseSmartTagControlNotification] smart_tag_control is absent "},
    {Envelope::MtNotification, 166, false, "[ParseQANotification] meeting_qa is absent "},
    {Envelope::MtNotification, 167, false, "[ParseVeritorNotification] veritor is absent "},
    {Envelope::MtNotification, 168, false, "[ParseShowKMCPairQRCodeNotification] pair_qr_code is absent "},
    {Envelope::MtNotification, 169, false, "[ParseInWebinarBOListParticipantsNot] list_meeting_participant is absent "},
    {Envelope::MtNotification, 170, false, "[ParseInWebinarBOUserChangeNot] on_batch_user_changed is absent "},
    {Envelope::MtNotification, 173, false, "[ParseWebinarBOUsersUpdateNot] webinar_bo_user_update is absent "},
    {Envelope::MtNotification, 174, false, "[ParseWebinarBOSessionNot] webinar_bo_session is absent "},
    {Envelope::MtNotification, 175, false, "[ParseMTFeatureSwitchNot] feature_switch is absent "},
    {Envelope::MtNotification, 176, false,
     "[ParseThumbnailsPositionNotification] thumbnails position noti is absent! "},
    {Envelope::MtNotification, 177, false, "[ParseRequestRecordingNotification] request_record_permission is absent "},
    {Envelope::MtNotification, 178, false, "[ParseSelectVanityUrlNotification] select_vanity_url is absent "},
    {Envelope::MtNotification, 179, false, "[ParseDocsShareSettingsNotification] docs_share_settings is absent "},
    {Envelope::MtNotification, 180, false,
     "[ParseHDMIShareAudioPlaybackNotification] hdmi_share_audio_playback is absent "},
    {Envelope::MtNotification, 181, false, "[ParseIncomingShareAlertNotification] incoming_share_alert is absent "},
    {Envelope::MtNotification, 182, false, "[ParseClaimAndSaveAssetsNotification] claim_and_save_assets is absent "},
    {Envelope::MtNotification, 183, false, "[ParsePexipMeetingSettingsNotification] pexip_meeting_settings is absent "},
    {Envelope::MtNotification, 184, false, "[ParseFarEndAudioControlNotification] far_end_audio_control is absent "},
    {Envelope::MtNotification, 185, false,
     "[ParseFarEndFarEndAudioDeviceInfoNotification] far_end_audio_device_info is absent "},
};

// Checks the positive half of the routing. As an example, the row for PtRequest 6 sends an
// envelope with type 6 and no content; the manager's announcement is skipped, ParseSetDeviceReq
// writes "set_media is absent " and returns false, and both values are compared with the row. A
// change to the wording of a handler's first line fails here just as a change of route does, and
// then the row has to follow.
TEST_F(ParserRouting, EachEventReachesItsHandler) {
    // One test covers the whole table. The checks are EXPECT and not ASSERT, so a failing row does
    // not stop the loop and a single run lists every event that has moved.
    for (const auto &c : kRouted) {
        // The Envelope overload builds a new envelope and manager for each row. The result is kept
        // so that both checks look at the same run.
        const Route route = RouteOf(c.kind, c.event);
        // This check alone would prove little, since an event that is dropped also gives false. It
        // matters most for the rows that expect true, where an event that stopped being handled
        // shows up here.
        EXPECT_EQ(route.handled, c.handled) << static_cast<int>(c.kind) << " event " << c.event;
        // This is the check that tells the handlers apart. An event that lost its handler would
        // give the manager's unhandled line or an empty text instead of the expected one. The kind
        // and number are added to the message because many rows share the same text, and the text
        // alone would not say which row failed.
        EXPECT_EQ(route.firstLine, c.line) << static_cast<int>(c.kind) << " event " << c.event;
    }
}

// Tells whether the protocol declares an event with this number. The second test walks through a
// plain range of integers, and the enums may have gaps in it; a number from a gap is not a value
// that RouteOf should put into an envelope.
bool IsNamed(Envelope kind, int event) {
    // Requests, responses and notifications of one level share one numbering, so the three Pt
    // kinds are checked against a single enum and the three Mt kinds against the other. The
    // declared enums are nested in the request messages, which is why the request type appears
    // even when the kind is a response or a notification.
    const bool roomLevel =
        kind == Envelope::PtRequest || kind == Envelope::PtResponse || kind == Envelope::PtNotification;
    // The IsValid functions are generated by protobuf from the declared values, so an event added
    // to the protocol is picked up here by itself. The second test then expects the unhandled line
    // for it under each kind, until a row is added to kRouted or a number to kSilent.
    return roomLevel ? pb::PTRequestProto_PtEvent_IsValid(event) : pb::MeetingRequestProto_MeetingEvent_IsValid(event);
}

// The named events no handler takes that the manager drops without a line, with the room-level notifications whose
// handler writes nothing for an empty envelope (7, 8 and 11); it logs every other one as unhandled (unexpected, for
// meeting notifications).
const struct {
    // Only the two notification kinds have a list. A request or response event without a handler
    // is thus always expected to leave the unhandled line.
    Envelope kind;
    // The order of the numbers has no meaning, as the list is searched from end to end. A number
    // that also has a row in kRouted has no effect here, because the second test leaves routed
    // events out before it looks at this list. The numbers belong to their kind: PtNotification 58
    // is dropped with false, while PtResponse 58 is handled with true, and both leave an empty
    // line.
    std::vector<int> events;
} kSilent[] = {
    {Envelope::PtNotification, {7,  8,  11, 19, 30, 33, 34,  36,  40,  43,  52,  56,  57,  58, 61,
                                62, 64, 67, 77, 82, 93, 111, 115, 116, 118, 125, 138, 142, 149}},
    {Envelope::MtNotification, {49, 52, 54, 55, 56, 57, 72, 74, 79, 86, 102, 114, 116, 121, 122, 129, 162, 171, 172}},
};

// Checks the other half: whatever the protocol names and kRouted does not list must come back as
// false, with the exact line the manager is expected to write, or with none. Together with the
// first test this accounts for every named event below 200 under every kind. Giving an event a
// handler therefore fails here until its row is added to kRouted, and removing a handler fails in
// the first test.
TEST_F(ParserRouting, EventsWithoutHandlerAreDropped) {
    // Written out by hand because C++ offers no way to loop over an enum. A kind left out of this
    // array would go unchecked without any failure to show it.
    const Envelope kinds[] = {Envelope::PtRequest, Envelope::PtResponse, Envelope::PtNotification,
                              Envelope::MtRequest, Envelope::MtResponse, Envelope::MtNotification};
    // Every kind is tried with the full range, although many events make sense in one direction
    // only. The request number of an event that exists just as a notification is still a named
    // number, and the manager has to turn it down properly. The bound of 200 lies above the
    // highest number in the table, MtNotification 185; it has to grow if the protocol declares
    // events from 200 on.
    for (Envelope kind : kinds)
        for (int event = 0; event < 200; ++event) {
            // Has to come before RouteOf, which casts the number to the enum type. Numbers without
            // a name are passed over and nothing is claimed about them.
            if (!IsNamed(kind, event)) continue;
            // Set when any row matches both the kind and the number. Matching the number alone
            // would be wrong: 71 has a handler under MtRequest and MtNotification but no row under
            // MtResponse, where it still has to be checked as unhandled.
            bool routed = false;
            // A plain search through the table for each event. Once routed is true the || keeps it
            // true, so the loop needs no early exit, and at this size the repeated passes cost
            // little.
            for (const auto &c : kRouted)
                routed = routed || (c.kind == kind && c.event == event);
            // These events have their own expectations in the first test, and the ones below would
            // be wrong for them.
            if (routed) continue;
            // Starts as false, so an event that appears in neither table is expected to be logged.
            // Silence is the exception that has to be listed: PtNotification 7 is in the list and
            // must leave no line, while PtNotification 27 is in neither table and must leave the
            // unhandled line.
            bool silent = false;
            // Goes through both lists and compares the kind for every entry, so a number listed
            // for PtNotification does not silence the same number under MtNotification. For
            // instance 52 stands in both lists, whereas 58 is silent only under PtNotification.
            for (const auto &list : kSilent)
                for (int e : list.events)
                    silent = silent || (list.kind == kind && e == event);
            // The same probe as in the first test, with a new manager and an envelope that holds
            // only the event number.
            const Route route = RouteOf(kind, event);
            // Holds for silent and logged events alike: the manager must not report an event as
            // handled when nothing took it.
            EXPECT_FALSE(route.handled) << static_cast<int>(kind) << " event " << event;
            // The comparison works in both directions. A silent event that starts to log fails
            // because its line is no longer empty, and a logged one that falls silent fails
            // because the line is gone. UnhandledLine is evaluated only for events that are not
            // silent, so the names are not looked up for the others.
            EXPECT_EQ(route.firstLine, silent ? std::string() : UnhandledLine(kind, event))
                << static_cast<int>(kind) << " event " << event;
        }
}

// An envelope without its event number: one line that names the missing number, nothing after it, and false.
template <typename Proto> Route RouteOfUntyped(bool (KRC::KRCParserManager::*parse)(const Proto &)) {
    // The set-up matches that of RouteOf, with a new manager and the same room ID, so the only
    // difference between the two probes is the type field that is left unset.
    KRC::KRCParserManager manager;
    manager.SetRoomID("room-routing");
    Route route;
    // Keeps every line and not just the first, because here the number of lines is part of the
    // expectation. It is declared outside the block so that the copies outlast the capture.
    std::vector<std::string> texts;
    {
        logging::ScopedLogCapture log;
        // A default-built message has no type set, which protobuf keeps apart from a type set to
        // 0. The temporary lives until the end of this statement, long enough for a parse method
        // that takes it by reference.
        route.handled = (manager.*parse)(Proto());
        // Unlike RouteOf, this loop filters nothing. Were the manager to write its usual
        // announcement before noticing that the type is absent, that line would be counted too and
        // the size check below would fail.
        for (const auto &line : log.Lines())
            texts.push_back(WithoutAddress(line.text));
    }
    // Same step as in RouteOf: the shared notification centre outlives the local manager, so it is
    // cleaned up after this parse as well.
    KRC::KRCNotificationCenterManager::SharedInstance()->Cleanup();
    // An ASSERT would not compile here, since GoogleTest's fatal assertions return without a value
    // and this function returns a Route. The run therefore goes on after a mismatch, and the line
    // below has to cope with an empty list.
    EXPECT_EQ(texts.size(), 1u);
    // Calling front() on an empty vector is undefined, hence the guard. When nothing was logged,
    // firstLine stays empty, and the caller's comparison fails with a readable message on top of
    // the failed count.
    if (!texts.empty()) route.firstLine = texts.front();
    return route;
}

// Covers the step that comes before routing. Without an event number there is nothing to route by,
// so each of the six parse methods has to refuse the envelope itself and say so under its own
// name. The methods are called directly here, not through Envelope, because RouteOf always sets a
// type.
TEST_F(ParserRouting, AnEnvelopeWithoutItsEventIsLoggedAndRefused) {
    using M = KRC::KRCParserManager;
    // All six parse calls run while this array is being initialised, in the order written and
    // before the loop below starts. A wrong number of log lines is therefore reported from within
    // RouteOfUntyped, ahead of the comparisons of result and text.
    const struct {
        Route route;
        // The texts differ in more than the method name: the first four say that eventType is
        // absent, the meeting response and the meeting notification say meetingEvent. None of them
        // ends in a blank, and the " error: " they contain is the mark by which RouteOf would keep
        // such a line instead of skipping it as an announcement.
        const char *line;
    } cases[] = {
        {RouteOfUntyped<pb::PTRequestProto>(&M::ParsePTRequestProto),
         "[ParsePTRequestProto] parsing pt request error: eventType is absent"},
        {RouteOfUntyped<pb::PTResponseProto>(&M::ParsePTResponseProto),
         "[ParsePTResponseProto] parsing pt response error: eventType is absent"},
        {RouteOfUntyped<pb::PTNotificationProto>(&M::ParsePTNotificationProto),
         "[ParsePTNotificationProto] parsing pt notification error: eventType is absent"},
        {RouteOfUntyped<pb::MeetingRequestProto>(&M::ParseMTRequestProto),
         "[ParseMTRequestProto] parsing meeting request error: eventType is absent"},
        {RouteOfUntyped<pb::MeetingResponseProto>(&M::ParseMTResponseProto),
         "[ParseMTResponseProto] parsing meeting response error: meetingEvent is absent"},
        {RouteOfUntyped<pb::MeetingNotificationProto>(&M::ParseMTNotificationProto),
         "[ParseMTNotificationProto] parsing meeting notification error: meetingEvent is absent"},
    };
    // By now every Route is filled in, so this loop only compares. The checks do not stop the
    // test, and one method that answers wrongly does not hide the result of the others.
    for (const auto &c : cases) {
        // The expected line is added to the message because it starts with the name of the parse
        // method, which tells the six cases apart when false is not what came back.
        EXPECT_FALSE(c.route.handled) << c.line;
        // Compares the contents of the two texts, as the left side is a std::string. The address
        // has been removed already, so the brackets hold the bare method name on both sides.
        EXPECT_EQ(c.route.firstLine, c.line);
    }
}

} // namespace parser_routing_test
