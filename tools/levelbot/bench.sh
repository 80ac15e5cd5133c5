#!/usr/bin/env bash
# Times the level bot on a 150-column fixture level: gaps of one and two
# columns (five of them under the tokens), a rail across a pit, three
# checkpoints and the finish. Prints the report line's verdict, the time
# and the peak memory.
#   tools/levelbot/bench.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
map="$work/bench150.txt"
# 30 rows: air on row 0, plain ground (2) on row 1, hazard fill (28) below;
# pits open from row 1 down to row 28.
awk 'BEGIN {
  cols = 150
  split("12 27 28 44 58 59 73 91 92 104 118 119 133", p, " "); for (i in p) pit[p[i]] = 1
  for (c = 64; c <= 68; c++) pit[c] = 1
  split("12 27 58 91 118", t, " "); for (i in t) token[t[i]] = 1
  split("35 80 110", k, " "); for (i in k) checkpoint[k[i]] = 1
  for (r = 0; r < 30; r++) {
    line = ""
    for (c = 0; c < cols; c++) {
      v = r == 0 ? 0 : r == 1 ? 2 : 28
      if (pit[c] && r >= 1 && r <= 28) v = 0
      if (r == 1 && c >= 63 && c <= 69) v = 8
      if (r == 0 && token[c]) v = 42
      if (r == 1 && checkpoint[c]) v = 5
      if (r == 1 && c == 145) v = 46
      line = line (c ? "," : "") v
    }
    print line
  }
}' > "$map"
/usr/bin/time -f "%e s, peak memory %M KB" -o "$work/time" \
  "$build/vandro" --headless --quiet --save-dir "$work/save" --solve-map "$map" > "$work/report.json" || true
sed -E 's/.*"finished":([a-z]+).*"fair":([a-z]+).*"minWindow":([0-9]+).*"tokens":([0-9]+).*"states":([0-9]+),"seconds":([0-9.]+).*/finished \1, fair \2, narrowest window \3 frames, tokens \4, states \5, solve \6 s/' "$work/report.json"
cat "$work/time"
