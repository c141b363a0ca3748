#!/usr/bin/env python3
"""Golden frames of the demo.

Usage: tools/golden.py [--update] [--preload LIBRARY] BUILD_DIR

Runs BUILD_DIR/production/velvetmoor2019 with
    -w320x180 --no-music --no-vsync --fps 10 --record-frames -
on a private Xvfb with Mesa's rasterizer on one thread (LP_NUM_THREADS=0):
twice from data/, once in a scratch directory that holds only the pack
BUILD_DIR/tests/velvetmoor2019.qzt.  The three outputs must be identical byte
for byte, and the chosen frames (FRAMES) must match the PNG files of
tests/golden/ within MAX_DIFFERENCE and MEAN_DIFFERENCE, per channel.
Frames that do not match are written to BUILD_DIR/golden-failures/.

--preload puts LIBRARY into the demo's LD_PRELOAD: a sanitizer build's leak
check at exit needs Mesa's driver still loaded (tests/CMakeLists.txt gives
it).  --update writes the chosen frames as the new tests/golden/ files
instead of comparing (after the same identity checks):

    python3 tools/golden.py --update build
"""

import argparse
import concurrent.futures
import hashlib
import os
import shutil
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "data"))
import png_writer  # noqa: E402
import raw_frames  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
GOLDEN = os.path.join(ROOT, "tests", "golden")
WIDTH, HEIGHT, FPS = 320, 180, 10
ARGUMENTS = ["-w%dx%d" % (WIDTH, HEIGHT), "--no-music", "--no-vsync", "--fps", str(FPS), "--record-frames", "-"]

# Frame index (beat × 60/90 s × FPS) and what it shows; None is the last frame.
# The beats keep off the sequence's own beats, where a change of one frame
# would change the picture.
FRAMES = [
    (0, "beat 0: the start, under the fade-in"),
    (20, "beat 3: the fade-in half way, overview camera, the stones appearing"),
    (80, "beat 12: stones camera"),
    (140, "beat 21: cottage camera, the cottage rising, the first wisp"),
    (180, "beat 27: overview camera, three wisps"),
    (220, "beat 33: quilby camera, quilby walking"),
    (260, "beat 39: heath camera"),
    (340, "beat 51: high camera, the rowan growing"),
    (410, "beat 61.5: heath camera, two wisps back"),
    (460, "beat 69: overview camera, the second quilby placed, the third wisp back"),
    (500, "beat 75: quilby camera"),
    (540, "beat 81: cottage camera in the white flash"),
    (580, "beat 87: high camera"),
    (None, "the end, faded to black"),
]
# Per channel, 0 to 255: the largest difference of any pixel, and the mean.
# Builds by gcc and clang, optimised or sanitised, give the same bytes; the
# margin is for Mesa's updates.  Neighbouring frames of the list differ by 5
# to 96 at most and 0.06 to 7.6 in the mean, so a demo one frame early or
# late fails on several of them.
MAX_DIFFERENCE = 48
MEAN_DIFFERENCE = 0.5


def golden_name(index):
    return "last.png" if index is None else "%04d.png" % index


def run(demo, cwd, env):
    """(sha256 of the whole output, frame count, {index: frame}) of one run."""
    digest = hashlib.sha256()
    kept = {}
    wanted = {index for index, _ in FRAMES if index is not None}
    count = 0
    frame = None
    with raw_frames.private_display(WIDTH, HEIGHT) as display:
        env = dict(env, DISPLAY=display)
        for frame in raw_frames.frames([demo] + ARGUMENTS, WIDTH * HEIGHT * 3, env, cwd=cwd):
            digest.update(frame)
            if count in wanted:
                kept[count] = frame
            count += 1
    kept[None] = frame
    return digest.hexdigest(), count, kept


def top_row_first(frame):
    """The recorded frame (bottom row first) in a PNG's row order."""
    stride = WIDTH * 3
    return b"".join(frame[y * stride:(y + 1) * stride] for y in reversed(range(HEIGHT)))


def read_png(path):
    """The pixels of an 8-bit RGB PNG as written by png_writer (filter 0 on every row)."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    position, header, compressed = 8, None, []
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        position += 12 + length
    if header != (WIDTH, HEIGHT, 8, png_writer.RGB, 0, 0, 0):
        raise ValueError("%s: not an 8-bit RGB image of %dx%d" % (path, WIDTH, HEIGHT))
    raw = zlib.decompress(b"".join(compressed))
    stride = WIDTH * 3 + 1
    if any(raw[y * stride] for y in range(HEIGHT)):
        raise ValueError("%s: rows with a filter; write it with tools/golden.py --update" % path)
    return b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(HEIGHT))


def difference(a, b):
    """(largest, mean) absolute difference per channel of two pictures."""
    differences = [abs(x - y) for x, y in zip(a, b)]
    return max(differences), sum(differences) / len(differences)


def compare(kept, count, failures):
    """Messages for the chosen frames that are missing or off their golden files."""
    problems = []
    for index, what in FRAMES:
        name = golden_name(index)
        if index not in kept:
            problems.append("%s (%s): the demo wrote only %d frames" % (name, what, count))
            continue
        if not os.path.exists(os.path.join(GOLDEN, name)):
            problems.append("%s (%s): no golden file; write them with tools/golden.py --update" % (name, what))
            continue
        picture = top_row_first(kept[index])
        largest, mean = difference(picture, read_png(os.path.join(GOLDEN, name)))
        print("%s: largest difference %d, mean %.4f" % (name, largest, mean))
        if largest > MAX_DIFFERENCE or mean > MEAN_DIFFERENCE:
            os.makedirs(failures, exist_ok=True)
            with open(os.path.join(failures, name), "wb") as out:
                out.write(png_writer.encode(WIDTH, HEIGHT, png_writer.RGB, picture))
            problems.append("%s (%s): largest difference %d (at most %d), mean %.4f (at most %.4f)"
                            % (name, what, largest, MAX_DIFFERENCE, mean, MEAN_DIFFERENCE))
    return problems


def update(kept):
    os.makedirs(GOLDEN, exist_ok=True)
    for index, _ in FRAMES:
        if index not in kept:
            sys.exit("the demo wrote no frame %d" % index)
        with open(os.path.join(GOLDEN, golden_name(index)), "wb") as out:
            out.write(png_writer.encode(WIDTH, HEIGHT, png_writer.RGB, top_row_first(kept[index])))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--update", action="store_true", help="write the chosen frames as tests/golden/")
    parser.add_argument("--preload", metavar="LIBRARY", help="preloaded into the demo")
    parser.add_argument("build", help="the build directory")
    args = parser.parse_args()
    env = dict(os.environ, LP_NUM_THREADS="0", ALSOFT_DRIVERS="null")
    if args.preload:
        env["LD_PRELOAD"] = args.preload
    demo = os.path.abspath(os.path.join(args.build, "production", "velvetmoor2019"))
    pack = os.path.join(args.build, "tests", "velvetmoor2019.qzt")

    with tempfile.TemporaryDirectory(prefix="golden-") as scratch:
        shutil.copy(pack, scratch)
        places = {"data/": ROOT, "data/ again": ROOT, "the pack": scratch}
        with concurrent.futures.ThreadPoolExecutor(len(places)) as pool:
            runs = dict(zip(places, pool.map(lambda cwd: run(demo, cwd, env), places.values())))
    for place, (checksum, count, _) in runs.items():
        print("%s: %d frames, sha256 %s" % (place, count, checksum))
    if len({checksum for checksum, _, _ in runs.values()}) != 1:
        sys.exit("the runs' outputs differ")

    _, count, kept = runs["data/"]
    if args.update:
        update(kept)
        return
    problems = compare(kept, count, os.path.join(args.build, "golden-failures"))
    if problems:
        sys.exit("frames off their golden files (written to golden-failures/):\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    try:
        main()
    except raw_frames.FrameError as error:
        sys.exit(str(error))
