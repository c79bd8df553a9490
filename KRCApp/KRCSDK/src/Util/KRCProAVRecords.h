#pragma once
// NDI output and professional-AV output behaviour records.

#include <cstdint>
#include <ostream>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCProAVEnums.h"

namespace KRC {

enum KRCProAVUnassignedBehaviorType : int32_t {
    KRCProAVUnassignedBehaviorTypeOff = 0,
    KRCProAVUnassignedBehaviorTypeWallpaper = 1,
};
Pmx::CStringT<char> StringFromKRCProAVUnassignedBehaviorType(KRCProAVUnassignedBehaviorType value);

enum KRCProAVWallpaperRoomType : int32_t {
    KRCProAVWallpaperRoomTypeNone = -1,
    KRCProAVWallpaperRoomTypeMain = 0,
    KRCProAVWallpaperRoomTypeCKR = 1,
    KRCProAVWallpaperRoomTypeCWB = 2,
};
Pmx::CStringT<char> StringFromKRCProAVWallpaperRoomType(KRCProAVWallpaperRoomType value);

enum KRCProAVVideoNameStrapPosition : int32_t {
    KRCProAVVideoNameStrapPositionLeft = 0,
    KRCProAVVideoNameStrapPositionCenter = 1,
    KRCProAVVideoNameStrapPositionRight = 2,
};
Pmx::CStringT<char> StringFromKRCProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition value);

// The room's NDI settings. A record nobody filled names no resolution and no frame rate (-1), not 360P at 25 fps.
struct KRCNDIUsageSettings {
    int32_t isPersistentNDIEnabled = 0;
    int32_t isPersistentNDILocked = 0; // locked by the account
    int32_t isNDIEnabledForPreMeeting = 0;
    KRCNDIResolution resolution = KRCNDIResolutionUnknown;
    KRCNDIFrameRate frameRate = KRCNDIFrameRateUnknown;
    std::vector<KRCNDIResolution> supportedResolutions;
    std::vector<KRCNDIFrameRate> supportedFrameRates;
    Pmx::OptionalField<int32_t> outputCount;
    Pmx::OptionalField<int32_t> maxOutputCount;
};

// What one NDI output carries; shareSourceID only matters for share sources.
struct KRCNDISource {
    KRCNDISourceType type{};
    int32_t sourceID = 0;
    int32_t ndiIndex = 0;
    KRCConfInstType fromType{};
    int32_t sourceTypeIndex = 0;
    int32_t shareSourceID = 0;
    uint32_t gelleryMaxRows = 0;
    uint32_t gelleryMaxColumns = 0;
};

// What an output shows while nothing is assigned to it. A record nobody filled names no room kind (-1), not the
// main room.
struct KRCProAVUnassignedBehavior {
    KRCProAVUnassignedBehaviorType unassignmentType = KRCProAVUnassignedBehaviorTypeOff;
    uint32_t wallpaperIndex = 0;
    KRCProAVWallpaperRoomType roomType = KRCProAVWallpaperRoomTypeNone;
};

// Overlays drawn on output video. A record nobody filled has every switch off and no name-strap position (-1), not
// the left one.
struct KRCProAVVideoOverlaySettings {
    int32_t isActiveSpeakerGreenOutlineEnabled = 0;
    int32_t isReactionIconsEnabled = 0;
    int32_t isRaiseHandIconEnabled = 0;
    int32_t isNameStrapEnabled = 0;
    KRCProAVVideoNameStrapPosition nameStrapPosition = static_cast<KRCProAVVideoNameStrapPosition>(-1);
    int32_t isMuteIconEnabled = 0;
    int32_t isPollOverlayEnabled = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCNDIUsageSettings &r);
std::ostream &operator<<(std::ostream &os, const KRCNDISource &r);
std::ostream &operator<<(std::ostream &os, const KRCProAVUnassignedBehavior &r);
std::ostream &operator<<(std::ostream &os, const KRCProAVVideoOverlaySettings &r);

} // namespace KRC
