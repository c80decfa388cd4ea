#!/usr/bin/env bash
# Builds the Debian package, checks its control data and contents, unpacks it and starts the
# unpacked program under Xvfb: its window shows, and "Kilép" ends it with exit code 0.
# usage: deb.sh CPACK_CONFIG VERSION ARTIFACT_DIR
set -euo pipefail

config=$1
version=$2
artifacts=$3
. "$(dirname "$0")/../lib/xsession.sh"

rm -rf "$artifacts"
mkdir -p "$artifacts"
arch=$(dpkg --print-architecture)
deb=$artifacts/kockadobas_${version}_$arch.deb

step "cpack -G DEB"
cpack -G DEB --config "$config" -B "$artifacts" >"$artifacts/cpack.log" 2>&1 || {
    cat "$artifacts/cpack.log"
    fail "cpack failed"
}
[ -f "$deb" ] || fail "no $deb"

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
for pkg in libqt6widgets6 libqt6core6 libc6 libstdc++6 fonts-roboto-unhinted; do
    grep -qxF "$pkg" <<<"$names" || fail "Depends lacks $pkg: $depends"
done
# Each names a package that this machine, which runs the program, has installed.
for pkg in $names; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
        fail "Depends names $pkg, which is not installed here"
done
# A package of a sanitizer build must not reach users.
grep -Eq 'libasan|libubsan|libtsan' <<<"$depends" && fail "Depends on a sanitizer runtime: $depends"

step "contents"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$artifacts/contents.txt"
for path in /usr/bin/kockadobas /usr/share/applications/kockadobas.desktop \
    /usr/share/icons/hicolor/32x32/apps/kockadobas.png \
    /usr/share/icons/hicolor/scalable/apps/kockadobas.svg \
    /usr/share/metainfo/io.github.kockadobas.kockadobas.metainfo.xml; do
    grep -qx "$path" "$artifacts/contents.txt" || fail "the package lacks $path"
done

step "unpacking"
root=$artifacts/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/kockadobas
[ -x "$program" ] || fail "no executable in the package"

start_xvfb
start_program "$program"

step "Kilép ends the program with exit code 0"
click_screen $((left + 125)) $((top + 52))
expect_exit_code_zero
rm -rf "$root" "$artifacts/_CPack_Packages"
echo PASS
