"""The web draws every window as the desktop does, pixel for pixel.

Each window as a pupil first meets it (the main menu at start; each lab and the
About window opened from the menu, nothing done in it) is caught in Debian's
headless Chromium at device pixel ratios 1 and 2, and compared with the same
window rendered offscreen on this machine by the desktop build's screenshot tool
(`screenshots --opened`, at QT_SCALE_FACTOR 2 for the second). The web's picture
is the window's canvas read back from the page (canvas.toDataURL: the canvas's
own device pixels, which is what Qt drew); that the page shows that canvas
unchanged is checked once per ratio against a screenshot of the browser's own
compositor clipped to the canvas. Once more at ratio 1 with the browser asking
for a dark colour scheme: the program looks the same either way.

What may differ, and why: desktop_pictures.py (Qt's SIMD and plain C raster
paths round some blends and the smooth scaling of pictures the other way).

Diff images (differing pixels in red over the desktop's picture dimmed), both
pictures and a summary go to build-web/pixels/ (beside the site).
"""

import json
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_pictures import (MAX_DELTA, MAX_SHARE, Difference, desktop_windows,  # noqa: E402
                              fresh_folder, suite_inputs)
from missing_tool import missing  # noqa: E402


def click(page, x, y):
    for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
        page.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if kind != "mouseMoved" else "none",
                  buttons=1 if kind == "mousePressed" else 0, clickCount=1)


def shown_window(page, width, height, scale, timeout=30):
    """Waits until the one window shown is \a width x \a height; its canvas's place."""
    import qt_page
    expression = ("(function(){ const w = %s; return w.length === 1 && w[0].width === %d && w[0].height === %d"
                  " && w[0].pixelWidth === %d && w[0].pixelHeight === %d ? w[0] : null; })()"
                  % (qt_page.SHOWN, width, height, round(width * scale), round(height * scale)))
    return page.wait_for(expression, timeout=timeout,
                         what="one window of %dx%d shown (shown: %s)" % (width, height, page.evaluate(qt_page.SHOWN)))


def catch(page, desktop, tries=10, interval=0.15):
    """The window's canvas as closest to the desktop's picture within a few
    frames: the window may still be painting, and the quiz's reminder blinks
    every half second (the desktop caught it shown)."""
    import qt_page
    best = None
    for _ in range(tries):
        web = qt_page.image_from_data_url(page.evaluate(qt_page.CANVAS_PNG))
        difference = Difference(desktop, web)
        if best is None or difference.pixels < best[1].pixels:
            best = (web, difference)
        if difference.pixels == 0:
            break
        page.browser.pump(interval)
    return best


def compositor_matches(page, where, canvas, scale):
    """Whether the page shows the canvas as it is: the browser's screenshot of
    the canvas's place against the canvas's own pixels."""
    import base64
    import io
    from PIL import Image
    shot = page.send("Page.captureScreenshot", format="png", fromSurface=True, captureBeyondViewport=False,
                     clip={"x": where["x"], "y": where["y"], "width": where["width"], "height": where["height"],
                           "scale": 1})
    seen = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGBA")
    return Difference(canvas, seen)


def run_pass(browser, site_url, scale, windows, out, label, dark=False):
    """Every window at one ratio; the lines of the summary and the failures."""
    import qt_page
    from PIL import Image
    lines, failures = [], []
    page = browser.page(None, scale=scale)
    if dark:
        page.send("Emulation.setEmulatedMedia", features=[{"name": "prefers-color-scheme", "value": "dark"}])
        if not page.evaluate("matchMedia('(prefers-color-scheme: dark)').matches"):
            failures.append("%s: the browser did not take the dark colour scheme" % label)
    started = time.monotonic()
    page.send("Page.navigate", url=site_url)
    page.wait_for(qt_page.LOADED, timeout=120, what="the program on the page")
    menu_size = windows[0]["size"]
    menu = shown_window(page, menu_size[0], menu_size[1], scale)
    lines.append("%s: the main menu shown %.2f s after navigating" % (label, time.monotonic() - started))
    for window in windows:
        name = window["name"]
        if window["open"]:
            click(page, menu["x"] + window["open"][0], menu["y"] + window["open"][1])
        where = shown_window(page, window["size"][0], window["size"][1], scale)
        # The pointer off every window: nothing is hovered, as on the desktop.
        page.send("Input.dispatchMouseEvent", type="mouseMoved", x=2, y=2)
        desktop = Image.open(window["file"]).convert("RGBA")
        web, difference = catch(page, desktop)
        stem = os.path.join(out, "%s-%s" % (name, label))
        web.save(stem + "-web.png")
        shutil.copy(window["file"], stem + "-desktop.png")
        if difference.pixels:
            difference.save(desktop, stem + "-diff.png")
        verdict = "ok" if difference.within_tolerance() else "FAIL"
        lines.append("%s %-16s %-4s %s" % (label, name, verdict, difference))
        if verdict != "ok":
            failures.append("%s %s: %s (allowed: %g%% of the pixels, by %d)" % (
                label, name, difference, 100 * MAX_SHARE, MAX_DELTA))
        if name == windows[0]["name"]:
            seen = compositor_matches(page, where, web, scale)
            lines.append("%s %-16s the page shows its canvas: %s" % (label, name, seen))
            if seen.pixels:
                failures.append("%s: the page does not show the canvas as drawn: %s" % (label, seen))
        if window["back"]:
            click(page, where["x"] + window["back"][0], where["y"] + window["back"][1])
            shown_window(page, menu_size[0], menu_size[1], scale)
    errors = page.events_named("Runtime.exceptionThrown")
    if errors:
        failures.append("%s: exceptions on the page: %s" % (label, json.dumps(errors)[:1000]))
    page.send("Page.close")
    return lines, failures


def main():
    site, tool = suite_inputs()
    import cdp
    import qt_page
    if not cdp.find_chromium():
        missing("Chromium (Debian's chromium package)")

    out = fresh_folder(site, "pixels")
    lines, failures = [], []
    with qt_page.Site(site) as served, cdp.Browser() as browser:
        version = browser.send("Browser.getVersion")
        lines.append("browser: %s" % version.get("product"))
        for scale in (1, 2):
            desktop = os.path.join(out, "desktop-%dx" % scale)
            windows = desktop_windows(tool, site, scale, desktop)
            passes = [(scale, "%dx" % scale, False)] + ([(scale, "%dx-dark" % scale, True)] if scale == 1 else [])
            for ratio, label, dark in passes:
                more, failed = run_pass(browser, served.url, ratio, windows, out, label, dark)
                lines += more
                failures += failed
    summary = "\n".join(lines)
    print(summary)
    with open(os.path.join(out, "summary.txt"), "w") as f:
        f.write(summary + "\n")
    print("pictures and diffs: %s" % out)
    if failures:
        print("\nFAIL:\n  " + "\n  ".join(failures))
        return 1
    print("PASS: every window as on the desktop, within %g%% of its pixels off by %d at most"
          % (100 * MAX_SHARE, MAX_DELTA))
    return 0


if __name__ == "__main__":
    sys.exit(main())
