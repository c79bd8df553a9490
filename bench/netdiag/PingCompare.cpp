// Round-trip times and loss of the module's ping against the system's ping (iputils), on the same
// path through the routed namespace lab, in one run. Two paths to 203.0.113.2: the kernels' own
// echo answers, and an echo responder in the target namespace that answers after a fixed delay
// and drops every fifth request of each sender. Prints both sets of figures and their ratios;
// exits 0 when on the delayed path the averages agree within 10% and the losses are equal.
//
//   netdiag_ping_compare [count]          (root; runs itself in a namespace of its own)
//
// Without namespaces it exits 77 (1 under CI, see RequireFixture.h).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <regex>

#include "NetLab.h"
#include "RequireFixture.h"
#include "kIcmpCommon.h"

using namespace std::chrono_literals;

namespace {

const char *kTarget = "203.0.113.2";

struct Figures {
    unsigned sent = 0, received = 0;
    double minRtt = 0, avgRtt = 0, maxRtt = 0;
    bool ok = false;
    double lossPercent() const { return sent ? 100.0 * (sent - received) / sent : 0; }
};

// ---- the delaying echo responder (runs in the target namespace) ----

int Responder(int delayMs, int dropEvery) {
    netlab::Sh("sysctl -qw net.ipv4.icmp_echo_ignore_all=1");
    const int fd = socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (fd < 0) return 1;
    struct Pending {
        int64_t due;
        sockaddr_in to;
        std::vector<uint8_t> icmp;
    };
    std::deque<Pending> queue;
    std::map<std::pair<uint32_t, uint16_t>, unsigned> seen;
    for (;;) {
        const int64_t now = kIcmp::monotonicNs();
        int wait = 100;
        if (!queue.empty()) wait = static_cast<int>(std::max<int64_t>(0, (queue.front().due - now) / 1000000));
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, wait) > 0) {
            uint8_t buf[9000];
            sockaddr_in from{};
            socklen_t len = sizeof from;
            const ssize_t n = recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr *>(&from), &len);
            const size_t ihl = n > 0 ? static_cast<size_t>(buf[0] & 0x0F) * 4 : 0;
            if (n > 0 && static_cast<size_t>(n) >= ihl + 8 && buf[ihl] == 8) {
                const uint16_t id = static_cast<uint16_t>((buf[ihl + 4] << 8) | buf[ihl + 5]);
                const unsigned count = ++seen[{from.sin_addr.s_addr, id}];
                if (dropEvery <= 0 || count % static_cast<unsigned>(dropEvery) != 0) {
                    Pending p{kIcmp::monotonicNs() + static_cast<int64_t>(delayMs) * 1000000, from,
                              std::vector<uint8_t>(buf + ihl, buf + n)};
                    p.icmp[0] = 0;
                    p.icmp[2] = p.icmp[3] = 0;
                    const uint16_t sum = kIcmp::internetChecksum(p.icmp.data(), p.icmp.size());
                    p.icmp[2] = static_cast<uint8_t>(sum >> 8);
                    p.icmp[3] = static_cast<uint8_t>(sum);
                    queue.push_back(std::move(p));
                }
            }
        }
        while (!queue.empty() && queue.front().due <= kIcmp::monotonicNs()) {
            Pending &p = queue.front();
            sendto(fd, p.icmp.data(), p.icmp.size(), 0, reinterpret_cast<sockaddr *>(&p.to), sizeof p.to);
            queue.pop_front();
        }
    }
}

pid_t StartResponder(int delayMs, int dropEvery) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        const std::string d = std::to_string(delayMs), e = std::to_string(dropEvery);
        execlp("ip", "ip", "netns", "exec", "dst", self, "--responder", d.c_str(), e.c_str(),
               static_cast<char *>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(500ms);
    return pid;
}

void StopResponder(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    netlab::Sh("ip netns exec dst sysctl -qw net.ipv4.icmp_echo_ignore_all=0");
}

// ---- the two pings ----

Figures SystemPing(int count) {
    Figures f;
    std::string out;
    netlab::Sh("ping -n -q -c " + std::to_string(count) + " -i 1 -W 1 " + kTarget + " || true", &out);
    std::smatch m;
    if (std::regex_search(out, m, std::regex(R"((\d+) packets transmitted, (\d+) received)"))) {
        f.sent = static_cast<unsigned>(std::stoul(m[1]));
        f.received = static_cast<unsigned>(std::stoul(m[2]));
        f.ok = true;
    }
    if (std::regex_search(out, m, std::regex(R"(= ([\d.]+)/([\d.]+)/([\d.]+)/)"))) {
        f.minRtt = std::stod(m[1]);
        f.avgRtt = std::stod(m[2]);
        f.maxRtt = std::stod(m[3]);
    }
    return f;
}

Figures ModulePing(int count) {
    Figures f;
    netlab::Collector c;
    KaloNetDiagPacketSniffer *s = c.NewSniffer(NETDIAG_MODE_PING);
    if (!s) return f;
    s->SetTarget(kTarget);
    s->SetPingCount(count);
    s->SetProbeTimeout(1);
    s->SetTimeLimit(-1);
    if (s->Start() && c.WaitFor(
                          [](const std::vector<PacketSniffResult> &rs) {
                              for (const auto &r : rs)
                                  if (r.kind == 6) return true;
                              return false;
                          },
                          std::chrono::seconds(count * 2 + 10))) {
        for (const auto &r : c.Records())
            if (r.kind == 2 && r.hasSentPackets) {
                f.sent = r.sentPackets;
                f.received = r.receivedPackets;
                f.minRtt = r.minRtt;
                f.avgRtt = r.avgRtt;
                f.maxRtt = r.maxRtt;
                f.ok = true;
            }
    }
    s->Release();
    return f;
}

void Print(const char *path, const char *tool, const Figures &f) {
    std::printf("%-34s %-14s sent %3u  received %3u  loss %5.1f%%  rtt min/avg/max %.3f/%.3f/%.3f ms\n", path, tool,
                f.sent, f.received, f.lossPercent(), f.minRtt, f.avgRtt, f.maxRtt);
}

bool Compare(const char *path, const Figures &sys, const Figures &mod, bool strict, bool judgeRtt = true) {
    Print(path, "system ping", sys);
    Print(path, "kNetDiagnostic", mod);
    const double ratio = sys.avgRtt > 0 ? mod.avgRtt / sys.avgRtt : 0;
    const bool sameLoss = sys.sent == mod.sent && sys.received == mod.received;
    std::printf("%-34s avg ratio module/system %.3f, loss %s\n\n", path, ratio, sameLoss ? "equal" : "DIFFERENT");
    return !strict || (sys.ok && mod.ok && sameLoss && (!judgeRtt || std::fabs(ratio - 1.0) <= 0.10));
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--responder") == 0) return Responder(std::atoi(argv[2]), std::atoi(argv[3]));
    if (!netlab::EnterNamespace(argc, argv, true)) {
        std::fprintf(stderr, "netdiag_ping_compare: needs root and network namespaces (unshare)\n");
        // As the module's tests take a missing namespace: a skip (77) on a developer's machine, a failure under CI.
        return krctest::FixturesRequired() ? 1 : 77;
    }
    const int count = argc >= 2 ? std::max(5, std::atoi(argv[1])) : 20;
    // "errors-only" (the suite's brief run): a few pings' round trips say more of the machine's load than of either
    // tool, so only a tool that fails or counts another loss fails the run; the ratio is printed all the same.
    const bool judgeRtt = !(argc >= 3 && std::strcmp(argv[2], "errors-only") == 0);
    if (!netlab::BuildRoutedLab()) return 1;

    std::printf("path: this namespace -> r1 -> r2 -> %s, %d pings a second apart per tool\n\n", kTarget, count);
    const Figures kernelSys = SystemPing(count);
    const Figures kernelMod = ModulePing(count);
    Compare("kernel echo, 3 hops", kernelSys, kernelMod, false);

    const pid_t responder = StartResponder(20, 5);
    const Figures delayedSys = SystemPing(count);
    const Figures delayedMod = ModulePing(count);
    StopResponder(responder);
    const bool ok = Compare("responder +20 ms, drops 1 in 5", delayedSys, delayedMod, true, judgeRtt);
    std::printf("%s\n", !ok ? "FAIL" : judgeRtt ? "PASS: within 10% with the same loss" : "PASS: the same loss");
    return ok ? 0 : 2;
}
