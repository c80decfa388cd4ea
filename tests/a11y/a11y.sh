#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real executable read and driven through AT-SPI, as a screen reader does: under Xvfb, on a
# D-Bus session bus of its own with the accessibility bus and registry of at-spi2-core.
# usage: a11y.sh PROGRAM ARTIFACT_DIR [--no-session-bus=root|variable]
set -euo pipefail

program=$1
artifacts=$2
shift 2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$artifacts"

. "$here/../lib/xsession.sh"

. "$here/../lib/atspi.sh"

start_xvfb
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR="$artifacts/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# dbus-run-session ends the session bus, and with it the accessibility bus, when the reader ends.
dbus-run-session -- "$python" "$here/screen_reader.py" "$program" "$launcher" "$artifacts" "$@"
