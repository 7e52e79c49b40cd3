#!/usr/bin/python3
"""The browser build played in headless Chromium as a player on a phone would: the page loads and
shows the logo as the window does; it fills phone screens of several sizes, upright and on its
side, clear of a notch and bars, drawn at its laid-out size; a tap accepts the consent window and
lets the sound start, Level 1 starts, a held finger swings the climber (and is heard) with nothing
amiss in the console; the same browser started again goes past consent to the level, and its back
gesture closes a window and then leaves the game. And the version gate reads its file from a bucket
through the browser: identity calls, a signed read that the stand-in checks, a newer version
stopping the start at the update window.

    browser_test.py WEB_FOLDER NATIVE_SKYSWING
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import fakecloud
import webtest

WEB = NATIVE = None
LOGO_SECOND = "1.5"  # the logo is drawn in full by then and its climber swings
CONSENT = "gdprWindow/submitButton"
WARDROBE = "wardrobeButton"
# Phone screens in CSS pixels: width, height, what covers the page (top, right, bottom, left), device
# pixels per CSS pixel. The same screen twice: a notch coming into view without a resize.
SCREENS = [
    (360, 640, (0, 0, 0, 0), 1.0),
    (390, 844, (0, 0, 0, 0), 1.0),
    (390, 844, (47, 0, 34, 0), 1.0),
    (412, 915, (24, 0, 0, 0), 2.625),
    (844, 390, (0, 47, 21, 47), 1.0),
]
# A sanitizer build's window run: the GL and display libraries keep memory to the end on purpose.
WINDOW_ENVIRONMENT = {**os.environ, "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"}


def button(sight, path):
    return next((b for b in sight.get("buttons", []) if b["path"] == path), None)


def steady_button(browser, path):
    """The button once it has stopped moving: a window pops in, and a finger aims where it rests."""
    seen = []

    def resting():
        found = button(browser.probe(), path)
        seen.append(found)
        if found and len(seen) >= 2 and seen[-2] == found:
            return found
        start = browser.frames()
        browser.wait("a few frames", lambda: browser.frames() >= start + 5, timeout=10)
        return None

    return browser.wait(f"the button {path} at rest", resting)


class BrowserBuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = webtest.Server(WEB).__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.server.__exit__(None, None, None)

    def profile(self, name):
        """A fresh browser profile folder, removed after the test."""
        folder = webtest.fresh_folder(f"skyswing-{name}-")
        self.addCleanup(shutil.rmtree, folder, True)
        return folder

    def start(self, profile, args=()):
        browser = webtest.Browser(profile)
        self.addCleanup(browser.close)
        browser.open(self.server.address, args)
        browser.wait("the first frame", browser.first_frame)
        return browser

    def test_logo_matches_the_native_window(self):
        browser = self.start(self.profile("logo"), ["--screenshot", LOGO_SECOND, "/tmp/logo.png"])
        self.assertEqual(browser.probe().get("scene"), "Loader")
        page = browser.wait("the logo screenshot", lambda: browser.read_file("/tmp/logo.png"))
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "logo.png")
            window = subprocess.run(["xvfb-run", "-a", "-s", f"-screen 0 {webtest.WIDTH}x{webtest.HEIGHT}x24", NATIVE,
                                     "--data-dir", os.path.join(folder, "data"), "--seconds", "2",
                                     "--screenshot", LOGO_SECOND, shot],
                                    capture_output=True, text=True, timeout=120, env=WINDOW_ENVIRONMENT)
            self.assertEqual(window.returncode, 0, "the native window run failed:\n" + window.stderr[-2000:])
            with open(shot, "rb") as f:
                native = f.read()
        difference = webtest.mean_difference(page, native)
        self.assertTrue(all(d < 8 for d in difference), f"mean difference per channel {difference}")

    def test_the_game_fills_phone_screens_clear_of_what_covers_them(self):
        browser = self.start(self.profile("screens"))
        for width, height, insets, scale in SCREENS:
            top, right, bottom, left = insets
            browser.screen(width, height, insets, scale)
            seen = []

            def fitted():
                c = browser.js("""const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
                                  return {width: c.width, height: c.height, left: r.left, top: r.top, right: r.right,
                                          bottom: r.bottom, ratio: Math.min(2, devicePixelRatio)};""")
                seen.append(c)
                inside = (c["left"] >= left - 0.5 and c["top"] >= top - 0.5 and c["right"] <= width - right + 0.5
                          and c["bottom"] <= height - bottom + 0.5)
                across, down = c["right"] - c["left"], c["bottom"] - c["top"]
                fills = abs(across - (width - left - right)) <= 1 or abs(down - (height - top - bottom)) <= 1
                framed = across / down <= 9 / 16 + 0.01
                # Drawn at the laid-out size: nothing stretched.
                sharp = abs(c["width"] - across * c["ratio"]) <= 1 and abs(c["height"] - down * c["ratio"]) <= 1
                return inside and fills and framed and sharp

            try:
                browser.wait("the canvas to fit", fitted, timeout=10)
            except AssertionError:
                self.fail(f"the canvas does not fit {width}x{height} with {insets} covered: {seen[-1]}")

    def test_a_player_accepts_plays_and_comes_back(self):
        profile = self.profile("player")
        browser = self.start(profile)
        consent = steady_button(browser, CONSENT)
        self.assertNotEqual((browser.audio() or ["suspended"])[0], "running", "sound before the player touched the page")
        browser.tap(*browser.page_point(consent["x"], consent["y"]))
        # The touch lets the page's sound start.
        browser.wait("the sound to play", lambda: (lambda a: a and a[0] == "running" and a[1] > 0)(browser.audio()))
        browser.listen()
        sight = browser.wait("Level 1 with its climber",
                             lambda: (lambda s: s if s.get("scene") == "Level 1" and "climber" in s else None)(browser.probe()))
        middle = browser.page_point(webtest.WIDTH / 2, webtest.HEIGHT / 2)
        # The first touch drops the climber onto the roof, where it waits for the finger again.
        self.assertFalse(sight["climber"]["dropped"])
        browser.tap(*middle)
        browser.wait("the climber to land", lambda: browser.probe()["climber"]["dropped"], timeout=10)
        time.sleep(1.0)
        before = browser.probe()["climber"]
        # A finger held down: the hook flies to the marked point and the climber swings on it.
        browser.touch("touchStart", *middle)
        hooked = browser.wait("the hook to hold", lambda: browser.probe().get("climber", {}).get("hooked"), timeout=10)
        time.sleep(1.0)
        during = browser.probe()["climber"]
        browser.touch("touchEnd", 0, 0)
        self.assertTrue(hooked)
        moved = abs(during["y"] - before["y"]) + abs(during["z"] - before["z"])
        self.assertGreater(moved, 0.5, f"the climber stayed at {before} while the finger was held ({during})")
        self.assertGreater(browser.loudest(), 0.01, "nothing was heard while the climber swung")
        self.assertEqual(browser.console_faults(), [], "the page's console showed faults")
        browser.wait("the saves to be stored", browser.saves_stored, timeout=10)
        browser.close()

        again = self.start(profile)
        seen = []

        def in_level():
            sight = again.probe()
            seen.append(sight)
            return sight.get("scene") == "Level 1"

        again.wait("Level 1 again", in_level, timeout=30)
        self.assertFalse(any(button(s, CONSENT) for s in seen), "the consent window came back after a restart")

        # The back gesture is the phone's back key: it closes the open window and keeps the game...
        wardrobe = steady_button(again, WARDROBE)
        again.tap(*again.page_point(wardrobe["x"], wardrobe["y"]))
        again.wait("the wardrobe to open", lambda: again.probe().get("wardrobeUp"), timeout=10)
        address = again.driver.current_url
        again.driver.back()
        again.wait("the wardrobe to close", lambda: again.probe().get("wardrobeUp") is False, timeout=10)
        self.assertEqual(again.driver.current_url, address)
        self.assertEqual(again.probe().get("scene"), "Level 1")
        # ...and with nothing open the game quits, and the page is left as the app is on the phone.
        again.driver.back()
        again.wait("the page to be left", lambda: not again.driver.current_url.startswith(self.server.address), timeout=10)

    def test_the_version_gate_reads_the_bucket_through_the_browser(self):
        with open(os.path.join(webtest.ROOT, "content", "resources", "TAK", "GlobalSettings.json")) as f:
            settings = json.load(f)
        with fakecloud.FakeCloud('{"version":"9.9.9","eventName":"update"}') as cloud:
            settings["config"].update({
                "connectionServerEnabled": True, "identityPoolId": "eu-central-1:pool-0000",
                "s3Region": fakecloud.REGION, "s3BucketName": "skyswing-config", "fileName": "live/server-data.json",
                "identityEndpoint": cloud.endpoint + "/identity/", "storageEndpoint": cloud.endpoint})
            browser = self.start(self.profile("cloud"))
            # The overlay goes into the page's stored data folder, where the next start finds it.
            browser.js("""FS.mkdirTree("/data/overlay/TAK");
                          FS.writeFile("/data/overlay/TAK/GlobalSettings.json", arguments[0]);
                          window.overlayStored = false;
                          FS.syncfs(false, () => { window.overlayStored = true; });""", json.dumps(settings))
            browser.wait("the overlay to be stored", lambda: browser.js("return window.overlayStored"))
            browser.open(self.server.address, ["--resources", "/data/overlay"])
            browser.wait("the first frame", browser.first_frame)
            consent = steady_button(browser, CONSENT)
            browser.tap(*browser.page_point(consent["x"], consent["y"]))
            browser.wait("the newer version", lambda: "[log] CUpdateGame: TryUpdateData version: 9.9.9" in browser.log())
            self.assertEqual(cloud.identity_calls, 2)
            self.assertEqual(cloud.reads, [("/skyswing-config/live/server-data.json", True)])
            time.sleep(2.0)
            self.assertEqual(browser.probe().get("scene"), "Loader", "the start went past the update window")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    WEB, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
