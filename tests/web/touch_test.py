# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The site on phones and for every reader, in each engine: the touch layout at phone sizes, in
both orientations, at 200 % and 400 % zoom and with a coarse pointer, following a live change;
the error box there; the boxes' keyboard; the document's order; the live result; the focus ring's
contrast in both schemes and in forced colours. Each class is one ctest test per engine; a step
an engine cannot take is named (SiteTest.can)."""

import re

from browser_site import COMPONENTS, EDITS, SiteTest, wait_for

CONTROLS = [name for name in COMPONENTS if name != "Timer1"]
TARGETS = EDITS + ["Button1", "Button2"]
# The reading order: the rows top to bottom, each left to right.
READING = ["Edit1", "Label1", "Edit2", "Label2", "Edit3", "Label3", "Edit4", "Button1", "Button2",
           "Label6", "Label5", "Label4"]
SENTENCE = "3-szer dobsz 1 oldalú kockával, közben mindig hozzáadsz 2-t, a legvégén pedig 5-t!"

# (what, CSS width, height, device pixels per CSS pixel, a touch screen): phones held both ways,
# and a desktop's 1280 x 800 window zoomed to 200 % and 400 %, which is a narrower CSS viewport at
# a higher scale, with a mouse.
VIEWPORTS = [
    ("phone 360 portrait", 360, 740, 3, True),
    ("phone 360 landscape", 740, 360, 3, True),
    ("phone 320 portrait", 320, 568, 2, True),
    ("phone 320 landscape", 568, 320, 2, True),
    ("200 % zoom", 640, 400, 2, False),
    ("400 % zoom", 320, 200, 4, False),
]

# Every control's box, its font size, and whether its text fits (no overflow), in page pixels.
MEASURE = """
return [...document.querySelectorAll('[data-name]')].map(function(e) {
  var r = e.getBoundingClientRect(), s = getComputedStyle(e);
  return {name: e.dataset.name, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
          size: parseFloat(s.fontSize), lineHeight: parseFloat(s.lineHeight) || 0,
          fits: e.scrollWidth <= e.clientWidth + 1 && e.scrollHeight <= e.clientHeight + 1
                || e.tagName == 'SPAN'};
});"""


def gap(a, b):
    """The distance between two boxes, 0 when they touch or overlap."""
    dx = max(b["left"] - a["right"], a["left"] - b["right"], 0)
    dy = max(b["top"] - a["bottom"], a["top"] - b["bottom"], 0)
    return max(dx, dy)


def luminance(colour):
    channels = []
    for part in colour[:3]:
        value = part / 255
        channels.append(value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4)
    return 0.2126 * channels[0] + 0.7152 * channels[1] + 0.0722 * channels[2]


def contrast(a, b):
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def rgb(text):
    return [float(part) for part in re.findall(r"[\d.]+", text)[:3]]


class LayoutChecks(SiteTest):
    def tearDown(self):
        try:
            super().tearDown()
        finally:
            self.touch_screen(False)
            self.device(1280, 800)

    def open_on(self, width, height, scale, touch):
        """The page loaded afresh on a screen of that size and scale, a phone's when touch;
        returns the viewport's width. Without a touch screen where the window fits, the
        stored geometry is checked there, and the touch layout is reached by a narrow
        viewport instead."""
        coarse = self.touch_screen(touch)
        width = self.device(width, height, scale, mobile=touch)[0]
        self.load()
        if touch and not coarse and not self.touch():
            self.check_stored_geometry()
            width = self.device(360, height, scale, mobile=True)[0]
            self.load()
        return width

    def touch(self):
        return self.js("return document.documentElement.classList.contains('kd-touch')")

    def measure(self):
        return {entry["name"]: entry for entry in self.js(MEASURE)}

    def visual_order(self, controls):
        """The controls read by their place on the screen: rows by overlap, each left to right."""
        rows = []
        for entry in sorted(controls.values(), key=lambda e: (e["top"], e["left"])):
            if rows and entry["top"] < max(e["bottom"] for e in rows[-1]):
                rows[-1].append(entry)
            else:
                rows.append([entry])
        return [e["name"] for row in rows for e in sorted(row, key=lambda e: e["left"])]

    def document_order(self):
        return self.js("return [...document.querySelectorAll('[data-name]')]"
                       ".map(e => e.dataset.name)")

    def check_touch_layout(self, width):
        self.assertTrue(self.touch(), "the touch layout")
        self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), width,
                             "sideways scroll")
        controls = self.measure()
        self.assertEqual(sorted(controls), sorted(CONTROLS), "every control, none added")
        panel = self.rect(".kd-form")
        for name, entry in controls.items():
            with self.subTest(control=name):
                self.assertTrue(entry["fits"], f"{name}'s text overflows it")
                self.assertGreaterEqual(entry["left"], panel[0])
                self.assertLessEqual(entry["right"], panel[0] + panel[2] + 0.5)
                if name in TARGETS:
                    self.assertGreaterEqual(entry["right"] - entry["left"], 44)
                    self.assertGreaterEqual(entry["bottom"] - entry["top"], 44)
                if name == "Label4":
                    self.assertGreaterEqual(entry["size"], 14)
                else:
                    self.assertGreaterEqual(entry["size"], 16)
        for a in TARGETS:
            for b in TARGETS:
                if a < b:
                    self.assertGreaterEqual(gap(controls[a], controls[b]), 8, (a, b))
        self.assertEqual(self.visual_order(controls), READING)
        self.assertEqual(self.document_order(), READING)
        return controls

    def check_stored_geometry(self):
        self.assertFalse(self.touch(), "the stored geometry")
        client = self.rect(".kd-client")
        self.assertEqual(client[2:], [631, 139])
        for name in CONTROLS:
            left, top, width, height = self.rect(f"[data-name={name}]")
            properties = COMPONENTS[name]
            self.assertEqual((left - client[0], top - client[1]),
                             (properties["Left"], properties["Top"]), name)
            if not name.startswith("Label"):
                self.assertEqual((width, height), (properties["Width"], properties["Height"]))


class TouchLayoutTest(LayoutChecks):
    def test_phone_sizes_and_zoom(self):
        for what, width, height, scale, touch in VIEWPORTS:
            with self.subTest(what):
                width = self.open_on(width, height, scale, touch)
                self.check_touch_layout(width)
                # The sentence wraps within the panel where one line would not fit.
                self.set_boxes("3", "1", "2", "5")
                wait_for(lambda: self.text("Label4") == SENTENCE, what="the sentence")
                controls = self.check_touch_layout(width)
                sentence = controls["Label4"]
                if width < 600:
                    self.assertGreater(sentence["bottom"] - sentence["top"],
                                       1.5 * sentence["lineHeight"], "wrapped")

    def test_coarse_pointer_on_a_wide_screen(self):
        if self.touch_screen(True):
            self.load()
            self.assertTrue(self.js("return matchMedia('(pointer: coarse)').matches"))
            self.check_touch_layout(1280)
        else:
            # The other way to the touch layout: a viewport narrower than the window.
            self.assertFalse(self.js("return matchMedia('(pointer: coarse)').matches"))
            self.check_stored_geometry()
            width = self.device(360, 740)[0]
            self.load()
            self.check_touch_layout(width)

    def test_follows_a_live_change(self):
        # Resized, rotated, a touch screen plugged in and out: no reload, the same program.
        self.check_stored_geometry()
        self.set_box("Edit1", "3")
        # A touch screen plugged in where the engine has one, in the running browser.
        live_pointer = self.can("a coarse pointer") and self.can("a live change of pointer")
        for step, change in [
                ("narrow", lambda: self.device(360, 740, 3, mobile=True)),
                ("rotated", lambda: self.device(740, 360, 3, mobile=True)),
                ("wide", lambda: self.device(1280, 800)),
                ("zoomed", lambda: self.device(640, 400, 2)),
                ("unzoomed", lambda: self.device(1280, 800)),
                ("touch screen", lambda: self.touch_screen(True)),
                ("no touch screen", lambda: self.touch_screen(False))]:
            if "touch screen" in step and not live_pointer:
                continue
            with self.subTest(step):
                change()
                if step in ("rotated", "wide", "unzoomed", "no touch screen"):
                    wait_for(lambda: not self.touch(), what="the stored geometry")
                    self.check_stored_geometry()
                else:
                    wait_for(self.touch, what="the touch layout")
                    self.check_touch_layout(self.js("return innerWidth"))
                self.assertEqual(self.text("Edit1"), "3")

    def test_wider_text_still_fits(self):
        # WebKit draws text 6-9 % wider (whole-pixel advances): a tenth wider, every text fits.
        width = self.open_on(320, 568, 2, True)
        self.js("document.styleSheets[0].insertRule("
                "'.kd-control, .kd-error { letter-spacing: 0.06em }', "
                "document.styleSheets[0].cssRules.length)")
        self.set_boxes("-8", "$f", "xW", "88")
        self.check_touch_layout(width)

    def test_taps(self):
        self.open_on(360, 740, 3, True)
        self.set_boxes("3", "1", "2", "5")
        self.tap("Button1")
        wait_for(lambda: self.text("Label5") == "14", what="14 by a tap")
        self.tap("Edit2")
        wait_for(lambda: self.focused() == "Edit2", what="the box's focus")
        self.screenshot("phone-360")

    def test_dark_phone(self):
        self.set_dark(True)
        try:
            width = self.device(360, 740, 3, mobile=True)[0]
            self.load()
            self.set_boxes("3", "1", "2", "5")
            self.roll()
            wait_for(lambda: self.text("Label4") == SENTENCE, what="the sentence")
            self.check_touch_layout(width)
            self.screenshot("phone-360-dark")
        finally:
            self.set_dark(False)


class TouchErrorBoxTest(LayoutChecks):
    def test_error_box_on_phones(self):
        for what, width, height, scale, touch in VIEWPORTS:
            with self.subTest(what):
                width = self.open_on(width, height, scale, touch)
                self.set_box("Edit2", "a")
                self.roll()
                wait_for(lambda: self.js("return !!document.querySelector('dialog[open]')"),
                         what="the error box")
                box = self.js("""
                    var d = document.querySelector('dialog[open]');
                    var r = d.getBoundingClientRect(), p = d.querySelector('p');
                    var ok = d.querySelector('button').getBoundingClientRect();
                    return {left: r.left, right: r.right, ok: [ok.width, ok.height],
                            okSize: parseFloat(getComputedStyle(d.querySelector('button'))
                                .fontSize),
                            textSize: parseFloat(getComputedStyle(p).fontSize),
                            fits: p.scrollWidth <= p.clientWidth,
                            text: p.textContent,
                            scroll: document.documentElement.scrollWidth};""")
                self.assertGreaterEqual(box["left"], 0)
                self.assertLessEqual(box["right"], width)
                self.assertLessEqual(box["scroll"], width)
                self.assertGreaterEqual(min(box["ok"]), 44)
                self.assertGreaterEqual(box["okSize"], 16)
                self.assertGreaterEqual(box["textSize"], 16)
                self.assertTrue(box["fits"], "the message is cut")
                self.assertEqual(box["text"], "'a' is not a valid integer value.")
                if what == "phone 360 portrait":
                    self.screenshot("phone-360-error")
                self.key("Enter")
                wait_for(lambda: self.js("return !document.querySelector('dialog')"))
                self.assertEqual(self.focused(), "Button1")


class PhoneKeyboardTest(LayoutChecks):
    def test_boxes_keyboard(self):
        for name in EDITS:
            with self.subTest(name):
                attributes = self.js("""
                    var e = document.querySelector('[data-name=' + arguments[0] + ']');
                    // The attributes, which every engine keeps (WebKitGTK has no enterKeyHint
                    // property).
                    return [e.type, e.getAttribute('inputmode'), e.getAttribute('enterkeyhint'),
                            e.spellcheck,
                            e.getAttribute('autocapitalize'), e.getAttribute('autocorrect'),
                            e.autocomplete]""", name)
                # A plain text keyboard: a numeric one hides signs, $, x and hex letters.
                # "none" is "off" by another name (Firefox ESR 140 reports it so).
                if attributes[4] == "none":
                    attributes[4] = "off"
                self.assertEqual(attributes, ["text", "text", "done", False, "off", "off", "off"])

    def test_enter_presses_nothing(self):
        # The phone keyboard's Enter is the Enter key in the box: as on the desktop, nothing is
        # pressed and the box keeps its text and the focus.
        self.open_on(360, 740, 3, True)
        self.set_boxes("3", "1", "2", "5")
        self.roll()
        wait_for(lambda: self.text("Label5") == "14", what="14")
        self.set_box("Edit4", "6")
        self.tap("Edit4")
        self.key("Enter")
        wait_for(lambda: "pedig 6-t" in self.text("Label4"), what="the sentence with 6")
        self.assertEqual(self.text("Label5"), "14")
        self.assertEqual(self.text("Edit4"), "6")
        self.assertEqual(self.focused(), "Edit4")
        self.assertIsNone(self.js("return document.querySelector('dialog')"))


class ReadingOrderTest(LayoutChecks):
    def test_document_order_is_the_visual_order(self):
        for what, width, height, scale, touch in [("desktop", 1280, 800, 1, False)] + VIEWPORTS[:1]:
            with self.subTest(what):
                self.open_on(width, height, scale, touch)
                self.assertEqual(self.document_order(), READING)
                self.assertEqual(self.visual_order(self.measure()), READING)
                # What a screen reader reads: the accessibility tree in the same order, the
                # window's caption first.
                read = ["Kockadobás", "Dobások száma", "D", "A kocka oldalainak száma", "+",
                        "Minden dobáshoz hozzáadott érték", "+", "A legvégén hozzáadott érték",
                        "Dobj!", "Kilép", "Eredmény:", "még nincs", self.text("Label4")]
                if self.can("accessibility tree"):
                    self.assertEqual([name for _, name in self.ax_reading()], read)
                    continue
                # Without the tree: the caption, then each control in the document's order
                # (the reading order, above) read by its computed role and name, a label by
                # its text.
                self.assertEqual(self.js("return document.querySelector('.kd-caption')"
                                         ".textContent"), read[0])
                for control, name in zip(READING, read[1:]):
                    role = {"Edit": "textbox", "Butt": "button"}.get(control[:4])
                    if role:
                        self.assertEqual(self.ax_locate(role, name), [control])
                    else:
                        self.assertEqual(self.text(control).strip(), name)

    def ax_reading(self):
        """The accessibility tree's controls and texts, depth first: the order a screen reader
        reads them in."""
        nodes = {node["nodeId"]: node for node in self.ax_nodes()}
        root = next(node for node in nodes.values() if node.get("role", {}).get("value") ==
                    "RootWebArea")
        found = []

        def walk(node):
            role = node.get("role", {}).get("value")
            name = node.get("name", {}).get("value", "").strip()
            if not node.get("ignored") and role in ("textbox", "button", "StaticText"):
                found.append((role, name))
                return
            for child in node.get("childIds", []):
                if child in nodes:
                    walk(nodes[child])
        walk(root)
        return found

    def test_later_control_still_above(self):
        # Edit3 covers the blank tail of Label2 and Edit4 that of Label3, as created.
        for box, label in (("Edit3", "Label2"), ("Edit4", "Label3")):
            with self.subTest(box):
                x, y = self.centre(box)
                self.assertEqual(self.js("return document.elementFromPoint(arguments[0], "
                                         "arguments[1]).dataset.name", x, y), box)
                left = self.rect(f"[data-name={box}]")[0]
                label_rect = self.rect(f"[data-name={label}]")
                self.assertLess(left, label_rect[0] + label_rect[2], "they overlap")


class LiveResultTest(LayoutChecks):
    def live(self, name):
        return self.js("var e = document.querySelector('[data-name=' + arguments[0] + ']')"
                       ".closest('[aria-live]');"
                       "return e && [e.dataset.name, e.getAttribute('aria-live'),"
                       " e.getAttribute('aria-atomic')]", name)

    def test_result_announced_once_per_roll(self):
        self.assertEqual(self.live("Label5"), ["Label5", "polite", "true"])
        self.assertIsNone(self.live("Label4"), "the sentence is no live region")
        # In the accessibility tree: one live region, the result's, polite and whole; without
        # the tree, in the document.
        if self.can("accessibility tree"):
            nodes = {node["nodeId"]: node for node in self.ax_nodes()}
            live = []
            for node in nodes.values():
                properties = {p["name"]: p["value"].get("value")
                              for p in node.get("properties", [])}
                if "live" in properties:
                    texts = [nodes[child].get("name", {}).get("value") for child in
                             node.get("childIds", []) if child in nodes]
                    live.append([properties["live"], properties.get("atomic"), texts])
        else:
            live = self.js("return [...document.querySelectorAll('[aria-live]')].map(e => ["
                           "e.getAttribute('aria-live'), e.getAttribute('aria-atomic') == 'true',"
                           " [e.textContent]])")
        self.assertEqual(live, [["polite", True, ["még nincs"]]])
        self.js("""
            window.kdResult = [];
            var label = document.querySelector('[data-name=Label5]');
            new MutationObserver(function(records) {
              records.forEach(function(r) {
                if (r.addedNodes.length) kdResult.push(label.textContent);
              });
            }).observe(label, {childList: true, characterData: true, subtree: true});""")
        # A one-sided die rolls the same total each time: each roll is a new text, told once.
        self.set_boxes("3", "1", "2", "5")
        for roll in range(1, 4):
            self.roll()
            wait_for(lambda: len(self.js("return kdResult")) >= roll, what=f"roll {roll}")
        self.js("return new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))")
        self.assertEqual(self.js("return kdResult"), ["14", "14", "14"])


class FocusRingTest(LayoutChecks):
    RING = """
        var e = document.querySelector('[data-name=' + arguments[0] + ']');
        e.focus();
        var s = getComputedStyle(e);
        return [s.outlineStyle, parseFloat(s.outlineWidth), s.outlineColor,
                getComputedStyle(document.querySelector('.kd-form')).backgroundColor,
                s.backgroundColor];"""

    def check_ring(self, scheme):
        for name in ("Edit1", "Button1"):
            with self.subTest(scheme=scheme, control=name):
                style, width, ring, panel, field = self.js(self.RING, name)
                self.assertEqual(style, "solid")
                self.assertGreaterEqual(width, 2)
                self.assertGreaterEqual(contrast(rgb(ring), rgb(panel)), 3, (ring, panel))
                # Drawn inside the control, it stands out of the control's own face too.
                self.assertGreaterEqual(contrast(rgb(ring), rgb(field)), 3, (ring, field))

    def test_contrast_in_both_schemes(self):
        self.check_ring("light")
        self.set_dark(True)
        try:
            wait_for(lambda: sum(rgb(self.js(
                "return getComputedStyle(document.querySelector('.kd-form')).backgroundColor"
            ))) < 384, what="the dark scheme")
            self.check_ring("dark")
        finally:
            self.set_dark(False)

    def test_forced_colours(self):
        if not self.can("forced colours"):
            return
        self.set_media("forced", True)
        try:
            wait_for(lambda: self.js("return matchMedia('(forced-colors: active)').matches"))
            system = self.js("""
                var probe = document.createElement('div');
                document.body.appendChild(probe);
                var resolved = {};
                ['Highlight', 'Canvas', 'CanvasText', 'ButtonFace', 'ButtonText'].forEach(
                    function(colour) {
                  probe.style.color = colour;
                  resolved[colour] = getComputedStyle(probe).color;
                });
                probe.remove();
                return resolved;""")
            for name in ("Edit1", "Button1"):
                with self.subTest(name):
                    style, width, ring, panel, _ = self.js(self.RING, name)
                    self.assertEqual((style, ring), ("solid", system["Highlight"]))
                    self.assertGreaterEqual(width, 2)
            self.assertIn(panel, (system["ButtonFace"], system["Canvas"]))
            label = self.js("return getComputedStyle(document.querySelector("
                            "'[data-name=Label5]')).color")
            self.assertIn(label, (system["ButtonText"], system["CanvasText"]))
            # The system draws a plate of its own behind each line of text: a button's lines
            # stay inside its border, or the plate cuts it.
            for name in ("Button1", "Button2"):
                with self.subTest(name):
                    button, line = self.js("""
                        var e = document.querySelector('[data-name=' + arguments[0] + ']');
                        var r = e.getBoundingClientRect(), s = getComputedStyle(e);
                        var range = document.createRange();
                        range.selectNodeContents(e);
                        var t = range.getBoundingClientRect();
                        return [[r.top + parseFloat(s.borderTopWidth),
                                 r.bottom - parseFloat(s.borderBottomWidth)],
                                [t.top, t.bottom]];""", name)
                    self.assertGreaterEqual(line[0], button[0], "the line above the border")
                    self.assertLessEqual(line[1], button[1], "the line below the border")
            self.screenshot("forced-colours")
        finally:
            self.set_media("forced", False)


if __name__ == "__main__":
    import unittest
    unittest.main()
