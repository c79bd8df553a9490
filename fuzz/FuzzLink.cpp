#include "FuzzLink.h"

#include "KRService/IKRCPreMeetingHelper.h"
#include "KRService/KRCKaloRoomsService.h"
#include "Network/KRCMqttClient.h"
#include "Network/KRCMqttInfo.h"

namespace fuzzsession {

namespace {

const char *const kControllerClientId = "fuzz-controller";
const char *const kRoomClientId = "fuzz-room-client";
// The broker's peer that reports the rooms' presence, and the kinds of what is published.
const char *const kServerPeer = "server";
constexpr unsigned int kKindJson = 0;
constexpr unsigned int kKindRoomData = 1;

KRC::KRCMqttClient &Client() { return *KRC::KRCMqttClient::SharedInstance(); }

Pmx::CStringT<char> ControllerTopic() {
    return Pmx::CStringT<char>(std::string("km/kr/controller/") + kControllerClientId);
}

} // namespace

BrokerLink::BrokerLink() : news(std::make_shared<LinkNews>()) {}

BrokerLink::~BrokerLink() { Client().ReleaseWebServiceAPI(&m_api); }

bool BrokerLink::Online() const {
    const KRC::KRCMqttInfo *entry = Client().GetMqttInfoWithRoomClientID(kRoomClientId);
    return Client().IsConnected() && entry && entry->m_controllerClientId == Pmx::CStringT<char>(kControllerClientId);
}

bool BrokerLink::AcknowledgeSubscription() {
    bool any = false;
    while (m_subscriptionsAcknowledged < m_api.channel.subscribes.size()) {
        const int packet = m_api.channel.subscribes[m_subscriptionsAcknowledged++].first;
        Client().OnSubscribe(0, static_cast<unsigned short>(packet));
        any = true;
    }
    return any;
}

void BrokerLink::ReportRoomOnline() {
    const std::string presence = std::string("{\"clientId\":\"") + kRoomClientId + "\",\"selfClientId\":\"" +
                                 kControllerClientId + "\",\"state\":1}";
    Client().OnDataIndication(kServerPeer, kKindJson, presence, ControllerTopic());
}

bool BrokerLink::Up(KRC::KRCKaloRoomsService &session) {
    if (Online()) return true;
    if (!m_used) {
        m_used = true;
        session.GetPreMeetingHelper()->AddSink(news);
    }
    if (!m_overBroker) {
        // The room reached through the broker only: its key as before, no direct address.
        KRC::KRCRoomConnectionInfo info = session.GetConnectionInfo();
        info.krAddress = Pmx::CStringT<char>();
        info.mqttServerUrl = "mqtts://broker.fuzz.example:8883";
        info.mqttSessionToken = "fuzz-broker-token";
        info.controllerClientId = kControllerClientId;
        session.SetupKaloRoomConnection(KRC::kKRCConnectionControllerService, info);
        m_overBroker = true;
    }
    // The channel gave the client the module's API as it took it: the broker is this one.
    Client().Initialize(&m_api, "THIRD_KRC");
    if (session.ConnectWithKaloPresence() != 0) return false;
    if (!Client().IsConnected()) Client().OnConnect(0);
    AcknowledgeSubscription();
    Acknowledge();
    ReportRoomOnline();
    Acknowledge();
    return Online();
}

bool BrokerLink::TakenUp() {
    if (!Online()) return false;
    Client().OnDisconnect(KRC::KRCMqttClient::kResultConnectionLost);
    // The first connect of the session taken up again is made at once, and the broker takes it.
    if (!Client().IsConnected()) Client().OnConnect(0);
    AcknowledgeSubscription();
    Acknowledge();
    ReportRoomOnline();
    Acknowledge();
    return true;
}

void BrokerLink::Deliver(const std::string &bytes) {
    Client().OnDataIndication(kRoomClientId, kKindRoomData, Pmx::CStringT<char>(bytes), ControllerTopic());
}

void BrokerLink::HoldAcknowledgements(bool hold) {
    m_holdAcks = hold;
    Acknowledge();
}

void BrokerLink::Acknowledge() {
    if (m_holdAcks) return;
    // An acknowledgement may send what waited: it is acknowledged in its turn.
    while (m_acknowledged < m_api.channel.publications.size()) {
        const int packet = m_api.channel.publications[m_acknowledged++].packetId;
        Client().OnPublish(0, static_cast<unsigned short>(packet));
    }
}

bool BrokerLink::ClientClean() {
    return Client().GetMqttInfoCount() == 0 && !Client().IsConnected() && Client().GetKeptPublicationCount() == 0;
}

} // namespace fuzzsession
