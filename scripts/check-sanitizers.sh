#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the
# asan preset, clang) and runs, with any report fatal and leaks checked:
#  - every test except the level bot's solves (label "levels", which search
#    every level again; the soak below replays runs instead) and the art and
#    sound generators' reproduction checks (build tools whose bit-exact output
#    is a property of the normal build's compiler);
#  - the soak: the committed run of every career level replayed to its finish
#    (levelgen.target.*), and long random-input runs through the Game of SKATE
#    levels and a spread of career levels.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"; [ "$jobs" -gt 4 ] && jobs=4
cmake --preset asan >/dev/null
cmake --build build-asan -j"$jobs"

export XDG_DATA_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
export ALSOFT_DRIVERS=null VANDRO_NO_OPEN_URL=1 MESA_GLES_VERSION_OVERRIDE=2.0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# The GL driver and dbus free their own memory only when unloaded at exit,
# after the leak check; kept loaded (and dbus's known leaks set aside) the
# check sees only the game's own.
preload=""
for lib in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 \
           /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0; do
  [ -e "$lib" ] && preload="${preload:+$preload:}$lib"
done
export LD_PRELOAD="$preload"
supp="$XDG_DATA_HOME/lsan.supp"
printf 'leak:libdbus-1.so\n' >"$supp"
export LSAN_OPTIONS="suppressions=$supp"

ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE levels \
  -E '^(artgen_reproduces|sfxgen_reproduces|skater_sheets_clean)$'
ctest --test-dir build-asan --output-on-failure -j"$jobs" -R '^levelgen\.target\.'

# Long random-input runs: three minutes of play each, seeded, so a finding
# can be replayed with the same command.
soak="build-asan/soak"
rm -rf "$soak" && mkdir -p "$soak"
runs=()
for n in 1 2 3 4 5 6 7 8 9; do runs+=("skate $n"); done
for n in 1 7 13 19 25 31 37 43 48; do runs+=("levelselect $n"); done
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c '
  mode=$0 level=$1 dir="'"$soak"'/$0-$1"
  mkdir -p "$dir"
  python3 - "$level" >"$dir/input.txt" <<"PY"
import random, sys
r = random.Random(int(sys.argv[1]))
lines = []
for _ in range(600):
    k = r.random()
    if k < 0.3: lines += ["down 1 0.2 0.4", "wait %d" % r.randint(1, 40), "up 1 0.2 0.4"]
    elif k < 0.55: lines += ["tap %.3f %.3f" % (r.uniform(0.5, 1), r.uniform(0, 1))]
    elif k < 0.85: lines += ["swipe 0.75 0.5 %d %d %d" % (r.randrange(0, 360, 45), r.randint(40, 300), r.randint(1, 8))]
    elif k < 0.9: lines += ["key Escape", "wait 20", "key Escape"]
    else: lines += ["tap %.3f %.3f" % (r.random(), r.random())]
    lines.append("wait %d" % r.randint(1, 30))
print("\n".join(lines))
PY
  if ! build-asan/vandro --headless --quiet --save-dir "$dir/save" --level "$level" --mode "$mode" --seed "$level" \
       --frames 10800 --script "$dir/input.txt" --report "$dir/report.json" >"$dir/out.txt" 2>&1; then
    echo "soak $mode $level FAILED:"; tail -40 "$dir/out.txt"; exit 255
  fi
  echo "soak $mode $level: $(grep -o "\"frames\": [0-9]*" "$dir/report.json")"
'
echo "sanitizer run: no error, no leak"
