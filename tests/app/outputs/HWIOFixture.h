/*
 * Small builders that nest: settings go into channels, channels into a device, and devices into
 * the HWIOInfo that the tests pass to updateHWIODevices. The output and input channels start as
 * copies of the both-ways one and override a few fields, so a change to that base reaches all
 * three kinds.
 */
#pragma once
// Room HWIO device lists as the SDK hands them to the application.

#include "DataUtil/HWIORecords.h"

namespace hwiofx {

inline KRCSDK::HWIOVideoSettings video(int res, int rate, int fmt) { return {res, rate, fmt}; }
inline KRCSDK::HWIOAudioSettings audio(int rate, int ch, int fmt) { return {rate, ch, fmt}; }

// An Output and Input SDI channel with a complete 4:2:2 output configuration (1080p59.94, 2 ch / 48000 / PCM).
inline KRCSDK::HWIOChannelInfo bothWaysChannel(int id) {
    KRCSDK::HWIOChannelInfo c;
    c.channelID = id;
    c.modality = 3;
    c.connectorType = 1;
    // Only the middle two are offered: the first has no known resolution and the last is not
    // 4:2:2. Order matters, since a channel reported in another format is configured with the last
    // 4:2:2 entry, here 2160p50.
    c.supportedOutputVideoSettings = {video(0, 1, 2), video(2, 6, 2), video(3, 5, 2), video(2, 6, 1)};
    c.supportedInputVideoSettings = {video(2, 3, 2), video(1, 1, 2)};
    c.supportedOutputAudioSettings = {audio(48000, 2, 1), audio(0, 2, 1)};
    c.supportedInputAudioSettings = {audio(48000, 8, 1)};
    c.outputConfiguration = {video(2, 6, 2), audio(48000, 2, 1)};
    c.inputConfiguration = {video(2, 3, 2), audio(48000, 8, 1)};
    return c;
}

inline KRCSDK::HWIOChannelInfo outputChannel(int id, const char *name = "") {
    KRCSDK::HWIOChannelInfo c = bothWaysChannel(id);
    // The supported input lists stay filled; modality alone makes the channel output-only.
    c.modality = 2;
    c.connectorType = 2;
    c.name = name;
    return c;
}

inline KRCSDK::HWIOChannelInfo inputChannel(int id) {
    KRCSDK::HWIOChannelInfo c = bothWaysChannel(id);
    c.modality = 1;
    c.inputConfiguration = {video(2, 3, 2), audio(0, 0, 0)}; // incomplete audio
    c.assignmentStatus.videoAssignment.assignmentType = 2;   // feeds the first virtual camera
    // A one-based position in virtualVideoInputIDs: with {11, 12, 13}, 1 shows as Hardware Virtual
    // Camera 11.
    c.assignmentStatus.videoAssignment.virtualInputID = 1;
    c.assignmentStatus.audioAssignment.assignmentType = 2;
    c.assignmentStatus.audioAssignment.virtualInputID = 1;
    return c;
}

inline KRCSDK::HWIODeviceInfo device(int id, std::vector<KRCSDK::HWIOChannelInfo> channels, int manufacturer = 1) {
    KRCSDK::HWIODeviceInfo d;
    d.deviceID = id;
    d.manufacturer = manufacturer;
    // Unnamed channels are titled from this, as in "Card 1 3 (SDI)".
    d.name = "Card " + std::to_string(id);
    d.channelInfos = std::move(channels);
    return d;
}

inline KRCSDK::HWIOInfo info(std::vector<KRCSDK::HWIODeviceInfo> devices,
                             std::vector<int32_t> virtualIds = {11, 12, 13}) {
    KRCSDK::HWIOInfo i;
    i.isServiceAvailable = true;
    i.isFeatureAllowed = true;
    i.virtualVideoInputIDs = std::move(virtualIds);
    i.deviceInfos = std::move(devices);
    return i;
}

} // namespace hwiofx
