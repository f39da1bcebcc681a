// What the board says under the grid: why the last load failed (kept puzzle, cleared by the
// next good load or a step) and the verdict on the shown puzzle, whatever Show Solution is.
#include "board_fixture.h"
#include <commctrl.h>
#include <fstream>

namespace ztb {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string TempFile(const char* name, const std::string& bytes)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + name;
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST_F(BoardTest, AFailedLoadSaysWhyUnderTheKeptPuzzleUntilTheNextGoodLoad)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    zentile::BoardLayout l = Layout();
    RECT strip = l.StatusLine(1);
    // Serves twice: its grid must survive each failed load, and the whole picture must come back
    // after the next good one.
    zt::Pixels before = Render();
    EXPECT_EQ(0, CountInk(before, strip)) << "no strip after a good load";
    EXPECT_EQ("", std::string(m_board.GetLastLoadError()));

    std::string bad = std::string(kUnique, 80); // one cell short
    std::string binary = TempFile("zt_board_status.msk", std::string("\x01\x02\xff\xfe\x00\x10", 6));
    std::string noText = "";
    struct Case
    {
        const char* name;
        // A callable, so that each load runs inside the loop. The lambdas hold references to the
        // locals above, which have to outlive it.
        std::function<BOOL()> load;
        const char* lead;
    } cases[] = {
        { "text", [&] { return m_board.LoadFromString(bad.c_str(), (unsigned long)bad.size()); },
          "Could not read the last text: " },
        { "file", [&] { return m_board.LoadFromFile(binary.c_str()); }, "Could not read the last file: " },
        { "clipboard",
          [&] {
              // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
              // lambda must return a BOOL.
              EXPECT_TRUE(zt::PutClipboardText("hello", m_host.m_hWnd));
              return m_board.LoadFromClipboard();
          },
          "Could not read the clipboard: " },
    };
    // No good load comes between the cases, so the second and third must replace a message that is
    // already on the board.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.load());
        std::string reason = (LPCSTR)m_board.GetLastLoadError();
        EXPECT_FALSE(reason.empty()) << "the host can ask why";
        ExpectOnlyTheStatusRepaints();
        Settle();
        zt::Pixels after = Render();
        EXPECT_TRUE(SameIn(after, before, l.grid)) << "the puzzle stays";
        EXPECT_GT(CountInk(after, strip), 20) << "the strip is drawn";
        // GetLastLoadError gives the bare reason, while the board puts the lead in front of it;
        // the two are joined here to match.
        EXPECT_TRUE(Has(BoardText(), c.lead + reason)) << BoardText();
        EXPECT_TRUE(m_board.m_bValid) << "what the hosts were told stays";
    }

    // The next good load clears it, on the board and for the host.
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    // The whole window is compared, so no trace of the strip may remain outside the grid either.
    EXPECT_TRUE(Render().data == before.data);
    EXPECT_EQ("", std::string(m_board.GetLastLoadError()));
    EXPECT_FALSE(Has(BoardText(), "Could not read"));
    ::DeleteFileA(binary.c_str());
}

TEST_F(BoardTest, AStepClearsTheStripButTheHostCanStillAsk)
{
    // Two puzzles, so that Page Down has one to step to.
    std::string text = std::string(kUnique) + "\n" + kTwoSolutions + "\n";
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
    ASSERT_FALSE(m_board.LoadFromString("12345", 5));
    Settle();
    zentile::BoardLayout l = Layout();
    EXPECT_GT(CountInk(Render(), l.StatusLine(1)), 20);
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
    Settle();
    EXPECT_EQ(0, CountInk(Render(), l.StatusLine(1))) << "stepping takes the strip away";
    EXPECT_FALSE(Has(BoardText(), "Could not read")) << BoardText();
    // The step changes what the board shows, but GetLastLoadError still speaks of the last load,
    // which was "12345".
    EXPECT_FALSE(std::string(m_board.GetLastLoadError()).empty()) << "the last load still failed";
}

// A wrong digit where the row, column and box allow it: no solution, and no clash to name.
std::string With(const char* line, int cell, char digit)
{
    std::string s = line;
    s[cell] = digit;
    return s;
}

TEST_F(BoardTest, TheVerdictIsInWordsWhateverShowSolutionIs)
{
    // The changed cases all write to cell 2, which is row 1, column 3, box 1 in the messages'
    // counting from 1. There 5 repeats a digit of the row, 8 one of the column and 9 one of the
    // box, while 1 repeats none and just leaves the puzzle without a solution.
    struct Case
    {
        const char* name;
        std::string puzzle;
        const char* verdict; // empty: exactly one solution, nothing said
    } cases[] = {
        { "one solution", kUnique, "" },
        { "no solution", With(kUnique, 2, '1'), "No solution" },
        { "several solutions", kTwoSolutions, "More than one solution" },
        { "row clash", With(kUnique, 2, '5'), "Givens clash: two 5s in row 1" },
        { "column clash", With(kUnique, 2, '8'), "Givens clash: two 8s in column 3" },
        { "box clash", With(kUnique, 2, '9'), "Givens clash: two 9s in box 1" },
    };
    for (BOOL solution : { FALSE, TRUE })
    {
        // Set once for each pass; the setting outlasts the loads in the inner loop.
        m_board.Write(&CZentileWnd::m_bShowSolution, solution);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (solution ? ", solution shown" : ", solution hidden"));
            ASSERT_TRUE(m_board.LoadFromString(c.puzzle.c_str(), 81));
            Settle();
            std::string text = BoardText();
            int ink = CountInk(Render(), Layout().StatusLine(0));
            if (*c.verdict == 0)
            {
                EXPECT_EQ("", text);
                EXPECT_EQ(0, ink) << "nothing extra under the grid";
                continue;
            }
            // Position 0 means the text begins with the verdict. More may follow, as it does for
            // several solutions when the solution is shown.
            EXPECT_EQ(0u, text.find(c.verdict)) << text;
            EXPECT_GT(ink, 20) << "the verdict is drawn";
        }
    }
    // With the solution shown, several solutions also say where to look.
    ASSERT_TRUE(m_board.LoadFromString(kTwoSolutions, 81));
    // The loop's last pass left m_bShowSolution TRUE, which this longer wording depends on.
    EXPECT_EQ("More than one solution: the shaded cells differ", BoardText());
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

TEST_F(BoardTest, ALongFailureReasonWrapsToTheTwoStatusLinesAndShowsWholeInATooltip)
{
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    zentile::BoardLayout l = Layout();
    RECT first = l.StatusLine(0), strip = l.StatusLine(1);
    ASSERT_EQ(0, CountInk(Render(), first)) << "no title or verdict for this puzzle";

    const char kNoGrid[] = "hello there";
    ASSERT_FALSE(m_board.LoadFromString(kNoGrid, (unsigned long)strlen(kNoGrid)));
    Settle();
    std::string whole = "Could not read the last text: " + std::string((LPCSTR)m_board.GetLastLoadError());
    // A premise of the test: a shorter reason would fit on one line and show nothing about
    // wrapping.
    ASSERT_GT(whole.size(), 80u) << "a reason longer than one line: " << whole;
    zt::Pixels px = Render();
    // Scans one-pixel columns from the right and gives the first with ink, or r.left - 1 if there
    // is none. It reads px by reference, so it measures the picture taken after the failed load.
    auto lastInkColumn = [&](const RECT& r) {
        for (int x = r.right - 1; x >= r.left; --x)
        {
            RECT col = { x, r.top, x + 1, r.bottom };
            if (CountInk(px, col) > 0)
                return x;
        }
        return (int)r.left - 1;
    };
    EXPECT_GT(CountInk(px, first), 20) << "the reason begins on the first line";
    EXPECT_GT(CountInk(px, strip), 20) << "and goes on in the strip";
    // An empty strip would pass this too, which is why the ink count above belongs with it.
    EXPECT_LT(lastInkColumn(strip), strip.right - 20) << "it fits: no ellipsis at the strip's end";
    EXPECT_TRUE(Has(BoardText(), whole)) << "the words keep the whole reason";

    // The tooltip over the strip has the whole reason.
    HWND tip = NULL;
    // Tooltips are top-level windows, so the search has no parent and goes on from the last one
    // found. The class alone does not tell them apart: the right one knows a tool with the board's
    // handle and id 2.
    for (HWND h = ::FindWindowExA(NULL, NULL, TOOLTIPS_CLASSA, NULL); h != NULL && tip == NULL;
         h = ::FindWindowExA(NULL, h, TOOLTIPS_CLASSA, NULL))
    {
        TTTOOLINFOA ti = {};
        // The control goes by cbSize to tell which form of the structure it was given, so it must
        // be set before the message is sent.
        ti.cbSize = sizeof(ti);
        ti.hwnd = m_board.m_hWnd;
        ti.uId = 2;
        if (::SendMessageA(h, TTM_GETTOOLINFOA, 0, (LPARAM)&ti))
            tip = h;
    }
    ASSERT_TRUE(tip != NULL) << "a tool for the strip";
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = m_board.m_hWnd;
    ti.uId = 2;
    ASSERT_TRUE(::SendMessageA(tip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
    // Both rectangles are in the board's client coordinates, so they compare without conversion.
    EXPECT_TRUE(::EqualRect(&ti.rect, &strip)) << "the tool covers the strip";
    // The text the tool shows, asked for as the control does when it pops up.
    NMTTDISPINFOA info = {};
    // Builds by hand the notification a tooltip sends its owner when a tool's text is supplied on
    // demand; the id 2 goes in both idFrom and wParam.
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = 2;
    info.hdr.code = TTN_GETDISPINFOA;
    ::SendMessageA(m_board.m_hWnd, WM_NOTIFY, 2, (LPARAM)&info);
    // lpszText starts as NULL, so an unanswered request is caught here. LPSTR_TEXTCALLBACKA is a
    // marker and not a string, and must be ruled out before the text is read.
    ASSERT_TRUE(info.lpszText != NULL && info.lpszText != LPSTR_TEXTCALLBACKA);
    EXPECT_EQ(whole, std::string(info.lpszText));

    // A good load takes the strip and its tool away.
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    // The tool stays registered after the good load, so the query still succeeds; what changes is
    // its rectangle, which is now empty and leaves nothing to hover over.
    ASSERT_TRUE(::SendMessageA(tip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti));
    EXPECT_TRUE(::IsRectEmpty(&ti.rect));
}

} // namespace
} // namespace ztb
