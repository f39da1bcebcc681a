// Windows: the handle binding, creation, dispatch, reflection and the modal loop.
#pragma once
#include "cmdtarget.h"
#include "geometry.h"
#include "gdiobj.h"
#include "dc.h"
#include "menu.h"

// CWnd::m_nFlags
#define WF_TOOLTIPS        0x0001
#define WF_TEMPHIDE        0x0002
#define WF_STAYDISABLED    0x0004
// The m_nFlags bits can be combined: WF_MODALLOOP with WF_CONTINUEMODAL gives 0x0018, and clearing
// 0x0010 leaves 0x0008 set. Change one with a mask, not by assigning the whole field.
#define WF_MODALLOOP       0x0008
#define WF_CONTINUEMODAL   0x0010
#define WF_OLECTLCONTAINER 0x0100
#define WF_ISDIALOG        0x0200

// RunModalLoop flags
#define MLF_NOIDLEMSG      0x0001
// These values belong in the dwFlags argument of RunModalLoop. They overlap the WF_ bits, 0x0002
// being both MLF_NOKICKIDLE and WF_TEMPHIDE, so they must not be stored in m_nFlags.
#define MLF_NOKICKIDLE     0x0002
#define MLF_SHOWONIDLE     0x0004

// Ties a C++ object to a window handle, so that messages for the handle reach virtual methods and
// message map entries. The object and the window have separate lifetimes: either can exist without
// the other, and code holding a CWnd pointer must allow for m_hWnd being NULL.
class AFX_API CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    // NULL while no window is bound. CWinThread::OnIdle tests this as well as the pointer before
    // it sends anything to the main window.
    HWND m_hWnd;

    CWnd();
    virtual ~CWnd();

    AFX_HANDLE_ACCESS(CWnd, HWND, m_hWnd, GetSafeHwnd)
    bool operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    // Compares handles, not objects: two CWnd objects on the same HWND are equal, and so are two
    // that have no window, since both hold NULL.
    bool operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // handle map (FromHandle, Attach and Detach above)
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    // FromHandle can hand out a temporary object for a handle that has no permanent one. Such a
    // pointer must not be kept beyond the handling of the current message, because this call
    // discards the temporary objects.
    static void PASCAL DeleteTempMap();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Gives the window back its earlier procedure and returns the handle, which outlives the
    // binding. Use it when the object must go but the window stays.
    HWND UnsubclassWindow();

    // creation
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
    // Windows reads nIDorHMenu by style: for a WS_CHILD window it is the control ID, otherwise a
    // menu handle. An ID therefore has to be cast to HMENU here.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
    // This overload takes edges where the other takes sizes: a rect of 10, 20, 110, 70 corresponds
    // to x 10, y 20, width 100 and height 50.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = NULL);
    virtual BOOL DestroyWindow();
    // Runs before the window exists, so m_hWnd cannot be used here. Changes an override makes to
    // cs go into the creation, and FALSE abandons it.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);

    // window state
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Bits in dwRemove are cleared before those in dwAdd are set, so a bit given in both ends up
    // set. A style of 0x0C with 0x04 removed and 0x01 added becomes 0x09.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    // CWinThread::PreTranslateMessage compares this result with the main window to find messages
    // that belong to a separate top-level window.
    CWnd* GetTopLevelParent() const;
    // The nearest ancestor that is a frame (not the window itself), or NULL.
    CFrameWnd* GetParentFrame() const;
    virtual BOOL IsFrameWnd() const;
    // Whether the update pass of a popup menu disables items that no handler serves;
    // dialogs and controls say no, their menus are theirs to manage.
    virtual BOOL AutoMenuEnable() const;
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    static CWnd* PASCAL GetFocus();
    static CWnd* PASCAL GetActiveWindow();
    static CWnd* PASCAL GetDesktopWindow();
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    static CWnd* PASCAL GetCapture();
    CWnd* SetFocus();
    CWnd* SetActiveWindow();
    CWnd* SetCapture();
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* pWnd) const;
    // The result tells whether the window was visible before the call, not whether the call
    // succeeded.
    BOOL ShowWindow(int nCmdShow);

    void SetWindowText(LPCTSTR lpszString);
    // nMaxCount includes the terminating null, so a buffer of 10 takes at most 9 characters and
    // longer text is cut.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    // Zero is returned both for the text "0" and for text that is no number. Pass lpTrans to tell
    // the two apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // geometry
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void CenterWindow(CWnd* pAlternateOwner = NULL);
    void GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    CWnd* ChildWindowFromPoint(POINT point) const;

    // painting
    CDC* GetDC();
    CDC* GetWindowDC();
    // Every GetDC or GetWindowDC needs this call once drawing is done. A context from BeginPaint
    // is ended by EndPaint instead.
    int ReleaseDC(CDC* pDC);
    // Belongs in WM_PAINT handling only, and EndPaint must get the same structure. BeginPaint also
    // validates the update region; without that Windows keeps sending WM_PAINT.
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // menus
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // timers, messages
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Returns before the message is handled, unlike SendMessage, so lParam must not point to a
    // local variable of the caller.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The idle pass uses this with bDeep TRUE so that windows nested below the main window's
    // direct children are reached too.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nType = MB_OK);
    BOOL OpenClipboard();
    static const MSG* PASCAL GetCurrentMessage();

    // dialog data
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // modal loops
    virtual int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    // Only asks the loop to stop: nResult is kept in m_nModalResult and RunModalLoop returns it
    // once control is back in the loop.
    virtual void EndModalLoop(int nResult);

    // message processing
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the window it is for and then to its parents, up to hWndStop. TRUE
    // means it was consumed, and the pump then neither translates nor dispatches it.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The BOOL says whether a handler took the message, while the handler's own answer goes
    // through pResult. Keep them apart: a handled message may well have the result 0.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Lets a control deal with a notification that Windows sent to its parent, such as a colour
    // request or an owner-draw message. TRUE means the control has answered and pResult holds the
    // result.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
    // Called after the window's last message, when the handle is gone. A class whose objects live
    // on the heap and own themselves can delete this here, but nothing may touch the object
    // afterwards.
    virtual void PostNcDestroy();
    virtual WNDPROC* GetSuperWndProcAddr();
    // Passes on the message now being handled with its original parameters, so values a handler
    // has altered in its own arguments have no effect.
    LRESULT Default();

    // handlers of the base class, which derived classes may call; each gives the message
    // to the default processing
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // FALSE makes the creation fail. For OnCreate the failing value is -1, and 0 lets creation
    // continue.
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // zDelta is signed and counts 120 for one wheel notch, so -240 is two notches towards the
    // user. The point is in screen coordinates, unlike that of OnMouseMove.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    // The position is in screen coordinates, and is -1, -1 when the menu was asked for from the
    // keyboard, so a handler then has to pick a place itself.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnEnterIdleRaw(UINT nWhy, LPARAM lParam);

    UINT m_nFlags;

protected:
    WNDPROC m_pfnSuper;     // the procedure the window had before it was bound to this object
    int m_nModalResult;

    // The window procedure and the creation hook are free functions, and need friendship to reach
    // protected members such as m_pfnSuper.
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK _AfxCbtFilterHook(int, WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
AFX_API LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Announces the object for the window about to be created, so that messages sent during creation
// already reach it. Call it directly before the creation and AfxUnhookWindowCreate directly after;
// otherwise a later window could be bound to the wrong object.
AFX_API void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
AFX_API BOOL AFXAPI AfxUnhookWindowCreate();
AFX_API LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0, HBRUSH hbrBackground = 0,
                                            HICON hIcon = 0);
AFX_API BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
AFX_API void AFXAPI AfxDeleteTempMaps();

// The library's default window class, one per purpose; each uses the library's window procedure.
#define AFX_WND "AfxWnd42"
#define AFX_WNDFRAMEORVIEW "AfxFrameOrView42"
