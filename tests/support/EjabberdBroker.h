#pragma once
// A private ejabberd node whose MQTT service (MQTT 5, as a node of a cluster serves it) listens on a free 127.0.0.1
// port, started and stopped by the test: its own configuration, database spool, log directory and node name, no epmd
// and nothing of the system's ejabberd. Its MQTT service authenticates every client: a client gets in only with a
// user name and password the test admitted (Admit), checked by an external authentication program of the fixture, so
// the admissions take effect at once and outlive restarts. A user name without a host part is taken on the node's one
// host, "localhost"; ejabberd folds user names to lower case.
//
// Nodes of one cluster (Cluster) share a cookie, the admissions (one credentials file: an admission on a node is one on
// every node) and a distribution port, on which each node listens at a loopback address of its own: the first at
// 127.0.0.1, the next at 127.0.0.2, and so on. A node finds another at the address its name holds on that port, with
// no port mapper: a relay of the fixture there (127.0.0.101 for the first node, 127.0.0.102 for the next, ...) passes
// the connection on to the node's listener, so that a test can cut the nodes apart while each still serves its
// clients (CutTheCluster) and heal the cut.
// Each time a node starts (its restarts too) it joins the cluster through a node of it that is running: it takes its
// copy of the cluster's database and serves the cluster's clients, whose messages and wills reach their subscribers
// on any node. A node alone is a cluster of one.
//
// Each node of a cluster also serves MQTT over TLS on a port of its own (tlsPort), with a server certificate for
// 127.0.0.1 and localhost that a certificate authority made at the cluster's start signed (caFile), and runs the
// service's cluster health agent (deploy/ejabberd/krc-cluster-agent) on agentPort: what the front asks before it sends
// clients to the node. The agent outlives the node's restarts, as it runs beside the node's service on its host. A
// node alone has neither (tlsPort and agentPort 0).

#include <memory>
#include <string>
#include <vector>

#include "TestBroker.h"

namespace kwebtest {

class EjabberdBroker final : public TestBroker {
public:
    // A node alone.
    EjabberdBroker();
    // Starts a cluster of `nodes` nodes (1 to kMaxClusterNodes), one after another, each joining those before it. The
    // nodes in order; when one did not come up, it is the last, not running, with its error().
    static constexpr int kMaxClusterNodes = 8;
    static std::vector<std::unique_ptr<EjabberdBroker>> Cluster(int nodes);
    ~EjabberdBroker() override;

    // The directory to give Erlang as its library path (the one holding ejabberd-<version>), empty when ejabberd, its
    // Erlang runtime or the authentication program's interpreter is missing.
    static std::string FindLibraries();
    BrokerKind kind() const override { return BrokerKind::Ejabberd; }
    // Lets the client in on every node of the cluster.
    void Admit(const std::string &user, const std::string &password) override;
    const std::string &nodeName() const { return m_node; }
    // No node of the cluster reaches another: what they send each other is lost, and so is every new connection
    // between them, until HealTheCluster. Each node keeps serving its own clients. With two nodes, a partition
    // between them.
    void CutTheCluster();
    void HealTheCluster();
    // Whether the node's log (warnings and errors) holds the text.
    bool LogContains(const std::string &text) const;
    int tlsPort() const { return m_tlsPort; }
    int agentPort() const { return m_agentPort; }
    // The certificate authority that signed the nodes' server certificate.
    std::string caFile() const;
    // The database nodes running with this one, as the node itself answers (empty when it does not answer).
    std::vector<std::string> RunningDbNodes() const;
    // What the node answers to an Erlang expression (ending in "."), as "{ok, Term}"; empty when it does not answer.
    std::string Evaluate(const std::string &expression) const;
    // The node's log (warnings and errors), for a test's failure message.
    std::string LogTail() const override;

private:
    struct Share;
    static std::shared_ptr<Share> MakeShare(int nodes, bool cluster);
    EjabberdBroker(std::shared_ptr<Share> share, size_t index);
    bool Launch(int port) override;
    // The node of the cluster, other than this one, that is running (the first such), or null.
    const EjabberdBroker *RunningPeer() const;

    std::shared_ptr<Share> m_share;
    size_t m_index = 0;
    std::string m_libs;
    std::string m_dir;
    std::string m_address; // of the node's distribution listener
    std::string m_node;
    int m_tlsPort = 0;
    int m_agentPort = 0;
    pid_t m_agentPid = -1;
};

} // namespace kwebtest
