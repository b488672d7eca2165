#!/usr/bin/env bash
# Qt for 64-bit Windows, cross-built once from Debian's own qt6-base source and
# kept in a cache outside the clone. Prints the installed prefix on its last line.
#
#   tools/windows/qt.sh
#
# The prefix is ${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}/windows/qt-<version>-<recipe>:
# <version> is the Debian version of qt6-base, which must be the version of the
# installed host tools (qt6-base-dev-tools: moc, rcc, uic, syncqt), and <recipe>
# a short hash of this file and of the toolchain file, so a changed recipe builds
# anew. The toolchain file is copied into the prefix, since the qt.toolchain.cmake
# Qt installs names it by its absolute path.
#
# Environment: LABWORKS_CI_CACHE (above), LABWORKS_JOBS (parallel jobs, default
# the number of processors).
#
# Built: Core, Gui, Widgets, Test, the windows, offscreen and minimal platform
# plugins and the Windows style plugin, with Qt's bundled zlib, libpng,
# freetype, harfbuzz, pcre2, md4c and double-conversion. Left out: network, sql,
# printsupport, dbus, concurrent, xml, vulkan, OpenGL, and the image
# formats the program never reads (JPEG, GIF, ICO; BMP and PNG are Qt Gui's own).
# Debian's +dfsg source has no wintab, hence no tablet events.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}/windows
jobs=${LABWORKS_JOBS:-$(nproc)}

for tool in x86_64-w64-mingw32-g++-posix cmake ninja dpkg-source; do
    command -v "$tool" >/dev/null || { echo "qt.sh: $tool is missing (tools/windows/build.sh installs it)" >&2; exit 1; }
done
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) \
    || { echo "qt.sh: qt6-base-dev-tools is not installed (the host tools)" >&2; exit 1; }
recipe=$(cat "$here/qt.sh" "$here/mingw64.cmake" "$here/debian_source.sh" | sha256sum | cut -c1-10)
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
"$here/debian_source.sh" qt6-base "$version" "$work/qtbase"
src=$work/qtbase/source

mkdir -p "$prefix"
cp "$here/mingw64.cmake" "$prefix/mingw64.cmake"

cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_textmarkdownreader=OFF \
    -DFEATURE_zstd=OFF \
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF \
    -DINPUT_opengl=no -DFEATURE_tabletevent=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_testlib=ON \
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
