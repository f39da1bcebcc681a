// The board window: geometry, creation, and the message switch with one small handler per
// message (paint through a back buffer, stepping through a multi-puzzle load).
#include "BoardState.h"
#include "BoardAccessible.h"
#include "BoardCursor.h"
#include "GdiScope.h"
#include "collection/Workbench.h"
#include <cstring>

using namespace zentile;

#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif

namespace {
const char kBoardClass[] = "ZentileBoard";

// Dialog base units of the hosts' template font, as the dialog manager computes them.
SIZE TemplateBaseUnits()
{
    WindowDCScope screen(NULL);
    HDC hdc = screen.Get();
    LOGFONTA lf = {};
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    lf.lfCharSet = ANSI_CHARSET;
    lstrcpyA(lf.lfFaceName, "MS Sans Serif");
    GdiHandle font(::CreateFontIndirectA(&lf));
    TEXTMETRICA tm = {};
    SIZE ext = {};
    {
        SelectScope sel(hdc, font.Get());
        ::GetTextMetricsA(hdc, &tm);
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        ::GetTextExtentPoint32A(hdc, alphabet, 52, &ext);
    }
    SIZE base = { (ext.cx / 26 + 1) / 2, tm.tmHeight };
    return base;
}

} // namespace

BoardView CZentileWndState::View(const CZentileWnd& wnd)
{
    BoardView v;
    if (showFailure)
    {
        const char* what = failedFrom == kFile        ? "Could not read the last file: "
                           : failedFrom == kClipboard ? "Could not read the clipboard: "
                                                      : "Could not read the last text: ";
        v.loadFailure = what + lastError;
    }
    v.puzzle = Current();
    v.index = current;
    v.count = (int)puzzles.size();
    v.showPencil = wnd.m_bShowPencilMarks != FALSE;
    v.showSolution = wnd.m_bShowSolution != FALSE;
    v.colors = highContrast ? &systemColors : &colors;
    ZtPlayWords(*this, v);
    v.note = ZtWorkbenchNote(*this);
    return v;
}

BoardView CZentileWndState::PictureView(const CZentileWnd& wnd)
{
    BoardView v = View(wnd);
    v.screenOnly = false;
    v.loadFailure.clear();
    v.note.clear();
    v.colors = &colors; // pictures and pages keep the user's colours
    v.playLine.clear();   // and none of playing's words
    v.hintLine.clear();
    return v;
}

HWND ZtDialogOwner(const CZentileWnd& wnd)
{
    if (wnd.m_hHostWnd != NULL && ::IsWindow(wnd.m_hHostWnd))
        return wnd.m_hHostWnd;
    if (wnd.m_hWnd != NULL && ::IsWindow(wnd.m_hWnd))
        return ::GetAncestor(wnd.m_hWnd, GA_ROOT);
    return NULL;
}

void ZtCentreOnOwner(HWND hDlg, HWND hOwner)
{
    RECT dlg, around;
    if (hDlg == NULL || !::GetWindowRect(hDlg, &dlg))
        return;
    HWND hRef = hOwner != NULL && ::IsWindow(hOwner) ? hOwner : hDlg;
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (!::GetMonitorInfoA(::MonitorFromWindow(hRef, MONITOR_DEFAULTTONEAREST), &mi))
        return;
    if (hRef == hDlg || !::GetWindowRect(hRef, &around) || ::IsIconic(hRef))
        around = mi.rcWork;
    const RECT& work = mi.rcWork;
    int w = dlg.right - dlg.left, h = dlg.bottom - dlg.top;
    int x = (around.left + around.right - w) / 2, y = (around.top + around.bottom - h) / 2;
    // Within the work area; a dialog larger than it keeps its top left corner inside.
    if (x + w > work.right)
        x = work.right - w;
    if (y + h > work.bottom)
        y = work.bottom - h;
    if (x < work.left)
        x = work.left;
    if (y < work.top)
        y = work.top;
    ::SetWindowPos(hDlg, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.lpszClassName = kBoardClass;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    // The colours live in the host's profile, which exists once the application runs.
    m_pState->colors = LoadColors();
    ZtPlayLoadOptions(*m_pState);
    // A tab stop of its own, whatever style the host passes, so Tab reaches the cursor.
    return CWnd::CreateEx(0, kBoardClass, NULL, dwStyle | WS_TABSTOP, rect, pParentWnd, nID);
}

// ---- messages --------------------------------------------------------------------------------

namespace {

// What a paint shows: the view with the focus cue while the board has the focus. Only paints
// show it; WM_PRINT and WM_PRINTCLIENT (the hosts' capture) never do.
BoardView ScreenView(CZentileWnd& wnd, CZentileWndState& s)
{
    BoardView v = s.View(wnd);
    if (s.focused)
    {
        v.cursor = s.cursor;
        v.focusFrame = true;
        v.cueInk = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    ZtPlayScreen(s, v);
    return v;
}

// Draws the update rectangle into the kept back buffer, then copies it in one go.
void Paint(CZentileWnd& wnd, CZentileWndState& s)
{
    CPaintDC dc(&wnd);
    HDC hdc = dc.m_hDC;
    RECT client;
    ::GetClientRect(wnd.m_hWnd, &client);
    RECT update = dc.m_ps.rcPaint;
    if (!::IsRectEmpty(&update))
    {
        int w = update.right - update.left, h = update.bottom - update.top;
        // The buffer of the whole client area, kept: a partial update uses its corner.
        if (HDC mem = s.backBuffer.Get(hdc, client.right, client.bottom))
        {
            ::SetViewportOrgEx(mem, -update.left, -update.top, NULL);
            DrawBoard(mem, client, ScreenView(wnd, s), &update);
            ::SetViewportOrgEx(mem, 0, 0, NULL);
            ::BitBlt(hdc, update.left, update.top, w, h, mem, 0, 0, SRCCOPY);
        }
        else
        {
            DrawBoard(hdc, client, ScreenView(wnd, s), &update); // no memory for a buffer: draw directly
        }
    }
}

void PrintClient(CZentileWnd& wnd, CZentileWndState& s, HDC hdc, UINT flags)
{
    RECT client;
    ::GetClientRect(wnd.m_hWnd, &client);
    if (flags & ZENTILE_PRF_PICTURE)
    {
        // A host's page: what the board's own pictures show, on white paper.
        BoardView view = s.PictureView(wnd);
        BoardColors paper = s.colors;
        paper.c[kColorBackground] = RGB(255, 255, 255);
        view.colors = &paper;
        DrawBoard(hdc, client, view);
        return;
    }
    DrawBoard(hdc, client, s.View(wnd));
}

// WM_PRINT: the thin border as the system draws it on the screen (not every system's default
// processing puts it into WM_PRINT), then the board at the client area's place inside it.
void PrintWithBorder(CZentileWnd& wnd, CZentileWndState& s, HDC hdc, UINT flags)
{
    if ((flags & PRF_CHECKVISIBLE) && !::IsWindowVisible(wnd.m_hWnd))
        return;
    POINT offset = { 0, 0 };
    if (flags & PRF_NONCLIENT)
    {
        RECT window;
        ::GetWindowRect(wnd.m_hWnd, &window);
        ::ClientToScreen(wnd.m_hWnd, &offset);
        offset.x -= window.left;
        offset.y -= window.top;
        if (::GetWindowLongA(wnd.m_hWnd, GWL_STYLE) & WS_BORDER)
        {
            RECT frame = { 0, 0, window.right - window.left, window.bottom - window.top };
            ::FrameRect(hdc, &frame, ::GetSysColorBrush(COLOR_WINDOWFRAME));
        }
    }
    if (flags & PRF_CLIENT)
    {
        // Moved in logical units, so a caller's scaled mapping scales the offset too.
        POINT old;
        ::OffsetWindowOrgEx(hdc, -offset.x, -offset.y, &old);
        PrintClient(wnd, s, hdc, flags);
        ::SetWindowOrgEx(hdc, old.x, old.y, NULL);
    }
}

// At most 80 characters: the control keeps no more of a tool's text.
const char kCounterTip[] = "Page Up/Page Down, wheel: previous/next. Home/End: first/last. arrows: cells";

const UINT_PTR kCounterTool = 1, kFailureTool = 2;

// One tool covers the counter while there is one, the other the failure strip while it shows
// (with the whole reason, which the strip may have to cut); otherwise they cover nothing.
void UpdateTip(CZentileWnd& wnd, CZentileWndState& s)
{
    if (s.tip.m_hWnd == NULL)
        return;
    RECT client;
    ::GetClientRect(wnd.m_hWnd, &client);
    BoardLayout l = ComputeBoardLayout(client, true);
    RECT area = {};
    if (s.puzzles.size() > 1)
        area = l.CounterArea();
    s.tip.SetToolRect(&wnd, kCounterTool, &area);
    s.failureTip = s.View(wnd).loadFailure;
    RECT strip = {};
    if (!s.failureTip.empty())
        strip = l.StatusLine(1);
    s.tip.SetToolRect(&wnd, kFailureTool, &strip);
}

// The failure tool's text, asked for when it shows: longer than a tool may keep.
bool AnswerTipText(CZentileWndState& s, NMHDR* pHdr)
{
    if (pHdr == NULL || pHdr->hwndFrom != s.tip.m_hWnd || pHdr->code != TTN_GETDISPINFOA ||
        pHdr->idFrom != kFailureTool)
        return false;
    NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)pHdr;
    pInfo->lpszText = (LPSTR)s.failureTip.c_str();
    pInfo->hinst = NULL;
    return true;
}

void CreateTip(CZentileWnd& wnd, CZentileWndState& s)
{
    if (!s.tip.Create(&wnd, TTS_ALWAYSTIP | TTS_NOPREFIX))
        return;
    RECT none = {};
    s.tip.AddTool(&wnd, kCounterTip, &none, kCounterTool);
    s.tip.AddTool(&wnd, LPSTR_TEXTCALLBACKA, &none, kFailureTool);
    s.tip.SetMaxTipWidth(320);
}

void RelayToTip(CZentileWndState& s, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (s.tip.m_hWnd == NULL)
        return;
    MSG msg = { hWnd, message, wParam, lParam, (DWORD)::GetMessageTime(), {} };
    DWORD pos = ::GetMessagePos();
    msg.pt.x = (short)LOWORD(pos);
    msg.pt.y = (short)HIWORD(pos);
    s.tip.RelayEvent(&msg);
}

// The wheel goes to the focus on some systems and to the window under the pointer on others.
// While a board exists, a wheel turned over it reaches it, whichever window of the thread the
// system chose, unless its top-level window is disabled (a modal dialog is up).
HHOOK g_hWheelHook = NULL;
int g_nWheelBoards = 0;

bool IsBoardWindow(HWND hWnd)
{
    char cls[32] = "";
    return hWnd != NULL && ::GetClassNameA(hWnd, cls, sizeof(cls)) > 0 && lstrcmpA(cls, kBoardClass) == 0;
}

LRESULT CALLBACK WheelHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE)
    {
        MSG* m = (MSG*)lParam;
        if (m->message == WM_MOUSEWHEEL && !IsBoardWindow(m->hwnd))
        {
            POINT pt = { (short)LOWORD(m->lParam), (short)HIWORD(m->lParam) };
            HWND under = ::WindowFromPoint(pt);
            if (IsBoardWindow(under) && ::GetWindowThreadProcessId(under, NULL) == ::GetCurrentThreadId() &&
                ::IsWindowEnabled(::GetAncestor(under, GA_ROOT)))
                m->hwnd = under;
        }
    }
    return ::CallNextHookEx(g_hWheelHook, code, wParam, lParam);
}

void HookWheel()
{
    if (g_nWheelBoards++ == 0)
        g_hWheelHook = ::SetWindowsHookExA(WH_GETMESSAGE, WheelHook, NULL, ::GetCurrentThreadId());
}

void UnhookWheel()
{
    if (--g_nWheelBoards == 0 && g_hWheelHook != NULL)
    {
        ::UnhookWindowsHookEx(g_hWheelHook);
        g_hWheelHook = NULL;
    }
}

// Shows another puzzle of the last load; what the hosts were told (m_bValid) stays.
void Step(CZentileWnd& wnd, CZentileWndState& s, int to)
{
    int n = (int)s.puzzles.size();
    if (n < 2)
        return;
    if (to < 0)
        to = 0;
    if (to > n - 1)
        to = n - 1;
    if (to == s.current)
        return;
    s.Show(to);
    s.showFailure = false;
    UpdateTip(wnd, s);
    ::InvalidateRect(wnd.m_hWnd, NULL, FALSE);
    ZtAnnounceChanges(s);
}

void KeyDown(CZentileWnd& wnd, CZentileWndState& s, UINT vk)
{
    if (ZtWorkbenchKey(wnd, s, vk))
        return;
    if (ZtCursorKey(wnd, s, vk))
        return;
    if (ZtPlayKey(wnd, s, vk))
        return;
    switch (vk)
    {
    case VK_PRIOR:
        Step(wnd, s, s.current - 1);
        break;
    case VK_NEXT:
        Step(wnd, s, s.current + 1);
        break;
    case VK_HOME:
        Step(wnd, s, 0);
        break;
    case VK_END:
        Step(wnd, s, (int)s.puzzles.size() - 1);
        break;
    }
}

// A click takes the focus (so the keys reach the board) and puts the cursor on the cell under
// it; a click on the counter's "\x8B" or "\x9B" steps back or forward.
void LButtonDown(CZentileWnd& wnd, CZentileWndState& s, POINT pt)
{
    RECT client;
    ::GetClientRect(wnd.m_hWnd, &client);
    BoardLayout l = ComputeBoardLayout(client, true);
    int cell = l.CellAt(pt);
    if (cell >= 0)
        ZtMoveCursor(wnd, s, cell);
    ::SetFocus(wnd.m_hWnd);
    if (s.puzzles.size() < 2)
        return;
    zentile::WindowDCScope dc(wnd.m_hWnd);
    RECT prev, next;
    if (!zentile::CounterGlyphAreas(dc.Get(), client, s.View(wnd), &prev, &next))
        return;
    if (::PtInRect(&prev, pt))
        Step(wnd, s, s.current - 1);
    else if (::PtInRect(&next, pt))
        Step(wnd, s, s.current + 1);
}

bool IsMenuKey(UINT vk) { return vk == VK_APPS || (vk == VK_F10 && ::GetKeyState(VK_SHIFT) < 0); }

// The arrows, and the characters of the play keys, so a dialog host does not take them as
// mnemonics; Esc while an analysis runs stops it rather than closing the host's dialog.
LRESULT BoardDialogCode(const CZentileWndState& s, LPARAM lParam)
{
    const MSG* m = (const MSG*)lParam;
    if (m != nullptr && m->message == WM_CHAR && ZtPlayChar((UINT)m->wParam))
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE && ZtWorkbenchWantsEscape(s))
        return DLGC_WANTARROWS | DLGC_WANTMESSAGE;
    return DLGC_WANTARROWS;
}

void MouseWheel(CZentileWnd& wnd, CZentileWndState& s, short delta)
{
    Step(wnd, s, s.current + (delta > 0 ? -1 : 1));
}

} // namespace

LRESULT CZentileWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CZentileWndState& s = *m_pState;
    switch (message)
    {
    case WM_CREATE:
        s.hWnd = m_hWnd;
        ZtWatchContrast(s);
        HookWheel();
        CreateTip(*this, s);
        break;
    case WM_DESTROY:
        ZtWorkbenchClose(s);
        s.accessible.Reset();
        ZtPlayDestroy(s);
        s.tip.DestroyWindow();
        s.backBuffer.Release();
        UnhookWheel();
        ZtUnwatchContrast(s);
        s.hWnd = NULL;
        break;
    case WM_SIZE:
        UpdateTip(*this, s);
        break;
    case WM_DPICHANGED_AFTERPARENT:
        // The host has scaled the board with its window; fonts follow the new cell size at the
        // next paint, and the buffer is made again at the new size rather than kept larger.
        s.backBuffer.Release();
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        UpdateTip(*this, s);
        break;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        ZtContrastChanged(s); // from a host that passes them on
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ZtFocusChanged(*this, s, message == WM_SETFOCUS);
        break;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    {
        // The status in words, for tools that read the window (the board has no caption).
        std::string text = DescribeView(s.View(*this));
        if (message == WM_GETTEXTLENGTH)
            return (LRESULT)text.size();
        if (wParam == 0 || lParam == 0)
            return 0;
        size_t n = text.size() < (size_t)wParam - 1 ? text.size() : (size_t)wParam - 1;
        memcpy((char*)lParam, text.data(), n);
        ((char*)lParam)[n] = '\0';
        return (LRESULT)n;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        RelayToTip(s, m_hWnd, message, wParam, lParam);
        break;
    case WM_ERASEBKGND:
        return TRUE; // painting covers every pixel
    case WM_PAINT:
        UpdateTip(*this, s); // the counter comes and goes with the puzzles loaded
        Paint(*this, s);
        ZtAnnounceChanges(s); // a toggle by the host shows first as a paint
        return 0;
    case WM_PRINTCLIENT:
        PrintClient(*this, s, (HDC)wParam, (UINT)lParam);
        return 0;
    case WM_PRINT:
        PrintWithBorder(*this, s, (HDC)wParam, (UINT)lParam);
        return 0;
    case WM_GETOBJECT:
        if (LRESULT r = ZtAnswerGetObject(*this, s, wParam, lParam))
            return r;
        break;
    case WM_GETDLGCODE:
        return BoardDialogCode(s, lParam);
    case WM_CHAR:
        if (ZtPlayChar((UINT)wParam))
            return 0; // taken at WM_KEYDOWN
        break;
    case WM_CONTEXTMENU:
    {
        POINT pt = { (short)LOWORD(lParam), (short)HIWORD(lParam) };
        ZtContextMenu(*this, s, pt);
        return 0;
    }
    case WM_TIMER:
        if (ZtWorkbenchTimer(*this, s, (UINT_PTR)wParam))
            return 0;
        ZtPlayTimer(*this, s, (UINT_PTR)wParam);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        // The Applications key and Shift+F10 open the context menu at the key's press; their
        // release is kept from the default processing, which would open it a second time.
        if (IsMenuKey((UINT)wParam))
        {
            if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            {
                POINT pt = { -1, -1 };
                ZtContextMenu(*this, s, pt);
            }
            return 0;
        }
        if (message == WM_KEYDOWN)
        {
            KeyDown(*this, s, (UINT)wParam);
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        RelayToTip(s, m_hWnd, message, wParam, lParam);
        POINT pt = { (short)LOWORD(lParam), (short)HIWORD(lParam) };
        LButtonDown(*this, s, pt);
        return 0;
    }
    case WM_MOUSEWHEEL:
        MouseWheel(*this, s, (short)HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        if (AnswerTipText(s, (NMHDR*)lParam))
            return 0;
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

CString CZentileWnd::GetLastLoadError() const { return CString(m_pState->lastError.c_str()); }
