#pragma once
// The room's answer to a device-ROM upgrade request and its notices about upgrades.

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCDeviceEnums.h"

namespace KRC {

struct KRCUpgradeDeviceRomRes {
    int32_t result = 0;
    int32_t requestEvent = 69; // the upgrade request's event
    Pmx::CStringT<char> requestID;
    Pmx::OptionalField<KRCUpgradeEventType> eventType;
    Pmx::OptionalField<Pmx::CStringT<char>> cloudUrl;
};

struct KRCUpgradeDeviceRomNot {
    Pmx::OptionalField<Pmx::CStringT<char>> cloudUrl;
    Pmx::OptionalField<Pmx::CStringT<char>> deviceID;
    Pmx::OptionalField<KRCUpgradeEventType> eventType;
    Pmx::OptionalField<Pmx::CStringT<char>> newVersion;
    Pmx::OptionalField<Pmx::CStringT<char>> newDisplayVersion;
    Pmx::OptionalField<Pmx::CStringT<char>> releaseNotes;
    Pmx::OptionalField<int32_t> extraNumber; // passed on without interpretation
};

} // namespace KRC
