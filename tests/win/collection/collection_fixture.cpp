/*
 * Builds a small set of sudoku lines with known verdicts and drives the board and its collection
 * window by window messages. Items feeds CollectionText, whose text Load hands to the board. The
 * window is looked up by title on every use, so OpenWindow must succeed before the header, filter
 * and verdict helpers are called.
 */
#include "collection_fixture.h"
#include <commctrl.h>

namespace ztc {

namespace {

const char kSolution[] = "831659742742381569569472831953726184184593276276814953398265417625147398417938625";
const char kPuzzle[] = ".3...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";
const char kSecond[] = "6.8......25...61...41..2.63.2.......1.457.......3.8..6.1...3.4..86.152..3..68....";
// kPuzzle with one wrong digit that clashes with no given; and less one given.
const char kNoSolution[] = "13...9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";
// kPuzzle without the 3 in cell 1, which leaves 22 givens.
const char kSeveral[] = ".....9.4....3..5......7...19.3.........5...762..8..9......6..176.......84.79.....";

// Cells count from 0 along the rows, so 40 is the centre and 0, 1, 2, 9, 10, 11, 18, 19, 20 are
// the top left box; each must lie within the line.
std::string Emptied(const char* line, std::initializer_list<int> cells)
{
    std::string s(line);
    for (int c : cells)
        s[c] = '.';
    return s;
}

} // namespace

// Tests name rows by position, so the order matters. "delta" puts a 3 in cell 0 beside the given 3
// in cell 1, a clash within the row.
std::vector<Item> Items()
{
    return {
        { "Gamma", Emptied(kSolution, { 40 }) },
        { "alpha", kSeveral },
        { "", Emptied(kSolution, { 0, 1, 2, 9, 10, 11, 18, 19, 20 }) },
        { "Beta", kNoSolution },
        { "beta two", Emptied(kSolution, { 0 }) },
        { "delta", std::string("3") + (kPuzzle + 1) },
        { "Epsilon", kPuzzle },
        { "zeta", kSecond },
    };
}

std::string CollectionText(const std::vector<Item>& items)
{
    std::string text;
    for (const Item& it : items)
    {
        if (*it.title)
            text += std::string("#D ") + it.title + "\r\n";
        text += it.line + "\r\n";
    }
    return text;
}

void PressKey(HWND hWnd, UINT vk, bool ctrl, bool shift)
{
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // Saved before the modifiers change and put back afterwards, so no held Ctrl or Shift leaks
    // into later input. SendMessage returns only after the handler is done, so the handler sees
    // the changed state.
    BYTE saved[256];
    memcpy(saved, keys, sizeof(keys));
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::SendMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
    ::SetKeyboardState(saved);
}

std::string CellText(HWND list, int row, int column)
{
    char buf[260] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buf;
    item.cchTextMax = sizeof(buf);
    ::SendMessageA(list, LVM_GETITEMTEXTA, (WPARAM)row, (LPARAM)&item);
    return buf;
}

int RowCount(HWND list) { return (int)::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); }

std::vector<std::string> ColumnTexts(HWND list, int column)
{
    std::vector<std::string> v;
    for (int r = 0, n = RowCount(list); r < n; ++r)
        v.push_back(CellText(list, r, column));
    return v;
}

// Dropping the stored booklet choice makes each test start from the default options.
void CollectionTest::SetUp()
{
    ztb::BoardTest::SetUp();
    ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\BoardTests\\Booklet");
}

void CollectionTest::TearDown()
{
    // A window left open would be found by title in the next test.
    if (HWND h = Window())
        ::DestroyWindow(h);
    ztb::BoardTest::TearDown();
}

void CollectionTest::Load(const std::vector<Item>& items)
{
    std::string text = CollectionText(items);
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size())) << m_board.GetLastLoadError();
}

void CollectionTest::AnalyseAll()
{
    // "Analysed " does not match the running "Analysing " line, so the wait ends only at the final
    // status.
    PressKey(m_board.m_hWnd, VK_F8);
    EXPECT_TRUE(zt::PumpUntil([&] { return BoardText().find("Analysed ") != std::string::npos; }, 30000))
        << BoardText();
}

HWND CollectionTest::Window() const { return zt::FindProcessWindow("#32770", "Collection"); }

HWND CollectionTest::OpenWindow()
{
    PressKey(m_board.m_hWnd, 'L', true, true);
    zt::PumpUntil([&] { return Window() != NULL; }, 3000);
    return Window();
}

void CollectionTest::ClickHeader(int column)
{
    HWND header = (HWND)::SendMessageA(List(), LVM_GETHEADER, 0, 0);
    RECT r = {};
    ::SendMessageA(header, HDM_GETITEMRECT, column, (LPARAM)&r);
    LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageA(header, WM_LBUTTONUP, 0, at);
    zt::PumpPending();
}

void CollectionTest::SetFilterText(int id, const char* text)
{
    // Read before the text is set, or the change could be missed. A filter that leaves the count
    // line as it was waits out the two seconds without failing.
    std::string before = CountText();
    ::SetDlgItemTextA(Window(), id, text);
    // The window filters a moment after the typing stops.
    zt::PumpUntil([&] { return CountText() != before; }, 2000);
    zt::PumpPending();
}

void CollectionTest::ChooseVerdict(int choice)
{
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification is sent by hand.
    HWND combo = ::GetDlgItem(Window(), 1301);
    ::SendMessageA(combo, CB_SETCURSEL, choice, 0);
    ::SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(1301, CBN_SELCHANGE), (LPARAM)combo);
    zt::PumpPending();
}

} // namespace ztc
