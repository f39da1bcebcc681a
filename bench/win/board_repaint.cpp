// Time of one full repaint of the board window, under Wine: the paint handler (back buffer,
// the drawing routine, the copy to the screen) for the whole client area, with pencil marks
// and with the solution, and the drawing routine alone into a memory DC (WM_PRINTCLIENT).
// Prints the median and the slowest of many runs, in microseconds.
#include "bench_support.h"
#include <algorithm>
#include <cstdio>
#include <vector>

UINT WM_ZENTILE = ::RegisterWindowMessageA("WM_ZENTILE");

namespace {

using namespace zt_bench;

BenchApp theApp("BoardRepaintBench");

template <class F>
void Report(const char* name, int runs, F once)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
    {
        double start = NowUs();
        once();
        t.push_back(NowUs() - start);
    }
    std::sort(t.begin(), t.end());
    std::printf("%-44s median %8.1f us   slowest %8.1f us   (%d runs)\n", name, t[t.size() / 2], t.back(), runs);
}

} // namespace

int main()
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    CWnd host;
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    host.CreateEx(0, cls, "Board repaint", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 560, NULL, NULL);
    CZentileWnd board;
    CSize size = board.GetWindowSize();
    board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CRect(CPoint(8, 8), size), &host, 9999);
    board.LoadFromString(kPuzzle, sizeof(kPuzzle) - 1);
    Pump();
    RECT rc;
    ::GetClientRect(board.m_hWnd, &rc);
    std::printf("board client area %ld x %ld\n", rc.right, rc.bottom);

    const int runs = 400;
    board.Write(&CZentileWnd::m_bShowPencilMarks, TRUE);
    Report("full repaint, pencil marks (WM_PAINT)", runs, [&] {
        ::InvalidateRect(board.m_hWnd, NULL, FALSE);
        ::UpdateWindow(board.m_hWnd);
    });
    board.Write(&CZentileWnd::m_bShowSolution, TRUE);
    Report("full repaint, solution (WM_PAINT)", runs, [&] {
        ::InvalidateRect(board.m_hWnd, NULL, FALSE);
        ::UpdateWindow(board.m_hWnd);
    });
    RECT cell = { rc.right / 2 - 10, rc.bottom / 2 - 10, rc.right / 2 + 10, rc.bottom / 2 + 10 };
    Report("repaint of one cell's area (WM_PAINT)", runs, [&] {
        ::InvalidateRect(board.m_hWnd, &cell, FALSE);
        ::UpdateWindow(board.m_hWnd);
    });

    HDC screen = ::GetDC(NULL);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    board.Write(&CZentileWnd::m_bShowSolution, FALSE);
    Report("drawing routine alone, pencil marks", runs,
           [&] { ::SendMessageA(board.m_hWnd, WM_PRINTCLIENT, (WPARAM)mem, PRF_CLIENT); });
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(NULL, screen);

    board.DestroyWindow();
    host.DestroyWindow();
    AfxWinTerm();
    return 0;
}
