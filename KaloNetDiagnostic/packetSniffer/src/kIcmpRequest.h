#pragma once
// The connection of one run to its target: resolution of the target and of the local address.

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>
#include <vector>

#include "kCaresResolver.h"
#include "kHostInfo.h"
#include "kMtrProbe.h"

class kIcmpRequest : public kCaresDnsQueryCallback {
public:
    kIcmpRequest();
    ~kIcmpRequest() override;
    kIcmpRequest(const kIcmpRequest &) = delete;
    kIcmpRequest &operator=(const kIcmpRequest &) = delete;

    void onDnsResult(int status, const void *address, int addressFamily) override;
    virtual int openSockets(int mode, int requestId, int family) = 0;
    virtual void setFamily(int family);
    virtual int getResolvedFamily() const { return m_resolvedFamily; }
    virtual int send(kMtrProbe *probe) = 0;
    virtual int icmpSend2(kMtrProbe *, std::vector<kMtrProbe *> *) { return 0; }
    virtual void setTarget(const std::string &target);
    // Error codes: 0 resolved, 2 system resolver failed, 7 c-ares failed, 8 both failed.
    virtual kHostInfo &resolveRemote(int *error);
    // Error code 2: "localhost" does not resolve in the resolved family.
    virtual kHostInfo &resolveLocal(int *error);
    virtual void closeAllSocket() {}
    // A copy of the resolved request, without sockets or pending probes.
    virtual kIcmpRequest *clone() const = 0;
    virtual void setUseCares(bool on) { m_useCares = on; }
    virtual void checkLengthOrder() {}

    int requestId() const { return m_requestId; }

protected:
    void findLocalAddress();
    void freeLocalhostList();

    kHostInfo m_remote;
    kHostInfo m_local;
    int m_preferredFamily = 0;
    sockaddr_in m_target4{};
    sockaddr_in6 m_target6{};
    std::string m_targetText;
    addrinfo *m_localhostList = nullptr;
    int m_requestId = 0;
    int m_resolvedFamily = 0;
    bool m_useCares = false;
    sockaddr_storage m_localAddr{};
    sockaddr_storage m_remoteAddr{};
    bool m_lengthHostOrder = false;
    int m_caresResult = 0;
    kCaresResolver m_resolver;
};
