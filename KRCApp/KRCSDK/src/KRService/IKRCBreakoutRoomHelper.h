#pragma once
// The breakout-room helper of a room, as the other core helpers ask it where the room is.

#include <memory>

#include "KRService/IKRCBreakoutRoomHelperSink.h"
#include "KRService/IKRCRoomService.h"

namespace KRC {

class IKRCBreakoutRoomHelper : public IKRCRoomService {
public:
    ~IKRCBreakoutRoomHelper() override = default;
    virtual void AddSink(std::weak_ptr<IKRCBreakoutRoomHelperSink> sink) = 0;
    virtual int IsInMainSession() = 0;
    virtual int IsInSubSession() = 0;
    virtual int IsBOStarted() = 0;
};

} // namespace KRC
