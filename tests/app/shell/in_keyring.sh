#!/usr/bin/env bash
# Usage: in_keyring.sh [--absent] <program> [arguments...]
# Runs the program in a D-Bus session of its own with an unlocked gnome-keyring (fresh home), with
# AVDESK_TEST_KEYRING=1 so that its keyring tests run. With --absent the session's bus has no keyring service and
# starts none (a bus of its own configuration, without the desktop's services), and AVDESK_TEST_NO_KEYRING=1 runs
# the tests of a desktop without one. Exit: the program's, or 77 (skip) when a tool is missing outside CI; a missing
# tool is a failure under CI (tests/support/RequireFixture.h).
set -u
ABSENT=0
if [ "${1:-}" = "--absent" ]; then
    ABSENT=1
    shift
fi
for tool in dbus-run-session dbus-send gnome-keyring-daemon secret-tool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "missing $tool"
        case "${CI:-}" in "" | false | 0) exit 77 ;; *) exit 1 ;; esac
    fi
done
if [ -z "${KEYRING_IN_SESSION:-}" ]; then
    if [ "$ABSENT" = 1 ]; then
        BUS=$(mktemp -d)
        # A session bus that lets every client talk and own names, and knows no service it could start.
        cat >"$BUS/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$BUS</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
        dbus-run-session --config-file="$BUS/session.conf" -- env KEYRING_IN_SESSION=1 bash "$0" --absent "$@"
        status=$?
        rm -rf "$BUS"
        exit $status
    fi
    exec dbus-run-session -- env KEYRING_IN_SESSION=1 bash "$0" "$@"
fi

WORK=$(mktemp -d)
KEYRING_PID=""
cleanup() {
    [ -n "$KEYRING_PID" ] && kill "$KEYRING_PID" 2>/dev/null && wait "$KEYRING_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if [ "$ABSENT" = 1 ]; then
    # The program may start a keyring itself (its test does, with the same password); its daemon ends with the bus.
    AVDESK_TEST_NO_KEYRING=1 "$@"
    exit $?
fi
eval "$(printf 'keyring-test' | gnome-keyring-daemon --unlock --components=secrets)" || { echo "keyring did not start"; exit 1; }
KEYRING_PID="${GNOME_KEYRING_PID:-}"
export GNOME_KEYRING_CONTROL
# This daemon must own the secrets name before a client asks (else the bus starts a locked one), and its collection
# must take items.
ready=0
for _ in $(seq 300); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" &&
        secret-tool store --label probe probe 1 <<<"x" 2>/dev/null; then
        ready=1
        break
    fi
    sleep 0.1
done
[ "$ready" = 1 ] || { echo "keyring not usable"; exit 1; }
AVDESK_TEST_KEYRING=1 "$@"
