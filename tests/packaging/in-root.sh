#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Runs a command in a Debian root with /proc, /sys, /dev, the X server's sockets and an apt
# archive cache mounted in. The mounts live in a mount namespace of their own, so they end with
# the command and never outlive it.
# usage: in-root.sh ROOT ARCHIVE_CACHE [CHROOT_OPTION...] -- COMMAND [ARG...]
set -euo pipefail

root=$1
archives=$2
shift 2
exec unshare --mount --propagation unchanged -- bash -euo pipefail -c '
    root=$1 archives=$2
    shift 2
    # Nothing mounted here reaches the parent namespace. Inside a chroot / is no mount point and
    # cannot be made private, so the root is bound onto itself and made private in any case.
    mount --make-rprivate / 2>/dev/null || true
    mount --bind "$root" "$root"
    mount --make-rprivate "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mkdir -p "$archives/partial" "$root/tmp/.X11-unix"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    if [ -d /tmp/.X11-unix ]; then mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"; fi
    options=()
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    exec chroot "${options[@]}" "$root" "$@"
' in-root "$root" "$archives" "$@"
