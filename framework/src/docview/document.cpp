// CDocument: title and path, the modified flag, its views, and new, open, save and close
// through Serialize over a CArchive.
#include "afxext.h"

// Commands that the map below doesn't handle go on to the document template, through OnCmdMsg at
// the end.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {
const char kAskToSave[] = "Save changes to %1?";
const char kFailedToOpen[] = "Cannot open the file %1.";
const char kFailedToSave[] = "Cannot save the file %1.";

CString FileTitleOf(LPCTSTR lpszPathName)
{
    // Keeps the start of whatever follows the last separator: "C:\docs\a.txt" gives "a.txt", and a
    // name without separators comes back whole.
    const char* p = lpszPathName;
    for (const char* q = lpszPathName; *q; ++q)
        if (*q == '\\' || *q == '/' || *q == ':')
            p = q + 1;
    return CString(p);
}

void Report(LPCTSTR lpszFormat, LPCTSTR lpszPathName)
{
    CString s = lpszFormat;
    s.Replace("%1", lpszPathName);
    AfxMessageBox(s, MB_OK | MB_ICONEXCLAMATION, 0);
}
}

CDocument::CDocument()
    : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(NULL), m_bModified(FALSE), m_pViews(NULL), m_nViews(0),
      m_nViewsAlloc(0)
{
}

CDocument::~CDocument()
{
    // Views that outlive their document forget it.
    for (int i = 0; i < m_nViews; ++i)
        m_pViews[i]->m_pDocument = NULL;
    delete[] m_pViews;
    // The template must forget this document, or it would hand out a dead pointer. The link is
    // NULL if the document was never added or has been removed.
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    char full[MAX_PATH];
    char* pFile = NULL;
    // The full path is stored because MatchDocType and the recent-file list compare paths as text.
    // If it can't be made or doesn't fit in the buffer, the name is kept as given.
    DWORD n = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, &pFile);
    m_strPathName = (n > 0 && n < MAX_PATH) ? CString(full) : CString(lpszPathName);
    SetTitle(FileTitleOf(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::Serialize(CArchive&) {}
BOOL CDocument::IsModified() { return m_bModified; }
void CDocument::SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }

// ---- views ---------------------------------------------------------------------------------

void CDocument::AddView(CView* pView)
{
    if (pView == NULL || pView->m_pDocument == this)
        return;
    if (m_nViews == m_nViewsAlloc)
    {
        // The room grows 4, 8, 16 and so on, so most additions need no copying.
        int nNew = m_nViewsAlloc ? m_nViewsAlloc * 2 : 4;
        CView** p = new CView*[nNew];
        for (int i = 0; i < m_nViews; ++i)
            p[i] = m_pViews[i];
        delete[] m_pViews;
        m_pViews = p;
        m_nViewsAlloc = nNew;
    }
    m_pViews[m_nViews++] = pView;
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    for (int i = 0; i < m_nViews; ++i)
    {
        if (m_pViews[i] != pView)
            continue;
        for (int j = i + 1; j < m_nViews; ++j)
            m_pViews[j - 1] = m_pViews[j];
        // The gap is closed and the count lowered before OnChangedViewList runs, since that looks
        // at the count to see whether the last view has gone.
        --m_nViews;
        pView->m_pDocument = NULL;
        // This call can delete the document, so nothing after it may touch a member; the method
        // returns at once.
        OnChangedViewList();
        return;
    }
}

POSITION CDocument::GetFirstViewPosition() const { return m_nViews > 0 ? (POSITION)(INT_PTR)1 : NULL; }

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    // A position is the view's index plus 1, which keeps NULL free to mean the end. With two
    // views, position 1 gives view 0 and moves on to 2, which gives view 1 and moves on to NULL.
    INT_PTR i = (INT_PTR)rPosition - 1;
    if (i < 0 || i >= m_nViews)
    {
        rPosition = NULL;
        return NULL;
    }
    CView* pView = m_pViews[i];
    rPosition = (i + 1 < m_nViews) ? (POSITION)(i + 2) : NULL;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // The sender is skipped because it made the change; passing NULL reaches every view.
    for (int i = 0; i < m_nViews; ++i)
        if (m_pViews[i] != pSender)
            m_pViews[i]->OnUpdate(pSender, lHint, pHint);
}

void CDocument::OnChangedViewList()
{
    // A document that has lost its last view goes with it.
    if (m_nViews == 0 && m_bAutoDelete)
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    for (int i = 0; i < m_nViews; ++i)
    {
        CFrameWnd* pFrame = m_pViews[i]->GetParentFrame();
        // A frame shows the title of its active view's document, so frames where another view is
        // active are left alone. The handle test passes over frames whose window is not there.
        if (pFrame != NULL && pFrame->m_hWnd != NULL && pFrame->GetActiveView() == m_pViews[i])
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// ---- life ----------------------------------------------------------------------------------

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    // Opened before the old contents are deleted, so a file that can't be opened leaves the
    // document untouched.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe))
    {
        Report(kFailedToOpen, lpszPathName);
        return FALSE;
    }
    DeleteContents();
    // Marks the document as changed while reading is under way.
    // CSingleDocTemplate::OpenDocumentFile relies on this to tell a half-read document from one
    // that was never touched.
    SetModifiedFlag(TRUE);
    try
    {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        // Closed explicitly inside the try block, so that an error at this point is caught like
        // one from Serialize.
        ar.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        // Whatever Serialize had read so far is thrown away; the modified flag stays TRUE for the
        // caller to see.
        DeleteContents();
        Report(kFailedToOpen, lpszPathName);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe))
    {
        Report(kFailedToSave, lpszPathName);
        return FALSE;
    }
    try
    {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        // The file is closed inside the try block too, so an error while closing counts as a
        // failed save, and the modified flag is cleared only after it.
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
        file.Abort();
        Report(kFailedToSave, lpszPathName);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Keep this object alive while its frames go, however many views they take with them.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, OnChangedViewList does not call this method again when the last view
    // leaves. The old value is put back after the loop and decides whether the object deletes
    // itself.
    m_bAutoDelete = FALSE;
    // One destroyed frame may take several views with it, so the loop always starts again at view
    // 0. The guard ends it even if views fail to leave: three views allow at most four passes.
    for (int nGuard = m_nViews + 1; m_nViews > 0 && nGuard > 0; --nGuard)
    {
        CView* pView = m_pViews[0];
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL && pFrame->m_hWnd != NULL)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // After this the object may be gone, so callers must not use the document once OnCloseDocument
    // returns.
    if (m_bAutoDelete)
        delete this;
}

// TRUE means that the caller may go on and discard the contents: nothing was changed, the save
// worked, or the user chose not to save. A save that fails or is cancelled gives FALSE, just as
// Cancel does.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString strName = m_strPathName.IsEmpty() ? m_strTitle : FileTitleOf(m_strPathName);
    CString strPrompt = kAskToSave;
    strPrompt.Replace("%1", strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONQUESTION, 0))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Only the last frame that shows this document asks.
    for (int i = 0; i < m_nViews; ++i)
    {
        CFrameWnd* pFrame = m_pViews[i]->GetParentFrame();
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

// An empty or NULL path asks the user for a name, starting from the current path or, without one,
// the title. With bReplace FALSE the file is written, but the document keeps its own path and
// title.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName;
    if (newName.IsEmpty())
    {
        CWinApp* pApp = AfxGetApp();
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (pApp == NULL || pApp->m_pDocManager == NULL ||
            !pApp->m_pDocManager->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                                                   m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // The path changes only after a successful save, so a failed one leaves the document tied to
    // its old file.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(m_strPathName);
    // A document without a path, a file that has since disappeared and a read-only file all lead
    // to the prompt for a name instead of a direct write.
    if (dwAttrib == INVALID_FILE_ATTRIBUTES || (dwAttrib & FILE_ATTRIBUTE_READONLY))
        return DoSave(NULL);
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(NULL); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first and the template gets what they leave, so a document
    // can override a command the template also handles.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
