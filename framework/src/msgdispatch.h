// What the dispatcher hands along with a routed message, shared by the window procedure and
// command routing (and by any class that routes notifications itself).
#pragma once
#include "afxwin.h"

// The extra data of a routed WM_NOTIFY: where the handler puts its result, and the header.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// A WM_CTLCOLOR* message unpacked: the control, its context and the CTLCOLOR_* kind.
struct AFX_CTLCOLOR
{
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};
