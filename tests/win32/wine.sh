#!/usr/bin/env bash
# Wine for the Windows tests, in prefixes of the build tree: each is made once (under a lock, so
# tests that start side by side do not race on it) and reused.
#   wine.sh run PREFIX PROGRAM [ARGS...]       runs PROGRAM (a .exe) in PREFIX, making it if needed
#   wine.sh console PREFIX PROGRAM [ARGS...]   the same without a display
#   wine.sh prefix PREFIX [DPI]                makes PREFIX; with DPI, sets its screen resolution
# Wine binds a prefix's desktop to the display of the program that starts it, so the programs of
# one prefix share their display while its server runs: ctest's emulator for the test programs
# is "wine.sh console PREFIX" on a prefix of its own, and the tests on a display lock theirs.
set -euo pipefail

export WINEDEBUG=-all
# No prompts to install Mono or Gecko.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# ensure_prefix PREFIX [DPI]
ensure_prefix() {
    local prefix=$1 dpi=${2:-}
    export WINEPREFIX=$prefix
    [ -e "$prefix/.ready" ] && return 0
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -e "$prefix/.ready" ] && exit 0
        rm -rf "$prefix"
        wineboot -i >"$prefix.log" 2>&1
        if [ -n "$dpi" ]; then
            set_dpi "$dpi" >>"$prefix.log" 2>&1
        fi
        # The registry reaches its files when the server ends.
        wineserver -w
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

command=${1:?usage: wine.sh run|console PREFIX PROGRAM [ARGS...] | prefix PREFIX [DPI]}
shift
case $command in
run)
    ensure_prefix "$1"
    shift
    exec wine "$@"
    ;;
console)
    unset DISPLAY WAYLAND_DISPLAY
    ensure_prefix "$1"
    shift
    exec wine "$@"
    ;;
prefix)
    ensure_prefix "$@"
    ;;
*)
    echo "wine.sh: unknown command $command" >&2
    exit 2
    ;;
esac
