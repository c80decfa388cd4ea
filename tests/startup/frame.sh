#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The frame under a window manager that reads _MOTIF_WM_HINTS (openbox): the window asks for a
# title and a border, and to be moved only, as its stored BorderIcons (none) and bsSingle say.
# usage: frame.sh PROGRAM ARTIFACT_DIR
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"
artifacts=$2
mkdir -p "$artifacts"
start_xvfb
start_window_manager
start_program "$1"

step "_MOTIF_WM_HINTS: functions and decorations, move only, border and title"
hints=$(xprop -id "$wid" _MOTIF_WM_HINTS)
echo "$hints"
[ "$hints" = "_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x4, 0xa, 0x0, 0x0" ] ||
    fail "the window asks for other decorations: $hints"

step "what the window manager offers: moving, never resizing or maximising"
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
echo "$actions"
grep -q '_NET_WM_ACTION_MOVE' <<<"$actions" || fail "the window cannot be moved: $actions"
grep -Eq '_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions" &&
    fail "the window manager offers resizing or maximising: $actions"

step "the frame: a title bar above, a border around"
frame=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')
echo "frame extents (left, right, top, bottom): $frame"
IFS=', ' read -r fl fr ft fb <<<"$frame"
[ "$ft" -gt "$fb" ] && [ "$fl" -ge 1 ] || fail "no title bar and border: $frame"
import -window root -crop "$((width + fl + fr))x$((height + ft + fb))+$((left - fl))+$((top - ft))" \
    +repage "$artifacts/frame.png"

step "Kilép"
click_screen $((left + 88 + 37)) $((top + 40 + 12))
expect_exit_code_zero
echo PASS
