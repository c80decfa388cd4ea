#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The package's build asks for none of the tests' tools: configured as the package commands of
# docs/DEVELOPING.md and ./scripts/release do, with BUILD_TESTING off, the project looks up neither GoogleTest nor Qt Test nor
# any program that only the tests run.
# usage: no-test-tools.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

source=$1
build=$2
rm -rf "$build"
cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >"$build.log" 2>&1 || {
    cat "$build.log"
    echo "FAIL: the configuration without tests failed" >&2
    exit 1
}
# What find_package and find_program leave in the cache.
packages='GTest_DIR|GTEST_[A-Z_]+|GMOCK_[A-Z_]+|Qt6Test_DIR|benchmark_DIR'
programs='DESKTOP_FILE_VALIDATE|APPSTREAMCLI|LINTIAN|REUSE|CLANG_FORMAT'
looked_up=$(grep -E "^($packages|$programs):" "$build/CMakeCache.txt" || true)
rm -rf "$build" "$build.log"
if [ -n "$looked_up" ]; then
    echo "FAIL: without tests the build still looks up:" >&2
    echo "$looked_up" >&2
    exit 1
fi
echo PASS
