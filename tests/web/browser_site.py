# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The built site in a real browser engine: a server of its own on a free port, a browser that
records every console message and every violation of the page's policy, and the steps a person
takes (keys, clicks, mouse, clipboard, drops, an input method).

Three engines, one interface (Browser), chosen by KOCKADOBAS_ENGINE:
- chromium: headless Chromium through chromedriver (Selenium) and the DevTools protocol;
- webkit: WebKitGTK's MiniBrowser under an Xvfb of its own, through WebKitWebDriver (Selenium),
  the browser's inspector on a port chosen here;
- firefox: headless Firefox ESR in a fresh profile, through its WebDriver BiDi protocol over a
  WebSocket.
A step that an engine cannot take is named: the engine lists it in `cannot`, and the test asks
SiteTest.can(step), which prints and records the step and why."""

import base64
import collections
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "platform" / "web"))
import make_site  # noqa: E402
import serve  # noqa: E402

SITE = os.environ.get("KOCKADOBAS_SITE", str(ROOT / "build" / "web" / "site"))
ARTIFACTS = pathlib.Path(os.environ.get("KOCKADOBAS_ARTIFACTS", "web-artifacts"))
ENGINE = os.environ.get("KOCKADOBAS_ENGINE", "chromium")
LAYOUT = json.loads((ROOT / "app" / "Unit1.layout.json").read_text(encoding="utf-8"))
COMPONENTS = {c["name"]: c["properties"] for c in LAYOUT["components"]}
EDITS = ["Edit1", "Edit2", "Edit3", "Edit4"]
# The step of a viewport narrower than the one engine's narrowest window.
NARROW = "a viewport narrower than 447 px"
# The step of undo and redo by the keyboard's shortcuts.
UNDO_KEYS = "undo and redo by key"

# Records what the page must never do, before any of its own scripts runs.
WATCH = """
window.kdViolations = [];
document.addEventListener('securitypolicyviolation', function(event) {
  window.kdViolations.push(event.violatedDirective + ' ' + event.blockedURI);
});
"""

# Where the engine tells the test nothing of the page's console: what the page writes there,
# and what it leaves uncaught, kept in the page for the test to read.
CONSOLE = """
window.kdConsole = [];
['log', 'info', 'warn', 'error', 'debug'].forEach(function(level) {
  var original = console[level];
  console[level] = function() {
    kdConsole.push(level + ': ' + [].map.call(arguments, String).join(' '));
    return original.apply(this, arguments);
  };
});
window.addEventListener('error', function(event) {
  kdConsole.push('uncaught: ' + event.message);
});
window.addEventListener('unhandledrejection', function(event) {
  kdConsole.push('unhandled rejection: ' + event.reason);
});
"""

# The keys the tests press, by their WebDriver code.
WEBDRIVER_KEYS = {"Enter": "\ue007", "Tab": "\ue004", "Escape": "\ue00c", " ": " ",
                  "Backspace": "\ue003", "Shift": "\ue008", "Control": "\ue009", "End": "\ue010",
                  "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
                  "ArrowDown": "\ue015"}


def wait_for(condition, timeout=20.0, what="the condition"):
    """Polls condition until it returns something true; fails after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.02)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def listening(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


class TestHandler(serve.Handler):
    """The site's own handler, and two things only a test asks of it: the server gone from the
    network (a dropped connection for every request), and the scripts to run before the page's
    own as a file of their own, named first in the page (for an engine that has no other way)."""

    INIT = "/kd-test-init.js"

    def do_GET(self):
        server = self.server
        if self.path == self.INIT:
            return self.reply(server.init_source().encode("utf-8"), TestHandler.TYPES[".js"])
        if server.offline:
            self.close_connection = True
            return None
        # The site with that script named first in its page, sealed again, so that the service
        # worker's copy of the page matches its recorded hash.
        if server.inject:
            self.directory = server.injected_site()
        return super().do_GET()

    TYPES = serve.TYPES

    def log_request(self, code="-", size="-"):
        server = self.server
        server.requests.append(f"{time.monotonic() - server.started:.1f} s {self.path} {code}")

    def reply(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server:
    def __init__(self, site=SITE, handler=None):
        self.server = serve.serve(site, 0)
        self.server.RequestHandlerClass = functools.partial(handler or TestHandler,
                                                            directory=site)
        self.server.offline = False
        # What the server was asked, for a failure to tell.
        self.server.requests = collections.deque(maxlen=40)
        self.server.started = time.monotonic()
        self.server.inject = False
        self.server.init_scripts = {}
        self.server.init_source = lambda: "\n".join(self.server.init_scripts.values())
        self.site = site
        self.injected = None
        self.injecting = threading.Lock()
        self.server.injected_site = self.injected_site
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def set_offline(self, offline):
        self.server.offline = offline

    def injected_site(self):
        with self.injecting:
            if self.injected is None:
                folder = pathlib.Path(tempfile.mkdtemp(prefix="kockadobas-injected-"))
                copy = folder / "site"
                shutil.copytree(self.site, copy)
                page = copy / "index.html"
                text = page.read_text(encoding="utf-8")
                page.write_text(text.replace(
                    "<head>", f'<head>\n<script src="{TestHandler.INIT[1:]}"></script>', 1),
                    encoding="utf-8")
                make_site.seal(copy)
                self.injected = str(copy)
            return self.injected

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        if self.injected is not None:
            shutil.rmtree(pathlib.Path(self.injected).parent, ignore_errors=True)


class Browser:
    """One engine's browser, as the tests use it. Coordinates are CSS pixels of the viewport."""

    name = ""
    # Steps this engine cannot take, each with why.
    cannot = {}

    def __init__(self, server, width=1280, height=800, dark=False, coarse=False, forced=False):
        self.server = server
        # What the page is shown with: the dark scheme, a coarse pointer (a touch screen),
        # forced colours.
        self.dark, self.coarse, self.forced = dark, coarse, forced

    def media(self):
        return dict(dark=self.dark, coarse=self.coarse, forced=self.forced)

    def open(self, url):
        raise NotImplementedError

    def js(self, script, *arguments):
        """Runs the body of a function; its `arguments` are the given ones."""
        raise NotImplementedError

    def js_async(self, script, *arguments):
        """As js, with a callback as the last argument, whose value it returns."""
        raise NotImplementedError

    def console(self):
        """The console's messages since the last call."""
        raise NotImplementedError

    def viewport(self, width, height):
        raise NotImplementedError

    def device(self, width, height, scale, mobile):
        """A screen of the size and device pixels per CSS pixel, a phone's when mobile."""
        self.viewport(width, height)

    def tap(self, x, y):
        """A finger's tap at x, y."""
        raise NotImplementedError

    def add_init_script(self, source):
        """Runs source before the page's own scripts in every page from now on; returns a key."""
        raise NotImplementedError

    def remove_init_script(self, key):
        raise NotImplementedError

    def pointer(self, kind, x, y):
        """A mouse event: move, down or up (the left button) at x, y."""
        raise NotImplementedError

    def key(self, key, shift=False, control=False):
        raise NotImplementedError

    def shortcut(self, letter, command, shift=False):
        """Ctrl+letter (Ctrl+Shift+letter); command is the editing command it stands for."""
        raise NotImplementedError

    def type_into(self, selector, text):
        """Types text into the element, focusing it first when it is not focused."""
        raise NotImplementedError

    def screenshot(self, path):
        raise NotImplementedError

    def set_media(self, **media):
        """Changes what the page is shown with (media's keys those of media()) in the running
        browser, where the engine can."""
        raise NotImplementedError

    def quit(self):
        raise NotImplementedError


class SeleniumBrowser(Browser):
    """What WebDriver classic does the same for Chromium and WebKitGTK."""

    def open(self, url):
        self.driver.get(url)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def js_async(self, script, *arguments):
        return self.driver.execute_async_script(script, *arguments)

    def element(self, selector):
        from selenium.webdriver.common.by import By
        # Polled: a page laid out again (a new viewport, the touch layout) may be between its
        # old and its new state at the first look.
        return wait_for(lambda: next(iter(self.driver.find_elements(By.CSS_SELECTOR, selector)),
                                     None), 5, selector)

    def type_into(self, selector, text):
        self.element(selector).send_keys(text)

    def screenshot(self, path):
        self.driver.save_screenshot(str(path))

    def actions(self):
        from selenium.webdriver.common.action_chains import ActionChains
        return ActionChains(self.driver, duration=0)


class Chromium(SeleniumBrowser):
    name = "chromium"

    def __init__(self, server=None, width=1280, height=800, dark=False, coarse=False,
                 forced=False, page_load_strategy="normal"):
        super().__init__(server, width, height, dark, coarse, forced)
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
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
        self.add_init_script(WATCH)
        self.viewport(width, height)
        if dark or coarse or forced:
            self.set_media()

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def viewport(self, width, height):
        self.device(width, height, 1, False)

    def device(self, width, height, scale, mobile):
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=scale, mobile=mobile)

    def tap(self, x, y):
        self.cdp("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": x, "y": y, "radiusX": 8, "radiusY": 8}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def add_init_script(self, source):
        return self.cdp("Page.addScriptToEvaluateOnNewDocument", source=source)["identifier"]

    def remove_init_script(self, key):
        self.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=key)

    def pointer(self, kind, x, y):
        extra = {} if kind == "move" else dict(button="left", clickCount=1)
        kind = {"move": "mouseMoved", "down": "mousePressed", "up": "mouseReleased"}[kind]
        self.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)

    def key(self, key, shift=False, control=False):
        codes = {"Enter": (13, "\r"), "Tab": (9, ""), "Escape": (27, ""), " ": (32, " "),
                 "Backspace": (8, ""), "a": (65, "a"), "v": (86, "v"), "End": (35, ""),
                 "ArrowLeft": (37, ""), "ArrowUp": (38, ""), "ArrowRight": (39, ""),
                 "ArrowDown": (40, "")}
        code, text = codes[key]
        modifiers = (8 if shift else 0) | (2 if control else 0)
        common = dict(key=key, code={" ": "Space"}.get(key, key), windowsVirtualKeyCode=code,
                      modifiers=modifiers)
        self.cdp("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                 text=text, **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)

    def shortcut(self, letter, command, shift=False):
        # Headless Chromium has no key bindings of its own: the command goes with the key.
        common = dict(key=letter.upper() if shift else letter, code="Key" + letter.upper(),
                      modifiers=2 | (8 if shift else 0), windowsVirtualKeyCode=ord(letter.upper()))
        self.cdp("Input.dispatchKeyEvent", type="rawKeyDown", commands=[command], **common)
        self.cdp("Input.dispatchKeyEvent", type="keyUp", **common)

    def set_media(self, **media):
        for feature, on in media.items():
            setattr(self, feature, on)
        features = [{"name": "prefers-color-scheme", "value": "dark"}] if self.dark else []
        if self.forced:
            features.append({"name": "forced-colors", "value": "active"})
        self.cdp("Emulation.setEmulatedMedia", features=features)
        # A touch screen: a coarse pointer, touch events.
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=self.coarse, maxTouchPoints=5)

    def quit(self):
        self.driver.quit()


class Processes:
    """Processes a browser runs on, each in a group of its own, ended in reverse order."""

    def __init__(self, logs):
        self.logs = logs
        self.running = []

    def start(self, name, command, **options):
        log = open(self.logs / f"{name}.log", "wb")
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True, **options)
        log.close()
        self.running.append(process)
        return process

    def stop(self):
        for process in reversed(self.running):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.running = []


def artifacts_dir(engine):
    path = ARTIFACTS / "logs" / f"{engine}-{os.getpid()}"
    path.mkdir(parents=True, exist_ok=True)
    return path


class WebKitGTK(SeleniumBrowser):
    name = "webkit"
    cannot = {
        "DevTools protocol": "WebKitWebDriver speaks WebDriver classic only",
        "accessibility tree": "WebDriver classic gives each element's computed role and label,"
                              " not the tree: nodes are found by those instead",
        "accessible descriptions": "WebDriver classic computes an element's role and label,"
                                   " not its description",
        "what the accessibility tree leaves out": "WebDriver classic computes the role and"
                                                  " label of an inert element too",
        "clipboard": "WebDriver classic has no clipboard, and the page's clipboard asks for a"
                     " user's gesture that a script run by WebDriver is not",
        "drop from outside the page": "WebDriver classic has no drag of outside data",
        "input method": "WebDriver classic has no input method",
        UNDO_KEYS: "WebKitWebDriver's keys reach the page but not WebKitGTK's editing key"
                   " bindings (the browser's own box takes no Ctrl+Z either): the undo and redo"
                   " commands, which the context menu runs, instead",
        NARROW: "MiniBrowser's window is at least 447 px wide (its toolbar); the narrow page"
                " is checked at the narrowest it gets",
        "a device scale": "WebDriver classic sets no device pixel ratio: the viewport of the"
                          " screen's CSS size at a scale of 1",
        "a phone's viewport": "a desktop browser's viewport (its meta viewport unused, its"
                              " scrollbars shown), of the phone's CSS size",
        "a coarse pointer": "no touch screen on Xvfb and no touch emulation over WebDriver"
                            " classic: the touch layout is reached by a narrow viewport",
        "a tap by touch": "WebKitWebDriver takes a touch pointer's actions as the mouse's: the"
                          " tap is a click",
        "forced colours": "WebKitGTK has no forced colours mode to emulate",
        "live scheme change": "MiniBrowser takes its dark mode at start (--dark-mode), so the"
                              " page is loaded again in a browser started dark",
        "offline emulation": "no network emulation: the server leaves the network instead",
        "engine's own console messages": "MiniBrowser writes no console message of the"
                                         " automation's view anywhere; what the page writes and"
                                         " leaves uncaught is read in the page",
    }
    # Debian's, in the library folder of the machine's architecture.
    BROWSER = next(iter(sorted(pathlib.Path("/usr/lib").glob("*/webkit2gtk-4.1/MiniBrowser"))),
                   None)

    def __init__(self, server, width=1280, height=800, dark=False, coarse=False, forced=False):
        if coarse or forced:
            raise ValueError("WebKitGTK takes neither a coarse pointer nor forced colours")
        super().__init__(server, width, height, dark)
        from selenium import webdriver
        if self.BROWSER is None:
            raise RuntimeError("no MiniBrowser: WebKitGTK's tests need webkit2gtk-driver")
        self.logs = artifacts_dir(self.name)
        server.server.inject = True
        self.scripts = server.server.init_scripts
        self.add_init_script(WATCH)
        self.add_init_script(CONSOLE)
        self.processes = Processes(self.logs)
        try:
            display = self.display = self.start_display()
            for attempt in range(3):
                # Both ports are chosen here: another browser may take one between the choice
                # and the start, so a start that does not listen in time is tried again.
                inspector, port = free_port(), free_port()
                environment = dict(os.environ, DISPLAY=display,
                                   WEBKIT_INSPECTOR_SERVER=f"127.0.0.1:{inspector}",
                                   LANG="hu_HU.UTF-8", LANGUAGE="hu")
                arguments = [str(self.BROWSER), "--automation"] + (["--dark-mode"] if dark else [])
                browser = self.processes.start(f"minibrowser-{attempt}", arguments,
                                               env=environment)
                try:
                    wait_for(lambda: listening(inspector) or browser.poll() is not None, 30,
                             "MiniBrowser's inspector")
                except AssertionError:
                    pass
                if browser.poll() is not None or not listening(inspector):
                    browser.kill()
                    continue
                driver = self.processes.start(
                    f"webkitwebdriver-{attempt}",
                    ["WebKitWebDriver", f"--port={port}", f"--target=127.0.0.1:{inspector}"],
                    env=environment)
                wait_for(lambda: listening(port) or driver.poll() is not None, 30,
                         "WebKitWebDriver")
                if driver.poll() is None:
                    break
            else:
                raise RuntimeError(f"WebKitGTK did not start; logs in {self.logs}")
            self.driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}",
                                           options=webdriver.WebKitGTKOptions())
            self.viewport(width, height)
        except BaseException:
            self.processes.stop()
            raise

    def ax_locate(self, role=None, name=None):
        """As Firefox's: the elements whose computed role and label are the given ones."""
        from selenium.webdriver.common.by import By
        found = []
        from selenium.common.exceptions import WebDriverException
        for element in self.driver.find_elements(By.CSS_SELECTOR, "[data-name], dialog, button"):
            # An element that is not drawn (the page's hidden notes) has no role to compute.
            try:
                if role is not None and element.aria_role != role:
                    continue
                if name is not None and element.accessible_name != name:
                    continue
            except WebDriverException:
                continue
            found.append(element.get_attribute("data-name") or element.tag_name.lower())
        return found

    def start_display(self):
        read, write = os.pipe()
        self.processes.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0",
                                      "2000x1400x24", "-nolisten", "tcp"], pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError(f"Xvfb did not start; log in {self.logs}")
        return ":" + number

    def viewport(self, width, height):
        # The window is sized; its frame is what the page does not get. A window narrower
        # than MiniBrowser's toolbar stays at the toolbar's width. The window may still take
        # its own first size after a request: sized again until it holds.
        end = time.monotonic() + 20
        widths = []
        while True:
            inner = self.js("return [innerWidth, innerHeight]")
            widths.append(inner[0])
            if inner == [width, height]:
                break
            if inner[1] == height and inner[0] > width and widths[-3:] == [inner[0]] * 3:
                break
            if time.monotonic() > end:
                raise AssertionError(f"the viewport is {inner}, not {[width, height]}")
            rect = self.driver.get_window_rect()
            self.driver.set_window_rect(width=rect["width"] + width - inner[0],
                                        height=rect["height"] + height - inner[1])
            time.sleep(0.05)
        return inner

    def console(self):
        try:
            return self.js("var m = window.kdConsole || []; window.kdConsole = []; return m")
        except Exception as error:  # noqa: BLE001 (a page without the script says so)
            return [f"no console record: {error}"]

    def add_init_script(self, source):
        key = len(self.scripts)
        while key in self.scripts:
            key += 1
        self.scripts[key] = source
        return key

    def remove_init_script(self, key):
        del self.scripts[key]

    def pointer(self, kind, x, y):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        builder = ActionBuilder(self.driver, duration=0)
        mouse = builder.pointer_action
        mouse.move_to_location(int(round(x)), int(round(y)))
        if kind == "down":
            mouse.pointer_down()
        elif kind == "up":
            mouse.pointer_up()
        builder.perform()

    def tap(self, x, y):
        for kind in ("move", "down", "up"):
            self.pointer(kind, x, y)

    def key(self, key, shift=False, control=False):
        held = [WEBDRIVER_KEYS[k] for k, on in (("Shift", shift), ("Control", control)) if on]
        actions = self.actions()
        for k in held:
            actions.key_down(k)
        actions.key_down(WEBDRIVER_KEYS[key]).key_up(WEBDRIVER_KEYS[key])
        for k in reversed(held):
            actions.key_up(k)
        actions.perform()

    def shortcut(self, letter, command, shift=False):
        held = [WEBDRIVER_KEYS["Control"]] + ([WEBDRIVER_KEYS["Shift"]] if shift else [])
        actions = self.actions()
        for key in held:
            actions.key_down(key)
        actions.key_down(letter).key_up(letter)
        for key in reversed(held):
            actions.key_up(key)
        actions.perform()

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.processes.stop()
            self.server.server.inject = False


class BiDiError(Exception):
    pass


class Firefox(Browser):
    name = "firefox"
    cannot = {
        "DevTools protocol": "Firefox speaks WebDriver BiDi",
        "accessibility tree": "WebDriver BiDi reads no accessibility tree: its nodes are found"
                              " by computed role and name instead",
        "accessible descriptions": "WebDriver BiDi finds nodes by role and name, not by"
                                   " description",
        "drop from outside the page": "WebDriver BiDi has no drag of outside data",
        "input method": "WebDriver BiDi has no input method",
        "live scheme change": "this version's BiDi has no colour scheme emulation; the scheme"
                              " is a profile preference, so the page is loaded again in a"
                              " browser started dark",
        "offline emulation": "BiDi in this version has no network emulation: the server leaves"
                             " the network instead",
        "a phone's viewport": "a desktop browser's viewport (its meta viewport unused, its"
                              " scrollbars shown), of the phone's CSS size and scale",
        "a live change of pointer": "this version's BiDi has no touch emulation; a coarse"
                                    " pointer is a profile preference"
                                    " (ui.primaryPointerCapabilities), so the page is loaded"
                                    " again in a browser started with one",
        "a live change of forced colours": "this version's BiDi emulates no forced colours;"
                                           " they are a profile preference"
                                           " (browser.display.document_color_use), so the page"
                                           " is loaded again in a browser started with them",
    }
    # No connections of the browser's own (updates, telemetry, experiments, safe browsing).
    PREFERENCES = {
        "app.update.disabledForTesting": True,
        "app.normandy.enabled": False,
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.safebrowsing.malware.enabled": False,
        "browser.safebrowsing.phishing.enabled": False,
        "browser.safebrowsing.downloads.enabled": False,
        "browser.safebrowsing.update.enabled": False,
        "browser.newtabpage.enabled": False,
        "browser.topsites.contile.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "datareporting.healthreport.uploadEnabled": False,
        "toolkit.telemetry.enabled": False,
        "toolkit.telemetry.server": "",
        "messaging-system.rsexperimentloader.enabled": False,
        "nimbus.rsexperimentloader.enabled": False,
        "services.settings.server": "data:,",
        "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False,
        "extensions.update.enabled": False,
        "browser.backup.enabled": False,
        "browser.backup.scheduled.enabled": False,
        "extensions.getAddons.cache.enabled": False,
        "intl.accept_languages": "hu",
        "layout.css.devPixelsPerPx": "1.0",
        "dom.disable_open_during_load": False,
    }

    def __init__(self, server, width=1280, height=800, dark=False, coarse=False, forced=False):
        super().__init__(server, width, height, dark, coarse, forced)
        import websocket
        self.logs = artifacts_dir(self.name)
        self.profile = tempfile.mkdtemp(prefix="kockadobas-firefox-")
        preferences = dict(self.PREFERENCES)
        # A dark system: the scheme and the system colours follow it.
        preferences["ui.systemUsesDarkTheme"] = 1 if dark else 0
        preferences["layout.css.prefers-color-scheme.content-override"] = 0 if dark else 1
        if coarse:
            # A touch screen the only pointer: coarse, without hover.
            preferences["ui.primaryPointerCapabilities"] = 1
            preferences["ui.allPointerCapabilities"] = 1
        if forced:
            # The system's colours always, over the page's: forced colours.
            preferences["browser.display.document_color_use"] = 2
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in preferences.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.processes = Processes(self.logs)
        self.next_id = 0
        self.events = []
        self.log_read = 0
        try:
            log = self.logs / "firefox.log"
            process = self.processes.start(
                "firefox", ["firefox-esr", "--headless", "--no-remote", "--remote-debugging-port=0",
                            "--profile", self.profile, "about:blank"],
                env=dict(os.environ, MOZ_HEADLESS_WIDTH=str(width),
                         MOZ_HEADLESS_HEIGHT=str(height)))
            # Port 0: Firefox takes a free port and says which.
            url = wait_for(lambda: self.listening_url(log) or process.poll() is not None, 60,
                           "Firefox's WebDriver BiDi")
            if url is True:
                raise RuntimeError(f"Firefox ended; log in {log}")
            self.socket = websocket.create_connection(url + "/session", suppress_origin=True,
                                                      timeout=60)
            self.command("session.new", capabilities={})
            self.command("session.subscribe", events=["log.entryAdded"])
            # The first tab never gets the focus: the page runs in a tab opened and activated.
            first = self.command("browsingContext.getTree")["contexts"][0]["context"]
            self.context = self.command("browsingContext.create", type="tab")["context"]
            self.command("browsingContext.activate", context=self.context)
            self.command("browsingContext.close", context=first)
            self.scripts = {}
            self.add_init_script(WATCH)
            self.viewport(width, height)
        except BaseException:
            self.stop()
            raise

    @staticmethod
    def listening_url(log):
        match = re.search(r"WebDriver BiDi listening on (ws://\S+)",
                          log.read_text(encoding="utf-8", errors="replace"))
        return match and match.group(1)

    def command(self, method, **parameters):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method,
                                     "params": parameters}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise BiDiError(f"{method}: {message['error']}: {message.get('message')}")
                return message["result"]

    @staticmethod
    def serialize(value):
        if value is None:
            return {"type": "null"}
        if isinstance(value, bool):
            return {"type": "boolean", "value": value}
        if isinstance(value, (int, float)):
            return {"type": "number", "value": value}
        if isinstance(value, str):
            return {"type": "string", "value": value}
        if isinstance(value, (list, tuple)):
            return {"type": "array", "value": [Firefox.serialize(v) for v in value]}
        if isinstance(value, dict):
            return {"type": "object",
                    "value": [[k, Firefox.serialize(v)] for k, v in value.items()]}
        raise TypeError(f"no BiDi value for {value!r}")

    @staticmethod
    def deserialize(remote):
        kind, value = remote["type"], remote.get("value")
        if kind in ("undefined", "null"):
            return None
        if kind == "number":
            return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                    "-Infinity": float("-inf")}.get(value, value) if isinstance(value, str) \
                else value
        if kind in ("string", "boolean"):
            return value
        if kind in ("array", "set", "nodelist", "htmlcollection"):
            return [Firefox.deserialize(v) for v in value or []]
        if kind in ("object", "map"):
            return {(k if isinstance(k, str) else Firefox.deserialize(k)): Firefox.deserialize(v)
                    for k, v in value or []}
        return {"type": kind}

    def call(self, declaration, arguments, promise):
        result = self.command("script.callFunction", functionDeclaration=declaration,
                              arguments=[self.serialize(a) for a in arguments],
                              target={"context": self.context}, awaitPromise=promise,
                              resultOwnership="none", userActivation=True)
        if result["type"] == "exception":
            details = result["exceptionDetails"]
            raise BiDiError(f"{details.get('text')}\n{declaration}")
        return self.deserialize(result["result"])

    def open(self, url):
        self.command("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def js(self, script, *arguments):
        return self.call(f"function() {{\n{script}\n}}", arguments, False)

    def js_async(self, script, *arguments):
        return self.call("function() { var given = [].slice.call(arguments);"
                         " return new Promise(function(done) {"
                         f" (function() {{\n{script}\n}}).apply(null, given.concat([done]));"
                         " }); }", arguments, True)

    def console(self):
        self.command("session.status")
        entries = [event["params"] for event in self.events
                   if event.get("method") == "log.entryAdded"]
        self.events = [event for event in self.events if event.get("method") != "log.entryAdded"]
        messages = [f"{entry.get('level')}: {entry.get('text')}" for entry in entries]
        # The engine's own errors about the page (the browser console's, which BiDi does not
        # carry) in its log; the browser's errors about itself are not the page's.
        with open(self.logs / "firefox.log", "rb") as log:
            log.seek(self.log_read)
            written = log.read()
        # Whole lines only: the rest is read next time.
        written = written[:written.rfind(b"\n") + 1]
        self.log_read += len(written)
        page = f"JavaScript error: {self.server.url}"
        messages += [line.strip() for line in written.decode("utf-8", "replace").splitlines()
                     if line.startswith(page)]
        return messages

    def viewport(self, width, height):
        self.device(width, height, 1, False)

    def device(self, width, height, scale, mobile):
        self.command("browsingContext.setViewport", context=self.context,
                     viewport={"width": width, "height": height}, devicePixelRatio=scale)

    def add_init_script(self, source):
        key = self.command("script.addPreloadScript",
                           functionDeclaration=f"function() {{\n{source}\n}}")["script"]
        self.scripts[key] = source
        return key

    def remove_init_script(self, key):
        self.command("script.removePreloadScript", script=key)
        del self.scripts[key]

    def ax_locate(self, role=None, name=None):
        """The data-name (else the tag) of each node of the accessibility tree with the role
        and the name."""
        value = {key: v for key, v in (("role", role), ("name", name)) if v is not None}
        nodes = self.command("browsingContext.locateNodes", context=self.context,
                             locator={"type": "accessibility", "value": value})["nodes"]
        return [node["value"]["attributes"].get("data-name", node["value"]["localName"])
                for node in nodes]

    def perform(self, source):
        self.command("input.performActions", context=self.context, actions=[source])

    def pointer(self, kind, x, y):
        steps = [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "duration": 0}]
        if kind == "down":
            steps.append({"type": "pointerDown", "button": 0})
        elif kind == "up":
            steps.append({"type": "pointerUp", "button": 0})
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                      "actions": steps})

    def tap(self, x, y):
        self.perform({"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                      "actions": [{"type": "pointerMove", "x": int(round(x)),
                                   "y": int(round(y)), "duration": 0},
                                  {"type": "pointerDown", "button": 0},
                                  {"type": "pointerUp", "button": 0}]})

    def keys(self, steps):
        self.perform({"type": "key", "id": "keyboard", "actions": steps})

    def key(self, key, shift=False, control=False):
        held = [WEBDRIVER_KEYS[k] for k, on in (("Shift", shift), ("Control", control)) if on]
        pressed = held + [WEBDRIVER_KEYS[key]]
        self.keys([{"type": "keyDown", "value": k} for k in pressed] +
                  [{"type": "keyUp", "value": k} for k in reversed(pressed)])

    def shortcut(self, letter, command, shift=False):
        held = [WEBDRIVER_KEYS["Control"]] + ([WEBDRIVER_KEYS["Shift"]] if shift else [])
        pressed = held + [letter]
        self.keys([{"type": "keyDown", "value": k} for k in pressed] +
                  [{"type": "keyUp", "value": k} for k in reversed(pressed)])

    def type_into(self, selector, text):
        self.js("var e = document.querySelector(arguments[0]);"
                "if (document.activeElement != e) {"
                "  e.focus(); if (e.setSelectionRange) e.setSelectionRange(e.value.length,"
                " e.value.length); }", selector)
        steps = []
        for character in text:
            steps += [{"type": "keyDown", "value": character},
                      {"type": "keyUp", "value": character}]
        self.keys(steps)

    def screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", context=self.context)["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def stop(self):
        self.processes.stop()
        shutil.rmtree(self.profile, ignore_errors=True)

    def quit(self):
        try:
            self.command("session.end")
        except Exception:  # noqa: BLE001 (the browser is ended either way)
            pass
        finally:
            self.stop()


ENGINES = {engine.name: engine for engine in (Chromium, WebKitGTK, Firefox)}


class SiteTest(unittest.TestCase):
    """One server and one browser for the class; each test loads the page afresh."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.browser = ENGINES[ENGINE](cls.server)
        # This run's record of the steps the engine cannot take.
        cls.cannot_record().unlink(missing_ok=True)

    @classmethod
    def cannot_record(cls):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        return ARTIFACTS / f"cannot-{ENGINE}-{cls.__name__}.txt"

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()

    def setUp(self):
        self.said = set()
        self.load()

    def tearDown(self):
        # No console message and no policy violation in any test.
        self.assertEqual(self.browser.console(), [], "console messages")
        self.assertEqual(self.js("return window.kdViolations || []"), [], "policy violations")

    @property
    def engine(self):
        return self.browser.name

    def can(self, step):
        """Whether this engine takes the step; when not, says so and records it."""
        why = self.browser.cannot.get(step)
        if why is None:
            return True
        line = f"{self.engine} cannot: {step} ({self.id()}): {why}"
        if line in self.said:
            return False
        self.said.add(line)
        print(line, file=sys.stderr, flush=True)
        with open(self.cannot_record(), "a", encoding="utf-8") as record:
            record.write(line + "\n")
        return False

    def cannot(self, step, why):
        """A step this engine cannot take, known only in the test."""
        self.browser.cannot = dict(self.browser.cannot, **{step: why})
        return self.can(step)

    def restart(self, width=1280, height=800, **media):
        """A new browser of the same engine, started with the given media (Browser.media())."""
        # What the browser wrote before it ends counts too.
        self.assertEqual(self.browser.console(), [], "console messages")
        self.browser.quit()
        type(self).browser = ENGINES[ENGINE](self.server, width, height, **media)

    def load(self):
        self.browser.open(self.server.url)
        self.wait_started()

    def wait_started(self, timeout=20):
        # Started: the form is shown and the first tick has written the sentence.
        wait_for(lambda: self.js(
            "var l = document.querySelector('[data-name=Label4]');"
            "return l && l.textContent.trim() != '' && document.fonts.status == 'loaded'"),
            timeout, "the form with its sentence")

    def js(self, script, *arguments):
        return self.browser.js(script, *arguments)

    # What the page knows of its service worker: the start, the offline note, the console it
    # kept (left for tearDown), the registration's workers and the caches' sizes.
    WORKER_STATE = """
        var done = arguments[arguments.length - 1];
        var state = {
          at: Math.round(performance.now()), ready: document.readyState,
          started: !!(window.kdStart && kdStart.done), failed: !!(window.kdStart && kdStart.failed),
          note: [].map.call(document.querySelectorAll('.kd-offline'), function(note) {
            return note.textContent;
          }),
          console: (window.kdConsole || []).slice(),
          controller: !!navigator.serviceWorker.controller,
        };
        var worker = function(w) {
          return w && w.state;
        };
        navigator.serviceWorker.getRegistration().then(function(registration) {
          state.registration = registration ? {installing: worker(registration.installing),
              waiting: worker(registration.waiting), active: worker(registration.active)} : null;
          return caches.keys();
        }).then(function(names) {
          return Promise.all(names.map(function(name) {
            return caches.open(name).then(function(cache) {
              return cache.keys();
            }).then(function(keys) {
              return name + ': ' + keys.length + ' files';
            });
          }));
        }).then(function(caches) {
          state.caches = caches;
          done(state);
        }, function(error) {
          state.error = String(error);
          done(state);
        });"""

    def wait_for_worker(self, timeout):
        """Waits for the service worker to control the page; on a time-out, says what the page
        knew of it."""
        try:
            wait_for(lambda: self.js("return !!navigator.serviceWorker.controller"), timeout,
                     "the service worker")
        except AssertionError as error:
            try:
                state = self.browser.js_async(self.WORKER_STATE)
            except Exception as failure:  # noqa: BLE001 (the page's state is only a help)
                state = f"the page's state unread: {failure}"
            requests = ", ".join(self.server.server.requests)
            raise AssertionError(f"{error}; the page: {state}; the server's last requests:"
                                 f" {requests}") from None

    def cdp(self, command, **parameters):
        return self.browser.cdp(command, **parameters)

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

    def move(self, x, y):
        self.browser.pointer("move", x, y)

    def click(self, name):
        self.scroll_to(name)
        x, y = self.centre(name)
        for kind in ("move", "down", "up"):
            self.browser.pointer(kind, x, y)

    def key(self, key, shift=False, control=False):
        self.browser.key(key, shift, control)

    def shortcut(self, letter, command, shift=False):
        # Ctrl+letter with the editing command it stands for, as the browser's key bindings.
        self.browser.shortcut(letter, command, shift)

    def type(self, name, text):
        self.browser.type_into(f"[data-name={name}]", text)

    def set_box(self, name, text):
        self.click(name)
        self.shortcut("a", "selectAll")
        self.key("Backspace")
        if text:
            self.type(name, text)
        self.assertEqual(self.text(name), text)

    def set_boxes(self, *texts):
        for name, text in zip(EDITS, texts):
            self.set_box(name, text)

    def roll(self):
        self.click("Button1")

    # The step of changing each of Browser.media() in a running browser.
    LIVE = {"dark": "live scheme change", "coarse": "a live change of pointer",
            "forced": "a live change of forced colours"}

    def set_media(self, feature, on):
        """The dark scheme, a coarse pointer or forced colours, on or off: live where the
        engine can, else in a new browser started so, the page loaded again."""
        if getattr(self.browser, feature) == on:
            return
        if self.can(self.LIVE[feature]):
            self.browser.set_media(**{feature: on})
        else:
            self.restart(**dict(self.browser.media(), **{feature: on}))
            self.load()

    def set_dark(self, dark):
        self.set_media("dark", dark)

    def touch_screen(self, on):
        """A touch screen (a coarse pointer) plugged in or out; False where the engine has
        none to plug in."""
        if on and not self.can("a coarse pointer"):
            return False
        self.set_media("coarse", on)
        return True

    # A lone surrogate crosses neither the DevTools protocol (its JSON is UTF-8) nor the system
    # clipboard: for it the page gets the event that the path ends in, built in the page. So
    # does every text in an engine that cannot take the path.
    @staticmethod
    def crosses(payload):
        try:
            payload.encode("utf-8")
            return True
        except UnicodeEncodeError:
            return False

    def page_insert(self, name, payload, kind):
        # A second click on the box would be a double click in some engines, selecting its text.
        if self.focused() != name:
            self.click(name)
        # The text as UTF-16 code units where it does not cross as it is, in slices (an engine
        # takes only so many arguments in a call).
        self.js("""
            var text = arguments[0], kind = arguments[1];
            if (typeof text != 'string') {
              var units = text;
              text = '';
              for (var i = 0; i < units.length; i += 4096)
                text += String.fromCharCode.apply(null, units.slice(i, i + 4096));
            }
            var init = {inputType: kind, bubbles: true, cancelable: true};
            if (kind == 'insertFromDrop') {
              init.dataTransfer = new DataTransfer();
              init.dataTransfer.setData('text/plain', text);
            } else {
              init.data = text;
            }
            var event = new InputEvent('beforeinput', init);
            // WebKit keeps no dataTransfer from the event's init: the drop's text comes as data.
            if (kind == 'insertFromDrop' && !event.dataTransfer) {
              delete init.dataTransfer;
              init.data = text;
              event = new InputEvent('beforeinput', init);
            }
            document.activeElement.dispatchEvent(event);""",
                payload if self.crosses(payload) else [ord(c) for c in payload], kind)

    def paste(self, name, payload):
        if not self.crosses(payload) or not self.can("clipboard"):
            return self.page_insert(name, payload, "insertFromPaste")
        if self.engine == "chromium":
            self.cdp("Browser.grantPermissions", origin=self.server.url.rstrip("/"),
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        # Into the focused box as it stands, its selection kept.
        if self.focused() != name:
            self.click(name)
        # Firefox lets a script that BiDi runs as the user's gesture write the clipboard.
        self.assertEqual(self.browser.js_async(
            "var done = arguments[1];"
            "navigator.clipboard.writeText(arguments[0]).then(function() { done('written'); },"
            " function(e) { done(String(e)); });", payload), "written")
        self.shortcut("v", "paste")

    def drop(self, name, payload):
        if not self.crosses(payload) or not self.can("drop from outside the page"):
            return self.page_insert(name, payload, "insertFromDrop")
        x, y = self.centre(name)
        data = {"items": [{"mimeType": "text/plain", "data": payload}], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.cdp("Input.dispatchDragEvent", type=kind, x=x, y=y, data=data)

    def input_method(self, name, payload):
        if not self.crosses(payload) or not self.can("input method"):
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

    def ax_locate(self, role=None, name=None):
        return self.browser.ax_locate(role, name)

    def viewport(self, width, height):
        """Sizes the viewport; returns its size, which an engine may keep wider."""
        return self.device(width, height)

    def device(self, width, height, scale=1, mobile=False):
        """A screen of the size in CSS pixels and the scale, a phone's when mobile; returns the
        viewport's size, which an engine may keep wider."""
        if scale != 1:
            self.can("a device scale")
        if mobile:
            self.can("a phone's viewport")
        self.browser.device(width, height, scale, mobile)
        # The page follows within a few frames: until then a phone's viewport widens to the
        # page laid out for the screen before. An engine with a narrowest window has waited.
        narrowest = NARROW in self.browser.cannot
        size = wait_for(lambda: (lambda size: (size[0] == width or narrowest) and size)(
            self.js("return [innerWidth, innerHeight]")), 10, f"a viewport {width} px wide")
        if size[0] != width:
            self.assertFalse(self.can(NARROW), f"a viewport {size[0]} px wide, not {width}")
        return size

    def screenshot(self, name):
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        suffix = "" if self.engine == "chromium" else f"-{self.engine}"
        # What the page holds drawn: two frames on (the first may have been laid out before it).
        self.browser.js_async("var done = arguments[0];"
                              "requestAnimationFrame(function() { requestAnimationFrame(done); });")
        self.browser.screenshot(ARTIFACTS / f"{name}{suffix}.png")

    def tap(self, name):
        """A finger's tap on the control."""
        self.can("a tap by touch")
        self.scroll_to(name)
        self.browser.tap(*self.centre(name))

    def scroll_to(self, name):
        """Scrolls the control into view, as a person does before touching it (a phone's page may
        be taller than its screen)."""
        self.js("document.querySelector('[data-name=' + arguments[0] + ']')"
                ".scrollIntoView({block: 'nearest', inline: 'nearest'})", name)

    # The page's start, end and updates.

    def click_selector(self, selector):
        left, top, width, height = self.rect(selector)
        for kind in ("move", "down", "up"):
            self.browser.pointer(kind, left + width / 2, top + height / 2)

    def caches(self):
        """The page's origin's caches: name -> {the file's key: its SHA-384 as integrity}."""
        return self.browser.js_async("""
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
