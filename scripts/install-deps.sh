#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, skipping what is already there.
# With --bench, also what the benchmarks need (the ncurses comparison builds against
# libncurses; the program and its tests never do).
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev libcups2-dev cups cups-client libcli11-dev nlohmann-json3-dev cups-filters libcairo2-dev libpaper-dev fonts-dejavu-core poppler-utils)
if [ "${1:-}" = "--bench" ]; then
  packages+=(libncurses-dev)
fi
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
