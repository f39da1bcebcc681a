// Start-up of the programs under Wine, with Wine's own notepad as the yardstick: time from
// launch to the main window shown, and the process's memory. The programs take turns with
// notepad, one start each per round, in an order rotated every round, and each ratio is taken
// within a round, so drift between rounds (caches, other load on the machine) cancels out of it.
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

// Memory of one start. Wine fills the peak private field with the current value, so the peak
// here is the largest private figure sampled while the program starts (about every
// millisecond, from launch until it waits for input), and "idle" the one read then.
struct Sample
{
    double ms = 0;
    SIZE_T peakWorkingSet = 0; // the system's own peak (Linux's high-water mark under Wine)
    SIZE_T peakPrivateSampled = 0;
    SIZE_T privateAtIdle = 0;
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

// Reads the process's private bytes and working-set peak into s; false once it has ended.
// Private bytes are the commit charge, PagefileUsage (Windows gives the same figure as
// PrivateUsage; Wine leaves PrivateUsage at zero).
bool SampleMemory(HANDLE process, Sample* s)
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    if (!::GetProcessMemoryInfo(process, &pmc, sizeof(pmc)))
        return false;
    s->privateAtIdle = pmc.PagefileUsage;
    s->peakPrivateSampled = std::max(s->peakPrivateSampled, pmc.PagefileUsage);
    s->peakWorkingSet = std::max(s->peakWorkingSet, pmc.PeakWorkingSetSize);
    return true;
}

bool Launch(const std::string& cmd, Sample* s)
{
    *s = Sample();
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
        {
            SampleMemory(pi.hProcess, s);
            ::Sleep(1);
        }
    }
    ::QueryPerformanceCounter(&t1);
    bool ok = f.hWnd != NULL;
    if (ok)
    {
        // On until it settles into its message loop: what it takes to show its first paint
        // counts too, and "idle" is read once it waits for input.
        for (int i = 0; i < 2000 && ::WaitForInputIdle(pi.hProcess, 0) == WAIT_TIMEOUT; ++i)
        {
            SampleMemory(pi.hProcess, s);
            ::Sleep(1);
        }
        SampleMemory(pi.hProcess, s);
        s->ms = 1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart;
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

const double kMiB = 1048576.0;

// The starts of one program over all rounds.
struct Series
{
    std::string name;
    std::vector<Sample> samples; // one per round
    std::vector<double> Ms() const
    {
        std::vector<double> v;
        for (const Sample& s : samples)
            v.push_back(s.ms);
        return v;
    }
};

double PeakWorkingSetMiB(const Sample& s) { return s.peakWorkingSet / kMiB; }
double PeakPrivateMiB(const Sample& s) { return s.peakPrivateSampled / kMiB; }
double IdlePrivateMiB(const Sample& s) { return s.privateAtIdle / kMiB; }

template <class F>
double MedianOf(const Series& a, F f)
{
    std::vector<double> v;
    for (const Sample& s : a.samples)
        v.push_back(f(s));
    return Median(v);
}

void Report(const Series& a)
{
    std::vector<double> ms = a.Ms();
    std::printf("%-16s start to window %7.1f ms (min %.1f, max %.1f)   peak working set %6.1f MiB   "
                "private: peak sampled %6.1f MiB, at idle %6.1f MiB\n",
                a.name.c_str(), Median(ms), *std::min_element(ms.begin(), ms.end()),
                *std::max_element(ms.begin(), ms.end()), MedianOf(a, PeakWorkingSetMiB), MedianOf(a, PeakPrivateMiB),
                MedianOf(a, IdlePrivateMiB));
}

// Ratios of a to b taken round by round (the same round's starts), their median and spread.
template <class F>
std::string RoundRatio(const Series& a, const Series& b, F f)
{
    std::vector<double> r;
    for (size_t i = 0; i < a.samples.size() && i < b.samples.size(); ++i)
        if (f(b.samples[i]) > 0)
            r.push_back(f(a.samples[i]) / f(b.samples[i]));
    if (r.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f (%.2f-%.2f)", Median(r), *std::min_element(r.begin(), r.end()),
                  *std::max_element(r.begin(), r.end()));
    return text;
}

void ReportRatios(const Series& a, const Series& b)
{
    std::printf("ratio %s / %s, median of rounds (range): start %s, peak working set %s, peak private %s, "
                "private at idle %s\n",
                a.name.c_str(), b.name.c_str(), RoundRatio(a, b, [](const Sample& s) { return s.ms; }).c_str(),
                RoundRatio(a, b, PeakWorkingSetMiB).c_str(), RoundRatio(a, b, PeakPrivateMiB).c_str(),
                RoundRatio(a, b, IdlePrivateMiB).c_str());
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
    int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (rounds < 1)
        rounds = 1;
    std::vector<std::string> programs = Programs();
    if (programs.empty())
    {
        std::printf("no program of the board in this folder\n");
        return 1;
    }
    for (const std::string& exe : programs)
        ReportSize(exe);

    std::vector<Series> all(1, Series{ "notepad.exe", {} });
    for (const std::string& exe : programs)
        all.push_back(Series{ exe, {} });
    // The first start of each fills Wine's caches; not counted.
    for (const Series& a : all)
    {
        Sample warm;
        if (!Launch(a.name, &warm))
        {
            std::printf("%s: no window appeared\n", a.name.c_str());
            return 1;
        }
    }
    std::printf("%d rounds under Wine, each one start of every program, the order rotated each round\n", rounds);
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < all.size(); ++k)
        {
            Series& a = all[(k + round) % all.size()];
            Sample s;
            if (!Launch(a.name, &s))
            {
                std::printf("%s: no window appeared\n", a.name.c_str());
                return 1;
            }
            a.samples.push_back(s);
        }
    for (const Series& a : all)
        Report(a);
    for (size_t i = 1; i < all.size(); ++i)
        ReportRatios(all[i], all[0]);
    // The other programs against the first (ZentileSDI's frame, bars and view against the dialog).
    for (size_t i = 2; i < all.size(); ++i)
        ReportRatios(all[i], all[1]);
    return 0;
}
