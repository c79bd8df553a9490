#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, address/UB/leak sanitizers) and runs each
# for SECONDS (default 300) on a working copy of its seed corpus, JOBS at a time (default: the
# number of cores, at most 3). Any crash, failed property, leak or hang is saved as a reproducer
# under fuzz/regressions/<target>/, which the replay test test_fuzz_<target> of the normal suite
# then runs; the script then fails. At the end it prints the reach report: which of the readers of outside input
# listed in fuzz/readers.txt each target's corpus reaches (a reader function newly unreached and unexplained fails
# the run).
# Usage: scripts/fuzz.sh [SECONDS]
# Environment: BUILD_DIR (default build-fuzz), JOBS, TARGETS (names, default every target),
# FUZZ_ARGS (more libFuzzer options), FUZZ_COMPILE_ONLY=1 (compile the targets' units and stop). A target's own libFuzzer options, when it needs any, are in
# fuzz/options/<target> (one line), and its own address-sanitizer options in
# fuzz/sanitizer-options/<target> (one line, joined to ASAN_OPTIONS). The targets that run jsoncpp,
# libical, libmosquitto or the other system libraries keep 2 frames of each allocation's stack
# (malloc_context_size=2): those libraries have no frame pointers, so the sanitizer's unwinder
# records a bogus stack per allocation and its stack store grows to the memory limit while
# allocations and frees balance (a false out-of-memory); the stacks of the reports themselves are
# whole either way.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
SECONDS_EACH="${1:-300}"

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build-fuzz}"
cores="$(nproc)"
JOBS="${JOBS:-$((cores < 3 ? cores : 3))}"
source scripts/ccache-env.sh
# A sanitized build of scripts/test.sh made with clang holds the product code the fuzz targets link, compiled
# as they need it (CI's build directory after its sanitized pass): only the targets' own units are compiled and
# linked there. Otherwise the build directory holds the fuzz targets alone, with line tables only (file and line
# in the reports): full debug information doubles the compile time.
if ! grep -q "^KRC_FUZZ:BOOL=ON" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKRC_FUZZ=ON -DKRC_BUILD_TESTS=OFF -DKRC_BUILD_BENCH=OFF -DKRC_DEBUG_INFO=none >/dev/null
fi
# FUZZ_COMPILE_ONLY=1: the targets' own units are compiled and nothing is linked or run (CI compiles them beside the
# sanitized suite, at the lowest priority, while the build directory still holds the suite's programs).
if [ -n "${FUZZ_COMPILE_ONLY:-}" ]; then
  [ -f "$BUILD_DIR/build.ninja" ] || exit 0
  mapfile -t units < <(cd "$BUILD_DIR" && ninja -t targets all | sed -n 's|^\(fuzz/CMakeFiles/fuzz_[^:]*\.o\): .*|\1|p')
  [ ${#units[@]} -gt 0 ] || exit 0
  cmake --build "$BUILD_DIR" -j "$cores" --target "${units[@]}"
  exit 0
fi
cmake --build "$BUILD_DIR" -j "$cores" --target fuzz

source scripts/sanitizer-env.sh
if [ -n "${TARGETS:-}" ]; then
  read -r -a targets <<<"$TARGETS"
else
  mapfile -t targets < <(ls fuzz/corpus)
fi
logs="$BUILD_DIR/fuzz-logs"
mkdir -p "$logs"

run_target() {
  local t="$1" work="$BUILD_DIR/fuzz-work/$1" found="$BUILD_DIR/fuzz-found/$1/"
  rm -rf "$found"
  mkdir -p "$work" "$found"
  local rc=0 own="" asan="$ASAN_OPTIONS"
  [ -f "fuzz/options/$t" ] && own="$(cat "fuzz/options/$t")"
  [ -f "fuzz/sanitizer-options/$t" ] && asan="$asan:$(cat "fuzz/sanitizer-options/$t")"
  # A reading's own time is bounded by each target's property (its thread's processor time in user mode, FuzzRun.h) and a hang by
  # -timeout; libFuzzer's report of slow units counts wall-clock time, which on a loaded machine is the machine's
  # load, so it saves none (it would stop the run on an input read in milliseconds).
  # shellcheck disable=SC2086
  ASAN_OPTIONS="$asan" "$BUILD_DIR/bin/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=20 -report_slow_units=3600 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$found" $own ${FUZZ_ARGS:-} "$work" "fuzz/corpus/$t" >"$logs/$t.log" 2>&1 || rc=$?
  local execs
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log" | tail -n 1)"
  if compgen -G "$found*" >/dev/null; then
    mkdir -p "fuzz/regressions/$t"
    mv "$found"* "fuzz/regressions/$t/"
    rc=1
  fi
  if [ "$rc" -ne 0 ]; then
    echo "fuzz: $t FAILED after ${execs:-?} executions; log $logs/$t.log; reproducers in fuzz/regressions/$t/:"
    ls "fuzz/regressions/$t" 2>/dev/null || true
    grep -E "ERROR|property failed|SUMMARY" "$logs/$t.log" | head -n 5 || true
    return 1
  fi
  echo "fuzz: $t: ${execs:-?} executions in ${SECONDS_EACH} s"
}

failed=0
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_target "$t" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done

# The reach report (scripts/fuzz-reach.py): each target's committed corpus, replayed once with libFuzzer's function
# coverage printed (each input's log lines written before the next, so that what makes their texts counts), against
# the list of the readers of outside input (fuzz/readers.txt). What this run added is left out: a reader that only a
# run's own finds reach would pass one run and fail the next, so it needs a committed seed. It shows what no target
# reaches, and fails the run when a reader function is reached by no target and explained by no reason, unless it is
# one of those still waiting for a seed (fuzz/readers-unreached.txt), or when a reason it checks does not hold.
reach="$BUILD_DIR/fuzz-reach"
rm -rf "$reach"
mkdir -p "$reach"
replay_coverage() {
  local t="$1" asan="$ASAN_OPTIONS:detect_leaks=0"
  # An empty first folder, so that nothing is written among the seeds.
  mkdir -p "$reach/none-$t"
  [ -f "fuzz/sanitizer-options/$t" ] && asan="$asan:$(cat "fuzz/sanitizer-options/$t")"
  ASAN_OPTIONS="$asan" KRC_FUZZ_WRITE_EACH_LINE=1 "$BUILD_DIR/bin/fuzz_$t" -runs=0 -print_coverage=1 -timeout=20 -rss_limit_mb=2048 \
    "$reach/none-$t" "fuzz/corpus/$t" >"$reach/$t.coverage" 2>&1 || true
}
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  replay_coverage "$t" &
  running=$((running + 1))
done
wait
python3 scripts/fuzz-reach.py "$reach" || { echo "fuzz reach: FAILED (above)"; failed=1; }
exit "$failed"
