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
    // A room-level request the room answers was handed over (after OnSendData said so): its answer echoes the id.
    virtual void OnAwaitingAnswer(const std::string & /*requestId*/) {}
};

} // namespace KRC
