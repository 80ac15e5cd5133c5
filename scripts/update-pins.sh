#!/usr/bin/env bash
# Rewrites the pinned outcome of every committed level run
# (tools/levelgen/runs/LevelN.pin beside LevelN.txt, LevelN.auto.pin beside
# LevelN.auto.txt) from the game as it is now built, after a deliberate
# change to the game or to a level. Review the figures it prints (the diff
# of the pins) before committing them.
#   scripts/update-pins.sh                   every pin
#   scripts/update-pins.sh --replan 1 2      first plan new runs for levels 1 and 2
#                                            (after a redesign), then every pin
# --replan writes LevelN.txt with the designer's planner (manual scheme,
# every token, the target score) and LevelN.auto.txt with the level bot
# (automatic scheme, every token). It uses build/ (VANDRO_BUILD=dir for
# another), built first.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VANDRO_BUILD:-build}"
jobs="$(nproc)"; [ "$jobs" -gt 8 ] && jobs=8
replan=()
while [ $# -gt 0 ]; do
  case "$1" in
    --replan)
      shift
      while [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; do
        [ "$1" -ge 1 ] && [ "$1" -le 48 ] || { echo "update-pins: there is no career level $1" >&2; exit 2; }
        replan+=("$1")
        shift
      done
      [ "${#replan[@]}" -gt 0 ] || { echo "update-pins: --replan needs level numbers" >&2; exit 2; }
      ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "update-pins: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
done
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(vandro)
[ "${#replan[@]}" -gt 0 ] && targets+=(levelplan)
cmake --build "$build" --target "${targets[@]}" -j"$jobs"
vandro="$(cd "$build" && pwd)/vandro"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS=null VANDRO_NO_OPEN_URL=1

for level in "${replan[@]}"; do
  echo "update-pins: planning level $level"
  "$build/tools/levelgen/levelplan" --level "$level" --style --script "tools/levelgen/runs/Level$level.txt" \
    >"$work/plan-$level.json" || { echo "update-pins: levelplan finds no run through level $level" >&2; exit 1; }
  "$vandro" --headless --quiet --save-dir "$work/save-$level" --solve "$level" --mode levelselect --scheme auto \
    --solve-script "tools/levelgen/runs/Level$level.auto.txt" >"$work/solve-$level.json" ||
    { echo "update-pins: the level bot finds level $level unfair (see vandro --solve $level --scheme auto)" >&2; exit 1; }
done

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
  echo "update-pins: a run above no longer finishes with its awards; plan it again: scripts/update-pins.sh --replan N" >&2
  exit 1
fi
# What moved, for the review: new and removed pins, then each changed figure.
git status --short -- tools/levelgen/runs/ | grep -v '^ M' || true
git --no-pager diff -U0 -- 'tools/levelgen/runs/*.pin' | grep -E '^[-+][a-zA-Z]|^\+\+\+' ||
  echo "update-pins: no pinned figure moved"
