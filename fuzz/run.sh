#!/usr/bin/env bash
# Builds one libFuzzer target and runs it.
#
#   fuzz/run.sh <target> [runs] [more libFuzzer options...]
#
# <target> is the name of fuzz/<target>.cpp (fuzz_solution_line; the fuzz_ prefix
# may be left out). A new target is one more fuzz/fuzz_<name>.cpp defining
# LLVMFuzzerTestOneInput, one line in fuzz/CMakeLists.txt naming the library it
# exercises, its seeds in fuzz/seeds/fuzz_<name>/ and, if it likes, a dictionary
# fuzz/fuzz_<name>.dict.
#
# The targets are built by CMake in build-fuzz/ (LABWORKS_FUZZ: clang++, the
# program's own targets and flags, everything compiled with the fuzzer's coverage
# and the address and undefined-behaviour sanitizers; -O1, assertions on; CXX
# names another clang). The run starts from the seeds and keeps what it finds in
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

out="$root/build-fuzz"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DLABWORKS_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$out" --target "$target"

corpus="$root/fuzz/corpus-$target"
seeds="$root/fuzz/seeds/$target"
mkdir -p "$corpus" "$seeds"
options=(-runs="$runs" -timeout=2 -print_final_stats=1 -artifact_prefix="$out/")
[[ -f "$root/fuzz/$target.dict" ]] && options+=(-dict="$root/fuzz/$target.dict")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp}
echo "running $target for $runs inputs"
exec "$out/fuzz/$target" "${options[@]}" "$@" "$corpus" "$seeds"
