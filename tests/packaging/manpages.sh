#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
# The built manual pages, English and Hungarian, as man shows them: no warnings at 80 columns,
# each section that a reader looks for, the variables that matter, the version in the footer,
# and the line the program really prints when no display opens.
# usage: manpages.sh PAGE_DIR PROGRAM VERSION ARTIFACT_DIR
set -euo pipefail
pages=$1
program=$2
version=$3
artifacts=$4
mkdir -p "$artifacts"
export LC_ALL=C.UTF-8 MANWIDTH=80
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What the program says with no display at all, and its exit code.
code=0
(cd "$artifacts" && ulimit -c 0 && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    XDG_RUNTIME_DIR="$artifacts" "$program" >/dev/null 2>"$artifacts/no-display.txt") || code=$?
[ "$code" -eq 1 ] || fail "without a display the program exited with $code, not 1"

# page|language|its section headings
cases=(
    "kockadobas.6.gz|English|NAME,SYNOPSIS,DESCRIPTION,OPTIONS,ENVIRONMENT,EXIT STATUS,SEE ALSO"
    "hu/kockadobas.6.gz|Hungarian|NÉV,ÁTTEKINTÉS,LEÍRÁS,KAPCSOLÓK,KÖRNYEZET,KILÉPÉSI ÁLLAPOT,LÁSD MÉG"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r page language headings <<<"$entry"
    echo "--- $language: $page"
    text=$artifacts/$(basename "$(dirname "$page")")-$(basename "$page" .gz).txt
    man --warnings -l "$pages/$page" >"$text" 2>"$text.warnings" || fail "man failed on $page"
    [ ! -s "$text.warnings" ] || fail "man warns on $page: $(cat "$text.warnings")"
    python3 - "$text" "$headings" "$version" "$artifacts/no-display.txt" <<'PY' || fail "$page"
import re, sys
text, headings, version, said = open(sys.argv[1]).read(), sys.argv[2].split(","), sys.argv[3], open(sys.argv[4]).read()
lines = text.splitlines()
problems = []
for heading in headings:
    if heading not in lines:
        problems.append("no section " + heading)
if not lines or not re.match(r"^Kockadobás %s +\d{4}-\d\d-\d\d +KOCKADOBAS\(6\)$" % re.escape(version), lines[-1]):
    problems.append("the footer does not carry Kockadobás " + version + ": " + (lines[-1] if lines else ""))
for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
             "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "AT_SPI_BUS_ADDRESS"):
    if not re.search(r"^ {7}(\S+, )?%s\b" % name, text, re.M):
        problems.append("the environment does not name " + name)
for option in ("--help", "--version"):
    if option not in text:
        problems.append("the page does not say that " + option + " is ignored")
# The page's line, its placeholders P, D and W standing for any value, matches the program's.
flat = " ".join(text.split())
shown = re.search(r"kockadobas: no display could be opened \(platform P, DISPLAY D, WAYLAND_DISPLAY W\)", flat)
if not shown:
    problems.append("the page does not show the line said when no display opens")
else:
    pattern = re.escape(shown.group(0)).replace(r"platform\ P", r"platform\ [^,]+").replace(
        r"DISPLAY\ D", r"DISPLAY\ [^,]+").replace(r"DISPLAY\ W", r"DISPLAY\ [^)]+")
    if not re.fullmatch(pattern, said.strip()):
        problems.append("the program says " + said.strip() + ", the page " + shown.group(0))
if not re.search(r"\b1\b", text[text.index(headings[5]):]):
    problems.append("no exit status 1")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
PY
done
echo PASS
