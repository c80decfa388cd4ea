#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Without a display the program says so in one line on standard error and exits with code 1:
# no display at all, a dead one, and a platform Qt does not know.
# usage: no_display.sh PROGRAM ARTIFACT_DIR
set -euo pipefail
program=$1
artifacts=$2
mkdir -p "$artifacts"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dead=
for number in $(seq 4000 4100); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] || { dead=":$number"; break; }
done
[ -n "$dead" ] || fail "no unused display number"

cases=(
    "no display|env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
    "dead display $dead|env -u WAYLAND_DISPLAY DISPLAY=$dead QT_QPA_PLATFORM=xcb"
    "unknown platform|env QT_QPA_PLATFORM=no-such-platform"
)
for entry in "${cases[@]}"; do
    name=${entry%%|*}
    read -ra environment <<<"${entry#*|}"
    echo "--- $name"
    code=0
    (cd "$artifacts" && ulimit -c 0 && "${environment[@]}" XDG_RUNTIME_DIR="$artifacts" \
        "$program" >"$artifacts/stdout" 2>"$artifacts/stderr") || code=$?
    cat "$artifacts/stderr"
    [ "$code" -eq 1 ] || fail "$name: exit code $code, expected 1"
    [ "$(wc -l <"$artifacts/stderr")" -eq 1 ] || fail "$name: not one line on standard error"
    grep -q '^kockadobas: no display could be opened (' "$artifacts/stderr" ||
        fail "$name: the line does not say that no display could be opened"
    [ ! -s "$artifacts/stdout" ] || fail "$name: wrote to standard output"
done
echo PASS
