// A collection at the reader's bound (64 MiB, some 800,000 puzzles) in the shipped 32-bit board,
// under Wine: time from LoadFromFile to the first puzzle painted, time to step to the last one,
// what the counter then says, and the memory the process takes for it against the file's size:
// private bytes and working set after the load, and their peaks as sampled every millisecond by
// a thread of this program while the load runs (Wine fills the peak private field with the
// current value, so it is not used); and the time to refuse 60 MB of digits.
// Usage: zt_collection_bench.exe [megabytes] [grids]
#include "bench_support.h"
#include <psapi.h>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <string>

UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace {

using namespace zt_bench;

BenchApp theApp("CollectionBench");

struct Memory
{
    double privateMiB, workingMiB;
};

Memory Now()
{
    PROCESS_MEMORY_COUNTERS c = {};
    c.cb = sizeof(c);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &c, sizeof(c));
    const double m = 1024.0 * 1024.0;
    return { c.PagefileUsage / m, c.WorkingSetSize / m };
}

// The highest private bytes and working set seen, sampled every millisecond from a thread of
// the benchmark's own (the board keeps to the thread it is called on) while it runs.
class PeakSampler
{
public:
    PeakSampler() : m_peak(Now()) { m_thread = ::CreateThread(NULL, 0, Run, this, 0, NULL); }
    ~PeakSampler() { Stop(); }
    Memory Stop()
    {
        if (m_thread != NULL)
        {
            m_stop = true;
            ::WaitForSingleObject(m_thread, INFINITE);
            ::CloseHandle(m_thread);
            m_thread = NULL;
            Sample();
        }
        return m_peak;
    }
    int Samples() const { return m_samples; }

private:
    static DWORD WINAPI Run(void* p)
    {
        PeakSampler& self = *static_cast<PeakSampler*>(p);
        ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        while (!self.m_stop)
        {
            self.Sample();
            ::Sleep(1);
        }
        return 0;
    }
    void Sample()
    {
        const Memory m = Now();
        if (m.privateMiB > m_peak.privateMiB)
            m_peak.privateMiB = m.privateMiB;
        if (m.workingMiB > m_peak.workingMiB)
            m_peak.workingMiB = m.workingMiB;
        ++m_samples;
    }
    Memory m_peak;
    std::atomic<bool> m_stop{ false };
    int m_samples = 0;
    HANDLE m_thread = NULL;
};

// The text of one puzzle: one line (83 bytes with CRLF), or a title line "Grid nnnnnn" and
// nine rows (112 bytes).
std::string Entry(size_t i, bool grids)
{
    std::string p = kPuzzle;
    for (char& c : p)
        if (c != '.')
            c = (char)('1' + (c - '1' + i) % 9);
    if (!grids)
        return p + "\r\n";
    char title[16];
    std::snprintf(title, sizeof(title), "Grid %06u\r\n", (unsigned)(i % 1000000));
    std::string s = title;
    for (int r = 0; r < 9; ++r)
        s += p.substr(r * 9, 9) + "\r\n";
    return s;
}

// Puzzles with their digits relabelled, padded by a first comment line to exactly `bytes`;
// written a block at a time so the writing takes little memory itself.
size_t Write(const std::string& path, unsigned long long bytes, bool grids)
{
    const size_t line = Entry(0, grids).size();
    const size_t count = (size_t)((bytes - 4) / line);
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    std::string block = "#" + std::string((size_t)(bytes - count * line) - 3, ' ') + "\r\n";
    DWORD written;
    for (size_t i = 0; i < count; ++i)
    {
        block += Entry(i, grids);
        if (block.size() > (1u << 20) || i + 1 == count)
        {
            ::WriteFile(h, block.data(), (DWORD)block.size(), &written, NULL);
            block.clear();
        }
    }
    ::CloseHandle(h);
    return count;
}

// The "n of N" line of the board's text (one line each: title and verdict, counter, ...).
std::string Counter(const char* text)
{
    std::string s = text;
    for (size_t at = 0; at < s.size();)
    {
        size_t end = s.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = s.size();
        const std::string line = s.substr(at, end - at);
        if (line.find(" of ") != std::string::npos)
        {
            std::string ascii; // the arrows are the ANSI page's single guillemets
            for (char c : line)
                ascii += c == '\x8B' ? '<' : c == '\x9B' ? '>' : c;
            return ascii;
        }
        at = end + 1;
    }
    return "(none: " + s + ")";
}

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    const unsigned long long mib = argc > 1 ? std::strtoull(argv[1], NULL, 10) : 64;
    const bool grids = argc > 2 && std::strcmp(argv[2], "grids") == 0;
    const unsigned long long bytes = mib * 1024 * 1024;
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "zt_collection_bench.txt";
    const size_t count = Write(path, bytes, grids);
    if (count == 0)
    {
        std::printf("cannot write %s\n", path.c_str());
        return 1;
    }

    CWnd host;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    host.CreateEx(0, cls, "Collection", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 560, NULL, NULL);
    CZentileWnd board;
    CSize size = board.GetWindowSize();
    board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CRect(CPoint(8, 8), size), &host,
                 9999);
    board.LoadFromString(kPuzzle, sizeof(kPuzzle) - 1);
    Pump();
    ::UpdateWindow(board.m_hWnd);
    const Memory before = Now();

    PeakSampler sampler;
    const double t0 = NowMs();
    const BOOL ok = board.LoadFromFile(path.c_str());
    ::InvalidateRect(board.m_hWnd, NULL, TRUE);
    ::UpdateWindow(board.m_hWnd);
    const double t1 = NowMs();
    const Memory after = Now();
    char firstCounter[256] = "";
    ::GetWindowTextA(board.m_hWnd, firstCounter, sizeof(firstCounter));
    ::SendMessageA(board.m_hWnd, WM_KEYDOWN, VK_END, 0);
    ::UpdateWindow(board.m_hWnd);
    const double t2 = NowMs();
    const Memory peak = sampler.Stop();
    char lastCounter[256] = "";
    ::GetWindowTextA(board.m_hWnd, lastCounter, sizeof(lastCounter));
    ::DeleteFileA(path.c_str());
    if (!ok)
    {
        std::printf("the collection did not load (%u puzzles, %.1f MiB)\n", (unsigned)count, bytes / 1048576.0);
        return 1;
    }

    // A hostile text of the same order: 60 MB of digits with no line break, refused.
    std::string digits(60u * 1000 * 1000, '1');
    for (size_t i = 0; i < digits.size(); i += 3)
        digits[i] = (char)('1' + i % 9);
    const double t3 = NowMs();
    const BOOL hostile = board.LoadFromString(digits.c_str(), (unsigned long)digits.size());
    const double t4 = NowMs();

    const double file = bytes / 1048576.0;
    std::printf("collection: %u puzzles, %.1f MiB, %s\n", (unsigned)count, file,
                grids ? "a title line and nine rows each" : "one a line");
    std::printf("first puzzle on screen   %8.1f ms\n", t1 - t0);
    std::printf("step to the last puzzle  %8.1f ms\n", t2 - t1);
    std::printf("60 MB of digits refused  %8.1f ms%s\n", t4 - t3, hostile ? " (but it loaded!)" : "");
    std::printf("private bytes   after the load %7.1f MiB (%.2f x the file)   sampled peak %7.1f MiB (%.2f x the file)\n",
                after.privateMiB - before.privateMiB, (after.privateMiB - before.privateMiB) / file,
                peak.privateMiB - before.privateMiB, (peak.privateMiB - before.privateMiB) / file);
    std::printf("working set     after the load %7.1f MiB (%.2f x the file)   sampled peak %7.1f MiB (%.2f x the file)\n",
                after.workingMiB - before.workingMiB, (after.workingMiB - before.workingMiB) / file,
                peak.workingMiB - before.workingMiB, (peak.workingMiB - before.workingMiB) / file);
    std::printf("(peaks from %d samples, one a millisecond, from the load to the last puzzle shown)\n", sampler.Samples());
    std::printf("counter after the load: %s\n", Counter(firstCounter).c_str());
    std::printf("counter at the last:    %s\n", Counter(lastCounter).c_str());
    std::printf("process before the load: private %.1f MiB, working set %.1f MiB\n", before.privateMiB,
                before.workingMiB);
    return 0;
}
