// The paint's shortcuts change no pixel: cells copied from the kept store, fills written into
// the kept back buffer, fonts kept between paints, all against the board drawn glyph by glyph
// (a DC in the advanced graphics mode, which the store does not serve), at several sizes.
#include "board_fixture.h"

namespace ztb {
namespace {

// Where two pictures differ first, and in how many pixels; empty when they agree.
std::string Difference(const zt::Pixels& a, const zt::Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    size_t n = 0, first = 0;
    for (size_t i = 0; i < a.data.size(); ++i)
        if (a.data[i] != b.data[i] && n++ == 0)
            first = i;
    if (n == 0)
        return std::string();
    char buf[160];
    snprintf(buf, sizeof(buf), "%u pixels differ, the first at (%d, %d): %06X, glyph by glyph %06X", (unsigned)n,
             (int)(first % a.width), (int)(first / a.width), a.data[first], b.data[first]);
    return buf;
}

TEST_F(BoardTest, KeptCellsBufferAndFontsPaintTheSamePixelsAsFreshGlyphs)
{
    const char kClash[] = "11...............................................................................";
    const struct
    {
        const char* name;
        const char* puzzle;
        BOOL pencil, solution;
    } states[] = {
        { "givens and pencil marks", kUnique, TRUE, FALSE },
        { "givens only", kUnique, FALSE, FALSE },
        { "the solution", kUnique, TRUE, TRUE },
        { "two solutions", kTwoSolutions, FALSE, TRUE },
        { "a clash", kClash, TRUE, FALSE },
    };
    const SIZE sizes[] = { { 0, 0 } /* the board's own */, { 150, 170 }, { 300, 280 }, { 760, 700 } };
    m_host.SetWindowPos(NULL, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER);
    // Colours whose red and blue differ, so that a fill with the two swapped shows; the board
    // reads them when it is made.
    AfxGetApp()->WriteProfileInt("Colors", "Background", RGB(250, 240, 215));
    AfxGetApp()->WriteProfileInt("Colors", "Lines", RGB(20, 50, 110));
    CRect rect;
    m_board.GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    m_board.DestroyWindow();
    ASSERT_TRUE(m_board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, rect, &m_host, 9999, NULL));

    for (const SIZE& size : sizes)
    {
        if (size.cx != 0)
            m_board.SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        RECT rc;
        m_board.GetClientRect(&rc);
        SCOPED_TRACE("client " + std::to_string(rc.right) + " x " + std::to_string(rc.bottom));
        for (const auto& s : states)
        {
            SCOPED_TRACE(s.name);
            ASSERT_TRUE(m_board.LoadFromString(s.puzzle, 81));
            m_board.Write(&CZentileWnd::m_bShowPencilMarks, s.pencil);
            m_board.Write(&CZentileWnd::m_bShowSolution, s.solution);
            Settle();
            zt::Pixels glyphs = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) {
                ::SetGraphicsMode(hdc, GM_ADVANCED);
                ::SendMessageA(m_board.m_hWnd, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
            });
            ASSERT_LT(CountNear(glyphs, Layout().grid, RGB(250, 240, 215)), Area(Layout().grid));
            for (int round = 0; round < 2; ++round) // the second from what the first kept
            {
                SCOPED_TRACE(round == 0 ? "first paint" : "second paint");
                EXPECT_EQ("", Difference(Render(), glyphs)) << "drawn into a memory DC";
                m_board.Invalidate(FALSE);
                EXPECT_EQ("", Difference(zt::CaptureClient(m_board.m_hWnd), glyphs)) << "painted";
                RECT part = { rc.right / 3, rc.bottom / 3, rc.right / 3 + 29, rc.bottom / 3 + 17 };
                m_board.InvalidateRect(&part, FALSE);
                EXPECT_EQ("", Difference(zt::CaptureClient(m_board.m_hWnd), glyphs)) << "a part painted";
            }
        }
    }
}

} // namespace
} // namespace ztb
