// CWnd's thin operations over the window functions, and the base handlers that give a
// message to the default processing.
#include "afxwin.h"

// Gives CWnd its everyday window operations, largely single calls on m_hWnd, so a handle has to be
// attached first. Window handles coming back from the system are turned into objects by
// FromHandle, while the search for a parent frame asks the permanent map. Apart from the menu
// popup handler, which runs the menu update first, the base message handlers ignore their
// arguments and replay the thread's current message through Default. A derived handler therefore
// reaches the normal processing by calling its base while that message is being handled.
// UpdateData turns a library exception thrown during data exchange into a FALSE result.
DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }

// Shared by ModifyStyle and ModifyStyleEx, which differ only in the slot index. FALSE means that
// the bits were already as asked, so nothing was written or redrawn.
static BOOL ModifyStyleImpl(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = (DWORD)::GetWindowLongA(hWnd, nIndex);
    // Removal comes before adding, so a bit named in both masks ends up set. With style 6, remove
    // 2 and add 1, the result is 4 | 1 = 5.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, nIndex, (LONG)dwNewStyle);
    // The system caches frame data, so a changed border or caption shows only after SetWindowPos
    // with SWP_FRAMECHANGED. The fixed flags hold size, position, order and activation still, so
    // the caller passes just the extra flag. With nFlags 0 only the stored bits change.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleImpl(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleImpl(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return (int)::SetWindowLongA(m_hWnd, GWL_ID, nID); }
CWnd* CWnd::GetParent() const { return CWnd::FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* pWndNewParent) { return CWnd::FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
CWnd* CWnd::GetOwner() const
{
    HWND h = ::GetWindow(m_hWnd, GW_OWNER);
    // A child window has no owner, so its parent is returned instead.
    return CWnd::FromHandle(h ? h : ::GetParent(m_hWnd));
}
// For a top-level window this slot holds the owner, so ownership changes without making the window
// a child, unlike SetParent.
void CWnd::SetOwner(CWnd* pOwnerWnd) { ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)pOwnerWnd->GetSafeHwnd()); }
CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == NULL)
        return NULL;
    HWND h = m_hWnd, p;
    // GetParent also returns the owner of a popup, so the WS_CHILD test is what stops the climb at
    // the first top-level window: a button in an owned dialog yields the dialog, not the dialog's
    // owner. A window that is not a child yields itself.
    while ((::GetWindowLongA(h, GWL_STYLE) & WS_CHILD) && (p = ::GetParent(h)) != NULL)
        h = p;
    return CWnd::FromHandle(h);
}
CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == NULL)
        return NULL;
    // Only bound objects can be frames: temporary wrappers are plain windows.
    for (HWND h = ::GetParent(m_hWnd); h != NULL; h = ::GetParent(h))
    {
        // The walk began at the parent, so a frame does not find itself. GetParent steps from a
        // popup to its owner, so a dialog can find the frame that owns it, and windows without a
        // bound object are passed over.
        CWnd* pWnd = CWnd::FromHandlePermanent(h);
        if (pWnd != NULL && pWnd->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(pWnd); // a CFrameWnd derives from CWnd alone
    }
    return NULL;
}
// GetParentFrame casts to CFrameWnd on the strength of this answer alone, so a class that is not a
// CFrameWnd must not return TRUE.
BOOL CWnd::IsFrameWnd() const { return FALSE; }
// OnInitMenuPopup hands the answer to the menu update. It is FALSE only when the window is a child
// and m_pfnSuper has been filled in by subclassing or the creation hook; a top-level window gives
// TRUE whatever its procedure.
BOOL CWnd::AutoMenuEnable() const
{
    // A control bound to an object keeps its own context menu (an edit box's Undo, Cut, Paste).
    return !((GetStyle() & WS_CHILD) && m_pfnSuper != NULL);
}
CWnd* CWnd::GetDlgItem(int nID) const { return CWnd::FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return CWnd::FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return CWnd::FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}
CWnd* PASCAL CWnd::GetFocus() { return CWnd::FromHandle(::GetFocus()); }
CWnd* PASCAL CWnd::GetActiveWindow() { return CWnd::FromHandle(::GetActiveWindow()); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return CWnd::FromHandle(::GetDesktopWindow()); }
CWnd* PASCAL CWnd::FindWindow(LPCTSTR c, LPCTSTR w) { return CWnd::FromHandle(::FindWindowA(c, w)); }
CWnd* PASCAL CWnd::GetCapture() { return CWnd::FromHandle(::GetCapture()); }
CWnd* CWnd::SetFocus() { return CWnd::FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetActiveWindow() { return CWnd::FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::SetCapture() { return CWnd::FromHandle(::SetCapture(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

void CWnd::SetWindowText(LPCTSTR s) { ::SetWindowTextA(m_hWnd, s); }
int CWnd::GetWindowText(LPTSTR buf, int n) const { return ::GetWindowTextA(m_hWnd, buf, n); }
void CWnd::GetWindowText(CString& rString) const
{
    // The size passed on is n + 1 because GetWindowTextA counts the terminating null: a
    // 5-character caption needs 6. The reported length can be larger than the text really copied,
    // so ReleaseBuffer afterwards sets the length from the terminator.
    int n = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(n), n + 1);
    rString.ReleaseBuffer();
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCTSTR s) { ::SetDlgItemTextA(m_hWnd, nID, s); }
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and length 0 rather than the
    // caller's old text.
    rString.Empty();
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (h)
        CWnd::FromHandle(h)->GetWindowText(rString);
    return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) { ::SendMessageA(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw); }
CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}
HICON CWnd::GetIcon(BOOL bBigIcon) const { return (HICON)::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0); }

void CWnd::GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
void CWnd::GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
void CWnd::ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
// A RECT is laid out as two POINTs, left/top and then right/bottom, so each corner is converted on
// its own.
void CWnd::ClientToScreen(LPRECT r) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)r);
    ::ClientToScreen(m_hWnd, ((LPPOINT)r) + 1);
}
void CWnd::ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
void CWnd::ScreenToClient(LPRECT r) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)r);
    ::ScreenToClient(m_hWnd, ((LPPOINT)r) + 1);
    // In a mirrored window x grows from right to left, so the converted corners come out reversed.
    // With a client width of 200, screen offsets 10 and 50 from the left edge become 190 and 150;
    // the swap restores left 150 and right 190.
    if (GetExStyle() & WS_EX_LAYOUTRTL)
    {
        LONG t = r->left;
        r->left = r->right;
        r->right = t;
    }
}
// With a count of exactly two the system treats the points as a rectangle and keeps left and right
// in order when one of the windows is mirrored.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT r) const { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)r, 2); }
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT p, UINT n) const { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), p, n); }
void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint) { ::MoveWindow(m_hWnd, x, y, w, h, bRepaint); }
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint) { ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint); }
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}
void CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const
{
    // The system rejects the call unless the length field is set, so it is filled in here and
    // callers need not do it.
    p->length = sizeof(WINDOWPLACEMENT);
    ::GetWindowPlacement(m_hWnd, p);
}
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return CWnd::FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }

// Works in the coordinates that SetWindowPos expects: screen coordinates for a top-level window,
// the parent's client coordinates for a child. rcCenter is what to centre on, and rcArea is what
// the result must stay within.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    // An explicit window wins. Otherwise a child uses its parent and a top-level window its owner,
    // which may be null.
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    if (hWndCenter == NULL)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    if (hWndCenter != NULL)
    {
        // Centre over the owner's top-level window, but only if that is visible and not minimised.
        HWND hTop = hWndCenter;
        // hTop serves the visibility test alone; the centring below still uses the rectangle of
        // hWndCenter itself.
        while ((::GetWindowLongA(hTop, GWL_STYLE) & WS_CHILD) && ::GetParent(hTop))
            hTop = ::GetParent(hTop);
        if (!::IsWindowVisible(hTop) || ::IsIconic(hTop))
            hWndCenter = NULL;
    }
    RECT rcDlg, rcArea, rcCenter;
    ::GetWindowRect(m_hWnd, &rcDlg);
    if (!(dwStyle & WS_CHILD))
    {
        // The nearest-monitor flag yields a monitor even for a window that lies off every screen.
        // Without a usable owner the window is centred in the work area, which excludes the
        // taskbar, of the monitor it is on.
        HMONITOR hMon = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO mi = {};
        // GetMonitorInfoA needs the size set beforehand, or it fails and leaves the work area
        // unfilled.
        mi.cbSize = sizeof(mi);
        ::GetMonitorInfoA(hMon, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    else
    {
        // A client rectangle starts at 0,0 of its own window, so the one to centre on has to be
        // mapped into the parent's client coordinates before the two can be compared.
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hParent, (LPPOINT)&rcCenter, 2);
    }
    int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    // Half the window's width is taken from the centre point: for a target from 100 to 500 and a
    // width of 200, x is 300 - 100 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The far edge is checked before the near one, so a window larger than the area keeps its top
    // left corner in view. For an area from 0 to 800 and a width of 1000, x first becomes -200 and
    // then 0.
    if (x + w > rcArea.right) x = rcArea.right - w;
    if (x < rcArea.left) x = rcArea.left;
    if (y + h > rcArea.bottom) y = rcArea.bottom - h;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, NULL, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// Gives back a DC from GetDC or GetWindowDC. One from BeginPaint ends with EndPaint instead.
int CWnd::ReleaseDC(CDC* pDC) { return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc()); }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) { return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint)); }
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, NULL, bErase); }
void CWnd::InvalidateRect(LPCRECT r, BOOL bErase) { ::InvalidateRect(m_hWnd, r, bErase); }
void CWnd::ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT r, CRgn* rgn, UINT flags) { return ::RedrawWindow(m_hWnd, r, (HRGN)rgn->GetSafeHandle(), flags); }

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    // With a null callback the timer arrives as WM_TIMER messages to this window.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
LRESULT CWnd::SendMessage(UINT m, WPARAM w, LPARAM l) { return ::SendMessageA(m_hWnd, m, w, l); }
BOOL CWnd::PostMessage(UINT m, WPARAM w, LPARAM l) { return ::PostMessageA(m_hWnd, m, w, l); }
void CWnd::SendMessageToDescendants(UINT m, WPARAM w, LPARAM l, BOOL bDeep)
{
    for (HWND h = ::GetTopWindow(m_hWnd); h != NULL; h = ::GetNextWindow(h, GW_HWNDNEXT))
    {
        ::SendMessageA(h, m, w, l);
        // A child gets the message before its own children do, and without bDeep only direct
        // children are reached. Asking for a first child beforehand means that a childless window
        // needs no object from FromHandle.
        if (bDeep && ::GetTopWindow(h) != NULL)
            CWnd::FromHandle(h)->SendMessageToDescendants(m, w, l, bDeep);
    }
}
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // A null caption would make the system show its own "Error" title.
    if (lpszCaption == NULL)
        lpszCaption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}
BOOL CWnd::OpenClipboard() { return ::OpenClipboard(m_hWnd); }

// ---- base handlers -------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// Since Default reads the thread's copy of the message, a derived handler that passes altered
// arguments to its base does not change what the default processing sees.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // System menu items are window commands served by the default processing, so the update pass
    // is skipped for them.
    if (!bSysMenu && pPopupMenu != NULL)
        AfxUpdateMenuCmdUI(pPopupMenu, this, AutoMenuEnable());
    Default();
}
void CWnd::OnTimer(UINT_PTR) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return (HBRUSH)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return (UINT)Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnEnterIdleRaw(UINT, LPARAM) { Default(); }

// CWnd maps only the menu update pass; every other message goes to the default processing.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

// ---- dialog data exchange ------------------------------------------------------------------

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // TRUE moves data from the controls to the object, FALSE from the object to the controls.
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (CException* e)
    {
        // A failing item leaves DoDataExchange by throwing, so later items are not exchanged while
        // earlier ones keep their new values. The exception is caught by pointer and must be
        // released through Delete. Exceptions of other types pass on to the caller.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
