#pragma once
// The lock-out state of the room passcode as the user interface shows it.

#include <cstdint>

namespace KRC {

enum class KRCRoomPasscodeLockStatus : int32_t {
    None = 0,
    WrongAttempts = 1, // wrong attempts made, no lock ahead yet
    WillLock = 2,      // the next wrong attempt locks; seconds = the length of that lock
    Locked = 3,        // a lock is running; seconds = the seconds left
};

struct KRCRoomPasscodeLockInfo {
    int32_t lockStatus = static_cast<int32_t>(KRCRoomPasscodeLockStatus::None);
    int64_t seconds = 0;
    bool operator==(const KRCRoomPasscodeLockInfo &) const = default;
};

} // namespace KRC
