#!/usr/bin/env bash
# Build the Debian package: a Release build of its own, stripped by cpack, with Depends
# from dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/install-deps.sh" --run
command -v dpkg-shlibdeps >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq dpkg-dev >/dev/null
build=${RM640_PACKAGE_BUILD_DIR:-$repo/build-release}
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRM640_TESTS=OFF >/dev/null
ninja -C "$build" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/rm640_*.deb
