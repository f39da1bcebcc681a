// Binding window handles to their objects: the window map, attaching and subclassing,
// and the creation hook that binds a window before its first message.
#include "afxwin.h"
#include "handlemap.h"

// ---- handle map ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::CWnd() : m_hWnd(NULL), m_nFlags(0), m_pfnSuper(NULL), m_nModalResult(0) {}

CWnd::~CWnd()
{
    if (AfxWndMap().IsPermanent(this))
    {
        // The object dies before its window: the window must not outlive its procedure's object.
        DestroyWindow();
    }
}

AFX_IMPLEMENT_HANDLE_MAP(CWnd, HWND, AfxWndMap)
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? AfxWndMap().LookupPermanent(hWnd) : NULL; }
void PASCAL CWnd::DeleteTempMap() { AfxWndMap().DeleteTemp(); }

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd) || CWnd::FromHandlePermanent(hWnd) != NULL)
        return FALSE;
    Attach(hWnd);
    PreSubclassWindow();
    WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    if (old != AfxWndProc)
        *GetSuperWndProcAddr() = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), nID);
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == NULL)
        return NULL;
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    if (*lplpfn != NULL)
    {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
        *lplpfn = NULL;
    }
    return Detach();
}

// ---- creation hook -------------------------------------------------------------------------


// The window being created is bound at its very first message, before WM_GETMINMAXINFO or
// WM_NCCREATE reach it: the creation hook runs ahead of all of them.
LRESULT CALLBACK _AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (code == HCBT_CREATEWND && ts->m_pWndInit != NULL)
    {
        CWnd* pWndInit = ts->m_pWndInit;
        ts->m_pWndInit = NULL;
        HWND hWnd = (HWND)wParam;
        pWndInit->Attach(hWnd);
        try
        {
            pWndInit->PreSubclassWindow();
        }
        catch (...)
        {
            // Called from inside CreateWindowEx: the window is not made, and its creator sees
            // the object as never bound (the hook still waiting), as if creation never began.
            pWndInit->Detach();
            MSG msg = { hWnd, WM_NCCREATE, 0, 0, 0, {} };
            AfxProcessCurrentException(&msg);
            ts->m_pWndInit = pWndInit;
            return 1;
        }
        WNDPROC old = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
        if (old != AfxWndProc)
            *pWndInit->GetSuperWndProcAddr() = old;
    }
    return ::CallNextHookEx(ts->m_hHookOldCbtFilter, code, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (ts->m_hHookOldCbtFilter == NULL)
    {
        ts->m_hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, _AfxCbtFilterHook, NULL, ::GetCurrentThreadId());
        if (ts->m_hHookOldCbtFilter == NULL)
            AfxThrowMemoryException();
    }
    ts->m_pWndInit = pWnd;
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (ts->m_pWndInit != NULL)
    {
        ts->m_pWndInit = NULL;
        return FALSE; // the window was never created
    }
    return TRUE;
}
