#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""SIGTERM, SIGINT and SIGHUP end the real program as they end any other: killed by the signal.
Started without XDG_RUNTIME_DIR (sudo, some containers) and with a temporary folder of its own,
where Qt makes runtime-USER, the program leaves that folder as empty as before.

usage: signals.py PROGRAM ARTIFACT_DIR (on a display: DISPLAY names it)
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]


def reset_signals():
    # The program starts with the default dispositions, whatever the test's runner ignores.
    for number in SIGNALS:
        signal.signal(number, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, SIGNALS)


def window_shown(process, env, timeout=20.0):
    """Polls for the program's window while it runs. A search can fail by itself while another
    window goes (the previous program's, which the X server is still taking down), so a failed
    search is tried again, not taken as the answer."""
    end = time.monotonic() + timeout
    while process.poll() is None and time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Kockadobás$"],
                               env=env, capture_output=True)
        if found.returncode == 0 and found.stdout.split():
            return True
        time.sleep(0.05)
    return False


def run(program, artifacts, number):
    name = signal.Signals(number).name
    print(f"--- {name}", flush=True)
    folder = tempfile.mkdtemp(prefix="kockadobas-signals-")
    env = {k: v for k, v in os.environ.items() if k != "XDG_RUNTIME_DIR"}
    env.update({"TMPDIR": folder, "QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8"})
    with open(os.path.join(artifacts, f"{name}.log"), "w") as log:
        process = subprocess.Popen([program], env=env, stdout=log, stderr=log,
                                   preexec_fn=reset_signals)
    try:
        if not window_shown(process, env):
            return f"{name}: no window with the caption Kockadobás"
        if not os.listdir(folder):
            return f"{name}: Qt made no runtime folder in {folder}, nothing to clean up"
        process.send_signal(number)
        status = process.wait(timeout=20)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    left = os.listdir(folder)
    shutil.rmtree(folder)
    if status != -number:
        return f"{name}: ended with status {status}, expected killed by {name} ({-number})"
    if left:
        return f"{name}: left behind in the temporary folder: {', '.join(left)}"
    return None


def main():
    program, artifacts = sys.argv[1], sys.argv[2]
    os.makedirs(artifacts, exist_ok=True)
    faults = [fault for fault in (run(program, artifacts, number) for number in SIGNALS) if fault]
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if not faults:
        print("PASS")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
