/*
 * Resolves a host name by running one c-ares query to its end inside resolve, which blocks its
 * caller. The callback runs on that same thread, from within the c-ares calls. It sets status,
 * which ends the loop, before it passes an outcome to target.
 */
#include "kCaresResolver.h"

#include <ares.h>
#include <netdb.h>
#include <sys/select.h>
#include <sys/socket.h>

namespace {

void onAresHost(void *arg, int status, int, hostent *host) {
    auto *self = static_cast<kCaresResolver *>(arg);
    if (!self) return;
    self->status = -1;
    if (status != ARES_SUCCESS || !host) {
        if (self->target) self->target->onDnsResult(-1, nullptr, 0);
        return;
    }
    if (!host->h_addr_list || !host->h_addr_list[0]) return;
    self->status = 1;
    if (self->target) self->target->onDnsResult(1, host->h_addr_list[0], host->h_addrtype);
}

} // namespace

kCaresResolver::kCaresResolver() { ares_library_init(ARES_LIB_INIT_ALL); }

int kCaresResolver::resolve(const char *name, int family, int waitSec) {
    ares_channel channel = nullptr;
    ares_options options{};
    options.flags = 0;
    if (ares_init_options(&channel, &options, ARES_OPT_FLAGS) != ARES_SUCCESS) return 0;
    status = 0;
    ares_gethostbyname(channel, name, family == 0 ? AF_INET : family, onAresHost, this);
    while (status == 0) {
        fd_set readSet, writeSet, exceptSet;
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        FD_ZERO(&exceptSet);
        const int n = ares_fds(channel, &readSet, &writeSet);
        // Nothing to wait on: the query has ended (or cannot go on).
        if (n < 1) break;
        timeval tv{waitSec, 0};
        if (select(n, &readSet, &writeSet, &exceptSet, &tv) <= 0) break;
        ares_process(channel, &readSet, &writeSet);
    }
    // Destroying the channel calls back a query that is still pending with ARES_EDESTRUCTION.
    // After a wait that ran out, status thus turns from 0 to -1 and target hears of the failure
    // before resolve returns.
    ares_destroy(channel);
    return 1;
}
