#!/usr/bin/env bash
# Grows the seed corpora of the envelope and room_parsers fuzz targets from the frames the room simulator
# records: runs test programs that drive it (default: the simulator's own test) with KRC_ROOMSIM_FRAME_DIR
# set, then keeps distinct decoded envelopes of at most MAX_BYTES (default 2048), at most COUNT of them
# (default 48), as fuzz/corpus/envelope/sim-* and, with the envelope kind's first byte, as
# fuzz/corpus/room_parsers/sim-*. Earlier sim-* seeds are replaced.
# Usage: scripts/fuzz-corpus-from-sim.sh [test program...]   (BUILD_DIR, default build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
BUILD_DIR="${BUILD_DIR:-build}"
MAX_BYTES="${MAX_BYTES:-2048}"
COUNT="${COUNT:-48}"
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$BUILD_DIR/bin/krc_roomsim_test")

frames="$(mktemp -d)"
trap 'rm -rf "$frames"' EXIT
for p in "${programs[@]}"; do
  [ -x "$p" ] || { echo "fuzz-corpus-from-sim: $p is not a built test program" >&2; exit 1; }
  # In a temporary home of its own, as CTest runs it.
  KRC_ROOMSIM_FRAME_DIR="$frames" tests/support/temp-home.sh "$p" >/dev/null 2>&1 || echo "fuzz-corpus-from-sim: $p failed; its frames are used all the same" >&2
done

rm -f fuzz/corpus/envelope/sim-* fuzz/corpus/room_parsers/sim-*
mkdir -p fuzz/corpus/envelope fuzz/corpus/room_parsers
kept=0
# Distinct contents, smallest first: the spread of message kinds the simulator sent and received.
while read -r _ sum file; do
  [ "$kept" -lt "$COUNT" ] || break
  name="sim-${sum:0:12}"
  cp "$file" "fuzz/corpus/envelope/$name"
  { printf '\x06'; cat "$file"; } >"fuzz/corpus/room_parsers/$name"
  kept=$((kept + 1))
done < <(find "$frames" -type f -size -"$((MAX_BYTES + 1))"c -size +0 -print0 |
  xargs -0 -r sha1sum | sort -u -k1,1 | while read -r sum file; do echo "$(stat -c %s "$file") $sum $file"; done |
  sort -n | awk 'NR % 2 == 1 || NR <= 24')
echo "fuzz-corpus-from-sim: $kept seeds from $(find "$frames" -type f | wc -l) recorded frames"
