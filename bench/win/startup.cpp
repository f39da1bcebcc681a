// Start-up of the programs under Wine, with Wine's own notepad as the yardstick: time from
// launch to the main window shown, and the process's peak memory. Prints medians and ratios.
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Sample
{
    double ms;
    SIZE_T peakWorkingSet;
    SIZE_T peakPrivate;
};

struct Find
{
    DWORD pid;
    HWND hWnd;
};

BOOL CALLBACK FindVisible(HWND h, LPARAM lp)
{
    Find* f = (Find*)lp;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    if (pid == f->pid && ::IsWindowVisible(h) && ::GetWindow(h, GW_OWNER) == NULL)
    {
        f->hWnd = h;
        return FALSE;
    }
    return TRUE;
}

bool Launch(const std::string& cmd, Sample* s)
{
    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    STARTUPINFOA si = { sizeof(si) };
    PROCESS_INFORMATION pi = {};
    std::string line = cmd;
    ::QueryPerformanceCounter(&t0);
    if (!::CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return false;
    Find f = { pi.dwProcessId, NULL };
    for (int i = 0; i < 20000 && f.hWnd == NULL; ++i)
    {
        ::EnumWindows(FindVisible, (LPARAM)&f);
        if (f.hWnd == NULL)
            ::Sleep(1);
    }
    ::QueryPerformanceCounter(&t1);
    bool ok = f.hWnd != NULL;
    if (ok)
    {
        // Let it settle into its message loop before reading its peak.
        ::WaitForInputIdle(pi.hProcess, 2000);
        PROCESS_MEMORY_COUNTERS_EX pmc = {};
        pmc.cb = sizeof(pmc);
        ::GetProcessMemoryInfo(pi.hProcess, (PROCESS_MEMORY_COUNTERS*)&pmc, sizeof(pmc));
        s->ms = 1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart;
        s->peakWorkingSet = pmc.PeakWorkingSetSize;
        s->peakPrivate = pmc.PeakPagefileUsage;
        ::PostMessageA(f.hWnd, WM_CLOSE, 0, 0);
    }
    if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    return ok;
}

template <class T>
T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Result
{
    double ms;
    double workingSetMiB;
    double privateMiB;
};

bool Measure(const char* name, const std::string& cmd, int runs, Result* r)
{
    std::vector<double> ms, ws, priv;
    Sample warm;
    Launch(cmd, &warm); // the first start fills Wine's caches; not counted
    for (int i = 0; i < runs; ++i)
    {
        Sample s;
        if (!Launch(cmd, &s))
        {
            std::printf("%s: no window appeared\n", name);
            return false;
        }
        ms.push_back(s.ms);
        ws.push_back(s.peakWorkingSet / 1048576.0);
        priv.push_back(s.peakPrivate / 1048576.0);
    }
    r->ms = Median(ms);
    r->workingSetMiB = Median(ws);
    r->privateMiB = Median(priv);
    std::printf("%-16s start to window %7.1f ms (min %.1f, max %.1f)   peak working set %6.1f MiB   peak private %6.1f MiB\n",
                name, r->ms, *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                r->workingSetMiB, r->privateMiB);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    std::printf("median of %d starts each, under Wine\n", runs);
    Result notepad, dlg;
    if (!Measure("notepad.exe", "notepad.exe", runs, &notepad) || !Measure("ZentileDlg.exe", "ZentileDlg.exe", runs, &dlg))
        return 1;
    std::printf("ratio ZentileDlg / notepad: start %.2f, peak working set %.2f, peak private %.2f\n", dlg.ms / notepad.ms,
                dlg.workingSetMiB / notepad.workingSetMiB, dlg.privateMiB / notepad.privateMiB);
    return 0;
}
