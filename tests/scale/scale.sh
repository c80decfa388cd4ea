#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real executable on a screen scaled twice (QT_SCALE_FACTOR=2) under Xvfb: the window is
# twice as large in device pixels, the boxes take typing at twice their coordinates, the window
# offers an icon of at least 64 x 64, and a screenshot is left for the documentation.
# usage: scale.sh PROGRAM ARTIFACT_DIR
set -euo pipefail

program=$1
artifacts=$2
mkdir -p "$artifacts"
scale=2

. "$(dirname "$0")/../lib/xsession.sh"

start_xvfb 1920x1080x24
export QT_SCALE_FACTOR=$scale
start_program "$program"
[ "${width}x$height" = "$((631 * scale))x$((139 * scale))" ] ||
    fail "client area ${width}x$height, expected $((631 * scale))x$((139 * scale))"
[ "$left,$top" = "$((192 * scale)),$((107 * scale))" ] ||
    fail "window at $left,$top, expected $((192 * scale)),$((107 * scale))"

step "the icons the window offers"
# _NET_WM_ICON holds width, height and width x height pixels, for each picture in turn.
sizes=$(xprop -id "$wid" -notype 32c _NET_WM_ICON | tr -d ' \n' | sed 's/^[^=]*=//' | tr ',' '\n' |
    awk 'skip > 0 { skip--; next } w == "" { w = $1; next } { print w "x" $1; skip = w * $1; w = "" }')
echo "$sizes"
[ -n "$sizes" ] || fail "no _NET_WM_ICON"
awk -Fx '$1 >= 64 && $1 == $2 { found = 1 } END { exit !found }' <<<"$sizes" ||
    fail "no square icon of 64 x 64 or larger"

# Positions in the layout's pixels, clicked at their scaled place.
click_at() { click_screen $((left + $1 * scale)) $((top + $2 * scale)); } # layout x, y
box_x=(8 56 104 168) # left edges of Edit1..Edit4, each 25 x 27 at top 8
box_crop() { # box index 0..3, name
    import -window "$wid" -crop $((25 * scale))x$((27 * scale))+$((box_x[$1] * scale))+$((8 * scale)) \
        +repage "$artifacts/$2.png"
}
sentence_crop() { import -window "$wid" -crop $((631 * scale))x$((24 * scale))+0+$((102 * scale)) +repage "$artifacts/$1.png"; }

box_crop 0 box-1-before
box_crop 3 box-4-before
sentence_crop sentence-before
cmp -s "$artifacts/box-1-before.png" "$artifacts/box-4-before.png" &&
    fail "boxes holding 1 and 0 look the same"

step "typing 99 into every box"
for box in 0 1 2 3; do
    click_at $((box_x[box] + 12)) 21
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 20 99
done
step "rolling, which also takes the caret out of the boxes"
click_at 45 52
# The boxes show the same picture once all four hold 99 and none has the caret.
same_boxes() {
    for box in 0 1 2 3; do box_crop "$box" "box-$((box + 1))-99"; done
    for box in 2 3 4; do
        cmp -s "$artifacts/box-1-99.png" "$artifacts/box-$box-99.png" || return 1
    done
}
for _ in $(seq 50); do
    same_boxes && break
    sleep 0.1
done
same_boxes || fail "the boxes do not all show what box 1 shows (99)"
cmp -s "$artifacts/box-1-before.png" "$artifacts/box-1-99.png" && fail "box 1 did not take the typing"
sentence_crop sentence-99
cmp -s "$artifacts/sentence-before.png" "$artifacts/sentence-99.png" && fail "the sentence did not change"

import -window "$wid" "$artifacts/screenshot-scale2.png"

step "Kilép ends the program with exit code 0"
click_at 125 52
expect_exit_code_zero
echo "PASS: screenshot in $artifacts/screenshot-scale2.png"
