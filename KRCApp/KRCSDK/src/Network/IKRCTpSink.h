#pragma once
// What the owner of a transport client hears from it, on the heartbeat thread.

namespace KRC {

class IKRCTpSink {
public:
    virtual ~IKRCTpSink() = default;
    virtual void OnTpConnect(int result) = 0;
    // One message per call.
    virtual void OnTpReceivedData(const void *data, unsigned int length) = 0;
    virtual void OnTpSendWithReason(int result) = 0;
    virtual void OnTpCloseWithReason(int result) = 0;
};

} // namespace KRC
