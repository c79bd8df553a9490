#!/usr/bin/env bash
# Saves a picture of each output table and dialog of avdesk, drawn from sample room records with the application's
# style sheet, for review. Runs under a private Xvfb display; nothing else is started.
#   scripts/screenshots.sh [dir]     (default: build/screenshots)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
OUT="${1:-$BUILD_DIR/screenshots}"
here="$ROOT"
source "$ROOT/scripts/ccache-env.sh"
[ -f "$BUILD_DIR/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "${JOBS:-2}" --target avdesk-gallery
mkdir -p "$OUT"
# The gallery is a test program: it runs in a temporary home of its own, as the tests do.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" \
    "$ROOT/tests/support/temp-home.sh" "$BUILD_DIR/bin/avdesk-gallery" "$OUT" 2>/dev/null | grep -E '^(saved|FAILED) '
echo "screenshots in $OUT"
