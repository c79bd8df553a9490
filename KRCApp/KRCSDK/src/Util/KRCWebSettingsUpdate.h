#pragma once
// A room's notice that the web changed something for its controller: the kind of change and the
// web's payload text, handed by the pre-meeting service to the common service.

#include <cstdint>

#include <pmx/CStringT.h>

namespace KRC {

struct KRCUpdateWebSettingsNot {
    // 1 profile amendment, 2 feature amendment, 3 feature-amendment response, 4 QR action,
    // 5 apps notify response, 6 take a screenshot, 7 core feature amendment; 0 (a remote-control push or a kind
    // the SDK does not know, with no data) is only logged.
    int32_t type = 0;
    Pmx::CStringT<char> data;
};

} // namespace KRC
