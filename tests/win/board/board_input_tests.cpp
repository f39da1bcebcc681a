// The keyboard, the wheel and the counter's tooltip: a click gives the board the focus; Page
// Up/Down and Home/End step through a collection (the arrows move the cell cursor instead); the wheel steps it whether the
// system sends it to the board or to the window with the focus.
#include "board_fixture.h"
#include <commctrl.h>

namespace ztb {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Counter(int n, int of) { return "\x8B " + std::to_string(n) + " of " + std::to_string(of) + " \x9B"; }

class BoardInputTest : public BoardTest
{
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // Another control of the host to hold the focus, as the log list does.
        CRect r(CPoint(8, m_board.GetWindowSize().cy + 16), CSize(200, 24));
        ASSERT_TRUE(m_other.CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &m_host, 1));
        std::string third = kUnique;
        third[0] = '.';
        std::string text = std::string(kUnique) + "\n" + kTwoSolutions + "\n" + third + "\n";
        ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
        Settle();
    }
    void TearDown() override
    {
        m_other.DestroyWindow();
        BoardTest::TearDown();
    }

    // A wheel turn as the system posts it: to hWnd, the pointer at pt (screen coordinates).
    void Wheel(HWND hWnd, POINT pt, int delta)
    {
        ::PostMessageA(hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)delta), MAKELPARAM(pt.x, pt.y));
        zt::PumpPending();
    }
    POINT OverBoard() const
    {
        RECT r;
        ::GetWindowRect(m_board.m_hWnd, &r);
        POINT pt = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        return pt;
    }
    POINT OverOther() const
    {
        RECT r;
        ::GetWindowRect(m_other.m_hWnd, &r);
        POINT pt = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        return pt;
    }

    CWnd m_other;
};

TEST_F(BoardInputTest, AClickTakesTheFocusAndTheKeysStep)
{
    m_other.SetFocus();
    ASSERT_EQ(m_other.m_hWnd, ::GetFocus());
    RECT cell = Layout().Cell(4, 4);
    ::SendMessageA(m_board.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 2, cell.top + 2));
    ::SendMessageA(m_board.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 2, cell.top + 2));
    EXPECT_EQ(m_board.m_hWnd, ::GetFocus()) << "a click gives the board the focus";
    EXPECT_TRUE(Has(BoardText(), Counter(1, 3))) << "a click on the grid does not step";

    struct Key
    {
        UINT vk;
        int shown; // after the key
    } keys[] = { { VK_NEXT, 2 }, { VK_NEXT, 3 }, { VK_NEXT, 3 }, { VK_PRIOR, 2 }, { VK_HOME, 1 }, { VK_PRIOR, 1 },
                 { VK_END, 3 },  { VK_LEFT, 3 }, { VK_UP, 3 },    { VK_PRIOR, 2 }, { VK_RIGHT, 2 }, { VK_DOWN, 2 } };
    for (const Key& k : keys)
    {
        SCOPED_TRACE(testing::Message() << "key " << k.vk);
        ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, k.vk, 0);
        EXPECT_TRUE(Has(BoardText(), Counter(k.shown, 3))) << BoardText();
    }
    // The arrows reach it inside a dialog too.
    EXPECT_TRUE(::SendMessageA(m_board.m_hWnd, WM_GETDLGCODE, VK_LEFT, 0) & DLGC_WANTARROWS);
}

TEST_F(BoardInputTest, TheWheelStepsWhetherItGoesToTheBoardOrToTheFocus)
{
    m_other.SetFocus();
    ASSERT_EQ(m_other.m_hWnd, ::GetFocus());
    // To the window under the pointer: the board, without the focus.
    Wheel(m_board.m_hWnd, OverBoard(), -WHEEL_DELTA);
    EXPECT_TRUE(Has(BoardText(), Counter(2, 3))) << BoardText();
    // To the focus, with the pointer over the board.
    Wheel(m_other.m_hWnd, OverBoard(), -WHEEL_DELTA);
    EXPECT_TRUE(Has(BoardText(), Counter(3, 3))) << BoardText();
    Wheel(m_other.m_hWnd, OverBoard(), WHEEL_DELTA);
    EXPECT_TRUE(Has(BoardText(), Counter(2, 3))) << "up steps back: " << BoardText();
    EXPECT_EQ(m_other.m_hWnd, ::GetFocus()) << "the focus stays where it was";
    Settle();
    EXPECT_GT(CountNear(Render(), Layout().Cell(0, 2), TestColors::kGivens), 20) << "the second puzzle is drawn";

    // The pointer over another window: that window's wheel, not the board's.
    Wheel(m_other.m_hWnd, OverOther(), -WHEEL_DELTA);
    EXPECT_TRUE(Has(BoardText(), Counter(2, 3))) << BoardText();
    // While a modal dialog has the host disabled, the board stays put.
    m_host.EnableWindow(FALSE);
    Wheel(m_other.m_hWnd, OverBoard(), -WHEEL_DELTA);
    m_host.EnableWindow(TRUE);
    EXPECT_TRUE(Has(BoardText(), Counter(2, 3))) << BoardText();
}

// A real turn of the wheel through the system's input, the pointer over the board.
TEST_F(BoardInputTest, AWheelTurnOverTheBoardStepsWithoutAClick)
{
    m_host.SetForegroundWindow();
    m_other.SetFocus();
    POINT pt = OverBoard();
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = (DWORD)-WHEEL_DELTA;
    ASSERT_EQ(1u, ::SendInput(1, &in, sizeof(in)));
    EXPECT_TRUE(zt::PumpUntil([&] { return Has(BoardText(), Counter(2, 3)); }, 3000)) << BoardText();
}

struct TipSearch
{
    HWND board, tip;
};

BOOL CALLBACK FindTip(HWND h, LPARAM p)
{
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    TipSearch* f = (TipSearch*)p;
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && ::GetWindow(h, GW_OWNER) == ::GetAncestor(f->board, GA_ROOT))
        f->tip = h;
    return f->tip == NULL;
}

// The tooltip that holds the board's tool 1, and that tool.
HWND TooltipOf(HWND hBoard, TTTOOLINFOA& ti, char* text)
{
    TipSearch find = { hBoard, NULL };
    ::EnumThreadWindows(::GetCurrentThreadId(), FindTip, (LPARAM)&find);
    if (find.tip == NULL)
        return NULL;
    memset(&ti, 0, sizeof(ti));
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    ti.hwnd = hBoard;
    ti.uId = 1;
    ti.lpszText = text;
    if (!::SendMessageA(find.tip, TTM_GETTOOLINFOA, 0, (LPARAM)&ti))
        return NULL;
    ti.lpszText = text; // the whole text: the tool's information holds at most 80 characters
    ::SendMessageA(find.tip, TTM_GETTEXTA, 512, (LPARAM)&ti);
    return find.tip;
}

TEST_F(BoardInputTest, TheCounterHasATooltipNamingTheKeys)
{
    TTTOOLINFOA ti;
    char text[512] = "";
    HWND tip = TooltipOf(m_board.m_hWnd, ti, text);
    ASSERT_TRUE(tip != NULL) << "the board has a tooltip tool";
    RECT counter = Layout().CounterArea();
    EXPECT_TRUE(::EqualRect(&ti.rect, &counter)) << "the tool covers the counter";
    for (const char* key : { "Page Up", "Page Down", "Home", "End", "arrow", "wheel" })
        EXPECT_TRUE(Has(text, key)) << key << " in: " << text;

    // One puzzle, no counter: the tool covers nothing.
    ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
    Settle();
    TooltipOf(m_board.m_hWnd, ti, text);
    EXPECT_TRUE(::IsRectEmpty(&ti.rect));
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

// The pointer resting on the counter brings the tooltip up.
TEST_F(BoardInputTest, TheTooltipShowsWhenThePointerRestsOnTheCounter)
{
    TTTOOLINFOA ti;
    char text[512] = "";
    HWND tip = TooltipOf(m_board.m_hWnd, ti, text);
    ASSERT_TRUE(tip != NULL);
    m_host.SetForegroundWindow();
    RECT counter = Layout().CounterArea();
    POINT pt = { (counter.left + counter.right) / 2, (counter.top + counter.bottom) / 2 };
    ::ClientToScreen(m_board.m_hWnd, &pt);
    ASSERT_TRUE(::SetCursorPos(pt.x - 3, pt.y));
    zt::PumpPending();
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = 3;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    ASSERT_EQ(1u, ::SendInput(1, &in, sizeof(in)));
    EXPECT_TRUE(zt::PumpUntil([&] { return ::IsWindowVisible(tip) != FALSE; }, 5000)) << "the tooltip came up";
    EXPECT_TRUE(Has(zt::WindowText(tip), "Page Up")) << zt::WindowText(tip);
}

} // namespace
} // namespace ztb

namespace ztb {
namespace {

TEST_F(BoardInputTest, AClickOnTheCounterStepsOnlyOnItsGlyphs)
{
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
    Settle();
    ASSERT_TRUE(Has(BoardText(), Counter(2, 3))) << BoardText();
    RECT area = Layout().CounterArea();
    // Ink runs of the counter's line, left to right, as [first, last] columns: found in the
    // pixels, so the clicks land where the glyphs are drawn, whatever the font.
    zt::Pixels px = Render();
    std::vector<std::pair<int, int>> runs;
    for (int x = area.left; x < area.right; ++x)
    {
        RECT col = { x, area.top, x + 1, area.bottom };
        bool ink = CountInk(px, col) > 0;
        if (ink && !runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else if (ink)
            runs.push_back({ x, x });
    }
    ASSERT_GE(runs.size(), 4u) << "the glyphs, the numbers and the word";
    const auto prev = runs.front(), next = runs.back();
    const int y = (area.top + area.bottom) / 2;
    struct Case
    {
        const char* name;
        int x;
        int shown;  // the counter after the click, from 2 of 3
    } cases[] = {
        { "on the \x8B", (prev.first + prev.second) / 2, 1 },
        { "just left of the \x8B", prev.first - 2, 1 },
        { "on the \x9B", (next.first + next.second) / 2, 3 },
        { "just right of the \x9B", next.second + 2, 3 },
        { "on the words between", (prev.second + next.first) / 2, 2 },
        { "on the line left of the counter", area.left + 2, 2 },
        { "far left of the \x8B", prev.first - 12, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_HOME, 0);
        ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_NEXT, 0);
        ::SendMessageA(m_board.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, y));
        ::SendMessageA(m_board.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(c.x, y));
        EXPECT_TRUE(Has(BoardText(), Counter(c.shown, 3))) << "x " << c.x << ": " << BoardText();
    }
}

} // namespace
} // namespace ztb
