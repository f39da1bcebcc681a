/*
 * Drives a real user interface from one test thread. PumpPending and PumpUntil dispatch messages
 * while a test's own code is in control; ModalScript takes over when a modal loop is, its timer
 * ticks being dispatched by that loop. Steps usually find a window with the lookup functions and
 * answer it with PressButton, whose posted message the modal loop handles after the step has
 * returned. Drawing is compared through Pixels, which both capture functions fill by way of
 * DrawAndRead. The running script is held in one static pointer, so one script is driven at a
 * time.
 */
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <cstdio>

namespace zt {

void TestApp::ReportWndProcException(CException* e, const MSG* pMsg)
{
    char text[512] = "";
    e->GetErrorMessage(text, sizeof(text));
    ++m_nReportedErrors;
    fprintf(stderr, "error stopped at message 0x%04x: %s\n", pMsg ? pMsg->message : 0u, text);
}

void PumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        // PeekMessage has removed the quit message, so it is posted again for the enclosing loop.
        // Returning at once matters: going on would fetch the same quit without end.
        if (msg.message == WM_QUIT)
        {
            ::PostQuitMessage((int)msg.wParam);
            return;
        }
        // A true result means the message was consumed, as with an accelerator or dialog key, and
        // must not be dispatched too.
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;)
    {
        PumpPending();
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        DWORD elapsed = ::GetTickCount() - start;
        // done() gets a last call at the limit, so it must bear repeated calls. Before that, each
        // wait lasts at most 20 ms, so a condition that changes without a message is still
        // noticed; with 4990 of 5000 ms gone the wait is 10 ms.
        if (elapsed >= timeoutMs)
            return done();
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, (timeoutMs - elapsed) < 20 ? (timeoutMs - elapsed) : 20,
                                    QS_ALLINPUT);
    }
}

// ---- scripted steps in modal loops -----------------------------------------------------------

static ModalScript* g_script = nullptr;

ModalScript::ModalScript(DWORD periodMs, DWORD timeoutMs) : m_period(periodMs), m_timeout(timeoutMs) {}
ModalScript::~ModalScript() { Stop(); }

ModalScript& ModalScript::Then(std::function<bool()> step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

void ModalScript::Start()
{
    // A thread timer's callback receives no user pointer, so Tick finds its script here. m_next is
    // not reset: starting again after Stop resumes at the step not yet done, with a fresh timeout.
    g_script = this;
    m_started = ::GetTickCount();
    // With no window the id passed is ignored; the returned one is what KillTimer needs.
    m_timer = ::SetTimer(NULL, 0, m_period, &ModalScript::Tick);
}

void ModalScript::Stop()
{
    if (m_timer)
        ::KillTimer(NULL, m_timer);
    m_timer = 0;
    // Stopping or destroying an older script must not disconnect a newer one.
    if (g_script == this)
        g_script = nullptr;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    ModalScript* s = g_script;
    // The pointer can be null because KillTimer does not remove a WM_TIMER already queued.
    if (s == nullptr || s->m_inStep)
        return; // a step that runs a nested loop is not re-entered
    if (::GetTickCount() - s->m_started > s->m_timeout)
    {
        s->m_timedOut = true;
        s->Stop();
        ADD_FAILURE() << "scripted steps timed out at step " << s->m_next;
        // Leave whatever modal window is up, so the test can end.
        if (HWND h = FindMessageBox())
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    while (s->m_next < s->m_steps.size())
    {
        s->m_inStep = true;
        bool done = s->m_steps[s->m_next]();
        s->m_inStep = false;
        // The step itself may have stopped this script or started another; m_next then stays put
        // and Finished() does not count the step.
        if (g_script != s)
            return;
        if (!done)
            return;
        ++s->m_next;
        break; // one step a tick: the loop processes what the step caused
    }
    // Checked in the same tick as the last step: with three steps, the third success makes m_next
    // 3 and ends the timer.
    if (s->m_next >= s->m_steps.size())
        s->Stop();
}

// ---- windows ---------------------------------------------------------------------------------

std::string WindowText(HWND hWnd)
{
    char buf[4096] = "";
    ::GetWindowTextA(hWnd, buf, sizeof(buf));
    return buf;
}

namespace {
// Filters going in, result coming out, passed through EnumWindows' single parameter; a null cls or
// title matches anything.
struct FindData
{
    DWORD pid;
    const char* cls;
    const char* title;
    HWND found;
};
BOOL CALLBACK FindProc(HWND h, LPARAM lp)
{
    FindData* d = (FindData*)lp;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    if (pid != d->pid || !::IsWindowVisible(h))
        return TRUE;
    char cls[256] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (d->cls && lstrcmpiA(cls, d->cls) != 0)
        return TRUE;
    if (d->title && WindowText(h).find(d->title) == std::string::npos)
        return TRUE;
    d->found = h;
    // FALSE ends the enumeration, so the first match wins.
    return FALSE;
}
}

HWND FindWindowOfProcess(DWORD pid, const char* className)
{
    FindData d = { pid, className, NULL, NULL };
    ::EnumWindows(FindProc, (LPARAM)&d);
    return d.found;
}

HWND FindProcessWindow(const char* className, const char* titlePart)
{
    FindData d = { ::GetCurrentProcessId(), className, titlePart, NULL };
    ::EnumWindows(FindProc, (LPARAM)&d);
    return d.found;
}

namespace {
BOOL CALLBACK FindBoxProc(HWND h, LPARAM lp)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    // Other dialogs share the #32770 class; the child with id 0xFFFF tells a message box from
    // them.
    if (pid == ::GetCurrentProcessId() && ::IsWindowVisible(h) && lstrcmpA(cls, "#32770") == 0 &&
        ::GetDlgItem(h, 0xFFFF) != NULL)
    {
        *(HWND*)lp = h;
        return FALSE;
    }
    return TRUE;
}
}

// A message box is a #32770 window with a static of id 0xFFFF holding its text.
HWND FindMessageBox()
{
    HWND found = NULL;
    ::EnumWindows(FindBoxProc, (LPARAM)&found);
    return found;
}

std::string MessageBoxText(HWND hBox) { return WindowText(::GetDlgItem(hBox, 0xFFFF)); }

bool PutClipboardText(const std::string& text, HWND owner)
{
    COpenClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return false;
    ::EmptyClipboard();
    CGlobalMemOwner block;
    // CF_TEXT must end in a null, hence the extra byte: "abc" takes four. The block stays ours
    // until SetClipboardData succeeds.
    block.Reset(::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    {
        CGlobalMemLock lock(block.Get());
        if (lock.Get() == NULL)
            return false;
        memcpy(lock.Get(), text.c_str(), text.size() + 1);
    }
    if (::SetClipboardData(CF_TEXT, block.Get()) == NULL)
        return false;
    block.Detach(); // the clipboard's now
    return true;
}

void PressButton(HWND hDlg, int nID)
{
    HWND hButton = ::GetDlgItem(hDlg, nID);
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)hButton);
}

// ---- pixels ----------------------------------------------------------------------------------

// Draws into a 32-bit top-down DIB of w x h, white first, and reads the result back.
static Pixels DrawAndRead(HDC hdcLike, int w, int h, const std::function<void(HDC)>& draw)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height puts the top row first, so pixel (x, y) lies at y * w + x, as Pixels::At
    // expects.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CBitmap bitmap;
    bitmap.Attach(::CreateDIBSection(hdcLike, &bi, DIB_RGB_COLORS, &bits, NULL, 0));
    CMemoryDC mem(hdcLike);
    CObjectSelection selection(mem, bitmap.m_hObject);
    RECT rc = { 0, 0, w, h };
    ::FillRect(mem, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    draw(mem);
    ::GdiFlush();
    Pixels p;
    p.width = w;
    p.height = h;
    // GDI may batch drawing, so the flush has to come before this read. Rows of 32-bit pixels have
    // no padding, which lets w * h values be copied in one run.
    p.data.assign((const unsigned*)bits, (const unsigned*)bits + (size_t)w * h);
    for (auto& v : p.data)
        v &= 0x00FFFFFF;
    return p;
}

Pixels CaptureClient(HWND hWnd)
{
    ::UpdateWindow(hWnd);
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    HDC hdc = ::GetDC(hWnd);
    Pixels p = DrawAndRead(hdc, rc.right, rc.bottom,
                           [&](HDC mem) { ::BitBlt(mem, 0, 0, rc.right, rc.bottom, hdc, 0, 0, SRCCOPY); });
    ::ReleaseDC(hWnd, hdc);
    return p;
}

Pixels RenderToMemory(int w, int h, const std::function<void(HDC)>& draw)
{
    HDC hdcScreen = ::GetDC(NULL);
    Pixels p = DrawAndRead(hdcScreen, w, h, draw);
    ::ReleaseDC(NULL, hdcScreen);
    return p;
}

// ---- other processes ---------------------------------------------------------------------------

bool StartProgram(const char* commandLine, PROCESS_INFORMATION* pi, HWND* phMainWnd, DWORD timeoutMs)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    std::string cmd = commandLine;
    if (!::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, pi))
        return false;
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < timeoutMs)
    {
        if (HWND h = FindWindowOfProcess(pi->dwProcessId))
        {
            if (phMainWnd)
                *phMainWnd = h;
            return true;
        }
        // Serves as both the 20 ms pause between lookups and the check for a program that ended
        // without showing a window. Once the process was created, pi holds open handles even when
        // the result is false.
        if (::WaitForSingleObject(pi->hProcess, 20) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

} // namespace zt

// The test program's entry: the library is set up as the programs' entry point does, then
// every test runs on this one user-interface thread.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    // The cast gives null when the application object is not a TestApp; an empty key leaves the
    // registry setting alone.
    if (zt::TestApp* app = dynamic_cast<zt::TestApp*>(AfxGetApp()))
        if (app->m_key && *app->m_key)
            app->SetRegistryKey(app->m_key);
    int rc = RUN_ALL_TESTS();
    AfxWinTerm();
    return rc;
}
