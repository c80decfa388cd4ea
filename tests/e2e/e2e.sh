#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# End-to-end test of the real executable under Xvfb, driven with xdotool as a person would.
# usage: e2e.sh PROGRAM ARTIFACT_DIR
set -euo pipefail

program=$1
artifacts=$2
mkdir -p "$artifacts"

. "$(dirname "$0")/../lib/xsession.sh"

start_xvfb
start_program "$program"
[ "$left,$top" = "192,107" ] || fail "window at $left,$top, expected 192,107"
[ "${width}x$height" = "631x139" ] || fail "client area ${width}x$height, expected 631x139"

shot() { import -window "$wid" "$artifacts/$1.png"; }
# The result line and the sentence, to see what they show between steps.
result=160x24+90+70
sentence=631x24+0+102
set_boxes() { # four texts, Edit1..Edit4
    for box in 1 2 3 4; do set_box "$box" "${!box}"; done
}
press_roll() { click_at 45 52; }
exit_button=(125 52)

shot start
crop result-before "$result"

step "Enter right after start rolls (the focus is on Dobj!)"
xdotool key Return
await_crop result-first "$result" result-before

step "a roll with a fixed result: 3 D 1 + 2 + 5 shows the same total each time"
set_boxes 3 1 2 5
press_roll
await_crop result-14a "$result" result-first
await_crop sentence-3125 "$sentence"
set_box 1 1
press_roll
await_crop result-8 "$result" result-14a # a different fixed roll shows another total
set_box 1 3
press_roll
await_crop result-14b "$result" result-8
cmp -s "$artifacts/result-14a.png" "$artifacts/result-14b.png" ||
    fail "a fixed roll showed two different results"

step "the longest sentence"
set_boxes 99 99 99 99
await_crop sentence-99 "$sentence" sentence-3125
shot longest
set_boxes 3 1 2 5
press_roll
await_crop sentence-window "$sentence" sentence-99
cmp -s "$artifacts/sentence-3125.png" "$artifacts/sentence-window.png" ||
    fail "the sentence of 3 D 1 + 2 + 5 came back different"
shot window

step "an invalid box brings up the error box"
set_box 2 a
press_roll
await_error_box
import -window "$box" "$artifacts/error-box.png"
step "while the box is open, Kilép does nothing"
click_at "${exit_button[@]}"
step "closing the box with Enter"
xdotool windowfocus --sync "$box"
xdotool key Return
await_error_box_closed
# The click on Kilép came before the Enter that closed the box.
kill -0 "$app" 2>/dev/null || fail "the program ended while the error box was open"
await_crop result-after-error "$result"
cmp -s "$artifacts/result-14a.png" "$artifacts/result-after-error.png" ||
    fail "the failed roll changed the result line"

step "the window goes on after the error: 1 D 1 + 2 + 5"
xdotool windowfocus --sync "$wid"
set_box 2 1
set_box 1 1
press_roll
await_crop result-after "$result" result-after-error
cmp -s "$artifacts/result-8.png" "$artifacts/result-after.png" ||
    fail "1 D 1 + 2 + 5 showed another total after the error"

step "Kilép ends the program with exit code 0"
click_at "${exit_button[@]}"
expect_exit_code_zero
echo "PASS: screenshots in $artifacts"
