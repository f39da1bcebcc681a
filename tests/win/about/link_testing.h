// Fixtures of the link label tests: a host window with a font of known size, a label that
// counts its hover ticks, and read-back of tooltip text and chosen colours.
#pragma once
#include "zt_testing.h"
#include "LinkStatic.h"
#include <string>

namespace linktest {

// A target no program on the machine takes.
const char kUnhandledTarget[] = "zentile-unhandled:link-test";

// The label, with its state readable and each hover tick counted. Right after the label has
// handled WM_DESTROY it records whether its timer was still there to kill.
class TestLink : public CLinkStatic
{
public:
    using CLinkStatic::FitToText;
    using CLinkStatic::LoadHandCursor;
    CString Url() const { return m_strLinkUrl; }
    BOOL Hover() const { return m_bHover; }
    BOOL Visited() const { return m_bLinkVisited; }
    HCURSOR HandCursor() const { return m_hHandCursor; }
    HFONT LinkFont() const { return (HFONT)m_fontLink.GetSafeHandle(); }

    int m_nTicks = 0;
    int m_nTimerLeftAtDestroy = -1;

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_TIMER && wParam == 1)
            ++m_nTicks;
        LRESULT lResult = CLinkStatic::WindowProc(message, wParam, lParam);
        if (message == WM_DESTROY)
            m_nTimerLeftAtDestroy = ::KillTimer(m_hWnd, 1) ? 1 : 0;
        return lResult;
    }
};

// A top-level window of the library (so its children's messages are reflected) with an
// 8-point "MS Sans Serif" font for the labels put on it.
class Host
{
public:
    Host();
    ~Host();
    HWND AddStatic(const char* text, DWORD style, const RECT& rect, int id = 100);
    // The extent of text in the underlined copy of the host's font, as a label measures it.
    CSize Extent(const char* text) const;
    CWnd m_wnd;
    CFont m_font;
};

// A control's window rectangle in its parent's client coordinates.
CRect RectInParent(HWND hWnd);

// The text and rectangle of tool 1 of the tooltip that serves hControl; false when no
// tooltip of this thread has such a tool.
bool FindTip(HWND hControl, std::string* text, RECT* rect = NULL);
std::string TipText(HWND hControl);

// What the parent's colour message answers for a static: text colour, background mode, brush.
struct Colours
{
    COLORREF text;
    int bkMode;
    HBRUSH brush;
};
Colours AskColours(HWND hParent, HWND hControl);

// Moves the pointer to a screen point far from every test window.
void ParkPointer();
void PointerTo(HWND hWnd);
// Pumps until the label has seen n more hover ticks.
bool WaitTicks(TestLink& link, int n);
// A click as the static control gets it; it notifies its parent on the button going down.
void Click(HWND hControl);

} // namespace linktest
