#!/usr/bin/env bash
# Builds the project and runs the demonstration: for now the SDK's service manager on a real
# GLib main loop for a few heartbeats, printing its log.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
BUILD_DIR="${BUILD_DIR:-build}"
GEN=()
command -v ninja >/dev/null 2>&1 && GEN=(-G Ninja)
cmake -S . -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target krc-heartbeat-demo
"$BUILD_DIR/bin/krc-heartbeat-demo" "$@"
