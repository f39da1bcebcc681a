// The application's side of documents and views: its templates, new and open, the command
// line's commands, the recent-file list, and the printer kept between print dialogs.
#include "afxext.h"

// ---- CDocManager -----------------------------------------------------------------------------

CDocManager::CDocManager() : m_pTemplates(NULL), m_nTemplates(0) {}

CDocManager::~CDocManager()
{
    // Deleting a template can run document code, since ~CSingleDocTemplate closes the document it
    // still holds, so the array itself is freed only after the last template has gone.
    for (int i = m_nTemplates - 1; i >= 0; --i)
        delete m_pTemplates[i];
    delete[] m_pTemplates;
}

// The manager takes ownership: the destructor deletes what is added here. The array is exactly as
// long as the number of templates, so each call allocates one slot more and copies the pointers.
// The order of adding matters later, because OnFileNew uses the first template and
// OpenDocumentFile settles ties in favour of the earlier one.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate == NULL)
        return;
    CDocTemplate** p = new CDocTemplate*[m_nTemplates + 1];
    for (int i = 0; i < m_nTemplates; ++i)
        p[i] = m_pTemplates[i];
    p[m_nTemplates++] = pTemplate;
    delete[] m_pTemplates;
    m_pTemplates = p;
    pTemplate->LoadTemplate();
}

CDocTemplate* CDocManager::GetDocTemplate(int nIndex) const
{
    return (nIndex >= 0 && nIndex < m_nTemplates) ? m_pTemplates[nIndex] : NULL;
}

void CDocManager::OnFileNew()
{
    // One kind of document: no question which.
    if (m_nTemplates > 0)
        m_pTemplates[0]->OpenDocumentFile(NULL);
}

// fileName goes both ways: its text is the name the dialog starts with, and it is overwritten only
// when the user confirms. After a cancel the caller still has the old text.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT, DWORD lFlags, BOOL bOpenFileDialog, CDocTemplate* pTemplate)
{
    CString strFilter, strName, strExt;
    if (pTemplate != NULL && pTemplate->GetDocString(strName, CDocTemplate::filterName) && !strName.IsEmpty() &&
        pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty())
    {
        // With a filter name "Text (*.txt)" and the extension ".txt" the finished string is "Text
        // (*.txt)|*.txt|All Files (*.*)|*.*||". If either part is missing, only the "All Files"
        // pair is offered.
        strFilter = strName;
        strFilter += '|';
        strFilter += '*';
        strFilter += strExt;
        strFilter += '|';
    }
    strFilter += "All Files (*.*)|*.*||";
    // The filter in the system's form: NUL between the parts.
    int n = strFilter.GetLength();
    // The two bars at the end become two NULs, and that empty string is what ends the list for the
    // system. A bar inside the template's filter name would be turned into a separator as well.
    char* pFilter = new char[n + 1];
    for (int i = 0; i < n; ++i)
        pFilter[i] = strFilter[i] == '|' ? '\0' : strFilter[i];
    pFilter[n] = 0;
    char szFile[MAX_PATH];
    // The dialog reads its starting name from this buffer and writes the chosen path back into it.
    // A longer name is cut to MAX_PATH - 1 characters, still with its closing NUL.
    lstrcpynA(szFile, fileName, MAX_PATH);
    CFileDialog dlg(bOpenFileDialog, strExt.IsEmpty() ? NULL : (LPCTSTR)strExt.Mid(1), NULL, lFlags | OFN_EXPLORER,
                    NULL, NULL);
    // These pointers are only lent to the dialog, so pFilter and szFile must stay alive until
    // DoModal has returned. That is why the filter is deleted after the call and not before.
    dlg.m_ofn.lpstrFilter = pFilter;
    dlg.m_ofn.lpstrFile = szFile;
    dlg.m_ofn.nMaxFile = MAX_PATH;
    BOOL bOK = dlg.DoModal() == IDOK;
    delete[] pFilter;
    if (bOK)
        fileName = szFile;
    return bOK;
}

void CDocManager::OnFileOpen()
{
    CString newName;
    // No template is passed, so the dialog offers all files, and the choice of template is left to
    // OpenDocumentFile, which judges by the path.
    if (!DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL))
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(newName);
}

// Asks each template how well it fits the path and lets the best one open it. A document that
// already has this path is brought forward and returned without being read again.
CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (lpszFileName == NULL || m_nTemplates == 0)
        return NULL;
    char full[MAX_PATH];
    char* pFile = NULL;
    // MatchDocType compares whole paths as text, so a relative "notes.txt" has to become a full
    // path before it can match an open document. The call gives 0 on failure and the size it needs
    // when the buffer is too small; in both cases the name is used as it came.
    DWORD n = ::GetFullPathNameA(lpszFileName, MAX_PATH, full, &pFile);
    CString strPath = (n > 0 && n < MAX_PATH) ? CString(full) : CString(lpszFileName);

    CDocTemplate* pBest = NULL;
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocument* pOpenDocument = NULL;
    for (int i = 0; i < m_nTemplates; ++i)
    {
        CDocument* pMatch = NULL;
        CDocTemplate::Confidence match = m_pTemplates[i]->MatchDocType(strPath, pMatch);
        // Only a strictly better match replaces the current one. If two templates both answer
        // yesAttemptForeign, the one added first opens the file.
        if (match > best)
        {
            best = match;
            pBest = m_pTemplates[i];
        }
        if (match == CDocTemplate::yesAlreadyOpen)
        {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument != NULL)
    {
        // Already open: its frame comes forward.
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        // A document without views has no frame to bring forward, but it still counts as open and
        // is returned.
        if (CView* pView = pOpenDocument->GetNextView(pos))
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        return pOpenDocument;
    }
    if (pBest == NULL)
        return NULL;
    return pBest->OpenDocumentFile(strPath);
}

// Stops at the first template that refuses, for example because the user cancelled. Documents
// saved before that point stay saved.
BOOL CDocManager::SaveAllModified()
{
    for (int i = 0; i < m_nTemplates; ++i)
        if (!m_pTemplates[i]->SaveAllModified())
            return FALSE;
    return TRUE;
}

// Nothing is asked or saved on this path, so a caller that wants to keep changes has to run
// SaveAllModified first and respect its answer.
void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    for (int i = 0; i < m_nTemplates; ++i)
        m_pTemplates[i]->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount()
{
    int n = 0;
    for (int i = 0; i < m_nTemplates; ++i)
    {
        POSITION pos = m_pTemplates[i]->GetFirstDocPosition();
        while (pos != NULL)
            if (m_pTemplates[i]->GetNextDoc(pos) != NULL)
                ++n;
    }
    return n;
}

// ---- CWinApp ---------------------------------------------------------------------------------

namespace {
const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kPreviewSection[] = "Settings";
const char kPreviewEntry[] = "PreviewPages";
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager comes into being with the first template. The other methods here therefore treat
    // a NULL manager as a program without document templates.
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileOpen();
}

// Without a manager there is nothing to save, which counts as success.
BOOL CWinApp::SaveAllModified() { return m_pDocManager == NULL || m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->Add(lpszPathName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // A maximum of 0 means no recent-file list at all, and a second call keeps the list that
    // already exists. The methods that use the list therefore test it for NULL.
    if (nMaxMRU != 0 && m_pRecentFileList == NULL)
    {
        m_pRecentFileList = new CRecentFileList(0, kRecentFileSection, kRecentFileEntry, (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != NULL)
        m_pRecentFileList->WriteList();
    // Zero is also what LoadStdProfileSettings reads when no entry exists, so it is not written.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt(kPreviewSection, kPreviewEntry, (int)m_nNumPreviewPages);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == NULL)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == NULL)
        return FALSE;
    // The command IDs of the list run on from ID_FILE_MRU_FILE1: that ID plus 2 gives index 2, the
    // third entry. An ID below the first one gives a negative index and is turned down.
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return FALSE;
    // A copy is needed, because a successful opening goes through SetPathName and can change the
    // list. The search further down goes by path for the same reason: nIndex may no longer point
    // to this entry.
    CString strPath = (*m_pRecentFileList)[nIndex];
    // A file that cannot be opened any more leaves the list.
    if (OpenDocumentFile(strPath) == NULL && m_pRecentFileList != NULL)
    {
        for (int i = 0; i < m_pRecentFileList->GetCount(); ++i)
            if ((*m_pRecentFileList)[i].CompareNoCase(strPath) == 0)
            {
                m_pRecentFileList->Remove(i);
                break;
            }
    }
    // TRUE says that the command was handled here, not that the file was opened.
    return TRUE;
}

namespace {
const char kNoFileToPrint[] = "No file to print: name the file after /p or /pt on the command line.";
}

// The result tells the caller whether to go on running. Both print commands return FALSE even
// after a good print, because the program is finished then; their outcome travels in
// m_nPrintResult and the thread's exit code.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // The program's own handler of the new-file command, else the framework's.
        if (!AfxGetApp()->OnCmdMsg(ID_FILE_NEW, 0, NULL, NULL))
            OnFileNew();
        // OnFileNew returns nothing, so the main window is the sign of success.
        // CSingleDocTemplate::OpenDocumentFile sets it only after the new document has been set
        // up.
        if (m_pMainWnd == NULL)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == NULL)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint:
        // Print the file without showing the program, then end.
        m_nCmdShow = SW_HIDE;
        // Until the view's print handler says otherwise, nothing was printed.
        rCmdInfo.m_nPrintResult = CCommandLineInfo::PrintFailed;
        if (rCmdInfo.m_strFileName.IsEmpty())
        {
            AfxMessageBox(kNoFileToPrint, MB_OK | MB_ICONEXCLAMATION, 0);
            rCmdInfo.m_nPrintResult = CCommandLineInfo::PrintNoFile;
        }
        else if (OpenDocumentFile(rCmdInfo.m_strFileName) == NULL || m_pMainWnd == NULL)
            rCmdInfo.m_nPrintResult = CCommandLineInfo::PrintNoFile;
        else
        {
            // The command line is lent to the print handler just for the length of the SendMessage
            // call. SendMessage returns only when the handler is done, so the result is in
            // rCmdInfo before the window is destroyed; a posted message would wait for a message
            // loop that does not run here.
            m_pCmdInfo = &rCmdInfo;
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = NULL;
        }
        // The window may exist even though the file was not opened, or may have gone during
        // printing, so both the object and its handle are tested.
        if (m_pMainWnd != NULL && m_pMainWnd->m_hWnd != NULL)
            m_pMainWnd->DestroyWindow();
        // The program ends without a message loop; its exit code tells how the print went.
        AfxGetThreadState()->m_nExitCode = rCmdInfo.m_nPrintResult;
        bResult = FALSE;
        break;
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::AppUnregister:
    case CCommandLineInfo::FileNothing:
    default:
        // Nothing this library serves: the program ends.
        bResult = FALSE;
        break;
    }
    return bResult;
}

// ---- the printer -------------------------------------------------------------------------------

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    // m_hDevNames doubles as the mark that a printer has been chosen. An existing choice is kept
    // unless the caller forces the defaults.
    if (m_hDevNames != NULL && !bForceDefaults)
        return;
    CPrintDialog pd(TRUE);
    // Fetches the default printer without showing a dialog. On failure the method leaves before
    // touching the old blocks, so an earlier choice survives.
    if (!pd.GetDefaults())
        return;
    // The dialog frees blocks that are not the application's: make them the application's.
    if (m_hDevMode != NULL && m_hDevMode != pd.m_pd.hDevMode)
        ::GlobalFree(m_hDevMode);
    // The old block is freed only if it is a different one, since the same handle is stored again
    // below.
    if (m_hDevNames != NULL && m_hDevNames != pd.m_pd.hDevNames)
        ::GlobalFree(m_hDevNames);
    m_hDevMode = pd.m_pd.hDevMode;
    m_hDevNames = pd.m_pd.hDevNames;
}

// The handles are lent: the application goes on owning them, and the caller must not free them.
// FALSE means that no printer could be found, and pPrintDlg is then unchanged.
BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    UpdatePrinterSelection(m_hDevNames == NULL);
    if (m_hDevNames == NULL)
        return FALSE;
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return TRUE;
}

// The dialog starts from the application's current printer, and whatever blocks it ends with
// become the current printer. The result of the dialog is not consulted for this, only the handles
// are.
int CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    UpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    int nResponse = (int)pPD->DoModal();
    // The system may have replaced the blocks it was given; the new ones are the choice now.
    if (pPD->m_pd.hDevMode != m_hDevMode && m_hDevMode != NULL && ::GlobalSize(m_hDevMode) != 0 &&
        pPD->m_pd.hDevMode != NULL)
        ::GlobalFree(m_hDevMode);
    // The old block is freed only when a new one has taken its place. GlobalSize gives 0 for a
    // handle that is no longer valid, and such a handle is not passed to GlobalFree.
    if (pPD->m_pd.hDevNames != m_hDevNames && m_hDevNames != NULL && ::GlobalSize(m_hDevNames) != 0 &&
        pPD->m_pd.hDevNames != NULL)
        ::GlobalFree(m_hDevNames);
    // A NULL handle from the dialog does not wipe out the choice: the earlier block stays in use.
    if (pPD->m_pd.hDevMode != NULL)
        m_hDevMode = pPD->m_pd.hDevMode;
    if (pPD->m_pd.hDevNames != NULL)
        m_hDevNames = pPD->m_pd.hDevNames;
    return nResponse;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    // This dialog is never shown. It only carries the application's printer blocks to the call
    // that makes the device context from them.
    CPrintDialog pd(FALSE);
    if (!GetPrinterDeviceDefaults(&pd.m_pd))
        return FALSE;
    HDC hDC = pd.CreatePrinterDC();
    if (hDC == NULL)
        return FALSE;
    pd.m_pd.hDC = NULL; // the caller's CDC owns it now
    return dc.Attach(hDC);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog pd(TRUE);
    // The answer can be ignored, because DoPrintDialog has already stored the chosen printer in
    // the application.
    DoPrintDialog(&pd);
}
