#pragma once
// What the core webinar helper of a room tells the public layer; its callbacks join as its events are built.

namespace KRC {

class IKRCWebinarHelperSink {
public:
    virtual ~IKRCWebinarHelperSink() = default;
};

} // namespace KRC
