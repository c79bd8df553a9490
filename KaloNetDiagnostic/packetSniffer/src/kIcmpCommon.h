#pragma once
// Module-wide state of the ICMP requests: the registry of open requests, the shared receive
// sockets, the last error and the request identifiers, with the socket-address helpers.

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class kIcmpRequest_socket;

namespace kIcmp {

// Guards the registry and every request's pending probes.
std::recursive_mutex &registryMutex();
// Request identifier -> request (not owned). Only under registryMutex().
std::map<int, kIcmpRequest_socket *> &registry();

// Shared receive sockets (-1 until opened), one per IP version.
int &recvSocket4();
int &recvSocket6();

// The next run identifier: 1, 2, ... 63, 1, ...
int nextRequestId();
std::string getLastError(int *code);
void setLastError(int code, const char *text);

std::string ip4ToText(const in_addr *a);
std::string ip6ToText(const in6_addr *a);
// Numeric text of a socket address, empty for another family.
std::string sockaddrToText(const sockaddr_storage &ss);
socklen_t sockaddrLength(const sockaddr_storage &ss);
void setPort(sockaddr_storage &ss, uint16_t port);

// The identifier of this process's echo probes on raw sockets: drawn at random once per process,
// so that two processes with the same id (each the first of its own PID namespace, sharing one
// network) do not take each other's answers. Datagram ICMP sockets use the kernel's identifier.
uint16_t processIdent();
// Monotonic time in nanoseconds.
int64_t monotonicNs();
// Replaces the clock behind monotonicNs() (null: the system's monotonic clock again), so that tests
// step through probe time-outs without waiting for them.
using MonotonicClock = int64_t (*)();
void setMonotonicClockForTesting(MonotonicClock clock);
// RFC 1071 checksum.
uint16_t internetChecksum(const uint8_t *data, size_t length, uint32_t initial = 0);

} // namespace kIcmp
