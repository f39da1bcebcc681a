// Start-up of the programs under Wine, with Wine's own notepad as the yardstick: time from
// launch to the main window shown, and the process's peak memory. Prints medians and ratios.
// First, for every program in the folder, the size of what ships with it: the exe and every
// DLL beside it that it loads, directly or through another of them.
#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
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
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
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

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>* data)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = ::GetFileSize(h, NULL), got = 0;
    data->resize(size);
    bool ok = size != INVALID_FILE_SIZE && ::ReadFile(h, data->data(), size, &got, NULL) && got == size;
    ::CloseHandle(h);
    return ok;
}

// The names of the DLLs a PE file imports (its import directory), as written there, and its
// subsystem when asked.
std::vector<std::string> ImportedNames(const std::vector<unsigned char>& f, WORD* pSubsystem = nullptr)
{
    std::vector<std::string> names;
    auto fits = [&](size_t off, size_t n) { return off <= f.size() && n <= f.size() - off; };
    if (!fits(0, sizeof(IMAGE_DOS_HEADER)))
        return names;
    const IMAGE_DOS_HEADER* dos = (const IMAGE_DOS_HEADER*)f.data();
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || !fits(dos->e_lfanew, sizeof(IMAGE_NT_HEADERS32)))
        return names;
    const IMAGE_NT_HEADERS32* nt = (const IMAGE_NT_HEADERS32*)(f.data() + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT)
        return names;
    if (pSubsystem != nullptr)
        *pSubsystem = nt->OptionalHeader.Subsystem;
    const IMAGE_SECTION_HEADER* sec = IMAGE_FIRST_SECTION(nt);
    const int nSections = nt->FileHeader.NumberOfSections;
    if (!fits((const unsigned char*)sec - f.data(), nSections * sizeof(IMAGE_SECTION_HEADER)))
        return names;
    auto offsetOf = [&](DWORD rva) -> size_t {
        for (int i = 0; i < nSections; ++i)
            if (rva >= sec[i].VirtualAddress && rva < sec[i].VirtualAddress + sec[i].SizeOfRawData)
                return rva - sec[i].VirtualAddress + sec[i].PointerToRawData;
        return (size_t)-1;
    };
    size_t off = offsetOf(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    for (; fits(off, sizeof(IMAGE_IMPORT_DESCRIPTOR)); off += sizeof(IMAGE_IMPORT_DESCRIPTOR))
    {
        const IMAGE_IMPORT_DESCRIPTOR* d = (const IMAGE_IMPORT_DESCRIPTOR*)(f.data() + off);
        if (d->Name == 0)
            break;
        size_t name = offsetOf(d->Name);
        if (!fits(name, 1))
            break;
        size_t end = name;
        while (end < f.size() && f[end] != 0)
            ++end;
        names.push_back(std::string((const char*)f.data() + name, end - name));
    }
    return names;
}

struct Module
{
    std::string name;
    DWORD bytes;
};

// The program and the DLLs of this folder that it loads, each once, in the order found.
std::vector<Module> ShippedSet(const std::string& exe)
{
    std::vector<Module> set;
    std::set<std::string> seen;
    std::vector<std::string> todo(1, exe);
    while (!todo.empty())
    {
        std::string name = todo.back();
        todo.pop_back();
        std::string key = name;
        for (char& c : key)
            c = (char)::tolower((unsigned char)c);
        std::vector<unsigned char> data;
        if (!seen.insert(key).second || !ReadWholeFile(name, &data))
            continue; // seen already, or not beside the program: a system DLL
        set.push_back(Module{ name, (DWORD)data.size() });
        std::vector<std::string> imports = ImportedNames(data);
        for (auto it = imports.rbegin(); it != imports.rend(); ++it)
            todo.push_back(*it);
    }
    return set;
}

std::string Grouped(unsigned long n)
{
    std::string digits = std::to_string(n), s;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            s += ',';
        s += digits[i];
    }
    return s;
}

// Every program of the folder (ZentileDlg.exe, ZentileSDI.exe, whichever are built): the GUI
// executables that load the board. Tests load it too, but as console programs.
std::vector<std::string> Programs()
{
    std::vector<std::string> programs;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA("*.exe", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return programs;
    do
    {
        std::vector<unsigned char> data;
        WORD subsystem = 0;
        if (!ReadWholeFile(fd.cFileName, &data))
            continue;
        std::vector<std::string> imports = ImportedNames(data, &subsystem);
        bool board = std::any_of(imports.begin(), imports.end(),
                                 [](const std::string& n) { return ::lstrcmpiA(n.c_str(), "ZentileWndR.dll") == 0; });
        if (board && subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI)
            programs.push_back(fd.cFileName);
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    std::sort(programs.begin(), programs.end());
    return programs;
}

void ReportSize(const std::string& exe)
{
    std::vector<Module> set = ShippedSet(exe);
    unsigned long total = 0;
    std::string parts;
    for (const Module& m : set)
    {
        total += m.bytes;
        parts += "\n    " + m.name + std::string(m.name.size() < 24 ? 24 - m.name.size() : 1, ' ') + Grouped(m.bytes);
    }
    std::printf("%s ships %s bytes (%.2f MB, %.2f MiB) in %u files%s\n", exe.c_str(), Grouped(total).c_str(),
                total / 1e6, total / 1048576.0, (unsigned)set.size(), parts.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    std::vector<std::string> programs = Programs();
    if (programs.empty())
    {
        std::printf("no program of the board in this folder\n");
        return 1;
    }
    for (const std::string& exe : programs)
        ReportSize(exe);

    std::printf("median of %d starts each, under Wine\n", runs);
    Result notepad;
    if (!Measure("notepad.exe", "notepad.exe", runs, &notepad))
        return 1;
    int status = 0;
    std::vector<std::pair<std::string, Result>> measured;
    for (const std::string& exe : programs)
    {
        Result r;
        if (!Measure(exe.c_str(), exe, runs, &r))
        {
            status = 1;
            continue;
        }
        std::printf("ratio %s / notepad: start %.2f, peak working set %.2f, peak private %.2f\n", exe.c_str(),
                    r.ms / notepad.ms, r.workingSetMiB / notepad.workingSetMiB, r.privateMiB / notepad.privateMiB);
        measured.push_back(std::make_pair(exe, r));
    }
    // The other programs against the first (ZentileSDI's frame, bars and view against the dialog).
    for (size_t i = 1; i < measured.size(); ++i)
    {
        const Result& a = measured[i].second;
        const Result& b = measured[0].second;
        std::printf("ratio %s / %s: start %.2f, peak working set %.2f, peak private %.2f\n",
                    measured[i].first.c_str(), measured[0].first.c_str(), a.ms / b.ms,
                    a.workingSetMiB / b.workingSetMiB, a.privateMiB / b.privateMiB);
    }
    return status;
}
