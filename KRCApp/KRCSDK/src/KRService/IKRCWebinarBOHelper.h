#pragma once
// The webinar breakout-room helper of a room, as the other core helpers ask it where the room is.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCWebinarBOHelperSink.h"

namespace KRC {

class IKRCWebinarBOHelper : public IKRCRoomService {
public:
    ~IKRCWebinarBOHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCWebinarBOHelperSink> sink) = 0;
    virtual bool IsWebinarBOEnabled() = 0;
    virtual bool IsWebinarBOAvaiable() = 0;
    virtual bool AmIInWebinarBO() = 0;
    virtual bool IsBOStarted() = 0;
};

} // namespace KRC
