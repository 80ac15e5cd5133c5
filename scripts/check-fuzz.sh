#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang, ASan + UBSan) and runs
# each for SECONDS (default 30) on a seed corpus made now from the shipped
# files: the level texts, a settings.json saved by a short headless run, the
# committed level runs as input scripts. Crash inputs already fixed live in
# fuzz/regressions/<target>/ and are run first. Exit 1 on any finding; the
# input that caused it is left in build-fuzz/findings/.
#   scripts/check-fuzz.sh          # the short run of ./check
#   scripts/check-fuzz.sh 600      # ten minutes a target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="$(nproc)"; [ "$jobs" -gt 4 ] && jobs=4
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j"$jobs"

export ALSOFT_DRIVERS=null VANDRO_NO_OPEN_URL=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=build-fuzz/run
seeds="$work/seeds"
rm -rf "$seeds" && mkdir -p "$seeds"/{LevelText,SettingsFile,Script,SavedLists,ShortGame,Picture,GhostFile} build-fuzz/findings

# Seeds from the shipped files.
cp assets/Levels/Level*.txt assets/Levels/SKATELevels/Skate*.txt "$seeds/LevelText/"
cp tools/levelgen/runs/*.txt "$seeds/Script/"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
build-fuzz/vandro --headless --quiet --save-dir "$save" --level 2 --frames 900 \
  --script tools/levelgen/runs/Level2.txt >/dev/null 2>&1 || true
# Ghost files the game writes at a finish (level 1 and 2's planned runs).
for level in 1 2; do
  build-fuzz/vandro --headless --quiet --save-dir "$save/ghost-runs" --level $level --scheme manual --until finish \
    --frames 12000 --script tools/levelgen/runs/Level$level.txt >/dev/null 2>&1 || true
  cp "$save/ghost-runs/ghosts/Level$level-manual.ghost" "$seeds/GhostFile/" 2>/dev/null || true
done
if [ -f "$save/settings.json" ]; then
  cp "$save/settings.json" "$seeds/SettingsFile/saved.json"
  python3 - "$save/settings.json" "$seeds/SavedLists" <<'PY'
import json, sys
v = json.load(open(sys.argv[1]))
text = lambda k: v.get(k, {}).get("string", "")
for mode in (0, 15):
    open(f"{sys.argv[2]}/lists-{mode}", "wb").write(bytes([mode]) + (text("ACHIEVEMENTS") + "\n" + text("V142_SCORES")).encode())
PY
fi
# Small pictures the art generator wrote (RGB and RGBA).
find assets -name '*.png' -size -16k | LC_ALL=C sort | head -n 12 | while read -r f; do cp "$f" "$seeds/Picture/"; done
for level in 1 5 12 30; do
  { printf "\\x$(printf %02x $((level - 1)))\\x01"; head -c 2000 "tools/levelgen/runs/Level$level.txt"; } >"$seeds/ShortGame/run-$level"
done

status=0
for target in LevelText SettingsFile Script SavedLists ShortGame Picture GhostFile; do
  corpus="$work/corpus/$target"
  mkdir -p "$corpus"
  extra=()
  [ -d "fuzz/regressions/$target" ] && extra+=("fuzz/regressions/$target")
  echo "fuzz$target: ${seconds} s"
  if ! "build-fuzz/fuzz/fuzz$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=16384 \
       -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 \
       "$corpus" "$seeds/$target" "${extra[@]}" >"$work/$target.log" 2>&1; then
    echo "fuzz$target FOUND A FAULT:"; grep -E "ERROR|runtime error|SUMMARY|Test unit written" "$work/$target.log" | head -20
    status=1
  else
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$work/$target.log" | tr '\n' ' '; echo
  fi
done
exit $status
