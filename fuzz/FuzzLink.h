#pragma once
// The room's link as room_session plays it: the session set up over a broker of the target's own and connected
// through its own channel and the process's MQTT client, whose web-service API is the MQTT tests' in-memory one
// (its channel records what it is asked and reaches no network). The target plays the broker's part through the
// client's own callbacks: it accepts the connects and subscriptions, acknowledges what is published (unless told to
// hold its acknowledgements), reports the room online, loses the connection and makes it again, and hands the
// room's messages over as the room's client publishes them. What the session sends goes to the recording channel.

#include <memory>
#include <string>

#include "FakeWebServiceAPI.h"
#include "KRService/IKRCPreMeetingHelperSink.h"

namespace KRC {
class KRCKaloRoomsService;
}

namespace fuzzsession {

// What the application's pre-meeting sinks hear of the room's link.
class LinkNews : public KRC::IKRCPreMeetingHelperSink {
public:
    void OnNotifyDisconnected() override { ++lost; }
    void OnUpdatePTInitInfos(const KRC::KRCPTInitInfos &) override { ++pairings; }
    int lost = 0;
    int pairings = 0;
};

// One input's broker. It outlives the session it serves (the session's end closes its entry through it).
class BrokerLink {
public:
    BrokerLink();
    // Lets the process's client go of this broker's API.
    ~BrokerLink();
    BrokerLink(const BrokerLink &) = delete;
    BrokerLink &operator=(const BrokerLink &) = delete;

    // The link comes up, unless it is up: the session set up over the broker (the first time), connected, its
    // subscription acknowledged and the room reported online, so that the session hears its link connected and
    // sends its verify request. False when the room is not online afterwards.
    bool Up(KRC::KRCKaloRoomsService &session);
    // The broker connection is lost without a word and made again at once, and the room reported online again:
    // the session hears its link taken up again. False (nothing done) when the link is not up.
    bool TakenUp();
    // The room is online on the broker: its messages reach the session.
    bool Online() const;
    // The room's client publishes bytes to the controller: they reach the session through its channel.
    void Deliver(const std::string &bytes);
    // The broker holds its acknowledgements from now on, or gives those held and each later one at once.
    void HoldAcknowledgements(bool hold);
    bool HoldsAcknowledgements() const { return m_holdAcks; }
    // The broker acknowledges what was published and not acknowledged yet (nothing while it holds them).
    void Acknowledge();
    // The link came up in this input.
    bool Used() const { return m_used; }
    // Whether the process's client keeps nothing of the link: no entry, no broker connection, nothing kept.
    static bool ClientClean();

    std::shared_ptr<LinkNews> news;

private:
    bool AcknowledgeSubscription();
    void ReportRoomOnline();

    mqtttest::FakeWebServiceAPI m_api;
    size_t m_acknowledged = 0; // publications of m_api's channel acknowledged
    size_t m_subscriptionsAcknowledged = 0;
    bool m_holdAcks = false;
    bool m_used = false;
    bool m_overBroker = false;
};

} // namespace fuzzsession
