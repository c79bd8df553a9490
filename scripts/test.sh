#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test. Exits non-zero on any failure.
# Environment: BUILD_DIR (default build), KRC_SANITIZE=ON for an address/UB/leak-sanitizer build,
# KRC_BUILD_BENCH=OFF to leave the benchmarks out, KRC_SANITIZE_OPTIMIZATION (the sanitized product's
# optimisation, default -O0: on two cores it compiles in 0.42 of -O1's time and the sanitized suite
# takes 1.10 of its time; what the fuzz targets fuzz is compiled at -O1 all the same), JOBS
# (default: the number of cores), CC and CXX (default clang-14: it builds this tree in about two
# thirds of gcc's time, and its sanitized build also serves the fuzz targets, which scripts/fuzz.sh
# then builds and runs from it).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build}"
JOBS="${JOBS:-$(nproc)}"
GEN=()
command -v ninja >/dev/null 2>&1 && GEN=(-G Ninja)
export CC="${CC:-clang-14}" CXX="${CXX:-clang++-14}"
# A build directory made with another generator or compiler starts afresh.
if [ -f "$BUILD_DIR/CMakeCache.txt" ] &&
  { ! grep -q "CMAKE_GENERATOR:INTERNAL=${GEN[1]:-Unix Makefiles}" "$BUILD_DIR/CMakeCache.txt" ||
    ! grep -q "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$CXX")\$" "$BUILD_DIR/CMakeCache.txt"; }; then
  rm -rf "$BUILD_DIR"
fi
# With clang the sanitized build is also the fuzz targets' (scripts/fuzz.sh builds them there): the product's code
# is compiled once for both (with libFuzzer's coverage, which the test programs leave unused).
FUZZ=OFF
if [ "${KRC_SANITIZE:-OFF}" = ON ] && "$CXX" --version 2>/dev/null | grep -q clang; then
  FUZZ=ON
fi

source scripts/ccache-env.sh
if [ "${KRC_SANITIZE:-OFF}" = ON ]; then
  # Set before the build: test discovery runs the programs at build time.
  source scripts/sanitizer-env.sh
fi
# No debug information (the sanitized build still gives its own code line tables, for file and line
# in its reports): debug information is a third of the compile time and most of the link time. The
# tests compile alike in both builds, so the sanitized one takes them from the compiler cache.
DEBUG_INFO="${KRC_DEBUG_INFO:-none}"
# Under the sanitizers a process takes about a second to start and end: each test program runs its
# cases in one process there, as one test. Elsewhere each case is a test of its own.
PER_PROGRAM="${KRC_TESTS_PER_PROGRAM:-${KRC_SANITIZE:-OFF}}"
# The Orca runs' slots (tests/app/screenreader/under_orca.sh reads ORCA_SLOTS): the configure step gives ctest as
# many, as its resource "orca" (CMakeLists.txt), counted on the processors this run may use.
export ORCA_SLOTS="${ORCA_SLOTS:-$(($(nproc) / 4 > 2 ? $(nproc) / 4 : 2))}"
step_start=$SECONDS
mkdir -p "$BUILD_DIR"
cmake -S . -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRC_SANITIZE="${KRC_SANITIZE:-OFF}" \
  -DKRC_BUILD_BENCH="${KRC_BUILD_BENCH:-ON}" -DKRC_DEBUG_INFO="$DEBUG_INFO" -DKRC_TESTS_PER_PROGRAM="$PER_PROGRAM" \
  -DKRC_FUZZ="$FUZZ" -DKRC_SANITIZE_OPTIMIZATION="${KRC_SANITIZE_OPTIMIZATION:--O0}" \
  >"$BUILD_DIR/configure.log" 2>&1 ||
  { cat "$BUILD_DIR/configure.log"; exit 1; }
cmake --build "$BUILD_DIR" -j "$JOBS"
echo "test.sh: configure and build took $((SECONDS - step_start)) s"

# Services the tests need are started by the tests themselves (broker, keyring, servers on
# loopback); the widget tests draw offscreen.
export QT_QPA_PLATFORM=offscreen
# Most tests wait on their peers (broker, simulated room, servers on loopback) more than they
# compute: on a small machine, run at least eight at once (on two cores the normal suite took 0.78
# of its time with four), and under the sanitizers, whose processes compute more, at least six (with
# four the two cores were busy about half the sanitized suite's time; with six, the programs in the
# order of their normal times and the Orca runs on ctest's slots, it took 364 s instead of 537 s).
if [ "${KRC_SANITIZE:-OFF}" = ON ]; then
  MIN_TEST_JOBS=6
else
  MIN_TEST_JOBS=8
fi
TEST_JOBS="${TEST_JOBS:-$((JOBS < MIN_TEST_JOBS ? MIN_TEST_JOBS : JOBS))}"
# KRC_BESIDE_TESTS: a command (run from the checkout) that runs beside the suite at the lowest priority, on what the
# tests leave of the processors: most of them wait on their peers (CI compiles the fuzz targets' units there). The
# script fails when it fails; its output is kept in the build directory and shown then.
beside_pid=""
beside_log="$(realpath "$BUILD_DIR")/beside-tests.log"
if [ -n "${KRC_BESIDE_TESTS:-}" ]; then
  beside_start=$SECONDS
  nice -n 19 bash -c "$KRC_BESIDE_TESTS" >"$beside_log" 2>&1 &
  beside_pid=$!
fi
cd "$BUILD_DIR"
test_start=$SECONDS
results="$(pwd)/ctest-results.xml"
CTEST=(ctest --output-on-failure -j "$TEST_JOBS" --timeout 300 --output-junit "$results")
# ctest starts the tests that took longest in its last run first. A pass that runs each program as one test (the
# sanitized one) has no such time for a program it never ran: it takes what the program's cases took in a pass of
# this directory that ran them one by one (the normal one, which records it), so that a long program does not
# start last and end alone (scripts/program-costs.py).
if [ "$PER_PROGRAM" = ON ]; then
  python3 "$here/scripts/program-costs.py" apply . || echo "test.sh: the programs' times of the last pass were not read"
fi
rc=0
if command -v dbus-run-session >/dev/null 2>&1 && [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  dbus-run-session -- "${CTEST[@]}" || rc=$?
else
  "${CTEST[@]}" || rc=$?
fi
echo "test.sh: tests took $((SECONDS - test_start)) s"
if [ "$PER_PROGRAM" != ON ]; then
  python3 "$here/scripts/program-costs.py" record . || echo "test.sh: the programs' times were not recorded"
fi
if [ -n "$beside_pid" ]; then
  beside_rc=0
  wait "$beside_pid" || beside_rc=$?
  echo "test.sh: beside the tests, '$KRC_BESIDE_TESTS' took $((SECONDS - beside_start)) s (exit $beside_rc)"
  if [ "$beside_rc" -ne 0 ]; then
    tail -n 40 "$beside_log"
    [ "$rc" -ne 0 ] || rc=$beside_rc
  fi
fi
exit "$rc"
