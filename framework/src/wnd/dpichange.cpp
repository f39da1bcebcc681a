// A top-level window taking a new DPI (WM_DPICHANGED): the suggested rectangle, its children's
// rectangles and fonts scaled by the change (its own font stays: a dialog owns that one), and each child told afterwards so that it can make
// what it draws with again (the toolbar its images, the board its buffer).
#include "afxwin.h"
#include "dpi.h"

namespace {
const char kFontsProp[] = "zafx.dpifonts";

// The fonts made for one DPI of one top-level window; the previous set goes once every child
// has taken the new one.
// A window holds few distinct fonts (the dialog's, a bar's, a link's); past kMax a child
// keeps its font.
struct ScaledFonts
{
    static const int kMax = 16;
    HFONT source[kMax] = {};
    HFONT scaled[kMax] = {};
    int count = 0;
    ScaledFonts() = default;
    ScaledFonts(const ScaledFonts&) = delete;
    ScaledFonts& operator=(const ScaledFonts&) = delete;
    ~ScaledFonts()
    {
        for (int i = 0; i < count; ++i)
            ::DeleteObject(scaled[i]);
    }
};

HFONT ScaledFont(ScaledFonts& fonts, HFONT hSource, int nNew, int nOld)
{
    for (int i = 0; i < fonts.count; ++i)
        if (fonts.source[i] == hSource)
            return fonts.scaled[i];
    if (fonts.count == ScaledFonts::kMax)
        return NULL;
    LOGFONTA lf;
    if (::GetObjectA(hSource, sizeof(lf), &lf) != sizeof(lf))
        return NULL;
    lf.lfHeight = ::MulDiv(lf.lfHeight, nNew, nOld);
    lf.lfWidth = ::MulDiv(lf.lfWidth, nNew, nOld);
    HFONT hFont = ::CreateFontIndirectA(&lf);
    if (hFont != NULL)
    {
        fonts.source[fonts.count] = hSource;
        fonts.scaled[fonts.count++] = hFont;
    }
    return hFont;
}

void Refont(HWND hWnd, ScaledFonts& fonts, int nNew, int nOld)
{
    if (HFONT hFont = (HFONT)::SendMessageA(hWnd, WM_GETFONT, 0, 0))
        if (HFONT hScaled = ScaledFont(fonts, hFont, nNew, nOld))
            ::SendMessageA(hWnd, WM_SETFONT, (WPARAM)hScaled, FALSE);
}

// Each child's edges scaled in its parent's client area (edges, not sizes, so windows that
// touch keep touching and none comes to overlap another), then its own children.
void ScaleChildren(HWND hParent, ScaledFonts& fonts, int nNew, int nOld)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        RECT r;
        ::GetWindowRect(h, &r);
        ::MapWindowPoints(NULL, hParent, (POINT*)&r, 2);
        int l = ::MulDiv(r.left, nNew, nOld), t = ::MulDiv(r.top, nNew, nOld);
        int rt = ::MulDiv(r.right, nNew, nOld), b = ::MulDiv(r.bottom, nNew, nOld);
        Refont(h, fonts, nNew, nOld);
        ::SetWindowPos(h, NULL, l, t, rt - l, b - t, SWP_NOZORDER | SWP_NOACTIVATE);
        ScaleChildren(h, fonts, nNew, nOld);
    }
}

void TellChildren(HWND hParent)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        ::SendMessageA(h, WM_DPICHANGED_AFTERPARENT, 0, 0);
        TellChildren(h);
    }
}
} // namespace

void AfxApplyDpiChange(HWND hTop, WPARAM wParam, LPARAM lParam)
{
    const int nOld = AfxWindowDpi(hTop), nNew = HIWORD(wParam);
    const RECT* pSuggested = (const RECT*)lParam;
    if (nNew > 0 && nNew != nOld)
    {
        AfxSetWindowDpi(hTop, nNew);
        ScaledFonts* pFonts = new ScaledFonts;
        ScaleChildren(hTop, *pFonts, nNew, nOld);
        delete (ScaledFonts*)::GetPropA(hTop, kFontsProp);
        ::SetPropA(hTop, kFontsProp, pFonts);
    }
    if (pSuggested != NULL)
        ::SetWindowPos(hTop, NULL, pSuggested->left, pSuggested->top, pSuggested->right - pSuggested->left,
                       pSuggested->bottom - pSuggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (nNew > 0 && nNew != nOld)
        TellChildren(hTop);
}

void AfxForgetDpiFonts(HWND hTop)
{
    delete (ScaledFonts*)::RemovePropA(hTop, kFontsProp);
}
