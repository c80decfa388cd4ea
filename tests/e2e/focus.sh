#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The focus comes back after the error box, with or without a window manager to hand it back,
# and the focused button shows its focus frame throughout: at start on "Dobj!"; a letter in Edit2
# (the frame leaves "Dobj!"), Tab to "Dobj!" and KEY on it bring the box up; Enter closes it; then
# the window has the input focus again, on "Dobj!", framed, so Tab moves on to "Kilép", Shift+Tab
# back, and Tab and Space press "Kilép". Each picture of a button focused differs from the same
# button without the focus only along its edges.
# usage: focus.sh PROGRAM ARTIFACT_DIR bare|openbox KEY (an xdotool key name: Return, space)
set -euo pipefail

program=$1
artifacts=$2
session=$3
key=$4
mkdir -p "$artifacts"

. "$(dirname "$0")/../lib/xsession.sh"

start_xvfb
[ "$session" = bare ] || start_window_manager
start_program "$program"
dobj=75x25+8+40
kilep=75x25+88+40

step "at start Dobj! has the focus"
await_crop dobj-focused-start "$dobj"
await_crop kilep-unfocused "$kilep"
step "a letter in Edit2: the frame leaves Dobj!"
set_box 2 a
await_crop dobj-unfocused "$dobj" dobj-focused-start
differs_by_frame dobj-focused-start dobj-unfocused
step "Tab to Dobj!, $key: the error box"
xdotool key Tab
await_crop dobj-focused-tab "$dobj" dobj-unfocused
same_picture dobj-focused-tab dobj-focused-start
xdotool key "$key"
await_error_box
step "the box has the input focus; Enter closes it"
await_input_focus "$box"
xdotool key Return
await_error_box_closed
step "the window has the input focus again, on Dobj!, framed"
await_input_focus "$wid"
await_crop dobj-focused-after-error "$dobj"
same_picture dobj-focused-after-error dobj-focused-start
step "Tab moves the focus from Dobj! to Kilép, Shift+Tab back"
xdotool key Tab
await_crop kilep-focused-tab "$kilep" kilep-unfocused
differs_by_frame kilep-focused-tab kilep-unfocused
await_crop dobj-unfocused-tab "$dobj" dobj-focused-start
same_picture dobj-unfocused-tab dobj-unfocused
xdotool key shift+Tab
await_crop dobj-focused-backtab "$dobj" dobj-unfocused
same_picture dobj-focused-backtab dobj-focused-start
await_crop kilep-unfocused-backtab "$kilep" kilep-focused-tab
same_picture kilep-unfocused-backtab kilep-unfocused
step "Tab to Kilép, and Space presses it"
xdotool key Tab
await_crop kilep-focused-pressed "$kilep" kilep-unfocused
xdotool key space
expect_exit_code_zero
echo PASS
