#!/usr/bin/python3
"""The Windows package as a school's IT and a pupil meet it, under Wine: the MSI
installed silently into a fresh Wine prefix, the program started from the
installed Start-menu shortcut (once through the shell, as a click on it does: no
window but the program's may appear; then by its target in its working folder),
on a virtual X screen with openbox, driven through its own buttons with xdotool,
and the MSI removed silently again. Wine sees none of the build machine's fonts.

    windows_desktop.py MSI --window-rects window_rects.exe [--screenshots DIR] [--scales 96,120,144]
                       [--text-fits COMMAND... test_text_fits.exe]

At each display scale (Wine's LogPixels: 96 is 100 %, 120 is 125 %, 144 is 150 %,
each in a Wine session of its own, since Wine keeps a monitor's resolution from
its session's start) one session opens every window from the main menu by its
button, on a 1920 x 1080 screen, and checks:
  - with --text-fits (the rest of the command line: how to run the test under
    Wine, and the test), before the program starts, that test_text_fits passes
    under Windows' own platform plug-in at the session's resolution (every text
    the windows fill shows whole, the labels' ink too, as Windows draws it);
  - it opens under its caption and runs at the desktop's resolution;
  - its outer frame as Windows has it (window_rects.exe asks Windows) is centred
    on the screen or at its designed place, scaled; its client area stands where
    Windows has it, the window manager's frame around it is whole on the screen,
    and it does not move after it appeared;
  - it is drawn whole: its client area is the 100 % one scaled, and what it
    shows, brought back to the 100 % size, matches the 100 % session square by
    square (a control or picture missing, cut off or out of place does not);
and once, at 100 %:
  - "Пошук" with the route window's boxes empty shows the standard error dialog
    (the program's title, a window of its own over the route window) and Enter
    closes it;
  - a quiz round left to run out rings the time-out bell: a PulseAudio of the
    test's own with one null sink, its monitor recorded with parec, silent until
    the time-out, the bell's note after it;
  - "Вихід" on the main menu ends the program with exit code 0;
  - the program created no file in the prefix and no registry key (but Wine's own).
Before all that, as Windows 8.1, the MSI refuses to install and leaves nothing.
Started from a copy of the shortcut without its working folder ("Start in"), in
a folder that holds none of its files, it finds them beside itself: the quiz opens
and its bell rings.
Then a rebuild of the same version (another product code) is installed over it
and replaces it (one entry), and then the next version (the same files, the
version one higher, made with wixl from the same source as package.sh makes it):
it replaces it in place (one uninstall entry, of the new version), and the older
MSI refuses to go over it. After the documented uninstall line, and again after
msiexec /x of a reinstall, nothing is left in Program Files or the Start menu,
and no uninstall entry.
Then the zip beside the MSI is unpacked into a folder of its own and the program
started there: it runs, ends with exit code 0 and changes nothing in the folder;
started by its full path from another folder, its quiz opens and rings too.
With --screenshots, every window's outer frame at 100 % and 150 % is saved as
DIR/100/*.png and DIR/150/*.png.

Exit code 0 when all holds, 1 with the faults listed otherwise: a missing tool,
Wine included, or a missing MSI is a fault, not a reason to skip.
"""

import math
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

TOOLS = ["wine", "wineboot", "wineserver", "winepath", "Xvfb", "openbox", "xdotool", "xprop",
         "xwininfo", "import", "pulseaudio", "pactl", "parec", "wixl"]
# The MSI as package.sh left it, beside its folder and file list (for the upgrade).
MSI_SOURCE = None
CONVERT = shutil.which("magick") or shutil.which("convert")

MENU = "Лабораторні роботи Мельничука Остапа Ярославовича"
DIALOG = "labworks"
# A laptop screen, on which every window fits whole at 150 %.
SCREEN = (1920, 1080)
SAMPLE_RATE = 44100
SILENCE = 64        # 16-bit peak: a null sink records exact zeros in silence
HEARD = 2000
BELL_HZ = 1046.5    # the time-out bell's strike note, C6
ROUND_S = 10.0      # a round at the default tick length of 1: 100 ticks of 100 ms

# The windows the menu opens, by caption: the opener's place on the menu, the
# window's own button back to the menu, in 100 % client coordinates, and where it
# stands: None when centred on the screen, else its outer frame's design place.
WINDOWS = [
    ("2-sets", "Застосування операцій на множинах", (641, 25), (98, 430), None),
    ("3-circuit", "Синтез і моделювання комбінаційних пристроїв, заданих в табличній формі, "
                  "за допомогою системи OrCAD 9.2", (641, 61), (84, 28), None),
    ("4-quiz", "Математична логіка", (385, 209), (756, 512), None),
    ("5-route", "Пошук шляху на заданому маршруті", (385, 245), (740, 468), (160, 114)),
    ("6-combinatorics", "Рішення задач комбінаторного аналізу", (385, 285), (413, 476), (273, 73)),
    ("7-about", "Про автора", (89, 413), (100, 404), None),
]
MENU_EXIT = (765, 413)
# The circuit viewer's buttons for its pictures, by the pictures' screenshot names.
CIRCUIT_PICTURES = [("3-circuit-truth-table", (304, 28)), ("3-circuit-diagram", (524, 28)),
                    ("3-circuit-simulation", (788, 28))]
ROUTE_SEARCH = (180, 440)
QUIZ_START = (320, 512)

faults = []

# The uninstall line of docs/windows.md, as a script holds it (at a prompt, %c).
UNINSTALL_LINE = ("for /f \"tokens=3\" %%c in ('reg query HKLM\\Software\\Labworks /v ProductCode /reg:64') "
                  "do msiexec /x %%c /qn")
UNINSTALL_KEY = r"HKLM\Software\Labworks"
WINDOWS_VERSION_KEY = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion"


def fault(text):
    print("FAULT: " + text, flush=True)
    faults.append(text)


# One generous bound for the whole test, inside CTest's 900 s: every wait is for
# a state the test needs (a window shown or gone, a frame at rest, a window
# painted, a sound recorded), never for a time, and ends at the latest here. On
# a small busy machine Wine and the program answer at their own pace.
DEADLINE = time.monotonic() + 840


def wait_for(what, step=0.1):
    """Polls what() until it gives something true, or the test's time is up
    (then what it gives last)."""
    while True:
        value = what()
        if value or time.monotonic() > DEADLINE:
            return value
        time.sleep(step)


class Session:
    """The virtual screen, its window manager, the sound server and Wine's
    environment, all in one folder of the test's own; ended by close()."""

    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WINE", "DISPLAY",
                                                                            "WAYLAND", "PULSE"))}
        home = os.path.join(folder, "home")
        runtime = os.path.join(folder, "runtime")
        for d in (home, runtime):
            os.makedirs(d, mode=0o700)
        self.env.update(HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8",
                        WINEPREFIX=os.path.join(folder, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        self.prefix = self.env["WINEPREFIX"]
        # Wine shows a Windows program every font fontconfig knows, which no
        # Windows PC has: Wine alone gets an empty fontconfig, which leaves its
        # own fonts and those the program brings (the screen's window manager
        # keeps the machine's, for its titles).
        self.fontconfig = os.path.join(folder, "fonts.conf")
        with open(self.fontconfig, "w") as f:
            f.write("<fontconfig><cachedir>%s</cachedir></fontconfig>\n" % os.path.join(folder, "fc-cache"))
        self.log = open(os.path.join(folder, "session.log"), "ab")
        self.rects_tool = None
        # How to run test_text_fits under Wine, the test last; empty: not run.
        self.text_fits = []

    def env_for(self, argv):
        if os.path.basename(argv[0]).startswith("wine"):
            return dict(self.env, FONTCONFIG_FILE=self.fontconfig)
        return self.env

    def start(self, *argv, **kw):
        # Output goes to the session's log, never into a pipe: Wine's services
        # outlive the command that started them and would hold a pipe open.
        kw.setdefault("stdout", self.log)
        kw.setdefault("stderr", self.log)
        p = subprocess.Popen(list(argv), env=self.env_for(argv), stdin=subprocess.DEVNULL, **kw)
        self.processes.append(p)
        return p

    def run(self, *argv, timeout=120, check=True, **kw):
        """Runs a command to its end; \returns it with its output read back from
        files (see start())."""
        with tempfile.TemporaryFile(dir=self.folder) as out, tempfile.TemporaryFile(dir=self.folder) as err:
            r = subprocess.run(list(argv), env=self.env_for(argv), stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                               timeout=timeout, **kw)
            out.seek(0)
            err.seek(0)
            r.stdout, r.stderr = out.read(), err.read()
        if check and r.returncode != 0:
            raise RuntimeError("%s failed (%d): %s" % (" ".join(argv), r.returncode,
                                                       r.stderr.decode(errors="replace")[-500:]))
        return r

    def out(self, *argv, **kw):
        return self.run(*argv, **kw).stdout.decode(errors="replace")

    def start_screen(self):
        read, write = os.pipe()
        self.start("Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                   "-nolisten", "tcp", pass_fds=(write,))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb does not start")
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.start("openbox")
        if not wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                        self.out("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)):
            raise RuntimeError("openbox does not take the screen")

    def start_sound(self):
        socket = os.path.join(self.folder, "pulse-native")
        penv = dict(self.env)
        for name in ("HOME", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"):
            penv[name] = os.path.join(self.folder, "pulse")
        os.makedirs(penv["HOME"], mode=0o700)
        self.processes.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--log-target=stderr", "--log-level=error", "-L", "module-null-sink sink_name=rec",
             "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket],
            env=penv, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log))
        self.env["PULSE_SERVER"] = "unix:" + socket
        if not wait_for(lambda: self.run("pactl", "info", check=False).returncode == 0):
            raise RuntimeError("pulseaudio does not answer")
        self.run("pactl", "set-default-sink", "rec")

    def close(self):
        if "WINEPREFIX" in self.env and os.path.isdir(self.prefix):
            self.run("wineserver", "-k", check=False)
        for p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(5)

    def window_rects(self):
        """The visible top-level windows as Windows places them, by title: a list
        of (outer, client, dpi) each, rectangles as (x, y, w, h)."""
        found = {}
        if not self.rects_tool:
            return found
        for line in self.out("wine", self.rects_tool, check=False).splitlines():
            parts = line.rstrip("\r").split("\t")
            if len(parts) != 4:
                continue
            outer = tuple(int(v) for v in parts[1].split())
            client = tuple(int(v) for v in parts[2].split())
            found.setdefault(parts[0], []).append((outer, client, int(parts[3])))
        return found

    # --- the X server as the window manager sees it ---------------------------

    def clients(self):
        text = self.out("xprop", "-root", "_NET_CLIENT_LIST", check=False)
        return re.findall(r"0x[0-9a-f]+", text.split("#", 1)[-1]) if "#" in text else []

    def title(self, wid):
        r = self.run("xdotool", "getwindowname", wid, check=False)
        return r.stdout.decode(errors="replace").rstrip("\n") if r.returncode == 0 else None

    def info(self, wid):
        text = self.out("xwininfo", "-id", wid, check=False)
        num = lambda key: int(re.search(key + r":\s+(-?\d+)", text).group(1)) if key in text else None
        return {"viewable": "IsViewable" in text, "x": num("Absolute upper-left X"),
                "y": num("Absolute upper-left Y"), "w": num("Width"), "h": num("Height")}

    def windows(self, title):
        return [w for w in self.clients() if self.title(w) == title and self.info(w)["viewable"]]

    def window(self, title):
        found = wait_for(lambda: self.windows(title))
        return found[0] if found else None

    def hidden(self, title):
        return wait_for(lambda: not self.windows(title))

    def extents(self, wid):
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.out("xprop", "-id", wid, "_NET_FRAME_EXTENTS",
                                                               check=False))
        return tuple(int(v) for v in m.groups()) if m else None

    def frame(self, wid):
        """The outer frame (x, y, w, h) and the client area (x, y, w, h)."""
        i = self.info(wid)
        e = wait_for(lambda: self.extents(wid)) or (0, 0, 0, 0)
        client = (i["x"], i["y"], i["w"], i["h"])
        return (i["x"] - e[0], i["y"] - e[2], i["w"] + e[0] + e[1], i["h"] + e[2] + e[3]), client

    def settled(self, wid, quiet=0.6):
        """Waits until the window's frame has stood still for \a quiet seconds;
        \returns every place it had meanwhile, and the last frame and client."""
        seen = []
        last, since = None, time.monotonic()
        while time.monotonic() < DEADLINE:
            now = self.frame(wid)
            if now != last:
                last, since = now, time.monotonic()
                if not seen or seen[-1] != now[0][:2]:
                    seen.append(now[0][:2])
            elif time.monotonic() - since >= quiet:
                break
            time.sleep(0.1)
        return seen, last[0], last[1]

    def capture(self, rect, path):
        x, y, w, h = rect
        self.run("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", path)

    def painted(self, rect, path, moving=()):
        """Captures \a rect into \a path once two captures in a row show the same
        pixels, not all of one colour, outside \a moving (rectangles in the
        capture's pixels that change by themselves, as a blinking reminder does:
        on a slow machine two captures a blink apart would never agree)."""
        previous = None

        def still(data):
            data = bytearray(data)
            for mx, my, mw, mh in moving:
                for y in range(max(0, my), min(rect[3], my + mh)):
                    start = (y * rect[2] + max(0, mx)) * 3
                    end = (y * rect[2] + min(rect[2], mx + mw)) * 3
                    if end > start:
                        data[start:end] = bytes(end - start)
            return bytes(data)

        def same():
            nonlocal previous
            self.capture(rect, path)
            data = read_rgb(path)
            ok = still(data) == previous and data != data[:3] * (len(data) // 3)
            previous = still(data)
            return ok
        return wait_for(same, 0.3)

    def click(self, client, point, scale):
        x = client[0] + round(point[0] * scale)
        y = client[1] + round(point[1] * scale)
        self.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.15)
        self.run("xdotool", "mousemove", str(x + 1), str(y))
        time.sleep(0.15)
        self.run("xdotool", "click", "1")


def lnk_strings(data):
    """A shell link's flags, target and string data (MS-SHLLINK): the link info's
    local base path, and each string by name as (start, end, text), start at its
    count."""
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    pos = 0x4C
    if flags & 0x01:  # HasLinkTargetIDList
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = None
    if flags & 0x02:  # HasLinkInfo
        size, header = struct.unpack_from("<II", data, pos)
        info_flags, = struct.unpack_from("<I", data, pos + 8)
        if info_flags & 1:
            base = struct.unpack_from("<I", data, pos + 16)[0]
            target = data[pos + base:data.index(b"\0", pos + base)].decode("mbcs" if os.name == "nt" else "latin-1")
            if header >= 0x24:
                ubase = struct.unpack_from("<I", data, pos + 28)[0]
                end = pos + ubase
                while data[end:end + 2] != b"\0\0":
                    end += 2
                target = data[pos + ubase:end].decode("utf-16-le")
        pos += size
    unicode = bool(flags & 0x80)
    strings = {}
    for bit, name in ((0x04, "name"), (0x08, "relative"), (0x10, "workdir"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, pos)[0]
            width = 2 if unicode else 1
            raw = data[pos + 2:pos + 2 + count * width]
            strings[name] = (pos, pos + 2 + count * width,
                             raw.decode("utf-16-le" if unicode else "latin-1").rstrip("\0"))
            pos += 2 + count * width
    return flags, target, strings


def parse_lnk(path):
    """A shell link's target, working folder and arguments."""
    with open(path, "rb") as f:
        _, target, strings = lnk_strings(f.read())
    text = lambda name: strings[name][2] if name in strings else None
    return target, text("workdir"), text("arguments") or ""


def without_workdir(path, copy):
    """Writes \a copy: the shell link \a path without its working folder ("Start
    in" left empty, as a shortcut that IT makes by hand may be)."""
    with open(path, "rb") as f:
        data = f.read()
    flags, _, strings = lnk_strings(data)
    if "workdir" in strings:
        start, end, _ = strings["workdir"]
        data = data[:0x14] + struct.pack("<I", flags & ~0x10) + data[0x18:start] + data[end:]
    with open(copy, "wb") as f:
        f.write(data)


def read_rgb(path, size=None, block=1):
    """The pixels of a picture as RGB bytes: brought to \a size first, then each
    \a block x block square averaged into one pixel."""
    args = [CONVERT, path]
    if size:
        args += ["-resize", "%dx%d!" % size]
        if block > 1:
            args += ["-filter", "Box", "-resize", "%dx%d!" % (size[0] // block, size[1] // block)]
    args += ["-depth", "8", "rgb:-"]
    return subprocess.run(args, capture_output=True, check=True).stdout


def worst_block(a, b, columns, block, masks):
    """The largest difference of one channel between two block-averaged pictures
    (see read_rgb), outside \a masks (rectangles in 100 % pixels), and the block's
    place in 100 % pixels."""
    worst, where = 0, (0, 0)
    for i in range(0, min(len(a), len(b)) - 2, 3):
        x, y = (i // 3) % columns * block, (i // 3) // columns * block
        if any(mx - block < x < mx + mw and my - block < y < my + mh for mx, my, mw, mh in masks):
            continue
        d = max(abs(a[i + k] - b[i + k]) for k in range(3))
        if d > worst:
            worst, where = d, (x, y)
    return worst, where


def goertzel(samples, hz):
    k = 2 * math.cos(2 * math.pi * hz / SAMPLE_RATE)
    s1 = s2 = 0.0
    for v in samples:
        s1, s2 = v + k * s1 - s2, s1
    return s1 * s1 + s2 * s2 - k * s1 * s2


# Keys the system writes for itself: Wine's own, and the audio endpoints Windows
# keeps (Wine makes them when the first sound of the session plays).
SYSTEM_KEYS = ("\\Wine", "\\MMDevices")


def registry_keys(s):
    """Every key under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE\\Software but the
    system's own (SYSTEM_KEYS)."""
    keys = set()
    for root in (r"HKCU", r"HKLM\Software"):
        for line in s.out("wine", "reg", "query", root, "/s", check=False, timeout=300).splitlines():
            line = line.strip()
            if line.startswith("HKEY_") and not any(k in line for k in SYSTEM_KEYS):
                keys.add(line)
    return keys


def prefix_files_below(folder):
    found = set()
    for root, _, files in os.walk(folder):
        for f in files:
            found.add(os.path.join(root, f))
    return found


def prefix_files(prefix):
    return prefix_files_below(os.path.join(prefix, "drive_c"))


# A scaled window brought back to 100 % and the 100 % one, compared in squares of
# BLOCK pixels, each averaged: text drawn at another size differs within its
# square (up to about 55 of 255 here, where a caption fills its button), a
# control or picture that is missing, cut off or out of place differs in whole.
BLOCK = 16
BLOCK_LIMIT = 100
# What changes by itself while a window is shown, in 100 % client pixels: the
# quiz's reminder blinks.
MOVING = {"4-quiz": [(160, 560, 556, 24)]}


def check_window(s, name, title, wid, scale, placed, reference, shots, dpi):
    seen, frame, client = s.settled(wid)
    print("%s at %d dpi: X frame %dx%d at (%d, %d), client %dx%d at (%d, %d); shown at %s"
          % (name, dpi, frame[2], frame[3], frame[0], frame[1], client[2], client[3], client[0], client[1],
             seen), flush=True)
    if len(seen) != 1:
        fault("%s at %d dpi moved after it appeared: %s" % (name, dpi, seen))
    if frame[0] < 0 or frame[1] < 0 or frame[0] + frame[2] > SCREEN[0] or frame[1] + frame[3] > SCREEN[1]:
        fault("%s at %d dpi is not whole on the screen: frame %s" % (name, dpi, frame))
    # The outer frame as Windows has it: under Wine the window manager draws a
    # frame of its own around the client area, which Windows does not know of.
    rects = s.window_rects().get(title)
    if not rects:
        fault("%s at %d dpi: Windows knows no visible window titled so" % (name, dpi))
        outer = frame
    else:
        outer, win_client, win_dpi = rects[0]
        print("  Windows: outer %dx%d at (%d, %d), client %dx%d at (%d, %d), %d dpi"
              % (outer[2], outer[3], outer[0], outer[1], win_client[2], win_client[3], win_client[0],
                 win_client[1], win_dpi), flush=True)
        if win_dpi != dpi:
            fault("%s runs at %d dpi, not at the desktop's %d" % (name, win_dpi, dpi))
        if any(abs(a - b) > 1 for a, b in zip(win_client, client)):
            fault("%s at %d dpi: the client area on the screen %s is not where Windows has it %s"
                  % (name, dpi, client, win_client))
    if placed is None:
        want = (max(0, (SCREEN[0] - outer[2]) // 2), max(0, (SCREEN[1] - outer[3]) // 2))
        how = "centred"
    else:
        want = (round(placed[0] * scale), round(placed[1] * scale))
        how = "at its designed place"
    if abs(outer[0] - want[0]) > 1 or abs(outer[1] - want[1]) > 1:
        fault("%s at %d dpi is not %s by its outer frame: (%d, %d), expected (%d, %d)"
              % (name, dpi, how, outer[0], outer[1], want[0], want[1]))
    path = os.path.join(s.folder, "%s-%d.png" % (name, dpi))
    # What changes by itself, from 100 % client pixels to the capture's, a pixel wider each side.
    moving = [(client[0] - frame[0] + math.floor(mx * scale) - 1, client[1] - frame[1] + math.floor(my * scale) - 1,
               math.ceil(mw * scale) + 2, math.ceil(mh * scale) + 2) for mx, my, mw, mh in MOVING.get(name, [])]
    if not s.painted(frame, path, moving):
        fault("%s at %d dpi is never painted" % (name, dpi))
    if shots and dpi in (96, 144):
        folder = os.path.join(shots, "100" if dpi == 96 else "150")
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(path, os.path.join(folder, name + ".png"))
    inner = (client[0] - frame[0], client[1] - frame[1], client[2], client[3])
    client_png = os.path.join(s.folder, "%s-%d-client.png" % (name, dpi))
    s.run(CONVERT, path, "-crop", "%dx%d+%d+%d" % (inner[2], inner[3], inner[0], inner[1]), "+repage",
          client_png)
    if dpi == 96:
        reference[name] = (client[2], client[3], read_rgb(client_png, (client[2], client[3]), BLOCK))
    elif name in reference:
        w, h, rgb = reference[name]
        if abs(client[2] - w * scale) > 2 or abs(client[3] - h * scale) > 2:
            fault("%s at %d dpi: client area %dx%d, not the 100 %% one (%dx%d) scaled"
                  % (name, dpi, client[2], client[3], w, h))
        worst, where = worst_block(rgb, read_rgb(client_png, (w, h), BLOCK), w // BLOCK, BLOCK,
                                   MOVING.get(name, []))
        print("  against 100 %%: the most different square differs by %d at (%d, %d)"
              % (worst, where[0], where[1]), flush=True)
        if worst > BLOCK_LIMIT:
            fault("%s at %d dpi is not drawn as at 100 %%: the square at (%d, %d) (100 %% pixels) differs "
                  "by %d of 255" % (name, dpi, where[0], where[1], worst))
    return frame, client


def route_error(s, client, scale):
    s.click(client, ROUTE_SEARCH, scale)
    dialog = s.window(DIALOG)
    if not dialog:
        fault("\"Пошук\" with empty boxes shows no error dialog titled %r" % DIALOG)
        return
    if len(s.windows(DIALOG)) != 1:
        fault("more than one error dialog")
    transient = s.out("xprop", "-id", dialog, "WM_TRANSIENT_FOR", check=False)
    if "window id" not in transient:
        fault("the error dialog is not a window over the route window: %s" % transient.strip())
    _, frame, _ = s.settled(dialog)
    print("error dialog: frame %dx%d at (%d, %d)" % (frame[2], frame[3], frame[0], frame[1]), flush=True)
    s.painted(frame, os.path.join(s.folder, "error-dialog.png"))
    s.run("xdotool", "key", "Return")
    if not s.hidden(DIALOG):
        fault("Enter does not close the error dialog")
        s.run("xdotool", "key", "Escape", check=False)
    if not s.windows(WINDOWS[3][1]):
        fault("the route window is gone after the error dialog")


def quiz_bell(s, client, scale):
    recording = os.path.join(s.folder, "quiz.raw")
    with open(recording, "wb") as out:
        recorder = s.start("parec", "-d", "rec.monitor", "--raw", "--format=s16le",
                           "--rate=%d" % SAMPLE_RATE, "--channels=1", "--latency-msec=20", stdout=out)
        # A recording that runs, before anything is played.
        if not wait_for(lambda: os.path.getsize(recording) >= SAMPLE_RATE):
            fault("parec records nothing")
        started = time.monotonic() - os.path.getsize(recording) / (2 * SAMPLE_RATE)
        s.click(client, QUIZ_START, scale)
        clicked = time.monotonic()
        time.sleep(ROUND_S + 4)
        recorder.send_signal(signal.SIGINT)
        recorder.wait(10)
    with open(recording, "rb") as f:
        raw = f.read()
    samples = struct.unpack("<%dh" % (len(raw) // 2), raw[:len(raw) // 2 * 2])
    at = lambda seconds: max(0, int((seconds - started) * SAMPLE_RATE))
    during = samples[at(clicked):at(clicked + ROUND_S - 1.5)]
    if during and max(abs(v) for v in during) > SILENCE:
        fault("sound heard while the quiz round ran (peak %d)" % max(abs(v) for v in during))
    onset = next((i for i in range(at(clicked), len(samples)) if abs(samples[i]) > HEARD), None)
    if onset is None:
        fault("no time-out bell heard within %.0f s of \"Пуск\"" % (ROUND_S + 4))
        return
    after = onset / SAMPLE_RATE - (clicked - started)
    bell = samples[onset:onset + SAMPLE_RATE // 5]
    tone, off = goertzel(bell, BELL_HZ), goertzel(bell, BELL_HZ * 0.7)
    print("time-out bell heard %.2f s after \"Пуск\", peak %d, %.0f times the power off its note"
          % (after, max(abs(v) for v in bell), tone / max(off, 1.0)), flush=True)
    if not ROUND_S - 1.5 <= after <= ROUND_S + 3:
        fault("the bell came %.2f s after \"Пуск\", not at the round's time-out (%.0f s)" % (after, ROUND_S))
    if tone < 20 * off:
        fault("what was heard is not the bell's note (%.0f Hz)" % BELL_HZ)


def only_program_windows(s, how):
    """Faults any visible window but the main menu: a console program started
    from a shortcut or Explorer gets a console window beside its own."""
    time.sleep(2)
    others = sorted({s.title(w) or w for w in s.clients() if s.info(w)["viewable"]} - {MENU})
    if others:
        fault("started %s, the program shows windows beside the main menu: %s" % (how, others))


def leave(s, proc, client, scale, what):
    """Clicks "Вихід" on the main menu; \returns the program's exit code, or None
    (a fault) when it does not end."""
    s.click(client, MENU_EXIT, scale)
    try:
        return proc.wait(60)
    except subprocess.TimeoutExpired:
        fault("%s: \"Вихід\" on the main menu does not end the program" % what)
        proc.kill()
        return None


def set_dpi(s, dpi):
    s.run("wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
          "/d", str(dpi), "/f")
    # Wine's session keeps its monitors' resolution from its start: a new one
    # takes the new setting (a program started before it would run with the
    # system's resolution changed but its monitor's not).
    s.run("wineserver", "-k", check=False)
    time.sleep(2)


def text_fits(s, dpi):
    """test_text_fits under Windows' own platform plug-in (no QT_QPA_PLATFORM is
    handed on), at the session's resolution, in the test's build folder."""
    test = s.text_fits[-1]
    r = s.run(*s.text_fits, timeout=300, check=False, cwd=os.path.dirname(test))
    output = (r.stdout + r.stderr).decode(errors="replace")
    ratio = re.search(r"device pixel ratio ([0-9.]+)", output)
    totals = re.search(r"Totals: [^\r\n]*", output)
    print("test_text_fits at %d dpi under Windows' platform: device pixel ratio %s; %s"
          % (dpi, ratio.group(1) if ratio else "unknown", totals.group(0) if totals else "no totals"), flush=True)
    if r.returncode != 0:
        failed = [line.strip() for line in output.splitlines() if line.startswith(("FAIL!", "QFATAL"))]
        fault("test_text_fits fails at %d dpi under Windows' platform (exit code %d): %s"
              % (dpi, r.returncode, "; ".join(failed[:10]) or output[-1000:]))
    if not ratio or abs(float(ratio.group(1)) - dpi / 96) > 0.01:
        fault("test_text_fits at %d dpi ran at device pixel ratio %s, not %g"
              % (dpi, ratio.group(1) if ratio else "unknown", dpi / 96))


def session(s, program, workdir, dpi, reference, shots, full):
    scale = dpi / 96
    set_dpi(s, dpi)
    print("--- %d dpi (%d %%)" % (dpi, round(scale * 100)), flush=True)
    if s.text_fits:
        text_fits(s, dpi)
    before = prefix_files(s.prefix)
    keys_before = registry_keys(s) if full else set()
    proc = s.start("wine", program, cwd=workdir)
    menu = s.window(MENU)
    if not menu:
        fault("the main menu does not appear at %d dpi" % dpi)
        proc.kill()
        return
    _, menu_client = check_window(s, "1-main-menu", MENU, menu, scale, None, reference, shots, dpi)
    for name, title, opener, back, placed in WINDOWS:
        s.click(menu_client, opener, scale)
        wid = s.window(title)
        if not wid:
            fault("%s at %d dpi: no window titled %r after its menu button" % (name, dpi, title))
            continue
        if not s.hidden(MENU):
            fault("%s at %d dpi: the main menu stays shown" % (name, dpi))
        _, client = check_window(s, name, title, wid, scale, placed, reference, shots, dpi)
        if name == "3-circuit":
            # Its three pictures, one at a time.
            for picture, button in CIRCUIT_PICTURES:
                s.click(client, button, scale)
                time.sleep(0.5)
                check_window(s, picture, title, wid, scale, placed, reference, shots, dpi)
        if full and name == "5-route":
            route_error(s, client, scale)
        if full and name == "4-quiz":
            quiz_bell(s, client, scale)
        s.click(client, back, scale)
        if not s.hidden(title) or not s.window(MENU):
            fault("%s at %d dpi: its own button does not lead back to the main menu" % (name, dpi))
            break
        s.settled(menu, 0.3)
    code = leave(s, proc, menu_client, scale, "at %d dpi" % dpi)
    if code is None:
        return
    if code != 0:
        fault("the program ended with exit code %d at %d dpi" % (code, dpi))
    new = sorted(f for f in prefix_files(s.prefix) - before if not f.endswith(".reg"))
    if full and new:
        fault("the program left files in the prefix: %s" % ", ".join(new[:10]))
    if full:
        keys = sorted(registry_keys(s) - keys_before)
        if keys:
            fault("the program left registry keys: %s" % ", ".join(keys[:10]))


def portable(s, zip_path):
    """The zip unpacked into a folder of its own (as onto a USB stick) and the
    program started there: the main menu, a window and back, "Вихід" with exit
    code 0, and not one file added to or changed in the folder."""
    folder = os.path.join(s.folder, "usb-stick")
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(folder)
    here = os.path.join(folder, "Labworks")
    if not os.path.isfile(os.path.join(here, "labworks.exe")):
        fault("the zip holds no Labworks\\labworks.exe")
        return
    before = {f: os.path.getmtime(f) for f in prefix_files_below(here)}
    proc = s.start("wine", os.path.join(here, "labworks.exe"), cwd=here)
    menu = s.window(MENU)
    if not menu:
        fault("the program unpacked from the zip shows no main menu")
        proc.kill()
        return
    _, _, client = s.settled(menu)
    name, title, opener, back, _ = WINDOWS[2]
    s.click(client, opener, 1.0)
    wid = s.window(title)
    if not wid:
        fault("the program unpacked from the zip does not open %s" % name)
    else:
        s.click(s.settled(wid)[2], back, 1.0)
        s.window(MENU)
    code = leave(s, proc, client, 1.0, "unpacked from the zip")
    if code is None:
        return
    if code != 0:
        fault("the program unpacked from the zip ended with exit code %d" % code)
    after = {f: os.path.getmtime(f) for f in prefix_files_below(here)}
    if after != before:
        fault("the program changed its unpacked folder: %s"
              % sorted(set(after.items()) ^ set(before.items()))[:10])
    print("the unpacked zip runs%s" % ("" if code == 0 else " (faults above)"), flush=True)
    from_elsewhere(s, ["wine", os.path.join(here, "labworks.exe")], "by its full path from another folder")


def program_processes(s):
    """The ids of the program's processes in this session's prefix."""
    found = []
    mark = ("WINEPREFIX=" + s.prefix).encode() + b"\0"
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if b"labworks.exe" not in f.read().lower():
                    continue
            with open("/proc/%s/environ" % pid, "rb") as f:
                if mark in f.read() + b"\0":
                    found.append(int(pid))
        except OSError:
            continue
    return found


def from_elsewhere(s, argv, how, quiz=True):
    """The program started by \a argv in a folder that holds none of its files
    (as a shortcut without "Start in" or a start by full path does): the main
    menu, alone; with \a quiz the quiz, whose pictures are read at its start and
    whose round runs out into the bell, and back; "Вихід" ends it, with exit code
    0 where \a argv starts the program itself (through the shell, Wine's start
    does not pass it on)."""
    elsewhere = os.path.join(s.folder, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    through_shell = "start" in argv[1:2]
    proc = s.start(*argv, cwd=elsewhere)
    menu = s.window(MENU)
    if not menu:
        fault("started %s, the program shows no main menu" % how)
        proc.kill()
        return
    only_program_windows(s, how)
    _, _, client = s.settled(menu)
    if quiz:
        name, title, opener, back, _ = WINDOWS[2]
        s.click(client, opener, 1.0)
        wid = s.window(title)
        if not wid:
            fault("started %s, the program does not open %s" % (how, name))
        else:
            quiz_client = s.settled(wid)[2]
            quiz_bell(s, quiz_client, 1.0)
            s.click(quiz_client, back, 1.0)
            s.window(MENU)
    if through_shell:
        s.click(client, MENU_EXIT, 1.0)
        if not wait_for(lambda: not program_processes(s)):
            fault("started %s, the program does not end on \"Вихід\"" % how)
        proc.wait(60)
    else:
        code = leave(s, proc, client, 1.0, "started " + how)
        if code is None:
            return
        if code != 0:
            fault("started %s, the program ended with exit code %d" % (how, code))
    if os.listdir(elsewhere):
        fault("started %s, the program wrote into its working folder: %s" % (how, os.listdir(elsewhere)))
    print("started %s: the menu alone%s" % (how, ", the quiz and its bell" if quiz else ""), flush=True)


def installed_versions(s):
    """The DisplayVersion of every uninstall entry named Labworks."""
    text = s.out("wine", "reg", "query", r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall", "/s",
                 check=False).replace("\r", "")
    versions = []
    for entry in text.split("\n\n"):
        if re.search(r"DisplayName\s+REG_SZ\s+Labworks\s*$", entry, re.M):
            m = re.search(r"DisplayVersion\s+REG_SZ\s+(\S+)", entry)
            versions.append(m.group(1) if m else "?")
    return versions


def installed_product_code(s):
    """The product code the MSI leaves for the uninstall line, or None."""
    m = re.search(r"ProductCode\s+REG_SZ\s+(\{[0-9A-F-]+\})",
                  s.out("wine", "reg", "query", UNINSTALL_KEY, "/v", "ProductCode", "/reg:64", check=False))
    return m.group(1) if m else None


def make_msi(s, version, path):
    """An MSI of the staged folder as package.sh makes it, of \a version (a
    product code of its own, as every build has)."""
    packages = os.path.dirname(os.path.realpath(MSI_SOURCE))
    wxs = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "dist", "windows", "labworks.wxs")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s.run("wixl", "--arch", "x64", "-D", "SourceDir=" + os.path.join(packages, "stage", "Labworks"),
          "-D", "Version=" + version, "-D", "IconFile=" + os.path.join(packages, "labworks.ico"), "-D", "Win64=yes",
          "-o", path, wxs, os.path.join(packages, "files.wxs"))
    return path


def upgrade(s, msi):
    """A rebuild of the same version installed over this one replaces it (one
    entry, another product code); then the next version (the same files, the
    version one higher) made from the same source, installed over it: one entry
    left, of the next version; the older one then refuses to go over it.
    \returns the next version's MSI, or None."""
    m = re.search(r"labworks-(\d+)\.(\d+)\.(\d+)-x64\.msi$", msi)
    if not m:
        fault("the MSI's name carries no version: %s" % msi)
        return None
    old = "%s.%s.%s" % m.groups()
    new = "%s.%s.%d" % (m.group(1), m.group(2), int(m.group(3)) + 1)
    if installed_versions(s) != [old]:
        fault("before the upgrade the uninstall entries are %s, not [%s]" % (installed_versions(s), old))
    first = installed_product_code(s)
    rebuilt = make_msi(s, old, os.path.join(s.folder, "rebuilt", os.path.basename(msi)))
    s.run("wine", "msiexec", "/i", rebuilt, "/qn", timeout=300)
    if installed_versions(s) != [old]:
        fault("a rebuild of %s over it leaves the uninstall entries %s, not [%s]" % (old, installed_versions(s), old))
    if not first or installed_product_code(s) in (None, first):
        fault("the rebuild did not replace the installed product (product code %s, then %s)"
              % (first, installed_product_code(s)))
    next_msi = make_msi(s, new, os.path.join(s.folder, "labworks-%s-x64.msi" % new))
    s.run("wine", "msiexec", "/i", next_msi, "/qn", timeout=300)
    if installed_versions(s) != [new]:
        fault("%s over %s leaves the uninstall entries %s, not [%s]" % (new, old, installed_versions(s), new))
    if s.run("wine", "msiexec", "/i", msi, "/qn", timeout=300, check=False).returncode == 0:
        fault("%s installs over the later %s" % (old, new))
    if installed_versions(s) != [new]:
        fault("after the refused downgrade the uninstall entries are %s" % installed_versions(s))
    print("a rebuild of %s replaced it; upgraded in place from %s to %s; %s refused over it"
          % (old, old, new, old), flush=True)
    return next_msi


def removed_whole(s, install_dir, links, how):
    if os.path.exists(install_dir):
        left = [os.path.relpath(os.path.join(r, f), install_dir) for r, _, fs in os.walk(install_dir) for f in fs]
        if left or os.listdir(install_dir):
            fault("%s left %s in Program Files\\Labworks" % (how, left or os.listdir(install_dir)))
    if any(os.path.exists(link) for link in links):
        fault("%s left the Start-menu shortcut" % how)
    if os.path.exists(os.path.dirname(links[0])):
        fault("%s left the Start-menu folder %s" % (how, os.path.basename(os.path.dirname(links[0]))))
    if installed_versions(s):
        fault("%s left the uninstall entries %s" % (how, installed_versions(s)))
    if installed_product_code(s):
        fault("%s left the product code in %s" % (how, UNINSTALL_KEY))


def older_windows_refused(s, msi):
    """On Windows 8.1 (Wine's version set so, and the registry value only Windows
    10 and later have removed, as Wine keeps it) the MSI refuses to install and
    leaves nothing; back on Windows 10 the value is there again."""
    s.run("wine", "winecfg", "-v", "win81")
    s.run("wine", "reg", "delete", WINDOWS_VERSION_KEY, "/v", "CurrentMajorVersionNumber", "/f", "/reg:64")
    code = s.run("wine", "msiexec", "/i", msi, "/qn", timeout=300, check=False).returncode
    install_dir = os.path.join(s.prefix, "drive_c", "Program Files", "Labworks")
    if code == 0 or os.path.exists(install_dir) or installed_versions(s):
        fault("the MSI installs on Windows 8.1 (exit code %d)" % code)
    else:
        print("the MSI refuses Windows 8.1 (exit code %d, Windows Installer's 1603 cut to 8 bits)" % code,
              flush=True)
    s.run("wine", "winecfg", "-v", "win10")
    if "0xa" not in s.out("wine", "reg", "query", WINDOWS_VERSION_KEY, "/v", "CurrentMajorVersionNumber",
                          "/reg:64", check=False):
        s.run("wine", "reg", "add", WINDOWS_VERSION_KEY, "/v", "CurrentMajorVersionNumber", "/t", "REG_DWORD",
              "/d", "10", "/f", "/reg:64")


def uninstall_by_line(s):
    """The uninstall line docs/windows.md gives, run from a script as IT runs it:
    whatever version is installed, it goes."""
    script = os.path.join(s.folder, "uninstall-labworks.cmd")
    with open(script, "w", newline="\r\n") as f:
        f.write(UNINSTALL_LINE + "\n")
    s.run("wine", "cmd", "/c", script, timeout=300)


def main(argv):
    args = list(argv)
    shots, scales = None, [96, 120, 144]
    text_fits_command = []
    if "--text-fits" in args:
        # The rest of the command line.
        i = args.index("--text-fits")
        text_fits_command = args[i + 1:]
        del args[i:]
    if "--screenshots" in args:
        i = args.index("--screenshots")
        shots = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    rects_tool = None
    if "--window-rects" in args:
        i = args.index("--window-rects")
        rects_tool = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if "--scales" in args:
        i = args.index("--scales")
        scales = [int(v) for v in args[i + 1].split(",")]
        del args[i:i + 2]
    if len(args) != 1:
        print(__doc__)
        return 2
    msi = os.path.abspath(args[0])
    global MSI_SOURCE
    MSI_SOURCE = msi
    missing = [t for t in TOOLS if not shutil.which(t)] + ([] if CONVERT else ["magick/convert"])
    if missing:
        print("FAULT: missing %s (tools/windows/build.sh installs them)" % ", ".join(missing))
        return 1
    zip_source = msi[:-len(".msi")] + ".zip"
    if not os.path.isfile(msi) or not os.path.isfile(zip_source):
        print("FAULT: no package %s or %s (make them with tools/windows/package.sh)" % (msi, zip_source))
        return 1
    if not rects_tool or not os.path.isfile(rects_tool):
        print("FAULT: --window-rects names no window_rects.exe (built with the tests)")
        return 1

    folder = tempfile.mkdtemp(prefix="labworks-wine-")
    s = Session(folder)
    s.rects_tool = rects_tool
    s.text_fits = text_fits_command
    try:
        # The package the school's IT keeps: installed and removed from the same copy.
        msi = shutil.copy(msi, os.path.join(folder, os.path.basename(msi)))
        zip_path = msi[:-len(".msi")] + ".zip"
        shutil.copy(zip_source, zip_path)
        s.start_screen()
        s.start_sound()
        s.run("wineboot", "-i", timeout=300)
        older_windows_refused(s, msi)
        t = time.monotonic()
        s.run("wine", "msiexec", "/i", msi, "/qn", timeout=300)
        print("installed in %.1f s" % (time.monotonic() - t), flush=True)
        install_dir = os.path.join(s.prefix, "drive_c", "Program Files", "Labworks")
        if not os.path.isfile(os.path.join(install_dir, "labworks.exe")):
            fault("the MSI did not install Program Files\\Labworks\\labworks.exe")
            return 1
        links = [os.path.join(r, f) for r, _, fs in os.walk(os.path.join(s.prefix, "drive_c")) for f in fs
                 if f == "Labworks.lnk"]
        if not links:
            fault("the MSI made no Start-menu shortcut Labworks.lnk")
            return 1
        menu_folder = os.path.dirname(links[0])
        if os.path.basename(menu_folder) != "Labworks" \
                or not os.path.isfile(os.path.join(menu_folder, "Labworks teacher's guide.lnk")):
            fault("the shortcuts are not in a Start-menu folder Labworks of their own: %s"
                  % os.listdir(menu_folder))
        target, workdir, arguments = parse_lnk(links[0])
        print("shortcut %s: %s in %s" % (os.path.relpath(links[0], s.prefix), target, workdir), flush=True)
        program = s.out("winepath", "-u", target).strip()
        cwd = s.out("winepath", "-u", workdir or "").strip()
        if os.path.realpath(program) != os.path.realpath(os.path.join(install_dir, "labworks.exe")):
            fault("the shortcut does not start Program Files\\Labworks\\labworks.exe: %s" % target)
        if os.path.realpath(cwd) != os.path.realpath(install_dir):
            fault("the shortcut's working folder is not the install folder: %s" % workdir)
        if arguments:
            fault("the shortcut passes arguments: %s" % arguments)

        reference = {}
        # As a pupil starts it: a click on the shortcut, through the shell.
        from_elsewhere(s, ["wine", "start", "/unix", links[0]], "from its Start-menu shortcut", quiz=False)
        for dpi in scales:
            session(s, target, cwd, dpi, reference, shots, full=(dpi == scales[0]))

        # A shortcut without "Start in", as IT may make one by hand, at 100 %.
        set_dpi(s, 96)
        bare_link = os.path.join(s.folder, "Labworks without Start in.lnk")
        without_workdir(links[0], bare_link)
        if parse_lnk(bare_link)[:2] != (target, None):
            fault("the copy of the shortcut without its working folder reads %s" % (parse_lnk(bare_link),))
        from_elsewhere(s, ["wine", "start", "/unix", bare_link], "from a shortcut without \"Start in\"")

        installed = upgrade(s, msi) or msi
        # Removed by the documented line, then once more installed and removed
        # by its own package, as the uninstall entry does it.
        t = time.monotonic()
        uninstall_by_line(s)
        print("removed by the uninstall line in %.1f s" % (time.monotonic() - t), flush=True)
        removed_whole(s, install_dir, links, "the uninstall line")
        s.run("wine", "msiexec", "/i", installed, "/qn", timeout=300)
        t = time.monotonic()
        s.run("wine", "msiexec", "/x", installed, "/qn", timeout=300)
        print("removed in %.1f s" % (time.monotonic() - t), flush=True)
        removed_whole(s, install_dir, links, "msiexec /x")

        # The zip of the same files, for a teacher without the MSI, at 100 %.
        portable(s, zip_path)
    except (RuntimeError, subprocess.TimeoutExpired, ValueError, OSError) as e:
        fault(str(e))
    finally:
        s.close()
        if not faults:
            shutil.rmtree(folder, ignore_errors=True)
        else:
            print("the session's folder (screenshots, recording): %s" % folder)
    if faults:
        print("%d fault(s)" % len(faults))
        return 1
    print("all held")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
