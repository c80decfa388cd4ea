#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Start-up of the Windows program against the bare Win32 floor, under Wine on one Xvfb.

For each target (a program and its floor built for it) the two run in turn (A B, B A, ...) in
one Wine prefix whose server is kept running, so that neither pays for starting it. Each run is
timed from just before its spawn to its window shown: the first drawing into its top-level
window after the window is mapped, as the X server's DAMAGE extension reports it (the same
client as bench/whole_process.py). Then "Kilép" is clicked and the exit code checked. Once per
program the test driver reads the memory that Windows counts for the process.

Prints one JSON object and, given --markdown FILE, writes the table into its section
"## Windows under Wine".

usage: wine_startup.py --wine-sh WINE_SH --prefix PREFIX --driver DRIVER_EXE
                       --target NAME PROGRAM_EXE FLOOR_EXE [--target ...] [--runs N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from report import write_section  # noqa: E402
from whole_process import Display, start_xvfb  # noqa: E402

# "Kilép" at client (125, 52).
KILEP = (125, 52)


def driver_json(args, env, *command):
    out = subprocess.run(["wine", args.driver, *command], env=env, capture_output=True,
                         timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"the driver failed: {out.stderr.decode(errors='replace')}")
    return json.loads(out.stdout.decode())


def run_once(exe, caption, env, x, args, read_memory=False):
    x.drain()
    start = time.monotonic_ns()
    process = subprocess.Popen(["wine", exe], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        window, mapped = x.wait_for("map")
        _, painted = x.wait_for("paint", window)
    except TimeoutError:
        process.kill()
        process.wait()
        raise RuntimeError(f"{exe} showed no window")
    result = {"to_map_ms": (mapped - start) / 1e6, "to_window_ms": (painted - start) / 1e6}
    dump = driver_json(args, env, "dump", caption)
    if read_memory:
        result["memory"] = dump["memory"]
    client = dump["client"]
    x.click(client["left"] + KILEP[0], client["top"] + KILEP[1])
    code = process.wait(timeout=30)
    if code != 0:
        raise RuntimeError(f"{exe} ended with exit code {code}")
    return result


def summary(values):
    values = sorted(values)
    return {"median": statistics.median(values), "min": values[0], "max": values[-1]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--wine-sh", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--driver", required=True)
    parser.add_argument("--target", nargs=3, action="append", required=True,
                        metavar=("NAME", "PROGRAM", "FLOOR"))
    parser.add_argument("--runs", type=int, default=15, help="counted runs of each")
    parser.add_argument("--markdown", help="the file whose Windows section to write")
    args = parser.parse_args()

    server, display = start_xvfb()
    env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
    env.update({"DISPLAY": display, "WINEPREFIX": args.prefix, "WINEDEBUG": "-all",
                "WINEDLLOVERRIDES": "mscoree,mshtml=", "LC_ALL": "C.UTF-8"})
    subprocess.run([args.wine_sh, "prefix", args.prefix], check=True, env=env)
    wineserver = subprocess.Popen(["wineserver", "-f", "-p"], env=env)
    x = Display(display)
    results = {}
    try:
        for name, program, floor in args.target:
            pair = {"program": (program, "Kockadobás"), "floor": (floor, "floor")}
            runs = {"program": [], "floor": []}
            memory = {}
            for kind, (exe, caption) in pair.items():  # warm-up, not counted
                memory[kind] = run_once(exe, caption, env, x, args, read_memory=True)["memory"]
            for i in range(args.runs):
                order = ("program", "floor") if i % 2 == 0 else ("floor", "program")
                for kind in order:
                    runs[kind].append(run_once(*pair[kind], env, x, args))
            results[name] = {
                kind: {
                    "to_map_ms": summary([r["to_map_ms"] for r in runs[kind]]),
                    "to_window_ms": summary([r["to_window_ms"] for r in runs[kind]]),
                    "memory": memory[kind],
                }
                for kind in runs
            }
            results[name]["ratio"] = (results[name]["program"]["to_window_ms"]["median"] /
                                      results[name]["floor"]["to_window_ms"]["median"])
            results[name]["program_size"] = os.path.getsize(program)
    finally:
        x.close()
        subprocess.run(["wineserver", "-k"], env=env)
        wineserver.wait()
        server.terminate()
        server.wait()

    print(json.dumps(results, indent=2))
    if args.markdown:
        write_section(args.markdown, markdown(results, args.runs), "## Windows under Wine")


def markdown(results, runs):
    def ms(s):
        return f"{s['median']:.1f} ms ({s['min']:.1f}-{s['max']:.1f})"

    def memory(m):
        if m is None:
            return "not read"
        private = m["privateBytes"]
        private_text = f"{private / 1048576:.1f} MiB" if private else "0 (Wine does not count it)"
        return f"working set {m['workingSet'] / 1048576:.1f} MiB; private bytes {private_text}"

    lines = [
        "## Windows under Wine",
        "",
        f"`./scripts/bench`, {runs} runs of each after a warm-up, the program and the floor in "
        "turn, one Wine prefix with its server running. Start-up: spawn of `wine PROGRAM.exe` to "
        "the first drawing into its mapped window (median, min-max). Memory: what Windows "
        "(here Wine) counts for the process, read by the test driver after start-up.",
        "",
        "| target | kockadobas.exe | floor.exe | ratio (goal <= 1.10) | size of kockadobas.exe |",
        "| --- | --- | --- | --- | --- |",
    ]
    for name, r in results.items():
        lines.append(f"| {name} | {ms(r['program']['to_window_ms'])} | "
                     f"{ms(r['floor']['to_window_ms'])} | {r['ratio']:.2f} | "
                     f"{r['program_size']:,} bytes |")
    lines += ["", "| target | memory of kockadobas.exe | memory of floor.exe |", "| --- | --- | --- |"]
    for name, r in results.items():
        lines.append(f"| {name} | {memory(r['program']['memory'])} | "
                     f"{memory(r['floor']['memory'])} |")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    main()
