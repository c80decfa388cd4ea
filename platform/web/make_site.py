#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""Puts the site together: the page with its start script and the drawn form (prerender.py)
written in, the module and its loader, the fonts, the icons, the manifest and the service worker.
Then seals it, once the page and the style sheet are final: each file's hash (Subresource
Integrity) where a file names another (the module's in its loader, the loader's, the module's and
the style sheet's in the page, each inline script's in the page's policy, every file's in the
service worker's list), and the worker's version made of them all. Sealing again after a file
changed (make_site.py --seal SITE) gives the site its new hashes and version. The service
worker's cache is named after the release too, the project's version in KOCKADOBAS_VERSION.
usage: KOCKADOBAS_VERSION=VERSION make_site.py OUT FILE... | make_site.py --seal SITE"""

import base64
import hashlib
import json
import os
import pathlib
import re
import shutil
import sys

import prerender

PAGE = "index.html"
WORKER = "sw.js"


def integrity(data):
    return "sha384-" + base64.b64encode(hashlib.sha384(data).digest()).decode()


def seal(site):
    site = pathlib.Path(site)
    loader = site / "kockadobas.js"
    text = loader.read_text(encoding="utf-8")
    wasm = integrity((site / "kockadobas.wasm").read_bytes())
    text, count = re.subn(r"@kockadobas\.wasm@|sha384-[A-Za-z0-9+/]+=*", wasm, text)
    if count != 1:
        sys.exit(f"make_site.py: the loader names the module's hash {count} times, not once")
    loader.write_text(text, encoding="utf-8")

    page = site / PAGE
    text = page.read_text(encoding="utf-8")
    # Every script of the page's own text (the start, the drawn form's Pending.js) by its hash,
    # and no other: the hashes sealed before go.
    inline = re.findall(r"<script(?![^>]*\bsrc=)[^>]*>(.*?)</script>", text, re.S)
    hashes = "".join(" 'sha256-" + base64.b64encode(hashlib.sha256(script.encode()).digest())
                     .decode() + "'" for script in inline)

    def policy(match):
        return re.sub(r" '(@START_HASH@|sha256-[A-Za-z0-9+/]+=*)'", "", match.group(0)) + hashes

    text, count = re.subn(r"script-src [^;\"]*", policy, text)
    if count != 1:
        sys.exit(f"make_site.py: the page's policy has {count} script-src, not one")

    def tag(match):
        element = match.group(0)
        name = re.search(r'(?:src|href)="([^"]+)"', element).group(1)
        return re.sub(r'integrity="[^"]*"',
                      f'integrity="{integrity((site / name).read_bytes())}"', element)

    text = re.sub(r"<(?:script|link)\b[^>]*\bintegrity=[^>]*>", tag, text)
    page.write_text(text, encoding="utf-8")

    # The page is the scope's own address; every other file by its name.
    files = [{"url": "./", "integrity": integrity(page.read_bytes())}]
    for path in sorted(site.iterdir()):
        if path.name not in (PAGE, WORKER):
            files.append({"url": path.name, "integrity": integrity(path.read_bytes())})
    listed = json.dumps(files, separators=(",", ":"))
    version = hashlib.sha256(listed.encode()).hexdigest()[:16]
    worker = site / WORKER
    text = worker.read_text(encoding="utf-8")
    text = re.sub(r"var VERSION = '[^']*';", f"var VERSION = '{version}';", text)
    text = re.sub(r"var FILES = .*;", lambda _: f"var FILES = {listed};", text)
    worker.write_text(text, encoding="utf-8")


def write_start(page, start):
    """Writes the start script into the page, before its other files."""
    start = prerender.inline(start, "make_site.py: start.js")
    text = page.read_text(encoding="utf-8")
    page.write_text(text.replace("@START@", start), encoding="utf-8")


def main():
    if sys.argv[1] == "--seal":
        return seal(sys.argv[2])
    out = pathlib.Path(sys.argv[1])
    sources = [pathlib.Path(name) for name in sys.argv[2:]]
    sources = prerender.prerendered(sources, out.parent / (out.name + "-prerender"))
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    start = None
    for source in sources:
        name = source.name
        # The icons keep their size in their name: icon-192.png, icon-512.png.
        if name.startswith("kockadobas-") and name.endswith(".png"):
            name = "icon-" + name[len("kockadobas-"):]
        if name == "start.js":
            start = source.read_text(encoding="utf-8")
            continue
        shutil.copyfile(source, out / name)
    if start is None or not (out / WORKER).exists():
        sys.exit("make_site.py: no sw.js or no start.js among the files")
    release = os.environ.get("KOCKADOBAS_VERSION", "")
    if not re.fullmatch(r"[0-9]+\.[0-9]+\.[0-9]+", release):
        sys.exit(f"make_site.py: KOCKADOBAS_VERSION is '{release}', not a version such as 1.0.0")
    worker = (out / WORKER).read_text(encoding="utf-8")
    if worker.count("@RELEASE@") != 1:
        sys.exit("make_site.py: sw.js names @RELEASE@ not once")
    (out / WORKER).write_text(worker.replace("@RELEASE@", release), encoding="utf-8")
    write_start(out / PAGE, start)
    seal(out)


if __name__ == "__main__":
    main()
