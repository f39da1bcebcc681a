/*
 * Defines the test application object and the helpers the framework tests share. A LoggingWnd
 * appends each message to its log before dispatching it, and ExpectSequence later filters that log
 * and walks it against a table. Errors that reach the application's report function pile up in
 * m_reports, which nothing here empties. The remaining helpers create windows and build dialog
 * templates in memory.
 */
#include "fw_testing.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

static fwtest::App theApp;
UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace fwtest {

App& TheApp() { return theApp; }

void App::ReportWndProcException(CException* e, const MSG* pMsg)
{
    char text[512] = "";
    e->GetErrorMessage(text, sizeof(text));
    // Recorded before the library's report runs, so the entry already exists while that message
    // box is open.
    m_reports.push_back({ pMsg->message, text });
    if (m_bLibraryReport)
        CWinThread::ReportWndProcException(e, pMsg);
}

static std::string Name(UINT m)
{
    std::ostringstream s;
    s << "0x" << std::hex << m;
    return s.str();
}

// Filters the log by watched, then matches in one forward pass. With A, optional B, C expected and
// A, C logged, B is skipped and C matches. A required message that is not in watched is filtered
// out and so reported as missing.
void ExpectSequence(const std::vector<Logged>& log, const Expected* expected, size_t count,
                    const std::vector<UINT>& watched, const char* what)
{
    std::vector<Logged> seen;
    for (const Logged& l : log)
        if (std::find(watched.begin(), watched.end(), l.message) != watched.end())
            seen.push_back(l);
    size_t at = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const Expected& e = expected[i];
        if (at < seen.size() && seen[at].message == e.message)
        {
            bool wantBound = !(e.flags & kUnbound);
            EXPECT_EQ(wantBound, seen[at].bound)
                << what << ": message " << Name(e.message) << " (entry " << i << ") "
                << (wantBound ? "before binding" : "after unbinding");
            ++at;
        }
        else if (!(e.flags & kOptional))
        {
            ADD_FAILURE() << what << ": expected " << Name(e.message) << " (entry " << i << "), got "
                          << (at < seen.size() ? Name(seen[at].message) : std::string("the end"));
            // Stops at the first mismatch, since later entries would no longer line up with the
            // log.
            return;
        }
    }
    if (at < seen.size())
        ADD_FAILURE() << what << ": unexpected " << Name(seen[at].message) << " after the sequence";
}

LRESULT LoggingWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The binding is noted before dispatch, because handling the message may itself unbind the
    // window.
    m_log.push_back({ message, m_hWnd != NULL && CWnd::FromHandlePermanent(m_hWnd) == this });
    return CWnd::WindowProc(message, wParam, lParam);
}

void LoggingWnd::PostNcDestroy()
{
    m_bPostNcDestroyed = true;
    m_bBoundAtPostNcDestroy = m_hWnd != NULL;
}

HWND ShownWindow(const char* caption)
{
    HWND h = ::FindWindowA(NULL, caption);
    return h != NULL && ::IsWindowVisible(h) ? h : NULL;
}

BOOL CreateTopLevel(CWnd& wnd, const char* title, DWORD style)
{
    return wnd.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), title, style, 10, 10, 300, 200, NULL, NULL);
}

std::vector<WORD> DialogTemplate(const char* caption, DWORD style, WORD buttonId)
{
    std::vector<WORD> t;
    auto dword = [&](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    auto text = [&](const char* s) {
        for (; *s; ++s)
            t.push_back((WORD)(unsigned char)*s);
        t.push_back(0);
    };
    // Item records must start on a DWORD boundary. The size counts WORDs, so an odd size is two
    // bytes off: with the caption "modal" the header takes 31 WORDs and is padded to 32.
    auto align = [&] {
        if (t.size() % 2)
            t.push_back(0);
    };
    // DS_SETFONT is forced on because the point size and typeface are written below in every case.
    dword(style | DS_SETFONT);
    dword(0);                      // extended style
    t.push_back(buttonId ? 1 : 0); // controls
    t.push_back(10);
    t.push_back(10);
    t.push_back(160);
    t.push_back(80);
    t.push_back(0); // no menu
    t.push_back(0); // standard class
    text(caption);
    t.push_back(8);
    text("MS Shell Dlg");
    if (buttonId)
    {
        align();
        dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON);
        dword(0);
        t.push_back(10);
        t.push_back(10);
        t.push_back(50);
        t.push_back(14);
        t.push_back(buttonId);
        t.push_back(0xFFFF);
        t.push_back(0x0080); // button
        text("OK");
        t.push_back(0); // no creation data
    }
    return t;
}

} // namespace fwtest
