#!/usr/bin/env python3
"""Writes the image fixtures of tests/graphics/data and the image fuzz seeds.

PNG and BMP files are written byte by byte with struct and zlib; JPEG files
need ImageMagick's convert, which only this script uses.  Run it from the
repository root and commit what it writes.
"""
import os
import shutil
import struct
import subprocess
import tempfile
import zlib

DATA = 'tests/graphics/data'
CORPUS = 'fuzz/corpus'


def write(name, data):
    with open(os.path.join(DATA, name), 'wb') as out:
        out.write(data)


# --- PNG ---------------------------------------------------------------------

def chunk(kind, body):
    crc = zlib.crc32(kind+body) & 0xffffffff
    return struct.pack('>I', len(body))+kind+body+struct.pack('>I', crc)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def scanlines(rows, pixel_size, interlace):
    """Filter type 0 before every row; Adam7 sub-images when interlaced."""
    if not interlace:
        return b''.join(b'\0'+row for row in rows)
    out = b''
    width = len(rows[0])//pixel_size
    for x0, y0, dx, dy in ADAM7:
        for y in range(y0, len(rows), dy):
            pixels = [rows[y][x*pixel_size:(x+1)*pixel_size] for x in range(x0, width, dx)]
            if pixels:
                out += b'\0'+b''.join(pixels)
    return out


def png(width, rows, color_type, depth=8, channels=1, interlace=0, extra=b''):
    """rows: the file's rows, top first, as packed sample bytes."""
    header = struct.pack('>IIBBBBB', width, len(rows), depth, color_type, 0, 0, interlace)
    pixel_size = max(1, channels*depth//8)
    image = zlib.compress(scanlines(rows, pixel_size, interlace), 9)
    return b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR', header)+extra+chunk(b'IDAT', image)+chunk(b'IEND', b'')


def counting_rows(width, height, channels):
    """Byte i of file row r holds r*stride+i+1, so tests can name every byte."""
    stride = width*channels
    return [bytes(r*stride+i+1 for i in range(stride)) for r in range(height)]


def pattern_rows(width, height, channels):
    return [bytes((x*17+y*29+c*53) & 255 for x in range(width) for c in range(channels))
            for y in range(height)]


def make_pngs():
    write('grey_5x2.png', png(5, counting_rows(5, 2, 1), 0))
    write('grey_alpha_3x2.png', png(3, counting_rows(3, 2, 2), 4, channels=2))
    write('rgb_3x2.png', png(3, counting_rows(3, 2, 3), 2, channels=3))
    write('rgba_3x2.png', png(3, counting_rows(3, 2, 4), 6, channels=4))
    palette = chunk(b'PLTE', bytes(range(3*8)))
    write('palette_3x2.png', png(3, [bytes([0, 1, 2]), bytes([7, 6, 5])], 3, extra=palette))
    write('rgb16_2x2.png', png(2, counting_rows(2, 2, 6), 2, depth=16, channels=3))
    write('grey4_4x2.png', png(4, [b'\x12\x34', b'\x56\x78'], 0, depth=4))
    write('rgba_13x11.png', png(13, pattern_rows(13, 11, 4), 6, channels=4))
    write('rgba_13x11_interlaced.png', png(13, pattern_rows(13, 11, 4), 6, channels=4, interlace=1))
    # Only the header is sound: a million by a million RGBA pixels.
    header = struct.pack('>IIBBBBB', 1000000, 1000000, 8, 6, 0, 0, 0)
    write('huge.png', b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR', header)+chunk(b'IDAT', zlib.compress(b'\0'*64))
          + chunk(b'IEND', b''))


# --- BMP ---------------------------------------------------------------------

def bmp(width, height, bits, rows, header_size=40, palette=b''):
    """rows: the file's rows in file order, unpadded."""
    stride = (width*bits+31)//32*4
    pixels = b''.join(row+b'\0'*(stride-len(row)) for row in rows)
    offset = 14+header_size+len(palette)
    info = struct.pack('<IiiHHIIiiII', header_size, width, height, 1, bits, 0, len(pixels), 2835, 2835, 0, 0)
    info += b'\0'*(header_size-len(info))
    return b'BM'+struct.pack('<IHHI', offset+len(pixels), 0, 0, offset)+info+palette+pixels


def make_bmps():
    rows24 = counting_rows(3, 2, 3)
    write('bgr24_3x2.bmp', bmp(3, 2, 24, rows24))
    write('bgr24_3x2_top_down.bmp', bmp(3, -2, 24, rows24))
    write('bgrx32_3x2.bmp', bmp(3, 2, 32, counting_rows(3, 2, 4)))
    palette = bytes(i//4 if i % 4 != 3 else 0 for i in range(1024))
    write('index8_5x3.bmp', bmp(5, 3, 8, counting_rows(5, 3, 1), palette=palette))
    write('bgr24_v5_header.bmp', bmp(3, 2, 24, rows24, header_size=124))
    write('bgr24_128_header.bmp', bmp(3, 2, 24, rows24, header_size=128))


# --- JPEG --------------------------------------------------------------------

def ppm(width, rows):
    return b'P6 %d %d 255\n' % (width, len(rows))+b''.join(rows)


def convert(scratch, source, name, *options):
    path = os.path.join(scratch, 'source.ppm')
    with open(path, 'wb') as out:
        out.write(source)
    subprocess.run(['convert', path, '-strip', *options, os.path.join(DATA, name)], check=True)


def make_jpegs():
    # Stripes of 8, 8 and 4 rows, each a whole row of 8 x 8 blocks in one colour.
    colours = [(200, 30, 30)]*8+[(30, 200, 30)]*8+[(30, 30, 200)]*4
    stripes = ppm(16, [bytes(c)*16 for c in colours])
    gradient = ppm(100, [b''.join(bytes((x*2, y*5, 128)) for x in range(100)) for y in range(50)])
    exact = ['-quality', '100', '-sampling-factor', '1x1']
    with tempfile.TemporaryDirectory() as scratch:
        convert(scratch, stripes, 'stripes_16x20.jpg', *exact)
        convert(scratch, gradient, 'colour_100x50.jpg', '-quality', '90')
        convert(scratch, stripes, 'grey_16x20.jpg', '-colorspace', 'Gray', '-type', 'Grayscale', *exact)
        convert(scratch, stripes, 'progressive_16x20.jpg', '-interlace', 'JPEG', *exact)
        # convert writes a CMYK image as YCCK (Adobe transform 2).
        convert(scratch, stripes, 'ycck_16x20.jpg', '-colorspace', 'CMYK', *exact)
        # A comment longer than the loader's 4096-byte buffer is skipped by seeking.
        convert(scratch, stripes, 'comment_16x20.jpg', '-set', 'comment', 'c'*10000, *exact)
    write('huge.jpg', with_frame_size(read('stripes_16x20.jpg'), 65500, 65500))
    write('cmyk_16x20.jpg', with_adobe_transform(read('ycck_16x20.jpg'), 0))


def read(name):
    with open(os.path.join(DATA, name), 'rb') as source:
        return source.read()


def with_frame_size(jpeg, width, height):
    """The same file with the size in its baseline frame header replaced."""
    frame = jpeg.index(b'\xff\xc0')
    return jpeg[:frame+5]+struct.pack('>HH', height, width)+jpeg[frame+9:]


def with_adobe_transform(jpeg, transform):
    """The same file with the colour transform of its Adobe marker replaced;
    0 declares YCCK components plain CMYK, a CMYK image of other colours."""
    marker = jpeg.index(b'\xff\xee\x00\x0eAdobe')
    return jpeg[:marker+15]+bytes([transform])+jpeg[marker+16:]


# --- Other data and the fuzz seeds -------------------------------------------

SEEDS = {
    'png': ['grey_5x2.png', 'palette_3x2.png', 'rgba_3x2.png', 'rgba_13x11_interlaced.png', 'grey4_4x2.png'],
    'jpeg': ['stripes_16x20.jpg', 'grey_16x20.jpg', 'progressive_16x20.jpg', 'cmyk_16x20.jpg', 'ycck_16x20.jpg'],
    'bmp': ['bgr24_3x2.bmp', 'bgr24_3x2_top_down.bmp', 'bgrx32_3x2.bmp', 'index8_5x3.bmp', 'bgr24_128_header.bmp'],
}


def make_seeds():
    SEEDS['image'] = [names[0] for names in SEEDS.values()]+['not_image.gif']
    for target, names in SEEDS.items():
        folder = os.path.join(CORPUS, target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name in names:
            shutil.copy(os.path.join(DATA, name), folder)


def main():
    os.makedirs(DATA, exist_ok=True)
    make_pngs()
    make_bmps()
    make_jpegs()
    write('not_image.gif', b'GIF89a\x01\x00\x01\x00\x00\x00\x00;')
    make_seeds()


main()
