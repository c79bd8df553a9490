#!/usr/bin/env bash
# The real avdesk window's longest stalls through a room's mass change at 10,000 participants, with Orca reading it,
# and its resident memory after meetings end: a measurement, not a test (a run takes minutes; it is not in ctest).
# The demo's start-up (scripts/demo.sh held: the fake web, one simulated room paired over MQTT) on a 1024x768 Xvfb
# screen with Orca speaking (tests/app/screenreader/under_orca.sh); automatic assignment on NDI 1-3, HDMI Out 1 and
# Dante Tx 3; the stalls timed by an accessibility-bus round trip to avdesk every 10 ms from another process. Each
# figure is one JSON line "stall-probe: {...}": change (leave9000: 9,000 of 10,000 leave, nine notices; swap5000:
# 5,000 leave and 5,000 others join, ten notices), people before and after, loaded, longest_ms (the longest gap
# between two answers from the command on), idle_ms (the median gap over the 3 idle seconds before), stall_ms (the
# one minus the other), idle_longest_ms, over_30ms (gaps over 30 ms) and load (the 1-minute load average). Loaded:
# avdesk, the room and its broker held to cores 0-2 (taskset -a) and a spinning shell pinned to each of cores 0 and
# 1, the probe off cores 0-2. tests/app/screenreader/stall_probe.py does the work and says more.
#
#   scripts/stall-probe.sh [build folder]   (default build; avdesk, krc-fake-web, krc-room-sim built in it)
#   STALL_RUNS=3         runs of each change per load (0: none)
#   STALL_LOAD=both      quiet, loaded or both (quiet first)
#   STALL_WINDOW=6       seconds probed after each change's command
#   MEMORY_MEETINGS=0    with n > 0, a second avdesk: VmRSS after a meeting of 1,000 ended and after each of n
#                        meetings of 10,000 (a 9,000 leave, a regrowth and a 5,000 swap in each) ended
#   MEMORY_TRIM=1        with MEMORY_MEETINGS: VmRSS once more after gdb had avdesk call malloc_trim(0)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
for b in avdesk krc-fake-web krc-room-sim; do
    [ -x "$build/bin/$b" ] || { echo "stall-probe: no $build/bin/$b (build avdesk krc-fake-web krc-room-sim)" >&2; exit 1; }
done
export READER_SCREEN=1024x768 DEMO_SCREEN=1024x768
exec bash "$here/tests/app/screenreader/under_orca.sh" /usr/bin/python3 "$here/tests/app/screenreader/stall_probe.py" \
    "$here" "$build"
