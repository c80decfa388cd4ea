#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The test driver against a small window of its own under Wine on Xvfb: classes, texts, places,
# fonts, focus, an owned error box and the window disabled beneath it, keys and a click.
# usage: driver.sh WINE_SH PREFIX DRIVER_EXE FIXTURE_EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 fixture=$4 artifacts=$5
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

start_xvfb
"$wine_sh" prefix "$prefix"
start_wine_program "$fixture" Próba
json=$(dump Próba)

step "classes, texts, places in client coordinates, the client area"
check "$json" '[(c["class"].lower(), c["text"]) for c in d["controls"]] == [("edit", "a"), ("static", "Eredmény:"), ("button", "Hiba"), ("button", "Kilép")]' \
    "controls are not the fixture's"
check "$json" '[tuple(c["rect"].values()) for c in d["controls"]] == [(8, 8, 25, 27), (8, 72, 74, 19), (8, 40, 75, 25), (88, 40, 75, 25)]' \
    "controls are not where the fixture puts them"
check "$json" 'd["client"]["width"] == 200 and d["client"]["height"] == 100 and d["window"]["left"] == 100' \
    "client area or frame is not the fixture's"
check "$json" 'd["enabled"] and d["messageBox"] is None' "window disabled or a box open at start"
check "$json" 'd["controls"][0]["exStyle"] & 0x200 and d["controls"][2]["style"] & 0x10000' \
    "styles not read (WS_EX_CLIENTEDGE on the box, WS_TABSTOP on the button)"

step "fonts, read in the program's process"
check "$json" 'all(c["font"]["charset"] == 238 for c in d["controls"])' "a font without EASTEUROPE_CHARSET"
check "$json" '[(c["font"]["height"], c["font"]["weight"]) for c in d["controls"]] == [(-15, 700), (-15, 700), (-19, 400), (-19, 400)]' \
    "font heights or weights are not the fixture's"
check "$json" 'len({c["font"]["face"] for c in d["controls"]}) == 1 and d["controls"][0]["font"]["face"] in ("Impact", "Roboto Condensed")' \
    "fonts fell back to neither Impact nor Roboto Condensed"

step "focus"
check "$json" 'd["focus"]["index"] == 2 and d["active"]' "focus is not on Hiba"

step "an owned error box, clicked with the mouse; the window disabled beneath it"
click_control "$json" 2
wait_until Próba 'd["messageBox"] is not None' "no message box after clicking Hiba"
json=$(dump Próba)
check "$json" 'd["messageBox"]["caption"] == "próba" and d["messageBox"]["text"] == "'"'"'a'"'"' is not a valid integer value."' \
    "message box caption or text"
check "$json" 'd["messageBox"]["icon"] and d["messageBox"]["buttons"] == ["OK"]' "message box icon or buttons"
check "$json" 'not d["enabled"] and d["focus"]["text"] == "OK"' "window enabled under the box, or the focus is not on OK"
import -window root "$artifacts/message-box.png"
xdotool key Return
wait_until Próba 'd["messageBox"] is None and d["enabled"]' "the box did not close on Enter"

step "driver commands: a click on the edit box, typed characters, a key"
driver click Próba '#0'
wait_until Próba 'd["focus"]["index"] == 0' "the click did not focus the edit box"
driver type Próba '#0' 'bc'
wait_until Próba 'd["controls"][0]["text"] == "ab"' "typing into the box (limit 2) did not give ab"
driver key Próba Kilép 0x20
expect_exit_code_zero
