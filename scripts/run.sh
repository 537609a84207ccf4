#!/usr/bin/env bash
# Build (installing only what building and running need, no test tools) and start the
# program in the current directory, where it keeps its settings file. Arguments go to rm640.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/install-deps.sh" --run
cmake -S "$repo" -B "$repo/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRM640_TESTS=OFF >/dev/null
ninja -C "$repo/build" rm640 >/dev/null
exec "$repo/build/rm640" "$@"
