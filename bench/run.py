#!/usr/bin/env python3
"""Runs Vandro's benchmarks beside its peers and prints one table.

Everything runs under Xvfb with Mesa's software GL driver on two pinned
cores (BENCH_CPUS, default the two least busy ones when the run starts;
LP_NUM_THREADS follows), the way the peer figures were taken: start-up and
idle through bench/kit/xwatch, frame times and the first frame with content
through the bench/kit/swaplog.so shim, the headless figures from
vandro_bench. Every program is also measured inside a level.

  bench/run.py --build DIR [--runs N] [--no-peers] [--no-web] [--json FILE]
"""
import argparse
import glob
import gzip
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVEL = 12  # the level the window benchmark plays: its planned run replayed
SUPERTUX_LEVEL = "/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl"


def cpu_busy(seconds=1.0):
    """Busy fraction of each CPU over the next few seconds, from /proc/stat."""
    def read():
        out = {}
        for line in open("/proc/stat"):
            f = line.split()
            if f[0].startswith("cpu") and f[0] != "cpu":
                v = [int(x) for x in f[1:]]
                out[int(f[0][3:])] = (sum(v), v[3] + (v[4] if len(v) > 4 else 0))
        return out
    a = read()
    time.sleep(seconds)
    b = read()
    busy = {}
    for c in b:
        if c in a:
            tot, idle = b[c][0] - a[c][0], b[c][1] - a[c][1]
            busy[c] = 1 - idle / tot if tot > 0 else 0
    return busy


def choose_cpus():
    """BENCH_CPUS (a taskset list such as "4,5"), else the two least busy CPUs this process may use."""
    given = os.environ.get("BENCH_CPUS", "").strip()
    allowed = sorted(os.sched_getaffinity(0))
    busy = cpu_busy(2.0)
    if given:
        cpus = []
        for part in given.split(","):
            lo, _, hi = part.partition("-")
            cpus += list(range(int(lo), int(hi or lo) + 1))
    else:
        cpus = sorted(sorted(allowed, key=lambda c: busy.get(c, 1))[:2])
    return cpus, busy


CPUS = [0, 1]
PIN = ["taskset", "-c", "0,1"]


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def sh(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


class Kit:
    """The measuring tools, built once into the build folder."""

    def __init__(self, build):
        self.dir = os.path.join(build, "bench-kit")
        os.makedirs(os.path.join(self.dir, "refs"), exist_ok=True)
        src = os.path.join(ROOT, "bench", "kit")
        sdl = subprocess.run(["sdl2-config", "--cflags", "--libs"], capture_output=True, text=True,
                             check=True).stdout.split()
        builds = {
            "xwatch": ["gcc", "-O2", "-o", "xwatch", f"{src}/xwatch.c", "-lX11", "-lXext"],
            "swaplog.so": ["gcc", "-O2", "-shared", "-fPIC", "-o", "swaplog.so", f"{src}/swaplog.c", "-ldl"],
            "empty_gles2": ["gcc", "-O2", "-o", "empty_gles2", f"{src}/empty_gles2.c", *sdl, "-lGLESv2", "-lopenal"],
        }
        for out, cmd in builds.items():
            target = os.path.join(self.dir, out)
            source = cmd[cmd.index("-o") + 2]
            if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
                sh(cmd, cwd=self.dir)
        self.xwatch = os.path.join(self.dir, "xwatch")
        self.swaplog = os.path.join(self.dir, "swaplog.so")
        self.empty = os.path.join(self.dir, "empty_gles2")

    def ref(self, name):
        return os.path.join(self.dir, "refs", name + ".ref")


class Xvfb:
    def __enter__(self):
        for n in range(90, 140):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                self.display = f":{n}"
                break
        else:
            raise RuntimeError("no free X display number")
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{self.display[1:]}"):
                break
            time.sleep(0.05)
        time.sleep(0.3)
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


def parse_kv(text):
    d = {}
    for line in text.replace(" ", "\n").splitlines():
        if "=" in line:
            k, v = line.split("=", 1)
            try:
                d[k] = float(v)
            except ValueError:
                pass
    return d


def swapstats(path, lo=None, hi=None):
    """First swap, first swap with content, and the frame times inside [lo, hi] (ms from process start)."""
    try:
        lines = [l.split() for l in open(path) if l.strip()]
    except OSError:
        return {}
    if not lines:
        return {}
    ts = [int(f[0]) / 1e6 for f in lines]
    out = {"first_swap_ms": ts[0]}
    # A swap the shim could not read counts as content: that is what the old figure assumed.
    shown = [int(f[0]) / 1e6 for f in lines if len(f) < 2 or f[1] != "0"]
    if shown:
        out["first_content_ms"] = shown[0]
    if lo is None:
        return out
    w = [t for t in ts if lo <= t <= hi]
    d = sorted(b - a for a, b in zip(w, w[1:]))
    out["fps"] = len(w) / ((hi - lo) / 1000)
    if d:
        q = lambda p: d[min(len(d) - 1, int(p * len(d)))]
        out.update(ft_p50=q(.5), ft_p95=q(.95), ft_p99=q(.99), ft_max=d[-1])
    return out


class Bench:
    def __init__(self, args, kit, display):
        self.args, self.kit = args, kit
        self.tmp = tempfile.mkdtemp(prefix="vandro-bench-")
        self.vandro = os.path.join(args.build, "vandro")
        env = dict(os.environ)
        env.update(DISPLAY=display, LP_NUM_THREADS=str(len(CPUS)), ALSOFT_DRIVERS="null", VANDRO_NO_OPEN_URL="1",
                   XDG_DATA_HOME=os.path.join(self.tmp, "xdg"), SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("MESA_GLES_VERSION_OVERRIDE", None)
        self.env = env
        self.xserver = None

    # --- programs ---
    def program(self, name, run):
        home = os.path.join(self.tmp, f"{name}-home-{run}")
        os.makedirs(home, exist_ok=True)
        env = dict(self.env, HOME=home)
        if name == "vandro-menu":
            return [self.vandro, "--save-dir", home, "--size", "1280x720", "--seed", "1", "--keep-running", "--scene",
                    "SceneMenu"], env
        if name == "vandro":
            return [self.vandro, "--save-dir", home, "--size", "1280x720", "--seed", "1", "--keep-running"], env
        if name == "empty":
            return [self.kit.empty], env
        if name == "xmoto":
            return ["/usr/games/xmoto", "--nowww", "-win", "-res", "1280x720"], env
        if name == "supertux":
            return ["/usr/games/supertux2", "--userdir", home, "-w", "-g", "1280x720"], env
        raise KeyError(name)

    CALIBRATE_S = {"vandro-menu": 3, "vandro": 5, "empty": 2, "xmoto": 5, "supertux": 8}

    def calibrate(self, name):
        ref = self.kit.ref(name)
        if os.path.exists(ref):
            return ref
        log(f"  making the reference picture of {name}'s title (once)")
        cmd, env = self.program(name, "cal")
        subprocess.run([self.kit.xwatch, "-c", ref, "-C", str(self.CALIBRATE_S[name]), "-T", "60", "--", *PIN, *cmd],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if not os.path.exists(ref):
            raise RuntimeError(f"could not calibrate {name}")
        return ref

    def startup(self, name, run):
        """One cold start: first frame, title shown, peak memory and idle CPU."""
        ref = self.calibrate(name)
        cmd, env = self.program(name, run)
        swap = os.path.join(self.tmp, f"{name}-{run}.swap")
        env = dict(env, LD_PRELOAD=self.kit.swaplog, SWAPLOG=swap)
        out = subprocess.run([self.kit.xwatch, "-r", ref, "-T", "40", "-S", "2", "-I", str(self.args.idle), "--",
                              *PIN, *cmd], env=env, capture_output=True, text=True).stdout
        d = parse_kv(out)
        if "idle_from_ms" in d:
            d.update(swapstats(swap, d["idle_from_ms"], d["idle_to_ms"]))
        else:
            d.update(swapstats(swap))
        if d.get("fps"):
            d["cpu_ms_per_frame"] = d["cpu_pct"] * 10 / d["fps"]
            d["other_ms_per_frame"] = d["cpu_other_pct"] * 10 / d["fps"]
        if d.get("t_title_ms", -1) <= 0:
            log(f"  {name} run {run}: the title was not recognised ({out.strip()[:200]})")
        return d

    def level_command(self, name, home):
        """The command that starts NAME inside a level, and the keys to press once it is loaded."""
        if name == "vandro":
            script = os.path.join(ROOT, "tools", "levelgen", "runs", f"Level{LEVEL}.txt")
            return [self.vandro, "--save-dir", home, "--size", "1280x720", "--seed", "1", "--keep-running", "--level",
                    str(LEVEL), "--mode", "levelselect", "--scheme", "manual", "--script", script, "--until",
                    "finish"], []
        if name == "xmoto":
            return ["/usr/games/xmoto", "--nowww", "-win", "-res", "1280x720", "--level", "tut1"], []
        if name == "supertux":
            # The level opens on its title card; one Return starts play.
            return ["/usr/games/supertux2", "--userdir", home, "-w", "-g", "1280x720", SUPERTUX_LEVEL], ["Return"]
        raise KeyError(name)

    LOAD_S = {"vandro": 4, "xmoto": 5, "supertux": 6}

    def level_play(self, name, run):
        """NAME playing a level in a 1280x720 window: CPU per frame, frame times and peak memory."""
        home = os.path.join(self.tmp, f"{name}-level-home-{run}")
        os.makedirs(home, exist_ok=True)
        swap = os.path.join(self.tmp, f"{name}-level-{run}.swap")
        cmd, keys = self.level_command(name, home)
        t0 = time.monotonic_ns()
        env = dict(self.env, HOME=home, LD_PRELOAD=self.kit.swaplog, SWAPLOG=swap, XW_T0_NS=str(t0))
        p = subprocess.Popen([*PIN, *cmd], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(self.LOAD_S[name])  # loaded (a benchmark may wait on the clock; tests never do)
            for key in keys:
                wid = subprocess.run(["xdotool", "search", "--pid", str(p.pid), "--onlyvisible", "--name", "."],
                                     env=env, capture_output=True, text=True).stdout.split()
                if wid:
                    subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]], env=env, capture_output=True)
                subprocess.run(["xdotool", "key", key], env=env, capture_output=True)
            if keys:
                time.sleep(1.5)  # the level's intro fades
            out = subprocess.run([sys.executable, os.path.join(ROOT, "bench", "kit", "cpuwin.py"), str(p.pid),
                                  str(self.args.idle)], capture_output=True, text=True).stdout
        finally:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        d = parse_kv(out)
        if "win_from_ns" in d:
            d.update(swapstats(swap, (d["win_from_ns"] - t0) / 1e6, (d["win_to_ns"] - t0) / 1e6))
        if d.get("fps"):
            d["cpu_ms_per_frame"] = d["cpu_pct"] * 10 / d["fps"]
            d["other_ms_per_frame"] = d["cpu_other_pct"] * 10 / d["fps"]
        return d

    def headless(self):
        exe = os.path.join(self.args.build, "bench", "vandro_bench")
        out = subprocess.run(["taskset", "-c", "0", exe, "--benchmark_format=json",
                              "--benchmark_filter=SimulateLevel|LevelLoad|LevelFrameDrawList"],
                             env=dict(self.env, DISPLAY=""), capture_output=True, text=True).stdout
        res = {}
        for b in json.loads(out)["benchmarks"]:
            res[b["name"].split("/")[0]] = b
        return res

    def web(self):
        if not shutil.which("emcc"):
            return {"skipped": "no emscripten"}
        out = os.path.join(self.tmp, "web")
        log("  building the web version (web/build.sh)")
        r = subprocess.run([os.path.join(ROOT, "web", "build.sh"), out], capture_output=True, text=True,
                           env=dict(os.environ, VANDRO_WEB_OBJ=os.path.join(self.args.build, "bench-web-obj")))
        if r.returncode != 0:
            return {"skipped": "web/build.sh failed: " + r.stderr.strip().splitlines()[-1:][0] if r.stderr else "?"}
        res = {"gzip": {}}
        for name in ["vandro.wasm", "vandro.js", "vandro.data", "vandro-data.js", "index.html"]:
            path = os.path.join(out, name)
            if os.path.exists(path):
                res["gzip"][name] = len(gzip.compress(open(path, "rb").read(), 9))
        if not os.path.isdir(os.path.join(ROOT, "web", "test", "node_modules", "playwright-core")):
            res["first_frame"] = "skipped (no playwright-core: run web/check.sh once)"
            return res
        f = subprocess.run(["node", os.path.join(ROOT, "web", "test", "figures.mjs"), out], capture_output=True,
                           text=True, env=dict(os.environ, NODE_PATH="/usr/share/nodejs"))
        for line in f.stdout.splitlines():
            if line.startswith("first frame after navigation: median"):
                res["first_frame"] = float(line.split("median")[1].split("ms")[0])
        res.setdefault("first_frame", "failed: " + (f.stderr.strip().splitlines() or ["?"])[-1])
        return res


def values(runs, key):
    return [r[key] for r in runs if isinstance(r.get(key), (int, float)) and r[key] >= 0]


def med(runs, key):
    v = values(runs, key)
    return statistics.median(v) if v else None


def main():
    global CPUS, PIN
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=5, help="cold starts and level runs per program (median [min-max])")
    ap.add_argument("--idle", type=float, default=5, help="seconds of each idle and play window")
    ap.add_argument("--no-peers", action="store_true")
    ap.add_argument("--no-web", action="store_true")
    ap.add_argument("--json", help="also write every figure here")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)

    CPUS, busy = choose_cpus()
    PIN = ["taskset", "-c", ",".join(map(str, CPUS))]
    load0 = os.getloadavg()
    log(f"pinned to CPUs {CPUS} (busy {', '.join(f'{busy.get(c, 0) * 100:.0f} %' for c in CPUS)} before the run; "
        f"load average {load0[0]:.1f} on {os.cpu_count()} CPUs)")
    kit = Kit(args.build)
    peers = [] if args.no_peers else [p for p, exe in (("supertux", "/usr/games/supertux2"),
                                                       ("xmoto", "/usr/games/xmoto")) if os.path.exists(exe)]
    programs = ["vandro-menu", "vandro", "empty", *peers]
    players = ["vandro", *peers]
    data = {"startup": {}, "level": {}, "headless": {}, "web": {},
            "machine": {"cpus": CPUS, "busy_before": [busy.get(c, 0) for c in CPUS], "load_before": load0[0]}}
    with Xvfb() as x:
        b = Bench(args, kit, x.display)
        # Programs take turns within each run, so a change in the machine's load touches all of them alike.
        for run in range(args.runs):
            for name in programs:
                log(f"cold start {run + 1}/{args.runs}: {name}")
                data["startup"].setdefault(name, []).append(b.startup(name, run))
                time.sleep(1)
            for name in players:
                log(f"in a level {run + 1}/{args.runs}: {name}")
                data["level"].setdefault(name, []).append(b.level_play(name, run))
                time.sleep(1)
        log("headless benchmarks (vandro_bench, one core)")
        data["headless"] = b.headless()
        if not args.no_web:
            data["web"] = b.web()
        shutil.rmtree(b.tmp, ignore_errors=True)
    data["machine"]["load_after"] = os.getloadavg()[0]
    if args.json:
        json.dump(data, open(args.json, "w"), indent=1)
    print_table(data, peers)


def print_table(data, peers):
    S, L = data["startup"], data["level"]
    names = {"supertux": "SuperTux 0.6.3", "xmoto": "X-Moto 0.6.1"}
    cols = ["Vandro", "goal", "met", "empty SDL2+GLES2", *[names[p] for p in peers], "Vandro / best peer"]
    rows = []

    def fmt(v, unit):
        if v is None:
            return "-"
        if isinstance(v, str):
            return v
        if unit == "MiB":
            return f"{v / 1024:.0f}"
        if unit == "ms" and v >= 100:
            return f"{v:.0f}"
        if unit == "ms":
            return f"{v:.2f}" if v < 10 else f"{v:.1f}"
        if unit in ("%", "fps") and v < 10:
            return f"{v:.1f}"
        return f"{v:.0f}"

    def cell(runs, key, unit):
        v = values(runs, key)
        if not v:
            return "-", None
        m = statistics.median(v)
        text = fmt(m, unit)
        if len(v) > 1:
            text += f" [{fmt(min(v), unit)}-{fmt(max(v), unit)}]"
        return f"{text} {unit}".strip(), m

    def row(label, vandro_runs, key, unit, goal="", target=None, others=None, lower_better=True):
        """others: {column: runs} for the empty program and the peers; target(m) -> the goal's bound."""
        vtext, vm = cell(vandro_runs, key, unit) if vandro_runs is not None else ("-", None)
        others = others or {}
        meds = {}
        cells = []
        for col in ["empty", *peers]:
            t, m = cell(others[col], key, unit) if col in others else ("-", None)
            cells.append(t)
            meds[col] = m
        bound = target(meds) if target else None
        met = "-" if bound is None or vm is None else ("yes" if (vm <= bound if lower_better else vm >= bound)
                                                        else "no")
        if bound is not None:
            goal = f"{goal} ({fmt(bound, unit)} {unit})".strip()
        real = [meds[p] for p in peers if meds.get(p)]
        ratio = "-"
        if vm is not None and real:
            best = min(real) if lower_better else max(real)
            ratio = f"{vm / best:.2f}x" if best else "-"
        rows.append([label, vtext, goal, met, *cells, ratio])

    def plain(label, text, goal=""):
        rows.append([label, text if text is not None else "-", goal, "-", *["-"] * (1 + len(peers)), "-"])

    peers_start = {p: S.get(p, []) for p in peers}
    peers_level = {p: L.get(p, []) for p in peers}
    vm, vs, vl = S.get("vandro-menu", []), S.get("vandro", []), L.get("vandro", [])
    row("first frame with content", vs, "first_content_ms", "ms", "<= 1.15x empty",
        lambda m: m["empty"] * 1.15 if m.get("empty") else None, {"empty": S.get("empty", []), **peers_start})
    row("  first swap of any kind", vs, "first_swap_ms", "ms", "", None, {"empty": S.get("empty", []), **peers_start})
    row("menu (title) fully shown", vm, "t_title_ms", "ms", "<= 0.9x X-Moto",
        lambda m: m["xmoto"] * 0.9 if m.get("xmoto") else None, {"empty": S.get("empty", []), **peers_start})
    row("  menu after the start scene (2.2 s hold)", vs, "t_title_ms", "ms")
    row("peak memory at the menu (title)", vm, "hwm_kb", "MiB", "<= empty + 20 MiB",
        lambda m: m["empty"] + 20 * 1024 if m.get("empty") else None, {"empty": S.get("empty", []), **peers_start})
    row("peak memory in a level", vl, "hwm_kb", "MiB", "<= X-Moto's",
        lambda m: m.get("xmoto"), peers_level)
    row("idle CPU in the menu (title)", vm, "cpu_pct", "%", "<= 2x empty",
        lambda m: m["empty"] * 2 if m.get("empty") else None, {"empty": S.get("empty", []), **peers_start})
    row("frames drawn per second in the menu (title)", vm, "fps", "fps", "", None,
        {"empty": S.get("empty", []), **peers_start})
    row("CPU per frame in the title (peers)", None, "cpu_ms_per_frame", "ms", "", None,
        {"empty": S.get("empty", []), **peers_start})
    row("CPU per frame in a level", vl, "cpu_ms_per_frame", "ms", "<= X-Moto's", lambda m: m.get("xmoto"),
        peers_level)
    row("  of which outside the GL driver", vl, "other_ms_per_frame", "ms", "", None, peers_level)
    row("frames per second in a level", vl, "fps", "fps", "", None, peers_level, lower_better=False)
    row("  frame time p50 in a level", vl, "ft_p50", "ms", "", None, peers_level)
    row("  frame time p95 in a level", vl, "ft_p95", "ms", "", None, peers_level)
    H = data["headless"]
    sim = H.get("BM_SimulateLevel", {})
    plain("headless simulation (game frames/s, 1 core)", fmt(sim.get("items_per_second"), ""), ">= 200000")
    load = H.get("BM_LevelLoad", {})
    lt = load.get("real_time") / 1000 if load.get("time_unit") == "us" else load.get("real_time")
    plain("level load (30 x 150: parse, mesh, tokens)", f"{fmt(lt, 'ms')} ms" if lt is not None else None, "<= 1 ms")
    dl = H.get("BM_LevelFrameDrawList", {})
    plain("draw calls per frame in a level", fmt(dl.get("draw_calls"), ""), "<= 20")
    plain("  vertices per frame in a level", fmt(dl.get("vertices"), ""))
    bt = dl.get("real_time") / 1000 if dl.get("time_unit") == "us" else None
    plain("  CPU to build a level frame's draw list", f"{fmt(bt, 'ms')} ms" if bt is not None else None)
    W = data["web"]
    if not W:
        plain("web build", "not run (--no-web)")
    elif "skipped" in W:
        plain("web build: gzip sizes, first frame", f"skipped ({W['skipped']})")
    else:
        total = sum(W["gzip"].values())
        plain("web download, gzipped (all files)", f"{total / 1048576:.2f} MiB")
        for name, n in W["gzip"].items():
            plain(f"  {name}", f"{n / 1024:.0f} KiB")
        ff = W.get("first_frame")
        plain("web: navigation to first frame (headless Chromium)", ff if isinstance(ff, str) else f"{ff:.0f} ms")

    widths = [max(len(str(r[i])) for r in rows + [["", *cols]]) for i in range(len(cols) + 1)]
    line = lambda cells: "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(["", *cols]))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    M = data.get("machine", {})
    print(f"\nPinned to CPUs {M.get('cpus')} (LP_NUM_THREADS={len(M.get('cpus') or [])}; busy "
          f"{', '.join(f'{b * 100:.0f} %' for b in M.get('busy_before', []))} just before; load average "
          f"{M.get('load_before', 0):.1f} before, {M.get('load_after', 0):.1f} after, on {os.cpu_count()} CPUs), "
          "Xvfb 1280x800, windows 1280x720, Mesa llvmpipe; median [min-max] of the runs. "
          "First frame: the first swap whose picture is not one colour. In a level: Vandro replays level "
          f"{LEVEL}'s planned run, X-Moto plays tut1, SuperTux {os.path.basename(SUPERTUX_LEVEL)} after one Return. "
          "Vandro redraws a still menu only when it changes, hence its few frames there.")


if __name__ == "__main__":
    main()
