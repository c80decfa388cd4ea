#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# scripts/test on a stand-in project of one job (KOCKADOBAS_TEST_STANDIN), written here.
#   failure: a passing and a failing test behind a build step that prints; the output names the
#            failed test and holds its output and the log's path, and neither the passing test's
#            output nor the build's lines.
#   cancel-TERM, cancel-INT: a test that holds Xvfb, a process that left its group (setsid), one
#            under `timeout` and a Wine server; once all run, the signal to scripts/test ends
#            every process of the run (found by a variable of this test in their environment).
#   job-killed: the same test, its job's process group killed from outside: scripts/test says
#            the job failed, exits non-zero and leaves nothing of the run either.
#   sleeper: that test's body (run by the stand-in's ctest).
# usage: runner.sh SCRIPTS_TEST MODE DIR
set -euo pipefail
runner=$(realpath "$0")
script=$1 mode=$2 dir=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# project TEST_COMMAND...: the stand-in project in $dir: a build step that prints BUILD-LINE, and
# the tests given as "NAME COMMAND" lines on standard input.
project() {
    rm -rf "$dir"
    mkdir -p "$dir"
    {
        echo 'cmake_minimum_required(VERSION 3.16)'
        echo 'project(standin NONE)'
        echo 'enable_testing()'
        echo 'add_custom_target(step ALL COMMAND echo BUILD-LINE)'
        while read -r name command; do
            echo "add_test(NAME $name COMMAND $command)"
        done
    } >"$dir/CMakeLists.txt"
}

# processes MARKER: the PIDs of processes whose environment holds MARKER (a NAME=VALUE).
processes() { grep -lzx "$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true; }

case $mode in
failure)
    project <<LIST
passing sh -c "echo PASSING-OUTPUT"
failing sh -c "echo FAILING-OUTPUT-1; echo FAILING-OUTPUT-2 >&2; exit 3"
LIST
    status=0
    KOCKADOBAS_TEST_STANDIN=$dir "$script" >"$dir/output.txt" 2>&1 || status=$?
    cat "$dir/output.txt"
    [ "$status" -ne 0 ] || fail "scripts/test passed with a failing test"
    for wanted in 'standin: building' '^--- failing: Failed' '^FAILING-OUTPUT-1$' \
        '^FAILING-OUTPUT-2$' 'the whole log: .*/standin.log$'; do
        grep -q -- "$wanted" "$dir/output.txt" || fail "the output has no line like '$wanted'"
    done
    for unwanted in PASSING-OUTPUT BUILD-LINE; do
        if grep -q "$unwanted" "$dir/output.txt"; then fail "the output shows $unwanted"; fi
    done
    grep -q BUILD-LINE "$dir/standin.log" || fail "the log has not the build's lines"
    ;;
cancel-TERM | cancel-INT | job-killed)
    signal=${mode#cancel-}
    project <<LIST
sleeper bash $runner $script sleeper $dir
LIST
    marker=KOCKADOBAS_CANCEL_PROBE=$$-$(date +%s%N)
    # In a process group of its own, as a command run from a terminal: without job control a
    # background command would start with INT ignored.
    set -m
    env "$marker" KOCKADOBAS_TEST_STANDIN="$dir" "$script" >"$dir/output.txt" 2>&1 &
    run=$!
    set +m
    for _ in $(seq 600); do
        [ -e "$dir/sleeper/ready" ] && break
        kill -0 "$run" 2>/dev/null || { cat "$dir/output.txt"; fail "scripts/test ended first"; }
        sleep 0.1
    done
    [ -e "$dir/sleeper/ready" ] || fail "the sleeping test did not start its processes"
    echo "running before the $mode: $(processes "$marker" | xargs -r ps -o comm= -p | sort | tr '\n' ' ')"
    # TERM as `kill` sends it, INT as a terminal's Ctrl+C does: to the foreground group.
    case $signal in
    INT) kill -INT -- "-$run" ;;
    TERM) kill -TERM "$run" ;;
    *) kill -TERM -- "-$(cat "$dir/sleeper/group")" ;;
    esac
    for _ in $(seq 300); do
        [ -z "$(processes "$marker")" ] && break
        sleep 0.1
    done
    status=0
    wait "$run" || status=$?
    cat "$dir/output.txt"
    left=$(processes "$marker")
    if [ -n "$left" ]; then
        ps -o pid,pgid,sid,args -p "$(echo $left | tr ' ' ,)" >&2 || true
        kill -KILL $left 2>/dev/null || true
        fail "processes of the run are left after $signal"
    fi
    [ "$status" -ne 0 ] || fail "scripts/test exited with 0 after $signal"
    if [ "$mode" = job-killed ]; then
        grep -q 'standin: FAILED' "$dir/output.txt" || fail "scripts/test did not say the job failed"
    fi
    ;;
sleeper)
    # The stand-in's test: processes of the kinds a real job starts, then it waits to be ended.
    artifacts=$dir/sleeper
    mkdir -p "$artifacts"
    . "$(dirname "$runner")/../lib/xsession.sh"
    start_xvfb
    setsid sleep 1000 &
    timeout 1000 sleep 1000 &
    if command -v wineserver >/dev/null; then
        mkdir -p "$dir/wine/prefix"
        WINEPREFIX=$dir/wine/prefix wineserver -p
    fi
    ps -o pgid= -p $$ | tr -d ' ' >"$artifacts/group"
    touch "$artifacts/ready"
    sleep 1000
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo PASS
