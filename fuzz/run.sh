#!/usr/bin/env bash
# Builds one libFuzzer target of the lab models and runs it.
#
#   fuzz/run.sh <target> [runs] [more libFuzzer options...]
#
# <target> is the name of fuzz/<target>.cpp (fuzz_solution_line; the fuzz_ prefix
# may be left out). A new target is one more fuzz/fuzz_<name>.cpp defining
# LLVMFuzzerTestOneInput, with its seeds in fuzz/seeds/fuzz_<name>/ and, if it
# likes, a dictionary fuzz/fuzz_<name>.dict.
#
# The target and the model sources (labs/*.cpp except the windows, Unit*.cpp) are
# compiled with clang++ -fsanitize=fuzzer,address,undefined and linked with Qt
# Core into build-fuzz/. A target that needs more says so in one line of its
# source, naming the Qt modules (pkg-config names) and the platform sources:
#   // fuzz-links: Qt6Gui platform/picture_file.cpp The run starts from the seeds and keeps what it finds in
# fuzz/corpus-<target>/ (not committed); runs defaults to 1000000. Any sanitizer
# report, failed check or input slower than 2 s stops the run with exit code 1
# and leaves the input as crash-*, timeout-* or slow-unit-* in build-fuzz/.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -lt 1 ]]; then
    echo "usage: fuzz/run.sh <target> [runs] [libFuzzer options...]" >&2
    exit 2
fi
target=$1
shift
[[ -f "$root/fuzz/$target.cpp" || ! -f "$root/fuzz/fuzz_$target.cpp" ]] || target="fuzz_$target"
runs=${1:-1000000}
[[ $# -gt 0 ]] && shift
source_file="$root/fuzz/$target.cpp"
if [[ ! -f $source_file ]]; then
    echo "fuzz/run.sh: no fuzz target $source_file" >&2
    exit 2
fi

CXX=${CXX:-clang++}
out="$root/build-fuzz"
mkdir -p "$out/obj"
# The same language level, warnings and Qt defines as the program's build; UB is
# fatal so that the fuzzer stops on it. Qt's headers want position-independent code.
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
       -Wall -Wextra -Wpedantic -Wold-style-cast -Wnon-virtual-dtor
       -DQT_NO_CAST_FROM_ASCII -DQT_NO_NARROWING_CONVERSIONS_IN_CONNECT -DQT_NO_CONTEXTLESS_CONNECT
       -DQT_NO_KEYWORDS -I"$root/labs" -I"$root/platform")
modules=(Qt6Core)
extra_sources=()
links_line=$(sed -n 's|^// fuzz-links:||p' "$source_file" | head -n 1)
for word in $links_line; do
    if [[ $word == Qt6* ]]; then modules+=("$word"); else extra_sources+=("$root/$word"); fi
done
read -r -a qt_cflags <<< "$(pkg-config --cflags "${modules[@]}")"
read -r -a qt_libs <<< "$(pkg-config --libs "${modules[@]}")"
sanitize=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)

# Model objects, rebuilt when their source or any model header is newer.
objects=()
newest_header=$(ls -t "$root"/labs/*.h | head -n 1)
for src in "$root"/labs/*.cpp; do
    name=$(basename "$src" .cpp)
    [[ $name == Unit* ]] && continue
    obj="$out/obj/$name.o"
    if [[ ! -f $obj || $src -nt $obj || $newest_header -nt $obj ]]; then
        echo "compiling labs/$name.cpp"
        "$CXX" "${flags[@]}" "${qt_cflags[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
    fi
    objects+=("$obj")
done
# The platform sources a target names, rebuilt when they or their header change.
for src in "${extra_sources[@]}"; do
    name=platform_$(basename "$src" .cpp)
    obj="$out/obj/$name.o"
    if [[ ! -f $obj || $src -nt $obj || ${src%.cpp}.h -nt $obj ]]; then
        echo "compiling ${src#"$root"/}"
        "$CXX" "${flags[@]}" "${qt_cflags[@]}" "${sanitize[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj"
    fi
    objects+=("$obj")
done

echo "compiling fuzz/$target.cpp"
"$CXX" "${flags[@]}" "${qt_cflags[@]}" "${sanitize[@]}" -fsanitize=fuzzer \
    "$source_file" "${objects[@]}" "${qt_libs[@]}" -o "$out/$target"

corpus="$root/fuzz/corpus-$target"
seeds="$root/fuzz/seeds/$target"
mkdir -p "$corpus" "$seeds"
options=(-runs="$runs" -timeout=2 -print_final_stats=1 -artifact_prefix="$out/")
[[ -f "$root/fuzz/$target.dict" ]] && options+=(-dict="$root/fuzz/$target.dict")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp}
echo "running $target for $runs inputs"
exec "$out/$target" "${options[@]}" "$@" "$corpus" "$seeds"
