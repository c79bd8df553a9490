#pragma once
// Network fixtures of the diagnostic tests. The test program runs itself inside a network and
// mount namespace of its own (see RunTestsInNamespace); there it builds small networks of veth
// pairs and router namespaces on documentation addresses. No traffic leaves the namespace.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RequireFixture.h"

#include <gtest/gtest.h>

#include <kNetDiagnostic/KaloNetDiagnostic.h>
#include <kalotask/KaloTask.h>

namespace netlab {

// Main of a test program: re-runs the program inside `unshare --net --mount` when it can, then
// runs the tests.
int RunTestsInNamespace(int argc, char **argv);

// Re-runs the program inside `unshare --net --mount` (when reexec is set and it can), or, inside,
// prepares the namespace; true when the program runs in a prepared namespace.
bool EnterNamespace(int argc, char **argv, bool reexec);

// True inside the program's own namespace with the loopback up.
bool Available();

// Runs a shell command; false (with its output in the failure message) when it fails.
bool Sh(const std::string &command, std::string *output = nullptr);

// The routed lab: this namespace -> r1 -> r2 -> dst.
//   this 192.0.2.1 / 2001:db8:a::1  --  r1 192.0.2.2 / 2001:db8:a::2
//   r1 198.51.100.1 / 2001:db8:b::1 --  r2 198.51.100.2 / 2001:db8:b::2
//   r2 203.0.113.1 / 2001:db8:c::1  --  dst 203.0.113.2 / 2001:db8:c::2
// r2 answers 203.0.113.66 / 2001:db8:c::66 with "unreachable"; 203.0.113.77 / 2001:db8:c::77
// is routed on to dst, which drops it without a word. Forwarding on, ICMP rate limits off.
// r2's filter rejects three more addresses with the unreachable message of UnreachableRouters.
bool BuildRoutedLab();

// The addresses that r2 rejects, each with the code of its ICMP / ICMPv6 unreachable message and
// the mark traceroute prints for it.
struct UnreachableRouter {
    const char *what;
    const char *v4, *v6;
    int code4, code6;
    const char *mark;
};
const std::vector<UnreachableRouter> &UnreachableRouters();

// Runs fn on a thread of its own without CAP_NET_RAW (the threads it starts have none either);
// false when the capability could not be dropped.
bool WithoutRawCapability(const std::function<void()> &fn);

// Sets net.ipv4.ping_group_range of this namespace (both families follow it) for the life of the
// object: ICMP datagram sockets for root's group, or for nobody's; the namespace's default again
// afterwards.
class PingGroupRange {
public:
    explicit PingGroupRange(bool allowRoot);
    ~PingGroupRange();
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// A DNS server on 127.0.0.1:53 of this namespace that /etc/resolv.conf names (the program's
// mount namespace has its own copy): A records of the table, NXDOMAIN for every other name.
class DnsResponder {
public:
    DnsResponder(std::vector<std::pair<std::string, std::string>> aRecords);
    ~DnsResponder();
    bool ok() const { return m_fd >= 0; }
    int queries() const;

private:
    void Loop();
    std::vector<std::pair<std::string, std::string>> m_records;
    int m_fd = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    int m_queries = 0;
    bool m_stop = false;
};

// Copies of the records a sniffer delivers, on a runner of its own.
class Collector {
public:
    Collector();
    ~Collector();
    KaloTask::TaskRunner &runner() { return *m_runner; }
    std::function<void(PacketSniffResult *)> callback();
    // Creates a sniffer on the runner (so that it delivers there).
    KaloNetDiagPacketSniffer *NewSniffer(int mode, int *error = nullptr);
    // Waits until pred holds for the records received so far.
    bool WaitFor(const std::function<bool(const std::vector<PacketSniffResult> &)> &pred,
                 std::chrono::milliseconds timeout);
    std::vector<PacketSniffResult> Records() const;
    // Runs a marker on the delivery runner and waits for it: every record posted before it has been
    // received. What a test checks after an end record it checks after this, not after a pause.
    void Flush();
    size_t Count(uint32_t kind) const;
    void Clear();

private:
    std::unique_ptr<KaloTask::TaskRunner> m_runner;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<PacketSniffResult> m_records;
};

using Records = std::vector<PacketSniffResult>;

inline bool Has(const Records &rs, uint32_t kind) {
    for (const auto &r : rs)
        if (r.kind == kind) return true;
    return false;
}

inline Records OfKind(const Records &rs, uint32_t kind) {
    Records out;
    for (const auto &r : rs)
        if (r.kind == kind) out.push_back(r);
    return out;
}

// A sniffer of one mode with its collector; released at the end.
struct SnifferRun {
    Collector collector;
    KaloNetDiagPacketSniffer *sniffer = nullptr;
    explicit SnifferRun(int mode) { sniffer = collector.NewSniffer(mode); }
    ~SnifferRun() {
        if (sniffer) sniffer->Release();
    }
    bool Wait(const std::function<bool(const Records &)> &pred,
              std::chrono::milliseconds t = std::chrono::milliseconds(15000)) {
        return collector.WaitFor(pred, t);
    }
};

// A copy of a system tool without its file capabilities, so that it runs with the rights of its
// caller (a tool that keeps them cannot be started without them); empty when it is missing.
std::string ToolWithoutFileCapabilities(const std::string &name);

// What the system's tools report, from their output: ping's transmitted and received counts,
// traceroute's address of every hop (with the mark after it, "!N", when there is one), the hosts
// of mtr's report.
struct PingCounts {
    int transmitted = -1, received = -1;
};
PingCounts ParsePing(const std::string &output);
std::vector<std::string> ParseTraceroute(const std::string &output);
std::vector<std::string> ParseMtrReport(const std::string &output);

} // namespace netlab

// Ends a test that needs the namespace when there is none (RequireFixture.h).
#define NETLAB_REQUIRE() KRC_REQUIRE_FIXTURE(::netlab::Available(), "network namespace (root, unshare) not available")
