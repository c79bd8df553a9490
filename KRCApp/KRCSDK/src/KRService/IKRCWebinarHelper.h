#pragma once
// The webinar helper of a room, as the other core helpers ask it where the room is.

#include <memory>

#include "KRService/IKRCRoomService.h"
#include "KRService/IKRCWebinarHelperSink.h"

namespace KRC {

class IKRCWebinarHelper : public IKRCRoomService {
public:
    ~IKRCWebinarHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCWebinarHelperSink> sink) = 0;
    virtual bool IsInWebinarForGR() = 0;
    virtual bool IsInBackstage() = 0;
    virtual bool IsInMainSession() = 0;
    virtual bool IsInDebriefSession() = 0;
};

} // namespace KRC
