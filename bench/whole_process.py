#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Whole-process benchmarks of a Qt program against a floor program, on one Xvfb.

start-up: the program and the floor run in turn (A B, B A, ...). Each run is timed from just
before its spawn to its window shown: the first drawing into its top-level window after the
window is mapped, as the X server's DAMAGE extension reports it (the mapping alone comes before
the window's content: a toolkit may defer its font set-up to the first paint). Then its exit
button is clicked (XTEST) and the run is timed to the exit. Peak RSS and user+sys CPU come from
wait4's rusage of the finished child. Both programs are watched by the same client, so its
latency falls on both alike.

idle: each program runs with no input; the CPU time of all its threads (the kernel's schedstat,
nanoseconds) is read one second after its window is shown and again SECONDS later.

Prints one JSON object. Python standard library, Xvfb and xdotool (to check the captions) only.
"""

import argparse
import json
import os
import re
import select
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

SCREEN = "1024x768x24"
# "Kilép" at client (125, 52); both windows are placed with their client area at (192, 107).
CLICK = (192 + 125, 107 + 52)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN]
        + ["-nolisten", "tcp", "-noreset"],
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


class Display:
    """A minimal X11 client over the display's Unix socket (standard library only).

    It watches the root window's children: every new top-level window gets a DAMAGE object, so
    the first drawing into it after it is mapped (the first frame, shown) is reported as well as
    the mapping. It also clicks through XTEST. Every event is timestamped when it is read.
    """

    CREATE_NOTIFY, MAP_NOTIFY = 16, 19

    def __init__(self, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{display.lstrip(':').split('.')[0]}")
        self.buffer = b""
        self.events = []
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        status, _, _, _, length = struct.unpack("<BBHHH", self._read(8))
        setup = self._read(length * 4)
        if status != 1:
            raise RuntimeError("the X server refused the connection")
        self.id_base, self.id_mask = struct.unpack_from("<II", setup, 4)
        vendor_length, = struct.unpack_from("<H", setup, 16)
        formats = setup[21]
        screen = 32 + (vendor_length + 3) // 4 * 4 + 8 * formats
        self.root, = struct.unpack_from("<I", setup, screen)
        self.next_id = 1
        self.damage, self.damage_event = self._extension(b"DAMAGE")
        self.xtest, _ = self._extension(b"XTEST")
        self._reply(struct.pack("<BBHII", self.damage, 0, 3, 1, 1))  # DamageQueryVersion 1.1
        # ChangeWindowAttributes(root, event-mask = SubstructureNotify), then a round trip.
        self._send(struct.pack("<BxHIII", 2, 4, self.root, 0x800, 0x80000))
        self._reply(struct.pack("<BxH", 43, 1))  # GetInputFocus

    def _read(self, size):
        while len(self.buffer) < size:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("the X server closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:size], self.buffer[size:]
        return data

    def _send(self, request):
        self.sock.sendall(request)

    def _packet(self):
        packet = self._read(32)
        if packet[0] == 1:
            packet += self._read(struct.unpack_from("<I", packet, 4)[0] * 4)
        return time.monotonic_ns(), packet

    def _reply(self, request):
        self._send(request)
        while True:
            when, packet = self._packet()
            if packet[0] == 1:
                return packet
            if packet[0] != 0:
                self._event(when, packet)

    def _extension(self, name):
        padded = name + b"\0" * (-len(name) % 4)
        reply = self._reply(struct.pack("<BxHHxx", 98, 2 + len(padded) // 4, len(name)) + padded)
        if not reply[8]:
            raise RuntimeError(f"the X server lacks {name.decode()}")
        return reply[9], reply[10]

    def _event(self, when, packet):
        code = packet[0] & 0x7F
        if code == self.CREATE_NOTIFY:
            parent, window = struct.unpack_from("<II", packet, 4)
            if parent == self.root:
                damage = self.id_base | (self.next_id & self.id_mask)
                self.next_id += 1
                # DamageCreate(damage, window, level NonEmpty)
                self._send(struct.pack("<BBHIIBxxx", self.damage, 1, 4, damage, window, 3))
        elif code == self.MAP_NOTIFY:
            window, override = struct.unpack_from("<I", packet, 8)[0], packet[12]
            if not override:
                self.events.append(("map", window, when))
        elif code == self.damage_event:
            self.events.append(("paint", struct.unpack_from("<I", packet, 4)[0], when))

    def drain(self):
        self.events = []

    def wait_for(self, kind, window=None, timeout=30.0):
        """The first event of kind (for window, when given): (window, time)."""
        deadline = time.monotonic() + timeout
        while True:
            for i, (k, w, when) in enumerate(self.events):
                if k == kind and window in (None, w):
                    del self.events[: i + 1]
                    return w, when
            self.events = []
            if len(self.buffer) < 32:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([self.sock], [], [], left)[0]:
                    raise TimeoutError(kind)
            when, packet = self._packet()
            if packet[0] > 1:
                self._event(when, packet)

    def click(self, x, y):
        """Moves the pointer to (x, y) and clicks the left button (XTEST FakeInput)."""
        for kind, detail in ((6, 0), (4, 1), (5, 1)):  # motion, press, release
            self._send(struct.pack("<BBHBBxxIIxxxxxxxxhhxxxxxxxx", self.xtest, 2, 9, kind, detail,
                                   0, self.root, x, y))
        self._reply(struct.pack("<BxH", 43, 1))

    def close(self):
        self.sock.close()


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


def check_caption(env, caption, timeout=20):
    """The visible window of this caption exists (run once per program, outside the timing)."""
    found = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{re.escape(caption)}$"],
        env=env, capture_output=True, text=True, timeout=timeout)
    if found.returncode != 0 or not found.stdout.strip():
        raise RuntimeError(f"no visible window named {caption!r}")


def run_once(command, env, x, caption=None, idle_seconds=None):
    x.drain()
    start = time.monotonic_ns()
    pid = os.posix_spawn(command[0], command, env)
    try:
        window, mapped = x.wait_for("map")
        _, painted = x.wait_for("paint", window)
    except TimeoutError:
        os.kill(pid, 9)
        os.wait4(pid, 0)
        raise RuntimeError(f"{command[0]} showed no window")
    result = {"to_map_ms": (mapped - start) / 1e6, "to_window_ms": (painted - start) / 1e6}
    if caption is not None:
        check_caption(env, caption)
    if idle_seconds is not None:
        time.sleep(1.0)
        ns0, ticks0 = cpu_ns(pid), cpu_ticks(pid)
        time.sleep(idle_seconds)
        ns1, ticks1 = cpu_ns(pid), cpu_ticks(pid)
        result["idle_cpu_ms"] = (ns1 - ns0) / 1e6
        result["idle_cpu_ticks"] = ticks1 - ticks0
    x.click(*CLICK)
    _, status, usage = os.wait4(pid, 0)
    end = time.monotonic_ns()
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        raise RuntimeError(f"{command[0]} ended with status {status}")
    result.update({
        "whole_run_ms": (end - start) / 1e6,
        "peak_rss_kib": usage.ru_maxrss,
        "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1e3,
    })
    return result


KEYS = ("to_map_ms", "to_window_ms", "whole_run_ms", "peak_rss_kib", "cpu_ms")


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
    x = Display(display)
    program = [args.program]
    floor = [args.floor]
    try:
        # Warm-up, not counted: caches filled, each window checked by its caption.
        run_once(program, env, x, caption=args.program_caption)
        run_once(floor, env, x, caption=args.floor_caption)
        pairs = []
        for i in range(args.runs):
            # A B, then B A: neither program always follows the other.
            if i % 2 == 0:
                a = run_once(program, env, x)
                b = run_once(floor, env, x)
            else:
                b = run_once(floor, env, x)
                a = run_once(program, env, x)
            pairs.append((a, b))
        idle = []
        for _ in range(args.idle_runs):
            a = run_once(program, env, x, idle_seconds=args.idle_seconds)
            b = run_once(floor + ["--timer"], env, x, idle_seconds=args.idle_seconds)
            idle.append((a, b))
    finally:
        x.close()
        server.terminate()
        server.wait()
        shutil.rmtree(runtime_dir, ignore_errors=True)

    programs = [a for a, _ in pairs]
    floors = [b for _, b in pairs]
    result = {
        "runs": args.runs,
        "startup": {
            "program": {k: summary(programs, k)
                        for k in KEYS},
            "floor": {k: summary(floors, k)
                      for k in KEYS},
            "to_window_ratio": statistics.median(
                a["to_window_ms"] / b["to_window_ms"] for a, b in pairs),
            "to_map_ratio": statistics.median(
                a["to_map_ms"] / b["to_map_ms"] for a, b in pairs),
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
