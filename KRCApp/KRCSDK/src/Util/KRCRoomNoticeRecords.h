#pragma once
// Notices a room sends about itself: it signed out, another controller took the connection, its
// operating system shuts down.

#include <cstdint>

#include <pmx/OptionalField.h>

namespace KRC {

struct KRCLogoutNot {
    Pmx::OptionalField<int32_t> isLoggedIn;
    Pmx::OptionalField<int32_t> reason;
};

// Why the room dropped this controller (KickOutKRCInfo of the room protocol).
enum KRCKickOutKRCReason : int32_t {
    KickOutKRCReason_Unknown = 0,
    KickOutKRCReason_ThirdKRC_KRInE2EMeeting = 20,
    KickOutKRCReason_ThirdKRC_RemovedOnKDM = 21,
};

struct KRCOtherDeviceLoginNot {
    Pmx::OptionalField<int32_t> loginDeviceType;
    Pmx::OptionalField<int32_t> reachedMaxConnection;
    Pmx::OptionalField<int32_t> kickOutReason; // KRCKickOutKRCReason
};

struct KRCShutdownOSNot {
    int32_t restartOS = 0;
};

} // namespace KRC
