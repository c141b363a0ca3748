"""Private Xvfb servers and programs that write raw frames to their standard
output, for tools/golden.py and tools/bench-frames."""

import contextlib
import os
import subprocess
import sys


class FrameError(Exception):
    pass


DISMISSER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dismiss-error-dialog")


@contextlib.contextmanager
def private_display(width, height):
    """The DISPLAY name of a private Xvfb whose screen holds a width × height
    window, watched by tools/dismiss-error-dialog so that an uncaught error
    ends its program instead of waiting for a user; both stop when the block
    ends."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
         "-screen", "0", "%dx%dx24" % (max(width, 640), max(height, 480))],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    dismisser = None
    try:
        if not number:
            raise FrameError("Xvfb did not start")
        dismisser = subprocess.Popen([sys.executable, DISMISSER], env=dict(os.environ, DISPLAY=":" + number))
        yield ":" + number
    finally:
        if dismisser:
            dismisser.kill()
            dismisser.wait()
        server.terminate()
        server.wait()


def frames(command, frame_size, env, cwd=None):
    """Runs command and yields each whole frame of its output as bytes.
    Raises FrameError when the command leaves a partial frame, writes no
    frame or exits with a failure."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, env=env, cwd=cwd)
    count = 0
    ended = False
    try:
        while len(frame := process.stdout.read(frame_size)) == frame_size:
            count += 1
            yield frame
        ended = True
    finally:
        if not ended:
            process.kill()
        process.wait()
        process.stdout.close()
    name = os.path.basename(command[0])
    if process.returncode != 0:
        raise FrameError("%s exited with %d after %d frames" % (name, process.returncode, count))
    if frame:
        raise FrameError("%s ended with a partial frame of %d bytes" % (name, len(frame)))
    if not count:
        raise FrameError("%s wrote no frame" % name)
