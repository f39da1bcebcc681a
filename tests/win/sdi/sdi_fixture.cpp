/*
 * Runs the real application object inside the test process and drives it through window messages.
 * A Session clears the program's registry key, calls InitInstance and pumps messages until the
 * main frame shows; its destructor takes the application apart again so that InitInstance can run
 * on the same static object for the next test. Since that object is shared, two sessions must not
 * overlap. Files keeps puzzle files in a folder of its own, while ChooseFile and CancelFileDialog
 * return callables that can be polled until an open dialog is there to be answered.
 */
#include "sdi_fixture.h"
#include <shlwapi.h>
#include <stdio.h>

// The program's application object and log message, in this order, as the program has them.
static CZentileSDIApp theApp;
UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace sditest {

CZentileSDIApp& App() { return theApp; }

Session::Session()
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI");
    m_bStarted = theApp.InitInstance() != FALSE;
    // After a failed start there may be no frame to wait for, so the wait is skipped and Started()
    // reports false.
    if (m_bStarted)
        zt::PumpUntil([&] { return Frame() != NULL && ::IsWindowVisible(Frame()->m_hWnd); });
    zt::PumpPending();
}

Session::~Session()
{
    // A test may have closed the program itself, so both the object and its window handle are
    // checked before destroying.
    if (theApp.m_pMainWnd != NULL && theApp.m_pMainWnd->m_hWnd != NULL)
        theApp.m_pMainWnd->DestroyWindow();
    theApp.m_pMainWnd = NULL;
    // The main frame's end posted the program's end; the next session is not over yet.
    MSG msg;
    while (::PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
    // The application's own destructor deletes these two objects as well, so each pointer must be
    // nulled after its delete or process exit would free it twice.
    delete theApp.m_pDocManager;
    theApp.m_pDocManager = NULL;
    delete theApp.m_pRecentFileList;
    theApp.m_pRecentFileList = NULL;
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI");
}

CMainFrame* Session::Frame() const { return DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd); }

CZentileSDIView* Session::View() const
{
    CMainFrame* pFrame = Frame();
    return pFrame ? DYNAMIC_DOWNCAST(CZentileSDIView, pFrame->GetActiveView()) : NULL;
}

void Session::Idle()
{
    // Queued messages go first; then idle count 0, the first idle round, makes MFC update the
    // bars' command UI.
    zt::PumpPending();
    theApp.OnIdle(0);
}

HMENU Session::OpenPopup(int nIndex)
{
    HMENU hPopup = ::GetSubMenu(::GetMenu(Frame()->m_hWnd), nIndex);
    ::SendMessageA(Frame()->m_hWnd, WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(nIndex, FALSE));
    return hPopup;
}

// Sent rather than posted, so the handler has finished on return. A command that opens a modal
// dialog therefore returns after that dialog closes.
void Session::Command(UINT nID) { ::SendMessageA(Frame()->m_hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0); }

std::string Session::StatusText(int nPane) const
{
    char buf[512] = "";
    ::SendMessageA(StatusBar(), SB_GETTEXTA, nPane, (LPARAM)buf);
    return buf;
}

Lines Session::LogLines() const
{
    Lines lines;
    CZentileSDIView* pView = View();
    for (int i = 0; pView != NULL && i < pView->m_lstLog.GetCount(); ++i)
    {
        CString s;
        pView->m_lstLog.GetText(i, s);
        lines.push_back((LPCTSTR)s);
    }
    return lines;
}

bool Session::ButtonEnabled(UINT nID) const
{
    return ::SendMessageA(Toolbar(), TB_ISBUTTONENABLED, nID, 0) != 0;
}

// ---- files -------------------------------------------------------------------------------------

Files::Files()
{
    char buf[64];
    snprintf(buf, sizeof(buf), "C:\\zt_sdi_%lu_%lu", ::GetCurrentProcessId(), ::GetTickCount());
    m_dir = buf;
    ::CreateDirectoryA(m_dir.c_str(), NULL);
    char cwd[MAX_PATH] = "";
    ::GetCurrentDirectoryA(sizeof(cwd), cwd);
    m_cwd = cwd;
}

Files::~Files()
{
    // The open dialog makes the chosen folder the current one; a current folder cannot go.
    ::SetCurrentDirectoryA(m_cwd.c_str());
    // RemoveDirectory takes away nothing but an empty folder, so the recorded files go first.
    for (const std::string& f : m_files)
        ::DeleteFileA(f.c_str());
    ::RemoveDirectoryA(m_dir.c_str());
}

std::string Files::File(const char* name, const std::string& content)
{
    std::string p = m_dir + "\\" + name;
    HANDLE h = ::CreateFileA(p.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD n = 0;
    ::WriteFile(h, content.data(), (DWORD)content.size(), &n, NULL);
    ::CloseHandle(h);
    m_files.push_back(p);
    return p;
}

// ---- dialogs -----------------------------------------------------------------------------------

namespace {
struct FindCtx
{
    const char* title;
    HWND found;
};

BOOL CALLBACK FindDialogProc(HWND h, LPARAM lp)
{
    FindCtx* c = (FindCtx*)lp;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    // Message boxes share the class #32770 with other dialogs; a child with id 0xFFFF, their text,
    // rules them out.
    if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(h) && lstrcmpA(cls, "#32770") == 0 &&
        ::GetDlgItem(h, 0xFFFF) == NULL && (c->title == NULL || zt::WindowText(h).find(c->title) != std::string::npos))
    {
        c->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindOpenDialog()
{
    HWND h = FindDialog(NULL);
    if (h == NULL || (::GetDlgItem(h, 1148) == NULL && ::GetDlgItem(h, 1152) == NULL))
        return NULL;
    return h;
}
}

HWND FindDialog(const char* title)
{
    FindCtx ctx = { title, NULL };
    ::EnumWindows(FindDialogProc, (LPARAM)&ctx);
    return ctx.found;
}

std::function<bool()> ChooseFile(const std::string& path)
{
    // Gives false while no dialog is up, so it can be called again. The path is captured by value
    // because the callable outlives this function's argument.
    return [path] {
        HWND h = FindOpenDialog();
        if (h == NULL)
            return false;
        ::SendMessageA(h, CDM_SETCONTROLTEXT, ::GetDlgItem(h, 1148) ? 1148 : 1152, (LPARAM)path.c_str());
        zt::PressButton(h, IDOK);
        return true;
    };
}

std::function<bool()> CancelFileDialog(bool* seen)
{
    // The flag is captured as a pointer and must outlive the callable; it is set once a dialog has
    // been found.
    return [seen] {
        HWND h = FindOpenDialog();
        if (h == NULL)
            return false;
        *seen = true;
        zt::PressButton(h, IDCANCEL);
        return true;
    };
}

std::string MenuText(HMENU hMenu, int nPos)
{
    char buf[512] = "";
    ::GetMenuStringA(hMenu, nPos, buf, sizeof(buf), MF_BYPOSITION);
    return buf;
}

bool MenuChecked(HMENU hMenu, int nPos) { return (::GetMenuState(hMenu, nPos, MF_BYPOSITION) & MF_CHECKED) != 0; }
bool MenuGrayed(HMENU hMenu, int nPos) { return (::GetMenuState(hMenu, nPos, MF_BYPOSITION) & MF_GRAYED) != 0; }

} // namespace sditest
