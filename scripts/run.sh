#!/usr/bin/env bash
# Build (installing what is missing) and start the program. Arguments go to rm640.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build rm640 >/dev/null
exec build/rm640 "$@"
