#!/usr/bin/env python3
"""Writes the installer's welcome and finish page picture (164x314, 16 colours): a Sudoku board
with a few givens on navy, the name under it. Usage: make-wizard-bitmap.py out.bmp"""
import struct
import sys

# the standard 16-colour palette (B, G, R), as the programs' icons use it
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
    (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0),
    (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
NAVY, SILVER, GREY, BLUE, WHITE = 4, 7, 8, 12, 15
W, H = 164, 314

# 5x7 glyphs, one string of five characters a row
GLYPHS = {
    '1': ['..#..', '.##..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    '2': ['.###.', '#...#', '....#', '...#.', '..#..', '.#...', '#####'],
    '3': ['#####', '...#.', '..#..', '...#.', '....#', '#...#', '.###.'],
    '4': ['...#.', '..##.', '.#.#.', '#..#.', '#####', '...#.', '...#.'],
    '5': ['#####', '#....', '####.', '....#', '....#', '#...#', '.###.'],
    '6': ['..##.', '.#...', '#....', '####.', '#...#', '#...#', '.###.'],
    '7': ['#####', '....#', '...#.', '..#..', '.#...', '.#...', '.#...'],
    '8': ['.###.', '#...#', '#...#', '.###.', '#...#', '#...#', '.###.'],
    '9': ['.###.', '#...#', '#...#', '.####', '....#', '...#.', '.##..'],
    'Z': ['#####', '....#', '...#.', '..#..', '.#...', '#....', '#####'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'I': ['.###.', '..#..', '..#..', '..#..', '..#..', '..#..', '.###.'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
}


def glyph(px, ch, x, y, colour, scale=1):
    for gy, row in enumerate(GLYPHS[ch]):
        for gx, bit in enumerate(row):
            if bit == '#':
                for dy in range(scale):
                    for dx in range(scale):
                        px[y + gy * scale + dy][x + gx * scale + dx] = colour


def picture():
    """Rows top to bottom of palette indices."""
    px = [[NAVY] * W for _ in range(H)]
    cell, box, thin = 13, 2, 1
    size = 9 * cell + 4 * box + 6 * thin
    x0, y0 = (W - size) // 2, 48
    # a white plate a little larger than the board
    for y in range(y0 - 4, y0 + size + 4):
        for x in range(x0 - 4, x0 + size + 4):
            px[y][x] = WHITE
    starts, pos = [], 0
    for i in range(10):
        width = box if i % 3 == 0 else thin
        for t in range(pos, pos + width):
            for k in range(size):
                colour = NAVY if width == box else SILVER
                if colour == NAVY or px[y0 + t][x0 + k] != NAVY:
                    px[y0 + t][x0 + k] = colour
                if colour == NAVY or px[y0 + k][x0 + t] != NAVY:
                    px[y0 + k][x0 + t] = colour
        pos += width
        if i < 9:
            starts.append(pos)
            pos += cell
    # givens of a solved grid, in a pattern symmetric about the centre
    shown = ['1...5...9', '..6.8.2..', '.8..3..4.', '6.......3', '..2.7.5..', '9.......6', '.3..1..9.',
             '..1.6.7..', '7...4...2']
    solution = [[(r * 3 + r // 3 + c) % 9 + 1 for c in range(9)] for r in range(9)]
    for r in range(9):
        for c in range(9):
            if shown[r][c] != '.':
                glyph(px, str(solution[r][c]), x0 + starts[c] + 4, y0 + starts[r] + 3, NAVY)
    # the name under the board
    name = 'ZENTILE'
    scale = 3
    width = len(name) * 5 * scale + (len(name) - 1) * scale
    x = (W - width) // 2
    for ch in name:
        glyph(px, ch, x, y0 + size + 28, WHITE, scale)
        x += 6 * scale
    return px


def bmp(px):
    row_bytes = (W // 2 + 3) & ~3
    body = b''
    for y in reversed(range(H)):
        row = px[y]
        line = bytes((row[x] << 4) | row[x + 1] for x in range(0, W, 2))
        body += line + b'\x00' * (row_bytes - len(line))
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (b, g, r) in PALETTE)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 4, 0, len(body), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(pal)
    return struct.pack('<2sIHHI', b'BM', offset + len(body), 0, 0, offset) + info + pal + body


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as f:
        f.write(bmp(picture()))
