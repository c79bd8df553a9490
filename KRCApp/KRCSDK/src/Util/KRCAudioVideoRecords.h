#pragma once
// The room's own audio and video state in the meeting, the dynamic layout choice, the self-view
// thumbnail's size and position, and the spotlight state.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCDeviceEnums.h"

namespace KRC {

enum KRCVideoSendingSource : int32_t {
    KRCVideoSendingSourceDevice = 0,
    KRCVideoSendingSourceLipsync = 1,
};
Pmx::CStringT<char> StringFromKRCVideoSendingSource(KRCVideoSendingSource value);

enum KRCDynamicLayoutType : int32_t {
    KRCDynamicLayoutTypeSpeakersOnUnknown = -1,
    KRCDynamicLayoutTypeSpeakersOnBottom = 0,
    KRCDynamicLayoutTypeSpeakersOnMiddle = 1,
    KRCDynamicLayoutTypeSpeakersOnTop = 2,
};
Pmx::CStringT<char> StringFromKRCDynamicLayoutType(KRCDynamicLayoutType value);

enum KRCVideoThumbSize : int32_t {
    KRCVideoThumbSizeOff = 0,
    KRCVideoThumbSizeSize1x = 1,
    KRCVideoThumbSizeSize2x = 2,
    KRCVideoThumbSizeSize3x = 3,
    KRCVideoThumbSizeVideoStrip = 4,
};
Pmx::CStringT<char> StringFromVideoThubmSize(KRCVideoThumbSize value);

// A bit set: 1 up, 2 right, 4 down, 8 left, 0 centre; opposite sides together have no name.
enum KRCVideoThumbPosition : int32_t {
    KRCVideoThumbPositionCenter = 0,
    KRCVideoThumbPositionUp = 1,
    KRCVideoThumbPositionRight = 2,
    KRCVideoThumbPositionUpRight = 3,
    KRCVideoThumbPositionDown = 4,
    KRCVideoThumbPositionDownRight = 6,
    KRCVideoThumbPositionLeft = 8,
    KRCVideoThumbPositionUpLeft = 9,
    KRCVideoThumbPositionDownLeft = 12,
};
Pmx::CStringT<char> StringFromVideoThumbPosition(KRCVideoThumbPosition value);

struct KRCAudioStatus {
    KRCAudioType audioType{}; // how the room joined audio
    int32_t muted = 0;
    int32_t unencrypted = 0;
};

struct KRCVideoStatus {
    int32_t hasSource = 0; // a camera is available
    int32_t receiving = 0;
    int32_t sending = 0;
    int32_t unencrypted = 0;
    int32_t canControl = 0; // the room's video can be controlled remotely
    KRCVideoSendingSource sendingSource{};
};

struct KRCDynamicLayoutOption {
    KRCDynamicLayoutType option{};
};

struct KRCSpotlightStatus {
    int32_t isInSpotlightMode = 0;
    std::vector<uint32_t> spotlightedUsers;
};

std::ostream &operator<<(std::ostream &os, const KRCAudioStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCVideoStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCDynamicLayoutOption &r);

} // namespace KRC
