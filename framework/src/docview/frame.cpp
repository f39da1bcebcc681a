// CFrameWnd: creation from one resource number, the layout of bars and view, routing through
// the active view, menu updates when a popup opens, the status prompts, closing and preview.
#include "afxext.h"
#include "dpi.h"

// Builds a top-level window around one resource number, keeps its bars and main view laid out, and
// passes commands to the active view, itself and the application in turn. Creation runs from
// LoadFrame through Create to OnCreateHelper, which makes the view before the first layout. The
// active view pointer steers focus, command routing, caption and closing. Layout and caption work
// can be put off by setting bits in m_nIdleFlags, which OnIdleUpdateCmdUI later acts on. Print
// preview borrows the frame by saving menu, accelerators, bars and view in a state object that
// must come back to undo it.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

namespace {
const char kUntitledFallback[] = "Untitled";
}

// Pieces count from zero: with a newline as separator, "Open a file\nOpen" gives "Open a file" for
// 0, "Open" for 1 and FALSE for 2. An empty piece that exists still returns TRUE, so the result
// tells a missing piece from a blank one.
BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, char chSep)
{
    // Emptied before any test, so a failed call leaves an empty string and not the caller's old
    // text.
    rString.Empty();
    if (lpszFullString == NULL)
        return FALSE;
    while (iSubString--)
    {
        lpszFullString = strchr(lpszFullString, chSep);
        if (lpszFullString == NULL)
            return FALSE;
        ++lpszFullString;
    }
    // The last piece has no separator after it and runs to the end of the string.
    const char* end = strchr(lpszFullString, chSep);
    int n = end ? (int)(end - lpszFullString) : lstrlenA(lpszFullString);
    rString = CString(lpszFullString, n);
    return TRUE;
}

CFrameWnd::CFrameWnd()
    : m_bAutoMenuEnable(TRUE), m_hMenuDefault(NULL), m_hAccelTable(NULL), m_nIDHelp(0), m_nIDTracking(0),
      m_nIDLastMessage(0), m_lpfnCloseProc(NULL), m_pViewActive(NULL), m_nIdleFlags(0), m_bInRecalcLayout(FALSE),
      m_bInPreview(FALSE)
{
}

CFrameWnd::~CFrameWnd() {}

BOOL CFrameWnd::IsFrameWnd() const { return TRUE; }
BOOL CFrameWnd::AutoMenuEnable() const { return m_bAutoMenuEnable; }

// ---- creation ------------------------------------------------------------------------------

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // LoadFrame passes a null class when the resource number has no icon; this is where such a
    // frame gets its class. The brush is a system colour index plus one, the form a window class
    // expects.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW),
                                           (HBRUSH)(COLOR_BTNFACE + 1));
    // Sets the order UpdateFrameTitleForDocument uses: a frame that shows its document in the
    // caption puts the document's name first.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

LPCTSTR CFrameWnd::GetIconWndClass(DWORD, UINT nIDResource)
{
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), RT_GROUP_ICON);
    HICON hIcon = ::LoadIconA(hInst, MAKEINTRESOURCEA(nIDResource));
    // Null is a usable answer here: it sends creation to the default class in PreCreateWindow.
    if (hIcon == NULL)
        return NULL;
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1),
                               hIcon);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = NULL;
    if (lpszMenuName != NULL)
    {
        HINSTANCE hInst = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = ::LoadMenuA(hInst, lpszMenuName);
        // A named menu that can't be loaded fails the whole creation. LoadFrame names one every
        // time, so its resource number must have a menu as well.
        if (hMenu == NULL)
            return FALSE;
    }
    m_strTitle = lpszWindowName;
    // Width and height are differences, which also works for rectDefault: 0 minus CW_USEDEFAULT
    // (0x80000000) wraps in 32 bits to 0x80000000 again, so the system still picks the size. The
    // context travels as the creation parameter and is picked up in OnCreate.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd->GetSafeHwnd(), hMenu, (LPVOID)pContext))
    {
        // A window that failed has already destroyed a menu it was given; a menu never given is ours.
        if (hMenu != NULL && ::IsMenu(hMenu))
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    // The resource string holds several parts split by newlines, and the first is the frame's
    // title. With no such string m_strTitle stays as it was.
    if (strFull.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFull, 0);
    // A separate copy is passed on, because Create assigns its window name argument to m_strTitle
    // while still using it.
    CString strTitle = m_strTitle;
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCEA(nIDResource), 0L,
                pContext))
        return FALSE;
    m_strTitle = strTitle;
    HINSTANCE hInst = AfxFindResourceHandle(MAKEINTRESOURCEA(nIDResource), RT_ACCELERATOR);
    m_hAccelTable = ::LoadAcceleratorsA(hInst, MAKEINTRESOURCEA(nIDResource));
    // Kept so that OnDestroy can put this menu back if another one, or none, is on the window by
    // then.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    // With a context the views are not updated here; that is left to InitialUpdateFrame, which
    // sends the same message once the frame is ready to show.
    if (pContext == NULL)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) { return OnCreateHelper(lpcs, (CCreateContext*)lpcs->lpCreateParams); }

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // Returning -1 from creation makes the system destroy the window, so the create call fails and
    // LoadFrame returns FALSE.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The bars come after this; the idle prompt reaches the status bar once they exist.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // The view was created with an empty rectangle and gets its first real size here.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Without a view class the client area stays empty and creation still succeeds; only a view
    // that was asked for and failed stops the frame.
    if (pContext != NULL && pContext->m_pNewViewClass != NULL)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != NULL;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, pObject);
    // The class may make an object that is not a window, or none at all. The first is deleted here
    // since nobody else holds it, and deleting null does nothing.
    if (pView == NULL)
    {
        delete pObject;
        return NULL;
    }
    // A view that fails to be created has deleted itself.
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return NULL;
    return pView;
}

void CFrameWnd::OnDestroy()
{
    // The menu print preview may have taken away goes with the window.
    if (m_hMenuDefault != NULL && ::GetMenu(m_hWnd) != m_hMenuDefault && ::IsMenu(m_hMenuDefault))
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    // Tested before the base call, because that call leads to PostNcDestroy, which deletes this
    // object; no member may be read after it.
    if (pThread != NULL && pThread->m_pMainWnd == this)
        ::PostQuitMessage(0); // the main frame's end is the program's end
    CWnd::OnNcDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are made by templates with new; they go with their window.
    delete this;
}

// ---- closing -------------------------------------------------------------------------------

void CFrameWnd::OnClose()
{
    // Set while print preview has the frame. The close request then goes to the preview's
    // procedure and the frame itself stays open.
    if (m_lpfnCloseProc != NULL)
    {
        (*m_lpfnCloseProc)(this);
        return;
    }
    CDocument* pDocument = GetActiveDocument();
    // The document can veto the close, and nothing has been changed by then.
    if (pDocument != NULL && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pMainWnd == this)
    {
        // With an active document the question was already put through CanCloseFrame. A main frame
        // without one has to ask for all open documents here.
        if (pDocument == NULL && !pApp->SaveAllModified())
            return;
        // Closing the documents destroys the frames that show them, this one among them.
        pApp->CloseAllDocuments(FALSE);
        // A cleared main window pointer is taken as the sign that this frame went with its
        // documents. The return must come before any member is used, since the object may be
        // deleted.
        if (pApp->m_pMainWnd == NULL)
            return;
    }
    if (pDocument != NULL)
        pDocument->PreCloseFrame(this);
    DestroyWindow();
}

// ---- views ---------------------------------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is being told, the frame has no active view, so commands or focus changes
    // set off by that call don't reach the view that is leaving.
    m_pViewActive = NULL;
    if (bNotify && pViewOld != NULL)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew != NULL)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != NULL ? m_pViewActive->GetDocument() : NULL;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 means "show it as it is": a hidden frame becomes normal, a minimized one is restored, and
    // one already on screen keeps -1 and skips ShowWindow, so a maximized frame stays maximized.
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    if (IsWindowVisible())
        BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = NULL;
    // pView is set only when this call picks the view itself. If one was active already, pView
    // stays null and the activation calls further down are skipped.
    if (GetActiveView() == NULL)
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST));
        if (pWnd != NULL && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = (CView*)pWnd;
            // No notification yet: the view hasn't had its initial update. It gets OnActivateView
            // below, after the update and after the frame is shown.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible)
    {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        if (pView != NULL)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // The main frame first shows the way the program was started; later, as it is.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != NULL && pApp->m_pMainWnd == this)
        {
            nCmdShow = pApp->m_nCmdShow;
            // The start-up show command is used once; with -1 left behind, later calls keep the
            // window's present state.
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != NULL)
            pView->OnActivateView(TRUE, pView, pView);
    }
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
}

// ---- layout --------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving children can send messages that ask for a layout again, and the flag turns such
    // nested calls away. It must be cleared at every exit after this point.
    if (m_bInRecalcLayout || m_hWnd == NULL)
        return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~idleLayout;
    CRect rc;
    GetClientRect(&rc);
    // Bars in the order they were made, each at its edge; the view gets what is left.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        // Children without a permanent object, and those that are not bars, come out as null and
        // are passed over, the view included.
        CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
        if (pBar == NULL || !pBar->IsVisible())
            continue;
        // Bars lie along the top or the bottom edge; the library docks nothing elsewhere.
        DWORD align = pBar->m_dwStyle & CBRS_ALIGN_ANY;
        if (!(align & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)))
            continue;
        // Each bar takes its height from the rectangle left by the bars before it. In a client
        // area 300 high, a top bar of 30 and a bottom bar of 20 leave the view 30 to 280.
        CSize size = pBar->CalcFixedLayout(TRUE, TRUE);
        CRect r = rc;
        if (align & CBRS_ALIGN_TOP)
        {
            r.bottom = r.top + size.cy;
            rc.top = r.bottom;
        }
        else
        {
            r.top = r.bottom - size.cy;
            rc.bottom = r.top;
        }
        ::SetWindowPos(h, NULL, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Bars taller together than the client area would turn the rectangle inside out; the view then
    // gets zero height and not a negative one.
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    if (rc.right < rc.left)
        rc.right = rc.left;
    // The view is found by its identifier, not through m_pViewActive. That is why preview can take
    // over the pane by changing identifiers.
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
    {
        // The old position is read before the move, in the frame's client coordinates, so it can
        // be compared with the new corner.
        CRect before;
        ::GetWindowRect(hView, &before);
        ScreenToClient(&before);
        ::SetWindowPos(hView, NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        // A view moved by a bar that came or went: the system copies its old pixels along, and
        // the frame (which does not clip its children) may have painted over them; it paints
        // anew, children and all.
        if (before.TopLeft() != rc.TopLeft())
            ::RedrawWindow(hView, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL) { m_nIdleFlags |= idleLayout; }

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized frame has no useful client area, and laying it out would squeeze the view to
    // nothing. Restoring sends another WM_SIZE.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return NULL;
    return DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, nID)));
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL)
        return;
    // A bar is shown without being activated, so the focus stays where the user had it.
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == NULL)
    {
        // The identifier may have no bar in this frame; another handler further along the route
        // can still set the item's state.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE tells the command map that the command was not handled, so routing goes on.
    if (pBar == NULL)
        return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVK = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
              : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
              : pCmdUI->m_nID == ID_INDICATOR_SCRL ? VK_SCROLL
                                                   : 0;
    if (nVK == 0)
    {
        pCmdUI->ContinueRouting();
        return;
    }
    // The low bit of GetKeyState is the toggle state, the high bit only says the key is down. The
    // indicator follows the toggle.
    pCmdUI->Enable((::GetKeyState(nVK) & 1) != 0);
}

// ---- caption -------------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    m_nIdleFlags &= ~idleTitle;
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc != NULL)
        UpdateFrameTitleForDocument(pDoc->GetTitle());
    else
        UpdateFrameTitleForDocument(NULL);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    // For a document "Report" in a frame titled "Editor" the caption is "Report - Editor" with the
    // prefix style and "Editor - Report" without it. A null or empty name leaves the bare title.
    if (lpszDocName == NULL || *lpszDocName == 0)
        strText = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        strText = CString(lpszDocName) + " - " + m_strTitle;
    else
        strText = m_strTitle + " - " + lpszDocName;
    // Only a real change goes to the window, so the caption does not flicker.
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }

// ---- status prompts ------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() { return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)); }

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    CString s;
    if (nID != 0 && s.LoadString(nID))
        AfxExtractSubString(rMessage, s, 0);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Sent and not posted, because the text pointer need only stay valid until this call returns.
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID); }

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != NULL)
    {
        // Declared at this level because lpsz may point into it until the text has been set.
        CString strMessage;
        LPCTSTR lpsz = (LPCTSTR)lParam;
        // A text in lParam wins over the identifier in wParam. An identifier of zero, or one
        // without a string, clears the bar.
        if (lpsz == NULL)
        {
            if (wParam == AFX_IDS_IDLEMESSAGE)
            {
                if (!strMessage.LoadString(AFX_IDS_IDLEMESSAGE))
                    strMessage = "Ready";
            }
            else
                GetMessageString((UINT)wParam, strMessage);
            lpsz = strMessage;
        }
        pMessageBar->SetWindowText(lpsz);
    }
    // Recorded even when there is no status bar, so the returned previous identifier stays right
    // and OnCommand can tell whether a prompt is showing.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    return OnSetMessageString(wParam ? wParam : AFX_IDS_IDLEMESSAGE, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == NULL)
    {
        // The menu has closed.
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return;
    }
    UINT nID = 0; // popups and separators show no prompt
    // For a popup nItemID is a position in the menu and not a command, so looking up a string with
    // it would show an unrelated prompt.
    if (!(nFlags & (MF_SEPARATOR | MF_POPUP)))
    {
        // System command codes are 16 apart because the low four bits are used by the system.
        // SC_CLOSE, 0xF060, gives (0xF060 - 0xF000) >> 4 = 6, so its prompt is AFX_IDS_SCFIRST +
        // 6. The range allows offsets 0 to 30.
        if (nItemID >= 0xF000 && nItemID < 0xF1F0)
            nID = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4); // system commands
        else
            nID = nItemID;
        // While print preview has the frame, the system menu's Close ends the preview.
        if (nID == AFX_IDS_SCCLOSE && m_lpfnCloseProc != NULL)
            nID = AFX_IDS_PREVIEW_CLOSE;
    }
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM)
{
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return Default();
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The bits are cleared by the functions called, so several delayed requests end in one layout
    // and one caption update.
    if (m_nIdleFlags & idleLayout)
        RecalcLayout();
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::OnEnterIdleRaw(UINT nWhy, LPARAM lParam) { CWnd::OnEnterIdleRaw(nWhy, lParam); }

// ---- commands and keys -----------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first (and through it the document), then the frame, then the program.
    CView* pView = GetActiveView();
    // The first handler that accepts the command ends the search, so a view can override what the
    // frame or the application does for the same identifier.
    if (pView != NULL && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command from the menu, an accelerator or a toolbar button clears the fly-by prompt.
    if (lParam == 0 || CWnd::FromHandlePermanent((HWND)lParam) != NULL)
    {
        // The idle prompt is posted, so it arrives after the command has run. Nothing is posted
        // when the prompt is idle or blank already, or when there is no status bar.
        if (m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_IDLEMESSAGE && ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR))
            PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // Tooltips of the bars: the text after "\n" of the command's string.
    if (pNMHDR->code == TTN_GETDISPINFOA || pNMHDR->code == TTN_GETDISPINFOW)
    {
        UINT nID = (UINT)pNMHDR->idFrom;
        BOOL bIsHwnd = pNMHDR->code == TTN_GETDISPINFOA ? (((NMTTDISPINFOA*)pNMHDR)->uFlags & TTF_IDISHWND) != 0
                                                        : (((NMTTDISPINFOW*)pNMHDR)->uFlags & TTF_IDISHWND) != 0;
        // With TTF_IDISHWND the tool is named by its window handle; its control identifier is what
        // the string table is keyed by.
        if (bIsHwnd)
            nID = ::GetDlgCtrlID((HWND)(UINT_PTR)nID);
        if (nID != 0)
        {
            CString strFull, strTip;
            if (strFull.LoadString(nID))
                AfxExtractSubString(strTip, strFull, 1);
            if (pNMHDR->code == TTN_GETDISPINFOA)
            {
                NMTTDISPINFOA* p = (NMTTDISPINFOA*)pNMHDR;
                // Cuts a tip that is too long for the structure's own buffer and still ends it
                // with a zero. Using that buffer means the text outlives strTip, which is gone
                // when this function returns.
                lstrcpynA(p->szText, strTip, sizeof(p->szText));
                p->lpszText = p->szText;
                // A null instance marks lpszText as plain text and not as a string resource.
                p->hinst = NULL;
            }
            else
            {
                NMTTDISPINFOW* p = (NMTTDISPINFOW*)pNMHDR;
                ::MultiByteToWideChar(CP_ACP, 0, strTip, -1, p->szText, sizeof(p->szText) / sizeof(WCHAR));
                // MultiByteToWideChar does not promise a closing zero when the tip doesn't fit, so
                // the last character is forced to one.
                p->szText[sizeof(p->szText) / sizeof(WCHAR) - 1] = 0;
                p->lpszText = p->szText;
                p->hinst = NULL;
            }
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // A matched key is sent to this frame as a command, and the nonzero result stops the message
    // from being dispatched too. During preview the table is null and keys pass through.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != NULL)
        return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame doesn't keep the focus while it has a view with a window; keyboard input belongs
    // to the view.
    if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

// ---- print preview ---------------------------------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (pState == NULL)
        return;
    // A second call in the same direction changes nothing but the layout, so the saved state isn't
    // overwritten with preview's own menu and hidden bars.
    if (bPreview && !m_bInPreview)
    {
        // Put the bars, the menu and the accelerators aside; the preview brings its own.
        pState->dwStates = 0;
        int nBit = 0;
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL && nBit < 32; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
            if (pBar == NULL)
                continue;
            // Bit n stands for the nth bar among the children, and hidden bars count too. Three
            // bars with the second hidden give bits 0 and 2, a value of 5. Leaving preview counts
            // the same way, so the bars must be met in the same order.
            if (pBar->IsVisible())
            {
                pState->dwStates |= (1u << nBit);
                pBar->ShowWindow(SW_HIDE);
            }
            ++nBit;
        }
        pState->hMenu = ::GetMenu(m_hWnd);
        ::SetMenu(m_hWnd, NULL);
        pState->hAccelTable = m_hAccelTable;
        m_hAccelTable = NULL;
        pState->pViewActiveOld = m_pViewActive;
        // The view steps aside: hidden, and off the main pane's identifier for the preview.
        if (m_pViewActive != NULL && m_pViewActive->m_hWnd != NULL)
        {
            pState->nIDMainPane = m_pViewActive->GetDlgCtrlID();
            // Frees AFX_IDW_PANE_FIRST, so RecalcLayout places whatever window the preview puts
            // there and leaves the hidden view alone.
            m_pViewActive->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
            m_pViewActive->ShowWindow(SW_HIDE);
        }
        m_lpfnCloseProc = pState->lpfnCloseProc;
        m_bInPreview = TRUE;
    }
    else if (!bPreview && m_bInPreview)
    {
        // Cleared first, so that from here on a close request closes the frame again and does not
        // go to the preview.
        m_lpfnCloseProc = NULL;
        m_bInPreview = FALSE;
        if (pState->pViewActiveOld != NULL && pState->pViewActiveOld->m_hWnd != NULL)
        {
            // The view must own the pane identifier again before the layout at the end, or it
            // would not be sized. A saved zero falls back to the first pane.
            pState->pViewActiveOld->SetDlgCtrlID(pState->nIDMainPane ? pState->nIDMainPane : AFX_IDW_PANE_FIRST);
            pState->pViewActiveOld->ShowWindow(SW_SHOW);
        }
        ::SetMenu(m_hWnd, pState->hMenu);
        m_hAccelTable = pState->hAccelTable;
        int nBit = 0;
        for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != NULL && nBit < 32; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            CControlBar* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(h));
            if (pBar == NULL)
                continue;
            // Only bars that were visible before come back; one the user had hidden stays hidden.
            if (pState->dwStates & (1u << nBit))
                pBar->ShowWindow(SW_SHOWNA);
            ++nBit;
        }
    }
    // Runs in both directions, since the set of visible bars and the window in the main pane have
    // changed.
    RecalcLayout();
}

// The bars and the view are placed again for the new DPI once every child has followed it.
LRESULT CFrameWnd::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    AfxApplyDpiChange(m_hWnd, wParam, lParam);
    // Asks each visible bar for its size anew, so it has to come after the change has been
    // applied.
    RecalcLayout();
    return 0;
}
