// The cell cursor and its focus cue.
#include "BoardCursor.h"
#include "GdiScope.h"

namespace zentile {

namespace {

void Fill(HDC hdc, const RECT& r, COLORREF c)
{
    ::SetBkColor(hdc, c);
    ::ExtTextOutA(hdc, r.left, r.top, ETO_OPAQUE, &r, NULL, 0, NULL);
}

// A frame of width w inside r.
void Frame(HDC hdc, const RECT& r, int w, COLORREF c)
{
    RECT top = { r.left, r.top, r.right, r.top + w }, bottom = { r.left, r.bottom - w, r.right, r.bottom };
    RECT left = { r.left, r.top + w, r.left + w, r.bottom - w }, right = { r.right - w, r.top + w, r.right, r.bottom - w };
    Fill(hdc, top, c);
    Fill(hdc, bottom, c);
    Fill(hdc, left, c);
    Fill(hdc, right, c);
}

bool Meets(const RECT& a, const RECT* pUpdate)
{
    RECT t;
    return pUpdate == nullptr || ::IntersectRect(&t, &a, pUpdate) != 0;
}

} // namespace

void DrawFocusCue(HDC hdc, const BoardLayout& l, const BoardView& view, const RECT* pUpdate)
{
    if (view.focusFrame)
    {
        // Dotted, one pixel, in the margin just outside the grid's frame.
        RECT r = l.grid;
        ::InflateRect(&r, 2, 2);
        if (Meets(r, pUpdate))
        {
            LOGBRUSH lb = { BS_SOLID, view.colors->c[kColorLines], 0 };
            GdiHandle pen(::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, NULL));
            SelectScope selPen(hdc, pen.Get());
            SelectScope selBrush(hdc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        }
    }
    if (view.cursor >= 0 && view.cursor < 81 && Meets(l.CueArea(view.cursor), pUpdate))
    {
        // Over the thin lines and into the cell, thick enough to find at a glance.
        RECT r = l.Cell(view.cursor / 9, view.cursor % 9);
        int grow = l.thin;
        ::InflateRect(&r, grow, grow);
        int w = l.cell / 12 > 2 ? l.cell / 12 : 2;
        Frame(hdc, r, w + grow, view.cueInk);
    }
}

} // namespace zentile

using namespace zentile;

namespace {

BoardLayout LayoutOf(const CZentileWnd& wnd)
{
    RECT client;
    ::GetClientRect(wnd.m_hWnd, &client);
    return ComputeBoardLayout(client, true);
}

} // namespace

void ZtMoveCursor(CZentileWnd& wnd, CZentileWndState& s, int cell)
{
    if (cell < 0 || cell >= 81 || cell == s.cursor)
        return;
    if (s.focused && wnd.m_hWnd != NULL)
    {
        BoardLayout l = LayoutOf(wnd);
        RECT before = l.CueArea(s.cursor), after = l.CueArea(cell);
        ::InvalidateRect(wnd.m_hWnd, &before, FALSE);
        ::InvalidateRect(wnd.m_hWnd, &after, FALSE);
    }
    s.cursor = cell;
    ZtCursorMoved(wnd, s, true);
}

bool ZtCursorKey(CZentileWnd& wnd, CZentileWndState& s, UINT vk)
{
    int row = s.cursor / 9, col = s.cursor % 9;
    switch (vk)
    {
    case VK_LEFT:
        col = col > 0 ? col - 1 : 0;
        break;
    case VK_RIGHT:
        col = col < 8 ? col + 1 : 8;
        break;
    case VK_UP:
        row = row > 0 ? row - 1 : 0;
        break;
    case VK_DOWN:
        row = row < 8 ? row + 1 : 8;
        break;
    default:
        return false;
    }
    ZtMoveCursor(wnd, s, row * 9 + col);
    return true;
}

void ZtFocusChanged(CZentileWnd& wnd, CZentileWndState& s, bool focused)
{
    s.focused = focused;
    // The cue and the rectangle around the grid: the whole board, which is cheap to copy.
    ::InvalidateRect(wnd.m_hWnd, NULL, FALSE);
    if (focused)
        ZtCursorMoved(wnd, s, false);
}

void ZtCursorMoved(CZentileWnd& wnd, CZentileWndState& s, bool moved)
{
    if (wnd.m_hWnd == NULL)
        return;
    // Children count from 1: the cell's number plus one, as the accessible object names them.
    LONG child = s.cursor + 1;
    if (s.focused)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, wnd.m_hWnd, OBJID_CLIENT, child);
    if (moved)
        ::NotifyWinEvent(EVENT_OBJECT_SELECTION, wnd.m_hWnd, OBJID_CLIENT, child);
}
