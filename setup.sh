#!/usr/bin/env bash
# ./setup.sh run      installs what building and running need, builds the program, starts it
# ./setup.sh test     installs that and the test toolchain, builds everything, runs every test (CTest)
# ./setup.sh package  installs what run does and dpkg-dev, builds the program, makes
#                     its Debian package (BUILD_DIR/labworks_<version>_amd64.deb)
# ./setup.sh build    installs what test does and builds everything, runs nothing
# ./setup.sh web      makes the web site (build-web/site/): on Debian 13 with its own
#                     emscripten (tools/web/build.sh), on Debian 12 in a Debian 13
#                     chroot (tools/ci_debian13.sh, as root), the site copied out
# ./setup.sh packages MODE   prints the packages MODE installs where they are missing
# Environment: BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo),
# LABWORKS_SANITIZE=1 for an address/undefined-behaviour sanitizer build.
#
# All modes share the build folder. run and package configure a new folder
# without the tests (-DBUILD_TESTING=OFF) and build the program's targets alone; a
# folder that test configured keeps its tests (its objects serve run as they are).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
build_dir=${BUILD_DIR:-build}
build_type=${BUILD_TYPE:-RelWithDebInfo}
sanitize=${LABWORKS_SANITIZE:-0}

# Building the program: the compiler, CMake, Qt's and the libraries' headers.
build_packages=(cmake ninja-build g++ pkgconf qt6-base-dev qt6-multimedia-dev libzstd-dev libxcb1-dev
                libpulse-dev libfontconfig-dev)
# Running it (what the Debian package depends on, cmake/install.cmake): the
# platform plug-ins, Qt's Ukrainian texts, the media plug-ins the sounds need and
# the fonts with Cyrillic glyphs that stand in for the designed ones.
run_packages=(qt6-qpa-plugins qt6-translations-l10n gstreamer1.0-plugins-base gstreamer1.0-plugins-good
              fonts-liberation fonts-dejavu-core fonts-urw-base35 fonts-sjfonts)
# A virtual screen, for run where no display is set, and for the tests.
screen_packages=(xvfb xauth)
# The Debian package: CPack's DEB generator runs dpkg-shlibdeps and file.
package_packages=(dpkg-dev file)
# The tests alone: the validators and the licence check (python3), strace, a
# session bus and AT-SPI, X tools and a window manager, a sound server, Wayland,
# Orca speaking Ukrainian.
test_packages=(appstream desktop-file-utils python3 strace
               dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool openbox wmctrl
               pulseaudio pulseaudio-utils weston xwayland qt6-wayland
               orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales)

packages_of=$mode
[ "$mode" = packages ] && packages_of=${2:-run}
packages=("${build_packages[@]}" "${run_packages[@]}")
case "$packages_of" in
    run) [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || packages+=("${screen_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    *) packages+=("${screen_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
esac

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build all|program [more targets]
    local extra=() targets=()
    [ "$sanitize" = 1 ] && extra+=(-DLABWORKS_SANITIZE=ON)
    [ "$sanitize" = 1 ] && [ -z "${BUILD_TYPE:-}" ] && build_type=Debug
    if [ "$1" = all ]; then
        extra+=(-DBUILD_TESTING=ON)
    else
        [ -f "$build_dir/CMakeCache.txt" ] || extra+=(-DBUILD_TESTING=OFF)
        # The program, its sound module and the quiz's files beside them.
        targets=(--target labworks labworks_sound labworks_runtime_files "${@:2}")
    fi
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${extra[@]}"
    cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
}

case "$mode" in
    run)
        install_missing
        build program
        # The quiz reads its pictures and sounds by relative name: start the program
        # in the build folder, where they lie beside it.
        cd "$build_dir"
        if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            echo "No display found: starting Labworks on a virtual screen (xvfb-run)."
            exec xvfb-run -a ./labworks
        fi
        exec ./labworks
        ;;
    test)
        install_missing
        build all
        cd "$build_dir"
        # The offscreen suite first, on every core; then the tests on a real desktop
        # (virtual screens with a window manager, a sound server), which would only
        # slow it down beside it.
        ctest --output-on-failure --timeout 600 -j "$(nproc)" -LE desktop
        ctest --output-on-failure --timeout 600 -L desktop
        ;;
    package)
        install_missing
        # The package holds the teacher's guide as a page too.
        build program labworks_guide_html
        (cd "$build_dir" && cpack -G DEB)
        ls "$build_dir"/labworks_*.deb
        ;;
    build)
        install_missing
        build all
        ;;
    web)
        # Qt 6.8 needs Debian 13's emscripten; Debian 12's is too old.
        . /etc/os-release
        if [ "${VERSION_CODENAME:-}" = bookworm ]; then
            [ "$(id -u)" -eq 0 ] || { echo "setup.sh web: on Debian 12 the site is built in a Debian 13 chroot: run it as root (sudo)" >&2; exit 2; }
            LABWORKS_CI_STEPS=site LABWORKS_CI_OUT="$PWD/build-web/site" tools/ci_debian13.sh
        else
            tools/web/build.sh
        fi
        echo "The site: $PWD/build-web/site/ (try it: tools/web/serve.sh, then http://127.0.0.1:8080/)"
        ;;
    packages)
        printf '%s\n' "${packages[@]}"
        ;;
    *)
        echo "usage: $0 run|test|package|build|web|packages MODE" >&2
        exit 2
        ;;
esac
