#pragma once
// Requests about a network whiteboard camera: search, pair or unpair, seize one paired elsewhere,
// share it. All go through WhiteboardCameraRequest.

#include <cstdint>

#include <pmx/CStringT.h>

#include "Request/KRCRequest.h"
#include "Util/KRCDeviceEnums.h"

namespace KRC {

class KRCRequestNetworkWBC : public KRCRequest {
public:
    using KRCRequest::KRCRequest;
    using Text = Pmx::CStringT<char>;

    bool WhiteboardCameraRequest(KRCWhiteboardCameraActionType action, const Text &host, const Text &id,
                                 const Text &account, const Text &password);
    bool SearchWhiteboardCamera(int32_t start);
    bool PairWhiteboardCamera(int32_t pair, const Text &host, const Text &id, const Text &account,
                              const Text &password);
    bool SeizeWhiteboardCamera(int32_t seize, const Text &host, const Text &id, const Text &account,
                               const Text &password);
    bool ShareWhiteboardCamera(int32_t start, const Text &host, const Text &id);
};

} // namespace KRC
