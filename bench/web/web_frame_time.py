#!/usr/bin/python3
"""Start, size and frame figures of the browser build (after scripts/build-web), in headless
Chromium with a 540x960 phone screen:
  - page load to the first drawn frame, from a fresh profile (nothing cached);
  - skyswing.wasm, skyswing.data and skyswing.js, plain and gzipped;
  - the time between display frames, and the game's own work in each (the main loop callback),
    over a few seconds of the bot playing Level 1, beside a page that only clears its WebGL2
    canvas every frame.

    bench/web/web_frame_time.py [WEB_FOLDER] [SECONDS]
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import webtest  # noqa: E402

# Measured in the page: each display frame's interval, and each main loop call's duration.
MEASURE = """
  window.benchFrames = []; window.benchWork = [];
  let last = 0;
  (function tick(t) { if (last) benchFrames.push(t - last); last = t; requestAnimationFrame(tick); })(0);
  if (window.Module) {
    let start = 0;
    Module.preMainLoop = () => { start = performance.now(); };
    Module.postMainLoop = () => { benchWork.push(performance.now() - start); };
  }
"""


def summary(values):
    values = sorted(values)
    if not values:
        return "none"
    return (f"mean {statistics.mean(values):.2f} ms, median {statistics.median(values):.2f} ms, "
            f"p95 {values[int(len(values) * 0.95)]:.2f} ms over {len(values)} frames")


def measure(browser, seconds):
    browser.js(MEASURE)
    time.sleep(seconds)
    return browser.js("return [window.benchFrames, window.benchWork]")


def main():
    web = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(webtest.ROOT, "build", "web"))
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
    print("files:")
    for name in ["skyswing.wasm", "skyswing.data", "skyswing.js", "skyswing.worker.js"]:
        with open(os.path.join(web, name), "rb") as f:
            data = f.read()
        print(f"  {name:20} {len(data) / 1024:8.0f} KiB, gzipped {len(gzip.compress(data, 9)) / 1024:7.0f} KiB")

    with webtest.Server(web) as server:
        profile = webtest.fresh_folder("skyswing-bench-")
        browser = webtest.Browser(profile)
        try:
            browser.open(server.address)
            first = browser.wait("the first frame", browser.first_frame)
            print(f"page load to first frame, fresh profile: {first:.0f} ms")
            browser.open(server.address, ["--scene", "Level 1", "--autoplay"])
            browser.wait("the first frame", browser.first_frame)
            time.sleep(1.0)
            frames, work = measure(browser, seconds)
            print("game, Level 1 played by the bot:")
            print("  between frames:", summary(frames))
            print("  game's work:   ", summary(work))
        finally:
            browser.close()
            shutil.rmtree(profile, True)

    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "empty.html"), os.path.join(folder, "index.html"))
        shutil.copy(os.path.join(web, "page.css"), folder)
        with webtest.Server(folder) as server:
            browser = webtest.Browser(folder + "/profile")
            try:
                browser.open(server.address)
                time.sleep(1.0)
                frames, _ = measure(browser, seconds)
                print("empty WebGL2 page:")
                print("  between frames:", summary(frames))
            finally:
                browser.close()


if __name__ == "__main__":
    main()
