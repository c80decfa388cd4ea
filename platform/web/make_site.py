#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Puts the site together: the page, the module and its loader, the fonts, the icons, the
manifest and the service worker, whose cache name carries a version made of the files' hashes.
usage: make_site.py OUT FILE..."""

import hashlib
import json
import pathlib
import shutil
import sys

import prerender


def main():
    out = pathlib.Path(sys.argv[1])
    sources = [pathlib.Path(name) for name in sys.argv[2:]]
    sources = prerender.prerendered(sources, out.parent / (out.name + "-prerender"))
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    worker = None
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
        shutil.copyfile(source, out / name)
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
        names.append(name)
    if worker is None:
        sys.exit("make_site.py: no sw.js among the files")
    files = ["./"] + sorted(names)
    text = worker.read_text(encoding="utf-8")
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(files))
    (out / "sw.js").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
