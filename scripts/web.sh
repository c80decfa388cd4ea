#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The browser build (WebAssembly, Debian's emscripten) in build/web.
#   scripts/web.sh build   installs what is missing ([web]), builds the site into build/web/site
#   scripts/web.sh serve   builds, then serves it on http://127.0.0.1:8000/
#   scripts/web.sh test [-R REGEX]
#                          installs what the tests need too ([web-test]), builds with the tests,
#                          runs them (Node; Chromium, WebKitGTK, Firefox), or those whose names
#                          match REGEX; then the same on a build with emscripten's run-time
#                          checks, build/web-assertions
set -euo pipefail
. "$(dirname "$0")/lib.sh"

dir=$ROOT/build/web
selection=()
web_build() { # DIR CMAKE_ARGS...
    local tree=$1
    shift
    ensure_packages web
    mkdir -p "$ROOT/build"
    configure "$tree" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DKOCKADOBAS_WERROR=ON "$@"
    build "$tree"
}

case ${1:-} in
build)
    web_build "$dir" -DBUILD_TESTING=OFF
    say "the site: $dir/site"
    ;;
serve)
    web_build "$dir" -DBUILD_TESTING=OFF
    exec python3 "$ROOT/platform/web/serve.py" "$dir/site" "${2:-8000}"
    ;;
test)
    shift
    tests_regex "$@"
    ensure_packages web-test
    # A console message of the checks fails the site's tests, as every console message does.
    status=0
    for checks in OFF ON; do
        tree=$dir
        [ "$checks" = OFF ] || tree=$dir-assertions
        web_build "$tree" -DBUILD_TESTING=ON -DKOCKADOBAS_WEB_ASSERTIONS="$checks"
        run_ctest "$tree" 600 "${selection[@]}" || status=1
    done
    exit "$status"
    ;;
*)
    echo "usage: $0 build | serve [PORT] | test [-R REGEX]" >&2
    exit 2
    ;;
esac
