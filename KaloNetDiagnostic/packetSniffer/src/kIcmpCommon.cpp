/*
 * Keeps the state that the ICMP requests and the reply matching share, and supplies address, clock
 * and checksum helpers. The registry and the receive sockets are handed out as references and
 * locking the registry is left to the caller, while the last error has its own mutex and the
 * counter and test clock are atomic. An echo's sequence carries the request identifier made here,
 * which leads an answer back to its registry entry.
 */
#include "kIcmpCommon.h"

#include <arpa/inet.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace kIcmp {
namespace {

std::mutex g_errorMutex;
int g_errorCode = 0;
std::string g_errorText;
std::atomic<int> g_requestCounter{0};

} // namespace

std::recursive_mutex &registryMutex() {
    // Allocated and never freed, so a thread still running at process exit does not meet a
    // destroyed mutex. It must be recursive: receiveReply holds it while findProbe locks it again.
    static std::recursive_mutex *m = new std::recursive_mutex;
    return *m;
}

std::map<int, kIcmpRequest_socket *> &registry() {
    static auto *r = new std::map<int, kIcmpRequest_socket *>;
    return *r;
}

int &recvSocket4() {
    static int fd = -1;
    return fd;
}

int &recvSocket6() {
    static int fd = -1;
    return fd;
}

int nextRequestId() {
    int c = g_requestCounter.load();
    int v = 0;
    int next = 0;
    do {
        v = (c + 1) % 64;
        // Steps over multiples of 64, as 0 is no identifier: from c = 63, v is 0, the counter
        // jumps to 65 and 1 is returned, then the next call gives 2. Identifiers up to 63 fit the
        // six bits above a sequence's 10-bit index.
        next = v == 0 ? c + 2 : c + 1;
    } while (!g_requestCounter.compare_exchange_weak(c, next));
    return v < 2 ? 1 : v;
}

std::string getLastError(int *code) {
    std::lock_guard<std::mutex> lock(g_errorMutex);
    if (code) *code = g_errorCode;
    return g_errorText;
}

void setLastError(int code, const char *text) {
    char buf[1024];
    if (text)
        std::snprintf(buf, sizeof buf, "%s, error code is %d ", text, code);
    else
        std::snprintf(buf, sizeof buf, "error code is %d ", code);
    std::lock_guard<std::mutex> lock(g_errorMutex);
    g_errorCode = code;
    g_errorText = buf;
}

std::string ip4ToText(const in_addr *a) {
    char buf[16] = {};
    if (!inet_ntop(AF_INET, a, buf, sizeof buf)) return std::string();
    return buf;
}

std::string ip6ToText(const in6_addr *a) {
    char buf[46] = {};
    if (!inet_ntop(AF_INET6, a, buf, sizeof buf)) return std::string();
    return buf;
}

std::string sockaddrToText(const sockaddr_storage &ss) {
    if (ss.ss_family == AF_INET) return ip4ToText(&reinterpret_cast<const sockaddr_in &>(ss).sin_addr);
    if (ss.ss_family == AF_INET6) return ip6ToText(&reinterpret_cast<const sockaddr_in6 &>(ss).sin6_addr);
    return std::string();
}

socklen_t sockaddrLength(const sockaddr_storage &ss) {
    return ss.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

void setPort(sockaddr_storage &ss, uint16_t port) {
    if (ss.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6 &>(ss).sin6_port = htons(port);
    else
        reinterpret_cast<sockaddr_in &>(ss).sin_port = htons(port);
}

uint16_t processIdent() {
    static const uint16_t ident = [] {
        uint16_t v = 0;
        // Without random bytes from the kernel: the clock's nanoseconds, with the process id.
        if (getrandom(&v, sizeof v, 0) != static_cast<ssize_t>(sizeof v)) {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            v = static_cast<uint16_t>(ts.tv_nsec ^ (ts.tv_nsec >> 16) ^ getpid());
        }
        return v;
    }();
    return ident;
}

namespace {
std::atomic<MonotonicClock> g_testClock{nullptr};
}

void setMonotonicClockForTesting(MonotonicClock clock) { g_testClock.store(clock); }

int64_t monotonicNs() {
    if (MonotonicClock clock = g_testClock.load()) return clock();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Adds big-endian 16-bit words to initial, an uncomplemented partial sum, and takes an odd last
// byte as a high byte. Bytes FF FF 00 02 sum to 0x10001, fold to 0x0002 and give 0xFFFD, in host
// byte order.
uint16_t internetChecksum(const uint8_t *data, size_t length, uint32_t initial) {
    uint32_t sum = initial;
    size_t i = 0;
    for (; i + 1 < length; i += 2)
        sum += (static_cast<uint32_t>(data[i]) << 8) | data[i + 1];
    if (i < length) sum += static_cast<uint32_t>(data[i]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum & 0xFFFF);
}

} // namespace kIcmp
