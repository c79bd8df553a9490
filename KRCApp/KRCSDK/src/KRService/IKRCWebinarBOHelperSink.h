#pragma once
// What the core webinar breakout-room helper of a room tells the public layer; its callbacks join as its events are
// built.

namespace KRC {

class IKRCWebinarBOHelperSink {
public:
    virtual ~IKRCWebinarBOHelperSink() = default;
};

} // namespace KRC
