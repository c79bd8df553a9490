#pragma once
// The service's MQTT front (haproxy, with the configuration an operator deploys: deploy/haproxy/krc-mqtt.cfg) before
// the nodes of a cluster, started and stopped by the test on loopback ports. The configuration is the repository's
// file with only its addresses replaced: the front listens on a free 127.0.0.1 port and names the nodes' ports on
// 127.0.0.1, in the order given, for its "server" lines. It judges each node by its MQTT service (a CONNECT answered
// by a CONNACK) and by the node's cluster agent, sends each client to the first node that is up, and closes a node's
// connections when it marks the node down, so that those clients connect again and reach the next node. Given the
// nodes' TLS ports it also serves the TLS frontend (tlsPort), whose backend checks each node through its TLS
// listener; without them the file's TLS frontend and backend are left out. Its stats socket is in its own
// directory; the file's log target is left out (the front's report is its standard error, Log()).

#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace krctest {

class HaproxyFront {
public:
    // Whether the machine has haproxy (install-deps.sh installs it).
    static bool Installed();
    static std::string MissingText() { return "haproxy not found (install-deps.sh installs the haproxy package)"; }

    // A node's ports on 127.0.0.1: its MQTT listener, its TLS listener and its cluster agent (0: none; a node
    // without an agent is judged by its MQTT check alone).
    struct Node {
        int mqtt = 0;
        int tls = 0;
        int agent = 0;
    };
    explicit HaproxyFront(std::vector<int> nodePorts);
    explicit HaproxyFront(std::vector<Node> nodes);
    ~HaproxyFront();
    HaproxyFront(const HaproxyFront &) = delete;
    HaproxyFront &operator=(const HaproxyFront &) = delete;

    bool running() const { return m_pid > 0; }
    int port() const { return m_port; }
    // The TLS frontend's port, 0 when the nodes have no TLS listener.
    int tlsPort() const { return m_tlsPort; }
    const std::string &error() const { return m_error; }
    // The front's own report so far: each node it marked down or up, with the reason.
    std::string Log() const;
    // How many times the front marked the node at index (of the ports given) down so far.
    int TimesMarkedDown(size_t node, bool tls = false) const;
    // The front's statistics of the node at index ("status" UP/DOWN, "scur" its current sessions, "check_status",
    // "last_agt" the agent's last answer, ...), empty when the front does not answer.
    std::map<std::string, std::string> Stat(size_t node, bool tls = false) const;
    // Kills the front (every client's connection through it ends) and starts it again on the same port, as its
    // service manager restarts it. False with error() when it did not listen again.
    bool Restart();

private:
    bool Render(int port);
    bool Launch();
    void Stop();

    std::vector<Node> m_nodes;
    std::string m_backend, m_tlsBackend;
    std::vector<std::string> m_serverNames;
    std::string m_dir;
    std::string m_error;
    int m_port = 0;
    int m_tlsPort = 0;
    pid_t m_pid = -1;
};

} // namespace krctest
