#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Installs the build tree into a temporary DESTDIR and checks that a desktop finds the program.
# usage: install.sh BUILD_DIR CONFIG APP_SOURCE_DIR
set -euo pipefail

build=$1
config=$2
src=$3
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
prefix=/usr
out=$(DESTDIR=$dest cmake --install "$build" --config "$config" --prefix "$prefix" 2>&1) || {
    echo "$out"
    fail "cmake --install failed"
}
root=$dest$prefix

[ -x "$root/games/kockadobas" ] || fail "no executable games/kockadobas"
check_same() { # installed path, source file
    [ -f "$root/$1" ] && [ ! -L "$root/$1" ] || fail "missing $1 (or a symbolic link)"
    cmp -s "$root/$1" "$2" || fail "$1 differs from $2"
}
id=io.github.kockadobas.kockadobas
check_same share/applications/$id.desktop "$src/$id.desktop"
check_same share/icons/hicolor/32x32/apps/$id.png "$src/icons/kockadobas.png"
check_same share/icons/hicolor/64x64/apps/$id.png "$src/icons/kockadobas-64.png"
check_same share/icons/hicolor/128x128/apps/$id.png "$src/icons/kockadobas-128.png"
check_same share/icons/hicolor/scalable/apps/$id.svg "$src/icons/kockadobas.svg"
check_same share/metainfo/$id.metainfo.xml "$src/$id.metainfo.xml"
for doc in share/doc/kockadobas/copyright share/doc/kockadobas/changelog.gz \
    share/man/man6/kockadobas.6.gz share/man/hu/man6/kockadobas.6.gz; do
    [ -f "$root/$doc" ] || fail "missing $doc"
done

# Nothing lands outside the prefix.
stray=$(cd "$dest" && find . -mindepth 1 \( -type f -o -type l \) | grep -v "^\.$prefix/" || true)
[ -z "$stray" ] || fail "installed outside $prefix: $stray"

# The desktop entry names the installed program and icon.
desktop=$root/share/applications/$id.desktop
grep -qx 'Exec=kockadobas' "$desktop" || fail "Exec is not kockadobas"
# The window's WM_CLASS is the executable's name (deb.sh reads it from the running program).
grep -qx 'StartupWMClass=kockadobas' "$desktop" || fail "StartupWMClass is not kockadobas"
grep -qx "Icon=$id" "$desktop" || fail "Icon is not $id"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# The metainfo's launchable and the desktop entry, checked together in the tree.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"
echo PASS
