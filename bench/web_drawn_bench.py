#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The drawn form against a static page of the same elements, and against the module building
the form itself: first visits, each in a browser with a fresh profile, loaded in turn, files
gzipped as a static host sends them, on the desktop's loopback and on an emulated fast 3G
network (1.6 Mbit/s, 150 ms round trips). Measured from navigation: the first painted frame
that holds the whole form in the loaded web font, and the time to interactive (a click on
"Dobj!" made at that frame until its result is painted).
The three pages: the site as built (the drawn form); the static page (the same HTML without its
scripts and the module's preload); the module's own form (the same page without the drawn
form, as the module builds it when there is none).
usage: web_drawn_bench.py SITE_DIR [--runs N] [--network desktop|"fast 3G"]..."""

import argparse
import functools
import gzip
import http.server
import json
import pathlib
import re
import shutil
import statistics
import sys
import tempfile
import threading

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from browser_site import Chromium, serve, wait_for  # noqa: E402

# Before any of the page's scripts: at every frame, whether the whole form is there in the
# web font; at the first that has it, the time once painted, and a click on Dobj! whose
# result's painted frame gives the time to interactive (a static page has no result).
PROBE = """
window.kdDrawn = {};
(function() {
  function whole() {
    var form = document.querySelector('.kd-form');
    return form && !form.hidden && document.querySelectorAll('.kd-control').length == 12 &&
           document.fonts.status == 'loaded' &&
           document.fonts.check('700 15px "Roboto Condensed"') &&
           document.fonts.check('400 19px "Roboto Condensed"');
  }
  function painted(then) {
    requestAnimationFrame(function() {
      setTimeout(then);
    });
  }
  function frame() {
    requestAnimationFrame(function() {
      if (!whole()) return frame();
      setTimeout(function() {
        kdDrawn.form = performance.now();
        var result = document.querySelector('[data-name=Label5]');
        var start = result.textContent;
        document.querySelector('[data-name=Button1]').click();
        (function wait() {
          painted(function() {
            if (result.isConnected && result.textContent != start) {
              kdDrawn.interactive = performance.now();
            } else {
              result = document.querySelector('[data-name=Label5]');
              wait();
            }
          });
        })();
      });
    });
  }
  frame();
  // When the module adopts the drawn form (its marks go) or shows its own.
  new MutationObserver(function(records, observer) {
    var place = document.querySelector('.kd-place');
    if (place && !place.hasAttribute('data-kd-drawn') && document.querySelector('.kd-form')) {
      kdDrawn.module = performance.now();
      observer.disconnect();
    }
  }).observe(document, {subtree: true, childList: true, attributes: true});
  addEventListener('DOMContentLoaded', function() {
    kdDrawn.parsed = performance.now();
  });
})();
"""


class GzipHandler(serve.Handler):
    """The site's handler, each file gzipped (-9) when the browser accepts it."""

    def do_GET(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir():
            path = path / "index.html"
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not path.is_file():
            return super().do_GET()
        body = gzip.compress(path.read_bytes(), compresslevel=9)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def pages(served):
    page = (served / "index.html").read_text(encoding="utf-8")
    static = re.sub(r"<script\b.*?</script>\n?", "", page, flags=re.S)
    static = re.sub(r'<link rel="preload" href="kockadobas.wasm"[^>]*>\n?', "", static)
    (served / "static.html").write_text(static, encoding="utf-8")
    built = re.sub(r'<div class="kd-place" data-kd-drawn>.*?</script>\n', "", page, flags=re.S)
    if built == page:
        sys.exit("web_drawn_bench.py: the site has no drawn form")
    (served / "built.html").write_text(built, encoding="utf-8")
    return {"drawn": "", "static": "static.html", "built": "built.html"}


def visit(url, network):
    browser = Chromium()
    try:
        browser.cdp("Network.enable")
        browser.cdp("Network.setBypassServiceWorker", bypass=True)
        if network == "fast 3G":
            browser.cdp("Network.emulateNetworkConditions", offline=False, latency=150,
                        downloadThroughput=1.6e6 / 8, uploadThroughput=0.75e6 / 8)
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        browser.driver.get(url)
        static = url.endswith("static.html")
        result = wait_for(lambda: browser.js("return window.kdDrawn && kdDrawn.form && "
                                             "(arguments[0] || kdDrawn.interactive) && kdDrawn",
                                             static), 20, "the form")
        result.update(browser.js("""
            var result = {};
            var paint = performance.getEntriesByName('first-contentful-paint')[0];
            result.fcp = paint ? paint.startTime : null;
            performance.getEntriesByType('resource').forEach(function(entry) {
              result[entry.name.split('/').pop()] = entry.responseEnd;
            });
            result.html = performance.getEntriesByType('navigation')[0].responseEnd;
            return result;"""))
        return result
    finally:
        browser.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--network", action="append", choices=["desktop", "fast 3G"])
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        served = pathlib.Path(folder) / "site"
        shutil.copytree(args.site, served)
        names = pages(served)
        handler = functools.partial(GzipHandler, directory=str(served))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        url = f"http://127.0.0.1:{server.server_address[1]}/"
        results = {}
        try:
            for network in args.network or ["desktop", "fast 3G"]:
                runs = {name: [] for name in names}
                for run in range(args.runs):
                    order = list(names) if run % 2 == 0 else list(reversed(names))
                    for name in order:
                        runs[name].append(visit(url + names[name], network))
                results[network] = runs
        finally:
            server.shutdown()
            server.server_close()
    print(json.dumps(results, indent=1))
    for network, runs in results.items():
        form = {name: statistics.median(r["form"] for r in runs[name]) for name in runs}
        ratio = statistics.median(d["form"] / s["form"]
                                  for d, s in zip(runs["drawn"], runs["static"]))
        built_ratio = statistics.median(b["form"] / s["form"]
                                        for b, s in zip(runs["built"], runs["static"]))
        tti = {name: statistics.median(r["interactive"] for r in runs[name])
               for name in ("drawn", "built")}
        print(f"{network}: the form's first frame: drawn {form['drawn']:.1f} ms, static "
              f"{form['static']:.1f} ms, the module's own {form['built']:.1f} ms; drawn/static "
              f"{ratio:.2f}x, the module's own/static {built_ratio:.2f}x; to interactive: drawn "
              f"{tti['drawn']:.1f} ms, the module's own {tti['built']:.1f} ms")


if __name__ == "__main__":
    main()
