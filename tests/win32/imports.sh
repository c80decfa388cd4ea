#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# Each executable imports only DLLs that ship with Windows: no runtime of the compiler beside it.
# usage: imports.sh OBJDUMP EXE...
set -euo pipefail
objdump=$1
shift
# Windows' own: the kernel, windows, GDI, controls, the C run time, shell, COM, themes, versions.
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|advapi32|shell32|shlwapi|ole32|oleaut32|uxtheme|version|imm32|dwmapi|uiautomationcore|oleacc|ws2_32)\.dll$'
status=0
for exe in "$@"; do
    dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/ { print tolower($3) }')
    [ -n "$dlls" ] || { echo "FAIL: no import table read from $exe" >&2; status=1; }
    for dll in $dlls; do
        if ! grep -Eq "$allowed" <<<"$dll"; then
            echo "FAIL: $(basename "$exe") imports $dll, which Windows does not ship" >&2
            status=1
        fi
    done
    echo "$(basename "$exe"): $(echo $dlls)"
done
exit $status
