# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: installs what is missing and builds.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*"; }

# packages SECTION...: the packages that scripts/debian-packages lists under those sections.
packages() {
    local line section=
    while read -r line; do
        line=${line%%#*}
        line=${line//[[:space:]]/}
        case $line in
        '') ;;
        \[*\]) section=${line:1:-1} ;;
        *) [[ " $* " == *" $section "* ]] && echo "$line" ;;
        esac
    done <"$ROOT/scripts/debian-packages"
}

# ensure_packages SECTION...: installs the packages of those sections that are not installed yet.
ensure_packages() {
    local wanted=() missing=() pkg
    mapfile -t wanted < <(packages "$@")
    [ ${#wanted[@]} -gt 0 ] || {
        echo "error: scripts/debian-packages lists nothing under: $*" >&2
        return 1
    }
    for pkg in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "all ${#wanted[@]} Debian packages ($*) are installed"
        return 0
    fi
    say "installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Waits for the dpkg lock when another apt-get holds it.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
}

# configure DIR [CMAKE_ARGS...]: configures quietly; the log is shown when it fails.
configure() {
    local dir=$1
    shift
    say "configuring $dir"
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >"$dir.configure.log" 2>&1 || {
        cat "$dir.configure.log"
        return 1
    }
}

# build DIR [TARGET...]
build() {
    local dir=$1
    shift
    say "building $dir${1:+ ($*)}"
    cmake --build "$dir" --parallel ${1:+--target "$@"}
}

# configure_and_build DIR [CMAKE_ARGS...]
configure_and_build() {
    configure "$@"
    build "$1"
}
