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
    int64_t sentAtNs = 0; // monotonic clock
};
