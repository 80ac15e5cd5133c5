#!/usr/bin/env bash
# Proves every shipped level with the level bot, several levels at a time
# (one process each: a run's game state is process-wide).
#   tools/levelbot/solve-levels.sh [BUILD_DIR] [OUT_DIR]
# Writes OUT_DIR/<Level>.json (the report line) and OUT_DIR/<Level>.solution.txt
# (the finishing run as a --script file), prints one line per level and the
# total time, and exits 1 when any level is not fair.
# VANDRO_JOBS sets how many levels run at once (default: the number of cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
out="${2:-$build/levelbot}"
vandro="$build/vandro"
[ -x "$vandro" ] || { echo "no $vandro: build the game first" >&2; exit 2; }
mkdir -p "$out"
jobs="${VANDRO_JOBS:-$(nproc 2>/dev/null || echo 2)}"

list=()
for f in "$root"/assets/Levels/Level*.txt; do
  [ -e "$f" ] || continue
  n="$(basename "$f" .txt)"; n="${n#Level}"
  [[ "$n" =~ ^[0-9]+$ ]] && list+=("Level$n levelselect $n")
done
for f in "$root"/assets/Levels/SKATELevels/Skate*.txt; do
  [ -e "$f" ] || continue
  n="$(basename "$f" .txt)"; n="${n#Skate}"
  [[ "$n" =~ ^[0-9]+$ ]] && list+=("Skate$n skate $n")
done
if [ ${#list[@]} -eq 0 ]; then
  echo "no levels under $root/assets/Levels"
  exit 0
fi

start=$(date +%s.%N)
solve() {
  local name="$1" mode="$2" n="$3" save
  save="$(mktemp -d)"
  if "$vandro" --headless --quiet --save-dir "$save" --solve "$n" --mode "$mode" \
      --solve-out "$out/$name.json" --solve-script "$out/$name.solution.txt" >/dev/null 2>"$out/$name.err"; then
    echo "fair    $name"
  else
    echo "UNFAIR  $name: $(sed -n 's/^vandro: [^:]*: //p' "$out/$name.err" | head -3 | paste -sd ';' -)"
  fi
  rm -rf "$save"
  [ -s "$out/$name.err" ] || rm -f "$out/$name.err"
}
export -f solve
export vandro out
status=0
printf '%s\n' "${list[@]}" | xargs -P "$jobs" -L 1 bash -c 'solve "$@"' _ | sort -b -k2 | tee "$out/summary.txt" || true
grep -q '^UNFAIR' "$out/summary.txt" && status=1
awk -v n="${#list[@]}" -v j="$jobs" -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "levels: %d, jobs: %d, %.1f s\n", n, j, b - a }'
exit $status
