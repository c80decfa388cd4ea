#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Puts the site together: the page with its start script written in (and that script's hash in
its policy), the module and its loader, the fonts, the icons, the manifest and the service worker,
whose cache name carries a version made of the files' hashes.
usage: make_site.py OUT FILE..."""

import base64
import hashlib
import json
import pathlib
import shutil
import sys


def write_start(page, start):
    """Writes the start script into the page, before its other files, and its hash into the
    page's policy: the one script of the page's own text that runs."""
    # Without its comments: they would cross the network with every page.
    start = "\n".join(line for line in start.strip().splitlines()
                      if not line.lstrip().startswith("//"))
    if "</" in start:
        sys.exit("make_site.py: start.js must not hold '</'")
    hash = base64.b64encode(hashlib.sha256(start.encode()).digest()).decode()
    text = page.read_text(encoding="utf-8")
    text = text.replace("@START@", start).replace("@START_HASH@", "sha256-" + hash)
    page.write_text(text, encoding="utf-8")


def main():
    out = pathlib.Path(sys.argv[1])
    sources = [pathlib.Path(name) for name in sys.argv[2:]]
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    worker = None
    start = None
    digest = hashlib.sha256()
    names = []
    for source in sources:
        name = source.name
        # The icons keep their size in their name: icon-192.png, icon-512.png.
        if name.startswith("kockadobas-") and name.endswith(".png"):
            name = "icon-" + name[len("kockadobas-"):]
        if name == "sw.js":
            worker = source
            continue
        if name == "start.js":
            start = source.read_text(encoding="utf-8")
            continue
        shutil.copyfile(source, out / name)
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
        names.append(name)
    if worker is None or start is None:
        sys.exit("make_site.py: no sw.js or no start.js among the files")
    write_start(out / "index.html", start)
    digest.update(b"start.js\0" + start.encode())
    files = ["./"] + sorted(names)
    text = worker.read_text(encoding="utf-8")
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(files))
    (out / "sw.js").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
