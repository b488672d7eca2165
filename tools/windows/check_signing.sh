#!/usr/bin/env bash
# The packages signed as a vendor or a school's IT signs them, checked: a
# certificate made for the test (openssl, self-signed, for code signing), the
# packages made unsigned (no signature on the program or the MSI) and then signed
# by tools/windows/package.sh, and both signatures verified by osslsigncode
# against that certificate; a copy of the signed program with one byte changed
# must fail. The signed packages are left where package.sh puts them.
#
#   tools/windows/check_signing.sh [BUILD_DIR]      (default build-win)
#
# Installs what it needs where it is missing (openssl, osslsigncode, unzip).
set -euo pipefail

top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$top/build-win}")
"$top/tools/windows/install_missing.sh" openssl osslsigncode unzip

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
pass() { echo "ok    $*"; }
fail() { echo "FAIL  $*"; failures=$((failures + 1)); }

# verify FILE: the signature holds and is the test certificate's.
verify() {
    osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1 \
        && grep -q "Labworks test signing" "$work/verify.log"
}

echo "== unsigned"
env -u LABWORKS_SIGN_PKCS12 "$top/tools/windows/package.sh" "$build" "$work/unsigned" >/dev/null
version=$(cat "$build/dist/windows/version")
for f in stage/Labworks/labworks.exe "labworks-$version-x64.msi"; do
    if osslsigncode verify -in "$work/unsigned/$f" >/dev/null 2>&1; then fail "unsigned $f carries a signature"
    else pass "unsigned $f carries no signature"; fi
done

echo "== signed with a certificate made for the test"
openssl rand -hex 16 >"$work/password"
openssl req -x509 -newkey rsa:3072 -sha256 -days 2 -nodes -subj "/CN=Labworks test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout "file:$work/password" \
    -out "$work/cert.pfx"
LABWORKS_SIGN_PKCS12=$work/cert.pfx LABWORKS_SIGN_PASSWORD_FILE=$work/password \
    "$top/tools/windows/package.sh" "$build" >/dev/null
packages=$build/packages
msi=$packages/labworks-$version-x64.msi
unzip -q -o "$packages/labworks-$version-x64.zip" Labworks/labworks.exe Labworks/labworks_sound.dll -d "$work/zip"
for f in "$msi" "$packages/stage/Labworks/labworks.exe" "$work/zip/Labworks/labworks.exe" \
         "$work/zip/Labworks/labworks_sound.dll"; do
    if verify "$f"; then pass "signature of ${f#"$work"/} verified"
    else fail "signature of ${f#"$work"/} does not verify"; sed 's/^/      /' "$work/verify.log"; fi
done

# The check itself must see a changed file.
cp "$packages/stage/Labworks/labworks.exe" "$work/changed.exe"
printf '\x01' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
if verify "$work/changed.exe"; then fail "(the check passes a changed program)"
else pass "(the check fails a program changed after signing)"; fi

if [ "$failures" -eq 0 ]; then echo "signing check passed"; else echo "signing check: $failures failure(s)"; exit 1; fi
