#!/usr/bin/env python3
"""The game windowed, side by side with LBreakoutHD in the same runs.

Both programs run on one Xvfb screen with Mesa's software GL
(SDL_VIDEODRIVER=x11, LIBGL_ALWAYS_SOFTWARE=1; the game draws there with
SDL's software renderer, as wherever GL is software), in three scenes each run:
the main menu at 1280x720, the main menu and then the level map at
808x1152, and play at 1280x720 (the peer always at 1280x720, its menu or
its first level). For each scene it samples CPU (utime + stime from
/proc/PID/stat) of both over the same seconds, the frames each presented
(counted by a small preloaded SDL_RenderPresent wrapper), the game's peak
memory (VmHWM) in play and its start to a usable main menu (from its
--report lines). It installs nothing; it says what is missing.

    python3 bench/windowed/side_by_side.py [--runs 3] [--seconds 10] [--build build]
"""
import argparse
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PEER = "/usr/games/lbreakouthd"
TICK = os.sysconf("SC_CLK_TCK")
SCREEN = (2760, 1200)  # room for both windows side by side
PEER_AT = (1400, 0)

GOALS = [
    # figure, goal as a ratio to the peer or an absolute bound
    ("menu 1280x720 CPU", "ratio", 0.25),
    ("menu 808x1152 CPU", "ratio", 0.25),
    ("map 808x1152 CPU", "ratio", 0.25),
    ("play 1280x720 CPU per presented frame", "ratio", 0.5),
    ("play peak memory (MB)", "max", 150),
    ("start to usable main menu (ms)", "max", 400),
]


def missing_tools():
    need = {"Xvfb": "xvfb", "xdotool": "xdotool", "cc": "gcc"}
    lacking = [pkg for tool, pkg in need.items() if not shutil.which(tool)]
    if not os.path.exists(PEER):
        lacking.append("lbreakouthd")
    return lacking


class Scratch:
    def __init__(self, build):
        self.dir = tempfile.mkdtemp(prefix="nimbrax-side-")
        self.build = os.path.abspath(build)
        self.procs = []
        self.counter_lib = os.path.join(self.dir, "present_counter.so")
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", self.counter_lib,
                        os.path.join(HERE, "present_counter.c"), "-ldl"], check=True)
        # The packaged peer is setgid, which makes the loader ignore LD_PRELOAD; a plain copy is not.
        self.peer = os.path.join(self.dir, "lbreakouthd")
        shutil.copy(PEER, self.peer)
        os.chmod(self.peer, 0o755)

    def path(self, name):
        return os.path.join(self.dir, name)

    def spawn(self, argv, env=None, log=None):
        out = open(self.path(log), "wb") if log else subprocess.DEVNULL
        p = subprocess.Popen(argv, env=env, stdout=out, stderr=subprocess.STDOUT)
        self.procs.append(p)
        return p

    def stop(self, p):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        if p in self.procs:
            self.procs.remove(p)

    def close(self):
        for p in list(reversed(self.procs)):
            self.stop(p)
        shutil.rmtree(self.dir, ignore_errors=True)


def free_display():
    for n in range(90, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free X display number")


def wait_for(check, timeout, step=0.02):
    end = time.time() + timeout
    while time.time() < end:
        value = check()
        if value:
            return value
        time.sleep(step)
    return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def presented(counter):
    try:
        with open(counter, "rb") as f:
            return struct.unpack("<Q", f.read(8))[0]
    except (OSError, struct.error):
        return 0


class Program:
    """One measured program: its process, its window and its present counter."""

    def __init__(self, scratch, env, name, argv, size, at):
        self.counter = scratch.path(name + ".presents")
        env = dict(env, PRESENT_COUNTER=self.counter, LD_PRELOAD=scratch.counter_lib)
        self.scratch, self.name, self.size, self.at = scratch, name, size, at
        self.spawned_ms = time.time() * 1000.0
        self.proc = scratch.spawn(argv, env=env, log=name + ".log")
        self.window = None

    def find_window(self, display_env):
        def look():
            r = subprocess.run(["xdotool", "search", "--pid", str(self.proc.pid)], env=display_env,
                               capture_output=True, text=True)
            ids = r.stdout.split()
            return ids[-1] if ids else None
        self.window = wait_for(look, 20, 0.05)
        if not self.window:
            raise RuntimeError(f"{self.name}: no window (see {self.scratch.path(self.name + '.log')})")
        xdo(display_env, "windowmove", "--sync", self.window, str(self.at[0]), str(self.at[1]))

    def sample_start(self):
        return (time.time(), cpu_seconds(self.proc.pid), presented(self.counter))

    def sample_end(self, start):
        t, c, p = self.sample_start()
        cores = (c - start[1]) / (t - start[0])
        fps = self.fps(start[0], t, (p - start[2]) / (t - start[0]))
        return {"cpu": cores, "fps": fps, "cpuPerFrameMs": 1000.0 * cores / fps if fps > 0 else float("inf"),
                "redrawn": self.redrawn(start[0], t)}

    def fps(self, t0, t1, counted):
        return counted

    def redrawn(self, t0, t1):
        return None


def xdo(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=False, capture_output=True)


class Ours(Program):
    def __init__(self, scratch, env, size, extra=()):
        self.report = scratch.path("report.jsonl")
        data = tempfile.mkdtemp(dir=scratch.dir, prefix="data-")
        argv = [os.path.join(scratch.build, "nimbrax"), "--window", f"{size[0]}x{size[1]}", "--data-dir", data,
                "--portal", scratch.portal, "--report", self.report, *extra]
        super().__init__(scratch, env, "nimbrax", argv, size, (0, 0))

    def lines(self):
        try:
            with open(self.report) as f:
                return [json.loads(l) for l in f if l.endswith("\n")]
        except OSError:
            return []

    def button(self, name):
        lines = self.lines()
        if not lines:
            return None
        last = lines[-1]
        return next((b for b in last["buttons"] if b["name"] == name), None)

    def ready_ms(self, button):
        for line in self.lines():
            if any(b["name"] == button for b in line["buttons"]):
                return line["epochMs"] - self.spawned_ms
        return None

    def click(self, env, name, timeout=20):
        b = wait_for(lambda: self.button(name), timeout, 0.05)
        if not b:
            raise RuntimeError(f"the game never showed the button {name}")
        stage_w = self.lines()[-1]["stage"][0]
        scale = self.size[0] / stage_w
        self.click_at(env, (b["x"] + b["w"] / 2) * scale, (b["y"] + b["h"] / 2) * scale)

    def click_at(self, env, x, y):
        xdo(env, "mousemove", "--window", self.window, str(int(x)), str(int(y)))
        xdo(env, "mousedown", "1")
        time.sleep(0.1)
        xdo(env, "mouseup", "1")

    def fps(self, t0, t1, counted):
        # Frames the game presented, from its own count: where its window keeps
        # the last frame it shows changed rectangles without SDL_RenderPresent.
        inside = [l for l in self.lines() if t0 * 1000.0 <= l["epochMs"] <= t1 * 1000.0]
        if len(inside) < 2:
            return counted
        first, last = inside[0], inside[-1]
        return 1000.0 * (last["presented"] - first["presented"]) / max(1e-9, last["ms"] - first["ms"])

    def redrawn(self, t0, t1):
        # The share of the window each presented frame redrew.
        inside = [l for l in self.lines() if t0 * 1000.0 <= l["epochMs"] <= t1 * 1000.0 and "redrawn" in l]
        if len(inside) < 2 or inside[-1]["presented"] == inside[0]["presented"]:
            return None
        first, last = inside[0], inside[-1]
        per_frame = (last["redrawn"] - first["redrawn"]) / (last["presented"] - first["presented"])
        return per_frame / (self.size[0] * self.size[1])

    def state(self):
        lines = self.lines()
        return lines[-1]["state"] if lines else None

    def presented_now(self):
        lines = self.lines()
        return lines[-1]["presented"] if lines else 0

    def release_ball(self, env, tries=4):
        # A tap still inside the countdown is not taken: tap again until the
        # game presents frames (a released ball moves every frame).
        for _ in range(tries):
            before = self.presented_now()
            self.click_at(env, 640, 400)
            if wait_for(lambda: self.presented_now() > before + 30, 2.5, 0.05):
                return
        raise RuntimeError("the ball was never released")


class Peer(Program):
    def __init__(self, scratch, env):
        home = tempfile.mkdtemp(dir=scratch.dir, prefix="peer-home-")
        os.makedirs(os.path.join(home, ".lbreakouthd"))
        with open(os.path.join(home, ".lbreakouthd", "lbreakouthd.conf"), "w") as f:
            f.write("mode=2\nsound=0\ngrab=0\n")  # a 1280x720 window, quiet, the pointer free
        super().__init__(scratch, dict(env, HOME=home), "lbreakouthd", [scratch.peer], (1280, 720), PEER_AT)

    def keys(self, env, *keys):
        xdo(env, "windowfocus", "--sync", self.window)
        for k in keys:
            xdo(env, "key", k)
            time.sleep(0.6)


def measure_together(programs, seconds):
    starts = [p.sample_start() for p in programs]
    time.sleep(seconds)
    return [p.sample_end(s) for p, s in zip(programs, starts)]


def one_run(scratch, env, seconds, settle):
    out = {}
    # The main menu at 1280x720, and the start-up to it.
    ours, peer = Ours(scratch, env, (1280, 720)), Peer(scratch, env)
    for p in (ours, peer):
        p.find_window(env)
    if not wait_for(lambda: ours.ready_ms("btnMnMenuStart"), 30):
        raise RuntimeError("the game's main menu never became usable")
    out["startMs"] = ours.ready_ms("btnMnMenuStart")
    out["firstFrameMs"] = ours.lines()[0]["epochMs"] - ours.spawned_ms
    time.sleep(settle)
    out["menu1280"] = measure_together([ours, peer], seconds)
    scratch.stop(ours.proc)

    # The main menu, then the map, at 808x1152 (the peer stays on its menu).
    ours = Ours(scratch, env, (808, 1152))
    ours.find_window(env)
    wait_for(lambda: ours.button("btnMnMenuStart"), 30)
    time.sleep(settle)
    out["menu808"] = measure_together([ours, peer], seconds)
    ours.click(env, "btnMnMenuStart")
    if not wait_for(lambda: ours.state() == "Map", 20):
        raise RuntimeError("the game never reached the map")
    time.sleep(settle)
    out["map808"] = measure_together([ours, peer], seconds)
    scratch.stop(ours.proc)

    # Play at 1280x720: level 1 past its shop, the ball released; the peer's first level.
    ours = Ours(scratch, env, (1280, 720), ["--level", "1"])
    ours.find_window(env)
    ours.click(env, "btnShopGameBack", 30)
    time.sleep(4)  # the countdown
    ours.release_ball(env)
    peer.keys(env, "Return", "Return")
    time.sleep(1)
    peer.keys(env, "space")
    time.sleep(1)
    out["play1280"] = measure_together([ours, peer], seconds)
    out["playPeakMb"] = [peak_mb(ours.proc.pid), peak_mb(peer.proc.pid)]
    scratch.stop(ours.proc)
    scratch.stop(peer.proc)
    return out


def redrawn_note(sample):
    share = sample.get("redrawn")
    return "" if share is None else f", {100 * share:.0f} % of the window redrawn a frame"


def figures(run):
    """(figure, ours, peer) rows of one run."""
    rows = []
    for key, label in (("menu1280", GOALS[0][0]), ("menu808", GOALS[1][0]), ("map808", GOALS[2][0])):
        o, p = run[key]
        rows.append((label, o["cpu"], p["cpu"], f"{o['fps']:.0f} / {p['fps']:.0f} fps{redrawn_note(o)}"))
    o, p = run["play1280"]
    rows.append((GOALS[3][0], o["cpuPerFrameMs"], p["cpuPerFrameMs"],
                 f"{o['cpu']:.2f} / {p['cpu']:.2f} cores, {o['fps']:.0f} / {p['fps']:.0f} fps{redrawn_note(o)}"))
    rows.append((GOALS[4][0], run["playPeakMb"][0], run["playPeakMb"][1], ""))
    rows.append((GOALS[5][0], run["startMs"], None, f"first frame at {run['firstFrameMs']:.0f} ms"))
    return rows


def print_table(runs, loads):
    print("\n| figure | run | ours | peer | ratio | goal | met | notes |")
    print("|---|---|---|---|---|---|---|---|")
    for i, run in enumerate(runs, 1):
        for (label, ours, peer, note), (_, kind, bound) in zip(figures(run), GOALS):
            ratio = ours / peer if peer else None
            if kind == "ratio":
                met, goal = ratio is not None and ratio <= bound, f"<= {bound}x"
            else:
                met, goal = ours <= bound, f"<= {bound}"
            peer_text = "" if peer is None else f"{peer:.3f}"
            ratio_text = "" if ratio is None else f"{ratio:.2f}"
            print(f"| {label} | {i} | {ours:.3f} | {peer_text} | {ratio_text} | {goal} | "
                  f"{'yes' if met else 'NO'} | {note} |")
    print(f"\nload average before / after: {loads[0]} / {loads[1]}")
    print("CPU in cores (1.0 = one core busy); per presented frame in ms of CPU.")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10, help="sampling time of each scene")
    ap.add_argument("--settle", type=float, default=2, help="wait before sampling a scene")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="a Release build tree")
    ap.add_argument("--json", help="also write the raw figures here")
    args = ap.parse_args()

    lacking = missing_tools()
    if lacking:
        print("missing: " + ", ".join(lacking) + "\n  apt-get install " + " ".join(lacking), file=sys.stderr)
        return 1
    for exe in ("nimbrax", "nimbrax-portal"):
        if not os.access(os.path.join(args.build, exe), os.X_OK):
            print(f"no {exe} in {args.build}: build it first (cmake -S . -B build -G Ninja "
                  "-DCMAKE_BUILD_TYPE=Release && cmake --build build)", file=sys.stderr)
            return 1

    scratch = Scratch(args.build)
    try:
        display = free_display()
        scratch.spawn(["Xvfb", f":{display}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                      log="xvfb.log")
        if not wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{display}"), 10):
            raise RuntimeError("Xvfb did not start")
        env = dict(os.environ, DISPLAY=f":{display}", SDL_VIDEODRIVER="x11", LIBGL_ALWAYS_SOFTWARE="1",
                   SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        port_file = scratch.path("portal.port")
        scratch.spawn([os.path.join(scratch.build, "nimbrax-portal"), "--port", "0", "--db",
                       scratch.path("portal.sqlite"), "--port-file", port_file], log="portal.log")
        if not wait_for(lambda: os.path.exists(port_file) and open(port_file).read().strip(), 10):
            raise RuntimeError("the local portal did not start")
        scratch.portal = "http://127.0.0.1:" + open(port_file).read().strip()

        loads = [" ".join(f"{x:.2f}" for x in os.getloadavg())]
        runs = []
        for i in range(args.runs):
            print(f"run {i + 1} of {args.runs}...", file=sys.stderr)
            runs.append(one_run(scratch, env, args.seconds, args.settle))
        loads.append(" ".join(f"{x:.2f}" for x in os.getloadavg()))
        print_table(runs, loads)
        if args.json:
            with open(args.json, "w") as f:
                json.dump({"runs": runs, "load": loads}, f, indent=1)
        return 0
    finally:
        scratch.close()


if __name__ == "__main__":
    sys.exit(main())
