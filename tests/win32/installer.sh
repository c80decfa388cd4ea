#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The Windows packages that CPack makes from a build tree. The .zip: the program, the licence and
# the read-me in one folder. The installer under Wine on Xvfb, in a fresh prefix of its own: a
# silent install as a user, its files, Start-menu entry and entry among the installed programs;
# the installed program ends with code 0 through "Kilép"; a silent uninstall leaves nothing.
# usage: installer.sh WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE CPACK CPACK_CONFIG ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 program=$4 cpack=$5 cpack_config=$6 artifacts=$7
mkdir -p "$artifacts"
. "$(dirname "$0")/winesession.sh"

caption=Kockadobás
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kockadobas'

step "cpack makes the installer and the .zip"
rm -rf "$artifacts/packages"
"$cpack" --config "$cpack_config" -B "$artifacts/packages" >"$artifacts/cpack.log" 2>&1 ||
    fail "cpack failed (its output: $artifacts/cpack.log)"
installer=$(echo "$artifacts"/packages/kockadobas-*.exe)
archive=$(echo "$artifacts"/packages/kockadobas-*.zip)
[ -f "$installer" ] && [ -f "$archive" ] || fail "cpack made no installer or no .zip"
ls -l "$installer" "$archive" | tee "$artifacts/sizes.txt"

step "the .zip: one folder of kockadobas.exe (the built one), LICENSE.txt and README.txt"
python3 - "$archive" "$program" <<'PY' || fail "the .zip does not hold what it should"
import os, sys, zipfile
archive, program = sys.argv[1], sys.argv[2]
z = zipfile.ZipFile(archive)
top = os.path.basename(archive)[:-len(".zip")]
names = sorted(i.filename for i in z.infolist() if not i.is_dir())
assert names == [top + "/LICENSE.txt", top + "/README.txt", top + "/kockadobas.exe"], names
assert z.read(top + "/kockadobas.exe") == open(program, "rb").read(), "not the built program"
licence = z.read(top + "/LICENSE.txt").decode()
assert "MIT License" in licence and "Permission is hereby granted" in licence, "not the MIT licence"
readme = z.read(top + "/README.txt").decode()
assert "Kockadobás" in readme and "kockadobas.exe" in readme, "not the read-me"
assert "\n" not in licence.replace("\r\n", "") and "\n" not in readme.replace("\r\n", ""), "not CRLF"
PY

start_xvfb 2560x1440x24
# A fresh copy of the base prefix each run, so that "nothing left" compares with a clean one.
rm -rf "$prefix"
"$wine_sh" prefix "$prefix"
local_app_data=$(wine_run cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')
[ "$local_app_data" != '%LOCALAPPDATA%' ] || fail "no LOCALAPPDATA in the prefix"
folder=$(WINEPREFIX=$prefix winepath -u "$local_app_data\\Programs\\Kockadobás")
start_menu=$(WINEPREFIX=$prefix winepath -u "$(wine_run cmd /c echo '%APPDATA%' | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs")
shortcut="$start_menu/Kockadobás.lnk"
[ ! -e "$folder" ] && [ ! -e "$shortcut" ] || fail "the fresh prefix holds the program already"
find "$prefix/drive_c" -type f | sort >"$artifacts/files-before.txt"

step "a silent install as a user (/S)"
wine_run "$(windows_path "$installer")" /S || fail "the installer failed with code $?"
[ -f "$folder/kockadobas.exe" ] || fail "no $folder/kockadobas.exe"
ls "$folder" >"$artifacts/installed.txt"
[ "$(sort "$artifacts/installed.txt" | tr '\n' ' ')" = "LICENSE.txt README.txt Uninstall.exe kockadobas.exe " ] ||
    fail "the install folder holds $(tr '\n' ' ' <"$artifacts/installed.txt")"
cmp -s "$folder/kockadobas.exe" "$program" || fail "the installed program is not the built one"
python3 - "$shortcut" <<'PY' || fail "no Start-menu shortcut to the program with its icon"
import sys
data = open(sys.argv[1], "rb").read()
flags = int.from_bytes(data[0x14:0x18], "little")
assert data[:4] == b"\x4c\x00\x00\x00", "not a shell link"
assert flags & 0x40, "no icon location"
assert "kockadobas.exe".encode("utf-16-le") in data.lower() or b"kockadobas.exe" in data.lower()
PY

step "the entry among the installed programs (HKCU)"
# reg writes to a pipe in the OEM code page, which the registry names.
oem_code_page=$(wine_run reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v OEMCP |
    awk '$1 == "OEMCP" { print $3 }' | tr -d '\r')
[ -n "$oem_code_page" ] || fail "no OEM code page in the registry"
wine_run reg query "$key" >"$artifacts/uninstall-key.raw" 2>&1 || fail "no key $key"
iconv -f "CP$oem_code_page" -t UTF-8 "$artifacts/uninstall-key.raw" | tr -d '\r' \
    >"$artifacts/uninstall-key.txt"
entry() { awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print }' "$artifacts/uninstall-key.txt"; }
installed="$local_app_data\\Programs\\Kockadobás"
for pair in "DisplayName=Kockadobás" "DisplayVersion=1.0.0" "Publisher=The Kockadobás developers" \
    "DisplayIcon=$installed\\kockadobas.exe,0" "InstallLocation=$installed" \
    "UninstallString=\"$installed\\Uninstall.exe\""; do
    [ "$(entry "${pair%%=*}")" = "${pair#*=}" ] ||
        fail "${pair%%=*} is \"$(entry "${pair%%=*}")\", not \"${pair#*=}\" ($artifacts/uninstall-key.txt)"
done
if wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kockadobas' >/dev/null 2>&1; then
    fail "the installer wrote the machine's part of the registry"
fi

step "the installed program starts and ends with code 0 through Kilép"
start_wine_program "$folder/kockadobas.exe" "$caption"
driver click "$caption" Kilép || fail "no Kilép in the installed program's window"
expect_exit_code_zero

step "a silent uninstall (/S), from a copy outside the folder as the uninstaller does itself"
cp "$folder/Uninstall.exe" "$artifacts/Uninstall.exe"
wine_run "$(windows_path "$artifacts/Uninstall.exe")" /S "_?=$installed" ||
    fail "the uninstaller failed with code $?"

step "nothing of it left: no folder, no shortcut, no key, no other file in drive C:"
[ ! -e "$folder" ] || fail "the install folder is left: $(ls -A "$folder" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left"
if wine_run reg query "$key" >/dev/null 2>&1; then fail "the key $key is left"; fi
find "$prefix/drive_c" -type f | sort >"$artifacts/files-after.txt"
diff "$artifacts/files-before.txt" "$artifacts/files-after.txt" >"$artifacts/files-left.txt" ||
    fail "files changed in drive C: $(cat "$artifacts/files-left.txt")"
