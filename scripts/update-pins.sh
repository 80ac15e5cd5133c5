#!/usr/bin/env bash
# Rewrites the pinned outcome of every committed level run
# (tools/levelgen/runs/LevelN.pin beside LevelN.txt) from the game as it is
# now built, after a deliberate change to the game or to a level. Review the
# diff it prints before committing: every figure that moved is a line.
#   scripts/update-pins.sh            uses build/ (built first)
#   VANDRO_BUILD=dir scripts/update-pins.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VANDRO_BUILD:-build}"
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vandro -j"$jobs"
vandro="$(cd "$build" && pwd)/vandro"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null VANDRO_NO_OPEN_URL=1

# A pin whose run is gone goes with it.
for pin in tools/levelgen/runs/Level*.pin; do
  [ -e "$pin" ] || continue
  [ -e "${pin%.pin}.txt" ] || { echo "removing $pin (its run is gone)"; rm -f "$pin"; }
done

failed=0
for run in tools/levelgen/runs/Level*.txt; do
  name="$(basename "$run" .txt)"
  if [[ "$name" =~ ^Level([0-9]+)(\.auto)?$ ]]; then
    level="${BASH_REMATCH[1]}"
    scheme=manual; [ -n "${BASH_REMATCH[2]}" ] && scheme=auto
  else
    echo "update-pins: $run is not named LevelN.txt or LevelN.auto.txt" >&2
    exit 2
  fi
  printf '%s %s %s\n' "$level" "$scheme" "$run"
done | xargs -P "$jobs" -L 1 bash -c '
  level=$0 scheme=$1 run=$2
  cmake -DVANDRO="'"$vandro"'" -DLEVEL="$level" -DSCHEME="$scheme" -DSCRIPT="$PWD/$run" -DPIN="$PWD/${run%.txt}.pin" \
        -DWORK="'"$work"'/$(basename "$run" .txt)" -DUPDATE=ON -P tools/levelgen/cmake/Target.cmake
' || failed=1
if [ "$failed" -ne 0 ]; then
  echo "update-pins: a run above no longer finishes with its awards; plan it again (tools/levelgen/README.md)" >&2
  exit 1
fi
# What moved, for the review: new and removed pins, then each changed figure.
git status --short -- tools/levelgen/runs/ | grep -v '^ M' || true
git --no-pager diff -U0 -- 'tools/levelgen/runs/*.pin' | grep -E '^[-+][a-zA-Z]|^\+\+\+' ||
  echo "update-pins: no pinned figure moved"
