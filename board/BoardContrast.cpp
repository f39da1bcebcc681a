// High contrast: the board draws with the system's colours while the mode is on, and follows
// the mode and the colours as they change. Child windows are not told of either, so one hidden
// top-level window per process hears the broadcasts and passes them on to every board.
#include "BoardState.h"
#include <algorithm>
#include <vector>

namespace zentile {

namespace {

COLORREF Blend(COLORREF a, COLORREF b, int percentB)
{
    int pa = 100 - percentB;
    return RGB((GetRValue(a) * pa + GetRValue(b) * percentB) / 100, (GetGValue(a) * pa + GetGValue(b) * percentB) / 100,
               (GetBValue(a) * pa + GetBValue(b) * percentB) / 100);
}

const COLORREF kClashInk = RGB(200, 30, 30);

} // namespace

BoardInks InksFor(const BoardColors& colors)
{
    BoardInks k;
    if (colors.system)
    {
        // No shades: fills stay the window's, marks take the system's own inks.
        COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT), window = ::GetSysColor(COLOR_WINDOW);
        k.thinLines = text;
        k.notes = text;
        k.hint = ::GetSysColor(COLOR_GRAYTEXT);
        k.givenFill = window;
        k.clashFill = window;
        k.differFill = window;
        k.clashInk = ::GetSysColor(COLOR_HIGHLIGHT);
        return k;
    }
    const Palette p = ToPalette(colors);
    k.thinLines = ToColor(ThinLineInk(p));
    k.notes = ToColor(NoteInk(p));
    k.hint = Blend(colors.c[kColorBackground], colors.c[kColorGivens], 70);
    k.givenFill = ToColor(GivenFill(p));
    k.clashFill = Blend(colors.c[kColorBackground], kClashInk, 14);
    k.differFill = ToColor(DifferFill(p));
    k.clashInk = kClashInk;
    return k;
}

bool HighContrastOn()
{
    HIGHCONTRASTA hc = {};
    hc.cbSize = sizeof(hc);
    return ::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0) && (hc.dwFlags & HCF_HIGHCONTRASTON);
}

BoardColors SystemColors()
{
    BoardColors c;
    c.system = true;
    c.c[kColorBackground] = ::GetSysColor(COLOR_WINDOW);
    c.c[kColorLines] = ::GetSysColor(COLOR_WINDOWTEXT);
    c.c[kColorGivens] = ::GetSysColor(COLOR_WINDOWTEXT);
    c.c[kColorPlaced] = ::GetSysColor(COLOR_HIGHLIGHT);
    c.c[kColorPencil] = ::GetSysColor(COLOR_GRAYTEXT);
    c.c[kColorSolution] = ::GetSysColor(COLOR_HIGHLIGHT);
    return c;
}

} // namespace zentile

using namespace zentile;

namespace {

std::vector<CZentileWndState*> g_boards;
HWND g_hListener = NULL;
const char kListenerClass[] = "ZentileBoardSettings";

void RefreshAll()
{
    for (CZentileWndState* s : g_boards)
        ZtContrastChanged(*s);
}

LRESULT CALLBACK ListenerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE || message == WM_SYSCOLORCHANGE)
        RefreshAll();
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

} // namespace

void ZtContrastChanged(CZentileWndState& s)
{
    s.highContrast = HighContrastOn();
    s.systemColors = SystemColors();
    s.backBuffer.Release(); // the screen's depth may have changed with the scheme
    if (s.hWnd != NULL)
        ::InvalidateRect(s.hWnd, NULL, FALSE);
}

void ZtWatchContrast(CZentileWndState& s)
{
    g_boards.push_back(&s);
    if (g_hListener == NULL)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ListenerProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kListenerClass;
        ::RegisterClassA(&wc); // fails harmlessly when registered already
        // A hidden top-level window: broadcasts reach it, nothing shows it.
        g_hListener = ::CreateWindowExA(WS_EX_TOOLWINDOW, kListenerClass, "", WS_POPUP, 0, 0, 0, 0, NULL, NULL,
                                        AfxGetInstanceHandle(), NULL);
    }
    ZtContrastChanged(s);
}

void ZtUnwatchContrast(CZentileWndState& s)
{
    g_boards.erase(std::remove(g_boards.begin(), g_boards.end(), &s), g_boards.end());
    if (g_boards.empty() && g_hListener != NULL)
    {
        ::DestroyWindow(g_hListener);
        g_hListener = NULL;
    }
}
