#!/usr/bin/env python3
"""Writes a copy of data/ without post-processing and without spawns, the
demo's side of the frame benchmark's comparison with the bare loop.

Usage: python3 tools/data/make_plain_data.py OUTPUT_DIRECTORY

Every file of data/ is copied, but for two: "main.pipe" keeps only the sky
and the scene pass (no HDR, no multisampling, no post-processors), and
"velvetmoor2019.seq" loses its "spawn" actions and the "animate" actions of
the spawned instances, with the definitions, applications and segments
that are left empty.  Cameras, stages and fades stay."""
import os
import shutil
import sys

import common
import make_data
from common import Stmt

DROPPED_ACTIONS = {"spawn", "animate"}


class Capture:
    """Stands in for common.Output and keeps the statements of one file."""

    def __init__(self):
        self.files = {}

    def data(self, name, statements, comment=None):
        self.files[name] = (statements, comment)


def without_spawns(statements, emptied):
    """statements less the dropped actions and the blocks they leave empty;
    emptied collects the names of the action definitions left empty."""
    kept = []
    for statement in statements:
        if statement.keyword in DROPPED_ACTIONS:
            continue
        if statement.keyword == "apply" and statement.args[0] in emptied:
            continue
        if statement.sub is not None:
            sub = without_spawns(statement.sub, emptied)
            if not sub:
                if statement.keyword == "define_action":
                    emptied.add(statement.args[0])
                continue
            statement = Stmt(statement.keyword, *statement.args, sub=sub)
        kept.append(statement)
    return kept


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.split("\n\n")[1])
    directory = sys.argv[1]
    shutil.copytree(os.path.join(common.ROOT, "data"), directory, dirs_exist_ok=True)
    for name in ("main.pipe", "velvetmoor2019.seq"):
        os.remove(os.path.join(directory, name))
    out = common.Output(directory)
    out.data("main.pipe", [
        Stmt("pass", "sky", "background", sub=[]),
        Stmt("pass", "", "scene", sub=[
            Stmt("lighting", "dusk.lightn"),
            Stmt("depth_test", "lequal"),
        ]),
    ], "The sky and the lit scene, nothing after them.")
    capture = Capture()
    make_data.write_sequence(capture)
    statements, comment = capture.files["velvetmoor2019.seq"]
    out.data("velvetmoor2019.seq", without_spawns(statements, set()), comment + "\nNo spawns.")


if __name__ == "__main__":
    main()
