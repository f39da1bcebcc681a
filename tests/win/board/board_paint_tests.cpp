// Pixels of known puzzles, read back from a memory DC: givens, placed values, pencil marks in
// their fixed places, the solution in its colour and the cells where two solutions differ.
#include "board_fixture.h"
#include <cstring>

namespace ztb {
namespace {

// Digits that no given of the row, column or box excludes: what the pencil marks must show.
unsigned CandidatesOf(const char* line, int cell)
{
    unsigned mask = 0x1FF;
    int r = cell / 9, c = cell % 9;
    for (int i = 0; i < 81; ++i)
    {
        int ri = i / 9, ci = i % 9;
        bool peer = ri == r || ci == c || (ri / 3 == r / 3 && ci / 3 == c / 3);
        if (peer && i != cell && line[i] >= '1' && line[i] <= '9')
            mask &= ~(1u << (line[i] - '1'));
    }
    return mask;
}

TEST_F(BoardTest, GivensAndPencilMarksShowWhereExpected)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    zt::Pixels px = Render();
    zentile::BoardLayout l = Layout();
    for (int cell = 0; cell < 81; ++cell)
    {
        SCOPED_TRACE("cell " + std::to_string(cell));
        RECT r = l.Cell(cell / 9, cell % 9);
        if (kUnique[cell] != '.')
        {
            EXPECT_GT(CountNear(px, r, TestColors::kGivens), 20);
            EXPECT_EQ(0, CountNear(px, r, TestColors::kPencil));
            continue;
        }
        EXPECT_EQ(0, CountNear(px, r, TestColors::kGivens));
        EXPECT_EQ(0, CountNear(px, r, TestColors::kSolution)) << "the solution is off";
        unsigned mask = CandidatesOf(kUnique, cell);
        for (int d = 1; d <= 9; ++d)
        {
            SCOPED_TRACE("digit " + std::to_string(d));
            int n = CountNear(px, l.Pencil(cell / 9, cell % 9, d), TestColors::kPencil);
            if (mask & (1u << (d - 1)))
                EXPECT_GT(n, 0);
            else
                EXPECT_EQ(0, n);
        }
    }

    // Pencil marks off: none of their colour anywhere.
    m_board.Write(&CZentileWnd::m_bShowPencilMarks, FALSE);
    EXPECT_TRUE(NeedsPaint());
    Settle();
    px = Render();
    EXPECT_EQ(0, CountNear(px, l.grid, TestColors::kPencil));
}

TEST_F(BoardTest, SolutionFillsTheEmptyCellsInItsColour)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    m_board.Write(&CZentileWnd::m_bShowSolution, TRUE);
    Settle();
    zt::Pixels px = Render();
    zentile::BoardLayout l = Layout();
    for (int cell = 0; cell < 81; ++cell)
    {
        SCOPED_TRACE("cell " + std::to_string(cell));
        RECT r = l.Cell(cell / 9, cell % 9);
        bool given = kUnique[cell] != '.';
        EXPECT_EQ(given, CountNear(px, r, TestColors::kGivens) > 20);
        EXPECT_EQ(!given, CountNear(px, r, TestColors::kSolution) > 20);
        EXPECT_EQ(0, CountNear(px, r, TestColors::kPencil)) << "the solution replaces pencil marks";
    }
}

// The solution digits are the right ones: two empty cells look the same exactly when the
// solved grid has the same digit in both.
TEST_F(BoardTest, SolutionDigitsMatchTheSolvedGrid)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    m_board.Write(&CZentileWnd::m_bShowSolution, TRUE);
    Settle();
    zt::Pixels shown = Render();
    zentile::BoardLayout l = Layout();
    int first = (int)(strchr(kUnique, '.') - kUnique);
    RECT a = l.Cell(first / 9, first % 9);
    for (int other = first + 1; other < 81; ++other)
    {
        if (kUnique[other] != '.')
            continue;
        RECT b = l.Cell(other / 9, other % 9);
        bool same = true;
        for (int y = 0; y < a.bottom - a.top && same; ++y)
            for (int x = 0; x < a.right - a.left && same; ++x)
                same = shown.At(a.left + x, a.top + y) == shown.At(b.left + x, b.top + y);
        SCOPED_TRACE("cells " + std::to_string(first) + " and " + std::to_string(other));
        EXPECT_EQ(kUniqueSolved[first] == kUniqueSolved[other], same);
    }
}

TEST_F(BoardTest, CellsWhereTwoSolutionsDifferAreMarked)
{
    ASSERT_TRUE(m_board.LoadFromString(kTwoSolutions, 81));
    m_board.Write(&CZentileWnd::m_bShowSolution, TRUE);
    Settle();
    zt::Pixels px = Render();
    zentile::BoardLayout l = Layout();
    const int differing[] = { 32, 35, 41, 44 };
    // The mark is a shade of its own: the most common colour of a differing cell is neither
    // the background nor any ink.
    for (int cell : differing)
    {
        SCOPED_TRACE("cell " + std::to_string(cell));
        RECT r = l.Cell(cell / 9, cell % 9);
        EXPECT_GT(CountNear(px, r, TestColors::kSolution), 20);
        int plain = CountNear(px, r, TestColors::kBackground);
        EXPECT_LT(plain, (r.right - r.left) * (r.bottom - r.top) / 4) << "the cell is shaded";
    }
    // A cell that both solutions agree on is not shaded.
    RECT same = l.Cell(0, 2);
    EXPECT_GT(CountNear(px, same, TestColors::kBackground), (same.right - same.left) * (same.bottom - same.top) / 2);

    // Without a solution (clashing givens), nothing of the solution colour is drawn.
    std::string clash = kUnique;
    clash[2] = '5';
    ASSERT_TRUE(m_board.LoadFromString(clash.c_str(), 81));
    Settle();
    EXPECT_EQ(0, CountNear(Render(), l.grid, TestColors::kSolution));
}

TEST_F(BoardTest, EmptyBoardShowsAMessageAndPaintsOnlyTheUpdate)
{
    zt::Pixels px = Render();
    zentile::BoardLayout l = Layout();
    // The message sits in the middle of the grid, in the givens' colour.
    RECT middle = l.Cell(3, 1);
    middle.right = l.Cell(5, 7).right;
    middle.bottom = l.Cell(5, 7).bottom;
    EXPECT_GT(CountNear(px, middle, TestColors::kGivens), 100);

    // A paint of one cell's rectangle leaves the rest of the window as it was on screen.
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    RECT client;
    ::GetClientRect(m_board.m_hWnd, &client);
    HDC hdc = ::GetDC(m_board.m_hWnd);
    HBRUSH green = ::CreateSolidBrush(RGB(0, 255, 0));
    ::FillRect(hdc, &client, green);
    ::DeleteObject(green);
    ::ReleaseDC(m_board.m_hWnd, hdc);
    RECT cell = l.Cell(0, 0);
    ::InvalidateRect(m_board.m_hWnd, &cell, FALSE);
    Settle();
    zt::Pixels screen = zt::CaptureClient(m_board.m_hWnd);
    EXPECT_GT(CountNear(screen, cell, TestColors::kGivens), 20) << "the cell was repainted";
    RECT other = l.Cell(8, 8);
    EXPECT_EQ((other.right - other.left) * (other.bottom - other.top), CountNear(screen, other, RGB(0, 255, 0)))
        << "outside the update nothing was painted";
}

} // namespace
} // namespace ztb
