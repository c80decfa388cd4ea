# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Shared by the tests that drive the real program through AT-SPI. Sourced, not run; the caller
# defines `fail`. Sets `python` (the system's interpreter, which has pyatspi) and `launcher`.

python=/usr/bin/python3
# The tests' modules import each other from the source tree: no byte-code caches written there,
# where a tree check running beside them would meet files that are not the project's.
export PYTHONDONTWRITEBYTECODE=1
"$python" -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
command -v dbus-run-session >/dev/null || fail "dbus-run-session is not installed"
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || fail "at-spi-bus-launcher (at-spi2-core) is not installed"
