# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The form drawn into the page by the site's build, before the module arrives, in Chromium (its
DevTools protocol bypasses the service worker and takes the form's pixels): a server that
holds the module back until the test releases it shows what the page is without it, and what
becomes of what the user did meanwhile once the module starts."""

import base64
import functools
import http.server
import pathlib
import re
import threading
import unittest

from browser_site import COMPONENTS, LAYOUT, SITE, SiteTest, serve, wait_for

ROLL_START = "még nincs"
CONTROLS = [c["name"] for c in LAYOUT["components"] if c["class"] != "TTimer"]


class HeldHandler(serve.Handler):
    """The site's handler; the module waits until the server's release is set, and the page
    comes changed by the server's page_change, a pattern and its replacement."""

    def do_GET(self):
        path = self.path.split("?")[0]
        if path.endswith(".wasm"):
            self.server.release.wait(60)
        if path in ("/", "/index.html") and self.server.page_change:
            pattern, replacement = self.server.page_change
            page = (pathlib.Path(SITE) / "index.html").read_text(encoding="utf-8")
            body = re.sub(pattern, replacement, page).encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        try:
            super().do_GET()
        except (BrokenPipeError, ConnectionResetError):
            pass  # a page left while its module was held


class HeldServer:
    def __init__(self):
        handler = functools.partial(HeldHandler, directory=SITE)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.server.release = threading.Event()
        self.server.page_change = None
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def hold(self):
        self.server.release.clear()

    def release(self):
        self.server.release.set()

    def close(self):
        self.release()
        self.server.shutdown()
        self.server.server_close()


class DrawnTest(SiteTest):
    """Each test loads the page with the module held back; the service worker stays out, so the
    module comes from the server every time."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.server.close()
        cls.server = HeldServer()
        cls.browser.cdp("Network.enable")
        cls.browser.cdp("Network.setBypassServiceWorker", bypass=True)
        cls.browser.cdp("Network.setCacheDisabled", cacheDisabled=True)

    def setUp(self):
        self.server.hold()
        # The load event waits for the module's preload: navigate without waiting for it.
        self.cdp("Page.navigate", url=self.server.url)
        wait_for(lambda: self.js(
            "return document.readyState != 'loading' && !!window.kdPending &&"
            " document.fonts.check('700 15px \"Roboto Condensed\"') &&"
            " document.fonts.check('400 19px \"Roboto Condensed\"')"),
            10, "the drawn form")

    def tearDown(self):
        self.server.release()
        super().tearDown()

    def started(self):
        self.server.release()
        self.wait_started()

    def form_shot(self):
        # The form above the sentence, which the first tick writes.
        form = self.rect(".kd-form")
        label = self.rect("[data-name=Label4]")
        clip = dict(x=form[0], y=form[1], width=form[2], height=label[1] - form[1], scale=1)
        return base64.b64decode(self.cdp("Page.captureScreenshot", format="png", clip=clip)["data"])

    def test_whole_form_before_the_module(self):
        # Every component of the stored layout at its place, the focus on Dobj!, the sentence
        # blank as before the first tick, and the module not there.
        self.assertFalse(self.js("return performance.getEntriesByType('resource').some("
                                 "e => e.name.endsWith('.wasm') && e.responseEnd > 0)"))
        client = self.rect(".kd-client")
        for name, properties in COMPONENTS.items():
            if "Left" not in properties:
                continue
            with self.subTest(name):
                left, top, width, height = self.rect(f"[data-name={name}]")
                self.assertEqual((left - client[0], top - client[1]),
                                 (properties["Left"], properties["Top"]))
                if not name.startswith("Label"):
                    self.assertEqual((width, height), (properties["Width"], properties["Height"]))
                    self.assertTrue(self.browser.element(f"[data-name={name}]").is_displayed())
        self.assertEqual(self.text("Label4").strip(), "")
        self.assertEqual(self.text("Label5"), ROLL_START)
        self.assertEqual(self.text("Edit1"), "1")
        self.assertEqual(self.focused(), "Button1")
        self.screenshot("drawn-before-module")

    def test_same_pixels_once_the_module_runs(self):
        before = self.form_shot()
        self.started()
        after = self.form_shot()
        if before != after:
            self.screenshot("drawn-after-module")
        self.assertEqual(before, after, "the form's pixels before and after the module started")
        # The module's own elements: the drawing's marks are gone.
        self.assertEqual(self.js("return document.querySelectorAll('[data-kd-style],"
                                 " [data-kd-created], [data-kd-drawn], [data-kd-focus]').length"),
                         0)
        self.assertEqual(self.focused(), "Button1")

    def test_a_drawing_that_differs_is_replaced_loudly(self):
        # A drawing that does not match the module (a stale page beside a new module) gives way
        # to the module's own form, with an error on the console.
        changes = [
            ("a control less", r'<button[^>]*data-name="Button2"[^>]*>[^<]*</button>', ""),
            ("another kind", r'<input([^>]*data-name="Edit3"[^>]*)>', r"<span\1></span>"),
            ("another name", r'data-name="Edit1"', 'data-name="Edit9"'),
        ]
        for name, pattern, replacement in changes:
            with self.subTest(name):
                self.server.server.page_change = (pattern, replacement)
                self.setUp()
                self.started()
                errors = []
                wait_for(lambda: errors.extend(self.browser.console()) or errors,
                         what="the error on the console")
                self.assertEqual(len(errors), 1, errors)
                self.assertIn("the drawn form does not match the module", errors[0])
                self.assertEqual(self.js("return document.querySelectorAll('.kd-control').length"),
                                 len(CONTROLS))
                for component in CONTROLS:
                    self.assertEqual(self.js("return document.querySelectorAll("
                                             "'[data-name=' + arguments[0] + ']').length",
                                             component), 1, component)
                self.set_box("Edit1", "0")
                self.set_box("Edit4", "8")
                self.roll()
                wait_for(lambda: self.text("Label5") == "8", what="8")
                self.server.hold()
        self.server.server.page_change = None


# What the user does before the module starts: (name, steps, texts of the boxes afterwards, the
# result, the focus, how many rolls). A roll count of 0 rolls nothing: the total is L, so the
# result shows which texts the roll saw.
BEFORE_START = [
    ("nothing", [], ("1", "6", "0", "0"), ROLL_START, "Button1", 0),
    ("text, then a roll", [("box", "Edit1", "0"), ("box", "Edit4", "7"), ("click", "Button1")],
     ("0", "6", "0", "7"), "7", "Button1", 1),
    ("a roll, then text", [("box", "Edit1", "0"), ("box", "Edit4", "7"), ("click", "Button1"),
                           ("box", "Edit4", "9")],
     ("0", "6", "0", "9"), "7", "Edit4", 1),
    ("two rolls", [("box", "Edit1", "0"), ("box", "Edit4", "3"), ("click", "Button1"),
                   ("box", "Edit4", "4"), ("click", "Button1")],
     ("0", "6", "0", "4"), "4", "Button1", 2),
    ("Enter on Dobj!", [("box", "Edit1", "0"), ("box", "Edit4", "5"), ("click", "Button1"),
                        ("key", "Enter")],
     ("0", "6", "0", "5"), "5", "Button1", 2),
    ("the focus left in a box", [("click", "Edit3")], ("1", "6", "0", "0"), ROLL_START, "Edit3",
     0),
    ("Tab by the layer's order", [("click", "Edit4"), ("key", "Tab")], ("1", "6", "0", "0"),
     ROLL_START, "Button2", 0),
    ("an arrow key on a button, by the layer", [("key", "ArrowRight")], ("1", "6", "0", "0"),
     ROLL_START, "Button2", 0),
    ("an arrow key in a box, the box's own", [("click", "Edit3"), ("key", "ArrowLeft")],
     ("1", "6", "0", "0"), ROLL_START, "Edit3", 0),
    ("a line break pasted, judged by the box", [("box", "Edit4", ""), ("paste", "Edit4", "5\n6"),
                                                ("click", "Button1")],
     ("1", "6", "0", "5"), None, "Button1", 1),
]


class BeforeStartTest(DrawnTest):
    def setUp(self):
        super().setUp()
        # Every text the result is given, as it is given.
        self.js("""
            window.kdResults = [];
            new MutationObserver(function(records) {
              records.forEach(function(record) {
                record.addedNodes.forEach(function(node) {
                  window.kdResults.push(node.textContent);
                });
              });
            }).observe(document.querySelector('[data-name=Label5]'),
                       {childList: true, characterData: true, subtree: true});""")

    def step(self, kind, *arguments):
        if kind == "box":
            name, text = arguments
            self.set_box(name, text)
        elif kind == "click":
            self.click(*arguments)
        elif kind == "key":
            self.key(*arguments)
        elif kind == "paste":
            self.paste(*arguments)

    def test_actions_wait_for_the_module(self):
        for index, (name, steps, boxes, result, focus, rolls) in enumerate(BEFORE_START):
            with self.subTest(name):
                if index > 0:
                    self.setUp()
                for step in steps:
                    self.step(*step)
                self.assertEqual(self.text("Label5"), ROLL_START, "nothing rolled before")
                self.started()
                if result is not None:
                    wait_for(lambda: self.text("Label5") == result, what=result)
                self.assertEqual(tuple(self.text(box) for box in ("Edit1", "Edit2", "Edit3",
                                                                     "Edit4")), boxes)
                self.assertEqual(self.focused(), focus)
                results = self.js("return window.kdResults")
                # The module's first text is the start's; each roll one more.
                self.assertEqual(len([text for text in results if text != ROLL_START]), rolls,
                                 results)
                self.server.hold()


if __name__ == "__main__":
    unittest.main()
