#!/bin/sh
# Runs a test program in a home of its own: HOME and the XDG data, config, state, cache and runtime
# directories point into a fresh temporary directory, removed when the program ends, so no test
# reads or writes the user's files (logs, settings, keys, databases). CTest runs every test program
# through this script (the programs' CROSSCOMPILING_EMULATOR, see tests/CMakeLists.txt).
set -u
home="$(mktemp -d "${TMPDIR:-/tmp}/krc-test-home.XXXXXX")" || exit 1
trap 'rm -rf "$home"' EXIT
trap 'exit 130' INT TERM
mkdir -p "$home/.local/share" "$home/.config" "$home/.local/state" "$home/.cache" "$home/run"
chmod 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run"
"$@"
