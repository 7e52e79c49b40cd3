#!/usr/bin/python3
"""The wasm build plays Level 1 headless exactly as the native build does: the bot's trajectory
hash over a minute of the same seed is the same, and so is the rest of the report.

    wasm_hash_test.py SKYSWING_NODE_JS NATIVE_SKYSWING
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

NODE_JS = NATIVE = None
RUN = ["--headless", "--autoplay", "--scene", "Level 1", "--seed", "7", "--seconds", "60"]


def report(command, folder):
    path = os.path.join(folder, "report.json")
    subprocess.run(command + RUN + ["--data-dir", os.path.join(folder, "data"), "--report", path],
                   check=True, capture_output=True, timeout=600)
    with open(path) as f:
        return json.load(f)


class WasmHeadless(unittest.TestCase):
    def test_level_one_trajectory_matches_the_native_build(self):
        with tempfile.TemporaryDirectory() as web, tempfile.TemporaryDirectory() as native:
            # Emscripten's node output loads its .wasm from the file, not through node's fetch.
            ours = report(["node", "--no-experimental-fetch", NODE_JS], web)
            theirs = report([NATIVE], native)
        self.assertTrue(ours["autoplay"]["levels"], "the bot finished no level in a minute")
        self.assertEqual(ours["autoplay"]["trajectoryHash"], theirs["autoplay"]["trajectoryHash"])
        self.assertEqual(ours, theirs)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    NODE_JS, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
