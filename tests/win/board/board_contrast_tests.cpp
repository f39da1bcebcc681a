// High contrast: switched on, with the broadcast that tells every top-level window, the board's
// pixels on the screen are the system's colours only; switched off, its own palette comes back.
// Wine keeps no high-contrast mode (SPI_SETHIGHCONTRAST fails, SPI_GETHIGHCONTRAST always says
// off), so the board's own question is answered here, through its import of the function.
#include "board_fixture.h"
#include <memory>
#include <algorithm>
#include <iterator>
#include "import_hook.h"

namespace ztb {
namespace {

bool g_on = false;
ImportHook* g_hook = nullptr;

BOOL WINAPI FakeSystemParametersInfo(UINT action, UINT param, PVOID data, UINT flags)
{
    if (action == SPI_GETHIGHCONTRAST && data != nullptr)
    {
        HIGHCONTRASTA* hc = (HIGHCONTRASTA*)data;
        hc->dwFlags = g_on ? HCF_HIGHCONTRASTON | HCF_AVAILABLE : HCF_AVAILABLE;
        hc->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return g_hook->Original<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT)>()(action, param, data, flags);
}

// The mode switched as the system's settings switch it: then every top-level window is told.
void SetHighContrast(bool on)
{
    g_on = on;
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0, SMTO_ABORTIFHUNG, 2000, &result);
}

class BoardContrastTest : public BoardTest
{
protected:
    void SetUp() override
    {
        m_hook.reset(new ImportHook(::GetModuleHandleA("ZentileWndR.dll"), "user32.dll", "SystemParametersInfoA",
                                    (void*)FakeSystemParametersInfo));
        g_hook = m_hook.get();
        ASSERT_TRUE(m_hook->Installed());
        BoardTest::SetUp();
    }
    void TearDown() override
    {
        SetHighContrast(false);
        BoardTest::TearDown();
        m_hook.reset();
        g_hook = nullptr;
    }
    std::unique_ptr<ImportHook> m_hook;
};

TEST_F(BoardContrastTest, InHighContrastTheBoardUsesOnlyTheSystemsColours)
{
    // Givens that clash, pencil marks and a second puzzle's counter: every ink the board has.
    std::string clash = kUnique;
    clash[2] = '5';
    std::string text = clash + "\n" + kUnique + "\n";
    ASSERT_TRUE(m_board.LoadFromString(text.c_str(), (unsigned long)text.size()));
    m_host.SetForegroundWindow();
    m_board.SetFocus();
    ::SendMessageA(m_board.m_hWnd, WM_KEYDOWN, VK_DOWN, 0); // the cursor to a given that does not clash
    Settle();
    zt::Pixels before = zt::CaptureClient(m_board.m_hWnd);
    RECT given = Layout().Cell(0, 1), cursor = Layout().Cell(1, 0);
    ASSERT_GT(CountNear(before, given, TestColors::kGivens), 20) << "the palette's givens first";

    SetHighContrast(true);
    zt::PumpPending();
    Settle();
    zt::Pixels px = zt::CaptureClient(m_board.m_hWnd);
    const unsigned system[] = { zt::Rgb(::GetSysColor(COLOR_WINDOW)), zt::Rgb(::GetSysColor(COLOR_WINDOWTEXT)),
                                zt::Rgb(::GetSysColor(COLOR_HIGHLIGHT)), zt::Rgb(::GetSysColor(COLOR_GRAYTEXT)) };
    int others = 0, firstX = -1, firstY = -1;
    unsigned first = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
        {
            unsigned p = px.At(x, y);
            if (std::find(std::begin(system), std::end(system), p) == std::end(system))
            {
                if (others++ == 0)
                {
                    firstX = x;
                    firstY = y;
                    first = p;
                }
            }
        }
    EXPECT_EQ(0, others) << "first at " << firstX << "," << firstY << ": " << std::hex << first;
    EXPECT_GT(CountNear(px, given, ::GetSysColor(COLOR_WINDOWTEXT)), 20) << "the givens in window text";
    // The cursor's cue stays, in the highlight.
    int cue = 0;
    for (int y = cursor.top; y < cursor.bottom; ++y)
        for (int x = cursor.left; x < cursor.right; ++x)
            cue += px.At(x, y) == zt::Rgb(::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(cue, Layout().cell);

    SetHighContrast(false);
    zt::PumpPending();
    Settle();
    EXPECT_GT(CountNear(zt::CaptureClient(m_board.m_hWnd), given, TestColors::kGivens), 20) << "the palette again";
}

} // namespace
} // namespace ztb
