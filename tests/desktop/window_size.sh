#!/usr/bin/env bash
# The window opens at the largest 16:9-or-wider size that fits the display
# (here a 4:3 virtual display), is saved at exit, and a size remembered from
# the last run wins.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/run.sh" <<SCRIPT
set -eu
"\$1" --level 1 --save-dir "\$2" >"$work/out.txt" 2>&1 &
pid=\$!
wid=\$(xdotool search --sync --pid \$pid | head -n1)
xdotool getwindowgeometry "\$wid" | sed -n 's/.*Geometry: //p'
kill -TERM \$pid
wait \$pid || true
SCRIPT
fresh=$(xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work/fresh")
echo "fresh save: $fresh"
[ "$fresh" = "1008x567" ] || { echo "FAIL: expected 1008x567 on a 1024x768 display"; cat "$work/out.txt"; exit 1; }
# The window is kept for the next run under the names saves have always held.
grep -q '"vandro.window.width": {"int": 1008}' "$work/fresh/settings.json" &&
  grep -q '"vandro.window.height": {"int": 567}' "$work/fresh/settings.json" &&
  grep -q '"vandro.window.fullscreen": {"int": 0}' "$work/fresh/settings.json" ||
  { echo "FAIL: the window was not saved as vandro.window.*"; cat "$work/fresh/settings.json"; exit 1; }
mkdir -p "$work/remembered"
printf '{\n  "vandro.window.width": {"int": 800},\n  "vandro.window.height": {"int": 600}\n}\n' \
  >"$work/remembered/settings.json"
remembered=$(xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$game" "$work/remembered")
echo "remembered 800x600: $remembered"
[ "$remembered" = "800x600" ] || { echo "FAIL: the remembered size did not win"; exit 1; }
echo "ok"
