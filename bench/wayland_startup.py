#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Start-up of the program on Wayland with and without Qt's EGL client-buffer set-up.

One headless weston on a runtime directory of its own; the program runs in turn with Qt's default
client buffer integration (wayland-egl, which initialises EGL and its driver) and with none
(QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none, painting through shared memory only). Each run is
timed from just before its spawn to its first frame: the first buffer its window commits, which
Qt's backing-store log reports. Half a second later the resident memory and the number of mapped
shared libraries are read; then the program is ended (SIGTERM) and its peak RSS and user+sys CPU
come from wait4's rusage.

usage: wayland_startup.py --program PATH [--runs N]
Prints one JSON object. Python standard library and weston only.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

VARIANTS = {"egl": {}, "no-egl": {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "none"}}


def start_weston(runtime):
    socket = f"kockadobas-bench-{os.getpid()}"
    log = open(os.path.join(runtime, "weston.log"), "w")
    weston = subprocess.Popen(
        ["weston", "--backend=headless-backend.so", f"--socket={socket}", "--idle-time=0",
         "--no-config"],
        env=dict(os.environ, XDG_RUNTIME_DIR=runtime), stdout=log, stderr=log)
    deadline = time.monotonic() + 10
    while not os.path.exists(os.path.join(runtime, socket)):
        if weston.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError("headless weston did not start; see " + log.name)
        time.sleep(0.02)
    return weston, socket


def mapped_libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return len({line.split()[-1] for line in f if ".so" in line})


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def run_once(program, env):
    start = time.monotonic_ns()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    shown = None
    for line in process.stderr:
        if "handleUpdate" in line:
            shown = time.monotonic_ns()
            break
    if shown is None:
        process.wait()
        raise RuntimeError(f"the program ended before its first frame (code {process.returncode})")
    time.sleep(0.5)
    rss = resident_kib(process.pid)
    libraries = mapped_libraries(process.pid)
    process.send_signal(signal.SIGTERM)
    process.stderr.close()
    _, _, usage = os.wait4(process.pid, 0)
    return {
        "first_frame_ms": (shown - start) / 1e6,
        "rss_kib": rss,
        "peak_rss_kib": usage.ru_maxrss,
        "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3,
        "libraries": libraries,
    }


def summary(values):
    values = sorted(values)
    q = statistics.quantiles(values, n=4) if len(values) > 1 else values * 3
    return {"median": statistics.median(values), "q1": q[0], "q3": q[2]}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=15, help="runs of each variant")
    args = parser.parse_args()
    if not shutil.which("weston"):
        sys.exit("weston is not installed")
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    weston = None
    try:
        weston, socket = start_weston(runtime)
        base = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")}
        base.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                    QT_LOGGING_RULES="qt.qpa.wayland.backingstore.debug=true")
        runs = {name: [] for name in VARIANTS}
        order = list(VARIANTS)
        run_once(args.program, dict(base))  # warm the page cache
        for i in range(args.runs):
            for name in order if i % 2 == 0 else reversed(order):  # A B, B A, ...
                runs[name].append(run_once(args.program, dict(base, **VARIANTS[name])))
        result = {
            name: {key: summary([r[key] for r in rows]) for key in rows[0]}
            for name, rows in runs.items()
        }
        result["runs"] = args.runs
        print(json.dumps(result, indent=2))
    finally:
        if weston is not None:
            weston.terminate()
            weston.wait()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()
