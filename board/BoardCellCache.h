// Drawn cells kept between paints. A board shows few distinct cells (a digit in a colour on a
// fill, a set of pencil marks), and under Wine one glyph drawn costs about as much as copying a
// whole cell, so each distinct cell is drawn once per size into a store and copied from there.
// Only raster targets at one unit per pixel use the store: printers and metafiles get the
// glyphs themselves. User-interface thread only.
#pragma once
#include <windows.h>
#include <cstdint>

namespace zentile {

// What one cell shows, drawn in this order: the fill, the small digits, the large digit.
struct CellPicture
{
    bool ownFill = false;     // the cell is filled; else it shows the board's ground, fill
    COLORREF fill = 0;
    std::uint16_t pencil = 0; // bit d-1: digit d in its pencil place
    char corner = 0;          // a small digit in the last pencil place (the other solution's)
    COLORREF smallInk = 0;    // of the pencil marks and the corner digit
    char big = 0;             // the large digit, 0: none
    bool bigBold = false;     // a given's font, else a placed value's
    COLORREF bigInk = 0;
};

// The fonts a cell is drawn with, and the height of a digit in each on the target.
struct CellFonts
{
    int cell = 0;            // the cell's inner size
    HFONT bold = NULL, normal = NULL, small = NULL;
    int boldDigit = 0, normalDigit = 0, smallDigit = 0;
};

// Pixels the board may write itself, bypassing GDI's cost per call: a top-down 32-bit DIB
// section that the board made (a paint's back buffer), selected into a DC without clipping.
struct Pixels
{
    HBITMAP bitmap = NULL;
    unsigned char* bits = nullptr;
    int width = 0, height = 0;
};
void RegisterPixels(const Pixels& pixels);
void UnregisterPixels(HBITMAP bitmap);

// Fills and cells of one drawing onto one DC. The DC has transparent text and baseline-centred
// alignment, as the board's drawing sets them; the fonts stay as given while it draws.
class CellPainter
{
public:
    CellPainter(HDC hdc, const CellFonts& fonts);
    // Draws the picture into r, a cell of the board's layout: copied from the store when the
    // target allows, else drawn glyph by glyph; the same pixels either way.
    void Draw(const RECT& r, const CellPicture& p) const;
    // Fills r with c, as ExtTextOut's opaque rectangle does.
    void Fill(const RECT& r, COLORREF c) const;

private:
    HDC m_hdc;
    const CellFonts& m_fonts;
    bool m_store;         // the store serves this DC: a memory DC over a bitmap of 24 or more
                          // bits per pixel, in MM_TEXT without a world transform
    Pixels m_pixels;      // the DC's bitmap when the board may write it itself
    POINT m_origin = {};  // where the DC's logical origin lies in those pixels
};

} // namespace zentile
