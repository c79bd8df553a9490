#pragma once
// One probe of a run, from its creation by a loop to its answer or expiry.

#include <cstdint>

#include "kHostInfo.h"

struct kMtrProbe {
    int requestId = 0;
    int index = 0; // low 10 bits of the ICMP sequence, or the UDP destination port
    int ttl = 0;
    double rttMs = 0;
    kHostInfo target;
    kHostInfo hop;      // ip: the host that answered
    int64_t status = 0; // 0 sent or answered, -2 expired
    float timeoutSec = 3.0f;
    bool destination = false;
    int replyTtl = 0;
    // Set when a router answered that the target cannot be reached (an unreachable message other
    // than "port unreachable"): what its code says. The path ends at that router.
    const char *endOfPath = nullptr;
    int64_t sentAtNs = 0; // monotonic clock
};
