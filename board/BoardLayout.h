// Where the board's parts go inside a rectangle, in the units of the DC drawn on. Header
// only: the drawing code, the mouse handling and the pixel tests share the same arithmetic.
#pragma once
#include <windows.h>

namespace zentile {

struct BoardLayout
{
    RECT grid = {};      // the outer edge of the grid, thick frame included
    RECT status = {};    // the lines under the grid (title, verdict, "n of N", the last load's
                         // failure); empty when not drawn
    int statusRow = 0;   // the height of one of those lines
    int cell = 0;        // inner size of one cell
    int thick = 0;       // width of box lines and the frame
    int thin = 0;        // width of the lines between cells
    int lineAt[10] = {}; // left (and top) coordinate of line i, in grid offsets

    int LineWidth(int i) const { return i % 3 == 0 ? thick : thin; }

    // The inside of cell (row, col), lines excluded.
    RECT Cell(int row, int col) const
    {
        RECT r;
        r.left = grid.left + lineAt[col] + LineWidth(col);
        r.top = grid.top + lineAt[row] + LineWidth(row);
        r.right = r.left + cell;
        r.bottom = r.top + cell;
        return r;
    }

    // The cell (0-80, row by row) under pt; -1 off the cells, on a line between two included.
    int CellAt(POINT pt) const
    {
        int row = -1, col = -1;
        for (int i = 0; i < 9; ++i)
        {
            RECT c = Cell(i, i);
            if (pt.x >= c.left && pt.x < c.right)
                col = i;
            if (pt.y >= c.top && pt.y < c.bottom)
                row = i;
        }
        return row < 0 || col < 0 ? -1 : row * 9 + col;
    }

    // What the cursor's cue on a cell covers: the cell and the lines around it.
    RECT CueArea(int cell) const
    {
        RECT r = Cell(cell / 9, cell % 9);
        ::InflateRect(&r, thick, thick);
        return r;
    }

    // The fixed place of pencil mark digit (1-9) in a cell: a 3 x 3 pattern, 1 top left.
    RECT Pencil(int row, int col, int digit) const
    {
        RECT c = Cell(row, col);
        int i = digit - 1, x = i % 3, y = i / 3;
        RECT r;
        r.left = c.left + cell * x / 3;
        r.right = c.left + cell * (x + 1) / 3;
        r.top = c.top + cell * y / 3;
        r.bottom = c.top + cell * (y + 1) / 3;
        return r;
    }

    // Line i (0: title, verdict and counter; 1: why the last load failed) of the status.
    RECT StatusLine(int i) const
    {
        RECT r = status;
        r.top = status.top + thick + i * statusRow;
        r.bottom = r.top + statusRow;
        return r;
    }

    // Where the "n of N" counter sits and takes clicks: the right quarter of the first line.
    RECT CounterArea() const
    {
        RECT r = StatusLine(0);
        r.left = r.right - (r.right - r.left) / 4;
        return r;
    }
};

// withStatus: keep two lines under the grid for the status texts.
inline BoardLayout ComputeBoardLayout(const RECT& bounds, bool withStatus)
{
    BoardLayout l;
    int w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
    int side = w < h ? w : h;
    int margin = withStatus ? (side / 70 > 4 ? side / 70 : 4) : 0;
    int row = withStatus ? (side / 26 > 14 ? side / 26 : 14) : 0;
    int statusH = 2 * row;
    int availW = w - 2 * margin, availH = h - 2 * margin - statusH;
    int avail = availW < availH ? availW : availH;
    if (avail < 0)
        avail = 0;
    // Lines scale with the board, so a printed page keeps the screen's proportions.
    l.thick = avail / 130 > 2 ? avail / 130 : 2;
    l.thin = avail / 400 > 1 ? avail / 400 : 1;
    l.statusRow = row;
    l.cell = (avail - 4 * l.thick - 6 * l.thin) / 9;
    if (l.cell < 1)
        l.cell = 1;
    int pos = 0;
    for (int i = 0; i < 10; ++i)
    {
        l.lineAt[i] = pos;
        pos += l.LineWidth(i) + (i < 9 ? l.cell : 0);
    }
    int size = pos;
    int left = bounds.left + (w - size) / 2;
    int top = bounds.top + margin + (availH - size) / 2;
    if (top < bounds.top)
        top = bounds.top;
    SetRect(&l.grid, left, top, left + size, top + size);
    if (withStatus)
        SetRect(&l.status, left, l.grid.bottom, left + size, l.grid.bottom + l.thick + statusH);
    return l;
}

} // namespace zentile
