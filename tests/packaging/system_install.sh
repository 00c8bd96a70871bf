#!/usr/bin/env bash
# Installs the Debian packages made from a build tree on this machine (root only), builds the
# example consumer with no -I or -L of its own, both with g++ and with find_package, runs it, the
# packaged tool and, where the build made it, the Python module under Debian's Python, and removes
# the packages again. Where the build has the batch library, its C consumer is built the same three
# ways (gcc, find_package, pkg-config) and run too.
# Usage: tests/packaging/system_install.sh BUILD_DIR [TRIPLE]. With TRIPLE (aarch64-linux-gnu), a
# cross build's packages: the consumer is built with that cross compiler and, like the tool, run
# under qemu-user.
set -euo pipefail
build=$(realpath "$1")
triple=${2:-}
source=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
packages=""
remove() {
  if [ -n "$packages" ]; then dpkg -P $packages >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap remove EXIT

cxx=g++
cc=gcc
run=()
cmake_target=()
if [ -n "$triple" ]; then
  cxx=$triple-g++
  cc=$triple-gcc
  qemu_arch=${triple%%-*}
  case $qemu_arch in powerpc64le) qemu_arch=ppc64le ;; i?86) qemu_arch=i386 ;; esac
  run=("qemu-$qemu_arch")
  cmake_target=(--toolchain "$source/cmake/toolchains/linux-cross.cmake" -DLINUX_TARGET="$triple")
  export PKG_CONFIG_LIBDIR=/usr/lib/$($cxx -print-multiarch)/pkgconfig:/usr/share/pkgconfig
fi

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null 2>&1
for deb in "$work"/*.deb; do packages="$packages $(dpkg-deb -f "$deb" Package)"; done
dpkg -i "$work"/*.deb >/dev/null
# The runtime package's trigger has run ldconfig (whose cache holds the host's libraries alone).
if [ -z "$triple" ]; then ldconfig -p | grep 'libOrmGradient23\.so\.1 ' >/dev/null; fi
"${run[@]}" /usr/bin/ormgradient eval HEMISPHERICAL 0.5 0 | grep -qx 1
man -w ormgradient >/dev/null
python=""
if [ -z "$triple" ] && ls "$work"/python3-ormgradient23_*.deb >/dev/null 2>&1; then
  # From outside any source tree, with no search path: the module as Debian's Python finds it.
  (cd "$work" && env -u PYTHONPATH /usr/bin/python3 -c '
import ormgradient23 as og
assert og.__file__ == "/usr/lib/python3/dist-packages/ormgradient23/__init__.py", og.__file__
assert og.HEMISPHERICAL(0.5, 0.0) == 1.0
assert og.levels(og.render("SPHERICAL", 3, 3))[1, 1] == 255
')
  python=", and Debian's Python imports the module"
fi

# consume FOLDER SOURCE COMPILER MAKE_VARIABLE LIBRARY EXECUTABLE: builds the example consumer in
# FOLDER with the compiler alone, with CMake and with its Makefile, and runs each build; every
# example prints the same three values.
consume() {
  local folder=$source/examples/$1 out=$work/$1
  mkdir -p "$out"
  $3 -o "$out/plain" "$folder/$2" -l"$5"
  "${run[@]}" "$out/plain" | grep -q 'HEMISPHERICAL(0.5, 0) = 1'
  cmake -S "$folder" -B "$out/cmake" -G Ninja "${cmake_target[@]}" >/dev/null
  cmake --build "$out/cmake" >/dev/null
  "${run[@]}" "$out/cmake/$6" | grep -q 'HEMISPHERICALSHIFTED(0, 0) = 1'
  make -s -C "$folder" BUILD_DIR="$out" "$4=$3" >/dev/null
  "${run[@]}" "$out/$6" | grep -q 'CYLINDER(1, 0) = 2.65358979335273'
}

consume consumer main.cpp "$cxx" CXX OrmGradient23 consumer
batch=""
if [ -e /usr/include/ormgradient23_batch.h ]; then
  if [ -z "$triple" ]; then ldconfig -p | grep 'libOrmGradient23Batch\.so\.1 ' >/dev/null; fi
  consume batch_consumer main.c "$cc" CC OrmGradient23Batch batch_consumer
  batch=" and the batch library's C consumer with $cc"
fi
echo "system install${triple:+ for $triple}: the consumer builds against the installed packages" \
  "with $cxx, CMake and pkg-config${batch}; the packaged tool runs$python"
