# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Shared by the tests that run a Windows program under Wine on Xvfb and read it with the test
# driver. Sourced, not run. The caller sets `artifacts` (a folder), `wine_sh` (wine.sh),
# `prefix` (the Wine prefix) and `driver_exe` (driver.exe) before calling anything here, and
# `wine_mode=console` when it needs no display.

. "$(dirname "${BASH_SOURCE[0]}")/../lib/xsession.sh"

# A prefix on a display is the test's alone (a lock of ctest): its server ends with the test,
# and with it every program of the prefix, so that the next test starts the prefix's desktop on
# its own display. A prefix without a display is shared.
cleanup_wine_session() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    app=
    if [ "${wine_mode:-run}" = run ]; then
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    fi
    cleanup_session
    [ -n "$prefix_lock" ] && kill "$prefix_lock" 2>/dev/null || true
}
trap cleanup_wine_session EXIT

# The builds of both targets share their prefixes, and their ctest runs side by side: a test on
# a display holds its prefix for its whole run (a process of its own holds the lock, so that
# no program of the test inherits it).
prefix_lock=
if [ "${wine_mode:-run}" = run ]; then
    mkdir -p "$(dirname "$prefix")"
    rm -f "$artifacts/prefix-locked"
    flock "$prefix.session" sh -c 'touch "$1"; while kill -0 "$2" 2>/dev/null; do sleep 0.2; done' \
        sh "$artifacts/prefix-locked" $$ </dev/null >/dev/null 2>&1 &
    prefix_lock=$!
    until [ -e "$artifacts/prefix-locked" ]; do sleep 0.1; done
fi

# Wine converts the command line from the locale's encoding: captions like "Próba" need UTF-8.
export LC_ALL=C.UTF-8

wine_run() { "$wine_sh" "${wine_mode:-run}" "$prefix" "$@"; }
driver() { wine_run "$driver_exe" "$@"; }

# windows_path PATH: the Wine path of a file of this machine (drive Z: is the root).
windows_path() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# start_wine_program PROGRAM CAPTION: starts it and waits for its window, 60 s at most (wine.sh
# starts it again when Wine could not start it). Each look for the window is bounded by the
# driver, in wall time, and by `timeout` should the driver itself not start; the driver's last
# look, which lists the windows it saw, is shown when the window never came.
start_wine_program() {
    local looks=$artifacts/window-wait.log started=$SECONDS
    step "starting $(basename "$1") on $DISPLAY"
    "$wine_sh" run "$prefix" "$1" >"$artifacts/program.log" 2>&1 &
    app=$!
    while kill -0 "$app" 2>/dev/null && [ $((SECONDS - started)) -lt 60 ]; do
        timeout --foreground -k 5 40 "$wine_sh" run "$prefix" "$driver_exe" wait "$2" 10 \
            >"$looks" 2>&1 && return 0
    done
    if ! kill -0 "$app" 2>/dev/null; then
        sed 's/^/    /' "$artifacts/program.log" >&2
        fail "$(basename "$1") ended before its window was shown; its output is above"
    fi
    sed 's/^/    /' "$looks" >&2
    fail "no window with the caption $2 in $((SECONDS - started)) s"
}

# dump CAPTION: the driver's JSON of the window, also kept in $artifacts/dump.json.
dump() {
    driver dump "$1" | tee "$artifacts/dump.json" || fail "the driver could not read $1"
}

# The Python that reads a dump: d is the parsed JSON; named(TEXT) the control of that text, edits
# the edit boxes from left to right, label(NAME) the program's label of that name.
read_dump_py='import json, sys
d = json.loads(sys.argv[1])
controls = d.get("controls", []) if isinstance(d, dict) else []
def named(text): return next(c for c in controls if c["text"] == text)
edits = sorted((c for c in controls if c["class"].lower() == "edit"), key=lambda c: c["rect"]["left"])
labels = {(c["rect"]["left"], c["rect"]["top"]): c for c in controls if c["class"].lower() == "static"}
def label(name):
    s = d.get("dpi", 96) / 96
    at = {"Label1": (40, 8), "Label2": (90, 12), "Label3": (152, 12), "Label4": (8, 104), "Label5": (96, 72), "Label6": (8, 72)}[name]
    return labels[(round(at[0] * s), round(at[1] * s))]
def centre(c):
    x = d["client"]["left"] + c["rect"]["left"] + c["rect"]["width"] // 2
    y = d["client"]["top"] + c["rect"]["top"] + c["rect"]["height"] // 2
    return str(x) + " " + str(y)
'

# holds JSON EXPRESSION: whether the Python EXPRESSION over the parsed JSON (as d) is true.
holds() {
    python3 -c "$read_dump_py"'
sys.exit(0 if eval(sys.argv[2]) else 1)' "$1" "$2" 2>/dev/null
}

# value JSON EXPRESSION: prints the Python EXPRESSION over the parsed JSON.
value() {
    python3 -c "$read_dump_py"'
print(eval(sys.argv[2]))' "$1" "$2"
}

# click_on JSON EXPRESSION: a click with the mouse on the centre of the control EXPRESSION.
click_on() {
    local x y
    read -r x y < <(value "$1" "centre($2)")
    click_screen "$x" "$y"
}

# check JSON EXPRESSION MESSAGE
check() {
    holds "$1" "$2" || fail "$3 (what was read: $artifacts/*.json)"
}

# wait_until CAPTION EXPRESSION MESSAGE: polls the window's dump until EXPRESSION holds (10 s).
wait_until() {
    local json
    for _ in $(seq 100); do
        json=$(driver dump "$1" 2>/dev/null || true)
        if [ -n "$json" ] && holds "$json" "$2"; then
            printf '%s\n' "$json" >"$artifacts/dump.json"
            return 0
        fi
        sleep 0.1
    done
    printf '%s\n' "$json" >"$artifacts/dump.json"
    fail "$3 (the window as read last: $artifacts/dump.json)"
}

# click_control JSON INDEX: a click with the mouse on the centre of the INDEX-th control.
click_control() {
    local x y
    read -r x y < <(python3 -c 'import json,sys; d=json.loads(sys.argv[1]); c=d["controls"][int(sys.argv[2])]["rect"]; print(d["client"]["left"]+c["left"]+c["width"]//2, d["client"]["top"]+c["top"]+c["height"]//2)' "$1" "$2")
    xdotool mousemove --sync "$x" "$y" click 1
}

# focus_x_window CAPTION: gives the program's X window the keyboard: with no window manager on
# Xvfb, the keyboard goes to the window that is given the X focus.
focus_x_window() {
    local wid
    wid=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    [ -n "$wid" ] || fail "no X window for $1"
    for _ in $(seq 50); do
        xdotool windowfocus "$wid"
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && return 0
        sleep 0.1
    done
    fail "the X window of $1 does not take the keyboard"
}

# The program's edit boxes, with `caption` set to its window's caption and `json` to a dump of it.
# focus_box INDEX: clicks the box and waits for its focus.
focus_box() {
    click_on "$json" "edits[$1]"
    wait_until "$caption" "d['focus']['index'] == edits[$1]['index']" "a click did not focus box $1"
}

# set_box INDEX TEXT: clicks the box, empties it and types TEXT.
set_box() {
    focus_box "$1"
    xdotool key End BackSpace BackSpace BackSpace
    [ -z "$2" ] || xdotool type --delay 20 "$2"
    wait_until "$caption" "edits[$1]['text'] == '$2'[:2]" "box $1 does not hold ${2:0:2}"
}
