#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Builds the Debian package and runs lintian on it, pedantic, and shows what it says: any error
# or warning fails, and so does any sign that the program was built without Debian's hardening.
# usage: lintian.sh CPACK_CONFIG VERSION ARTIFACT_DIR
set -euo pipefail

artifacts=$3
here=$(dirname "$0")
. "$here/../lib/xsession.sh"
. "$here/cpack-deb.sh"

rm -rf "$artifacts"
mkdir -p "$artifacts"
build_deb "$1" "$2"

step "lintian $(basename "$deb")"
# Informational and pedantic tags are shown too; only errors and warnings fail.
code=0
lintian --fail-on error,warning --display-info --pedantic "$deb" >"$artifacts/lintian.txt" 2>&1 ||
    code=$?
cat "$artifacts/lintian.txt"
if grep -E '^[EW]: ' "$artifacts/lintian.txt" >/dev/null; then
    fail "lintian reports errors or warnings"
fi
[ "$code" -eq 0 ] || fail "lintian exited with $code"
if grep -E 'hardening-no-(bindnow|fortify-functions|relro|pie)' "$artifacts/lintian.txt"; then
    fail "the program is not built with dpkg-buildflags' hardening"
fi
echo PASS
