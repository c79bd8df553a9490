// The brief run of every benchmark in CI (scripts/bench-smoke.sh sets KRC_BENCH_SMOKE): it shows that each
// benchmark still runs and reports no error, not its figures. A benchmark with a fixed iteration count registers
// `Iterations(benchsmoke::Iterations(n))`, the least that exercises it in that run.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace benchsmoke {

inline bool Brief() { return std::getenv("KRC_BENCH_SMOKE") != nullptr; }
inline int64_t Iterations(int64_t n, int64_t brief = 1) { return Brief() ? brief : n; }

} // namespace benchsmoke
