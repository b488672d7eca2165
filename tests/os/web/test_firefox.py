"""Labworks in a second engine: Debian's Firefox ESR, headless, driven through
WebDriver BiDi (bidi.py) with a fresh profile that reaches nothing but this
machine's 127.0.0.1.

- The program loads: the page's status goes and the main menu is shown. The
  time from navigating to the menu is printed (not judged: it depends on the
  machine).
- The main menu's canvas is what the desktop draws (desktop_pictures.py: the
  same tolerance as in Chromium).
- One lab by real pointer and key input: the menu's "Рішення задач
  комбінаторного аналізу", 7 and 3 typed into the window's two boxes,
  "Рішення", and the answer read through Qt's accessibility mirror (its hidden
  "Enable Screen Reader" button pressed first): "35  способів"; then "Назад"
  brings the menu back.
- Screenshots of what Firefox showed go to build-web/firefox/.
"""

import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop_pictures import fresh_folder, suite_inputs  # noqa: E402
from missing_tool import missing  # noqa: E402

# The shown window's accessibility mirror: each element Qt made for a control,
# with its tag, its text or value and its place in the window.
MIRROR = r"""(function(){
  const root = document.querySelector('#qt-shadow-container').shadowRoot;
  const shown = [...root.querySelectorAll('.qt-window')].filter(w => getComputedStyle(w).display !== 'none');
  if (shown.length !== 1) return null;
  return [...shown[0].querySelectorAll('.qt-window-a11y-container [id]')].map(e => ({
    id: e.id, tag: e.tagName.toLowerCase(), text: e.textContent,
    hidden: e.getAttribute('aria-hidden') === 'true',
    left: parseFloat(e.style.left), top: parseFloat(e.style.top),
    width: parseFloat(e.style.width), height: parseFloat(e.style.height)}));
})()"""

ENABLE_SCREEN_READER = r"""(function(){
  const root = document.querySelector('#qt-shadow-container').shadowRoot;
  const button = [...root.querySelectorAll('.qt-window-a11y-container button')]
    .find(b => b.textContent === 'Enable Screen Reader');
  if (!button) return false;
  button.click();
  return true;
})()"""


def shown_window(firefox, context, width, height, timeout=30):
    import qt_page
    expression = ("(function(){ const w = %s; return w.length === 1 && w[0].width === %d && w[0].height === %d"
                  " ? w[0] : null; })()" % (qt_page.SHOWN, width, height))
    return firefox.wait_for(context, expression, timeout=timeout, what="one window of %dx%d shown" % (width, height))


def control(mirror, what, **wanted):
    """The one mirrored control of the shown window that has every wanted field."""
    found = [e for e in mirror if not e["hidden"] and all(e.get(k) == v for k, v in wanted.items())]
    if not found:
        raise AssertionError("no %s in the mirror: %s" % (what, [(e["tag"], e["text"][:30]) for e in mirror]))
    return found


def centre(window, element):
    return window["x"] + element["left"] + element["width"] / 2, window["y"] + element["top"] + element["height"] / 2


def screenshot(firefox, context, path, box=None):
    """What Firefox shows once Qt has painted what it was last told (Qt paints
    on the page's animation frames: the mirror is told first)."""
    import qt_page
    firefox.evaluate(context, qt_page.PAINTED)
    params = {"context": context, "origin": "viewport"}
    if box:
        params["clip"] = {"type": "box", "x": box["x"], "y": box["y"], "width": box["width"], "height": box["height"]}
    data = firefox.send("browsingContext.captureScreenshot", **params)["data"]
    with open(path, "wb") as f:
        f.write(base64.b64decode(data))


def main():
    site, tool = suite_inputs()
    import bidi
    import qt_page
    from desktop_pictures import Difference, desktop_windows
    from PIL import Image
    if not bidi.find_firefox():
        missing("Firefox (Debian's firefox-esr package)")

    out = fresh_folder(site, "firefox")
    windows = desktop_windows(tool, site, 1, os.path.join(out, "desktop"))
    menu_size = windows[0]["size"]
    sums = next(w for w in windows if w["name"] == "6-combinatorics")
    failures = []

    with qt_page.Site(site) as served, bidi.Firefox() as firefox:
        print("browser: %s" % firefox.version)
        context = firefox.context()
        started = time.monotonic()
        firefox.send("browsingContext.navigate", context=context, url=served.url, wait="none")
        firefox.wait_for(context, qt_page.LOADED, timeout=120, what="the program on the page")
        menu = shown_window(firefox, context, *menu_size)
        loaded = time.monotonic() - started
        print("load to menu: %.2f s (navigation started to the main menu shown)" % loaded)
        screenshot(firefox, context, os.path.join(out, "1-main-menu.png"), menu)

        # The menu as Qt drew it, against the desktop's.
        canvas = None
        for _ in range(10):
            canvas = qt_page.image_from_data_url(firefox.evaluate(context, qt_page.CANVAS_PNG))
            difference = Difference(Image.open(windows[0]["file"]).convert("RGBA"), canvas)
            if difference.within_tolerance():
                break
            time.sleep(0.15)
        canvas.save(os.path.join(out, "1-main-menu-canvas.png"))
        print("main menu against the desktop: %s" % difference)
        if not difference.within_tolerance():
            failures.append("the main menu in Firefox: %s" % difference)

        if not firefox.evaluate(context, ENABLE_SCREEN_READER):
            failures.append("no \"Enable Screen Reader\" button in Qt's accessibility mirror")
        mirror = firefox.wait_for(context, MIRROR, what="the menu's mirror")
        opener = control(mirror, "menu button", tag="button", text="Рішення задач комбінаторного аналізу")[0]
        firefox.click(context, *centre(menu, opener))
        window = shown_window(firefox, context, *sums["size"])
        mirror = firefox.evaluate(context, MIRROR)
        boxes = sorted(control(mirror, "number box", tag="input", id="QApplication.TForm7.QWidget.TEdit"),
                       key=lambda e: e["top"])
        for box, text in zip(boxes, ("7", "3")):
            firefox.click(context, *centre(window, box))
            firefox.type_text(context, text)
        solve = control(mirror, "\"Рішення\"", tag="button", text="Рішення")[0]
        firefox.click(context, *centre(window, solve))
        # Qt 6.8 puts a text box's text into its mirror element's content, not its value.
        expression = ("(function(){ const m = %s; const a = m && m.find(e => e.id === 'QApplication.TForm7.QWidget.TMemo');"
                      " return a && a.text ? [m.filter(e => e.id === 'QApplication.TForm7.QWidget.TEdit')"
                      ".map(e => e.text), a.text] : null; })()" % MIRROR)
        typed, answer = firefox.wait_for(context, expression, timeout=20, what="an answer in the mirror")
        print("typed %s, the answer box says %r" % (typed, answer))
        screenshot(firefox, context, os.path.join(out, "6-combinatorics-7-3.png"), window)
        if typed != ["7", "3"]:
            failures.append("the boxes hold %r, not 7 and 3" % typed)
        if answer.strip().splitlines()[-1:] != ["35  способів"]:
            failures.append("C(7,3): the answer box says %r, not \"35  способів\"" % answer)

        back = control(firefox.evaluate(context, MIRROR), "\"Назад\"", tag="button", text="Назад")[0]
        firefox.click(context, *centre(window, back))
        menu = shown_window(firefox, context, *menu_size)
        print("back in the main menu: %s" % menu["title"])
        screenshot(firefox, context, os.path.join(out, "1-main-menu-again.png"), menu)

    print("screenshots: %s" % out)
    if failures:
        print("\nFAIL:\n  " + "\n  ".join(failures))
        return 1
    print("PASS: Firefox runs the program: loads in %.2f s, the menu as on the desktop, C(7,3) = 35" % loaded)
    return 0


if __name__ == "__main__":
    sys.exit(main())
