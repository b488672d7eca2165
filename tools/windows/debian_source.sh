#!/usr/bin/env bash
# Unpacks Debian's source of one package at one version, with Debian's patches
# applied, through a private apt configuration: the archives this machine's apt
# sources name, as deb-src lines, with lists and downloads in a folder of its
# own. No system file changes.
#
#   tools/windows/debian_source.sh PACKAGE VERSION FOLDER
#
# FOLDER must not exist; it is made with the source in FOLDER/source and the
# downloaded files in FOLDER/download.
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 PACKAGE VERSION FOLDER" >&2; exit 2; }
package=$1 version=$2 folder=$3
[ ! -e "$folder" ] || { echo "debian_source.sh: $folder exists already" >&2; exit 1; }
for tool in apt-get dpkg-source; do
    command -v "$tool" >/dev/null || { echo "debian_source.sh: $tool is missing (apt, dpkg-dev)" >&2; exit 1; }
done

apt=$folder/apt
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$folder/download"
: >"$apt/sources.list"
# One-line sources (sources.list and *.list) and deb822 ones (*.sources).
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -r "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt/sources.list"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -r "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
options=(-o Dir::Etc::sourcelist="$apt/sources.list" -o Dir::Etc::sourceparts="$apt/sources.list.d"
         -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
         -o APT::Sandbox::User=root -o Debug::NoLocking=1)
apt-get "${options[@]}" -qq update
(cd "$folder/download" && apt-get "${options[@]}" -qq source --download-only "$package=$version")
(cd "$folder/download" && dpkg-source -x --no-check ./*.dsc "$folder/source" >/dev/null)
# dpkg-source leaves a link to the upstream tarball beside the source.
rm -rf "$apt" "$folder"/*.orig.tar.*
