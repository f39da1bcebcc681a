#!/usr/bin/env python3
"""Writes ZentileSDI's toolbar bitmap: 64 x 15 pixels, 16 colours, four 16 x 15 buttons on
light grey: Import (an opening folder with an arrow), Copy (two overlapping pages), Print (a
printer) and About (a yellow question mark)."""
import struct
import sys

# the standard 16-colour palette, as (R, G, B)
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# one character per pixel
KEY = {'.': 7, 'k': 0, 'g': 8, 'w': 15, 'y': 11, 'o': 3, 'b': 12, 'n': 4, 'G': 2}

IMPORT = [
    "................",
    ".........bbb....",
    "........b...b.b.",
    ".............bb.",
    ".kkk........bbb.",
    "kyoyk.......... ",
    "kyyyykkkkkkk....",
    "kyoyoyoyoyok....",
    "kyyokkkkkkkkk...",
    "kyokoyoyoyoyok..",
    "kykoyoyoyoyok...",
    "kkoyoyoyoyok....",
    "kkkkkkkkkkk.....",
    "................",
    "................",
]

COPY = [
    "................",
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwkkwkwk........",
    "kwwwwkkkkkk.....",
    "kwkkkkwwwwkk....",
    "kwwwwkwkkwkwk...",
    "kwkkkkwwwwkkkk..",
    "kwwwwkwkkkkwwk..",
    "kkkkkkwwwwwwwk..",
    "......wkkkkkwk..",
    "......kwwwwwwk..",
    "......kkkkkkkk..",
    "................",
    "................",
]

PRINT = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwkkkkwk....",
    "....kwwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kwwwwwwwwwwwwk.",
    ".kw.........Gwk.",
    ".kw..........wk.",
    ".kgggggggggggwk.",
    ".kkkkkkkkkkkkkk.",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
]

ABOUT = [
    "................",
    ".....kkkkkk.....",
    "....kyyyyyyk....",
    "...kyykkkkyyk...",
    "...kyyk..kyyk...",
    "....kk..kyyk....",
    ".......kyyk.....",
    "......kyyk......",
    "......kyyk......",
    ".......kk.......",
    "......kyyk......",
    "......kyyk......",
    ".......kk.......",
    "................",
    "................",
]


def pixels():
    images = [IMPORT, COPY, PRINT, ABOUT]
    rows = []
    for y in range(15):
        row = []
        for img in images:
            line = (img[y] + '.' * 16)[:16].replace(' ', '.')
            row.extend(KEY[c] for c in line)
        rows.append(row)
    return rows


def bmp(rows):
    w, h = 64, 15
    stride = ((w * 4 + 31) // 32) * 4
    data = b''
    for y in reversed(range(h)):
        line = bytes((rows[y][x] << 4) | rows[y][x + 1] for x in range(0, w, 2))
        data += line + b'\x00' * (stride - len(line))
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 4, 0, len(data), 0, 0, 16, 0)
    offset = 14 + len(info) + len(pal)
    head = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    return head + info + pal + data


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as f:
        f.write(bmp(pixels()))
