#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Wine for the Windows tests, in prefixes of the build tree: each is made once (under a lock, so
# tests that start side by side do not race on it), from one base prefix, and reused.
#   wine.sh run PREFIX PROGRAM [ARGS...]       runs PROGRAM (a .exe) in PREFIX, making it if needed
#   wine.sh console PREFIX PROGRAM [ARGS...]   the same without a display
#   wine.sh prefix PREFIX [DPI]                makes PREFIX; with DPI, sets its screen resolution
# Wine binds a prefix's desktop to the display of the program that starts it, so the programs of
# one prefix share their display while its server runs: ctest's emulator for the test programs
# is "wine.sh console PREFIX" on a prefix of its own, and the tests on a display lock theirs.
set -euo pipefail

export WINEDEBUG=-all
# No prompts to install Mono or Gecko; no menu entries on this machine for the Start-menu
# shortcuts that the programs make.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# make_base BASE: the prefix that the others are made from, by wineboot (once).
make_base() {
    local base=$1
    [ -e "$base/.ready" ] && return 0
    (
        flock 8
        [ -e "$base/.ready" ] && exit 0
        rm -rf "$base"
        WINEPREFIX=$base wineboot -i >"$base.log" 2>&1
        # The registry reaches its files when the server ends.
        WINEPREFIX=$base wineserver -w
        touch "$base/.ready"
    ) 8>"$base.lock"
}

# ensure_prefix PREFIX [DPI]: a copy of the base prefix beside it, its files hard links to the
# base's (a prefix is over a gigabyte; Wine replaces its registry files rather than writing into
# them), with its own registry.
ensure_prefix() {
    local prefix=$1 dpi=${2:-}
    export WINEPREFIX=$prefix
    [ -e "$prefix/.ready" ] && return 0
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -e "$prefix/.ready" ] && exit 0
        rm -rf "$prefix"
        local base
        base=$(dirname "$prefix")/base
        make_base "$base"
        cp -al "$base" "$prefix"
        rm -f "$prefix/.ready"
        for registry in system.reg user.reg userdef.reg; do
            # Its own registry: copies, not links.
            [ -e "$prefix/$registry" ] && cp --remove-destination "$base/$registry" "$prefix/$registry"
        done
        if [ -n "$dpi" ]; then
            set_dpi "$dpi" >>"$prefix.log" 2>&1
            wineserver -w
        fi
        touch "$prefix/.ready"
    ) 9>"$prefix.lock"
}

# set_dpi DPI: the resolution Windows reports for the screen (the user's and the machine's keys).
set_dpi() {
    local dpi=$1
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f
}

# start_wine PROGRAM [ARGS...]: runs PROGRAM under Wine; its output (once it has ended) and its
# exit code pass through. On a loaded machine Wine sometimes fails to start a program at all:
# its start.exe prints "ShellExecuteEx failed: Internal error" and the program never ran. Such a
# start is tried again, three times at most. A TERM or INT ends the program.
start_wine() {
    local attempt status
    output=$(mktemp)
    errors=$(mktemp)
    trap 'cat "$output"; cat "$errors" >&2; rm -f "$output" "$errors"' EXIT
    for attempt in 1 2 3; do
        wine "$@" <&0 >"$output" 2>"$errors" &
        child=$!
        trap 'kill -TERM "$child" 2>/dev/null; exit 143' TERM
        trap 'kill -TERM "$child" 2>/dev/null; exit 130' INT
        status=0
        wait "$child" || status=$?
        trap - TERM INT
        if [ "$status" -eq 0 ] || ! grep -q 'ShellExecuteEx failed' "$output" "$errors"; then
            return "$status"
        fi
        cat "$output" "$errors" >&2
        : >"$output"
        : >"$errors"
        echo "wine.sh: Wine did not start $1 (try $attempt of 3, exit code $status)" >&2
    done
    return "$status"
}

command=${1:?usage: wine.sh run|console PREFIX PROGRAM [ARGS...] | prefix PREFIX [DPI]}
shift
case $command in
run)
    ensure_prefix "$1"
    shift
    start_wine "$@"
    ;;
console)
    unset DISPLAY WAYLAND_DISPLAY
    ensure_prefix "$1"
    shift
    start_wine "$@"
    ;;
prefix)
    ensure_prefix "$@"
    ;;
*)
    echo "wine.sh: unknown command $command" >&2
    exit 2
    ;;
esac
