#!/usr/bin/env bash
# Builds, then runs the demonstration on loopback: the simulated room over MQTT (krc-room-sim, with the
# mosquitto broker it starts), the fake maker web (krc-fake-web: sign-in host, token service, REST API)
# and avdesk signed in to the fake account. On the desktop when there is one, under Xvfb otherwise;
# a screenshot is saved and its path printed. Everything started here stops on exit or Ctrl-C.
#
#   scripts/demo.sh            run until avdesk is closed or Ctrl-C (without a desktop: stop once the pictures
#                              are saved, as --once)
#   scripts/demo.sh --once     save the screenshot and stop
#   DEMO_IDLE_SECONDS=10 ...   also measure avdesk's processor use over that many idle seconds
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
ONCE=0
[ "${1:-}" = "--once" ] && ONCE=1
BUILD_DIR="${BUILD_DIR:-build}"
SHOT_DIR="${SHOT_DIR:-$here/$BUILD_DIR/demo}"

if [ -z "${DEMO_INNER:-}" ]; then
    bash scripts/install-deps.sh
    GEN=()
    command -v ninja >/dev/null 2>&1 && GEN=(-G Ninja)
    export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
    mkdir -p "$BUILD_DIR"
    # The settings of scripts/test.sh, so that the one reuses what the other compiled.
    export CC="${CC:-clang-14}" CXX="${CXX:-clang++-14}"
    cmake -S . -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRC_SANITIZE=OFF -DKRC_FUZZ=OFF \
        -DKRC_BUILD_BENCH="${KRC_BUILD_BENCH:-ON}" -DKRC_DEBUG_INFO="${KRC_DEBUG_INFO:-none}" >"$BUILD_DIR/configure.log" 2>&1 ||
        { cat "$BUILD_DIR/configure.log" >&2; echo "demo: FAILED: the build could not be configured" >&2; exit 1; }
    cmake --build "$BUILD_DIR" -j "${JOBS:-2}" --target avdesk krc-fake-web krc-room-sim krc-screenshot krc-room-page-shot ||
        { echo "demo: FAILED: the build failed" >&2; exit 1; }
    # Without a desktop session the demo gets a D-Bus session and a keyring of its own.
    if [ -z "${DISPLAY:-}" ] || [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        exec dbus-run-session -- env DEMO_INNER=own-session bash "$0" "$@"
    fi
    export DEMO_INNER=desktop
fi

BIN="$here/$BUILD_DIR/bin"
WORK=$(mktemp -d)
PIDS=()
stop_all() {
    trap - EXIT INT TERM
    # The simulator stops its broker itself when told to quit.
    if [ -n "${SIM_FD:-}" ]; then
        echo quit >&"$SIM_FD" 2>/dev/null || true
        exec {SIM_FD}>&-
        for _ in $(seq 50); do kill -0 "$SIM_PID" 2>/dev/null || break; sleep 0.1; done
    fi
    for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap stop_all EXIT
trap 'exit 130' INT TERM
say() { echo "demo: $*"; }
# A step that failed: says what was seen, shows the end of avdesk's log when there is one, exits 1.
fail() {
    echo "demo: FAILED: $*" >&2
    if [ -s "$WORK/avdesk.log" ]; then
        echo "demo: the end of avdesk's log:" >&2
        tail -n 20 "$WORK/avdesk.log" >&2
    fi
    exit 1
}
# Saves a picture of the screen, or fails the demo.
shot() {
    "$BIN/krc-screenshot" "$1" || fail "the picture $1 could not be saved"
    [ -s "$1" ] || fail "the picture $1 is empty"
    say "$2: $1"
}

if [ "$DEMO_INNER" = "own-session" ]; then
    # A home of its own too: the keyring, avdesk's settings and logs stay out of the user's.
    export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
    export XDG_STATE_HOME="$WORK/home/.local/state" XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/run"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    eval "$(printf 'demo' | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL
    [ -n "${GNOME_KEYRING_PID:-}" ] && PIDS+=("$GNOME_KEYRING_PID")
fi
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1440x1260x24 -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
    PIDS+=($!)
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start within 5 s"
    export DISPLAY=":$(cat "$WORK/display")"
    say "no desktop: running under Xvfb on $DISPLAY; the pictures are what it shows, so it stops once they are saved"
    ONCE=1
fi
export QT_QPA_PLATFORM=xcb

# The simulated room over MQTT, offering Dante output; it starts its own mosquitto broker on a free loopback port.
mkfifo "$WORK/sim.in"
"$BIN/krc-room-sim" --transport mqtt --room-id room-1 --dante <"$WORK/sim.in" >"$WORK/sim.out" 2>"$WORK/sim.err" &
SIM_PID=$!
PIDS+=($SIM_PID)
exec {SIM_FD}>"$WORK/sim.in"
for _ in $(seq 100); do
    [ -s "$WORK/sim.out" ] && break
    kill -0 "$SIM_PID" 2>/dev/null || break
    sleep 0.1
done
[ -s "$WORK/sim.out" ] || { cat "$WORK/sim.err" >&2; fail "the room simulator did not start within 10 s"; }
say "room simulator: $(head -n 1 "$WORK/sim.out" | sed -n 's/.*"mqttUrl":"\([^"]*\)".*"roomId":"\([^"]*\)".*/room \2 over \1/p')"

source tests/support/fake-web.sh
start_fake_web "$WORK/fakeweb.out" "$BIN/krc-fake-web" --room-sim "$(head -n 1 "$WORK/sim.out")" ||
    { PIDS+=($FAKEWEB_PID); fail "$FAKEWEB_ERROR"; }
PIDS+=($FAKEWEB_PID)
DOMAIN="$AVDESK_WEB_DOMAIN"
# The SDK inside avdesk talks to the same fake web.
export KRCSDK_DEVELOPMENT_DOMAIN=localhost KRCSDK_TRUSTED_CA_FILE="$AVDESK_CA_FILE"
say "fake web: $DOMAIN"

# Sign in as the browser would: the sign-in host hands out a code, the token service exchanges it.
PORT=${DOMAIN##*:}
landing=$(curl -sS --max-time 10 --cacert "$AVDESK_CA_FILE" -o /dev/null -w '%{redirect_url}' \
    "$DOMAIN/oauth/authorize?client_id=Qm7TbRxn2VcKdH9pLsZ3e&response_type=code&redirect_uri=https%3A%2F%2Flocalhost:$PORT%2Floginsuccess%3Fapp%3DCAVKRC") ||
    fail "the fake web's sign-in host did not answer"
case "$landing" in
*code=*) code=${landing##*code=} ;;
*) fail "the fake web's sign-in host handed out no code (it sent to '$landing')" ;;
esac
reply=$(curl -sS --max-time 10 --cacert "$AVDESK_CA_FILE" -H 'Content-Type: application/json' -d "{\"code\":\"$code\"}" \
    "$DOMAIN/authorize?product=CAVKRC") || fail "the fake web's token service did not answer"
token=$(sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p' <<<"$reply")
unset reply
[ -n "$token" ] || fail "the fake web's token service gave no access token for the code"
stored=0
# The simulated room is remembered as paired, so avdesk restores its page and pairs it at start.
for _ in $(seq 50); do
    printf 'room-1' | secret-tool store --label="avdesk paired rooms" user paired_room_ids server '' type plaintext 2>/dev/null && { stored=1; break; }
    sleep 0.1
done
[ "$stored" = 1 ] || fail "the keyring did not take the paired room within 5 s"

"$BIN/avdesk" "token=$token" >"$WORK/avdesk.log" 2>&1 &
AVPID=$!
PIDS+=($AVPID)
unset token
# The sign-in page and the signed-in window have the same title; the sign-in page is the fixed 650 x 550 one.
SIGNIN_SIZE="650x550"
window_size() { xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/^ *Geometry: *//p'; }
# What avdesk shows: "signin" while its sign-in page is visible, else "main <window>" while its main window is,
# else "none".
avdesk_view() {
    local w size main="" signin=0
    for w in $(xdotool search --onlyvisible --name "^Kalo Rooms Vazaru VU Zirizizido$" 2>/dev/null || true); do
        size=$(window_size "$w")
        if [ "$size" = "$SIGNIN_SIZE" ]; then signin=1; elif [ -n "$size" ]; then main=$w; fi
    done
    if [ "$signin" = 1 ]; then echo signin; elif [ -n "$main" ]; then echo "main $main"; else echo none; fi
}
# Prints the first visible window whose title matches $2 once there is one, within $1 seconds.
wait_window() {
    local w
    for _ in $(seq $(($1 * 10))); do
        w=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# True once no visible window's title matches $2, within $1 seconds.
wait_window_gone() {
    for _ in $(seq $(($1 * 10))); do
        [ -z "$(xdotool search --onlyvisible --name "$2" 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    return 1
}

VIEW=none
for _ in $(seq 100); do
    kill -0 "$AVPID" 2>/dev/null || fail "avdesk ended before showing a window"
    VIEW=$(avdesk_view)
    [ "$VIEW" != none ] && break
    sleep 0.1
done
case "$VIEW" in
signin) fail "avdesk shows its sign-in page, not the signed-in window (the token was not taken)" ;;
none) fail "avdesk showed no window within 10 s" ;;
esac
WID=${VIEW#main }
say "avdesk shows its main window (pid $AVPID, window $WID, $(window_size "$WID")); waiting for the account's rooms"
# Signed in means the token service renewed the token and the account's room list was read with it: only then is
# the remembered room paired, over MQTT, and the page turns to its paired state once the room has answered. A
# refused token brings the sign-in page back instead.
paired=0
for i in $(seq 150); do
    grep -q 'OnKRConnectionStateChanged:  1' "$WORK/avdesk.log" && { paired=1; break; }
    kill -0 "$AVPID" 2>/dev/null || fail "avdesk ended before the simulated room paired"
    if [ $((i % 10)) = 0 ] && [ "$(avdesk_view)" = signin ]; then
        fail "avdesk went back to its sign-in page: the account did not take the token"
    fi
    sleep 0.1
done
VIEW=$(avdesk_view)
case "$VIEW" in
signin) fail "avdesk went back to its sign-in page: the account did not take the token" ;;
"main $WID") ;;
*) fail "avdesk's main window is no longer shown (seen: $VIEW)" ;;
esac
[ "$paired" = 1 ] || fail "the simulated room did not pair within 15 s (avdesk never reported the connected state)"
say "avdesk signed in: its main window shows the account, whose remembered room paired with the simulated room over MQTT"
sleep 1

if [ -n "${DEMO_IDLE_SECONDS:-}" ]; then
    ticks() { awk '{print $14 + $15}' "/proc/$AVPID/stat"; }
    hz=$(getconf CLK_TCK)
    t0=$(ticks); s0=$(date +%s.%N)
    sleep "$DEMO_IDLE_SECONDS"
    t1=$(ticks); s1=$(date +%s.%N)
    awk -v t="$((t1 - t0))" -v hz="$hz" -v s0="$s0" -v s1="$s1" \
        'BEGIN { printf "demo: idle processor use of avdesk over %.1f s: %d ticks of 1/%d s = %.2f%% of a core\n", s1 - s0, t, hz, 100 * t / hz / (s1 - s0) }'
fi

mkdir -p "$SHOT_DIR"
shot "$SHOT_DIR/avdesk-demo.png" "screenshot of the signed-in window with the simulated room"

# Open the room list (the header's "Pair Kalo Rooms" has the focus) for the picture.
LIST_TITLE="^Available Kalo Rooms$"
xdotool windowfocus "$WID" 2>/dev/null || true
sleep 0.3
xdotool key space 2>/dev/null || true
wait_window 5 "$LIST_TITLE" >/dev/null || fail "the room list did not open within 5 s of pressing \"Pair Kalo Rooms\""
sleep 1
shot "$SHOT_DIR/avdesk-room-list.png" "screenshot of the room list"

# Close the list and bring the paired room's hardware outputs into view from the header's "Outputs" menu (it scrolls
# the room page to its section; it opens no window of its own) for the picture.
xdotool key Escape 2>/dev/null || true
wait_window_gone 5 "$LIST_TITLE" || fail "the room list did not close within 5 s of pressing Escape"
eval "$(xdotool getwindowgeometry --shell "$WID" 2>/dev/null || true)"
[ -n "${WIDTH:-}" ] || fail "the size of avdesk's main window could not be read"
xdotool mousemove --window "$WID" $((WIDTH - 291)) 33 click 1 2>/dev/null || true
sleep 0.5
xdotool key Down Down Return 2>/dev/null || true
sleep 1
VIEW=$(avdesk_view)
[ "$VIEW" = "main $WID" ] || fail "the \"Outputs\" menu left the room page (seen: $VIEW)"
shot "$SHOT_DIR/avdesk-outputs.png" "screenshot of the room page at its hardware outputs, from the \"Outputs\" menu"

# The room page in a simulated meeting: the meeting joined from the page, its participants in, automatic assignment
# on and the participants on the NDI, hardware and Dante outputs (its own room and fake web, on loopback).
# It is a test program: it runs in a temporary home of its own, as the tests do.
if ! tests/support/temp-home.sh "$BIN/krc-room-page-shot" "$SHOT_DIR/avdesk-room-page.png" >"$WORK/room-page-shot.log" 2>&1; then
    echo "demo: the end of krc-room-page-shot's output:" >&2
    tail -n 20 "$WORK/room-page-shot.log" >&2
    fail "the picture of the room page in a meeting could not be made"
fi
[ -s "$SHOT_DIR/avdesk-room-page.png" ] || fail "krc-room-page-shot saved no picture $SHOT_DIR/avdesk-room-page.png"
say "screenshot of the room page in a meeting: $SHOT_DIR/avdesk-room-page.png"
[ -s "$SHOT_DIR/avdesk-room-page-outputs.png" ] &&
    say "screenshot of its hardware and Dante outputs: $SHOT_DIR/avdesk-room-page-outputs.png"

say "all steps passed; the pictures are in $SHOT_DIR"
if [ "$ONCE" = 1 ]; then exit 0; fi
say "running; close avdesk or press Ctrl-C to stop"
status=0
wait "$AVPID" || status=$?
[ "$status" = 0 ] || fail "avdesk ended with status $status"
