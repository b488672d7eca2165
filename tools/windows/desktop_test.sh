#!/usr/bin/env bash
# The Windows desktop test (CTest label "desktop" of the cross build): the MSI
# that tools/windows/package.sh made, installed silently into a fresh Wine
# prefix, driven on a virtual X screen with openbox at 100, 125 and 150 %, its
# time-out bell recorded from a PulseAudio of its own, and removed
# (tests/desktop_windows/windows_desktop.py).
#
#   tools/windows/desktop_test.sh [BUILD_DIR]      (default build-win)
#   tools/windows/desktop_test.sh BUILD_DIR --screenshots docs/screenshots/windows
#                                                  the same, keeping every window's
#                                                  screenshot at 100 % and 150 %
#
# Installs what the test needs where it is missing (as root or with sudo). A
# missing Wine, build or package fails the test.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$source_dir/build-win}")
if [ $# -gt 0 ]; then shift; fi

packages=(python3 xvfb openbox xdotool x11-utils pulseaudio pulseaudio-utils imagemagick wine wine64 fonts-wine)
"$source_dir/tools/windows/install_missing.sh" "${packages[@]}"

[ -f "$build/CTestTestfile.cmake" ] \
    || { echo "windows/desktop_test.sh: no Windows build in $build (tools/windows/build.sh makes it)" >&2; exit 1; }
if [ $# -eq 0 ]; then
    cd "$build"
    exec ctest --output-on-failure -L desktop
fi
# By hand, with the test's own options.
version=$(cat "$build/dist/windows/version")
exec "$source_dir/tests/desktop_windows/windows_desktop.py" "$build/packages/labworks-$version-x64.msi" \
    --window-rects "$build/window_rects.exe" "$@"
