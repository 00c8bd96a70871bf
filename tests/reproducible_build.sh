#!/usr/bin/env bash
# Builds the committed sources twice, as two users would: two clones in two directories of
# different depth, one after the other, with different umasks, the first built beside its clone
# and the second inside it; makes the Debian packages and, where
# the MinGW compilers are installed, both Windows SDKs; and compares the artefacts that ship. Any
# difference fails, shown by diffoscope where it is installed and otherwise named file by file.
# Usage: tests/reproducible_build.sh WORK_DIR   (run from the repository)
set -euo pipefail
repository="$(git rev-parse --show-toplevel)"
work="$(realpath -m "${1:?usage: $0 WORK_DIR}")"
rm -rf "$work"
mkdir -p "$work"
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
have_mingw=no
if command -v i686-w64-mingw32-g++-posix >/dev/null && command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  have_mingw=yes
fi

# Builds a clone in $2 with umask $3, in the directory $1, and copies its artefacts into
# $1/artefacts.
build() {
  local dir="$1"
  (
    umask "$3"
    git -c advice.detachedHead=false clone -q --no-hardlinks "$repository" "$2"
    cd "$2"
    cmake -S "$2" -B "$dir/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DORMGRADIENT23_BUILD_TESTS=OFF -DORMGRADIENT23_BUILD_EXAMPLES=OFF >/dev/null
    cmake --build "$dir/linux" -j "$jobs" >/dev/null
    (cd "$dir/linux" && cpack -G DEB -B "$dir/debs" >/dev/null)
    DESTDIR="$dir/root" cmake --install "$dir/linux" --prefix /usr >/dev/null
    mkdir -p "$dir/artefacts"
    cp "$dir"/debs/*.deb "$dir/root/usr/lib/libOrmGradient23.so.1".* \
      "$dir/root/usr/bin/ormgradient" "$dir/artefacts/"
    if [ "$have_mingw" = yes ]; then
      for target in i686 x86_64; do
        cmake -S "$2" -B "$dir/$target" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$2/cmake/toolchains/$target-w64-mingw32.cmake" \
          -DORMGRADIENT23_BUILD_TESTS=OFF -DORMGRADIENT23_BUILD_EXAMPLES=OFF >/dev/null
        cmake --build "$dir/$target" -j "$jobs" >/dev/null
        (cd "$dir/$target" && cpack -G ZIP -B "$dir/zips" >/dev/null)
        mkdir -p "$dir/artefacts/$target"
        cp "$dir/$target/bin/OrmGradient23.dll" "$dir/$target/OrmGradient23.lib" \
          "$dir/$target/libOrmGradient23.dll.a" "$dir/artefacts/$target/"
      done
      cp "$dir"/zips/*.zip "$dir/artefacts/"
    fi
  )
}

start=$SECONDS
build "$work/a" "$work/a/src" 022
# A second later at least, so that any time stamp taken from the clock differs.
sleep 1
build "$work/b/second/clone" "$work/b/second/clone" 077
echo "two builds: $((SECONDS - start)) s"

# No shipped file names the tree it was built in.
unpacked="$work/a/unpacked"
mkdir -p "$unpacked"
for deb in "$work"/a/artefacts/*.deb; do dpkg-deb -x "$deb" "$unpacked/${deb##*/}"; done
for zip in "$work"/a/artefacts/*.zip; do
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
