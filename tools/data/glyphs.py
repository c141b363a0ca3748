"""Tessaro: a stroke font of our own, turned into a distance-field atlas.

Glyphs are polylines on a grid of units (u): the baseline at y = 0, the
x-height at 4, capitals and digits 6 high, ascenders 6.5, descenders down to
-2.  Strokes are 0.9 u wide with round ends.  The atlas stores, per texel,
0.5 plus half the signed distance to the stroke edge over SPREAD units
(inside above 0.5), so a shader finds the edge at 0.5 at any size."""
import math

RADIUS = 0.45      # half the stroke width, in u
SPREAD = 1.2       # distance (u) from the edge to where the field reaches 0 or 1
PIXELS_PER_UNIT = 4
UNIT = 1.0 / 8.0   # font units per u: capitals are 0.75 high
SIDE_BEARING = 0.9  # u added to each side of a glyph's strokes in its advance


def arc(cx, cy, rx, ry, start, end, steps=None):
    """Points from angle start to end (degrees, counter-clockwise when end > start)."""
    if steps is None:
        steps = max(4, int(abs(end - start) / 15))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def ellipse(cx, cy, rx, ry):
    return arc(cx, cy, rx, ry, 0, 360, 28)


def dot(x, y):
    return [(x, y), (x, y + 0.05)]


def L(*points):
    return list(points)


# Each glyph: (width in u, [polylines]).
GLYPHS = {
    " ": (1.6, []),
    "-": (2.4, [L((0, 2.5), (2.4, 2.5))]),
    ".": (0, [dot(0, 0.1)]),
    ",": (0.4, [L((0.4, 0.3), (0, -1.0))]),
    ":": (0, [dot(0, 0.1), dot(0, 3.4)]),
    "!": (0, [L((0, 6), (0, 1.8)), dot(0, 0.1)]),
    "?": (3.6, [arc(1.8, 4.5, 1.8, 1.5, 160, -60) + [(1.8, 2.9), (1.8, 1.8)], dot(1.8, 0.1)]),
    "'": (0, [L((0, 6), (0, 4.6))]),
    "/": (3, [L((0, -0.5), (3, 6.5))]),
    "(": (1.6, [arc(2.6, 3, 2.6, 4, 130, 230)]),
    ")": (1.6, [arc(-1.0, 3, 2.6, 4, 50, -50)]),
    "0": (4, [ellipse(2, 3, 2, 3), L((1.2, 2.1), (2.8, 3.9))]),
    "1": (3, [L((0.4, 4.6), (1.8, 6), (1.8, 0)), L((0.2, 0), (3, 0))]),
    "2": (4, [arc(2, 4.2, 2, 1.8, 160, -30) + [(0, 0), (4, 0)]]),
    "3": (4, [arc(2, 4.5, 1.9, 1.5, 150, -90) + arc(2, 1.5, 2, 1.5, 90, -150)]),
    "4": (4, [L((3, 0), (3, 6), (0, 1.8), (4, 1.8))]),
    "5": (4, [[(3.8, 6), (0.4, 6), (0.2, 3.1)] + arc(2, 1.9, 2, 1.9, 140, -150)]),
    "6": (4, [ellipse(2, 1.9, 2, 1.9), L((0.05, 2.2), (0.7, 4.6), (2, 5.8), (3.4, 6))]),
    "7": (4, [L((0, 6), (4, 6), (1.4, 0))]),
    "8": (4, [ellipse(2, 4.5, 1.7, 1.5), ellipse(2, 1.5, 2, 1.5)]),
    "9": (4, [ellipse(2, 4.1, 2, 1.9), L((3.95, 3.8), (3.3, 1.4), (2, 0.2), (0.6, 0))]),
    "A": (4.4, [L((0, 0), (2.2, 6), (4.4, 0)), L((0.8, 2.2), (3.6, 2.2))]),
    "B": (4, [[(2.4, 3), (0, 3), (0, 6), (2.4, 6)] + arc(2.4, 4.5, 1.4, 1.5, 90, -90),
              [(2.5, 3)] + arc(2.5, 1.5, 1.5, 1.5, 90, -90) + [(0, 0), (0, 3)]]),
    "C": (4.4, [arc(2.6, 3, 2.6, 3, 45, 315)]),
    "D": (4.4, [[(0, 0), (0, 6), (1.6, 6)] + arc(1.6, 3, 2.8, 3, 90, -90) + [(0, 0)]]),
    "E": (3.8, [L((3.8, 6), (0, 6), (0, 0), (3.8, 0)), L((0, 3.1), (3, 3.1))]),
    "F": (3.6, [L((3.6, 6), (0, 6), (0, 0)), L((0, 3.1), (2.9, 3.1))]),
    "G": (4.6, [arc(2.6, 3, 2.6, 3, 45, 360) + [(2.9, 3)]]),
    "H": (4.2, [L((0, 0), (0, 6)), L((4.2, 0), (4.2, 6)), L((0, 3), (4.2, 3))]),
    "I": (1.8, [L((0, 0), (1.8, 0)), L((0.9, 0), (0.9, 6)), L((0, 6), (1.8, 6))]),
    "J": (3, [[(3, 6), (3, 1.5)] + arc(1.5, 1.5, 1.5, 1.5, 0, -180)]),
    "K": (4, [L((0, 0), (0, 6)), L((4, 6), (0, 2)), L((1.3, 3.2), (4, 0))]),
    "L": (3.5, [L((0, 6), (0, 0), (3.5, 0))]),
    "M": (5, [L((0, 0), (0, 6), (2.5, 2), (5, 6), (5, 0))]),
    "N": (4.2, [L((0, 0), (0, 6), (4.2, 0), (4.2, 6))]),
    "O": (5, [ellipse(2.5, 3, 2.5, 3)]),
    "P": (4, [[(0, 0), (0, 6), (2.4, 6)] + arc(2.4, 4.4, 1.6, 1.6, 90, -90) + [(0, 2.8)]]),
    "Q": (5, [ellipse(2.5, 3, 2.5, 3), L((3.1, 1.2), (5, -0.6))]),
    "R": (4, [[(0, 0), (0, 6), (2.4, 6)] + arc(2.4, 4.4, 1.6, 1.6, 90, -90) + [(0, 2.8)],
              L((2.2, 2.8), (4, 0))]),
    "S": (4, [arc(2, 4.5, 2, 1.5, 25, 270) + arc(2, 1.5, 2, 1.5, 90, -155)]),
    "T": (4.4, [L((0, 6), (4.4, 6)), L((2.2, 6), (2.2, 0))]),
    "U": (4.2, [[(0, 6), (0, 2.1)] + arc(2.1, 2.1, 2.1, 2.1, 180, 360) + [(4.2, 6)]]),
    "V": (4.4, [L((0, 6), (2.2, 0), (4.4, 6))]),
    "W": (5.6, [L((0, 6), (1.3, 0), (2.8, 4.2), (4.3, 0), (5.6, 6))]),
    "X": (4.2, [L((0, 0), (4.2, 6)), L((0, 6), (4.2, 0))]),
    "Y": (4.4, [L((0, 6), (2.2, 3), (4.4, 6)), L((2.2, 3), (2.2, 0))]),
    "Z": (4, [L((0, 6), (4, 6), (0, 0), (4, 0))]),
    "a": (3.6, [ellipse(1.8, 2, 1.8, 2), L((3.6, 4), (3.6, 0))]),
    "b": (3.6, [L((0, 6.5), (0, 0)), ellipse(1.8, 2, 1.8, 2)]),
    "c": (3.6, [arc(2, 2, 2, 2, 45, 315)]),
    "d": (3.6, [ellipse(1.8, 2, 1.8, 2), L((3.6, 6.5), (3.6, 0))]),
    "e": (4, [[(0.1, 2), (4, 2)] + arc(2, 2, 2, 2, 0, 315)]),
    "f": (2.6, [[(1, 0), (1, 5.1)] + arc(2.2, 5.1, 1.2, 1.4, 180, 30), L((0, 4), (2.4, 4))]),
    "g": (3.6, [ellipse(1.8, 2, 1.8, 2), [(3.6, 4), (3.6, -0.4)] + arc(1.8, -0.4, 1.8, 1.6, 0, -165)]),
    "h": (3.6, [L((0, 6.5), (0, 0)), [(0, 2.2)] + arc(1.8, 2.2, 1.8, 1.8, 180, 0) + [(3.6, 0)]]),
    "i": (0, [L((0, 0), (0, 4)), dot(0, 5.4)]),
    "j": (1.8, [[(1.8, 4), (1.8, -0.9)] + arc(0.6, -0.9, 1.2, 1.1, 0, -150), dot(1.8, 5.4)]),
    "k": (3.2, [L((0, 6.5), (0, 0)), L((3, 4), (0, 1.5)), L((1.1, 2.3), (3.2, 0))]),
    "l": (1.0, [[(0, 6.5), (0, 0.8)] + arc(0.9, 0.8, 0.9, 0.8, 180, 300)]),
    "m": (5, [L((0, 0), (0, 4)), [(0, 2.5)] + arc(1.25, 2.5, 1.25, 1.5, 180, 0) + [(2.5, 0)],
              [(2.5, 2.5)] + arc(3.75, 2.5, 1.25, 1.5, 180, 0) + [(5, 0)]]),
    "n": (3.6, [L((0, 0), (0, 4)), [(0, 2.2)] + arc(1.8, 2.2, 1.8, 1.8, 180, 0) + [(3.6, 0)]]),
    "o": (4, [ellipse(2, 2, 2, 2)]),
    "p": (3.6, [L((0, 4), (0, -2)), ellipse(1.8, 2, 1.8, 2)]),
    "q": (3.6, [ellipse(1.8, 2, 1.8, 2), L((3.6, 4), (3.6, -2))]),
    "r": (2.8, [L((0, 0), (0, 4)), [(0, 2.2)] + arc(1.8, 2.2, 1.8, 1.8, 180, 60)]),
    "s": (3.2, [arc(1.6, 3, 1.6, 1, 30, 270) + arc(1.6, 1, 1.6, 1, 90, -150)]),
    "t": (2.6, [[(1, 6), (1, 0.8)] + arc(1.8, 0.8, 0.8, 0.8, 180, 300), L((0, 4), (2.4, 4))]),
    "u": (3.6, [[(0, 4)] + arc(1.8, 1.8, 1.8, 1.8, 180, 360) + [(3.6, 4)], L((3.6, 1.8), (3.6, 0))]),
    "v": (3.6, [L((0, 4), (1.8, 0), (3.6, 4))]),
    "w": (4.8, [L((0, 4), (1.1, 0), (2.4, 3.2), (3.7, 0), (4.8, 4))]),
    "x": (3.4, [L((0, 0), (3.4, 4)), L((0, 4), (3.4, 0))]),
    "y": (3.6, [L((0, 4), (1.8, 0)), L((3.6, 4), (1.1, -2))]),
    "z": (3.4, [L((0, 4), (3.4, 4), (0, 0), (3.4, 0))]),
}

# Extra advance (u) between pairs that sit awkwardly with plain spacing.
KERNING = {
    ("A", "V"): -0.9, ("V", "A"): -0.9, ("A", "T"): -0.7, ("T", "A"): -0.7,
    ("T", "a"): -0.8, ("T", "e"): -0.8, ("T", "o"): -0.8, ("T", "i"): -0.3,
    ("P", "r"): -0.3, ("P", "."): -1.0, ("W", "a"): -0.6, ("W", "e"): -0.6,
    ("r", "."): -0.7, ("r", ","): -0.7, ("y", "."): -0.6, ("v", "e"): -0.2,
    ("f", "u"): -0.2, ("f", "o"): -0.3, ("L", "T"): -0.8, ("F", "."): -0.8,
    ("1", "1"): 0.4, ("/", "/"): -0.8, (".", "."): -0.3, ("7", "."): -0.8,
    ("E", "N"): -0.1, ("S", "C"): -0.1,
}


def _segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    ex, ey = ax + t * dx - px, ay + t * dy - py
    return math.sqrt(ex * ex + ey * ey)


def _segments(strokes):
    segs = []
    for line in strokes:
        for a, b in zip(line, line[1:]):
            segs.append((a[0], a[1], b[0], b[1]))
    return segs


def _bounds(strokes):
    xs = [p[0] for line in strokes for p in line]
    ys = [p[1] for line in strokes for p in line]
    return min(xs), min(ys), max(xs), max(ys)


def render_glyph(strokes):
    """The glyph's field as rows of bytes (bottom row first) with its box in u."""
    x0, y0, x1, y1 = _bounds(strokes)
    margin = RADIUS + SPREAD
    x0, y0, x1, y1 = x0 - margin, y0 - margin, x1 + margin, y1 + margin
    width = int(math.ceil((x1 - x0) * PIXELS_PER_UNIT))
    height = int(math.ceil((y1 - y0) * PIXELS_PER_UNIT))
    segs = _segments(strokes)
    rows = []
    for j in range(height):
        py = y0 + (j + 0.5) / PIXELS_PER_UNIT
        row = bytearray(width)
        for i in range(width):
            px = x0 + (i + 0.5) / PIXELS_PER_UNIT
            d = min(_segment_distance(px, py, *s) for s in segs) - RADIUS
            v = 0.5 - 0.5 * d / SPREAD
            row[i] = max(0, min(255, int(round(v * 255))))
        rows.append(bytes(row))
    return rows, (x0, y0, width / PIXELS_PER_UNIT, height / PIXELS_PER_UNIT)


def build_atlas(chars, atlas_width=512):
    """Packs the glyph fields on shelves; returns (width, height, bottom-up rows, glyph records).

    A record holds the code, its texture box (x1, y1, x2, y2), quad size and
    offset and its advance, all lengths in font units."""
    fields = {}
    for ch in chars:
        width, strokes = GLYPHS[ch]
        if strokes:
            fields[ch] = render_glyph(strokes)
    # Tallest first, then by code, so the packing is fixed.
    order = sorted(fields, key=lambda c: (-len(fields[c][0]), ord(c)))
    placements = {}
    x = y = shelf = 0
    for ch in order:
        rows = fields[ch][0]
        w, h = len(rows[0]), len(rows)
        if x + w + 1 > atlas_width:
            x, y, shelf = 0, y + shelf + 1, 0
        placements[ch] = (x, y)
        x += w + 1
        shelf = max(shelf, h)
    atlas_height = 16
    while atlas_height < y + shelf:
        atlas_height *= 2
    image = [bytearray(atlas_width) for _ in range(atlas_height)]
    records = []
    for ch in sorted(chars, key=ord):
        width, strokes = GLYPHS[ch]
        advance = (width + 2 * SIDE_BEARING) * UNIT
        if ch not in fields:
            records.append((ord(ch), (0.0, 0.0, 0.0, 0.0), (0.0, 0.0), (0.0, 0.0), advance))
            continue
        rows, (bx, by, bw, bh) = fields[ch]
        px, py = placements[ch]
        for j, row in enumerate(rows):
            image[py + j][px:px + len(row)] = row
        tex = (px / atlas_width, py / atlas_height,
               (px + len(rows[0])) / atlas_width, (py + len(rows)) / atlas_height)
        records.append((ord(ch), tex, (bw * UNIT, bh * UNIT),
                        ((bx + SIDE_BEARING) * UNIT, by * UNIT), advance))
    return atlas_width, atlas_height, [bytes(r) for r in image], records
