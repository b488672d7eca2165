#!/usr/bin/python3
"""What a blind pupil hears: the real Orca screen reader on a virtual desktop.

Run in the folder that holds the quiz's run-time files, with the program's path
as the argument. The script runs itself on a session bus and a virtual X screen
of its own (dbus-run-session, xvfb-run) and there starts, each in a process group
of its own and ended again by it:
  - openbox (a real window manager, which gives the keyboard focus to new windows),
  - the AT-SPI bus, switched on as a desktop's settings switch it on,
  - a PulseAudio of its own with one null sink (speech and the quiz's sounds go there),
  - speech-dispatcher with espeak-ng, on sockets in a folder of its own,
  - Orca, speaking Ukrainian, with its debug file (orca_flushing.py writes it line by line),
  - the program with its accessibility switched on.
Then it plays as a pupil does, by keys alone (xdotool), one lab at a time, and
decides every step by what Orca sent to speech (the "SPEECH OUTPUT" entries of
its debug file): it presses Tab until Orca names the control it wants, and reads
the quiz's captions and cards from what it heard. The checks:
  - each lab window's title is spoken as it opens;
  - the route from 1 to 5: the three paths are spoken after "Пошук";
  - a route edit: a 1 typed into the grid's cell of column 3, row 5 makes a link
    3 → 5 one way, and the change is spoken once the typing pauses; Orca's flat
    review reads the drawing's name, which lists its links with the new one;
  - the combinatorics lab with 7 and 3: 35 is spoken after "Рішення";
  - the sets lab: listing the informatics club speaks its four names;
  - the circuit lab: on the logic diagram, the key X and then the source z
    (reached by Tab, turned by Space) each speak the inputs and outputs;
  - the quiz left alone after "Пуск": the time-out is heard (the next round's
    captions are spoken with no key pressed);
  - a whole quiz game at the default tick: 100 is heard, and after each "Готово"
    the keyboard is on the next round's first card (Orca names it, no key pressed).
Every wait has a time-out. Exit 0 when all holds, 1 with the faults listed (and
what Orca said) otherwise, also when Orca does not start; 77 when a tool is missing
(1 under CI=true: there a check that did not run must not pass for one that did).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from missing_tool import missing  # noqa: E402


PROGRAM = os.path.abspath(sys.argv[1])

# First of all a session bus and a virtual X screen of the test's own: the script
# runs itself again inside them.
if os.environ.get("LABWORKS_ORCA_SESSION") != "1":
    for tool in ("dbus-run-session", "xvfb-run"):
        if shutil.which(tool) is None:
            missing("%s missing" % tool)
    inner = dict(os.environ, LABWORKS_ORCA_SESSION="1")
    os.execvpe("dbus-run-session", ["dbus-run-session", "--", "xvfb-run", "-a", "-s", "-screen 0 1600x1200x24",
                                    "/usr/bin/python3", os.path.abspath(__file__), PROGRAM], inner)
TOOLS = ["xdotool", "openbox", "pulseaudio", "pactl", "speech-dispatcher", "localedef"]
absent = [t for t in TOOLS if shutil.which(t) is None]
absent += [p for p in ("/usr/bin/orca", "/usr/libexec/at-spi-bus-launcher", "/usr/share/i18n/locales/uk_UA")
            if not os.path.exists(p)]
if absent:
    missing("not installed: %s" % ", ".join(absent))

faults = []
started = time.monotonic()


def log(text):
    print("[%6.1f s] %s" % (time.monotonic() - started, text), flush=True)


def fail(text):
    log("FAULT: " + text)
    faults.append(text)


class Broken(Exception):
    """The session cannot go on (a window did not come, Orca fell silent)."""


# ---------------------------------------------------------------- processes

work = tempfile.mkdtemp(prefix="labworks-orca-")
os.chmod(work, 0o700)
children = []


def start(name, argv, env=None, **kwargs):
    """Starts argv in a process group of its own, its output in work/name.log."""
    out = open(os.path.join(work, name + ".log"), "wb")
    p = subprocess.Popen(argv, env=env, stdout=out, stderr=subprocess.STDOUT,
                         stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
    p.label = name
    children.append(p)
    return p


def stop_all():
    for p in reversed(children):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    end = time.monotonic() + 5
    for p in reversed(children):
        try:
            p.wait(max(0.1, end - time.monotonic()))
        except subprocess.TimeoutExpired:
            pass
        # What the group left behind (e.g. a speech module) goes as well.
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def wait_until(what, timeout, step=0.1):
    end = time.monotonic() + timeout
    while True:
        value = what()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def tail(path, lines=25):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return "(no file)"


env = dict(os.environ)
for var in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR",
            "XDG_STATE_HOME"):
    path = os.path.join(work, var.lower())
    os.makedirs(path, mode=0o700, exist_ok=True)
    env[var] = path
env.pop("QT_QPA_PLATFORM", None)
env.pop("SESSION_MANAGER", None)

# Ukrainian, without touching the system's locales: a locale of our own.
locales = os.path.join(work, "locale")
os.makedirs(locales)
subprocess.call(["localedef", "-i", "uk_UA", "-f", "UTF-8", os.path.join(locales, "uk_UA.UTF-8")],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
if not os.path.isdir(os.path.join(locales, "uk_UA.UTF-8")):
    print("FAULT: localedef could not make the uk_UA.UTF-8 locale (package locales or libc-bin)")
    sys.exit(1)
uk = {"LOCPATH": locales, "LANG": "uk_UA.UTF-8", "LC_ALL": "uk_UA.UTF-8", "LANGUAGE": "uk"}

orca_log = os.path.join(work, "orca-debug.out")


def set_up_desktop():
    start("openbox", ["openbox", "--sm-disable"], env=env)
    # The accessibility bus, and the switch a desktop's settings flip to say that
    # an assistive technology is on.
    start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    # Asked before the launcher holds its name, the session bus would start a second one.
    wait_until(lambda: b"true" in subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"], env=env, stdout=subprocess.PIPE,
        stderr=subprocess.DEVNULL).stdout, 20, 0.2)
    switched = wait_until(lambda: subprocess.call(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
         "variant:boolean:true"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) == 0, 20, 0.5)
    if not switched:
        raise Broken("the AT-SPI bus did not come up (at-spi2-core):\n" + tail(os.path.join(work, "at-spi-bus.log")))

    # A sound server of the session's own, reached only through its socket.
    socket = os.path.join(work, "pulse-native")
    start("pulseaudio", ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                         "--log-target=stderr", "--log-level=error",
                         "-L", "module-null-sink sink_name=speech",
                         "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket],
          env=env)
    env["PULSE_SERVER"] = "unix:" + socket
    if not wait_until(lambda: subprocess.call(["pactl", "info"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL) == 0, 20, 0.3):
        raise Broken("PulseAudio did not start:\n" + tail(os.path.join(work, "pulseaudio.log")))
    subprocess.call(["pactl", "set-default-sink", "speech"], env=env, stdout=subprocess.DEVNULL)

    # Speech: speech-dispatcher on the socket its clients look for under
    # XDG_RUNTIME_DIR, never shutting down while the session lasts.
    start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                "--log-dir", os.path.join(work, "speechd-logs")], env=dict(env, **uk))
    sock = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
    if not wait_until(lambda: os.path.exists(sock), 20, 0.2):
        raise Broken("speech-dispatcher did not start:\n" + tail(os.path.join(work, "speech-dispatcher.log")))


def start_orca():
    prefs = os.path.join(work, "orca-prefs")
    os.makedirs(prefs)
    # Without key echo ("табуляція", "пробіл"): what the program makes Orca say
    # is the same, and it comes without the echo's delay on a busy machine.
    orca = start("orca", ["/usr/bin/python3", os.path.join(HERE, "orca_flushing.py"), "-u", prefs,
                          "--disable", "key-echo", "--debug-file", orca_log], env=dict(env, **uk))
    # Orca is up when it has said so ("screen reader on", in Ukrainian).
    if not wait_until(lambda: orca.poll() is not None or speech.refresh() and speech.entries, 60, 0.5) \
            or orca.poll() is not None or not speech.entries:
        raise Broken("Orca did not start (no speech within 60 s; exit code %r).\nIts output:\n%s\n"
                     "The end of its debug file:\n%s"
                     % (orca.poll(), tail(os.path.join(work, "orca.log")), tail(orca_log)))
    log("Orca is up: %r" % speech.entries[0])
    return orca


# ---------------------------------------------------------------- what Orca says

TIMESTAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
# Orca 43 writes the voice right after the closing quote ("'text'{...}", "'text'
# voice=uppercase{...}", "'text'None", in flat review "'text'[{...}]"), Orca
# 47/48 after a space ("'text' {...}").
ENTRY = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{[^\n]*\}|\[[^\n]*\]|None|ACSS[^\n]*)?\s*$",
                   re.S)


class Speech:
    """The utterances of Orca's debug file, in order. An entry of the file starts on
    a line of its own; a text of many lines goes on in lines indented by 18 spaces."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.pending = ""
        self.record = None
        self.entries = []
        self.mark_at = 0

    def _finish(self):
        if self.record is not None:
            text = TIMESTAMP.sub("", self.record)
            if text.startswith("SPEECH OUTPUT: '"):
                m = ENTRY.match(text)
                said = m.group(1) if m else text[len("SPEECH OUTPUT: '"):]
                self.entries.append(said)
                log("  Orca: " + said.replace("\n", " / "))
        self.record = None

    def refresh(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except OSError:
            return True
        self.offset += len(data)
        self.pending += data.decode("utf-8", errors="replace")
        *lines, self.pending = self.pending.split("\n")
        for line in lines:
            if line.startswith(" " * 18) and self.record is not None:
                self.record += "\n" + line[18:]
            else:
                self._finish()
                self.record = line
        return True

    def mark(self):
        """From here on: what is said after this moment."""
        self.refresh()
        self._finish()
        self.mark_at = len(self.entries)

    def since_mark(self):
        self.refresh()
        return self.entries[self.mark_at:]

    def heard(self, test, timeout):
        """Waits until an utterance since the mark passes test (a text it must
        contain, or a function); gives that utterance or None."""
        check = (lambda s: test in s) if isinstance(test, str) else test

        def find():
            self.refresh()
            if self.record is not None and self.pending == "" and "SPEECH OUTPUT" in self.record:
                self._finish()
            for said in self.entries[self.mark_at:]:
                if check(said):
                    return said
            return None
        return wait_until(find, timeout)

    def quiet(self, seconds=0.6, timeout=5):
        """Waits until Orca has said nothing new for a moment."""
        end = time.monotonic() + timeout
        count = -1
        quiet_since = time.monotonic()
        while time.monotonic() < end:
            self.refresh()
            if len(self.entries) != count:
                count = len(self.entries)
                quiet_since = time.monotonic()
            elif time.monotonic() - quiet_since >= seconds:
                return
            time.sleep(0.05)


speech = Speech(orca_log)


def key(*keys):
    log("keys: " + " ".join(keys))
    subprocess.check_call(["xdotool", "key", "--delay", "40"] + list(keys), env=env)


def type_text(text):
    log("types: " + text)
    subprocess.check_call(["xdotool", "type", "--delay", "60", text], env=env)


def is_focus_of(name, role="кнопка"):
    """Orca names a control that takes the focus by its name, then its role
    ("Пошук звичайна кнопка."): the name must begin the utterance (or follow a
    window's title) and the role word come after it. Boxes and buttons share
    names here ("Гурток з інформатики (1 множина)"), so the role tells them apart."""
    pattern = re.compile(r"(?:^|\. )" + re.escape(name) + r"(?!\w).*\b" + role, re.S)

    def test(said):
        return pattern.search(said) is not None
    return test


def tab_to(name, role="кнопка", limit=20, back=False):
    """Presses Tab (Shift+Tab with back) until Orca names the control."""
    return tab_until(is_focus_of(name, role), "%s %r" % (role, name), limit, back)


def tab_until(test, what, limit=20, back=False):
    """Presses Tab until an utterance passes test; gives that utterance. Between
    two presses it waits for Orca to name what took the focus and fall silent,
    so that no press overtakes what Orca says on a busy machine."""
    for _ in range(limit):
        speech.mark()
        key("shift+Tab" if back else "Tab")
        if speech.heard(lambda s: True, 5) is None:
            raise Broken("Orca said nothing after Tab (looking for %s)" % what)
        found = wait_until(lambda: next((s for s in speech.since_mark() if test(s)), None), 0.5, 0.05)
        if found:
            return found
        speech.quiet(0.4, 3)
        found = next((s for s in speech.since_mark() if test(s)), None)
        if found:
            return found
    raise Broken("Tab never reached %s (heard last: %r)" % (what, speech.entries[-5:]))


def press(name):
    """Presses the focused control, named name; what is said from now on counts."""
    speech.mark()
    key("space")


def expect(what, texts, timeout=8):
    """Every text in texts must be heard since the mark, within timeout."""
    unheard = []
    for text in texts:
        if speech.heard(text, timeout) is None:
            unheard.append(text)
            timeout = 0.5
    if unheard:
        fail("%s: not heard: %r; Orca said: %r" % (what, unheard, speech.since_mark()))
        return False
    log("%s: heard %r" % (what, texts))
    return True


def open_lab(button, title):
    tab_to(button)
    speech.mark()
    key("Return")
    if speech.heard(title, 8) is None:
        fail("opening %r: its title was not spoken; Orca said: %r" % (title, speech.since_mark()))
    speech.quiet()


def back_to_menu(button):
    tab_to(button)
    speech.mark()
    key("Return")
    if speech.heard(lambda s: True, 8) is None:
        raise Broken("nothing heard after leaving by %r" % button)
    speech.quiet()


# ---------------------------------------------------------------- the labs

def route_lab():
    open_lab("Пошук шляху на заданому маршруті", "Пошук шляху на заданому маршруті")
    tab_to("Точка початку", "текст")
    type_text("1")
    tab_to("Точка кінця", "текст")
    type_text("5")
    tab_to("Пошук")
    press("Пошук")
    expect("route 1 → 5", ["Шлях: 1 2 5", "Шлях: 1 3 4 5", "Шлях: 1 4 5"])
    speech.quiet()
    route_edit()
    back_to_menu("Вихід")


def route_edit():
    """Into the grid, to the cell of column 3, row 5 (from the first cell, which is
    current on the first opening), a 1 typed: the drawing's new link is spoken."""
    enter_route_grid()
    for arrow in ("Right", "Right", "Down", "Down", "Down", "Down"):
        key(arrow)
        speech.quiet(0.3, 3)
    speech.mark()
    type_text("1")
    expect("route edit (3, 5) = 1", ["Зв'язок 3→5 лише в один бік"])
    speech.quiet()
    # Off the cell's editor, so that Tab leaves the grid.
    key("Escape")
    speech.quiet()
    # Orca's flat review from the window's top (Insert+keypad 7), line by line
    # down (keypad 9), reaches the drawing near the top, named by the links it
    # shows now. Not up from the grid (keypad 7 alone): Orca 48 finds no cells
    # in the grid for its review (it looks for the first and the last one a pixel
    # inside the grid's corners, on its frame and on the blank beyond the cells),
    # so its review starts at the window's top, where keypad 7 says nothing.
    drawing = "Схема маршруту. Зв'язки: 1–2, 1–3, 1–4, 2–5, 3–4, 4–5; лише в один бік: 3→5"
    speech.mark()
    key("Insert+KP_Home")
    for _ in range(5):
        if speech.heard(drawing, 1.5) is not None:
            break
        key("KP_Page_Up")
    expect("route drawing in flat review", [drawing], 1.5)
    speech.quiet()


def enter_route_grid():
    """Tab from "Вихід" goes into the grid: the window's order is "Вихід", the
    grid, the two point boxes, "Пошук". What Orca says there differs: Orca 43
    names the grid, Orca 48 reads the current cell's row (its cells' texts, and
    "не вибрано" after each cell not selected) without the grid's name. So the
    grid is known by the order, and by no other control of the window taking the
    focus."""
    tab_to("Вихід")
    speech.mark()
    key("Tab")
    if speech.heard(lambda s: True, 5) is None:
        raise Broken("Orca said nothing after Tab from \"Вихід\" (into the route grid)")
    speech.quiet()
    heard = speech.since_mark()
    others = [("Точка початку", "текст"), ("Точка кінця", "текст"), ("Пошук", "кнопка")]
    went = [name for name, role in others if any(is_focus_of(name, role)(s) for s in heard)]
    if went:
        raise Broken("Tab from \"Вихід\" went to %r, not into the route grid; Orca said: %r" % (went[0], heard))
    log("route grid entered: %s" % ("its name heard" if any(ROUTE_GRID in s for s in heard)
                                    else "its name not heard (Orca reads the row)"))


ROUTE_GRID = "Матриця зв'язків маршруту"


def combinatorics_lab():
    open_lab("Рішення задач комбінаторного аналізу", "Рішення задач комбінаторного аналізу")
    tab_to("Всього документів", "текст")
    type_text("7")
    tab_to("Скільки потрібно вибрати документів", "текст")
    type_text("3")
    tab_to("Рішення")
    press("Рішення")
    expect("combinatorics 7 and 3", ["35"])
    speech.quiet()
    back_to_menu("Назад")


def sets_lab():
    open_lab("Застосування операцій на множинах", "Застосування операцій на множинах")
    tab_to("Гурток з інформатики (1 множина)")
    press("Гурток з інформатики (1 множина)")
    expect("sets: the informatics club listed",
           ["Тарас Гнатюк", "Ковтун Ярема", "Бойко Назар", "Гордієнко Юрій"])
    speech.quiet()
    back_to_menu("Назад")


def circuit_lab():
    open_lab("Синтез і моделювання в OrCAD 9.2",
             "Синтез і моделювання комбінаційних пристроїв, заданих в табличній формі, за допомогою системи OrCAD 9.2")
    tab_to("Логічна схема")
    press("Логічна схема")
    speech.quiet()
    # x from the keyboard where the focus is, then z at its source on the diagram.
    speech.mark()
    key("x")
    expect("circuit: key X", ["x = 1, y = 0, z = 0: F1 = 0, F2 = 0, F3 = 0"])
    speech.quiet()
    tab_to("Вхід z", CHECK_BOX)
    press("Вхід z")
    expect("circuit: source z", ["x = 1, y = 0, z = 1: F1 = 0, F2 = 1, F3 = 0"])
    speech.quiet()
    back_to_menu("Назад")


# What Orca calls a check box in Ukrainian.
CHECK_BOX = "кнопка-прапорець"


CAPTION = re.compile(r"x=([01]) y=([01]) \(x(->|\|)y\)")


def caption_value(x, y, op):
    x, y = int(x), int(y)
    return int((not x) or y) if op == "->" else int(not (x and y))


def captions_heard(after=()):
    """The two captions of a round as Orca spoke them: the first two captions in
    what was said since the mark that are not among after."""
    found = []
    for said in speech.since_mark():
        for m in CAPTION.finditer(said):
            if m.group(0) not in found and m.group(0) not in after:
                found.append(m.group(0))
    return found[:2] if len(found) >= 2 else None


def quiz_time_out():
    open_lab("Математична логіка", "Математична логіка")
    tab_to("Пуск")
    press("Пуск")
    first = wait_until(captions_heard, 8)
    if not first:
        fail("quiz: the captions of round 1 were not spoken at \"Пуск\"; Orca said: %r" % speech.since_mark())
        first = ["x=0 y=0 (x->y)", "x=0 y=1 (x->y)"]
    else:
        log("quiz: round 1 captions heard: %r" % first)
    # No key now: at the default tick a round lasts 10 s.
    speech.mark()
    second = wait_until(lambda: captions_heard(after=first), 20)
    if not second:
        fail("quiz: the time-out of round 1 passed silently (no new captions within 20 s); Orca said: %r"
             % speech.since_mark())
    else:
        log("quiz: after the time-out: %r" % speech.since_mark())
    # The rest of this game would time out round by round: "Стоп" ends it.
    tab_to("Стоп")
    press("Стоп")
    speech.quiet()


def quiz_game():
    """A whole game from "Пуск", by ear: the captions tell which digit each frame
    wants, Orca names each card as it takes the focus, keys 1 and 2 put it."""
    tab_to("Пуск")
    press("Пуск")
    previous = ()
    first_card = None
    for round_no in range(1, 5):
        captions = wait_until(lambda: captions_heard(after=previous), 8)
        if not captions:
            raise Broken("round %d: its captions were not spoken; Orca said: %r"
                         % (round_no, speech.since_mark()))
        previous = captions
        wanted = [caption_value(*CAPTION.match(c).groups()) for c in captions]
        log("round %d: %r wants %r" % (round_no, captions, wanted))
        filled = {1: 0, 2: 0}
        for card in range(4):
            digit = int(first_card if card == 0 and first_card else tab_to_card())
            # Under a caption that wants this digit; the emptier frame when both do.
            frames = [f for f in (1, 2) if wanted[f - 1] == digit]
            if not frames:
                continue
            frame = min(frames, key=lambda f: filled[f])
            filled[frame] += 1
            speech.mark()
            key(str(frame))
            speech.quiet(0.3, 2)
        tab_to("Готово")
        speech.mark()
        key("space")
        # "Готово" is disabled at once: the keyboard goes to the next round's
        # first card, and Orca names it, with no key pressed.
        first_card = None
        if round_no < 4:
            said = speech.heard(lambda s: CARD.match(s) is not None, 4)
            if said is None:
                fail("round %d: after \"Готово\" the focus did not go to a card; Orca said: %r"
                     % (round_no, speech.since_mark()))
            else:
                first_card = CARD.match(said).group(1)
    expect("the whole game", ["Ви набрали 100 балів із 100"], 15)
    speech.quiet()
    speech.mark()
    key("Return")
    speech.quiet()


# A card taking the focus ("Картка 1 зображення."), not a word about where one
# went ("Картка 1 у рамці 1").
CARD = re.compile(r"^Картка ([01])\b(?! у рамці| уже в рамці)")


def tab_to_card():
    """Tab on to the next card; gives the digit Orca named it by."""
    said = tab_until(lambda s: CARD.match(s) is not None, "a card", 12)
    return CARD.match(said).group(1)


# ---------------------------------------------------------------- the session

program = None
code = 1
try:
    set_up_desktop()
    orca = start_orca()
    speech.mark()
    program = start("labworks", [PROGRAM], env=dict(env, QT_ACCESSIBILITY="1",
                                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                                   QT_QPA_PLATFORM="xcb"))
    if speech.heard(is_focus_of("Застосування операцій на множинах"), 30) is None:
        raise Broken("the main menu's first button was not spoken within 30 s; Orca said: %r"
                     % speech.since_mark())
    speech.quiet()
    for lab in (route_lab, combinatorics_lab, sets_lab, circuit_lab, quiz_time_out, quiz_game):
        log("---- " + lab.__name__)
        try:
            lab()
        except Broken as error:
            fail("%s broke off: %s" % (lab.__name__, error))
            break
    if program.poll() is not None:
        fail("the program ended early, exit code %r" % program.returncode)
except Broken as error:
    fail(str(error))
except Exception as error:  # report what was found so far with the cause
    fail("session broke off: %r" % error)
finally:
    stop_all()
    keep = os.environ.get("LABWORKS_ORCA_KEEP")
    if keep:
        shutil.copy(orca_log, keep) if os.path.exists(orca_log) else None
    shutil.rmtree(work, ignore_errors=True)

log("session took %.0f s" % (time.monotonic() - started))
if faults:
    print("\n".join("FAULT: " + f for f in faults))
    sys.exit(1)
print("Orca session: every lab heard as expected")
