# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The built site in headless Chromium, driven through Selenium and the DevTools protocol: a
server of its own on a free port, a browser that records every console message and every
violation of the page's policy, and the steps a person takes (keys, clicks, mouse, clipboard,
drops, an input method)."""

import json
import os
import pathlib
import socket
import sys
import threading
import time
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "platform" / "web"))
import serve  # noqa: E402

SITE = os.environ.get("KOCKADOBAS_SITE", str(ROOT / "build" / "web" / "site"))
ARTIFACTS = pathlib.Path(os.environ.get("KOCKADOBAS_ARTIFACTS", "web-artifacts"))
LAYOUT = json.loads((ROOT / "app" / "Unit1.layout.json").read_text(encoding="utf-8"))
COMPONENTS = {c["name"]: c["properties"] for c in LAYOUT["components"]}
EDITS = ["Edit1", "Edit2", "Edit3", "Edit4"]

# Records what the page must never do, before any of its own scripts runs.
WATCH = """
window.kdViolations = [];
document.addEventListener('securitypolicyviolation', function(event) {
  window.kdViolations.push(event.violatedDirective + ' ' + event.blockedURI);
});
"""


def wait_for(condition, timeout=5.0, what="the condition"):
    """Polls condition until it returns something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.02)


class Server:
    def __init__(self, site=SITE, handler=serve.Handler):
        self.server = serve.serve(site, 0, handler=handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    def __init__(self, width=1280, height=800, page_load_strategy="normal"):
        options = webdriver.ChromeOptions()
        # "none": no command waits for a page's load event (which a stalled file holds back).
        options.page_load_strategy = page_load_strategy
        # No connections of the browser's own (updates, sync, safe browsing): only the page's.
        for argument in ("--headless=new", "--disable-gpu", "--disable-dev-shm-usage",
                         "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--lang=hu",
                         f"--window-size={width},{height}", "--force-device-scale-factor=1",
                         "--hide-scrollbars"):
            options.add_argument(argument)
        # Chromium's sandbox refuses to start as root; any other user keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(options=options,
                                       service=Service("/usr/bin/chromedriver"))
        self.cdp("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
        self.viewport(width, height)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def viewport(self, width, height):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=False)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def quit(self):
        self.driver.quit()

    def console(self):
        return self.driver.get_log("browser")


class SiteTest(unittest.TestCase):
    """One server and one browser for the class; each test loads the page afresh."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()

    def setUp(self):
        self.load()

    def tearDown(self):
        # No console message and no policy violation in any test.
        messages = [entry["message"] for entry in self.browser.console()]
        self.assertEqual(messages, [], "console messages")
        self.assertEqual(self.js("return window.kdViolations || []"), [], "policy violations")

    def load(self):
        self.browser.driver.get(self.server.url)
        self.wait_started()

    def wait_started(self, timeout=10):
        # Started: the form is shown and the first tick has written the sentence.
        wait_for(lambda: self.js(
            "var l = document.querySelector('[data-name=Label4]');"
            "return l && l.textContent.trim() != '' && document.fonts.status == 'loaded'"),
            timeout, "the form with its sentence")

    def js(self, script, *arguments):
        return self.browser.js(script, *arguments)

    def cdp(self, command, **parameters):
        return self.browser.cdp(command, **parameters)

    def element(self, name):
        return self.browser.driver.find_element(By.CSS_SELECTOR, f"[data-name={name}]")

    def text(self, name):
        return self.js("var e = document.querySelector('[data-name=' + arguments[0] + ']');"
                       "return e.tagName == 'INPUT' ? e.value : e.textContent", name)

    # Whether the program's own words in the element's text run left to right, whatever the
    # isolates (U+2066 ... U+2069) within it hold: each character outside them lies right
    # of the one before it, since the last run.
    def own_words_left_to_right(self, selector):
        return self.js(
            "var text = document.querySelector(arguments[0]).firstChild, s = text.data;"
            "var range = document.createRange(), depth = 0, previous = null;"
            "for (var i = 0; i < s.length; i++) {"
            "  if ('\\u2066\\u2067\\u2068'.includes(s[i])) { depth++; previous = null; continue; }"
            "  if (s[i] == '\\u2069') { depth--; continue; }"
            "  if (depth > 0) continue;"
            "  range.setStart(text, i); range.setEnd(text, i + 1);"
            "  var x = range.getBoundingClientRect().left;"
            "  if (previous !== null && x <= previous) return false;"
            "  previous = x;"
            "}"
            "return true", selector)

    def focused(self):
        return self.js("var e = document.activeElement;"
                       "return e && e.dataset.name ? e.dataset.name : (e ? e.tagName : null)")

    def rect(self, selector):
        return self.js("var r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]", selector)

    def centre(self, name):
        left, top, width, height = self.rect(f"[data-name={name}]")
        return left + width / 2, top + height / 2

    def mouse(self, kind, x, y, **extra):
        self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)

    def click(self, name):
        x, y = self.centre(name)
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button="left", clickCount=1)
        self.mouse("mouseReleased", x, y, button="left", clickCount=1)

    def key(self, key, shift=False):
        codes = {"Enter": (13, "\r"), "Tab": (9, ""), "Escape": (27, ""), " ": (32, " "),
                 "Backspace": (8, ""), "a": (65, "a"), "v": (86, "v")}
        code, text = codes[key]
        modifiers = 8 if shift else 0
        common = dict(key=key, code={" ": "Space"}.get(key, key), windowsVirtualKeyCode=code,
                      modifiers=modifiers)
        self.cdp("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                 text=text, **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)

    def shortcut(self, letter, command):
        # Ctrl+letter with the editing command it stands for, as the browser's key bindings.
        common = dict(key=letter, code="Key" + letter.upper(), modifiers=2,
                      windowsVirtualKeyCode=ord(letter.upper()))
        self.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=[command], **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)

    def type(self, text):
        for character in text:
            self.element_focused().send_keys(character)

    def element_focused(self):
        return self.browser.driver.switch_to.active_element

    def set_box(self, name, text):
        self.click(name)
        self.shortcut("a", "selectAll")
        self.key("Backspace")
        if text:
            self.element(name).send_keys(text)
        self.assertEqual(self.text(name), text)

    def set_boxes(self, *texts):
        for name, text in zip(EDITS, texts):
            self.set_box(name, text)

    def roll(self):
        self.click("Button1")

    # A lone surrogate crosses neither the DevTools protocol (its JSON is UTF-8) nor the system
    # clipboard: for it the page gets the event that the path ends in, built in the page.
    @staticmethod
    def crosses(payload):
        try:
            payload.encode("utf-8")
            return True
        except UnicodeEncodeError:
            return False

    def page_insert(self, name, payload, kind):
        self.click(name)
        self.js("""
            var text = String.fromCharCode.apply(null, arguments[0]);
            var kind = arguments[1];
            var init = {inputType: kind, bubbles: true, cancelable: true};
            if (kind == 'insertFromDrop') {
              init.dataTransfer = new DataTransfer();
              init.dataTransfer.setData('text/plain', text);
            } else {
              init.data = text;
            }
            document.activeElement.dispatchEvent(new InputEvent('beforeinput', init));""",
                [ord(c) for c in payload], kind)

    def paste(self, name, payload):
        if not self.crosses(payload):
            return self.page_insert(name, payload, "insertFromPaste")
        self.cdp("Browser.grantPermissions", origin=self.server.url.rstrip("/"),
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.click(name)
        self.browser.driver.execute_async_script(
            "var done = arguments[1];"
            "navigator.clipboard.writeText(arguments[0]).then(done, function(e) { done(); });",
            payload)
        self.shortcut("v", "paste")

    def drop(self, name, payload):
        if not self.crosses(payload):
            return self.page_insert(name, payload, "insertFromDrop")
        x, y = self.centre(name)
        data = {"items": [{"mimeType": "text/plain", "data": payload}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.cdp("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)

    def input_method(self, name, payload):
        if not self.crosses(payload):
            return self.page_insert(name, payload, "insertText")
        self.click(name)
        self.cdp("Input.insertText", text=payload)

    def ax_nodes(self):
        return self.cdp("Accessibility.getFullAXTree")["nodes"]

    def ax_names(self):
        names = []
        for node in self.ax_nodes():
            if node.get("ignored"):
                continue
            name = node.get("name", {}).get("value", "")
            description = node.get("description", {}).get("value", "")
            role = node.get("role", {}).get("value", "")
            names.append((role, name, description))
        return names

    def screenshot(self, name):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        self.browser.driver.save_screenshot(str(ARTIFACTS / f"{name}.png"))

    # The page's start, end and updates.

    def click_selector(self, selector):
        left, top, width, height = self.rect(selector)
        x, y = left + width / 2, top + height / 2
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, button="left", clickCount=1)
        self.mouse("mouseReleased", x, y, button="left", clickCount=1)

    def caches(self):
        """The page's origin's caches: name -> {the file's key: its SHA-384 as integrity}."""
        return self.browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var hash = function(response) {
              return response.arrayBuffer().then(function(data) {
                return crypto.subtle.digest('SHA-384', data);
              }).then(function(digest) {
                return 'sha384-' + btoa(String.fromCharCode.apply(null, new Uint8Array(digest)));
              });
            };
            caches.keys().then(function(names) {
              return Promise.all(names.map(function(name) {
                return caches.open(name).then(function(cache) {
                  return cache.keys().then(function(requests) {
                    return Promise.all(requests.map(function(request) {
                      return cache.match(request).then(hash).then(function(digest) {
                        return [new URL(request.url).pathname, digest];
                      });
                    }));
                  });
                }).then(function(files) {
                  return [name, Object.fromEntries(files)];
                });
              }));
            }).then(function(entries) {
              done(Object.fromEntries(entries));
            }, function(error) {
              done(String(error));
            });""")

    def offline(self, offline):
        self.cdp("Network.enable")
        self.cdp("Network.emulateNetworkConditions", offline=offline, latency=0,
                 downloadThroughput=-1, uploadThroughput=-1)


class FaultyHandler(serve.Handler):
    """serve.py's handler with faults by file name, and a log of every response: its path, its
    status and the bytes of its body. A server's own subclass sets the class attributes."""

    faults = {}  # name -> "404", "truncated", "corrupt", "gone" (mid-transfer) or "stall"
    release = None  # the event that a stalled response waits for
    sent = None  # [(path, status, body bytes)]
    roots = None  # [the folder served now], which a test may switch

    def do_GET(self):
        self.directory = self.roots[0]
        name = urllib.parse.urlsplit(self.path).path.lstrip("/")
        if name == "" or name.endswith("/"):
            name += "index.html"
        fault = self.faults.get(name)
        if fault is None:
            return super().do_GET()
        if fault == "404":
            self.sent.append((self.path, 404, 0))
            return self.send_error(404)
        data = (pathlib.Path(self.directory) / name).read_bytes()
        length = len(data)
        if fault == "truncated":
            data = data[:len(data) // 2]
            length = len(data)
        elif fault == "corrupt":
            middle = len(data) // 2
            data = data[:middle] + b"\xff" * 256 + data[middle + 256:]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(name))
        self.send_header("Content-Length", str(length))
        self.end_headers()
        if fault == "gone":
            self.wfile.write(data[:len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif fault == "stall":
            self.wfile.write(data[:1024])
            self.wfile.flush()
            self.release.wait(120)
            self.wfile.write(data[1024:])
        else:
            self.wfile.write(data)
        self.sent.append((self.path, 200, len(data)))

    def copyfile(self, source, outputfile):
        data = source.read()
        outputfile.write(data)
        self.sent.append((self.path, 200, len(data)))

    def send_response(self, code, message=None):
        if code == 304:
            self.sent.append((self.path, 304, 0))
        super().send_response(code, message)


class FaultyServer(Server):
    """A server of the site whose faults a test sets and clears (faults), whose stalled responses
    go on once it is told (release), and which logs what it sent (sent)."""

    def __init__(self, site=SITE, faults=None, headers=serve.Handler.HEADERS):
        self.faults = dict(faults or {})
        self.release = threading.Event()
        self.sent = []
        self.roots = [str(site)]
        handler = type("Handler", (FaultyHandler,),
                       {"faults": self.faults, "release": self.release, "sent": self.sent,
                        "roots": self.roots, "HEADERS": headers})
        super().__init__(site, handler)

    def switch(self, site):
        """Serves site from now on (a deploy that is done at once)."""
        self.roots[0] = str(site)

    def close(self):
        self.release.set()
        super().close()
