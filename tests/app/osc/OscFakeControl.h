#pragma once
// A stand-in of the SDK facade for the OSC command layer (its tests and its fuzz target), with the device and
// participant records it answers with.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "osc/OscRoomAccess.h"

inline KRCSDK::Device device(const char *id, const char *name, bool multi = false) {
    KRCSDK::Device d;
    d.id = id;
    d.name = name;
    d.isSelectedMultiDevice = multi;
    return d;
}

inline KRCSDK::MeetingParticipant participant(int id, const char *name) {
    KRCSDK::MeetingParticipant p;
    p.userID = id;
    p.userName = name;
    p.userGuid = "guid-" + std::to_string(id);
    return p;
}

// Records each facade call as text; the lists and records it answers with are set by the test.
class FakeControl : public OscRoomControl {
public:
    void refreshAccessToken(std::function<void()> then) override { renewals.push_back(std::move(then)); }
    void joinMeeting(const QString &r, const QString &m, const QString &p, const QString &u) override {
        log("joinMeeting", {r, m, p, u});
    }
    void startMeeting(const QString &r) override { log("startMeeting", {r}); }
    void leaveMeeting(const QString &r) override { log("leaveMeeting", {r}); }
    void changeMyAudioState(const QString &r, bool on) override { log("changeMyAudioState", {r, flag(on)}); }
    void changeMyVideoState(const QString &r, bool on) override { log("changeMyVideoState", {r, flag(on)}); }
    void onNameStrapEnabledChanged(const QString &r, bool on) override { log("nameStrap", {r, flag(on)}); }
    void onReactionIconsEnabledChanged(const QString &r, bool on) override { log("reactionIcons", {r, flag(on)}); }
    void onRaiseHandIconEnabledChanged(const QString &r, bool on) override { log("raiseHandIcon", {r, flag(on)}); }
    void onGreenOutlineEnabledChanged(const QString &r, bool on) override { log("greenOutline", {r, flag(on)}); }
    void onNameStrapPositionChanged(const QString &r, int p) override { log("nameStrapPosition", {r, num(p)}); }
    bool GetProAVVideoOverlaySettings(const QString &, KRCSDK::ProAVVideoOverlaySettings &s) override {
        s = overlay;
        return overlayKnown;
    }
    void startDeviceShare(const QString &r) override { log("startDeviceShare", {r}); }
    void startCameraShare(const QString &r, const QString &c) override { log("startCameraShare", {r, c}); }
    void stopShare(const QString &r) override { log("stopShare", {r}); }
    std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &) override { return mics; }
    std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &) override { return speakers; }
    std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &) override { return cameras; }
    std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &) override { return ndiCameras; }
    void setMicDevice(const QString &r, const KRCSDK::Device &d) override { log("setMicDevice", {r, id(d)}); }
    void setSpeakerDevice(const QString &r, const KRCSDK::Device &d) override { log("setSpeakerDevice", {r, id(d)}); }
    void setMainCameraSelection(const QString &r, const KRCSDK::Device &d) override {
        log("setMainCameraSelection", {r, id(d)});
    }
    void setMultipleCameraSelection(const QString &r, const QString &c, bool on) override {
        log("setMultipleCameraSelection", {r, c, flag(on)});
    }
    bool getMicDevice(const QString &, KRCSDK::Device &d) override { return current(d, currentMic); }
    bool getSpeakerDevice(const QString &, KRCSDK::Device &d) override { return current(d, currentSpeaker); }
    bool getCameraDevice(const QString &, KRCSDK::Device &d) override { return current(d, currentCamera); }
    void activateCameraPreset(const QString &r, int p) override { log("activateCameraPreset", {r, num(p)}); }
    void renameUser(const QString &r, const QString &u, const QString &n) override { log("renameUser", {r, u, n}); }
    std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &) override { return participants; }
    // NDI: source, type, index, from, type index, assign (1/0), gallery rows and columns.
    void onNdiAssignChannel(const QString &r, int src, KRCSDK::NDISourceType type, int index, int from, int typeIndex,
                            bool assign, int rows, int columns) override {
        log("ndi",
            {r, num(src), num(type), num(index), num(from), num(typeIndex), flag(assign), num(rows), num(columns)});
    }
    // HWIO: device, channel; video type, user GUID and the number of its type; audio type, user GUID, virtual input.
    void onHwioAssignChannel(const QString &r, const KRCSDK::HWIOAssignDeviceInfo &info) override {
        const KRCSDK::HWIOVideoAssignment &v = info.assignmentStatus.videoAssignment;
        const KRCSDK::HWIOAudioAssignment &a = info.assignmentStatus.audioAssignment;
        const int index = v.assignmentType == 2   ? v.virtualInputID
                          : v.assignmentType == 4 ? v.screenShare
                          : v.assignmentType == 6 ? v.pinGroupScreen
                          : v.assignmentType == 8 ? v.galleryPage
                                                  : 0;
        log("hwio",
            {r, num(info.deviceID), num(info.channelID), num(v.assignmentType), QString::fromStdString(v.userGuid),
             num(index), num(a.assignmentType), QString::fromStdString(a.userGuid), num(a.virtualInputID)});
    }
    // Device, channel, modality; resolution, frame rate, format.
    void configureHwioChannel(const QString &r, const KRCSDK::HWIODeviceConfiguration &c) override {
        const KRCSDK::HWIOVideoSettings &v = c.configuration.videoSettings;
        log("configure", {r, num(c.deviceID), num(c.channelID), num(c.modality), num(v.resolution), num(v.frameRate),
                          num(v.format)});
    }
    void onUnbindDanteChannel(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c) override {
        log("danteUnbind", {r, num(c.channelID)});
    }
    void onBindDanteChannelUserAudio(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c, int user,
                                     int signal) override {
        log("danteUser", {r, num(c.channelID), num(user), num(signal)});
    }
    void onBindDanteChannelMixedAudio(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c,
                                      int signal) override {
        log("danteMixed", {r, num(c.channelID), num(signal)});
    }
    void onBindDanteChannelScreenShareAudio(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c,
                                            int signal) override {
        log("danteShare", {r, num(c.channelID), num(signal)});
    }
    QStringList calls;
    std::vector<std::function<void()>> renewals;
    std::vector<KRCSDK::Device> mics{device("m1", "Desk mic"), device("m2", "Ceiling"), device("m3", "Desk mic")};
    std::vector<KRCSDK::Device> speakers{device("s1", "Soundbar")};
    std::vector<KRCSDK::Device> cameras{device("c1", "Front", true), device("c2", "Rear")};
    std::vector<KRCSDK::Device> ndiCameras{device("n1", "Stage NDI", true)};
    std::vector<KRCSDK::MeetingParticipant> participants{participant(16778241, "Ada"), participant(16779265, "Bo")};
    KRCSDK::ProAVVideoOverlaySettings overlay;
    bool overlayKnown = true;
    std::string currentMic, currentSpeaker, currentCamera;

private:
    static QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    static QString num(int n) { return QString::number(n); }
    static QString id(const KRCSDK::Device &d) { return QString::fromStdString(d.id); }
    static bool current(KRCSDK::Device &d, const std::string &name) {
        d.name = name;
        return true;
    }
    void log(const char *op, const QStringList &args) { calls << QString::fromLatin1(op) + '(' + args.join(',') + ')'; }
};
