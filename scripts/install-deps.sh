#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. Safe to run again.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qtkeychain-qt6-dev
  libprotobuf-dev protobuf-compiler
  libphonenumber-dev libjsoncpp-dev libc-ares-dev
  libasio-dev libssl-dev openssl libcurl4-openssl-dev
  libmosquitto-dev mosquitto mosquitto-clients libwebsockets-dev
  libsqlite3-dev sqlite3 libglib2.0-dev libtinyxml2-dev libcpp-httplib-dev
  gnome-keyring dbus dbus-x11 libsecret-tools
  xvfb xauth xdotool liblo-tools iproute2 iputils-ping
  clang-14 libclang-rt-14-dev llvm-14
)

missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
