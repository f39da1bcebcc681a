// What a paint shows over the cells while playing: a step's pattern (its cells framed, the
// candidates it uses ringed, those it removes crossed, its placement ringed whole) and the
// digits Check found wrong (struck through). Each mark has its own shape, so none relies on
// colour; the colours are from a colour-blind-safe pair, or the system's in high contrast.
#include "BoardState.h"
#include "GdiScope.h"

namespace zentile {
namespace {

bool Meets(const RECT& a, const RECT* pUpdate)
{
    RECT t;
    return pUpdate == nullptr || ::IntersectRect(&t, &a, pUpdate) != 0;
}

struct OverlayInks
{
    COLORREF use, remove, frame;
};

OverlayInks InksOf(const BoardColors& colors)
{
    if (colors.system)
    {
        COLORREF hi = ::GetSysColor(COLOR_HIGHLIGHT), text = ::GetSysColor(COLOR_WINDOWTEXT);
        return OverlayInks{ hi, text, hi };
    }
    // Blue and vermilion: told apart with every common colour vision deficiency.
    return OverlayInks{ RGB(0, 94, 184), RGB(213, 70, 0), RGB(0, 94, 184) };
}

void Ring(HDC hdc, const RECT& r, int width, COLORREF ink)
{
    GdiHandle pen(::CreatePen(PS_SOLID, width, ink));
    SelectScope selPen(hdc, pen.Get());
    SelectScope selBrush(hdc, ::GetStockObject(NULL_BRUSH));
    ::Ellipse(hdc, r.left, r.top, r.right, r.bottom);
}

void Line(HDC hdc, int x0, int y0, int x1, int y1, int width, COLORREF ink)
{
    GdiHandle pen(::CreatePen(PS_SOLID, width, ink));
    SelectScope selPen(hdc, pen.Get());
    ::MoveToEx(hdc, x0, y0, NULL);
    ::LineTo(hdc, x1, y1);
}

void Cross(HDC hdc, const RECT& r, int width, COLORREF ink)
{
    Line(hdc, r.left, r.top, r.right, r.bottom, width, ink);
    Line(hdc, r.right, r.top, r.left, r.bottom, width, ink);
}

void FrameIn(HDC hdc, const RECT& r, int w, COLORREF ink)
{
    RECT parts[4] = { { r.left, r.top, r.right, r.top + w },
                      { r.left, r.bottom - w, r.right, r.bottom },
                      { r.left, r.top + w, r.left + w, r.bottom - w },
                      { r.right - w, r.top + w, r.right, r.bottom - w } };
    ::SetBkColor(hdc, ink);
    for (const RECT& p : parts)
        ::ExtTextOutA(hdc, p.left, p.top, ETO_OPAQUE, &p, NULL, 0, NULL);
}

RECT Shrunk(RECT r, int by)
{
    ::InflateRect(&r, -by, -by);
    return r;
}

} // namespace

void DrawPlayOverlay(HDC hdc, const BoardLayout& l, const BoardView& view, const RECT* pUpdate)
{
    const PlayOverlay& o = view.overlay;
    if (!o.any || view.puzzle == nullptr || view.colors == nullptr)
        return;
    const OverlayInks ink = InksOf(*view.colors);
    const int pen = l.cell / 24 > 1 ? l.cell / 24 : 1;
    const int small = l.cell / 30 > 1 ? l.cell / 30 : 1;
    for (int c = 0; c < kCellCount; ++c)
    {
        RECT cell = l.Cell(c / 9, c % 9);
        if (!Meets(cell, pUpdate))
            continue;
        int row = c / 9, col = c % 9;
        if (o.wrong[c])
        {
            // A strike from corner to corner over the wrong digit.
            RECT r = Shrunk(cell, l.cell / 8);
            Line(hdc, r.left, r.bottom, r.right, r.top, pen + 1, InksFor(*view.colors).clashInk);
        }
        if (!o.hasStep)
            continue;
        const steps::Step& s = o.step;
        if (s.cells.Has(c))
            FrameIn(hdc, Shrunk(cell, 1), pen, ink.frame);
        // The candidates it uses: its digits in its cells, and the nodes of a chain.
        std::uint16_t used = s.cells.Has(c) ? (std::uint16_t)(s.digits & view.puzzle->puzzle.candidates[c]) : 0;
        for (int n = 0; n < s.nodeCount; ++n)
            if (s.node[n].cell == c && s.node[n].digit >= 1 && s.node[n].digit <= 9)
                used |= (std::uint16_t)(1u << (s.node[n].digit - 1));
        if (ValueAt(view.puzzle->puzzle, c) != 0)
            used = 0;
        for (int d = 1; d <= 9; ++d)
        {
            RECT mark = l.Pencil(row, col, d);
            unsigned bit = 1u << (d - 1);
            if ((s.elim[c] | s.ruledOut[c]) & bit)
                Cross(hdc, Shrunk(mark, l.cell / 18), small + (s.elim[c] & bit ? 1 : 0), ink.remove);
            else if (used & bit)
                Ring(hdc, Shrunk(mark, 1), small, ink.use);
        }
        if (c == s.placeCell)
        {
            Ring(hdc, Shrunk(cell, l.cell / 14), pen, ink.use);
            if (s.placeDigit >= 1 && s.placeDigit <= 9)
                Ring(hdc, Shrunk(l.Pencil(row, col, s.placeDigit), 1), small + 1, ink.use);
        }
    }
}

} // namespace zentile
