#!/usr/bin/env python3
"""The web page as a player gets it, in headless Chromium: download sizes,
the time from navigation to the usable main menu, and the frame rate in play
(level 1 entered by real pointer events, the game on the browser's animation
frame). Needs the page (scripts/build-web.sh) and a desktop build's portal.

    bench/web/page_bench.py [--build DIR] [--runs N]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, "build-web", "page")

# Runs in the page: resolves with the ms from navigation start to the main menu.
UNTIL_MAIN_MENU = """new Promise(done => { (function poll() {
  const s = window.nimbrax && nimbrax.started && nimbrax.state();
  if (s && s.state === "Home" && s.menu === 1) done(performance.now()); else setTimeout(poll, 2);
})(); })"""
# Game frames per second of wall time over 5 s.
FRAME_RATE = """new Promise(done => { const f0 = nimbrax.frames(), t0 = performance.now();
  setTimeout(() => done((nimbrax.frames() - f0) * 1000 / (performance.now() - t0)), 5000); })"""


class Browser:
    def __init__(self):
        self.proc = subprocess.Popen(["node", os.path.join(ROOT, "tests", "web", "page.mjs")],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def run(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())

    def value(self, script):
        return self.run("eval " + " ".join(script.split()))["value"]

    def press(self, name):
        s = self.run("state")
        for b in s["buttons"]:
            if name in (b.get("name"), b.get("label")):
                self.run("click %f %f" % (b["x"] + b["w"] / 2, b["y"] + b["h"] / 2))
                return True
        return False

    def wait_menu(self, menu, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if self.run("state").get("menu") == menu:
                return True
            time.sleep(0.05)
        return False

    def close(self):
        self.run("quit")
        self.proc.stdin.close()  # the browser end reads until its input ends
        self.proc.wait(timeout=30)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    if not os.path.exists(os.path.join(PAGE, "page.wasm")):
        sys.exit("no web page: run scripts/build-web.sh")
    for f in ("page.wasm", "page.data", "page.js", "index.html"):
        print("%-10s %9.1f kB" % (f, os.path.getsize(os.path.join(PAGE, f)) / 1024))

    data = tempfile.mkdtemp(prefix="nimbrax-web-bench-")
    portfile = os.path.join(data, "port")
    portal = subprocess.Popen([os.path.join(args.build, "nimbrax-portal"), "--port", "0", "--db",
                               os.path.join(data, "portal.sqlite"), "--port-file", portfile, "--web-root", PAGE],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            if os.path.exists(portfile):
                break
            time.sleep(0.05)
        url = "http://127.0.0.1:%s/play/" % open(portfile).read().strip()
        browser = Browser()
        times = []
        for _ in range(args.runs):
            browser.run("open " + url)
            times.append(browser.value(UNTIL_MAIN_MENU))
        print("main menu  %s ms after navigation (best %.0f)" % (", ".join("%.0f" % t for t in times), min(times)))

        browser.run("open " + url + "?level=1")
        if not browser.wait_menu(6) or not browser.press("btnShopGameBack") or not browser.wait_menu(0):
            sys.exit("level 1 did not start")
        time.sleep(3.5)  # the countdown
        print("in play    %.1f frames/s (game frames over 5 s)" % browser.value(FRAME_RATE))
        browser.close()
    finally:
        portal.terminate()
        portal.wait()


if __name__ == "__main__":
    main()
