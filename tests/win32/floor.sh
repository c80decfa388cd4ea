#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The benchmark's bare Win32 window under Wine on Xvfb at a screen resolution: its place and size
# scaled from 96 DPI, "Kilép" where the program's sits, and a click on it ending it with code 0.
# usage: floor.sh WINE_SH PREFIX DPI DRIVER_EXE FLOOR_EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 dpi=$3 driver_exe=$4 floor=$5 artifacts=$6
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

start_xvfb 2560x1440x24
if [ "$dpi" = 96 ]; then "$wine_sh" prefix "$prefix"; else "$wine_sh" prefix "$prefix" "$dpi"; fi
start_wine_program "$floor" floor
json=$(dump floor)
s() { echo $(($1 * dpi / 96)); }

step "at $dpi DPI: outer frame at 192,107, client $(s 631)x$(s 139), Kilép scaled"
check "$json" "d['dpi'] == $dpi" "the window's DPI is not $dpi"
check "$json" "(d['window']['left'], d['window']['top']) == (192, 107)" "frame not at 192,107"
check "$json" "(d['client']['width'], d['client']['height']) == ($(s 631), $(s 139))" \
    "client area not $(s 631)x$(s 139)"
check "$json" "[(c['class'].lower(), c['text'], tuple(c['rect'].values())) for c in d['controls']] == [('button', 'Kilép', ($(s 88), $(s 40), $(s 75), $(s 25)))]" \
    "Kilép is not the only control, or not at its place"
import -window root -crop "$(s 640)x$(s 150)+192+107" +repage "$artifacts/floor.png"

step "a click on Kilép ends it with exit code 0"
click_control "$json" 0
expect_exit_code_zero
