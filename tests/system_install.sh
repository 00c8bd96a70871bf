#!/usr/bin/env bash
# Installs the Debian packages made from a build tree on this machine (root only), builds the
# example consumer with no -I or -L of its own, both with g++ and with find_package, runs it and
# the packaged tool, and removes the packages again. Usage: tests/system_install.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
packages="ormgradient libormgradient23-dev libormgradient23-1"
trap 'dpkg -P $packages >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null 2>&1
dpkg -i "$work"/libormgradient23-1_*.deb "$work"/libormgradient23-dev_*.deb \
  "$work"/ormgradient_*.deb >/dev/null
# The runtime package's trigger has run ldconfig.
ldconfig -p | grep 'libOrmGradient23\.so\.1 ' >/dev/null
ormgradient eval HEMISPHERICAL 0.5 0 | grep -qx 1
man -w ormgradient >/dev/null

g++ -o "$work/plain" "$source/examples/consumer/main.cpp" -lOrmGradient23
"$work/plain" | grep -q 'HEMISPHERICAL(0.5, 0) = 1'
cmake -S "$source/examples/consumer" -B "$work/cmake" -G Ninja >/dev/null
cmake --build "$work/cmake" >/dev/null
"$work/cmake/consumer" | grep -q 'HEMISPHERICALSHIFTED(0, 0) = 1'
make -s -C "$source/examples/consumer" BUILD_DIR="$work" >/dev/null
"$work/consumer" | grep -q 'CYLINDER(1, 0) = 2.65358979335273'
echo "system install: the consumer builds against the installed packages with g++, CMake and" \
  "pkg-config; the packaged tool runs"
