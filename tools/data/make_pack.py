#!/usr/bin/env python3
"""Packs a data directory into one pack file, which the demo reads when the
working directory has no "data" directory.

Run: python3 tools/data/make_pack.py [data directory] [pack file]
(defaults: the repository's data/ and velvetmoor2019.qzt in the working directory)

The pack starts with its index in the data-file text syntax: a "file"
statement per file with its "slice" (offset from the data area and length),
a "base_offset" giving where the data area starts, and "__end" so that the
parser reads no further.  A collection-definition file (".qzr") lists each
item it defines with an "object" statement (name and item keyword): in a pack
such a file is not loaded at once, so its items are found by name instead.
The data area holds the files in name order, each starting at a multiple of
16 bytes.  Output is deterministic."""
import os
import sys

from common import ROOT
from datafile_reader import parse
from datafile_writer import Stmt, format_statement

ALIGNMENT = 16


def collection_objects(data):
    """(name, kind) of every item a collection-definition file defines."""
    return [(stmt.values()[0].decode("utf-8"), stmt.keyword) for stmt in parse(data)]


def build(directory):
    names = sorted(n for n in os.listdir(directory) if os.path.isfile(os.path.join(directory, n)))
    contents, entries, offset = [], [], 0
    for name in names:
        with open(os.path.join(directory, name), "rb") as f:
            data = f.read()
        sub = [Stmt("slice", offset, len(data))]
        if name.endswith(".qzr"):
            sub += [Stmt("object", item, kind) for item, kind in collection_objects(data)]
        entries.append(Stmt("file", name, sub=sub))
        padding = -len(data) % ALIGNMENT
        contents.append(data + b"\0" * padding)
        offset += len(data) + padding
    index = "".join(format_statement(e) for e in entries)
    base = len(index)
    while True:
        tail = "base_offset %d;\n__end;\n" % base
        start = len(index) + len(tail)
        start += -start % ALIGNMENT
        if start == base:
            break
        base = start
    head = (index + tail).encode("utf-8")
    return head + b"\0" * (base - len(head)) + b"".join(contents)


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data")
    target = sys.argv[2] if len(sys.argv) > 2 else "velvetmoor2019.qzt"
    pack = build(directory)
    with open(target, "wb") as out:
        out.write(pack)
    print("%s: %d bytes" % (target, len(pack)))


if __name__ == "__main__":
    main()
