// Time of one capture of the board for printing, under Wine: the board painting itself into a
// memory bitmap (WM_PRINT) and converted into a packed DIB, against a copy of the screen at
// the board's place converted the same way. Prints the median and the slowest of many runs,
// in microseconds, and their ratio; and the board painting itself for the printed page at
// 300 dpi against the same at the screen's size.
#include "DibCapture.h"
#include "bench_support.h"
#include <algorithm>
#include <cstdio>
#include <vector>

UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace {

using namespace zt_bench;

BenchApp theApp("CaptureBench");

template <class F>
double Report(const char* name, int runs, F once)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
    {
        double start = NowUs();
        once();
        t.push_back(NowUs() - start);
    }
    std::sort(t.begin(), t.end());
    std::printf("%-52s median %8.1f us   slowest %8.1f us   (%d runs)\n", name, t[t.size() / 2], t.back(), runs);
    return t[t.size() / 2];
}

} // namespace

int main()
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    CWnd host;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    host.CreateEx(0, cls, "Capture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 560, NULL, NULL);
    CZentileWnd board;
    CSize size = board.GetWindowSize();
    board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CRect(CPoint(8, 8), size), &host, 9999);
    board.LoadFromString(kPuzzle, sizeof(kPuzzle) - 1);
    board.Write(&CZentileWnd::m_bShowPencilMarks, TRUE);
    Pump();
    ::UpdateWindow(board.m_hWnd);
    std::printf("board window %ld x %ld\n", size.cx, size.cy);

    const int runs = 200;
    double own = Report("the board painting itself (WM_PRINT), to a DIB", runs, [&] {
        ::GlobalFree(CaptureWindowToDIB(&board));
    });
    double page = Report("the board painting itself for a page at 300 dpi", runs, [&] {
        ::GlobalFree(CaptureWindowToDIB(&board, 300, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | ZENTILE_PRF_PICTURE));
    });
    std::printf("for a page at 300 dpi / at the screen's size: %.2f\n", page / own);
    CRect rect;
    board.GetWindowRect(&rect);
    host.ScreenToClient(&rect);
    double screen = Report("a copy of the screen at its place, to a DIB", runs, [&] {
        CClientDC dc(&host);
        ::GlobalFree(CaptureRectToDIB(&dc, rect));
    });
    std::printf("own painting / screen copy: %.2f\n", own / screen);

    board.DestroyWindow();
    host.DestroyWindow();
    AfxWinTerm();
    return 0;
}
