#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real executable on Wayland: a headless weston on a socket and runtime directory of its
# own, the program on Qt's wayland platform plugin, run for a few seconds, then ended through its
# own exit button, pressed through AT-SPI on a D-Bus session of its own.
# Exit code 77 (skipped) when no headless Wayland compositor can run here, with the reason;
# under CI (CI set), where weston is installed from the package list, that is a failure.
# usage: wayland.sh PROGRAM ARTIFACT_DIR
set -euo pipefail

program=$1
artifacts=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$artifacts"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
skip() {
    [ -z "${CI:-}" ] || fail "$* (CI is set: a listed dependency must work)"
    echo "SKIP: $*" >&2
    exit 77
}

command -v weston >/dev/null || skip "weston is not installed"
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 ||
    fail "Qt's wayland platform plugin (qt6-wayland) is not installed"
. "$here/../lib/atspi.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=kockadobas-wayland-$$
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    >"$artifacts/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    cat "$artifacts/weston.log" >&2
    skip "headless weston did not open its socket (log above)"
fi
echo "--- weston $(weston --version | awk '{ print $2 }') headless on $socket"

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
dbus-run-session -- "$python" "$here/wayland_session.py" "$program" "$launcher" "$artifacts"
