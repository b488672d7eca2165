#!/usr/bin/env bash
# Serves the site (build-web/site/, or the folder given) on 127.0.0.1 for a try:
#
#   tools/web/serve.sh [FOLDER] [PORT]      then open http://127.0.0.1:8080/
#
# The site needs no special header: the program runs on one thread, so no
# cross-origin isolation; Python's server gives .wasm its application/wasm type.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
folder=${1:-$source_dir/build-web/site}
port=${2:-8080}
[ -f "$folder/index.html" ] || { echo "serve.sh: no site in $folder (./setup.sh web makes it)" >&2; exit 1; }
echo "Labworks: http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$folder" "$port"
