/*
 * Turns a target name into a numeric address and finds the local address used to reach it, keeping
 * both as cached host records. Names go to the system resolver with c-ares as the fallback, or to
 * c-ares alone when that is switched on; either way the address, its text and its family end up in
 * the same members. The local lookup connects towards the stored remote address, so the remote has
 * to be resolved first. Setting a new target empties the remote record, which makes the next call
 * resolve again.
 */
#include "kIcmpRequest.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstring>

#include "kIcmpCommon.h"

kIcmpRequest::kIcmpRequest() {
    m_remoteAddr.ss_family = AF_INET;
    // The resolver keeps a plain pointer to this object, which is one reason why the class must
    // not be copied.
    m_resolver.target = this;
}

kIcmpRequest::~kIcmpRequest() { freeLocalhostList(); }

void kIcmpRequest::freeLocalhostList() {
    if (m_localhostList) freeaddrinfo(m_localhostList);
    m_localhostList = nullptr;
}

// Only status 1 with an address changes the target, but the status is stored in every case because
// resolveRemote reads it after the query. The text gets a suffix, so the usable address is the
// binary one in m_remoteAddr.
void kIcmpRequest::onDnsResult(int status, const void *address, int addressFamily) {
    if (status == 1 && address) {
        if (addressFamily == AF_INET6) {
            m_resolvedFamily = 6;
            m_remote.ip = kIcmp::ip6ToText(static_cast<const in6_addr *>(address)) + "(cares)";
            m_target6 = sockaddr_in6{};
            m_target6.sin6_family = AF_INET6;
            m_target6.sin6_port = htons(80);
            std::memcpy(&m_target6.sin6_addr, address, sizeof(in6_addr));
            m_remoteAddr = sockaddr_storage{};
            std::memcpy(&m_remoteAddr, &m_target6, sizeof m_target6);
        } else if (addressFamily == AF_INET) {
            m_resolvedFamily = 4;
            m_remote.ip = kIcmp::ip4ToText(static_cast<const in_addr *>(address)) + "(cares)";
            m_target4 = sockaddr_in{};
            m_target4.sin_family = AF_INET;
            m_target4.sin_port = htons(80);
            std::memcpy(&m_target4.sin_addr, address, sizeof(in_addr));
            m_remoteAddr = sockaddr_storage{};
            std::memcpy(&m_remoteAddr, &m_target4, sizeof m_target4);
        }
    }
    m_caresResult = status;
    m_remote.family = m_resolvedFamily;
}

void kIcmpRequest::setFamily(int family) {
    m_preferredFamily = family;
    // Every value other than 6, including 0 for no preference, gives IPv4 here.
    m_remoteAddr.ss_family = family == 6 ? AF_INET6 : AF_INET;
}

void kIcmpRequest::setTarget(const std::string &target) {
    m_targetText = target;
    m_remote = kHostInfo{};
}

kHostInfo &kIcmpRequest::resolveRemote(int *error) {
    *error = 0;
    if (!m_remote.ip.empty()) return m_remote;
    m_resolvedFamily = 0;
    m_remote.domain = m_targetText;
    m_remote.family = m_preferredFamily;

    addrinfo hints{};
    if (m_preferredFamily == 6) {
        hints.ai_family = AF_INET6;
    } else if (m_preferredFamily == 4) {
        hints.ai_family = AF_INET;
        hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    } else {
        hints.ai_family = AF_UNSPEC;
    }
    // Fixing one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;

    if (m_useCares) {
        const int family = m_preferredFamily == 6 ? AF_INET6 : m_preferredFamily == 4 ? AF_INET : 0;
        // Reset first, so that a query that ends without a callback counts as a failure and not as
        // the previous success.
        m_caresResult = 0;
        if (m_resolver.resolve(m_targetText.c_str(), family, 15) == 0 || m_caresResult <= 0) *error = 7;
        return m_remote;
    }

    addrinfo *list = nullptr;
    if (getaddrinfo(m_targetText.c_str(), nullptr, &hints, &list) != 0 || !list) {
        *error = 2;
        if (list) freeaddrinfo(list);
        m_caresResult = 0;
        // When c-ares succeeds here, the error stays 2 although m_remote holds an address; only a
        // double failure turns it into 8.
        if (m_resolver.resolve(m_targetText.c_str(), hints.ai_family, 15) == 0 || m_caresResult <= 0) *error = 8;
        return m_remote;
    }

    const addrinfo *chosen = nullptr;
    const addrinfo *v6 = nullptr;
    for (const addrinfo *ai = list; ai; ai = ai->ai_next) {
        // The first IPv4 address wins over any IPv6 one. For a list of v6 A, v6 B, v4 C, A is
        // noted, B is skipped, and C overwrites the text and ends the loop.
        if (ai->ai_family == AF_INET6 && !chosen && !v6) {
            m_remote.ip = kIcmp::ip6ToText(&reinterpret_cast<const sockaddr_in6 *>(ai->ai_addr)->sin6_addr);
            m_resolvedFamily = 6;
            v6 = ai;
        } else if (ai->ai_family == AF_INET) {
            m_remote.ip = kIcmp::ip4ToText(&reinterpret_cast<const sockaddr_in *>(ai->ai_addr)->sin_addr);
            m_resolvedFamily = 4;
            std::memcpy(&m_target4, ai->ai_addr, sizeof m_target4);
            chosen = ai;
            break;
        }
    }
    if (!chosen && v6) {
        std::memcpy(&m_target6, v6->ai_addr, sizeof m_target6);
        chosen = v6;
    }
    m_remoteAddr = sockaddr_storage{};
    if (chosen)
        std::memcpy(&m_remoteAddr, chosen->ai_addr,
                    chosen->ai_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
    // The chosen entry points into this list, so it can be freed only after the copies above.
    freeaddrinfo(list);
    m_remote.family = m_resolvedFamily;
    return m_remote;
}

kHostInfo &kIcmpRequest::resolveLocal(int *error) {
    *error = 0;
    if (!m_local.ip.empty()) return m_local;
    freeLocalhostList();
    addrinfo hints{};
    hints.ai_family = m_resolvedFamily == 4 ? AF_INET : m_resolvedFamily == 6 ? AF_INET6 : AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    if (getaddrinfo("localhost", nullptr, &hints, &m_localhostList) != 0 || !m_localhostList) {
        m_localhostList = nullptr;
        *error = 2;
        return m_local;
    }
    findLocalAddress();
    checkLengthOrder();
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) == 0) m_local.deviceName = name;
    m_local.family = m_preferredFamily;
    return m_local;
}

// Connecting a UDP socket sends nothing: it makes the kernel choose a route and source address,
// which getsockname then reads. If no socket opens, the text stays empty and the next resolveLocal
// tries again.
void kIcmpRequest::findLocalAddress() {
    const int fd = socket(m_remoteAddr.ss_family, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) return;
    // A copy, so that the port set for this lookup does not end up in the stored target.
    sockaddr_storage to = m_remoteAddr;
    kIcmp::setPort(to, 1);
    connect(fd, reinterpret_cast<sockaddr *>(&to), kIcmp::sockaddrLength(to));
    socklen_t len = sizeof m_localAddr;
    getsockname(fd, reinterpret_cast<sockaddr *>(&m_localAddr), &len);
    m_local.ip = kIcmp::sockaddrToText(m_localAddr);
    close(fd);
}
