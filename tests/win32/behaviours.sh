#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The table of the window's behaviours on the real kockadobas.exe under Wine on Xvfb, at 96 DPI
# (replay.py plays the rows; with K/N, the K-th of N parts of them).
# usage: behaviours.sh WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE [K/N] ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 program=$4 part=1/1
[ $# -eq 5 ] || part=$5
artifacts=${!#}
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

start_xvfb 2560x1440x24
"$wine_sh" prefix "$prefix"
step "the rows of tests/behaviour/behaviours.jsonl (part $part)"
python3 -B "$(dirname "$0")/replay.py" "$wine_sh" "$prefix" "$driver_exe" "$program" "$artifacts" \
    "$part" ||
    fail "a row of the table does not hold (above)"
