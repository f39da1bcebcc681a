// Command targets: routing a command or notification through a message map chain, and the
// command-UI object that menus and toolbars are updated through.
#include "afxwin.h"
#include "msgdispatch.h"

// Routes a command, notification or UI update to a handler found in a chain of message maps, and
// lets update handlers change a menu item or control through a CCmdUI. For a menu,
// AfxUpdateMenuCmdUI calls DoUpdate on each command item; DoUpdate passes the CCmdUI as pExtra to
// OnCmdMsg, and DispatchCmdMsg casts it back for the handler. The same route with a non-null
// pHandlerInfo only reports the handler, which DoUpdate uses to grey commands that nobody handles.
// The steps talk to each other through two flags in the CCmdUI, m_bEnableChanged and
// m_bContinueRouting.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() {}
CCmdTarget::~CCmdTarget() {}

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The end entry stops the scan in OnCmdMsg, and the NULL base getter in the map stops the
    // climb, so a chain that reaches this map ends here.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0, NULL } };
    static const AFX_MSGMAP map = { NULL, &entries[0] };
    return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL PASCAL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra,
                                       UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A query: the handler is reported and not run, whatever its signature, so a caller can learn
    // that a command is handled without triggering it.
    if (pHandlerInfo != NULL)
    {
        pHandlerInfo->pTarget = pTarget;
        pHandlerInfo->pmf = pfn;
        return TRUE;
    }
    (void)nCode;
    // The map stores each handler as a plain void method, so nSig must match the handler's real
    // signature: the casts below rely on it to pass the right arguments. Void handlers count as
    // having handled the message, while BOOL handlers give the result themselves.
    switch (nSig)
    {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)()>(pfn))();
    case AfxSigCmd_EX:
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
    case AfxSigCmd_RANGE:
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT)>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_UI:
    {
        CCmdUI* pCmdUI = (CCmdUI*)pExtra;
        // Cleared before the call, so the update counts as handled unless the handler sets the
        // flag again; then FALSE is returned.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    case AfxSigNotify_v:
    {
        AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    }
    case AfxSigNotify_b:
    {
        AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
        return (pTarget->*reinterpret_cast<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR,
                                                                                         pNotify->pResult);
    }
    case AfxSigNotify_RANGE:
    {
        AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
        (pTarget->*reinterpret_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                        pNotify->pResult);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The high word of the code names the message (WM_NOTIFY, reflected messages); none is WM_COMMAND.
    UINT nMsg = WM_COMMAND;
    UINT nNotify = (UINT)nCode;
    // The update code is compared whole, because splitting it would turn its high word into a
    // message number. Other codes are split: 0x004EFFFE, which is NM_CLICK under WM_NOTIFY, gives
    // nMsg 0x4E and nNotify 0xFFFE.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI)
    {
        if (HIWORD(nCode) != 0)
            nMsg = HIWORD(nCode);
        nNotify = LOWORD(nCode);
    }
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != NULL;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : NULL)
    {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e)
        {
            if (e->nMessage != nMsg || e->pnRegisteredMessage != NULL)
                continue;
            UINT entryCode = e->nCode;
            // Notification codes such as NM_CLICK (-2) are negative and sit in the entry as
            // 0xFFFFFFFE; cut to the low word they equal nNotify, 0xFFFE.
            if (entryCode != CN_UPDATE_COMMAND_UI)
                entryCode = LOWORD(entryCode);
            // The id range includes both ends, so an entry for a single id has to carry it in nID
            // and in nLastID.
            if (entryCode != nNotify || nID < e->nID || nID > e->nLastID)
                continue;
            // The first match ends the search, derived classes before their bases. If its handler
            // returns FALSE, a base class entry for the same id is still not tried.
            return DispatchCmdMsg(this, nID, nCode, e->pfn, pExtra, e->nSig, pHandlerInfo);
        }
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT)); }
// No nesting is counted: one call brings the arrow back, however many BeginWaitCursor calls came
// before.
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// ---- CCmdUI --------------------------------------------------------------------------------

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_pMenu(NULL), m_pSubMenu(NULL), m_pOther(NULL), m_bEnableChanged(FALSE),
      m_bContinueRouting(FALSE), m_nIndexMax(0), m_pParentMenu(NULL)
{
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return; // popups are not enabled or disabled here
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther != NULL)
    {
        // The focus moves to the next control first, since a disabled window that kept it would
        // leave the keyboard without a working target.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            ::SendMessageA(::GetParent(m_pOther->m_hWnd), WM_NEXTDLGCTL, 0, FALSE);
        m_pOther->EnableWindow(bOn);
    }
    // Set for either value of bOn: it tells DoUpdate that the handler has decided the state and
    // must not be overruled.
    m_bEnableChanged = TRUE;
}

// A menu item is checked for any nonzero nCheck, while a button gets the value unchanged, so 2 can
// show the third state of a three-state button.
void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther != NULL && (::SendMessageA(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
    {
        ::SendMessageA(m_pOther->m_hWnd, BM_SETCHECK, nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != NULL)
    {
        if (m_pSubMenu != NULL)
            return;
        // ModifyMenu replaces the item's flags, so the present ones are read back to keep its
        // check mark and greying. The type bits are removed because with them lpszText or m_nID
        // would be read as something other than a string and a command id.
        UINT nState = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        nState &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
    }
    else if (m_pOther != NULL)
    {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE; // separators and invalid ids are left alone
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, NULL);
    if (bDisableIfNoHndler && !m_bEnableChanged)
    {
        // No handler called Enable, so the state follows whether the command itself has a handler;
        // an update handler that only sets a check mark therefore still gets this. The non-null
        // info makes the call a query, and an item greyed here counts as updated.
        AFX_CMDHANDLERINFO info = { NULL, NULL };
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
        if (!bHandler)
            bResult = TRUE;
    }
    return bResult;
}

void AFXAPI AfxUpdateMenuCmdUI(CMenu* pPopupMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = (UINT)pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = pPopupMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1)
            continue; // separators; popups are enabled by what they hold
        state.m_pSubMenu = NULL;
        // Items with ids from 0xF000 up still reach their update handlers, but are not greyed for
        // want of a command handler.
        state.DoUpdate(pTarget, bDisableIfNoHndler && state.m_nID < 0xF000);
        // A handler may have removed items: step back by as many (an item updated twice is
        // harmless, one skipped would keep a stale state).
        UINT nCount = (UINT)pPopupMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax)
        {
            // With 5 items, index 3 and two removed, the index drops to 1 and the loop goes on at
            // 2, where the former item 4 now stands.
            UINT nRemoved = state.m_nIndexMax - nCount;
            if (state.m_nIndex + 1 <= nRemoved)
                state.m_nIndex = (UINT)-1; // the loop's step brings it to 0
            else
                state.m_nIndex -= nRemoved;
        }
        // The new count becomes the bound, so items that a handler appended are updated in the
        // same pass.
        state.m_nIndexMax = nCount;
    }
}
