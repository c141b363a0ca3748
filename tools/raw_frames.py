"""Private Xvfb servers and programs that write raw frames to their standard
output, for tools/golden.py and tools/bench-frames."""

import contextlib
import os
import subprocess
import threading
import time


class FrameError(Exception):
    pass


@contextlib.contextmanager
def private_display(width, height):
    """The DISPLAY name of a private Xvfb whose screen holds a width × height
    window; the server stops when the block ends."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
         "-screen", "0", "%dx%dx24" % (max(width, 640), max(height, 480))],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    try:
        if not number:
            raise FrameError("Xvfb did not start")
        yield ":" + number
    finally:
        server.terminate()
        server.wait()


class Watchdog:
    """Kills a process that makes no progress for `limit` seconds: an uncaught
    error opens a dialog on the display and waits for a user who never comes."""

    def __init__(self, process, limit):
        self.process = process
        self.limit = limit
        self.last = time.monotonic()
        self.fired = False
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _watch(self):
        while not self.done.wait(1.0):
            if time.monotonic() - self.last > self.limit:
                self.fired = True
                self.process.kill()
                return

    def feed(self):
        self.last = time.monotonic()

    def stop(self):
        self.done.set()
        self.thread.join()


def frames(command, frame_size, env, cwd=None, stall_limit=300):
    """Runs command and yields each whole frame of its output as bytes.
    Raises FrameError when the command leaves a partial frame, writes nothing
    for stall_limit seconds, writes no frame or exits with a failure."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, env=env, cwd=cwd)
    watchdog = Watchdog(process, stall_limit)
    count = 0
    ended = False
    try:
        while len(frame := process.stdout.read(frame_size)) == frame_size:
            watchdog.feed()
            count += 1
            yield frame
        ended = True
    finally:
        watchdog.stop()
        if not ended:
            process.kill()
        process.wait()
        process.stdout.close()
    name = os.path.basename(command[0])
    if watchdog.fired:
        raise FrameError("%s wrote nothing for %d s and was stopped (an error dialog on the display?)"
                         % (name, stall_limit))
    if process.returncode != 0:
        raise FrameError("%s exited with %d after %d frames" % (name, process.returncode, count))
    if frame:
        raise FrameError("%s ended with a partial frame of %d bytes" % (name, len(frame)))
    if not count:
        raise FrameError("%s wrote no frame" % name)
