#!/usr/bin/env python3
"""Writes the font and image fixtures of tests/gl/data.

font_test.font: glyphs A (white) and B (green) side by side in an inline
4x1 RGBA texture, a texture-less space, and the pair (A, B) kerned by -0.25.
resources_test.png: a 4x2 RGB image whose byte i is i+1, top row first in
the file.  Run it from the repository root and commit what it writes.
"""
import os
import struct
import zlib

DATA = 'tests/gl/data'


def chunk(kind, body):
    crc = zlib.crc32(kind+body) & 0xffffffff
    return struct.pack('>I', len(body))+kind+body+struct.pack('>I', crc)


def png_rgb(width, rows):
    header = struct.pack('>IIBBBBB', width, len(rows), 8, 2, 0, 0, 0)
    image = zlib.compress(b''.join(b'\0'+row for row in rows), 9)
    return b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR', header)+chunk(b'IDAT', image)+chunk(b'IEND', b'')


def escaped(data):
    return ''.join('\\x%02x' % b for b in data)


FONT = '''native_size 8;
ascent 0.75;
descent 0.25;
cap_height 0.75;
x_height 0.5;
texture
{{
	filter NEAREST;
	wrap CLAMP_TO_EDGE;
	storage RGBA 4 1;
	raw_data "{texels}";
}};
glyph 65
{{
	texcoords 0.0 0.0 0.5 1.0;
	size 1.0 1.0;
	offset 0.0 0.0;
	advance 1.25;
}};
glyph 66
{{
	texcoords 0.5 0.0 1.0 1.0;
	size 1.0 1.0;
	offset 0.0 0.0;
	advance 1.25;
}};
glyph 32
{{
	advance 0.5;
}};
kerning 65 66 -0.25;
'''


def main():
    os.makedirs(DATA, exist_ok=True)
    white, green = b'\xff\xff\xff\xff', b'\x00\xff\x00\xff'
    with open(os.path.join(DATA, 'font_test.font'), 'w') as out:
        out.write(FONT.format(texels=escaped(white*2+green*2)))
    rows = [bytes(r*12+i+1 for i in range(12)) for r in range(2)]
    with open(os.path.join(DATA, 'resources_test.png'), 'wb') as out:
        out.write(png_rgb(4, rows))


main()
