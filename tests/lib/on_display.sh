#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Runs a command on a display of its own (Xvfb) under a window manager (openbox), so windows
# become active and the X11 clipboard and PRIMARY selection are real.
# usage: on_display.sh ARTIFACT_DIR COMMAND [ARGUMENT...]
set -euo pipefail
artifacts=$1
shift
mkdir -p "$artifacts"
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
start_xvfb
start_window_manager
unset DBUS_SESSION_BUS_ADDRESS
"$@"
