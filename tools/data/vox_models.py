"""The production's voxel models, built from seeded shapes and written with
the fixture writer of tools/make_vox_fixtures.py.  Models stand y-up: x and z
are the ground plane, y the height (the reader takes positions as stored)."""
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import make_vox_fixtures as vox_writer  # noqa: E402


class Model:
    def __init__(self, size, seed):
        self.size = size
        self.cells = {}
        self.rng = random.Random(seed)
        self.palette = []  # entries (r, g, b, a); colour index i + 1 takes entry i

    def color(self, rgb):
        """The colour index of an sRGB colour, added to the palette on first use."""
        entry = tuple(rgb) + (255,)
        if entry not in self.palette:
            if len(self.palette) == 255:
                raise ValueError("palette full")
            self.palette.append(entry)
        return self.palette.index(entry) + 1

    def shade(self, base, spread):
        """base with a seeded variation of at most spread per channel, in steps of 8."""
        step = self.rng.randint(-spread, spread) // 8 * 8
        return tuple(max(0, min(255, c + step)) for c in base)

    def set(self, x, y, z, index):
        if 0 <= x < self.size[0] and 0 <= y < self.size[1] and 0 <= z < self.size[2]:
            self.cells[(x, y, z)] = index

    def clear(self, x, y, z):
        self.cells.pop((x, y, z), None)

    def box(self, x0, y0, z0, x1, y1, z1, paint):
        for x in range(x0, x1):
            for y in range(y0, y1):
                for z in range(z0, z1):
                    self.set(x, y, z, paint())

    def ellipsoid(self, cx, cy, cz, rx, ry, rz, paint):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
                for z in range(int(cz - rz) - 1, int(cz + rz) + 2):
                    if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 + ((z + 0.5 - cz) / rz) ** 2 <= 1:
                        self.set(x, y, z, paint())

    def hollow(self):
        """Drops voxels that no face of the model can show."""
        inner = [p for p in self.cells
                 if all((p[0] + dx, p[1] + dy, p[2] + dz) in self.cells
                        for dx, dy, dz in ((1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)))]
        for p in inner:
            del self.cells[p]

    def encode(self):
        voxels = [(x, y, z, c) for (x, y, z), c in sorted(self.cells.items(), key=lambda item: (item[0][1], item[0][2], item[0][0]))]
        palette = self.palette + [(0, 0, 0, 255)] * (256 - len(self.palette))
        return vox_writer.vox([
            vox_writer.size_chunk(*self.size),
            vox_writer.xyzi_chunk(voxels),
            vox_writer.rgba_chunk(palette),
        ])

    def extent(self):
        """Largest distance of a voxel corner from the model's centre, in voxels."""
        half = [s / 2.0 for s in self.size]
        best = 0.0
        for (x, y, z) in self.cells:
            for dx in (0, 1):
                for dy in (0, 1):
                    for dz in (0, 1):
                        d = ((x + dx - half[0]) ** 2 + (y + dy - half[1]) ** 2 + (z + dz - half[2]) ** 2) ** 0.5
                        best = max(best, d)
        return best


def sheep(seed=11):
    """Quilby: a cream-woolled sheep with a dark face and legs, facing +x."""
    m = Model((14, 12, 9), seed)
    wool = lambda: m.color(m.shade((236, 228, 206), 24))
    dark = lambda: m.color(m.shade((48, 40, 38), 16))
    for x, z in ((3, 2), (3, 6), (8, 2), (8, 6)):
        m.box(x, 0, z, x + 1, 4, z + 1, dark)
    m.ellipsoid(6.0, 6.5, 4.5, 5.0, 3.2, 3.6, wool)
    m.ellipsoid(11.5, 7.5, 4.5, 1.8, 2.2, 1.6, dark)          # head
    m.box(10, 9, 2, 12, 10, 3, dark)                            # ears
    m.box(10, 9, 6, 12, 10, 7, dark)
    m.ellipsoid(10.2, 9.0, 4.5, 1.6, 1.4, 1.8, wool)           # topknot
    eye = m.color((250, 240, 120))
    m.set(13, 8, 3, eye)
    m.set(13, 8, 5, eye)
    m.hollow()
    return m


def cottage(seed=23):
    """A stone cottage with a thatched roof, a lit window and a chimney."""
    m = Model((24, 22, 18), seed)
    stone = lambda: m.color(m.shade((150, 146, 136), 32))
    thatch = lambda: m.color(m.shade((170, 128, 64), 24))
    m.box(1, 0, 2, 23, 10, 16, stone)
    m.box(2, 1, 3, 22, 10, 15, lambda: None)
    for p in [p for p, c in m.cells.items() if c is None]:
        del m.cells[p]
    door = m.color((92, 56, 32))
    m.box(10, 0, 1, 14, 6, 3, lambda: door)
    glow = m.color((255, 214, 110))
    for x0 in (4, 17):
        m.box(x0, 4, 1, x0 + 3, 7, 3, lambda: glow)
        m.box(x0, 4, 15, x0 + 3, 7, 17, lambda: glow)
    for level in range(9):
        y = 10 + level
        m.box(0, y, 1 + level, 24, y + 1, 17 - level, thatch)
        m.box(1, y, 2 + level, 23, y + 1, 16 - level, lambda: None)
        for p in [p for p, c in m.cells.items() if c is None]:
            del m.cells[p]
    m.box(0, 10, 1, 1, 19, 17, stone)
    m.box(23, 10, 1, 24, 19, 17, stone)
    m.box(18, 14, 7, 21, 22, 10, stone)
    return m


def tree(seed=37):
    """A wind-bent rowan: a trunk, a few branches and clumps of leaves with berries."""
    m = Model((22, 30, 22), seed)
    bark = lambda: m.color(m.shade((88, 70, 52), 16))
    leaf = lambda: m.color(m.shade((74, 120, 52), 32))
    berry = m.color((200, 40, 32))
    x, z = 11.0, 11.0
    for y in range(0, 18):
        m.box(int(x), y, int(z), int(x) + 2, y + 1, int(z) + 2, bark)
        x += 0.12
        z -= 0.05
    clumps = [(11, 22, 11, 6, 4, 6), (6, 19, 9, 4, 3, 4), (16, 20, 13, 4, 3, 4), (12, 26, 12, 4, 3, 4)]
    for cx, cy, cz, rx, ry, rz in clumps:
        m.ellipsoid(cx, cy, cz, rx, ry, rz, leaf)
    for _ in range(40):
        p = m.rng.choice(sorted(m.cells))
        if p[1] > 16:
            m.cells[p] = berry
    m.hollow()
    return m


def standing_stone(seed=41):
    """A tall granite standing stone with lichen near the ground."""
    m = Model((7, 20, 5), seed)
    granite = lambda: m.color(m.shade((128, 124, 120), 24))
    lichen = lambda: m.color(m.shade((150, 160, 80), 24))
    for y in range(20):
        taper = 1 if y > 14 else 0
        m.box(taper, y, 0, 7 - taper - (1 if y > 17 else 0), y + 1, 5 - (1 if y > 16 else 0),
              lichen if y < 3 and m.rng.random() < 0.5 else granite)
    m.hollow()
    return m


def small_cairn(seed=5):
    """A little heap of stones: the test data set's voxel model."""
    m = Model((16, 9, 16), seed)
    rock = lambda: m.color(m.shade((140, 136, 130), 24))
    m.ellipsoid(8.0, 0.0, 8.0, 8.0, 9.0, 8.0, rock)
    m.hollow()
    return m


MODELS = {
    "quilby.vox": sheep,
    "cottage.vox": cottage,
    "rowan.vox": tree,
    "stone.vox": standing_stone,
}
