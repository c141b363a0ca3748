#!/usr/bin/env python3
"""The README lists the options that the demo's --help lists, as it lists them.

Usage: readme_test.py PROGRAM
"""

import os
import subprocess
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import raw_frames  # noqa: E402

PROGRAM = ""


def help_options():
    """The option lines of the program's help, from "Options:" on."""
    with raw_frames.private_display(640, 480) as display:
        result = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, timeout=120,
                                env=dict(os.environ, DISPLAY=display))
    lines = (result.stdout + result.stderr).splitlines()
    if "Options:" not in lines:
        raise AssertionError("no options in the help:\n" + result.stdout + result.stderr)
    return [line for line in lines[lines.index("Options:"):] if line.strip()]


class ReadmeTest(unittest.TestCase):
    def test_the_readme_lists_the_options_of_the_help(self):
        with open(os.path.join(ROOT, "README.md")) as readme:
            listed = "\n".join(line[4:] for line in readme.read().splitlines())
        self.assertIn("\n".join(help_options()), listed)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1])
