# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: installs what is missing and builds.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*"; }

# packages SECTION...: the packages that scripts/debian-packages lists under those sections.
packages() {
    local line section=
    while read -r line; do
        line=${line%%#*}
        line=${line//[[:space:]]/}
        case $line in
        '') ;;
        \[*\]) section=${line:1:-1} ;;
        *) [[ " $* " == *" $section "* ]] && echo "$line" ;;
        esac
    done <"$ROOT/scripts/debian-packages"
}

# ensure_packages SECTION...: installs the packages of those sections that are not installed yet.
ensure_packages() {
    local wanted=() missing=() pkg
    mapfile -t wanted < <(packages "$@")
    [ ${#wanted[@]} -gt 0 ] || {
        echo "error: scripts/debian-packages lists nothing under: $*" >&2
        return 1
    }
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "all ${#wanted[@]} Debian packages ($*) are installed"
        return 0
    fi
    say "installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Waits for the dpkg lock when another apt-get holds it.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600
        -o Acquire::Retries=3)
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# parallel_level: how many tests each ctest runs at once: JOBS, else CTEST_PARALLEL_LEVEL, else
# one per core.
parallel_level() {
    local level=${JOBS:-${CTEST_PARALLEL_LEVEL:-$(nproc)}}
    case $level in
    '' | *[!0-9]* | 0)
        echo "error: JOBS and CTEST_PARALLEL_LEVEL take a whole number above 0, not '$level'" >&2
        return 1
        ;;
    esac
    echo "$level"
}

# configure DIR [CMAKE_ARGS...]: configures quietly; the log is shown when it fails. The source
# is the project's, or source_dir when set.
configure() {
    local dir=$1
    shift
    say "configuring $dir"
    cmake -S "${source_dir:-$ROOT}" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
        cat "$dir.configure.log"
        return 1
    }
}

# build DIR [TARGET...]: as many compilers at once as ninja chooses, or JOBS when set.
build() {
    local dir=$1
    shift
    say "building $dir${1:+ ($*)}"
    cmake --build "$dir" --parallel ${JOBS:+"$JOBS"} ${1:+--target "$@"}
}

# run_ctest DIR TIMEOUT [CTEST_ARGS...]: the tree's tests, parallel_level at a time, each failed
# test's output shown, TIMEOUT seconds for a test that sets none.
run_ctest() {
    local dir=$1 timeout=$2
    shift 2
    say "running the tests of $dir"
    ctest --test-dir "$dir" --output-on-failure --timeout "$timeout" -j "$(parallel_level)" "$@"
}

# configure_and_build DIR [CMAKE_ARGS...]
configure_and_build() {
    configure "$@"
    build "$1"
}

# tests_regex ARGS...: sets selection to the ctest arguments of a script's `-R REGEX`, the only
# argument its test command takes; an error (exit code 2) for anything else.
tests_regex() {
    selection=()
    case $# in
    0) ;;
    2) [ "$1" = -R ] && [ -n "$2" ] && selection=(-R "$2") ;;
    esac
    if [ $# -gt 0 ] && [ ${#selection[@]} -eq 0 ]; then
        echo "error: the tests take one selection, -R REGEX, not: $*" >&2
        exit 2
    fi
}

# ctest_failures LOG: each failed test of a ctest run with --output-on-failure, from its log: a
# line "--- NAME: RESULT" and its output (for a test that did not run, what ctest said before
# it). Skipped and disabled tests are not failures. Prints nothing when none failed.
ctest_failures() {
    awk '
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
            failed = $0 ~ /\*\*\*/ && $0 !~ /\*\*\*(Skipped|Not Run \(Disabled\))/
            if (failed) {
                name = $0
                sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name)
                sub(/ .*/, "", name)
                result = $0
                sub(/^[^*]*\*\*\*/, "", result)
                gsub(/  +/, " ", result)
                print "--- " name ": " result
                if ($0 ~ /Not Run/) printf "%s", pending
            }
            pending = ""
            next
        }
        /^ *Start +[0-9]+: / { failed = 0; pending = ""; next }
        /^[0-9]+% tests passed/ { exit }
        failed { print; next }
        { pending = pending $0 "\n" }
    ' "$1"
}
