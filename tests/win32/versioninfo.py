#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Prints the version information of a Windows executable as JSON, read from the file itself
(no Windows needed): the fixed file and product versions and each string table's strings.

usage: versioninfo.py EXE
"""
import json
import struct
import sys

KEY = "VS_VERSION_INFO".encode("utf-16-le") + b"\0\0"


def align(offset):
    return (offset + 3) & ~3


def block(data, offset):
    """One block of the version resource: (key, value, children, end)."""
    length, value_length, text = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    size = value_length * 2 if text else value_length
    value = data[value_start:value_start + size]
    children = []
    child = align(value_start + size)
    while child < end:
        children.append(block(data, child))
        child = align(children[-1][3])
    return key, value, children, end


def version(words):
    return ".".join(str(n) for n in (words[0] >> 16, words[0] & 0xFFFF, words[1] >> 16, words[1] & 0xFFFF))


def main():
    data = open(sys.argv[1], "rb").read()
    found = data.find(KEY)
    if found < 6:
        print("null")
        return
    key, value, children, _ = block(data, found - 6)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", value)
    assert key == "VS_VERSION_INFO" and signature == 0xFEEF04BD, "not a version resource"
    tables = {}
    for child_key, _, tables_of, _ in children:
        if child_key != "StringFileInfo":
            continue
        for table_key, _, strings, _ in tables_of:
            tables[table_key.lower()] = {
                name: text.decode("utf-16-le").rstrip("\0") for name, text, _, _ in strings
            }
    print(json.dumps({
        "fileVersion": version((file_ms, file_ls)),
        "productVersion": version((product_ms, product_ls)),
        "strings": tables,
    }, ensure_ascii=False, indent=1))


main()
