#!/bin/sh
# Runs atspi_session.py on its own session bus and virtual X screen, in the folder
# that holds the quiz's run-time files. Exit 77 (skipped) without the tools, or
# 1 under CI=true, where a check that did not run must not pass for one that did.
# Usage: run_atspi_session.sh path/to/labworks
for tool in dbus-run-session xvfb-run /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 && continue
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $tool missing (CI=true: a missing tool fails the test)"
        exit 1
    fi
    echo "SKIP: $tool missing (install it to run this test)"
    exit 77
done
here=$(dirname "$0")
# The program's own platform, not the offscreen one of the other tests.
unset QT_QPA_PLATFORM
exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24" \
    /usr/bin/python3 "$here/atspi_session.py" "$1"
