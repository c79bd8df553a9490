/*
 * Each recording call appends to a public vector and answers at once from a flag or the packet
 * counter, which subscribes, unsubscribes and publications share.
 */
#include "FakeWebServiceAPI.h"

namespace mqtttest {

bool FakeMQTTChannel::Connect(const Pmx::CStringT<char> &url, const Pmx::CStringT<char> &clientId,
                              const Pmx::CStringT<char> &password, const Pmx::CStringT<char> &) {
    // The attempt is recorded before the answer, so a refused connect still counts.
    connects.push_back(url.str() + "|" + clientId.str() + "|" + password.str());
    connectTimes.push_back(Pmx::Time::Now());
    return acceptConnect;
}

int FakeMQTTChannel::Subscribe(const Pmx::CStringT<char> &topic) {
    // A refusal leaves no record and uses up no packet id.
    if (!acceptSubscribe) return -1;
    subscribes.emplace_back(m_nextPacketId, topic.str());
    return m_nextPacketId++;
}

int FakeMQTTChannel::Unsubscribe(const Pmx::CStringT<char> &topic) {
    unsubscribes.emplace_back(m_nextPacketId, topic.str());
    return m_nextPacketId++;
}

int FakeMQTTChannel::Publish(const Pmx::CStringT<char> &topic, const Pmx::CStringT<char> &clientId, unsigned int kind,
                             const Pmx::CStringT<char> &payload) {
    // The stored id equals the one returned.
    publications.push_back({topic.str(), clientId.str(), kind, payload.str(), m_nextPacketId});
    return m_nextPacketId++;
}

} // namespace mqtttest
