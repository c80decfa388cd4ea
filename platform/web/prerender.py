# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The form drawn into the page before the module arrives: the module's Node build
(kockadobas-prerender.js, the same layer and toolkit against the same stored layout) runs once
and writes the form it builds; its markup goes into index.html at the marker, its styles at the
end of kockadobas.css, and Pending.js, which keeps what the user does until the module has
started, inline at the head's marker (make_site.py's seal puts its hash in the page's policy)."""

import json
import pathlib
import shutil
import subprocess
import sys

PRERENDER = "kockadobas-prerender.js"
MARKER = "<!-- the form -->"
PENDING_MARKER = "<!-- the drawn form's input -->"
PENDING = pathlib.Path(__file__).resolve().parent / "Pending.js"


def fail(message):
    sys.exit(f"prerender.py: {message}")


def run(module):
    node = shutil.which("node") or shutil.which("nodejs")
    if not node:
        fail("no node to run the module with")
    done = subprocess.run([node, str(module)], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        fail(f"{module.name} ended with {done.returncode}: {done.stderr.strip()}")
    try:
        return json.loads(done.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        fail(f"{module.name} wrote no form: {done.stdout!r} {done.stderr!r}")


def inline(script, name):
    """A script's text for a <script> element of the page: without its comments, which would
    cross the network with every page."""
    if "</" in script:
        sys.exit(f"{name} must not hold '</'")
    return "\n".join(line for line in script.strip().splitlines()
                     if not line.lstrip().startswith("//"))


def page(text, form):
    for marker in (MARKER, PENDING_MARKER):
        if text.count(marker) != 1:
            fail(f"index.html needs the marker {marker} once")
    script = inline(PENDING.read_text(encoding="utf-8"), "prerender.py: Pending.js")
    return text.replace(MARKER, form).replace(PENDING_MARKER, f"<script>{script}</script>")


def prerendered(sources, work):
    """sources with the module's Node build taken out and index.html and kockadobas.css replaced
    by copies in work that hold the form; sources as they are without that build."""
    modules = [source for source in sources if source.name == PRERENDER]
    if not modules:
        return sources
    drawn = run(modules[0])
    work.mkdir(parents=True, exist_ok=True)
    result = []
    for source in sources:
        if source.name == PRERENDER:
            continue
        if source.name == "index.html":
            text = page(source.read_text(encoding="utf-8"), drawn["form"])
        elif source.name == "kockadobas.css":
            text = (source.read_text(encoding="utf-8") +
                    "\n/* The drawn form's styles, as the module sets them (prerender.py). */\n" +
                    drawn["style"] + "\n")
        else:
            result.append(source)
            continue
        copy = work / source.name
        copy.write_text(text, encoding="utf-8")
        result.append(copy)
    return result
