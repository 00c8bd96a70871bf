#!/usr/bin/env bash
# Times two builds of the tool end to end, process started and PNG written, on 4096 x 4096 renders
# of SPHERICAL (plain and shifted) and LINEAR at depth 8 and 16: the two run in turn, RUNS times
# each, and each case's median is printed with their ratio, the machine's load before and after,
# and whether the two PNGs hold the same pixels (PIL and numpy) or the same bytes.
# Usage: bench/tool_against_release.sh OLD_TOOL NEW_TOOL [RUNS]   (RUNS 9 unless given)
set -euo pipefail
old=$1
new=$2
runs=${3:-9}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }
uptime
echo "| case | old, ms | new, ms | new / old | output |"
echo "|---|---:|---:|---:|---|"
for case in "SPHERICAL --depth 8" "SPHERICAL --depth 16" "SPHERICAL --shifted --depth 8" \
            "SPHERICAL --shifted --depth 16" "LINEAR --depth 8" "LINEAR --depth 16"; do
  : >"$out/old.ms"
  : >"$out/new.ms"
  for ((i = 0; i < runs; i++)); do
    for which in old new; do
      start=$(date +%s%N)
      # shellcheck disable=SC2086 # the case is the tool's words
      "${!which}" render $case --size 4096x4096 -o "$out/$which.png"
      echo $((($(date +%s%N) - start) / 1000000)) >>"$out/$which.ms"
    done
  done
  old_ms=$(median <"$out/old.ms")
  new_ms=$(median <"$out/new.ms")
  if cmp -s "$out/old.png" "$out/new.png"; then
    output="the same bytes"
  else
    output=$(/usr/bin/python3 -c "
import sys
import numpy
from PIL import Image
a, b = (numpy.array(Image.open(p)) for p in sys.argv[1:])
print('the same pixels' if a.shape == b.shape and (a == b).all() else 'DIFFERENT PIXELS')
" "$out/old.png" "$out/new.png")
  fi
  echo "| render $case | $old_ms | $new_ms | $(echo "scale=2; $new_ms / $old_ms" | bc) | $output |"
done
uptime
