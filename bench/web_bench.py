#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kockadobás developers
# SPDX-License-Identifier: MIT
"""The site in headless Chromium, first visits only: each load is a new browser with a fresh
profile, from a host that sends the files gzip -9 compressed (bench/web_visit.py).

Start-up: from navigation to the presented frame that holds the whole form (its caption and
every control of the stored layout) in its loaded fonts, and to the one that holds the sentence
too. The frame is the one whose rendering starts (requestAnimationFrame) with the form complete
and the fonts loaded; its presentation time comes from Element Timing, for a one-character
marker inserted in that frame. Beside the site, three anchors from bench/web-floor/, the same
files served by the same host:
  floor        the filled form as the toolkit builds it, in HTML, with no script;
  handwritten  the same form built by hand-written JavaScript (form.js);
  least        the least emscripten program (least.c, built here) whose main builds it so.
Each anchor is checked in every visit, once its first frame is presented, against the site's
form once it runs: every element in the same place with the same text, font and colours, the
same focus, and the form's pixels the same; a difference stops the run. The pages load in turn
(interleaved, the order rotated in each round) under each condition: Chromium's defaults (60
frames a second), the frame limit off, an emulated fast 3G and a slow network.

Also: the bytes and responses of a first visit, the service worker's fetches included (counted
by the host, until the worker is active and the network is quiet), and a roll's latency.
Writes only into WORK (build/web-bench by default).
usage: web_bench.py SITE_DIR [--pairs N] [--conditions A,B] [--markdown FILE] [--work DIR]
       web_bench.py SITE_DIR --from-json RUN.json --markdown FILE"""

import argparse
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "bench"))
sys.path.insert(0, str(ROOT / "tests" / "web"))
from browser_site import wait_for  # noqa: E402
from report import write_section  # noqa: E402
from web_pictures import difference, form_box, placed, screenshot  # noqa: E402
from web_visit import Host, Visit  # noqa: E402

ANCHORS = ROOT / "bench" / "web-floor"
LAYOUT = json.loads((ROOT / "app" / "Unit1.layout.json").read_text(encoding="utf-8"))
# The controls: the components placed on the form (a timer is not).
NAMES = [c["name"] for c in LAYOUT["components"] if "Left" in c["properties"]]
SENTENCE = "Label4"
# The roll's button and the label that shows its result.
BUTTON, RESULT = "Button1", "Label5"

PAGES = {"site": "", "floor": "floor.html", "handwritten": "handwritten.html",
         "least": "least.html"}
PAGE_NAMES = {"site": "the site", "floor": "the floor (HTML)",
              "handwritten": "hand-written JavaScript", "least": "the least emscripten program"}

# The pages on which a click on "Dobj!" rolls.
INTERACTIVE = ("site", "handwritten", "least")

FRAME_LIMIT_OFF = ("--disable-frame-rate-limit", "--disable-gpu-vsync",
                   "--run-all-compositor-stages-before-draw")
# Network.emulateNetworkConditions: latency in ms (added to each request), throughput in bytes/s.
CONDITIONS = {
    "desktop": {"text": "127.0.0.1, Chromium's defaults: 60 frames a second"},
    "unlimited": {"text": "127.0.0.1, the frame limit off (`" + " ".join(FRAME_LIMIT_OFF) + "`)",
                  "flags": FRAME_LIMIT_OFF},
    "fast3g": {"text": "fast 3G: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips",
               "network": {"latency": 150, "downloadThroughput": 1_600_000 // 8,
                           "uploadThroughput": 750_000 // 8}},
    "slow": {"text": "slow 3G: 400 kbit/s down and up, 400 ms round trips",
             "network": {"latency": 400, "downloadThroughput": 400_000 // 8,
                         "uploadThroughput": 400_000 // 8}},
}

# Before any of the page's scripts. The frames: at each requestAnimationFrame, whether the whole
# form is in the document with its fonts loaded (and the sentence written); the first such frame
# gets a marker whose Element Timing entry gives the frame's paint (the end of its rendering on
# the main thread) and its presentation. Also: when the module is instantiated, when the form is
# complete in the document, the 100 ms timer and its first tick, policy violations, a roll.
# In a visit for the time to interactive (CLICK_FIRST before it), a click on "Dobj!" at the
# frame after the one that first showed the whole form, and the frame that shows its result.
CLICK_FIRST = "window.kdBenchClick = true;"
PROBE = """
window.kdBench = {frames: [], violations: []};
(function() {
  var NAMES = %(names)s, SENTENCE = %(sentence)s, RESULT = %(result)s, BUTTON = %(button)s;
  var CLICK = !!window.kdBenchClick;
  // The faces the form is drawn in (document.fonts.check answers yes while they still load).
  var FACES = ['700', '400'];
  document.addEventListener('securitypolicyviolation', function(event) {
    kdBench.violations.push(event.violatedDirective + ' ' + event.blockedURI);
  });
  // The module handed to the compiler (compiled as it streams in, alone or with its
  // instantiation), and instantiated.
  function watch(name, key, then) {
    var original = window.WebAssembly && WebAssembly[name];
    if (!original) return;
    WebAssembly[name] = function() {
      if (key) kdBench[key] = kdBench[key] || performance.now();
      var result = original.apply(this, arguments);
      return then ? result.then(function(value) {
        kdBench[then] = kdBench[then] || performance.now();
        return value;
      }) : result;
    };
  }
  watch('instantiateStreaming', 'instantiating', 'instantiated');
  watch('compileStreaming', 'instantiating', null);
  watch('instantiate', null, 'instantiated');
  var interval = window.setInterval;
  window.setInterval = function(handler, delay) {
    if (delay == 100 && !kdBench.timer) kdBench.timer = performance.now();
    return interval.apply(this, arguments);
  };
  function complete() {
    var form = document.querySelector('.kd-form');
    return form && !form.hidden && form.querySelector('.kd-caption') &&
        NAMES.every(function(name) { return form.querySelector('[data-name="' + name + '"]'); });
  }
  function written() {
    var label = document.querySelector('[data-name="' + SENTENCE + '"]');
    return label && label.textContent.trim() != '';
  }
  function fonts() {
    var loaded = [];
    document.fonts.forEach(function(face) {
      if (face.family.replace(/"/g, '') == 'Roboto Condensed' && face.status == 'loaded') {
        loaded.push(String(face.weight).replace('bold', '700').replace('normal', '400'));
      }
    });
    return FACES.every(function(weight) { return loaded.indexOf(weight) >= 0; });
  }
  var markers = {};
  new PerformanceObserver(function(list) {
    list.getEntries().forEach(function(entry) {
      var key = entry.identifier;
      if (!(key in markers)) return;
      kdBench[key + 'Paint'] = entry.paintTime;
      kdBench[key] = entry.renderTime || entry.presentationTime;
      markers[key].remove();
    });
  }).observe({type: 'element', buffered: true});
  function mark(key, now) {
    kdBench[key + 'Rendering'] = now;
    var marker = document.createElement('span');
    marker.textContent = '.';
    marker.setAttribute('elementtiming', key);
    marker.style.cssText = 'position: fixed; right: 0; bottom: 0; font: 10px monospace';
    document.body.appendChild(marker);
    markers[key] = marker;
  }
  function frame(time) {
    var now = performance.now();
    kdBench.frames.push(time);
    if (kdBench.frames.length > 60) kdBench.frames.shift();
    if (!kdBench.formFrameRendering && document.body && complete() && fonts()) {
      mark('formFrame', now);
    }
    if (kdBench.formFrameRendering && !kdBench.frameRendering && written()) mark('frame', now);
    var result = document.querySelector('[data-name="' + RESULT + '"]');
    if (CLICK && kdBench.formFrameRendering && !kdBench.clicked &&
        kdBench.formFrameRendering != now) {
      kdBench.before = result.textContent;
      kdBench.clicked = now;
      document.querySelector('[data-name="' + BUTTON + '"]').click();
    }
    if (kdBench.clicked && !kdBench.resultRendering && result &&
        result.textContent != kdBench.before) {
      mark('result', now);
    }
    // On until both have been presented. Without a frame limit, a frame's presentation is
    // reported only once later frames are drawn: until then each frame changes the markers.
    for (var key in markers) {
      if (!(key in kdBench)) markers[key].textContent = markers[key].textContent == '.' ? ':' : '.';
    }
    if (!kdBench.frame || !kdBench.formFrame || kdBench.frames.length < 30 ||
        CLICK && !kdBench.result) {
      requestAnimationFrame(frame);
    }
  }
  requestAnimationFrame(frame);
  new MutationObserver(function(records, observer) {
    if (!kdBench.form && complete()) kdBench.form = performance.now();
    if (!kdBench.sentence && written()) kdBench.sentence = performance.now();
    if (kdBench.form && kdBench.sentence) observer.disconnect();
  }).observe(document, {subtree: true, childList: true, characterData: true, attributes: true});
  document.addEventListener('keydown', function(event) {
    kdBench.key = event.timeStamp;
  }, true);
  document.addEventListener('click', function() {
    kdBench.handled = performance.now();
    requestAnimationFrame(function() {
      setTimeout(function() { kdBench.rolled = performance.now(); });
    });
  });
})();
""" % {"names": json.dumps(NAMES), "sentence": json.dumps(SENTENCE),
       "result": json.dumps(RESULT), "button": json.dumps(BUTTON)}

COLLECT = """
var b = window.kdBench, result = {violations: b.violations};
['formFrame', 'formFramePaint', 'formFrameRendering', 'frame', 'framePaint', 'frameRendering',
 'form', 'timer', 'sentence', 'instantiating', 'instantiated', 'clicked', 'result',
 'resultRendering'].forEach(function(key) {
  result[key] = b[key];
});
var frames = b.frames.slice(-20), gaps = [];
for (var i = 1; i < frames.length; i++) gaps.push(frames[i] - frames[i - 1]);
gaps.sort(function(x, y) { return x - y; });
result.frameInterval = gaps.length ? gaps[gaps.length >> 1] : null;
result.html = performance.getEntriesByType('navigation')[0].responseEnd;
result.files = {};
performance.getEntriesByType('resource').forEach(function(entry) {
  result.files[entry.name.split('/').pop()] = entry.responseEnd;
});
var paint = performance.getEntriesByName('first-contentful-paint')[0];
result.fcp = paint ? paint.startTime : null;
return result;"""


def build_least(work):
    """The least emscripten program, with Debian's emcc, into work/least."""
    out = work / "least"
    out.mkdir(parents=True, exist_ok=True)
    emcc = shutil.which("emcc")
    if not emcc:
        sys.exit("web_bench.py: emcc not found (Debian's emscripten; scripts/web.sh build "
                 "installs it)")
    # Debian's emcc runs its JavaScript optimiser under Node, which finds acorn on this path;
    # its temporary files stay in the work folder.
    (work / "tmp").mkdir(exist_ok=True)
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs", TMPDIR=str(work / "tmp"))
    subprocess.run([emcc, str(ANCHORS / "least.c"), "-Os", "-sENVIRONMENT=web",
                    "-sDYNAMIC_EXECUTION=0", "--pre-js", str(ANCHORS / "form.js"),
                    "-o", str(out / "least.js")], check=True, env=env, cwd=out)
    return [out / "least.js", out / "least.wasm"]


def anchor_pages():
    """The floor's page, and the two built by script: the floor's page with its form taken out
    and the script put in, so that they differ from the floor by that alone."""
    floor = (ANCHORS / "floor.html").read_text(encoding="utf-8")
    empty = re.sub(r'<main id="kockadobas">.*</main>', '<main id="kockadobas"></main>', floor,
                   flags=re.S)
    empty = re.sub(r"<!-- The start-up floor:.*?-->\n", "", empty, flags=re.S)
    first = '<link rel="preload"'
    assert empty != floor and first in empty, "floor.html: no form or no preload to go before"

    def page(what, script):
        return empty.replace("<head>", f"<head>\n<!-- {what} -->", 1).replace(
            first, script + "\n" + first, 1)

    handwritten = page("The floor's form built by hand-written JavaScript (form.js).",
                       '<script src="form.js" defer fetchpriority="high" data-build></script>')
    # As an emscripten page loads its program: the loader deferred and first, the module
    # preloaded.
    least = page("The least emscripten program (least.c with form.js), loaded as the site "
                 "loads its own.",
                 '<script src="least.js" defer fetchpriority="high"></script>\n'
                 '<link rel="preload" href="least.wasm" as="fetch" type="application/wasm" '
                 'crossorigin fetchpriority="high">').replace(
        "default-src 'self'", "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'", 1)
    return {"floor.html": floor, "handwritten.html": handwritten, "least.html": least}


def prepare(site, work):
    """The site and the anchors in one folder, as the host serves them."""
    served = work / "served"
    shutil.rmtree(served, ignore_errors=True)
    shutil.copytree(site, served)
    for name, text in anchor_pages().items():
        (served / name).write_text(text, encoding="utf-8")
    for path in [ANCHORS / "floor.css", ANCHORS / "form.js", *build_least(work)]:
        shutil.copy(path, served / path.name)
    return served


def started(visit, timeout):
    """The timings once the frames with the whole form have been presented, or None when the
    browser reports no presentation (see first_visit); what is missing when the form is not
    complete within timeout seconds."""
    try:
        wait_for(lambda: visit.js("var b = window.kdBench;"
                                  "return b && b.frameRendering && b.formFrameRendering"),
                 timeout, "the frame with the whole form")
    except AssertionError as error:
        form = placed(visit, NAMES)
        missing = ["the form"] if form is None else [
            e["name"] for e in form["elements"] if e.get("missing")]
        state = visit.js("return [document.fonts.status, window.kdBench.violations]")
        sys.exit(f"web_bench.py: {visit.driver.current_url}: {error}; missing: "
                 f"{', '.join(missing) or 'nothing'}; fonts {state[0]}; policy violations "
                 f"{state[1]}")
    try:
        return wait_for(lambda: visit.js("var b = window.kdBench;"
                                         "return b.frame && b.formFrame && b.framePaint &&"
                                         "b.frames.length >= 10 && (!window.kdBenchClick ||"
                                         " b.result) && b"),
                        3, "the frames' presentation")
    except AssertionError:
        return None


class Check:
    """The site's form once it runs, to which each anchor's first frame is compared."""

    def __init__(self, host, work):
        self.host, self.work, self.retaken = host, work, 0
        self.take()

    def take(self):
        with Visit(self.work / "reference") as visit:
            visit.cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
            visit.driver.get(self.host.url)
            if started(visit, 30) is None:
                sys.exit("web_bench.py: the site's frames were not presented")
            # Two more frames, so that whatever the first tick changed is drawn.
            visit.driver.execute_async_script(
                "var done = arguments[0];"
                "requestAnimationFrame(function() { requestAnimationFrame(done); });")
            self.placed = placed(visit, NAMES)
            self.picture = screenshot(visit, form_box(visit))
        (self.work / "site-form.png").write_bytes(self.picture)
        missing = [e["name"] for e in self.placed["elements"] if e.get("missing")]
        if missing:
            sys.exit(f"web_bench.py: the site's form lacks {', '.join(missing)}")

    def problems(self, page, visit, timings):
        problems = [f"policy violations: {timings['violations']}"] if timings["violations"] else []
        mine = placed(visit, NAMES)
        if mine is None:
            return problems + ["no form"]
        if mine["form"] != self.placed["form"]:
            problems.append(f"the form is {mine['form']}, the site's {self.placed['form']}")
        if mine["focus"] != self.placed["focus"]:
            problems.append(f"the focus is on {mine['focus']}, the site's on "
                            f"{self.placed['focus']}")
        for own, site in zip(mine["elements"], self.placed["elements"]):
            for key in ("missing", "tag", "place", "text", "font", "colours"):
                if own.get(key) != site.get(key):
                    problems.append(f"{site['name']}: {key} {own.get(key)!r}, the site's "
                                    f"{site.get(key)!r}")
        picture = screenshot(visit, form_box(visit))
        count, box = difference(picture, self.picture)
        if count:
            (self.work / f"{page}-form.png").write_bytes(picture)
            problems.append(f"{count} pixels differ from the site's form, within {box} "
                            f"(pictures in {self.work})")
        return problems

    def __call__(self, page, visit, timings):
        """Fails loudly when the anchor's first frame is not the site's form. The site's form
        is taken again once first: the machine's fonts may have changed during the run (a
        package installed beside it changes what system-ui, the caption's font, is)."""
        problems = self.problems(page, visit, timings)
        if problems and self.retaken < 3:
            before = self.picture
            self.take()
            if self.picture != before:
                self.retaken += 1
                print("web_bench.py: the site's form changed during the run; taken again",
                      file=sys.stderr)
                problems = self.problems(page, visit, timings)
        if problems:
            sys.exit(f"web_bench.py: {PAGES[page]}'s first frame is not the site's form:\n  " +
                     "\n  ".join(problems))


def first_visit(host, work, page, condition, check=None, attempts=5, click=False):
    """The page's timings in a first visit under the condition, and how many visits were
    repeated: with the frame limit off, headless Chromium at times reports the presentation of
    no frame at all (no paint timing, no element timing), and such a visit is made again.
    click: a visit for the time to interactive (no check: the click changes the form)."""
    settings = CONDITIONS[condition]
    for attempt in range(attempts):
        with Visit(work / "visit", settings.get("flags", ()), settings.get("network")) as visit:
            visit.cdp("Page.addScriptToEvaluateOnNewDocument",
                      source=(CLICK_FIRST if click else "") + PROBE)
            visit.driver.get(host.url + PAGES[page])
            if started(visit, 20) is None:
                continue
            timings = visit.js(COLLECT)
            timings["repeated"] = attempt
            if check and page != "site" and not click:
                check(page, visit, timings)
            return timings
    sys.exit(f"web_bench.py: {PAGES[page] or 'the site'} under {condition}: no frame "
             f"presented in {attempts} visits")


def first_visit_bytes(host, work):
    """Every response of a first visit with the service worker's installation: path, status,
    bytes written (headers and body)."""
    host.take()
    with Visit(work / "visit") as visit:
        visit.driver.get(host.url)
        state = visit.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            if (!('serviceWorker' in navigator)) return done('none');
            setTimeout(function() { done('not active after 20 s'); }, 20000);
            navigator.serviceWorker.ready.then(function(registration) {
              done(registration.active ? 'active' : 'none');
            });""")
        wait_for(lambda: host.quiet_for(1.5), 30, "the network to be quiet")
    return {"service_worker": state, "responses": host.take()}


def rolls(host, work, count):
    with Visit(work / "visit") as visit:
        visit.cdp("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        visit.driver.get(host.url)
        started(visit, 30)
        latencies, handled = [], []
        for _ in range(count):
            visit.js("kdBench.rolled = null")
            common = dict(key="Enter", code="Enter", windowsVirtualKeyCode=13)
            visit.cdp("Input.dispatchKeyEvent", type="keyDown", text="\r", **common)
            visit.cdp("Input.dispatchKeyEvent", type="keyUp", **common)
            times = wait_for(lambda: visit.js("return kdBench.rolled && kdBench"), 5, "a roll")
            latencies.append(times["rolled"] - times["key"])
            handled.append(times["handled"] - times["key"])
    return latencies, handled


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--pairs", type=int, default=10,
                        help="rounds; each loads every page once under each condition")
    parser.add_argument("--conditions", default=",".join(CONDITIONS))
    parser.add_argument("--markdown")
    parser.add_argument("--work", default=str(ROOT / "build" / "web-bench"))
    parser.add_argument("--from-json", help="no measuring: the markdown of an earlier run's "
                        "output")
    args = parser.parse_args()
    if args.from_json:
        result = json.loads(pathlib.Path(args.from_json).read_text())
        write_section(args.markdown, markdown(result), "## In the browser")
        return
    conditions = args.conditions.split(",")
    for condition in conditions:
        if condition not in CONDITIONS:
            parser.error(f"unknown condition {condition}; known: {', '.join(CONDITIONS)}")
    work = pathlib.Path(args.work).resolve()
    work.mkdir(parents=True, exist_ok=True)
    served = prepare(pathlib.Path(args.site), work)
    host = Host(served)
    began = time.monotonic()
    try:
        check = Check(host, work)
        runs = {condition: [] for condition in conditions}
        interactive = {condition: [] for condition in conditions}
        order = list(PAGES)
        for round_ in range(args.pairs):
            turn = order[round_ % len(order):] + order[:round_ % len(order)]
            for condition in conditions:
                group = {}
                for page in turn:
                    group[page] = first_visit(host, work, page, condition, check)
                runs[condition].append(group)
                # The floor has no script: nothing to click.
                interactive[condition].append({
                    page: first_visit(host, work, page, condition, click=True)
                    for page in turn if page in INTERACTIVE})
            print(f"web_bench.py: round {round_ + 1} of {args.pairs} done, "
                  f"{time.monotonic() - began:.0f} s", file=sys.stderr)
        transfer = first_visit_bytes(host, work)
        latencies, handled = rolls(host, work, 30)
    finally:
        host.close()
    sizes = [{"file": path.name, "bytes": path.stat().st_size}
             for path in sorted(pathlib.Path(args.site).iterdir()) if path.is_file()]
    result = {"conditions": conditions, "runs": runs, "interactive": interactive,
              "transfer": transfer, "sizes": sizes,
              "check": check.placed, "check_retaken": check.retaken, "roll_ms": latencies,
              "roll_handled_ms": handled, "seconds": time.monotonic() - began}
    print(json.dumps(result, indent=1))
    if args.markdown:
        write_section(args.markdown, markdown(result), "## In the browser")


def values(groups, page, key):
    return [g[page][key] for g in groups if g[page].get(key) is not None]


def median(numbers):
    return statistics.median(numbers) if numbers else float("nan")


def ratios(groups, page, other, key):
    return [g[page][key] / g[other][key] for g in groups
            if g[page].get(key) and g[other].get(key)]


def quartiles(numbers):
    if len(numbers) < 4:
        return ""
    q = statistics.quantiles(numbers, n=4)
    return f" ({q[0]:.2f}-{q[2]:.2f})"


def file_time(run, pattern):
    times = [t for name, t in run["files"].items() if re.fullmatch(pattern, name)]
    return max(times) if times else None


def markdown(result):
    runs, conditions = result["runs"], result["conditions"]
    pairs = len(next(iter(runs.values())))
    lines = ["## In the browser", "",
             "Headless Chromium, `bench/web_bench.py` (`./scripts/bench`); the site as "
             "`scripts/web.sh build` makes it. Every load is a first visit: a new browser with "
             "a fresh profile, from a host on 127.0.0.1 that sends text files and the module "
             "gzip -9 compressed (the project's server and headers), the pages in turn, the "
             "order rotated each round. Times are from navigation to the *presented* frame "
             "(Element Timing; Chromium rounds it to 4 ms) that holds the whole form (caption "
             "and the twelve controls of the stored layout) in its loaded fonts. Ratios are "
             "the medians of each round's ratios (quartiles in brackets); the machine is "
             "shared and noisy.", ""]

    # What the first visit transfers.
    transfer = result["transfer"]
    by_path = {}
    for response in transfer["responses"]:
        entry = by_path.setdefault(response["path"], {"count": 0, "bytes": 0, "status": set()})
        entry["count"] += 1
        entry["bytes"] += response["bytes"]
        entry["status"].add(response["status"])
    total = sum(r["bytes"] for r in transfer["responses"])
    size = {row["file"]: row["bytes"] for row in result["sizes"]}
    twice = [path for path, entry in by_path.items() if entry["count"] > 1]
    lines += [f"**What a first visit transfers**, counted by the host: every response until the "
              f"service worker is {transfer['service_worker']} and the network has been quiet "
              f"for 1.5 s, its fetches included; bytes written, headers included:", "",
              "| request | file size | responses | bytes sent |", "| --- | ---: | ---: | ---: |"]
    for path, entry in sorted(by_path.items()):
        name = path.rsplit("/", 1)[-1] or "index.html"
        status = ", ".join(str(s) for s in sorted(entry["status"]))
        lines.append(f"| `{path}` | {size.get(name, 0):,} | {entry['count']}"
                     f"{'' if status == '200' else f' ({status})'} | {entry['bytes']:,} |")
    lines += [f"| **all** | {sum(size.values()):,} | **{len(transfer['responses'])}** | "
              f"**{total:,}** ({total / 1024:.1f} KiB; goal <= 200 KiB) |", "",
              ("Fetched more than once: " + ", ".join(f"`{p}`" for p in twice) + "."
               if twice else "Every file crossed the network once."), ""]

    # Start-up under each condition.
    lines += [f"**Start-up**, {pairs} rounds; each cell: the median, and the ratio to the "
              f"floor's (site and anchors in the same round):", "",
              "| condition | the floor (HTML) | the site | hand-written JavaScript | the least "
              "emscripten program | site / hand-written | site / least |",
              "| --- | ---: | ---: | ---: | ---: | ---: | ---: |"]
    for condition in conditions:
        groups = runs[condition]
        cells = [f"{median(values(groups, 'floor', 'formFrame')):.0f} ms"]
        for page in ("site", "handwritten", "least"):
            r = ratios(groups, page, "floor", "formFrame")
            cells.append(f"{median(values(groups, page, 'formFrame')):.0f} ms, "
                         f"**{median(r):.2f}x**{quartiles(r)}")
        for other in ("handwritten", "least"):
            r = ratios(groups, "site", other, "formFrame")
            cells.append(f"{median(r):.2f}x{quartiles(r)}")
        lines.append(f"| {CONDITIONS[condition]['text']} | " + " | ".join(cells) + " |")
    lines += ["", "The same with the sentence written (the site writes it at the first tick of "
              "its 100 ms timer; the anchors have it from the start), and the frames' pace once "
              "the form is up (median interval between animation frames):", "",
              "| condition | the floor | the site | ratio | the site's form frame painted on "
              "its main thread | the floor's | frame interval | visits repeated |",
              "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"]
    for condition in conditions:
        groups = runs[condition]
        r = ratios(groups, "site", "floor", "frame")
        interval = median(values(groups, "floor", "frameInterval") +
                          values(groups, "site", "frameInterval"))
        lines.append(f"| {CONDITIONS[condition]['text']} | "
                     f"{median(values(groups, 'floor', 'frame')):.0f} ms | "
                     f"{median(values(groups, 'site', 'frame')):.0f} ms | "
                     f"{median(r):.2f}x{quartiles(r)} | "
                     f"{median(values(groups, 'site', 'formFramePaint')):.1f} ms | "
                     f"{median(values(groups, 'floor', 'formFramePaint')):.1f} ms | "
                     f"{interval:.1f} ms | "
                     f"{sum(run.get('repeated', 0) for g in groups for run in g.values())} |")

    # The time to interactive, where it was measured.
    interactive = result.get("interactive")
    if interactive:
        lines += ["", f"**Time to interactive**, {pairs} rounds, in visits of their own: from "
                  f"navigation to the presented frame that shows the result of a click on "
                  f"\"Dobj!\", made at the frame after the first one with the whole form (on the "
                  f"site, a click before the module has started is carried out once it has); "
                  f"each cell: the median, and the ratio to the hand-written JavaScript's in the "
                  f"same round:", "",
                  "| condition | the site | hand-written JavaScript | the least emscripten "
                  "program | site / least | the click (site, hand-written) |",
                  "| --- | ---: | ---: | ---: | ---: | ---: |"]
        for condition in conditions:
            groups = interactive[condition]
            cells = []
            for page in ("site", "handwritten", "least"):
                r = ratios(groups, page, "handwritten", "result")
                cells.append(f"{median(values(groups, page, 'result')):.0f} ms" +
                             ("" if page == "handwritten" else f", **{median(r):.2f}x**"
                              f"{quartiles(r)}"))
            r = ratios(groups, "site", "least", "result")
            cells.append(f"{median(r):.2f}x{quartiles(r)}")
            cells.append(f"{median(values(groups, 'site', 'clicked')):.0f}, "
                         f"{median(values(groups, 'handwritten', 'clicked')):.0f} ms")
            lines.append(f"| {CONDITIONS[condition]['text']} | " + " | ".join(cells) + " |")

    # Where the time goes, on 127.0.0.1 with the defaults.
    base = runs.get("desktop") or runs[conditions[0]]
    steps = [("page received", lambda r: r["html"]),
             ("style received", lambda r: file_time(r, r"kockadobas.*\.css")),
             ("loader received", lambda r: file_time(r, r"(kockadobas|least|form).*\.js")),
             ("module received", lambda r: file_time(r, r".*\.wasm")),
             ("fonts received", lambda r: file_time(r, r".*\.woff2")),
             ("module handed to the compiler", lambda r: r.get("instantiating")),
             ("module compiled and instantiated", lambda r: r.get("instantiated")),
             ("the form complete in the document", lambda r: r.get("form")),
             ("its first frame starts (requestAnimationFrame)",
              lambda r: r.get("formFrameRendering")),
             ("that frame painted (main thread)", lambda r: r.get("formFramePaint")),
             ("that frame presented", lambda r: r.get("formFrame")),
             ("first contentful paint", lambda r: r.get("fcp")),
             ("the 100 ms timer started", lambda r: r.get("timer")),
             ("its first tick writes the sentence", lambda r: r.get("sentence")),
             ("the frame with the sentence presented", lambda r: r.get("frame"))]
    shown = "desktop" if "desktop" in runs else conditions[0]
    lines += ["", f"Where the time goes ({CONDITIONS[shown]['text']}; medians, ms from "
              f"navigation):", "",
              "| step | " + " | ".join(PAGE_NAMES[p] for p in ("site", "floor", "handwritten",
                                                                 "least")) + " |",
              "| --- | ---: | ---: | ---: | ---: |"]
    for label, get in steps:
        cells = []
        for page in ("site", "floor", "handwritten", "least"):
            found = [v for v in (get(g[page]) for g in base) if v is not None]
            cells.append(f"{median(found):.1f}" if found else "")
        lines.append(f"| {label} | " + " | ".join(cells) + " |")

    roll, handled = result["roll_ms"], result["roll_handled_ms"]
    retaken = result.get("check_retaken", 0)
    retaken = (f"; the site's form, changed during the run, was taken again {retaken} times"
               if retaken else "")
    lines += ["", f"**A roll**: Enter on \"Dobj!\" to the frame that shows the result, "
              f"{len(roll)} rolls: median {statistics.median(roll):.1f} ms, max {max(roll):.1f} "
              f"ms; the key's event to the end of the click handler (the roll itself, into the "
              f"DOM): median {statistics.median(handled):.2f} ms.", "",
              f"The anchors' check held in every visit: each anchor's first presented frame "
              f"showed the site's form (every element in the same place, text, font and "
              f"colours, the focus on {result['check']['focus']}, the form's "
              f"{result['check']['form'][0]:.0f} x {result['check']['form'][1]:.0f} px the same "
              f"pixels){retaken}. This run took {result['seconds'] / 60:.1f} minutes.", ""]
    return "\n".join(lines)


if __name__ == "__main__":
    main()
