#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Without a session bus address the program starts no session bus (libdbus would run
# dbus-launch through PATH, an empty element of it meaning the current folder) and leaves
# nothing behind. usage: session_bus.sh PROGRAM ARTIFACT_DIR
set -euo pipefail
program=$1
artifacts=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$artifacts"
mkdir -p "$artifacts"
. "$here/../lib/xsession.sh"

# A dbus-launch that only records that it ran, first in PATH and in the current folder.
mkdir -p "$artifacts/bin" "$artifacts/cwd" "$artifacts/home" "$artifacts/runtime"
chmod 700 "$artifacts/runtime"
for folder in "$artifacts/bin" "$artifacts/cwd"; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/ran"\nexit 1\n' "$folder" "$artifacts" >"$folder/dbus-launch"
    chmod +x "$folder/dbus-launch"
done

start_xvfb
# run_once ADDRESS: the program with that session bus address ("" for none), its window, Kilép.
run_once() {
    rm -f "$artifacts/ran"
    (
        cd "$artifacts/cwd"
        export PATH=":$artifacts/bin:/usr/bin:/bin" HOME="$artifacts/home"
        export XDG_RUNTIME_DIR="$artifacts/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        if [ -n "$1" ]; then export DBUS_SESSION_BUS_ADDRESS=$1; else unset DBUS_SESSION_BUS_ADDRESS; fi
        unset AT_SPI_BUS_ADDRESS
        start_program "$program"
        click_screen $((left + 88 + 37)) $((top + 40 + 12))
        expect_exit_code_zero
    )
}

step "control: libdbus told to autolaunch runs the recording dbus-launch"
run_once "autolaunch:"
[ -s "$artifacts/ran" ] || fail "the recording dbus-launch did not run: the check below would prove nothing"
cat "$artifacts/ran"

step "no session bus address: nothing is started, nothing is left"
run_once ""
[ ! -e "$artifacts/ran" ] || fail "the program ran $(cat "$artifacts/ran")"
[ -z "$(ls -A "$artifacts/home")" ] || fail "left in HOME: $(ls -A "$artifacts/home")"
[ -z "$(ls -A "$artifacts/runtime")" ] || fail "left in XDG_RUNTIME_DIR: $(ls -A "$artifacts/runtime")"

echo PASS
