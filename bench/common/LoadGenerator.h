#pragma once
// A benchmark's load generator: keeps every core of the program busy (the code under test's and the
// peers', BenchCores.h) while it lives, as on a loaded CI machine.

#include "BenchCores.h"
#include "CpuLoad.h"

namespace benchload {

class LoadGenerator {
public:
    // threadsPerCore 0 starts nothing (a quiet run of the same benchmark).
    explicit LoadGenerator(int threadsPerCore) : m_load(AllCores(), threadsPerCore) {}

private:
    static cpu_set_t AllCores() {
        cpu_set_t all = benchcores::Cores().code;
        CPU_OR(&all, &all, &benchcores::Cores().peers);
        return all;
    }
    krctest::CpuLoad m_load;
};

} // namespace benchload
