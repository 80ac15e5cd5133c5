#!/usr/bin/env python3
"""Runs Vandro's benchmarks beside its peers and prints one table.

Everything runs under Xvfb with Mesa's software GL driver on the 2-core
profile (taskset -c 0,1, LP_NUM_THREADS=2), the way the peer figures were
taken: start-up and idle through bench/kit/xwatch, frame times through the
bench/kit/swaplog.so shim, the headless figures from vandro_bench.

  bench/run.py --build DIR [--runs N] [--no-peers] [--no-web] [--keep DIR]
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
    """First swap and the frame times inside [lo, hi] (ms from process start)."""
    try:
        ts = [int(l) / 1e6 for l in open(path) if l.strip()]
    except OSError:
        return {}
    if not ts:
        return {}
    out = {"first_swap_ms": ts[0]}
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
        env.update(DISPLAY=display, LP_NUM_THREADS="2", ALSOFT_DRIVERS="null", VANDRO_NO_OPEN_URL="1",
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
            return [self.vandro, "--save-dir", home, "--size", "1280x720", "--seed", "1", "--scene", "SceneMenu"], env
        if name == "vandro":
            return [self.vandro, "--save-dir", home, "--size", "1280x720", "--seed", "1"], env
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

    def level_play(self, run):
        """The level's planned run replayed in a 1280x720 window: CPU and frame times."""
        home = os.path.join(self.tmp, f"level-home-{run}")
        swap = os.path.join(self.tmp, f"level-{run}.swap")
        script = os.path.join(ROOT, "tools", "levelgen", "runs", f"Level{LEVEL}.txt")
        t0 = time.monotonic_ns()
        env = dict(self.env, HOME=home, LD_PRELOAD=self.kit.swaplog, SWAPLOG=swap, XW_T0_NS=str(t0))
        p = subprocess.Popen([*PIN, self.vandro, "--save-dir", home, "--size", "1280x720", "--seed", "1", "--level",
                              str(LEVEL), "--mode", "levelselect", "--scheme", "manual", "--script", script,
                              "--until", "finish"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(4)  # loaded and rolling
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


def med(runs, key):
    v = [r[key] for r in runs if r.get(key) is not None and r.get(key, -1) >= 0]
    return statistics.median(v) if v else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=3, help="cold starts per program (medians are shown)")
    ap.add_argument("--idle", type=float, default=5, help="seconds of each idle and play window")
    ap.add_argument("--no-peers", action="store_true")
    ap.add_argument("--no-web", action="store_true")
    ap.add_argument("--json", help="also write every figure here")
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)

    kit = Kit(args.build)
    peers = [] if args.no_peers else [p for p, exe in (("supertux", "/usr/games/supertux2"),
                                                       ("xmoto", "/usr/games/xmoto")) if os.path.exists(exe)]
    programs = ["vandro-menu", "vandro", "empty", *peers]
    data = {"startup": {}, "level": [], "headless": {}, "web": {}}
    with Xvfb() as x:
        b = Bench(args, kit, x.display)
        for run in range(args.runs):
            for name in programs:
                log(f"cold start {run + 1}/{args.runs}: {name}")
                data["startup"].setdefault(name, []).append(b.startup(name, run))
                time.sleep(1)
        for run in range(args.runs):
            log(f"level {LEVEL} played in a window {run + 1}/{args.runs}")
            data["level"].append(b.level_play(run))
        log("headless benchmarks (vandro_bench, one core)")
        data["headless"] = b.headless()
        if not args.no_web:
            data["web"] = b.web()
        shutil.rmtree(b.tmp, ignore_errors=True)
    if args.json:
        json.dump(data, open(args.json, "w"), indent=1)
    print_table(data, peers)


def print_table(data, peers):
    S = data["startup"]
    cols = ["Vandro", "goal", "empty SDL2+GLES2", *[{"supertux": "SuperTux 0.6.3", "xmoto": "X-Moto 0.6.1"}[p] for p in peers],
            "Vandro / best peer"]
    rows = []

    def fmt(v, unit):
        if v is None:
            return "-"
        if isinstance(v, str):
            return v
        if unit == "MiB":
            return f"{v / 1024:.0f} MiB"
        if unit == "ms" and v >= 100:
            return f"{v:.0f} ms"
        if unit == "ms":
            return f"{v:.2f} ms" if v < 10 else f"{v:.1f} ms"
        if unit == "%":
            return f"{v:.1f} %"
        if unit == "fps" and v < 10:
            return f"{v:.1f} fps"
        return f"{v:.0f} {unit}".strip()

    def row(label, vandro, goal, key, unit, lower_better=True, peer_key=None):
        vals = [fmt(vandro, unit), goal, fmt(med(S.get("empty", []), key) if key else None, unit)]
        pv = []
        for p in peers:
            v = med(S.get(p, []), peer_key or key) if (peer_key or key) else None
            pv.append(v)
            vals.append(fmt(v, unit))
        real = [v for v in pv if v]
        if vandro is not None and real and not isinstance(vandro, str):
            best = min(real) if lower_better else max(real)
            vals.append(f"{vandro / best:.2f}x" if best else "-")
        else:
            vals.append("-")
        rows.append([label, *vals])

    vm, vs = S.get("vandro-menu", []), S.get("vandro", [])
    L = data["level"]
    row("first frame after process start", med(vs, "first_swap_ms"), "<= 100 ms", "first_swap_ms", "ms")
    row("menu (title) fully shown", med(vm, "t_title_ms"), "<= 200 ms", "t_title_ms", "ms")
    row("  menu after the start scene (2.2 s hold)", med(vs, "t_title_ms"), "", None, "ms")
    row("peak memory at the menu (title)", med(vm, "hwm_kb"), "<= 115 MiB", "hwm_kb", "MiB")
    row("peak memory in a level", med(L, "hwm_kb"), "<= 115 MiB", "hwm_kb", "MiB")
    row("idle CPU in the menu (title)", med(vm, "cpu_pct"), "<= 2x empty", "cpu_pct", "%")
    row("frames drawn per second in the menu (title)", med(vm, "fps"), "", "fps", "fps")
    row("CPU per frame in a level (title for peers)", med(L, "cpu_ms_per_frame"), "<= 4 ms", "cpu_ms_per_frame", "ms")
    row("  of which outside the GL driver", med(L, "other_ms_per_frame"), "<= 0.5 ms", "other_ms_per_frame", "ms")
    row("frames per second in a level", med(L, "fps"), "60 fps", None, "fps")
    row("  frame time p50 / p95 / p99",
        "/".join(f"{med(L, k):.1f}" for k in ("ft_p50", "ft_p95", "ft_p99")) + " ms" if med(L, "ft_p50") else None,
        "", None, "")
    H = data["headless"]
    sim = H.get("BM_SimulateLevel", {})
    row("headless simulation (game frames/s, 1 core)", sim.get("items_per_second"), ">= 200000", None, "")
    load = H.get("BM_LevelLoad", {})
    row("level load (30 x 150: parse, mesh, tokens)",
        load.get("real_time") / 1000 if load.get("time_unit") == "us" else load.get("real_time"), "<= 1 ms", None, "ms")
    dl = H.get("BM_LevelFrameDrawList", {})
    row("draw calls per frame in a level", dl.get("draw_calls"), "<= 20", None, "")
    row("  vertices per frame in a level", dl.get("vertices"), "", None, "")
    row("  CPU to build a level frame's draw list",
        dl.get("real_time") / 1000 if dl.get("time_unit") == "us" else None, "", None, "ms")
    W = data["web"]
    if not W:
        row("web build", "not run (--no-web)", "", None, "")
    elif "skipped" in W:
        row("web build: gzip sizes, first frame", f"skipped ({W['skipped']})", "", None, "")
    else:
        total = sum(W["gzip"].values())
        row("web download, gzipped (all files)", f"{total / 1048576:.2f} MiB", "", None, "")
        for name, n in W["gzip"].items():
            row(f"  {name}", f"{n / 1024:.0f} KiB", "", None, "")
        ff = W.get("first_frame")
        row("web: navigation to first frame (headless Chromium)", ff if isinstance(ff, str) else ff, "", None, "ms")

    widths = [max(len(str(r[i])) for r in rows + [["", *cols]]) for i in range(len(cols) + 1)]
    line = lambda cells: "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(line(["", *cols]))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print(line(r))
    print("\n2-core profile (taskset -c 0,1, LP_NUM_THREADS=2), Xvfb 1280x800, windows 1280x720, Mesa llvmpipe; "
          "medians of the runs. Peers' CPU per frame is in their title screen; Vandro redraws a still menu only "
          "when it changes, hence its few frames there.")


if __name__ == "__main__":
    main()
