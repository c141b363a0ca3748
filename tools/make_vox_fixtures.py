#!/usr/bin/env python3
"""Writes the ".vox" fixtures of tests/production/data and seeds fuzz/corpus/vox
with the same files.  Run from anywhere: python3 tools/make_vox_fixtures.py"""
import os
import shutil
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "tests", "production", "data")
CORPUS = os.path.join(ROOT, "fuzz", "corpus", "vox")


def chunk(ident, content=b"", children=b""):
    return ident + struct.pack("<II", len(content), len(children)) + content + children


def header(ident, content_size, children_size):
    return ident + struct.pack("<II", content_size, children_size)


def size_chunk(x, y, z, ident=b"SIZE"):
    return chunk(ident, struct.pack("<iii", x, y, z))


def xyzi_chunk(voxels, padding=b""):
    content = struct.pack("<I", len(voxels)) + b"".join(struct.pack("<4B", *v) for v in voxels)
    return chunk(b"XYZI", content + padding)


def count_only_xyzi(count):
    """An XYZI header whose sizes claim room for count voxels, with none there."""
    return header(b"XYZI", 4 + 4 * count, 0) + struct.pack("<I", count)


def rgba_chunk(entries):
    return chunk(b"RGBA", b"".join(struct.pack("<4B", *e) for e in entries))


def vox(children, magic=b"VOX ", main=b"MAIN"):
    body = b"".join(children)
    return magic + struct.pack("<I", 150) + header(main, 0, len(body)) + body


# Entry i of the test palette; entry 255 never shows, index c takes entry c - 1.
PALETTE = [(i, 255 - i, i ^ 0x55, 255 - i // 2) for i in range(256)]
DECOY = [(7, 7, 7, 7)] * 256


def fixtures():
    f = {}
    # 10 x 20 x 4: corners, an index-0 voxel between them, then scene chunks
    # whose children hold a decoy palette, then the palette.
    scene = chunk(b"nTRN", struct.pack("<II", 0, 0), chunk(b"nSHP", struct.pack("<I", 1), rgba_chunk(DECOY)))
    f["centred.vox"] = vox([
        size_chunk(10, 20, 4),
        xyzi_chunk([(0, 0, 0, 1), (5, 5, 2, 0), (9, 19, 3, 255), (1, 2, 3, 2)]),
        scene,
        chunk(b"LAYR", b"\x00" * 8),
        rgba_chunk(PALETTE),
        chunk(b"MATL", b"\x01" * 20),
    ])
    # XYZI whose content runs past its voxels; the padding looks like a header.
    f["padded_xyzi.vox"] = vox([
        size_chunk(2, 2, 2),
        xyzi_chunk([(1, 1, 1, 3)], padding=header(b"RGBA", 1024, 0)),
        rgba_chunk(PALETTE),
    ])
    # No palette chunk before the end: the default palette.
    f["default_palette.vox"] = vox([
        size_chunk(4, 4, 4),
        xyzi_chunk([(0, 0, 0, 1), (1, 0, 0, 215), (2, 0, 0, 216), (3, 0, 0, 255)]),
        chunk(b"MATL", b"\x02" * 12),
    ])
    f["empty.vox"] = vox([size_chunk(1, 1, 1), xyzi_chunk([]), rgba_chunk(PALETTE)])

    # Refused data.
    base = [size_chunk(2, 2, 2), xyzi_chunk([(0, 0, 0, 1)]), rgba_chunk(PALETTE)]
    f["bad_magic.vox"] = vox(base, magic=b"VXO ")
    f["bad_main.vox"] = vox(base, main=b"MAIX")
    f["pack.vox"] = vox([chunk(b"PACK", struct.pack("<I", 2))] + base)
    f["no_size.vox"] = vox([size_chunk(2, 2, 2, ident=b"SIZF")] + base[1:])
    f["no_xyzi.vox"] = vox([size_chunk(2, 2, 2), rgba_chunk(PALETTE)])
    f["size_257.vox"] = vox([size_chunk(2, 257, 2)] + base[1:])
    f["size_0.vox"] = vox([size_chunk(2, 0, 2)] + base[1:])
    f["count_536870912.vox"] = vox([size_chunk(2, 2, 2), count_only_xyzi(536870912)])
    # More voxels than the largest chunk holds.
    f["count_4294967280.vox"] = vox([size_chunk(2, 2, 2), header(b"XYZI", 0xFFFFFFFF, 0) + struct.pack("<I", 0xFFFFFFF0)])
    f["count_536870911.vox"] = vox([size_chunk(2, 2, 2), count_only_xyzi(536870911)])
    f["count_16777217.vox"] = vox([size_chunk(2, 2, 2), count_only_xyzi(16777217)])
    f["count_16777216.vox"] = vox([size_chunk(2, 2, 2), count_only_xyzi(16777216)])
    # The count fits the data but not the chunk's own size.
    f["xyzi_too_small.vox"] = vox([
        size_chunk(2, 2, 2),
        header(b"XYZI", 4, 0) + struct.pack("<I2I", 2, 0x01000000, 0x01010101),
        rgba_chunk(PALETTE),
    ])
    # Sizes that wrap in 32 bits (to a step back of 2 bytes) and one past the end.
    f["chunk_wraps.vox"] = vox(base[:2] + [header(b"nTRN", 0xFFFFFFFF, 0xFFFFFFFF), rgba_chunk(PALETTE)])
    f["chunk_past_end.vox"] = vox(base[:2] + [header(b"nTRN", 100, 0), b"\x00" * 10])
    f["palette_cut.vox"] = vox(base[:2] + [rgba_chunk(PALETTE)[:500]])
    return f


def main():
    os.makedirs(DATA, exist_ok=True)
    os.makedirs(CORPUS, exist_ok=True)
    for name, data in sorted(fixtures().items()):
        path = os.path.join(DATA, name)
        with open(path, "wb") as out:
            out.write(data)
        shutil.copyfile(path, os.path.join(CORPUS, name))


if __name__ == "__main__":
    main()
