#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Writes the page's side of the seam between WebToolkit.cpp and WebToolkit.js: a JS library
(linked with --js-library before WebToolkit.js) with the object $KDSeam, made of WebSeam.h's
enums (each an object of its names and numbers) and records (each a function that reads one
from the module's memory into an object of its fields). Refuses anything in WebSeam.h that it
cannot read as the header's comment describes.
usage: make_seam.py WebSeam.h OUT.js"""

import pathlib
import re
import sys

# A record's field types and how the script reads one, its word of the heap h (HEAP32: a
# pointer is below 2 GiB) at index i + its place; s is UTF8ToString. Short names: the loader
# keeps a library's names as they are.
READERS = {
    "const char*": "s(h[{word}])",
    "std::int32_t": "h[{word}]",
}


def fail(message):
    sys.exit(f"make_seam.py: {message}")


def enums(text):
    for name, body in re.findall(r"\benum class (\w+) : std::int32_t \{([^}]*)\};", text):
        values = [value.strip() for value in body.split(",") if value.strip()]
        for value in values:
            if not re.fullmatch(r"\w+", value):
                fail(f"enum {name}: '{value}' is not a bare name")
        yield name, values


def records(text):
    for name, body in re.findall(r"\bstruct (\w+) \{([^}]*)\};", text):
        fields = []
        for line in body.strip().splitlines():
            match = re.fullmatch(r"\s*(const char\*|std::int32_t) (\w+);\s*", line)
            if not match:
                fail(f"struct {name}: '{line.strip()}' is not a const char* or std::int32_t field")
            fields.append((match.group(1), match.group(2)))
        yield name, fields


def library(header):
    text = header.read_text(encoding="utf-8")
    # The declarations, without their comments.
    text = re.sub(r"//[^\n]*", "", text)
    if re.search(r"\benum\b(?! class \w+ : std::int32_t \{)", text):
        fail("an enum that is not 'enum class NAME : std::int32_t { ... };'")
    if re.search(r"\bstruct\b(?! \w+ \{)", text):
        fail("a struct that is not 'struct NAME { ... };'")
    lines = [f"// Generated from {header.name} by make_seam.py; do not edit.",
             "mergeInto(LibraryManager.library, {", "  $KDSeam: {"]
    for name, values in enums(text):
        lines.append(f"    {name}: {{" +
                     ", ".join(f"{value}: {index}" for index, value in enumerate(values)) + "},")
    for name, fields in records(text):
        lines.append(f"    {name}: function(at) {{")
        lines.append("      var i = at >> 2, h = HEAP32, s = UTF8ToString;")
        lines.append("      return {")
        for index, (kind, field) in enumerate(fields):
            word = f"i + {index}" if index else "i"
            lines.append(f"        {field}: {READERS[kind].format(word=word)},")
        lines += ["      };", "    },"]
    lines += ["  },", "});", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("usage: ")[1])
    pathlib.Path(sys.argv[2]).write_text(library(pathlib.Path(sys.argv[1])), encoding="utf-8")


if __name__ == "__main__":
    main()
