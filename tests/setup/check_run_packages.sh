#!/usr/bin/env bash
# What `./setup.sh run` installs on a fresh machine, listed: the packages that
# build the program and those it runs with, and a virtual screen where no display
# is set; nothing that only the tests need. `./setup.sh package` adds what CPack's
# DEB generator runs, and no more. What the Debian package depends on is
# what the program needs to run, so run installs that too (but xdg-utils, which
# only the installed menu entry's action uses). Everything run installs, test
# installs as well.
#
#   tests/setup/check_run_packages.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
setup=$source_dir/setup.sh

build=(cmake g++ libfontconfig-dev libpulse-dev libxcb1-dev libzstd-dev ninja-build pkgconf qt6-base-dev qt6-multimedia-dev)
run=(fonts-dejavu-core fonts-liberation fonts-sjfonts fonts-urw-base35 gstreamer1.0-plugins-base
     gstreamer1.0-plugins-good qt6-qpa-plugins qt6-translations-l10n)
screen=(xauth xvfb)
package=(dpkg-dev file)

failures=0
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }
sorted() { printf '%s\n' "$@" | LC_ALL=C sort; }
listed() { # listed DISPLAY MODE: what setup.sh names for MODE with that DISPLAY
    env -u WAYLAND_DISPLAY DISPLAY="$1" "$setup" packages "$2" | LC_ALL=C sort
}
same() { # same WHAT EXPECTED ACTUAL
    if [ "$2" = "$3" ]; then echo "ok    $1"; else
        fail "$1"; { diff <(echo "$2") <(echo "$3") || true; } | sed 's/^/      /'; fi
}

same "run on a desktop: the build and run-time packages" \
    "$(sorted "${build[@]}" "${run[@]}")" "$(listed :0 run)"
same "run without a display: those and a virtual screen" \
    "$(sorted "${build[@]}" "${run[@]}" "${screen[@]}")" "$(listed "" run)"

same "package: the build and run-time packages, and dpkg-dev and file" \
    "$(sorted "${build[@]}" "${run[@]}" "${package[@]}")" "$(listed "" package)"

test_list=$(listed "" test)
missing=$(comm -23 <({ listed "" run; listed "" package; } | LC_ALL=C sort -u) <(echo "$test_list"))
same "test installs everything run and package do" "" "$missing"

depends=$(sed -n '/set(CPACK_DEBIAN_PACKAGE_DEPENDS/,/)/p' "$source_dir/cmake/install.cmake" \
          | grep -o '"[^"]*"' | tr -d '"' | tr ',' '\n' | sed 's/^ *//; s/ *$//; /^$/d' | LC_ALL=C sort)
[ -n "$depends" ] || fail "no CPACK_DEBIAN_PACKAGE_DEPENDS found in cmake/install.cmake"
same "run installs what the package depends on (but xdg-utils)" "" \
    "$(comm -23 <(echo "$depends" | grep -vx xdg-utils) <(listed :0 run))"

[ "$failures" -eq 0 ] || exit 1
