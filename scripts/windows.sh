#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The Windows programs: built for 32-bit and 64-bit Windows with mingw-w64, tested under Wine.
#   scripts/windows.sh setup   adds the i386 architecture that 32-bit Wine needs; run before the
#                              packages are installed
#   scripts/windows.sh build   installs what is missing ([windows]) and builds both targets
#   scripts/windows.sh [test] [-R REGEX]
#                              builds both targets and runs their tests side by side (those
#                              whose names match REGEX)
set -euo pipefail
. "$(dirname "$0")/lib.sh"

WINDOWS_TARGETS=(i686-w64-mingw32 x86_64-w64-mingw32)
selection=()

# The 32-bit Wine (wine32:i386) is a package of the i386 architecture: Debian installs it only
# once that architecture is added. Does nothing when it is there already.
ensure_i386_architecture() {
    if dpkg --print-foreign-architectures | grep -qx i386; then
        return 0
    fi
    say "adding the i386 architecture to dpkg: the 32-bit Wine (wine32:i386) needs it"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" dpkg --add-architecture i386
}

windows_build_dir() { echo "$ROOT/build/windows/$1"; }

build_windows() {
    ensure_i386_architecture
    ensure_packages windows
    mkdir -p "$ROOT/build/windows"
    local target
    for target in "${WINDOWS_TARGETS[@]}"; do
        configure_and_build "$(windows_build_dir "$target")" \
            --toolchain "$ROOT/cmake/toolchains/$target.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel \
            -DKOCKADOBAS_WERROR=ON -DBUILD_TESTING=ON \
            -DKOCKADOBAS_WINE_PREFIXES="$ROOT/build/windows/wine"
    done
}

# Both targets' tests at once, in the Wine prefixes they share, each running JOBS tests at a time
# (else CTEST_PARALLEL_LEVEL, else one per core); their reports follow in turn.
test_windows() {
    local target dir pids=() status=0
    for target in "${WINDOWS_TARGETS[@]}"; do
        dir=$(windows_build_dir "$target")
        say "running the tests of $dir under Wine"
        run_ctest "$dir" 300 "${selection[@]}" >"$dir.test.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        dir=$(windows_build_dir "${WINDOWS_TARGETS[$i]}")
        wait "${pids[$i]}" || status=1
        tail -n 3 "$dir.test.log"
    done
    if [ "$status" -ne 0 ]; then
        for target in "${WINDOWS_TARGETS[@]}"; do
            ctest_failures "$(windows_build_dir "$target").test.log"
        done
        return 1
    fi
}

command=${1:-test}
[ $# -eq 0 ] || shift
case $command in
setup) ensure_i386_architecture ;;
build) build_windows ;;
test)
    tests_regex "$@"
    build_windows
    test_windows
    ;;
*)
    echo "usage: scripts/windows.sh [setup | build | test [-R REGEX]]" >&2
    exit 2
    ;;
esac
