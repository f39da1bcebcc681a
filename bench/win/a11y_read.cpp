// What a screen reader pays to read the whole board, under Wine: ZentileDlg started as its own
// process with a puzzle loaded, and from this process, through the board's accessible object,
// the name, value and description of each of the 81 cells, round after round. Against it, the
// same number of the cheapest call the object answers (its child count: no text, no state
// read), which is the cost of the trip between the processes alone. Prints medians per call.
#include <windows.h>
#include <oleacc.h>
#include "msaa_support.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zt::Child;

const char kPuzzle[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

double Now()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)freq.QuadPart;
}

struct Found
{
    const char* cls;
    HWND h;
};

BOOL CALLBACK FindChild(HWND h, LPARAM p)
{
    Found* f = (Found*)p;
    char cls[32] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    if (lstrcmpiA(cls, f->cls) == 0)
    {
        f->h = h;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindTop(HWND h, LPARAM p)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    if (pid == ((DWORD*)p)[0] && ::IsWindowVisible(h))
    {
        ((DWORD*)p)[1] = (DWORD)(UINT_PTR)h;
        return FALSE;
    }
    return TRUE;
}

// Median seconds of one round of reading cells 1..n (name, value, description each).
double Round(IAccessible* a, int n, int rounds)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r)
    {
        double t0 = Now();
        for (int i = 1; i <= n; ++i)
        {
            BSTR b = nullptr;
            a->get_accName(Child(i), &b);
            ::SysFreeString(b);
            b = nullptr;
            a->get_accValue(Child(i), &b);
            ::SysFreeString(b);
            b = nullptr;
            a->get_accDescription(Child(i), &b);
            ::SysFreeString(b);
        }
        times.push_back(Now() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = argc > 1 ? atoi(argv[1]) : 20;
    ::CoInitialize(NULL);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    char cmd[] = "ZentileDlg.exe";
    if (!::CreateProcessA(NULL, cmd, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
    {
        std::printf("cannot start ZentileDlg.exe (run from build/win32/bin)\n");
        return 1;
    }
    ::WaitForInputIdle(pi.hProcess, 15000);
    DWORD find[2] = { pi.dwProcessId, 0 };
    for (int i = 0; i < 150 && find[1] == 0; ++i)
    {
        ::EnumWindows(FindTop, (LPARAM)find);
        if (find[1] == 0)
            ::Sleep(100); // start-up, not measured
    }
    HWND top = (HWND)(UINT_PTR)find[1];
    Found board = { "ZentileBoard", NULL };
    ::EnumChildWindows(top, FindChild, (LPARAM)&board);
    if (board.h == NULL)
    {
        std::printf("no board window\n");
        ::TerminateProcess(pi.hProcess, 1);
        return 1;
    }
    // The puzzle through the clipboard and File > Load from Clipboard.
    if (::OpenClipboard(NULL))
    {
        ::EmptyClipboard();
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(kPuzzle));
        std::memcpy(::GlobalLock(h), kPuzzle, sizeof(kPuzzle));
        ::GlobalUnlock(h);
        ::SetClipboardData(CF_TEXT, h);
        ::CloseClipboard();
    }
    ::SendMessageA(top, WM_COMMAND, 32775, 0);

    IAccessible* acc = nullptr;
    ::AccessibleObjectFromWindow(board.h, (DWORD)OBJID_CLIENT, IID_IAccessible, (void**)&acc);
    if (acc == nullptr)
    {
        std::printf("no accessible object\n");
        ::TerminateProcess(pi.hProcess, 1);
        return 1;
    }
    Round(acc, 81, 2); // warm
    double board81 = Round(acc, 81, rounds);
    std::vector<double> trips;
    for (int r = 0; r < rounds; ++r)
    {
        double t0 = Now();
        long n = 0;
        for (int i = 0; i < 243; ++i)
            acc->get_accChildCount(&n);
        trips.push_back(Now() - t0);
    }
    std::sort(trips.begin(), trips.end());
    double plain81 = trips[trips.size() / 2];
    std::printf("board, 81 cells x 3 calls: %.1f ms a read, %.3f ms a call (median of %d)\n", board81 * 1000,
                board81 * 1000 / 243, rounds);
    std::printf("243 child counts (the trip alone): %.1f ms, %.3f ms a call\n", plain81 * 1000, plain81 * 1000 / 243);
    acc->Release();
    ::PostMessageA(top, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    ::CoUninitialize();
    return 0;
}
