// What the board's benchmarks under Wine share: their application object (the board keeps its
// colours in its profile), a clock, a message pump and a puzzle to load.
#pragma once

#include <ZentileWnd.h>

namespace zt_bench {

class BenchApp : public CWinApp
{
public:
    explicit BenchApp(LPCTSTR name) : CWinApp(name) {}
};

inline double NowUs()
{
    static const LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return (double)t.QuadPart * 1e6 / (double)freq.QuadPart;
}

inline double NowMs() { return NowUs() / 1e3; }

// Every message waiting, as the library's own loop handles it.
inline void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
}

// A hard puzzle with one solution.
inline constexpr char kPuzzle[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";

} // namespace zt_bench
