"""Pieces shared by the data-set scripts: output, the font, textures, the music."""
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

import glyphs
import png_writer
import synth
from datafile_writer import Stmt, Sym, format_file

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BEATS_PER_MINUTE = 90
SECONDS_PER_BEAT = 0.666666


class Output:
    """Writes files into one directory and remembers their names."""

    def __init__(self, directory):
        self.directory = directory
        self.names = []
        os.makedirs(directory, exist_ok=True)

    def path(self, name):
        return os.path.join(self.directory, name)

    def data(self, name, statements, comment=None):
        self.bytes(name, format_file(statements, comment).encode("utf-8"))

    def text(self, name, text):
        self.bytes(name, text.encode("utf-8"))

    def bytes(self, name, data):
        if name in self.names:
            raise ValueError("%s written twice" % name)
        self.names.append(name)
        with open(self.path(name), "wb") as out:
            out.write(data)


# The characters the countdown screen and the beat counter show.
REQUIRED_CHARACTERS = sorted(set("Going fullscreen in 0123456789..." "Press ENTER now to remain windowed"
                                 "Press ESC at any time to exit" "0123456789 /-"))


def font_files(out, font_name, texture_name, image_name, characters):
    """The distance-field font: its atlas as a grey PNG, a ".tex2d" that stores it
    as linear LUMINANCE (so no sRGB decoding touches the field) and the ".font"."""
    width, height, rows, records = glyphs.build_atlas(characters)
    # rows are bottom-up; a PNG lists the top row first.
    out.bytes(image_name, png_writer.encode(width, height, png_writer.GREY, b"".join(reversed(rows))))
    out.data(texture_name, [
        Stmt("storage", Sym("LUMINANCE"), width, height),
        Stmt("min_filter", Sym("LINEAR_MIPMAP_LINEAR")),
        Stmt("mag_filter", Sym("LINEAR")),
        Stmt("generate_mipmap", True),
        Stmt("wrap", Sym("CLAMP_TO_EDGE")),
        Stmt("external_image", image_name),
    ], "Distance field of the Tessaro glyphs: non-colour data, so the storage is\n"
       "given first as plain LUMINANCE and the image is not taken as sRGB.")
    u = glyphs.UNIT
    statements = [
        Stmt("native_size", 1.0),
        Stmt("ascent", 6.5 * u),
        Stmt("cap_height", 6.0 * u),
        Stmt("descent", 2.0 * u),
        Stmt("x_height", 4.0 * u),
        Stmt("texture", texture_name),
    ]
    for code, tex, size, offset, advance in records:
        statements.append(Stmt("glyph", code, sub=[
            Stmt("texcoords", *tex),
            Stmt("size", *size),
            Stmt("offset", *offset),
            Stmt("advance", advance),
        ]))
    chars = set(characters)
    for (left, right), distance in sorted(glyphs.KERNING.items()):
        if left in chars and right in chars:
            statements.append(Stmt("kerning", ord(left), ord(right), distance * u))
    out.data(font_name, statements, "Tessaro, our own stroke font, as a distance field; lengths in font units.")


def distance_field_technique(out, name, shader):
    out.data(name, [Stmt("pass", "", sub=[
        Stmt("shader", shader),
        Stmt("texunit", 0, "diffuse_map", sub=[]),
        Stmt("uniforms", sub=[
            Stmt("uniform4f", "text_color", 1.0, 0.97, 0.9, 1.0),
            Stmt("uniform1f", "edge_softness", 0.7),
        ]),
    ])], "Text in a distance-field font; the text puts its font's texture on \"diffuse_map\".")


def noise_png(size, seed, base, spread, cells):
    """A tileable value-noise colour texture (sRGB bytes), cells per side."""
    rng = random.Random(seed)
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    detail = [[rng.random() for _ in range(size)] for _ in range(size)]

    def smooth(t):
        return t * t * (3 - 2 * t)

    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            fx, fy = x * cells / size, y * cells / size
            ix, iy = int(fx), int(fy)
            tx, ty = smooth(fx - ix), smooth(fy - iy)
            a, b = lattice[iy % cells][ix % cells], lattice[iy % cells][(ix + 1) % cells]
            c, d = lattice[(iy + 1) % cells][ix % cells], lattice[(iy + 1) % cells][(ix + 1) % cells]
            v = (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty
            v = 0.75 * v + 0.25 * detail[y][x]
            for channel, base_value in enumerate(base):
                row.append(max(0, min(255, int(base_value + (v - 0.5) * 2 * spread[channel]))))
        rows.append(bytes(row))
    return png_writer.encode(size, size, png_writer.RGB, b"".join(rows))


def grey_noise(size, seed):
    """Tileable grey noise bytes, bottom row first (for raw texture data)."""
    rng = random.Random(seed)
    cells = 8
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    data = bytearray()
    for y in range(size):
        for x in range(size):
            fx, fy = x * cells / size, y * cells / size
            ix, iy = int(fx), int(fy)
            tx, ty = fx - ix, fy - iy
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a, b = lattice[iy % cells][ix % cells], lattice[iy % cells][(ix + 1) % cells]
            c, d = lattice[(iy + 1) % cells][ix % cells], lattice[(iy + 1) % cells][(ix + 1) % cells]
            v = (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty
            data.append(int(v * 255))
    return bytes(data)


def music(path, beats, sections, bitrate):
    """Synthesises the tune and encodes it as MP3 with ffmpeg's libmp3lame."""
    ffmpeg = shutil.which("ffmpeg")
    if ffmpeg is None:
        sys.exit("ffmpeg is needed to author the music (apt-get install ffmpeg)")
    samples = synth.render(beats, sections)
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "quilby.wav")
        synth.write_wav(wav, samples)
        subprocess.run([ffmpeg, "-v", "error", "-y", "-i", wav, "-c:a", "libmp3lame", "-b:a", bitrate,
                        "-map_metadata", "-1", "-fflags", "+bitexact", "-flags:a", "+bitexact", path],
                       check=True, stdin=subprocess.DEVNULL)


def mesh_statements(fmt, vertices, batches, winding=None):
    """vertices: lists of statements per vertex; batches: (primitive name, indices)."""
    body = []
    for vertex in vertices:
        body.extend(vertex)
    statements = [Stmt("vertices", *[Sym(c) for c in fmt], sub=body)]
    for primitive, indices in batches:
        statements.append(Stmt("batch", Sym(primitive), sub=[Stmt("indices", *indices)]))
    if winding:
        statements.append(Stmt("winding", Sym(winding)))
    return statements


def fullscreen_quad():
    return mesh_statements(["VERTEX2"], [[Stmt("vertex", x, y)] for x, y in
                                         ((-1.0, -1.0), (1.0, -1.0), (-1.0, 1.0), (1.0, 1.0))],
                           [("TRIANGLE_STRIP", [0, 1, 2, 3])])


def box_mesh(half):
    """A box of half-edge `half` with face normals and texture coordinates, wound counter-clockwise."""
    faces = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (0, 0, 1), (1, 0, 0)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]
    vertices, indices = [], []
    for n, u, v in faces:
        base = len(vertices)
        for a, b in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            p = [half * (n[i] + u[i] * a + v[i] * b) for i in range(3)]
            vertices.append([Stmt("normal", *[float(c) for c in n]),
                             Stmt("texcoord", (a + 1) * 0.5, (b + 1) * 0.5),
                             Stmt("vertex", *[float(c) for c in p])])
        indices += [base, base + 1, base + 2, base + 2, base + 1, base + 3]
    return mesh_statements(["NORMAL3", "TEXCOORD2", "VERTEX3"], vertices, [("TRIANGLES", indices)],
                           "COUNTERCLOCKWISE")


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def dist(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))
