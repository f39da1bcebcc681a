// ZentileDlg: a dialog-based program around the Sudoku board.
#include "ZentileDlg.h"
#include "ZentileDlgDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CZentileDlgApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CZentileDlgApp::CZentileDlgApp() {}
CZentileDlgApp::~CZentileDlgApp() {}

// The one application object, then the log message number: in this order, before the entry point.
CZentileDlgApp theApp;
UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

BOOL CZentileDlgApp::InitInstance()
{
    Enable3dControls();
    SetRegistryKey("Brantwell");

    CZentileDlgDlg dlg(NULL);
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // No message loop of the program's own: ending the dialog ends the program.
    return FALSE;
}
