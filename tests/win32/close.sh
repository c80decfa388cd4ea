#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real kockadobas.exe under Wine on Xvfb asked to close its window: by another program's
# WM_CLOSE (posted by the test driver) and by Alt+F4. While the error box is open the close is
# refused: the box stays, the form disabled, and the program goes on. Otherwise the close ends
# the program as "Kilép" does, with exit code 0.
# usage: close.sh WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 program=$4 artifacts=$5
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

caption=Kockadobás

# start: the program, its window given the keyboard and running.
start() {
    start_wine_program "$program" "$caption"
    focus_x_window "$caption"
    wait_until "$caption" "d['focus'] is not None and label('Label4')['text'].strip() != ''" \
        "the window did not start"
    json=$(dump "$caption")
}

start_xvfb 2560x1440x24
"$wine_sh" prefix "$prefix"
start

step "WM_CLOSE while the error box is open is refused: the box, the disabled form and the program stay"
set_box 0 a
click_on "$json" "named('Dobj!')"
wait_until "$caption" "d['messageBox'] is not None" "no message box after a bad setting"
driver post "$caption" - close 1 | tee "$artifacts/posted.json" ||
    fail "the program did not take the posted WM_CLOSE (it ended, or hangs)"
check "$(dump "$caption")" "d['messageBoxes'] == 1 and not d['enabled']" \
    "not exactly one error box after WM_CLOSE, or the form is enabled"
xdotool key Return
wait_until "$caption" "d['messageBox'] is None and d['enabled'] and d['focus']['text'] == 'Dobj!'" \
    "the box did not close, or the form did not get its focus back"

step "Alt+F4 ends it with exit code 0"
focus_x_window "$caption"
xdotool key alt+F4
expect_exit_code_zero "Alt+F4"

start
step "another program's WM_CLOSE ends it with exit code 0"
driver post "$caption" - close 1 >"$artifacts/posted-end.json" || true # it ends before the marker
expect_exit_code_zero "WM_CLOSE"
echo PASS
