#!/usr/bin/env bash
# Checks the Debian package as a teacher would meet it: builds it with CPack from
# a finished build folder, installs it with apt-get, checks the installed files
# and the desktop entry, starts the program through the installed launcher (as
# the menu entry does) and makes sure it runs in its data folder and shows no
# error, then removes the package again. Changes the system: run it as root on a
# throw-away machine.
#   tools/check_deb.sh [build-dir]
set -euo pipefail
build=$(realpath "${1:-build}")
app_id=io.github.labworks.Labworks
data=/usr/share/labworks
doc=/usr/share/doc/labworks
main_title="Лабораторні роботи Мельничука Остапа Ярославовича"

work=$(mktemp -d)
cleanup() {
    rm -rf "$work"
    if dpkg -s labworks >/dev/null 2>&1; then
        apt-get remove -y labworks >/dev/null || true
    fi
}
trap cleanup EXIT

failures=0
pass() { echo "ok    $*"; }
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }
check() { # check "what" command...
    local what=$1; shift
    if "$@" >"$work/out" 2>&1; then pass "$what"; else fail "$what"; sed 's/^/      /' "$work/out"; fi
}

echo "== building the package from $build"
cmake --build "$build" --target labworks labworks_runtime_files labworks_guide_html >/dev/null
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/labworks_*.deb)
echo "   $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Package Version Maintainer Depends Installed-Size | sed 's/^/   /'
installed_kib=$(dpkg-deb --field "$deb" Installed-Size)

if [ "$installed_kib" -lt 24414 ]; then pass "installed size ${installed_kib} KiB, under 25 MB"
else fail "installed size ${installed_kib} KiB, 25 MB or more"; fi

# The package's content, unpacked as it lands on a machine: every file under a
# licence that its copyright file names, the program under GPL-3.0-or-later.
dpkg-deb -x "$deb" "$work/content"
check "every file of the package under a licence that $doc/copyright names" \
    python3 "$(dirname "$0")/check_licences.py" "$work/content" "${doc#/}/copyright" \
        --expect usr/libexec/labworks/labworks=GPL-3.0-or-later --expect usr/bin/labworks=GPL-3.0-or-later

echo "== installing"
cp "$deb" "$work/"
(cd "$work" && DEBIAN_FRONTEND=noninteractive apt-get install -y "./$(basename "$deb")" >"$work/apt.log" 2>&1) \
    || { cat "$work/apt.log"; exit 1; }
pass "apt-get install ./$(basename "$deb")"

echo "== installed files"
for f in /usr/bin/labworks /usr/libexec/labworks/labworks /usr/libexec/labworks/labworks_sound.so \
         $data/0.bmp $data/11.bmp $data/ding.wav $data/tada.wav $data/chord.wav \
         /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/$app_id.svg /usr/share/icons/hicolor/48x48/apps/$app_id.png \
         $doc/copyright $doc/uk/teachers-guide.md $doc/uk/teachers-guide.html; do
    if [ -s "$f" ]; then pass "$f"; else fail "$f missing or empty"; fi
done
check "launcher and program are executable" test -x /usr/bin/labworks -a -x /usr/libexec/labworks/labworks
# desktop-file-validate ends with 0 after a hint (two main categories: two menu
# entries), so it must also say nothing; appstreamcli no warning and no error.
silent() { local out; out=$("$@" 2>&1) || { echo "$out"; return 1; }; echo "$out"; [ -z "$out" ]; }
no_warnings() { local out; out=$("$@" 2>&1) || { echo "$out"; return 1; }; echo "$out"; ! grep -q '^[WE]: ' <<<"$out"; }
check "desktop-file-validate $app_id.desktop says nothing" silent desktop-file-validate /usr/share/applications/$app_id.desktop
check "appstreamcli validate --no-net $app_id.metainfo.xml: no warning, no error" \
    no_warnings appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml
check "the menu entry has one main category, Education" \
    grep -qx "Categories=Education;Math;" /usr/share/applications/$app_id.desktop
check "the metainfo names the licence, GPL-3.0-or-later" \
    grep -q "<project_license>GPL-3.0-or-later</project_license>" /usr/share/metainfo/$app_id.metainfo.xml
check "the menu entry runs the launcher in the data folder" \
    grep -qx -e "Exec=labworks" /usr/share/applications/$app_id.desktop
check "the menu entry's Path= is the data folder" grep -qx "Path=$data" /usr/share/applications/$app_id.desktop
# The entry's action opens the teacher's guide: the page it names is installed,
# with every picture it shows, and xdg-open is there to open it.
check "the guide action opens $doc/uk/teachers-guide.html" \
    grep -qx "Exec=xdg-open $doc/uk/teachers-guide.html" /usr/share/applications/$app_id.desktop
check "xdg-open is installed" command -v xdg-open
guide_pictures() {
    local missing=0
    for src in $(grep -o '<img src="[^"]*"' $doc/uk/teachers-guide.html | sed 's/<img src="//; s/"$//'); do
        [ -s "$doc/uk/$src" ] || { echo "missing $doc/uk/$src"; missing=1; }
    done
    grep -q '<img src=' $doc/uk/teachers-guide.html && [ "$missing" -eq 0 ]
}
check "every picture of the guide is installed" guide_pictures

# Starts a command on a virtual screen with a session bus of its own (as on a
# desktop; none is autolaunched or left behind) from / (not the data folder, as a menu may),
# waits, then reports the program's working folder and its visible windows. The
# quiz loads its pictures at start-up, so an error dialog would show now.
#   run_on_screen PROGRAM COMMAND...   PROGRAM: the program file the command starts
run_on_screen() {
    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
        cd /
        program=$1; shift
        "$@" 2>"'"$work"'/stderr" &
        launcher=$!
        sleep 4
        pid=$(pgrep -n -f "^$program" || true)
        if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then echo "not running"; exit 0; fi
        echo "cwd $(readlink /proc/$pid/cwd)"
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            echo "window $(xdotool getwindowname "$w")"
        done
        kill "$pid"; wait "$launcher" 2>/dev/null || true
    ' run "$@"
}

echo "== starting the installed program (xvfb-run)"
run_on_screen /usr/libexec/labworks/labworks /usr/bin/labworks >"$work/run" || true
sed 's/^/   /' "$work/run"
check "still running after 4 s" grep -q "^cwd " "$work/run"
check "working folder is $data" grep -qx "cwd $data" "$work/run"
check "only the main menu is shown (no error dialog)" \
    test "$(grep '^window ' "$work/run")" = "window $main_title"

# The program itself, started by its full path from another folder (as a menu
# entry without Path= does), finds the quiz's files in the data folder.
run_on_screen /usr/libexec/labworks/labworks /usr/libexec/labworks/labworks >"$work/run-elsewhere" || true
sed 's/^/   /' "$work/run-elsewhere"
check "started in / by its full path, it runs there" grep -qx "cwd /" "$work/run-elsewhere"
check "started in / by its full path, only the main menu is shown (the files found in $data)" \
    test "$(grep '^window ' "$work/run-elsewhere")" = "window $main_title"

# The same check must see an error dialog: a copy of the program outside the
# package, started outside the data folder, finds the quiz's pictures nowhere.
mkdir "$work/elsewhere"
cp /usr/libexec/labworks/labworks "$work/elsewhere/"
run_on_screen "$work/elsewhere/labworks" "$work/elsewhere/labworks" >"$work/run-copy" || true
sed 's/^/   /' "$work/run-copy"
check "(the check itself sees the error dialog of a copy that finds no files)" \
    grep -q -v -x -e "window $main_title" -e "cwd /" "$work/run-copy"

echo "== starting the installed program (offscreen, timeout 5)"
set +e
(cd / && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work DBUS_SESSION_BUS_ADDRESS=disabled: \
    timeout 5 /usr/bin/labworks) 2>"$work/stderr"
status=$?
set -e
check "killed by the timeout, not ended by itself (status $status)" test "$status" -eq 124
# PulseAudio is absent on a server; anything else on stderr is worth a look.
grep -v -e "pa_context_connect" "$work/stderr" >"$work/alarming" || true
if [ -s "$work/alarming" ]; then fail "stderr:"; sed 's/^/      /' "$work/alarming"; else pass "nothing alarming on stderr"; fi

echo "== removing"
check "apt-get remove -y labworks" apt-get remove -y labworks
check "program gone" test ! -e /usr/libexec/labworks/labworks -a ! -e /usr/bin/labworks

echo
if [ "$failures" -eq 0 ]; then echo "package check passed"; else echo "package check: $failures failure(s)"; exit 1; fi
