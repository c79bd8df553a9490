#!/usr/bin/env bash
# Usage: under_orca.sh <program> [arguments...]
# As under_reader.sh (an X screen and a D-Bus session of the program's own, Qt's accessibility on), with the desktop's
# screen reader running on that session's accessibility bus: Orca, speaking through speech-dispatcher to ALSA's null
# device, writing what it says to $ORCA_SPEECH_LOG (a file in the run's own folder; the program reads it). Exit: the
# program's, or 77 (skip) when a tool is missing outside CI; a missing tool is a failure under CI.
set -u
missing() {
    echo "missing $1"
    case "${CI:-}" in "" | false | 0) exit 77 ;; *) exit 1 ;; esac
}
for tool in orca speech-dispatcher; do
    command -v "$tool" >/dev/null 2>&1 || missing "$tool"
done
/usr/bin/python3 -c 'import dbus' 2>/dev/null || missing "the D-Bus bindings for Python (python3-dbus)"
if [ -z "${ORCA_SLOT:-}" ]; then
    # A screen reader and the application it reads take a core or more each while a page is read: on a loaded machine
    # Orca falls behind and drops what it was told. At most ORCA_SLOTS runs (a quarter of the cores, at least two) read
    # at once; the others wait for a slot before their screen and session are made. The lock is held by flock alone
    # (-o): nothing the run leaves behind keeps it.
    slots=${ORCA_SLOTS:-$(($(nproc) / 4 > 2 ? $(nproc) / 4 : 2))}
    while :; do
        for slot in $(seq 1 "$slots"); do
            ORCA_SLOT=$slot flock -n -o -E 75 "${TMPDIR:-/tmp}/avdesk-orca-slot-$(id -u)-$slot.lock" bash "$0" "$@"
            rc=$?
            [ "$rc" -ne 75 ] && exit "$rc"
        done
        sleep 0.5
    done
fi
if [ -z "${ORCA_IN_SESSION:-}" ]; then
    # under_reader.sh makes the session and the screen and runs this script again inside them.
    exec env ORCA_IN_SESSION=1 bash "$(dirname "$0")/under_reader.sh" bash "$0" "$@"
fi

ORCA_HOME=$(mktemp -d)
ORCA_PID=""
SPEECHD_PID=""
cleanup() {
    # Orca is ended by its own process id: its clean-up would end any other Orca it finds. Started by unshare, it is
    # unshare's child (unshare ignores SIGTERM while it waits): the signal goes to Orca, which is killed when it has
    # not ended within 5 s.
    if [ -n "$ORCA_PID" ]; then
        local orca
        orca=$(pgrep -P "$ORCA_PID" 2>/dev/null | head -n 1)
        orca=${orca:-$ORCA_PID}
        kill "$orca" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$orca" 2>/dev/null
        wait "$ORCA_PID" 2>/dev/null
    fi
    [ -n "$SPEECHD_PID" ] && kill "$SPEECHD_PID" 2>/dev/null && wait "$SPEECHD_PID" 2>/dev/null
    rm -rf "$ORCA_HOME"
}
trap cleanup EXIT
# speech-dispatcher's dummy output needs an audio device to start: ALSA's null device is silent.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$ORCA_HOME/prefs"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
speech-dispatcher --spawn --run-dir "$XDG_RUNTIME_DIR/speech-dispatcher" >/dev/null 2>&1 &
SPEECHD_PID=$!
# What Orca says goes to its debug file at the information level alone (the default level writes every event).
cat >"$ORCA_HOME/prefs/orca-customizations.py" <<PY
import orca.debug
import orca.settings
orca.debug.debugLevel = orca.debug.LEVEL_INFO
# Each line reaches the file as it is said, not when a block of them is full.
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
# The keys are not echoed: the speech read is what the application gave Orca to say.
orca.settings.enableKeyEcho = False
orca.settings.enableEchoByCharacter = False
orca.settings.enableEchoByWord = False
PY
export ORCA_SPEECH_LOG="$ORCA_HOME/speech.log"
export XDG_DATA_HOME="$ORCA_HOME/data"
# Orca refuses to start while another Orca of the same user runs anywhere on the machine (and ends others in its
# clean-up): as root it runs in a process namespace of its own, so that tests run side by side each have theirs;
# otherwise the runs take turns.
if [ "$(id -u)" -eq 0 ] && unshare --pid --fork --mount-proc true 2>/dev/null; then
    unshare --pid --fork --mount-proc --kill-child=SIGTERM orca --debug --debug-file "$ORCA_SPEECH_LOG" -u "$ORCA_HOME/prefs" \
        >"$ORCA_HOME/orca.out" 2>&1 &
else
    exec 9>"${TMPDIR:-/tmp}/avdesk-orca-$(id -u).lock"
    flock 9
    orca --debug --debug-file "$ORCA_SPEECH_LOG" -u "$ORCA_HOME/prefs" >"$ORCA_HOME/orca.out" 2>&1 &
fi
ORCA_PID=$!
"$@"
