#!/usr/bin/env bash
# Build (installing what is missing) and start the program in the current directory,
# where it keeps its settings file. Arguments go to rm640.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$repo/build" rm640 >/dev/null
exec "$repo/build/rm640" "$@"
