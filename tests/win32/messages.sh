#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real kockadobas.exe under Wine on Xvfb against what other programs send it, read with the
# test driver: the accessibility annotations that the program hands the system when it is asked
# for its accessible objects, clicks and keys posted by the ten thousand while the error box is
# open, DPI changes, among them ones to no monitor's DPI, and a change of the system colours.
# usage: messages.sh WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 program=$4 artifacts=$5
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

caption=Kockadobás

start_xvfb 2560x1440x24
"$wine_sh" prefix "$prefix"
# The program annotates its controls as it makes them: the driver's stand-in for the
# annotations is there from its first window on.
step "starting $(basename "$program") on $DISPLAY"
driver run "$(windows_path "$program")" record-annotations >"$artifacts/run.json" &
app=$!
driver wait "$caption" 30 || fail "no window with the caption $caption"
focus_x_window "$caption"
wait_until "$caption" "d['focus'] is not None and label('Label4')['text'].strip() != ''" \
    "the window did not start"
json=$(dump "$caption")

step "WM_GETOBJECT is answered; the boxes' names and descriptions reach the annotations"
annotations=$(driver annotations "$caption" | tee "$artifacts/annotations.json") ||
    fail "the driver could not read the annotations"
check "$annotations" "d['answered'] and all(c['answered'] for c in d['children'])" \
    "the window or a control did not answer WM_GETOBJECT"
check "$annotations" "sorted((c['name'], c['description']) for c in d['children'] if c['class'].lower() == 'edit') == sorted([('Dobások száma', 'N'), ('A kocka oldalainak száma', 'M'), ('Minden dobáshoz hozzáadott érték', 'K'), ('A legvégén hozzáadott érték', 'L')])" \
    "the boxes' accessible names or descriptions"
check "$annotations" "all(c['name'] is None and c['description'] is None for c in d['children'] if c['class'].lower() != 'edit') and d['others'] == 0" \
    "a label or a button has annotations, or something else has"
check "$annotations" "[(c['text'], c['live']) for c in d['children'] if c['live'] is not None] == [('még nincs', '1')]" \
    "the result is not the one polite live region (LiveSetting 1)"

step "the result announces itself once per roll, the same total again too; the sentence never"
result=$(value "$json" "'#' + str(label('Label5')['index'])")
sentence=$(value "$json" "'#' + str(label('Label4')['index'])")
# live_events_reach CONTROL COUNT: polls the control's announcements until there are COUNT.
live_events_reach() {
    for _ in $(seq 100); do
        holds "$(driver live-events "$caption" "$1")" "d['count'] >= $2" && break
        sleep 0.1
    done
}
# Before the window shows, its first caption is no news.
check "$(driver live-events "$caption" "$result")" "d['count'] == 0" "the first caption was announced"
for box in 0 1 2 3; do set_box $box 1; done
for roll in 1 2 3; do
    click_on "$json" "named('Dobj!')"
    live_events_reach "$result" "$roll"
    check "$(driver live-events "$caption" "$result")" "d['count'] == $roll" \
        "roll $roll: the result did not announce itself exactly once more"
done
check "$(dump "$caption")" "label('Label5')['text'] == '3'" "1 D 1 + 1 + 1 did not roll 3"
check "$(driver live-events "$caption" "$sentence")" "d['count'] == 0" "the sentence announced itself"

step "with the error box open, 10,000 posted clicks, Space presses and Enter presses open no other"
set_box 0 a
click_on "$json" "named('Dobj!')"
wait_until "$caption" "d['messageBox'] is not None" "no message box after a bad setting"
before=$(dump "$caption")
button=$(value "$json" "'#' + str(named('Dobj!')['index'])")
for kind in "$button clicked" "$button space" "- enter"; do
    read -r control what <<<"$kind"
    driver post "$caption" "$control" "$what" 10000 | tee -a "$artifacts/posted.json" ||
        fail "the program did not take 10,000 posted $what messages (it ended, or hangs)"
done
after=$(dump "$caption")
check "$after" "d['messageBoxes'] == 1 and not d['enabled']" "not exactly one error box, or the form is enabled"
growth=$(($(value "$after" "d['memory']['workingSet']") - $(value "$before" "d['memory']['workingSet']")))
echo "working set after the posted messages: $growth bytes more"
[ "$growth" -lt $((4 * 1024 * 1024)) ] || fail "the working set grew by $growth bytes"
xdotool key Return
wait_until "$caption" "d['messageBox'] is None and d['enabled'] and d['focus']['text'] == 'Dobj!'" \
    "the box did not close, or the form did not get its focus back"
set_box 0 3
click_on "$json" "named('Dobj!')"
wait_until "$caption" "label('Label5')['text'] in [str(n) for n in range(3, 19)]" \
    "3 D 6 did not roll after the box closed"

step "WM_DPICHANGED: every size at the new DPI, a DPI of 0 ignored, and back"
s() { echo $((($1 * $2 + 48) / 96)); }
at_dpi() {
    local dpi=$1
    echo "(d['client']['width'], d['client']['height']) == ($(s 631 "$dpi"), $(s 139 "$dpi")) and [tuple(e['rect'].values()) for e in edits] == [($(s 8 "$dpi"), $(s 8 "$dpi"), $(s 25 "$dpi"), $(s 27 "$dpi")), ($(s 56 "$dpi"), $(s 8 "$dpi"), $(s 25 "$dpi"), $(s 27 "$dpi")), ($(s 104 "$dpi"), $(s 8 "$dpi"), $(s 25 "$dpi"), $(s 27 "$dpi")), ($(s 168 "$dpi"), $(s 8 "$dpi"), $(s 25 "$dpi"), $(s 27 "$dpi"))] and tuple(named('Dobj!')['rect'].values()) == ($(s 8 "$dpi"), $(s 40 "$dpi"), $(s 75 "$dpi"), $(s 25 "$dpi")) and sorted(c['font']['height'] for c in controls) == sorted([-$(s 24 "$dpi")] + [-$(s 15 "$dpi")] * 9 + [-$(s 19 "$dpi")] * 2)"
}
for change in "144 96" "0 144" "65535 144" "192 144" "96 192"; do
    read -r dpi from <<<"$change"
    driver dpi "$caption" "$dpi" "$from" >/dev/null || fail "the driver could not send WM_DPICHANGED"
    expected=$dpi
    case $dpi in 0 | 65535) expected=$from ;; esac
    wait_until "$caption" "$(at_dpi "$expected")" \
        "after WM_DPICHANGED to $dpi the client area, controls or fonts are not those at $expected DPI"
done

step "WM_SYSCOLORCHANGE: the form and its labels paint in the new clBtnFace"
# pixel JSON EXPRESSION: the colour (RRGGBB) on the screen at the client point EXPRESSION.
pixel() {
    local x y
    read -r x y < <(value "$1" "str(d['client']['left'] + ($2)[0]) + ' ' + str(d['client']['top'] + ($2)[1])")
    import -window root -crop "1x1+$x+$y" +repage -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p'
}
# await_pixels COLOUR: polls until the form's empty corner and Label6's background show COLOUR.
await_pixels() {
    local json seen=
    json=$(dump "$caption")
    for _ in $(seq 100); do
        seen="$(pixel "$json" "(620, 130)") $(pixel "$json" "(label('Label6')['rect']['left'] + label('Label6')['rect']['width'] - 1, label('Label6')['rect']['top'])")"
        [ "$seen" = "$1 $1" ] && return 0
        sleep 0.1
    done
    import -window root "$artifacts/colours.png"
    fail "the form and Label6 show $seen, not $1 (see $artifacts/colours.png)"
}
face=$(value "$(driver button-face "$caption" 2E8B57)" "d['previous']") ||
    fail "the driver could not change the button face colour"
await_pixels 2E8B57
import -window root -crop "640x150+192+107" +repage "$artifacts/button-face.png"
driver button-face "$caption" "$face" >/dev/null
await_pixels "$face"

step "Kilép ends it with exit code 0"
click_on "$(dump "$caption")" "named('Kilép')"
wait "$app" || fail "Kilép did not end the program"
app=
check "$(cat "$artifacts/run.json")" "d['exitCode'] == 0" "the exit code is not 0"
