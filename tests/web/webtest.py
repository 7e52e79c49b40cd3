"""What the browser build's tests share: the built page served as a static host serves it, headless
Chromium driven through chromedriver with a phone's screen and touch, and the game's own view of
the screen (skyswing_probe)."""
import base64
import io
import json
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageChops, ImageStat
from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WIDTH, HEIGHT = 540, 960


class Server:
    """web/serve.py on a free port of 127.0.0.1, for as long as the `with` lasts."""

    def __init__(self, folder):
        self.folder = folder

    def __enter__(self):
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "web", "serve.py"), self.folder, "0"],
                                        stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()
        if not self.address.startswith("http://127.0.0.1:"):
            raise RuntimeError("the page server did not start")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=10)


class Browser:
    """Headless Chromium with a portrait phone's screen (540x960 CSS pixels, one device pixel each)
    and touch input, on its own profile folder, so that a second Browser on the same folder is the
    same player's browser started again."""

    def __init__(self, profile):
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for arg in ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                    f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile}", "--no-first-run",
                    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"]:
            options.add_argument(arg)
        # Chromium's sandbox needs user namespaces that root may not have here.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def screen(self, width, height, insets=(0, 0, 0, 0), scale=1.0):
        """A phone's screen of `width` x `height` CSS pixels, `scale` device pixels each, with what the
        phone lays over the page (top, right, bottom, left: a notch, rounded corners, bars)."""
        self.cdp("Emulation.setDeviceMetricsOverride", {"width": width, "height": height, "deviceScaleFactor": scale,
                                                         "mobile": True})
        top, right, bottom, left = insets
        self.cdp("Emulation.setSafeAreaInsetsOverride", {"insets": {"top": top, "right": right, "bottom": bottom, "left": left}})

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def close(self):
        self.driver.quit()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, address, args=()):
        query = "&".join("arg=" + a.replace(" ", "%20") for a in args)
        self.driver.get(address + ("?" + query if query else ""))

    def wait(self, what, condition, timeout=60.0, every=0.05):
        """The first true value of condition(), or a failure naming `what` and the game's log."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(every)
        raise AssertionError(f"timed out waiting for {what} at {self.driver.current_url}, seeing {self.probe()}; "
                             "the game's log ends:\n" + "\n".join(self.log()[-20:]))

    def first_frame(self):
        return self.js("return window.skyswingTimes && window.skyswingTimes.firstFrame")

    def console_faults(self):
        """What the page's console showed that a player's browser would count against the page: errors
        (a failed load among them), and sound refused for want of a touch."""
        return [e["message"] for e in self.driver.get_log("browser")
                if e["level"] == "SEVERE" or "not allowed to start" in e["message"]]

    def log(self):
        return self.js("return window.skyswingLog || []") or []

    def probe(self):
        text = self.js("return window.Module && Module._skyswing_probe ? UTF8ToString(Module._skyswing_probe()) : null")
        return json.loads(text) if text else {}

    def saves_stored(self):
        return self.js("return !Module.skyswingSync || !Module.skyswingSync.running")

    def audio(self):
        """The page's audio output: [context state, blocks mixed], or None before the first sound."""
        return self.js("const a = Module.skyswingAudio; return a && a.context ? [a.context.state, a.blocks] : null")

    def listen(self):
        """From now on keeps the loudest sample the page plays (loudest())."""
        self.js("""const a = Module.skyswingAudio, analyser = a.context.createAnalyser(), samples = new Float32Array(2048);
                   analyser.fftSize = 2048; a.node.connect(analyser); window.loudest = 0;
                   window.listening = setInterval(() => { analyser.getFloatTimeDomainData(samples);
                     for (const v of samples) window.loudest = Math.max(window.loudest, Math.abs(v)); }, 20);""")

    def loudest(self):
        return self.js("return window.loudest")

    def read_file(self, path):
        """A file of the page's file system, or None."""
        data = self.js("""
            try { const b = FS.readFile(arguments[0]); let s = "";
                  for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));
                  return btoa(s); } catch (e) { return null; }""", path)
        return base64.b64decode(data) if data else None

    def page_point(self, x, y):
        """A point given in canvas pixels from the bottom-left, in the page's CSS pixels."""
        return self.js("""
            const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
            return [r.left + arguments[0] * r.width / c.width, r.top + (c.height - arguments[1]) * r.height / c.height];""",
                       x, y)

    def key(self, code, key_code):
        for kind in ["keyDown", "keyUp"]:
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "code": code, "key": code, "windowsVirtualKeyCode": key_code})

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def frames(self):
        """How many frames the game has run since it was first asked (its main loop's own count)."""
        return self.js("""if (window.framesSeen === undefined) { window.framesSeen = 0;
                            Module.postMainLoop = () => { window.framesSeen++; }; }
                          return window.framesSeen;""")

    def tap(self, x, y):
        """A finger down and up again, held for a few of the game's frames, however slow they are."""
        start = self.frames()
        self.touch("touchStart", x, y)
        self.wait("the game to see the finger", lambda: self.frames() >= start + 3, timeout=10)
        self.touch("touchEnd", x, y)
        start = self.frames()
        self.wait("the game to see the finger lift", lambda: self.frames() >= start + 2, timeout=10)


def fresh_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def mean_difference(png_a, png_b):
    """Mean absolute difference of two same-sized pictures, per channel (R, G, B), out of 255."""
    a = Image.open(io.BytesIO(png_a)).convert("RGB")
    b = Image.open(io.BytesIO(png_b)).convert("RGB")
    if a.size != b.size:
        raise AssertionError(f"pictures of different sizes: {a.size} and {b.size}")
    return ImageStat.Stat(ImageChops.difference(a, b)).mean
