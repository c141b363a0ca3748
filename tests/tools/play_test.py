#!/usr/bin/env python3
"""tools/play, the main command's run step, over the demo's last half second
on private Xvfbs: a screen without swap control, and no display at all.

Usage: play_test.py PROGRAM [--preload=LIBRARY]

--preload puts LIBRARY into the demo's LD_PRELOAD, as for tools/golden.py.
"""

import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import raw_frames  # noqa: E402

PROGRAM = ""
PRELOAD = ""
WIDTH, HEIGHT = 160, 90
LAST_FRAMES = ["--fps", "10", "--seek", "63.5", "--no-music"]


def play(arguments, display=None):
    env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
    env["LP_NUM_THREADS"] = "0"
    if display:
        env["DISPLAY"] = display
    if PRELOAD:
        env["LD_PRELOAD"] = PRELOAD
    return subprocess.run(["bash", os.path.join(ROOT, "tools", "play"), PROGRAM] + arguments,
                          capture_output=True, env=env, timeout=180)


class PlayTest(unittest.TestCase):
    def assert_frames(self, result, width, height):
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertGreater(len(result.stdout), 0)
        self.assertEqual(len(result.stdout) % (width * height * 3), 0, "not whole frames")

    def test_a_screen_without_swap_control_runs_without_vsync(self):
        with raw_frames.private_display(WIDTH, HEIGHT) as display:
            result = play(["-w%dx%d" % (WIDTH, HEIGHT), "--record-frames", "-"] + LAST_FRAMES, display)
        self.assert_frames(result, WIDTH, HEIGHT)
        said = [line for line in result.stderr.decode().splitlines() if "swap control" in line]
        self.assertEqual(said, ["The screen of %s offers no swap control: running with --no-vsync" % display])

    def test_fullscreen_asked_for_on_a_display(self):
        with raw_frames.private_display(WIDTH, HEIGHT) as display:
            result = play(["-f", "--no-vsync", "--record-frames", "-"] + LAST_FRAMES, display)
        # The private screen is 640x480.
        self.assert_frames(result, 640, 480)

    def test_without_a_display_standard_output_has_only_the_frames_asked_for(self):
        result = play(["-w%dx%d" % (WIDTH, HEIGHT), "--record-frames", "-"] + LAST_FRAMES)
        self.assert_frames(result, WIDTH, HEIGHT)
        self.assertRegex(result.stderr.decode().splitlines()[-1], r"^in \d+\.\d{3} s, exit code 0$")

    def test_without_a_display_the_frames_made_go_to_standard_error(self):
        result = play(LAST_FRAMES)
        self.assertEqual(result.returncode, 0, result.stderr.decode(errors="replace"))
        self.assertEqual(result.stdout, b"")
        summary = re.fullmatch(r"(\d+) frames in \d+\.\d{3} s, exit code 0", result.stderr.decode().splitlines()[-1])
        self.assertTrue(summary, result.stderr.decode(errors="replace"))
        self.assertGreater(int(summary.group(1)), 0)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    PRELOAD = next((word.partition("=")[2] for word in sys.argv[2:] if word.startswith("--preload=")), "")
    unittest.main(argv=sys.argv[:1])
