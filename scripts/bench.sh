#!/usr/bin/env bash
# Build the benchmarks (installing what is missing, libncurses included) in a release
# build of their own and run them. Arguments go to the ncurses comparison (the number
# of keys for the CPU measurement, 2000 by default), which runs in 16 colours and then
# in 24-bit colour.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --bench
build=${RM640_BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRM640_BENCH=ON -DRM640_TESTS=OFF >/dev/null
ninja -C "$build"
for b in "$build"/bench_*; do
  [ -x "$b" ] && "$b"
done
"$build"/rm640_ncurses_comparison "$@"
# The same with 24-bit colour on both sides.
"$build"/rm640_ncurses_comparison "${1:-2000}" vte-direct truecolor
