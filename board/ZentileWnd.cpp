// The board window: geometry, creation and painting of the grid.
#include "ZentileWnd.h"

struct CZentileWndState
{
    COLORREF clrBackground = RGB(255, 255, 255);
    COLORREF clrLines = RGB(0, 0, 0);
};

namespace {
const char kBoardClass[] = "ZentileBoard";

// Dialog base units of the hosts' template font, as the dialog manager computes them.
SIZE TemplateBaseUnits()
{
    HDC hdc = ::GetDC(NULL);
    LOGFONTA lf = {};
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpyA(lf.lfFaceName, "MS Sans Serif");
    HFONT hFont = ::CreateFontIndirectA(&lf);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    SIZE ext = {};
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextExtentPoint32A(hdc, alphabet, 52, &ext);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(NULL, hdc);
    SIZE base = { (ext.cx / 26 + 1) / 2, tm.tmHeight };
    return base;
}
}

CZentileWnd::CZentileWnd()
    : m_bShowPencilMarks(TRUE), m_bShowSolution(FALSE), m_bValid(FALSE), m_hHostWnd(NULL), m_nEntryState(0),
      m_pState(new CZentileWndState)
{
}

CZentileWnd::~CZentileWnd()
{
    DestroyWindow();
    delete m_pState;
}

CSize CZentileWnd::GetWindowSize()
{
    SIZE base = TemplateBaseUnits();
    return CSize(::MulDiv(305, base.cx, 4), ::MulDiv(270, base.cy, 8));
}

BOOL CZentileWnd::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                         CCreateContext*)
{
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.lpszClassName = kBoardClass;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    return CWnd::CreateEx(0, kBoardClass, NULL, dwStyle, rect, pParentWnd, nID);
}

BOOL CZentileWnd::LoadFromFile(const char*) { return FALSE; }
BOOL CZentileWnd::LoadFromString(const char*, unsigned long) { return FALSE; }
BOOL CZentileWnd::LoadFromClipboard() { return FALSE; }
CString CZentileWnd::GetSudoku(const char*) { return CString(); }
int CZentileWnd::PrintBitmap() { return 0; }
BOOL CZentileWnd::CaptureBitmap() { return FALSE; }
int CZentileWnd::ShowColorPrefsDlg() { return IDCANCEL; }

LRESULT CZentileWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        return TRUE; // painting covers every pixel
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = ::BeginPaint(m_hWnd, &ps);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        HBRUSH hbr = ::CreateSolidBrush(m_pState->clrBackground);
        ::FillRect(hdc, &rc, hbr);
        ::DeleteObject(hbr);
        int side = (rc.right < rc.bottom ? rc.right : rc.bottom) - 16;
        int cell = side / 9;
        int x0 = (rc.right - cell * 9) / 2, y0 = (rc.bottom - cell * 9) / 2;
        for (int i = 0; i <= 9; ++i)
        {
            int w = (i % 3 == 0) ? 3 : 1;
            RECT v = { x0 + i * cell - w / 2, y0, x0 + i * cell - w / 2 + w, y0 + 9 * cell + 1 };
            RECT h = { x0, y0 + i * cell - w / 2, x0 + 9 * cell + 1, y0 + i * cell - w / 2 + w };
            HBRUSH line = ::CreateSolidBrush(m_pState->clrLines);
            ::FillRect(hdc, &v, line);
            ::FillRect(hdc, &h, line);
            ::DeleteObject(line);
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
