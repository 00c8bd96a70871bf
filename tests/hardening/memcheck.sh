#!/usr/bin/env bash
# valgrind memcheck over the dlopen host test (load, look up, call, unload, many times) and the
# tool's render, sheet, eval, css and svg, good and bad input alike: no errors, nothing definitely or
# indirectly lost. Usage: tests/hardening/memcheck.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tool="$build/tools/ormgradient/ormgradient"
memcheck=(valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect
          --errors-for-leak-kinds=definite,indirect)

# Runs a command under memcheck; the command's own exit status must be the expected one, and 99
# means memcheck found something.
check() {
  local expected=$1
  shift
  local status=0
  "${memcheck[@]}" "$@" >"$work/out" 2>"$work/err" < "${input:-/dev/null}" || status=$?
  if [ "$status" != "$expected" ]; then
    echo "memcheck: '$*' exited with $status, expected $expected" >&2
    cat "$work/err" >&2
    exit 1
  fi
  echo "memcheck clean: $*"
}

check 0 "$build/tests/interface/dlopen_test"
check 0 "$tool" render SPHERICAL --size 300x200 -o "$work/a.png"
check 0 "$tool" render HEM --shifted --depth 16 --window -1,-1,1,1 --size 64x64 -o "$work/b.png"
check 0 "$tool" sheet --cell 32 -o "$work/c.png"
check 0 "$tool" render CURVED --colors 'navy,#0ff@0.3,gold' --depth 16 --size 300x200 -o "$work/f.png"
check 0 "$tool" render SPHERICAL --colors transparent,white --interpolate linear -o "$work/g.png"
check 0 "$tool" sheet --cell 32 --colors black,tomato -o "$work/h.png"
check 2 "$tool" render LINEAR --colors red@0.5,blue@0.2 -o "$work/i.png"
printf '0.1 0.2\n0.3,0.4\n' > "$work/points"
input="$work/points" check 0 "$tool" eval CURVED
check 0 "$tool" eval INVC --shifted 0.3 0.1
printf '0.1 0.2\nbad\n' > "$work/bad"
input="$work/bad" check 2 "$tool" eval CURVED
check 2 "$tool" render NOPE -o "$work/d.png"
check 1 "$tool" render LINEAR -o "$work/missing/e.png"
check 0 "$tool" css CURVED --shifted --window -1,-1,2,1 --colors 'navy,#0ff@0.3,gold' --interpolate oklch
check 0 "$tool" svg INVCYLINDER --colors 'red,red@0.5,#00f8@0.5,white' --size 64x32 -o "$work/j.svg"
check 2 "$tool" css CURVED --shifted --window -1,-1,2,1 --colors transparent,gold
check 2 "$tool" svg CYLINDER --window 0,0,1e6,1 -o "$work/k.svg"
