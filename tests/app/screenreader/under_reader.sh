#!/usr/bin/env bash
# Usage: under_reader.sh <program> [arguments...]
# Runs the program on an X screen of its own (Xvfb, $READER_SCREEN or 1280x1024) in a D-Bus session of its own, whose
# accessibility bus the session starts on demand, with Qt's accessibility always on. Exit: the program's, or 77 (skip) when a tool is missing outside
# CI; a missing tool is a failure under CI.
set -u
missing() {
    echo "missing $1"
    case "${CI:-}" in "" | false | 0) exit 77 ;; *) exit 1 ;; esac
}
for tool in dbus-run-session Xvfb; do
    command -v "$tool" >/dev/null 2>&1 || missing "$tool"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null ||
    missing "the AT-SPI bindings for Python (gir1.2-atspi-2.0, python3-gi)"
if [ -z "${READER_IN_SESSION:-}" ]; then
    exec dbus-run-session -- env READER_IN_SESSION=1 bash "$0" "$@"
fi

WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run" XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
dbus-update-activation-environment HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME 2>/dev/null || true
Xvfb -displayfd 3 -screen 0 "${READER_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start within 5 s"; exit 1; }
export DISPLAY=":$(cat "$WORK/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
