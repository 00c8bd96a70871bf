#!/usr/bin/env bash
# Compares the determinism record of a Linux build with that of the Windows DLL under Wine, value
# for value. Fails if any value differs: with the library's own sine and cosine every record must
# match, the profiles and the sine and cosine on the hard cases alike. Only a DLL built with the C
# library's sine and cosine (ORMGRADIENT23_SYSTEM_TRIG) is held to the records that take none.
# Usage: tests/determinism/determinism_cross_platform.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux/tests/determinism/determinism_record" dump "$work/linux.bin"
cd "$windows/bin"
WINEDEBUG=-all wine ./determinism_record.exe compare "$work/linux.bin"
