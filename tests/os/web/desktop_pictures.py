"""The desktop's pictures of the windows, which the browser suite compares the
web's with: the desktop build's screenshot tool run offscreen on this machine
(`screenshots --opened`: each window as it first opens from the main menu), and
how two pictures differ.

What may differ, and why (measured on Debian 13 with Qt 6.8.2 on both sides and
Chromium 156): a pixel may differ by at most MAX_DELTA in any channel, and at most
MAX_SHARE of a window's pixels may differ. The desktop's Qt runs its raster
engine's SIMD paths (SSE2 to AVX2, chosen at run time), the web's Qt is built
without WebAssembly SIMD and runs the plain C ones, and some of them round the
other way: blends of antialiased text edges and of the pictures (1 to 157
pixels a window, each off by 1), and above all the smooth scaling of the About
window's photograph, stretched to its frame (14 254 pixels, 3.4% of the window,
at ratio 1; 32 801, 2.0%, at 2; each off by at most 2). Every fault found while
making this test was far beyond that: unhinted text (off by up to 254), a font
emboldened (128), a dark colour scheme (183), a focus frame on the wrong control
(255).
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

from missing_tool import missing  # noqa: E402

MAX_DELTA = 2
MAX_SHARE = 0.05
QUIZ_FILES = ("0.bmp", "11.bmp", "ding.wav", "tada.wav", "chord.wav")


def desktop_windows(tool, site, scale, out):
    """Runs the screenshot tool offscreen at \a scale; its windows, in order."""
    work = tempfile.mkdtemp(prefix="labworks-pixels.")
    try:
        for name in QUIZ_FILES:   # the quiz reads them from the working folder
            shutil.copy(os.path.join(site, name), work)
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime,
                   QT_SCALE_FACTOR=str(scale), DBUS_SESSION_BUS_ADDRESS="disabled:")
        done = subprocess.run([tool, "--opened", out, "@%gx" % scale], cwd=work, env=env,
                              capture_output=True, text=True, timeout=300)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if done.returncode != 0:
        raise AssertionError("the screenshot tool failed (%d): %s" % (done.returncode, done.stderr[-2000:]))
    windows = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    if len(windows) != 7 or not all(w["saved"] for w in windows):
        raise AssertionError("the screenshot tool saved %r" % [(w["name"], w["saved"]) for w in windows])
    return windows


def suite_inputs():
    """The site's folder and the screenshot tool the suite was given, and the
    folder for what a test saves (beside the site); ends the test (missing_tool)
    when one of them, or a Python module the suite needs, is missing."""
    site = os.environ.get("LABWORKS_SITE", "")
    tool = os.environ.get("LABWORKS_SCREENSHOTS", "")
    if not site or not os.path.isfile(os.path.join(site, "index.html")):
        missing("the site (LABWORKS_SITE: %r)" % site)
    if not tool or not os.access(tool, os.X_OK):
        missing("the desktop build's screenshot tool (LABWORKS_SCREENSHOTS: %r)" % tool)
    try:
        import PIL  # noqa: F401
        import websocket  # noqa: F401
    except ImportError as error:
        missing("a Python module (%s): python3-pil, python3-websocket" % error)
    return site, tool


def fresh_folder(site, name):
    """An empty folder \a name beside the site (build-web/NAME)."""
    out = os.path.join(os.path.dirname(os.path.abspath(site)), name)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    return out


class Difference:
    """How two pictures of one size differ."""

    def __init__(self, desktop, web):
        from PIL import ImageChops
        self.size = desktop.size
        if desktop.size != web.size:
            self.pixels, self.delta, self.box, self.mask = desktop.size[0] * desktop.size[1], 255, None, None
            return
        diff = ImageChops.difference(desktop.convert("RGB"), web.convert("RGB"))
        self.delta = max(high for _, high in diff.getextrema())
        self.mask = diff.convert("L").point(lambda v: 255 if v else 0)
        self.pixels = self.mask.histogram()[255]
        self.box = self.mask.getbbox()

    def __str__(self):
        if self.mask is None:
            return "sizes differ"
        if not self.pixels:
            return "identical"
        return "%d pixels differ (%.3f%%), by up to %d, within %s" % (
            self.pixels, 100.0 * self.pixels / (self.size[0] * self.size[1]), self.delta, self.box)

    def within_tolerance(self):
        """Within what Qt's two builds round differently (above)."""
        return (self.mask is not None and self.delta <= MAX_DELTA
                and self.pixels <= MAX_SHARE * self.size[0] * self.size[1])

    def save(self, desktop, path):
        """The desktop's picture dimmed, each differing pixel red."""
        from PIL import Image
        dim = desktop.convert("L").point(lambda v: 40 + v // 4).convert("RGB")
        red = Image.new("RGB", desktop.size, (255, 0, 0))
        Image.composite(red, dim, self.mask).save(path)
