#!/usr/bin/env bash
# Usage: signin_test.sh <avdesk> <krc-fake-web>
# Exit 0 pass, 1 fail, 77 skip (a tool is missing outside CI). A missing tool is a failure under CI, by the rule of
# tests/support/RequireFixture.h: the CI variable set to anything but "false" or "0".
set -u
AVDESK="$1"
FAKEWEB="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"

for tool in dbus-run-session dbus-send gnome-keyring-daemon secret-tool Xvfb xdotool curl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "missing $tool"
        case "${CI:-}" in "" | false | 0) exit 77 ;; *) exit 1 ;; esac
    fi
done

if [ -z "${SIGNIN_IN_SESSION:-}" ]; then
    exec dbus-run-session -- env SIGNIN_IN_SESSION=1 bash "$0" "$@"
fi

WORK=$(mktemp -d)
PIDS=()
AVPID=""
# Ends a process with SIGTERM, waiting at most $2 tenths of a second for it, then with SIGKILL; says so when it had to.
end_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq "$2"); do
        kill -0 "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }
        sleep 0.1
    done
    echo "process $1 ($(cat "/proc/$1/comm" 2>/dev/null)) did not end within $(($2 / 10)) s of SIGTERM"
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 1
}
cleanup() {
    local rc=$?
    # The program first, while its display, keyring and web service are still there: a stop by SIGTERM ends it as
    # its menu's quit does, which writes to the keyring and closes the SDK's links.
    if [ -n "$AVPID" ] && ! end_process "$AVPID" 300; then
        echo "FAIL: avdesk did not end on SIGTERM"
        rc=1
    fi
    for pid in "${PIDS[@]}"; do [ "$pid" = "$AVPID" ] || kill "$pid" 2>/dev/null; done
    for pid in "${PIDS[@]}"; do [ "$pid" = "$AVPID" ] || end_process "$pid" 100 >/dev/null; done
    rm -rf "$WORK"
    exit "$rc"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    echo "--- trace"; cat "${SIGNIN_TRACE:-/nonexistent}" 2>/dev/null
    echo "--- avdesk"; tail -n 30 "$WORK/avdesk.log" 2>/dev/null
    if [ -f "$WORK/avdesk2.log" ]; then echo "--- avdesk, second start"; tail -n 30 "$WORK/avdesk2.log"; fi
    exit 1
}

# A keyring of its own: fresh home, unlocked with a throw-away password.
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/home/.local/share" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_RUNTIME_DIR="$WORK/run" TMPDIR="$WORK/tmp"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'signin-test' | gnome-keyring-daemon --unlock --components=secrets)" || fail "keyring did not start"
export GNOME_KEYRING_CONTROL
# Wait until this daemon owns the secrets name on the bus: a client asking earlier would have the bus
# start a second daemon in its place, whose keyring is locked and asks for a prompt nobody can answer.
owned=0
for _ in $(seq 300); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
        owned=1
        break
    fi
    sleep 0.1
done
[ "$owned" = 1 ] || fail "keyring daemon did not take the secrets name"
[ -n "${GNOME_KEYRING_PID:-}" ] && PIDS+=("$GNOME_KEYRING_PID")
# The daemon may need a moment before its collection takes items (longer on a loaded machine).
stored=0
for _ in $(seq 300); do
    if secret-tool store --label probe probe 1 <<<"x" 2>/dev/null; then stored=1; break; fi
    sleep 0.1
done
[ "$stored" = 1 ] || fail "keyring not usable"

# A display of its own.
Xvfb -displayfd 3 -screen 0 1400x1100x24 -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
PIDS+=($!)
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$WORK/display")"
export QT_QPA_PLATFORM=xcb

source "$HERE/../../support/fake-web.sh"
start_fake_web "$WORK/fakeweb.out" "$FAKEWEB" || { PIDS+=($FAKEWEB_PID); fail "$FAKEWEB_ERROR"; }
PIDS+=($FAKEWEB_PID)
DOMAIN="$AVDESK_WEB_DOMAIN"
export AVDESK_BIN="$AVDESK" SIGNIN_TRACE="$WORK/trace"
# The stub browser comes first on the path.
mkdir -p "$WORK/bin" && cp "$HERE/xdg-open" "$WORK/bin/" && export PATH="$WORK/bin:$PATH"
unset BROWSER DEFAULT_BROWSER

"$AVDESK" >"$WORK/avdesk.log" 2>&1 &
AVPID=$!
PIDS+=($AVPID)

# The operator presses "Kalo Login" on the sign-in page (the focused, default button).
WID=$(timeout 60 xdotool search --sync --onlyvisible --name "Kalo Rooms Vazaru VU Zirizizido" | head -n 1)
[ -n "$WID" ] || fail "no sign-in page"
xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
sleep 0.3
xdotool key space

TOKEN=""
for i in $(seq 300); do
    TOKEN=$(secret-tool lookup user cavkrc_access_token 2>/dev/null)
    [ -n "$TOKEN" ] && break
    # On a loaded machine the page may not have taken the first key press: press again every 4 s for
    # as long as no browser has been opened.
    if [ $((i % 20)) = 0 ] && ! grep -q '^open ' "$SIGNIN_TRACE" 2>/dev/null; then
        xdotool windowfocus "$WID" 2>/dev/null
        xdotool key space
    fi
    sleep 0.2
done
[ -n "$TOKEN" ] || fail "no token in the keyring"
grep -q '^second-instance-exit 0$' "$SIGNIN_TRACE" || fail "second instance did not hand over the code"
grep -q "client_id=Qm7TbRxn2VcKdH9pLsZ3e&response_type=code&redirect_uri=https%3A%2F%2F" "$SIGNIN_TRACE" ||
    fail "unexpected authorize address"
# The redirect travels as the application writes it, its own query unencoded, and the sign-in host took it.
grep -q '^open .*%2Floginsuccess?app=CAVKRC$' "$SIGNIN_TRACE" || fail "redirect not handed over as written"
kill -0 "$AVPID" 2>/dev/null || fail "avdesk ended"
# The stored token is one the token service issued: it renews.
code=$(curl -s --cacert "$AVDESK_CA_FILE" -o /dev/null -w '%{http_code}' -H "Authorization: Bearer $TOKEN" \
    "$DOMAIN/refresh?product=CAVKRC")
[ "$code" = "200" ] || fail "stored token refused by the token service ($code)"
# The token is never written to the program's output.
if grep -qF "$TOKEN" "$WORK/avdesk.log"; then fail "token in the log"; fi

# A second start finds the token in the keyring: the main window comes up, no sign-in page.
end_process "$AVPID" 300 || fail "avdesk did not end on SIGTERM"
"$AVDESK" >"$WORK/avdesk2.log" 2>&1 &
AVPID=$!
PIDS+=($AVPID)
MAIN=""
for _ in $(seq 300); do
    for wid in $(xdotool search --onlyvisible --name "Kalo Rooms Vazaru VU Zirizizido" 2>/dev/null); do
        width=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
        [ "${width:-0}" -gt 1000 ] && MAIN=$wid
        [ "${width:-0}" -eq 650 ] && fail "sign-in page shown although a token is stored"
    done
    [ -n "$MAIN" ] && break
    sleep 0.2
done
[ -n "$MAIN" ] || fail "no main window on the second start"
[ "$(grep -c '^open ' "$SIGNIN_TRACE")" = 1 ] || fail "browser opened again"
echo "PASS: token (${#TOKEN} characters) stored in the keyring after the browser sign-in, and used on the next start"
exit 0
