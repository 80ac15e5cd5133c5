#!/usr/bin/env bash
# A hidden window stops the game like a backgrounded phone app: under a
# virtual X display the game's window is unmapped for a while, mapped again,
# and the log must show no step taken while it was away, and the run going
# on afterwards in the pause menu the ride was left in.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/run.sh" <<SCRIPT
set -eu
"$game" --level 1 --save-dir "$work/save" --size 640x360 --report "$work/report.json" >"$work/out.txt" 2>&1 &
pid=\$!
wid=\$(xdotool search --sync --pid \$pid | head -n1)
# Each move waits for the game's own word that it got there, so a busy
# machine only makes the test slower; the sleeps give the ride game time.
await() {
  for _ in \$(seq 1200); do grep -q "\$1" "$work/save/vandro.log" 2>/dev/null && return 0; sleep 0.1; done
  echo "FAIL: never logged: \$1"; kill -TERM \$pid; exit 1
}
await "first scene frame presented"
sleep 2
xdotool windowunmap "\$wid"
await "suspended at step"
sleep 2
xdotool windowmap "\$wid"
await "resumed at step"
sleep 1.5
kill -TERM \$pid
wait \$pid
SCRIPT
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/run.sh"
log="$work/save/vandro.log"
suspended=$(sed -n 's/.*suspended at step \([0-9]*\).*/\1/p' "$log" | head -n1)
resumed=$(sed -n 's/.*resumed at step \([0-9]*\) after \([0-9.]*\) s away.*/\1 \2/p' "$log" | head -n1)
frames=$(sed -n 's/.*"frames": \([0-9]*\).*/\1/p' "$work/report.json")
echo "suspended at step ${suspended:-?}; resumed: ${resumed:-?}; steps in all ${frames:-?}"
[ -n "$suspended" ] && [ -n "$resumed" ] && [ -n "$frames" ] || { echo "FAIL: no suspend and resume in the log"; cat "$log"; exit 1; }
set -- $resumed
[ "$1" = "$suspended" ] || { echo "FAIL: $(( $1 - suspended )) steps were taken while the window was hidden"; exit 1; }
awk -v s="$2" 'BEGIN { exit !(s >= 1.5) }' || { echo "FAIL: away only $2 s"; exit 1; }
[ "$frames" -gt "$suspended" ] || { echo "FAIL: the game did not go on after the window came back"; exit 1; }
grep -q '"ingameMenuResumeGame": *"RESUME GAME"' "$work/report.json" ||
  { echo "FAIL: the ride did not come back in the pause menu"; cat "$work/report.json"; exit 1; }
echo "ok"
