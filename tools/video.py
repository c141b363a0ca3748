#!/usr/bin/env python3
"""Records the demo offline into a video file with its music.

Usage: tools/video.py OUTPUT DEMO [DEMO OPTIONS...]

Runs DEMO (from the working directory, which holds data/) on a private Xvfb
with "--no-vsync --no-music --record-frames -" and pipes the frames into
ffmpeg: raw RGB rows bottom first, so flipped; the sound is data/Quilby.mp3
from the demo's --seek on.  The size and rate are the demo's -wSIZE and --fps
(1280x720 and 60 when not given).  Exits with the demo's exit code (124 when
ffmpeg stops reading: a broken pipe); with ffmpeg's when only ffmpeg fails.
"""

import os
import re
import subprocess
import sys
import time

import raw_frames

DEFAULT_SIZE = "1280x720"
DEFAULT_FPS = "60"
MUSIC = os.path.join("data", "Quilby.mp3")


def option_values(arguments):
    """(size, fps, seek, other arguments) of the demo's command line."""
    values = {"size": None, "fps": None, "seek": None}
    rest = []
    words = iter(arguments)
    for word in words:
        if word.startswith("-w") and not word.startswith("--"):
            values["size"] = word[2:] or None
        elif word == "--windowed" or word.startswith("--windowed="):
            values["size"] = word.partition("=")[2] or None
        elif word in ("--fps", "-s", "--seek"):
            values["fps" if word == "--fps" else "seek"] = next(words, "")
        elif word.startswith("--fps=") or word.startswith("--seek="):
            values[word[2:word.index("=")]] = word.partition("=")[2]
        elif word.startswith("-s") and not word.startswith("--"):
            values["seek"] = word[2:]
        elif word in ("-f", "--fullscreen") or word.startswith("-f") and not word.startswith("--") \
                or word.startswith("--fullscreen=") or word.startswith("--record-frames"):
            sys.exit("tools/video.py: %s does not go with --video, which records a window of -wSIZE" % word)
        else:
            rest.append(word)
    return values["size"] or DEFAULT_SIZE, values["fps"] or DEFAULT_FPS, values["seek"], rest


def ffmpeg_command(output, size, fps, seek):
    command = ["ffmpeg", "-y", "-loglevel", "error", "-stats",
               "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", size, "-framerate", fps, "-i", "pipe:0"]
    if seek:
        command += ["-ss", seek]
    return command + ["-i", MUSIC, "-map", "0:v", "-map", "1:a", "-vf", "vflip",
                      "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", output]


def forward(demo, ffmpeg, frame_size):
    """Passes the demo's frames to ffmpeg until either ends; the frame count."""
    count = 0
    while len(frame := demo.stdout.read(frame_size)) == frame_size:
        try:
            ffmpeg.stdin.write(frame)
        except BrokenPipeError:
            break
        count += 1
    return count


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.split("\n\n")[1])
    output, demo_program = sys.argv[1], sys.argv[2]
    size, fps, seek, rest = option_values(sys.argv[3:])
    match = re.fullmatch(r"([0-9]+)x([0-9]+)", size)
    if not match:
        sys.exit("tools/video.py: the size is WIDTHxHEIGHT, not %s" % size)
    width, height = int(match.group(1)), int(match.group(2))
    command = [demo_program, "-w" + size, "--fps", fps] + (["--seek", seek] if seek else []) + rest
    command += ["--no-vsync", "--no-music", "--record-frames", "-"]

    start = time.monotonic()
    with raw_frames.private_display(width, height) as display:
        ffmpeg = subprocess.Popen(ffmpeg_command(output, size, fps, seek), stdin=subprocess.PIPE)
        demo = subprocess.Popen(command, stdout=subprocess.PIPE, env=dict(os.environ, DISPLAY=display))
        try:
            count = forward(demo, ffmpeg, width * height * 3)
        finally:
            demo.stdout.close()
            status = demo.wait()
            try:
                ffmpeg.stdin.close()
            except BrokenPipeError:
                pass
            ffmpeg_status = ffmpeg.wait()
    print("%s: %d frames at %s fps in %.1f s" % (output, count, fps, time.monotonic() - start), file=sys.stderr)
    # A signal's death as the shell reports it.
    status = status if status >= 0 else 128 - status
    return status if status != 0 else ffmpeg_status


if __name__ == "__main__":
    sys.exit(main())
