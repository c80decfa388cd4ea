# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""First visits for the browser benchmark. Host: the project's own server (platform/web/serve.py,
its headers) sending every text file gzip -9 compressed, as a static host sends it (with its
Last-Modified, answering If-Modified-Since), and counting every byte it writes, headers included,
per response. Visit: a new headless Chromium with a profile of its own under the given folder
(no cache, no service worker, no storage from before), optionally with extra flags and an
emulated network, removed again when the visit ends."""

import email.utils
import functools
import gzip
import http.server
import io
import os
import pathlib
import shutil
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "platform" / "web"))
import serve  # noqa: E402

# What a static host compresses: text, and the module; fonts and images are compressed already.
COMPRESSED = {".html", ".css", ".js", ".mjs", ".wasm", ".json", ".webmanifest", ".txt", ".svg"}


class Writes:
    """The handler's socket writer, counting what goes through it into the current response."""

    def __init__(self, wfile, handler):
        self.wfile, self.handler = wfile, handler

    def write(self, data):
        if self.handler.response is not None:
            self.handler.response["bytes"] += len(data)
        return self.wfile.write(data)

    def __getattr__(self, name):
        return getattr(self.wfile, name)


class Handler(serve.Handler):
    response = None

    def setup(self):
        super().setup()
        self.wfile = Writes(self.wfile, self)

    def log_request(self, code="-", size="-"):
        self.response = {"path": self.path.split("?")[0], "status": int(code), "bytes": 0,
                         "time": time.monotonic()}
        self.server.record(self.response)

    def send_head(self):
        path = self.translate_path(self.path)
        # A folder's address is its index.html, compressed as that file is.
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if (os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= modified:
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError):
                pass
        body = self.server.gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return io.BytesIO(body)


class Host:
    """The folder served on 127.0.0.1 on a free port, as a static host serves it."""

    def __init__(self, folder):
        handler = functools.partial(Handler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.record = self.record
        self.server.gzipped = self.gzipped
        self.lock = threading.Lock()
        self.responses, self.compressed = [], {}
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def record(self, response):
        with self.lock:
            self.responses.append(response)

    def gzipped(self, path):
        with self.lock:
            if path not in self.compressed:
                data = pathlib.Path(path).read_bytes()
                self.compressed[path] = gzip.compress(data, compresslevel=9, mtime=0)
            return self.compressed[path]

    def take(self):
        """The responses since the last call."""
        with self.lock:
            responses, self.responses = self.responses, []
        return responses

    def quiet_for(self, seconds):
        """Whether nothing has been requested for the given time."""
        with self.lock:
            last = self.responses[-1]["time"] if self.responses else 0
        return time.monotonic() - last >= seconds

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Visit:
    """One first visit: a new browser, a new profile. flags: Chromium's extra switches; network:
    Network.emulateNetworkConditions' latency (ms) and throughputs (bytes/s)."""

    def __init__(self, folder, flags=(), network=None, width=1280, height=800):
        self.folder = pathlib.Path(folder)
        shutil.rmtree(self.folder, ignore_errors=True)
        for part in ("profile", "home", "tmp"):
            (self.folder / part).mkdir(parents=True)
        options = webdriver.ChromeOptions()
        # No connections of the browser's own (updates, sync, safe browsing): only the page's.
        # The GPU process stays (software rendering where there is no GPU): without it and with
        # the frame limit off, headless Chromium often reports no frame's presentation at all.
        for argument in ("--headless=new", "--disable-dev-shm-usage",
                         "--no-first-run", "--no-default-browser-check",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--disable-breakpad", "--lang=hu",
                         f"--window-size={width},{height}", "--force-device-scale-factor=1",
                         "--hide-scrollbars", f"--user-data-dir={self.folder / 'profile'}",
                         *flags):
            options.add_argument(argument)
        # Chromium's sandbox refuses to start as root; any other user keeps it.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        # The browser's own files (its key store, temporary files) stay in the visit's folder.
        env = dict(os.environ, HOME=str(self.folder / "home"), TMPDIR=str(self.folder / "tmp"))
        self.driver = webdriver.Chrome(options=options,
                                       service=Service("/usr/bin/chromedriver", env=env))
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=False)
        if network:
            self.cdp("Network.enable")
            self.cdp("Network.emulateNetworkConditions", offline=False, **network)

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
