# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The site in each browser engine, checked as the Linux end-to-end test checks the program: place
and size, fonts and colours, focus, keys, a fixed roll, the boxes' limit, the hint, the sentence's
timing, the error box, Kilép; the accessibility tree; offline use; dark and narrow pages; text
that arrives by paste, drop and input method; undo and redo. Each class is one ctest test with a browser of its
own."""

import base64
import hashlib
import os
import re
import sys
import unittest

from browser_site import COMPONENTS, EDITS, UNDO_KEYS, SiteTest, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "behaviour"))
import behaviours  # noqa: E402 (the table of behaviours, beside the other suites)

ROLL_START = "még nincs"



# Before the page's scripts: every tick of a 100 ms interval timer, when it started, whether it
# changed Label4, and to what.
TICKS = """
window.kdTicks = [];
(function() {
  var interval = window.setInterval;
  window.setInterval = function(handler, delay) {
    if (delay != 100) return interval.apply(this, arguments);
    return interval.call(this, function() {
      var label = document.querySelector('[data-name=Label4]');
      var before = label && label.textContent;
      var start = performance.now();
      handler.apply(this, arguments);
      var text = label && label.textContent;
      kdTicks.push({start: start, changed: text != before, text: text});
    }, delay);
  };
})();
"""

class WindowTest(SiteTest):
    def test_place_and_size(self):
        _, _, width, height = self.rect(".kd-client")
        self.assertEqual((width, height), (631, 139))
        client_left, client_top, _, _ = self.rect(".kd-client")
        for name, properties in COMPONENTS.items():
            if name == "Timer1":
                continue
            with self.subTest(name):
                left, top, width, height = self.rect(f"[data-name={name}]")
                self.assertEqual((left - client_left, top - client_top),
                                 (properties["Left"], properties["Top"]))
                if not name.startswith("Label"):
                    self.assertEqual((width, height), (properties["Width"], properties["Height"]))
        # Labels size themselves to their caption on one line.
        _, _, width, height = self.rect("[data-name=Label4]")
        self.assertGreater(width, 400)
        self.assertLess(height, 25)
        self.assertEqual(self.js("return document.title"), "Kockadobás")
        self.assertEqual(self.js("return document.querySelector('.kd-caption').textContent"),
                         "Kockadobás")
        # A later control lies above an earlier one: Edit3 covers the tail of Label2.
        x, y = self.centre("Edit3")
        self.assertEqual(self.js("return document.elementFromPoint(arguments[0], arguments[1])"
                                 ".dataset.name", x, y), "Edit3")

    def test_fonts_and_colours(self):
        for name, properties in COMPONENTS.items():
            font = properties.get("Font")
            if not font:
                continue
            with self.subTest(name):
                style = self.js("var s = getComputedStyle(document.querySelector("
                                "'[data-name=' + arguments[0] + ']'));"
                                "return [s.fontFamily, s.fontSize, s.fontWeight]", name)
                self.assertRegex(style[0], r'^("Impact"|"Roboto Condensed")')
                self.assertEqual(style[1], f"{abs(font['Height'])}px")
                self.assertEqual(style[2], "700" if "fsBold" in font["Style"] else "400")
        # The served font is what draws, where the system has no Impact.
        self.assertTrue(self.js("return document.fonts.check('700 15px \"Roboto Condensed\"')"
                                " && [...document.fonts].some(f => f.status == 'loaded')"))
        colours = self.js("""
            var probe = document.createElement('div');
            document.body.appendChild(probe);
            var resolved = {};
            ['ButtonFace', 'ButtonText', 'Field'].forEach(function(colour) {
              probe.style.color = colour;
              resolved[colour] = getComputedStyle(probe).color;
            });
            probe.remove();
            var form = getComputedStyle(document.querySelector('.kd-form'));
            var label = getComputedStyle(document.querySelector('[data-name=Label5]'));
            var edit = getComputedStyle(document.querySelector('[data-name=Edit1]'));
            return [resolved, form.backgroundColor, label.color, edit.backgroundColor];""")
        resolved, form, label, edit = colours
        self.assertEqual(form, resolved["ButtonFace"])
        self.assertEqual(label, resolved["ButtonText"])
        self.assertEqual(edit, resolved["Field"])
        self.screenshot("light-1280")

    def test_third_character_refused_by_an_input_method(self):
        # (Typed and pasted: the table of behaviours.)
        self.set_box("Edit1", "12")
        self.input_method("Edit1", "3")
        wait_for(lambda: "12" in self.text("Label4"), what="the sentence with 12")
        self.assertEqual(self.text("Edit1"), "12")

    def test_arrow_keys(self):
        # On a button an arrow key walks the tab stops as on the desktop (Left and Up as
        # Shift+Tab, Right and Down as Tab, Shift or Ctrl held or not), pressing nothing; in a box
        # it is the box's own: Left and Right move the caret. (start, key, held, where the focus
        # goes)
        rows = [(start, key, "", target)
                for start, target in (("Button1", "Button2"), ("Button2", "Button1"))
                for key in ("ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown")]
        rows += [("Button1", "ArrowRight", "Shift", "Button2"),
                 ("Button2", "ArrowUp", "Shift", "Button1"),
                 ("Button1", "ArrowLeft", "Ctrl", "Button2"),
                 ("Button2", "ArrowRight", "Ctrl", "Button1"),
                 ("Edit1", "ArrowLeft", "", "Edit1"), ("Edit2", "ArrowUp", "", "Edit2"),
                 ("Edit3", "ArrowRight", "", "Edit3"), ("Edit4", "ArrowDown", "", "Edit4")]
        for start, key, held, target in rows:
            with self.subTest(start=start, key=key, held=held):
                # A box's caret at its end for Left, at its start otherwise.
                caret = self.js("var e = document.querySelector('[data-name=' + arguments[0] + ']');"
                                "e.focus();"
                                "if (e.tagName != 'INPUT') return null;"
                                "var at = arguments[1] == 'ArrowLeft' ? e.value.length : 0;"
                                "e.setSelectionRange(at, at);"
                                "return at", start, key)
                self.key(key, shift=held == "Shift", control=held == "Ctrl")
                self.assertEqual(self.focused(), target)
                moved = {"ArrowLeft": -1, "ArrowRight": 1}.get(key, 0)
                if caret is not None and moved:
                    self.assertEqual(self.js("return document.activeElement.selectionStart"),
                                     caret + moved)
        self.assertEqual(self.text("Label5"), ROLL_START)

    def test_hint_timing(self):
        self.js("""
            window.kdHint = [];
            new MutationObserver(function() {
              var hint = document.querySelector('.kd-hint');
              if (hint) window.kdHint.push([performance.now(), hint.hidden, hint.textContent]);
            }).observe(document.body, {subtree: true, childList: true, attributes: true});""")
        x, y = self.centre("Edit1")
        start = self.js("return performance.now()")
        self.move(x, y)
        wait_for(lambda: any(entry[1] for entry in self.js("return window.kdHint")), 5,
                 "the hint to hide")
        events = self.js("return window.kdHint")
        shown = next(entry for entry in events if not entry[1])
        hidden = next(entry for entry in events if entry[1] and entry[0] > shown[0])
        self.assertEqual(shown[2], "2")
        self.assertGreaterEqual(shown[0] - start, 480)
        self.assertLess(shown[0] - start, 800)
        self.assertGreaterEqual(hidden[0] - shown[0], 2480)
        self.assertLess(hidden[0] - shown[0], 2800)
        # No other control has one.
        self.move(*self.centre("Edit2"))
        self.move(*self.centre("Button1"))
        self.assertEqual(self.js("return document.querySelectorAll('.kd-hint:not([hidden])')"
                                 ".length"), 0)

    def test_sentence_within_a_tick(self):
        # The sentence changes only in the ticks of the 100 ms timer, and the first tick after a
        # key press writes it, however the presses fall. (When a busy machine delays a tick, the
        # sentence waits for it: what is checked is which tick writes it, not the clock.)
        probe = self.browser.add_init_script(TICKS)
        try:
            self.load()
        finally:
            self.browser.remove_init_script(probe)
        self.js("""
            window.kdChanges = 0;
            var label = document.querySelector('[data-name=Label4]');
            new MutationObserver(function() {
              ++kdChanges;
            }).observe(label, {childList: true, characterData: true, subtree: true});
            document.addEventListener('beforeinput', function() {
              // In the ticks' own record, so that the order holds where the clock is coarse
              // (WebKit's counts whole milliseconds: a tick may start in the press's).
              kdTicks.push({typed: true});
            }, true);""")
        self.click("Edit3")
        self.shortcut("a", "selectAll")
        for digit, pause in zip("4728", (130, 270, 50, 0)):
            self.type("Edit3", digit)
            wait_for(lambda: f"hozzáadsz {digit}-t" in self.text("Label4"), what=digit)
            # The next press at an irregular moment of the page's clock, off the grid.
            moment = self.js("return performance.now()") + pause
            wait_for(lambda: self.js("return performance.now()") >= moment)
            self.shortcut("a", "selectAll")
        record, changes = self.js("return [kdTicks, kdChanges]")
        presses = [index for index, entry in enumerate(record) if "typed" in entry]
        self.assertEqual(len(presses), 4)
        for press, digit in zip(presses, "4728"):
            after = [tick for tick in record[press + 1:] if "typed" not in tick]
            self.assertTrue(after and after[0]["changed"], (press, record))
            self.assertIn(f"hozzáadsz {digit}-t", after[0]["text"])
        # Every change of the label came from a tick: the observer saw no other.
        self.assertEqual(changes, sum(tick["changed"] for tick in record[presses[0] + 1:]
                                      if "typed" not in tick))
        self.assertEqual(self.text("Label5"), ROLL_START)

    def test_error_box(self):
        self.set_boxes("3", "1", "2", "5")
        self.roll()
        wait_for(lambda: self.text("Label5") == "14")
        self.set_box("Edit2", "a")
        self.click("Button1")
        wait_for(lambda: self.js("return !!document.querySelector('dialog[open]')"),
                 what="the error box")
        box = self.js("""
            var d = document.querySelector('dialog[open]');
            return {caption: d.querySelector('.kd-caption').textContent,
                    text: d.querySelector('p').textContent,
                    icon: !!d.querySelector('svg.kd-stop circle'),
                    buttons: [...d.querySelectorAll('button')].map(b => b.textContent),
                    inert: document.querySelector('.kd-form').inert,
                    focus: document.activeElement.textContent,
                    role: d.getAttribute('role')};""")
        self.assertEqual(box, {"caption": "kockadobas",
                               "text": "'a' is not a valid integer value.", "icon": True,
                               "buttons": ["OK"], "inert": True, "focus": "OK",
                               "role": "alertdialog"})
        if self.can("accessibility tree"):
            names = self.ax_names()
            self.assertIn(("alertdialog", "kockadobas", "'a' is not a valid integer value."),
                          names)
            for name in ("Dobások száma", "Dobj!", "Kilép", "Eredmény:"):
                self.assertFalse([entry for entry in names if name in entry[1]],
                                 f"{name} in the accessibility tree while the box is open")
        else:
            # By computed role and name.
            self.can("accessible descriptions")
            self.assertEqual(self.ax_locate("alertdialog", "kockadobas"), ["dialog"])
            if self.can("what the accessibility tree leaves out"):
                for name in ("Dobások száma", "Dobj!", "Kilép", "Eredmény:"):
                    self.assertEqual(self.ax_locate(name=name), [],
                                     f"{name} in the accessibility tree while the box is open")
        self.screenshot("error-box")
        # The form takes no input meanwhile: a click on Kilép ends nothing.
        self.click("Button2")
        self.assertIsNone(self.js("return document.documentElement.dataset.exitStatus || null"))
        self.assertEqual(self.focused(), "BUTTON")
        self.key("Enter")
        wait_for(lambda: self.js("return !document.querySelector('dialog')"), what="closed")
        self.assertEqual(self.focused(), "Button1")
        self.assertFalse(self.js("return document.querySelector('.kd-form').inert"))
        # Closed at once, by OK's click and by a cancel (Escape): the form takes input again and
        # has the focus within that handler, before the box's close event, which a loaded page
        # may dispatch after the next key (that key would go to the closed box's OK).
        for close in ("d.querySelector('button').click()",
                      "d.dispatchEvent(new Event('cancel', {cancelable: true}))"):
            with self.subTest(close):
                self.click("Button1")
                wait_for(lambda: self.js("return !!document.querySelector('dialog[open]')"),
                         what="the error box")
                closed = self.js(f"""
                    var d = document.querySelector('dialog[open]');
                    {close};
                    var e = document.activeElement;
                    return {{box: !!document.querySelector('dialog'),
                             inert: document.querySelector('.kd-form').inert,
                             focus: e.dataset.name || e.tagName}};""")
                self.assertEqual(closed, {"box": False, "inert": False, "focus": "Button1"})
        self.assertEqual(self.text("Label5"), "14")
        # It goes on: another fixed roll.
        self.set_box("Edit2", "1")
        self.set_box("Edit1", "1")
        self.roll()
        wait_for(lambda: self.text("Label5") == "8", what="8")

    def test_accessible_names(self):
        if not self.can("accessibility tree"):
            # By computed role and name.
            self.can("accessible descriptions")
            for edit in EDITS:
                self.assertEqual(self.ax_locate("textbox", COMPONENTS[edit]["AccessibleName"]),
                                 [edit])
            for caption, button in (("Dobj!", "Button1"), ("Kilép", "Button2")):
                self.assertEqual(self.ax_locate("button", caption), [button])
            return
        names = self.ax_names()
        for edit in EDITS:
            properties = COMPONENTS[edit]
            with self.subTest(edit):
                self.assertIn(("textbox", properties["AccessibleName"],
                               properties["AccessibleDescription"]), names)
        for caption in ("Dobj!", "Kilép"):
            self.assertIn(caption, [name for role, name, _ in names if role == "button"])

    def test_exit(self):
        self.click("Button2")
        wait_for(lambda: self.js("return document.documentElement.dataset.exitStatus"),
                 what="the end")
        self.assertEqual(self.js("return document.documentElement.dataset.exitStatus"), "0")
        self.assertEqual(self.js("return document.querySelectorAll('.kd-form, .kd-hint').length"),
                         0)
        self.assertIn("véget ért", self.js("return document.querySelector('.kd-ended')"
                                           ".textContent"))
        # Nothing runs on: no timer writes a sentence any more.
        self.assertEqual(self.js("return document.querySelectorAll('[data-name]').length"), 0)


# The keys of the table of behaviours as the browsers name them: (key, Shift), or the shortcut
# (letter, editing command, Shift).
KEYS = {"Tab": ("Tab", False), "shift+Tab": ("Tab", True), "Left": ("ArrowLeft", False),
        "Right": ("ArrowRight", False), "Up": ("ArrowUp", False), "Down": ("ArrowDown", False),
        "Return": ("Enter", False), "space": (" ", False), "Escape": ("Escape", False)}
SHORTCUTS = {"ctrl+z": ("z", "undo", False), "ctrl+shift+z": ("z", "redo", True),
             "ctrl+y": ("y", "redo", False)}


class BehavioursTest(SiteTest):
    """Every row of the table of behaviours, each on the page loaded afresh; a row pending for
    the site is played too, and reported (what differs, or that it holds already)."""

    def test_every_row(self):
        # The pending rows, as printed, also in pending-ENGINE.txt among the artifacts.
        record = self.cannot_record().with_name(f"pending-{self.engine}.txt")
        record.unlink(missing_ok=True)
        for row in behaviours.load():
            with self.subTest(row["row"]):
                pending = behaviours.pending(row, "web")
                try:
                    self.play(row, 1 if pending else 5)
                except AssertionError as error:
                    if not pending:
                        raise
                    self.report(record, f"pending ({pending}): {row['row']}: {error}")
                else:
                    if pending:
                        self.report(record, f"pending ({pending}), holds already: {row['row']}")

    @staticmethod
    def report(record, line):
        print(line, file=sys.stderr, flush=True)
        with open(record, "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def play(self, row, timeout):
        self.load()
        for name, text in row.get("boxes", {}).items():
            self.set_box(name, text)
        focus = row.get("focus")
        if focus:
            if focus.startswith("Edit"):
                self.click(focus)
            else:
                self.js("document.querySelector('[data-name=' + arguments[0] + ']').focus()",
                        focus)
            self.assertEqual(self.focused(), focus)
        before = self.text("Label5")
        for verb, target, text in behaviours.steps(row):
            # As a person waits to see where the focus is: on a control of a form that takes
            # input, or on the open error box's OK (not on the OK of a box that has closed).
            wait_for(lambda: self.js(
                "var e = document.activeElement;"
                "return !!e && (!!e.closest('dialog[open]') ||"
                "               !!e.dataset.name && !e.closest('[inert]'))"),
                5, "the focus on a control")
            if verb == "key" and target in KEYS:
                self.key(*KEYS[target])
            elif verb == "key" and self.can(UNDO_KEYS):
                self.shortcut(*SHORTCUTS[target])
            elif verb == "key":
                # The command that the shortcut stands for, as the context menu runs it.
                self.js("document.execCommand(arguments[0])", SHORTCUTS[target][1])
            elif verb == "click":
                self.click(target)
            else:
                if self.focused() != target:
                    self.click(target)
                self.key("End")
                if verb == "type":
                    self.type(target, text)
                else:
                    self.paste(target, text)
        self.expect(row["then"], before, timeout)

    def expect(self, then, before, timeout):
        def holds(what, condition):
            wait_for(condition, timeout, what)
        if "focus" in then:
            if then["focus"] == "OK":
                holds("the focus on the error box's OK", lambda: self.js(
                    "var e = document.activeElement;"
                    "return !!(e && e.closest('dialog[open]') && e.textContent == 'OK')"))
            else:
                holds(f"the focus on {then['focus']}", lambda: self.focused() == then["focus"])
        for name in EDITS:
            if name in then:
                holds(f"{name} holding {then[name]!r}", lambda: self.text(name) == then[name])
        if "result" in then:
            holds(f"the result {then['result']}", lambda: behaviours.result_holds(
                then["result"], self.text("Label5"), before))
        if "sentence" in then:
            holds(f"the sentence {then['sentence']!r}",
                  lambda: self.text("Label4") == then["sentence"])
        if "error" in then:
            holds(f"the error box saying {then['error']!r}", lambda: self.js(
                "var p = document.querySelector('dialog[open] p');"
                "return p ? p.textContent : null") == then["error"])
        else:
            holds("no error box", lambda: self.js("return !document.querySelector('dialog[open]')"))
        status = lambda: self.js("return document.documentElement.dataset.exitStatus || null")
        if "exit" in then:
            holds(f"the exit status {then['exit']}", lambda: status() == str(then["exit"]))
        else:
            self.assertIsNone(status(), "the program ended")


class PageTest(SiteTest):
    def test_offline(self):
        # The first visit installs the worker, which takes the page over once it has cached all.
        # A browser of its own: the earlier tests leave pages while a worker installs, and
        # WebKitGTK's install of a worker whose page went as it began never ends in that session
        # (the worker stays installing, its cache never opened).
        self.restart()
        self.load()
        self.wait_for_worker(30)
        emulated = self.can("offline emulation")
        if emulated:
            self.cdp("Network.enable")
            self.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        else:
            # The server drops every connection, as a host gone from the network.
            self.server.set_offline(True)
        try:
            self.load()
            self.set_boxes("3", "1", "2", "5")
            self.roll()
            wait_for(lambda: self.text("Label5") == "14", what="14 offline")
        finally:
            if emulated:
                self.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            self.server.set_offline(False)

    def colours(self):
        """The panel's and the sentence's colours, each as the sum of its red, green, blue."""
        colours = self.js("return [getComputedStyle(document.querySelector('.kd-form'))"
                          ".backgroundColor, getComputedStyle(document.querySelector("
                          "'[data-name=Label4]')).color]")
        return [sum(float(part) for part in re.findall(r"[\d.]+", colour)[:3])
                for colour in colours]

    def test_dark(self):
        light_face, light_text = self.colours()
        self.assertGreater(light_face, light_text)
        # Live: the page follows without a reload, light text on a darker face; an engine that
        # takes the scheme at start loads the page again in a browser started dark.
        self.can("live scheme change")
        try:
            self.set_dark(True)
            wait_for(lambda: self.colours()[0] < light_face, what="dark colours")
            face, text = self.colours()
            self.assertGreater(text, face)
            self.screenshot("dark-1280")
        finally:
            self.set_dark(False)

    def test_narrow(self):
        # Narrower than the window: the touch layout (touch_test.py checks it in full), inside
        # the page, with no sideways scrolling.
        narrow, _ = self.viewport(360, 740)
        try:
            self.load()
            self.assertTrue(self.js("return document.documentElement.classList"
                                    ".contains('kd-touch')"))
            left, top, width, height = self.rect(".kd-form")
            self.assertGreaterEqual(left, 0)
            self.assertLessEqual(left + width, narrow)
            self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), narrow)
            sentence = self.rect("[data-name=Label4]")
            self.assertLessEqual(sentence[0] + sentence[2], left + width)
            self.assertLessEqual(sentence[1] + sentence[3], top + height)
            self.js("window.dispatchEvent(new Event('resize'))")
            self.assertEqual(self.rect(".kd-form"), [left, top, width, height])
            self.screenshot("narrow-360")
        finally:
            self.viewport(1280, 800)

    def test_policy(self):
        policy = self.js("return document.querySelector('meta[http-equiv="
                         "\"Content-Security-Policy\"]').content")
        self.assertIn("default-src 'none'", policy)
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", policy)
        # The page's scripts of its own text (the start, and what the drawn form keeps before
        # the module runs) run by their hashes, which are all the policy allows inline.
        self.assertNotIn("unsafe-inline", policy)
        inline = self.js("return [...document.querySelectorAll('script:not([src])')]"
                         ".map(s => s.textContent)")
        self.assertEqual(len(inline), 2)
        digests = {base64.b64encode(hashlib.sha256(script.encode()).digest()).decode()
                   for script in inline}
        self.assertEqual(set(re.findall(r"'sha256-([A-Za-z0-9+/]+=*)'", policy)), digests)
        self.assertEqual(self.js("return document.cookie"), "")
        self.assertEqual(self.js("return localStorage.length + sessionStorage.length"), 0)
        # Every file the page loaded is the site's own.
        urls = self.js("return performance.getEntriesByType('resource').map(e => e.name)")
        for url in urls:
            self.assertTrue(url.startswith(self.server.url), url)


def bad_inputs():
    """The bad inputs of the table of behaviours (a text pasted into the empty Edit2, then a
    roll), the site's own: each row's name, its text, and what must follow."""
    for row in behaviours.load():
        steps = list(behaviours.steps(row))
        if row.get("boxes") == {"Edit2": ""} and [step[:2] for step in steps] == [
                ("paste", "Edit2"), ("click", "Button1")]:
            if behaviours.pending(row, "web"):
                print(f"pending ({behaviours.pending(row, 'web')}): {row['row']}",
                      file=sys.stderr, flush=True)
            else:
                yield row["row"], steps[0][2], row["then"]


# Edits of the empty Edit2 and the texts that undo walks back through from the last (each
# insertion the rules change is one step, kept as the box shows it; a refused one is none), and
# redo forward again: every step holds to the rules (two UTF-16 units, never half a character, the
# first line only).
UNDO = [
    ("a paste", [("paste", "5")], ["", "5"]),
    ("a paste past the limit", [("paste", "123")], ["", "12"]),
    ("a paste that would leave half a character", [("paste", "1\U0001F600")], ["", "1"]),
    ("a paste with a line break", [("paste", "3\n4")], ["", "3"]),
    ("a drop with a line break", [("drop", "4\n5")], ["", "4"]),
    ("an input method's text past the limit", [("input method", "789")], ["", "78"]),
    ("a paste, then typing", [("paste", "1"), ("type", "2")], ["", "1", "12"]),
    ("typing into a full box", [("paste", "12"), ("type", "3")], ["", "12"]),
    ("a character beyond the Basic Multilingual Plane for another",
     [("paste", "\U0001F3B2"), ("select all", None), ("paste", "\U0001F600")],
     ["", "\U0001F3B2", "\U0001F600"]),
]


class UndoTest(SiteTest):
    def deliver(self, path, payload):
        if path == "select all":
            return self.shortcut("a", "selectAll")
        {"paste": self.paste, "drop": self.drop, "input method": self.input_method,
         "type": self.type}[path]("Edit2", payload)

    def shows(self, text, what):
        # The box, and the layer: the sentence restates what it keeps.
        wait_for(lambda: self.text("Edit2") == text and f"dobsz {text} oldalú" in self.text("Label4"),
                 3, f"{text!r} {what}")

    def command(self, name):
        self.js("document.execCommand(arguments[0])", name)

    def test_undo_and_redo(self):
        # By Ctrl+Z and Ctrl+Shift+Z where the engine takes them; by the undo and redo commands,
        # which the context menu's items (and a phone's undo) run, everywhere.
        ways = [("the commands", lambda: self.command("undo"), lambda: self.command("redo"))]
        if self.can(UNDO_KEYS):
            ways.append(("the keys", lambda: self.shortcut("z", "undo"),
                         lambda: self.shortcut("z", "redo", shift=True)))
        for way, undo, redo in ways:
            for name, edits, history in UNDO:
                with self.subTest(name, by=way):
                    self.set_box("Edit2", "")
                    for path, payload in edits:
                        self.deliver(path, payload)
                    self.shows(history[-1], "after the edits")
                    for text in reversed(history[:-1]):
                        undo()
                        self.shows(text, f"after an undo by {way}")
                    for text in history[1:]:
                        redo()
                        self.shows(text, f"after a redo by {way}")

    def test_ctrl_y_as_the_browsers_own_box(self):
        # Ctrl+Y redoes in a box where it redoes in the engine's own.
        if not self.can(UNDO_KEYS):
            return
        self.js("var own = document.createElement('input'); own.id = 'kd-own';"
                "document.body.appendChild(own); own.focus()")
        self.browser.type_into("#kd-own", "x")
        own = lambda: self.js("return document.getElementById('kd-own').value")  # noqa: E731
        self.shortcut("z", "undo")
        wait_for(lambda: own() == "", 3, "the browser's own box undone")
        self.shortcut("y", "redo")
        redoes = own() == "x"
        self.js("document.getElementById('kd-own').remove()")
        self.set_box("Edit2", "")
        self.paste("Edit2", "123")
        self.shows("12", "after the paste")
        self.shortcut("z", "undo")
        self.shows("", "after Ctrl+Z")
        self.shortcut("y", "redo")
        self.shows("12" if redoes else "", "after Ctrl+Y")


class BadInputTest(SiteTest):
    def test_every_payload_by_every_path(self):
        # The bad inputs of the table of behaviours (a text pasted into the empty Edit2, then a
        # roll), here dropped and committed by an input method (pasted: BehavioursTest): what
        # the box keeps, the sentence, and the error box's message where the roll gives one.
        for path in ("drop", "input method"):
            for name, payload, then in bad_inputs():
                with self.subTest(path=path, payload=name):
                    self.set_box("Edit2", "")
                    {"drop": self.drop, "input method": self.input_method}[path]("Edit2", payload)
                    wait_for(lambda: self.text("Label4") == then["sentence"], 3,
                             f"the sentence with {then['Edit2']!r}")
                    self.assertEqual(self.text("Edit2"), then["Edit2"])
                    self.assertTrue(self.own_words_left_to_right("[data-name=Label4]"))
                    if "error" not in then:
                        continue
                    self.click("Button1")
                    wait_for(lambda: self.js("return !!document.querySelector('dialog[open]')"),
                             what="the error box")
                    message = self.js("return document.querySelector('dialog p').textContent")
                    self.assertEqual(message, then["error"])
                    self.assertTrue(self.own_words_left_to_right("dialog p"))
                    self.key("Enter")
                    wait_for(lambda: self.js("return !document.querySelector('dialog')"))


if __name__ == "__main__":
    unittest.main()
