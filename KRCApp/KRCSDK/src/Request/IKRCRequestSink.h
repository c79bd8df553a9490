#pragma once
// Where request classes hand their encoded envelopes: the room session of the room they talk to.

#include <string>

#include <pmx/CStringT.h>

namespace KRC {

class IKRCRequestSink {
public:
    virtual ~IKRCRequestSink() = default;
    // The identifier that request ids are built from.
    virtual Pmx::CStringT<char> GetUUID() = 0;
    // Nonzero only when the bytes were handed to the room's connection, 0 when they were not.
    virtual int OnSendData(const void *data, unsigned int length) = 0;
    // A room-level request of the event (a wire PtEvent number) that the room answers was handed over (after
    // OnSendData said so): its answer echoes the id, or echoes none and is of the event.
    virtual void OnAwaitingAnswer(const std::string & /*requestId*/, int /*event*/) {}
};

} // namespace KRC
