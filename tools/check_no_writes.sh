#!/usr/bin/env bash
# Shows that the program writes no file and talks to no network: the scripted
# tour of every window (tools/screenshots without arguments, which saves nothing)
# runs from the build folder on a virtual screen under strace, and the trace is
# checked for
#   - any open/openat/creat for writing (O_WRONLY, O_RDWR, O_CREAT, O_TRUNC) and
#     any mkdir, unlink, rename, link, symlink, chmod or truncate, outside /dev,
#     /proc, the per-user runtime folder and /tmp/.X11-unix;
#   - any socket other than AF_UNIX (display, sound server, D-Bus) and AF_NETLINK.
# Every offending call is listed, with "(failed)" when the call itself failed;
# the exit status is 1 when any call that succeeded offends, 77 when it cannot
# check here (no strace or xvfb-run, or tracing not permitted).
#
#   tools/check_no_writes.sh [build-dir [tour arguments...]]
#
# Tour arguments are for checking the check: with an output folder the tour saves
# its screenshots, and the check must fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
[[ $# -gt 0 ]] && shift
for tool in strace xvfb-run; do
    command -v "$tool" >/dev/null || { echo "check_no_writes: $tool is not installed" >&2; exit 77; }
done
strace -qq -o /dev/null true 2>/dev/null || { echo "check_no_writes: strace may not trace here" >&2; exit 77; }
[[ -x $build/tools/screenshots ]] || { echo "check_no_writes: build the target screenshots first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trace=$work/trace

# The tour reads the quiz's files from the working folder, as the program does.
cd "$build"
# LeakSanitizer cannot work under ptrace; in a sanitizer build the leak check is
# the other tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The tour gets a session bus of its own, as on a desktop, started outside the
# trace: without one, libdbus would autolaunch a daemon inside the trace (where
# dbus-x11 is installed), and strace -f would follow it for good.
session=(env DBUS_SESSION_BUS_ADDRESS=disabled:)
command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
status=0
QT_QPA_PLATFORM=xcb "${session[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" \
    strace -f -qq -s 256 -e trace=file,network -o "$trace" ./tools/screenshots "$@" >"$work/out" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    echo "check_no_writes: the tour failed (exit $status):" >&2
    cat "$work/out" >&2
    exit 1
fi

runtime=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -un)}
# The path a call names (its first quoted argument) is allowed when it lies in one
# of these folders.
allowed() {
    case $1 in
        /dev/* | /proc/* | /tmp/.X11-unix/* | /tmp/runtime-* | "$runtime" | "$runtime"/*) return 0 ;;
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

echo "Writes:"
while IFS= read -r line; do report "$line"; done < <(
    grep -E '^[0-9]+ +(open|openat|openat2|creat)\(' "$trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(' || true
    grep -E '^[0-9]+ +(mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|truncate|utimensat|mknod|mknodat)\(' "$trace" || true)

echo "Sockets:"
while IFS= read -r line; do tally "$line"; done < <(grep -E '^[0-9]+ +socket\(' "$trace" | grep -v -E 'socket\((AF_UNIX|AF_LOCAL|AF_NETLINK),' || true)

sockets=$(grep -c -E '^[0-9]+ +socket\(' "$trace" || true)
opens=$(grep -c -E '^[0-9]+ +(open|openat)\(' "$trace" || true)
echo "checked $opens opens and $sockets sockets: $offences offending calls, $attempts refused attempts"
[[ $offences -eq 0 ]]
