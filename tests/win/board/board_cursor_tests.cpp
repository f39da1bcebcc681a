// The cell cursor: a tab stop of the board's own, the arrows and a click move it, and its cue
// shows on the screen only while the board has the focus, never in a picture or on paper.
#include "board_fixture.h"

namespace ztb {
namespace {

class BoardCursorTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        CRect r(CPoint(8, m_board.GetWindowSize().cy + 16), CSize(200, 24));
        ASSERT_TRUE(m_other.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &m_host, 1));
        ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
        m_cue = ::GetSysColor(COLOR_HIGHLIGHT);
        for (COLORREF c : { TestColors::kBackground, TestColors::kLines, TestColors::kGivens, TestColors::kPlaced,
                            TestColors::kPencil, TestColors::kSolution })
            ASSERT_NE(zt::Rgb(c), zt::Rgb(m_cue)) << "the cue's colour tells it from the board's";
        m_host.SetForegroundWindow();
        Settle();
    }
    void TearDown() override
    {
        m_other.DestroyWindow();
        BoardTest::TearDown();
    }

    // Pixels of exactly the cue's colour inside cell.
    int CuePixels(const zt::Pixels& px, int cell) const
    {
        RECT r = Layout().Cell(cell / 9, cell % 9);
        unsigned want = zt::Rgb(m_cue);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += px.At(x, y) == want;
        return n;
    }
    // The cells that show the cue on px.
    std::vector<int> CueCells(const zt::Pixels& px) const
    {
        std::vector<int> cells;
        for (int i = 0; i < 81; ++i)
            if (CuePixels(px, i) > Layout().cell)
                cells.push_back(i);
        return cells;
    }
    zt::Pixels Screen()
    {
        Settle();
        return zt::CaptureClient(m_board.m_hWnd);
    }
    void Key(UINT vk) { ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, vk, 0); }
    void Click(POINT pt)
    {
        ::SendMessageA(m_board.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        ::SendMessageA(m_board.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    static POINT Centre(const RECT& r) { return POINT{ (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }

    CWnd m_other;
    COLORREF m_cue = 0;
};

TEST_F(BoardCursorTest, TheBoardIsATabStopOfItsOwn)
{
    // The fixture creates it as the hosts do, without WS_TABSTOP.
    EXPECT_TRUE(::GetWindowLongA(m_board.m_hWnd, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(m_board.m_hWnd, ::GetNextDlgTabItem(m_host.m_hWnd, m_other.m_hWnd, FALSE));
    EXPECT_EQ(m_other.m_hWnd, ::GetNextDlgTabItem(m_host.m_hWnd, m_board.m_hWnd, FALSE));
}

TEST_F(BoardCursorTest, TheArrowsMoveTheCursorAndStopAtTheEdges)
{
    m_board.SetFocus();
    std::vector<int> cells = CueCells(Screen());
    ASSERT_EQ(std::vector<int>{ 0 }, cells) << "the cursor starts in the first cell";
    struct Step
    {
        UINT vk;
        int cell; // after the key
    } steps[] = { { VK_LEFT, 0 },  { VK_UP, 0 },   { VK_RIGHT, 1 }, { VK_DOWN, 10 }, { VK_DOWN, 19 },
                  { VK_RIGHT, 20 }, { VK_RIGHT, 21 }, { VK_RIGHT, 22 }, { VK_RIGHT, 23 }, { VK_RIGHT, 24 },
                  { VK_RIGHT, 25 }, { VK_RIGHT, 26 }, { VK_RIGHT, 26 }, { VK_LEFT, 25 } };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "key " << s.vk << ", cell " << s.cell);
        Key(s.vk);
        EXPECT_EQ(std::vector<int>{ s.cell }, CueCells(Screen()));
    }
    // To the bottom row and past it.
    for (int i = 0; i < 9; ++i)
        Key(VK_DOWN);
    EXPECT_EQ(std::vector<int>{ 8 * 9 + 7 }, CueCells(Screen()));
    // The arrows move the cursor only: the puzzle on the board stays.
    EXPECT_GT(CountNear(Screen(), Layout().Cell(0, 0), TestColors::kGivens), 20);
}

TEST_F(BoardCursorTest, AClickOnACellPutsTheCursorThere)
{
    zentile::BoardLayout l = Layout();
    Click(Centre(l.Cell(6, 2)));
    EXPECT_EQ(m_board.m_hWnd, ::GetFocus());
    EXPECT_EQ(std::vector<int>{ 6 * 9 + 2 }, CueCells(Screen()));
    // On the box line between two cells, or outside the grid: the cursor stays.
    RECT a = l.Cell(4, 2), b = l.Cell(4, 3);
    Click(POINT{ (a.right + b.left) / 2, (a.top + a.bottom) / 2 });
    Click(POINT{ 1, 1 });
    EXPECT_EQ(std::vector<int>{ 6 * 9 + 2 }, CueCells(Screen()));
    Key(VK_RIGHT);
    EXPECT_EQ(std::vector<int>{ 6 * 9 + 3 }, CueCells(Screen())) << "the arrows go on from the click";
}

TEST_F(BoardCursorTest, TheCueShowsOnlyWhileTheBoardHasTheFocus)
{
    m_other.SetFocus();
    zt::Pixels unfocused = Screen();
    EXPECT_TRUE(CueCells(unfocused).empty());
    m_board.SetFocus();
    Key(VK_RIGHT);
    zt::Pixels focused = Screen();
    EXPECT_EQ(std::vector<int>{ 1 }, CueCells(focused));
    // The focus rectangle: dotted, just outside the grid's frame, in the line colour.
    RECT grid = Layout().grid;
    int dots = 0;
    for (int x = grid.left; x < grid.right; ++x)
        dots += focused.At(x, grid.top - 2) == zt::Rgb(TestColors::kLines);
    EXPECT_GT(dots, (grid.right - grid.left) / 3) << "a dotted line above the grid";
    EXPECT_LT(dots, (grid.right - grid.left) * 2 / 3) << "dotted, not solid";
    for (int x = grid.left; x < grid.right; ++x)
        ASSERT_NE(zt::Rgb(TestColors::kLines), unfocused.At(x, grid.top - 2)) << "no rectangle without the focus";

    m_other.SetFocus();
    zt::Pixels after = Screen();
    EXPECT_TRUE(CueCells(after).empty()) << "the cue goes with the focus";
    RECT all = { 0, 0, after.width, after.height };
    EXPECT_TRUE(SameIn(unfocused, after, all)) << "and leaves the board as it was";
}

TEST_F(BoardCursorTest, PicturesNeverShowTheCue)
{
    m_board.SetFocus();
    Key(VK_DOWN);
    ASSERT_EQ(std::vector<int>{ 9 }, CueCells(Screen()));
    EXPECT_TRUE(CueCells(Render()).empty()) << "WM_PRINTCLIENT, the hosts' capture";
    zt::Pixels printed = zt::RenderToMemory(Render().width, Render().height, [&](HDC hdc) {
        ::SendMessageA(m_board.m_hWnd, WM_PRINT, (WPARAM)hdc, PRF_CLIENT);
    });
    EXPECT_TRUE(CueCells(printed).empty()) << "WM_PRINT";
    ASSERT_TRUE(m_board.CaptureBitmap());
    RECT rc;
    ::GetClientRect(m_board.m_hWnd, &rc);
    Clip c = ReadClipboard(m_host.m_hWnd, rc);
    ASSERT_FALSE(c.dib.data.empty());
    ASSERT_FALSE(c.emf.data.empty());
    EXPECT_TRUE(CueCells(c.dib).empty()) << "the clipboard's bitmap";
    EXPECT_TRUE(CueCells(c.emf).empty()) << "the clipboard's metafile";
}

} // namespace
} // namespace ztb
