#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The real kockadobas.exe under Wine on Xvfb, typed into and clicked with xdotool and read with
# the test driver as Windows tools read a window. At 96 DPI all of it: place and size, fonts,
# focus, a roll, the third character, a click back on a box right after Tab, the hint, the
# sentence following the typing, the context menu's Undo, the error box, Kilép (the keys, and Tab and the arrow keys
# from every control: behaviours.sh). At another DPI the place and the sizes.
# At 96 DPI it saves the window after the roll as screenshot.png among its artifacts.
# usage: e2e.sh WINE_SH PREFIX DPI DRIVER_EXE PROGRAM_EXE ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 dpi=$3 driver_exe=$4 program=$5 artifacts=$6
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

caption=Kockadobás
s() { echo $((($1 * dpi + 48) / 96)); }

start_xvfb 2560x1440x24
if [ "$dpi" = 96 ]; then "$wine_sh" prefix "$prefix"; else "$wine_sh" prefix "$prefix" "$dpi"; fi
start_wine_program "$program" "$caption"
focus_x_window "$caption"
wait_until "$caption" "d['focus'] is not None and label('Label4')['text'].strip() != ''" \
    "the sentence did not replace the blanks of Label4"
json=$(dump "$caption")

step "at $dpi DPI: outer frame at 192,107, client $(s 631)x$(s 139), no caption buttons, fixed"
check "$json" "d['dpi'] == $dpi" "the window's DPI is not $dpi"
check "$json" "(d['window']['left'], d['window']['top']) == (192, 107)" "frame not at 192,107"
check "$json" "(d['client']['width'], d['client']['height']) == ($(s 631), $(s 139))" \
    "client area not $(s 631)x$(s 139)"
# WS_CAPTION, WS_BORDER; no WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX
check "$json" "d['style'] & 0xC00000 == 0xC00000 and d['style'] & 0xF0000 | d['style'] & 0x80000 == 0" \
    "the frame is not a fixed one with a caption and no buttons"

step "the system's controls where the layout puts them, in the stored fonts"
check "$json" "sorted(c['class'].lower() for c in controls) == ['button'] * 2 + ['edit'] * 4 + ['static'] * 6" \
    "not two BUTTONs, four EDITs and six STATICs"
check "$json" "[tuple(e['rect'].values()) for e in edits] == [($(s 8), $(s 8), $(s 25), $(s 27)), ($(s 56), $(s 8), $(s 25), $(s 27)), ($(s 104), $(s 8), $(s 25), $(s 27)), ($(s 168), $(s 8), $(s 25), $(s 27))]" \
    "the edit boxes are not at their places"
check "$json" "[e['text'] for e in edits] == ['1', '6', '0', '0']" "the boxes do not hold 1, 6, 0, 0"
check "$json" "all(tuple(named(t)['rect'].values()) == r for t, r in [('Dobj!', ($(s 8), $(s 40), $(s 75), $(s 25))), ('Kilép', ($(s 88), $(s 40), $(s 75), $(s 25)))])" \
    "the buttons are not at their places"
check "$json" "[label(n)['text'] for n in ('Label1', 'Label2', 'Label3', 'Label5', 'Label6')] == ['D', '+   ', '+   ', 'még nincs', 'Eredmény:']" \
    "the labels' captions"
check "$json" "all(c['font']['charset'] == 238 and c['font']['face'] in ('Impact', 'Roboto Condensed') for c in controls)" \
    "a control's font is not Impact or Roboto Condensed with EASTEUROPE_CHARSET"
check "$json" "sorted((c['font']['height'], c['font']['weight']) for c in controls) == sorted([(-$(s 24), 700)] + [(-$(s 15), 700)] * 9 + [(-$(s 19), 400)] * 2)" \
    "font heights or weights are not the stored ones"
# Labels sized to their captions, single line, no prefix; the later edits over the blank tails.
check "$json" "all(c['style'] & 0x1F == 0xC and c['style'] & 0x80 for c in controls if c['class'].lower() == 'static')" \
    "a label is not SS_LEFTNOWORDWRAP | SS_NOPREFIX"
check "$json" "label('Label4')['rect']['width'] > $(s 400) and label('Label1')['rect']['height'] > label('Label2')['rect']['height']" \
    "the labels keep their stored sizes instead of their captions'"
check "$json" "label('Label2')['rect']['left'] + label('Label2')['rect']['width'] > edits[2]['rect']['left'] and label('Label3')['rect']['left'] + label('Label3')['rect']['width'] > edits[3]['rect']['left']" \
    "Label2 and Label3 do not reach under Edit3 and Edit4"
# The z-order is the reading order (see the MSAA step); a later control is still what the mouse
# reaches (and what is seen) where it lies over an earlier one.
for box in 2 3; do
    read -r x y < <(value "$json" "str(edits[$box]['rect']['left'] + 2) + ' ' + str(edits[$box]['rect']['top'] + edits[$box]['rect']['height'] // 2)")
    check "$(driver at "$caption" "$x" "$y")" "d['index'] == $(value "$json" "edits[$box]['index']")" \
        "Edit$((box + 1)) does not lie over the tail of the label before it"
done
check "$json" "all(c['style'] & 0x4000000 for c in controls)" "a control without WS_CLIPSIBLINGS"

step "focus on Dobj!; only the buttons are tab stops; no default button"
check "$json" "d['active'] and d['focus']['text'] == 'Dobj!'" "the focus is not on Dobj!"
check "$json" "[bool(c['style'] & 0x10000) for c in edits] == [False] * 4 and all(named(t)['style'] & 0x10000 for t in ('Dobj!', 'Kilép'))" \
    "tab stops are not the two buttons"
check "$json" "all(named(t)['style'] & 0xF == 0 for t in ('Dobj!', 'Kilép'))" \
    "a button is not a plain BS_PUSHBUTTON"

import -window root -crop "$(s 640)x$(s 150)+192+107" +repage "$artifacts/start.png"

if [ "$dpi" != 96 ]; then
    step "Kilép ends it with exit code 0"
    click_on "$json" "named('Kilép')"
    expect_exit_code_zero
    exit 0
fi

result() { value "$(driver dump "$caption")" "label('Label5')['text']"; }

# settle: Tab, and the wait for the focus on Dobj!: the window has handled every key before it.
settle() {
    xdotool key Tab
    wait_until "$caption" "d['focus']['text'] == 'Dobj!'" "Tab did not move to Dobj!"
}

# settle_posted INDEX: the same for the characters the driver posted to the INDEX-th box.
settle_posted() {
    driver key "$caption" "#$(value "$json" "edits[$1]['index']")" 9
    wait_until "$caption" "d['focus']['text'] == 'Dobj!'" "Tab did not move to Dobj!"
}

# screenshot FILE WxH+X+Y: that part of the screen once it is the same twice in a row.
screenshot() {
    local last=
    for _ in $(seq 50); do
        import -window root -crop "$2" +repage "$1"
        sum=$(identify -format '%#' "$1")
        [ "$sum" = "$last" ] && return 0
        last=$sum
        sleep 0.1
    done
    fail "the window did not settle for a screenshot"
}

step "the third character is refused; the sentence follows the typing within a tick"
before=$(result)
set_box 0 345
wait_until "$caption" "label('Label4')['text'].startswith('34-szer dobsz 6 oldalú')" \
    "the sentence did not follow the typing"
settle
check "$(dump "$caption")" "edits[0]['text'] == '34' and label('Label5')['text'] == '$before'" \
    "a third character went into a full box, or typing changed the result"
focus_box 0
driver type "$caption" "#$(value "$json" "edits[0]['index']")" 7
settle_posted 0
check "$(dump "$caption")" "edits[0]['text'] == '34'" "a third character went into a full box"

step "a character beyond the Basic Multilingual Plane goes in whole or not at all"
set_box 1 ""
driver type "$caption" "#$(value "$json" "edits[1]['index']")" "🎲🎲🎲"
settle_posted 1
check "$(dump "$caption")" "edits[1]['text'] == '🎲'" "one die, two UTF-16 units, did not go into Edit2 whole"
set_box 1 "a"
driver type "$caption" "#$(value "$json" "edits[1]['index']")" "🎲"
settle_posted 1
check "$(dump "$caption")" "edits[1]['text'] == 'a'" "half of a die went into Edit2 after a letter"

step "a pasted character, as a person sees it, that does not fit is left out whole"
# (box's text before, pasted, kept): a flag, an emoji with its skin tone, e and a combining acute
for row in "|🇭🇺|" "|👍🏽|" $'9|e\u0301|9' "1|🇭🇺|1"; do
    IFS='|' read -r before pasted kept <<<"$row"
    set_box 1 "$before"
    printf '%s' "$pasted" | iconv -f UTF-8 -t UTF-16LE >"$artifacts/paste.txt"
    driver paste "$caption" "#$(value "$json" "edits[1]['index']")" \
        "Z:$(realpath "$artifacts/paste.txt" | tr / '\\')"
    wait_until "$caption" "edits[1]['text'] == '$kept'" "pasting $pasted after '$before' did not leave '$kept'"
done

step "the context menu's Undo takes back the typing by the box's history, which Ctrl+Y redoes"
set_box 1 ""
xdotool type --delay 20 5
wait_until "$caption" "edits[1]['text'] == '5'" "box 1 does not hold 5"
windows() { xdotool search --onlyvisible --class kockadobas | wc -l; }
before=$(windows)
read -r x y < <(value "$json" "centre(edits[1])")
xdotool mousemove --sync "$x" "$y" click 3
for _ in $(seq 100); do
    [ "$(windows)" -gt "$before" ] && break
    sleep 0.1
done
[ "$(windows)" -gt "$before" ] || fail "a right click on box 1 opened no context menu"
screenshot "$artifacts/context-menu.png" "$(s 300)x$(s 300)+192+107"
xdotool key u
wait_until "$caption" "edits[1]['text'] == ''" "the context menu's Undo did not take back the 5"
xdotool key ctrl+y
wait_until "$caption" "edits[1]['text'] == '5'" \
    "Ctrl+Y did not redo the 5: the menu's Undo was not the box's history"

step "3 D 1 + 2 + 5 gives 14"
set_box 0 3
set_box 1 1
set_box 2 2
set_box 3 5
click_on "$json" "named('Dobj!')"
wait_until "$caption" "label('Label5')['text'] == '14'" "3 D 1 + 2 + 5 did not give 14"
check "$(dump "$caption")" "label('Label4')['text'] == '3-szer dobsz 1 oldalú kockával, közben mindig hozzáadsz 2-t, a legvégén pedig 5-t!' and d['focus']['text'] == 'Dobj!'" \
    "the sentence after the roll, or the focus"
screenshot "$artifacts/screenshot.png" "$(s 640)x$(s 150)+192+107"

step "a click on a box right after a click on it and Tab (a double click to Windows) focuses it"
click_on "$json" "edits[0]"
xdotool key Tab click 1
wait_until "$caption" "d['focus']['index'] == edits[0]['index']" \
    "a click on box 0 right after a click on it and Tab did not focus it"

step "with Ctrl or Shift held, the arrow keys still walk the tab stops from a button"
# The plain keys are rows of the shared table of behaviours; these are Windows' own dialog keys.
# focus_control NAME: a click on a box; on a button, a press with the mouse that is let go
# beside it, so that the button takes the focus without a click.
focus_control() {
    local x y
    case $1 in
    Edit?) focus_box $((${1#Edit} - 1)) ;;
    *)
        read -r x y < <(value "$json" "centre(named('$1'))")
        xdotool mousemove "$x" "$y" mousedown 1
        read -r x y < <(value "$json" "str(d['client']['left'] + $(s 620)) + ' ' + str(d['client']['top'] + $(s 130))")
        xdotool mousemove "$x" "$y" mouseup 1
        wait_until "$caption" "d['focus']['text'] == '$1'" "pressing $1 did not focus it"
        ;;
    esac
}
# focused NAME: the dump's expression for NAME having the focus.
focused() {
    case $1 in
    Edit?) echo "d['focus']['index'] == edits[$((${1#Edit} - 1))]['index']" ;;
    *) echo "d['focus']['text'] == '$1'" ;;
    esac
}
while read -r start key expected; do
    focus_control "$start"
    xdotool key "$key"
    wait_until "$caption" "$(focused "$expected")" "$key from $start did not move the focus to $expected"
done <<'TABLE'
Edit1 Tab Dobj!
Edit1 shift+Tab Kilép
Edit2 Tab Dobj!
Edit2 shift+Tab Kilép
Edit3 Tab Dobj!
Edit3 shift+Tab Kilép
Edit4 Tab Kilép
Edit4 shift+Tab Dobj!
Dobj! Tab Kilép
Dobj! shift+Tab Kilép
Kilép Tab Dobj!
Kilép shift+Tab Dobj!
Dobj! Right Kilép
Dobj! Down Kilép
Dobj! Left Kilép
Dobj! Up Kilép
Kilép Left Dobj!
Kilép Up Dobj!
Kilép Right Dobj!
Kilép Down Dobj!
Dobj! ctrl+Left Kilép
Kilép ctrl+Right Dobj!
Kilép shift+Down Dobj!
Edit1 Left Edit1
Edit1 ctrl+Left Edit1
Edit4 Right Edit4
TABLE
check "$(dump "$caption")" "label('Label5')['text'] == '14'" "moving the focus pressed a button"

step "the hint 2 on Edit1 alone, after 500 ms for 2.5 s"
json=$(dump "$caption")
check "$json" "len(d['tooltips']) == 1 and d['tooltips'][0]['tools'] == 1 and (d['tooltips'][0]['initial'], d['tooltips'][0]['autopop']) == (500, 2500)" \
    "not one tooltip with one tool, 500 ms and 2.5 s"
read -r x y < <(value "$json" "centre(edits[0])")
xdotool mousemove "$x" "$y"
wait_until "$caption" "d['tooltips'][0]['visible'] and d['tooltips'][0]['text'] == '2'" \
    "no hint 2 over Edit1"
import -window root -crop "$(s 640)x$(s 200)+192+107" +repage "$artifacts/hint.png"

step "the accessible names and descriptions of the boxes"
driver accessible "$caption" >"$artifacts/accessible.json"
accessible=$(cat "$artifacts/accessible.json")
if holds "$accessible" "all(a['name'] is not None for a in d if a['class'].lower() == 'edit')"; then
    check "$accessible" "sorted((a['name'], a['description']) for a in d if a['class'].lower() == 'edit') == sorted([('Dobások száma', 'N'), ('A kocka oldalainak száma', 'M'), ('Minden dobáshoz hozzáadott érték', 'K'), ('A legvégén hozzáadott érték', 'L')])" \
        "the boxes' accessible names or descriptions"
else
    echo "note: Wine gives the edit boxes no accessible object to read (see $artifacts/accessible.json)"
fi

step "the window's children in reading order, as MSAA lists them: rows top to bottom, each left to right"
driver msaa "$caption" >"$artifacts/msaa.json" || fail "the driver could not read the MSAA children"
msaa=$(cat "$artifacts/msaa.json")
echo "MSAA children: $(python3 -c 'import json, sys; print([(c.get("class"), c.get("text")) for c in json.load(open(sys.argv[1]))])' "$artifacts/msaa.json")"
check "$msaa" "[(c.get('class', '').lower(), c.get('text') if c.get('class', '').lower() != 'edit' else '') for c in d][:10] == [('edit', ''), ('static', 'D'), ('edit', ''), ('static', '+   '), ('edit', ''), ('static', '+   '), ('edit', ''), ('button', 'Dobj!'), ('button', 'Kilép'), ('static', 'Eredmény:')] and [c.get('class', '').lower() for c in d][10:] == ['static', 'static'] and 'dobsz' in d[11].get('text', '')" \
    "the MSAA children are not in reading order"

step "an error box: text, caption, stop icon, one OK, the form disabled, the result kept"
set_box 0 a
click_on "$json" "named('Dobj!')"
wait_until "$caption" "d['messageBox'] is not None" "no message box after a bad setting"
json=$(dump "$caption")
check "$json" "d['messageBox']['text'] == \"'a' is not a valid integer value.\" and d['messageBox']['caption'] == 'kockadobas'" \
    "the message box's text or caption"
check "$json" "d['messageBox']['icon'] and d['messageBox']['buttons'] == ['OK']" \
    "the message box has no stop icon or not one OK button"
check "$json" "not d['enabled'] and label('Label5')['text'] == '14'" \
    "the form is enabled beneath the box, or the result changed"
import -window root "$artifacts/message-box.png"
xdotool key Return
wait_until "$caption" "d['messageBox'] is None and d['enabled'] and d['focus']['text'] == 'Dobj!'" \
    "the box did not close, or the form did not get its focus back"
check "$(dump "$caption")" "label('Label5')['text'] == '14'" "the result changed after the error"

step "memory that Windows counts for the process"
value "$(dump "$caption")" "d['memory']" | tee "$artifacts/memory.txt"

step "Kilép ends it with exit code 0"
click_on "$json" "named('Kilép')"
expect_exit_code_zero
