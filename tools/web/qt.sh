#!/usr/bin/env bash
# Qt for WebAssembly, cross-built once with Debian's emscripten from Debian's own
# qt6-base source and kept in a cache outside the clone. Prints the installed
# prefix on its last line.
#
#   tools/web/qt.sh
#
# The prefix is ${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}/web/qt-<version>-<recipe>:
# <version> is the Debian version of qt6-base, which must be the version of the
# installed host tools (qt6-base-dev-tools: moc, rcc, uic, syncqt), and <recipe>
# a short hash of this file, of the source fetcher and of the emscripten version,
# so a changed recipe or compiler builds anew.
#
# Environment: LABWORKS_CI_CACHE (above), LABWORKS_JOBS (parallel jobs, default
# the number of processors).
#
# Built: Core, Gui, Widgets and the wasm platform plugin, static, without
# threads (a threaded build needs cross-origin isolation headers from every
# server that hosts the site), with Qt's bundled zlib, libpng, freetype,
# harfbuzz, pcre2, md4c and double-conversion. Left out: network, sql,
# printsupport, dbus, concurrent, xml, testlib and the image formats the
# program never reads (JPEG, GIF, ICO; BMP and PNG are Qt Gui's own). Debian's
# +dfsg source has no bundled SQLite, which the sql module would want.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}/web
jobs=${LABWORKS_JOBS:-$(nproc)}
export EMSDK=${EMSDK:-/usr/share/emscripten}

for tool in emcc cmake ninja dpkg-source; do
    command -v "$tool" >/dev/null || { echo "qt.sh: $tool is missing (tools/web/build.sh installs it)" >&2; exit 1; }
done
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) \
    || { echo "qt.sh: qt6-base-dev-tools is not installed (the host tools)" >&2; exit 1; }
emscripten=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || emcc --version | head -n 1)
recipe=$( (cat "$here/qt.sh" "$here/../windows/debian_source.sh"; echo "$emscripten") | sha256sum | cut -c1-10)
prefix=$cache/qt-$version-$recipe

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/qt-$version-$recipe.lock"
flock 9   # another build of the same recipe finishes first
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-$version-$recipe.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
"$here/../windows/debian_source.sh" qt6-base "$version" "$work/qtbase"
src=$work/qtbase/source

mkdir -p "$work/build"
(cd "$work/build" && "$src/configure" -prefix "$prefix" -qt-host-path /usr \
    -platform wasm-emscripten -static -release \
    -nomake examples -nomake tests -nomake benchmarks \
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-dbus \
    -no-feature-concurrent -no-feature-xml -no-feature-testlib -no-feature-zstd \
    -no-feature-jpeg -no-feature-gif -no-feature-ico \
    -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre \
    -- -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) \
    >"$work/configure.log" 2>&1 \
    || { tail -n 40 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 \
    || { grep -m 20 -B 2 -A 10 'FAILED\|error:' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 \
    || { tail -n 40 "$work/install.log" >&2; exit 1; }
cp "$work/configure.log" "$prefix/"
echo "$version $recipe $(date -u +%FT%TZ)" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
