// Where a window's DPI comes from: the value its top-level window last took from WM_DPICHANGED,
// else the system's answer for the window, else the screen's.
#include "afxwin.h"
#include "dpi.h"

namespace {
const char kDpiProp[] = "zafx.dpi";

typedef UINT(WINAPI* GetDpiForWindowFn)(HWND);

int SystemWindowDpi(HWND hWnd)
{
    // Missing before Windows 10; looked up once.
    static GetDpiForWindowFn pfn =
        (GetDpiForWindowFn)(void*)::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    if (pfn != NULL && hWnd != NULL)
        if (int dpi = (int)pfn(hWnd))
            return dpi;
    HDC screen = ::GetDC(NULL);
    int dpi = screen != NULL ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != NULL)
        ::ReleaseDC(NULL, screen);
    return dpi > 0 ? dpi : 96;
}
} // namespace

int AfxWindowDpi(HWND hWnd)
{
    if (hWnd != NULL)
        if (HWND hTop = ::GetAncestor(hWnd, GA_ROOT))
            if (int dpi = (int)(INT_PTR)::GetPropA(hTop, kDpiProp))
                return dpi;
    return SystemWindowDpi(hWnd);
}

void AfxSetWindowDpi(HWND hTop, int dpi)
{
    if (hTop != NULL && dpi > 0)
        ::SetPropA(hTop, kDpiProp, (HANDLE)(INT_PTR)dpi);
}

void AfxForgetWindowDpi(HWND hTop)
{
    if (hTop != NULL)
    {
        ::RemovePropA(hTop, kDpiProp);
        AfxForgetDpiFonts(hTop);
    }
}
