// The library's window procedure, message-map dispatch, command and notification routing,
// and reflection of child notifications.
#include "afxwin.h"
#include "dpi.h"
#include "handlemap.h"
#include "msgdispatch.h"

// ---- the window procedure ------------------------------------------------------------------

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    // Handlers often send further messages, which re-enter this function on the same thread.
    // Saving the outer message and putting it back at the end keeps Default, GetCurrentMessage and
    // ReflectLastMsg on the right one: after a WM_SIZE sent from within WM_CREATE, Default sees
    // WM_CREATE again.
    MSG saved = ts->m_lastSentMsg;
    ts->m_lastSentMsg.hwnd = hWnd;
    ts->m_lastSentMsg.message = nMsg;
    ts->m_lastSentMsg.wParam = wParam;
    ts->m_lastSentMsg.lParam = lParam;

    LRESULT lResult = 0;
    // The error boundary: nothing a handler throws unwinds through the system's code.
    try
    {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    }
    catch (...)
    {
        // Nested calls put the field back as they return, so this is the message whose handler
        // failed. The copy stays fixed if handling the exception brings in further messages.
        MSG msg = ts->m_lastSentMsg;
        lResult = AfxProcessCurrentException(&msg);
    }

    if (nMsg == WM_NCDESTROY)
        AfxForgetWindowDpi(hWnd);
    // A handler may already have detached the object or bound it elsewhere, so the teardown runs
    // only if the map still holds it and it still names this window.
    if (nMsg == WM_NCDESTROY && AfxWndMap().IsPermanent(pWnd) && pWnd->m_hWnd == hWnd)
    {
        // Last message: give the window back its own procedure, unbind, let the object finish.
        WNDPROC* lplpfn = pWnd->GetSuperWndProcAddr();
        // The old procedure goes back only while ours is still installed. If other code subclassed
        // the window later, overwriting its procedure would cut that code out of the chain.
        if (*lplpfn != NULL && (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC) == AfxWndProc)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
        *lplpfn = NULL;
        pWnd->Detach();
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL && pThread->m_pMainWnd == pWnd)
            pThread->m_pMainWnd = NULL; // a destroyed main window is no longer the main window
        if (pThread != NULL && pThread->m_pActiveWnd == pWnd)
            pThread->m_pActiveWnd = NULL;
        // The outer message is restored first and PostNcDestroy comes last, because an override
        // may delete the object: pWnd must not be touched after that call.
        ts->m_lastSentMsg = saved;
        pWnd->PostNcDestroy();
        return lResult;
    }
    ts->m_lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only bound objects count. A window can still carry this procedure after its object was
    // detached, and it then gets the system's default processing.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == NULL)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// ---- message processing --------------------------------------------------------------------

const MSG* PASCAL CWnd::GetCurrentMessage() { return &AfxGetThreadState()->m_lastSentMsg; }

// Repeats the message now being handled with its original parameters, so it is meaningful only
// from within a handler.
LRESULT CWnd::Default()
{
    const MSG& m = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The saved procedure must go through CallWindowProcA, because the stored value can be a
    // special handle rather than a plain address. For a subclassed edit control this call is what
    // keeps the built-in editing alive.
    if (m_pfnSuper != NULL)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // FALSE means that no handler took the message, and only then does the default processing run.
    // A handler that wants both has to call Default itself.
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != NULL; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != NULL && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // The stop window is tested after its own turn, so it is offered the message too. The
        // innermost window comes first, windows without a bound object are skipped without ending
        // the walk, and a null pMsg->hwnd gives FALSE at once.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

namespace {
const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* e, UINT nMsg)
{
    // Command and notification entries carry a code or an ID, so requiring both to be zero keeps
    // them out of the plain message lookup. A table must end with AfxSig_end, as nothing else
    // stops the loop.
    for (; e->nSig != AfxSig_end; ++e)
        if (e->nMessage == nMsg && e->pnRegisteredMessage == NULL && e->nCode == 0 && e->nID == 0)
            return e;
    return NULL;
}

const AFX_MSGMAP_ENTRY* FindRegisteredEntry(const AFX_MSGMAP_ENTRY* e, UINT nMsg)
{
    // A registered message gets its number at run time, so the entry points to the variable that
    // holds it, and the value is read at each search.
    for (; e->nSig != AfxSig_end; ++e)
        if (e->pnRegisteredMessage != NULL && *e->pnRegisteredMessage == nMsg)
            return e;
    return NULL;
}

// F must be the exact type the handler was declared with. The entry's signature code is what
// selects it, and the reinterpret_cast leaves the compiler nothing to check, so a wrong code would
// call the handler with the wrong arguments.
template <class F>
F WndFn(AFX_PMSG pfn)
{
    return reinterpret_cast<F>(static_cast<AFX_PMSGW>(pfn));
}
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;

    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // OnNotify reads the header without testing it, so the null check has to come first.
        if (pNMHDR == NULL || pNMHDR->hwndFrom == NULL || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }

    UINT nLookup = message;
    AFX_CTLCOLOR ctl = {};
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    {
        // The control gets the first say over its own colours.
        if (ReflectLastMsg((HWND)lParam, &lResult))
        {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
        ctl.hWnd = (HWND)lParam;
        ctl.hDC = (HDC)wParam;
        // Seven messages share one WM_CTLCOLOR lookup, and the kind of control survives as an
        // offset: WM_CTLCOLOREDIT 0x0133 minus WM_CTLCOLORMSGBOX 0x0132 gives 1, which is
        // CTLCOLOR_EDIT.
        ctl.nCtlType = message - WM_CTLCOLORMSGBOX;
        nLookup = WM_CTLCOLOR;
    }
    else if ((message == WM_DRAWITEM || message == WM_MEASUREITEM || message == WM_COMPAREITEM ||
              message == WM_DELETEITEM) && wParam != 0)
    {
        // wParam is the control's ID; 0 means a menu, which has no window to reflect to.
        // WM_DRAWITEM carries the control's handle, so that replaces the one found by ID.
        HWND hCtl = ::GetDlgItem(m_hWnd, (int)wParam);
        if (message == WM_DRAWITEM)
            hCtl = ((LPDRAWITEMSTRUCT)lParam)->hwndItem;
        if (hCtl && ReflectLastMsg(hCtl, &lResult))
        {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
    }
    else if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0)
    {
        // lParam names a scroll bar control. It is 0 for the window's own scroll bars, which skip
        // this branch and go straight to the map.
        if (ReflectLastMsg((HWND)lParam, &lResult))
        {
            if (pResult)
                *pResult = lResult;
            return TRUE;
        }
    }
    else if (message == WM_CTLCOLOR + WM_REFLECT_BASE)
    {
        // ReflectChildNotify packed the values into a local structure, so the pointer is good only
        // during this call. The copy feeds the two colour signatures below.
        ctl = *(AFX_CTLCOLOR*)lParam;
    }

    const AFX_MSGMAP_ENTRY* e = NULL;
    // The search runs from the most derived class towards the base and stops at the first hit, so
    // a derived entry hides a base entry for the same message.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL && e == NULL;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : NULL)
    {
        e = (nLookup >= AFX_REGISTERED_FIRST && nLookup <= AFX_REGISTERED_LAST) ? FindRegisteredEntry(pMap->lpEntries, nLookup)
                                                     : FindMessageEntry(pMap->lpEntries, nLookup);
    }
    if (e == NULL)
        return FALSE;

    AFX_PMSG pfn = e->pfn;
    // The signature decides how wParam and lParam are unpacked. A case whose handler returns
    // nothing leaves lResult at 0 unless it sets a value itself.
    switch (e->nSig)
    {
    case AfxSig_vv:
        (this->*WndFn<void (CWnd::*)()>(pfn))();
        break;
    case AfxSig_bv:
        lResult = (this->*WndFn<BOOL (CWnd::*)()>(pfn))();
        break;
    case AfxSig_uv:
        lResult = (this->*WndFn<UINT (CWnd::*)()>(pfn))();
        break;
    case AfxSig_hv:
        lResult = (LRESULT)(this->*WndFn<HCURSOR (CWnd::*)()>(pfn))();
        break;
    case AfxSig_lwl:
        lResult = (this->*WndFn<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
        break;
    case AfxSig_vwl:
        (this->*WndFn<void (CWnd::*)(UINT, LPARAM)>(pfn))((UINT)wParam, lParam);
        break;
    case AfxSig_vM:
        (this->*WndFn<void (CWnd::*)(CMenu*)>(pfn))(CMenu::FromHandle((HMENU)wParam));
        break;
    // The low word of lParam is the popup's position, the high word tells whether it is the system
    // menu.
    case AfxSig_vMub:
        (this->*WndFn<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(CMenu::FromHandle((HMENU)wParam),
                                                               LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vt:
        (this->*WndFn<void (CWnd::*)(UINT_PTR)>(pfn))((UINT_PTR)wParam);
        break;
    case AfxSig_bWuu:
        lResult = (this->*WndFn<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(CWnd::FromHandle((HWND)wParam),
                                                                        LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_hDu:
    {
        HBRUSH hbr = (this->*WndFn<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(CDC::FromHandle(ctl.hDC), ctl.nCtlType);
        // FALSE travels back through ReflectLastMsg, after which the parent looks up WM_CTLCOLOR
        // in its own map.
        if (hbr == NULL)
            return FALSE; // the control leaves its colours to its parent
        lResult = (LRESULT)hbr;
        break;
    }
    case AfxSig_hDWu:
        lResult = (LRESULT)(this->*WndFn<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
            CDC::FromHandle(ctl.hDC), CWnd::FromHandle(ctl.hWnd), ctl.nCtlType);
        break;
    case AfxSig_vwii:
        (this->*WndFn<void (CWnd::*)(UINT, int, int)>(pfn))((UINT)wParam, (short)LOWORD(lParam),
                                                           (short)HIWORD(lParam));
        break;
    // The casts to short keep the sign: an x of -8 arrives as 0xFFF8 and would otherwise become
    // 65528.
    case AfxSig_vii:
        (this->*WndFn<void (CWnd::*)(int, int)>(pfn))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    // The int result keeps its sign, so -1 from a WM_CREATE handler reaches the system and makes
    // the creation fail.
    case AfxSig_is:
        lResult = (this->*WndFn<int (CWnd::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bs:
        lResult = (this->*WndFn<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bD:
        lResult = (this->*WndFn<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle((HDC)wParam));
        break;
    case AfxSig_vwp:
        (this->*WndFn<void (CWnd::*)(UINT, CPoint)>(pfn))((UINT)wParam,
                                                         CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    // The high word of wParam is a signed distance: one notch towards the user is -120, which
    // arrives as 0xFF88. The low word holds the key flags.
    case AfxSig_bwsp:
        lResult = (this->*WndFn<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(
            LOWORD(wParam), (short)HIWORD(wParam), CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case AfxSig_vwww:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, UINT)>(pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vMMI:
        (this->*WndFn<void (CWnd::*)(MINMAXINFO*)>(pfn))((MINMAXINFO*)lParam);
        break;
    case AfxSig_vW:
        (this->*WndFn<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle((HWND)wParam));
        break;
    case AfxSig_vbw:
        (this->*WndFn<void (CWnd::*)(BOOL, UINT)>(pfn))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_vwwW:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, CWnd*)>(pfn))(LOWORD(wParam), (short)HIWORD(wParam),
                                                              CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_vWp:
        (this->*WndFn<void (CWnd::*)(CWnd*, CPoint)>(pfn))(CWnd::FromHandle((HWND)wParam),
                                                          CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case AfxSig_vwWb:
        (this->*WndFn<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), CWnd::FromHandle((HWND)lParam),
                                                              HIWORD(wParam));
        break;
    case AfxSig_iWww:
        lResult = (this->*WndFn<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(CWnd::FromHandle((HWND)wParam),
                                                                       LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwi:
        (this->*WndFn<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        // The handler returns nothing, so TRUE is supplied, the answer this message expects once
        // it has been processed.
        lResult = TRUE;
        break;
    case AfxSig_vwMI:
        (this->*WndFn<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        lResult = TRUE;
        break;
    case AfxSig_vb:
        (this->*WndFn<void (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
        break;
    case AfxSig_bb:
        lResult = (this->*WndFn<BOOL (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
        break;
    case AfxSig_vPOS:
        (this->*WndFn<void (CWnd::*)(WINDOWPOS*)>(pfn))((WINDOWPOS*)lParam);
        break;
    case AfxSig_vwhw:
        (this->*WndFn<void (CWnd::*)(UINT, UINT, HMENU)>(pfn))(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
        break;
    case AfxSig_uwp:
        lResult = (this->*WndFn<UINT (CWnd::*)(CPoint)>(pfn))(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        break;
    case AfxSig_vhh:
        (this->*WndFn<void (CWnd::*)(HDROP)>(pfn))((HDROP)wParam);
        break;
    // A signature without a case cannot be called, so the message counts as unhandled and goes to
    // the default processing.
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The ID and the notification code share wParam: an edit control with ID 100 reporting
    // EN_CHANGE sends 0x03000064, which splits into 0x64 and 0x0300.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == NULL)
    {
        if (nID == 0)
            return FALSE;
        // A menu sends 0 in the high word and an accelerator 1; replacing both with one code lets
        // a single map entry serve either.
        nCode = CN_COMMAND; // menu or accelerator
    }
    else if (ReflectLastMsg(hWndCtrl))
    {
        return TRUE; // the control handled its own notification
    }
    return OnCmdMsg(nID, nCode, NULL, NULL);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = (UINT)pNMHDR->idFrom;
    int nCode = pNMHDR->code;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify = { pResult, pNMHDR };
    // The high word marks the code as a notification, so it cannot match a plain command code.
    // Codes are often negative and keep only their low 16 bits here: NM_CLICK, -2, becomes
    // 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, NULL);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWndChild);
    if (pWnd == NULL)
        return FALSE;
    // The message comes from the thread state and not from the caller, so this works only while
    // the parent is still handling the message to be reflected.
    const MSG& m = AfxGetThreadState()->m_lastSentMsg;
    return pWnd->OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_COMMAND:
    {
        int nCode = HIWORD(wParam);
        // The qualified call bypasses any override of OnCmdMsg, so the reflected code stays with
        // this object instead of following a command route. The ID is 0 because the control is
        // handling its own message.
        if (CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), NULL, NULL))
        {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify = { pResult, pNMHDR };
        // The handler reports its result through the pointer in notify, so nothing is copied back
        // afterwards.
        return CWnd::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, NULL);
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    {
        AFX_CTLCOLOR ctl = { (HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX };
        return OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The added base keeps the number from matching the parent-side branches of OnWndMsg, so
        // the message is looked up in the control's own map and is not reflected a second time.
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        // FALSE tells the parent to carry on with the message itself.
        return FALSE;
    }
}
