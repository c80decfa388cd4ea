# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The service worker in headless Chromium: a first visit that fetches each file once, and the
update path: version 1 installed, version 2 deployed, whole online and offline; a half-finished
deploy; two tabs; two copies of the site on one origin; a copy lost and filled again; a page that
cannot keep itself for offline use. Each server is a test's own: a new origin, with no worker."""

import collections
import pathlib
import shutil
import tempfile
import unittest

from browser_site import ARTIFACTS, SITE, Chromium, FaultyServer, SiteTest, wait_for
import make_site  # noqa: E402 (platform/web, on the path that browser_site puts it)

NO_OFFLINE = "Internet nélkül nem fog elindulni: nem sikerült elmenteni."


def expected(site, scope="/"):
    """What the worker of site keeps: each file's key and hash."""
    site = pathlib.Path(site)
    files = {scope: make_site.integrity((site / "index.html").read_bytes())}
    for path in site.iterdir():
        if path.name not in ("index.html", "sw.js"):
            files[scope + path.name] = make_site.integrity(path.read_bytes())
    return files


class UpdateTest(SiteTest):
    @classmethod
    def setUpClass(cls):
        cls.browser = Chromium()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="kockadobas-sites-"))
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.addCleanup(self.offline, False)

    def site(self, name, version=1, wasm_from=None):
        """A copy of the built site; version 2 marks the page and the style sheet and is sealed
        again; wasm_from puts another site's module beside it, unsealed (a deploy half done)."""
        site = self.folder / name
        shutil.copytree(SITE, site)
        if version != 1:
            page = site / "index.html"
            page.write_text(page.read_text(encoding="utf-8").replace(
                '<meta charset="utf-8">',
                f'<meta charset="utf-8">\n<meta name="kd-version" content="{version}">'),
                encoding="utf-8")
            with open(site / "kockadobas.css", "a", encoding="utf-8") as style:
                style.write(f"/* {version} */\n")
            # A custom section that names the version: a module of its own, which runs the same.
            name = b"kd-version"
            payload = bytes([len(name)]) + name + bytes([version])
            with open(site / "kockadobas.wasm", "ab") as module:
                module.write(bytes([0, len(payload)]) + payload)
            make_site.seal(site)
        if wasm_from is not None:
            shutil.copyfile(wasm_from / "kockadobas.wasm", site / "kockadobas.wasm")
        return site

    def serve(self, site, faults=None):
        server = FaultyServer(site, faults)
        self.addCleanup(server.close)
        return server

    def visit(self, url):
        self.browser.driver.get(url)
        self.wait_started()

    def version(self):
        return self.js("var m = document.querySelector('meta[name=kd-version]');"
                       "return m ? m.content : '1'")

    def wait_kept(self, files, scope="/"):
        """Waits until the origin's caches of scope are one, holding files; returns its name."""
        seen = []

        def kept():
            mine = {name: held for name, held in self.caches().items()
                    if name.startswith("kockadobas ") and name.split(" ")[1].endswith(scope)}
            seen[:] = [mine]
            return len(mine) == 1 and list(mine.values())[0] == files and list(mine)[0]
        try:
            return wait_for(kept, 60, f"the copy of {scope}")
        except AssertionError as error:
            raise AssertionError(f"{error}: {files} wanted, {seen} kept") from None

    def install(self, site, scope="/"):
        self.visit(self.server.url + scope.lstrip("/"))
        self.wait_for_worker(60)
        return self.wait_kept(expected(site, scope), scope)

    def update(self):
        """The check for a new version that a visit makes (the browser may skip it when the
        last one was moments ago)."""
        self.browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            navigator.serviceWorker.getRegistration().then(function(registration) {
              return registration.update();
            }).then(function() { done(); }, function() { done(); });""")

    def roll(self):
        self.set_boxes("3", "1", "2", "5")
        super().roll()
        wait_for(lambda: self.text("Label5") == "14", what="14")

    def runs(self, url, version):
        """A visit to url gets that version of the site, and it rolls."""
        self.visit(url)
        self.assertEqual(self.version(), version)
        self.roll()

    def test_first_visit_and_update(self):
        v1 = self.site("v1")
        self.server = self.serve(v1)
        first = self.install(v1)
        # The first visit: each file crossed the network once, the worker's fetches counted.
        bodies = [entry for entry in self.server.sent if entry[1] == 200]
        counts = collections.Counter(path for path, _, _ in bodies)
        self.assertEqual([path for path, count in counts.items() if count > 1], [], bodies)
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        (ARTIFACTS / "first-visit.txt").write_text(
            "".join(f"{status} {size:7d} {path}\n" for path, status, size in self.server.sent) +
            f"{len(self.server.sent)} responses, {sum(e[2] for e in self.server.sent)} bytes\n")
        # Version 2 deployed: the next visit installs it, and it takes over, its old cache gone.
        v2 = self.site("v2", 2)
        self.server.switch(v2)
        self.visit(self.server.url)
        self.update()
        second = self.wait_kept(expected(v2))
        self.assertNotEqual(first, second)
        self.runs(self.server.url, "2")
        # Offline after that too.
        self.offline(True)
        self.runs(self.server.url, "2")

    def test_half_deploy(self):
        v1 = self.site("v1")
        self.server = self.serve(v1)
        self.install(v1)
        # The new worker and page beside the old module: its install fails, the old stays.
        mixed = self.site("mixed", 2, wasm_from=v1)
        self.server.switch(mixed)
        self.update()
        wait_for(lambda: self.js(
            "return navigator.serviceWorker.getRegistration().then(function(r) {"
            "  return !r.installing && !r.waiting; })"), 60, "the failed install")
        for offline in (False, True):
            with self.subTest(offline=offline):
                self.offline(offline)
                self.visit(self.server.url)
                self.assertEqual(self.version(), "1")
                self.roll()
                self.assertEqual(self.js("return document.querySelectorAll('.kd-offline')"
                                         ".length"), 0)
        self.offline(False)
        self.assertIn(expected(v1), self.caches().values())
        # A new visitor meets the mixed files: the page does not run them.
        fresh = self.serve(mixed)
        self.browser.driver.get(fresh.url)
        wait_for(lambda: self.js("return !document.getElementById('kd-failed').hidden"), 10,
                 "the message")
        messages = self.browser.console()
        self.assertTrue([m for m in messages if "not the version of this page" in m], messages)
        # The deploy done: version 2, whole.
        v2 = self.site("v2", 2)
        self.server.switch(v2)
        self.visit(self.server.url)
        self.update()
        self.wait_kept(expected(v2))
        self.visit(self.server.url)
        self.assertEqual(self.version(), "2")

    def test_two_tabs(self):
        v1 = self.site("v1")
        self.server = self.serve(v1)
        self.install(v1)
        first = self.browser.driver.current_window_handle
        v2 = self.site("v2", 2)
        self.server.switch(v2)
        self.browser.driver.switch_to.new_window("tab")
        self.addCleanup(self.browser.driver.switch_to.window, first)
        self.visit(self.server.url)
        self.update()
        self.wait_kept(expected(v2))
        self.runs(self.server.url, "2")
        second = self.browser.driver.current_window_handle
        # The first tab runs version 1 on, whole.
        self.browser.driver.switch_to.window(first)
        self.assertEqual(self.version(), "1")
        self.roll()
        self.browser.driver.switch_to.window(second)
        self.browser.driver.close()
        self.browser.driver.switch_to.window(first)
        self.visit(self.server.url)
        self.assertEqual(self.version(), "2")

    def test_scopes(self):
        root = self.folder / "root"
        root.mkdir()
        stable = shutil.copytree(SITE, root / "stable")
        beta = shutil.copytree(SITE, root / "beta")
        self.server = self.serve(root)
        self.install(stable, "/stable/")
        self.install(beta, "/beta/")
        # Beta's version 2 replaces beta's copy only.
        beta2 = self.site("beta2", 2)
        shutil.rmtree(beta)
        shutil.copytree(beta2, beta)
        self.visit(self.server.url + "beta/")
        self.update()
        self.wait_kept(expected(beta, "/beta/"), "/beta/")
        self.wait_kept(expected(stable, "/stable/"), "/stable/")
        self.offline(True)
        self.runs(self.server.url + "stable/", "1")

    def test_lost_copy_filled_again(self):
        v1 = self.site("v1")
        self.server = self.serve(v1)
        self.install(v1)
        self.browser.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            caches.keys().then(function(names) {
              return Promise.all(names.map(function(name) { return caches.delete(name); }));
            }).then(done, done);""")
        self.visit(self.server.url)
        self.wait_kept(expected(v1))
        self.offline(True)
        self.visit(self.server.url)
        self.roll()

    def test_cannot_keep(self):
        # One file missing at install: no offline copy, and the page says so, quietly.
        self.server = self.serve(self.site("v1"), {"icon-512.png": "404"})
        self.visit(self.server.url)
        wait_for(lambda: self.js("var n = document.querySelector('.kd-offline');"
                                 "return n && n.textContent"), 60, "the note")
        self.assertEqual(self.js("return document.querySelector('.kd-offline').textContent"),
                         NO_OFFLINE)
        self.assertIsNone(self.js("return document.querySelector('.kd-offline')"
                                  ".getAttribute('role')"))
        self.roll()
        self.screenshot("cannot-keep")
        self.browser.console()


if __name__ == "__main__":
    unittest.main()
