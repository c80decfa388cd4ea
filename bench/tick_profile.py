#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2027 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Where the idle program's CPU goes: instructions per 100 ms tick, against the ticking floor.

Each program runs under Valgrind's callgrind on one Xvfb, with instrumentation off until its
window is visible and a few seconds have passed; then SECONDS of waiting are counted (every
instruction executed in user space, in every library) and dumped. Instruction counts do not
depend on the machine's load, unlike CPU time over a few seconds of a mostly sleeping process.
A tick is one 100 ms timer period: SECONDS * 10 of them.

Prints one JSON object: per program the instructions per tick, and the program's share split by
the object they run in (the executable, Qt, GLib, the C and C++ libraries) with the executable's
own heaviest functions.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from whole_process import check_caption, start_xvfb  # noqa: E402

TICKS_PER_SECOND = 10
SETTLE_SECONDS = 3.0


def profile(command, caption, env, seconds, out):
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--instr-atstart=no", f"--callgrind-out-file={out}"]
        + command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        check_caption(env, caption, timeout=120)
        time.sleep(SETTLE_SECONDS)
        control = ["callgrind_control"]
        subprocess.run(control + ["-i", "on", str(process.pid)], check=True,
                       capture_output=True)
        time.sleep(seconds)
        subprocess.run(control + ["-i", "off", str(process.pid)], check=True,
                       capture_output=True)
        subprocess.run(control + ["-d", str(process.pid)], check=True, capture_output=True)
    finally:
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=60)
    dumps = sorted(p for p in os.listdir(os.path.dirname(out))
                   if p.startswith(os.path.basename(out) + "."))
    if not dumps:
        raise RuntimeError(f"callgrind wrote no dump for {command[0]}")
    return os.path.join(os.path.dirname(out), dumps[-1])


LINE = re.compile(r"^\s*([\d,]+)\s+\([^)]*\)\s+(.*?)\s+\[(.*)\]\s*$")


def read_dump(path, executable):
    """Total instructions, instructions by object, and the executable's own functions."""
    text = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", path],
                          check=True, capture_output=True, text=True).stdout
    total = 0
    for line in text.splitlines():
        if line.rstrip().endswith("PROGRAM TOTALS"):
            total = int(line.split()[0].replace(",", ""))
    by_object, own = {}, []
    for line in text.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        count = int(match.group(1).replace(",", ""))
        function, obj = match.group(2), match.group(3)
        name = os.path.basename(obj)
        name = "the executable" if os.path.realpath(obj) == os.path.realpath(executable) \
            else re.sub(r"\.so.*$", "", name)
        by_object[name] = by_object.get(name, 0) + count
        if name == "the executable":
            own.append((count, function.removeprefix("???:")))
    own.sort(reverse=True)
    return total, by_object, own


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--program-caption", required=True)
    parser.add_argument("--floor", required=True, help="the floor, run with --timer")
    parser.add_argument("--floor-caption", default="floor")
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()

    server, display = start_xvfb()
    result = {"seconds": args.seconds, "ticks": int(args.seconds * TICKS_PER_SECOND)}
    try:
        with tempfile.TemporaryDirectory() as scratch:
            env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=scratch)
            env.pop("WAYLAND_DISPLAY", None)
            for role, command, caption in (
                    ("program", [args.program], args.program_caption),
                    ("floor", [args.floor, "--timer"], args.floor_caption)):
                dump = profile(command, caption, env, args.seconds,
                               os.path.join(scratch, role + ".callgrind"))
                total, by_object, own = read_dump(dump, command[0])
                ticks = result["ticks"]
                result[role] = {
                    "instructions_per_tick": round(total / ticks),
                    "by_object_per_tick": {k: round(v / ticks) for k, v in
                                           sorted(by_object.items(), key=lambda i: -i[1])},
                    "own_functions_per_tick": [[f, round(c / ticks)] for c, f in own[:8]],
                }
    finally:
        server.terminate()
        server.wait()
    result["ratio"] = (result["program"]["instructions_per_tick"]
                       / result["floor"]["instructions_per_tick"])
    json.dump(result, sys.stdout, indent=1, ensure_ascii=False)
    print()


if __name__ == "__main__":
    main()
