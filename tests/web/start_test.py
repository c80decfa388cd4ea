# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The page's start and end in headless Chromium: the ended page and its restart, what the page
shows when the program cannot start (files missing, cut short, corrupt, stalled, no WebAssembly)
or loads slowly, and where it refuses to run. Each class is one ctest test with a browser of its
own."""

import pathlib
import shutil
import tempfile
import unittest
import urllib.request

from browser_site import Chromium, FaultyServer, SiteTest, wait_for
import serve  # noqa: E402 (platform/web, on the path that browser_site puts it)

FAILED = "A Kockadobás nem tudott elindulni."
AGAIN = "Újrapróbálom"

# A file that does not arrive as it should, and how.
FAULTS = [
    ("loader missing", "kockadobas.js", "404"),
    ("loader cut short", "kockadobas.js", "truncated"),
    ("loader corrupt", "kockadobas.js", "corrupt"),
    ("server gone during the loader", "kockadobas.js", "gone"),
    ("module missing", "kockadobas.wasm", "404"),
    ("module cut short", "kockadobas.wasm", "truncated"),
    ("module corrupt", "kockadobas.wasm", "corrupt"),
    ("server gone during the module", "kockadobas.wasm", "gone"),
    ("style sheet missing", "kockadobas.css", "404"),
]

NO_WEBASSEMBLY = "delete window.WebAssembly;"

# Before the page's scripts: the interval timers not cleared yet, and the ticks of any of them
# after the program ended.
INTERVALS = """
window.kdIntervals = new Set();
window.kdLateTicks = 0;
(function() {
  var set = window.setInterval, clear = window.clearInterval;
  window.setInterval = function(handler, delay) {
    var id = set.call(this, function() {
      if (document.documentElement.dataset.exitStatus !== undefined) ++kdLateTicks;
      handler.apply(this, arguments);
    }, delay);
    kdIntervals.add(id);
    return id;
  };
  window.clearInterval = function(id) {
    kdIntervals.delete(id);
    return clear.call(this, id);
  };
})();
"""


class EndedTest(SiteTest):
    def setUp(self):
        probe = self.cdp("Page.addScriptToEvaluateOnNewDocument", source=INTERVALS)["identifier"]
        self.addCleanup(self.cdp, "Page.removeScriptToEvaluateOnNewDocument", identifier=probe)
        super().setUp()

    def ended(self):
        return self.js("""
            var ended = document.querySelectorAll('.kd-ended');
            return {count: ended.length, text: ended.length ? ended[0].textContent : null,
                    focus: document.activeElement.textContent,
                    status: document.documentElement.dataset.exitStatus || null,
                    left: document.querySelectorAll('.kd-form, .kd-hint, [data-name]').length}""")

    def test_ended_page_starts_again(self):
        self.click("Button2")
        wait_for(lambda: self.ended()["count"], what="the ended page")
        self.assertEqual(self.ended(), {
            "count": 1, "text": "A Kockadobás véget ért.Újraindítás", "focus": "Újraindítás",
            "status": "0", "left": 0})
        self.screenshot("ended")
        # The focused button starts the program again, by key as by click.
        self.key("Enter")
        self.wait_started()
        self.assertEqual(self.focused(), "Button1")
        self.assertEqual(self.ended()["count"], 0)
        self.click("Button2")
        wait_for(lambda: self.ended()["count"], what="the ended page again")
        self.click_selector(".kd-ended button")
        self.wait_started()

    def test_nothing_runs_after_the_end(self):
        self.assertTrue(self.js("return kdIntervals.size"))
        self.click("Button2")
        wait_for(lambda: self.ended()["count"], what="the ended page")
        ended = self.js("return performance.now()")
        # Every interval timer is cleared, and none ticks for three of the timer's intervals.
        wait_for(lambda: self.js("return kdIntervals.size") == 0, what="no interval timer left")
        wait_for(lambda: self.js("return performance.now()") > ended + 300)
        self.assertEqual(self.js("return kdLateTicks"), 0)

    # Leaves the page for another and comes back to it; whether it came back from the
    # back/forward cache, as it was when it was left. The service worker's claim of the page,
    # on a first visit, would put it out of the cache: it has the page first.
    def leave_and_come_back(self):
        wait_for(lambda: self.js("return navigator.serviceWorker.controller != null"), 20,
                 "the service worker to control the page")
        self.js("window.kdLeft = true")
        self.js("location.href = 'about:blank'")
        wait_for(lambda: self.js("return location.href") == "about:blank", 20, "the other page")
        self.js("history.back()")
        wait_for(lambda: self.js("return document.querySelector('#kockadobas') != null && "
                                 "document.readyState == 'complete'"), 20, "the page again")
        return self.js("return window.kdLeft === true")

    def test_closing_the_page_ends_the_program(self):
        # A page that goes away (closed, or left) closes the window: the program ends as
        # "Kilép" ends it, with status 0; a page kept by the back/forward cache comes back ended.
        self.assertTrue(self.leave_and_come_back(), "the page did not come back from the cache")
        wait_for(lambda: self.ended()["count"], what="the ended page")
        # Where the focus is in a page back from the cache is the browser's.
        ended = self.ended()
        del ended["focus"]
        self.assertEqual(ended, {"count": 1, "text": "A Kockadobás véget ért.Újraindítás",
                                 "status": "0", "left": 0})
        self.screenshot("ended-by-leaving")
        self.click_selector(".kd-ended button")
        self.wait_started()

    def test_closing_the_page_with_the_error_box_open_is_refused(self):
        # While the error box is open the form takes no input: the close is refused, and a page
        # kept by the back/forward cache comes back as it was, the box open over the inert form.
        self.js("var e = document.querySelector('[data-name=Edit2]'); e.value = '';"
                "e.dispatchEvent(new Event('input'));")
        self.click("Button1")
        wait_for(lambda: self.js("return document.querySelector('dialog[open]') != null"),
                 what="the error box")
        self.assertTrue(self.leave_and_come_back(), "the page did not come back from the cache")
        self.assertEqual(self.js(
            "return [document.querySelectorAll('dialog[open]').length,"
            "        document.querySelector('.kd-form').inert,"
            "        document.documentElement.dataset.exitStatus || null]"), [1, True, None])
        # Where the focus is in a page back from the cache is the browser's: the box's button is
        # clicked.
        self.click_selector("dialog[open] button")
        wait_for(lambda: self.js("return document.querySelector('dialog') == null"),
                 what="the box closed")
        self.assertEqual(self.focused(), "Button1")
        self.click("Button2")
        wait_for(lambda: self.ended()["count"], what="the ended page")

    def test_two_clicks_end_once(self):
        # Both clicks land before the exit has run: one ending, one message.
        self.js("window.kdExits = 0; new MutationObserver(function(records) {"
                "  kdExits += records.length;"
                "}).observe(document.documentElement, {attributeFilter: ['data-exit-status']})")
        self.js("var b = document.querySelector('[data-name=Button2]'); b.click(); b.click();"
                "setTimeout(function() { window.kdAfter = true; })")
        # That timeout runs after both clicks' exits would have.
        wait_for(lambda: self.js("return window.kdAfter"), what="the clicks' exits")
        self.assertEqual(self.ended()["count"], 1)
        self.assertEqual(self.js("return window.kdExits"), 1)


class FailureTest(SiteTest):
    """Each case on a server of its own: a new origin, with no service worker and no cache."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Chromium(page_load_strategy="none")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def setUp(self):
        pass

    def serve(self, faults):
        self.server = FaultyServer(faults=faults)
        self.addCleanup(self.server.close)

    def navigate(self):
        # Polls from here on see the new page: it is the only one at this server's address.
        self.browser.driver.get(self.server.url)
        wait_for(lambda: self.js("return location.href") == self.server.url, 5, "the page")

    def shown(self):
        return self.js("""
            var failed = document.getElementById('kd-failed');
            var loading = document.getElementById('kd-loading');
            var visible = function(e) {
              return !!e && e.getClientRects().length > 0 &&
                     getComputedStyle(e).visibility == 'visible';
            };
            return {failed: visible(failed), loading: visible(loading),
                    text: failed && failed.querySelector('p').textContent,
                    button: failed && failed.querySelector('button').textContent,
                    role: failed && failed.getAttribute('role'),
                    focus: document.activeElement && document.activeElement.textContent,
                    form: !!document.querySelector('.kd-form:not([hidden])')}""")

    def assert_failed(self, file, timeout=10):
        wait_for(lambda: self.js("return !!document.getElementById('kd-failed') &&"
                                 "!document.getElementById('kd-failed').hidden"), timeout,
                 "the message")
        self.assertEqual(self.shown(), {"failed": True, "loading": False, "text": FAILED,
                                        "button": AGAIN, "role": "alert", "focus": AGAIN,
                                        "form": False})
        # The console keeps the cause.
        messages = self.browser.console()
        self.assertTrue([m for m in messages if "Kockadobás could not start" in m], messages)
        self.assertTrue([m for m in messages if file in m], messages)

    def try_again(self):
        """Clears the faults and presses the focused button: the program starts."""
        self.server.faults.clear()
        self.server.release.set()
        self.key("Enter")
        self.wait_started()
        self.assertFalse(self.js("return !!document.getElementById('kd-loading')"))

    def test_file_does_not_arrive(self):
        for case, file, fault in FAULTS:
            with self.subTest(case):
                self.serve({file: fault})
                self.navigate()
                self.assert_failed(file)
                if case == "module missing":
                    self.screenshot("failed")
                self.try_again()

    def test_no_webassembly(self):
        self.serve({})
        script = self.cdp("Page.addScriptToEvaluateOnNewDocument",
                          source=NO_WEBASSEMBLY)["identifier"]
        try:
            self.navigate()
            self.assert_failed("WebAssembly")
        finally:
            self.cdp("Page.removeScriptToEvaluateOnNewDocument", identifier=script)
        self.try_again()

    def test_stalled(self):
        # The note says that the program is on its way until the file's bound runs out.
        for file, bound in (("kockadobas.wasm", 10), ("kockadobas.js", 15)):
            with self.subTest(file):
                self.serve({file: "stall"})
                self.navigate()
                wait_for(lambda: self.shown()["loading"], 5, "the note")
                self.assertEqual(self.js("return document.getElementById('kd-loading')"
                                         ".textContent"), "A Kockadobás betöltődik…")
                self.assert_failed(file, bound + 20)
                self.try_again()

    def test_slow(self):
        # At 400 kbit/s: the note, then the program.
        self.serve({})
        self.cdp("Network.enable")
        self.cdp("Network.emulateNetworkConditions", offline=False, latency=150,
                 downloadThroughput=50000, uploadThroughput=50000)
        try:
            self.navigate()
            wait_for(lambda: self.shown()["loading"], 5, "the note")
            wait_for(lambda: self.js("return performance.getEntriesByName("
                                     "'first-contentful-paint').length"), 10, "its paint")
            self.screenshot("loading")
            self.wait_started(60)
        finally:
            self.cdp("Network.emulateNetworkConditions", offline=False, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
            self.cdp("Network.disable")

    def test_stalled_font(self):
        # The program starts with the fallback and takes the fonts when they arrive.
        self.serve({"RobotoCondensed-Bold.woff2": "stall",
                    "RobotoCondensed-Regular.woff2": "stall"})
        self.navigate()
        wait_for(lambda: self.js("var l = document.querySelector('[data-name=Label4]');"
                                 "return l && l.textContent.trim() != ''"), 10, "the form")
        self.assertEqual(self.js("return [...document.fonts].filter(f => f.status == 'loaded')"
                                 ".length"), 0)
        fallback = self.rect("[data-name=Label4]")
        self.server.release.set()
        self.wait_started()
        wait_for(lambda: self.rect("[data-name=Label4]") != fallback, 5, "the sentence again")
        self.assertEqual(self.rect(".kd-client")[2:], [631, 139])


FRAMED = "A Kockadobás csak a saját lapján fut. Megnyitom külön lapon"


class FrameTest(SiteTest):
    """Another site's page (localhost, another origin than 127.0.0.1) framing the site."""

    def frame(self, headers):
        site = FaultyServer(headers=headers)
        self.addCleanup(site.close)
        folder = pathlib.Path(tempfile.mkdtemp(prefix="kockadobas-frame-"))
        self.addCleanup(shutil.rmtree, folder, True)
        # An icon of its own, so that the browser asks the host for no favicon.ico, whose 404
        # could reach the console of the next test.
        (folder / "index.html").write_text(
            '<!DOCTYPE html><title>frame</title><link rel="icon" href="data:,">'
            f'<iframe src="{site.url}"></iframe>', encoding="utf-8")
        host = FaultyServer(folder)
        self.addCleanup(host.close)
        self.browser.driver.get(host.url.replace("127.0.0.1", "localhost"))
        self.browser.driver.switch_to.frame(0)
        self.addCleanup(self.browser.driver.switch_to.default_content)
        return site

    def test_host_refuses(self):
        site = self.frame(serve.Handler.HEADERS)
        with urllib.request.urlopen(site.url) as response:
            self.assertEqual(response.headers["Content-Security-Policy"], "frame-ancestors 'none'")
            self.assertEqual(response.headers["X-Frame-Options"], "DENY")
        # The browser shows no page of the site in the frame.
        wait_for(lambda: self.js("return document.readyState") == "complete", what="the frame")
        self.assertFalse(self.js("return !!document.getElementById('kockadobas')"))
        messages = self.browser.console()
        self.assertTrue([m for m in messages if "frame-ancestors" in m], messages)

    def test_page_refuses(self):
        # A host that sends no such header: the page stops by itself.
        self.frame({"Cache-Control": "no-cache"})
        wait_for(lambda: self.js("var f = document.getElementById('kd-framed');"
                                 "return f && !f.hidden"), 10, "the page's refusal")
        self.assertEqual(self.js("return document.getElementById('kd-framed').textContent"),
                         FRAMED)
        self.assertFalse(self.js("return !!document.querySelector('.kd-form') ||"
                                 "!document.getElementById('kd-loading').hidden"))
        # (The frame's own console does not reach the browser's log.)
        self.browser.console()

    def test_icons(self):
        # The manifest's id and maskable icon, the Apple touch icon: opaque, and the maskable
        # one's die within its safe zone (the middle circle of 40 % radius), the page's face
        # around it.
        icons = self.browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var look = function(src, safe) {
              return new Promise(function(resolve, reject) {
                var image = new Image();
                image.onload = function() {
                  var canvas = document.createElement('canvas');
                  canvas.width = image.naturalWidth;
                  canvas.height = image.naturalHeight;
                  var context = canvas.getContext('2d');
                  context.drawImage(image, 0, 0);
                  var data = context.getImageData(0, 0, canvas.width, canvas.height).data;
                  var opaque = true, outside = true, size = canvas.width;
                  for (var y = 0; y < size; y++) {
                    for (var x = 0; x < size; x++) {
                      var i = (y * size + x) * 4;
                      if (data[i + 3] != 255) opaque = false;
                      var r = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2);
                      if (r > 0.4 * size && (data[i] != 240 || data[i + 1] != 240 ||
                                             data[i + 2] != 240))
                        outside = false;
                    }
                  }
                  var seen = {size: [image.naturalWidth, image.naturalHeight], opaque: opaque};
                  if (safe) seen.face = outside;
                  resolve(seen);
                };
                image.onerror = reject;
                image.src = src;
              });
            };
            fetch('manifest.webmanifest').then(function(r) { return r.json(); }).then(function(m) {
              var maskable = m.icons.filter(function(i) { return i.purpose == 'maskable'; });
              var apple = document.querySelector('link[rel=apple-touch-icon]').href;
              var looks = [look(maskable[0].src, true), look(apple, false)];
              return Promise.all(looks).then(function(looks) {
                done({id: m.id, maskable: maskable.length, sizes: maskable[0].sizes,
                      looks: looks});
              });
            }).catch(function(error) { done(String(error)); });""")
        self.assertEqual(icons, {"id": "./", "maskable": 1, "sizes": "512x512", "looks": [
            {"size": [512, 512], "opaque": True, "face": True},
            {"size": [180, 180], "opaque": True}]})


if __name__ == "__main__":
    unittest.main()
