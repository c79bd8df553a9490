#pragma once
// What the core breakout-room helper of a room tells the public layer; its callbacks join as its events are built.

namespace KRC {

class IKRCBreakoutRoomHelperSink {
public:
    virtual ~IKRCBreakoutRoomHelperSink() = default;
};

} // namespace KRC
