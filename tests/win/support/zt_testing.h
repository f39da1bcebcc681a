// Helpers for the Windows tests: the test application, bounded message pumps, scripted
// steps inside modal loops, window lookup and pixel read-back.
#pragma once
#include <afxwin.h>
#include <functional>
#include <string>
#include <vector>

// Defines the one application object of a test program and the WM_ZENTILE number, in that
// order, as the programs do. name: the application name (profile key), key: the registry key.
#define ZT_TEST_APP(name, key)                                                                                    \
    static zt::TestApp zt_theApp(name, key);                                                                      \
    UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace zt {

class TestApp : public CWinApp
{
public:
    TestApp(const char* name, const char* registryKey) : CWinApp(name), m_key(registryKey) {}
    const char* m_key;
    // Errors stopped at the library's boundary are written to the test's output, not shown in
    // a box nobody would close; everything else the boundary does stays as it is.
    void ReportWndProcException(CException* e, const MSG* pMsg) override;
    int m_nReportedErrors = 0;
};

// Dispatches every queued message (through PreTranslateMessage, as the library's loops do).
void PumpPending();

// Pumps messages until done() is true or timeoutMs passes; returns done(). Waits for messages,
// never sleeps blindly.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Runs steps from a thread timer while this thread sits in any modal loop (DoModal, a message
// box, a common dialog). Each step is retried on the next tick until it returns true; the
// script stops by itself after timeoutMs, so a test never hangs.
class ModalScript
{
public:
    explicit ModalScript(DWORD periodMs = 25, DWORD timeoutMs = 15000);
    ~ModalScript();
    ModalScript& Then(std::function<bool()> step);
    void Start();
    void Stop();
    bool Finished() const { return m_next >= m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    DWORD m_period, m_timeout, m_started = 0;
    bool m_timedOut = false;
    bool m_inStep = false;
};

// A visible top-level window of this process whose class is className (NULL: any) and whose
// caption contains titlePart (NULL: any). NULL when there is none.
HWND FindProcessWindow(const char* className, const char* titlePart);
// The standard message box (#32770) of this process that is up now, and its text.
HWND FindMessageBox();
std::string MessageBoxText(HWND hBox);
// Presses a button of a dialog or message box by its identifier (IDOK, IDYES ...).
void PressButton(HWND hDlg, int nID);

std::string WindowText(HWND hWnd);

// Puts text on the clipboard as CF_TEXT, owned by owner (NULL: no owner window).
bool PutClipboardText(const std::string& text, HWND owner = NULL);

// A window's client area read back through a 32-bit top-down DIB; pixel (x, y) as 0x00RRGGBB.
struct Pixels
{
    int width = 0, height = 0;
    std::vector<unsigned> data;
    unsigned At(int x, int y) const { return data[(size_t)y * width + x]; }
};
Pixels CaptureClient(HWND hWnd);
// Draws with draw(hdc) into a memory DC of w x h (white first) and reads it back.
Pixels RenderToMemory(int w, int h, const std::function<void(HDC)>& draw);
inline unsigned Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Starts a program of the build (path relative to the test's working folder) and waits until it
// shows a top-level window; gives its process information (close the handles when done).
bool StartProgram(const char* commandLine, PROCESS_INFORMATION* pi, HWND* phMainWnd, DWORD timeoutMs = 15000);
// The visible top-level window of another process.
HWND FindWindowOfProcess(DWORD pid, const char* className = NULL);

} // namespace zt
