// The thread, the application object, the thread state and the global helpers.
#pragma once
#include "wnd.h"

class AFX_API CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    virtual ~CWinThread();

    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    virtual void ProcessMessageFilter(int code, LPMSG lpMsg);

    // The error boundary: called with whatever a handler of pMsg threw (a library exception,
    // or one made for a standard or unknown exception). Validates a window whose painting
    // failed, so it is not asked to paint again at once; reports the error; gives the result
    // that makes a failed WM_CREATE or WM_NCCREATE fail the creation. The program goes on.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    // Tells the user, in a message box (not called for a CUserException: the user has been
    // told already).
    virtual void ReportWndProcException(CException* e, const MSG* pMsg);
};

class CDocManager;
class CRecentFileList;
class CDocTemplate;
class CCommandLineInfo;

class AFX_API CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    virtual ~CWinApp();

    LPCTSTR m_pszAppName;
    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    LPCTSTR m_pszExeName;
    LPCTSTR m_pszHelpFilePath;
    LPCTSTR m_pszProfileName;
    LPCTSTR m_pszRegistryKey;
    CDocManager* m_pDocManager;
    CRecentFileList* m_pRecentFileList;
    HGLOBAL m_hDevMode;
    HGLOBAL m_hDevNames;

    // resources
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;

    // profile: the registry under HKCU\Software\<key>\<program> once SetRegistryKey ran, else an .ini file
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // the look of dialogs and controls; common controls take their style from the manifest
    BOOL Enable3dControls();
    BOOL Enable3dControlsStatic();

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    afx_msg void OnAppExit();
    afx_msg void OnHelp();

    // ---- documents and views: templates, the command line, recent files, the printer ----
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // The recent-file list of nMaxMRU entries and the preview setting, from the profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New document, open, or the print switches; FALSE when the program should end.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The print and print setup dialogs start from, and keep, the application's printer.
    virtual int DoPrintDialog(CPrintDialog* pPD);
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    void UpdatePrinterSelection(BOOL bForceDefaults);
    BOOL CreatePrinterDC(CDC& dc);
    CCommandLineInfo* m_pCmdInfo;  // while the command line's print switch runs
    UINT m_nNumPreviewPages;

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnOpenRecentFile(UINT nID);

    DECLARE_MESSAGE_MAP()
};

class CDocument;

AFX_API CWinApp* AFXAPI AfxGetApp();
AFX_API CWinThread* AFXAPI AfxGetThread();
AFX_API CWnd* AFXAPI AfxGetMainWnd();
AFX_API HINSTANCE AFXAPI AfxGetInstanceHandle();
AFX_API HINSTANCE AFXAPI AfxGetResourceHandle();
AFX_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
AFX_API LPCTSTR AFXAPI AfxGetAppName();
AFX_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
AFX_API void AFXAPI AfxWinTerm();
AFX_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
AFX_API int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_API int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
AFX_API BOOL AFXAPI AfxPumpMessage();
AFX_API BOOL AFXAPI AfxPreTranslateMessage(MSG* pMsg);
AFX_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
AFX_API void AFXAPI AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);

// Hands the exception being handled to the thread's ProcessWndProcException and gives its
// result. Only for use inside a catch block: the library's callbacks (window, dialog, hook
// procedures) end with catch (...) { return AfxProcessCurrentException(&msg); }.
AFX_API LRESULT AFXAPI AfxProcessCurrentException(const MSG* pMsg);

// Per-thread state: the window being created (bound at its first message), the common-dialog
// window waiting to be bound, the message being handled, and the last mouse move the idle
// test saw (a repeated one is not new input). Each thread has its own.
struct AFX_API _AFX_THREAD_STATE
{
    CWnd* m_pWndInit;
    CWnd* m_pAlternateWndInit;
    HHOOK m_hHookOldCbtFilter;
    MSG m_lastSentMsg;
    MSG m_msgCur;
    int m_nDisablePumpCount;
    CWinThread* m_pCurrentWinThread;
    int m_nExitCode;        // the WM_QUIT code once the loop has ended by it, else 0
    POINT m_ptCursorLast = { -1, -1 }; // where and which the last mouse move was
    UINT m_nMsgLast;
    BOOL m_bReportingError; // an error box is up: further errors are not stacked on it
};
AFX_API _AFX_THREAD_STATE* AFXAPI AfxGetThreadState();
