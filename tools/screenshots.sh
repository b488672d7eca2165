#!/usr/bin/env bash
# Saves a screenshot of every window at 1x and 2x into docs/screenshots, by the
# program's own navigation, on a virtual X screen. Run after a build:
#   tools/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$PWD/docs/screenshots
cd "$build"   # the quiz reads its files from the working folder
xvfb-run -a -s "-screen 0 1920x1200x24" ./tools/screenshots "$out"
QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 3840x2400x24" ./tools/screenshots "$out/2x" "@2x"
