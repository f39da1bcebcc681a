// CScrollView: a view larger than its window, scrolled by its scroll bars; and the fitting of
// the frame around it.
#include "afxext.h"

// Keeps a scroll offset in pixels and turns scroll bar, wheel and resize events into moves of the
// window's contents. SetScrollSizes supplies the total, page and line sizes; UpdateBars then
// decides which bars are shown and pulls the offset back into range, and does so again after each
// WM_SIZE. Bar and wheel input both end in ScrollToDevicePosition, which clamps the target, stores
// it in m_ptScroll and shifts the pixels and child windows. OnPrepareDC applies the same offset to
// drawing, so newly painted parts line up with the shifted ones.
IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = { 0, 0 };

CScrollView::CScrollView() : m_nMapMode(0), m_bInsideUpdate(FALSE) {}
CScrollView::~CScrollView() {}

// May be called before the window exists: the sizes are then just stored, and the first WM_SIZE
// brings the bars up to date. Negative totals become 0 in m_totalDev, while m_totalLog keeps the
// value as given.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = sizeTotal; // MM_TEXT: a logical unit is a pixel
    if (m_totalDev.cx < 0)
        m_totalDev.cx = 0;
    if (m_totalDev.cy < 0)
        m_totalDev.cy = 0;
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    // Without given steps: a tenth of the size per line, a page per page (set as the window is).
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_totalDev.cx / 100 > 1 ? m_totalDev.cx / 100 : 1;
    // A total height of 500 gives a line step of 5; a height of 150 gives 150 / 100 = 1. The floor
    // of 1 keeps the arrows working for small contents.
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_totalDev.cy / 100 > 1 ? m_totalDev.cy / 100 : 1;
    if (m_hWnd != NULL)
    {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const { return m_ptScroll; }
CPoint CScrollView::GetScrollPosition() const { return m_ptScroll; }

void CScrollView::ScrollToPosition(POINT pt) { ScrollToDevicePosition(pt); }

// All user scrolling ends here, so callers may pass any target, even one outside the contents.
void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    CRect rc;
    GetClientRect(&rc);
    int xMax = m_totalDev.cx - rc.Width();
    int yMax = m_totalDev.cy - rc.Height();
    LONG x = ptDev.x > xMax ? xMax : ptDev.x;
    LONG y = ptDev.y > yMax ? yMax : ptDev.y;
    // The clamp to 0 comes after the clamp to the maximum because xMax is negative when the window
    // is wider than the contents: with a total of 100 and a client width of 300, xMax is -200 and
    // x ends at 0.
    x = x < 0 ? 0 : x;
    y = y < 0 ? 0 : y;
    // Old minus new: moving from 0 down to 30 gives dy = -30, which shifts the pixels up.
    int dx = m_ptScroll.x - x, dy = m_ptScroll.y - y;
    m_ptScroll = CPoint(x, y);
    ::SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
    if (dx != 0 || dy != 0)
    {
        // Child windows (a form's controls) move with the contents.
        ::ScrollWindowEx(m_hWnd, dx, dy, NULL, NULL, NULL, NULL, SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
        ::UpdateWindow(m_hWnd);
    }
}

// Shows the bars the total size needs in the window's size and keeps the position inside.
void CScrollView::UpdateBars()
{
    // Showing or hiding a bar changes the client area and can send WM_SIZE at once, which comes
    // back here through OnSize. The flag stops that nested call from working with half-updated
    // bars.
    if (m_bInsideUpdate || m_hWnd == NULL)
        return;
    m_bInsideUpdate = TRUE;
    // The client area the window would have with no bars.
    CRect rc;
    GetClientRect(&rc);
    DWORD dwStyle = GetStyle();
    int cxV = ::GetSystemMetrics(SM_CXVSCROLL), cyH = ::GetSystemMetrics(SM_CYHSCROLL);
    // Bars now visible have already been taken off the client rectangle, so their thickness is
    // added back. The decision below then doesn't depend on which bars happen to be shown.
    CSize sizeAll(rc.Width() + ((dwStyle & WS_VSCROLL) ? cxV : 0), rc.Height() + ((dwStyle & WS_HSCROLL) ? cyH : 0));
    BOOL bNeedH = m_totalDev.cx > sizeAll.cx;
    BOOL bNeedV = m_totalDev.cy > sizeAll.cy;
    if (bNeedH && !bNeedV)
        bNeedV = m_totalDev.cy > sizeAll.cy - cyH;
    // One bar can make the other necessary. With a 200 by 100 area, 17-pixel bars and contents of
    // 190 by 120, the height needs a vertical bar; that leaves 183 pixels of width, so the
    // horizontal bar is needed too.
    if (bNeedV && !bNeedH)
        bNeedH = m_totalDev.cx > sizeAll.cx - cxV;
    CSize sizeClient(sizeAll.cx - (bNeedV ? cxV : 0), sizeAll.cy - (bNeedH ? cyH : 0));
    // A window smaller than its bars would give a negative size, which the cast to UINT for nPage
    // would turn into a huge page.
    if (sizeClient.cx < 0)
        sizeClient.cx = 0;
    if (sizeClient.cy < 0)
        sizeClient.cy = 0;

    CPoint ptMove = m_ptScroll;
    int xMax = bNeedH ? m_totalDev.cx - sizeClient.cx : 0;
    int yMax = bNeedV ? m_totalDev.cy - sizeClient.cy : 0;
    if (ptMove.x > xMax)
        ptMove.x = xMax;
    if (ptMove.y > yMax)
        ptMove.y = yMax;
    if (ptMove.x < 0)
        ptMove.x = 0;
    if (ptMove.y < 0)
        ptMove.y = 0;

    SCROLLINFO si = { sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0 };
    // The range is inclusive, and Windows stops the thumb at nMax - nPage + 1. For a total of 500
    // and a client width of 200 that is 499 - 200 + 1 = 300, the same as xMax.
    si.nMax = bNeedH ? m_totalDev.cx - 1 : 0;
    si.nPage = bNeedH ? (UINT)sizeClient.cx : 0;
    si.nPos = ptMove.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    ::ShowScrollBar(m_hWnd, SB_HORZ, bNeedH);
    si.nMax = bNeedV ? m_totalDev.cy - 1 : 0;
    si.nPage = bNeedV ? (UINT)sizeClient.cy : 0;
    si.nPos = ptMove.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    ::ShowScrollBar(m_hWnd, SB_VERT, bNeedV);
    m_bInsideUpdate = FALSE;

    // The offset changes here when the window grew or the contents shrank while scrolled near the
    // end. The contents are shifted by the difference so they still match m_ptScroll.
    if (ptMove != m_ptScroll)
    {
        int dx = m_ptScroll.x - ptMove.x, dy = m_ptScroll.y - ptMove.y;
        m_ptScroll = ptMove;
        ::ScrollWindowEx(m_hWnd, dx, dy, NULL, NULL, NULL, NULL, SW_INVALIDATE | SW_ERASE | SW_SCROLLCHILDREN);
    }
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

BOOL CScrollView::OnScroll(int nBar, UINT nSBCode)
{
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    if (!::GetScrollInfo(m_hWnd, nBar, &si))
        return FALSE;
    BOOL bHorz = nBar == SB_HORZ;
    int nLine = bHorz ? m_lineDev.cx : m_lineDev.cy;
    int nPage = (bHorz ? m_pageDev.cx : m_pageDev.cy);
    // A page step of 0 from SetScrollSizes falls back to the bar's page, which UpdateBars set to
    // the client size.
    if (nPage == 0)
        nPage = (int)si.nPage;
    int nPos = bHorz ? m_ptScroll.x : m_ptScroll.y;
    switch (nSBCode)
    {
    case SB_TOP: nPos = 0; break;
    // nMax lies past the last reachable position; ScrollToDevicePosition clamps it, for example
    // from 499 to 300.
    case SB_BOTTOM: nPos = si.nMax; break;
    case SB_LINEUP: nPos -= nLine; break;
    case SB_LINEDOWN: nPos += nLine; break;
    case SB_PAGEUP: nPos -= nPage; break;
    case SB_PAGEDOWN: nPos += nPage; break;
    case SB_THUMBTRACK:
    // The track position is read from the bar, not from the message, whose position has just 16
    // bits.
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    default: return FALSE;
    }
    CPoint pt = m_ptScroll;
    if (bHorz)
        pt.x = nPos;
    else
        pt.y = nPos;
    ScrollToDevicePosition(pt);
    return TRUE;
}

void CScrollView::OnHScroll(UINT nSBCode, UINT, CWnd* pScrollBar)
{
    if (pScrollBar != NULL)
        return; // a scroll bar control's, not the view's
    OnScroll(SB_HORZ, nSBCode);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT, CWnd* pScrollBar)
{
    if (pScrollBar != NULL)
        return;
    OnScroll(SB_VERT, nSBCode);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!(GetStyle() & WS_VSCROLL))
        return FALSE;
    UINT nLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    CPoint pt = m_ptScroll;
    // Turning the wheel away from the user gives a positive delta and scrolls up: a delta of 120
    // with 3 lines of 10 pixels lowers y by 30.
    pt.y -= (int)(zDelta / WHEEL_DELTA) * (int)nLines * m_lineDev.cy;
    ScrollToDevicePosition(pt);
    return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The map mode is 0 until SetScrollSizes is called, and the context is then left alone.
    // Printing is not shifted by the screen's scroll offset.
    if (pDC != NULL && !pDC->IsPrinting() && m_nMapMode != 0)
    {
        pDC->SetMapMode(m_nMapMode);
        pDC->SetViewportOrg(-m_ptScroll.x, -m_ptScroll.y);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

// Resizes the frame by the difference between the wanted and the present view size, so the frame's
// own borders and bars need not be measured. It relies on the frame laying out its view again when
// its size changes.
void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL || pFrame->m_hWnd == NULL)
        return;
    // The view's window as large as its contents plus its edges, without scroll bars.
    CRect rectWant(0, 0, m_totalDev.cx, m_totalDev.cy);
    ::AdjustWindowRectEx(&rectWant, GetStyle() & ~(WS_HSCROLL | WS_VSCROLL | WS_CAPTION), FALSE, GetExStyle());
    CRect rectView;
    GetWindowRect(&rectView);
    int dx = rectWant.Width() - rectView.Width();
    int dy = rectWant.Height() - rectView.Height();
    if (bShrinkOnly)
    {
        // Only negative differences survive, so a dimension in which the view is already too small
        // keeps its size.
        dx = dx < 0 ? dx : 0;
        dy = dy < 0 ? dy : 0;
    }
    if (dx == 0 && dy == 0)
        return;
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    pFrame->SetWindowPos(NULL, 0, 0, rectFrame.Width() + dx, rectFrame.Height() + dy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
