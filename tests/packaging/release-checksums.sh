#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The check that ./scripts/release runs on dist/ and that anyone runs on a downloaded copy
# (./scripts/release verify DIR): it passes a folder whose SHA256SUMS matches every other file,
# and fails one with a changed byte, a file it does not list, one it lists that is gone, one it
# lists twice, a line that names a path or holds no checksum, or no SHA256SUMS at all.
# usage: release-checksums.sh RELEASE_SCRIPT ARTIFACT_DIR
set -euo pipefail
release=$1
artifacts=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A release of three files and its checksums, in a fresh folder DIR.
make_release() {
    rm -rf "$1"
    mkdir -p "$1"
    printf 'package\n' >"$1/kockadobas_1.0.0_amd64.deb"
    printf 'installer\n' >"$1/kockadobas-1.0.0-win64-setup.exe"
    printf 'site\n' >"$1/kockadobas-1.0.0-site.zip"
    (cd "$1" && sha256sum -- * >SHA256SUMS)
}

# case|what it does to the release|whether verify passes
cases=(
    "intact|true|passes"
    "a changed byte|printf 'Package\n' >kockadobas_1.0.0_amd64.deb|fails"
    "a file not listed|printf 'more\n' >kockadobas-1.0.0.tar.gz|fails"
    "a listed file gone|rm kockadobas-1.0.0-site.zip|fails"
    "a file listed twice|tail -n 1 SHA256SUMS >>SHA256SUMS|fails"
    "a path in a line|sed -i '1s/  /  .\//' SHA256SUMS|fails"
    "a line with no checksum|echo kockadobas-1.0.0-site.zip >>SHA256SUMS|fails"
    "no SHA256SUMS|rm SHA256SUMS|fails"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name change expected <<<"$entry"
    dir=$artifacts/${name// /-}
    make_release "$dir"
    (cd "$dir" && eval "$change")
    code=0
    bash "$release" verify "$dir" >"$dir.log" 2>&1 || code=$?
    if [ "$expected" = passes ]; then
        [ "$code" -eq 0 ] || fail "$name: verify failed: $(cat "$dir.log")"
        (cd "$dir" && sha256sum --quiet -c SHA256SUMS) || fail "$name: sha256sum -c fails"
    else
        [ "$code" -ne 0 ] || fail "$name: verify passed: $(cat "$dir.log")"
    fi
    echo "$name: verify ${expected} as it should ($(tail -n 1 "$dir.log"))"
done
echo PASS
