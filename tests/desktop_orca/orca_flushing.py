#!/usr/bin/python3
"""Runs Debian's Orca (/usr/bin/orca, its own launcher) so that its debug file
reaches the disk line by line.

Orca opens the file given by --debug-file with a plain open(), block-buffered,
so what it sends to speech shows up there minutes late. Here the launcher runs
with an open() of its own that gives a line-buffered file: each line is on disk
as soon as Orca has written it. Orca 43 (Debian 12) and Orca 47/48 (Debian 13)
open that file the same way in their launchers.

Two more changes, both to the launcher only: it neither renames this process
"orca" nor refuses to start when another user's session on the machine already
runs an Orca (it looks for one by process name, machine-wide), since the test
runs its own Orca on its own buses, beside whatever else runs here.

Usage: orca_flushing.py [orca's own options]
"""

import builtins
import sys

LAUNCHER = "/usr/bin/orca"


def line_buffered_open(file, mode="r", *args, **kwargs):
    if "w" in mode or "a" in mode:
        kwargs.setdefault("buffering", 1)
        kwargs.setdefault("encoding", "utf-8")
    return builtins.open(file, mode, *args, **kwargs)


with builtins.open(LAUNCHER, encoding="utf-8") as source:
    code = compile(source.read(), LAUNCHER, "exec")
launcher = {"__name__": "orca_launcher", "__file__": LAUNCHER}
exec(code, launcher)
if "main" not in launcher:
    sys.exit("orca_flushing.py: %s has no main(); this is not the Orca launcher known here" % LAUNCHER)
launcher["open"] = line_buffered_open
# Orca 43 to 48 name these so; where a later one does not, its own stay.
if "otherOrcas" in launcher:
    launcher["otherOrcas"] = lambda: []
if "setProcessName" in launcher:
    launcher["setProcessName"] = lambda name: False
sys.argv[0] = LAUNCHER
sys.exit(launcher["main"]())
