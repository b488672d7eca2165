#!/usr/bin/env bash
# The offscreen suite of the Windows build (build-win), run under Wine through
# CTest (the build's CMAKE_CROSSCOMPILING_EMULATOR is tools/windows/wine-test.sh).
#
#   tools/windows/test.sh [CTEST ARGUMENTS...]    e.g. -R test_shell
#
# A fresh Wine prefix per run, removed afterwards, which sees none of this
# machine's fonts. Its wineserver is kept alive
# for the whole run (a test then starts in a third of a second), and Wine's
# background services are started first, detached: started by the first test
# instead, they would hold CTest's output pipe, and CTest would wait for ever.
#
# Environment: BUILD_DIR (default build-win), LABWORKS_JOBS (default the number
# of processors).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$source_dir/build-win}")
jobs=${LABWORKS_JOBS:-$(nproc)}

for tool in wine wineboot wineserver ctest; do
    command -v "$tool" >/dev/null || { echo "windows/test.sh: $tool is missing (Debian's wine, wine64, cmake)" >&2; exit 1; }
done
[ -f "$build/CTestTestfile.cmake" ] && [ -f "$build/labworks.exe" ] \
    || { echo "windows/test.sh: no Windows build in $build (tools/windows/build.sh makes it)" >&2; exit 1; }

WINEPREFIX=$(mktemp -d /tmp/labworks-wine.XXXXXX)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine shows a Windows program every font fontconfig knows, which no Windows PC
# has: an empty fontconfig leaves Wine's own fonts and those the program brings.
export FONTCONFIG_FILE=$WINEPREFIX.fonts.conf
echo "<fontconfig><cachedir>$WINEPREFIX.fontconfig-cache</cachedir></fontconfig>" >"$FONTCONFIG_FILE"
finish() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$FONTCONFIG_FILE" "$WINEPREFIX.fontconfig-cache"
}
trap finish EXIT

started=$SECONDS
# The persistent server first: one already running (wineboot leaves its own for
# a few seconds) refuses a second.
wineserver -p
wineboot -i >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; rm -f "$WINEPREFIX.log"; exit 1; }
rm -f "$WINEPREFIX.log"
wine cmd /c exit 0 </dev/null >/dev/null 2>&1
echo "== windows: Wine prefix ready in $((SECONDS - started)) s ($WINEPREFIX)"

cd "$build"
ctest --output-on-failure --timeout 600 -j "$jobs" -LE desktop "$@"
