#pragma once
// Public records of the meeting's NDI usage and of the room's network-audio errors, and
// the bounds of what the room may report about its outputs: at most 12 NDI outputs, 16 channels per HWIO device,
// 64 network-audio channels per direction and 100 gallery pages (as many as an output offers). A room-given count above
// its bound is capped; an entry whose output or channel number lies outside its bound is left out, so no caller ever
// takes it as a row or column.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/CameraRecords.h"

namespace KRCSDK {

constexpr int32_t kMaxNDIOutputs = 12;
constexpr int32_t kMaxHWIOChannels = 16;
constexpr int32_t kMaxNetworkAudioChannels = 64;
constexpr int32_t kMaxGalleryPages = 100;

struct NDIUsageInfo {
    bool isNDIEnabled = false;
    int32_t maxNDICount = 0; // NDI channels the room supports
    // The sources on the room's outputs, each with the output it is on (the application lays its rows out by it).
    std::vector<NDIPinnedSource> ndiSources;
    int32_t galleryPageCount = -1; // -1 when the room did not report it
};

struct NetworkAudioError {
    int32_t errorCode = 0;
    std::string errorName;
};

} // namespace KRCSDK
