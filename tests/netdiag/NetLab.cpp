/*
 * Runs a test program inside its own network and mount namespaces and supplies the fixtures used
 * there. RunTestsInNamespace starts it: EnterNamespace replaces the process with the same program
 * under `unshare`, and that second run, told apart by an environment variable, prepares the
 * namespace and sets g_available. The routed lab, the ping group setting and the tool copies go
 * through Sh and change the namespace the process is in, so EnterNamespace has to succeed first.
 * DnsResponder and Collector receive data on another thread and hand it to the test under a mutex.
 */
#include "NetLab.h"

#include <arpa/inet.h>
#include <linux/capability.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <pmx/Logging.h>

namespace netlab {
namespace {

bool g_available = false;
// Unset in the first run, "1" in the run started under unshare, "unavailable" when that start
// failed. It survives execvp because the environment is inherited.
const char *kEnv = "KNETDIAG_NETNS";

bool WriteFile(const std::string &path, const std::string &text) {
    std::ofstream f(path);
    f << text;
    return f.good();
}

// Inside the new namespaces: loopback up, a private place for `ip netns`, and the name-service
// files the tests rely on (localhost for both families, the local DNS responder).
bool PrepareNamespace() {
    if (!Sh("ip link set lo up")) return false;
    // The result is ignored because the directory may exist already; if it is missing, the mount
    // below fails.
    mkdir("/run/netns", 0755);
    if (mount("netdiag", "/run/netns", "tmpfs", 0, nullptr) != 0) return false;
    const std::string dir = "/run/netns/.etc";
    mkdir(dir.c_str(), 0755);
    if (!WriteFile(dir + "/hosts", "127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n")) return false;
    if (!WriteFile(dir + "/resolv.conf", "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n")) return false;
    // The bind mounts cover the two files in this mount namespace only. Their sources must be
    // written first, and those lie on the tmpfs mounted above.
    if (mount((dir + "/hosts").c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0) return false;
    if (mount((dir + "/resolv.conf").c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) return false;
    return true;
}

// Listing tests needs no network, so it skips the re-run. The comparison covers the 18 characters
// of the flag, so a form with a value after it matches too.
bool Listing(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return true;
    return false;
}

} // namespace

bool Available() { return g_available; }

bool Sh(const std::string &command, std::string *output) {
    std::string out;
    FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return false;
    char buf[512];
    // Reads to the end before pclose, so that a command with much output cannot block on a full
    // pipe.
    while (fgets(buf, sizeof buf, p))
        out += buf;
    // This is a wait status, not a plain exit code: a non-zero exit, death by a signal and a
    // failing pclose all count as failure. The output is handed over in these cases too.
    const int rc = pclose(p);
    if (output) *output = out;
    if (rc != 0) std::fprintf(stderr, "netlab: `%s` failed: %s\n", command.c_str(), out.c_str());
    return rc == 0;
}

// When the re-run succeeds this call never returns, as execvp replaces the process. With reexec
// false and the variable unset it changes nothing and returns false.
bool EnterNamespace(int argc, char **argv, bool reexec) {
    const char *inside = std::getenv(kEnv);
    if (!inside && reexec) {
        // A trial run, because once execvp has replaced this program nobody is left to fall back
        // when unshare is refused.
        if (geteuid() == 0 && std::system("unshare --net --mount true >/dev/null 2>&1") == 0) {
            setenv(kEnv, "1", 1);
            char self[4096] = {};
            // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
            const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
            if (n > 0) {
                std::vector<char *> args = {const_cast<char *>("unshare"), const_cast<char *>("--net"),
                                            const_cast<char *>("--mount"), const_cast<char *>("--propagation"),
                                            const_cast<char *>("private"), self};
                // `prog --gtest_filter=X` thus becomes `unshare --net --mount --propagation
                // private /path/prog --gtest_filter=X`.
                for (int i = 1; i < argc; ++i)
                    args.push_back(argv[i]);
                args.push_back(nullptr);
                execvp("unshare", args.data());
            }
        }
        // Reached when a step above failed, execvp included. It replaces the "1" set before, so
        // that this process and its children do not pass for the inner run.
        setenv(kEnv, "unavailable", 1);
    } else if (inside && std::strcmp(inside, "1") == 0) {
        g_available = PrepareNamespace();
    }
    return g_available;
}

int RunTestsInNamespace(int argc, char **argv) {
    // Must precede InitGoogleTest, which removes the flags it knows from argv; the second run
    // needs them all.
    EnterNamespace(argc, argv, !Listing(argc, argv));
    if (std::getenv("KNETDIAG_TEST_LOG")) logging::SetLogToStderr(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// Builds the lab once per process. Only success is remembered, so after a failure the next call
// runs the script again.
bool BuildRoutedLab() {
    static bool built = false;
    if (built) return true;
    const char *script = R"(set -e
for ns in r1 r2 dst; do ip netns add $ns; ip -n $ns link set lo up; done
ip link add hA type veth peer name r1a netns r1
ip -n r1 link add r1b type veth peer name r2b netns r2
ip -n r2 link add r2c type veth peer name dc netns dst
ip addr add 192.0.2.1/24 dev hA; ip addr add 2001:db8:a::1/64 dev hA nodad; ip link set hA up
ip -n r1 addr add 192.0.2.2/24 dev r1a; ip -n r1 addr add 2001:db8:a::2/64 dev r1a nodad
ip -n r1 addr add 198.51.100.1/24 dev r1b; ip -n r1 addr add 2001:db8:b::1/64 dev r1b nodad
ip -n r2 addr add 198.51.100.2/24 dev r2b; ip -n r2 addr add 2001:db8:b::2/64 dev r2b nodad
ip -n r2 addr add 203.0.113.1/24 dev r2c; ip -n r2 addr add 2001:db8:c::1/64 dev r2c nodad
ip -n dst addr add 203.0.113.2/24 dev dc; ip -n dst addr add 2001:db8:c::2/64 dev dc nodad
ip -n r1 link set r1a up; ip -n r1 link set r1b up; ip -n r2 link set r2b up; ip -n r2 link set r2c up
ip -n dst link set dc up
ip route add default via 192.0.2.2; ip -6 route add default via 2001:db8:a::2
ip -n r1 route add default via 198.51.100.2; ip -n r1 -6 route add default via 2001:db8:b::2
ip -n r2 route add default via 198.51.100.1; ip -n r2 -6 route add default via 2001:db8:b::1
ip -n dst route add default via 203.0.113.1; ip -n dst -6 route add default via 2001:db8:c::1
ip -n r2 route add unreachable 203.0.113.66/32; ip -n r2 -6 route add unreachable 2001:db8:c::66/128
ip -n r2 route add 203.0.113.77/32 via 203.0.113.2; ip -n r2 -6 route add 2001:db8:c::77/128 via 2001:db8:c::2
ip -n dst route add blackhole 203.0.113.77/32; ip -n dst -6 route add blackhole 2001:db8:c::77/128
for ns in r1 r2 dst; do
  ip netns exec $ns sysctl -qw net.ipv4.ip_forward=1 net.ipv6.conf.all.forwarding=1
  ip netns exec $ns sysctl -qw net.ipv4.icmp_ratelimit=0 net.ipv6.icmp.ratelimit=0 net.ipv4.icmp_msgs_per_sec=100000
done
sysctl -qw net.ipv4.icmp_ratelimit=0 net.ipv6.icmp.ratelimit=0
ip netns exec r2 nft -f - <<NFT
table inet lab {
  chain forward {
    type filter hook forward priority 0;
    ip daddr 203.0.113.55 reject with icmp type net-unreachable
    ip6 daddr 2001:db8:c::55 reject with icmpv6 type no-route
    ip daddr 203.0.113.44 reject with icmp type host-unreachable
    ip6 daddr 2001:db8:c::44 reject with icmpv6 type addr-unreachable
    ip daddr 203.0.113.33 reject with icmp type admin-prohibited
    ip6 daddr 2001:db8:c::33 reject with icmpv6 type admin-prohibited
  }
}
NFT
for a in 192.0.2.2 198.51.100.2 203.0.113.2; do ping -q -c1 -i0.2 -w10 $a >/dev/null; done
for a in 2001:db8:a::2 2001:db8:b::2 2001:db8:c::2; do ping -q -6 -c1 -i0.2 -w10 $a >/dev/null; done
)";
    // The script stands in single quotes, so it must not contain one; the quotes also leave $ns
    // and $a to the inner shell.
    built = Sh(std::string("sh -c '") + script + "'");
    return built;
}

const std::vector<UnreachableRouter> &UnreachableRouters() {
    static const std::vector<UnreachableRouter> routers = {
        {"network unreachable", "203.0.113.55", "2001:db8:c::55", 0, 0, "!N"},
        {"host unreachable", "203.0.113.44", "2001:db8:c::44", 1, 3, "!H"},
        {"administratively prohibited", "203.0.113.33", "2001:db8:c::33", 13, 1, "!X"},
    };
    return routers;
}

// Joins the thread before returning, so fn may use the caller's locals. When the capability cannot
// be dropped fn does not run at all. An exception leaving fn would end the program.
bool WithoutRawCapability(const std::function<void()> &fn) {
    bool dropped = false;
    // Capabilities belong to a thread and pass to the threads it makes.
    std::thread([&] {
        __user_cap_header_struct hdr{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &hdr, data) != 0) return;
        data[0].effective &= ~(1u << CAP_NET_RAW);
        // Cleared from the permitted set as well, or the thread could raise it again.
        data[0].permitted &= ~(1u << CAP_NET_RAW);
        data[0].inheritable &= ~(1u << CAP_NET_RAW);
        if (syscall(SYS_capset, &hdr, data) != 0) return;
        dropped = true;
        fn();
    }).join();
    return dropped;
}

PingGroupRange::PingGroupRange(bool allowRoot) {
    // The range is inclusive: "0 0" admits group 0 alone, while "1 0" has its low end above its
    // high end and admits no group.
    m_ok = Sh(std::string("sysctl -qw net.ipv4.ping_group_range='") + (allowRoot ? "0 0" : "1 0") + "'");
}

// Sets the default, not the value found earlier, so when two objects overlap, the first to end
// closes the range for the other.
PingGroupRange::~PingGroupRange() { Sh("sysctl -qw net.ipv4.ping_group_range='1 0'"); }

std::string ToolWithoutFileCapabilities(const std::string &name) {
    // On the tmpfs of PrepareNamespace, so the copies stay out of the host's view.
    const std::string dir = "/run/netns/.tools";
    const std::string copy = dir + "/" + name;
    if (access(copy.c_str(), X_OK) == 0) return copy;
    std::string found;
    if (!Sh("command -v " + name, &found)) return std::string();
    // `command -v` ends its output with a newline, which would cut the cp command in two.
    while (!found.empty() && (found.back() == '\n' || found.back() == ' '))
        found.pop_back();
    mkdir(dir.c_str(), 0755);
    // cp leaves the extended attributes, the file capabilities among them, behind.
    if (!Sh("cp " + found + " " + copy)) return std::string();
    return copy;
}

PingCounts ParsePing(const std::string &output) {
    PingCounts c;
    // In "3 packets transmitted, 2 received" the match begins after the 3, so the search goes back
    // to the start of that line and reads 3 and 2. Without a summary both counts stay -1.
    const size_t at = output.find(" packets transmitted, ");
    if (at == std::string::npos) return c;
    size_t start = output.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    std::sscanf(output.c_str() + start, "%d packets transmitted, %d received", &c.transmitted, &c.received);
    return c;
}

std::vector<std::string> ParseTraceroute(const std::string &output) {
    std::vector<std::string> hops;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int hop = 0;
        std::string address;
        if (!(words >> hop) || !(words >> address)) continue;
        if (address == "*") continue;
        for (std::string w; words >> w;)
            if (w.size() >= 2 && w[0] == '!') {
                address += " " + w;
                break;
            }
        hops.push_back(address);
    }
    return hops;
}

std::vector<std::string> ParseMtrReport(const std::string &output) {
    std::vector<std::string> hosts;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t bar = line.find(".|-- ");
        if (bar == std::string::npos) continue;
        std::istringstream words(line.substr(bar + 5));
        std::string host;
        if (words >> host) hosts.push_back(host);
    }
    return hosts;
}

// ---- DNS responder ----

DnsResponder::DnsResponder(std::vector<std::pair<std::string, std::string>> aRecords) : m_records(std::move(aRecords)) {
    m_fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(53);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // On failure, for instance when port 53 is taken, no thread starts and m_fd is -1, which ok()
    // reports.
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        if (m_fd >= 0) close(m_fd);
        m_fd = -1;
        return;
    }
    // Started last: Loop reads m_fd and m_records without the lock, which holds because neither
    // changes until the destructor has joined it.
    m_thread = std::thread([this] { Loop(); });
}

DnsResponder::~DnsResponder() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    // Joined before the socket closes, so that Loop never polls a closed descriptor. The wait can
    // take one poll timeout, about 100 ms.
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) close(m_fd);
}

int DnsResponder::queries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queries;
}

void DnsResponder::Loop() {
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) return;
        }
        pollfd pfd{m_fd, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0) continue;
        uint8_t q[512];
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(m_fd, q, sizeof q, 0, reinterpret_cast<sockaddr *>(&from), &len);
        // 12 bytes of header, at least one for the name, and four for type and class.
        if (n < 17) continue;
        // The question: labels from byte 12, then type and class.
        std::string name;
        size_t pos = 12;
        // For foo.test the bytes are 3 "foo" 4 "test" 0: pos goes 12, 16, 21, the type is at 22
        // and the question ends at 26.
        while (pos < static_cast<size_t>(n) && q[pos] != 0) {
            const size_t l = q[pos];
            if (pos + 1 + l > static_cast<size_t>(n)) break;
            if (!name.empty()) name += '.';
            name.append(reinterpret_cast<const char *>(q + pos + 1), l);
            pos += 1 + l;
        }
        if (pos + 5 > static_cast<size_t>(n)) continue;
        const uint16_t qtype = static_cast<uint16_t>((q[pos + 1] << 8) | q[pos + 2]);
        const size_t questionEnd = pos + 5;
        {
            // Counted before the reply goes out, so a client that has its answer finds it in
            // queries().
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_queries;
        }
        std::string address;
        bool known = false;
        // No early exit: of several records for one name the last one counts.
        for (const auto &r : m_records)
            if (strcasecmp(r.first.c_str(), name.c_str()) == 0) {
                known = true;
                address = r.second;
            }
        // Keeps the header and question and drops what followed them, which is why the other
        // record counts are zeroed below.
        std::vector<uint8_t> a(q, q + questionEnd);
        a[2] = 0x81 | (q[2] & 0x01); // response, recursion desired as asked
        a[3] = known ? 0x80 : 0x83;  // recursion available; NXDOMAIN for unknown names
        a[4] = 0;
        a[5] = 1;
        a[6] = a[7] = a[8] = a[9] = a[10] = a[11] = 0;
        in_addr v4{};
        // A known name asked for another type, such as AAAA, gets a reply without error and
        // without answers, so the name does not look missing.
        if (known && qtype == 1 && inet_pton(AF_INET, address.c_str(), &v4) == 1) {
            a[7] = 1;
            // The name is a pointer to offset 12, the question's own; then type A, class IN, a
            // lifetime of 60 seconds and four bytes of address.
            const uint8_t rr[] = {0xC0, 0x0C, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4};
            a.insert(a.end(), rr, rr + sizeof rr);
            const auto *b = reinterpret_cast<const uint8_t *>(&v4);
            a.insert(a.end(), b, b + 4);
        }
        sendto(m_fd, a.data(), a.size(), 0, reinterpret_cast<sockaddr *>(&from), len);
    }
}

// ---- Collector ----

namespace {
std::atomic<int> g_runnerNumber{0};
}

Collector::Collector()
    : m_runner(std::make_unique<KaloTask::TaskRunner>("netdiag-test-" + std::to_string(++g_runnerNumber))) {}

// m_runner is declared first and would be destroyed last; resetting it here ends it while the
// mutex, condition variable and records its callbacks use still exist.
Collector::~Collector() { m_runner.reset(); }

// The callback holds this, so the collector must outlive the sniffer; SnifferRun releases its
// sniffer before its collector goes. Each record is copied, so the pointer is not needed after the
// call.
std::function<void(PacketSniffResult *)> Collector::callback() {
    return [this](PacketSniffResult *r) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_records.push_back(*r);
        }
        m_cv.notify_all();
    };
}

// Returns null when no sniffer was made; error receives the code either way. The caller releases
// the sniffer.
KaloNetDiagPacketSniffer *Collector::NewSniffer(int mode, int *error) {
    KaloNetDiagPacketSniffer *s = nullptr;
    int rc = -1;
    m_runner->RunSync([&] { rc = NetDiagGetSniffer(mode, &s); });
    if (error) *error = rc;
    if (s) s->SetResultCallback(callback());
    return s;
}

// pred runs with m_mutex held, so it must use its argument and not call Records, Count or Clear,
// which would lock again. It is checked before the first wait and once more at the timeout.
bool Collector::WaitFor(const std::function<bool(const std::vector<PacketSniffResult> &)> &pred,
                        std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_cv.wait_for(lock, timeout, [&] { return pred(m_records); });
}

void Collector::Flush() {
    m_runner->RunSync([] {});
}

std::vector<PacketSniffResult> Collector::Records() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

size_t Collector::Count(uint32_t kind) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const auto &r : m_records)
        n += r.kind == kind;
    return n;
}

// Records still queued on the runner arrive after this; call Flush first to discard them too.
void Collector::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.clear();
}

} // namespace netlab
