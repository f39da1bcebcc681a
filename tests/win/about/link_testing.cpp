/*
 * Gives the label tests a bare parent window to put statics on, and ways to observe a label from
 * outside. Extent and RectInParent supply the expected and the actual geometry, while the tooltip
 * search and AskColours read back through window messages what the label has set. The pointer
 * helpers just move the cursor, so a test waits with WaitTicks before it looks at hover. Click
 * bypasses the pointer and returns once both mouse messages are handled.
 */
#include "link_testing.h"

namespace linktest {

Host::Host()
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    // Shown without activation: Wine hands an activated window to the window manager, and
    // without one it waits two seconds for each such window to go away.
    m_wnd.CreateEx(0, cls, "link host", WS_POPUP, 100, 100, 480, 240, NULL, NULL);
    m_wnd.ShowWindow(SW_SHOWNOACTIVATE);
    m_font.CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
}

// Child statics go with the window here, while m_font, which they use by handle, still exists:
// members are destroyed after this body.
Host::~Host() { m_wnd.DestroyWindow(); }

HWND Host::AddStatic(const char* text, DWORD style, const RECT& rect, int id)
{
    HWND h = ::CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, m_wnd.m_hWnd, (HMENU)(INT_PTR)id,
                               AfxGetInstanceHandle(), NULL);
    ::SendMessageA(h, WM_SETFONT, (WPARAM)(HFONT)m_font, FALSE);
    return h;
}

CSize Host::Extent(const char* text) const
{
    LOGFONTA lf;
    ::GetObjectA((HFONT)m_font, sizeof(lf), &lf);
    // The label draws underlined, so the measure is taken with an underlined copy of the host's
    // font.
    lf.lfUnderline = TRUE;
    HFONT hFont = ::CreateFontIndirectA(&lf);
    HDC hdc = ::GetDC(m_wnd.m_hWnd);
    HGDIOBJ old = ::SelectObject(hdc, hFont);
    SIZE size = { 0, 0 };
    ::GetTextExtentPoint32A(hdc, text, lstrlenA(text), &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(m_wnd.m_hWnd, hdc);
    ::DeleteObject(hFont);
    return CSize(size);
}

CRect RectInParent(HWND hWnd)
{
    // Both corners are mapped as points: with the parent at 100,100 a left edge at screen 140
    // becomes 40.
    CRect r;
    ::GetWindowRect(hWnd, &r);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), (LPPOINT)&r, 2);
    return r;
}

namespace {
struct TipSearch
{
    HWND control;
    bool found;
    std::string text;
    RECT rect;
};

BOOL CALLBACK SearchTips(HWND hTip, LPARAM lParam)
{
    TipSearch* s = (TipSearch*)lParam;
    char cls[64] = "";
    ::GetClassNameA(hTip, cls, sizeof(cls));
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) != 0)
        return TRUE;
    int count = (int)::SendMessageA(hTip, TTM_GETTOOLCOUNT, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        char buf[256] = "";
        TTTOOLINFOA ti = {};
        // The size without the trailing reserved field, because older common controls refuse the
        // full structure.
        ti.cbSize = TTTOOLINFOA_V2_SIZE;
        ti.lpszText = buf;
        if (!::SendMessageA(hTip, TTM_ENUMTOOLSA, i, (LPARAM)&ti) || ti.hwnd != s->control || ti.uId != 1)
            continue;
        char text[256] = "";
        ti.lpszText = text;
        ::SendMessageA(hTip, TTM_GETTEXTA, sizeof(text), (LPARAM)&ti);
        s->found = true;
        s->text = text;
        s->rect = ti.rect;
        return FALSE;
    }
    return TRUE;
}
}

bool FindTip(HWND hControl, std::string* text, RECT* rect)
{
    // On a miss the caller gets an empty text and a zero rectangle.
    TipSearch s = { hControl, false, std::string(), RECT() };
    ::EnumThreadWindows(::GetCurrentThreadId(), SearchTips, (LPARAM)&s);
    if (text)
        *text = s.text;
    if (rect)
        *rect = s.rect;
    return s.found;
}

std::string TipText(HWND hControl)
{
    std::string text;
    // The marker keeps a missing tool apart from an empty tooltip.
    return FindTip(hControl, &text) ? text : std::string("<no tool 1 for this control>");
}

Colours AskColours(HWND hParent, HWND hControl)
{
    // A scratch DC with a preset odd colour and opaque mode shows what the handler changed.
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    ::SetTextColor(hdc, RGB(1, 2, 3));
    ::SetBkMode(hdc, OPAQUE);
    Colours c;
    c.brush = (HBRUSH)::SendMessageA(hParent, WM_CTLCOLORSTATIC, (WPARAM)hdc, (LPARAM)hControl);
    c.text = ::GetTextColor(hdc);
    c.bkMode = ::GetBkMode(hdc);
    ::DeleteDC(hdc);
    ::ReleaseDC(NULL, hdcScreen);
    return c;
}

void ParkPointer()
{
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 3, ::GetSystemMetrics(SM_CYSCREEN) - 3);
}

void PointerTo(HWND hWnd)
{
    RECT r;
    ::GetWindowRect(hWnd, &r);
    ::SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

bool WaitTicks(TestLink& link, int n)
{
    // Counted from the ticks so far: at 5, n = 2 waits for 7.
    int target = link.m_nTicks + n;
    return zt::PumpUntil([&] { return link.m_nTicks >= target; });
}

void Click(HWND hControl)
{
    ::SendMessageA(hControl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageA(hControl, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

} // namespace linktest
