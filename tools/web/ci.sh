#!/usr/bin/env bash
# The web part of CI, in one place: the web build and its site
# (tools/web/build.sh), then the browser suite through CTest (the site served on
# 127.0.0.1, driven in headless Chromium and Firefox ESR); each step's time is
# printed. Any failure, a missing browser included, fails the whole.
# tools/ci_debian13.sh runs it in its fresh Debian 13 chroot, with the web cache
# (Qt for WebAssembly, zstd's source, the compiler cache) kept between runs.
#
#   tools/web/ci.sh
#
# Environment: as build.sh (LABWORKS_CI_CACHE, LABWORKS_JOBS).
set -euo pipefail
cd "$(dirname "$0")/../.."

started=$SECONDS
step_started=$SECONDS
step_name=
step() { # step "what": ends the step before, prints its time, starts the next
    [ -n "$step_name" ] && echo "== web ci: ${step_name}: $((SECONDS - step_started)) s"
    step_name=$1
    step_started=$SECONDS
    [ -n "$step_name" ] && echo "== web ci: $step_name"
    return 0
}

step "build (Qt from the cache or built once, host tools, the program, the site)"
tools/web/build.sh

step "browser suite (Chromium and Firefox ESR, headless)"
# One browser at a time: each suite times what a pupil waits for.
(cd build-web && ctest --output-on-failure --timeout 900 -L desktop)

step ""
echo "== web ci: total $((SECONDS - started)) s"
