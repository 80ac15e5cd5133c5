#!/usr/bin/env bash
# Builds the web version of Vandro into OUTDIR (default build-web/): the
# page, vandro.js + vandro.wasm, and the assets package (vandro-data.js +
# vandro.data). Needs Debian's emscripten (offline) and the two font
# packages. Object files go to OUTDIR-obj/ (or $VANDRO_WEB_OBJ).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
obj="${VANDRO_WEB_OBJ:-${out%/}-obj}"
jobs="${VANDRO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
[ "$jobs" -gt 4 ] && jobs=4

for tool in emcmake emcc; do
  command -v "$tool" >/dev/null || { echo "web/build.sh: $tool is missing: install Debian's emscripten" >&2; exit 1; }
done
# emscripten runs its JS optimiser on node with Debian's modules (-O1 and up).
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S "$root/web" -B "$obj" -DCMAKE_BUILD_TYPE=Release >"$obj.configure.log" 2>&1 ||
  { cat "$obj.configure.log" >&2; exit 1; }
cmake --build "$obj" -j"$jobs"

# The assets as the game reads them (/assets), with the two fonts and their
# licences from Debian's font packages.
stage="$obj/assets"
rm -rf "$stage"
mkdir -p "$stage/fonts"
cp -R "$root/assets/." "$stage/"
fonts=(/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf
       /usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf)
for f in "${fonts[@]}"; do
  [ -f "$f" ] || { echo "web/build.sh: $f is missing: install fonts-league-spartan and fonts-leckerli-one" >&2; exit 1; }
  cp "$f" "$stage/fonts/"
done
for pkg in fonts-league-spartan fonts-leckerli-one; do
  cp "/usr/share/doc/$pkg/copyright" "$stage/fonts/$pkg.LICENSE.txt"
done

emscripten_root="$(dirname "$(readlink -f "$(command -v emcc)")")"
packager="$emscripten_root/tools/file_packager"
[ -x "$packager" ] || packager=/usr/share/emscripten/tools/file_packager
(cd "$obj" && "$packager" vandro.data --preload assets@/assets --js-output=vandro-data.js) \
  2> >(grep -v -e "FORCE_FILESYSTEM" >&2)

cp "$obj/out/vandro.js" "$obj/out/vandro.wasm" "$obj/vandro.data" "$obj/vandro-data.js" "$out/"
cp "$root/web/index.html" "$out/index.html"
mkdir -p "$out/licences"
cp "$stage/fonts/"*.LICENSE.txt "$out/licences/"

echo "web build in $out"
for f in vandro.wasm vandro.js vandro.data vandro-data.js; do
  printf '  %-15s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$out/$f")" "$(gzip -9 -c "$out/$f" | wc -c)"
done
