# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Shared by the tests that run the real program under Xvfb and drive it with xdotool.
# Sourced, not run. The caller sets `artifacts` (a folder) before calling anything here.

# Window names are matched with non-ASCII patterns ("^Kockadobás$"): xdotool reads them in the
# locale's encoding, so the tests run in a UTF-8 locale whatever the caller's is.
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "--- $*"; }

xvfb=
app=
wm=
cleanup_session() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup_session EXIT

# start_xvfb [SCREEN]: a display of our own; Xvfb picks a free number and writes it to fd 3.
# -noreset: a server resets when its last client leaves, and a client that connects meanwhile
# (a window manager starting while a poll's xprop disconnects) is dropped.
start_xvfb() {
    local screen=${1:-1024x768x24} display=
    # Emptied here, not by Xvfb's redirection, which may come after the first read below: a
    # number left by an earlier run must never be taken for this display.
    : >"$artifacts/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$artifacts/display" \
        >"$artifacts/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        display=$(cat "$artifacts/display" 2>/dev/null || true)
        [ -n "$display" ] && break
        sleep 0.1
    done
    [ -n "$display" ] || fail "Xvfb did not start"
    export DISPLAY=":$display"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
}

# start_window_manager: openbox on the display, which honours window manager hints; waits until
# it has taken the screen (it sets _NET_SUPPORTING_WM_CHECK on the root window). On a new machine
# its first start also builds fontconfig's cache, which can take seconds: it is given 30. One
# that ends before it has taken the screen is started again, twice at most, with its log shown.
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed"
    local attempt
    for attempt in 1 2 3; do
        openbox --config-file /dev/null >"$artifacts/openbox.log" 2>&1 &
        wm=$!
        for _ in $(seq 600); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$wm" 2>/dev/null && break
        echo "openbox ended before it took the screen (attempt $attempt); its log:" >&2
        sed 's/^/    /' "$artifacts/openbox.log" >&2
    done
    sed 's/^/    /' "$artifacts/openbox.log" >&2
    fail "openbox did not start"
}

# start_program PROGRAM: starts it and waits for its window; sets wid, left, top, width, height.
start_program() {
    step "starting $1 on $DISPLAY"
    "$1" >"$artifacts/program.log" 2>&1 &
    app=$!
    # Polled while the program runs: a search can fail by itself while another window goes (a
    # program of an earlier step that the X server is still taking down), so it is tried again.
    local end=$((SECONDS + 20))
    wid=
    while [ -z "$wid" ]; do
        kill -0 "$app" 2>/dev/null || fail "the program ended before its window came"
        [ "$SECONDS" -lt "$end" ] || fail "no window with the caption Kockadobás"
        wid=$(xdotool search --onlyvisible --name '^Kockadobás$' 2>/dev/null | head -n 1) || wid=
        [ -n "$wid" ] || sleep 0.05
    done
    local info
    info=$(xwininfo -id "$wid")
    geometry() { awk -F: -v key="$1" '$1 ~ key { gsub(/ /, "", $2); print $2 }' <<<"$info"; }
    left=$(geometry 'Absolute upper-left X')
    top=$(geometry 'Absolute upper-left Y')
    width=$(geometry '^ *Width')
    height=$(geometry '^ *Height')
    step "window $wid at $left,$top, client $width x $height"
    xdotool windowfocus --sync "$wid"
    await_crop first-paint "${width}x$height+0+0"
    [ "$(identify -format %k "$artifacts/first-paint.png")" -gt 1 ] ||
        fail "the window shows one colour only"
}

# click_screen X Y: moves the pointer to (X, Y) on the screen and clicks the left button. A move
# to where the pointer already is reports no motion (so no `mousemove --sync`): the pointer's
# position is read back until the server has it there.
click_screen() {
    local at=
    xdotool mousemove "$1" "$2"
    for _ in $(seq 100); do
        at=$(xdotool getmouselocation --shell | awk -F= '$1 == "X" || $1 == "Y" { printf "%s,", $2 }')
        [ "$at" = "$1,$2," ] && break
        sleep 0.02
    done
    [ "$at" = "$1,$2," ] || fail "the pointer did not reach $1,$2 (it is at $at)"
    xdotool click 1
}

# click_at X Y: clicks at (X, Y) in the program's client area.
click_at() { click_screen $((left + $1)) $((top + $2)); }

# set_box INDEX TEXT: clicks into the edit box INDEX (1 to 4, Edit1 to Edit4), empties it and
# types TEXT.
set_box() {
    local xs=(0 20 68 116 180)
    click_at "${xs[$1]}" 21
    xdotool key --clearmodifiers ctrl+a BackSpace
    [ -z "$2" ] || xdotool type --delay 20 "$2"
}

# await_error_box: waits for the error box, a window of the caption "kockadobas"; sets box.
await_error_box() {
    box=
    for _ in $(seq 50); do
        box=$(xdotool search --onlyvisible --name '^kockadobas$' 2>/dev/null | grep -vx "$wid" | head -n 1) || true
        [ -n "$box" ] && return 0
        sleep 0.1
    done
    fail "no error box"
}

# await_error_box_closed: waits until no error box is shown.
await_error_box_closed() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^kockadobas$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the error box did not close"
}

# await_input_focus WINDOW: waits until the X input focus is on WINDOW.
await_input_focus() {
    local focus=
    for _ in $(seq 50); do
        focus=$(xdotool getwindowfocus 2>/dev/null) || true
        [ "$focus" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the input focus is on ${focus:-no window}, not on $1"
}

# crop NAME WxH+X+Y: that part of the program's window, saved as $artifacts/NAME.png.
crop() { import -window "$wid" -crop "$2" +repage "$artifacts/$1.png"; }

# await_crop NAME WxH+X+Y [OTHER]: crops until the picture is the same twice in a row (the
# program has drawn it whole) and, given the name of an earlier crop, differs from that one.
await_crop() {
    local name=$1 geometry=$2 other=${3:+$artifacts/$3.png} last=$artifacts/$1.last.png
    rm -f "$last"
    for _ in $(seq 100); do
        crop "$name" "$geometry"
        if [ -f "$last" ] && cmp -s "$last" "$artifacts/$name.png" &&
            { [ -z "$other" ] || ! cmp -s "$other" "$artifacts/$name.png"; }; then
            rm -f "$last"
            return 0
        fi
        cp "$artifacts/$name.png" "$last"
        sleep 0.05
    done
    rm -f "$last"
    fail "the window's $geometry did not settle${other:+ on a picture other than $3}"
}

# same_picture NAME OTHER: two crops are the same picture.
same_picture() {
    cmp -s "$artifacts/$1.png" "$artifacts/$2.png" || fail "$1 differs from $2"
}

# differs_by_frame FOCUSED UNFOCUSED: two crops of a button differ, and only in the three
# pixels along each edge, where the focus frame is drawn: its caption and face stay the same.
differs_by_frame() {
    local focused=$artifacts/$1.png unfocused=$artifacts/$2.png inside size pixels edge
    pixels() { compare -metric AE "$@" null: 2>&1 || true; }
    [ "$(pixels "$focused" "$unfocused")" != 0 ] || fail "$1 is drawn the same as $2"
    size=$(identify -format '%wx%h' "$focused")
    inside="$((${size%x*} - 6))x$((${size#*x} - 6))+3+3"
    [ "$(pixels "$focused[$inside]" "$unfocused[$inside]")" = 0 ] ||
        fail "$1 differs from $2 inside its edges"
    for edge in "3x${size#*x}+0+0" "3x${size#*x}+$((${size%x*} - 3))+0" \
        "${size%x*}x3+0+0" "${size%x*}x3+0+$((${size#*x} - 3))"; do
        [ "$(pixels "$focused[$edge]" "$unfocused[$edge]")" != 0 ] ||
            fail "$1 shows no frame on its edge $edge"
    done
}

# expect_exit_code_zero [WHAT]: waits for the program to end, which WHAT ("Kilép" unless given)
# asked for, and checks its exit code.
expect_exit_code_zero() {
    local code=0 what=${1:-Kilép}
    for _ in $(seq 100); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && fail "$what did not end the program"
    wait "$app" || code=$?
    app=
    [ "$code" -eq 0 ] || fail "$what: exit code $code, expected 0"
}
