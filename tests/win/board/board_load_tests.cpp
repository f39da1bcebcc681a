// Loads from text, files and the clipboard: the result, m_bValid, the repaint, and a failed
// load that leaves the board as it was.
#include "board_fixture.h"
#include <fstream>

namespace ztb {
namespace {

// Relies on GetTempPathA ending the folder with a backslash, so the name is appended as it stands.
// An empty name gives the folder itself, which the "a folder" case below uses.
std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps "\r\n" and odd bytes as given. The stream closes when the function
    // returns, so the file is complete before the board opens it.
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

// Cuts a one-line puzzle of at least 81 characters into rows: row r starts at r * 9, so row 1
// takes characters 9 to 17. The last row gets a line end too, which makes 9 * 11 = 99 characters.
std::string NineRows(const char* line)
{
    std::string s;
    for (int r = 0; r < 9; ++r)
        s += std::string(line + r * 9, 9) + "\r\n";
    return s;
}

struct TextCase
{
    const char* name;
    std::string text;
    BOOL loads;
    // Checked against m_bValid, which is TRUE for exactly one solution. A puzzle can load and
    // still have FALSE here.
    BOOL valid; // when it loads
};

TEST_F(BoardTest, LoadFromStringReportsLoadAndValidity)
{
    std::string clash = kUnique;
    clash[2] = '5'; // a second 5 in the first row
    std::string letters = kUnique;
    // The text keeps its 81 characters, so it is the letter and not the length that must make the
    // load fail.
    letters[10] = 'q';
    const TextCase cases[] = {
        { "one line, one solution", kUnique, TRUE, TRUE },
        { "nine rows", NineRows(kUnique), TRUE, TRUE },
        { "complete grid", kUniqueSolved, TRUE, TRUE },
        { "two solutions", kTwoSolutions, TRUE, FALSE },
        { "clashing givens", clash, TRUE, FALSE },
        { "empty grid", std::string(81, '.'), TRUE, FALSE },
        { "empty text", "", FALSE, FALSE },
        { "80 cells", std::string(kUnique, 80), FALSE, FALSE },
        { "82 cells", std::string(kUnique) + "1", FALSE, FALSE },
        { "a letter", letters, FALSE, FALSE },
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A known state first, so a failure can be seen to leave it alone.
        ASSERT_TRUE(m_board.LoadFromString(kTwoSolutions, 81));
        ASSERT_FALSE(m_board.m_bValid);
        // The repaint owed to this first load has to be done now, or NeedsPaint would hold below
        // whatever the second load did.
        Settle();
        zt::Pixels before = Render();

        BOOL loaded = m_board.LoadFromString(c.text.c_str(), (unsigned long)c.text.size());
        EXPECT_EQ(c.loads, loaded != FALSE);
        if (c.loads)
        {
            EXPECT_EQ(c.valid, m_board.m_bValid != FALSE);
            EXPECT_TRUE(NeedsPaint()) << "a load repaints the board";
        }
        else
        {
            EXPECT_FALSE(m_board.m_bValid) << "a failed load keeps m_bValid";
            // Has to come before Settle, which carries out the pending paint and leaves no update
            // to look at.
            ExpectOnlyTheStatusRepaints();
            Settle();
            // Compares the grid alone, because the failure message changes the pixels under it.
            EXPECT_TRUE(SameIn(Render(), before, Layout().grid)) << "a failed load keeps the puzzle";
        }
    }
}

TEST_F(BoardTest, LengthStopsAtTheFirstNul)
{
    // The added '\0' stays inside the string: 81 + 1 + 7 = 89 bytes. The length passed next is
    // 189, so the load passes only if reading ends at byte 81, before the garbage and the end of
    // the buffer.
    std::string text = std::string(kUnique) + '\0' + "garbage";
    EXPECT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size() + 100));
    EXPECT_TRUE(m_board.m_bValid);
    EXPECT_FALSE(m_board.LoadFromString(NULL, 10));
}

TEST_F(BoardTest, LoadFromFileReadsFilesAndRefusesTheRest)
{
    std::string good = TempPath("zt_board_good.sdk"), twice = TempPath("zt_board_two.txt");
    std::string binary = TempPath("zt_board_binary.msk");
    WriteFile(good, "#A Somebody\r\n" + NineRows(kUnique));
    WriteFile(twice, std::string(kTwoSolutions) + "\n");
    // The explicit 6 is needed because the fifth byte is a NUL; without it the string would end
    // after four bytes.
    WriteFile(binary, std::string("\x01\x02\xff\xfe\x00\x10", 6));
    struct FileCase
    {
        const char* name;
        std::string path;
        BOOL loads, valid;
    } cases[] = {
        { "sdk file", good, TRUE, TRUE },
        { "two solutions", twice, TRUE, FALSE },
        { "binary", binary, FALSE, FALSE },
        { "missing", TempPath("zt_board_missing.txt"), FALSE, FALSE },
        { "a folder", TempPath(""), FALSE, FALSE },
    };
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with m_bValid TRUE, so a failed load that cleared it would show, and
        // the file with two solutions has to turn it to FALSE.
        ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
        ASSERT_TRUE(m_board.m_bValid);
        Settle();
        BOOL loaded = m_board.LoadFromFile(c.path.c_str());
        EXPECT_EQ(c.loads, loaded != FALSE);
        // After a failed load the expected value is the TRUE set at the top of the loop, not the
        // table's entry.
        EXPECT_EQ(c.loads ? c.valid : TRUE, m_board.m_bValid != FALSE);
        if (c.loads)
            EXPECT_TRUE(NeedsPaint());
        else
            ExpectOnlyTheStatusRepaints();
        Settle();
    }
    ::DeleteFileA(good.c_str());
    ::DeleteFileA(twice.c_str());
    ::DeleteFileA(binary.c_str());
}

TEST_F(BoardTest, LoadFromClipboardReadsItsText)
{
    ASSERT_TRUE(zt::PutClipboardText(NineRows(kTwoSolutions), m_host.m_hWnd));
    EXPECT_TRUE(m_board.LoadFromClipboard());
    EXPECT_FALSE(m_board.m_bValid);
    EXPECT_TRUE(NeedsPaint());
    Settle();

    // Turns m_bValid from FALSE to TRUE, which also gives the two failing loads below a value they
    // could wrongly clear.
    ASSERT_TRUE(zt::PutClipboardText(kUnique, m_host.m_hWnd));
    EXPECT_TRUE(m_board.LoadFromClipboard());
    EXPECT_TRUE(m_board.m_bValid);
    Settle();

    // Not a puzzle, then no text at all: both fail and keep the board.
    ASSERT_TRUE(zt::PutClipboardText("hello", m_host.m_hWnd));
    EXPECT_FALSE(m_board.LoadFromClipboard());
    {
        // EmptyClipboard needs the clipboard open. The block ends the object's life before the
        // board opens the clipboard for itself.
        COpenClipboard clipboard(m_host.m_hWnd);
        ASSERT_TRUE(clipboard.IsOpen());
        ::EmptyClipboard();
    }
    EXPECT_FALSE(m_board.LoadFromClipboard());
    EXPECT_TRUE(m_board.m_bValid);
    // Nothing settles between the two failed loads and this check, so it covers the repaints of
    // both.
    ExpectOnlyTheStatusRepaints();
}

// A file of several puzzles shows the first; Page Down and Page Up step through them and
// leave what the host was told alone.
TEST_F(BoardTest, SteppingThroughACollectionKeepsTheLoadResult)
{
    // Three puzzles (none a complete grid, which would read as the solution of the one before).
    std::string third = kUnique;
    third[0] = '.';
    std::string text = std::string(kUnique) + "\n" + kTwoSolutions + "\n" + third + "\n";
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
    ASSERT_TRUE(m_board.m_bValid);
    Settle();
    zt::Pixels first = Render();
    zentile::BoardLayout l = Layout();
    RECT cell2 = l.Cell(0, 2); // empty in the first puzzle, a given in the second
    EXPECT_EQ(0, CountNear(first, cell2, TestColors::kGivens));

    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_TRUE(NeedsPaint());
    Settle();
    zt::Pixels second = Render();
    EXPECT_GT(CountNear(second, cell2, TestColors::kGivens), 20);
    // The second puzzle loaded by itself gives FALSE, so TRUE here can only be the result kept
    // from the load.
    EXPECT_TRUE(m_board.m_bValid) << "stepping does not change m_bValid";

    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0); // past the last: stays
    // The steps went 1, 2, 3 and stayed at 3, so one Page Up must show puzzle 2. Had the extra
    // Page Down wrapped round or been counted, another picture would come back.
    Settle();
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_PRIOR, 0);
    Settle();
    zt::Pixels back = Render();
    // Counts the differing pixels and keeps the place of the first, since differ++ == 0 holds
    // once.
    int differ = 0, fx = -1, fy = -1;
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x)
            if (back.At(x, y) != second.At(x, y) && differ++ == 0)
                fx = x, fy = y;
    EXPECT_EQ(0, differ) << "first at " << fx << "," << fy;
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_PRIOR, 0);
    Settle();
    EXPECT_TRUE(Render().data == first.data);
}

} // namespace
} // namespace ztb
