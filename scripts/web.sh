#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The browser build (WebAssembly, Debian's emscripten) in build/web.
#   scripts/web.sh build   installs what is missing ([web]), builds the site into build/web/site
#   scripts/web.sh serve   builds, then serves it on http://127.0.0.1:8000/
#   scripts/web.sh test    builds with the tests, runs them (Node; Chromium, WebKitGTK, Firefox)
set -euo pipefail
. "$(dirname "$0")/lib.sh"

dir=$ROOT/build/web
web_build() { # CMAKE_ARGS...
    ensure_packages web
    mkdir -p "$ROOT/build"
    configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchains/Emscripten.cmake" \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DKOCKADOBAS_WERROR=ON "$@"
    build "$dir"
}

case ${1:-} in
build)
    web_build -DBUILD_TESTING=OFF
    say "the site: $dir/site"
    ;;
serve)
    web_build -DBUILD_TESTING=OFF
    exec python3 "$ROOT/platform/web/serve.py" "$dir/site" "${2:-8000}"
    ;;
test)
    ensure_packages test
    web_build -DBUILD_TESTING=ON
    say "running the tests of $dir"
    ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$(parallel_level)"
    ;;
*)
    echo "usage: $0 build | serve [PORT] | test" >&2
    exit 2
    ;;
esac
