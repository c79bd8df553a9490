#!/usr/bin/env bash
# Saves, for review, the pictures the application tests take of a meeting's end, a refused Dante change, the chosen
# person who leaves the picker, a start while the services refuse connections and a refused token, a pairing that
# fails and is tried again, a sign-in service that does not answer, Open Web KRC waiting and Leave Meeting refusing
# the press that came as it took the keys, the keys on Leave after typing on as Meeting ID went, a dialog, a section
# and a list opened at once after the operator's own move, the picker's search with a Space typed at once and the
# "Unpair room" question kept open after a double press, on a private Xvfb screen of the given size and Qt scale factor.
#   scripts/test-pictures.sh [dir] [screen] [scale]     (defaults: build/test-pictures, 1024x768, 1)
#   e.g. scripts/test-pictures.sh /tmp/at200 1920x1080 2
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
OUT="$(mkdir -p "${1:-$BUILD_DIR/test-pictures}" && cd "${1:-$BUILD_DIR/test-pictures}" && pwd)"
SCREEN="${2:-1024x768}"
SCALE="${3:-1}"
BIN="$BUILD_DIR/bin"
for program in test_app_room_page test_app_output_wiring test_app_hwio_page test_app_shell test_app_page_states; do
    [ -x "$BIN/$program" ] || { echo "missing $BIN/$program: build it first" >&2; exit 1; }
done
run() {
    AVDESK_TEST_PICTURES="$OUT" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$SCALE" \
        xvfb-run -a -s "-screen 0 ${SCREEN}x24 -nolisten tcp" "$@" >"$OUT/log.txt" 2>&1 ||
        { echo "FAILED: $* (see $OUT/log.txt)" >&2; exit 1; }
}
run "$BIN/test_app_room_page" \
    --gtest_filter=RoomPageWiring.AfterAMeetingEveryFamilyShowsWhatTheRoomHoldsAndTheNextMeetingRefillsEveryChannel
run "$BIN/test_app_output_wiring" \
    --gtest_filter=DantePageWiring.AChannelCountChangeRefusedInAMeetingKeepsTheTableAndSaysWhyBesideTheControl
run "$BIN/test_app_hwio_page" --gtest_filter=HwioPage.ThePersonChosenInThePickerLeavesAndConfirmSendsNobody
run bash "$ROOT/tests/app/shell/in_keyring.sh" "$BIN/test_app_shell" --gtest_filter='ShellKeyring.*'
run "$BIN/test_app_page_states" --gtest_filter='PageStates.AnAbsentRoom*:FocusPaths.AWaitingButton*:FocusPaths.APressAsTheKeysArrive*:FocusPaths.TypingOn*:FocusPaths.APressRightAfter*:FocusPaths.TheUnpairQuestion*'
run "$BIN/test_app_shell" --gtest_filter='Shell.AnAwaitedRenewal*:Shell.AWebController*'
rm -f "$OUT/log.txt"
ls "$OUT"
