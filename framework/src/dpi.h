// The DPI a window is laid out for. A top-level window that took a WM_DPICHANGED keeps the new
// value, so its children follow it even where the system itself still reports the old one.
#pragma once
#include <windows.h>

int AfxWindowDpi(HWND hWnd);
// Records dpi for hTop and its children; removed again at hTop's WM_NCDESTROY.
void AfxSetWindowDpi(HWND hTop, int dpi);
void AfxForgetWindowDpi(HWND hTop);

// WM_DPICHANGED at a top-level window: records the new DPI, scales the children's rectangles
// and fonts, takes the suggested rectangle (lParam), then sends WM_DPICHANGED_AFTERPARENT to
// every child. The fonts made for it live until the next change or the window's end.
void AfxApplyDpiChange(HWND hTop, WPARAM wParam, LPARAM lParam);
void AfxForgetDpiFonts(HWND hTop);

// Newer than the headers' default Windows version.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif
