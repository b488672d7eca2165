#!/usr/bin/env bash
# ./setup.sh run   installs what is missing, builds, and starts Labworks
# ./setup.sh test  installs what is missing, builds, and runs every test (CTest)
# ./setup.sh build installs what is missing and builds only
# Environment: BUILD_DIR (default build), BUILD_TYPE (default RelWithDebInfo),
# LABWORKS_SANITIZE=1 for an address/undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
build_dir=${BUILD_DIR:-build}
build_type=${BUILD_TYPE:-RelWithDebInfo}
sanitize=${LABWORKS_SANITIZE:-0}

packages=(cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins
          qt6-translations-l10n gstreamer1.0-plugins-base gstreamer1.0-plugins-good
          fonts-liberation fonts-dejavu-core fonts-urw-base35 fonts-sjfonts xvfb xauth
          appstream desktop-file-utils dpkg-dev strace libzstd-dev
          dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 xdotool
          libxcb1-dev openbox wmctrl pulseaudio pulseaudio-utils
          weston xwayland qt6-wayland
          orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng locales
          file libpulse-dev pkgconf)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local extra=()
    [ "$sanitize" = 1 ] && extra+=(-DLABWORKS_SANITIZE=ON)
    [ "$sanitize" = 1 ] && [ -z "${BUILD_TYPE:-}" ] && build_type=Debug
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "${extra[@]}"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

case "$mode" in
    run)
        install_missing
        build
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
        build
        cd "$build_dir"
        # The offscreen suite first, on every core; then the tests on a real desktop
        # (virtual screens with a window manager, a sound server), which would only
        # slow it down beside it.
        ctest --output-on-failure --timeout 600 -j "$(nproc)" -LE desktop
        ctest --output-on-failure --timeout 600 -L desktop
        ;;
    build)
        install_missing
        build
        ;;
    *)
        echo "usage: $0 run|test|build" >&2
        exit 2
        ;;
esac
