// Base of the common-dialog wrappers: the owner handling of a modal run, the binding of the
// window the system creates, and the hook procedure that gives OnInitDialog its turn.
#include "afxdlgs.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
END_MESSAGE_MAP()

CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }
CCommonDialog::~CCommonDialog() {}

// The system's dialog procedure ends the dialog itself and fills in the structure.
void CCommonDialog::OnOK() { Default(); }
void CCommonDialog::OnCancel() { Default(); }

HWND CCommonDialog::PreModalCommon()
{
    HWND hWndOwner = PreModal();
    m_nModalResult = -1;
    AfxHookWindowCreate(this);
    return hWndOwner;
}

void CCommonDialog::PostModalCommon()
{
    // PostModal also drops the parked pointer when the system never created a window.
    PostModal();
}

// Called by the common dialog's own procedure: a boundary of its own.
UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    try
    {
        CDialog* pDlg = DYNAMIC_DOWNCAST(CDialog, CWnd::FromHandlePermanent(hWnd));
        return pDlg != NULL ? (UINT_PTR)pDlg->OnInitDialog() : TRUE;
    }
    catch (...)
    {
        MSG msg = { hWnd, message, wParam, lParam, 0, {} };
        AfxProcessCurrentException(&msg);
        return TRUE;
    }
}
