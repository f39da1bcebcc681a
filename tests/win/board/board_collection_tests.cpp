// A collection as large as a puzzle file may be, in this 32-bit process: it loads, the board
// shows its first puzzle and steps to its last; one byte more is refused and keeps the puzzles.
#include "board_fixture.h"

namespace ztb {
namespace {

const unsigned long long kBound = 64ull * 1024 * 1024; // the reader's bound on a file

// kUnique with its digits relabelled: still one solution, and cell 2 stays empty.
std::string Relabelled(int shift)
{
    std::string s = kUnique;
    for (char& c : s)
        if (c >= '1' && c <= '9')
            c = (char)('1' + (c - '1' + shift) % 9);
    return s;
}

// Writes a file of exactly `bytes` bytes: a comment line that pads it, then one puzzle a line
// (CRLF), the last one kTwoSolutions. Returns the number of puzzles.
size_t WriteCollection(const std::string& path, unsigned long long bytes)
{
    const size_t line = 81 + 2;
    const size_t count = (size_t)((bytes - 4) / line); // room for a comment line of 4 or more
    const size_t pad = (size_t)(bytes - count * line);
    std::string text;
    text.reserve((size_t)bytes);
    text += "#" + std::string(pad - 3, ' ') + "\r\n";
    for (size_t i = 0; i + 1 < count; ++i)
        text += Relabelled((int)(i % 9)) + "\r\n";
    text += std::string(kTwoSolutions) + "\r\n";
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, text.data(), (DWORD)text.size(), &written, NULL);
    ::CloseHandle(h);
    return ok && written == text.size() ? count : 0;
}

bool Append(const std::string& path, const char* bytes)
{
    HANDLE h = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, bytes, (DWORD)strlen(bytes), &written, NULL);
    ::CloseHandle(h);
    return ok != FALSE;
}

std::string TempFile(const char* name)
{
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

TEST_F(BoardTest, ACollectionAtTheSizeBoundLoadsAndStepsToItsLastPuzzle)
{
    const std::string path = TempFile("zt_collection_at_bound.txt");
    const size_t count = WriteCollection(path, kBound);
    ASSERT_GT(count, 800000u);
    const std::string total = std::to_string((unsigned)count);

    ASSERT_TRUE(m_board.LoadFromFile(path.c_str()));
    EXPECT_TRUE(m_board.m_bValid) << "the first puzzle has one solution";
    EXPECT_NE(std::string::npos, zt::WindowText(m_board.m_hWnd).find("1 of " + total + " "))
        << "the counter has the whole collection's count at once: " << zt::WindowText(m_board.m_hWnd);
    Settle();
    zentile::BoardLayout l = Layout();
    RECT cell2 = l.Cell(0, 2); // empty in every puzzle but the last
    zt::Pixels first = Render();
    EXPECT_EQ(0, CountNear(first, cell2, TestColors::kGivens));
    EXPECT_GT(CountNear(first, l.Cell(0, 0), TestColors::kGivens), 20);

    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_END, 0);
    Settle();
    zt::Pixels last = Render();
    EXPECT_GT(CountNear(last, cell2, TestColors::kGivens), 20) << "the last puzzle is shown";
    EXPECT_NE(std::string::npos, zt::WindowText(m_board.m_hWnd).find(total + " of " + total))
        << zt::WindowText(m_board.m_hWnd);
    EXPECT_TRUE(m_board.m_bValid) << "stepping does not change m_bValid";

    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_PRIOR, 0);
    Settle();
    EXPECT_EQ(0, CountNear(Render(), cell2, TestColors::kGivens)) << "the one before the last";
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
    Settle();
    EXPECT_TRUE(Render().data == last.data);

    // One byte over the bound: refused before it is read, and the board keeps its puzzles.
    ASSERT_TRUE(Append(path, "\n"));
    EXPECT_FALSE(m_board.LoadFromFile(path.c_str()));
    Settle();
    EXPECT_GT(CountNear(Render(), cell2, TestColors::kGivens), 20) << "the last puzzle is still shown";
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_HOME, 0);
    Settle();
    EXPECT_TRUE(Render().data == first.data) << "the collection is still the board's";
    ::DeleteFileA(path.c_str());
}

// A large collection, plain up to a line near its end that has a label: read whole, as the
// label's line needs, with every puzzle in place.
TEST_F(BoardTest, ACollectionPlainButForItsLastLinesLoadsEveryPuzzle)
{
    const std::string path = TempFile("zt_collection_labelled_end.txt");
    std::string text;
    const int plain = 40000; // some megabytes: more than one piece of the file
    for (int i = 0; i < plain; ++i)
        text += Relabelled(i % 9) + "\r\n";
    text += "Last: " + std::string(kTwoSolutions) + "\r\n";
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written = 0;
    ::WriteFile(h, text.data(), (DWORD)text.size(), &written, NULL);
    ::CloseHandle(h);
    ASSERT_EQ(text.size(), (size_t)written);

    ASSERT_TRUE(m_board.LoadFromFile(path.c_str()));
    EXPECT_TRUE(m_board.m_bValid);
    const std::string total = std::to_string(plain + 1);
    EXPECT_NE(std::string::npos, zt::WindowText(m_board.m_hWnd).find("1 of " + total + " "))
        << zt::WindowText(m_board.m_hWnd);
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_END, 0);
    Settle();
    const std::string last = zt::WindowText(m_board.m_hWnd);
    EXPECT_NE(std::string::npos, last.find(total + " of " + total)) << last;
    EXPECT_NE(std::string::npos, last.find("Last")) << "the label is the last puzzle's title: " << last;
    EXPECT_TRUE(m_board.m_bValid) << "m_bValid is still the first puzzle's";
    ::DeleteFileA(path.c_str());
}

} // namespace
} // namespace ztb
