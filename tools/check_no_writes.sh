#!/usr/bin/env bash
# Shows that the program writes no file, starts no other program and talks to no
# network, sound included. Three runs under strace on a virtual screen:
#   1. the program itself (build/labworks) as a pupil meets it, on a desktop with
#      openbox, a session bus and a PulseAudio of the check's own (one null sink,
#      on the per-user socket where a desktop session has it), with an empty home
#      folder and no XDG folder set but the runtime one. xdotool takes it through
#      the main menu, its help (F1), every window and back, the route lab's error
#      dialog (keys pressed in both), and a quiz round that runs out and rings its
#      bell; the sink's monitor is recorded, and the bell must be heard there, so
#      the sound path really ran;
#   2. the same without a session bus (a bare startx, a kiosk), with dbus-x11
#      installed, so that libdbus could autolaunch a bus through X11: nothing may
#      be started, nothing written under ~/.dbus, nothing left running;
#   3. the scripted tour of every window (tools/screenshots without arguments,
#      which saves nothing), when it is built, with a runtime folder of its own.
# Each trace is checked for
#   - any open/openat/creat for writing (O_WRONLY, O_RDWR, O_CREAT, O_TRUNC) and
#     any mkdir, unlink, rename, link, symlink, chmod or truncate, outside /dev,
#     /proc and /tmp/.X11-unix;
#   - any program started (execve) but the traced one, such as a sound server
#     spawned by the sound library;
#   - any socket other than AF_UNIX (display, sound server, D-Bus) and AF_NETLINK;
# and after each run of the program its home folder must still be empty, its
# runtime folder hold what the sound server put there, no more, and no process
# it started still run (one that does is ended by its id).
# Every offending call is listed, with "(failed)" when the call itself failed;
# the exit status is 1 when any call that succeeded offends, 77 when it cannot
# check here (a tool missing, or tracing not permitted), and 1 then too under
# CI=true, where a check that did not run must not pass for one that did.
#
#   tools/check_no_writes.sh [build-dir [tour arguments...]]
#
# Tour arguments go to the tour and are for checking the check: with an
# output folder the tour saves its screenshots, and the check must fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[[ $# -gt 0 ]] && shift

# The desktop and the session bus are the check's own, started outside the
# traces: the script runs itself again inside them. Without a bus of its own,
# libdbus would autolaunch a daemon inside the trace (where dbus-x11 is
# installed), and strace -f would follow it for good.
cannot_check() { # why
    if [[ ${CI:-} == true ]]; then
        echo "check_no_writes: FAIL: $1 (CI=true: a check that cannot run fails)" >&2
        exit 1
    fi
    echo "check_no_writes: SKIP: $1" >&2
    exit 77
}
if [[ ${LABWORKS_NO_WRITES_DESKTOP:-} != 1 ]]; then
    for tool in strace xvfb-run xdotool openbox pulseaudio pactl parec python3 dbus-launch; do
        command -v "$tool" >/dev/null || cannot_check "$tool is not installed"
    done
    strace -qq -o /dev/null true 2>/dev/null || cannot_check "strace may not trace here"
    [[ -x $build/labworks ]] || { echo "check_no_writes: build the program first" >&2; exit 2; }
    session=(env DBUS_SESSION_BUS_ADDRESS=disabled:)
    command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
    exec env LABWORKS_NO_WRITES_DESKTOP=1 "${session[@]}" xvfb-run -a -s "-screen 0 1600x1200x24" \
        "$0" "$build" "$@"
fi

work=$(mktemp -d)
chmod 700 "$work"
children=()
cleanup() {
    local i
    # The last started first: the recorder before its sound server.
    for ((i = ${#children[@]} - 1; i >= 0; i--)); do kill "${children[i]}" 2>/dev/null || true; done
    sleep 0.5
    for ((i = ${#children[@]} - 1; i >= 0; i--)); do kill -9 "${children[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# LeakSanitizer cannot work under ptrace; in a sanitizer build the leak check is
# the other tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The path a call names (its first quoted argument) is allowed when it lies in one
# of these folders.
allowed() {
    case $1 in
        /dev/* | /proc/* | /tmp/.X11-unix/*) return 0 ;;
    esac
    return 1
}

offences=0
attempts=0
tally() { # line: counts an offending call, or an attempt that failed by itself
    local line=$1
    if [[ $line == *"= -1 "* ]]; then
        echo "  (failed) $line"
        attempts=$((attempts + 1))
    else
        echo "  $line"
        offences=$((offences + 1))
    fi
}
report() { # line
    local line=$1 path
    path=$(sed -n 's/^[0-9]* *[a-z_0-9]*([^"]*"\([^"]*\)".*/\1/p' <<<"$line")
    allowed "$path" && return 0
    tally "$line"
}
# strace -f writes a call that another thread interrupts in two lines,
# "PID call(args <unfinished ...>" and later "PID <... call resumed>rest": they are
# joined into one, so the call is judged by its own result. One never resumed (its
# process ended inside it) is kept as it stands, which counts it as done.
join_split_calls() { # trace
    awk '
        / <unfinished \.\.\.>$/ {
            line = $0
            sub(/ <unfinished \.\.\.>$/, "", line)
            pending[$1] = line
            next
        }
        /^[0-9]+ +<\.\.\. [a-z_0-9]+ resumed>/ {
            rest = $0
            sub(/^[0-9]+ +<\.\.\. [a-z_0-9]+ resumed>/, "", rest)
            if ($1 in pending) {
                print pending[$1] rest
                delete pending[$1]
            }
            next
        }
        { print }
        END { for (pid in pending) print pending[pid] " <unfinished ...>" }
    ' "$1"
}
check_trace() { # trace
    local trace=$1.joined
    join_split_calls "$1" >"$trace"
    echo "Writes:"
    while IFS= read -r line; do report "$line"; done < <(
        grep -E '^[0-9]+ +(open|openat|openat2|creat)\(' "$trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(' || true
        grep -E '^[0-9]+ +(mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|truncate|utimensat|mknod|mknodat)\(' "$trace" || true)
    echo "Programs started:"
    while IFS= read -r line; do tally "$line"; done < <(grep -E '^[0-9]+ +execve\(' "$trace" | tail -n +2 || true)
    echo "Sockets:"
    while IFS= read -r line; do tally "$line"; done < <(grep -E '^[0-9]+ +socket\(' "$trace" | grep -v -E 'socket\((AF_UNIX|AF_LOCAL|AF_NETLINK),' || true)
    local sockets opens
    sockets=$(grep -c -E '^[0-9]+ +socket\(' "$trace" || true)
    opens=$(grep -c -E '^[0-9]+ +(open|openat)\(' "$trace" || true)
    echo "checked $opens opens and $sockets sockets"
}
fail() {
    echo "check_no_writes: $*" >&2
    exit 1
}

# ------------------------------------------------------------------ the program

runtime=$work/runtime
server=$work/server
mkdir -m 700 "$runtime" "$server"
# The sound server, the recorder and the window manager keep their own files
# apart from the program's home folder.
# (An array, not a function: started in the background, a function would run in
# a subshell of its own, and ending that would leave the program running.)
as_server=(env HOME="$server" XDG_CONFIG_HOME="$server" XDG_RUNTIME_DIR="$runtime")
"${as_server[@]}" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --log-target=stderr --log-level=error \
    -L "module-null-sink sink_name=rec" -L "module-native-protocol-unix" >"$work/pulse.log" 2>&1 &
children+=($!)
for _ in $(seq 200); do "${as_server[@]}" pactl info >/dev/null 2>&1 && break; sleep 0.1; done
"${as_server[@]}" pactl set-default-sink rec || fail "the sound server does not start: $(cat "$work/pulse.log")"
"${as_server[@]}" openbox >/dev/null 2>&1 &
children+=($!)

# The quiz reads its files from the working folder, as the program does.
cd "$build"

window() { # title pattern: the id of the window shown with that title, once it is there
    local id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        if [[ -n $id ]]; then
            # Framed and placed by the window manager before it is clicked.
            sleep 0.5
            echo "$id"
            return 0
        fi
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    fail "no window \"$1\" came up; the program said: $(cat "$work/out")"
}
gone() { # title pattern
    for _ in $(seq 300); do
        [[ -z $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true) ]] && return 0
        sleep 0.1
    done
    fail "the window \"$1\" did not go"
}
click() { # window x y (in its client area)
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
key() { # window key
    xdotool windowactivate --sync "$1" key "$2" 2>/dev/null || xdotool key "$2"
    sleep 0.3
}
peak() { # the loudest sample recorded since the run began
    python3 -c 'import sys, array; a = array.array("h"); b = open(sys.argv[1], "rb").read(); a.frombytes(b[:len(b) & ~1]); print(max(map(abs, a), default=0))' "$recording"
}
visit() { # menu-x menu-y title x y...: opens a window from the menu and clicks
    # the points given in it, the last of which leads back to the menu
    local id title=$3
    click "$menu" "$1" "$2"
    shift 3
    id=$(window "$title")
    while [[ $# -ge 2 ]]; do
        click "$id" "$1" "$2"
        shift 2
    done
    menu=$(window "$menu_title")
}
# The processes of a trace that still run when the program has ended (started
# by it and left behind: a D-Bus daemon autolaunched through X11, say), ended
# here by their ids.
left_behind() { # trace tracer-pid
    local pid
    for pid in $(awk '{ print $1 }' "$1" | sort -u); do
        [[ -r /proc/$pid/status ]] || continue
        [[ $(awk '/^TracerPid:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) == "$2" ]] || continue
        echo "  left running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        offences=$((offences + 1))
        kill "$pid" 2>/dev/null || true
    done
}

menu_title='^Лабораторні роботи'
# play id what [env options...]: the program under strace with an empty home
# folder of its own, taken through every window with keys and clicks, then
# checked: trace, home folder, runtime folder, processes left behind.
play() {
    local id=$1 name=$2 home=$work/home-$1 trace=$work/trace-$1 status=0 bell=0
    shift 2
    mkdir -m 700 "$home"
    recording=$work/recording-$id
    "${as_server[@]}" parec -d rec.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=20 >"$recording" &
    children+=($!)
    local recorder=$!
    (cd "$runtime" && find . | sort) >"$work/runtime-before"
    env "$@" -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
        -u PULSE_SERVER -u PULSE_COOKIE -u PULSE_CLIENTCONFIG -u PULSE_RUNTIME_PATH \
        HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb \
        strace -f -qq -s 256 -e trace=file,network -o "$trace" ./labworks >"$work/out" 2>&1 &
    program=$!

    menu=$(window "$menu_title")
    # The main menu's help.
    key "$menu" F1
    local help
    help=$(window '^Довідка')
    key "$help" Escape
    gone '^Довідка'
    # The sets lab; the circuit viewer's three pictures; the About window; the
    # combinatorics lab's answer, formula and problem.
    visit 640 24 '^Застосування операцій' 96 428
    visit 640 60 '^Синтез і моделювання' 524 28 788 28 304 28 84 28
    visit 88 412 '^Про автора' 100 404
    visit 384 284 '^Рішення задач' 252 356 276 444 564 444 412 476
    # The route lab: a search with no points shows the standard error dialog.
    click "$menu" 384 244
    local route dialog quiz
    route=$(window '^Пошук шляху')
    click "$route" 180 440
    dialog=$(window '^Labworks$')
    key "$dialog" Return
    gone '^Labworks$'
    click "$route" 740 468
    menu=$(window "$menu_title")
    # The quiz: "Пуск", then the first round runs out (100 ticks of 100 ms) and rings.
    click "$menu" 385 209
    quiz=$(window '^Математична логіка$')
    click "$quiz" 320 512
    for _ in $(seq 300); do
        bell=$(peak)
        [[ $bell -ge 2000 ]] && break
        sleep 0.1
    done
    [[ $bell -ge 2000 ]] || fail "$name: the quiz's bell was not heard (peak $bell)"
    sleep 1
    click "$quiz" 756 512
    menu=$(window "$menu_title")
    # "Вихід" ends the program; strace ends with it unless something the program
    # started still runs.
    click "$menu" 764 412
    for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    echo "The program, $name (bell heard: peak $bell):"
    echo "Left running:"
    kill -0 "$program" 2>/dev/null && left_behind "$trace" "$program"
    wait "$program" || status=$?
    [[ $status -eq 0 ]] || fail "$name: the program ended with exit status $status: $(cat "$work/out")"
    kill "$recorder" 2>/dev/null || true

    check_trace "$trace"
    echo "Home folder:"
    while IFS= read -r path; do
        echo "  $path"
        offences=$((offences + 1))
    done < <(cd "$home" && find . -mindepth 1)
    echo "Runtime folder:"
    while IFS= read -r path; do
        echo "  $path"
        offences=$((offences + 1))
    done < <(cd "$runtime" && find . | sort | comm -13 "$work/runtime-before" -)
}

# On a desktop with a session bus (the check's own).
play bus "with a session bus"
# Without one (a bare startx, a kiosk), where dbus-x11 would let libdbus start a
# bus through X11: the program must start none and write nothing under ~/.dbus.
play nobus "without a session bus" -u DBUS_SESSION_BUS_ADDRESS

# ------------------------------------------------------------------ the tour

if [[ -x $build/tools/screenshots ]]; then
    tour=$work/tour
    status=0
    # A runtime folder of its own, as a desktop login gives: without one Qt would
    # make $TMPDIR/runtime-$USER (a fresh TMPDIR has none yet).
    mkdir -m 700 "$work/tour-runtime"
    XDG_RUNTIME_DIR=$work/tour-runtime QT_QPA_PLATFORM=xcb \
        strace -f -qq -s 256 -e trace=file,network -o "$tour" ./tools/screenshots "$@" >"$work/tour-out" 2>&1 || status=$?
    [[ $status -eq 0 ]] || fail "the tour failed (exit $status): $(cat "$work/tour-out")"
    echo "The scripted tour:"
    check_trace "$tour"
fi

echo "$offences offending calls, $attempts refused attempts"
[[ $offences -eq 0 ]]
