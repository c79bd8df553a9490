#pragma once
// The server-corrected clock: the local clock (the test clock when one is installed) shifted by
// the difference to the last server time handed to InitWithServerTime.

#include <cstdint>

namespace KRC {

class KRCServerClock {
public:
    // Milliseconds since 1970 on the corrected clock.
    static int64_t NowMs();
    static void InitWithServerTime(int64_t serverTimeMs);
    // Back to the uncorrected local clock.
    static void Reset();
};

} // namespace KRC
