#!/usr/bin/env python3
"""The web build's figures, printed; nothing is asserted. Run by hand on the
machine that made build-web (tools/web/build.sh), from the top of the clone:

    python3 bench/os/web/bench_web.py [startup [ROUNDS]] [sizes] [quiz [RUNS]] [profile [LOADS]]

With no argument: the first three, 15 rounds and 3 runs.

startup  From the page's load to its first painted frame, the program's site
         (build-web/site/) against the bare Qt program with one Cyrillic label
         (build-web/bench-site/bare.html; linked as the program is, with
         asyncify) and the same linked without asyncify (bare-plain.html), the
         three in turn in one headless Chromium, each load in a fresh tab with
         the cache off; medians and their ratio, and where the
         time went: the .wasm downloaded, compiled and instantiated, the first
         window's canvas made (Qt started), painted. "Painted" is the first
         animation frame in which a window's canvas holds a pixel that is not
         blank, found by a poller the page gets before its own scripts.
sizes    What a pupil downloads: every file of the site, raw, gzip -9 and brotli
         (best), and the same for the yardsticks and for the program linked
         without asyncify (build-web/bench/os/web/labworks_plain.wasm, made by
         `cmake --build build-web --target labworks_plain`) and for any other
         build folder named in LABWORKS_OTHER_BUILDS (say a Release one); then
         the pictures compiled in raw against the same pictures each packed in
         a zstd frame (level 19, as the double-resolution ones are).
quiz     The quiz's countdown in the page: the main menu's "Математична логіка",
         then "Пуск", and every round left to time out (tick length 1: 100 ticks,
         10 s); each round's length from the click on "Пуск" or from the previous
         time-out's bell to this one's, the bell seen by a spy on Web Audio
         (AudioBufferSourceNode.start; round 4's bell gives way at once to the
         end sound, whose start stands for it), and to when the program asked
         for the bell (decodeAudioData, before the browser decodes it).
profile  Where the program's start-up goes: the site with the program linked with
         its functions' names (build-web/bench/os/web/profiled/, made by
         `cmake --build build-web --target labworks_profiled`), loaded 5 times
         under Chromium's sampling profiler (100 us) until painted; per load,
         the time spent in each of the program's and Qt's main functions and
         below (inclusive), and in the calls between WebAssembly and
         JavaScript. The profiler slows the page about twice: compare the
         figures with one another, not with the start-up's.

Environment: LABWORKS_BUILD, the web build folder (default build-web).
"""

import collections
import ctypes
import ctypes.util
import gzip
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tests", "os", "web"))

import cdp  # noqa: E402
import qt_page  # noqa: E402

BUILD = os.path.abspath(os.environ.get("LABWORKS_BUILD", os.path.join(SOURCE, "build-web")))

# Given to every page before its own scripts: the times the figures are made of,
# in milliseconds from the navigation's start (performance.now()), in
# window.__bench.
PROBE = r"""
(() => {
    const t = { canvases: [], sounds: [], asked: [], clicks: [] };
    window.__bench = t;
    const now = () => performance.now();
    const streaming = WebAssembly.instantiateStreaming;
    if (streaming)
        WebAssembly.instantiateStreaming = function () {
            t.streaming = true;
            t.compileStart = now();
            return streaming.apply(this, arguments).then((r) => { t.instantiated = now(); return r; });
        };
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function () {
        if (t.compileStart === undefined)
            t.compileStart = now();
        return instantiate.apply(this, arguments).then((r) => {
            if (t.instantiated === undefined)
                t.instantiated = now();
            return r;
        });
    };
    const createElement = Document.prototype.createElement;
    Document.prototype.createElement = function (name) {
        if (String(name).toLowerCase() === 'canvas')
            t.canvases.push(now());
        return createElement.apply(this, arguments);
    };
    const putImageData = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
        if (t.firstDraw === undefined)
            t.firstDraw = now();
        return putImageData.apply(this, arguments);
    };
    if (globalThis.AudioBufferSourceNode) {
        const start = AudioBufferSourceNode.prototype.start;
        AudioBufferSourceNode.prototype.start = function () {
            t.sounds.push({ at: now(), seconds: this.buffer ? this.buffer.duration : 0 });
            return start.apply(this, arguments);
        };
        const decode = BaseAudioContext.prototype.decodeAudioData;
        BaseAudioContext.prototype.decodeAudioData = function () {
            t.asked.push(now());
            return decode.apply(this, arguments);
        };
    }
    document.addEventListener('pointerup', () => t.clicks.push(now()), true);
    // A canvas counts as painted when one of a few rows across it holds a pixel
    // that is not transparent.
    const painted = (canvas) => {
        if (!canvas.width || !canvas.height)
            return false;
        const context = canvas.getContext('2d');
        for (let row = 1; row <= 5; ++row) {
            const y = Math.floor(canvas.height * row / 6);
            const data = context.getImageData(0, y, canvas.width, 1).data;
            for (let i = 3; i < data.length; i += 4)
                if (data[i] !== 0)
                    return true;
        }
        return false;
    };
    const poll = (frame) => {
        const host = document.getElementById('qt-shadow-container');
        const root = host && host.shadowRoot;
        if (root)
            for (const canvas of root.querySelectorAll('canvas'))
                if (painted(canvas)) {
                    t.painted = frame;
                    t.paintedSeen = now();
                    return;
                }
        requestAnimationFrame(poll);
    };
    requestAnimationFrame(poll);
})();
"""


def serve(folder):
    """Serves the folder on 127.0.0.1 in a thread of its own until the benchmark
    ends; returns its address."""
    return qt_page.Site(folder).__enter__().url


def need(path, how):
    if not os.path.exists(path):
        sys.exit("bench_web.py: %s is missing (%s)" % (path, how))


def median(values):
    return statistics.median(values) if values else float("nan")


# --- start-up ---------------------------------------------------------------

def load_once(page, url, timeout=120):
    """Opens the url in the page; the probe's times once a window is painted."""
    page.send("Page.navigate", url=url)
    times = page.wait_for("window.__bench && window.__bench.painted !== undefined && window.__bench",
                          timeout=timeout, interval=0.02, what="a painted window at " + url)
    wasm = page.evaluate("""(() => {
        const e = performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.wasm'))[0];
        return e ? { start: e.startTime, end: e.responseEnd, bytes: e.encodedBodySize } : null;
    })()""")
    times["wasm"] = wasm
    return times


def startup(rounds):
    need(os.path.join(BUILD, "site", "index.html"), "tools/web/build.sh makes it")
    need(os.path.join(BUILD, "bench-site", "bare.html"), "tools/web/build.sh makes it")
    site, bench = serve(os.path.join(BUILD, "site")), serve(os.path.join(BUILD, "bench-site"))
    pages = {"labworks": site + "index.html", "bare": bench + "bare.html", "bare-plain": bench + "bare-plain.html"}
    runs = {name: [] for name in pages}
    with cdp.Browser() as browser:
        def load_in_new_tab(url):
            page = browser.page(init_script=PROBE)
            times = load_once(page, url)
            target = page.send("Target.getTargetInfo")["targetInfo"]["targetId"]
            browser.send("Target.closeTarget", {"targetId": target})
            browser.pump(0.3)
            return times

        for url in pages.values():   # once each, unmeasured: the browser's own start
            load_in_new_tab(url)
        for r in range(rounds):
            order = list(pages) if r % 2 == 0 else list(reversed(pages))
            for name in order:
                runs[name].append(load_in_new_tab(pages[name]))
    print("start-up in headless Chromium, cache off, %d rounds, the pages in turn (ms from navigation start, medians)"
          % rounds)
    print("%-10s %9s %9s %9s %9s %9s %9s %8s" % ("", "wasm got", "compiled", "canvas 1", "drawn", "painted",
                                               "canvases", "MB"))
    result = {}
    for name, samples in runs.items():
        def m(f):
            return median([f(s) for s in samples])
        row = {
            "wasm": m(lambda s: s["wasm"]["end"]),
            "compiled": m(lambda s: s["instantiated"]),
            "canvas": m(lambda s: s["canvases"][0]),
            "drawn": m(lambda s: s["firstDraw"]),
            "painted": m(lambda s: s["painted"]),
        }
        result[name] = row
        print("%-10s %9.1f %9.1f %9.1f %9.1f %9.1f %9d %8.1f" % (
            name, row["wasm"], row["compiled"], row["canvas"], row["drawn"], row["painted"],
            len(samples[-1]["canvases"]), samples[-1]["wasm"]["bytes"] / 1e6))
        print("%-10s painted: %s" % ("", " ".join("%.0f" % s["painted"] for s in samples)))
        print("%-10s streaming compilation: %s" % ("", all(s.get("streaming") for s in samples)))
    a, b = result["labworks"], result["bare"]
    print("ratio labworks / bare, painted: %.2fx (bare without asyncify / with: %.2fx)" % (
        a["painted"] / b["painted"], result["bare-plain"]["painted"] / b["painted"]))
    print("labworks - bare: download %+.0f ms, compile after download %+.0f ms, Qt up (to first canvas) %+.0f ms, "
          "first canvas to painted %+.0f ms" % (
              a["wasm"] - b["wasm"],
              (a["compiled"] - a["wasm"]) - (b["compiled"] - b["wasm"]),
              (a["canvas"] - a["compiled"]) - (b["canvas"] - b["compiled"]),
              (a["painted"] - a["canvas"]) - (b["painted"] - b["canvas"])))


# --- sizes ------------------------------------------------------------------

def compressed(data):
    """Its size gzip -9 and brotli (best, as `brotli -k` writes it)."""
    gz = len(gzip.compress(data, 9, mtime=0))
    br = len(subprocess.run(["brotli", "-c", "-q", "11"], input=data, stdout=subprocess.PIPE, check=True).stdout)
    return gz, br


def print_sizes(title, paths, base):
    print(title)
    total = [0, 0, 0]
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        gz, br = compressed(data)
        for i, n in enumerate((len(data), gz, br)):
            total[i] += n
        print("  %-32s %12d %12d %12d" % (os.path.relpath(path, base), len(data), gz, br))
    print("  %-32s %12d %12d %12d" % ("total", *total))
    return total


def site_files(folder):
    found = []
    for top, _, names in os.walk(folder):
        found += [os.path.join(top, n) for n in names if not n.endswith((".gz", ".br"))]
    return sorted(found)


class Zstd:
    def __init__(self):
        self.lib = ctypes.CDLL(ctypes.util.find_library("zstd") or "libzstd.so.1")
        self.lib.ZSTD_compressBound.restype = ctypes.c_size_t
        self.lib.ZSTD_compress.restype = ctypes.c_size_t
        self.lib.ZSTD_compress.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t,
                                           ctypes.c_int]
        self.lib.ZSTD_decompress.restype = ctypes.c_size_t
        self.lib.ZSTD_decompress.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_size_t]

    def pack(self, data, level=19):
        out = ctypes.create_string_buffer(self.lib.ZSTD_compressBound(len(data)))
        n = self.lib.ZSTD_compress(out, len(out), data, len(data), level)
        return out.raw[:n]

    def unpack_seconds(self, frame, size, repeat=5):
        out = ctypes.create_string_buffer(size)
        best = float("inf")
        for _ in range(repeat):
            start = time.perf_counter()
            self.lib.ZSTD_decompress(out, size, frame, len(frame))
            best = min(best, time.perf_counter() - start)
        return best


def pictures_choice():
    """The pictures compiled in raw against each packed in a zstd frame: the .wasm
    with the raw bytes cut out, compressed, plus the frames."""
    raw_dir = os.path.join(BUILD, "generated-assets", "raw")
    with open(os.path.join(BUILD, "site", "labworks.wasm"), "rb") as f:
        wasm = f.read()
    rest = wasm
    zstd = Zstd()
    pictures = sorted(n for n in os.listdir(raw_dir) if n.endswith(".raw"))
    frames = 0
    unpack = 0.0
    raw_total = 0
    print("the pictures at design size: raw in the .wasm, or one zstd frame each (level 19)")
    print("  %-28s %10s %10s %12s" % ("picture", "raw", "zstd", "unpack (ms)"))
    for name in pictures:
        with open(os.path.join(raw_dir, name), "rb") as f:
            pixels = f.read()
        at = rest.find(pixels)
        if at < 0:
            print("  %s: not found in the .wasm" % name)
            continue
        rest = rest[:at] + rest[at + len(pixels):]
        frame = zstd.pack(pixels)
        seconds = zstd.unpack_seconds(frame, len(pixels))
        frames += len(frame)
        unpack += seconds
        raw_total += len(pixels)
        print("  %-28s %10d %10d %12.2f" % (name, len(pixels), len(frame), seconds * 1e3))
    print("  %-28s %10d %10d %12.2f  (natively, this machine; the page's WebAssembly is slower)"
          % ("total", raw_total, frames, unpack * 1e3))
    whole = compressed(wasm)
    without = compressed(rest)
    print("  labworks.wasm as built:              %10d raw, gzip %10d, brotli %10d" % (len(wasm), *whole))
    print("  without the raw pictures:            %10d raw, gzip %10d, brotli %10d" % (len(rest), *without))
    print("  ... plus the zstd frames:            %10d raw, gzip %10d, brotli %10d" % (
        len(rest) + frames, without[0] + frames, without[1] + frames))
    print("  saved by packing: gzip %d bytes (%.1f %%), brotli %d bytes (%.1f %%)" % (
        whole[0] - without[0] - frames, 100 * (whole[0] - without[0] - frames) / whole[0],
        whole[1] - without[1] - frames, 100 * (whole[1] - without[1] - frames) / whole[1]))


def sizes():
    need(os.path.join(BUILD, "site", "labworks.wasm"), "tools/web/build.sh makes it")
    print("sizes in bytes: raw, gzip -9, brotli -q 11")
    print_sizes("the site (%s)" % os.path.join(BUILD, "site"), site_files(os.path.join(BUILD, "site")),
                os.path.join(BUILD, "site"))
    bench_dir = os.path.join(BUILD, "bench", "os", "web")
    others = [os.path.join(bench_dir, n) for n in ("bare_label.wasm", "bare_label_plain.wasm",
                                                   "labworks_plain.wasm")]
    others = [p for p in others if os.path.exists(p)]
    for folder in filter(None, os.environ.get("LABWORKS_OTHER_BUILDS", "").split(":")):
        others += [p for p in (os.path.join(folder, "labworks.wasm"),
                               os.path.join(folder, "bench", "os", "web", "labworks_plain.wasm"))
                   if os.path.exists(p)]
    if others:
        print_sizes("the program without asyncify and the yardsticks", others, os.path.dirname(BUILD))
    pictures_choice()


# --- the quiz's countdown -----------------------------------------------------

def window_canvas(page, width, height):
    """The page position of the shown window whose client area is width x height
    (its canvas may be a pixel or two larger: the window's own edge)."""
    return page.wait_for("""(() => {
        const root = document.getElementById('qt-shadow-container').shadowRoot;
        for (const canvas of root.querySelectorAll('canvas')) {
            const r = canvas.getBoundingClientRect();
            if (Math.abs(r.width - %d) <= 3 && Math.abs(r.height - %d) <= 3 && canvas.checkVisibility())
                return { x: r.left, y: r.top };
        }
        return null;
    })()""" % (width, height), timeout=60, what="the window of %dx%d" % (width, height))


def click(page, x, y):
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        page.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if kind != "mouseMoved" else "none",
                  clickCount=1 if kind != "mouseMoved" else 0)


def quiz(runs):
    need(os.path.join(BUILD, "site", "index.html"), "tools/web/build.sh makes it")
    site = serve(os.path.join(BUILD, "site"))
    lengths, asked_lengths = [], []
    with cdp.Browser() as browser:
        page = browser.page(init_script=PROBE)
        for run in range(runs):
            load_once(page, site + "index.html")
            menu = window_canvas(page, 857, 439)
            click(page, menu["x"] + 168 + 433 / 2, menu["y"] + 192 + 33 / 2)       # "Математична логіка"
            form = window_canvas(page, 862, 613)
            page.browser.pump(0.5)
            click(page, form["x"] + 240 + 161 / 2, form["y"] + 488 + 49 / 2)       # "Пуск"
            # Round 4's bell is asked for and at once cut off by the end sound,
            # before it is decoded: that start stands for it.
            times = page.wait_for("window.__bench.asked.length >= 5 && window.__bench.sounds.length >= 4"
                                  " && window.__bench", timeout=80, interval=0.2,
                                  what="four time-outs and the end sound")
            start = times["clicks"][-1]
            bells = [s["at"] for s in times["sounds"][:4]]
            asked = times["asked"][:4]
            run_lengths = [b - a for a, b in zip([start] + bells, bells)]
            run_asked = [b - a for a, b in zip([start] + asked, asked)]
            lengths += run_lengths
            asked_lengths += run_asked
            print("run %d: rounds to the bell %s ms; to the bell asked for %s ms" % (
                run + 1, " ".join("%.1f" % v for v in run_lengths), " ".join("%.1f" % v for v in run_asked)))
    for what, values in (("to the bell", lengths), ("to the bell asked for", asked_lengths)):
        worst = max(values, key=lambda v: abs(v - 10000))
        print("%d rounds of 100 ticks at tick length 1, %s: median %.1f ms, %.1f to %.1f ms, worst %+.3f %%" % (
            len(values), what, median(values), min(values), max(values), (worst - 10000) / 100))


# --- where the start-up goes ------------------------------------------------

# The functions whose inclusive times are shown: the program's own (its windows,
# controls, start-up and fonts) and Qt's start.
PROFILED = re.compile(r"^(main|CreateForms|InitializeApplication|T[A-Z][A-Za-z0-9]*::|fonts::|bundled_fonts::"
                      r"|system_fonts::|window_frame::|accessibility::|QApplication::QApplication)")
# The calls between WebAssembly and JavaScript: emscripten's trampolines and embind's.
CROSSING = re.compile(r"^(invoke_|dynCall_|Module\.dynCall_|wasm-to-js|js-to-wasm|invokerFunction)")


def profile(loads):
    profiled = os.path.join(BUILD, "bench", "os", "web", "profiled")
    need(os.path.join(profiled, "labworks.wasm"), "cmake --build build-web --target labworks_profiled")
    folder = tempfile.mkdtemp(prefix="labworks-profiled.")
    try:
        shutil.copytree(os.path.join(BUILD, "site"), folder, dirs_exist_ok=True)
        for name in ("labworks.js", "labworks.wasm"):
            shutil.copy(os.path.join(profiled, name), os.path.join(folder, name))
        url = serve(folder) + "index.html"
        inclusive, crossing, busy = collections.Counter(), 0, 0
        with cdp.Browser() as browser:
            for _ in range(loads):
                page = browser.page(init_script=PROBE)
                page.send("Profiler.enable")
                page.send("Profiler.setSamplingInterval", interval=100)
                page.send("Profiler.start")
                load_once(page, url)
                tree = page.send("Profiler.stop")["profile"]
                nodes = {n["id"]: n for n in tree["nodes"]}
                parent = {c: n["id"] for n in tree["nodes"] for c in n.get("children", [])}
                for sample, delta in zip(tree["samples"], tree["timeDeltas"][1:] + [0]):
                    name = nodes[sample]["callFrame"]["functionName"]
                    if name in ("(idle)", "(program)"):
                        continue
                    busy += delta
                    if CROSSING.match(name):
                        crossing += delta
                    seen, node = set(), sample
                    while node is not None:
                        name = nodes[node]["callFrame"]["functionName"]
                        if name not in seen:
                            seen.add(name)
                            inclusive[name] += delta
                        node = parent.get(node)
                target = page.send("Target.getTargetInfo")["targetInfo"]["targetId"]
                browser.send("Target.closeTarget", {"targetId": target})
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    per_load = 1e3 * loads
    print("where the start-up goes, sampled (ms per load, %d loads; inclusive; the profiler slows it)" % loads)
    print("  %8.1f  busy in all, from the navigation to the painted menu" % (busy / per_load))
    print("  %8.1f  in calls between WebAssembly and JavaScript (self)" % (crossing / per_load))
    for name, micro in inclusive.most_common():
        if PROFILED.match(name) and micro / per_load >= 1:
            print("  %8.1f  %s" % (micro / per_load, name[:110]))


def main(argv):
    args = argv[1:] or ["startup", "sizes", "quiz"]
    i = 0
    while i < len(args):
        what = args[i]
        count = None
        if i + 1 < len(args) and args[i + 1].isdigit():
            count = int(args[i + 1])
            i += 1
        i += 1
        if what == "startup":
            startup(count or 15)
        elif what == "sizes":
            sizes()
        elif what == "quiz":
            quiz(count or 3)
        elif what == "profile":
            profile(count or 5)
        else:
            sys.exit(__doc__)
        print()
    print("machine: %d cores, load %.2f %.2f %.2f" % (os.cpu_count(), *os.getloadavg()))


if __name__ == "__main__":
    main(sys.argv)
