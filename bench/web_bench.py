#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The site in headless Chromium: what the first visit transfers (gzip, as a static host sends
it), start-up against a floor, and a roll's latency. Start-up is measured twice from navigation:
to the form's first frame (the filled form, its sentence label still blank until the first tick
of the 100 ms timer) and to the first frame that shows the sentence, both in the loaded web font,
with the tick's wait (the timer started to the sentence written) given apart; the floor is
bench/web-floor/floor.html, the same thirteen elements in HTML with the site's style and fonts and
no script, served by the same server. The two load in turn (A B, B A, ...), with the HTTP cache
off and the service worker bypassed, so every run is a first visit.
usage: web_bench.py SITE_DIR [--pairs N] [--markdown FILE]"""

import argparse
import gzip
import json
import pathlib
import shutil
import statistics
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))
sys.path.insert(0, str(ROOT / "bench"))
from browser_site import Chromium, Server, wait_for  # noqa: E402
from report import write_section  # noqa: E402

# Before any of the page's scripts: when the module is instantiated, when the form shows, when
# the 100 ms timer starts and its first tick writes the sentence, and the first frames (after
# painting, in the loaded fonts) that show the form and the sentence. A frame's time is taken
# after it is painted; the start of its rendering (the animation frame) is kept beside it.
PROBE = """
window.kdBench = {};
(function() {
  var streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function() {
    kdBench.instantiating = performance.now();
    return streaming.apply(this, arguments).then(function(result) {
      kdBench.instantiated = performance.now();
      return result;
    });
  };
  var interval = window.setInterval;
  window.setInterval = function(handler, delay) {
    if (delay == 100 && !kdBench.timer) kdBench.timer = performance.now();
    return interval.apply(this, arguments);
  };
  function painted(then) {
    requestAnimationFrame(function() {
      var rendering = performance.now();
      setTimeout(function() { then(rendering); });
    });
  }
  function shown(key) {
    painted(function(rendering) {
      if (document.fonts.status != 'loaded') {
        document.fonts.ready.then(function() { shown(key); });
        return;
      }
      kdBench[key + 'Rendering'] = rendering;
      kdBench[key] = performance.now();
    });
  }
  new MutationObserver(function(records, observer) {
    if (!kdBench.form && document.querySelector('.kd-form:not([hidden])')) {
      kdBench.form = performance.now();
      shown('formFrame');
    }
    var labels = document.querySelectorAll('.kd-label');
    for (var i = 0; i < labels.length; ++i) {
      if (labels[i].textContent.endsWith('-t!')) {
        kdBench.sentence = performance.now();
        observer.disconnect();
        shown('frame');
        return;
      }
    }
  }).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
  document.addEventListener('keydown', function(event) {
    kdBench.key = event.timeStamp;
  }, true);
  document.addEventListener('click', function() {
    kdBench.handled = performance.now();
    painted(function() { kdBench.rolled = performance.now(); });
  });
})();
"""


def sizes(site):
    rows = []
    for path in sorted(site.iterdir()):
        data = path.read_bytes()
        rows.append({"file": path.name, "bytes": len(data),
                     "gzip": len(gzip.compress(data, compresslevel=9))})
    return rows


def start_up(browser, url):
    browser.driver.get(url)
    wait_for(lambda: browser.js("return window.kdBench && kdBench.frame && kdBench.formFrame && "
                                "performance.getEntriesByName('first-contentful-paint').length"),
             10, "the filled form")
    return browser.js("""
        var b = window.kdBench, result = {};
        ['frame', 'frameRendering', 'formFrame', 'formFrameRendering', 'form', 'timer',
         'sentence', 'instantiating', 'instantiated'].forEach(function(key) {
          result[key] = b[key];
        });
        var nav = performance.getEntriesByType('navigation')[0];
        result.html = nav.responseEnd;
        performance.getEntriesByType('resource').forEach(function(entry) {
          result[entry.name.split('/').pop()] = entry.responseEnd;
        });
        var paint = performance.getEntriesByName('first-contentful-paint')[0];
        result.fcp = paint ? paint.startTime : null;
        return result;""")


def rolls(browser, url, count):
    browser.driver.get(url)
    wait_for(lambda: browser.js("return window.kdBench && window.kdBench.frame"), 10, "start")
    latencies, handled = [], []
    for _ in range(count):
        browser.js("kdBench.rolled = null")
        common = dict(key="Enter", code="Enter", windowsVirtualKeyCode=13)
        browser.cdp("Input.dispatchKeyEvent", type="keyDown", text="\r", **common)
        browser.cdp("Input.dispatchKeyEvent", type="keyUp", **common)
        times = wait_for(lambda: browser.js("return kdBench.rolled && kdBench"), 5, "a roll")
        latencies.append(times["rolled"] - times["key"])
        handled.append(times["handled"] - times["key"])
    return latencies, handled


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--pairs", type=int, default=15)
    parser.add_argument("--markdown")
    args = parser.parse_args()
    site = pathlib.Path(args.site)
    with tempfile.TemporaryDirectory() as folder:
        served = pathlib.Path(folder) / "site"
        shutil.copytree(site, served)
        for name in ("floor.html", "floor.css"):
            shutil.copy(ROOT / "bench" / "web-floor" / name, served / name)
        server = Server(str(served))
        browser = Chromium()
        try:
            browser.cdp("Network.enable")
            browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
            browser.cdp("Network.setBypassServiceWorker", bypass=True)
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
            program, floor = [], []
            for pair in range(args.pairs):
                order = [(program, ""), (floor, "floor.html")]
                for runs, page in order if pair % 2 == 0 else reversed(order):
                    runs.append(start_up(browser, server.url + page))
            latencies, handled = rolls(browser, server.url, 30)
        finally:
            browser.quit()
            server.close()
    result = {"sizes": sizes(site), "program": program, "floor": floor,
              "roll_ms": latencies, "roll_handled_ms": handled}
    print(json.dumps(result, indent=1))
    if args.markdown:
        write_section(args.markdown, markdown(result), "## In the browser")


def median(runs, key):
    values = [run[key] for run in runs if run.get(key) is not None]
    return statistics.median(values) if values else float("nan")


def markdown(result):
    total = sum(row["gzip"] for row in result["sizes"])
    lines = ["## In the browser", "",
             "Headless Chromium, `bench/web_bench.py` (`./scripts/bench`); the site as "
             "`scripts/web.sh build` makes it, served on 127.0.0.1.", "",
             "**What the first visit transfers** (each file once: the page's own requests, then "
             "the service worker's cache of the rest), gzip -9 as a static host sends it:", "",
             "| file | bytes | gzip |", "| --- | ---: | ---: |"]
    for row in result["sizes"]:
        lines.append(f"| `{row['file']}` | {row['bytes']:,} | {row['gzip']:,} |")
    lines += [f"| **all** | {sum(r['bytes'] for r in result['sizes']):,} | **{total:,}** "
              f"({total / 1024:.1f} KiB; goal <= 200 KiB) |", ""]
    program, floor = result["program"], result["floor"]

    def ratio(key):
        return statistics.median(p[key] / f[key] for p, f in zip(program, floor))

    tick = statistics.median(p["sentence"] - p["timer"] for p in program)
    less = statistics.median(p["frame"] - (p["sentence"] - p["timer"]) for p in program)
    lines += [f"**Start-up**, from navigation, median of {len(program)} pairs loaded in turn, HTTP "
              f"cache off and service worker bypassed (a first visit each time), fonts loaded. "
              f"The form shows its sentence label blank (13 spaces) until the first tick of its "
              f"100 ms timer, which starts as the form is created and writes the sentence; the "
              f"floor has the sentence from the start. Ratios are the medians of the pairs' "
              f"ratios.", "",
              "| frame | the site | the floor | ratio |", "| --- | ---: | ---: | ---: |",
              f"| the form's first frame (the filled form, the sentence not yet written) | "
              f"{median(program, 'formFrame'):.1f} ms | {median(floor, 'formFrame'):.1f} ms | "
              f"**{ratio('formFrame'):.2f}x** (goal <= 1.20x, aim 1.10x) |",
              f"| the first frame with the sentence | {median(program, 'frame'):.1f} ms | "
              f"{median(floor, 'frame'):.1f} ms | {ratio('frame'):.2f}x |",
              f"| of which the first tick's wait (the timer started to the sentence written) | "
              f"{tick:.1f} ms | | |",
              f"| the first frame with the sentence, less that wait | {less:.1f} ms | | |", "",
              "Where the time goes (medians, ms from navigation):", "",
              "| step | site | floor |", "| --- | ---: | ---: |"]
    steps = [("page received", "html"), ("style received", "kockadobas.css"),
             ("loader received", "kockadobas.js"), ("module received", "kockadobas.wasm"),
             ("fonts received", "RobotoCondensed-Bold.woff2"),
             ("loader run, module handed to the compiler", "instantiating"),
             ("module compiled and instantiated", "instantiated"),
             ("form built and shown (main)", "form"),
             ("the form's first frame starts rendering (style, layout, paint)",
              "formFrameRendering"),
             ("the form's first frame painted", "formFrame"),
             ("first contentful paint (presented)", "fcp"),
             ("the timer started", "timer"),
             ("the first tick writes the sentence", "sentence"),
             ("the first frame with the sentence painted", "frame")]
    for label, key in steps:
        site_value, floor_value = median(program, key), median(floor, key)
        floor_text = "" if floor_value != floor_value else f"{floor_value:.1f}"
        lines.append(f"| {label} | {site_value:.1f} | {floor_text} |")

    def span(runs, start, end):
        values = [run[end] - run[start] for run in runs
                  if run.get(start) is not None and run.get(end) is not None]
        return statistics.median(values) if values else float("nan")

    lines += ["", f"On the site's path to its form: fetching the files until the module has "
              f"arrived {median(program, 'kockadobas.wasm'):.1f} ms (the floor's page has its "
              f"style at {median(floor, 'kockadobas.css'):.1f} ms); the loader's run until it "
              f"hands the module to the compiler {span(program, 'kockadobas.js', 'instantiating'):.1f} "
              f"ms after the loader arrived; compiling and instantiating (streaming) "
              f"{span(program, 'instantiating', 'instantiated'):.1f} ms; main, which reads the "
              f"stored layout and builds the elements, {span(program, 'instantiated', 'form'):.1f} "
              f"ms; the frame's style, layout and paint "
              f"{span(program, 'formFrameRendering', 'formFrame'):.1f} ms "
              f"(the floor's {span(floor, 'formFrameRendering', 'formFrame'):.1f} ms)."]
    roll, handled = result["roll_ms"], result["roll_handled_ms"]
    lines += ["", f"**A roll**: Enter on \"Dobj!\" to the frame that shows the result, "
              f"{len(roll)} rolls: median {statistics.median(roll):.1f} ms, max {max(roll):.1f} "
              f"ms; the key's event to the end of the click handler (the roll itself, into the "
              f"DOM): median {statistics.median(handled):.2f} ms. The Linux program's roll "
              f"request, handled and repainted offscreen, is in the table above.", ""]
    return "\n".join(lines)


if __name__ == "__main__":
    main()
