#!/usr/bin/env bash
# The Windows x64 build, made on Debian 13 from Debian's packages only:
#   1. installs what is missing (the MinGW-w64 cross compiler, Qt's host tools,
#      the fonts and the translation the program brings along);
#   2. Qt for Windows, cross-built once from Debian's qt6-base source into a cache
#      outside the clone (tools/windows/qt.sh); zstd's source likewise (its
#      decompressor is compiled into the program);
#   3. the tools that run at build time (assetgen, guidehtml), built for this
#      machine in build-win-host;
#   4. the program, its tests and benchmarks cross-built in build-win.
#
#   tools/windows/build.sh
#
# Run from anywhere in a clone, as root or with sudo for apt-get. On a Debian 12
# host, run it inside a Debian 13 chroot (tools/ci_debian13.sh does).
#
# Environment:
#   LABWORKS_CI_CACHE  the cache folder (default /var/cache/labworks-ci); Qt and
#                      zstd's source go to its windows/ folder, the compiler cache
#                      to windows/ccache (when ccache is installed)
#   LABWORKS_JOBS      parallel jobs (default the number of processors)
#   BUILD_TYPE         CMake build type of the program (default RelWithDebInfo)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cd "$source_dir"
cache=${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}/windows
jobs=${LABWORKS_JOBS:-$(nproc)}
build_type=${BUILD_TYPE:-RelWithDebInfo}
export LABWORKS_CI_CACHE=${LABWORKS_CI_CACHE:-/var/cache/labworks-ci} LABWORKS_JOBS=$jobs

. /etc/os-release
if [ "${VERSION_CODENAME:-}" = bookworm ]; then
    echo "windows/build.sh: Debian 12 has older parts (Qt 6.4 source, MinGW gcc 12); run it in a" >&2
    echo "Debian 13 chroot (tools/ci_debian13.sh makes one)" >&2
    exit 1
fi

# The cross compiler, the host tools of the same Qt version as the source, and
# the host build of the tools run at build time (the Linux build's own needs);
# the files the program brings along; Wine for the tests (tools/windows/test.sh).
packages=(cmake ninja-build g++ dpkg-dev xz-utils ca-certificates
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
          qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libzstd-dev libxcb1-dev libpulse-dev libfontconfig-dev pkgconf
          qt6-translations-l10n fonts-liberation fonts-urw-base35 fonts-sjfonts fonts-dejavu-core
          wine wine64 fonts-wine)
tools/windows/install_missing.sh "${packages[@]}"

step() { echo "== windows: $1"; }

step "Qt for Windows (cached in $cache)"
qt=$(tools/windows/qt.sh | tail -n 1)
[ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "windows/build.sh: no Qt in $qt" >&2; exit 1; }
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

step "host tools (build-win-host)"
cmake -S . -B build-win-host -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF "${launcher[@]}" >/dev/null
cmake --build build-win-host --parallel "$jobs" --target assetgen guidehtml

step "Labworks for Windows (build-win)"
# A folder configured with another Qt (another recipe) is configured anew: the
# toolchain file is read at the first configuration only.
if [ -f build-win/CMakeCache.txt ] && ! grep -q "^CMAKE_TOOLCHAIN_FILE:[A-Z]*=$qt/" build-win/CMakeCache.txt; then
    rm -rf build-win/CMakeCache.txt build-win/CMakeFiles
fi
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DLABWORKS_HOST_ASSETGEN="$source_dir/build-win-host/tools/assetgen/assetgen" \
    -DLABWORKS_HOST_GUIDEHTML="$source_dir/build-win-host/tools/guidehtml/guidehtml" \
    -DLABWORKS_ZSTD_SOURCE_DIR="$zstd/source" \
    "${launcher[@]}" >/dev/null
cmake --build build-win --parallel "$jobs"
echo "   $source_dir/build-win/labworks.exe"
