#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Writes UnicodeTables.h, beside this script, from the Unicode Character Database.

usage: generate_unicode_tables.py [UCD_FOLDER]

UCD_FOLDER holds UnicodeData.txt, extracted/DerivedBidiClass.txt,
auxiliary/GraphemeBreakProperty.txt and emoji/emoji-data.txt; by default /usr/share/unicode,
where Debian's unicode-data package puts them. The written file is kept in the tree, so a build
needs neither the package nor Python.
"""

import os
import re
import sys

# The bidi classes of a text that can reorder the text around it: right-to-left letters (RLM and
# ALM among them), Arabic digits, and the explicit embeddings, overrides and isolates.
REORDERING = {"R", "AL", "AN", "LRE", "RLE", "LRO", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"}

# DerivedBidiClass.txt names the default classes of unassigned code points in long form.
LONG_NAMES = {"Right_To_Left": "R", "Arabic_Letter": "AL", "Arabic_Number": "AN"}


def assigned_characters(path):
    """Yields (code point, fields) for every assigned code point, ranges expanded."""
    first = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split(";")
            code = int(fields[0], 16)
            if fields[1].endswith(", First>"):
                first = code
                continue
            if fields[1].endswith(", Last>"):
                for c in range(first, code + 1):
                    yield c, fields
                first = None
                continue
            yield code, fields


def default_classes(path):
    """The classes of unassigned code points in the right-to-left blocks: {code point: class}."""
    classes = {}
    missing = re.compile(r"^# @missing: ([0-9A-F]+)\.\.([0-9A-F]+); (\w+)")
    with open(path, encoding="utf-8") as f:
        version = f.readline().split("-")[1].rsplit(".", 1)[0]
        for line in f:
            m = missing.match(line)
            if m:
                name = LONG_NAMES.get(m.group(3), "other")
                for c in range(int(m.group(1), 16), int(m.group(2), 16) + 1):
                    classes[c] = name  # a later line refines an earlier one
    return version, classes


# The classes of UAX #29's grapheme cluster rules, in the order of the GraphemeClass enumerators:
# the values of Grapheme_Cluster_Break and Extended_Pictographic as a class of its own (it only
# ever holds characters whose Grapheme_Cluster_Break is Other). The table gives every Hangul
# syllable LV: the code tells LV from LVT by the syllable's number.
GRAPHEME_CLASSES = ["Other", "CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator",
                    "Prepend", "SpacingMark", "L", "V", "T", "LV", "LVT", "Extended_Pictographic"]


def property_values(path, wanted=None):
    """{code point: value} of a property file's lines (of value wanted only, when given)."""
    values = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            codes, value = [field.strip() for field in line.split(";")[:2]]
            if wanted is not None and value != wanted:
                continue
            first, _, last = codes.partition("..")
            for c in range(int(first, 16), int(last or first, 16) + 1):
                values[c] = value
    return values


def grapheme_runs(ucd):
    """[first, class number]: from first up to the next run's first, every code point has that
    grapheme class; the first run starts at 0."""
    classes = property_values(os.path.join(ucd, "auxiliary", "GraphemeBreakProperty.txt"))
    for c, value in list(classes.items()):
        if value == "LVT":
            classes[c] = "LV"
    pictographic = property_values(os.path.join(ucd, "emoji", "emoji-data.txt"),
                                   "Extended_Pictographic")
    for c in pictographic:
        if c in classes:
            sys.exit(f"U+{c:04X} is Extended_Pictographic and {classes[c]}: a class cannot hold it")
        classes[c] = "Extended_Pictographic"
    runs = []
    for c in range(0x110000):
        number = GRAPHEME_CLASSES.index(classes.get(c, "Other"))
        if not runs or runs[-1][1] != number:
            runs.append([c, number])
    return runs


def lower_runs(mappings):
    """[first, last, delta, stride]: every stride-th code point from first to last maps to itself
    plus delta. Runs of stride 2 hold the alternating capitals and small letters of a block."""
    runs = []
    for code, delta in sorted(mappings.items()):
        if runs and runs[-1][2] == delta:
            run = runs[-1]
            step = code - run[1]
            if (run[0] == run[1] and step in (1, 2)) or step == run[3]:
                run[1], run[3] = code, step
                continue
        runs.append([code, code, delta, 1])
    return runs


def ranges(codes):
    """[first, last] of the runs of consecutive code points in codes."""
    out = []
    for code in sorted(codes):
        if out and out[-1][1] + 1 == code:
            out[-1][1] = code
        else:
            out.append([code, code])
    return out


def rows(items, width=96):
    """Items joined into lines of at most width characters, each indented by four."""
    lines, line = [], ""
    for item in items:
        if line and len(line) + 1 + len(item) > width - 4:
            lines.append("    " + line)
            line = ""
        line = item if not line else line + " " + item
    if line:
        lines.append("    " + line)
    return "\n".join(lines)


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    version, classes = default_classes(os.path.join(ucd, "extracted", "DerivedBidiClass.txt"))
    lower = {}
    for code, fields in assigned_characters(os.path.join(ucd, "UnicodeData.txt")):
        classes[code] = fields[4]
        if fields[13]:
            lower[code] = int(fields[13], 16) - code
    reordering = [c for c, name in classes.items() if name in REORDERING]

    case = ["{0x%X, 0x%X, %d, %d}," % tuple(run) for run in lower_runs(lower)]
    bidi = ["{0x%X, 0x%X}," % tuple(r) for r in ranges(reordering)]
    grapheme = ["0x%X," % (first << 4 | number) for first, number in grapheme_runs(ucd)]
    enumerators = [name.replace("_", "") + "," for name in GRAPHEME_CLASSES]
    text = f"""\
// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

// Generated from the Unicode Character Database {version} by generate_unicode_tables.py, beside
// this file; do not edit. To regenerate, with Debian's unicode-data package installed:
//     python3 platform/widgets/generate_unicode_tables.py

#pragma once

#include <cstdint>

namespace platform::unicode {{

// Every stride-th code point from first to last has the simple lower-case mapping
// (UnicodeData.txt, field 13) code point + delta; the runs are sorted and do not overlap.
struct LowerCaseRun {{
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::int32_t stride;
}};

// The code points first to last all have a bidi class that can reorder the text around them
// (field 4), unassigned ones by the default class of their block (DerivedBidiClass.txt); sorted,
// apart from each other. The classes: {", ".join(sorted(REORDERING))}.
struct CodePointRange {{
    char32_t first;
    char32_t last;
}};

// The classes of the grapheme cluster rules (UAX #29): Grapheme_Cluster_Break
// (auxiliary/GraphemeBreakProperty.txt) and Extended_Pictographic (emoji/emoji-data.txt), whose
// characters are all of the class Other. The runs give every Hangul syllable LV, LVT ones too.
// clang-format off
enum class GraphemeClass : std::uint8_t {{
{rows(enumerators)}
}};
// clang-format on

// clang-format off
inline constexpr LowerCaseRun kLowerCaseRuns[] = {{
{rows(case)}
}};

inline constexpr CodePointRange kReorderingRanges[] = {{
{rows(bidi)}
}};

// Runs of one grapheme class, as first code point << 4 | class: every code point from a run's
// first to the next run's has its class. Sorted; the first run starts at U+0000.
inline constexpr std::uint32_t kGraphemeRuns[] = {{
{rows(grapheme)}
}};
// clang-format on

}} // namespace platform::unicode
"""
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "UnicodeTables.h")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"{out}: {len(case)} lower-case runs, {len(bidi)} reordering ranges, {len(grapheme)} "
          f"grapheme class runs (Unicode {version})")


if __name__ == "__main__":
    main()
