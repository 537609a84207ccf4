#!/usr/bin/env bash
# Installs what is needed on Debian 12, skipping what is already there:
#   (no option)  building, running and testing (scripts/test.sh)
#   --run        building and running only (scripts/run.sh): no test tools, no CUPS server
#   --bench      as with no option, and what the benchmarks need besides (the ncurses
#                comparison builds against libncurses; the program and its tests never do)
set -euo pipefail
# Building and running the program.
build_packages=(cmake ninja-build g++ pkg-config libcups2-dev libcli11-dev nlohmann-json3-dev libcairo2-dev libpaper-dev
                fonts-dejavu-core)
# The tests, the clang and sanitizer builds, the private CUPS server and the package test.
test_packages=(clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev cups cups-client
               cups-filters dpkg-dev poppler-utils)
bench_packages=(libncurses-dev ncurses-term)
case "${1:-}" in
  --run) packages=("${build_packages[@]}") ;;
  --bench) packages=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  *) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi
