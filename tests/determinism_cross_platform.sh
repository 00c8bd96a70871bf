#!/usr/bin/env bash
# Compares the determinism record of a Linux build with that of the Windows DLL under Wine, value
# for value. Fails if a profile that uses no sine or cosine differs anywhere.
# Usage: tests/determinism_cross_platform.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux/tests/determinism_record" dump "$work/linux.bin"
cd "$windows/bin"
WINEDEBUG=-all wine ./determinism_record.exe compare "$work/linux.bin"
