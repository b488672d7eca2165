#!/usr/bin/env bash
# The Windows part of CI, in one place: the cross build (tools/windows/build.sh),
# the offscreen suite under Wine (tools/windows/test.sh), the MSI and the zip
# (tools/windows/package.sh), unsigned and signed with a certificate made for
# the test, whose signatures are verified (tools/windows/check_signing.sh), and
# the desktop test of the MSI under Wine
# (tools/windows/desktop_test.sh); each step's time is printed. Any failure, a
# missing Wine or a missing build included, fails the whole. tools/ci_debian13.sh
# runs it in its fresh Debian 13 chroot, with the Windows cache (Qt, zstd's
# source, the compiler cache) kept between runs.
#
#   tools/windows/ci.sh
#
# Environment: as build.sh and test.sh (LABWORKS_CI_CACHE, LABWORKS_JOBS).
set -euo pipefail
cd "$(dirname "$0")/../.."

started=$SECONDS
step_started=$SECONDS
step_name=
step() { # step "what": ends the step before, prints its time, starts the next
    [ -n "$step_name" ] && echo "== windows ci: ${step_name}: $((SECONDS - step_started)) s"
    step_name=$1
    step_started=$SECONDS
    [ -n "$step_name" ] && echo "== windows ci: $step_name"
    return 0
}

step "build (Qt from the cache or built once, host tools, the program, tests, benchmarks)"
tools/windows/build.sh

step "offscreen suite under Wine"
tools/windows/test.sh

# --- The packages for a school's IT and the desktop test of the MSI under Wine ---
step "packages (labworks-<version>-x64.msi and .zip), unsigned and signed with a test certificate"
tools/windows/check_signing.sh build-win

step "desktop test under Wine (MSI installed, 100/125/150 %, sound, uninstalled)"
tools/windows/desktop_test.sh build-win
# --- end of the packages and desktop test ---

step ""
echo "== windows ci: total $((SECONDS - started)) s"
