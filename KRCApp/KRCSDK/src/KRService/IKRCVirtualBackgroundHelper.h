#pragma once
// The room's virtual-background operations as the public layer calls them: each returns 1 when its request was
// handed to the room session, else 0; they check nothing.

#include <memory>

#include <pmx/CStringT.h>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCVirtualBackgroundHelperSink.h"

namespace KRC {

class IKRCVirtualBackgroundHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCVirtualBackgroundHelperSink> sink) = 0;
    virtual int ListVirtualBackgrounds() = 0;
    virtual int SelectPreviewVirtualBackground(const Pmx::CStringT<char> &imageId) = 0;
    virtual int RedetectPreviewVirtualBackground() = 0;
    virtual int EnablePreviewGreenScreen(int enable) = 0;
    virtual int SelectVirtualBackground(const Pmx::CStringT<char> &imageId) = 0;
    virtual int RedetectVirtualBackground(const Pmx::CStringT<char> &imageId) = 0;
    virtual int NotifyVirtualBackgroundViewOpened() = 0;
    virtual int EnableGreenScreen(int enable) = 0;
    virtual int ConfirmLoadingVirtualBackground(int useVideo) = 0;
    virtual int ConfirmLoadingVirtualBackgroundCanNotUseVideo() = 0;
    // The feature is on from the room's first list until a list notice without a list.
    virtual int IsVirtualBackgroundFeatureOn() = 0;
};

} // namespace KRC
