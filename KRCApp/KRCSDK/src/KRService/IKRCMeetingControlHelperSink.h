#pragma once
// What the meeting-control helper of a room tells the public layer. Every callback has an empty default; the
// room's meeting-control events reach it once their parser lands.

namespace KRC {

class IKRCMeetingControlHelperSink {
public:
    virtual ~IKRCMeetingControlHelperSink() = default;
};

} // namespace KRC
