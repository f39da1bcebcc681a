// The collection workbench in the shipped 32-bit board, under Wine, driven by its keys:
//   zt_analyse_bench.exe file PATH...   F8 on each file: the time until the status says it is
//                                       analysed, and the longest any other message waited
//                                       meanwhile (a slice, or one hard puzzle, blocks that long)
//   zt_analyse_bench.exe window [ROWS]  a collection of ROWS puzzles (default 800,000, at the
//                                       reader's bound): Ctrl+Shift+L until the window's list has
//                                       painted, then header clicks (sorts) until painted again
//   zt_analyse_bench.exe hold PATH MS   F8 on the file, the window opened and sorted by ER, then
//                                       MS milliseconds to look at it (or take a picture)
#include "bench_support.h"
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Each mode builds a Host, a real window with the board inside it, and sends keys straight to the
// board through Key. Work the board does inside the handler is finished when Key returns, so
// WindowTimes reads the clock around it. Work that goes on over later messages needs RunUntil,
// which dispatches them here until the board's own window text shows the result. The files given
// to AnalyseFiles share one board and one probe timer, so the probe's globals are cleared before
// each.
UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace {

using namespace zt_bench;

BenchApp theApp("AnalyseBench");

// How late the probe's timer came at worst: what a key or a paint would have waited.
double g_lastProbe = 0, g_worstGap = 0;
const UINT kProbeMs = 50;
void CALLBACK Probe(HWND, UINT, UINT_PTR, DWORD)
{
    double now = NowMs();
    // Zero means no tick yet, so the first one only sets the starting point. After that a handler
    // that runs for 180 ms holds back the next tick, and the gap grows to at least that.
    if (g_lastProbe > 0 && now - g_lastProbe > g_worstGap)
        g_worstGap = now - g_lastProbe;
    g_lastProbe = now;
}

// One message at a time, as the programs' loops take them, until done() or timeoutMs.
template <class Done>
bool RunUntil(Done done, double timeoutMs)
{
    const double start = NowMs();
    MSG msg;
    while (!done())
    {
        if (NowMs() - start > timeoutMs)
            return false;
        // GetMessage sleeps until a message comes, so done() and the time limit are looked at only
        // between messages. In AnalyseFiles the probe timer keeps them coming. Zero is WM_QUIT and
        // -1 an error; both end the wait as not done.
        if (::GetMessageA(&msg, NULL, 0, 0) <= 0)
            return false;
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return true;
}

std::string Text(HWND h)
{
    // Longer text is cut to 1023 characters and a failed call leaves the empty string.
    char buf[1024] = "";
    ::GetWindowTextA(h, buf, sizeof(buf));
    return buf;
}

// The key is sent, not posted: the call returns after the board's handler, and
// AfxPreTranslateMessage does not see it. Ctrl and Shift are set in this thread's key table, where
// GetKeyState looks during the handler.
void Key(HWND h, UINT vk, bool ctrlShift)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_SHIFT] = ctrlShift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::SendMessageA(h, WM_KEYDOWN, vk, 1);
    // Released again, or the header clicks and keys that follow would still find Ctrl and Shift
    // down.
    keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

struct Host
{
    CWnd host;
    // Declared after host so that it is destroyed first, the child before its parent.
    CZentileWnd board;
    Host()
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        host.CreateEx(0, cls, "Analyse", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 560, NULL, NULL);
        CSize size = board.GetWindowSize();
        board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CRect(CPoint(8, 8), size),
                     &host, 9999);
        board.m_hHostWnd = host.m_hWnd;
        Pump();
    }
};

int AnalyseFiles(int argc, char** argv)
{
    Host h;
    ::SetTimer(NULL, 0, kProbeMs, Probe);
    for (int i = 2; i < argc; ++i)
    {
        if (!h.board.LoadFromFile(argv[i]))
        {
            // A file that does not load is reported and the rest still run.
            std::printf("%s: %s\n", argv[i], (const char*)h.board.GetLastLoadError());
            continue;
        }
        Pump();
        // Forgets the last tick, so that the time spent loading does not count as a gap in the
        // analysis.
        g_lastProbe = 0;
        g_worstGap = 0;
        const double t0 = NowMs();
        Key(h.board.m_hWnd, VK_F8, false);
        const bool done = RunUntil([&] { return Text(h.board.m_hWnd).find("Analysed ") != std::string::npos; }, 600000);
        const double t1 = NowMs();
        std::string status = Text(h.board.m_hWnd);
        // Used only when done is true, since otherwise the text may not be found and substr would
        // throw.
        size_t at = status.find("Analysed ");
        std::printf("%s\n  %s in %.2f s through the board (F8 to the last row); longest wait of a message %.0f ms\n",
                    argv[i], done ? status.substr(at).c_str() : "not done", (t1 - t0) / 1e3,
                    g_worstGap > kProbeMs ? g_worstGap - kProbeMs : 0.0);
    }
    return 0;
}

int WindowTimes(size_t rows)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "zt_analyse_bench.txt";
    {
        HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (f == INVALID_HANDLE_VALUE)
            return 1;
        std::string block;
        DWORD written;
        for (size_t i = 0; i < rows; ++i)
        {
            std::string p = kPuzzle;
            for (char& c : p)
                if (c != '.')
                    c = (char)('1' + (c - '1' + i) % 9);
            block += p + "\n";
            // Written about a megabyte at a time; the second test writes what is left after the
            // last row.
            if (block.size() > (1u << 20) || i + 1 == rows)
            {
                ::WriteFile(f, block.data(), (DWORD)block.size(), &written, NULL);
                block.clear();
            }
        }
        ::CloseHandle(f);
    }
    Host h;
    const double l0 = NowMs();
    const BOOL ok = h.board.LoadFromFile(path.c_str());
    ::UpdateWindow(h.board.m_hWnd);
    const double l1 = NowMs();
    ::DeleteFileA(path.c_str());
    if (!ok)
    {
        std::printf("did not load: %s\n", (const char*)h.board.GetLastLoadError());
        return 1;
    }
    const double t0 = NowMs();
    Key(h.board.m_hWnd, 'L', true);
    HWND dlg = ::FindWindowA("#32770", "Collection");
    HWND list = dlg ? ::GetDlgItem(dlg, 1307) : NULL;
    if (list == NULL)
    {
        std::printf("no collection window\n");
        return 1;
    }
    // Splits making and showing the window from painting it. UpdateWindow has WM_PAINT handled
    // before it returns, so the next reading includes the drawing.
    const double tShown = NowMs();
    ::UpdateWindow(dlg);
    ::UpdateWindow(list);
    const double t1 = NowMs();
    const int count = (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
    std::printf("collection of %u puzzles loaded in %.0f ms\n", (unsigned)rows, l1 - l0);
    std::printf("Ctrl+Shift+L to the list painted: %8.1f ms (%d rows; made and shown %.1f, painted %.1f)\n", t1 - t0,
                count, tShown - t0, t1 - tShown);
    HWND header = (HWND)::SendMessageA(list, LVM_GETHEADER, 0, 0);
    struct
    {
        int column;
        const char* what;
    } clicks[] = { { 4, "sort by ER (not analysed)" }, { 4, "sort by ER again" }, { 2, "sort by givens (expands all)" },
                   { 0, "sort by number" } };
    for (const auto& c : clicks)
    {
        RECT r = {};
        ::SendMessageA(header, HDM_GETITEMRECT, c.column, (LPARAM)&r);
        // The item's rectangle is in the header's client coordinates, as mouse messages expect, so
        // its middle can be sent as it is: a column from 100 to 180, 20 high, is clicked at (140,
        // 10).
        LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const double s0 = NowMs();
        ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageA(header, WM_LBUTTONUP, 0, at);
        ::UpdateWindow(list);
        std::printf("header click, %-30s %8.1f ms\n", c.what, NowMs() - s0);
    }
    // Closed and opened again: the window's own cost without the process's first dialog.
    ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    Pump();
    const double r0 = NowMs();
    Key(h.board.m_hWnd, 'L', true);
    dlg = ::FindWindowA("#32770", "Collection");
    // If the window does not open a second time, only this line of the results is left out.
    if (dlg != NULL)
    {
        const double rShown = NowMs();
        ::UpdateWindow(dlg);
        ::UpdateWindow(::GetDlgItem(dlg, 1307));
        const double r1 = NowMs();
        std::printf("opened again, to the list painted: %8.1f ms (made and shown %.1f, painted %.1f)\n", r1 - r0,
                    rShown - r0, r1 - rShown);
    }
    return 0;
}

int Hold(const char* path, double ms)
{
    Host h;
    ::SetWindowPos(h.host.m_hWnd, NULL, 0, 0, 520, 560, SWP_NOZORDER);
    if (!h.board.LoadFromFile(path))
        return 1;
    Key(h.board.m_hWnd, VK_F8, false);
    RunUntil([&] { return Text(h.board.m_hWnd).find("Analysed ") != std::string::npos; }, 600000);
    Key(h.board.m_hWnd, 'L', true);
    HWND dlg = ::FindWindowA("#32770", "Collection");
    if (dlg != NULL)
    {
        ::SetWindowPos(dlg, NULL, 530, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The notice a list view sends its parent on a header click, sent directly; column 4 is
        // the one WindowTimes clicks to sort by ER.
        NMLISTVIEW nm = {};
        nm.hdr.hwndFrom = ::GetDlgItem(dlg, 1307);
        nm.hdr.idFrom = 1307;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = 4;
        ::SendMessageA(dlg, WM_NOTIFY, 1307, (LPARAM)&nm);
    }
    const double until = NowMs() + ms;
    // Keeps dispatching, so the windows can repaint and be used meanwhile. The limit is a second
    // beyond the wait, so that done() normally ends it.
    RunUntil([&] { return NowMs() > until; }, ms + 1000);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // MFC has to be set up before the first window is made, since this program starts in its own
    // main.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    if (argc > 2 && std::strcmp(argv[1], "file") == 0)
        return AnalyseFiles(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "window") == 0)
        return WindowTimes(argc > 2 ? (size_t)std::strtoul(argv[2], NULL, 10) : 800000);
    if (argc > 3 && std::strcmp(argv[1], "hold") == 0)
        return Hold(argv[2], std::atof(argv[3]));
    std::printf("usage: zt_analyse_bench.exe file PATH... | window [ROWS] | hold PATH MS\n");
    return 2;
}
