#!/usr/bin/env bash
# The packages for a school's IT, from a Windows cross build (tools/windows/build.sh):
#   labworks-<version>-x64.msi   per machine into Program Files\Labworks, silent
#                                with /qn, upgrades in place (dist/windows/labworks.wxs)
#   labworks-<version>-x64.zip   the same folder, runnable where it is unpacked
#
#   tools/windows/package.sh                       build (tools/windows/build.sh), then pack build-win
#   tools/windows/package.sh BUILD_DIR [OUT_DIR]   pack a cross build made already
#
# OUT_DIR is where the packages go (default BUILD_DIR/packages). The folder
# both are made of is installed anew into OUT_DIR/stage/Labworks (cmake --install,
# cmake/install_windows.cmake). Before packing, every .exe and .dll in it is
# checked: each DLL it imports is in the folder or is a part of Windows (one that
# MinGW-w64 has an import library for), and each .exe is a windowed program. The
# folder, and each package unpacked again (the zip with unzip, the MSI with
# msiextract), must hold the program's licence (LICENSE.txt) and the notices
# (NOTICES.txt, licenses/), with every file under a licence the notices name
# (tools/check_licences.py).
#
# Signed with Authenticode when a certificate is given (osslsigncode): every
# .exe and .dll of the folder, then the MSI; unsigned otherwise.
#   LABWORKS_SIGN_PKCS12         the certificate with its private key (.pfx or .p12)
#   LABWORKS_SIGN_PASSWORD_FILE  a file holding its password (none: no password)
#   LABWORKS_SIGN_TIMESTAMP      a timestamp server's URL (none: no time stamp,
#                                and the signature ends with the certificate)
#
# Installs what it needs where it is missing (Debian 13: wixl, msitools, zip,
# unzip, python3, osslsigncode to sign; as root or with sudo).
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -eq 0 ]; then
    "$top/tools/windows/build.sh"
fi
build=$(realpath -m "${1:-$top/build-win}")
out=$(realpath -m "${2:-$build/packages}")

fail() { echo "package.sh: $*" >&2; exit 1; }

"$top/tools/windows/install_missing.sh" wixl msitools zip unzip python3 binutils-mingw-w64-x86-64 cmake
if [ -n "${LABWORKS_SIGN_PKCS12:-}" ]; then
    "$top/tools/windows/install_missing.sh" osslsigncode
    [ -r "$LABWORKS_SIGN_PKCS12" ] || fail "LABWORKS_SIGN_PKCS12: no certificate $LABWORKS_SIGN_PKCS12"
fi
# sign FILE: an Authenticode signature in place, when a certificate is given.
sign() {
    [ -n "${LABWORKS_SIGN_PKCS12:-}" ] || return 0
    local how=(-pkcs12 "$LABWORKS_SIGN_PKCS12" -h sha256 -n Labworks)
    [ -z "${LABWORKS_SIGN_PASSWORD_FILE:-}" ] || how+=(-readpass "$LABWORKS_SIGN_PASSWORD_FILE")
    [ -z "${LABWORKS_SIGN_TIMESTAMP:-}" ] || how+=(-ts "$LABWORKS_SIGN_TIMESTAMP")
    rm -f "$1.signed"
    osslsigncode sign "${how[@]}" -in "$1" -out "$1.signed" >/dev/null || fail "osslsigncode cannot sign $1"
    mv "$1.signed" "$1"
}
for tool in cmake wixl wixl-heat msiextract zip unzip python3 x86_64-w64-mingw32-objdump; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a configured build (tools/windows/build.sh makes one)"
version=$(cat "$build/dist/windows/version" 2>/dev/null) \
    || fail "$build/dist/windows/version is missing: configure $build anew"

# What the folder holds, built if it is not yet.
cmake --build "$build" --target labworks labworks_sound labworks_runtime_files labworks_guide_html
[ -f "$build/labworks.exe" ] || fail "$build builds no labworks.exe: it is not a Windows cross build"

stage=$out/stage/Labworks
rm -rf "$out/stage"
mkdir -p "$out"
cmake --install "$build" --prefix "$stage" >/dev/null

# Every DLL imported is in the folder or is Windows' own.
mingw_lib=/usr/x86_64-w64-mingw32/lib
missing=0
while IFS= read -r -d '' binary; do
    while read -r dll; do
        name=${dll,,}
        if [ -n "$(find "$stage" -maxdepth 2 -iname "$dll" -print -quit)" ] \
           || [ -f "$mingw_lib/lib${name%.dll}.a" ] || [[ $name == api-ms-win-* ]]; then
            continue
        fi
        echo "package.sh: ${binary#"$stage"/} imports $dll, which is neither in the folder nor a part of Windows" >&2
        missing=1
    done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$stage" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
[ "$missing" -eq 0 ] || exit 1

# The licence and the notices, for every file (run on the folder and on each
# package as unpacked again).
licences() { # licences WHAT FOLDER
    echo "package.sh: licences in $1"
    python3 "$top/tools/check_licences.py" "$2" NOTICES.txt --licence LICENSE.txt="$top/LICENSE" \
        --expect labworks.exe=GPL-3.0-or-later --texts-in licenses \
        || fail "$1: a file without a licence in the notices, or a notice missing"
}
licences "the folder" "$stage"

# Every program shipped is a windowed one (PE subsystem 2, Windows GUI): a console
# program (3) opens a console window beside its own when started from a shortcut
# or Explorer.
while IFS= read -r -d '' program; do
    subsystem=$(x86_64-w64-mingw32-objdump -p "$program" | awk '$1 == "Subsystem" && !seen { print $2 + 0; seen = 1 }')
    [ "$subsystem" = 2 ] \
        || fail "${program#"$stage"/} is not a Windows GUI program (PE subsystem ${subsystem:-unknown}, not 2)"
done < <(find "$stage" -type f -iname '*.exe' -print0)

# Signed before the file list is made: a signature changes the file's size. Each
# DLL too, which an application control policy (WDAC) checks as it loads.
while IFS= read -r -d '' binary; do
    sign "$binary"
done < <(find "$stage" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)

msi=$out/labworks-$version-x64.msi
zip=$out/labworks-$version-x64.zip
rm -f "$msi" "$zip" "$out/files.wxs" "$out/labworks.ico"

# The folder's files but the program, whose component the source writes itself.
(cd "$stage" && find . -type f ! -path ./labworks.exe | sed 's|^\./||' | LC_ALL=C sort \
    | wixl-heat --prefix "" --component-group CG.App --var var.SourceDir --directory-ref INSTALLDIR --win64) \
    >"$out/files.wxs"
# The icon the build drew, beside the file list: both are what the MSI is made of.
cp "$build/generated-assets/icon.ico" "$out/labworks.ico"
wixl --arch x64 -D SourceDir="$stage" -D Version="$version" -D IconFile="$out/labworks.ico" -D Win64=yes \
    -o "$msi" "$top/dist/windows/labworks.wxs" "$out/files.wxs"
sign "$msi"

# The zip unpacks into a folder Labworks of its own.
(cd "$out/stage" && zip -q -r -X "$zip" Labworks)

# Each package as a machine gets it: the same files as the folder, the licence
# and every notice among them.
rm -rf "$out/unpacked"
mkdir -p "$out/unpacked/zip" "$out/unpacked/msi"
unzip -q "$zip" -d "$out/unpacked/zip"
msiextract -C "$out/unpacked/msi" "$msi" >/dev/null
msi_folder=$(dirname "$(find "$out/unpacked/msi" -name labworks.exe -print -quit)")
files_of() { (cd "$1" && find . -type f | LC_ALL=C sort); }
for unpacked in "zip|$out/unpacked/zip/Labworks" "msi|$msi_folder"; do
    what=${unpacked%%|*} folder=${unpacked#*|}
    [ -f "$folder/labworks.exe" ] || fail "the $what holds no labworks.exe"
    diff <(files_of "$stage") <(files_of "$folder") >"$out/unpacked/$what.diff" \
        || { cat "$out/unpacked/$what.diff" >&2; fail "the $what holds other files than the folder"; }
    licences "the $what" "$folder"
done
rm -rf "$out/unpacked"

echo "$msi"
echo "$zip"
