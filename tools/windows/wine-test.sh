#!/usr/bin/env bash
# CTest's runner for the Windows build (CMAKE_CROSSCOMPILING_EMULATOR): runs one
# Windows program under Wine as the test environment asks.
#
#   wine-test.sh DLL-FOLDER... -- PROGRAM ARGUMENTS...
#
# The DLL folders (Qt's and MinGW's run-time) go on WINEPATH, so the build folder
# needs no copies of them. Wine hands a Windows program no QT_* variable: each is
# passed on as WINEQT_*, which Qt reads instead. Qt Test's output goes to the
# debugger channel on Windows; it is sent to standard error. The offscreen
# platform finds no fonts of Windows: the tests name a folder of fonts
# (QT_QPA_FONTDIR, cmake/windows_runtime.cmake), given to Qt as a Windows path.
#
# WINEPREFIX must name a prepared prefix with its wineserver running (test.sh
# makes both); a missing wine is an error, not a skipped test.
set -euo pipefail

dlls=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    dlls+=("$1")
    shift
done
[ "${1:-}" = -- ] || { echo "usage: $0 DLL-FOLDER... -- PROGRAM ARGUMENTS..." >&2; exit 2; }
shift
command -v wine >/dev/null || { echo "wine-test.sh: wine is missing (Debian's wine, wine64)" >&2; exit 1; }
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] \
    || { echo "wine-test.sh: WINEPREFIX names no prepared prefix (run the suite with tools/windows/test.sh)" >&2; exit 1; }

# Wine's drive Z: is the root of the file system.
windows_path() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }

path=
for d in "${dlls[@]}"; do
    path+="${path:+;}$(windows_path "$d")"
done
export WINEPATH=$path${WINEPATH:+;$WINEPATH}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEQT_FORCE_STDERR_LOGGING=1
# A font folder is a path of this machine's.
[ -n "${QT_QPA_FONTDIR:-}" ] && QT_QPA_FONTDIR=$(windows_path "$QT_QPA_FONTDIR")
while IFS= read -r name; do
    export "WINE$name=${!name}"
    unset "$name"
done < <(compgen -e | grep '^QT_' || true)
exec wine "$@"
