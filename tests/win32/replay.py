# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The table of behaviours on the real kockadobas.exe under Wine: keys and clicks with xdotool,
pastes and reads through the test driver. The rows run in the table's order in one program,
started again for a row that needs a fresh window and after a row that ends it; before a row
the boxes are typed back to their stored texts (or the row's). A row pending for Win32 is
played and reported, not failed. With K/N, only every N-th row from the K-th on.
usage: replay.py WINE_SH PREFIX DRIVER_EXE PROGRAM_EXE ARTIFACT_DIR [K/N]
(on the display of $DISPLAY)"""

import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "behaviour"))
import behaviours  # noqa: E402 (the table, beside the other suites)

CAPTION = "Kockadobás"
STORED = {"Edit1": "1", "Edit2": "6", "Edit3": "0", "Edit4": "0"}
BUTTONS = {"Button1": "Dobj!", "Button2": "Kilép"}
# Where the layout puts each label (at 96 DPI), which is how a dump names it.
LABELS = {"Label4": (8, 104), "Label5": (96, 72)}


class Failed(Exception):
    pass


class Program:
    def __init__(self, wine_sh, prefix, driver_exe, program, artifacts):
        self.wine = [wine_sh, "run", prefix]
        self.driver_exe, self.program, self.artifacts = driver_exe, program, artifacts
        self.process = None
        self.fresh = False

    def driver(self, *arguments):
        done = subprocess.run(self.wine + [self.driver_exe, *arguments], capture_output=True,
                              timeout=60)
        return done.returncode, done.stdout.decode("utf-8", "surrogateescape")

    def start(self):
        log = open(os.path.join(self.artifacts, "program.log"), "ab")
        self.process = subprocess.Popen(self.wine + [self.program], stdout=log, stderr=log)
        end = time.monotonic() + 60
        while self.driver("wait", CAPTION, "10")[0] != 0:
            if self.process.poll() is not None or time.monotonic() > end:
                raise Failed("the program's window did not come")
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{CAPTION}$"],
                                capture_output=True, text=True).stdout.split()[0]
        self.until("the window to have the keyboard", lambda d: subprocess.run(
            ["xdotool", "windowfocus", window]) is not None and subprocess.run(
            ["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout.strip() == window)
        self.until("the sentence", lambda d: d["focus"] is not None and label(d, "Label4").strip())
        self.fresh = True

    def close_error_box(self):
        """Closes the error box that a row left open (by Enter); the window's dump."""
        d = self.until("the window", lambda d: True)
        if d["messageBox"] is not None:
            xdotool("key", "Return")
            d = self.until("the error box to close", lambda d: d["messageBox"] is None)
        return d

    def end(self):
        """Ends the program by "Kilép", once any error box is closed."""
        click(self.close_error_box(), "Button2")
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            raise Failed("Kilép did not end the program") from None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def dump(self):
        code, out = self.driver("dump", CAPTION)
        return json.loads(out) if code == 0 and out.strip() else None

    def until(self, what, holds, timeout=10.0):
        """Polls the window's dump (d) until holds(d); the last dump, or fails."""
        end = time.monotonic() + timeout
        while True:
            d = self.dump()
            try:
                if d is not None and holds(d):
                    return d
            except (KeyError, IndexError, TypeError, StopIteration):
                pass
            if time.monotonic() > end:
                with open(os.path.join(self.artifacts, "dump.json"), "w") as out:
                    json.dump(d, out, ensure_ascii=False, indent=1)
                raise Failed(f"waited in vain for {what} (the window as read last: {describe(d)})")
            time.sleep(0.1)


def edits(d):
    return sorted((c for c in d["controls"] if c["class"].lower() == "edit"),
                  key=lambda c: c["rect"]["left"])


def box(d, name):
    return edits(d)[int(name[-1]) - 1]


def control(d, name):
    if name.startswith("Edit"):
        return box(d, name)
    return next(c for c in d["controls"] if c["text"] == BUTTONS[name])


def label(d, name):
    return next(c["text"] for c in d["controls"] if c["class"].lower() == "static" and
                (c["rect"]["left"], c["rect"]["top"]) == LABELS[name])


def focused(d, name):
    if d["focus"] is None:
        return False
    if name.startswith("Edit"):
        return d["focus"]["index"] == box(d, name)["index"]
    return d["focus"]["text"] == BUTTONS[name]


def describe(d):
    if d is None:
        return "no window"
    focus = d["focus"] and (d["focus"].get("text") or f"#{d['focus'].get('index')}")
    box_text = d["messageBox"] and d["messageBox"]["text"]
    return (f"focus {focus}, boxes {[e['text'] for e in edits(d)]}, result "
            f"{label(d, 'Label5')!r}, sentence {label(d, 'Label4')!r}, error box {box_text!r}")


def centre(d, c):
    return (d["client"]["left"] + c["rect"]["left"] + c["rect"]["width"] // 2,
            d["client"]["top"] + c["rect"]["top"] + c["rect"]["height"] // 2)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def click(d, name):
    x, y = centre(d, control(d, name))
    xdotool("mousemove", "--sync", str(x), str(y), "click", "1")


def give_focus(program, d, name):
    """A box by a click; a button by a press of the mouse let go beside it, which clicks not."""
    if name.startswith("Edit"):
        click(d, name)
    else:
        x, y = centre(d, control(d, name))
        xdotool("mousemove", "--sync", str(x), str(y), "mousedown", "1")
        xdotool("mousemove", "--sync", str(d["client"]["left"] + 620),
                str(d["client"]["top"] + 130), "mouseup", "1")
    return program.until(f"the focus on {name}", lambda d: focused(d, name))


def prepare(program, row):
    if row.get("start") and not program.fresh or not program.running():
        if program.running():
            program.end()
        program.start()
    d = program.close_error_box()
    for name in sorted(STORED):
        text = row.get("boxes", {}).get(name, STORED[name])
        if box(d, name)["text"] != text:
            d = give_focus(program, d, name)
            xdotool("key", "End", "BackSpace", "BackSpace", "BackSpace")
            if text:
                xdotool("type", "--delay", "20", text)
            d = program.until(f"{name} holding {text!r}", lambda d: box(d, name)["text"] == text)
    if row.get("focus"):
        d = give_focus(program, d, row["focus"])
    return d


def play(program, row, timeout):
    d = prepare(program, row)
    program.fresh = False
    before = label(d, "Label5")
    for verb, target, text in behaviours.steps(row):
        if verb == "key":
            xdotool("key", target)
        elif verb == "click":
            click(d, target)
        else:
            if not focused(d, target):
                d = give_focus(program, d, target)
            xdotool("key", "End")
            if verb == "type":
                xdotool("type", "--delay", "20", text)
            else:
                path = os.path.join(program.artifacts, "paste.txt")
                with open(path, "wb") as out:
                    out.write(text.encode("utf-16-le", "surrogatepass"))
                windows = "Z:" + os.path.realpath(path).replace("/", "\\")
                if program.driver("paste", CAPTION, f"#{box(d, target)['index']}", windows)[0]:
                    raise Failed("the driver could not paste")
    then = row["then"]
    if "exit" in then:
        try:
            code = program.process.wait(10)
        except subprocess.TimeoutExpired:
            raise Failed("the program did not end") from None
        if code != then["exit"]:
            raise Failed(f"exit code {code}, not {then['exit']}")
        return
    wait = lambda what, holds: program.until(what, holds, timeout)  # noqa: E731
    if then.get("focus") == "OK":
        wait("the focus on the error box's OK", lambda d: d["messageBox"] is not None and
             d["focus"]["text"] == "OK")
    elif "focus" in then:
        wait(f"the focus on {then['focus']}", lambda d: d["messageBox"] is None and
             focused(d, then["focus"]))
    for name in STORED:
        if name in then:
            wait(f"{name} holding {then[name]!r}", lambda d: box(d, name)["text"] == then[name])
    if "result" in then:
        wait(f"the result {then['result']}",
             lambda d: behaviours.result_holds(then["result"], label(d, "Label5"), before))
    if "sentence" in then:
        wait(f"the sentence {then['sentence']!r}", lambda d: label(d, "Label4") == then["sentence"])
    if "error" in then:
        wait(f"the error box saying {then['error']!r}", lambda d: d["messageBox"] is not None and
             d["messageBox"]["text"] == then["error"] and not d["enabled"])
        xdotool("key", "Return")
        program.until("the error box to close", lambda d: d["messageBox"] is None)
    else:
        wait("no error box", lambda d: d["messageBox"] is None and d["enabled"])
    if not program.running():
        raise Failed("the program ended")


def share(rows, part):
    """The rows of part "K/N": every N-th from the K-th on, which spreads the slow ones (those
    that end the program, the long pastes) over the parts."""
    k, n = (int(number) for number in part.split("/"))
    if not 1 <= k <= n:
        raise ValueError(f"no part {part}")
    return rows[k - 1::n]


def main(wine_sh, prefix, driver_exe, program_exe, artifacts, part="1/1"):
    program = Program(wine_sh, prefix, driver_exe, program_exe, artifacts)
    failures = 0
    try:
        for row in share(behaviours.load(), part):
            pending = behaviours.pending(row, "win32")
            try:
                play(program, row, 2 if pending else 10)
            except Failed as error:
                if pending:
                    print(f"pending ({pending}): {row['row']}: {error}", flush=True)
                else:
                    failures += 1
                    print(f"FAIL: {row['row']}: {error}", flush=True)
            else:
                print(f"{'pending (' + pending + '), holds already' if pending else 'ok'}: "
                      f"{row['row']}", flush=True)
    finally:
        if program.running():
            program.end()
    print(f"{failures} rows failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
