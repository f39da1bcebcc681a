// What the class library's tests share: the test application (which can let the library's own
// error report show), a message log in the style of Wine's message tests, and a window class
// that logs what reaches it.
#pragma once
#include "zt_testing.h"
#include <string>
#include <vector>

namespace fwtest {

class App : public zt::TestApp
{
public:
    App() : zt::TestApp("FrameworkTests", "") {}
    // Records every error the boundary stops; with m_bLibraryReport the library's own report
    // (its message box) runs as well.
    void ReportWndProcException(CException* e, const MSG* pMsg) override;
    struct Report
    {
        UINT message;
        std::string text;
    };
    std::vector<Report> m_reports;
    bool m_bLibraryReport = false;
};
App& TheApp();

// One logged message: its number, and whether the window was bound to its object then.
struct Logged
{
    UINT message;
    bool bound;
};

// One expected message, as in Wine's tables. optional: may be missing from the log.
enum : unsigned
{
    kOptional = 1,
    kUnbound = 2, // arrives when the window is no longer bound (default: bound)
};
struct Expected
{
    UINT message;
    unsigned flags;
};

// Checks that the messages of expected appear in the log in this order, each with the binding
// it names, and that no other message of watched appears between them. Messages not in
// watched (the system's own extras, which differ between versions) are passed over.
// Adds a failure naming the first difference.
void ExpectSequence(const std::vector<Logged>& log, const Expected* expected, size_t count,
                    const std::vector<UINT>& watched, const char* what);

template <size_t N>
void ExpectSequence(const std::vector<Logged>& log, const Expected (&expected)[N], const std::vector<UINT>& watched,
                    const char* what)
{
    ExpectSequence(log, expected, N, watched, what);
}

// A window that logs every message its procedure sees, before the handlers run.
class LoggingWnd : public CWnd
{
public:
    std::vector<Logged> m_log;
    bool m_bPostNcDestroyed = false;
    bool m_bBoundAtPostNcDestroy = true;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};

// A top-level, hidden overlapped window of the library's default class.
BOOL CreateTopLevel(CWnd& wnd, const char* title, DWORD style = WS_OVERLAPPEDWINDOW);

// A dialog template in memory: a caption and no controls, or one button when id != 0.
std::vector<WORD> DialogTemplate(const char* caption, DWORD style, WORD buttonId = 0);

// A modal dialog over a template of its own: the caption, and an OK button.
class TemplateDialog : public CDialog
{
public:
    TemplateDialog(const char* caption, CWnd* pOwner, DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME)
        : m_template(DialogTemplate(caption, style, IDOK))
    {
        InitModalIndirect((LPCDLGTEMPLATE)m_template.data(), pOwner);
    }

private:
    std::vector<WORD> m_template;
};

// The visible top-level window with this caption, else NULL.
HWND ShownWindow(const char* caption);

} // namespace fwtest
