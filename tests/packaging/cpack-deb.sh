# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Shared by the package tests: builds the Debian package. Sourced, not run; needs fail and step
# (tests/lib/xsession.sh) and `artifacts`.

# build_deb CPACK_CONFIG VERSION: builds the package into $artifacts and sets `deb` to its path.
build_deb() {
    local config=$1 version=$2
    deb=$artifacts/kockadobas_${version}_$(dpkg --print-architecture).deb
    step "cpack -G DEB"
    cpack -G DEB --config "$config" -B "$artifacts" >"$artifacts/cpack.log" 2>&1 || {
        cat "$artifacts/cpack.log"
        fail "cpack failed"
    }
    rm -rf "$artifacts/_CPack_Packages"
    [ -f "$deb" ] || fail "no $deb"
}
