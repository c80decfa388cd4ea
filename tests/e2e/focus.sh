#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The focus comes back after the error box, with or without a window manager to hand it back:
# a letter in Edit2, Tab to "Dobj!" and KEY on it bring the box up; Enter closes it; then the
# window has the input focus again, on "Dobj!", so Tab moves on to "Kilép" and Space presses it.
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

step "a letter in Edit2, Tab to Dobj!, $key: the error box"
set_box 2 a
xdotool key Tab "$key"
await_error_box
step "the box has the input focus; Enter closes it"
await_input_focus "$box"
xdotool key Return
await_error_box_closed
step "the window has the input focus again"
await_input_focus "$wid"
step "Tab moves the focus from Dobj! to Kilép, and Space presses it"
xdotool key Tab space
expect_exit_code_zero
echo PASS
