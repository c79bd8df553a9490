#pragma once
// The room's core helper of its network whiteboard cameras ("KRCNetworkWBC"): search, pair or unpair,
// seize a camera paired elsewhere or cancel that, and share one. The cameras found and the selected
// camera live in the pre-meeting context; the sinks hear both, and when no camera is selected any more.

#include <memory>
#include <vector>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "Util/KRCWhiteboardCamera.h"
#include "Util/KRCWhiteboardCameraInfo.h"

namespace KRC {

class IKRCNetworkWBCHelperSink {
public:
    virtual ~IKRCNetworkWBCHelperSink() = default;
    virtual void OnNetworkWhiteboardCameras(const std::vector<KRCWhiteboardCamera> & /*wbcs*/) {}
    virtual void OnSelectedWhiteboardCamera(const KRCWhiteboardCameraInfo & /*info*/) {}
    virtual void OnWhiteboardCameraDisabled() {}
};

class IKRCNetworkWBCHelper : public IKRCRoomService {
public:
    using Text = Pmx::CStringT<char>;

    virtual void AddSink(std::weak_ptr<IKRCNetworkWBCHelperSink> sink) = 0;
    // Each true when the request was handed to the room session.
    virtual bool SearchWhiteboardCamera(int start) = 0;
    // The password leaves only enciphered; a password that cannot be enciphered is not sent.
    virtual bool PairWhiteboardCamera(int pair, const Text &host, const Text &id, const Text &account,
                                      const Text &password) = 0;
    virtual bool SeizeWhiteboardCamera(int seize, const Text &host, const Text &id, const Text &account,
                                       const Text &password) = 0;
    virtual bool ShareWhiteboardCamera(int share, const Text &host, const Text &id) = 0;
};

} // namespace KRC
