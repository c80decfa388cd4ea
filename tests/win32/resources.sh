#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The program's resources as Windows reads them from an executable: the version information, the
# icon sizes and the manifest.
# usage: resources.sh WINE_SH PREFIX DRIVER_EXE EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 exe=$4 artifacts=$5
mkdir -p "$artifacts"
wine_mode=console
. "$(dirname "$0")/winesession.sh"

json=$(driver resources "$(windows_path "$exe")" | tee "$artifacts/resources.json") ||
    fail "the driver could not read $exe"

step "version information"
check "$json" 'd["version"]["ProductName"] == "Kockadobás" and d["version"]["FileDescription"] == "Kockadobás"' \
    "product name is not Kockadobás"
check "$json" 'd["version"]["fileVersion"] == "1.0.0.0" and d["version"]["ProductVersion"] == "1.0.0"' \
    "version is not 1.0.0"
check "$json" 'd["version"]["translation"] == "040e04b0"' "strings are not Hungarian, Unicode"

step "icon at 16, 32, 48 and 256 pixels"
check "$json" 'd["icons"] == [{"id": 1, "sizes": [16, 32, 48, 256]}]' "icon group is not 16, 32, 48, 256"

step "manifest: common controls 6, per-monitor DPI awareness, supported systems"
check "$json" '"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"" in d["manifest"]' \
    "manifest without common controls 6"
check "$json" '">true/pm</dpiAware>" in d["manifest"] and ">PerMonitorV2,PerMonitor</dpiAwareness>" in d["manifest"]' \
    "manifest is not per-monitor DPI aware"
check "$json" 'd["manifest"].count("<supportedOS Id=") == 5 and "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in d["manifest"]' \
    "manifest does not name Vista to Windows 10 and 11"
