#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The Debian package on a fresh Debian 12 root: apt installs it with what it depends on, the
# program, started as the desktop entry names it (kockadobas, found in /usr/games through a
# user's PATH), shows its window under Xvfb and ends with exit code 0 through "Kilép",
# and apt remove and purge leave no file of the package behind.
# The root is made by debootstrap once and kept as a tarball in CACHE_DIR, beside the packages
# apt downloaded, so later runs need no network. Needs root; without it the test is skipped
# (exit code 77), or fails when CI is set.
# usage: roundtrip.sh CPACK_CONFIG VERSION ARTIFACT_DIR CACHE_DIR
set -euo pipefail

config=$1
version=$2
artifacts=$3
cache=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/xsession.sh"
. "$here/cpack-deb.sh"

if [ "$(id -u)" -ne 0 ]; then
    [ -n "${CI:-}" ] && fail "the package round trip needs root (chroot, mount)"
    echo "SKIP: the package round trip needs root (chroot, mount)"
    exit 77
fi
for tool in debootstrap unshare chroot Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

mirror=${KOCKADOBAS_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security_mirror=${KOCKADOBAS_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
tarball=$cache/bookworm-minbase.tar
archives=$cache/archives
root=$artifacts/root
started=$SECONDS
# Lists are sorted and compared byte by byte.
sort() { LC_ALL=C command sort "$@"; }
comm() { LC_ALL=C command comm "$@"; }
timed() { step "$* (at $((SECONDS - started)) s)"; }

# Removes a root, refusing while anything is mounted beneath it.
remove_root() {
    [ -e "$1" ] || return 0
    if findmnt -rn -o TARGET | grep -qF "$(realpath "$1")/"; then
        fail "something is still mounted under $1"
    fi
    rm -rf "$1"
}

# in_root [CHROOT_OPTION...] -- COMMAND...: runs in $root with a clean environment.
in_root() {
    local options=()
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    local env=(PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive)
    for var in http_proxy https_proxy no_proxy; do
        if [ -n "${!var:-}" ]; then env+=("$var=${!var}"); fi
    done
    bash "$here/in-root.sh" "$root" "$archives" "${options[@]}" -- env -i "${env[@]}" "$@"
}

# The files of the root, type and path, without the kernel's, the temporary and apt's and dpkg's
# own state.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp \
        -o -path ./run -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt \
        -o -path ./var/lib/dpkg \) -prune -o -printf '%y %P\n') | sort >"$1"
}

mkdir -p "$artifacts" "$cache" "$archives"
remove_root "$root"
find "$artifacts" -mindepth 1 -maxdepth 1 ! -name root -exec rm -rf {} +
build_deb "$config" "$version"

if [ -z "$(find "$tarball" -mtime -7 2>/dev/null)" ]; then
    timed "debootstrap bookworm from $mirror (kept in $tarball)"
    # A mirror answers a download now and then with an error that the next try does not meet.
    for attempt in 1 2 3; do
        remove_root "$root"
        debootstrap --variant=minbase bookworm "$root" "$mirror" >"$artifacts/debootstrap.log" 2>&1 &&
            break
        tail -n 5 "$artifacts/debootstrap.log"
        [ "$attempt" -lt 3 ] || fail "debootstrap failed three times"
        step "debootstrap failed, trying again"
    done
    cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security_mirror bookworm-security main
SOURCES
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    in_root -- apt-get -o Acquire::Retries=3 update >"$artifacts/apt-update.log" 2>&1 || {
        cat "$artifacts/apt-update.log"
        fail "apt-get update failed in the new root"
    }
    tar --numeric-owner -C "$root" -cf "$tarball.new" .
    mv "$tarball.new" "$tarball"
    remove_root "$root"
fi

timed "a fresh root from $tarball"
mkdir -p "$root"
tar --numeric-owner -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root -- dpkg-query -W kockadobas >/dev/null 2>&1 && fail "the fresh root has kockadobas"

# apt_install LOG: installs the package with apt, as a user does; only the Depends come with it,
# so the test shows that they are enough. The downloads are kept for later runs.
apt_install() {
    in_root -- apt install -y --no-install-recommends -o Acquire::Retries=3 \
        -o APT::Keep-Downloaded-Packages=true \
        -o Binary::apt::APT::Keep-Downloaded-Packages=true "/tmp/$(basename "$deb")" \
        >"$artifacts/$1" 2>&1 || {
        cat "$artifacts/$1"
        fail "apt install failed"
    }
    in_root -- dpkg-query -W -f='${Status}\n' kockadobas | grep -qx 'install ok installed' ||
        fail "kockadobas is not installed"
}

# take_away remove|purge: apt takes the package away; exactly its files go, and the folders that
# no other package holds, and nothing else changes.
take_away() {
    in_root -- apt "$1" -y kockadobas >"$artifacts/apt-$1.log" 2>&1 || {
        cat "$artifacts/apt-$1.log"
        fail "apt $1 failed"
    }
    local after=$artifacts/after-$1.txt others path
    snapshot "$after"
    others=$(find "$root/var/lib/dpkg/info" -name '*.list')
    comm -23 "$artifacts/installed.txt" "$after" | cut -d' ' -f2- | sort >"$artifacts/gone-$1.txt"
    while read -r path; do
        # shellcheck disable=SC2086
        grep -qxF "d $path" "$artifacts/installed.txt" && grep -qxF "/$path" $others && continue
        echo "$path"
    done <"$artifacts/package-paths.txt" | sort >"$artifacts/expected-gone-$1.txt"
    local stayed changed new
    stayed=$(comm -23 "$artifacts/expected-gone-$1.txt" "$artifacts/gone-$1.txt")
    [ -z "$stayed" ] || fail "apt $1 left files of the package: $stayed"
    # Beside them only the caches that other packages' triggers rebuild may go.
    changed=$(comm -13 "$artifacts/expected-gone-$1.txt" "$artifacts/gone-$1.txt" |
        grep -Ev '/(icon-theme|mimeinfo)\.cache$' || true)
    [ -z "$changed" ] || fail "apt $1 took away files of other packages: $changed"
    new=$(comm -13 "$artifacts/installed.txt" "$after")
    [ -z "$new" ] || fail "apt $1 left new files: $new"
    local leftover status
    leftover=$(find "$root/var/lib/dpkg/info" -name 'kockadobas.*')
    [ -z "$leftover" ] || fail "after apt $1 dpkg keeps $leftover"
    status=$(in_root -- dpkg-query -W -f='${Status}' kockadobas 2>/dev/null || true)
    case $status in "" | *" not-installed") ;; *) fail "after apt $1: $status" ;; esac
}

timed "apt install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
apt_install apt-install.log
grep -cE '^Unpacking ' "$artifacts/apt-install.log" | xargs -I{} echo "{} packages unpacked"
# The Depends bring Qt's Hungarian texts.
[ -f "$root/usr/share/qt6/translations/qtbase_hu.qm" ] || fail "apt did not install qtbase_hu.qm"
sed -n 's|^/||p' "$root/var/lib/dpkg/info/kockadobas.list" | grep -vx '\.' |
    sort >"$artifacts/package-paths.txt"
snapshot "$artifacts/installed.txt"

timed "the program from /usr/games, as an ordinary user, under Xvfb"
start_xvfb
mkdir -p "$root/tmp/home"
chown 65534:65534 "$root/tmp/home"
chmod 700 "$root/tmp/home"
cat >"$artifacts/kockadobas-in-root" <<WRAPPER
#!/bin/sh
exec bash "$here/in-root.sh" "$root" "$archives" --userspec=65534:65534 -- \\
    env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/tmp/home \\
    XDG_RUNTIME_DIR=/tmp/home LANG=C.UTF-8 DISPLAY=$DISPLAY QT_QPA_PLATFORM=xcb kockadobas
WRAPPER
chmod +x "$artifacts/kockadobas-in-root"
start_program "$artifacts/kockadobas-in-root"
import -window "$wid" "$artifacts/window.png"

step "Kilép ends the program with exit code 0"
# "Kilép" is 75 x 25 at 88,40 of the client area.
click_screen $((left + 125)) $((top + 52))
expect_exit_code_zero

timed "apt remove kockadobas"
take_away remove

timed "apt install again, then apt purge kockadobas"
apt_install apt-install-again.log
snapshot "$artifacts/installed-again.txt"
diff -u "$artifacts/installed.txt" "$artifacts/installed-again.txt" ||
    fail "the second install differs from the first"
take_away purge

timed "done"
remove_root "$root"
echo PASS
