"""PNG files from rows of bytes, with zlib and struct only."""
import struct
import zlib

GREY = 0
RGB = 2
RGBA = 6
CHANNELS = {GREY: 1, RGB: 3, RGBA: 4}


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(width, height, color_type, pixels, srgb_chunk=False):
    """pixels: bytes of height rows, top row first, width * channels bytes each."""
    stride = width * CHANNELS[color_type]
    if len(pixels) != stride * height:
        raise ValueError("expected %d bytes, got %d" % (stride * height, len(pixels)))
    raw = b"".join(b"\x00" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))
    out = [b"\x89PNG\r\n\x1a\n",
           _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))]
    if srgb_chunk:
        out.append(_chunk(b"sRGB", b"\x00"))
    out.append(_chunk(b"IDAT", zlib.compress(raw, 9)))
    out.append(_chunk(b"IEND", b""))
    return b"".join(out)
