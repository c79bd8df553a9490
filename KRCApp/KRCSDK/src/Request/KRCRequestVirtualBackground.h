#pragma once
// Virtual-background commands of the room: its list, the background of the camera preview outside a meeting
// (room-level requests) and of the meeting, re-detection, the green screen, the opened background view and the
// answer to the room's question whether a background may be loaded (meeting requests).

#include <cstdint>

#include <pmx/CStringT.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"

namespace KRC {

class KRCRequestVirtualBackground : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool ListVirtualBackgrounds();
    // Each given pointer sets its field, also to 0 or to an empty id; a null pointer leaves it out.
    bool SetPreviewVirtualBackground(const Pmx::CStringT<char> *imageId, const int *greenScreen, const int *redetect);
    bool SelectPreviewVirtualBackground(const Pmx::CStringT<char> &imageId);
    bool RedetectPreviewVirtualBackground();
    bool EnablePreviewGreenScreen(int enable);
    bool SelectVirtualBackground(const Pmx::CStringT<char> *imageId, const int *redetect);
    bool NotifyVirtualBackgroundViewOpened();
    bool EnableGreenScreen(int enable);
    // The type goes out as given, unchecked.
    bool ConfirmLoadingVirtualBackground(
        us::kalo::kalopresence::VirtualBackgroundLoadingConfirmREQ::VBLoadingConfirmType type);
    bool ConfirmLoadingVirtualBackground(int useVideo);
    bool ConfirmLoadingVirtualBackgroundCanNotUseVideo();

private:
    // One meeting update request; view opened and green screen are left out when null.
    bool SendMeetingUpdate(const Pmx::CStringT<char> *imageId, const int *redetect, const int *greenScreen,
                           bool viewOpened);
};

} // namespace KRC
