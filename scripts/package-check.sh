#!/usr/bin/env bash
# Installs and packages a built tree as a user and an integrator would, and runs what was installed:
#   1. `cmake --install` into a fresh prefix: the SDK's libraries resolve inside it with no LD_LIBRARY_PATH and
#      nothing installed names the checkout or the build;
#   2. the integrator's sample (tests/install/sample), a CMake project of its own, built against that prefix alone
#      and run against a simulated room (krc-room-sim over MQTT, the account on krc-fake-web);
#   3. `cpack -G DEB`: the packages pass lintian without an error, are unpacked into a fresh root, and from it
#      avdesk starts to its first window (on a private Xvfb) with the SDK's modules taken from that root, and the
#      sample, built against it, pairs the simulated room again.
# BUILD_DIR (default build) is a build of scripts/test.sh (normal, not sanitized); it is configured again for the
# /usr prefix of a package (nothing is compiled again). Exits non-zero at the first step that fails.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
BUILD_DIR="$(realpath -m "${BUILD_DIR:-build}")"
BIN="$BUILD_DIR/bin"
say() { echo "package-check: $*"; }
fail() {
    echo "package-check: FAILED: $*" >&2
    exit 1
}

WORK=$(mktemp -d)
PIDS=()
stop_all() {
    trap - EXIT
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap stop_all EXIT
unset LD_LIBRARY_PATH

bash scripts/install-deps.sh >/dev/null
source scripts/ccache-env.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_INSTALL_PREFIX=/usr >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log"; fail "configure"; }
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target avdesk KRCSdk kwebservice KaloTelemetry kalotask \
    kNetDiagnostic krc-room-sim krc-fake-web >"$WORK/build.log" 2>&1 || { tail -n 30 "$WORK/build.log"; fail "build"; }
LIBDIR=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$BUILD_DIR/CMakeCache.txt")

# Every ELF file under $1 resolves its libraries (those of the SDK inside $1) without LD_LIBRARY_PATH.
check_resolves() {
    local root="$1" f out
    while IFS= read -r f; do
        file -b "$f" | grep -q '^ELF' || continue
        out=$(ldd "$f" 2>&1) || fail "ldd $f: $out"
        grep -q 'not found' <<<"$out" && fail "$f: $(grep 'not found' <<<"$out")"
        grep -E 'lib(KRCSdk|kalotask)\.so' <<<"$out" | grep -vqF " $root/" &&
            fail "$f takes the SDK from outside $root: $(grep -E 'lib(KRCSdk|kalotask)' <<<"$out")"
    done < <(find "$root" -type f \( -name '*.so*' -o -path '*/bin/*' \))
    return 0
}

# 1. The install.
PREFIX="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" || fail "cmake --install"
for f in bin/avdesk "$LIBDIR/libKRCSdk.so.1" "$LIBDIR/libKRCSdk.so" "$LIBDIR/libkwebservice.so" \
    "$LIBDIR/libKaloTelemetry.so" "$LIBDIR/libkalotask.so" "$LIBDIR/libkNetDiagnostic.so" \
    include/KRCSdk/IKRCSDK.h "$LIBDIR/cmake/KRCSdk/KRCSdkConfig.cmake" "$LIBDIR/pkgconfig/krcsdk.pc" \
    share/applications/avdesk-cavkrc.desktop share/icons/hicolor/512x512/apps/avdesk.png; do
    [ -e "$PREFIX/$f" ] || fail "the install has no $f"
done
check_resolves "$PREFIX"
grep -rlF -e "$here" -e "$BUILD_DIR" "$PREFIX" >"$WORK/named" &&
    fail "installed files name $here or $BUILD_DIR: $(tr '\n' ' ' <"$WORK/named")"
desktop-file-validate "$PREFIX/share/applications/avdesk-cavkrc.desktop" || fail "the desktop entry does not validate"
# pkg-config finds the prefix from the file's own folder.
pc_dir() { realpath -m "$(PKG_CONFIG_PATH="$PREFIX/$LIBDIR/pkgconfig" pkg-config --variable="$1" krcsdk)"; }
[ "$(pc_dir includedir)" = "$PREFIX/include/KRCSdk" ] && [ "$(pc_dir libdir)" = "$PREFIX/$LIBDIR" ] ||
    fail "pkg-config krcsdk gives '$(pc_dir includedir)' and '$(pc_dir libdir)'"
# A program built with those flags alone links the SDK (gcc: the headers stand alone with either compiler).
printf '#include <IKRCSDK.h>\nint main() { return KRCSDK::IKRCSDK::GetInstance() ? 0 : 1; }\n' >"$WORK/pc.cpp"
g++ -std=c++17 -Wall -Werror "$WORK/pc.cpp" -o "$WORK/pc" \
    $(PKG_CONFIG_PATH="$PREFIX/$LIBDIR/pkgconfig" pkg-config --cflags --libs krcsdk) ||
    fail "a program does not build with pkg-config krcsdk's flags"
say "installed into a fresh prefix; every library resolves inside it, nothing names the checkout"

# The simulated room (MQTT, with a broker of its own) and the account that lists it.
mkfifo "$WORK/sim.in"
"$BIN/krc-room-sim" --transport mqtt --room-id room-1 <"$WORK/sim.in" >"$WORK/sim.out" 2>"$WORK/sim.err" &
PIDS+=($!)
exec {SIM_FD}>"$WORK/sim.in"
for _ in $(seq 100); do [ -s "$WORK/sim.out" ] && break; sleep 0.1; done
[ -s "$WORK/sim.out" ] || { cat "$WORK/sim.err" >&2; fail "the simulated room did not start within 10 s"; }
source tests/support/fake-web.sh
start_fake_web "$WORK/fakeweb.out" "$BIN/krc-fake-web" --room-sim "$(head -n 1 "$WORK/sim.out")" ||
    { PIDS+=($FAKEWEB_PID); fail "$FAKEWEB_ERROR"; }
PIDS+=($FAKEWEB_PID)
DOMAIN="$AVDESK_WEB_DOMAIN"
TOKEN=$(fake_web_access_token) || fail "no access token from the fake web"

# 2. The sample, built against $1 alone, pairs the simulated room.
run_sample() {
    local root="$1" name="$2" out
    cmake -S tests/install/sample -B "$WORK/sample-$name" -DCMAKE_PREFIX_PATH="$root" -DCMAKE_BUILD_TYPE=Release \
        >"$WORK/sample-$name.log" 2>&1 && cmake --build "$WORK/sample-$name" >>"$WORK/sample-$name.log" 2>&1 ||
        { cat "$WORK/sample-$name.log"; fail "the sample did not build against $root"; }
    # Its include folders are the installed SDK's (and the system's), none of the checkout.
    grep -o -- '-I[^ ]*\|-isystem [^ ]*' "$WORK/sample-$name/build.ninja" "$WORK/sample-$name/Makefile" \
        "$WORK/sample-$name"/CMakeFiles/*/flags.make 2>/dev/null | grep -F "$here" &&
        fail "the sample's build reaches into $here"
    ldd "$WORK/sample-$name/krc-pair-room" | grep 'libKRCSdk' | grep -qF " $root/" ||
        fail "the sample does not take the SDK from $root"
    mkdir -p "$WORK/home-$name"
    out=$(env XDG_DATA_HOME="$WORK/home-$name/data" XDG_STATE_HOME="$WORK/home-$name/state" \
        KRCSDK_TRUSTED_CA_FILE="$AVDESK_CA_FILE" KRCSDK_DEVELOPMENT_DOMAIN=localhost \
        timeout 90 "$WORK/sample-$name/krc-pair-room" "$DOMAIN" "$TOKEN" room-1 "$WORK/home-$name/logs" 2>&1) ||
        { echo "$out" >&2; fail "the sample built against $root did not pair the simulated room"; }
    grep -qx 'paired room-1' <<<"$out" || { echo "$out" >&2; fail "the sample said no 'paired room-1'"; }
    say "the sample built against $root alone: $(tr '\n' ';' <<<"$out")"
}
run_sample "$PREFIX" install

# 3. The packages.
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/debs" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log"; fail "cpack"; }
mapfile -t DEBS < <(ls "$WORK"/debs/*.deb)
[ ${#DEBS[@]} = 3 ] || fail "cpack made ${#DEBS[@]} packages, not 3: ${DEBS[*]}"
for deb in "${DEBS[@]}"; do
    say "$(dpkg-deb -f "$deb" Package Version Depends | tr '\n' ' ')"
done
dpkg-deb -f "$WORK"/debs/avdesk_*.deb Depends | grep -q 'libqt6widgets6' || fail "avdesk's dependencies are not its binaries'"
lintian --fail-on error --no-tag-display-limit "${DEBS[@]}" >"$WORK/lintian.log" 2>&1 ||
    { cat "$WORK/lintian.log"; fail "lintian reports errors"; }
say "lintian: $(grep -c '^E:' "$WORK/lintian.log" || true) errors, $(grep -c '^W:' "$WORK/lintian.log" || true) warnings"
ROOT="$WORK/root"
for deb in "${DEBS[@]}"; do dpkg-deb -x "$deb" "$ROOT"; done
check_resolves "$ROOT/usr"

# avdesk from the unpacked root, signed in to the fake web's account: its first window (the main window) on a display
# of its own, and the SDK's web-service module, which it loads once signed in, mapped from that root. No session bus:
# the token comes on the command line, no keyring is asked for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$WORK/display" 2>/dev/null &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || fail "Xvfb did not start within 10 s"
mkdir -p "$WORK/home-app"
env DISPLAY=":$(cat "$WORK/display")" QT_QPA_PLATFORM=xcb HOME="$WORK/home-app" XDG_DATA_HOME="$WORK/home-app/data" \
    XDG_STATE_HOME="$WORK/home-app/state" XDG_CONFIG_HOME="$WORK/home-app/config" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus" KRCSDK_TRUSTED_CA_FILE="$AVDESK_CA_FILE" \
    KRCSDK_DEVELOPMENT_DOMAIN=localhost "$ROOT/usr/bin/avdesk" "token=$TOKEN" >"$WORK/avdesk.log" 2>&1 &
AVPID=$!
PIDS+=($AVPID)
WID=$(DISPLAY=":$(cat "$WORK/display")" timeout 60 xdotool search --sync --onlyvisible --name . 2>/dev/null | head -n 1) ||
    true
[ -n "$WID" ] || { cat "$WORK/avdesk.log" >&2; fail "the installed avdesk showed no window within 60 s"; }
title=$(DISPLAY=":$(cat "$WORK/display")" xdotool getwindowname "$WID")
size=$(DISPLAY=":$(cat "$WORK/display")" xdotool getwindowgeometry "$WID" | sed -n 's/.*Geometry: //p')
maps=""
for _ in $(seq 300); do
    maps=$(grep -o '/[^ ]*libkwebservice\.so' "/proc/$AVPID/maps" 2>/dev/null | sort -u) || true
    [ -n "$maps" ] && break
    sleep 0.1
done
[ "$maps" = "$ROOT/usr/$LIBDIR/libkwebservice.so" ] || fail "avdesk's web-service module is '${maps:-not loaded}'"
kill -0 "$AVPID" 2>/dev/null || fail "the installed avdesk ended"
say "the unpacked avdesk shows its window '$title' ($size), its SDK's web-service module from the unpacked root"
run_sample "$ROOT/usr" package
say "passed"
