"""How a desktop test ends for want of a tool: skipped (exit 77, which CTest
reports as "Not Run") outside CI, failed under CI=true, where a check that did
not run must not pass for one that did."""

import os
import sys


def missing(what):
    """Ends the test, saying what is missing."""
    if os.environ.get("CI") == "true":
        print("FAIL: %s (CI=true: a missing tool fails the test)" % what)
        sys.exit(1)
    print("SKIP: %s (install it to run this test)" % what)
    sys.exit(77)
