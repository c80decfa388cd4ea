#!/usr/bin/env bash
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
# Crop of the result line, to compare what it shows between rolls.
result_crop() { import -window "$wid" -crop 160x24+90+70 +repage "$artifacts/$1.png"; }
click_at() { # client x, y
    xdotool mousemove --sync $((left + $1)) $((top + $2)) click 1
    sleep 0.1
}
set_box() { # box index 1..4, text
    local xs=(0 20 68 116 180)
    click_at "${xs[$1]}" 21
    xdotool key --clearmodifiers ctrl+a BackSpace
    [ -z "$2" ] || xdotool type --delay 20 "$2"
}
set_boxes() { # four texts, Edit1..Edit4
    for box in 1 2 3 4; do set_box "$box" "${!box}"; done
}
press_roll() { click_at 45 52; }
exit_button=(125 52)

shot start
result_crop result-before

step "Enter right after start rolls (the focus is on Dobj!)"
xdotool key Return
sleep 0.3
result_crop result-first
cmp -s "$artifacts/result-before.png" "$artifacts/result-first.png" &&
    fail "Enter did not change the result line"

step "a roll with a fixed result: 3 D 1 + 2 + 5, twice, shows the same total"
set_boxes 3 1 2 5
press_roll
sleep 0.3
result_crop result-14a
press_roll
sleep 0.3
result_crop result-14b
cmp -s "$artifacts/result-14a.png" "$artifacts/result-14b.png" ||
    fail "a fixed roll showed two different results"
set_box 1 1
press_roll
sleep 0.3
result_crop result-4
cmp -s "$artifacts/result-14a.png" "$artifacts/result-4.png" &&
    fail "a different fixed roll showed the same result"

step "the longest sentence"
set_boxes 99 99 99 99
sleep 0.3
shot longest
set_boxes 3 1 2 5
press_roll
sleep 0.3
shot window

step "an invalid box brings up the error box"
set_box 2 a
press_roll
box=
for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --name '^kockadobas$' 2>/dev/null | grep -vx "$wid" | head -n 1) || true
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no error box"
import -window "$box" "$artifacts/error-box.png"
step "while the box is open, Kilép does nothing"
click_at "${exit_button[@]}"
sleep 0.3
kill -0 "$app" 2>/dev/null || fail "the program ended while the error box was open"
step "closing the box with Enter"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^kockadobas$' >/dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^kockadobas$' >/dev/null 2>&1 && fail "the error box did not close"
sleep 0.2
result_crop result-after-error
cmp -s "$artifacts/result-14a.png" "$artifacts/result-after-error.png" ||
    fail "the failed roll changed the result line"

step "Kilép ends the program with exit code 0"
xdotool windowfocus --sync "$wid"
click_at "${exit_button[@]}"
expect_exit_code_zero
echo "PASS: screenshots in $artifacts"
