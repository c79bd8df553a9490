#pragma once
// What the owner of an MQTT connection of a room hears from the MQTT client, on the heartbeat
// thread.

namespace KRC {

class IKRCMqttSink {
public:
    virtual ~IKRCMqttSink() = default;
    // 0 once the room's side is online; otherwise the failure of the broker connection, of the
    // subscription, or a lost broker before the room came online.
    virtual void OnMqttConnect(int result) = 0;
    // One message of the room per call.
    virtual void OnMqttReceivedData(const void *data, unsigned int length) = 0;
    virtual void OnMqttSendWithReason(int result) = 0;
    // The room went offline or kicked this controller out (-1), or the broker connection was lost.
    virtual void OnMqttCloseWithReason(int result) = 0;
    // The room is back on the broker after the broker session was taken up again (the service reported it online
    // again): the broker says it is there, not that its session with this controller went on. A room may have taken
    // the registration again for a new session; only its own answers tell.
    virtual void OnMqttRoomBack() {}
};

} // namespace KRC
