#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# scripts/test on a stand-in project (KOCKADOBAS_TEST_STANDIN), written here, that every job runs.
#   failure: a passing test and one that fails in two of the jobs, behind a build step that
#            prints; the output names the failed tests and holds their output and the logs'
#            paths, neither the passing test's output nor the build's lines; then a line per job in
#            the list's order (passed or FAILED, its tests, its time) and the verdict, last.
#   usage:   --help and -h print the usage and start nothing; an unknown job or option, or -R
#            without its expression, is one line on standard error and exit code 2; so does
#            scripts/bench --help.
#   select:  named jobs run alone, each once, in the list's order; -R REGEX reaches each job's
#            ctest, with no job named those that run ctest; a REGEX that matches no test fails.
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

# standin ARGS...: scripts/test ARGS on the stand-in; its output (also in $dir/output.txt) is
# shown, its exit code kept in $status.
standin() {
    status=0
    KOCKADOBAS_TEST_STANDIN=$dir "$script" "$@" >"$dir/output.txt" 2>&1 || status=$?
    sed 's/^/    /' "$dir/output.txt"
}
# has PATTERN...: every pattern matches a line of the output.
has() {
    local wanted
    for wanted in "$@"; do
        grep -q -- "$wanted" "$dir/output.txt" || fail "the output has no line like '$wanted'"
    done
}
# tally: the output's last lines from the first job's line: a line per job, then the verdict.
tally() { sed -n '/^==> [a-z]* *\(passed\|FAILED\)  /,$p' "$dir/output.txt"; }
# jobs_run: the jobs whose logs the run wrote, in the list's order.
jobs_run() {
    local name
    for name in test sanitize windows fuzz web; do
        [ ! -e "$dir/$name.log" ] || echo "$name"
    done | paste -sd ' '
}

case $mode in
failure)
    project <<LIST
passing sh -c "echo PASSING-OUTPUT"
failing sh -c "echo FAILING-OUTPUT-1; echo FAILING-OUTPUT-2 >&2; case \$KOCKADOBAS_JOB in sanitize|web) exit 3 ;; esac"
LIST
    standin
    [ "$status" -eq 1 ] || fail "scripts/test exited with $status, not 1, with failing tests"
    has 'test: building' '^--- failing: Failed' '^FAILING-OUTPUT-1$' '^FAILING-OUTPUT-2$' \
        'the whole log: .*/sanitize.log$' 'the whole log: .*/web.log$'
    for unwanted in PASSING-OUTPUT BUILD-LINE 'the whole log: .*/test.log'; do
        if grep -q "$unwanted" "$dir/output.txt"; then fail "the output shows $unwanted"; fi
    done
    grep -q BUILD-LINE "$dir/test.log" || fail "the log has not the build's lines"
    # The failures first, then the tally: nothing of a failure after the first job's line.
    last_failure=$(grep -n 'FAILING-OUTPUT-2\|the whole log:' "$dir/output.txt" | tail -n 1 | cut -d: -f1)
    first_tally=$(grep -n '^==> test  *\(passed\|FAILED\)  ' "$dir/output.txt" | head -n 1 | cut -d: -f1)
    [ -n "$first_tally" ] || fail "no tally line for the job test"
    [ "$last_failure" -lt "$first_tally" ] || fail "a failed test's output comes after the tally"
    time='[0-9]+ min [0-5][0-9] s'
    expected=(
        "==> test +passed +2 tests +$time"
        "==> sanitize +FAILED +1 of 2 tests failed +$time"
        "==> windows +passed +2 tests +$time"
        "==> fuzz +passed +2 tests +$time"
        "==> web +FAILED +1 of 2 tests failed +$time"
        "==> FAILED: sanitize web \($time in all\)"
    )
    mapfile -t lines < <(tally)
    [ ${#lines[@]} -eq ${#expected[@]} ] ||
        fail "the tally has ${#lines[@]} lines, not a line per job and the verdict"
    for i in "${!expected[@]}"; do
        [[ ${lines[$i]} =~ ^${expected[$i]}$ ]] ||
            fail "tally line $((i + 1)) is '${lines[$i]}', not like '${expected[$i]}'"
    done
    ;;
usage)
    project <<LIST
passing true
LIST
    for help in --help -h 'test --help' '-R x -h'; do
        # shellcheck disable=SC2086 # the arguments, a word each
        standin $help
        [ "$status" -eq 0 ] || fail "$help exited with $status"
        has '^usage: ./scripts/test \[-R REGEX\] \[JOB...\]' '^  -R REGEX ' '^JOBS=N'
        for name in test sanitize windows fuzz web; do has "^  $name  "; done
        [ -z "$(ls "$dir"/*.log 2>/dev/null)" ] || fail "$help started a job"
    done
    # The benchmarks' script beside it: its usage, and nothing built or run.
    bench=$("$(dirname "$script")/bench" --help) || fail "scripts/bench --help failed"
    grep -q '^\./scripts/bench web \[ARGS\]' <<<"$bench" || fail "scripts/bench --help: $bench"
    while IFS='|' read -r arguments wanted; do
        # shellcheck disable=SC2086 # the arguments, a word each
        standin $arguments
        [ "$status" -eq 2 ] || fail "'$arguments' exited with $status, not 2"
        [ "$(wc -l <"$dir/output.txt")" -eq 1 ] || fail "'$arguments' printed more than one line"
        has "^error: $wanted"
        [ -z "$(ls "$dir"/*.log 2>/dev/null)" ] || fail "'$arguments' started a job"
    done <<CASES
tests|unknown job 'tests' (the jobs: test sanitize windows fuzz web)
test wine|unknown job 'wine'
-x|unknown option '-x'
--jobs 3|unknown option '--jobs'
web -R|-R takes a regular expression
-R|-R takes a regular expression
CASES
    ;;
select)
    # Each test leaves a file named after its job and itself.
    project <<LIST
alpha_one sh -c "touch ran/\$KOCKADOBAS_JOB-alpha_one"
alpha_two sh -c "touch ran/\$KOCKADOBAS_JOB-alpha_two"
beta sh -c "touch ran/\$KOCKADOBAS_JOB-beta"
LIST
    echo 'file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/ran)' >>"$dir/CMakeLists.txt"
    while IFS='|' read -r arguments jobs tests; do
        rm -f "$dir"/*.log "$dir"/build/*/ran/*
        # shellcheck disable=SC2086 # the arguments, a word each
        standin $arguments
        [ "$status" -eq 0 ] || fail "'$arguments' exited with $status"
        [ "$(jobs_run)" = "$jobs" ] || fail "'$arguments' ran the jobs '$(jobs_run)', not '$jobs'"
        for name in $jobs; do
            ran=$(ls "$dir/build/$name/ran" | sort | paste -sd ' ')
            want=$(for test in $tests; do echo "$name-$test"; done | sort | paste -sd ' ')
            [ "$ran" = "$want" ] || fail "'$arguments' ran '$ran' in $name, not '$want'"
            has "^==> $name  *passed  *$(echo $tests | wc -w) tests\? "
        done
        [ "$(tally | wc -l)" -eq $(($(echo $jobs | wc -w) + 1)) ] ||
            fail "'$arguments': not a line per job and the verdict"
        tally | tail -n 1 | grep -q "^==> all tests passed: $jobs (" ||
            fail "'$arguments': the verdict is not the last line"
    done <<CASES
fuzz|fuzz|alpha_one alpha_two beta
web test|test web|alpha_one alpha_two beta
sanitize sanitize|sanitize|alpha_one alpha_two beta
-R ^alpha|test sanitize windows web|alpha_one alpha_two
fuzz -R _two$|fuzz|alpha_two
windows -R beta|windows|beta
CASES
    standin test -R nothing-matches
    [ "$status" -eq 1 ] || fail "a -R that matches no test exited with $status, not 1"
    tally | tail -n 1 | grep -q '^==> FAILED: no test of test matches nothing-matches$' ||
        fail "the verdict does not say that no test matches"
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
    env "$marker" KOCKADOBAS_TEST_STANDIN="$dir" "$script" test >"$dir/output.txt" 2>&1 &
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
        grep -q 'test: FAILED' "$dir/output.txt" || fail "scripts/test did not say the job failed"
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
