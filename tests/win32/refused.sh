#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real kockadobas.exe under Wine on Xvfb when Windows refuses it a window, its form's or an
# edit box's (the test driver's hook refuses them): it says so in an error box, shows no window
# of its own, and ends with exit code 1 once the box is closed.
# usage: refused.sh WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 program=$4 artifacts=$5
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

start_xvfb
"$wine_sh" prefix "$prefix"
while read -r refused what; do
    step "no $refused window: an error box says that the window of $what could not be created"
    driver run "$(windows_path "$program")" refuse "$refused" >"$artifacts/refused.json" &
    app=$!
    driver wait kockadobas 30 || fail "no error box when the $refused window is refused"
    json=$(dump kockadobas)
    check "$json" "d['class'] == '#32770' and any('Windows could not create the window of $what' in c['text'] for c in controls)" \
        "the error box does not say that the window of $what could not be created"
    driver wait Kockadobás 0 2>/dev/null && fail "a window of the program shows"
    import -window root "$artifacts/refused-$refused.png"
    driver click kockadobas OK
    wait "$app" || fail "the program did not end after the box closed"
    app=
    check "$(cat "$artifacts/refused.json")" "d['exitCode'] == 1" "the exit code is not 1"
done <<'TABLE'
KockadobasForm a form
Edit a control (Edit)
TABLE
