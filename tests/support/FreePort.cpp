#include "FreePort.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace krctest {

uint16_t FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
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

} // namespace krctest
