# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Runs the program on Wayland for a few seconds, then ends it through its exit button.

usage: wayland_session.py PROGRAM AT_SPI_BUS_LAUNCHER ARTIFACT_DIR

The environment names the compositor (WAYLAND_DISPLAY, QT_QPA_PLATFORM=wayland). The program's
window is found and its "Kilép" button pressed through AT-SPI; its standard error output must hold
no error lines but the benign ones listed below.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from screen_reader import (  # noqa: E402
    application,
    check,
    end_with_kilep,
    find,
    main_on_bus,
    step,
    wait_for,
)

RUN = 3.0  # seconds the program runs before it is ended
ERROR_LINE = re.compile(r"error|critical|failed|fatal", re.IGNORECASE)
# Error lines that are no fault of the program. Qt 6.4 writes none on this path: Wayland lets no
# client place its window, and Qt drops the layout's position (192, 107) without a warning; its
# notices that a compositor lacks a protocol ("... not supported by the compositor") carry no
# error word. A line found benign on another compositor belongs here, as a pattern.
BENIGN = []


def stderr_faults(path):
    with open(path, encoding="utf-8", errors="replace") as log:
        lines = log.read().splitlines()
    return [
        line
        for line in lines
        if ERROR_LINE.search(line) and not any(benign.search(line) for benign in BENIGN)
    ]


def session(program, artifacts):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    stderr_path = os.path.join(artifacts, "program.stderr")
    with open(stderr_path, "w") as stderr:
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=stderr)
    try:
        step(f"starting {program} on Wayland display {os.environ['WAYLAND_DISPLAY']}")
        app = wait_for("the program on the accessibility bus", lambda: application(process))
        frame = wait_for("its window", lambda: find(app, "frame", "Kockadobás"))[0]
        leave = wait_for("the button Kilép", lambda: find(frame, "push button", "Kilép"))[0]

        step(f"running for {RUN:g} seconds")
        deadline = time.monotonic() + RUN
        while time.monotonic() < deadline:
            check(process.poll() is None, f"the program ended by itself, code {process.poll()}")
            time.sleep(0.2)
        check(find(frame, "label", "1-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz "
                   "0-t, a legvégén pedig 0-t!"), "the timer did not write the sentence")

        end_with_kilep(process, leave)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    faults = stderr_faults(stderr_path)
    check(not faults, "error lines on standard error:\n" + "\n".join(faults))


if __name__ == "__main__":
    sys.exit(main_on_bus(session))
