#!/usr/bin/env bash
# The walls of the source tree, checked on every test run:
#  - what differs between systems is chosen by CMake, by folder: no preprocessor
#    test of the operating system, the compiler's target or its object format
#    outside a per-system folder (.../os/linux/, .../os/windows/, .../os/web/);
#  - the run-time windows (labs/) and the build-time drawings (assets/) do not
#    reach into each other: labs/ includes no header of assets/, and assets/ none
#    of labs/ but the lab models' (labworks_models, the bottom layer, which the
#    layout keeps beside the windows); what both draw with lies in drawing/,
#    which includes neither assets/ nor the windows.
#   tools/check_layout.sh [source-dir]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

status=0
sources() { # sources folder...: the C and C++ files below the folders, per-system folders left out
    find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.in' \) \
        -not -path '*/os/linux/*' -not -path '*/os/windows/*' -not -path '*/os/web/*' 2>/dev/null
}

folders=(app assets bench drawing fuzz labs platform tests tools)
existing=()
for f in "${folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done

# Preprocessor lines that test the system (macros the compilers predefine per
# target, and Qt's own).
os_test='^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b.*(_WIN32|_WIN64|\bWIN32\b|__MINGW|_MSC_VER|__linux|__unix|__APPLE__|__ELF__|__EMSCRIPTEN__|\bQ_OS_[A-Z0-9_]+)'
# A generated source's text counts too: a string literal that writes such a line.
generated_test='"#[[:space:]]*(if|ifdef|ifndef|elif)\b.*(_WIN32|__ELF__|__linux|__EMSCRIPTEN__|Q_OS_)'
while IFS= read -r file; do
    if grep -nE "$os_test|$generated_test" "$file" >/tmp/check_layout.$$ 2>/dev/null; then
        sed "s|^|$file:|" /tmp/check_layout.$$ >&2
        echo "check_layout: $file tests the system outside a per-system folder" >&2
        status=1
    fi
done < <(sources "${existing[@]}")
rm -f /tmp/check_layout.$$

# The headers that lie in a folder.
headers_of() { find "$1" -type f -name '*.h' -printf '%f\n' 2>/dev/null | sort -u; }
# The lab models' headers: those the labworks_models target lists.
model_headers() {
    sed -n '/^add_library(labworks_models/,/)/p' labs/CMakeLists.txt | grep -oE '[A-Za-z0-9_]+\.h' | sort -u
}
# no_reach FROM INTO [ALLOWED]: fails if a file below FROM includes a header that
# lies below INTO (and not below FROM itself), unless ALLOWED lists it.
no_reach() {
    local from=$1 into=$2 allowed=${3:-} header own
    [ -d "$from" ] && [ -d "$into" ] || return 0
    own=$(headers_of "$from")
    while IFS= read -r header; do
        [ -n "$header" ] || continue
        grep -qxF "$header" <<<"$own" && continue
        [ -n "$allowed" ] && grep -qxF "$header" <<<"$allowed" && continue
        if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]([^\">]*/)?${header//./\\.}[\">]" "$from" >&2; then
            echo "check_layout: $from/ includes $header from $into/" >&2
            status=1
        fi
    done < <(headers_of "$into")
}
models=$(model_headers)
[ -n "$models" ] || { echo "check_layout: no labworks_models in labs/CMakeLists.txt" >&2; exit 1; }
no_reach labs assets
no_reach assets labs "$models"
no_reach drawing assets
no_reach drawing labs "$models"

[ "$status" -eq 0 ] && echo "check_layout: walls hold"
exit "$status"
