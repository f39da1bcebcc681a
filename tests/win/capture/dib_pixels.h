// Reading a packed DIB back: the colour of one pixel, whatever its depth.
#pragma once
#include "DibCapture.h"

// The colour of pixel (x, y), counted from the top, of a bottom-up packed DIB, as 0x00RRGGBB.
inline unsigned PixelOf(const BITMAPINFOHEADER* bi, int x, int y)
{
    const int n = PackedDIBColorCount(bi->biBitCount);
    const RGBQUAD* table = (const RGBQUAD*)((const BYTE*)bi + bi->biSize);
    const BYTE* rows = (const BYTE*)bi + bi->biSize + 4 * n;
    const int stride = ((bi->biWidth * bi->biBitCount + 31) & ~31) / 8;
    const BYTE* row = rows + (size_t)(bi->biHeight - 1 - y) * stride;
    auto fromTable = [&](unsigned i) {
        return ((unsigned)table[i].rgbRed << 16) | ((unsigned)table[i].rgbGreen << 8) | table[i].rgbBlue;
    };
    switch (bi->biBitCount)
    {
    case 1:
        return fromTable((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        return fromTable((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8:
        return fromTable(row[x]);
    case 16:
    {
        unsigned v = row[2 * x] | (row[2 * x + 1] << 8); // 5-5-5
        unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        return ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
    }
    case 24:
        return ((unsigned)row[3 * x + 2] << 16) | ((unsigned)row[3 * x + 1] << 8) | row[3 * x];
    case 32:
        return ((unsigned)row[4 * x + 2] << 16) | ((unsigned)row[4 * x + 1] << 8) | row[4 * x];
    }
    return 0xFFFFFFFF;
}

