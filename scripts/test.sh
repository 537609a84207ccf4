#!/usr/bin/env bash
# Build (installing what is missing) and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${RM640_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRM640_TESTS=ON ${RM640_CMAKE_ARGS:-} >/dev/null
ninja -C "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
