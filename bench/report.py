#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Turns the benchmarks' JSON into a table, prints it and writes it into the Last run section of
OUTPUT.md; a new OUTPUT.md starts with the three figures a user reads first (start-up, memory,
idle CPU, each beside the floor's), as docs/BENCHMARKS.md does.

usage: report.py PROCESS.json WINDOW.json LOGIC.json OUTPUT.md [TICK.json]
"""

import datetime
import json
import os
import platform
import sys


def cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor() or "unknown"


def logic_ns_per_die(logic, name):
    """ns per die of a roll benchmark: the median repetition's inverse of items per second."""
    rows = [b for b in logic["benchmarks"] if b.get("run_name", b["name"]) == name]
    medians = [b for b in rows if b.get("aggregate_name") == "median"]
    row = (medians or rows)[0]
    return 1e9 / row["items_per_second"]


def write_section(path, section, heading="## Last run", first="# Benchmarks\n"):
    """Replaces the section of path under heading (from it to the next), or appends it; a new
    file starts with first."""
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        text = first
    start = text.find(heading + "\n")
    if start < 0:
        text = text.rstrip() + "\n\n" + section
    else:
        end = text.find("\n## ", start + 1)
        text = text[:start] + section + (text[end:] if end >= 0 else "")
    with open(path, "w") as f:
        f.write(text)


def verdict(ok):
    return "yes" if ok else "**no**"


def headline(process):
    """The three figures a user reads first, each beside the floor's."""
    s = process["startup"]
    p, b = s["program"], s["floor"]
    idle = process["idle"]
    return "\n".join([
        f"- **Start-up:** {p['to_window_ms']['median']:.0f} ms to the first frame; the floor "
        f"(a bare Qt window with one button) {b['to_window_ms']['median']:.0f} ms.",
        f"- **Memory:** {p['peak_rss_kib']['median'] / 1024:.1f} MiB at most (peak resident "
        f"set); the floor {b['peak_rss_kib']['median'] / 1024:.1f} MiB.",
        f"- **Idle CPU:** {idle['program_cpu_ms']:.0f} ms of CPU in {idle['seconds']:g} s of "
        f"waiting ({idle['program_cpu_ms'] / idle['seconds'] / 10:.2f} % of one core); the "
        f"floor, ticking every 100 ms as the program does, {idle['floor_cpu_ms']:.0f} ms.",
    ]) + "\n"


def main():
    process_path, window_path, logic_path, output = sys.argv[1:5]
    with open(process_path) as f:
        process = json.load(f)
    with open(window_path) as f:
        window = json.load(f)
    with open(logic_path) as f:
        logic = json.load(f)
    tick = None
    if len(sys.argv) > 5:
        with open(sys.argv[5]) as f:
            tick = json.load(f)

    s = process["startup"]
    p, b = s["program"], s["floor"]
    idle = process["idle"]
    paint = window["paint"]
    lat = window["latency"]
    one = logic_ns_per_die(logic, "RollDice/1D6")
    many = logic_ns_per_die(logic, "RollDice/99D99 + 99 + 99")

    def ms(x):
        return f"{x:.1f} ms"

    def mib(kib):
        return f"{kib / 1024:.1f} MiB"

    rows = [
        ("Start-up to window shown (median of %d)" % process["runs"],
         ms(p["to_window_ms"]["median"]), ms(b["to_window_ms"]["median"]),
         f"ratio {s['to_window_ratio']:.2f}", "ratio <= 1.10",
         verdict(s["to_window_ratio"] <= 1.10)),
        ("Start-up to window mapped", ms(p["to_map_ms"]["median"]),
         ms(b["to_map_ms"]["median"]), f"ratio {s['to_map_ratio']:.2f}", "(reported)", ""),
        ("Whole run: start, click on Kilép, exit", ms(p["whole_run_ms"]["median"]),
         ms(b["whole_run_ms"]["median"]), f"ratio {s['whole_run_ratio']:.2f}", "(reported)", ""),
        ("CPU of the whole run (user+sys)", ms(p["cpu_ms"]["median"]),
         ms(b["cpu_ms"]["median"]), "", "(reported)", ""),
        ("Peak RSS", mib(p["peak_rss_kib"]["median"]), mib(b["peak_rss_kib"]["median"]),
         f"+{s['rss_excess_kib'] / 1024:.2f} MiB", "<= +2 MiB",
         verdict(s["rss_excess_kib"] <= 2048)),
        ("Idle CPU over %g s (median of %d)" % (idle["seconds"], len(idle["runs"])),
         ms(idle["program_cpu_ms"]), ms(idle["floor_cpu_ms"]) + " (100 ms timer)",
         f"ratio {idle['ratio']:.2f}", "ratio <= 1.2", verdict(idle["ratio"] <= 1.2)),
    ]
    if tick is not None:
        tp, tf = tick["program"], tick["floor"]
        rows.append((
            "User-space instructions per 100 ms tick, idle (callgrind, %d ticks)" % tick["ticks"],
            f"{tp['instructions_per_tick']:,} ({tp['by_object_per_tick'].get('the executable', 0):,}"
            " its own)", f"{tf['instructions_per_tick']:,}", f"ratio {tick['ratio']:.2f}",
            "(reported)", ""))
    rows += [
        ("Label4 paints over %d ticks, texts unchanged" % paint["ticks"],
         str(paint["label4_paints"]), "", f"first tick: {paint['label4_paints_first_tick']}",
         "0", verdict(paint["label4_paints"] == 0)),
        ("Roll request, handled (median / p90 / p99 / max)",
         " / ".join(f"{lat['handled_ms'][k]:.3f}" for k in ("median", "p90", "p99", "max"))
         + " ms", "", "", "median <= 0.2 ms", verdict(lat["handled_ms"]["median"] <= 0.2)),
        ("Roll request, repainted (median / p90 / p99 / max)",
         " / ".join(f"{lat['painted_ms'][k]:.3f}" for k in ("median", "p90", "p99", "max"))
         + " ms", "", "", "(reported)", ""),
        ("Logic: 1 D 6, one die", f"{one:.1f} ns", "", "", "(reported)", ""),
        ("Logic: 99 D 99 + 99 + 99, per die", f"{many:.2f} ns", "", "", "<= 5 ns",
         verdict(many <= 5)),
    ]
    header = ("figure", "Kockadobás", "floor", "comparison", "target", "met")
    table = ["| " + " | ".join(header) + " |", "|" + " --- |" * len(header)]
    table += ["| " + " | ".join(row) + " |" for row in rows]

    machine = [
        f"- CPU: {cpu_model()}, {os.cpu_count()} logical cores",
        f"- kernel: {platform.system()} {platform.release()}",
        f"- Qt: {window['qt']}",
        f"- date: {datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC",
    ]
    section = "## Last run\n\n" + "\n".join(machine) + "\n\n" + "\n".join(table) + "\n"
    write_section(output, section, first="# Benchmarks\n\n" + headline(process))
    print(headline(process))
    print("\n".join(machine))
    print()
    print("\n".join(table))


if __name__ == "__main__":
    main()
