#pragma once
// TCP ports on 127.0.0.1 for the fixtures to listen on, and the kernel's table of the sockets on them.
//
// Every port a fixture listens on comes from FreeLoopbackPort or FreePortOnEach, never from a bind to port 0: the
// kernel picks those from its ephemeral range, from which every outgoing connection on the machine takes its source
// port, so a port let go for a restart could be taken meanwhile. These ports lie outside that range, are picked at
// random (test processes started together try different ones), tested by a bind and a listen, and never handed out
// twice by one process or to two test processes at once. Every TCP listener of the fixtures binds with SO_REUSEADDR,
// and the test of a port does too: a port whose earlier connections linger in TIME_WAIT is free.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace krctest {

// A port that nothing listens on at 127.0.0.1, outside the ephemeral range; 0 when none was found.
uint16_t FreeLoopbackPort();
// A port that nothing listens on at any of these IPv4 addresses ("127.0.0.2", ...), for programs that listen on the
// same port at each of them; 0 when none was found.
uint16_t FreePortOnEach(const std::vector<std::string> &addresses);
// A UDP port that nothing is bound to at this IPv4 address, outside the ephemeral range; 0 when none was found.
uint16_t FreeUdpPortOn(const std::string &address = "127.0.0.1");
// The same for sockets of `type` (SOCK_STREAM: nothing listens there; SOCK_DGRAM).
uint16_t FreePortOf(int type, const std::vector<std::string> &addresses);
// Whether sockets of `type` can be bound (and, TCP, listen) at `port` on each of the addresses now, as a fixture's
// listener binds (TCP with SO_REUSEADDR: connections lingering in TIME_WAIT leave the port free).
bool FreeToListen(int type, const std::vector<std::string> &addresses, uint16_t port);
// What a fixture's TCP listener sets on its socket before it binds: SO_REUSEADDR, so that it takes a port whose earlier
// connections linger in TIME_WAIT, as the picker counted it free. An HTTP server library's own default here can be
// SO_REUSEPORT alone, with which the bind to such a port is refused (and a second listener could share the port): its
// servers in the fixtures are given this instead.
void UseListenerOptions(int fd);
// Calls bind(port) with a port of FreeLoopbackPort until it returns true (a port taken between its choice and the
// bind is passed over); the port bound, or 0 after five tries.
template <typename Bind> uint16_t BindOnAFreePort(Bind &&bind) {
    for (int attempt = 0; attempt < 5; ++attempt)
        if (const uint16_t port = FreeLoopbackPort(); port != 0 && bind(port)) return port;
    return 0;
}
// The kernel's ephemeral range (/proc/sys/net/ipv4/ip_local_port_range), and the ranges fixture ports come from.
std::pair<uint16_t, uint16_t> EphemeralPortRange();
std::vector<std::pair<uint16_t, uint16_t>> FixturePortRanges();
// For a restart that could not listen on its port again: "port N on 127.0.0.1 is taken by NAME (pid P)" when some
// program listens there, empty otherwise.
std::string PortTakenNote(int port);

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
