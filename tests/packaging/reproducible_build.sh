#!/usr/bin/env bash
# Builds the committed sources twice, as two users would: two clones in two directories of
# different depth, one after the other, with different umasks; makes in each what ships, by the
# workflow presets that the release takes (dist-linux and, where the MinGW compilers are
# installed, dist-windows-x86 and dist-windows-x64); and compares the artefacts. Any difference
# fails, shown by diffoscope where it is installed and otherwise named file by file.
# Usage: tests/packaging/reproducible_build.sh WORK_DIR   (run from the repository)
set -euo pipefail
repository="$(git rev-parse --show-toplevel)"
work="$(realpath -m "${1:?usage: $0 WORK_DIR}")"
rm -rf "$work"
mkdir -p "$work"
have_mingw=no
if command -v i686-w64-mingw32-g++-posix >/dev/null && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  have_mingw=yes
fi

# Clones the repository into $1 with umask $2, makes its artefacts there and copies them, with the
# shared libraries and the tool as installed, into $1/artefacts.
build() {
  local clone="$1"
  (
    umask "$2"
    git -c advice.detachedHead=false clone -q --no-hardlinks "$repository" "$clone"
    cd "$clone"
    cmake --workflow --preset dist-linux >/dev/null
    DESTDIR="$clone/root" cmake --install build-dist-linux --prefix /usr >/dev/null
    mkdir -p artefacts
    cp build-dist-linux/*.deb root/usr/lib/libOrmGradient23.so.1.* \
      root/usr/lib/libOrmGradient23Batch.so.1.* root/usr/bin/ormgradient \
      artefacts/
    if [ "$have_mingw" = yes ]; then
      for bitness in x86 x64; do
        cmake --workflow --preset "dist-windows-$bitness" >/dev/null
        mkdir -p "artefacts/windows-$bitness"
        cp "build-dist-windows-$bitness/bin/OrmGradient23.dll" \
          "build-dist-windows-$bitness/OrmGradient23.lib" \
          "build-dist-windows-$bitness/libOrmGradient23.dll.a" \
          "build-dist-windows-$bitness/bin/OrmGradient23Batch.dll" \
          "build-dist-windows-$bitness/OrmGradient23Batch.lib" \
          "build-dist-windows-$bitness/src/batch/libOrmGradient23Batch.dll.a" \
          "build-dist-windows-$bitness"/*.zip "artefacts/windows-$bitness/"
      done
    fi
  )
}

start=$SECONDS
build "$work/a" 022
# A second later at least, so that any time stamp taken from the clock differs.
sleep 1
build "$work/b/second/clone" 077
echo "two builds: $((SECONDS - start)) s"

# No shipped file names the tree it was built in.
unpacked="$work/a/unpacked"
mkdir -p "$unpacked"
for deb in "$work"/a/artefacts/*.deb; do dpkg-deb -x "$deb" "$unpacked/${deb##*/}"; done
for zip in "$work"/a/artefacts/*/*.zip; do
  mkdir -p "$unpacked/${zip##*/}"
  (cd "$unpacked/${zip##*/}" && cmake -E tar xf "$zip")
done
if grep -rlaF "$work/a" "$unpacked" "$work/a/artefacts" >&2; then
  echo "these shipped files name the build tree $work/a" >&2
  exit 1
fi

cd "$work/a/artefacts"
find . -type f | sort | xargs sha256sum >"$work/a.sha256"
cd "$work/b/second/clone/artefacts"
if sha256sum --quiet -c "$work/a.sha256"; then
  echo "reproducible: $(wc -l <"$work/a.sha256") artefacts, the same bits in both builds"
  cat "$work/a.sha256"
  exit 0
fi
echo "the two builds differ" >&2
sha256sum -c "$work/a.sha256" 2>/dev/null | grep -v ': OK$' | while read -r file _; do
  file="${file%:}"
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$work/a/artefacts/$file" "$file" | head -n 80 >&2 || true
  else
    echo "  $file" >&2
  fi
done
exit 1
