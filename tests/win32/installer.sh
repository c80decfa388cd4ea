#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The Windows packages that CPack makes from a build tree, named after the version and the
# program's bitness. The .zip: the program, the licence and the read-me in one folder, the texts
# in UTF-8 with a byte-order mark. The installer under Wine on Xvfb, in a fresh prefix of its own:
# a silent install as a user, its files, Start-menu entry and entry among the installed programs;
# the installer's, the uninstaller's and the program's version information. The uninstaller runs
# as Windows runs it, its quiet uninstall command in place: with the installed program running, a
# silent install and a silent uninstall both fail and change nothing; the program ends with code
# 0 through "Kilép"; then an install over it works, a copy of the uninstaller in another folder
# refuses and changes nothing, and a silent uninstall exits with 0 with the program's files, its
# shortcut and its key gone; a moment later (the uninstaller's copy in the Temp folder removes it
# once it has ended) its folder too, and nothing is left but that copy.
# A second install finds the first: without /D= it goes to the first one's folder, with /D= of
# another folder it removes the first one's copy and entry. For every user (/S /AllUsers): the
# program under Program Files, the entry under HKLM in the view of the program's bitness, the
# Start-menu shortcut of all users, and the user's own part untouched; its quiet uninstall takes
# away exactly that. On the installer's pages the folder is by default the user's earlier
# installation's; another folder there asks before that one would be removed, and No keeps the
# page; under Program Files once every user is chosen, which leaves the user's own installation
# as it is. In the end drive C: holds nothing new but the
# uninstallers' copies.
# usage: installer.sh WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE CPACK CPACK_CONFIG ARTIFACT_DIR
set -euo pipefail
wine_sh=$1 prefix=$2 driver_exe=$3 program=$4 cpack=$5 cpack_config=$6 artifacts=$7
mkdir -p "$artifacts"
here=$(dirname "$0")
. "$here/winesession.sh"

caption=Kockadobás
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kockadobas'
publisher="The Kockadobás developers"
# cpack_setting NAME: a setting of the CPack configuration.
cpack_setting() { sed -n "s/^set($1 \"\(.*\)\")$/\1/p" "$cpack_config"; }
version=$(cpack_setting CPACK_PACKAGE_VERSION)
[ -n "$version" ] || fail "no CPACK_PACKAGE_VERSION in $cpack_config"
# win32 or win64, after the machine that the program's PE header names.
machine=$(python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read()
print({0x14c: "win32", 0x8664: "win64"}[struct.unpack_from("<H", d, struct.unpack_from("<I", d, 0x3c)[0] + 4)[0]])' "$program")

step "cpack makes the installer and the .zip"
rm -rf "$artifacts/packages"
"$cpack" --config "$cpack_config" -B "$artifacts/packages" >"$artifacts/cpack.log" 2>&1 ||
    fail "cpack failed (its output: $artifacts/cpack.log)"
installer=$artifacts/packages/kockadobas-$version-$machine-setup.exe
archive=$artifacts/packages/kockadobas-$version-$machine-portable.zip
[ -f "$installer" ] && [ -f "$archive" ] ||
    fail "cpack made no $(basename "$installer") or no $(basename "$archive"): $(ls "$artifacts/packages")"
ls -l "$installer" "$archive" | tee "$artifacts/sizes.txt"

step "the .zip: one folder of kockadobas.exe (the built one), LICENSE.txt and README.txt"
python3 - "$archive" "$program" "$version" <<'PY' || fail "the .zip does not hold what it should"
import os, sys, zipfile
archive, program, version = sys.argv[1:]
z = zipfile.ZipFile(archive)
top = os.path.basename(archive)[:-len(".zip")]
names = sorted(i.filename for i in z.infolist() if not i.is_dir())
assert names == [top + "/LICENSE.txt", top + "/README.txt", top + "/kockadobas.exe"], names
assert z.read(top + "/kockadobas.exe") == open(program, "rb").read(), "not the built program"
texts = {}
for name in "LICENSE.txt", "README.txt":
    data = z.read(top + "/" + name)
    # Notepad before Windows 10 1903 reads a text without the mark in the ANSI code page.
    assert data.startswith(b"\xef\xbb\xbf"), name + " has no UTF-8 byte-order mark"
    texts[name] = data[3:].decode("utf-8")
licence, readme = texts["LICENSE.txt"], texts["README.txt"]
assert "MIT License" in licence and "Permission is hereby granted" in licence, "not the MIT licence"
assert "Kockadobás" in readme and "kockadobas.exe" in readme, "not the read-me"
assert readme.startswith("Kockadobás " + version + "\r\n"), "the read-me does not head with the version"
assert "\n" not in licence.replace("\r\n", "") and "\n" not in readme.replace("\r\n", ""), "not CRLF"
PY

step "the picture of the welcome and finish pages: a 164 x 314 Windows bitmap of 24 bits"
bitmap=$(cpack_setting CPACK_KOCKADOBAS_FINISH_PAGE_BITMAP)
python3 - "$bitmap" <<'PY' || fail "$bitmap is not a 164 x 314 bitmap of 24 bits, uncompressed"
import struct, sys
data = open(sys.argv[1], "rb").read()
header, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
assert data[:2] == b"BM" and header == 40 and (width, height, bits, compression) == (164, 314, 24, 0)
PY

start_xvfb 2560x1440x24
# A fresh copy of the base prefix each run, so that "nothing left" compares with a clean one.
rm -rf "$prefix"
"$wine_sh" prefix "$prefix"
local_app_data=$(wine_run cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')
[ "$local_app_data" != '%LOCALAPPDATA%' ] || fail "no LOCALAPPDATA in the prefix"
temp=$(WINEPREFIX=$prefix winepath -u "$(wine_run cmd /c echo '%TEMP%' | tr -d '\r')")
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
# The machine's entry, in the registry view of the program's bitness (a 32-bit program's under
# WOW6432Node of 64-bit Windows).
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kockadobas'
machine_view=/reg:64
[ "$machine" = win64 ] || machine_view=/reg:32
# read_key NAME KEY [OPTION...]: the values of KEY in $artifacts/NAME-key.txt; fails without it.
read_key() {
    local name=$1 where=$2
    shift 2
    wine_run reg query "$where" "$@" >"$artifacts/$name-key.raw" 2>&1 || fail "no key $where $*"
    iconv -f "CP$oem_code_page" -t UTF-8 "$artifacts/$name-key.raw" | tr -d '\r' \
        >"$artifacts/$name-key.txt"
}
# entry NAME VALUE: a value of the key that read_key NAME read.
entry() { awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +REG_[A-Z_]+ +/, ""); print }' "$artifacts/$1-key.txt"; }
# check_entry NAME FOLDER: the key that read_key NAME read is the entry of an installation in
# FOLDER (a Windows path).
check_entry() {
    local pair
    for pair in "DisplayName=Kockadobás" "DisplayVersion=$version" "Publisher=$publisher" \
        "DisplayIcon=$2\\kockadobas.exe,0" "InstallLocation=$2" \
        "UninstallString=\"$2\\Uninstall.exe\"" \
        "QuietUninstallString=\"$2\\Uninstall.exe\" /S"; do
        [ "$(entry "$1" "${pair%%=*}")" = "${pair#*=}" ] ||
            fail "${pair%%=*} is \"$(entry "$1" "${pair%%=*}")\", not \"${pair#*=}\" ($artifacts/$1-key.txt)"
    done
}
# no_key KEY: neither view of the registry holds KEY.
no_key() {
    local view
    for view in /reg:32 /reg:64; do
        if wine_run reg query "$1" $view >/dev/null 2>&1; then
            fail "the key $1 is there ($view)"
        fi
    done
}
installed="$local_app_data\\Programs\\Kockadobás"
read_key uninstall "$key"
check_entry uninstall "$installed"
no_key "$machine_key"
# The quiet uninstall command, as Windows and package tools run it: in place, without _?=.
uninstaller="$installed\\Uninstall.exe"

step "the version information of the installer, the uninstaller and the program: one publisher"
# version_info NAME EXE DESCRIPTION
version_info() {
    local json=$artifacts/$1-version.json
    python3 "$here/versioninfo.py" "$2" >"$json"
    check "$(cat "$json")" "(d['fileVersion'] == d['productVersion'] == '$version.0' and all(
        t['ProductName'] == 'Kockadobás' and t['ProductVersion'] == t['FileVersion'] == '$version'
        and t['FileDescription'] == '$3' and t['CompanyName'] == '$publisher'
        and t['LegalCopyright'].startswith('Copyright © ')
        and t['LegalCopyright'].endswith(' $publisher') for t in d['strings'].values())
        and len(d['strings']) == 1)" "the version information is not $version of $publisher ($json)"
}
version_info installer "$installer" "Kockadobás $version telepítő"
version_info uninstaller "$folder/Uninstall.exe" "Kockadobás $version eltávolító"
version_info program "$program" Kockadobás

# state NAME: what an installer or uninstaller may change, in $artifacts/state-NAME.txt: every
# file of drive C: with its size and its status change time (a file written again, even with the
# same bytes, has a new one), and the program's uninstall key.
state() {
    {
        (cd "$prefix/drive_c" && find . -type f -printf '%P %s %C@\n' | LC_ALL=C sort)
        wine_run reg query "$key" 2>&1 | tr -d '\r' || true
    } >"$artifacts/state-$1.txt"
}
# refused NAME PROGRAM [ARG...]: runs a silent installer or uninstaller that must refuse to work:
# a non-zero exit code, nothing changed, the program still there if it runs.
refused() {
    local name=$1 code=0
    shift
    state "before-$name"
    wine_run "$@" || code=$?
    [ "$code" -ne 0 ] || fail "the $name did not refuse: it exited with 0"
    state "after-$name"
    diff "$artifacts/state-before-$name.txt" "$artifacts/state-after-$name.txt" \
        >"$artifacts/changed-$name.txt" || fail "the refused $name changed: $(cat "$artifacts/changed-$name.txt")"
    [ -z "$app" ] || kill -0 "$app" 2>/dev/null || fail "the program ended while the $name ran"
    echo "the $name refused with exit code $code and changed nothing"
}

step "with the installed program running, a silent install and a silent uninstall refuse"
start_wine_program "$folder/kockadobas.exe" "$caption"
refused installer "$(windows_path "$installer")" /S
refused uninstaller "$uninstaller" /S

step "the installed program ends with code 0 through Kilép"
driver click "$caption" Kilép || fail "no Kilép in the installed program's window"
expect_exit_code_zero

step "a silent install over the closed program replaces it"
state before-reinstall
wine_run "$(windows_path "$installer")" /S || fail "the installer over the closed program failed with code $?"
state after-reinstall
grep -q "^users/.*/Programs/Kockadobás/kockadobas.exe " "$artifacts/state-after-reinstall.txt" ||
    fail "no program after the install over it"
if diff -q "$artifacts/state-before-reinstall.txt" "$artifacts/state-after-reinstall.txt" >/dev/null; then
    fail "the install over the closed program wrote nothing"
fi

step "a copy of the uninstaller in another folder refuses and deletes nothing"
cp "$folder/Uninstall.exe" "$artifacts/Uninstall.exe"
refused stray-uninstaller "$(windows_path "$artifacts/Uninstall.exe")" /S

step "a silent uninstall (/S), in place, exits with 0"
wine_run "$uninstaller" /S || fail "the uninstaller failed with code $?"

step "once it has ended: no shortcut, no key, none of the program's files"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is left"
if wine_run reg query "$key" >/dev/null 2>&1; then fail "the key $key is left"; fi
while read -r name; do
    [ "$name" = Uninstall.exe ] || [ ! -e "$folder/$name" ] || fail "$name is left"
done <"$artifacts/installed.txt"

step "then no folder, and no file changed in drive C: but one new one in Temp, the uninstaller"
# only_copies_left COUNT: whether no install folder is left and drive C: differs from the fresh
# prefix by COUNT new files in Temp, each a copy of an uninstaller; their names in `copies`.
only_copies_left() {
    local copy
    [ ! -e "$folder" ] && [ ! -e "$other" ] && [ ! -e "$third" ] && [ ! -e "$machine_folder" ] ||
        return 1
    find "$prefix/drive_c" -type f | sort >"$artifacts/files-after.txt"
    comm -3 "$artifacts/files-before.txt" "$artifacts/files-after.txt" >"$artifacts/files-left.txt"
    copies=$(comm -13 "$artifacts/files-before.txt" "$artifacts/files-after.txt")
    [ "$(wc -l <"$artifacts/files-left.txt")" -eq "$1" ] && [ "$(wc -l <<<"$copies")" -eq "$1" ] ||
        return 1
    while read -r copy; do
        [ "$(realpath "$(dirname "$copy")")" = "$(realpath "$temp")" ] || return 1
    done <<<"$copies"
}
# expect_only_copies_left COUNT: waits for that, 30 s at most.
expect_only_copies_left() {
    local copy
    for _ in $(seq 300); do
        only_copies_left "$1" && break
        sleep 0.1
    done
    only_copies_left "$1" || fail "after 30 s, an install folder is left or drive C: differs by" \
        "more than $1 new files in $temp: $(cat "$artifacts/files-left.txt")"
    while read -r copy; do
        cmp -s "$copy" "$artifacts/Uninstall.exe" || cmp -s "$copy" "$artifacts/Uninstall-all-users.exe" ||
            fail "$copy is not an uninstaller"
    done <<<"$copies"
}
# The folders of the installations below, and the folder for every user: Program Files of the
# program's bitness (ProgramW6432 is the 64-bit one, also in a 32-bit process such as cmd here),
# with the Start menu of all users.
other_win='C:\Spiele\Kockadobás'
third_win='C:\Iskola\Kockadobás'
other=$(WINEPREFIX=$prefix winepath -u "$other_win")
third=$(WINEPREFIX=$prefix winepath -u "$third_win")
if [ "$machine" = win64 ]; then
    program_files=$(wine_run cmd /c echo '%ProgramW6432%' | tr -d '\r')
else
    program_files=$(wine_run cmd /c echo '%ProgramFiles(x86)%' | tr -d '\r')
fi
machine_folder_win="$program_files\\Kockadobás"
machine_folder=$(WINEPREFIX=$prefix winepath -u "$machine_folder_win")
common_shortcut=$(WINEPREFIX=$prefix winepath -u "$(wine_run cmd /c echo '%ProgramData%' | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\Kockadobás.lnk")
expect_only_copies_left 1

# gone_at_last PATH: waits for the uninstaller's copy to remove PATH, 30 s at most.
gone_at_last() {
    for _ in $(seq 300); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    fail "after 30 s, $1 is still there, holding \"$(ls -A "$1")\""
}
# shortcut_names LINK FOLDER: the Start-menu shortcut LINK leads to the program in FOLDER (a
# Windows path).
shortcut_names() {
    python3 - "$1" "$2" <<'PY' || fail "the Start-menu shortcut $1 does not lead to $2"
import sys
data, target = open(sys.argv[1], "rb").read(), sys.argv[2] + "\\kockadobas.exe"
assert target.lower().encode("utf-16-le") in data.lower() or target.lower().encode("utf-8") in data.lower()
PY
}
# changes FOLDER: each file of FOLDER with its status change time.
changes() { find "$1" -type f -printf '%P %C@\n' | LC_ALL=C sort; }

step "an install into another folder (/D=), then one without /D=: it goes to the first one's"
wine_run "$(windows_path "$installer")" /S "/D=$other_win" || fail "the install into $other_win failed with code $?"
[ -f "$other/kockadobas.exe" ] || fail "no $other/kockadobas.exe"
changes "$other" >"$artifacts/other-before.txt"
wine_run "$(windows_path "$installer")" /S || fail "the second install failed with code $?"
[ ! -e "$folder" ] || fail "the second install went to $folder, not to the first one's folder"
changes "$other" >"$artifacts/other-after.txt"
if diff -q "$artifacts/other-before.txt" "$artifacts/other-after.txt" >/dev/null; then
    fail "the second install did not write $other"
fi
read_key second "$key"
check_entry second "$other_win"
shortcut_names "$shortcut" "$other_win"

step "an install into a third folder (/D=) removes the first one's copy and entry"
wine_run "$(windows_path "$installer")" /S "/D=$third_win" || fail "the install into $third_win failed with code $?"
[ -f "$third/kockadobas.exe" ] || fail "no $third/kockadobas.exe"
read_key third "$key"
check_entry third "$third_win"
shortcut_names "$shortcut" "$third_win"
gone_at_last "$other"
wine_run "$third_win\\Uninstall.exe" /S || fail "the uninstaller in $third_win failed with code $?"
gone_at_last "$third"
if wine_run reg query "$key" >/dev/null 2>&1; then fail "the key $key is left"; fi

step "a silent install for every user (/S /AllUsers): Program Files, HKLM, the Start menu of all users"
wine_run "$(windows_path "$installer")" /S /AllUsers || fail "the install for every user failed with code $?"
[ -f "$machine_folder/kockadobas.exe" ] || fail "no $machine_folder/kockadobas.exe"
ls "$machine_folder" | sort | tr '\n' ' ' >"$artifacts/installed-all-users.txt"
[ "$(cat "$artifacts/installed-all-users.txt")" = "LICENSE.txt README.txt Uninstall.exe kockadobas.exe " ] ||
    fail "the install folder holds $(cat "$artifacts/installed-all-users.txt")"
cmp -s "$machine_folder/kockadobas.exe" "$program" || fail "the installed program is not the built one"
cp "$machine_folder/Uninstall.exe" "$artifacts/Uninstall-all-users.exe"
read_key machine "$machine_key" "$machine_view"
check_entry machine "$machine_folder_win"
[ -f "$common_shortcut" ] || fail "no Start-menu shortcut for all users ($common_shortcut)"
shortcut_names "$common_shortcut" "$machine_folder_win"
[ ! -e "$shortcut" ] || fail "the install for every user made the user's own shortcut"
if wine_run reg query "$key" >/dev/null 2>&1; then fail "the install for every user wrote $key"; fi
version_info all-users-uninstaller "$machine_folder/Uninstall.exe" "Kockadobás $version eltávolító"

step "a second install for every user without /D= keeps to its folder"
changes "$machine_folder" >"$artifacts/machine-before.txt"
wine_run "$(windows_path "$installer")" /S /AllUsers || fail "the second install for every user failed with code $?"
changes "$machine_folder" >"$artifacts/machine-after.txt"
if diff -q "$artifacts/machine-before.txt" "$artifacts/machine-after.txt" >/dev/null; then
    fail "the second install for every user did not write $machine_folder"
fi
[ ! -e "$folder" ] || fail "the second install for every user went to $folder"

step "the machine's quiet uninstall command removes exactly that"
wine_run "$machine_folder_win\\Uninstall.exe" /S || fail "the uninstaller for every user failed with code $?"
[ ! -e "$common_shortcut" ] || fail "the Start-menu shortcut for all users is left"
no_key "$machine_key"

step "on its pages an administrator chooses: for the user by default, or for every user"
# The user's earlier installation in another folder, which the folder page offers.
wine_run "$(windows_path "$installer")" /S "/D=$other_win" || fail "the install into $other_win failed with code $?"
setup="Kockadobás $version Setup"
"$wine_sh" run "$prefix" "$(windows_path "$installer")" >"$artifacts/pages.log" 2>&1 &
pages=$!
driver wait "$setup" 60 >/dev/null || fail "no window $setup"
driver click "$setup" "&Next >" || fail "no Next on the welcome page"
# The pages after the choice carry a subcaption, a space, after the installer's caption.
# folder_page: waits for the folder page and prints its folder.
folder_page() {
    wait_until "$setup " 'any(c["text"] == "B&rowse..." and c["visible"] for c in controls)' \
        "no folder page"
    value "$(cat "$artifacts/dump.json")" 'edits[0]["text"]'
}
wait_until "$setup" 'any(c["text"] == "For &all users of this computer" for c in controls)' \
    "no choice between the user and every user"
driver click "$setup" "&Next >" || fail "no Next on the page of the choice"
chosen=$(folder_page)
[ "$chosen" = "$other_win" ] || fail "by default the folder page offers $chosen, not the earlier $other_win"
# Another folder: before the earlier copy would be removed the installer asks, and No keeps the
# folder page. (The message box has the installer's caption without the page's subcaption.)
driver key "$setup " "$other_win" 0x23 || fail "no folder box on the folder page"
driver type "$setup " "$other_win" 2 || fail "no folder box on the folder page"
driver click "$setup " "&Install" || fail "no Install on the folder page"
wait_until "$setup" 'any("is installed already in this folder" in c["text"] for c in controls)' \
    "no question before the earlier copy is removed"
question=$(value "$(cat "$artifacts/dump.json")" \
    'next(c["text"] for c in controls if "is installed already" in c["text"])')
[[ "$question" == *"$other_win"*"${other_win}2"* ]] ||
    fail "the question does not name the earlier folder and the new one: $question"
driver click "$setup" "&No" || fail "no No in the question"
chosen=$(folder_page)
[ "$chosen" = "${other_win}2" ] || fail "after No the folder page holds $chosen, not ${other_win}2"
[ ! -e "${other}2" ] && [ -f "$other/kockadobas.exe" ] || fail "No did not leave both folders as they were"
driver click "$setup " "< &Back" || fail "no Back on the folder page"
wait_until "$setup" 'any(c["text"] == "For &all users of this computer" and c["visible"] for c in controls)' \
    "Back does not lead to the choice"
driver click "$setup" "For &all users of this computer" || fail "no choice of every user"
driver click "$setup" "&Next >" || fail "no Next on the page of the choice"
chosen=$(folder_page)
[ "$chosen" = "$machine_folder_win" ] || fail "for every user the folder page offers $chosen, not $machine_folder_win"
driver click "$setup " "&Install" || fail "no Install on the folder page"
wait_until "$setup " 'any(c["text"] == "&Finish" and c["visible"] for c in controls)' "no finish page"
driver click "$setup " "Start Kockadobás now" || fail "no choice to start the program"
driver click "$setup " "&Finish" || fail "no Finish"
wait "$pages" || fail "the installer ended with code $?"
read_key pages "$machine_key" "$machine_view"
check_entry pages "$machine_folder_win"
[ -f "$common_shortcut" ] || fail "no Start-menu shortcut for all users ($common_shortcut)"
wine_run "$machine_folder_win\\Uninstall.exe" /S || fail "the uninstaller for every user failed with code $?"
no_key "$machine_key"
[ -f "$other/kockadobas.exe" ] && [ -f "$shortcut" ] || fail "the user's own installation is gone"
read_key kept "$key"
check_entry kept "$other_win"
wine_run "$other_win\\Uninstall.exe" /S || fail "the uninstaller in $other_win failed with code $?"
expect_only_copies_left 6
echo PASS
