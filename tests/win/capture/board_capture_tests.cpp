// The board captured through its own painting: a window over it, or a part of it off the
// screen, leaves the picture exactly what the board shows when nothing is in the way.
#include "DibCapture.h"
#include "dib_pixels.h"
#include "zt_testing.h"
#include <ZentileWnd.h>
#include <gtest/gtest.h>

namespace {

// 81 characters, nine by nine; SetUp passes the length without the closing NUL.
const char kPuzzle[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// The screen's pixels where a window is.
zt::Pixels ScreenOf(HWND hWnd)
{
    ::UpdateWindow(hWnd);
    // The whole window rectangle, border included, since the capture is expected to have that size
    // too.
    RECT r;
    ::GetWindowRect(hWnd, &r);
    HDC hScreen = ::GetDC(NULL);
    zt::Pixels px = zt::RenderToMemory(r.right - r.left, r.bottom - r.top, [&](HDC h) {
        ::BitBlt(h, 0, 0, r.right - r.left, r.bottom - r.top, hScreen, r.left, r.top, SRCCOPY);
    });
    ::ReleaseDC(NULL, hScreen);
    return px;
}

// Pixels of the DIB that differ from the picture.
int Differences(HGLOBAL hDIB, const zt::Pixels& px, std::string* first)
{
    CGlobalMemLock lock(hDIB);
    const BITMAPINFOHEADER* bi = lock.As<const BITMAPINFOHEADER>();
    int n = 0;
    // A size mismatch gives -1, which fails the comparison with 0 but leaves first empty.
    if (bi->biWidth != px.width || bi->biHeight != px.height)
        n = -1;
    else
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x)
                if (PixelOf(bi, x, y) != px.At(x, y) && n++ == 0)
                {
                    // Reached for the first differing pixel only: n++ runs just for pixels that
                    // differ, so later ones are still counted but not described.
                    char buf[96];
                    wsprintfA(buf, "first at %d,%d: %06x instead of %06x", x, y, PixelOf(bi, x, y), px.At(x, y));
                    *first = buf;
                }
    return n;
}

// Puts the board as a child at (8, 8) of a borderless host at (100, 60), so its corner is at (108,
// 68) on the screen. Each test starts with the puzzle loaded and the board painted.
class BoardCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
        ASSERT_TRUE(m_host.CreateEx(0, cls, "Board host", WS_POPUP | WS_VISIBLE, 100, 60, 520, 480, NULL, NULL));
        CSize size = m_board.GetWindowSize();
        m_board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, CRect(CPoint(8, 8), size),
                       &m_host, 9999, NULL);
        ASSERT_TRUE(::IsWindow(m_board.m_hWnd));
        ASSERT_TRUE(m_board.LoadFromString(kPuzzle, sizeof(kPuzzle) - 1));
        m_board.Write(&CZentileWnd::m_bShowPencilMarks, TRUE);
        // Waits until the board has no update region left, so the tests compare against a finished
        // picture.
        zt::PumpUntil([&] { return !::GetUpdateRect(m_board.m_hWnd, NULL, FALSE); });
        zt::PumpPending();
    }
    void TearDown() override
    {
        // Only the test that covers the board creates this window.
        if (m_cover.m_hWnd)
            m_cover.DestroyWindow();
        m_board.DestroyWindow();
        m_host.DestroyWindow();
        zt::PumpPending();
    }
    CWnd m_host, m_cover;
    CZentileWnd m_board;
};

TEST_F(BoardCaptureTest, AWindowOverTheBoardIsNotInThePicture)
{
    // Must be taken before the cover appears: this is the picture the capture has to reproduce.
    const zt::Pixels shown = ScreenOf(m_board.m_hWnd);
    CRect board;
    m_board.GetWindowRect(&board);
    LPCTSTR cls = AfxRegisterWndClass(0, NULL, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    // Topmost, so that it lies over the board: half its width and height, starting 40 right of and
    // 30 below its corner.
    ASSERT_TRUE(m_cover.CreateEx(WS_EX_TOPMOST, cls, "Cover", WS_POPUP | WS_VISIBLE, board.left + 40, board.top + 30,
                                 board.Width() / 2, board.Height() / 2, NULL, NULL));
    zt::PumpPending();
    ::UpdateWindow(m_cover.m_hWnd);
    std::string first;
    // The screen shows the cover now; a copy of the screen would hold it.
    ASSERT_NE(shown.data, ScreenOf(m_board.m_hWnd).data) << "the cover is not on the screen";

    HGLOBAL hDIB = CaptureWindowToDIB(&m_board);
    ASSERT_TRUE(hDIB != NULL);
    EXPECT_EQ(0, Differences(hDIB, shown, &first)) << first;
    ::GlobalFree(hDIB);
}

TEST_F(BoardCaptureTest, APartOffTheScreenIsInThePicture)
{
    const zt::Pixels shown = ScreenOf(m_board.m_hWnd);
    // Moves only the host, and the child goes along: the board's corner ends at (-292, -192),
    // beyond the left and top edges of the primary screen. SWP_NOSIZE makes the zero sizes
    // irrelevant.
    m_host.SetWindowPos(NULL, -300, -200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    zt::PumpPending();
    std::string first;
    HGLOBAL hDIB = CaptureWindowToDIB(&m_board);
    ASSERT_TRUE(hDIB != NULL);
    EXPECT_EQ(0, Differences(hDIB, shown, &first)) << first;
    ::GlobalFree(hDIB);
}

TEST_F(BoardCaptureTest, TheBoardsSizeAtTheDisplaysDepth)
{
    CRect board;
    m_board.GetWindowRect(&board);
    HGLOBAL hDIB = CaptureWindowToDIB(&m_board);
    ASSERT_TRUE(hDIB != NULL);
    // Declared before the lock, so on every way out, a failed assertion included, the block is
    // unlocked first and then freed.
    CGlobalMemOwner owner;
    owner.Reset(hDIB);
    CGlobalMemLock lock(hDIB);
    const BITMAPINFOHEADER* bi = lock.As<const BITMAPINFOHEADER>();
    ASSERT_TRUE(bi != NULL);
    HDC hScreen = ::GetDC(NULL);
    EXPECT_EQ(::GetDeviceCaps(hScreen, BITSPIXEL) * ::GetDeviceCaps(hScreen, PLANES), bi->biBitCount);
    ::ReleaseDC(NULL, hScreen);
    EXPECT_EQ(board.Width(), bi->biWidth);
    EXPECT_EQ(board.Height(), bi->biHeight);
}

} // namespace

namespace {

TEST(WindowCapture, NoWindowGivesNull)
{
    // A CWnd that was not created has a NULL m_hWnd, which is the second way to have no window.
    CWnd none;
    EXPECT_TRUE(CaptureWindowToDIB(NULL) == NULL);
    EXPECT_TRUE(CaptureWindowToDIB(&none) == NULL);
}

} // namespace
