// The application object, the thread's message loop and the entry point.
#include "afxext.h"
#include <string.h>

namespace {
// Process-wide state shared by the helpers below. It holds one application pointer, while the
// message state is kept per thread in _AFX_THREAD_STATE.
struct ModuleState
{
    CWinApp* pApp = NULL;
    HINSTANCE hInstance = NULL;
    HINSTANCE hResource = NULL;
    char szAppName[260] = "";
};
ModuleState g_module;
}

CWinApp* AFXAPI AfxGetApp() { return g_module.pApp; }
// A thread that has registered no CWinThread of its own gets the application object. The result is
// NULL only when there is no application either.
CWinThread* AFXAPI AfxGetThread()
{
    CWinThread* p = AfxGetThreadState()->m_pCurrentWinThread;
    return p ? p : g_module.pApp;
}
CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* p = AfxGetThread();
    return p ? p->GetMainWnd() : NULL;
}
// Before AfxWinInit or the application's constructor has stored a handle, the executable's own
// module handle serves.
HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    return g_module.hInstance ? g_module.hInstance : ::GetModuleHandleA(NULL);
}
// Resources come from the program itself until AfxSetResourceHandle names another module; setting
// NULL returns to that default.
HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return g_module.hResource ? g_module.hResource : AfxGetInstanceHandle();
}
void AFXAPI AfxSetResourceHandle(HINSTANCE h) { g_module.hResource = h; }
LPCTSTR AFXAPI AfxGetAppName()
{
    if (g_module.pApp && g_module.pApp->m_pszAppName)
        return g_module.pApp->m_pszAppName;
    return g_module.szAppName;
}

// Looks in the current resource module first and then in the executable, so a separate resource
// module need not contain everything.
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE h = AfxGetResourceHandle();
    if (::FindResourceA(h, lpszName, lpszType) != NULL)
        return h;
    HINSTANCE hExe = ::GetModuleHandleA(NULL);
    if (::FindResourceA(hExe, lpszName, lpszType) != NULL)
        return hExe;
    // Found in neither place: the resource module is returned rather than NULL, so the caller's
    // own load call is the one that fails.
    return h;
}

// Loads the string nIDS and puts lpsz1 in place of %1: "Cannot open %1" with "a.txt" becomes
// "Cannot open a.txt".
void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString fmt;
    fmt.LoadString(nIDS);
    rString = fmt;
    rString.Replace("%1", lpsz1);
}

// ---- message pump ----------------------------------------------------------------------------

BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL)
        return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(NULL, pMsg);
}

// Fetches and handles one message, waiting if the queue is empty. FALSE means the loop must end,
// with the code left in m_nExitCode for ExitInstance; a message that was filtered out or whose
// filter threw still gives TRUE.
BOOL AFXAPI AfxPumpMessage()
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    BOOL bGot = ::GetMessageA(&ts->m_msgCur, NULL, 0, 0);
    if (bGot == -1)
    {
        // The queue cannot be read (it never should, without a window filter): the loop ends
        // as after WM_QUIT, with a failure code, rather than dispatching an undefined message.
        ts->m_msgCur.message = WM_QUIT;
        ts->m_msgCur.wParam = (WPARAM)-1;
        ts->m_nExitCode = -1;
        return FALSE;
    }
    if (!bGot)
    {
        // WM_QUIT carries the argument of PostQuitMessage in wParam, so PostQuitMessage(3) makes
        // the exit code 3.
        ts->m_nExitCode = (int)ts->m_msgCur.wParam;
        return FALSE;
    }
    // This message exists only to wake the loop and has nothing to dispatch. IsIdleMessage accepts
    // it, so Run starts a new round of idle work.
    if (ts->m_msgCur.message == WM_KICKIDLE)
        return TRUE;
    // PreTranslateMessage runs outside any window procedure: the pump is a boundary too.
    try
    {
        if (AfxPreTranslateMessage(&ts->m_msgCur))
            return TRUE;
    }
    catch (...)
    {
        // A copy is passed because reporting the error may run another message loop, which would
        // overwrite m_msgCur.
        MSG msg = ts->m_msgCur;
        AfxProcessCurrentException(&msg);
        return TRUE;
    }
    ::TranslateMessage(&ts->m_msgCur);
    ::DispatchMessageA(&ts->m_msgCur);
    return TRUE;
}

// ---- CWinThread ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread()
    : m_pMainWnd(NULL), m_pActiveWnd(NULL), m_bAutoDelete(FALSE), m_hThread(NULL), m_nThreadID(::GetCurrentThreadId())
{
}
CWinThread::~CWinThread() {}

// An active window set in m_pActiveWnd takes precedence over the main window, so callers of
// AfxGetMainWnd do not always get m_pMainWnd.
CWnd* CWinThread::GetMainWnd()
{
    if (m_pActiveWnd != NULL)
        return m_pActiveWnd;
    return m_pMainWnd;
}
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return AfxGetThreadState()->m_nExitCode; }

// The message is offered first along the parent chain of its window, up to the main window. TRUE
// from any step keeps it from being dispatched.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == NULL)
        return FALSE; // thread messages have no window to route to
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A modeless window outside the main window's tree still gets the main window's say.
    if (pMainWnd != NULL)
    {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::PumpMessage() { return AfxPumpMessage(); }

// Decides whether the message just handled justifies new idle work. Two WM_MOUSEMOVE messages in a
// row at 10, 20 count once: the first is stored and gives TRUE, the second matches it and gives
// FALSE.
BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE)
    {
        // The system repeats a mouse move when the cursor has not moved: that is no new input.
        _AFX_THREAD_STATE* ts = AfxGetThreadState();
        if (pMsg->pt.x == ts->m_ptCursorLast.x && pMsg->pt.y == ts->m_ptCursorLast.y &&
            pMsg->message == ts->m_nMsgLast)
            return FALSE;
        ts->m_ptCursorLast = pMsg->pt;
        ts->m_nMsgLast = pMsg->message;
        return TRUE;
    }
    // Paint and timer messages arrive without the user doing anything. If they counted, a running
    // timer would set off the command UI update at each tick.
    return pMsg->message != WM_PAINT && pMsg->message != WM_SYSTIMER && pMsg->message != WM_TIMER;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0)
    {
        // The main frame and everything in it (control bars, views) bring their command UI
        // up to date while the user is idle.
        CWnd* pMainWnd = m_pMainWnd;
        // m_pMainWnd is used directly, not GetMainWnd, so an active window set in m_pActiveWnd
        // does not redirect the update. A hidden window is skipped, as nobody sees its state.
        if (pMainWnd != NULL && pMainWnd->m_hWnd != NULL && pMainWnd->IsWindowVisible())
        {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0);
            // SendMessage reaches the main window alone, so its descendants need this separate
            // call.
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, (WPARAM)TRUE, 0, TRUE);
        }
    }
    else if (lCount >= 0)
    {
        AfxDeleteTempMaps();
    }
    return lCount < 0;
}

// Alternates between idle work and messages. Idle work runs only while the queue is empty, and
// once bIdle is FALSE the thread sleeps inside PumpMessage until something arrives.
int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;)
    {
        // PM_NOREMOVE leaves the message in the queue for PumpMessage. OnIdle receives 0, 1, 2 and
        // so on until it returns FALSE or a message comes in, so an override should do its work in
        // short pieces.
        while (bIdle && !::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!PumpMessage())
                return ExitInstance();
            // Starting the count again at 0 matters: the command UI update in OnIdle runs only for
            // a count of 0 or less.
            if (IsIdleMessage(&AfxGetThreadState()->m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
    }
}

void CWinThread::ProcessMessageFilter(int, LPMSG) {}

// ---- CWinApp -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName ? _strdup(lpszAppName) : NULL), m_hInstance(NULL), m_hPrevInstance(NULL),
      m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL), m_pszExeName(NULL), m_pszHelpFilePath(NULL),
      m_pszProfileName(NULL), m_pszRegistryKey(NULL), m_pDocManager(NULL), m_pRecentFileList(NULL),
      m_hDevMode(NULL), m_hDevNames(NULL), m_pCmdInfo(NULL), m_nNumPreviewPages(0)
{
    // Constructed during static initialisation: the one application of the process.
    g_module.pApp = this;
    g_module.hInstance = ::GetModuleHandleA(NULL);
    m_hInstance = g_module.hInstance;
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    delete m_pRecentFileList;
    // These strings are released with free, so code that replaces one must assign memory from
    // _strdup or malloc, not a literal, and free the old string itself.
    free((void*)m_pszAppName);
    free((void*)m_pszExeName);
    free((void*)m_pszProfileName);
    free((void*)m_pszRegistryKey);
    free((void*)m_pszHelpFilePath);
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    // The pointer is cleared only if it still refers to this object, since a CWinApp constructed
    // later would have replaced it.
    if (g_module.pApp == this)
        g_module.pApp = NULL;
}

BOOL CWinApp::InitApplication() { return TRUE; }
// TRUE lets AfxWinMain go on to Run, unlike the base class version, whose FALSE would end the
// program.
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance()
{
    // The list exists only if the program set one up; without it there are no settings to write.
    // An override should call this version, or the list is not saved.
    if (m_pRecentFileList != NULL)
        SaveStdProfileSettings();
    return AfxGetThreadState()->m_nExitCode;
}
int CWinApp::Run()
{
    // With no main window nobody would ever close the program, so a WM_QUIT is queued first. The
    // loop then ends with exit code 0.
    if (m_pMainWnd == NULL)
        ::PostQuitMessage(0); // nothing to run
    return CWinThread::Run();
}
BOOL CWinApp::OnIdle(LONG lCount) { return CWinThread::OnIdle(lCount); }

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // The owner is the window the user is working in: the active window of this thread, else the main one.
    HWND hOwner = ::GetActiveWindow();
    if (hOwner == NULL)
        hOwner = AfxGetMainWnd()->GetSafeHwnd();
    if (hOwner != NULL)
    {
        // A message box needs a top-level owner: owned by a child window, it would not disable the
        // frame around it.
        while (::GetWindowLongA(hOwner, GWL_STYLE) & WS_CHILD)
            hOwner = ::GetParent(hOwner);
        // If the owner has a dialog open, that dialog becomes the owner, so the box appears above
        // it and blocks it.
        hOwner = ::GetLastActivePopup(hOwner);
    }
    // An icon is added only when the caller chose none: MB_YESNO, 0x04, becomes 0x24 with the
    // question mark, while MB_YESNO with MB_ICONSTOP stays as it is.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL:
            break;
        }
    }
    return ::MessageBoxA(hOwner, lpszPrompt, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxA(::GetActiveWindow(), lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString s;
    s.LoadString(nIDPrompt);
    // The default help ID of -1 means that the prompt's ID serves as help ID too: a call with
    // prompt 120 alone passes 120 for both.
    return AfxMessageBox(s, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

HICON CWinApp::LoadIcon(LPCTSTR name) const { return ::LoadIconA(AfxFindResourceHandle(name, RT_GROUP_ICON), name); }
HICON CWinApp::LoadIcon(UINT nID) const { return LoadIcon(MAKEINTRESOURCEA(nID)); }
HICON CWinApp::LoadStandardIcon(LPCTSTR name) const { return ::LoadIconA(NULL, name); }
HCURSOR CWinApp::LoadCursor(LPCTSTR name) const { return ::LoadCursorA(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name); }
HCURSOR CWinApp::LoadCursor(UINT nID) const { return LoadCursor(MAKEINTRESOURCEA(nID)); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const { return ::LoadCursorA(NULL, name); }

BOOL CWinApp::Enable3dControls() { return TRUE; }
BOOL CWinApp::Enable3dControlsStatic() { return TRUE; }

void CWinApp::OnAppExit()
{
    // Takes the same way as the window's close button, so the window's WM_CLOSE handling can still
    // ask the user and refuse.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::WinHelp(DWORD_PTR, UINT) {}
// The programs ship no help file; the help command has nothing to show.
void CWinApp::OnHelp() { ::MessageBeep(MB_OK); }

// ---- start and end ---------------------------------------------------------------------------

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // Stored before the application is looked up, so AfxGetInstanceHandle works even in a program
    // without an application object.
    g_module.hInstance = hInstance;
    CWinApp* pApp = AfxGetApp();
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES };
    ::InitCommonControlsEx(&icc);
    if (pApp != NULL)
    {
        pApp->m_hInstance = hInstance;
        pApp->m_hPrevInstance = hPrevInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        char path[MAX_PATH];
        DWORD n = ::GetModuleFileNameA(hInstance, path, MAX_PATH);
        // A result of MAX_PATH means the path was cut off, and 0 means failure. In both cases the
        // executable name stays unset.
        if (n > 0 && n < MAX_PATH)
        {
            char* base = strrchr(path, '\\');
            // Leaves only the bare name: "C:\Tools\Demo.exe" gives "Demo.exe" here and "Demo" once
            // the extension is cut.
            base = base ? base + 1 : path;
            char* dot = strrchr(base, '.');
            if (dot)
                *dot = 0;
            if (pApp->m_pszExeName == NULL)
                pApp->m_pszExeName = _strdup(base);
        }
        // The order of these steps matters, as each name falls back on the one before: the title
        // resource or else the executable name, then the profile name. Names already set by the
        // program are kept.
        if (pApp->m_pszAppName == NULL)
        {
            CString name;
            if (name.LoadString(AFX_IDS_APP_TITLE))
                pApp->m_pszAppName = _strdup(name);
            else if (pApp->m_pszExeName)
                pApp->m_pszAppName = _strdup(pApp->m_pszExeName);
        }
        if (pApp->m_pszProfileName == NULL && pApp->m_pszAppName)
        {
            // Without a registry key the profile is an .ini file named after the program.
            CString ini = CString(pApp->m_pszExeName ? pApp->m_pszExeName : pApp->m_pszAppName) + ".INI";
            pApp->m_pszProfileName = _strdup(ini);
        }
    }
    return TRUE;
}

// Also runs after a failed start, so it must cope with a hook that was never installed. Clearing
// the handle keeps a second call from unhooking twice.
void AFXAPI AfxWinTerm()
{
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (ts->m_hHookOldCbtFilter)
    {
        ::UnhookWindowsHookEx(ts->m_hHookOldCbtFilter);
        ts->m_hHookOldCbtFilter = NULL;
    }
    AfxDeleteTempMaps();
}

// Runs the program from start to end: set-up, InitApplication, InitInstance, then the loop. Each
// way out passes through AfxWinTerm.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    // Stays -1 if set-up fails or InitApplication returns FALSE, as neither path assigns another
    // code.
    int nReturnCode = -1;
    CWinApp* pApp = AfxGetApp();
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || pApp == NULL)
        goto InitFailure;
    try
    {
        if (!pApp->InitApplication())
            goto InitFailure;
        if (!pApp->InitInstance())
        {
            // No message loop of the program's own: it is done.
            nReturnCode = pApp->ExitInstance();
            goto InitFailure;
        }
        nReturnCode = pApp->Run();
    }
    catch (...)
    {
        // Start-up or the loop itself failed (not a handler: those stop at the window
        // procedure). The user is told; the program ends with a failure code.
        AfxProcessCurrentException(NULL);
        nReturnCode = -1;
    }
// Despite its name, the label is also reached after a normal run, with the code that Run returned.
InitFailure:
    AfxWinTerm();
    return nReturnCode;
}
