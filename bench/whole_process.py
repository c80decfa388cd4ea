#!/usr/bin/env python3
"""Whole-process benchmarks of a Qt program against a floor program, on one Xvfb.

start-up: the program and the floor run in turn (A B A B ...). Each run is timed from just
before its spawn to the mapping of its first top-level window (an xev watching the root window's
substructure reports the MapNotify; both programs are seen by the same watcher, so its latency
falls on both alike), then its exit button is clicked and the run is timed to the exit. Peak RSS
and user+sys CPU come from wait4's rusage of the finished child.

idle: each program runs with no input; the CPU time of all its threads (the kernel's schedstat,
nanoseconds) is read one second after its window is mapped and again WINDOW seconds later.

Prints one JSON object. Python standard library, Xvfb, xev, xprop and xdotool only.
"""

import argparse
import json
import os
import queue
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCREEN = "1024x768x24"
# "Kilép" at client (125, 52); both windows are placed with their client area at (192, 107).
CLICK = (192 + 125, 107 + 52)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp"],
        pass_fds=(write_end,),
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb ended before it named its display")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


class MapWatcher:
    """Timestamps every MapNotify of a top-level window that xev reports on the root window."""

    def __init__(self, env):
        self.events = queue.Queue()
        self.ready = threading.Event()
        self.xev = subprocess.Popen(
            ["xev", "-root", "-event", "substructure", "-event", "property"],
            env=env,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL,
            bufsize=0,
        )
        threading.Thread(target=self._read, daemon=True).start()
        # xev has selected its events once it reports a property change on the root window.
        deadline = time.monotonic() + 10
        while not self.ready.wait(0.05):
            subprocess.run(["xprop", "-root", "-f", "BENCH_READY", "8s", "-set", "BENCH_READY", "1"],
                           env=env, check=True)
            if time.monotonic() > deadline:
                raise RuntimeError("xev did not start")

    def _read(self):
        # xev writes each event as a line of its name followed by indented lines.
        when, text = None, ""
        for raw in self.xev.stdout:
            now = time.monotonic_ns()
            line = raw.decode(errors="replace").rstrip()
            if not line:
                continue
            if not line[0].isspace():
                when, text = now, line
            else:
                text += " " + line.strip()
            if text.startswith("PropertyNotify") and "BENCH_READY" in text:
                self.ready.set()
            elif text.startswith("MapNotify") and "override NO" in text:
                window = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)", text)
                self.events.put((when, window.group(1) if window else None))

    def drain(self):
        while True:
            try:
                self.events.get_nowait()
            except queue.Empty:
                return

    def next_map(self, timeout):
        return self.events.get(timeout=timeout)

    def close(self):
        self.xev.terminate()
        self.xev.wait()


def cpu_ns(pid):
    """CPU time of every live thread of pid, in nanoseconds."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def cpu_ticks(pid):
    """utime + stime of pid from /proc/PID/stat, in clock ticks."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def click_exit(env):
    """Starts the click on the exit button; the caller reaps the returned process."""
    return subprocess.Popen(
        ["xdotool", "mousemove", str(CLICK[0]), str(CLICK[1]), "click", "--delay", "0", "1"],
        env=env)


def check_caption(env, caption):
    """The visible window of this caption exists (run once per program, outside the timing)."""
    found = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{re.escape(caption)}$"],
        env=env, capture_output=True, text=True, timeout=20)
    if found.returncode != 0 or not found.stdout.strip():
        raise RuntimeError(f"no visible window named {caption!r}")


def run_once(command, env, watcher, caption=None, idle_seconds=None):
    watcher.drain()
    start = time.monotonic_ns()
    pid = os.posix_spawn(command[0], command, env)
    try:
        mapped, _window = watcher.next_map(timeout=30)
    except queue.Empty:
        os.kill(pid, 9)
        os.wait4(pid, 0)
        raise RuntimeError(f"{command[0]} mapped no window")
    result = {"to_window_ms": (mapped - start) / 1e6}
    if caption is not None:
        check_caption(env, caption)
    if idle_seconds is not None:
        time.sleep(1.0)
        ns0, ticks0 = cpu_ns(pid), cpu_ticks(pid)
        time.sleep(idle_seconds)
        ns1, ticks1 = cpu_ns(pid), cpu_ticks(pid)
        result["idle_cpu_ms"] = (ns1 - ns0) / 1e6
        result["idle_cpu_ticks"] = ticks1 - ticks0
    clicker = click_exit(env)
    _, status, usage = os.wait4(pid, 0)
    end = time.monotonic_ns()
    clicker.wait()
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise RuntimeError(f"{command[0]} ended with status {status}")
    result.update({
        "whole_run_ms": (end - start) / 1e6,
        "peak_rss_kib": usage.ru_maxrss,
        "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3,
    })
    return result


def summary(runs, key):
    values = sorted(r[key] for r in runs)
    return {"median": statistics.median(values), "min": values[0], "max": values[-1]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", required=True, help="the program's executable")
    parser.add_argument("--program-caption", required=True)
    parser.add_argument("--floor", required=True, help="the floor's executable")
    parser.add_argument("--floor-caption", default="floor")
    parser.add_argument("--runs", type=int, default=15, help="counted start-up runs of each")
    parser.add_argument("--idle-runs", type=int, default=2, help="idle runs of each")
    parser.add_argument("--idle-seconds", type=float, default=30.0)
    args = parser.parse_args()

    server, display = start_xvfb()
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    runtime_dir = tempfile.mkdtemp(prefix="bench-runtime-")
    env.update({"DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "XDG_RUNTIME_DIR": runtime_dir})
    watcher = MapWatcher(env)
    program = [args.program]
    floor = [args.floor]
    try:
        # Warm-up, not counted: caches filled, each window checked by its caption.
        run_once(program, env, watcher, caption=args.program_caption)
        run_once(floor, env, watcher, caption=args.floor_caption)
        pairs = []
        for i in range(args.runs):
            # A B, then B A: neither program always follows the other.
            if i % 2 == 0:
                a = run_once(program, env, watcher)
                b = run_once(floor, env, watcher)
            else:
                b = run_once(floor, env, watcher)
                a = run_once(program, env, watcher)
            pairs.append((a, b))
        idle = []
        for _ in range(args.idle_runs):
            a = run_once(program, env, watcher, idle_seconds=args.idle_seconds)
            b = run_once(floor + ["--timer"], env, watcher, idle_seconds=args.idle_seconds)
            idle.append((a, b))
    finally:
        watcher.close()
        server.terminate()
        server.wait()
        os.rmdir(runtime_dir)

    programs = [a for a, _ in pairs]
    floors = [b for _, b in pairs]
    result = {
        "runs": args.runs,
        "startup": {
            "program": {k: summary(programs, k)
                        for k in ("to_window_ms", "whole_run_ms", "peak_rss_kib", "cpu_ms")},
            "floor": {k: summary(floors, k)
                      for k in ("to_window_ms", "whole_run_ms", "peak_rss_kib", "cpu_ms")},
            "to_window_ratio": statistics.median(
                a["to_window_ms"] / b["to_window_ms"] for a, b in pairs),
            "whole_run_ratio": statistics.median(
                a["whole_run_ms"] / b["whole_run_ms"] for a, b in pairs),
            "rss_excess_kib": statistics.median(
                a["peak_rss_kib"] - b["peak_rss_kib"] for a, b in pairs),
            "pairs": pairs,
        },
        "idle": {
            "seconds": args.idle_seconds,
            "program_cpu_ms": statistics.median(a["idle_cpu_ms"] for a, _ in idle),
            "floor_cpu_ms": statistics.median(b["idle_cpu_ms"] for _, b in idle),
            "ratio": statistics.median(a["idle_cpu_ms"] / b["idle_cpu_ms"] for a, b in idle),
            "runs": idle,
        },
    }
    json.dump(result, sys.stdout, indent=1)
    print()


if __name__ == "__main__":
    main()
