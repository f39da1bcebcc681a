// Exceptions across modules with one shared unwinder: thrown in the class library and caught
// here by type, thrown here and stopped at the library's window procedure with the program's
// own frames cleaned up; and an exception nobody catches ends the program through abort().
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

// Checks how exceptions cross between the class library and this program. A Tracker on the stack
// adds one to a counter when it is destroyed, so the count shows whether unwinding ran the
// destructors of this module's frames. ThrowingWnd's handlers and the first test both rely on it.
// The last test runs zt_uncaught.exe as a child process, because an abort here would end the test
// program as well.
ZT_TEST_APP("RuntimeTests", "")

namespace {

const UINT WM_THROW_LIBRARY = WM_APP + 1;  // the library throws, from inside the handler
const UINT WM_THROW_HERE = WM_APP + 2;     // the handler throws a standard exception itself

struct Tracker
{
    explicit Tracker(int* p) : counter(p) {}
    ~Tracker() { ++*counter; }
    int* counter;
};

class ThrowingWnd : public CWnd
{
public:
    int m_cleanedUp = 0;
    int m_handled = 0;

protected:
    LRESULT OnThrowLibrary(WPARAM, LPARAM)
    {
        Tracker t(&m_cleanedUp);
        ++m_handled;
        AfxThrowUserException();
        // Reached only if the throw returns. The test expects 0 for a message whose handler threw,
        // so a 1 would show up there.
        return 1;
    }
    LRESULT OnThrowHere(WPARAM, LPARAM)
    {
        Tracker t(&m_cleanedUp);
        ++m_handled;
        throw std::runtime_error("from the handler");
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingWnd, CWnd)
    ON_MESSAGE(WM_THROW_LIBRARY, OnThrowLibrary)
    ON_MESSAGE(WM_THROW_HERE, OnThrowHere)
END_MESSAGE_MAP()

TEST(Runtime, ALibraryExceptionIsCaughtHereByItsType)
{
    const struct
    {
        const char* name;
        void(AFXAPI* raise)();
        CRuntimeClass* type;
    } cases[] = {
        { "memory", AfxThrowMemoryException, RUNTIME_CLASS(CMemoryException) },
        { "user", AfxThrowUserException, RUNTIME_CLASS(CUserException) },
        { "resource", AfxThrowResourceException, RUNTIME_CLASS(CResourceException) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int cleanedUp = 0;
        CRuntimeClass* caught = NULL;
        try
        {
            // Lives inside the try block, so it is destroyed before a catch body runs and
            // cleanedUp is already 1 at the checks.
            Tracker t(&cleanedUp);
            c.raise();
        }
        catch (CMemoryException* e)
        {
            caught = e->GetRuntimeClass();
            e->Delete();
        }
        catch (CException* e)
        {
            // The user and resource cases arrive through their base class, yet GetRuntimeClass
            // still gives the concrete class. It is read before Delete, after which e must not be
            // used.
            caught = e->GetRuntimeClass();
            e->Delete();
        }
        EXPECT_EQ(c.type, caught);
        EXPECT_EQ(1, cleanedUp);
    }
}

TEST(Runtime, AHandlersExceptionStopsAtTheWindowProcedureAfterCleaningUp)
{
    ThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "throwing", WS_POPUP, 0, 0, 50, 50, NULL, NULL));
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW_LIBRARY));
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW_HERE));
    EXPECT_EQ(2, wnd.m_handled);
    EXPECT_EQ(2, wnd.m_cleanedUp);
    // The window lives on and keeps answering.
    EXPECT_TRUE(::IsWindow(wnd.m_hWnd));
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW_LIBRARY));
    EXPECT_EQ(3, wnd.m_cleanedUp);
    wnd.DestroyWindow();
}

TEST(Runtime, AnUncaughtExceptionEndsTheProgramThroughAbort)
{
    char self[MAX_PATH];
    ::GetModuleFileNameA(NULL, self, MAX_PATH);
    std::string path(self);
    // The + 1 keeps the backslash, so the child is looked for in the folder of the test program.
    path = path.substr(0, path.rfind('\\') + 1) + "zt_uncaught.exe";

    SECURITY_ATTRIBUTES sa = { sizeof(sa), NULL, TRUE };
    HANDLE hRead = NULL, hWrite = NULL;
    ASSERT_TRUE(::CreatePipe(&hRead, &hWrite, &sa, 0));
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    si.hStdInput = NULL;
    PROCESS_INFORMATION pi = {};
    // The quotes keep a path with spaces in one piece, since CreateProcessA gets no separate
    // application name.
    std::string cmd = "\"" + path + "\"";
    ASSERT_TRUE(::CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, CREATE_NO_WINDOW, NULL, NULL, &si, &pi)) << path;
    ::CloseHandle(hWrite);
    std::string output;
    char buf[256];
    DWORD n = 0;
    // The read fails once the last write handle is closed. That is why this process closed its own
    // copy first: with it open the loop would never end. Reading before waiting also keeps the
    // child from blocking on a full pipe.
    while (::ReadFile(hRead, buf, sizeof(buf), &n, NULL) && n > 0)
        output.append(buf, n);
    ::CloseHandle(hRead);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 20000));
    DWORD code = 0;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    EXPECT_EQ(0u, output.find("throwing")) << output;
    // 3 is the exit code that abort() gives in the Microsoft C runtime.
    EXPECT_EQ(3u, code) << "exit code 0x" << std::hex << code << ", output: " << output;
}

} // namespace
