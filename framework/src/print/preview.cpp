// Print preview: the frame's view and bars give way to a preview window, which draws the
// job's pages through the view's own printing members on a device context that writes to the
// screen and measures on the printer. Closing gives the frame back exactly as it was.
#include "afxext.h"
#include <algorithm>
#include <ctype.h>
#include <string.h>

IMPLEMENT_DYNCREATE(CPreviewView, CView)

namespace {

const int kMargin = 8;   // around and between the pages, in pixels
const int kShadow = 3;   // the paper's shadow, right and below

struct PreviewButton
{
    UINT nID;
    const char* text;
};
// In the bar's order, left to right.
const PreviewButton kButtons[7] = {
    { AFX_ID_PREVIEW_PRINT, "&Print..." },  { AFX_ID_PREVIEW_NEXT, "&Next Page" },
    { AFX_ID_PREVIEW_PREV, "Pre&v Page" },  { AFX_ID_PREVIEW_NUMPAGE, "&Two Page" },
    { AFX_ID_PREVIEW_ZOOMIN, "Zoom &In" },  { AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out" },
    { AFX_ID_PREVIEW_CLOSE, "&Close" },
};
const char kOnePage[] = "&One Page";
const char kTwoPage[] = "&Two Page";

void CALLBACK PreviewCloseProc(CFrameWnd* pFrame)
{
    CPreviewView* pView = DYNAMIC_DOWNCAST(CPreviewView, pFrame->GetActiveView());
    if (pView != NULL)
        pView->ClosePreview();
}

} // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEACTIVATE()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView()
    : m_pPreviewState(NULL), m_pPrintView(NULL), m_pPreviewInfo(NULL), m_pPreviewDC(NULL), m_hPrinterDC(NULL),
      m_nZoomState(ZOOM_OUT), m_nPages(1), m_nCurrentPage(1), m_nLastPage(0xFFFF), m_ptScroll(0, 0),
      m_nBarHeight(0), m_nButtonHeight(0), m_bPrintingBegun(FALSE)
{
    for (int i = 0; i < 7; ++i)
    {
        m_hButtons[i] = NULL;
        m_nButtonWidth[i] = 0;
    }
}

CPreviewView::~CPreviewView()
{
    EndPrinting(); // a window that failed to be created ends here, its job begun
    delete m_pPreviewDC;
    delete m_pPreviewInfo; // its print dialog deletes the printer's DC
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    m_pPrintView = pPrintView;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo) || m_pPreviewInfo->m_pPD->m_pd.hDC == NULL)
        return FALSE;
    m_hPrinterDC = m_pPreviewInfo->m_pPD->m_pd.hDC;
    m_pPreviewDC = new CPreviewDC;
    m_pPreviewDC->SetAttribDC(m_hPrinterDC);
    m_pPreviewDC->m_bPrinting = TRUE;
    m_nCurrentPage = m_pPreviewInfo->GetMinPage();
    if (m_nCurrentPage == 0)
        m_nCurrentPage = 1;
    m_nLastPage = m_pPreviewInfo->GetMaxPage();
    m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 && LastPage() > m_nCurrentPage ? 2 : 1;
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    m_bPrintingBegun = TRUE;
    return TRUE;
}

void CPreviewView::EndPrinting()
{
    if (!m_bPrintingBegun)
        return;
    m_bPrintingBegun = FALSE;
    m_pPrintView->OnEndPrinting(m_pPreviewDC, m_pPreviewInfo);
}

UINT CPreviewView::LastPage() const { return m_nLastPage < 1 ? 1 : m_nLastPage; }

// ---- the bar of buttons --------------------------------------------------------------------

void CPreviewView::CreateBar()
{
    HFONT hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    CClientDC dc(this);
    CObjectSelection selFont(dc.m_hDC, hFont);
    TEXTMETRICA tm;
    ::GetTextMetricsA(dc.m_hDC, &tm);
    m_nButtonHeight = tm.tmHeight + 8;
    for (int i = 0; i < 7; ++i)
    {
        // Sized to the text with a little room; wide enough for either label of the
        // page-count button.
        LPCSTR lpszMeasure = kButtons[i].nID == AFX_ID_PREVIEW_NUMPAGE ? kOnePage : kButtons[i].text;
        SIZE size;
        ::GetTextExtentPoint32A(dc.m_hDC, lpszMeasure, lstrlenA(lpszMeasure), &size);
        m_nButtonWidth[i] = size.cx + 2 * tm.tmAveCharWidth + 4;
        m_hButtons[i] = ::CreateWindowExA(0, "BUTTON", kButtons[i].text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                          m_nButtonWidth[i], m_nButtonHeight, m_hWnd,
                                          (HMENU)(UINT_PTR)kButtons[i].nID, AfxGetInstanceHandle(), NULL);
        ::SendMessageA(m_hButtons[i], WM_SETFONT, (WPARAM)hFont, FALSE);
    }
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    LayoutBar(client.Width());
}

// The buttons in rows as wide as the window: a button that does not fit on a row starts the
// next, and one wider than the window is narrowed to it. Gives the bar's new height.
int CPreviewView::LayoutBar(int cx)
{
    const int kEdge = 4, kGap = 2, kGroupGap = 8, kRowGap = 2;
    const int nRight = std::max(cx - kEdge, kEdge + 1);
    int x = kEdge, y = 3;
    for (int i = 0; i < 7; ++i)
    {
        if (m_hButtons[i] == NULL)
            continue;
        int w = std::min(m_nButtonWidth[i], nRight - kEdge);
        if (x > kEdge && x + w > nRight)
        {
            x = kEdge;
            y += m_nButtonHeight + kRowGap;
        }
        ::SetWindowPos(m_hButtons[i], NULL, x, y, w, m_nButtonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        // Print... | Next, Prev | One/Two | Zoom In, Zoom Out | Close
        x += w + (i == 0 || i == 2 || i == 3 || i == 5 ? kGroupGap : kGap);
    }
    m_nBarHeight = y + m_nButtonHeight + 3;
    return m_nBarHeight;
}

HWND CPreviewView::GetButton(UINT nID) const
{
    for (int i = 0; i < 7; ++i)
        if (kButtons[i].nID == nID)
            return m_hButtons[i];
    return NULL;
}

void CPreviewView::UpdateControls()
{
    const UINT nLast = LastPage();
    const BOOL bOnePageJob = nLast <= m_pPreviewInfo->GetMinPage();
    auto enable = [&](UINT nID, BOOL bEnable) {
        HWND h = GetButton(nID);
        if (h == NULL)
            return;
        if (!bEnable && ::GetFocus() == h)
            ::SetFocus(m_hWnd); // a disabled button keeps no focus
        ::EnableWindow(h, bEnable);
    };
    enable(AFX_ID_PREVIEW_NEXT, m_nCurrentPage + m_nPages - 1 < nLast);
    enable(AFX_ID_PREVIEW_PREV, m_nCurrentPage > m_pPreviewInfo->GetMinPage());
    enable(AFX_ID_PREVIEW_NUMPAGE, !bOnePageJob && m_nZoomState == ZOOM_OUT);
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoomState != ZOOM_IN);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoomState != ZOOM_OUT);
    ::SetWindowTextA(GetButton(AFX_ID_PREVIEW_NUMPAGE), m_nPages == 2 ? kOnePage : kTwoPage);
    ShowPageNumber();
}

void CPreviewView::ShowPageNumber()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return;
    CString strFormat, strText;
    const BOOL bTwo = m_nPages == 2 && m_nCurrentPage < LastPage();
    AfxExtractSubString(strFormat, m_pPreviewInfo->m_strPageDesc, bTwo ? 1 : 0);
    if (bTwo)
        strText.Format(strFormat, m_nCurrentPage, m_nCurrentPage + 1);
    else
        strText.Format(strFormat, m_nCurrentPage);
    pFrame->SetMessageText(strText);
}

// ---- geometry --------------------------------------------------------------------------------

CSize CPreviewView::PaperDots() const
{
    CSize size(::GetDeviceCaps(m_hPrinterDC, PHYSICALWIDTH), ::GetDeviceCaps(m_hPrinterDC, PHYSICALHEIGHT));
    if (size.cx <= 0 || size.cy <= 0)
        size = CSize(::GetDeviceCaps(m_hPrinterDC, HORZRES), ::GetDeviceCaps(m_hPrinterDC, VERTRES));
    if (size.cx <= 0 || size.cy <= 0)
        size = CSize(1, 1);
    return size;
}

CRect CPreviewView::PageArea() const
{
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    rect.top += m_nBarHeight;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
    return rect;
}

// One page's paper on the screen at a zoom, in pixels.
CSize CPreviewView::PaperOnScreen(UINT nZoom) const
{
    const CSize dots = PaperDots();
    const double inchesX = (double)dots.cx / ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSX);
    const double inchesY = (double)dots.cy / ::GetDeviceCaps(m_hPrinterDC, LOGPIXELSY);
    HDC hScreen = ::GetDC(NULL);
    const double screenX = ::GetDeviceCaps(hScreen, LOGPIXELSX), screenY = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(NULL, hScreen);

    const CRect area = PageArea();
    const double availX = (area.Width() - (int)(m_nPages + 1) * kMargin - (int)m_nPages * kShadow) / (double)m_nPages;
    const double availY = area.Height() - 2 * kMargin - kShadow;
    // Pixels per inch of paper, the same along both axes of the screen's pixels.
    double fitX = availX / inchesX, fitY = availY / inchesY * screenX / screenY;
    double fit = fitX < fitY ? fitX : fitY;
    if (fit < 1)
        fit = 1;
    double scale = screenX;
    if (nZoom == ZOOM_OUT)
        scale = fit;
    else if (nZoom == ZOOM_MIDDLE)
        scale = (fit + screenX) / 2;
    return CSize((int)(inchesX * scale + 0.5), (int)(inchesY * scale * screenY / screenX + 0.5));
}

CSize CPreviewView::ContentSize() const
{
    const CSize paper = PaperOnScreen(m_nZoomState);
    return CSize((int)m_nPages * (paper.cx + kShadow + kMargin) + kMargin, paper.cy + kShadow + 2 * kMargin);
}

CRect CPreviewView::GetPaperRect(int nIndex) const
{
    const CRect area = PageArea();
    const CSize paper = PaperOnScreen(m_nZoomState);
    const CSize content = ContentSize();
    // Centred while the pages fit, scrolled when they do not.
    int x = area.left + (content.cx < area.Width() ? (area.Width() - content.cx) / 2 : -m_ptScroll.x);
    int y = area.top + (content.cy < area.Height() ? (area.Height() - content.cy) / 2 : -m_ptScroll.y);
    x += kMargin + nIndex * (paper.cx + kShadow + kMargin);
    y += kMargin;
    return CRect(x, y, x + paper.cx, y + paper.cy);
}

void CPreviewView::UpdateScrollBars()
{
    const CRect area = PageArea();
    const CSize content = ContentSize();
    SCROLLINFO si = { sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0 };
    const bool bScrollX = content.cx > area.Width(), bScrollY = content.cy > area.Height();
    m_ptScroll.x = bScrollX ? std::max(0L, std::min(m_ptScroll.x, (LONG)(content.cx - area.Width()))) : 0;
    m_ptScroll.y = bScrollY ? std::max(0L, std::min(m_ptScroll.y, (LONG)(content.cy - area.Height()))) : 0;
    si.fMask = SIF_ALL;
    si.nMax = bScrollX ? content.cx - 1 : 0;
    si.nPage = bScrollX ? area.Width() : 0;
    si.nPos = m_ptScroll.x;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = bScrollY ? content.cy - 1 : 0;
    si.nPage = bScrollY ? area.Height() : 0;
    si.nPos = m_ptScroll.y;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CPreviewView::ScrollTo(CPoint pt)
{
    m_ptScroll = pt;
    UpdateScrollBars();
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

// ptKeep: a client point whose place on the paper stays under it, if it is on the paper.
void CPreviewView::SetZoom(UINT nZoom, CPoint ptKeep)
{
    if (nZoom == m_nZoomState)
        return;
    CRect before = GetPaperRect(0);
    double fx = 0.5, fy = 0.5;
    if (before.PtInRect(ptKeep) && before.Width() > 0 && before.Height() > 0)
    {
        fx = (double)(ptKeep.x - before.left) / before.Width();
        fy = (double)(ptKeep.y - before.top) / before.Height();
    }
    else
    {
        CRect area = PageArea();
        ptKeep = area.CenterPoint();
    }
    m_nZoomState = nZoom;
    if (nZoom != ZOOM_OUT)
        m_nPages = 1; // more than one page only while the pages fit
    m_ptScroll = CPoint(0, 0);
    UpdateScrollBars();
    CRect after = GetPaperRect(0);
    CPoint pt((int)(after.left + fx * after.Width()), (int)(after.top + fy * after.Height()));
    ScrollTo(CPoint(m_ptScroll.x + pt.x - ptKeep.x, m_ptScroll.y + pt.y - ptKeep.y));
    UpdateControls();
}

// ---- drawing -----------------------------------------------------------------------------------

void CPreviewView::OnDraw(CDC*) {}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }

void CPreviewView::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    // Drawn off the screen first, so nothing flickers; straight on the screen when the system
    // has no memory context or bitmap to spare.
    CMemoryDC memDC(dcPaint.m_hDC);
    CBitmap bitmap;
    if (memDC.Get() != NULL)
        bitmap.CreateCompatibleBitmap(&dcPaint, std::max(1, client.Width()), std::max(1, client.Height()));
    const bool bBuffered = memDC.Get() != NULL && bitmap.GetSafeHandle() != NULL;
    CObjectSelection selBitmap(bBuffered ? memDC.Get() : NULL, bitmap.GetSafeHandle());
    CBorrowedDC dc(bBuffered ? memDC.Get() : dcPaint.m_hDC);

    CRect bar(client.left, client.top, client.right, client.top + m_nBarHeight);
    dc.FillSolidRect(bar, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(bar.left, bar.bottom - 1, bar.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
    const CRect area = PageArea();
    dc.FillSolidRect(area, ::GetSysColor(COLOR_APPWORKSPACE));
    {
        // Scrolled pages go under the bar, never over it.
        CSavedDC saved(dc.m_hDC);
        dc.IntersectClipRect(area);
        for (UINT i = 0; i < m_nPages; ++i)
        {
            UINT nPage = m_nCurrentPage + i;
            if (nPage > LastPage())
                break;
            CRect paper = GetPaperRect((int)i);
            dc.FillSolidRect(paper.left + kShadow, paper.top + kShadow, paper.Width(), paper.Height(), RGB(64, 64, 64));
            dc.FillSolidRect(paper, RGB(255, 255, 255));
            CRect visible;
            if (visible.IntersectRect(paper, area))
                DrawPage(&dc, nPage, paper, visible);
            CBrush frame(RGB(0, 0, 0));
            dc.FrameRect(paper, &frame);
        }
    }
    if (bBuffered)
        ::BitBlt(dcPaint.m_hDC, 0, 0, client.Width(), client.Height(), memDC.Get(), 0, 0, SRCCOPY);
}

void CPreviewView::DrawPage(CDC* pScreen, UINT nPage, const CRect& rectPaper, const CRect& rectVisible)
{
    if (m_pPrintView == NULL || m_pPreviewDC == NULL)
        return;
    HDC hScreen = pScreen->m_hDC;
    // What the view changes in either context is put back however its drawing ends.
    CSavedDC savedScreen(hScreen);
    CSavedDC savedPrinter(m_hPrinterDC);
    struct OutputRelease
    {
        CPreviewDC* pDC;
        ~OutputRelease() { pDC->ReleaseOutputDC(); }
    } release = { m_pPreviewDC };

    // Only the visible part of the paper shows what the view draws.
    CRgn clip;
    if (clip.CreateRectRgnIndirect(rectVisible))
        ::SelectClipRgn(hScreen, clip);
    ::SetStretchBltMode(hScreen, HALFTONE);
    ::SetBrushOrgEx(hScreen, 0, 0, NULL);

    const CSize dots = PaperDots();
    m_pPreviewDC->SetOutputDC(hScreen);
    m_pPreviewDC->SetScaleRatio(rectPaper.Size(), dots);
    // The printer's device origin is the corner of its printable area.
    const CPoint offset(::GetDeviceCaps(m_hPrinterDC, PHYSICALOFFSETX), ::GetDeviceCaps(m_hPrinterDC, PHYSICALOFFSETY));
    m_pPreviewDC->SetTopLeftOffset(CPoint(rectPaper.left + ::MulDiv(offset.x, rectPaper.Width(), dots.cx),
                                          rectPaper.top + ::MulDiv(offset.y, rectPaper.Height(), dots.cy)));

    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    if (m_pPreviewInfo->m_bContinuePrinting)
    {
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(m_hPrinterDC, HORZRES),
                                           ::GetDeviceCaps(m_hPrinterDC, VERTRES));
        m_pPreviewDC->DPtoLP(&m_pPreviewInfo->m_rectDraw);
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
    }
    else if (nPage > m_pPreviewInfo->GetMinPage() && nPage - 1 < m_nLastPage)
    {
        // The job ends before this page: it is past the last one.
        m_nLastPage = nPage - 1;
        ::PostMessageA(m_hWnd, WM_SIZE, 0, 0);
    }
}

// ---- input ---------------------------------------------------------------------------------------

void CPreviewView::OnSize(UINT, int, int)
{
    if (m_pPreviewInfo == NULL)
        return;
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    LayoutBar(client.Width());
    if (m_nCurrentPage > LastPage())
        m_nCurrentPage = LastPage();
    UpdateScrollBars();
    UpdateControls();
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CWnd*)
{
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(m_hWnd, SB_HORZ, &si);
    int x = m_ptScroll.x;
    switch (nSBCode)
    {
    case SB_LINELEFT: x -= 20; break;
    case SB_LINERIGHT: x += 20; break;
    case SB_PAGELEFT: x -= (int)si.nPage; break;
    case SB_PAGERIGHT: x += (int)si.nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: x = si.nTrackPos; break;
    case SB_LEFT: x = 0; break;
    case SB_RIGHT: x = si.nMax; break;
    default: return;
    }
    ScrollTo(CPoint(x, m_ptScroll.y));
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CWnd*)
{
    SCROLLINFO si = { sizeof(si), SIF_ALL, 0, 0, 0, 0, 0 };
    ::GetScrollInfo(m_hWnd, SB_VERT, &si);
    int y = m_ptScroll.y;
    switch (nSBCode)
    {
    case SB_LINEUP: y -= 20; break;
    case SB_LINEDOWN: y += 20; break;
    case SB_PAGEUP: y -= (int)si.nPage; break;
    case SB_PAGEDOWN: y += (int)si.nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: y = si.nTrackPos; break;
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = si.nMax; break;
    default: return;
    }
    ScrollTo(CPoint(m_ptScroll.x, y));
}

BOOL CPreviewView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    ScrollTo(CPoint(m_ptScroll.x, m_ptScroll.y - zDelta / 2));
    return TRUE;
}

// A click on the paper zooms in one step there; at full size it zooms back out.
void CPreviewView::OnLButtonDown(UINT, CPoint point)
{
    for (UINT i = 0; i < m_nPages; ++i)
        if (GetPaperRect((int)i).PtInRect(point))
        {
            if (i == 1 && m_nCurrentPage < LastPage())
                ++m_nCurrentPage; // the page clicked is the one shown alone
            SetZoom(m_nZoomState == ZOOM_IN ? (UINT)ZOOM_OUT : m_nZoomState + 1, point);
            return;
        }
}

int CPreviewView::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A view's activation would ask the frame to make it the active view; it already is.
    return MA_ACTIVATE;
}

// The button whose label underlines the key's letter (as a dialog's mnemonic), if enabled.
HWND CPreviewView::MnemonicButton(UINT nKey) const
{
    if (!((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9')))
        return NULL;
    for (HWND h : m_hButtons)
    {
        char text[64] = "";
        ::GetWindowTextA(h, text, sizeof(text));
        for (const char* p = text; (p = strchr(p, '&')) != NULL && p[1] != 0; p += 2)
            if (p[1] != '&' && (UINT)toupper((unsigned char)p[1]) == nKey)
                return ::IsWindowEnabled(h) && ::IsWindowVisible(h) ? h : NULL;
    }
    return NULL;
}

BOOL CPreviewView::PreTranslateMessage(MSG* pMsg)
{
    // Alt and an underlined letter press its button; the bare letter too while a button has
    // the focus, as in a dialog.
    const bool bOnButton = ::GetParent(pMsg->hwnd) == m_hWnd;
    if (pMsg->message == WM_SYSKEYDOWN || (pMsg->message == WM_KEYDOWN && bOnButton))
    {
        if (HWND h = MnemonicButton((UINT)pMsg->wParam))
        {
            // The command may end the preview, and this window with it: nothing after it.
            SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(h), BN_CLICKED), (LPARAM)h);
            return TRUE;
        }
    }
    if (pMsg->message == WM_KEYDOWN)
    {
        switch (pMsg->wParam)
        {
        case VK_ESCAPE:
            OnPreviewClose();
            return TRUE;
        case VK_NEXT:
            if (m_nZoomState == ZOOM_OUT)
            {
                OnNextPage();
                return TRUE;
            }
            break;
        case VK_PRIOR:
            if (m_nZoomState == ZOOM_OUT)
            {
                OnPrevPage();
                return TRUE;
            }
            break;
        }
    }
    return CView::PreTranslateMessage(pMsg);
}

void CPreviewView::OnNextPage()
{
    if (m_nCurrentPage + m_nPages - 1 >= LastPage())
        return;
    ++m_nCurrentPage;
    UpdateControls();
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CPreviewView::OnPrevPage()
{
    if (m_nCurrentPage <= m_pPreviewInfo->GetMinPage())
        return;
    --m_nCurrentPage;
    UpdateControls();
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CPreviewView::OnNumPageChange()
{
    m_nPages = m_nPages == 1 ? 2 : 1;
    if (m_nPages == 2 && m_nCurrentPage >= LastPage() && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
        --m_nCurrentPage; // the last page shows as the second one
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_nNumPreviewPages = m_nPages;
    UpdateScrollBars();
    UpdateControls();
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoomState != ZOOM_IN)
        SetZoom(m_nZoomState + 1, CPoint(-1, -1));
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState != ZOOM_OUT)
        SetZoom(m_nZoomState - 1, CPoint(-1, -1));
}

void CPreviewView::OnPreviewPrint()
{
    // The command goes to the frame once the preview is gone, so the view prints as usual.
    CFrameWnd* pFrame = GetParentFrame();
    ClosePreview();
    if (pFrame != NULL)
        pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnPreviewClose() { ClosePreview(); }

// ---- ending ----------------------------------------------------------------------------------------

void CPreviewView::ClosePreview()
{
    CFrameWnd* pFrame = GetParentFrame();
    CPrintPreviewState* pState = m_pPreviewState;
    m_pPreviewState = NULL;
    EndPrinting();

    // Out of the main pane's place before the view comes back to it.
    ShowWindow(SW_HIDE);
    SetDlgCtrlID(AFX_IDW_PANE_LAST);
    if (pFrame != NULL && pState != NULL)
    {
        pFrame->OnSetPreviewMode(FALSE, pState);
        CView* pOld = pState->pViewActiveOld;
        pFrame->SetActiveView(pOld);
        if (pOld != NULL && pOld->m_hWnd != NULL)
            pOld->SetFocus();
    }
    DestroyWindow(); // deletes this object
    delete pState;
    if (pFrame != NULL)
    {
        pFrame->RecalcLayout();
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
}

BOOL AFXAPI AfxDoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass)
{
    CFrameWnd* pFrame = pPrintView->GetParentFrame();
    if (pFrame == NULL || pFrame->m_lpfnCloseProc != NULL)
        return FALSE; // no frame, or a preview already
    if (pPreviewViewClass == NULL)
        pPreviewViewClass = RUNTIME_CLASS(CPreviewView);
    CPreviewView* pView = DYNAMIC_DOWNCAST(CPreviewView, pPreviewViewClass->CreateObject());
    if (pView == NULL)
        return FALSE;
    // The job first: without a printer nothing of the frame has changed yet.
    if (!pView->SetPrintView(pPrintView))
    {
        delete pView;
        return FALSE;
    }

    CPrintPreviewState* pState = new CPrintPreviewState;
    pState->lpfnCloseProc = &PreviewCloseProc;
    CControlBar* pStatus = pFrame->GetControlBar(AFX_IDW_STATUS_BAR);
    const BOOL bStatus = pStatus != NULL && pStatus->IsVisible();
    pFrame->OnSetPreviewMode(TRUE, pState);
    // The status bar stays: it shows the page number.
    if (bStatus)
        pStatus->ShowWindow(SW_SHOWNA);

    pView->m_pPreviewState = pState;
    CCreateContext context;
    context.m_pCurrentFrame = pFrame;
    context.m_pLastView = pPrintView;
    // Its buttons paint themselves: the preview's own painting leaves them out.
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, CRect(0, 0, 0, 0), pFrame,
                       AFX_IDW_PANE_FIRST,
                       &context))
    {
        // A view that failed to be created has deleted itself (its PostNcDestroy), whether
        // its window came to be or not; only the frame is left to put back.
        pFrame->OnSetPreviewMode(FALSE, pState);
        delete pState;
        pFrame->RecalcLayout();
        return FALSE;
    }
    pView->CreateBar();
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->ShowWindow(SW_SHOW);
    pView->SetFocus();
    pView->SendMessage(WM_SIZE);
    pView->UpdateWindow();
    // The frame lost its menu and so repainted its client area, over the status bar that had
    // already painted itself (the frame does not clip its children): the bar paints again.
    if (bStatus)
        pStatus->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

void CView::OnFilePrintPreview() { AfxDoPrintPreview(this); }
