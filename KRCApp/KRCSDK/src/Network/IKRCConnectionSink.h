#pragma once
// What a room session hears from its connection channel, on the heartbeat thread, whatever the
// transport (direct TLS/TCP or the MQTT broker).

namespace KRC {

class IKRCConnectionSink {
public:
    virtual ~IKRCConnectionSink() = default;
    // 0 once the room is reachable; otherwise the failure of the last attempt.
    virtual void OnConnect(int result) = 0;
    // One room message per call.
    virtual void OnReceivedData(const void *data, unsigned int length) = 0;
    // Completion of a send over a direct connection.
    virtual void OnSendWithReason(int result) = 0;
    // The connection ended (the channel has already closed its side).
    virtual void OnCloseWithReason(int result) = 0;
    // The link was taken up again under the session (over the broker: its session made again and the room reported
    // online again). Nothing the room said confirms it yet.
    virtual void OnLinkTakenUp() {}
};

} // namespace KRC
