/*
 * Gives each board test a host window with a fresh board on a known colour profile, and the means
 * to read back what the board drew. SetUp goes from profile to host to board, and TearDown undoes
 * them in reverse. Settle and NeedsPaint work on the window's update region, while Render,
 * CountNear and SameIn work on pixels drawn into memory, within rectangles taken from Layout.
 */
#include "board_fixture.h"
#include <cstdlib>

ZT_TEST_APP("BoardTests", "Brantwell")

namespace ztb {

const char kUnique[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char kUniqueSolved[] =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// The solved grid above with a rectangle of two rows, two columns and two boxes emptied, whose
// two values may swap: exactly two solutions, differing in those four cells.
const char kTwoSolutions[] =
    "53467891267219534819834256785976.42.42685.79.713924856961537284287419635345286179";

// Written out by hand because clearing and reading go straight to the registry while
// WriteTestColors goes through MFC; both must reach the same key.
static const char kProfileKey[] = "Software\\Brantwell\\BoardTests";

void ClearColorProfile()
{
    HKEY hKey;
    // On a machine without the key there is nothing to clear, and a missing subkey is ignored too.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kProfileKey, 0, KEY_ALL_ACCESS, &hKey) == ERROR_SUCCESS)
    {
        ::RegDeleteKeyA(hKey, "Colors");
        ::RegDeleteKeyA(hKey, "Play"); // the play options: every test starts with the defaults
        ::RegCloseKey(hKey);
    }
}

void WriteTestColors()
{
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt("Colors", "Background", TestColors::kBackground);
    app->WriteProfileInt("Colors", "Lines", TestColors::kLines);
    app->WriteProfileInt("Colors", "Givens", TestColors::kGivens);
    app->WriteProfileInt("Colors", "Placed", TestColors::kPlaced);
    app->WriteProfileInt("Colors", "PencilMarks", TestColors::kPencil);
    app->WriteProfileInt("Colors", "Solution", TestColors::kSolution);
}

DWORD ReadProfileColor(const char* entry, bool* found)
{
    std::string key = std::string(kProfileKey) + "\\Colors";
    // A missing entry gives 0, which is also black, so callers need found to tell the two apart.
    DWORD value = 0, size = sizeof(value), type = 0;
    *found = ::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_DWORD, &type, &value, &size) ==
             ERROR_SUCCESS;
    return value;
}

void BoardTest::SetUp()
{
    ClearColorProfile();
    WriteTestColors();
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(NULL, (LPCSTR)IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, "Board host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 560, NULL, NULL));
    CSize size = m_board.GetWindowSize();
    CRect rect(CPoint(8, 8), size);
    m_board.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, rect, &m_host, 9999, NULL);
    // Create's own result is not looked at; this check stands in for it and stops SetUp before the
    // board is used.
    ASSERT_TRUE(::IsWindow(m_board.m_hWnd));
    m_board.Write(&CZentileWnd::m_bShowPencilMarks, TRUE);
    m_board.Write(&CZentileWnd::m_bShowSolution, FALSE);
    m_board.m_hHostWnd = m_host.m_hWnd;
    Settle();
}

void BoardTest::TearDown()
{
    // The child goes first, since destroying the host would take the board's window with it.
    m_board.DestroyWindow();
    m_host.DestroyWindow();
    zt::PumpPending();
    ClearColorProfile();
}

// With no rectangle and no erase this merely asks: the update region stays as it was.
bool BoardTest::NeedsPaint() const { return ::GetUpdateRect(m_board.m_hWnd, NULL, FALSE) != FALSE; }

void BoardTest::Settle()
{
    ::UpdateWindow(m_board.m_hWnd);
    EXPECT_TRUE(zt::PumpUntil([&] { return !NeedsPaint(); }, 2000)) << "the board did not paint";
}

zt::Pixels BoardTest::Render()
{
    RECT rc;
    ::GetClientRect(m_board.m_hWnd, &rc);
    // Drawing on request into memory keeps the pixels independent of windows that cover the board
    // on screen.
    return zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) {
        ::SendMessageA(m_board.m_hWnd, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    });
}

zentile::BoardLayout BoardTest::Layout() const
{
    RECT rc;
    ::GetClientRect(m_board.m_hWnd, &rc);
    return zentile::ComputeBoardLayout(rc, true);
}

int BoardTest::CountNear(const zt::Pixels& px, const RECT& r, COLORREF c)
{
    unsigned want = zt::Rgb(c);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
        {
            unsigned p = px.At(x, y);
            // The casts come before the subtraction because an unsigned difference would wrap
            // below zero.
            int dr = (int)((p >> 16) & 255) - (int)((want >> 16) & 255);
            int dg = (int)((p >> 8) & 255) - (int)((want >> 8) & 255);
            int db = (int)(p & 255) - (int)(want & 255);
            // Squared distance, limit excluded: against white, grey 221 gives 3 * 34 * 34 = 3468
            // and counts, grey 220 gives 3675 and does not.
            if (dr * dr + dg * dg + db * db < 60 * 60)
                ++n;
        }
    return n;
}

void BoardTest::ExpectOnlyTheStatusRepaints() const
{
    RECT update = {}, status = Layout().status, both = {};
    // Needed beside the union test, which an empty update region would pass. Call this before
    // Settle, as painting empties the region.
    EXPECT_TRUE(::GetUpdateRect(m_board.m_hWnd, &update, FALSE)) << "the failure strip appears";
    ::UnionRect(&both, &update, &status);
    // The union equals the status area just when the update lies inside it; an update starting 10
    // pixels higher would move the union's top and fail.
    EXPECT_TRUE(::EqualRect(&both, &status)) << "only the lines under the grid are repainted";
}

bool BoardTest::SameIn(const zt::Pixels& a, const zt::Pixels& b, const RECT& r)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.At(x, y) != b.At(x, y))
                return false;
    return true;
}

Clip ReadClipboard(HWND owner, const RECT& rc)
{
    Clip c;
    // Asked before opening, which this query does not need, so hasText is set even if the
    // clipboard cannot be opened.
    c.hasText = ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    COpenClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return c;
    CGlobalMemLock dib(::GetClipboardData(CF_DIB));
    if (const BITMAPINFOHEADER* bih = dib.As<const BITMAPINFOHEADER>())
    {
        // Drawn while the clipboard is still open, because it owns the handle. The pixels follow
        // the header and its colour table: a 40-byte header with 2 colours puts them at byte 48.
        c.dib = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) {
            ::StretchDIBits(hdc, 0, 0, rc.right, rc.bottom, 0, 0, rc.right, rc.bottom,
                            (const BYTE*)bih + bih->biSize + bih->biClrUsed * 4, (const BITMAPINFO*)bih,
                            DIB_RGB_COLORS, SRCCOPY);
        });
    }
    HENHMETAFILE hEmf = (HENHMETAFILE)::GetClipboardData(CF_ENHMETAFILE);
    if (hEmf != NULL)
        c.emf = zt::RenderToMemory(rc.right, rc.bottom, [&](HDC hdc) { ::PlayEnhMetaFile(hdc, hEmf, &rc); });
    return c;
}

} // namespace ztb
