#!/usr/bin/env bash
# Builds the web version of Vandro into OUTDIR (default build-web/): the
# page, vandro.js + vandro.wasm, the assets package (vandro-data.js +
# vandro.data) and lazy/, the asset files fetched during play. Needs
# Debian's emscripten (offline), the two font packages and libvorbis-dev
# (for the sounds' Ogg encoder, built with the host's cc). Object files go
# to OUTDIR-obj/ (or $VANDRO_WEB_OBJ). VANDRO_WEB_TEST=1 makes the test
# build (game flags from the page's address, the save open to the page's
# scripts), which web/check.sh uses; never put one where players go.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
obj="${VANDRO_WEB_OBJ:-${out%/}-obj}"
jobs="${VANDRO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Vorbis quality of the sounds, -0.1 to 1.0.
VANDRO_OGG_QUALITY="${VANDRO_OGG_QUALITY:-0.4}"
[ "$jobs" -gt 4 ] && jobs=4

for tool in emcmake emcc; do
  command -v "$tool" >/dev/null || { echo "web/build.sh: $tool is missing: install Debian's emscripten" >&2; exit 1; }
done
# emscripten runs its JS optimiser on node with Debian's modules (-O1 and up).
export NODE_PATH=/usr/share/nodejs

test_build=OFF
[ "${VANDRO_WEB_TEST:-0}" = 1 ] && test_build=ON
emcmake cmake -S "$root/web" -B "$obj" -DCMAKE_BUILD_TYPE=Release -DVANDRO_WEB_TEST="$test_build" >"$obj.configure.log" 2>&1 ||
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

# The designer's ghosts come from the native build (the game rides each
# level's committed run there); the web build has no zlib, so they ship with
# their poses stored as they are. Without a native build there are none.
ghosts="${VANDRO_GHOSTS_DIR:-$root/build/Ghosts}"
if [ -d "$ghosts" ] && ls "$ghosts"/Level*.ghost >/dev/null 2>&1; then
  python3 "$root/web/tools/ghosts_stored.py" "$ghosts" "$stage/Ghosts"
else
  echo "web/build.sh: no designer's ghosts in $ghosts (build the game first: cmake --build build); the web build ships none" >&2
fi

# Sounds download as Ogg Vorbis, which the engine reads as well as WAV; the
# committed WAVs stay as they are. The encoder is built for this machine,
# and a sound is encoded again only when its WAV changed.
encoder="$obj/wav2ogg"
if [ ! -x "$encoder" ] || [ "$root/web/tools/wav2ogg.c" -nt "$encoder" ]; then
  cc -O2 -o "$encoder" "$root/web/tools/wav2ogg.c" -lvorbisenc -lvorbis -logg -lm ||
    { echo "web/build.sh: cannot build the Ogg encoder: install libvorbis-dev" >&2; exit 1; }
fi
oggs="$obj/ogg"
mkdir -p "$oggs"
for wav in "$stage"/Sounds/*.wav; do
  name="$(basename "$wav" .wav)"
  if [ ! -f "$oggs/$name.ogg" ] || [ "$root/assets/Sounds/$name.wav" -nt "$oggs/$name.ogg" ]; then
    echo "$wav $oggs/$name.ogg"
  fi
done | xargs -r -P "$jobs" -n 2 "$encoder" "$VANDRO_OGG_QUALITY"
for wav in "$stage"/Sounds/*.wav; do
  name="$(basename "$wav" .wav)"
  cp "$oggs/$name.ogg" "$stage/Sounds/$name.ogg"
  rm "$wav"
done

# Only the desktop reads the window icon; the page's icons come from it
# (below) but outside the package.
mkdir -p "$out/icons"
cp "$root/assets/Icon/"*.png "$out/icons/"
rm -rf "$stage/Icon"
# Notes for the art's makers are no part of the game, nor the atlas tables
# (compiled in).
find "$stage" \( -name '*.md' -o -name '*.uv.h' \) -delete

# Pictures download palette-quantised with dithering (pngquant), which a
# phone cannot tell from the originals at a third of the bytes; a picture
# that would not get smaller, or would lose too much, stays as it is. Each
# result is kept by the original's hash, so a rebuild quantises only what
# changed.
command -v pngquant >/dev/null || { echo "web/build.sh: pngquant is missing: install Debian's pngquant" >&2; exit 1; }
pngs="$obj/png"
mkdir -p "$pngs"
VANDRO_PNGQUANT_ARGS="--quality=65-100 --speed 3 --strip --skip-if-larger"
export VANDRO_PNGQUANT_ARGS
quantise() {
  local png="$1" cache="$2" key
  key="$( (echo "$VANDRO_PNGQUANT_ARGS"; cat "$png") | sha1sum | cut -c1-40)"
  if [ ! -f "$cache/$key.png" ]; then
    # Exit 98/99: no gain, or below the quality floor; the original is kept.
    # shellcheck disable=SC2086
    pngquant $VANDRO_PNGQUANT_ARGS --force --output "$cache/$key.tmp.png" -- "$png" &&
      mv "$cache/$key.tmp.png" "$cache/$key.png" || cp "$png" "$cache/$key.png"
  fi
  cp "$cache/$key.png" "$png"
}
export -f quantise
find "$stage" -name '*.png' -print0 | xargs -0 -r -P "$jobs" -I{} bash -c 'quantise "$1" "$2"' _ {} "$pngs"

# What the first download leaves out: the menu's pictures, the sounds (the
# start scene plays none), the designer's ghosts, every skater's sheet, the locations', the
# editor's and the cut scene's pictures and the credits' background, fetched as loose files from lazy/ when the game wants them
# (web/main.cpp says when). Their list goes into the package.
rm -rf "$out/lazy"
mkdir -p "$out/lazy/Start"
for dir in Menu SkaterFrames CutScene Sounds Editor Ghosts; do
  [ -d "$stage/$dir" ] && mv "$stage/$dir" "$out/lazy/$dir"
done
mv "$stage"/location*.png "$stage/MORE_GAMES_POSTER.png" "$out/lazy/"
mv "$stage/Start/credits_background.png" "$out/lazy/Start/"
(cd "$out/lazy" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | while read -r f; do
  echo "$(stat -c %s "$f") $f"
done) >"$obj/lazy-files.txt"

emscripten_root="$(dirname "$(readlink -f "$(command -v emcc)")")"
packager="$emscripten_root/tools/file_packager"
[ -x "$packager" ] || packager=/usr/share/emscripten/tools/file_packager
(cd "$obj" && "$packager" vandro.data --preload assets@/assets lazy-files.txt@/lazy-files.txt --js-output=vandro-data.js) \
  2> >(grep -v -e "FORCE_FILESYSTEM" >&2)

cp "$obj/out/vandro.js" "$obj/out/vandro.wasm" "$obj/vandro.data" "$obj/vandro-data.js" "$out/"
cp "$root/web/index.html" "$out/index.html"
cp "$root/web/app/manifest.webmanifest" "$out/"
# The service worker's cache is named by everything it keeps: any change
# to the build is a new version, which replaces the old files whole.
version="$(cd "$out" && find index.html manifest.webmanifest vandro.js vandro.wasm vandro-data.js vandro.data icons lazy \
  -type f -print0 | LC_ALL=C sort -z | xargs -0 sha1sum | cat - "$root/web/app/sw.js" | sha1sum | cut -c1-16)"
sed "s/@VERSION@/$version/" "$root/web/app/sw.js" >"$out/sw.js"
mkdir -p "$out/licences"
cp "$stage/fonts/"*.LICENSE.txt "$out/licences/"

echo "web build in $out$([ "$test_build" = ON ] && echo ' (the test build)'), version $version"
for f in vandro.wasm vandro.js vandro.data vandro-data.js; do
  printf '  %-15s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$out/$f")" "$(gzip -9 -c "$out/$f" | wc -c)"
done
printf '  %-15s %8d bytes in %d files, fetched during play\n' "lazy/" "$(du -cb "$out/lazy" | tail -1 | cut -f1)" "$(find "$out/lazy" -type f | wc -l)"
