// The setting service's cameras, intelligent-director calibration, screens, profiles, statistics and the room
// computer's account against the simulated room.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "SettingServiceFixture.h"

namespace settingstest {
namespace {

using MDS = pb::MediaDeviceSetting;

TEST_F(SettingServiceTest, CameraChoicesReachTheRoomAndComeBackInItsCameraList) {
    ASSERT_EQ(settings->SelectMultipleCamera("cam-2", true, ""), 0);
    ASSERT_TRUE(RunUntil([&] { return !sink.cameras.empty() && sink.cameras[1].isSelectedMultiDevice; }))
        << sink.Joined();
    // Read after the wait, when the request is known to have reached the room; the next request
    // would replace it as the last one. An empty companion identifier is left out of the message
    // instead of being sent empty.
    EXPECT_EQ(LastSetting().operation_type(), MDS::START_MULTI_CAMERA);
    EXPECT_FALSE(LastSetting().has_companion_kr_id());

    ASSERT_EQ(settings->SetCameraCOMId("cam-2", 5, ""), 0);
    ASSERT_TRUE(RunUntil([&] { return sink.cameras.size() == 2 && sink.cameras[1].comID == 5; }));
    EXPECT_EQ(LastSetting().device_name(), "Wide Camera") << "the name as the room lists it";
    ASSERT_EQ(settings->SetCameraDisplayName("cam-2", "Lectern", ""), 0);
    ASSERT_TRUE(RunUntil([&] { return sink.cameras.size() == 2 && sink.cameras[1].displayName == "Lectern"; }));
    EXPECT_FALSE(log.Contains("Lectern")) << "a display name is not logged";
    EXPECT_TRUE(log.Contains(
        "KRC_THIRDPARTY_SDK: SetCameraDisplayName  deviceID: length:5, displayName: length:7, companionKRID: "))
        << "only its length";

    ASSERT_EQ(settings->SelectIntelligentDirectorCamera("cam-2", true), 0);
    // This choice is confirmed from the room's own counter, not from a sink call.
    int directorRequests = 0;
    ASSERT_TRUE(RunUntil([&] {
        sim->EditMediaDevices([&](roomsim::RoomMediaDevices &m) { directorRequests = m.directorCameraRequests; });
        return directorRequests == 1;
    }));
    ExpectNoViolations();

    // Refused before anything is sent.
    const size_t sent = RequestCount();
    // The codes tell the reasons apart: cam-9 is not listed and gives 139 in both calls, while the
    // listed cam-1 gives 140 for the port, 141 for the name and 132 as director camera.
    EXPECT_EQ(settings->SetCameraCOMId("cam-1", 5, ""), 140) << "no serial port";
    EXPECT_EQ(settings->SetCameraDisplayName("cam-1", "Front", ""), 141);
    EXPECT_EQ(settings->SetCameraCOMId("cam-9", 5, ""), 139);
    EXPECT_EQ(settings->SelectIntelligentDirectorCamera("cam-1", true), 132) << "the room's own camera";
    EXPECT_EQ(settings->SelectIntelligentDirectorCamera("cam-9", true), 139);
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, sent).empty());

    // An end-to-end encrypted meeting takes a second camera only where the room supports it.
    ASSERT_NO_FATAL_FAILURE(EnterMeeting());
    // Copied, changed in one field and stored back, so the rest of what the session knows about
    // the running meeting stays as it was.
    KRC::KRCMeetingInfo info = session->GetRawMeetingContext()->GetMeetingInfo();
    info.scheduleOption4 = kEndToEndEncrypted;
    session->GetRawMeetingContext()->SetMeetingInfo(info);
    EXPECT_EQ(settings->SelectMultipleCamera("cam-2", false, ""), 136);
    KRC::KRCFeatureListInfo features = PreMeeting().GetFeatureListInfo();
    // The call that was just refused with 136 passes once this one flag is set, which ties the
    // refusal to the feature and not to the camera.
    features.supportsMultiStreamInE2EEMeeting = 1;
    PreMeeting().SetFeatureListInfo(features);
    EXPECT_EQ(settings->SelectMultipleCamera("cam-2", false, ""), 0);
}

// The calibration's steps: each action is allowed only where the step machine allows it, the step moves before the
// request goes, and the room sees the camera only where the step names one.
TEST_F(SettingServiceTest, DirectorCalibrationFollowsItsSteps) {
    // Twenty rows, five of them refused with 135. They run as one sequence: counting from 0, row 3
    // refuses action 7 because action 1 came just before it, while row 9 allows it after action 4.
    // Inserting a row therefore shifts both the states and the request indexes checked below.
    const struct {
        int action;
        int expected;
    } steps[] = {
        {3, 135}, {0, 0},  {1, 0}, {7, 135},           // the camera-control page leads back only
        {0, 0},   {2, 0},  {3, 0}, {4, 0},   {5, 135}, // the room found cameras to bound
        {7, 0},   {13, 0}, {8, 0}, {9, 0},   {10, 0},  {11, 0}, {12, 0}, {6, 135}, {14, 135}, {0, 0}, {6, 0},
    };
    // Passes the same camera and value for every action, so a field present in only some requests
    // was chosen by the step and not by the caller.
    const auto calibrate = [&](int action) {
        return int(settings->CalibrateIntelligentDirectorMode(
            static_cast<CalibrationAction>(action), "cam-2",
            action == 9 ? CameraBoundaryAdjustFieldDepth : static_cast<CameraBoundaryAdjustField>(3), 250));
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // An assertion, since one wrong answer would leave the steps out of line for the rows that
        // follow.
        ASSERT_EQ(calibrate(steps[i].action), steps[i].expected) << "action " << steps[i].action << " at row " << i;
        // Without this wait, the rows after action 4 would race the room's answer.
        if (steps[i].action == 4) {
            ASSERT_TRUE(Heard("calibration")) << "the room's result decides the next step";
        }
    }
    EXPECT_EQ(calibrate(2), 135) << "stopped: only adjusting the camera starts again";
    std::vector<pb::DirectorCalibrationREQ> requests;
    ASSERT_TRUE(RunUntil([&] {
        sim->InspectCameras([&](const roomsim::RoomCameraModel &m) { requests = m.calibrationRequests; });
        // 20 rows less 5 refused; the extra call above is refused too. The indexes below count
        // accepted actions only: request 1 is action 1, request 7 is action 13, request 8 is
        // action 8 and request 9 is action 9.
        return requests.size() == 15;
    }));
    EXPECT_EQ(requests[1].calibration_info().camera_infos(0).device_id(), "cam-2") << "camera control names it";
    EXPECT_EQ(requests[8].device_id(), "cam-2") << "switching the boundary camera names it";
    EXPECT_FALSE(requests[8].has_adjust_field()) << "an adjust field of 3 is none";
    EXPECT_EQ(requests[9].adjust_field(), pb::DirectorCalibrationREQ::DEPTH);
    EXPECT_EQ(requests[9].adjust_value(), 250);
    EXPECT_FALSE(requests[7].has_device_id()) << "the boundary preview names no camera";
    ExpectNoViolations();

    // The clean-up stops a calibration under way: from adjusting the camera, the next step is refused again.
    ASSERT_EQ(calibrate(0), 0);
    settings->CleanupPreMeetingData();
    EXPECT_TRUE(log.Contains("Unsafe Call: [m_pCalibrationHelper](nullptr) call CleanupPreMeetingData() "));
    // Action 0 was accepted just before and would normally allow action 2 next, as rows 4 and 5 of
    // the table show, so the 135 comes from the clean-up.
    EXPECT_EQ(calibrate(2), 135);
    EXPECT_EQ(settings->GetCalibrationHelper(), settings->GetCalibrationHelper());
}

TEST_F(SettingServiceTest, ScreenOrderCalibrationAndCecScreens) {
    pb::PTNotificationProto report;
    // Builds the report from the room's model without sending it. It is kept in a variable because
    // the end of the test edits it and pushes it again.
    sim->InspectScreensAndHardware(
        [&](const roomsim::RoomScreenHardwareModels &m) { report = m.ScreenInfosNotification(); });
    sim->PushPtNotification(report);
    ASSERT_TRUE(RunUntil([&] { return PreMeeting().GetScreenCount() == 2; }));
    EXPECT_TRUE(Heard("screens:2:" + std::to_string(report.screen_infos().cec_adapter_count())));

    ASSERT_EQ(settings->StartAdjustKRScreens(), 0);
    // The last field is the action the room answered: 0 start, 1 identify, 2 confirm, 3 cancel.
    // Each is awaited before the next call, so the identify request is still the last envelope
    // when it is read.
    ASSERT_TRUE(Heard("adjust:0:0"));
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: StartAdjustKRScreens start calibration kr monitor "));
    ASSERT_EQ(settings->IdentifyKRScreens(1, 0), 0);
    ASSERT_TRUE(Heard("adjust:0:1"));
    // The count of two is not an argument of the call; the service fills it in from the screens
    // the room reported.
    EXPECT_EQ(LastEnvelope().pt_request().identify_screen().data().quantity_of_screens(), 2);
    ASSERT_EQ(settings->ConfirmAdjustKRScreens(), 0);
    ASSERT_TRUE(Heard("adjust:0:2"));
    ASSERT_EQ(settings->CancelAdjustKRScreens(), 0);
    ASSERT_TRUE(Heard("adjust:0:3"));
    ASSERT_EQ(settings->TurnCECScreensOn(false), 0);
    // Starts as true so that the wait can end only on a value read from the room.
    bool screensOn = true;
    ASSERT_TRUE(RunUntil([&] {
        sim->InspectScreensAndHardware([&](const roomsim::RoomScreenHardwareModels &m) { screensOn = m.screensOn; });
        return !screensOn;
    }));
    ExpectNoViolations();

    // The confidence monitor is named first, with its position among all the screens; only then do the ordinary
    // screens start.
    const size_t asked = RequestCount();
    ASSERT_EQ(settings->IdentifyKRConfidenceMonitor(2), 0);
    const auto identified = RequestsBeforeMarker(*session, *sim, asked);
    ASSERT_EQ(identified.size(), 2u);
    const auto &monitor = identified[0].envelope.pt_request().identify_screen();
    EXPECT_EQ(int(monitor.action()), 5);
    EXPECT_EQ(monitor.data().position_of_current_screen(), 2);
    EXPECT_EQ(monitor.data().quantity_of_screens(), 2);
    const auto &start = identified[1].envelope.pt_request().identify_screen();
    EXPECT_EQ(int(start.action()), 0);
    // The position given to the call appears in the first request only; the start that follows
    // carries 0.
    EXPECT_EQ(start.data().position_of_current_screen(), 0);

    // What the room's report does not allow is refused before anything is sent: one screen and a confidence monitor
    // make two; positions beyond them, or the main display's, are no confidence monitor.
    const size_t sent = RequestCount();
    EXPECT_EQ(settings->IdentifyKRScreens(0, 3), 267);
    EXPECT_EQ(settings->IdentifyKRConfidenceMonitor(1), 266) << "the main display";
    EXPECT_EQ(settings->IdentifyKRConfidenceMonitor(3), 267);
    // From here one screen and no CEC adapter are reported. The new count must be stored before
    // the calls below, or they would be judged by the old count of two.
    report.mutable_screen_infos()->set_screen_count(1);
    report.mutable_screen_infos()->set_cec_adapter_count(0);
    sim->PushPtNotification(report);
    ASSERT_TRUE(RunUntil([&] { return PreMeeting().GetScreenCount() == 1; }));
    EXPECT_EQ(settings->StartAdjustKRScreens(), 265);
    EXPECT_EQ(settings->StartOverAdjustKRScreens(), 265);
    EXPECT_EQ(settings->TurnCECScreensOn(true), 103);
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, sent).empty());
}

TEST_F(SettingServiceTest, ProfilesStatisticsAndTheRoomComputersAccount) {
    // By identifier, with the name the room listed.
    ASSERT_EQ(settings->SelectRoomProfile("profile-lecture", "any name"), 0);
    ASSERT_TRUE(Heard("profiles:2:profile-lecture"));
    EXPECT_EQ(LastEnvelope().pt_request().update_room_profile().selected_profile().profile_name(), "Lecture");
    // The other way round, a name the room does list cannot rescue an unknown identifier.
    EXPECT_EQ(settings->SelectRoomProfile("profile-none", "Lecture"), 6);

    // Preset so that the two outcomes can be told apart: success overwrites it, while the refusal
    // further down must leave "kept" in place.
    std::string account = "kept";
    ASSERT_EQ(settings->GetWindowsIoTAccountName(account), 0);
    EXPECT_EQ(account, "RoomAdmin");
    ASSERT_EQ(settings->ChangeWindowsPassword("old-secret", "new-secret"), 0);
    ASSERT_TRUE(Heard("password:0"));
    std::vector<pb::ChangeWindowsPasswordREQ> changes;
    sim->EditSettings([&](roomsim::RoomSettingsModel &m) { changes = m.passwordChanges; });
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes[0].old_password(), "old-secret") << "only enciphered on the wire";
    EXPECT_NE(changes[0].new_password(), "new-secret");
    // Both passwords contain this word, so one search covers the two.
    EXPECT_FALSE(log.Contains("secret"));
    ExpectNoViolations();
    // The room judges an empty new password; the log shows lengths only.
    ASSERT_EQ(settings->ChangeWindowsPassword("old", ""), 0);
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: ChangeWindowsPassword , oldPassword: length:3, newPassword: "));
    // Heard would return at once here because the first change already left "password:0" in the
    // record; only a count of two shows the second answer.
    ASSERT_TRUE(RunUntil([&] { return std::count(sink.calls.begin(), sink.calls.end(), "password:0") == 2; }));

    // A room computer without an account: neither the name nor a password change.
    PreMeeting().m_RoomInfo.osAccountName = Pmx::OptionalField<Pmx::CStringT<char>>();
    account = "kept";
    EXPECT_EQ(settings->GetWindowsIoTAccountName(account), 106);
    EXPECT_EQ(account, "kept");
    EXPECT_EQ(settings->ChangeWindowsPassword("a", "b"), 106);

    // Statistics: the diagnostic snapshot only where the room offers it. A snapshot with its diagnostic part is told
    // as the diagnostic one alone.
    const size_t sent = RequestCount();
    EXPECT_EQ(settings->RefreshDiagnosticInfo(), 5);
    EXPECT_TRUE(log.Contains("TrackingAPI: [CSettingService::RefreshDiagnosticInfo -> 5]"));
    KRC::KRCFeatureListInfo features = PreMeeting().GetFeatureListInfo();
    features.supportsStatisticalDiagnostic = 1;
    PreMeeting().SetFeatureListInfo(features);
    sink.calls.clear();
    ASSERT_EQ(settings->RefreshDiagnosticInfo(), 0);
    ASSERT_TRUE(Heard("diagnostic:1"));
    ASSERT_EQ(settings->EnableStatisticalInfo(true), 0);
    ASSERT_TRUE(Heard("statistics"));
    // Comparing the whole record shows that the refresh told the diagnostic text alone; an
    // additional "statistics" would make three entries.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"diagnostic:1", "statistics"}));
    ASSERT_EQ(settings->EnableStatisticalInfo(false), 0);
    const auto requests = RequestsBeforeMarker(*session, *sim, sent);
    // The refresh refused with 5 is missing from the count: one accepted refresh, one switch on,
    // one switch off.
    ASSERT_EQ(requests.size(), 3u);
    // Presence is checked here, since an unset field and an explicit false read alike through the
    // getter.
    EXPECT_FALSE(requests[0].envelope.meeting_request().statistical_info().has_enable_auto_refresh());
    EXPECT_TRUE(requests[1].envelope.meeting_request().statistical_info().enable_auto_refresh());
    EXPECT_FALSE(requests[2].envelope.meeting_request().statistical_info().enable_auto_refresh());
    ExpectNoViolations();
}

TEST_F(SettingServiceTest, CompanionRoomsAreListedAndRenamedByTheRoom) {
    // One stale entry: a refused call must leave the vector alone, and an accepted one must empty
    // it even when there is nothing to list.
    std::vector<CompanionKRDeviceInfo> rooms(1);
    EXPECT_EQ(settings->GetCompanionKRList(rooms), 5) << "the room does not support companion rooms";
    EXPECT_EQ(rooms.size(), 1u);
    KRC::KRCFeatureListInfo features = PreMeeting().GetFeatureListInfo();
    features.supportsCompanionKR = 1;
    PreMeeting().SetFeatureListInfo(features);
    ASSERT_EQ(settings->GetCompanionKRList(rooms), 0);
    EXPECT_TRUE(rooms.empty());
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: GetCompanionKRList , Companion KR count:0 "));

    // The room's companion room, as its device reported it.
    pb::CompanionKRDeviceUpdateNOT report;
    report.set_is_report_web(false);
    auto *annex = report.add_companion_kr_device_infos();
    annex->set_companion_kr_id("ckr-1");
    annex->set_companion_kr_name("Annex");
    annex->set_is_camera_enable(true);
    // The push further down informs the session; the room's own model has to know the same
    // companion room for the rename at the end.
    sim->EditCompanion([&](roomsim::RoomCompanionModel &m) { m.companionDevices = report; });
    pb::PTNotificationProto notice;
    notice.set_type(pb::PTRequestProto::PT_COMPANION_KR_GET_DEVICE_INFO);
    *notice.mutable_companion_kr_device_info() = report;
    sim->PushPtNotification(notice);
    ASSERT_TRUE(Heard("companions:ckr-1=Annex"));

    // Renaming needs the support of several companion rooms; the parameters are checked first.
    const size_t sent = RequestCount();
    // The feature is still off here, so 6 for the empty name, and not 5, shows that the name is
    // judged first.
    EXPECT_EQ(settings->RenameCompanionKR("ckr-1", ""), 6);
    EXPECT_EQ(settings->RenameCompanionKR("ckr-1", "Lobby"), 5);
    // features is the copy made above and still carries supportsCompanionKR, so storing it adds
    // the second flag without dropping the first.
    features.supportsMultiCKR = 1;
    PreMeeting().SetFeatureListInfo(features);
    EXPECT_EQ(settings->RenameCompanionKR("CKR-1", "Lobby"), 6) << "identifiers compare exactly";
    EXPECT_TRUE(RequestsBeforeMarker(*session, *sim, sent).empty());
    ASSERT_EQ(settings->RenameCompanionKR("ckr-1", "Lobby"), 0);
    ASSERT_TRUE(Heard("companions:ckr-1=Lobby"));
    EXPECT_FALSE(log.Contains("Lobby")) << "a display name is not logged";
    ExpectNoViolations();

    // The network adapters: what the room reported, without a connection check.
    std::vector<NetworkAdapterInfo> adapters(2);
    ASSERT_EQ(settings->GetNetWorkAdapterInfo(adapters), 0);
    EXPECT_TRUE(adapters.empty());
    KRC::KRCNetworkAdapterInfo wired;
    wired.adapter = "eth0";
    PreMeeting().SetNetworkAdapterInfos({wired});
    // Checked without a wait: the service passes the change on before the setter returns.
    EXPECT_TRUE(sink.Has("adapters:1"));
    ASSERT_EQ(settings->GetNetWorkAdapterInfo(adapters), 0);
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].adapter, "eth0");
}

// Each stored room value reaches the sinks as its public record; a value of another type under a watched name does
// nothing.
TEST_F(SettingServiceTest, TheRoomsStoredValuesReachTheSinks) {
    KRC::KRCRoomCapability capability;
    // The value 2 is heard as the digit 1. shutdownOS has no digit in the text, so
    // "capability:0100" shows restartOS alone.
    capability.restartOS = 2;
    capability.shutdownOS = 1;
    KRC::KRCIntelligentDirectorInfo director;
    director.supportsDirectorMode = 1;
    director.supportedCameraNumber = 3;
    KRC::KRCBoundaryInfo boundary;
    boundary.supportsBoundary = 1;
    KRC::KRCGenericSettings generic;
    generic.isMyVideoHidden = 1;
    KRC::KRCDevice com;
    com.id = "com-1";
    // Pairs a setter with the one text it should cause. The boundary record leaves its enable
    // status untouched, which is heard as -1.
    const struct {
        std::function<void()> store;
        const char *heard;
    } values[] = {
        {[&] { PreMeeting().SetRoomCapability(capability); }, "capability:0100"},
        {[&] { PreMeeting().SetIntelligentDirectorInfo(director); }, "director:1:3"},
        {[&] { PreMeeting().SetCameraBoundaryConfigurationInfo(boundary); }, "boundary:1:-1"},
        {[&] { PreMeeting().SetGenericSettings(generic); }, "generic:1"},
        {[&] { PreMeeting().SetCOMDevices({com}); }, "com:com-1"},
        {[&] { PreMeeting().SetMicrophoneMuted(1); }, "micMuted:1"},
    };
    // The record is cleared per entry and compared as a whole, so a setter that told twice, or
    // told something else as well, fails. No wait is needed because delivery happens inside the
    // store call.
    for (const auto &v : values) {
        sink.calls.clear();
        v.store();
        EXPECT_EQ(sink.calls, std::vector<std::string>{v.heard});
    }
    // The room's hardware report, through its own helper.
    sink.calls.clear();
    // Unlike the values above, this report comes from the simulated room, so its text has to be
    // waited for.
    pb::PTNotificationProto hardware;
    hardware.set_type(pb::PTRequestProto::PT_HARDWARE_STATUS);
    hardware.mutable_hardware_status()->set_is_camera_disabled(true);
    sim->PushPtNotification(hardware);
    ASSERT_TRUE(Heard("hardware:01"));

    sink.calls.clear();
    // Uses a watched name but carries an int. As delivery on the session's centre is immediate,
    // the empty record can be checked straight after posting.
    KRC::KRCKVONotification<int> stranger("kvoCOMDevices");
    stranger.SetNewValue(1);
    session->GetNotificationCenter()->PostNotification(&stranger);
    EXPECT_TRUE(sink.calls.empty());
}

} // namespace
} // namespace settingstest
