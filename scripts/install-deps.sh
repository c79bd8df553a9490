#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need, the tools the scripts call
# included (curl, xdotool, Xvfb, secret-tool, ...). Safe to run again. Quiet: the package manager's
# output is kept in a log and shown only when it fails.
set -euo pipefail

PKGS=(
  build-essential cmake ninja-build ccache pkg-config git
  curl ca-certificates procps
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qtkeychain-qt6-dev
  libprotobuf-dev protobuf-compiler
  libphonenumber-dev libjsoncpp-dev libc-ares-dev
  libasio-dev libssl-dev openssl libcurl4-openssl-dev nettle-dev
  libmosquitto-dev mosquitto mosquitto-clients libwebsockets-dev ejabberd haproxy
  # the front's state over its stats socket (the README's "show stat")
  socat
  # the broker nodes' cluster agent (deploy/ejabberd/krc-cluster-agent)
  perl
  libsqlite3-dev sqlite3 libglib2.0-dev libtinyxml2-dev libcpp-httplib-dev libical-dev libre2-dev
  gnome-keyring dbus dbus-bin dbus-daemon dbus-x11 libsecret-tools
  xvfb xauth xdotool liblo-tools liblo-dev iproute2 iputils-ping util-linux
  # the network diagnostic's lab: filters of its routers, and the system's tools it is checked beside
  nftables traceroute mtr-tiny libcap2-bin
  at-spi2-core python3-gi gir1.2-atspi-2.0
  # the Orca tests unlock the demo's keyring over the session bus
  python3-dbus
  # the screen reader the application's tests run, and its speech service (speaking to ALSA's null device)
  orca speech-dispatcher
  clang-14 libclang-rt-14-dev llvm-14 lld-14
  # the package check (scripts/package-check.sh)
  lintian desktop-file-utils file
)

# The commands the scripts and the tests call, from the packages above.
TOOLS=(
  cmake ninja ccache git curl openssl sqlite3 mosquitto erl erl_call ejabberdctl haproxy socat perl
  dbus-run-session dbus-send gnome-keyring-daemon secret-tool
  Xvfb xvfb-run xauth xdotool orca speech-dispatcher ip ping unshare sysctl nft traceroute mtr mtr-packet capsh clang-14 clang++-14 ld.lld-14
  lintian desktop-file-validate file dpkg-deb dpkg-shlibdeps
)

# One query for every package: what is installed already costs a fraction of a second.
declare -A installed=()
while read -r name status; do
  [ "$status" = ii ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${PKGS[@]}" 2>/dev/null || true)
missing=()
for p in "${PKGS[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

# Every tool is found where the scripts look for it (the daemons of sbin included).
check_tools() {
  local absent=() t
  for t in "${TOOLS[@]}"; do
    PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin" command -v "$t" >/dev/null 2>&1 || absent+=("$t")
  done
  if [ ${#absent[@]} -gt 0 ]; then
    echo "install-deps: these commands are still missing: ${absent[*]}" >&2
    exit 1
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  check_tools
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: not root and no sudo; install these packages as root: ${missing[*]}" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp "${TMPDIR:-/tmp}/install-deps.XXXXXX")"
run_quiet() {
  if ! "$@" >>"$log" 2>&1; then
    echo "install-deps: '$*' failed; its output:" >&2
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
}
# A package that runs a system service (ejabberd, haproxy) must not leave it running: it would hold ports
# and a distribution name the tests' own brokers and fronts may want, and a start that fails on this machine would fail the
# install. Without a policy of the machine's own, one that refuses every start stands for the install.
policy=/usr/sbin/policy-rc.d
own_policy=
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\n# install-deps.sh: no service starts while packages are installed.\nexit 101\n' |
    "${SUDO[@]}" tee "$policy" >/dev/null
  "${SUDO[@]}" chmod 755 "$policy"
  own_policy=1
fi
drop_policy() { [ -z "$own_policy" ] || "${SUDO[@]}" rm -f "$policy"; }
trap drop_policy EXIT
run_quiet "${SUDO[@]}" apt-get update -q
run_quiet "${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
drop_policy
# The tests start private ejabberd instances; the system's one is stopped if it started all the same, and
# stays off at boot.
if [[ " ${missing[*]} " == *" ejabberd "* ]]; then
  if [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
    "${SUDO[@]}" systemctl disable --now ejabberd >>"$log" 2>&1 || true
  elif pgrep -u ejabberd -x beam.smp >/dev/null 2>&1 && [ -x /etc/init.d/ejabberd ]; then
    "${SUDO[@]}" /etc/init.d/ejabberd stop >>"$log" 2>&1 || true
  fi
fi
# Likewise haproxy: the tests start their own fronts.
if [[ " ${missing[*]} " == *" haproxy "* ]] && [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
  "${SUDO[@]}" systemctl disable --now haproxy >>"$log" 2>&1 || true
fi
rm -f "$log"
check_tools
echo "install-deps: done"
