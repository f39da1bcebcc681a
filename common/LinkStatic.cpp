// The hyperlink label: set-up at attachment, fitting, hover poll, colours, click and cursor.
#include "LinkStatic.h"
#include "zafx/guards.h"
#include <shellapi.h>
#include <vector>

namespace {
const UINT_PTR kHoverTimer = 1;
const UINT kHoverPeriodMs = 100;
const UINT_PTR kTipTool = 1;
}

BEGIN_MESSAGE_MAP(CLinkStatic, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLinkStatic::CLinkStatic()
    : m_clrLinkText(RGB(0, 0, 255)), m_clrVisitedText(RGB(85, 26, 139)), m_clrHoverText(RGB(255, 0, 0)),
      m_bHover(FALSE), m_bLinkVisited(FALSE), m_bUnderlineFont(TRUE), m_bAutoSize(TRUE), m_hHandCursor(NULL)
{
}

CLinkStatic::~CLinkStatic()
{
    m_fontLink.DeleteObject();
    if (m_hHandCursor != NULL)
        ::DestroyCursor(m_hHandCursor);
}

void CLinkStatic::PreSubclassWindow()
{
    // Without SS_NOTIFY a static is transparent to the mouse and sends no clicks.
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)(GetStyle() | SS_NOTIFY));

    if (m_strLinkUrl.IsEmpty())
        GetWindowText(m_strLinkUrl);
    CString strText;
    GetWindowText(strText);
    if (strText.IsEmpty())
        SetWindowText(m_strLinkUrl);

    // The link font is the window's own font, underlined. A static without a font of its own
    // draws with the system font, so that is the one copied then.
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(SYSTEM_FONT);
    LOGFONTA lf;
    if (::GetObjectA(hFont, sizeof(lf), &lf) == sizeof(lf))
    {
        lf.lfUnderline = (BYTE)(m_bUnderlineFont & 0xFF);
        if (m_fontLink.CreateFontIndirect(&lf))
            ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)(HFONT)m_fontLink, TRUE);
    }

    FitToText();
    LoadHandCursor();

    CRect rect;
    GetClientRect(rect);
    if (m_wndTip.Create(this, 0))
        m_wndTip.AddTool(this, m_strLinkUrl, rect, kTipTool);

    SetTimer(kHoverTimer, kHoverPeriodMs, NULL);

    CStatic::PreSubclassWindow();
}

BOOL CLinkStatic::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndTip.GetSafeHwnd() != NULL)
        m_wndTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void CLinkStatic::SetLinkUrl(CString strUrl)
{
    m_strLinkUrl = strUrl;
    if (::IsWindow(m_hWnd))
    {
        FitToText();
        m_wndTip.UpdateTipText(strUrl, this, kTipTool);
    }
}

void CLinkStatic::MarkVisited(BOOL bVisited)
{
    m_bLinkVisited = bVisited;
    if (::IsWindow(m_hWnd))
        InvalidateRect(NULL, TRUE);
}

// Divisions truncate toward zero, so an odd difference on a centred axis leaves the window one
// pixel larger than the text when it was larger, one smaller when it was smaller.
void CLinkStatic::FitToText()
{
    if (!::IsWindow(m_hWnd) || !m_bAutoSize)
        return;

    CRect rect;
    GetWindowRect(rect);
    if (HWND hParent = ::GetParent(m_hWnd))
    {
        ::ScreenToClient(hParent, &rect.TopLeft());
        ::ScreenToClient(hParent, &rect.BottomRight());
    }

    CString strText;
    GetWindowText(strText);
    SIZE extent = { 0, 0 };
    {
        CClientDC dc(this);
        CObjectSelection selection(dc.GetSafeHdc(), m_fontLink.GetSafeHandle());
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), strText, strText.GetLength(), &extent);
    }

    DWORD dwStyle = GetStyle();
    if (dwStyle & SS_CENTERIMAGE)
    {
        int d = (rect.bottom - rect.top - extent.cy) / 2;
        rect.top += d;
        rect.bottom -= d;
    }
    else
        rect.bottom = rect.top + extent.cy;

    if (dwStyle & SS_CENTER)
    {
        int d = (rect.right - rect.left - extent.cx) / 2;
        rect.left += d;
        rect.right -= d;
    }
    else if (dwStyle & SS_RIGHT)
        rect.left = rect.right - extent.cx;
    else
        rect.right = rect.left + extent.cx;

    SetWindowPos(NULL, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
}

// The help viewer's hand is tried first. Current systems ship a viewer without it, so the
// system's own hand is copied when the viewer gives none: one private copy per control.
void CLinkStatic::LoadHandCursor()
{
    if (m_hHandCursor != NULL)
        return;

    char szPath[MAX_PATH];
    UINT n = ::GetWindowsDirectoryA(szPath, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
    {
        CString strViewer = CString(szPath) + "\\winhlp32.exe";
        if (HMODULE hViewer = ::LoadLibraryA(strViewer))
        {
            if (HCURSOR hCursor = ::LoadCursorA(hViewer, MAKEINTRESOURCEA(106)))
                m_hHandCursor = (HCURSOR)::CopyIcon((HICON)hCursor);
            ::FreeLibrary(hViewer);
        }
    }

    if (m_hHandCursor == NULL)
    {
        if (HCURSOR hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_HAND))
            m_hHandCursor = (HCURSOR)::CopyIcon((HICON)hCursor);
    }
}

HINSTANCE CLinkStatic::OpenLinkTarget(LPCSTR pszUrl, int nShowCmd)
{
    return ::ShellExecuteA(NULL, "open", pszUrl, NULL, NULL, nShowCmd);
}

// Visited first and whatever the shell makes of the target: no program taking it is no error
// of ours, and there is nothing the user could do about it here.
void CLinkStatic::OnClicked()
{
    MarkVisited(TRUE);
    OpenLinkTarget(m_strLinkUrl, SW_SHOW);
}

HBRUSH CLinkStatic::CtlColor(CDC* pDC, UINT)
{
    COLORREF clr = m_bHover ? m_clrHoverText : (m_bLinkVisited ? m_clrVisitedText : m_clrLinkText);
    pDC->SetTextColor(clr);
    pDC->SetBkMode(TRANSPARENT);
    return (HBRUSH)::GetStockObject(NULL_BRUSH);
}

// Polled rather than tracked: the pointer inside the window rectangle is hovering, whatever
// covers the control; the whole label is repainted on every tick.
void CLinkStatic::OnTimer(UINT_PTR)
{
    POINT pt;
    ::GetCursorPos(&pt);
    CRect rect;
    GetWindowRect(rect);
    m_bHover = rect.PtInRect(pt);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CLinkStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    if (m_hHandCursor == NULL)
        return FALSE;
    ::SetCursor(m_hHandCursor);
    return TRUE;
}

void CLinkStatic::OnDestroy()
{
    KillTimer(kHoverTimer);
    CStatic::OnDestroy();
}

// The text where the static would put it, each letter at the advance that FitToText measured.
// Some renderers place glyphs closer than their reported advances at some sizes (Wine's at
// 16 pixels), which leaves the underline running past the text; explicit advances keep the
// letters and the underline the same length. Texts with a mnemonic and disabled labels keep
// the static's own painting.
void CLinkStatic::OnPaint()
{
    CString strText;
    GetWindowText(strText);
    if (strText.Find('&') >= 0 || !IsWindowEnabled())
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    HDC hdc = dc.m_hDC;
    CRect rect;
    GetClientRect(rect);
    HBRUSH hbr = (HBRUSH)::SendMessageA(::GetParent(m_hWnd), WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)m_hWnd);
    if (hbr != NULL)
        ::FillRect(hdc, rect, hbr);
    HFONT hFont = (HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0);
    CObjectSelection font(hdc, hFont);
    const int n = strText.GetLength();
    std::vector<INT> ends(n > 0 ? n : 1), advances(n > 0 ? n : 1);
    SIZE extent = {};
    INT fit = 0;
    if (n == 0 || !::GetTextExtentExPointA(hdc, strText, n, INT_MAX, &fit, ends.data(), &extent))
        return;
    for (int i = 0; i < n; ++i)
        advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
    DWORD style = GetStyle();
    int x = rect.left, y = rect.top;
    if (style & SS_CENTER)
        x = rect.left + (rect.Width() - extent.cx) / 2;
    else if (style & SS_RIGHT)
        x = rect.right - extent.cx;
    if (style & SS_CENTERIMAGE)
        y = rect.top + (rect.Height() - extent.cy) / 2;
    ::ExtTextOutA(hdc, x, y, ETO_CLIPPED, rect, strText, n, advances.data());
}
