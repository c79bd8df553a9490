#pragma once
// TCP ports on 127.0.0.1: one that nothing listens on (bound once, then released), and the kernel's
// table of the sockets on them.

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace krctest {

uint16_t FreeLoopbackPort();
// A port that nothing listens on at any of these IPv4 addresses ("127.0.0.2", ...), for programs that listen on the
// same port at each of them; 0 when none was found.
uint16_t FreePortOnEach(const std::vector<std::string> &addresses);

// One IPv4 TCP socket of the kernel's table (/proc/net/tcp), its fields as the table writes them:
// addresses as "0100007F:1F90" (127.0.0.1:8080), the state in hex ("0A" listening, "02" a connect
// sent and not answered) and the socket's inode.
struct TcpSocketEntry {
    std::string local, remote, state, inode;
};
std::vector<TcpSocketEntry> TcpSockets();
// 127.0.0.1:port as the table writes it.
std::string LoopbackTableAddress(int port);
// Whether process pid itself holds the socket listening on 127.0.0.1:port. A port picked as free can be taken by a
// program of a test running beside this one before the program meant for it binds it: a connection to the port then
// reaches that other program, while the one started for it, which could not bind, ends. Only its own listening
// socket says that it is up.
bool ListensOn(pid_t pid, int port);

} // namespace krctest
