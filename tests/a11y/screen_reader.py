# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT

"""Reads and drives the real window through AT-SPI, as a screen reader does.

usage: screen_reader.py PROGRAM AT_SPI_BUS_LAUNCHER ARTIFACT_DIR [--no-session-bus=HOW]

Runs inside a D-Bus session of its own: starts the accessibility bus, then the program with Qt's
AT-SPI bridge on, finds every control by role and name, fills the boxes through EditableText,
presses the buttons through their actions and reads what the window and the error box say.

With --no-session-bus=root the program is started without the session, as from a bare X session:
it finds the accessibility bus through the X root window alone, and is rolled with and ended. With
--no-session-bus=variable the root window names no bus, and AT_SPI_BUS_ADDRESS does.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

pyatspi = None  # imported once the accessibility bus runs: importing it asks for the bus

WAIT = 30.0  # seconds for anything to appear; generous for the sanitizer build
TITLE = "Kockadobás"
APP_NAME = "kockadobas"  # the application title: the executable's name
BOXES = [  # accessible name, description (the dice-notation letter)
    ("Dobások száma", "N"),
    ("A kocka oldalainak száma", "M"),
    ("Minden dobáshoz hozzáadott érték", "K"),
    ("A legvégén hozzáadott érték", "L"),
]
START_SENTENCE = (
    "1-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig 0-t!"
)
SENTENCE = "3-szer dobsz 1 oldalú kockával, közben mindig hozzáadsz 2-t, a legvégén pedig 5-t!"
ERROR = "'a' is not a valid integer value."
READING_ORDER = [
    ("text", BOXES[0][0]), ("label", "D"), ("text", BOXES[1][0]), ("label", "+   "),
    ("text", BOXES[2][0]), ("label", "+   "), ("text", BOXES[3][0]), ("push button", "Dobj!"),
    ("push button", "Kilép"), ("label", "Eredmény:"), ("label", "még nincs"),
    ("label", START_SENTENCE),
]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def step(what):
    print("---", what, flush=True)


def wait_for(what, probe, timeout=WAIT):
    """Polls probe until it returns something true; returns that, or fails naming what."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            found = probe()
            if found:
                return found
        except Failure:
            raise
        except Exception as error:  # the tree may change while it is read
            last_error = error
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    """node and every node under it. A window that closes leaves its objects' paths behind for a
    while ("No such object path"): what can no longer be read is not there."""
    yield node
    try:
        below = children(node)
    except GLib.Error:
        return
    for child in below:
        if child is not None:
            yield from walk(child)


def role(node):
    return node.getRoleName()


def is_match(node, role_name, name, description):
    try:
        return (
            role(node) == role_name
            and (name is None or node.name == name)
            and (description is None or node.description == description)
        )
    except GLib.Error:  # gone while it was read
        return False


def find(root, role_name, name=None, description=None):
    """Every node under root with the role, and the name and description when given."""
    return [node for node in walk(root) if is_match(node, role_name, name, description)]


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except GLib.Error:
        return False


def open_boxes(process):
    """The error boxes on screen: a box that closed may stay listed for a while, and is not."""
    return [alert for alert in find(application(process), "alert") if showing(alert)]


def close_box(process):
    """Presses OK on the open error box until none is open. The box being read may be one that
    is closing: its OK is looked up again on every try."""

    def closed():
        boxes = open_boxes(process)
        if not boxes:
            return True
        buttons = find(boxes[0], "push button", "OK")
        if len(buttons) == 1:
            press(buttons[0])
        return False

    wait_for("the error box to close", closed)


def the_one(root, role_name, name, description=None):
    found = find(root, role_name, name, description)
    check(len(found) == 1, f"{len(found)} {role_name} named {name!r}, expected one")
    return found[0]


def application(process):
    """The program's application node on the desktop, read fresh; fails once the program ended."""
    check(process.poll() is None, f"the program ended with code {process.poll()}")
    pid = process.pid
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.get_process_id() == pid:
            app.set_cache_mask(Atspi.Cache.NONE)  # every read asks the program
            return app
    return None


def press(node, action="Press"):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check(action in names, f"{node.name!r} has no action {action!r}, only {names}")
    check(actions.doAction(names.index(action)), f"{action} on {node.name!r} failed")


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def set_box(box, value):
    check(box.queryEditableText().setTextContents(value), f"could not set {box.name!r}")
    wait_for(f"{box.name!r} to read {value!r}", lambda: text_of(box) == value)


def label_shows(app, caption):
    return lambda: find(app, "label", caption)


def start_accessibility_bus(launcher, artifacts):
    """Starts the accessibility bus launcher and waits until it owns its name on the session."""
    global pyatspi
    with open(os.path.join(artifacts, "bus.log"), "w") as bus_log:
        bus = subprocess.Popen([launcher, "--launch-immediately"], stdout=bus_log, stderr=bus_log)
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        check(bus.poll() is None, f"{launcher} ended with code {bus.poll()}")
        reply = session.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
            Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    try:
        wait_for("the accessibility bus", owned)
    except Failure:
        bus.terminate()
        raise
    import pyatspi as module

    pyatspi = module
    return bus


def run(program, artifacts):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with open(os.path.join(artifacts, "program.log"), "w") as log:
        process = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        drive(process)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def run_without_session_bus(program, artifacts, how):
    """The program with no session bus address and no user bus in its runtime folder, and no
    switch that turns Qt's bridge on: the root window's AT_SPI_BUS, or AT_SPI_BUS_ADDRESS alone,
    is all it has."""
    # The launcher owns its name before it has started the bus and named it on the root window.
    def named_on_root():
        root = subprocess.run(["xprop", "-root", "AT_SPI_BUS"], capture_output=True, text=True)
        return root if "unix:" in root.stdout else None

    root = wait_for("the root window to name the accessibility bus", named_on_root)
    runtime = os.path.join(artifacts, "bare-runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = {name: value for name, value in os.environ.items()
           if name not in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                           "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}
    env["XDG_RUNTIME_DIR"] = runtime
    if how == "variable":
        env["AT_SPI_BUS_ADDRESS"] = root.stdout.split(" = ", 1)[1].strip().strip('"')
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True)
    else:
        check(how == "root", f"unknown way to name the bus: {how!r}")
    with open(os.path.join(artifacts, "program.log"), "w") as log:
        process = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        _, frame, boxes, roll, leave = find_window(process)
        step("a roll with a fixed result: 3 D 1 + 2 + 5")
        for box, value in zip(boxes, ["3", "1", "2", "5"]):
            set_box(box, value)
        press(roll)
        wait_for("the result 14", label_shows(frame, "14"))
        end_with_kilep(process, leave)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def find_window(process):
    """The application, its frame, the four boxes and the two buttons, found as a reader does."""
    step("finding the application and its window")
    app = wait_for("the application on the accessibility bus", lambda: application(process))
    check(app.name == APP_NAME, f"application named {app.name!r}, expected {APP_NAME!r}")
    frame = wait_for(f"the frame {TITLE!r}", lambda: find(app, "frame", TITLE))[0]
    boxes = [the_one(frame, "text", name, letter) for name, letter in BOXES]
    roll = the_one(frame, "push button", "Dobj!")
    leave = the_one(frame, "push button", "Kilép")
    return app, frame, boxes, roll, leave


def end_with_kilep(process, leave):
    step("Kilép ends the program with exit code 0")
    press(leave)
    try:
        code = process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("Kilép did not end the program")
    check(code == 0, f"exit code {code}, expected 0")


def drive(process):
    app, frame, boxes, roll, leave = find_window(process)

    step("every control by role and name")
    check(
        [text_of(box) for box in boxes] == ["1", "6", "0", "0"],
        f"boxes read {[text_of(box) for box in boxes]}",
    )
    for caption in ["Eredmény:", "még nincs", "D"]:
        the_one(frame, "label", caption)
    check(len(find(frame, "label", "+   ")) == 2, "the two plus signs are not labels")
    wait_for("the sentence of the start texts", label_shows(frame, START_SENTENCE))

    step("the window's children in reading order: rows top to bottom, each left to right")
    order = [(role(node), node.name) for node in children(frame)]
    print("children:", order, flush=True)
    check(order == READING_ORDER, f"children in the order {order}")

    step("a roll with a fixed result: 3 D 1 + 2 + 5")
    for box, value in zip(boxes, ["3", "1", "2", "5"]):
        set_box(box, value)
    press(roll)
    wait_for("the result 14", label_shows(frame, "14"))
    wait_for("the sentence", label_shows(frame, SENTENCE))
    check(not find(frame, "label", "még nincs"), "the old result is still shown")

    step("an invalid box: the error box reads its message")
    set_box(boxes[1], "a")
    press(roll)
    alert = wait_for("the error box", lambda: open_boxes(process))[0]
    check(alert.name == APP_NAME, f"error box named {alert.name!r}, expected {APP_NAME!r}")
    check(alert.description == ERROR, f"error box described as {alert.description!r}")
    the_one(alert, "label", ERROR)
    the_one(alert, "push button", "OK")
    # Disabled beneath the box, also to a screen reader: Dobj! offers no action meanwhile.
    check(roll.queryAction().nActions == 0, "Dobj! offers actions beneath the error box")
    close_box(process)
    check(find(frame, "label", "14"), "the failed roll changed the result")

    step("assistive technology leaves no half character and no made-up blank")
    check(boxes[1].queryEditableText().setTextContents("a\U0001F3B2"), "setTextContents failed")
    wait_for("Edit2 to read 'a'", lambda: text_of(boxes[1]) == "a")
    boxes[1].queryEditableText().insertText(5, "b", 1)  # past the end
    wait_for("Edit2 to read 'ab'", lambda: text_of(boxes[1]) == "ab")

    storm(process, frame, roll, boxes[1])
    end_with_kilep(process, leave)


def rss_kib(process):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise Failure("no VmRSS")


STORM = 10_000  # presses
WARM_UP = 1_000
ROUND = 1_000  # presses between readings; the box is closed and opened again after each


def storm(process, frame, roll, box):
    """Press on "Dobj!" with a bad box, STORM times, as a screen reader repeating it would: the
    form is disabled beneath the error box, so the presses stack no boxes; memory stays flat.
    A press that reaches the button once the box is open finds it disabled, with no actions:
    Qt refuses it (its error names the object's path, "No such object path"), as the reader
    would be refused."""
    step(f"{STORM} presses on Dobj! with Edit2 'a': one error box at most, memory flat")
    set_box(box, "a")
    actions = roll.queryAction()
    index = [actions.getName(i) for i in range(actions.nActions)].index("Press")
    started = time.monotonic()
    baseline = None
    highest = 0
    most_boxes = 0
    refused = 0
    for done in range(0, STORM, ROUND):
        for _ in range(ROUND):
            try:
                actions.doAction(index)
            except GLib.Error as error:
                check(actions.nActions == 0, f"a press on Dobj! failed: {error.message}")
                refused += 1
        alerts = wait_for("the error box", lambda: open_boxes(process))
        most_boxes = max(most_boxes, len(alerts))
        rss = rss_kib(process)
        if done + ROUND >= WARM_UP and baseline is None:
            baseline = rss
        highest = max(highest, rss)
        close_box(process)
    seconds = time.monotonic() - started
    print(f"storm: {STORM} presses in {seconds:.1f} s, at most {most_boxes} box(es) open, "
          f"RSS after warm-up {baseline} KiB, highest {highest} KiB (+{highest - baseline} KiB), "
          f"{refused} refused with the box open", flush=True)
    check(most_boxes == 1, f"{most_boxes} error boxes open at once")
    if not os.environ.get("KOCKADOBAS_SANITIZED"):  # AddressSanitizer's quarantine grows
        check(highest - baseline <= 1024, f"RSS grew by {highest - baseline} KiB")
    check(find(frame, "label", "14"), "the storm changed the result")


def main_on_bus(session):
    """Runs session(program, artifacts) from the command line with the accessibility bus up;
    returns the test's exit code."""
    program, launcher, artifacts = sys.argv[1:4]
    os.makedirs(artifacts, exist_ok=True)
    bus = None
    try:
        bus = start_accessibility_bus(launcher, artifacts)
        session(program, artifacts)
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    finally:
        if bus is not None:
            bus.terminate()
            bus.wait()
    print("PASS")
    return 0


if __name__ == "__main__":
    option = next((a for a in sys.argv[4:] if a.startswith("--no-session-bus=")), None)
    if option is None:
        sys.exit(main_on_bus(run))
    how = option.split("=", 1)[1]
    sys.exit(main_on_bus(lambda program, artifacts: run_without_session_bus(program, artifacts, how)))
