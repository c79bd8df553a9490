/*
 * Turns each call the setting service makes on its sink into a short text and gives tests a
 * connected simulated room to provoke those calls. The fixture connects the room, creates the
 * service for it and registers the sink. A test then calls the service, or pushes a message from
 * the room, and waits for the matching text. Traffic in the other direction is read from the last
 * envelope the room received. The service is released before the base fixture tears down.
 */
#pragma once
// The setting service of one simulated room, with a sink that records what the application hears.

#include <memory>
#include <string>
#include <vector>

#include "KRService/IKRCMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCMeetingContext.h"
#include "KRService/KRCPreMeetingContext.h"
#include "RoomCameraModel.h"
#include "RoomCompanionModel.h"
#include "RoomMediaDevices.h"
#include "RoomScreenHardwareModels.h"
#include "RoomSettingsModel.h"
#include "RoomSimulator.h"
#include "SessionRoomTest.h"
#include "SettingService.h"

namespace settingstest {

using namespace sessiontest;
using namespace KRCSDK;

// Each call as a short text: "mic:<current?>:<id>", "micList:<ids>", "speakerTest:<volume>:<ended>", ...
class SettingSink : public ISettingServiceSink, public CallRecorder {
public:
    // Keeps the order of the list, so a text also pins the order in which the service delivers:
    // mic-1 and mic-2 give "mic-1,mic-2". An empty list gives an empty text.
    static std::string Ids(const std::vector<Device> &list) {
        std::string out;
        for (const Device &d : list)
            out += (out.empty() ? "" : ",") + d.id;
        return out;
    }
    void OnMicrophoneListChanged(const std::vector<Device> &l) override { Add("micList:" + Ids(l)); }
    void OnSpeakerListChanged(const std::vector<Device> &l) override { Add("speakerList:" + Ids(l)); }
    void OnScreenInfosNotification(const ScreenInfos &i) override {
        Add("screens:" + std::to_string(i.screenCount) + ":" + std::to_string(i.cecScreenCount));
    }
    void OnCameraListChanged(const std::vector<Device> &l) override {
        // Kept for tests that need fields the text leaves out, such as comID or displayName.
        cameras = l;
        Add("cameraList:" + Ids(l));
    }
    // The identifier is written even when has is false; with an empty device the text ends in the
    // colon, as "mic:0:".
    void OnCurrentMicrophoneChanged(bool has, const Device &d) override { Add("mic:" + B(has) + ":" + d.id); }
    void OnCurrentSpeakerChanged(bool has, const Device &d) override { Add("speaker:" + B(has) + ":" + d.id); }
    void OnCurrentCameraChanged(bool has, const Device &d) override { Add("camera:" + B(has) + ":" + d.id); }
    // The cast drops the fraction, so 30.0 and 30.9 both read as "speakerVolume:30".
    void OnCurrentSpeakerVolumeChanged(float v) override { Add("speakerVolume:" + std::to_string(int(v))); }
    void OnMicrophoneTestingNotification(int v) override { Add("micTest:" + std::to_string(v)); }
    void OnSpeakerTestingResult(int result, bool stopped, float duration) override {
        Add("speakerResult:" + std::to_string(result) + ":" + B(stopped) + ":" + std::to_string(int(duration)));
    }
    void OnAudioSystemFailureNotification(bool dismissed) override { Add("audioFailure:" + B(dismissed)); }
    void OnUpdatedOperationTimeStatusNotification(bool dim) override { Add("dim:" + B(dim)); }
    void OnMicrophoneRecordingNotification(int s) override { Add("micRecording:" + std::to_string(s)); }
    void OnSpeakerTestingNotification(int v, bool ended) override {
        Add("speakerTest:" + std::to_string(v) + ":" + B(ended));
    }
    void OnAudioCheckupNotification(const AudioCheckupInfo &) override { Add("checkup"); }
    void OnUpdateNetworkAudioDeviceList(const std::string &id, int action, const std::vector<NetworkAudioDevice> &l,
                                        bool dante) override {
        Add("network:" + id + ":" + std::to_string(action) + ":" + std::to_string(l.size()) + ":" + B(dante));
    }
    // With no selected profile the text ends in an empty field; with several, the last one in the
    // list is named.
    void OnRoomProfileListChanged(const std::vector<RoomProfile> &l) override {
        std::string selected;
        for (const RoomProfile &p : l)
            if (p.isSelected) selected = p.profileID;
        Add("profiles:" + std::to_string(l.size()) + ":" + selected);
    }
    void OnChangeWindowsPasswordNotification(int r) override { Add("password:" + std::to_string(r)); }
    void OnStatisticalInfoNotification(const StatisticalInfo &) override { Add("statistics"); }
    void OnStatisticalDiagnosticInfoNotification(const StatisticalDiagnosticInfo &i) override {
        Add("diagnostic:" + std::to_string(i.msgGroups.size()));
    }
    void OnCompanionKRListChanged(const std::vector<CompanionKRDeviceInfo> &l) override {
        std::string names;
        for (const CompanionKRDeviceInfo &r : l)
            names += (names.empty() ? "" : ",") + r.companionKRID + "=" + r.companionKRName;
        Add("companions:" + names);
    }
    void OnNetworkAdapterInfoChanged(const std::vector<NetworkAdapterInfo> &l) override {
        Add("adapters:" + std::to_string(l.size()));
    }
    void OnCOMDeviceListChanged(const std::vector<Device> &l) override { Add("com:" + Ids(l)); }
    // Two digits without a separator, microphone first: "hardware:01" is a disabled camera and an
    // enabled microphone.
    void OnUpdateHardwareStatus(const HardwareStatus &h) override {
        Add("hardware:" + B(h.isMicDisabled) + B(h.isCameraDisabled));
    }
    void OnCurrentMicrophoneMutedChanged(bool muted) override { Add("micMuted:" + B(muted)); }
    void OnRoomCapabilityChanged(const RoomCapability &c) override {
        Add("capability:" + B(c.osAutoLogin) + B(c.restartOS) + B(c.notSupportDigitalSignage) +
            B(c.notSupportMicAdvancedOption));
    }
    void OnIntelligentDirectorInfoChanged(const IntelligentDirectorInfo &i) override {
        Add("director:" + B(i.supportsDirectorMode) + ":" + std::to_string(i.supportedCameraNumber));
    }
    void OnCameraBoundaryInfoChanged(const CameraBoundaryInfo &i) override {
        Add("boundary:" + B(i.supportsBoundary) + ":" + std::to_string(i.cameraBoundaryEnableStatus));
    }
    void OnGenericSettingsChanged(const GenericSettings &g) override { Add("generic:" + B(g.isMyVideoHidden)); }
    void OnDirectorCalibrationNotification(const DirectorCalibrationNot &) override { Add("calibration"); }
    void OnAdjustScreensResponse(const AdjustScreensResult &r) override {
        Add("adjust:" + std::to_string(r.result) + ":" + std::to_string(r.action));
    }

    std::vector<Device> cameras;
};

class SettingServiceTest : public SessionRoomTest<> {
public:
    // The sink is registered last, so nothing told while the room connects is in its record.
    // ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside the base SetUp returns only
    // from that function.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionRoomTest::SetUp());
        ASSERT_TRUE(ConnectRoom(roomId));
        settings = CSettingService::CreateHelper(roomId.c_str());
        settings->RegisterSink(&sink);
    }
    void TearDown() override {
        settings.reset();
        SessionRoomTest::TearDown();
    }

    KRC::KRCPreMeetingContext &PreMeeting() const { return *session->GetRawPreMeetingContext(); }
    // The last device-setting request the room received.
    pb::MediaDeviceSetting LastSetting() const { return LastEnvelope().pt_request().set_media().setting(); }
    // The room pushes its device snapshot changed by edit.
    void PushDevices(const std::function<void(pb::PTSettingsDeviceInfos &)> &edit) {
        // The edit changes a copy of the room's snapshot, not the room's model: a camera removed
        // by one push is back in the next one.
        pb::PTNotificationProto note;
        sim->EditMediaDevices([&](roomsim::RoomMediaDevices &m) { note = m.SnapshotNotification(); });
        edit(*note.mutable_device_update()->mutable_infos());
        const size_t heard = sink.calls.size();
        sim->PushPtNotification(note);
        // Waiting here lets callers look at the sink directly afterwards instead of polling.
        ASSERT_TRUE(AwaitRoomAnswers(*session)) << "the room's device snapshot (" << heard << " calls before)";
    }
    // The room starts a meeting; runs until the session counts it as a normal one.
    void EnterMeeting() {
        sim->StartMeeting();
        // The helper may not exist yet, in which case the cast gives null and the wait goes on. A
        // failed assertion ends only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RunUntil([&] {
            auto meeting =
                std::dynamic_pointer_cast<KRC::IKRCMeetingHelper>(session->GetServiceHelper("KRCMeeting").lock());
            return meeting && meeting->GetConfSessionType() == KRC::KRCConfSessionTypeNormal;
        })) << "the room's meeting";
    }
    // Runs until the sink has heard call.
    ::testing::AssertionResult Heard(const std::string &call) {
        // Searches what has been recorded so far, so a text heard earlier satisfies the wait at
        // once; a test that expects a repeat has to clear the record or count.
        if (RunUntil([&] { return sink.Has(call); })) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "waited for \"" << call << "\"; heard: " << sink.Joined();
    }

    std::string roomId = "room-settings-public";
    // Declared before settings and therefore destroyed after it: the service is given a plain
    // pointer to this object.
    SettingSink sink;
    std::shared_ptr<CSettingService> settings;
};

} // namespace settingstest
