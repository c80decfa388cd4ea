#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Builds the Debian package, checks its control data and contents (filed as a game: section
# games, the program in /usr/games, manual pages in section 6), unpacks it and starts the
# unpacked program under Xvfb: its window shows, its WM_CLASS is the desktop entry's
# StartupWMClass, and "Kilép" ends it with exit code 0.
# usage: deb.sh CPACK_CONFIG VERSION ARTIFACT_DIR
set -euo pipefail

config=$1
version=$2
artifacts=$3
. "$(dirname "$0")/../lib/xsession.sh"
. "$(dirname "$0")/cpack-deb.sh"

rm -rf "$artifacts"
mkdir -p "$artifacts"
arch=$(dpkg --print-architecture)
build_deb "$config" "$version"

step "control data"
dpkg-deb -I "$deb" | tee "$artifacts/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kockadobas ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
depends=$(field Depends)
# The package names, alternatives included, without versions.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//' | tr -d ' ')
for pkg in libqt6widgets6 libqt6core6 libc6 libstdc++6 fonts-roboto-unhinted \
    qt6-translations-l10n qt6-base-abi; do
    grep -qxF "$pkg" <<<"$names" || fail "Depends lacks $pkg: $depends"
done
# Qt's private interface is pinned to the release that this machine's Qt core provides.
abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | tr ',' '\n' | grep -o 'qt6-base-abi (= [^)]*)')
grep -qF "$abi" <<<"$depends" || fail "Depends does not pin $abi: $depends"
# Each names a package that this machine, which runs the program, has installed.
for pkg in $names; do
    [ "$pkg" = qt6-base-abi ] && continue # virtual: checked above
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
        fail "Depends names $pkg, which is not installed here"
done
# On a Wayland desktop Qt needs its Wayland plugin, recommended and not required (X11 runs
# without it).
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: \"$(field Recommends)\", not qt6-wayland"
grep -qxF qt6-wayland <<<"$names" && fail "Depends names qt6-wayland, which only a Wayland desktop needs"
# A package of a sanitizer build must not reach users.
grep -Eq 'libasan|libubsan|libtsan' <<<"$depends" && fail "Depends on a sanitizer runtime: $depends"

step "contents"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$artifacts/contents.txt"
id=io.github.kockadobas.kockadobas
for path in /usr/games/kockadobas /usr/share/applications/$id.desktop \
    /usr/share/icons/hicolor/32x32/apps/$id.png /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/metainfo/$id.metainfo.xml /usr/share/doc/kockadobas/copyright \
    /usr/share/doc/kockadobas/changelog.gz /usr/share/man/man6/kockadobas.6.gz \
    /usr/share/man/hu/man6/kockadobas.6.gz; do
    grep -qx "$path" "$artifacts/contents.txt" || fail "the package lacks $path"
done

step "unpacking"
root=$artifacts/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/games/kockadobas
[ -x "$program" ] || fail "no executable in the package"
# Only the system's libraries, found where the system looks for them.
if readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)'; then
    fail "the packaged program carries a library search path"
fi

start_xvfb
start_program "$program"

step "the window's WM_CLASS is the desktop entry's StartupWMClass"
wm_class=$(xprop -id "$wid" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
    fail "the window's class is \"$wm_class\", the desktop entry's StartupWMClass \"$startup_class\""

step "Kilép ends the program with exit code 0"
click_screen $((left + 125)) $((top + 52))
expect_exit_code_zero
rm -rf "$root"
echo PASS
