#!/usr/bin/env bash
# Puts each plausible fault of scripts/mutations.txt, one at a time, into a
# scratch copy of the tree, builds it and runs the fast suite (every test but
# the level bot's solves, the art and sound generators' own checks and the
# desktop window test) and the level pins; then says which faults no test
# caught. Not part of ./check: a tool for whoever changes the tests.
#
#   scripts/mutate.sh                  every fault on the list
#   scripts/mutate.sh token bail       only faults whose name holds one of these words
#   scripts/mutate.sh --list FILE      another list
#
# The scratch copy and its build folder live in $VANDRO_MUTATE_DIR
# (default /tmp/vandro-mutate-$UID) and are kept between runs, so a second
# run rebuilds only what changed. Jobs: $VANDRO_JOBS (default 8).
# Exit status: 0 when every fault was caught; 1 when one was not, is stale
# (its text is no longer in its file) or does not build; 2 when the tree as
# it is does not pass the suite or the list cannot be read.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export VANDRO_MUTATE_ROOT="$root"
exec python3 - "$@" <<'PY'
import fcntl, os, re, shutil, subprocess, sys, tempfile

root = os.environ["VANDRO_MUTATE_ROOT"]
scratch = os.environ.get("VANDRO_MUTATE_DIR") or "/tmp/vandro-mutate-%d" % os.getuid()
jobs = os.environ.get("VANDRO_JOBS", "8")
if not jobs.isdigit() or int(jobs) < 1:
    sys.exit("mutate: VANDRO_JOBS must be a number of jobs")
src, build = os.path.join(scratch, "src"), os.path.join(scratch, "build")
# The fast suite leaves out the level bot's searches (label levels), the
# art and sound generators' own checks (tools, not the game) and the window
# test under Xvfb.
slow = r"^(artgen_.*|skater_sheets_clean|sfxgen_.*|editor_atlas_layout|desktop\..*)$"

args = sys.argv[1:]
list_file = os.path.join(root, "scripts", "mutations.txt")
words = []
while args:
    a = args.pop(0)
    if a == "--list":
        if not args:
            sys.exit("mutate: --list needs a file")
        list_file = os.path.abspath(args.pop(0))
    elif a in ("-h", "--help"):
        print("usage: scripts/mutate.sh [--list FILE] [WORD...]")
        sys.exit(0)
    elif a.startswith("-"):
        sys.exit("mutate: unknown option %s (try --help)" % a)
    else:
        words.append(a.lower())


def read_list(path):
    faults, cur = [], None
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as e:
        sys.exit("mutate: cannot read %s: %s" % (path, e.strerror))
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        m = re.match(r"^(fault|file|from|to|nth)\s+(.*?)\s*$", line)
        if not m:
            sys.exit("%s:%d: expected fault, file, from, to or nth" % (path, number))
        key, value = m.groups()
        if key == "fault":
            cur = {"name": value, "line": number, "nth": None}
            faults.append(cur)
            continue
        if cur is None:
            sys.exit("%s:%d: %s before the first fault" % (path, number, key))
        if key == "nth":
            if not value.isdigit() or int(value) < 1:
                sys.exit("%s:%d: nth is a number from 1" % (path, number))
            value = int(value)
        cur[key] = value
    for f in faults:
        for key in ("file", "from", "to"):
            if key not in f:
                sys.exit("%s:%d: the fault \"%s\" has no %s" % (path, f["line"], f["name"], key))
        p = f["file"]
        if os.path.isabs(p) or ".." in p.split("/") or not os.path.isfile(os.path.join(root, p)):
            sys.exit("%s:%d: %s is not a file of the tree" % (path, f["line"], p))
    return faults


def run(cmd, log, env=None):
    with open(log, "w") as out:
        return subprocess.run(cmd, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=env).returncode


def sync_tree():
    """Copies the tree (tracked and new files, not ignored ones) into src,
    touching only files that differ, so that the build stays incremental."""
    listed = subprocess.run(["git", "-C", root, "ls-files", "-co", "--exclude-standard", "-z"],
                            capture_output=True, check=True).stdout.decode().split("\0")
    wanted = set(p for p in listed if p and os.path.isfile(os.path.join(root, p)))
    for rel in wanted:
        a, b = os.path.join(root, rel), os.path.join(src, rel)
        if os.path.isfile(b) and os.path.getsize(a) == os.path.getsize(b):
            with open(a, "rb") as fa, open(b, "rb") as fb:
                if fa.read() == fb.read():
                    continue
        os.makedirs(os.path.dirname(b), exist_ok=True)
        # A new time, not the original's: the build must see the file as changed.
        shutil.copyfile(a, b)
        shutil.copymode(a, b)
    for dirpath, dirnames, filenames in os.walk(src):
        for n in filenames:
            rel = os.path.relpath(os.path.join(dirpath, n), src)
            if rel not in wanted:
                os.remove(os.path.join(dirpath, n))


def failed_tests(log):
    names, seen = [], False
    for line in open(log, errors="replace"):
        if line.startswith("The following tests FAILED"):
            seen = True
        elif seen:
            m = re.match(r"^\s*\d+ - (\S+)", line)
            if m:
                names.append(m.group(1))
    return names


def suite(logdir):
    """The fast suite, then the level pins; the failing tests ([] when all pass)."""
    env = dict(os.environ, ALSOFT_DRIVERS="null", VANDRO_NO_OPEN_URL="1", MESA_GLES_VERSION_OVERRIDE="2.0",
               XDG_DATA_HOME=tempfile.mkdtemp(prefix="vandro-mutate-data-"))
    try:
        fast = os.path.join(logdir, "fast.log")
        base = ["ctest", "--test-dir", build, "-j", jobs, "--timeout", "300"]
        if run(base + ["-LE", "levels", "-E", slow], fast, env) != 0:
            return failed_tests(fast) or ["(see %s)" % fast]
        pins = os.path.join(logdir, "pins.log")
        if run(base + ["-L", "pins"], pins, env) != 0:
            return failed_tests(pins) or ["(see %s)" % pins]
        return []
    finally:
        shutil.rmtree(env["XDG_DATA_HOME"], ignore_errors=True)


faults = read_list(list_file)
if words:
    faults = [f for f in faults if any(w in f["name"].lower() for w in words)]
    if not faults:
        sys.exit("mutate: no fault on the list is named with %s" % " or ".join(words))
os.makedirs(src, exist_ok=True)
# One run at a time in a scratch folder: a second would change the tree
# under the first one's build.
lock = open(os.path.join(scratch, "lock"), "w")
try:
    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
except OSError:
    sys.exit("mutate: another run is using %s (set VANDRO_MUTATE_DIR for a second one)" % scratch)
logs = os.path.join(scratch, "logs")
os.makedirs(logs, exist_ok=True)
sync_tree()
print("mutate: scratch copy in %s, logs in %s" % (scratch, logs), flush=True)
if run(["cmake", "-S", src, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DVANDRO_BENCH=OFF",
        "-DVANDRO_WERROR=OFF"], os.path.join(logs, "configure.log")) != 0:
    sys.exit("mutate: the scratch copy does not configure (see %s)" % os.path.join(logs, "configure.log"))
# The programs first (a fault that does not compile is the list's error),
# then everything else the tests use, such as the designer's ghosts, whose
# making replays the level runs and so may itself refuse a faulty game.
code_targets = ["vandro", "vandro_tests", "vandro_editor_tests", "vandro_reliability_tests"]
build_cmd = ["cmake", "--build", build, "-j", jobs, "--target"] + code_targets
build_all = ["cmake", "--build", build, "-j", jobs]
if run(build_cmd, os.path.join(logs, "build.log")) != 0 or run(build_all, os.path.join(logs, "build-all.log")) != 0:
    sys.exit("mutate: the tree as it is does not build (see %s)" % logs)
base_dir = os.path.join(logs, "baseline")
os.makedirs(base_dir, exist_ok=True)
broken = suite(base_dir)
if broken:
    print("mutate: the tree as it is fails %s; fix that first" % ", ".join(broken))
    sys.exit(2)
print("mutate: the tree as it is passes; %d fault%s to try" % (len(faults), "" if len(faults) == 1 else "s"), flush=True)

results = {"caught": 0, "NOT CAUGHT": 0, "STALE": 0, "NO BUILD": 0}
for i, f in enumerate(faults, 1):
    path = os.path.join(src, f["file"])
    original = open(path, encoding="utf-8").read()
    at, start = -1, 0
    for _ in range(f["nth"] or 1):
        at = original.find(f["from"], start)
        if at < 0:
            break
        start = at + 1
    unique = f["nth"] is not None or original.count(f["from"]) == 1
    fault_dir = os.path.join(logs, "%02d" % i)
    os.makedirs(fault_dir, exist_ok=True)
    if at < 0 or not unique:
        why = "not in %s" % f["file"] if at < 0 else "more than once in %s (give nth)" % f["file"]
        verdict, detail = "STALE", why
    else:
        with open(path, "w", encoding="utf-8") as out:
            out.write(original[:at] + f["to"] + original[at + len(f["from"]):])
        try:
            if run(build_cmd, os.path.join(fault_dir, "build.log")) != 0:
                verdict, detail = "NO BUILD", "see %s" % os.path.join(fault_dir, "build.log")
            elif run(build_all, os.path.join(fault_dir, "build-all.log")) != 0:
                verdict, detail = "caught", "by the build's own checks, see %s" % os.path.join(fault_dir, "build-all.log")
            else:
                failing = suite(fault_dir)
                if failing:
                    verdict = "caught"
                    detail = "by " + ", ".join(failing[:3]) + (" and %d more" % (len(failing) - 3) if len(failing) > 3 else "")
                else:
                    verdict, detail = "NOT CAUGHT", "%s: %s" % (f["file"], f["to"])
        finally:
            # The original text back, with a new time so the next build
            # compiles it again.
            with open(path, "w", encoding="utf-8") as out:
                out.write(original)
    results[verdict] += 1
    print("%-10s  %s  (%s)" % (verdict, f["name"], detail), flush=True)

summary = ", ".join("%d %s" % (n, k.lower()) for k, n in results.items() if n)
print("mutate: %d fault%s: %s" % (len(faults), "" if len(faults) == 1 else "s", summary))
sys.exit(0 if results["caught"] == len(faults) else 1)
PY
