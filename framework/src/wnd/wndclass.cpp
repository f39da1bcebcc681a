// Window classes and window creation.
#include "afxwin.h"
#include "handlemap.h"
#include <string.h>

// ---- window classes ------------------------------------------------------------------------

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    // An already registered name counts as success, because registering it a second time would
    // fail. The existing class is kept even if its style, cursor or brush differ from the ones
    // asked for.
    WNDCLASSA existing;
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One name per combination, kept for the life of the process.
    static char names[64][64];
    static int count = 0;
    char name[64];
    // The name spells out the instance and all four arguments, so equal requests give equal text
    // and the loop below finds the earlier class instead of registering another.
    wsprintfA(name, "Afx:%p:%x:%p:%p:%p", (void*)AfxGetInstanceHandle(), nClassStyle, (void*)hCursor,
              (void*)hbrBackground, (void*)hIcon);
    for (int i = 0; i < count; ++i)
        if (strcmp(names[i], name) == 0)
            return names[i];
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    // The count is tested first, so a 65th combination throws before anything is registered. The
    // name is stored only after success, and callers get a pointer into the static table, not to
    // the local buffer.
    if (count >= 64 || !AfxRegisterClass(&wc))
        AfxThrowResourceException();
    strcpy(names[count], name);
    return names[count++];
}

static void RegisterDefaultClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = AFX_WND;
    AfxRegisterClass(&wc);
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // A system colour is passed as its index plus one, so that index 0 is not taken for a null
    // brush: COLOR_WINDOW is 5 and is stored as 6. The cursor set above carries over to this
    // class.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = AFX_WNDFRAMEORVIEW;
    AfxRegisterClass(&wc);
}

// ---- creation ------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        RegisterDefaultClasses();
        cs.lpszClass = AFX_WND;
    }
    return TRUE;
}

void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT)
{
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field, which is why the creation call below reads cs and not
    // the arguments.
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    // From here the next window created on this thread takes the pending object, so nothing that
    // creates a window may come between this call and CreateWindowExA.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // FALSE means the hook never bound the object, so no WM_NCDESTROY can have ended it and
    // PostNcDestroy is called here. If a bound window refuses WM_CREATE instead, its WM_NCDESTROY
    // has already led to that call.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Only the local handle is read, since an override of PostNcDestroy may have deleted the
    // object.
    if (hWnd == NULL)
        return FALSE;
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    (HMENU)(UINT_PTR)nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == NULL)
        return FALSE;
    HWND hWnd = m_hWnd;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A window that was never bound to the procedure (attached only) is unbound here.
    if (m_hWnd == hWnd && AfxWndMap().IsPermanent(this))
        Detach();
    return bResult;
}
