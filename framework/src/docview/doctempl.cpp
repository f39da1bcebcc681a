// Document templates: the document string, making document, frame and view together, and the
// single-document template that reuses its one document and frame.
#include "afxext.h"

// The base class makes and links the objects but keeps no list of documents. It reaches them
// through GetFirstDocPosition and GetNextDoc, which the derived template supplies.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {
const char kUntitled[] = "Untitled";

// The wait cursor while a file is read, put back however the reading ends.
class WaitCursor
{
public:
    // The constructor keeps the cursor that was showing, and the destructor sets it again, so an
    // early return from the block also restores it.
    WaitCursor() : m_hOld(::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT))) {}
    ~WaitCursor() { ::SetCursor(m_hOld); }

private:
    HCURSOR m_hOld;
};
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() {}

void CDocTemplate::LoadTemplate()
{
    // Loads only while the string is empty. CDocManager::AddDocTemplate calls this again after the
    // constructor has, which costs nothing after a success and is a second try after a failure.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // The document string is one resource with its parts separated by newlines; index is the
    // zero-based number of the part. The result is FALSE when the string has no such part.
    return AfxExtractSubString(rString, m_strDocStrings, (int)index);
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that belongs to another template by now keeps its link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = NULL;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    CObject* pObject = m_pDocClass->CreateObject();
    // Gives NULL both when no object could be made and when the class is not a document. In the
    // second case the object exists and has to be deleted here, which does nothing for NULL.
    CDocument* pDocument = DYNAMIC_DOWNCAST(CDocument, pObject);
    if (pDocument == NULL)
    {
        delete pObject;
        return NULL;
    }
    // Sets the link back to this template; in the single-document template it also records the
    // document as the only one. From here on, deleting the document undoes both through
    // RemoveDocument.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context tells the frame, while its window is being created, which view class to make and
    // which document to attach it to.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == NULL)
        return NULL;
    CObject* pObject = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pObject);
    if (pFrame == NULL)
    {
        delete pObject;
        return NULL;
    }
    // A frame that fails to be created has deleted itself when its window went; one that never
    // got a window is deleted here.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// An open document with this path beats everything else; after that the extension decides.
// lpszPathName should be a full path, because it is compared as text with the path the document
// stored.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = NULL;
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // A new document that was never saved has an empty path and can't match.
        if (pDoc != NULL && !pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(lpszPathName) == 0)
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    // Without a file extension of its own the template takes any file.
    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty())
    {
        // The stored extension includes its dot, so the path is cut from the last dot on:
        // "C:\docs\a.TXT" gives ".TXT", which equals ".txt" when case is ignored.
        int nDot = CString(lpszPathName).ReverseFind('.');
        if (nDot >= 0 && strFilterExt.CompareNoCase(CString(lpszPathName).Mid(nDot)) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (pDoc != NULL && !pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        // The position has moved on before the document is closed, because OnCloseDocument may
        // delete the document.
        CDocument* pDoc = GetNextDoc(pos);
        if (pDoc != NULL)
            pDoc->OnCloseDocument();
    }
}

// ---- CSingleDocTemplate --------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc != NULL)
    {
        // The member is cleared first, so the template no longer refers to a document that is
        // about to delete itself. The RemoveDocument call from its destructor then finds nothing
        // left to clear.
        CDocument* pDoc = m_pOnlyDoc;
        m_pOnlyDoc = NULL;
        pDoc->OnCloseDocument();
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

// With at most one document a position needs just two values: 1 for the document and NULL for the
// end. GetNextDoc always moves on to NULL.
POSITION CSingleDocTemplate::GetFirstDocPosition() const { return m_pOnlyDoc ? (POSITION)(INT_PTR)1 : NULL; }

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = (rPos == (POSITION)(INT_PTR)1) ? m_pOnlyDoc : NULL;
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    // The title comes from the document string if it has one, else from string resource 0xE006,
    // else from the fixed text.
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
    {
        if (!strDocName.LoadString(0xE006) || strDocName.IsEmpty())
            strDocName = kUntitled;
    }
    pDocument->SetTitle(strDocName);
}

// A NULL path asks for a new, empty document. NULL is returned when the user cancels saving the
// old contents or when a step fails; bCreated decides how much is undone then.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = NULL;
    CFrameWnd* pFrame = NULL;
    BOOL bCreated = FALSE;
    BOOL bWasModified = FALSE;

    if (m_pOnlyDoc != NULL)
    {
        // The one document takes the new contents, in the frame it has.
        pDocument = m_pOnlyDoc;
        // Asked before anything is changed, so a cancel leaves the old document as it was.
        if (!pDocument->SaveModified())
            return NULL;
        POSITION pos = pDocument->GetFirstViewPosition();
        CView* pView = pDocument->GetNextView(pos);
        pFrame = pView ? pView->GetParentFrame() : NULL;
    }
    else
    {
        pDocument = CreateNewDocument();
        if (pDocument == NULL)
            return NULL;
        bCreated = TRUE;
    }

    if (pFrame == NULL)
    {
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE; // a frame that fails must not take the document with it
        pFrame = CreateNewFrame(pDocument, NULL);
        // Put back before the contents are loaded: destroying the frame on a later failure is then
        // able to take the new document along once its last view is removed.
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == NULL)
        {
            if (bCreated)
                delete pDocument;
            return NULL;
        }
    }

    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
        {
            if (bCreated)
                pFrame->DestroyWindow();
            return NULL;
        }
    }
    else
    {
        WaitCursor wait;
        // The flag is borrowed as a signal. CDocument::OnOpenDocument sets it to TRUE only after
        // the file is open and the old contents are deleted, so after a failure FALSE means the
        // old contents survive and TRUE means they are gone. The real value waits in bWasModified.
        bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            if (bCreated)
            {
                pFrame->DestroyWindow();
            }
            else if (!pDocument->IsModified())
            {
                // The old contents are still there.
                pDocument->SetModifiedFlag(bWasModified);
            }
            else
            {
                // Half read: start over with an empty document.
                SetDefaultTitle(pDocument);
                if (!pDocument->OnNewDocument())
                    return NULL;
            }
            return NULL;
        }
        // OnOpenDocument only reads the contents, so the path, the title and the recent-file entry
        // are set here, after the reading has succeeded.
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    // Only a new frame becomes the main window, and only when the thread has none. This comes
    // after loading, so a frame destroyed by a failed load is never recorded.
    if (bCreated && pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
