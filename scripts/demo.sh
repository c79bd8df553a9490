#!/usr/bin/env bash
# Builds, then runs the demonstration on loopback: two simulated rooms over MQTT (krc-room-sim: the first starts a
# mosquitto broker, the second joins it, as rooms share their service's broker), the fake maker web (krc-fake-web:
# sign-in host, token service, REST API) and avdesk signed in to the fake account with both rooms paired. The rooms
# start meetings with participants; the demo then works the running window as an operator would
# (scripts/demo-drive.py: it finds the widgets through the desktop's accessibility interface and clicks and types
# with xdotool): on each room it assigns a participant by hand on an NDI, a hardware and a Dante output, switches
# automatic assignment on, saves pictures of the window, and checks what each room recorded. On the desktop when
# there is one, under Xvfb otherwise. Everything started here stops on exit or Ctrl-C.
#
#   scripts/demo.sh            run until avdesk is closed or Ctrl-C (without a desktop: stop once the pictures
#                              are saved, as --once)
#   scripts/demo.sh --once     save the pictures, check the rooms and stop
#   JOBS=n ...                 build with n jobs (default: every core)
#   DEMO_SKIP_BUILD=1 ...      use what BUILD_DIR holds (the CI demo test, after the suite's build)
#   DEMO_IDLE_SECONDS=10 ...   also measure avdesk's processor use over that many idle seconds
#   DEMO_SCREEN=1024x768 ...   under Xvfb: a screen of that size, the window filling it (default 1440x1260, the
#                              window at its own size)
#   QT_SCALE_FACTOR=2 DEMO_SCREEN=2880x2400 ...   the same steps at 200 % (the steps find every widget through the
#                              accessibility interface and move the pointer in the screen's pixels)
#   DEMO_HOLD=<file> ...       stop once the rooms are in their meetings, before any step in the window: write
#                              "<display> <session bus> <avdesk pid> <work folder>" to the file (the rooms' commands go to
#                              <work folder>/sim<n>.in, their answers to sim<n>.err) and hold until avdesk ends
#   DEMO_PAIRED=room-1 ...     with DEMO_HOLD: the rooms remembered as paired at the start (default room-1,room-2; none
#                              when empty); the others are paired in the window, as an operator pairs a room while
#                              avdesk runs
#   DEMO_OWN_HOME=1 ...        with DEMO_SKIP_BUILD, on a screen and session made for the run (the screen-reader tests
#                              run Orca on them): a home and a keyring of the demo's own all the same
#   DEMO_KEYRING_LOCKED=1 ...  with DEMO_HOLD: the keyring locked once it holds the paired rooms, before avdesk starts
#                              (its password is "demo"); the rooms are not awaited
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
ONCE=0
[ "${1:-}" = "--once" ] && ONCE=1
BUILD_DIR="${BUILD_DIR:-build}"
case "$BUILD_DIR" in /*) ;; *) BUILD_DIR="$here/$BUILD_DIR" ;; esac
SHOT_DIR="${SHOT_DIR:-$BUILD_DIR/demo}"

if [ -z "${DEMO_INNER:-}" ] && [ -n "${DEMO_SKIP_BUILD:-}" ]; then
    [ -x "$BUILD_DIR/bin/avdesk" ] || { echo "demo: FAILED: no $BUILD_DIR/bin/avdesk to run" >&2; exit 1; }
    if [ -z "${DISPLAY:-}" ] || [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        exec dbus-run-session -- env DEMO_INNER=own-session bash "$0" "$@"
    fi
    export DEMO_INNER=desktop
    [ -n "${DEMO_OWN_HOME:-}" ] && export DEMO_INNER=own-session
fi
if [ -z "${DEMO_INNER:-}" ]; then
    bash scripts/install-deps.sh
    GEN=()
    command -v ninja >/dev/null 2>&1 && GEN=(-G Ninja)
    source scripts/ccache-env.sh
    mkdir -p "$BUILD_DIR"
    # The settings of scripts/test.sh, so that the one reuses what the other compiled.
    export CC="${CC:-clang-14}" CXX="${CXX:-clang++-14}"
    cmake -S . -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRC_SANITIZE=OFF -DKRC_FUZZ=OFF \
        -DKRC_BUILD_BENCH="${KRC_BUILD_BENCH:-ON}" -DKRC_DEBUG_INFO="${KRC_DEBUG_INFO:-none}" >"$BUILD_DIR/configure.log" 2>&1 ||
        { cat "$BUILD_DIR/configure.log" >&2; echo "demo: FAILED: the build could not be configured" >&2; exit 1; }
    cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target avdesk krc-fake-web krc-room-sim krc-screenshot ||
        { echo "demo: FAILED: the build failed" >&2; exit 1; }
    # Without a desktop session the demo gets a D-Bus session and a keyring of its own.
    if [ -z "${DISPLAY:-}" ] || [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        exec dbus-run-session -- env DEMO_INNER=own-session bash "$0" "$@"
    fi
    export DEMO_INNER=desktop
fi

BIN="$BUILD_DIR/bin"
WORK=$(mktemp -d)
PIDS=()
stop_all() {
    trap - EXIT INT TERM
    # Each simulated room quits when told to; the first, which runs the broker, last, and it stops its broker.
    for n in 2 1; do
        local fd="SIM${n}_FD" pid="SIM${n}_PID"
        [ -n "${!fd:-}" ] || continue
        echo quit >&"${!fd}" 2>/dev/null || true
        eval "exec ${!fd}>&-"
        for _ in $(seq 50); do kill -0 "${!pid}" 2>/dev/null || break; sleep 0.1; done
    done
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
# Saves a picture of a window (avdesk's unless a third argument names another), or fails the demo.
shot() {
    "$BIN/krc-screenshot" "$1" "${3:-$WID}" || fail "the picture $1 could not be saved"
    [ -s "$1" ] || fail "the picture $1 is empty"
    say "$2: $1"
}

if [ "$DEMO_INNER" = "own-session" ]; then
    # A home of its own too: the keyring, avdesk's settings and logs stay out of the user's.
    export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
    export XDG_STATE_HOME="$WORK/home/.local/state" XDG_CACHE_HOME="$WORK/home/.cache" XDG_RUNTIME_DIR="$WORK/run"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # The services the session bus starts on demand (the accessibility bus among them) take the same home.
    dbus-update-activation-environment HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME XDG_CACHE_HOME \
        XDG_RUNTIME_DIR 2>/dev/null || true
    eval "$(printf 'demo' | gnome-keyring-daemon --unlock --components=secrets)"
    export GNOME_KEYRING_CONTROL
    [ -n "${GNOME_KEYRING_PID:-}" ] && PIDS+=("$GNOME_KEYRING_PID")
fi
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 "${DEMO_SCREEN:-1440x1260}x24" -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
    PIDS+=($!)
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start within 5 s"
    export DISPLAY=":$(cat "$WORK/display")"
    say "no desktop: running under Xvfb on $DISPLAY; the pictures are what it shows, so it stops once they are saved"
    ONCE=1
fi
export QT_QPA_PLATFORM=xcb

# A simulated room: start_room <n> <arguments of krc-room-sim...> runs it with its commands read from a pipe
# (SIM<n>_FD) and its output in $WORK/sim<n>.out, and waits for its connection info, its first line.
start_room() {
    local n="$1" fd pid
    shift
    mkfifo "$WORK/sim$n.in"
    "$BIN/krc-room-sim" "$@" <"$WORK/sim$n.in" >"$WORK/sim$n.out" 2>"$WORK/sim$n.err" &
    pid=$!
    PIDS+=($pid)
    printf -v "SIM${n}_PID" '%s' "$pid"
    exec {fd}>"$WORK/sim$n.in"
    printf -v "SIM${n}_FD" '%s' "$fd"
    for _ in $(seq 100); do
        [ -s "$WORK/sim$n.out" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$WORK/sim$n.out" ] || { cat "$WORK/sim$n.err" >&2; fail "simulated room $n did not start within 10 s"; }
    say "simulated room $n: $(head -n 1 "$WORK/sim$n.out" | sed -n 's/.*"mqttUrl":"\([^"]*\)".*"roomId":"\([^"]*\)".*/\2 over \1/p')"
}
# Sends room n a line command and waits, 10 s at most, for its acknowledgement.
room() {
    local n="$1" fd="SIM${1}_FD" before
    shift
    before=$(grep -c '' "$WORK/sim$n.err" || true)
    echo "$*" >&"${!fd}"
    for _ in $(seq 100); do
        [ "$(grep -c '' "$WORK/sim$n.err" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    local answer
    answer=$(tail -n +$((before + 1)) "$WORK/sim$n.err" | head -n 1)
    [ "$answer" = "ok: $*" ] || fail "simulated room $n did not take \"$*\" (it said: ${answer:-nothing within 10 s})"
}
# What room n's outputs carry now (its "outputs" line).
room_outputs() {
    local n="$1" fd="SIM${1}_FD" before
    before=$(grep -c '^{"outputs"' "$WORK/sim$n.out" || true)
    echo outputs >&"${!fd}"
    for _ in $(seq 100); do
        [ "$(grep -c '^{"outputs"' "$WORK/sim$n.out" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    grep '^{"outputs"' "$WORK/sim$n.out" | tail -n 1
}

# Two rooms offering Dante output over MQTT: the first starts its own mosquitto broker on a free loopback port, the
# second joins that broker with client ids of its own.
start_room 1 --transport mqtt --room-id room-1 --dante
BROKER_PORT=$(head -n 1 "$WORK/sim1.out" | sed -n 's/.*"port":\([0-9]*\).*/\1/p')
start_room 2 --transport mqtt --room-id room-2 --dante --broker-port "$BROKER_PORT" \
    --room-client-id sim-room-client-2 --controller-client-id sim-controller-2

source tests/support/fake-web.sh
start_fake_web "$WORK/fakeweb.out" "$BIN/krc-fake-web" --room-sim "$(head -n 1 "$WORK/sim1.out")" \
    --room-sim "$(head -n 1 "$WORK/sim2.out")" ||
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
# Both simulated rooms are remembered as paired (or those DEMO_PAIRED names), so avdesk restores their pages and pairs
# them at start: in the very keyring item avdesk reads and writes (QtKeychain's schema, its key as the user, no
# service, plain text), so that its writes replace this one rather than add a second item beside it.
PAIRED="${DEMO_PAIRED-room-1,room-2}"
PAIRED_COUNT=$(tr ',' '\n' <<<"$PAIRED" | grep -c . || true)
[ "$PAIRED_COUNT" = 0 ] && stored=1 # nothing to remember
for _ in $(seq 50); do
    [ "$stored" = 1 ] && break
    printf '%s' "$PAIRED" | secret-tool store --label="avdesk paired rooms" \
        xdg:schema org.qt.keychain user paired_room_ids server '' type plaintext 2>/dev/null && { stored=1; break; }
    sleep 0.1
done
[ "$stored" = 1 ] || fail "the keyring did not take the paired rooms within 5 s"
if [ -n "${DEMO_KEYRING_LOCKED:-}" ]; then
    dbus-send --session --print-reply --dest=org.freedesktop.secrets /org/freedesktop/secrets \
        org.freedesktop.Secret.Service.Lock array:objpath:/org/freedesktop/secrets/aliases/default >/dev/null ||
        fail "the keyring could not be locked"
    PAIRED_COUNT=0 # avdesk cannot read them until the keyring is unlocked
fi

# Without a desktop there is no browser: the page avdesk hands to the desktop ("Open Web KRC") is fetched as a browser
# would and kept in $WORK/web-krc.html.
WEB_PAGE="$WORK/web-krc.html"
AVDESK_PATH="$PATH"
if [ "$DEMO_INNER" = "own-session" ]; then
    mkdir -p "$WORK/browser"
    printf '#!/usr/bin/env bash\ncurl -sS --max-time 10 --cacert "%s" -o "%s.part" "$1" && mv "%s.part" "%s"\n' \
        "$AVDESK_CA_FILE" "$WEB_PAGE" "$WEB_PAGE" "$WEB_PAGE" >"$WORK/browser/xdg-open"
    chmod +x "$WORK/browser/xdg-open"
    AVDESK_PATH="$WORK/browser:$PATH"
fi

# The window serves its widgets on the accessibility bus, where scripts/demo-drive.py finds them.
PATH="$AVDESK_PATH" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$BIN/avdesk" "token=$token" >"$WORK/avdesk.log" 2>&1 &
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
if [ -n "${DEMO_SCREEN:-}" ]; then
    xdotool windowmove "$WID" 0 0 windowsize "$WID" "${DEMO_SCREEN%x*}" "${DEMO_SCREEN#*x}" 2>/dev/null ||
        fail "the window could not be sized to $DEMO_SCREEN"
    sleep 0.5
fi
say "avdesk shows its main window (pid $AVPID, window $WID, $(window_size "$WID")); waiting for the account's rooms"
# Signed in means the token service renewed the token and the account's room list was read with it: only then is
# the remembered room paired, over MQTT, and the page turns to its paired state once the room has answered. A
# refused token brings the sign-in page back instead.
paired=0
for i in $(seq 200); do
    [ "$(grep -c 'OnKRConnectionStateChanged:  1' "$WORK/avdesk.log" || true)" -ge "$PAIRED_COUNT" ] && { paired=1; break; }
    kill -0 "$AVPID" 2>/dev/null || fail "avdesk ended before the simulated rooms paired"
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
[ "$paired" = 1 ] || fail "the remembered rooms ($PAIRED) did not all pair within 20 s (avdesk reported the connected state $(grep -c 'OnKRConnectionStateChanged:  1' "$WORK/avdesk.log" || true) times)"
say "avdesk signed in: its main window shows the account, whose two remembered rooms paired with the simulated rooms over MQTT"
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

# The steps in the window find its widgets through the accessibility interface, so they hold at any scale.
DRIVE=(/usr/bin/python3 -W ignore "$here/scripts/demo-drive.py" "$AVPID")
drive() { "${DRIVE[@]}" "$@" || fail "the step \"$*\" in avdesk's window failed"; }
# The pictures of the signed-in window, the room list and the outputs menu; a held demo is worked from its start.
if [ -z "${DEMO_HOLD:-}" ]; then
    mkdir -p "$SHOT_DIR"
    shot "$SHOT_DIR/avdesk-demo.png" "screenshot of the signed-in window with the simulated room"

    # Open the room list (the header's "Pair Kalo Rooms" has the focus) for the picture.
    LIST_TITLE="^Available Kalo Rooms$"
    xdotool windowfocus "$WID" 2>/dev/null || true
    sleep 0.3
    xdotool key space 2>/dev/null || true
    LIST_WID=$(wait_window 5 "$LIST_TITLE") || fail "the room list did not open within 5 s of pressing \"Pair Kalo Rooms\""
    sleep 1
    shot "$SHOT_DIR/avdesk-room-list.png" "screenshot of the room list" "$LIST_WID"

    # Close the list and bring the paired room's hardware outputs into view from the header's "Outputs" menu (it scrolls
    # the room page to its section; it opens no window of its own) for the picture.
    xdotool key Escape 2>/dev/null || true
    wait_window_gone 5 "$LIST_TITLE" || fail "the room list did not close within 5 s of pressing Escape"
    drive press-bar-button "Outputs"
    sleep 0.5
    # The menu opens standing on its first entry (NDI Outputs): one step down is Hardware Outputs.
    xdotool key Down Return 2>/dev/null || true
    sleep 1
    VIEW=$(avdesk_view)
    [ "$VIEW" = "main $WID" ] || fail "the \"Outputs\" menu left the room page (seen: $VIEW)"
    shot "$SHOT_DIR/avdesk-outputs.png" "screenshot of the room page at its hardware outputs, from the \"Outputs\" menu"
fi

# The rooms' meetings: each room starts one by itself, and its people join (ids as a room gives them: people differ
# above the low 10 bits).
NAMES1=("Amara Okafor" "Ben Carter" "Chloe Dubois" "Diego Ramos" "Elif Kaya" "Farah Haddad" "Gustav Lind" "Hana Sato"
    "Ivan Petrov" "Jonas Weber" "Kofi Mensah" "Lena Novak")
NAMES2=("Maya Singh" "Noah Fischer" "Olivia Brown" "Pavel Horak" "Quinn Murphy" "Rosa Alves" "Sami Laine" "Tariq Aziz")
room 1 "meeting start 811220033 Quarterly review"
room 2 "meeting start 811220044 Design sync"
for i in "${!NAMES1[@]}"; do room 1 "participant add $(((100 + i) << 10)) ${NAMES1[i]}"; done
for i in "${!NAMES2[@]}"; do room 2 "participant add $(((200 + i) << 10)) ${NAMES2[i]}"; done
room 1 "participant mute $((101 << 10)) 1"
say "the rooms are in their meetings: room-1 with ${#NAMES1[@]} participants, room-2 with ${#NAMES2[@]}"

if [ -n "${DEMO_HOLD:-}" ]; then
    say "holding (DEMO_HOLD): DISPLAY=$DISPLAY DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS avdesk pid $AVPID"
    echo "$DISPLAY $DBUS_SESSION_BUS_ADDRESS $AVPID $WORK" >"$DEMO_HOLD"
    while kill -0 "$AVPID" 2>/dev/null; do sleep 1; done
    exit 0
fi

# On each room's page, as an operator: a participant by hand on NDI output 1, on the hardware output and on Dante
# Tx 3, then automatic assignment on, and more participant channels for it to fill (NDI 2 and 3, Dante Tx 4).
# demo_room <n> <tab> <NDI participant> <hardware participant> <Dante participant>
demo_room() {
    local n="$1" tab="$2"
    drive select-room "$tab"
    drive wait-text "In meeting"
    drive choose "NDI outputs" 1 Content Participant
    drive press "NDI outputs" 1 Selection
    drive pick-participant "$3"
    drive choose "Hardware inputs and outputs" "HDMI Out 1" Content Participant
    drive press "Hardware inputs and outputs" "HDMI Out 1" "Video Selection"
    drive pick-participant "$4"
    drive choose Dante "Tx 3" Content Participant
    drive press Dante "Tx 3" Selection
    drive pick-participant "$5"
    drive read-tables "$4"
    drive press-button "Custom AV Settings"
    drive read-dialog-boxes "Custom AV Settings" "Transmit Channels" "Name tag alignment"
    drive switch-on "Custom AV Settings" "Enable Auto-assignment"
    drive close-dialog "Custom AV Settings" Close
    drive choose "NDI outputs" 2 Content Participant
    drive choose "NDI outputs" 3 Content Participant
    drive choose Dante "Tx 4" Content Participant
    say "$tab: by hand $3 on NDI 1, $4 on HDMI Out 1, $5 on Dante Tx 3; automatic assignment on for NDI 2, 3 and Tx 4"
}
# The user id and the meeting-wide id the simulated room gave the participant named $2 of room $1.
user_id() {
    local -n names="NAMES$1"
    local i base=$((($1 == 1 ? 100 : 200)))
    for i in "${!names[@]}"; do [ "${names[i]}" = "$2" ] && { echo $(((base + i) << 10)); return; }; done
}
# Checks room n's outputs (its "outputs" line) against what the demo asked: the participants by hand where they were
# put, and a different participant of the meeting on every channel the automatic pass was to fill.
check_room() {
    local n="$1" ndi hwio dante outputs
    ndi=$(user_id "$n" "$2")
    hwio=$(user_id "$n" "$3")
    dante=$(user_id "$n" "$4")
    for _ in $(seq 50); do
        outputs=$(room_outputs "$n")
        /usr/bin/python3 - "$outputs" "$ndi" "$hwio" "$dante" >"$WORK/check$n.txt" 2>&1 <<'PY' && break
import json, sys
out = json.loads(sys.argv[1])["outputs"]
ndi, hwio, dante = (int(v) for v in sys.argv[2:5])
problems = []
live = {s["index"]: s for s in out["ndi"]}
if live.get(1, {}).get("sourceId") != ndi or live[1].get("type") != 1:
    problems.append("NDI 1 carries %s, not participant %d" % (live.get(1), ndi))
auto = [live.get(i, {}).get("sourceId") for i in (2, 3)]
if None in auto or 0 in auto or len({ndi, *auto}) != 3:
    problems.append("NDI 2 and 3 were not filled with two other participants: %s" % [live.get(i) for i in (2, 3)])
hdmi = [c for c in out["hwio"] if c["device"] == 1 and c["channel"] == 2]
if not hdmi or hdmi[0]["video"] != 1 or hdmi[0]["userGuid"] != "sim-guid-%d" % (hwio >> 10):
    problems.append("HDMI Out 1 carries %s, not participant %d" % (hdmi, hwio))
tx = {c["channel"]: c for c in out["dante"]}
if tx.get(3, {}).get("userId") != dante:
    problems.append("Dante Tx 3 carries %s, not participant %d" % (tx.get(3), dante))
if tx.get(4, {}).get("userId") in (None, 0, dante):
    problems.append("Dante Tx 4 was not filled with another participant: %s" % tx.get(4))
print("; ".join(problems) if problems else "as asked")
sys.exit(1 if problems else 0)
PY
        sleep 0.2
    done
    [ "$(cat "$WORK/check$n.txt")" = "as asked" ] || fail "room-$n recorded other outputs: $(cat "$WORK/check$n.txt") (outputs: $outputs)"
    say "room-$n recorded what the page asked: $outputs"
}

demo_room 1 "Board room" "Amara Okafor" "Ben Carter" "Chloe Dubois"
demo_room 2 "Huddle" "Noah Fischer" "Rosa Alves" "Tariq Aziz"
check_room 1 "Amara Okafor" "Ben Carter" "Chloe Dubois"
check_room 2 "Noah Fischer" "Rosa Alves" "Tariq Aziz"

# The room's web controller: the account's link to it is handed to the desktop's browser.
drive select-room "Board room"
drive press-bar-button "Open Web KRC"
if [ "$DEMO_INNER" = "own-session" ]; then
    for _ in $(seq 100); do [ -s "$WEB_PAGE" ] && break; sleep 0.1; done
    grep -q "<title>Web KRC: Board room</title>" "$WEB_PAGE" 2>/dev/null ||
        fail "\"Open Web KRC\" opened no web controller page within 10 s"
    say "\"Open Web KRC\" opened the room's web controller page: $(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$WEB_PAGE")"
fi
if wait_window 2 "^Server Error\.$" >/dev/null; then fail "\"Open Web KRC\" said the server failed"; fi

# The pictures of each room's page: its top (the NDI outputs) and scrolled down to the hardware and Dante outputs.
for n in 1 2; do
    tab=$([ "$n" = 1 ] && echo "Board room" || echo "Huddle")
    drive select-room "$tab"
    drive scroll-to "NDI outputs"
    shot "$SHOT_DIR/avdesk-room-$n.png" "screenshot of room-$n's page ($tab) in its meeting"
    drive scroll-to "Hardware inputs and outputs"
    shot "$SHOT_DIR/avdesk-room-$n-outputs.png" "screenshot of room-$n's hardware and Dante outputs"
done

# Once avdesk has ended (it writes the paired rooms as it quits), the demo's own keyring holds the paired rooms in one
# item. (A desktop's keyring is the user's: what it held before is not the demo's to judge.)
check_paired_item() {
    local items
    [ "$DEMO_INNER" = "own-session" ] || return 0
    items=$(secret-tool search --all user paired_room_ids 2>/dev/null | grep -c '^\[' || true)
    [ "$items" = 1 ] || fail "the keyring holds $items items of the paired rooms after the run, not one"
    say "the keyring holds the paired rooms in one item"
}

say "all steps passed; the pictures are in $SHOT_DIR"
status=0
if [ "$ONCE" = 1 ]; then
    kill "$AVPID" 2>/dev/null || true # SIGTERM: avdesk quits as from its menu
else
    say "running; close avdesk or press Ctrl-C to stop"
fi
wait "$AVPID" || status=$?
[ "$status" = 0 ] || fail "avdesk ended with status $status"
check_paired_item
