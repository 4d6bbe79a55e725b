#!/usr/bin/env python3
"""Window figures of one or more builds, measured side by side in one run.

    tools/window_figures.py [--seconds 10] [--settle 3] [--repeat 1] [--sizes 450x800,720x1280]
                            [--popup PANEL] [--race] [--sound dummy|none] BUILD [BUILD ...]

BUILD is a build tree (holding app/zorvan). Every build runs under one virtual X server
(Xvfb, software GL) on the main screen of a returning player (tutorial done, signed in today,
a fixed local clock), at each size in turn, builds interleaved (A B A B ...):

  first frame  wall time from starting the process to the first frame on screen: a pixel of
               the window's middle, read from the X server every 2 ms, turning from the black
               root to the picture
  idle cpu     the game process's CPU (all its threads) and the X server's over --seconds,
               after --settle seconds on the main screen (with --popup, under the panel of that
               type name opened a second after the start: SettingPanel), from /proc/PID/stat
  loop         what the game logs at its end: frames run, drawn, drawn in part, the
               rectangles and the pixels drawn (where it says)

With --race, each build also drives a level race in the window at 720x1280 (the test driver,
real clock, its pictures on) and gives the frames a second it logs for the whole run: the
pace is 60, so fewer means frames missed. --sound none unsets SDL_AUDIODRIVER, so the game
meets a machine without a sound device (the first-frame figure then includes what a failed
device costs); dummy (the default) gives SDL's silent device.

Every figure is printed with the load average (/proc/loadavg) read just before and after it.
Needs Xvfb and libX11; runs nothing in the background after it returns.
"""
import argparse
import ctypes
import ctypes.util
import os
import re
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCREEN_W, SCREEN_H = 1024, 1400
CLOCK = "2026/12/19 9:00:00"
TICK = os.sysconf("SC_CLK_TCK")


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; fields[0] here is field 3.
    return (int(fields[11]) + int(fields[12])) / TICK


def returning_player(folder):
    """A profile whose tutorial is done and who signed in on the fixed clock's day."""
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "profile.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
               "NULL, value) WITHOUT ROWID")
    db.executemany("INSERT OR REPLACE INTO prefs VALUES(?,?,?)",
                   [("FirstStart", 0, 1), ("IsGuide", 0, 1), ("QianDao", 2, "1,0,0,0,0,0,0"),
                    ("QianDaoTime", 2, "2026,12,19")])
    db.commit()
    db.close()


class XServer:
    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-br", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.c_void_p
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XGetPixel.restype = ctypes.c_ulong
        x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x11.XDestroyImage = None  # a macro; the images are tiny and freed with the process
        self.x11 = x11
        self.dpy = x11.XOpenDisplay(self.display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open " + self.display)
        self.root = x11.XDefaultRootWindow(self.dpy)

    def middle_pixel(self):
        image = self.x11.XGetImage(self.dpy, self.root, SCREEN_W // 2, SCREEN_H // 2, 1, 1,
                                   0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        return self.x11.XGetPixel(image, 0, 0) & 0xFFFFFF if image else 0

    def close(self):
        self.proc.terminate()
        self.proc.wait()


class Game:
    """One run of the game in the window, its log read as it comes."""

    def __init__(self, build, args, env):
        self.lines = []
        self.started = time.monotonic()
        # A shell's background job ignores SIGINT, and a child inherits that: SDL then leaves it
        # ignored, the game never quits on stop() and its last log lines are lost with the kill.
        self.proc = subprocess.Popen([os.path.join(build, "app", "zorvan")] + args, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            self.lines.append(raw.decode(errors="replace").rstrip())

    def stop(self, timeout=20):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)  # SDL turns it into a quit: the game closes
        try:
            self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.reader.join(5)

    def logged(self, pattern):
        return [m for line in self.lines for m in [re.search(pattern, line)] if m]


def environment(display, sound):
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1")
    env.pop("SDL_AUDIODRIVER", None)
    if sound == "dummy":
        env["SDL_AUDIODRIVER"] = "dummy"
    return env


def idle_run(x, build, size, opts, scratch):
    profile = tempfile.mkdtemp(dir=scratch)
    returning_player(profile)
    before = loadavg()
    args = ["--profile", profile, "--clock", CLOCK, "--size", size]
    if opts.popup:
        script = os.path.join(profile, "popup.script")
        with open(script, "w") as f:
            f.write(f"wait 1\nopen {opts.popup}\n")
        args += ["--script", script]
    game = Game(build, args, environment(x.display, opts.sound))
    first = None
    while time.monotonic() - game.started < 30 and game.proc.poll() is None:
        if x.middle_pixel() != 0:
            first = time.monotonic() - game.started
            break
        time.sleep(0.002)
    time.sleep(opts.settle)
    xs0, gs0, t0 = cpu_seconds(x.proc.pid), cpu_seconds(game.proc.pid), time.monotonic()
    time.sleep(opts.seconds)
    xs1, gs1, t1 = cpu_seconds(x.proc.pid), cpu_seconds(game.proc.pid), time.monotonic()
    game.stop()
    after = loadavg()
    span = t1 - t0
    run = game.logged(r"Run: (\d+) frames in ([\d.]+) s")
    drawn = game.logged(r"Window: (\d+) of (\d+) frames drawn \((\d+) in part(?:, (\d+) rectangles)?"
                        r"(?:\), (\d+) million pixels)?")
    return {
        "first": first,
        "game": 100 * (gs1 - gs0) / span,
        "x": 100 * (xs1 - xs0) / span,
        "frames": run[-1].group(1) if run else "?",
        "drawn": drawn[-1].group(1) if drawn else "?",
        "part": drawn[-1].group(3) if drawn else "?",
        "rects": drawn[-1].group(4) or "?" if drawn else "?",
        "mpixels": drawn[-1].group(5) or "?" if drawn else "?",
        "load": f"{before} -> {after}",
    }


def race_run(x, build, opts, scratch):
    profile = tempfile.mkdtemp(dir=scratch)
    returning_player(profile)
    before = loadavg()
    # In a window the bot is done once it has its picture of the main screen after the race;
    # without pictures asked for, it would play on until stopped.
    shots = os.path.join(profile, "shot")
    game = Game(build, ["--profile", profile, "--clock", CLOCK, "--size", "720x1280", "--bot",
                        "--level", "30", "--car", "10", "--bot-shots", shots],
                environment(x.display, opts.sound))
    try:
        game.proc.wait(300)
    except subprocess.TimeoutExpired:
        pass
    game.stop()
    run = game.logged(r"Run: (\d+) frames in ([\d.]+) s \(([\d.]+) per second\)")
    return {"fps": float(run[-1].group(3)) if run else None, "load": f"{before} -> {loadavg()}"}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("builds", nargs="+")
    p.add_argument("--seconds", type=float, default=10)
    p.add_argument("--settle", type=float, default=3)
    p.add_argument("--repeat", type=int, default=1)
    p.add_argument("--sizes", default="450x800,720x1280")
    p.add_argument("--popup", default="")
    p.add_argument("--race", action="store_true")
    p.add_argument("--sound", choices=["dummy", "none"], default="dummy")
    opts = p.parse_args()
    x = XServer()
    results = {}
    try:
        with tempfile.TemporaryDirectory() as scratch:
            for _ in range(opts.repeat):
                for size in opts.sizes.split(","):
                    for build in opts.builds:
                        r = idle_run(x, build, size, opts, scratch)
                        results.setdefault((build, size), []).append(r)
                        print(f"{build} {size}: first frame "
                              f"{r['first'] * 1000 if r['first'] else float('nan'):.0f} ms, "
                              f"idle cpu game {r['game']:.1f} % x server {r['x']:.1f} %, "
                              f"frames {r['frames']} drawn {r['drawn']} (in part {r['part']}, "
                              f"rectangles {r['rects']}, {r['mpixels']} million pixels)   "
                              f"load {r['load']}",
                              flush=True)
                if opts.race:
                    for build in opts.builds:
                        r = race_run(x, build, opts, scratch)
                        results.setdefault((build, "race"), []).append(r)
                        print(f"{build} race 720x1280: {r['fps']} frames a second   "
                              f"load {r['load']}", flush=True)
    finally:
        x.close()
    if opts.repeat > 1:
        print("medians:")
        for (build, size), rs in results.items():
            if size == "race":
                fps = [r["fps"] for r in rs if r["fps"]]
                print(f"  {build} race: {statistics.median(fps) if fps else 'none'} fps")
                continue
            firsts = [r["first"] for r in rs if r["first"]]
            print(f"  {build} {size}: first frame "
                  f"{statistics.median(firsts) * 1000 if firsts else float('nan'):.0f} ms, "
                  f"game {statistics.median(r['game'] for r in rs):.1f} %, "
                  f"x server {statistics.median(r['x'] for r in rs):.1f} %")


if __name__ == "__main__":
    sys.exit(main())
