// The application: start-up through the one document template, Import handed to the puzzle
// view, and the About box.
#include "ZentileSDI.h"
#include "AboutDlg.h"
#include "MainFrm.h"
#include "ZentileSDIDoc.h"
#include "ZentileSDIView.h"
#include "resource.h"

// Open is routed to the import handler, so it loads a puzzle into the existing view instead of
// opening a document.
BEGIN_MESSAGE_MAP(CZentileSDIApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileImport)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

CZentileSDIApp::CZentileSDIApp() {}
CZentileSDIApp::~CZentileSDIApp() {}

BOOL CZentileSDIApp::InitInstance()
{
    Enable3dControls();
    // Must precede LoadStdProfileSettings, which reads the list of up to four recent files from
    // under this key.
    SetRegistryKey("Brantwell");
    LoadStdProfileSettings(4);

    // The template must be registered before the shell command runs, since the first document,
    // frame and view are created through it. The application owns and deletes it.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CZentileSDIDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CZentileSDIView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CZentileSDIApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CZentileSDIApp::OnFileImport()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, m_pMainWnd);
    if (pFrame == NULL)
        return;
    // The active view may be NULL or of another class, as in print preview; the command then does
    // nothing.
    CView* pView = pFrame->GetActiveView();
    if (pView != NULL && pView->IsKindOf(RUNTIME_CLASS(CZentileSDIView)))
        ((CZentileSDIView*)pView)->OnImport();
}
