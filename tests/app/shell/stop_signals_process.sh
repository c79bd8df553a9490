#!/usr/bin/env bash
# Usage: stop_signals_process.sh <avdesk>
# The real program, stopped by each signal that stops it: it quits as its menu does, says which signal stopped it
# and exits with the status of a clean exit. Exit 0 pass, 1 fail, 77 skip (a tool is missing outside CI).
set -u
AVDESK="$1"
if ! command -v dbus-run-session >/dev/null 2>&1; then
    echo "missing dbus-run-session"
    case "${CI:-}" in "" | false | 0) exit 77 ;; *) exit 1 ;; esac
fi
# A home of its own, set before the session bus starts, so what the bus starts for the program (a keyring) lives
# there too.
if [ -z "${STOP_WORK:-}" ]; then
    STOP_WORK=$(mktemp -d)
    export STOP_WORK QT_QPA_PLATFORM=offscreen HOME="$STOP_WORK/home" XDG_RUNTIME_DIR="$STOP_WORK/run"
    export TMPDIR="$STOP_WORK/tmp"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    dbus-run-session -- bash "$0" "$@"
    rc=$?
    rm -rf "$STOP_WORK"
    exit "$rc"
fi
WORK="$STOP_WORK"
failed=0
for name in HUP INT QUIT TERM USR1 USR2 ALRM PWR; do
    number=$(kill -l "$name")
    log="$WORK/avdesk-$name.log"
    # Started from a script, whose background programs begin with SIGINT and SIGQUIT ignored: the program takes
    # a signal its starter ignored as ignored, so those two are given their default action back first.
    (trap - INT QUIT; exec "$AVDESK") >"$log" 2>&1 &
    pid=$!
    # Its window reads the keyring once its event loop runs: from then on it takes the stop signals.
    ready=0
    for _ in $(seq 600); do
        if grep -q "readTokenKey" "$log"; then ready=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ "$ready" != 1 ]; then
        echo "FAIL $name: avdesk did not come up"; tail -n 20 "$log"; kill -9 "$pid" 2>/dev/null; failed=1; continue
    fi
    kill -s "$name" "$pid"
    ended=0
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || { ended=1; break; }
        sleep 0.1
    done
    if [ "$ended" != 1 ]; then
        echo "FAIL $name: avdesk still runs 60 s after the signal"; kill -9 "$pid"; wait "$pid"; failed=1; continue
    fi
    wait "$pid"
    status=$?
    if [ "$status" != 0 ]; then echo "FAIL $name: exit status $status"; tail -n 20 "$log"; failed=1; continue; fi
    if ! grep -q "stopped by signal $number\b" "$log"; then
        echo "FAIL $name: no \"stopped by signal $number\" in its log"; tail -n 20 "$log"; failed=1; continue
    fi
    echo "ok $name: stopped by signal $number, exit status 0"
done
exit "$failed"
