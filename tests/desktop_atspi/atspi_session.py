#!/usr/bin/python3
"""The program as a blind pupil meets it: read through AT-SPI (what a screen reader
reads) and driven by real key presses (xdotool), on a virtual X screen.

Run inside `dbus-run-session -- xvfb-run -a`, in the folder that holds the quiz's
run-time files, with the program's path as the argument. It starts the program
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and checks that
  - every label shows with its text: the route result after a search (announced
    as a changed name) and the quiz captions of every round;
  - no showing object is nameless;
  - a whole quiz game played with key presses alone scores 100.
Exit code 0 when all holds, 1 with the faults listed otherwise, 77 when the
AT-SPI Python bindings or xdotool are missing (1 under CI=true: there a check that
did not run must not pass for one that did).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from missing_tool import missing  # noqa: E402


try:
    import gi
    gi.require_version("Atspi", "2.0")
    import pyatspi
    from gi.repository import GLib  # noqa: F401  (pyatspi's event loop needs it)
except (ImportError, ValueError):
    missing("python3-pyatspi / gir1.2-atspi-2.0 not installed")

if subprocess.call(["sh", "-c", "command -v xdotool >/dev/null"]) != 0:
    missing("xdotool not installed")

PROGRAM = os.path.abspath(sys.argv[1])
faults = []

# What a player who reads the captions puts into frame 1 and frame 2, by caption.
CAPTION_DIGIT = {
    "x=0 y=0 (x->y)": 1, "x=0 y=1 (x->y)": 1, "x=1 y=0 (x->y)": 0, "x=1 y=1 (x->y)": 1,
    "x=0 y=0 (x|y)": 1, "x=0 y=1 (x|y)": 1, "x=1 y=0 (x|y)": 1, "x=1 y=1 (x|y)": 0,
}


# One generous bound for the whole session, well inside CTest's: every wait is
# for a state the session needs (a window active, an object focused, a button
# enabled, an event heard), never for a time, and ends at the latest here. On a
# small busy machine the program and the registry answer at their own pace.
DEADLINE = time.monotonic() + 240


def wait_for(what):
    """Polls what() until it gives something true, or the session's time is up
    (then what it gives last)."""
    while True:
        value = what()
        if value or time.monotonic() > DEADLINE:
            return value
        time.sleep(0.1)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name == "labworks":
            return a
    return None


# Roles by their AT-SPI number, named as this script names them: the names the
# library gives differ between its versions (at-spi2-core 2.56, Debian 13, calls a
# push button "button").
ROLE_NAMES = {
    pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_SPIN_BUTTON: "spin button", pyatspi.ROLE_IMAGE: "image",
    pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_TABLE_CELL: "table cell",
    pyatspi.ROLE_PANEL: "panel", pyatspi.ROLE_TABLE: "table",
}


def role_of(obj):
    return ROLE_NAMES.get(obj.getRole()) or obj.getRoleName()


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def walk(obj):
    """Every showing descendant of obj, depth first."""
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        yield child
        yield from walk(child)


def active_window():
    a = app()
    if a is None:
        return None
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE):
            return w
    return None


def window_named(title):
    def find():
        w = active_window()
        return w if w is not None and w.name == title else None
    w = wait_for(find)
    if w is None:
        faults.append("window %r never became active (active: %r)"
                      % (title, getattr(active_window(), "name", None)))
    return w


def labels(window):
    return [o.name for o in walk(window) if role_of(o) == "label"]


def check_named(window, state):
    for o in walk(window):
        if not o.name.strip() and role_of(o) not in ("table cell",):
            # The corner of a grid's hidden headers is Qt's own, not ours.
            if role_of(o) == "panel" and o.parent is not None and role_of(o.parent) == "table":
                continue
            faults.append("%s: nameless %s" % (state, role_of(o)))


def focused(window):
    """The object with the keyboard focus. A grid's current cell keeps its focused
    state after the focus left the grid, so a cell counts only inside a focused grid."""
    found = None
    for o in walk(window):
        if not o.getState().contains(pyatspi.STATE_FOCUSED):
            continue
        if role_of(o) == "table cell":
            if o.parent is None or not o.parent.getState().contains(pyatspi.STATE_FOCUSED):
                continue
        found = o
    return found


def box_text(start):
    """The text of a message box of the program that begins with start, or None."""
    a = app()
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is None or not showing(w):
            continue
        for o in walk(w):
            if role_of(o) == "label" and o.name.startswith(start):
                return o.name
    return None


def key(*keys):
    subprocess.check_call(["xdotool", "key", "--delay", "60"] + list(keys))
    time.sleep(0.15)


def type_text(text):
    subprocess.check_call(["xdotool", "type", "--delay", "60", text])


def tab(window):
    """Presses Tab and waits until the registry shows the focus on another
    object than before. \returns the newly focused object."""
    before = focused(window)
    key("Tab")
    return wait_for(lambda: (lambda f: f if f is not None and f != before else None)(focused(window)))


def tab_to(window, name, role, limit=16):
    f = wait_for(lambda: focused(window))
    for _ in range(limit):
        if f is not None and f.name == name and role_of(f) == role:
            return f
        f = tab(window)
    faults.append("Tab never reached %s %r" % (role, name))
    return None


def enabled(window, name, role):
    """Whether the showing object of that name and role is enabled now."""
    return any(o.name == name and role_of(o) == role and o.getState().contains(pyatspi.STATE_SENSITIVE)
               for o in walk(window))


# Events a screen reader would hear: names that change and labels that come up.
heard = []


def on_event(event):
    try:
        heard.append((event.type, role_of(event.source), event.source.name))
    except Exception:  # an object gone meanwhile
        pass


def listen_until(what):
    """Takes in the events that came until what() holds (or the session's time
    is up). \returns what() at the end."""
    def pumped():
        pyatspi.Registry.pumpQueuedEvents()
        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)
        return what()
    return wait_for(pumped)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
program = subprocess.Popen([PROGRAM], env=env)
try:
    menu = window_named("Лабораторні роботи Мельничука Остапа Ярославовича")
    if menu is None:
        raise RuntimeError("the main menu never came up")
    check_named(menu, "main menu")
    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name",
                                           "object:state-changed:showing")

    # The route lab by keyboard: Tab to its menu button, Enter.
    tab_to(menu, "Пошук шляху на заданому маршруті", "push button")
    key("Return")
    route = window_named("Пошук шляху на заданому маршруті")
    found = labels(route)
    for text in ("Точка початку", "Точка кінця"):
        if text not in found:
            faults.append("route: label %r not shown (labels: %r)" % (text, found))
    check_named(route, "route, first opening")
    # "Пошук" with both boxes empty: the error dialog, closed with Enter.
    tab_to(route, "Пошук", "push button")
    key("Return")
    error = wait_for(lambda: box_text("'' is not"))
    print("error dialog:", error)
    if error != "'' is not a valid integer value.":
        faults.append("route: error dialog text %r" % error)
    key("Return")
    if not wait_for(lambda: box_text("'' is not") is None):
        faults.append("the error dialog did not close with Enter")
    route = window_named("Пошук шляху на заданому маршруті")
    tab_to(route, "Точка початку", "text")
    type_text("1")
    tab_to(route, "Точка кінця", "text")
    type_text("5")
    heard.clear()
    tab_to(route, "Пошук", "push button")
    key("Return")
    result = " \nШлях: 1 2 5\nШлях: 1 3 4 5\nШлях: 1 4 5"
    if not wait_for(lambda: result in labels(route)):
        faults.append("route: result label not shown as %r (labels: %r)" % (result, labels(route)))
    def renamed():
        return any(t == "object:property-change:accessible-name" and n == result for t, _, n in heard)

    def came_up():
        return any(t == "object:state-changed:showing" and r == "label" and n == result for t, r, n in heard)
    listen_until(lambda: renamed() and came_up())
    if not renamed():
        faults.append("route: the new result was not announced (heard: %r)" % heard)
    if not came_up():
        faults.append("route: the result label's coming up was not announced (heard: %r)" % heard)
    check_named(route, "route after a search")
    tab_to(route, "Вихід", "push button")
    key("Return")

    # The quiz, played with keys alone.
    menu = window_named("Лабораторні роботи Мельничука Остапа Ярославовича")
    tab_to(menu, "Математична логіка", "push button")
    key("Return")
    quiz = window_named("Математична логіка")
    # The tick length at its longest (the spin box has the focus on opening):
    # 100 s a round, so that a slow machine does not run out of time.
    tab_to(quiz, "Тривалість такту", "spin button")
    key(*["Up"] * 9)
    tab_to(quiz, "Пуск", "push button")
    heard.clear()
    key("space")
    rounds_seen = []
    for round_no in range(1, 5):
        def captions():
            texts = [t for t in labels(quiz) if t in CAPTION_DIGIT]
            return texts if len(texts) == 2 else None
        texts = wait_for(captions)
        if not texts:
            faults.append("round %d: captions not shown (labels: %r)" % (round_no, labels(quiz)))
            break
        rounds_seen.append(texts)
        # Left caption first: the labels come in creation order, left before right.
        wanted = [CAPTION_DIGIT[t] for t in texts]
        check_named(quiz, "quiz round %d" % round_no)
        share = False
        for card in range(4):
            # After "Готово" the first card of the new round takes the focus (once
            # the registry shows it); otherwise Tab on to the next picture (the
            # pictures come last in the chain).
            if card == 0 and round_no > 1:
                f = wait_for(lambda: (lambda f: f if f is not None and role_of(f) == "image" else None)(focused(quiz)))
                first_has_it = f is not None
                if not first_has_it:
                    f = focused(quiz)
                    faults.append("round %d: the focus did not go to the first card after Готово (%r)"
                                  % (round_no, None if f is None else (f.getRoleName(), f.name)))
            else:
                first_has_it = False
            for _ in range(0 if first_has_it else 12):
                f = tab(quiz)
                if f is not None and role_of(f) == "image":
                    break
            if f is None or role_of(f) != "image":
                raise RuntimeError("round %d: Tab reached no card (focus: %r)"
                                   % (round_no, None if f is None else (role_of(f), f.name)))
            digit = int(f.name.split()[-1])
            if wanted[0] == digit and wanted[1] == digit:
                share = not share
                frame = 1 if share else 2
            elif wanted[0] == digit:
                frame = 1
            elif wanted[1] == digit:
                frame = 2
            else:
                continue
            key(str(frame))
        # "Готово" comes at the next tick of the countdown.
        if not wait_for(lambda: enabled(quiz, "Готово", "push button")):
            faults.append("round %d: Готово was never enabled" % round_no)
        tab_to(quiz, "Готово", "push button")
        key("space")
        if round_no < 4:
            wait_for(lambda: captions() and captions() != texts)
    print("captions read, round by round:", rounds_seen)

    def announced_now():
        return {n for t, r, n in heard if t == "object:property-change:accessible-name" and r == "label"}
    listen_until(lambda: all(text in announced_now() for texts in rounds_seen[1:] for text in texts))
    announced = announced_now()
    print("captions announced:", sorted(announced & set(CAPTION_DIGIT)))
    for texts in rounds_seen[1:]:
        for text in texts:
            if text not in announced:
                faults.append("quiz: the new caption %r was not announced" % text)

    # The result message, closed with Enter.
    def message():
        return box_text("Ви набрали")
    shown = wait_for(message)
    print("result message:", shown)
    if shown != "Ви набрали 100 балів із 100":
        faults.append("keyboard game: result %r, not 100" % shown)
    key("Return")
    if not wait_for(lambda: message() is None):
        faults.append("the result message did not close with Enter")
    # The keyboard is back in the quiz: Tab reaches "Вихід", Enter leaves.
    quiz = window_named("Математична логіка")
    tab_to(quiz, "Вихід", "push button")
    key("Return")
    window_named("Лабораторні роботи Мельничука Остапа Ярославовича")
except Exception as error:  # report what was found so far with the cause
    faults.append("session broke off: %r" % error)
finally:
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()

if faults:
    print("\n".join("FAULT: " + f for f in faults))
    sys.exit(1)
print("AT-SPI and keyboard session: all as expected")
