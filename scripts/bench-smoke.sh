#!/usr/bin/env bash
# Runs one benchmark program once, briefly, and fails when the program fails or when any of its benchmarks
# reports an error (a benchmark that cannot measure what it says skips with an error, and would otherwise pass).
# Usage: bench-smoke.sh <program> [<filter>]   (the filter: a --benchmark_filter regex, default every benchmark)
# KRC_BENCH_SMOKE=1 is set for the program: benchmarks with a fixed iteration count run their least.
set -u
program="$1"
filter="${2:-.}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
KRC_BENCH_SMOKE=1 "$program" --benchmark_min_time=0.01 --benchmark_repetitions=1 \
  --benchmark_filter="$filter" --benchmark_out="$out" --benchmark_out_format=json
rc=$?
if [ "$rc" -ne 0 ]; then
  echo "bench-smoke: $program exited with $rc" >&2
  exit 1
fi
if ! grep -q '"name":' "$out"; then
  echo "bench-smoke: $program ran no benchmark (filter $filter)" >&2
  exit 1
fi
if grep -q '"error_occurred": true' "$out"; then
  echo "bench-smoke: a benchmark of $program reported an error:" >&2
  grep -E '"(name|error_message)":' "$out" | grep -B1 '"error_message"' >&2
  exit 1
fi
