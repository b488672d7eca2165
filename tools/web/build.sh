#!/usr/bin/env bash
# The web build, made on Debian 13 from Debian's packages only:
#   1. installs what is missing (Debian's emscripten, Qt's host tools, the fonts
#      and the translation the program brings along, the browsers the suite
#      drives);
#   2. Qt for WebAssembly, cross-built once from Debian's qt6-base source into a
#      cache outside the clone (tools/web/qt.sh); zstd's source likewise (its
#      decompressor is compiled into the program);
#   3. the tools that run at build time (assetgen, guidehtml) and the screenshot
#      tool the browser suite compares with, built for this machine in
#      build-web-host;
#   4. the program cross-built in build-web, and the site in build-web/site/.
#
#   tools/web/build.sh
#
# Run from anywhere in a clone, as root or with sudo for apt-get. On a Debian 12
# host, `./setup.sh web` runs it inside a Debian 13 chroot and copies the site out.
#
# Environment:
#   LABWORKS_CI_CACHE  the cache folder (default /var/cache/labworks-ci); Qt and
#                      zstd's source go to its web/ folder, the compiler cache to
#                      web/ccache (when ccache is installed)
#   LABWORKS_JOBS      parallel jobs (default the number of processors)
#   BUILD_TYPE         CMake build type of the program (default MinSizeRel)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
export LABWORKS_CI_CACHE=${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}
cache=$LABWORKS_CI_CACHE/web
jobs=${LABWORKS_JOBS:-$(nproc)}
export LABWORKS_JOBS=$jobs
build_type=${BUILD_TYPE:-MinSizeRel}
export EMSDK=/usr/share/emscripten

. /etc/os-release
if [ "${VERSION_CODENAME:-}" = bookworm ]; then
    echo "web/build.sh: Debian 12's emscripten (3.1.6) is too old for Qt 6.8; run ./setup.sh web," >&2
    echo "which builds the site in a Debian 13 chroot" >&2
    exit 1
fi

# The cross compiler, the host tools of the same Qt version as the source, the
# host build's own needs (the Linux build's), the files the program brings
# along, and the browsers and the client the suite drives them with.
packages=(cmake ninja-build g++ dpkg-dev xz-utils ca-certificates emscripten
          qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libzstd-dev libxcb1-dev libpulse-dev libfontconfig-dev pkgconf
          qt6-translations-l10n fonts-liberation fonts-urw-base35 fonts-sjfonts fonts-dejavu-core
          chromium firefox-esr python3 python3-websocket python3-pil brotli)
tools/windows/install_missing.sh "${packages[@]}"

step() { echo "== web: $1"; }

step "Qt for WebAssembly (cached in $cache)"
qt=$(tools/web/qt.sh | tail -n 1)
[ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "web/build.sh: no Qt in $qt" >&2; exit 1; }
echo "   $qt"

step "zstd's source"
zstd_version=$(dpkg-query -W -f='${source:Version}' libzstd-dev)
zstd=$cache/zstd-$zstd_version
if [ ! -f "$zstd/source/lib/zstd.h" ]; then
    rm -rf "$zstd" "$zstd.tmp"
    tools/windows/debian_source.sh libzstd "$zstd_version" "$zstd.tmp"
    mv "$zstd.tmp" "$zstd"
fi
echo "   $zstd/source"

launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_DIR=$cache/ccache CCACHE_BASEDIR=$source_dir CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

step "host tools and the screenshot tool (build-web-host)"
cmake -S . -B build-web-host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "${launcher[@]}" >/dev/null
cmake --build build-web-host --parallel "$jobs" --target assetgen guidehtml screenshots

step "Labworks for the web (build-web)"
if [ -f build-web/CMakeCache.txt ] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:[A-Z]*=$qt/" build-web/CMakeCache.txt; then
    rm -rf build-web/CMakeCache.txt build-web/CMakeFiles
fi
cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DLABWORKS_HOST_ASSETGEN="$source_dir/build-web-host/tools/assetgen/assetgen" \
    -DLABWORKS_HOST_GUIDEHTML="$source_dir/build-web-host/tools/guidehtml/guidehtml" \
    -DLABWORKS_HOST_SCREENSHOTS="$source_dir/build-web-host/tools/screenshots" \
    -DLABWORKS_ZSTD_SOURCE_DIR="$zstd/source" \
    "${launcher[@]}" >/dev/null
cmake --build build-web --parallel "$jobs"
echo "   $source_dir/build-web/site/"
