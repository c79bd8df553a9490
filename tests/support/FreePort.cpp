#include "FreePort.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace krctest {

namespace {

// Binds a socket to address:port (port 0: one the kernel picks); the socket and the port bound, or -1.
int BindTo(const std::string &address, uint16_t &port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    socklen_t len = sizeof a;
    if (::inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 ||
        ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(a.sin_port);
    return fd;
}

} // namespace

uint16_t FreeLoopbackPort() { return FreePortOnEach({"127.0.0.1"}); }

uint16_t FreePortOnEach(const std::vector<std::string> &addresses) {
    if (addresses.empty()) return 0;
    // The kernel picks a port at the first address; it is kept when the others take it too.
    for (int attempt = 0; attempt < 20; ++attempt) {
        uint16_t port = 0;
        std::vector<int> bound{BindTo(addresses[0], port)};
        bool all = bound[0] >= 0;
        for (size_t i = 1; all && i < addresses.size(); ++i) {
            bound.push_back(BindTo(addresses[i], port));
            all = bound.back() >= 0;
        }
        for (int fd : bound)
            if (fd >= 0) ::close(fd);
        if (all) return port;
    }
    return 0;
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
