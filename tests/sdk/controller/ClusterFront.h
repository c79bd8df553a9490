#pragma once
// A broker cluster of two ejabberd nodes behind the service's MQTT front (haproxy), as the cluster tests start it, and
// the web's record of a simulated room reached through that front.

#include <memory>
#include <string>
#include <vector>

#include "EjabberdBroker.h"
#include "FakeWeb.h"
#include "HaproxyFront.h"
#include "NodeKeeper.h"
#include "RoomSimulator.h"

namespace controllertest {

using ClusterNodes = std::vector<std::unique_ptr<kwebtest::EjabberdBroker>>;

// Starts the two nodes on the keeper's thread (a node ends with the thread that started it), then the front before
// them. An empty text, or what did not start.
inline std::string StartClusterBehindFront(NodeKeeper &keeper, ClusterNodes &nodes,
                                           std::unique_ptr<krctest::HaproxyFront> &front) {
    keeper.DoAndWait([&nodes] { nodes = kwebtest::EjabberdBroker::Cluster(2); });
    if (nodes.size() != 2) return "the cluster has " + std::to_string(nodes.size()) + " nodes, not 2";
    std::vector<krctest::HaproxyFront::Node> ports;
    for (const auto &node : nodes) {
        if (!node->running()) return node->error();
        ports.push_back({node->port(), node->tlsPort(), node->agentPort()});
    }
    front = std::make_unique<krctest::HaproxyFront>(ports);
    return front->running() ? std::string() : front->error();
}

// What the web says of a simulated room whose broker the controller reaches at url.
inline fakeweb::FakeRoom RoomRecordAt(const std::string &id, const std::string &name, const std::string &url,
                                      const roomsim::ConnectionInfo &ci) {
    fakeweb::FakeRoom record;
    record.id = id;
    record.name = name;
    record.address = url;
    record.publicKey = ci.publicKey;
    record.encryptionInfo = ci.encryptAlgorithm;
    record.roomToken = ci.roomToken;
    record.wanRelayAddress = ci.mqttSessionToken;
    record.wanRelayToken = ci.controllerClientId;
    return record;
}

} // namespace controllertest
