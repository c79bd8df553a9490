#include "FreePort.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace krctest {

namespace {

// Binds a socket of `type` (TCP: SOCK_STREAM, and then listens; UDP: SOCK_DGRAM) to address:port; the socket, or -1
// (EADDRINUSE in errno when the port is taken). A TCP socket binds with SO_REUSEADDR, as the fixtures' listeners do:
// connections of an earlier listener that linger in TIME_WAIT do not keep them from the port, so they do not keep the
// port from being handed out either (a burst of rooms leaves thousands of them). A listener there still refuses it.
int ListenAt(const std::string &address, uint16_t port, int type) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const int one = 1;
    if (type == SOCK_STREAM && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || (type == SOCK_STREAM && ::listen(fd, 1) != 0)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Ports handed out by this process: none is handed out twice, and each is claimed for the life of the process
// against other test processes by an abstract local socket named after it (gone with the process, no file left).
std::mutex &HandedLock() {
    static std::mutex lock;
    return lock;
}
std::set<uint16_t> &Handed() {
    static std::set<uint16_t> ports;
    return ports;
}

bool ClaimForThisProcess(uint16_t port) {
    if (Handed().count(port)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string name = "krc-test-port-" + std::to_string(port);
    std::memcpy(a.sun_path + 1, name.data(), name.size()); // sun_path[0] == 0: the abstract namespace
    const socklen_t len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), len) != 0) {
        ::close(fd);
        return false;
    }
    Handed().insert(port); // the socket stays open (and the claim held) until the process ends
    return true;
}

} // namespace

std::pair<uint16_t, uint16_t> EphemeralPortRange() {
    std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
    unsigned low = 0, high = 0;
    if (!(in >> low >> high) || low < 1 || high > 65535 || low > high) return {32768, 60999}; // the kernel's default
    return {static_cast<uint16_t>(low), static_cast<uint16_t>(high)};
}

std::vector<std::pair<uint16_t, uint16_t>> FixturePortRanges() {
    // From 20000 up: below it lie the ports that services of the machine listen on by convention.
    constexpr unsigned kLowest = 20000;
    const auto [low, high] = EphemeralPortRange();
    std::vector<std::pair<uint16_t, uint16_t>> ranges;
    if (low > kLowest) ranges.emplace_back(kLowest, low - 1);
    if (high < 65535) ranges.emplace_back(std::max<unsigned>(high + 1, kLowest), 65535);
    if (ranges.empty()) ranges.emplace_back(1024, kLowest - 1); // every port from 20000 up is ephemeral
    return ranges;
}

uint16_t FreeLoopbackPort() { return FreePortOnEach({"127.0.0.1"}); }

uint16_t FreePortOnEach(const std::vector<std::string> &addresses) { return FreePortOf(SOCK_STREAM, addresses); }

uint16_t FreeUdpPortOn(const std::string &address) { return FreePortOf(SOCK_DGRAM, {address}); }

uint16_t FreePortOf(int type, const std::vector<std::string> &addresses) {
    if (addresses.empty()) return 0;
    const std::vector<std::pair<uint16_t, uint16_t>> ranges = FixturePortRanges();
    size_t count = 0;
    for (const auto &r : ranges)
        count += r.second - r.first + 1u;
    // Picked at random, so that test processes started together try different ports; a port that any of the
    // addresses has taken, or that another test process claimed, is passed over.
    std::lock_guard<std::mutex> guard(HandedLock());
    // Seeded again in a process forked from one that drew already: a copy of the parent's state would draw the
    // parent's ports, each already claimed.
    static std::mt19937 random;
    static pid_t seededFor = 0;
    if (seededFor != ::getpid()) {
        seededFor = ::getpid();
        random.seed(std::random_device{}() ^ static_cast<unsigned>(seededFor));
    }
    for (int attempt = 0; attempt < 200; ++attempt) {
        size_t pick = std::uniform_int_distribution<size_t>(0, count - 1)(random);
        uint16_t port = 0;
        for (const auto &r : ranges) {
            const size_t size = r.second - r.first + 1u;
            if (pick < size) {
                port = static_cast<uint16_t>(r.first + pick);
                break;
            }
            pick -= size;
        }
        if (Handed().count(port)) continue;
        if (FreeToListen(type, addresses, port) && ClaimForThisProcess(port)) return port;
    }
    return 0;
}

void UseListenerOptions(int fd) {
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
}

bool FreeToListen(int type, const std::vector<std::string> &addresses, uint16_t port) {
    std::vector<int> bound;
    bool all = !addresses.empty();
    for (size_t i = 0; all && i < addresses.size(); ++i) {
        bound.push_back(ListenAt(addresses[i], port, type));
        all = bound.back() >= 0;
    }
    for (int fd : bound)
        if (fd >= 0) ::close(fd);
    return all;
}

std::string PortTakenNote(int port) {
    const std::string local = LoopbackTableAddress(port);
    std::set<std::string> listening;
    for (const TcpSocketEntry &e : TcpSockets())
        if (e.local == local && e.state == "0A") listening.insert("socket:[" + e.inode + "]");
    if (listening.empty()) return std::string();
    std::string holder = "another program";
    std::error_code error;
    for (const auto &process : std::filesystem::directory_iterator("/proc", error)) {
        std::error_code unreadable;
        for (const auto &fd : std::filesystem::directory_iterator(process.path() / "fd", unreadable))
            if (listening.count(std::filesystem::read_symlink(fd.path(), unreadable).string())) {
                std::ifstream comm(process.path() / "comm");
                std::string name;
                std::getline(comm, name);
                holder = name + " (pid " + process.path().filename().string() + ")";
            }
    }
    return "port " + std::to_string(port) + " on 127.0.0.1 is taken by " + holder;
}

std::vector<TcpSocketEntry> TcpSockets() {
    std::vector<TcpSocketEntry> entries;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line); // the column names
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, queues, timer, retransmits, uid, timeout;
        TcpSocketEntry e;
        fields >> slot >> e.local >> e.remote >> e.state >> queues >> timer >> retransmits >> uid >> timeout >> e.inode;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string LoopbackTableAddress(int port) {
    char address[16];
    std::snprintf(address, sizeof address, "0100007F:%04X", static_cast<unsigned>(port));
    return address;
}

bool ListensOn(pid_t pid, int port) {
    const std::string local = LoopbackTableAddress(port);
    std::set<std::string> listening; // "socket:[inode]" of the sockets listening there
    for (const TcpSocketEntry &e : TcpSockets())
        if (e.local == local && e.state == "0A") listening.insert("socket:[" + e.inode + "]");
    if (listening.empty()) return false;
    std::error_code error;
    for (const auto &fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code unreadable;
        if (listening.count(std::filesystem::read_symlink(fd.path(), unreadable).string())) return true;
    }
    return false;
}

} // namespace krctest
