/*
 * Stands in for the room control interface by turning each command into one line of text and
 * answering each query from public fields. Commands pass through a private logger, which appends
 * to a shared list and reports success, so the order and arguments of what the caller did can be
 * compared as strings. Queries leave no trace in that list and give the same answer for every
 * room. Token renewal is the exception: its continuation is stored, and nothing here runs it.
 */
#pragma once
// A stand-in of the SDK facade for the OSC command layer (its tests and its fuzz target), with the device and
// participant records it answers with.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

#include "osc/OscRoomAccess.h"

// The ID and name must be non-null C strings, since they are assigned to string fields. Devices
// are marked as not multi-selected unless the third argument says otherwise.
inline KRCSDK::Device device(const char *id, const char *name, bool multi = false) {
    KRCSDK::Device d;
    d.id = id;
    d.name = name;
    d.isSelectedMultiDevice = multi;
    return d;
}

// The GUID is derived from the numeric ID, so distinct IDs give distinct GUIDs: 16778241 becomes
// "guid-16778241".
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
    // The continuation is moved into the list and not called, so whatever the caller put in it
    // happens only once the test invokes the stored entry. The request adds nothing to the call
    // log.
    void refreshAccessToken(std::function<void()> then) override { renewals.push_back(std::move(then)); }
    Result joinMeeting(const QString &r, const QString &m, const QString &p, const QString &u) override {
        return log("joinMeeting", {r, m, p, u});
    }
    Result startMeeting(const QString &r) override { return log("startMeeting", {r}); }
    Result leaveMeeting(const QString &r) override { return log("leaveMeeting", {r}); }
    Result changeMyAudioState(const QString &r, bool on) override { return log("changeMyAudioState", {r, flag(on)}); }
    Result changeMyVideoState(const QString &r, bool on) override { return log("changeMyVideoState", {r, flag(on)}); }
    // The logged word is not always the method's name. This one and the overlay setters below use
    // shorter words, and expected strings have to match those.
    Result onNameStrapEnabledChanged(const QString &r, bool on) override { return log("nameStrap", {r, flag(on)}); }
    Result onReactionIconsEnabledChanged(const QString &r, bool on) override {
        return log("reactionIcons", {r, flag(on)});
    }
    Result onRaiseHandIconEnabledChanged(const QString &r, bool on) override {
        return log("raiseHandIcon", {r, flag(on)});
    }
    Result onGreenOutlineEnabledChanged(const QString &r, bool on) override {
        return log("greenOutline", {r, flag(on)});
    }
    Result onNameStrapPositionChanged(const QString &r, KRCSDK::ProAVVideoNameStrapPosition p) override {
        return log("nameStrapPosition", {r, num(p)});
    }
    // The settings are copied out even when the result is false, so a caller that ignores the
    // result still sees the overlay values.
    bool GetProAVVideoOverlaySettings(const QString &, KRCSDK::ProAVVideoOverlaySettings &s) override {
        s = overlay;
        return overlayKnown;
    }
    Result startDeviceShare(const QString &r) override { return log("startDeviceShare", {r}); }
    Result startCameraShare(const QString &r, const QString &c) override { return log("startCameraShare", {r, c}); }
    Result stopShare(const QString &r) override { return log("stopShare", {r}); }
    // The four list getters return copies, so a caller cannot alter the fake's lists, while a
    // change made to a field shows up on the next query.
    std::vector<KRCSDK::Device> getRoomMicDeviceAry(const QString &) override { return mics; }
    std::vector<KRCSDK::Device> getRoomSpeakerDeviceAry(const QString &) override { return speakers; }
    std::vector<KRCSDK::Device> getRoomCameraDeviceAry(const QString &) override { return cameras; }
    std::vector<KRCSDK::Device> getRoomNdiDeviceAry(const QString &) override { return ndiCameras; }
    // Just the device's ID is logged. Two devices with the same name can therefore still be told
    // apart in the log.
    Result setMicDevice(const QString &r, const KRCSDK::Device &d) override { return log("setMicDevice", {r, id(d)}); }
    Result setSpeakerDevice(const QString &r, const KRCSDK::Device &d) override {
        return log("setSpeakerDevice", {r, id(d)});
    }
    Result setMainCameraSelection(const QString &r, const KRCSDK::Device &d) override {
        return log("setMainCameraSelection", {r, id(d)});
    }
    // The flag comes in by reference but is only read here, so the caller's variable keeps its
    // value after the call.
    Result setMultipleCameraSelection(const QString &r, const QString &c, bool &on) override {
        return log("setMultipleCameraSelection", {r, c, flag(on)});
    }
    bool getMicDevice(const QString &, KRCSDK::Device &d) override { return current(d, currentMic); }
    bool getSpeakerDevice(const QString &, KRCSDK::Device &d) override { return current(d, currentSpeaker); }
    bool getCameraDevice(const QString &, KRCSDK::Device &d) override { return current(d, currentCamera); }
    Result activateCameraPreset(const QString &r, int p) override { return log("activateCameraPreset", {r, num(p)}); }
    Result renameUser(const QString &r, const QString &u, const QString &n) override {
        return log("renameUser", {r, u, n});
    }
    std::vector<KRCSDK::MeetingParticipant> getParticipantsInMeeting(const QString &) override { return participants; }
    // NDI: source, type, index, from, type index, assign (1/0), gallery rows and columns.
    void onNdiAssignChannel(const QString &r, int src, const KRCSDK::NDISourceType &type, int index, int from,
                            int typeIndex, bool assign, int rows, int columns) override {
        // The interface returns nothing here, so the success value from the logger is dropped, as
        // in the other void methods below.
        log("ndi",
            {r, num(src), num(type), num(index), num(from), num(typeIndex), flag(assign), num(rows), num(columns)});
    }
    // HWIO: device, channel; video type, user GUID and the number of its type; audio type, user GUID, virtual input.
    void onHwioAssignChannel(const QString &r, const KRCSDK::HWIOAssignDeviceInfo &info) override {
        const KRCSDK::HWIOVideoAssignment &v = info.assignmentStatus.videoAssignment;
        const KRCSDK::HWIOAudioAssignment &a = info.assignmentStatus.audioAssignment;
        // The assignment type decides which field holds the number worth logging. With type 4 and
        // screenShare 2 the log shows 2, whatever the other three fields contain; a type outside
        // 2, 4, 6 and 8 logs 0. The position in the text stays the same in all cases.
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
    void onHwioConfigureChannel(const QString &r, const KRCSDK::HWIODeviceConfiguration &c) override {
        const KRCSDK::HWIOVideoSettings &v = c.configuration.videoSettings;
        log("configure", {r, num(c.deviceID), num(c.channelID), num(c.modality), num(v.resolution), num(v.frameRate),
                          num(v.format)});
    }
    void onUnbindDanteChannel(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c) override {
        // Of the channel record only the channel ID reaches the log, here and in the three bind
        // methods; differences in its other fields will not show.
        log("danteUnbind", {r, num(c.channelID)});
    }
    void onBindDanteChannelUserAudio(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c, int user,
                                     KRCSDK::AudioSignalType signal) override {
        log("danteUser", {r, num(c.channelID), num(user), num(signal)});
    }
    void onBindDanteChannelMixedAudio(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c,
                                      KRCSDK::AudioSignalType signal) override {
        log("danteMixed", {r, num(c.channelID), num(signal)});
    }
    void onBindDanteChannelScreenShareAudio(const QString &r, const KRCSDK::LocalNetworkAudioChannelInfo &c,
                                            KRCSDK::AudioSignalType signal) override {
        log("danteShare", {r, num(c.channelID), num(signal)});
    }
    // Entries stand in call order and accumulate; nothing in the class clears them.
    QStringList calls;
    // Running an entry does not remove it, so the size counts all renewals requested so far.
    std::vector<std::function<void()>> renewals;
    // The first and third microphones share a name but not an ID, so a lookup by "Desk mic"
    // matches two entries and one by "Ceiling" matches one.
    std::vector<KRCSDK::Device> mics{device("m1", "Desk mic"), device("m2", "Ceiling"), device("m3", "Desk mic")};
    std::vector<KRCSDK::Device> speakers{device("s1", "Soundbar")};
    std::vector<KRCSDK::Device> cameras{device("c1", "Front", true), device("c2", "Rear")};
    std::vector<KRCSDK::Device> ndiCameras{device("n1", "Stage NDI", true)};
    // Both IDs are odd and above 16777216, where a 32-bit float can no longer hold odd integers.
    // Passed through such a float, 16778241 would come back as 16778240 and match nobody.
    std::vector<KRCSDK::MeetingParticipant> participants{participant(16778241, "Ada"), participant(16779265, "Bo")};
    KRCSDK::ProAVVideoOverlaySettings overlay;
    // Becomes the result of the overlay query; set it to false to exercise the caller's path for
    // unavailable settings.
    bool overlayKnown = true;
    // These are device names, not IDs. They start empty, and the matching getters still return
    // true then.
    std::string currentMic, currentSpeaker, currentCamera;

private:
    static QString flag(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    // Enum arguments rely on implicit conversion to int, so they appear in the log as their
    // numeric values.
    static QString num(int n) { return QString::number(n); }
    static QString id(const KRCSDK::Device &d) { return QString::fromStdString(d.id); }
    // Only the name is written; the ID and the multi-select mark stay as the caller passed them
    // in.
    static bool current(KRCSDK::Device &d, const std::string &name) {
        d.name = name;
        return true;
    }
    // Every operation is taken.
    Result log(const char *op, const QStringList &args) {
        // Arguments are joined by bare commas, without spaces or quotes, so audio on for room "r1"
        // reads changeMyAudioState(r1,1). An empty argument keeps its place between the commas.
        // Changing this format changes every expected string compared with the log.
        calls << QString::fromLatin1(op) + '(' + args.join(',') + ')';
        return KRCSDK::KRCSDKErrorSuccess;
    }
};
