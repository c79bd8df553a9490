#pragma once
// Keeps a benchmark's peers (echo servers, broker, simulated rooms) off the cores of the code under
// test. The cores this program may use are split once: the first third (at least one) for the peers,
// the rest for the code under test; KRC_BENCH_PEER_CPUS (a list such as "2-3" or "2,3") names the
// peers' cores instead. Run for example as `taskset -c 2-7 bench_x`: peers on 2-3, code on 4-7.
// With a single core both share it.

#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace benchcores {

struct Split {
    cpu_set_t code;
    cpu_set_t peers;
};

inline std::string Describe(const cpu_set_t &set) {
    std::string text;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) text += (text.empty() ? "" : ",") + std::to_string(cpu);
    return text;
}

// Parses "2-3,5" into set; false when it names no core.
inline bool ParseList(const char *text, cpu_set_t &set) {
    CPU_ZERO(&set);
    while (text && *text) {
        char *end = nullptr;
        const long first = std::strtol(text, &end, 10);
        if (end == text) return false;
        long last = first;
        if (*end == '-') {
            text = end + 1;
            last = std::strtol(text, &end, 10);
            if (end == text) return false;
        }
        for (long cpu = first; cpu <= last && cpu < CPU_SETSIZE; ++cpu)
            if (cpu >= 0) CPU_SET(static_cast<int>(cpu), &set);
        text = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return false;
    }
    return CPU_COUNT(&set) > 0;
}

inline const Split &Cores() {
    static const Split split = [] {
        Split s{};
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof allowed, &allowed);
        s.code = s.peers = allowed;
        const int count = CPU_COUNT(&allowed);
        if (ParseList(std::getenv("KRC_BENCH_PEER_CPUS"), s.peers)) {
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &s.peers)) CPU_CLR(cpu, &s.code);
            if (CPU_COUNT(&s.code) == 0) s.code = allowed;
        } else if (count > 1) {
            int forPeers = count / 3 > 0 ? count / 3 : 1;
            CPU_ZERO(&s.peers);
            for (int cpu = 0; cpu < CPU_SETSIZE && forPeers > 0; ++cpu)
                if (CPU_ISSET(cpu, &allowed)) {
                    CPU_SET(cpu, &s.peers);
                    CPU_CLR(cpu, &s.code);
                    --forPeers;
                }
        }
        return s;
    }();
    return split;
}

// Puts the calling thread on the cores of the code under test; call first thing in main.
inline void PinCodeUnderTest() {
    const Split &s = Cores();
    sched_setaffinity(0, sizeof s.code, &s.code);
    std::printf("code under test on cores %s, peers on cores %s\n", Describe(s.code).c_str(),
                Describe(s.peers).c_str());
}

// While it lives, the calling thread runs on the peers' cores, and so does every thread or process
// it starts (they inherit the mask): start the peers inside its scope.
class PeerScope {
public:
    PeerScope() {
        sched_getaffinity(0, sizeof m_before, &m_before);
        sched_setaffinity(0, sizeof Cores().peers, &Cores().peers);
    }
    ~PeerScope() { sched_setaffinity(0, sizeof m_before, &m_before); }
    PeerScope(const PeerScope &) = delete;
    PeerScope &operator=(const PeerScope &) = delete;

private:
    cpu_set_t m_before;
};

} // namespace benchcores
