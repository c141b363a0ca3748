#!/usr/bin/env python3
"""Authors "Quilby.mp3" for data/ (96 beats) and for tests/production/data/ (24 beats).

Needs ffmpeg with libmp3lame (authoring only: the MP3 files are committed and
nothing in the build or CI runs this script).  Run: python3 tools/data/make_music.py"""
import os

import common

# (first bar, last bar exclusive, voices): 24 bars of four beats.
FULL = [
    (0, 4, {"pad"}),
    (4, 8, {"pad", "bass"}),
    (8, 16, {"pad", "bass", "drums", "melody"}),
    (16, 20, {"pad", "melody"}),
    (20, 24, {"pad", "bass", "drums", "melody"}),
]
SHORT = [(0, 2, {"pad"}), (2, 6, {"pad", "bass", "drums", "melody"})]


def main():
    common.music(os.path.join(common.ROOT, "data", "Quilby.mp3"), 96, FULL, "40k")
    common.music(os.path.join(common.ROOT, "tests", "production", "data", "Quilby.mp3"), 24, SHORT, "32k")


if __name__ == "__main__":
    main()
