// The error boundary: what happens to anything a handler throws. Nothing unwinds through the
// system's code; the thread's ProcessWndProcException decides the message's result, tells the
// user, and the program goes on.
#include "afxwin.h"
#include <exception>
#include <new>
#include <string.h>

namespace {

// Stands for an exception that is not one of the library's, for as long as it is handled.
class CForeignException : public CException
{
public:
    explicit CForeignException(const char* what) : CException(FALSE)
    {
        m_text[0] = '\0';
        if (what != NULL && *what != '\0')
            lstrcpynA(m_text, what, sizeof(m_text));
    }
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) override
    {
        if (pnHelpContext != NULL)
            *pnHelpContext = 0;
        if (lpszError == NULL || nMaxError == 0)
            return FALSE;
        CString s("An unexpected error stopped the operation before it was finished.");
        if (m_text[0] != '\0')
        {
            s += "\n\n";
            s += m_text;
        }
        lstrcpynA(lpszError, s, (int)nMaxError);
        return TRUE;
    }

private:
    char m_text[256];
};

LRESULT FailedResult(const MSG* pMsg) { return pMsg->message == WM_CREATE ? -1 : 0; }

// Never throws: a boundary whose own handling fails still ends the exception here.
LRESULT Process(CException* e, const MSG* pMsg)
{
    static const MSG kNoMessage = {};
    if (pMsg == NULL)
        pMsg = &kNoMessage;
    try
    {
        CWinThread* pThread = AfxGetThread();
        if (pThread != NULL)
            return pThread->ProcessWndProcException(e, pMsg);
    }
    catch (CException* inner)
    {
        inner->Delete();
    }
    catch (...)
    {
    }
    return FailedResult(pMsg);
}

} // namespace

LRESULT AFXAPI AfxProcessCurrentException(const MSG* pMsg)
{
    try
    {
        throw;
    }
    catch (CException* e)
    {
        LRESULT lResult = Process(e, pMsg);
        e->Delete();
        return lResult;
    }
    catch (const std::bad_alloc&)
    {
        CMemoryException e(FALSE);
        return Process(&e, pMsg);
    }
    catch (const std::exception& x)
    {
        CForeignException e(x.what());
        return Process(&e, pMsg);
    }
    catch (...)
    {
        CForeignException e(NULL);
        return Process(&e, pMsg);
    }
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    // Validated before the report: the report's own message loop would otherwise paint again.
    if (pMsg->message == WM_PAINT && pMsg->hwnd != NULL)
        ::ValidateRect(pMsg->hwnd, NULL);
    // A CUserException means the user has been told already.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        ReportWndProcException(e, pMsg);
    switch (pMsg->message)
    {
    case WM_CREATE:
        return -1; // CreateWindowEx returns NULL
    case WM_NCCREATE:
        return FALSE;
    default:
        return 0;
    }
}

void CWinThread::ReportWndProcException(CException* e, const MSG*)
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (ts->m_bReportingError)
        return; // one box at a time: a handler that fails over and over does not pile them up
    struct Reporting
    {
        _AFX_THREAD_STATE* ts;
        ~Reporting() { ts->m_bReportingError = FALSE; }
    } reporting = { ts };
    ts->m_bReportingError = TRUE;
    e->ReportError(MB_OK | MB_ICONEXCLAMATION);
}
