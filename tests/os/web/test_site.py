#!/usr/bin/env python3
"""The site in Debian's headless Chromium, driven as a pupil drives it: by mouse,
touch and keyboard through the DevTools protocol (cdp.py), at the controls'
design places in each window's client area, with what the program shows read
back from the elements Qt mirrors its controls into once its screen-reader
button is pressed (and from Chromium's accessibility tree).

    LABWORKS_SITE=build-web/site LABWORKS_SOURCE=. python3 tests/os/web/test_site.py

Each case prints PASS or FAIL with what it saw; the exit code is 1 if any failed.
What Chromium's accessibility tree exposes of each window goes to
web-accessibility.txt beside the site folder, and is printed.
"""

import functools
import json
import os
import re
import shutil
import sys
import tempfile
import time
import traceback
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", ".."))
from missing_tool import missing  # noqa: E402

try:
    import websocket  # noqa: F401
except ImportError:
    missing("python3-websocket (the DevTools protocol client)")
import cdp  # noqa: E402
from qt_page import Site  # noqa: E402

if not cdp.find_chromium():
    missing("chromium (Debian's chromium package)")

SITE = os.environ.get("LABWORKS_SITE", "")
if not os.path.isfile(os.path.join(SITE, "index.html")):
    print("FAIL: no site in LABWORKS_SITE=%r (tools/web/build.sh makes it)" % SITE)
    sys.exit(1)

QUIZ_FILES = ("0.bmp", "11.bmp", "ding.wav", "tada.wav", "chord.wav")

# --- the windows as designed: titles, the client area's inner border, controls

MENU = "Лабораторні роботи Мельничука Остапа Ярославовича"
SETS = "Застосування операцій на множинах"
CIRCUIT = ("Синтез і моделювання комбінаційних пристроїв, заданих в табличній формі, "
           "за допомогою системи OrCAD 9.2")
ABOUT = "Про автора"
QUIZ = "Математична логіка"
ROUTE = "Пошук шляху на заданому маршруті"
COMBINATORICS = "Рішення задач комбінаторного аналізу"

# The width of the band between a window's edge and its client area.
BORDER = {MENU: 1, SETS: 2}

# (left, top, width, height) in the client area.
MENU_BUTTONS = {
    SETS: (440, 8, 401, 33), CIRCUIT: (440, 40, 401, 41), ABOUT: (16, 392, 145, 41),
    QUIZ: (168, 192, 433, 33), ROUTE: (168, 224, 433, 41), COMBINATORICS: (168, 264, 433, 41),
}
# Each window's way back to the menu.
BACK = {
    SETS: ("Назад", (24, 408, 145, 41)), CIRCUIT: ("Назад", (8, 8, 153, 41)),
    ABOUT: ("Назад", (24, 384, 153, 41)), QUIZ: ("Вихід", (672, 488, 169, 49)),
    ROUTE: ("Вихід", (704, 456, 73, 25)), COMBINATORICS: ("Назад", (376, 464, 75, 25)),
}
SETS_BUTTONS = {
    "Завдання": (144, 40, 145, 25), "Результат": (144, 176, 145, 25),
    "Гурток з інформатики (1 множина)": (408, 40, 217, 25),
    "Гурток з математики (2 множина)": (640, 40, 217, 25),
    "Гурток з біології(3 множина)": (408, 176, 217, 25),
    "Гурток з хімії (4 множина)": (640, 176, 217, 25),
}
CIRCUIT_BUTTONS = {"Таблиця істинності": (200, 8, 209, 41), "Логічна схема": (440, 8, 169, 41),
                   "Результат моделювання": (656, 8, 265, 41)}
ROUTE_START, ROUTE_END, ROUTE_SEARCH = (272, 336, 25, 31), (272, 376, 25, 31), (120, 424, 121, 33)
COMB_N, COMB_K, COMB_SOLVE = (376, 40, 17, 25), (464, 72, 17, 25), (216, 344, 73, 25)
QUIZ_READY, QUIZ_START = (40, 488, 161, 49), (240, 488, 161, 49)
QUIZ_CARDS = [(88, 192, 89, 73), (256, 192, 89, 73), (528, 192, 97, 73), (688, 192, 97, 73)]
QUIZ_FRAMES = [(64, 40, 313, 129), (496, 40, 321, 129)]

# --- in the page: a Web Audio spy, the page's policy violations, helpers that
# read Qt's windows and the elements it mirrors the controls into.
INIT_SCRIPT = r"""
(() => {
  const lw = window.__lw = { sounds: [], violations: [], pointerUps: [] };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    lw.sounds.push({ at: performance.now(), duration: this.buffer ? this.buffer.duration : null });
    return start.apply(this, args);
  };
  document.addEventListener('securitypolicyviolation',
    e => lw.violations.push(e.violatedDirective + ' ' + e.blockedURI), true);
  document.addEventListener('pointerup', () => lw.pointerUps.push(performance.now()), true);
  lw.root = () => document.querySelector('#qt-shadow-container')?.shadowRoot ?? null;
  lw.windows = () => {
    const root = lw.root();
    if (!root) return [];
    return [...root.querySelectorAll('.qt-window')].filter(w => w.style.display !== 'none').map(w => {
      const c = w.querySelector('canvas.qt-window-content').getBoundingClientRect();
      const name = w.querySelector('.title-bar .window-name') ?? w.querySelector('.title-bar');
      return { id: w.id, title: name ? name.textContent : '', x: c.x, y: c.y, w: c.width, h: c.height };
    });
  };
  lw.enableButtons = () => {
    const root = lw.root();
    return root ? [...root.querySelectorAll('.qt-window-a11y-container button.hidden-visually-read-by-screen-reader')] : [];
  };
  lw.mirrored = (id) => {
    const w = lw.root()?.getElementById(id);
    if (!w) return [];
    return [...w.querySelectorAll('.qt-window-a11y-container > *')].map(e => {
      const r = e.getBoundingClientRect();
      return { tag: e.tagName.toLowerCase(), id: e.id, type: e.getAttribute('type'), name: e.getAttribute('name'),
               text: e.textContent, hidden: e.ariaHidden === 'true' || e.ariaHidden === true,
               checked: e.type === 'checkbox' ? e.checked : null, description: e.getAttribute('aria-description'),
               x: r.x, y: r.y, w: r.width, h: r.height };
    });
  };
})();
"""


def site_without(name, into):
    """A copy of the site without the file \a name."""
    copy = os.path.join(into, "site-without-" + name)
    shutil.copytree(SITE, copy)
    os.remove(os.path.join(copy, name))
    return copy


def wave_seconds(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate()


SOUND_SECONDS = {name: wave_seconds(os.path.join(SITE, name)) for name in QUIZ_FILES if name.endswith(".wav")}


def sound_name(duration):
    """Which of the site's sounds a decoded buffer of \a duration seconds is."""
    for name, seconds in SOUND_SECONDS.items():
        if duration is not None and abs(duration - seconds) < 0.003:
            return name
    return "? (%.3f s)" % (duration or -1)


# --- driving the program

KEYS = {"Tab": ("Tab", "Tab", 9, ""), "Space": (" ", "Space", 32, " "), "Enter": ("Enter", "Enter", 13, "\r"),
        "F1": ("F1", "F1", 112, ""), "Escape": ("Escape", "Escape", 27, "")}
KEYS.update({str(d): (str(d), "Digit%d" % d, 48 + d, str(d)) for d in range(10)})


class Program:
    """Labworks on one page."""

    def __init__(self, browser, url):
        self.browser = browser
        self.page = browser.page(init_script=INIT_SCRIPT)
        self.page.send("Emulation.setFocusEmulationEnabled", enabled=True)
        self.page.send("Page.navigate", url=url)

    def js(self, expression, **kw):
        return self.page.evaluate(expression, **kw)

    def windows(self):
        return self.js("__lw.windows()") or []

    def titles(self):
        return [w["title"] for w in self.windows()]

    def wait_windows(self, titles, timeout=30, what=None):
        """Waits until exactly \a titles are the visible windows; returns them by title."""
        deadline = time.monotonic() + timeout
        while True:
            shown = self.windows()
            if sorted(w["title"] for w in shown) == sorted(titles):
                return {w["title"]: w for w in shown}
            if time.monotonic() > deadline:
                raise AssertionError("%s: windows shown %r, expected %r"
                                     % (what or "windows", [w["title"] for w in shown], titles))
            self.browser.pump(0.05)

    def window(self, title):
        for w in self.windows():
            if w["title"] == title:
                return w
        raise AssertionError("no window %r among %r" % (title, self.titles()))

    def at(self, title, rect, dx=None, dy=None):
        """The page point of a control's middle (or of \a dx, \a dy within it)."""
        w = self.window(title)
        left, top, width, height = rect
        border = BORDER.get(title, 0)
        return (w["x"] + border + left + (width / 2 if dx is None else dx),
                w["y"] + border + top + (height / 2 if dy is None else dy))

    def mouse(self, kind, x, y, buttons=0, button="none"):
        self.page.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                       clickCount=1 if kind != "mouseMoved" else 0)

    def click_at(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, 1, "left")
        self.mouse("mouseReleased", x, y, 0, "left")
        self.browser.pump(0.05)

    def click(self, title, rect):
        self.click_at(*self.at(title, rect))

    def drag(self, start, end, steps=8):
        (x0, y0), (x1, y1) = start, end
        self.mouse("mouseMoved", x0, y0)
        self.mouse("mousePressed", x0, y0, 1, "left")
        for i in range(1, steps + 1):
            self.mouse("mouseMoved", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, 1, "left")
            self.browser.pump(0.02)
        self.mouse("mouseReleased", x1, y1, 0, "left")
        self.browser.pump(0.05)

    def touch_drag(self, start, end, steps=8):
        (x0, y0), (x1, y1) = start, end
        self.page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x0, "y": y0, "id": 1}])
        for i in range(1, steps + 1):
            self.page.send("Input.dispatchTouchEvent", type="touchMove",
                           touchPoints=[{"x": x0 + (x1 - x0) * i / steps, "y": y0 + (y1 - y0) * i / steps, "id": 1}])
            self.browser.pump(0.02)
        self.page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.browser.pump(0.05)

    def key(self, name):
        key, code, vk, text = KEYS[name]
        down = dict(type="keyDown", key=key, code=code, windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)
        if text:
            down["text"] = text
        self.page.send("Input.dispatchKeyEvent", **down)
        self.page.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                       windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)
        self.browser.pump(0.03)

    def type_text(self, text):
        self.page.send("Input.insertText", text=text)
        self.browser.pump(0.05)

    def enable_screen_reader(self):
        """Presses Qt's screen-reader buttons; returns how many there were."""
        return self.js("(() => { const b = __lw.enableButtons(); b.forEach(x => x.click()); return b.length; })()")

    def mirrored(self, title):
        return self.js("__lw.mirrored(%s)" % json.dumps(self.window(title)["id"]))

    def mirrored_by_id_part(self, title, part):
        return [e for e in self.mirrored(title) if e["id"].endswith(part)]

    def wait(self, check, timeout=20, what="state"):
        deadline = time.monotonic() + timeout
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("never within %d s: %s" % (timeout, what))
            self.browser.pump(0.05)


# --- the cases

RESULTS = []
AX_REPORT = {}


def case(name):
    def wrap(fn):
        @functools.wraps(fn)
        def run(*args):
            started = time.monotonic()
            try:
                detail = fn(*args)
                RESULTS.append((name, True, detail or ""))
                print("PASS: %s (%.1f s)%s" % (name, time.monotonic() - started, ": " + detail if detail else ""))
            except Exception as e:  # noqa: BLE001 (each case reports its own failure)
                RESULTS.append((name, False, str(e)))
                print("FAIL: %s (%.1f s): %s" % (name, time.monotonic() - started, e))
                if not isinstance(e, AssertionError):
                    traceback.print_exc()
        return run
    return wrap


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def controls(p, title, tag=None):
    """The mirrored controls of a window: {name or text: element}."""
    found = {}
    for e in p.mirrored(title):
        if tag and e["tag"] != tag:
            continue
        found.setdefault((e["name"] or e["text"]).strip(), e)
    return found


def middle(e):
    return e["x"] + e["w"] / 2, e["y"] + e["h"] / 2


MENU_CAPTIONS = ["Застосування операцій на множинах", "Вихід", "Про автора", "Синтез і моделювання в OrCAD 9.2",
                 "Математична логіка", "Пошук шляху на заданому маршруті", "Рішення задач комбінаторного аналізу"]


@case("the screen-reader button: there, and the menu's buttons mirrored once it is pressed")
def case_screen_reader(p):
    p.wait_windows([MENU], 90, "the menu at start")
    check(p.js("__lw.enableButtons().length") >= 1, "no enable button in the menu's window")
    p.enable_screen_reader()
    buttons = p.wait(lambda: [e["text"] for e in p.mirrored(MENU) if e["tag"] == "button"] or None,
                     what="the menu's buttons mirrored")
    check(buttons == MENU_CAPTIONS, "menu buttons %r, expected %r" % (buttons, MENU_CAPTIONS))
    check(p.js("__lw.enableButtons().length") == 0, "an enable button is left after enabling")
    return "%d buttons" % len(buttons)


@case("navigation: each lab window and About opens from its menu button, and its way back returns")
def case_navigation(p):
    menu = p.wait_windows([MENU])[MENU]
    trips = []
    for title, rect in MENU_BUTTONS.items():
        p.click(MENU, rect)
        p.wait_windows([title], what="after the menu's button for %r" % title)
        caption, back = BACK[title]
        mirrored = controls(p, title, "button")
        check(caption in mirrored, "%r: no button %r among %r" % (title, caption, sorted(mirrored)))
        p.click(title, back)
        again = p.wait_windows([MENU], what="after %r in %r" % (caption, title))[MENU]
        check((again["x"], again["y"]) == (menu["x"], menu["y"]),
              "the menu came back at %r, not where it was %r" % ((again["x"], again["y"]), (menu["x"], menu["y"])))
        trips.append("%s -> %s" % (title[:20], caption))
    return "; ".join(trips)


def to_menu(p):
    """Back to the menu from whatever an earlier case left open."""
    for w in p.windows():
        if w["title"] in BACK:
            p.click(w["title"], BACK[w["title"]][1])
    p.wait_windows([MENU], what="back at the menu")


def open_from_menu(p, title):
    to_menu(p)
    p.click(MENU, MENU_BUTTONS[title])
    p.wait_windows([title], what="%r opened from the menu" % title)


def back_to_menu(p, title):
    p.click(title, BACK[title][1])
    p.wait_windows([MENU], what="back from %r" % title)


def lines_of(text):
    return [line.strip() for line in re.split(r"[\r\n]+", text or "") if line.strip()]


def fill_and_press(p, title, typed, button):
    """Opens \a title, types each (box, text) of \a typed into its box, presses \a button."""
    open_from_menu(p, title)
    for rect, text in typed:
        p.click(title, rect)
        for ch in text:
            p.key(ch)
    p.click(title, button)


@case("route search: the paths from 1 to 5 on the default route")
def case_route(p):
    fill_and_press(p, ROUTE, [(ROUTE_START, "1"), (ROUTE_END, "5")], ROUTE_SEARCH)
    expected = ["Шлях: 1 2 5", "Шлях: 1 3 4 5", "Шлях: 1 4 5"]
    edits = [e["text"] for e in p.mirrored(ROUTE) if e["tag"] == "input"]

    def result():
        texts = [lines_of(e["text"]) for e in p.mirrored(ROUTE) if e["tag"] == "textarea" and not e["hidden"]]
        return next((t for t in texts if t and t[0].startswith("Шлях")), None)
    try:
        shown = p.wait(result, 10, "a result label with paths")
    finally:
        ax_snapshot(p, ROUTE)
    check(shown == expected, "the result label reads %r, expected %r (edits %r)" % (shown, expected, edits))
    back_to_menu(p, ROUTE)
    return " / ".join(shown)


@case("combinatorics: C(7,3) is 35")
def case_combinatorics(p):
    fill_and_press(p, COMBINATORICS, [(COMB_N, "7"), (COMB_K, "3")], COMB_SOLVE)

    def answer():
        box = controls(p, COMBINATORICS, "input").get("Відповідь")
        # Until its text is mirrored, the box's element holds its name.
        return box and box["text"].strip() != "Відповідь" and lines_of(box["text"])
    try:
        shown = p.wait(answer, 10, "the answer box's text")
    finally:
        ax_snapshot(p, COMBINATORICS)
    check(shown == ["35  способів"], "the answer box reads %r" % shown)
    # And so a screen reader finds it: a box named by its label, the line its value.
    told = [line for line in AX_REPORT.get(COMBINATORICS, []) if line.startswith("  textbox 'Відповідь'")]
    check(told and "'35  способів'" in told[0], "the accessibility tree holds the answer box as %r" % told)
    back_to_menu(p, COMBINATORICS)
    return shown[0]


SETS_EXPECTED = {
    "Завдання": ["У класі є 7 учнів, які входять до чотирьох гуртків їхньої школи.",
                 "Побудувати чотири множини(мова англійська), які складаються з різних комбінацій елементів цього списку.",
                 "Вивести на екран назви обєктів, які входять тільки до другої і четвертої множин."],
    "Результат": ["Олійник Богдан", "Савчук Ірина", "Лисенко Марта"],
    "Гурток з інформатики (1 множина)": ["Тарас Гнатюк", "Ковтун Ярема", "Бойко Назар", "Гордієнко Юрій"],
    "Гурток з математики (2 множина)": ["Олійник Богдан", "Савчук Ірина", "Лисенко Марта"],
    "Гурток з біології(3 множина)": ["Тарас Гнатюк", "Ковтун Ярема", "Бойко Назар", "Гордієнко Юрій"],
    "Гурток з хімії (4 множина)": ["Олійник Богдан", "Лисенко Марта"],
}


@case("sets: each button lists its set into its box")
def case_sets(p):
    open_from_menu(p, SETS)
    for caption, rect in SETS_BUTTONS.items():
        p.click(SETS, rect)
    seen, wrong = {}, []
    try:
        def boxes():
            found = {e["name"]: e for e in p.mirrored(SETS) if e["tag"] == "input"}
            filled = [c for c in SETS_BUTTONS if c in found and found[c]["text"] != c]
            return found if len(filled) == len(SETS_BUTTONS) else None
        found = p.wait(boxes, 10, "text in the six boxes")
    except AssertionError as e:
        found = {x["name"]: x for x in p.mirrored(SETS) if x["tag"] == "input"}
        wrong.append(str(e))
    finally:
        ax_snapshot(p, SETS)
    for caption, lines in SETS_EXPECTED.items():
        seen[caption] = lines_of(found.get(caption, {}).get("text"))
        if seen[caption] != lines:
            wrong.append("%r's box reads %r, expected %r" % (caption, seen[caption], lines))
    check(not wrong, "; ".join(wrong) + " (mirrored inputs: %r)" % {k: v.get("text") for k, v in found.items()})
    back_to_menu(p, SETS)
    return "six boxes as listed"



@case("circuit viewer: one picture at a time, and the diagram's inputs x, y, z marked in the truth table")
def case_circuit(p):
    open_from_menu(p, CIRCUIT)

    def pictures():
        return {e["text"]: e for e in p.mirrored(CIRCUIT) if e["tag"] == "div" and e["id"].endswith("TImage")}
    shown = sorted(name for name, e in pictures().items() if not e["hidden"])
    check(shown == [], "pictures shown on the first visit: %r" % shown)
    for caption, rect in CIRCUIT_BUTTONS.items():
        p.click(CIRCUIT, rect)
        p.wait(lambda: sorted(n for n, e in pictures().items() if not e["hidden"]) == [caption], 10,
               "only %r shown after its button (shown: %r)"
               % (caption, sorted(n for n, e in pictures().items() if not e["hidden"])))
    # The inputs at the diagram's sources, clicked where they lie; the truth
    # table then marks their row, which its description says.
    steps = [("xyz", "x = 1, y = 1, z = 1: F1 = 1, F2 = 0, F3 = 1"),
             ("y", "x = 1, y = 0, z = 1: F1 = 0, F2 = 1, F3 = 0")]
    for toggled, row in steps:
        p.click(CIRCUIT, CIRCUIT_BUTTONS["Логічна схема"])
        p.wait(lambda: not pictures()["Логічна схема"]["hidden"], 10, "the diagram shown")
        switches = {e["text"]: e for e in p.mirrored(CIRCUIT) if e["type"] == "checkbox"}
        for net in toggled:
            name = "Вхід " + net
            check(name in switches, "no input %r among %r" % (name, sorted(switches)))
            p.click_at(*middle(switches[name]))
        p.click(CIRCUIT, CIRCUIT_BUTTONS["Таблиця істинності"])
        marked = "позначено рядок " + row
        p.wait(lambda: marked in (pictures()["Таблиця істинності"]["description"] or ""), 10,
               "the truth table's description names %r (it reads %r)"
               % (marked, pictures()["Таблиця істинності"]["description"]))
    ax_snapshot(p, CIRCUIT)
    back_to_menu(p, CIRCUIT)
    return "3 pictures one at a time; inputs %s" % " then ".join(r for _, r in steps)


# --- the quiz

def caption_value(caption):
    """What a round's caption works out to: "x=1 y=0 (x->y)" is 0."""
    m = re.fullmatch(r"x=([01]) y=([01]) \(x(->|\|)y\)", caption.strip())
    check(m, "a caption not of the quiz's form: %r" % caption)
    x, y = int(m.group(1)), int(m.group(2))
    return int((not x) or y) if m.group(3) == "->" else int(not (x and y))


def quiz_captions(p):
    texts = [e["text"].strip() for e in p.mirrored(QUIZ)
             if e["tag"] == "textarea" and not e["hidden"] and e["text"].strip().startswith("x=")]
    # Left caption first: the mirrored labels lie where the labels do.
    return texts


def card_ink(p):
    """How dark each card is at its home place: the painted picture, read from the canvas."""
    w = p.window(QUIZ)
    return p.js("""(() => {
        const c = __lw.root().getElementById(%s).querySelector('canvas.qt-window-content');
        const g = c.getContext('2d');
        const s = c.width / c.getBoundingClientRect().width;
        return %s.map(([l, t, w, h]) => {
            const d = g.getImageData(Math.round(l * s), Math.round(t * s), Math.round(w * s), Math.round(h * s)).data;
            let dark = 0;
            for (let i = 0; i < d.length; i += 4) dark += (d[i] + d[i + 1] + d[i + 2]) < 240 ? 1 : 0;
            return dark / (d.length / 4);
        });
    })()""" % (json.dumps(w["id"]), json.dumps(QUIZ_CARDS)))


class CardReader:
    """Which digit each card shows. Qt mirrors a picture's name only when it is
    shown, so after the first round the names are stale: the cards' paint is
    compared with that of the first round, whose digits the names gave."""

    def __init__(self, p):
        cards = [e for e in p.mirrored(QUIZ) if e["tag"] == "div" and e["text"].startswith("Картка")]
        digits = [int(e["text"].split()[-1]) for e in sorted(cards, key=lambda e: e["x"])]
        check(len(digits) == 4, "the four cards' names: %r" % [e["text"] for e in cards])
        self.reference = list(zip(digits, card_ink(p)))

    def digits(self, p):
        ink = card_ink(p)
        found = []
        for i, dark in enumerate(ink):
            # Cards 1 and 2 are of one size, 3 and 4 of another: compare like with like.
            pair = self.reference[(i // 2) * 2:(i // 2) * 2 + 2]
            found.append(min(pair, key=lambda ref: abs(ref[1] - dark))[0])
        return found


def choose_cards(digits, wanted):
    """One card for each frame, showing the digit its caption works out to."""
    first = digits.index(wanted[0])
    second = next(i for i, d in enumerate(digits) if d == wanted[1] and i != first)
    return first, second


def frame_target(frame):
    left, top, _, _ = QUIZ_FRAMES[frame]
    return left + 20, top + 28


def result_box(p, timeout=20):
    """The message box over the quiz: (its window, its text, its buttons)."""
    def box():
        for w in p.windows():
            if w["title"] not in (QUIZ, MENU):
                texts = [e["text"] for e in p.mirrored(w["title"]) if e["tag"] == "textarea" and e["text"].strip()]
                buttons = [e for e in p.mirrored(w["title"]) if e["tag"] == "button"]
                if texts and buttons:
                    return w, texts, buttons
        return None
    return p.wait(box, timeout, "a message box (windows: %r)" % p.titles())


def sounds_since(p, since):
    return [(s["at"], sound_name(s["duration"])) for s in p.js("__lw.sounds") if s["at"] >= since]


def play_rounds(p, place, answer):
    """Four rounds played rightly: \a place(card, frame) puts a card, \a answer() presses "Готово"."""
    reader = None
    log = []
    for round_no in range(1, 5):
        captions = p.wait(lambda: len(quiz_captions(p)) == 2 and quiz_captions(p), 10, "round %d's captions" % round_no)
        p.browser.pump(0.3)  # the cards sent home are painted
        if reader is None:
            reader = CardReader(p)
        digits = reader.digits(p)
        wanted = [caption_value(c) for c in captions]
        cards = choose_cards(digits, wanted)
        log.append("%s|%s: cards %s -> frames" % (captions[0], captions[1], digits))
        for frame, card in sorted(enumerate(cards), key=lambda fc: fc[1]):
            place(round_no, card, frame)
        p.browser.pump(0.5)  # a tick or more: "Готово" is enabled by the countdown's tick
        answer(round_no)
        if round_no < 4:
            p.wait(lambda: quiz_captions(p) and quiz_captions(p) != captions, 10,
                   "round %d after round %d's answer (captions %r)" % (round_no + 1, round_no, quiz_captions(p)))
    return log


@case("quiz by mouse (one card dragged by touch): four rounds right, 100 points, the fanfare and the message")
def case_quiz_mouse(p):
    open_from_menu(p, QUIZ)
    p.page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    started = p.js("performance.now()")
    p.click(QUIZ, QUIZ_START)

    def place(round_no, card, frame):
        left, top, width, height = QUIZ_CARDS[card]
        grab = p.at(QUIZ, QUIZ_CARDS[card])
        tx, ty = frame_target(frame)
        drop = p.at(QUIZ, (tx, ty, width, height))
        if round_no == 1 and frame == 0:
            p.touch_drag(grab, drop)
        else:
            p.drag(grab, drop)

    log = play_rounds(p, place, lambda r: p.click(QUIZ, QUIZ_READY))
    box, texts, buttons = result_box(p)
    ax_snapshot(p, box["title"], "the quiz's result message")
    check(texts == ["Ви набрали 100 балів із 100"], "the message reads %r" % texts)
    heard = [name for _, name in sounds_since(p, started)]
    check(heard == ["tada.wav"], "sounds started during the game: %r" % heard)
    # Its OK clicked where it is painted: in the box's bottom right corner, within
    # the box's margin. (Qt places the mirrored controls of a box shown over a
    # window where the box was before it was moved there, so their places are off.)
    ok = buttons[0]
    margin = 11
    p.click_at(box["x"] + box["w"] - margin - ok["w"] / 2, box["y"] + box["h"] - margin - ok["h"] / 2)
    p.wait_windows([QUIZ], 10, "the message closed by a click on %r" % ok["text"])
    return "%s; message %r (%r), box %r dismissed" % ("; ".join(log), texts[0], heard, box["title"])


def key_times(p, name, times):
    for _ in range(times):
        p.key(name)


@case("keyboard: the menu's first button has the focus at start (Space opens the sets window)")
def case_start_focus(p):
    p.wait_windows([MENU], 90, "the menu at start")
    p.js("document.querySelector('body > input').focus()")  # the page has the keyboard
    p.key("Space")
    p.browser.pump(1)
    shown = p.titles()
    check(shown == [SETS], "Space at start shows %r, not the sets window" % shown)
    back_to_menu(p, SETS)


@case("help: F1 opens the window's own page of the pupil's help beside it, Escape closes it")
def case_help(p):
    seen = []
    for title in (MENU, COMBINATORICS):
        if title == MENU:
            to_menu(p)
        else:
            open_from_menu(p, title)
        p.click(title, (4, 4, 2, 2))  # the window, on no control, becomes active
        p.js("document.querySelector('body > input').focus()")  # and the page has the keyboard
        p.key("F1")
        help_title = "Довідка — " + title
        p.wait_windows([title, help_title], what="F1 in %r" % title)
        p.key("Escape")
        p.wait_windows([title], what="Escape in the help of %r" % title)
        seen.append(help_title)
    to_menu(p)
    return "; ".join(seen)


@case("quiz by keyboard alone: Tab, Space and the keys 1 and 2, 100 points, the message closed by Enter")
def case_quiz_keyboard(p):
    # A fresh page: the menu's focus on its first button, as at every start.
    p.wait_windows([MENU], 90, "the menu at start")
    p.enable_screen_reader()
    key_times(p, "Tab", 4)  # "Математична логіка", fifth in the menu's tab order
    p.key("Space")
    p.wait_windows([QUIZ], 10, "the quiz opened by Space")
    # From the tick length, past the hidden player and the disabled "Готово", via "Вихід" to "Пуск".
    key_times(p, "Tab", 2)
    started = p.js("performance.now()")
    p.key("Space")
    focus = {"at": "start"}  # on "Пуск"; after each answer the first card takes the focus

    def place(round_no, card, frame):
        if focus["at"] == "start":
            key_times(p, "Tab", 2 + card)  # "Стоп", then the cards
        else:
            key_times(p, "Tab", card - focus["at"])
        focus["at"] = card
        p.key(str(frame + 1))

    def answer(round_no):
        # On past the last card to the tick length, then "Готово" (enabled by now).
        key_times(p, "Tab", (3 - focus["at"]) + 2)
        p.key("Space")
        focus["at"] = 0

    log = play_rounds(p, place, answer)
    box, texts, _ = result_box(p)
    check(texts == ["Ви набрали 100 балів із 100"], "the message reads %r" % texts)
    heard = [name for _, name in sounds_since(p, started)]
    check(heard == ["tada.wav"], "sounds started during the game: %r" % heard)
    p.key("Enter")
    p.wait_windows([QUIZ], 10, "the message closed by Enter")
    return "%s; message %r" % ("; ".join(log), texts[0])


@case("time-out at the default tick: the bell about 10 s after \"Пуск\", and the quiz goes on")
def case_timeout(p):
    open_from_menu(p, QUIZ)
    p.click(QUIZ, QUIZ_START)
    pressed = p.js("__lw.pointerUps[__lw.pointerUps.length - 1]")
    first = p.wait(lambda: len(quiz_captions(p)) == 2 and quiz_captions(p), 10, "round 1's captions")
    bells = p.wait(lambda: [t for t, name in sounds_since(p, pressed) if name == "ding.wav"] or None, 20,
                   "the time-out's bell (sounds: %r)" % sounds_since(p, pressed))
    after = (bells[0] - pressed) / 1000
    print("   the bell started %.3f s after the release of \"Пуск\"" % after)
    check(9.5 <= after <= 12, "the bell came %.3f s after \"Пуск\", not about 10 s" % after)
    second = p.wait(lambda: quiz_captions(p) != first and quiz_captions(p), 5, "round 2 after the time-out")
    check(second == ["x=1 y=0 (x->y)", "x=1 y=1 (x->y)"], "round 2's captions: %r" % second)
    # The countdown runs on: round 2 times out in its turn.
    bells = p.wait(lambda: [t for t, n in sounds_since(p, pressed) if n == "ding.wav"][1:] or None, 20,
                   "round 2's bell (sounds: %r)" % sounds_since(p, pressed))
    again = (bells[0] - pressed) / 1000
    print("   round 2's bell %.3f s after \"Пуск\"" % again)
    check(19 <= again <= 24, "round 2's bell %.3f s after \"Пуск\"" % again)
    third = p.wait(lambda: quiz_captions(p) != second and quiz_captions(p), 5, "round 3 after the second time-out")
    heard = [n for _, n in sounds_since(p, pressed)]
    check(heard == ["ding.wav", "ding.wav"], "sounds: %r" % heard)
    back_to_menu(p, QUIZ)
    return "bell at %.2f s, round 2's at %.2f s, then round 3 (%s)" % (after, again, " | ".join(third))


# The file left out, when its error shows, and the dialog's text.
ERRORS = [("0.bmp", "start", 'Файл "0.bmp" не знайдено.'),
          ("11.bmp", "start", 'Файл "11.bmp" не знайдено.'),
          ("ding.wav", "time-out", 'Файл "ding.wav" не знайдено.')]


def error_dialog(p):
    """A window other than the program's own with a text and a button: (window, texts, buttons)."""
    shown = p.windows()
    if shown and p.js("__lw.enableButtons().length"):
        p.enable_screen_reader()
    for w in shown:
        if w["title"] not in BORDER and w["title"] not in BACK:
            texts = [e["text"] for e in p.mirrored(w["title"]) if e["tag"] == "textarea"]
            buttons = [e for e in p.mirrored(w["title"]) if e["tag"] == "button"]
            if texts and buttons:
                return w, texts, buttons
    return None


@case("a quiz file missing from the site: its error dialog (pictures at start, the bell at the time-out), "
      "and the program goes on")
def case_missing_files(browser, scratch):
    seen = []
    for name, when, text in ERRORS:
        with Site(site_without(name, scratch)) as site:
            p = Program(browser, site.url)
            if when == "time-out":
                p.wait_windows([MENU], 90, "the menu at start without %s" % name)
                p.enable_screen_reader()
                open_from_menu(p, QUIZ)
                p.click(QUIZ, QUIZ_START)
                first = p.wait(lambda: len(quiz_captions(p)) == 2 and quiz_captions(p), 10, "round 1's captions")
            w, texts, buttons = p.wait(lambda: error_dialog(p), 90 if when == "start" else 20,
                                       "an error dialog without %s" % name)
            if not AX_REPORT.get("error dialog"):
                ax_snapshot(p, w["title"], "error dialog")
            check(text in texts, "without %s the dialog reads %r, expected %r" % (name, texts, text))
            check(w["title"] == "labworks", "the dialog's caption is %r, not the program's title" % w["title"])
            p.key("Enter")
            if when == "start":
                p.wait_windows([MENU], 30, "the menu after the dialog for %s closed by Enter" % name)
            else:
                p.wait_windows([QUIZ], 10, "the quiz after the dialog for %s closed by Enter" % name)
                p.wait(lambda: quiz_captions(p) != first and len(quiz_captions(p)) == 2, 10,
                       "the next round after the missing bell (captions %r)" % quiz_captions(p))
            seen.append("%s at %s: %r in %r" % (name, when, text, w["title"]))
            p.page.send("Page.close")
    return "; ".join(seen)


@case("nothing written, nothing sent: no cookie or storage, every request to the site, no policy violation")
def case_privacy(p, origin):
    cookies = p.page.send("Network.getCookies").get("cookies", [])
    storage = p.js("""(async () => ({ local: localStorage.length, session: sessionStorage.length,
                       databases: (await indexedDB.databases()).map(d => d.name) }))()""")
    requests = [e["request"]["url"] for e in p.page.events_named("Network.requestWillBeSent")]
    foreign = [u for u in requests if not u.startswith(origin + "/") and not u.startswith(("data:", "blob:"))]
    violations = p.js("__lw.violations")
    console = [e for e in p.page.events_named("Runtime.consoleAPICalled") if e["type"] in ("error", "assert")]
    logged = [e["entry"] for e in p.page.events_named("Log.entryAdded") if e["entry"]["level"] == "error"]
    thrown = p.page.events_named("Runtime.exceptionThrown")
    texts = [" ".join(str(a.get("value", a.get("description", ""))) for a in e["args"]) for e in console]
    texts += [e["text"] for e in logged]
    policy = [t for t in texts if "Content Security Policy" in t or "Content-Security-Policy" in t]
    wrong = []
    if cookies:
        wrong.append("cookies %r" % cookies)
    if storage != {"local": 0, "session": 0, "databases": []}:
        wrong.append("storage %r" % storage)
    if foreign:
        wrong.append("requests elsewhere %r" % foreign)
    if violations or policy:
        wrong.append("policy violations %r %r" % (violations, policy))
    if thrown:
        wrong.append("exceptions %r" % [e["exceptionDetails"].get("text") for e in thrown])
    check(not wrong, "; ".join(wrong))
    others = (" (other console errors: %r)" % texts) if texts else ""
    return "%d requests, all to %s; no cookie, storage or database%s" % (len(requests), origin, others)


# --- what Chromium's accessibility tree holds, window by window

def ax_snapshot(p, title, label=None):
    """Writes down what Chromium's accessibility tree exposes of the window \a title."""
    try:
        p.page.send("Accessibility.enable")
        window_id = p.window(title)["id"]
        document = p.page.send("DOM.getDocument", depth=-1, pierce=True)["root"]
        inside = set()

        def walk(node, within):
            attributes = node.get("attributes", [])
            attrs = dict(zip(attributes[::2], attributes[1::2]))
            within = within or attrs.get("id") == window_id
            if within:
                inside.add(node["backendNodeId"])
            for child in node.get("children", []) + node.get("shadowRoots", []):
                walk(child, within)
            if "contentDocument" in node:
                walk(node["contentDocument"], within)
        walk(document, False)
        nodes = p.page.send("Accessibility.getFullAXTree")["nodes"]
        lines, texts, said = [], [], set()
        for n in nodes:
            if n.get("ignored") or n.get("backendDOMNodeId") not in inside:
                continue
            role = n.get("role", {}).get("value", "")
            name = n.get("name", {}).get("value", "")
            value = n.get("value", {}).get("value", "")
            if role in ("generic", "none", "InlineTextBox", "StaticText") and not name:
                continue
            if role in ("StaticText", "LineBreak"):
                texts.append(name)
                continue
            said.update((name, str(value)))
            props = {pr["name"]: pr["value"].get("value") for pr in n.get("properties", [])}
            extra = []
            if value not in ("", None):
                extra.append("value %r" % value)
            for flag in ("checked", "disabled", "focusable", "readonly"):
                if props.get(flag) not in (None, False, "false"):
                    extra.append("%s=%s" % (flag, props[flag]))
            description = n.get("description", {}).get("value")
            if description:
                extra.append("description %r" % description)
            lines.append("  %s %r%s" % (role, name, (" [" + ", ".join(extra) + "]") if extra else ""))
        # Text that no named control or value already says: what a reader finds
        # only by reading the page's text (the pictures' names, the mirrored windows').
        alone = [t for t in texts if t.strip() and t not in said and not any(t in x for x in said)]
        lines.extend("  text %r" % t for t in dict.fromkeys(alone))
        AX_REPORT[label or title] = lines
    except Exception as e:  # noqa: BLE001 (a measurement, not a check)
        AX_REPORT[label or title] = ["  (not read: %s)" % e]


def write_ax_report(path):
    text = ["What Chromium's accessibility tree exposes of each window once Qt's screen-reader",
            "button has been pressed (role, name, [value, states, description]):", ""]
    for title, lines in AX_REPORT.items():
        text.append("%s:" % title)
        text.extend(lines or ["  (nothing)"])
        text.append("")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(text))
    print("\n".join(text))


def main():
    began = time.monotonic()
    scratch = tempfile.mkdtemp(prefix="labworks-web-")
    try:
        with cdp.Browser() as browser:
            with Site(SITE) as site:
                p = Program(browser, site.url)
                case_screen_reader(p)
                ax_snapshot(p, MENU)
                case_navigation(p)
                open_from_menu(p, ABOUT)
                ax_snapshot(p, ABOUT)
                case_sets(p)
                case_circuit(p)
                case_route(p)
                case_combinatorics(p)
                case_help(p)
                case_quiz_mouse(p)
                ax_snapshot(p, QUIZ)
                case_timeout(p)
                case_privacy(p, site.origin)
                case_start_focus(Program(browser, site.url))
                keyboard = Program(browser, site.url)
                case_quiz_keyboard(keyboard)
                case_privacy(keyboard, site.origin)
            case_missing_files(browser, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    report = os.path.join(os.path.dirname(os.path.abspath(SITE)), "web-accessibility.txt")
    write_ax_report(report)
    failed = [name for name, ok, _ in RESULTS if not ok]
    print("%d cases, %d failed, %.0f s in all%s" % (len(RESULTS), len(failed), time.monotonic() - began,
                                                    (": " + "; ".join(failed)) if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
