#!/usr/bin/env bash
# The files the Debian package holds, installed as CPack installs them (under
# /usr, into a folder of the test's own), checked against the package's copyright
# file: every file under a licence it names, the program under GPL-3.0-or-later
# (tools/check_licences.py).
#
#   tests/packages/check_deb_tree.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
python3 "$source/tools/check_licences.py" "$root" usr/share/doc/labworks/copyright \
    --expect usr/libexec/labworks/labworks=GPL-3.0-or-later \
    --expect usr/bin/labworks=GPL-3.0-or-later
