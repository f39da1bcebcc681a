#!/usr/bin/env python3
"""Writes the programs' icons: one 32x32 image, 16 colours, a small Sudoku board."""
import struct
import sys

# the standard 16-colour palette (B, G, R, 0)
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
    (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0),
    (255, 0, 255), (255, 255, 0), (255, 255, 255),
]
BLACK, NAVY, GREY, BLUE, WHITE, SILVER = 0, 4, 8, 12, 15, 7


def board(accent):
    """Rows top to bottom of palette indices: 2-pixel cells, thick box lines, thin cell lines."""
    px = [[WHITE] * 32 for _ in range(32)]
    lines, cells, pos = [], [], 0
    for i in range(10):
        width = 2 if i % 3 == 0 else 1
        lines.append((pos, width, NAVY if width == 2 else SILVER))
        pos += width
        if i < 9:
            cells.append(pos)
            pos += 2
    for start, width, colour in lines:
        for t in range(start, start + width):
            for k in range(32):
                if colour == NAVY or px[t][k] != NAVY:
                    px[t][k] = colour
                if colour == NAVY or px[k][t] != NAVY:
                    px[k][t] = colour
    givens = [(0, 0), (1, 4), (2, 7), (3, 2), (4, 4), (5, 6), (6, 1), (7, 5), (8, 8), (4, 0), (0, 8), (8, 3)]
    for r, c in givens:
        for dy in range(2):
            for dx in range(2):
                px[cells[r] + dy][cells[c] + dx] = accent
    return px


def ico(px):
    w = h = 32
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    pal = b''.join(struct.pack('<BBBB', b, g, r, 0) for (b, g, r) in PALETTE)
    xor = b''
    for y in reversed(range(h)):
        row = px[y]
        xor += bytes((row[x] << 4) | row[x + 1] for x in range(0, w, 2))
    mask = b'\x00' * (4 * h)
    image = header + pal + xor + mask
    entry = struct.pack('<BBBBHHII', w, h, 16, 0, 1, 4, len(image), 6 + 16)
    return struct.pack('<HHH', 0, 1, 1) + entry + image


if __name__ == '__main__':
    for path, accent in zip(sys.argv[1::2], sys.argv[2::2]):
        with open(path, 'wb') as f:
            f.write(ico(board(int(accent))))
