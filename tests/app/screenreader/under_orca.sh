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
if [ -z "${ORCA_IN_SESSION:-}" ]; then
    # under_reader.sh makes the session and the screen and runs this script again inside them.
    exec env ORCA_IN_SESSION=1 bash "$(dirname "$0")/under_reader.sh" bash "$0" "$@"
fi

ORCA_HOME=$(mktemp -d)
ORCA_PID=""
SPEECHD_PID=""
cleanup() {
    # Orca is ended by its own process id: its clean-up would end any other Orca it finds. In a process namespace of
    # its own it is the child of unshare, which ignores the signal while it waits for it: the child is ended first.
    # An Orca still busy 5 s later is killed.
    if [ -n "$ORCA_PID" ]; then
        local signal child
        for signal in TERM KILL; do
            for child in $(cat "/proc/$ORCA_PID/task/$ORCA_PID/children" 2>/dev/null); do
                kill -s "$signal" "$child" 2>/dev/null
            done
            kill -s "$signal" "$ORCA_PID" 2>/dev/null
            for _ in $(seq 50); do kill -0 "$ORCA_PID" 2>/dev/null || break; sleep 0.1; done
        done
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
