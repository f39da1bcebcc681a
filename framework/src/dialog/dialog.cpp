// Dialogs: templates from resources or memory, modal runs on the library's own loop (so that
// PreTranslateMessage sees every message), initialisation and ending.
#include "afxwin.h"
#include "dpi.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_nIDHelp(0), m_lpszTemplateName(NULL), m_hDialogTemplate(NULL), m_lpDialogTemplate(NULL),
      m_pParentWnd(NULL), m_hWndTop(NULL)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_pParentWnd = pParentWnd;
    m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

// Called by the system's dialog procedure, so it is a boundary of its own.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    try
    {
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        if (pDlg != NULL)
        {
            pDlg->PreInitDialog();
            return pDlg->OnInitDialog();
        }
        return TRUE;
    }
    catch (...)
    {
        MSG msg = { hWnd, message, wParam, lParam, 0, {} };
        AfxProcessCurrentException(&msg);
        return TRUE; // the dialog shows, with the focus where the system puts it
    }
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (hInst == NULL)
        hInst = AfxGetResourceHandle();
    m_nModalResult = -1;
    HWND hWnd = NULL;
    AfxHookWindowCreate(this);
    try
    {
        hWnd = ::CreateDialogIndirectParamA(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), AfxDlgProc, 0);
    }
    catch (...)
    {
        AfxUnhookWindowCreate();
        throw;
    }
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == NULL && m_hWnd != NULL)
    {
        // Created but failed in its initialisation.
        Detach();
    }
    return hWnd != NULL;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : NULL;
    if (hTemplate == NULL)
        return FALSE;
    return CreateDlgIndirect((LPCDLGTEMPLATE)::LockResource(hTemplate), pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, NULL);
}

// The owner of a modal dialog: the given parent, else the main window, as a top-level window;
// without a given parent its last active popup. A further top-level window above the owner is
// disabled as well and noted in m_hWndTop.
HWND CDialog::PreModalOwner()
{
    HWND hParent = m_pParentWnd->GetSafeHwnd();
    HWND hWnd = hParent;
    if (hWnd == NULL)
    {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain != this)
            hWnd = pMain->GetSafeHwnd();
    }
    while (hWnd != NULL && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    for (HWND h = hWnd; h != NULL; h = ::GetParent(h))
        hWndTop = h;
    if (hParent == NULL && hWnd != NULL)
        hWnd = ::GetLastActivePopup(hWnd);
    if (hWndTop != NULL && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd)
    {
        m_hWndTop = hWndTop;
        ::EnableWindow(hWndTop, FALSE);
    }
    else
        m_hWndTop = NULL;
    return hWnd;
}

HWND CDialog::PreModal()
{
    AfxUnhookWindowCreate();
    return PreModalOwner();
}

void CDialog::PostModal()
{
    AfxUnhookWindowCreate();
    Detach();
    if (m_hWndTop != NULL && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = NULL;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpDialogTemplate = m_lpDialogTemplate;
    HGLOBAL hDialogTemplate = m_hDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (m_lpszTemplateName != NULL)
    {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG);
        hDialogTemplate = hResource ? ::LoadResource(hInst, hResource) : NULL;
    }
    if (hDialogTemplate != NULL)
        lpDialogTemplate = (LPCDLGTEMPLATE)::LockResource(hDialogTemplate);
    if (lpDialogTemplate == NULL)
        return -1;

    ModalRun run(this, PreModal());

    // Set before creation, so that ending the dialog from OnInitDialog skips the loop.
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(lpDialogTemplate, CWnd::FromHandle(run.Owner()), hInst))
    {
        if (m_nFlags & WF_CONTINUEMODAL)
        {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        if (m_hWnd != NULL)
            SetWindowPos(NULL, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    return m_nModalResult;
}

// The owner disabled for one modal run. However the run ends (normally, with a failed
// creation, or by an exception on its way to the caller's boundary) the owner is enabled and
// active again, the dialog window is gone and the object no longer bound.
CDialog::ModalRun::ModalRun(CDialog* pDlg, HWND hWndOwner)
    : m_pDlg(pDlg), m_hWndOwner(hWndOwner), m_bEnableOwner(FALSE)
{
    if (hWndOwner != NULL && ::IsWindowEnabled(hWndOwner))
    {
        ::EnableWindow(hWndOwner, FALSE);
        m_bEnableOwner = TRUE;
    }
}

CDialog::ModalRun::~ModalRun()
{
    if (m_bEnableOwner)
        ::EnableWindow(m_hWndOwner, TRUE);
    if (m_hWndOwner != NULL && ::GetActiveWindow() == m_pDlg->m_hWnd)
        ::SetActiveWindow(m_hWndOwner);
    try
    {
        m_pDlg->DestroyWindow();
    }
    catch (...)
    {
        AfxProcessCurrentException(NULL);
    }
    m_pDlg->PostModal();
}

void CDialog::EndDialog(int nResult)
{
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::PreInitDialog() {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnSetFont(CFont*) {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateInput(LPMSG lpMsg)
{
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, lpMsg);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == NULL)
        return FALSE;
    return PreTranslateInput(pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if ((nCode != (int)CN_COMMAND && (UINT)nCode != CN_UPDATE_COMMAND_UI) || nID == 0 || nID >= 0xF000)
        return FALSE;
    // Commands the dialog does not handle go to the application last (Exit, Help).
    CWinThread* pThread = AfxGetThread();
    return pThread != NULL && pThread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// A dialog's menu items keep the state its resource and its own code give them.
BOOL CDialog::AutoMenuEnable() const { return FALSE; }

void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1L); }
void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
DWORD CDialog::GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }
void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return Default(); }

LRESULT CDialog::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    AfxApplyDpiChange(m_hWnd, wParam, lParam);
    return 0;
}
LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM) { return 0; }
