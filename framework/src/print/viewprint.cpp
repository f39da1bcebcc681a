// Printing a view: the job's information, the print dialog and printer DC, and the loop that
// runs the view's printing members page by page.
#include "afxext.h"

// ---- CPrintInfo ------------------------------------------------------------------------------

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_HIDEPRINTTOFILE)),
      m_bDocObject(FALSE), m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1),
      m_nNumPreviewPages(0), m_strPageDesc("Page %u\nPages %u-%u\n"), m_lpUserData(NULL)
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
}

CPrintInfo::~CPrintInfo() { delete m_pPD; }

void CPrintInfo::SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
void CPrintInfo::SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
UINT CPrintInfo::GetFromPage() const { return m_pPD->m_pd.nFromPage; }
UINT CPrintInfo::GetToPage() const { return m_pPD->m_pd.nToPage; }

// ---- the view's printing members -----------------------------------------------------------------

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* pApp = AfxGetApp();
    PRINTDLGA& pd = pInfo->m_pPD->m_pd;
    // The range offered starts as the whole document.
    pd.nFromPage = (WORD)pInfo->GetMinPage();
    pd.nToPage = (WORD)pInfo->GetMaxPage();
    if (pInfo->m_bPreview || pInfo->m_bDirect)
    {
        // No dialog: the program's printer, or the default one.
        if (pd.hDC == NULL)
        {
            if (pApp == NULL || !pApp->GetPrinterDeviceDefaults(&pd))
            {
                // A print from the command line has no one to ask: without a printer it ends.
                // The preview's dialog says there is none and lets the user pick one.
                if (pInfo->m_bDirect || pApp == NULL || pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
                    return FALSE;
            }
            if (pd.hDC == NULL && pInfo->m_pPD->CreatePrinterDC() == NULL)
                return FALSE;
        }
    }
    else
    {
        if (pApp == NULL || pApp->DoPrintDialog(pInfo->m_pPD) != IDOK)
            return FALSE;
        if (pd.hDC == NULL && pInfo->m_pPD->CreatePrinterDC() == NULL)
            return FALSE;
    }
    if (pApp != NULL)
        pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    return TRUE;
}

namespace {

const char kFailedToStart[] = "Printing could not be started.";
const char kFailedToPrint[] = "Printing failed: the printer did not take the document.";

// The command line's print switches, while they run.
CCommandLineInfo* DirectPrintCommandLine(const MSG* pMsg)
{
    if (pMsg == NULL || pMsg->message != WM_COMMAND || LOWORD(pMsg->wParam) != ID_FILE_PRINT_DIRECT)
        return NULL;
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL ? pApp->m_pCmdInfo : NULL;
}

// A failure is told to the user who asked for the print; a print from the command line has no
// user watching and says it by the program's exit code.
void ReportPrintFailure(CCommandLineInfo* pCmdInfo, BOOL bDirect, int nResult, LPCTSTR lpszMessage)
{
    if (pCmdInfo != NULL)
        pCmdInfo->m_nPrintResult = nResult;
    if (!bDirect)
        AfxMessageBox(lpszMessage, MB_OK | MB_ICONEXCLAMATION, 0);
}

} // namespace

void CView::OnFilePrint()
{
    CPrintInfo printInfo;
    const MSG* pMsg = GetCurrentMessage();
    CCommandLineInfo* pCmdInfo = DirectPrintCommandLine(pMsg);
    if (pMsg != NULL && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
    {
        // The command line's print switches: /pt names the printer, /p takes the program's one.
        if (pCmdInfo != NULL && pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo)
        {
            printInfo.m_pPD->m_pd.hDC = ::CreateDCA(pCmdInfo->m_strDriverName, pCmdInfo->m_strPrinterName, NULL, NULL);
            if (printInfo.m_pPD->m_pd.hDC == NULL)
            {
                ReportPrintFailure(pCmdInfo, TRUE, CCommandLineInfo::PrintNoPrinter, kFailedToStart);
                return;
            }
        }
        printInfo.m_bDirect = TRUE;
    }
    const BOOL bDirect = printInfo.m_bDirect;

    if (!OnPreparePrinting(&printInfo) || printInfo.m_pPD->m_pd.hDC == NULL)
    {
        // Cancelled by the user, or (printing directly) no printer to print on.
        if (pCmdInfo != NULL)
            pCmdInfo->m_nPrintResult = CCommandLineInfo::PrintNoPrinter;
        return;
    }

    // The dialog owns the printer's DC; the CDC only borrows it for the job. Whatever ends the
    // job (an error, a throw from the view's printing members), it is aborted unless it ended,
    // and the frame takes input again.
    CBorrowedDC dcPrint(printInfo.m_pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;
    CPrintJob job(dcPrint.m_hDC);
    OnBeginPrinting(&dcPrint, &printInfo);

    CString strTitle;
    if (CDocument* pDoc = GetDocument())
        strTitle = pDoc->GetTitle();
    if (strTitle.IsEmpty())
        strTitle = AfxGetAppName();
    if (strTitle.GetLength() > 31)
        strTitle = strTitle.Left(31);
    DOCINFOA docInfo = {};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = strTitle;

    CWnd* pMainWnd = AfxGetMainWnd();
    CDisabledWindow disabled(pMainWnd != NULL ? pMainWnd->m_hWnd : NULL);

    if (!job.Start(&docInfo))
    {
        OnEndPrinting(&dcPrint, &printInfo);
        disabled.Restore();
        ReportPrintFailure(pCmdInfo, bDirect, CCommandLineInfo::PrintFailed, kFailedToStart);
        return;
    }

    // The chosen range, kept inside the document's pages.
    UINT nStartPage = printInfo.GetFromPage();
    UINT nEndPage = printInfo.GetToPage();
    if (nStartPage < printInfo.GetMinPage())
        nStartPage = printInfo.GetMinPage();
    if (nStartPage > printInfo.GetMaxPage())
        nStartPage = printInfo.GetMaxPage();
    if (nEndPage < printInfo.GetMinPage())
        nEndPage = printInfo.GetMinPage();
    if (nEndPage > printInfo.GetMaxPage())
        nEndPage = printInfo.GetMaxPage();
    int nStep = nEndPage >= nStartPage ? 1 : -1;
    nEndPage = nEndPage + nStep;

    BOOL bError = FALSE;
    for (printInfo.m_nCurPage = nStartPage; printInfo.m_nCurPage != nEndPage; printInfo.m_nCurPage += nStep)
    {
        OnPrepareDC(&dcPrint, &printInfo);
        if (!printInfo.m_bContinuePrinting)
            break;
        if (dcPrint.StartPage() <= 0)
        {
            bError = TRUE;
            break;
        }
        // StartPage resets the context; the view prepares it again for the page itself.
        OnPrepareDC(&dcPrint, &printInfo);
        printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
        dcPrint.DPtoLP(&printInfo.m_rectDraw);
        OnPrint(&dcPrint, &printInfo);
        if (dcPrint.EndPage() <= 0)
        {
            bError = TRUE;
            break;
        }
    }

    OnEndPrinting(&dcPrint, &printInfo);
    if (bError)
        job.Abort();
    else if (!job.End())
        bError = TRUE; // the spooler refused what was printed
    disabled.Restore();
    if (bError)
        ReportPrintFailure(pCmdInfo, bDirect, CCommandLineInfo::PrintFailed, kFailedToPrint);
    else if (pCmdInfo != NULL)
        pCmdInfo->m_nPrintResult = CCommandLineInfo::PrintDone;
}
