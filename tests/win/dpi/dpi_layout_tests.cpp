// Both programs at 96, 120, 144 and 192 dpi (the prefix's LogPixels, set for one run and put
// back): every visible window lies inside its parent's client area and overlaps no visible
// sibling, in the main window and in the About box; the toolbar's buttons and pictures grow
// with the DPI. Everything is read from outside, as another program would see it.
#include "program_support.h"
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

ZT_TEST_APP("DPI layout tests", "")

namespace {

const char kDesktopKey[] = "Control Panel\\Desktop";

typedef HANDLE(WINAPI* SetContextFn)(HANDLE);
const HANDLE kPerMonitorV2 = (HANDLE)(INT_PTR)-4;

// This process per-monitor aware, so the rectangles it reads are the programs' own pixels
// whatever awareness they run with.
struct PerMonitorThread
{
    PerMonitorThread()
    {
        if (auto set = (SetContextFn)(void*)::GetProcAddress(::GetModuleHandleA("user32.dll"),
                                                             "SetThreadDpiAwarenessContext"))
            m_old = set(kPerMonitorV2);
    }
    ~PerMonitorThread()
    {
        if (auto set = (SetContextFn)(void*)::GetProcAddress(::GetModuleHandleA("user32.dll"),
                                                             "SetThreadDpiAwarenessContext"))
            if (m_old != NULL)
                set(m_old);
    }
    PerMonitorThread(const PerMonitorThread&) = delete;
    PerMonitorThread& operator=(const PerMonitorThread&) = delete;
    HANDLE m_old = NULL;
};

// The prefix's LogPixels set to dpi for the life of the object, the old value (or its absence)
// put back afterwards, so the other tests run at the DPI they expect.
class LogPixelsScope
{
public:
    explicit LogPixelsScope(DWORD dpi)
    {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, NULL, 0, KEY_READ | KEY_WRITE, NULL, &m_key, NULL) !=
            ERROR_SUCCESS)
            return;
        DWORD type = 0, size = sizeof(m_old);
        m_hadOld = ::RegQueryValueExA(m_key, "LogPixels", NULL, &type, (BYTE*)&m_old, &size) == ERROR_SUCCESS &&
                   type == REG_DWORD;
        m_set = ::RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, (const BYTE*)&dpi, sizeof(dpi)) == ERROR_SUCCESS;
    }
    ~LogPixelsScope()
    {
        if (m_key == NULL)
            return;
        if (m_hadOld)
            ::RegSetValueExA(m_key, "LogPixels", 0, REG_DWORD, (const BYTE*)&m_old, sizeof(m_old));
        else
            ::RegDeleteValueA(m_key, "LogPixels");
        ::RegCloseKey(m_key);
    }
    LogPixelsScope(const LogPixelsScope&) = delete;
    LogPixelsScope& operator=(const LogPixelsScope&) = delete;
    bool Set() const { return m_set; }

private:
    HKEY m_key = NULL;
    DWORD m_old = 0;
    bool m_hadOld = false, m_set = false;
};


int ScaledBy(int value, int dpi) { return ::MulDiv(value, dpi, 96); }

std::string Describe(HWND h)
{
    char cls[64] = "";
    ::GetClassNameA(h, cls, sizeof(cls));
    char buf[160];
    RECT r;
    ::GetWindowRect(h, &r);
    wsprintfA(buf, "%s id %d (%d,%d)-(%d,%d)", cls, ::GetDlgCtrlID(h), r.left, r.top, r.right, r.bottom);
    return buf;
}

// Every visible child of parent, then theirs: inside the parent's client area, and apart from
// each visible sibling. where names the window checked in a failure. A parent that shows a
// scroll bar (a form taller than the screen lets its frame be) may hold children past that
// edge: the user scrolls to them.
void ExpectTidyChildren(HWND parent, const std::string& where, int* checked)
{
    RECT client;
    ::GetClientRect(parent, &client);
    ::MapWindowPoints(parent, NULL, (POINT*)&client, 2);
    LONG style = ::GetWindowLongA(parent, GWL_STYLE);
    if (style & WS_VSCROLL)
        client.bottom = LONG_MAX / 2;
    if (style & WS_HSCROLL)
        client.right = LONG_MAX / 2;
    std::vector<HWND> kids;
    for (HWND c = ::GetWindow(parent, GW_CHILD); c != NULL; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::IsWindowVisible(c))
            kids.push_back(c);
    for (size_t i = 0; i < kids.size(); ++i)
    {
        RECT r, inside;
        ::GetWindowRect(kids[i], &r);
        ++*checked;
        ::IntersectRect(&inside, &r, &client);
        EXPECT_TRUE(::EqualRect(&inside, &r)) << where << ": " << Describe(kids[i]) << " leaves its parent "
                                              << Describe(parent);
        for (size_t j = i + 1; j < kids.size(); ++j)
        {
            RECT o, both;
            ::GetWindowRect(kids[j], &o);
            EXPECT_FALSE(::IntersectRect(&both, &r, &o))
                << where << ": " << Describe(kids[i]) << " overlaps " << Describe(kids[j]);
        }
        ExpectTidyChildren(kids[i], where, checked);
    }
}

// The visible #32770 window of the process other than notThis, waited for.
HWND WaitForDialog(DWORD pid, HWND notThis)
{
    HWND found = NULL;
    zt::PumpUntil(
        [&] {
            HWND h = zt::FindWindowOfProcess(pid, "#32770");
            found = h != notThis ? h : NULL;
            return found != NULL;
        },
        10000);
    return found;
}

struct Shot
{
    int w = 0, h = 0;
    std::vector<unsigned> px; // 0x00RRGGBB
};

// What the screen shows of a window, as 32-bit pixels.
Shot ScreenOf(HWND h)
{
    Shot s;
    RECT r;
    ::GetWindowRect(h, &r);
    s.w = r.right - r.left;
    s.h = r.bottom - r.top;
    HDC screen = ::GetDC(NULL);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = s.w;
    bi.bmiHeader.biHeight = -s.h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    if (dib != NULL)
    {
        HGDIOBJ old = ::SelectObject(mem, dib);
        ::BitBlt(mem, 0, 0, s.w, s.h, screen, r.left, r.top, SRCCOPY);
        ::GdiFlush();
        s.px.assign((unsigned*)bits, (unsigned*)bits + (size_t)s.w * s.h);
        ::SelectObject(mem, old);
        ::DeleteObject(dib);
    }
    ::DeleteDC(mem);
    ::ReleaseDC(NULL, screen);
    for (unsigned& p : s.px)
        p &= 0xFFFFFF;
    return s;
}

// Pixels of the toolbar's pictures: those of no colour the bar itself paints with (face,
// shadow, highlight, dark shadow), so separators and edges do not count.
int PictureInk(HWND toolbar)
{
    Shot s = ScreenOf(toolbar);
    const int sys[] = { COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT };
    int ink = 0;
    for (unsigned p : s.px)
    {
        bool bar = false;
        for (int c : sys)
            bar = bar || p == zt::Rgb(::GetSysColor(c));
        ink += bar ? 0 : 1;
    }
    return ink;
}

HWND Toolbar(HWND frame)
{
    for (HWND c = ::GetWindow(frame, GW_CHILD); c != NULL; c = ::GetWindow(c, GW_HWNDNEXT))
    {
        char cls[64] = "";
        ::GetClassNameA(c, cls, sizeof(cls));
        if (lstrcmpiA(cls, TOOLBARCLASSNAMEA) == 0)
            return c;
    }
    return NULL;
}

struct Case
{
    const char* program;
    int dpi;
};

const Case kCases[] = {
    { "ZentileDlg.exe", 96 },  { "ZentileDlg.exe", 120 }, { "ZentileDlg.exe", 144 }, { "ZentileDlg.exe", 192 },
    { "ZentileSDI.exe", 96 },  { "ZentileSDI.exe", 120 }, { "ZentileSDI.exe", 144 }, { "ZentileSDI.exe", 192 },
};

std::string Where(const Case& c, const char* what)
{
    return std::string(c.program) + " at " + std::to_string(c.dpi) + " dpi, " + what;
}

// Main window and About box at each DPI: nothing leaves its parent or overlaps a sibling.
TEST(DpiLayout, NoWindowLeavesItsParentOrOverlapsASibling)
{
    PerMonitorThread aware;
    for (const Case& c : kCases)
    {
        LogPixelsScope dpi(c.dpi);
        ASSERT_TRUE(dpi.Set());
        zt::RunningProgram run(c.program);
        ASSERT_TRUE(run.started) << c.program;
        zt::PumpUntil([] { return false; }, 300);
        int checked = 0;
        ExpectTidyChildren(run.hWnd, Where(c, "main window"), &checked);
        EXPECT_GE(checked, 2) << Where(c, "main window");

        ::PostMessageA(run.hWnd, WM_COMMAND, ID_APP_ABOUT, 0);
        HWND about = WaitForDialog(run.pi.dwProcessId, run.hWnd);
        ASSERT_TRUE(about != NULL) << Where(c, "About box");
        checked = 0;
        ExpectTidyChildren(about, Where(c, "About box"), &checked);
        EXPECT_GE(checked, 6) << Where(c, "About box");
        ::PostMessageA(about, WM_COMMAND, IDOK, 0);
        ::PostMessageA(run.hWnd, WM_CLOSE, 0, 0);
        EXPECT_TRUE(run.Ended()) << c.program;
    }
}

// The mail link's ink at each DPI: the underline ends where the text's own ink ends (within the right bearing of its last letter), not past it.
TEST(DpiLayout, TheLinksUnderlineEndsWithItsText)
{
    PerMonitorThread aware;
    for (const Case& c : kCases)
    {
        LogPixelsScope dpi(c.dpi);
        ASSERT_TRUE(dpi.Set());
        zt::RunningProgram run(c.program);
        ASSERT_TRUE(run.started) << c.program;
        ::PostMessageA(run.hWnd, WM_COMMAND, ID_APP_ABOUT, 0);
        HWND about = WaitForDialog(run.pi.dwProcessId, run.hWnd);
        ASSERT_TRUE(about != NULL) << Where(c, "About box");
        HWND link = ::GetDlgItem(about, 1002);
        ASSERT_TRUE(link != NULL);
        zt::PumpUntil([] { return false; }, 300);
        Shot s = ScreenOf(link);
        ASSERT_GT(s.w * s.h, 0);
        const unsigned paper = s.px[0];
        // The underline: the row with the most ink (descenders reach lower, but only in places).
        int underline = -1, most = 0;
        for (int y = 0; y < s.h; ++y)
        {
            int n = 0;
            for (int x = 0; x < s.w; ++x)
                n += s.px[(size_t)y * s.w + x] != paper ? 1 : 0;
            if (n > most)
            {
                most = n;
                underline = y;
            }
        }
        ASSERT_GE(underline, 0) << Where(c, "the link shows nothing");
        int lineEnd = -1, textEnd = -1;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                if (s.px[(size_t)y * s.w + x] != paper)
                {
                    if (y == underline)
                        lineEnd = x > lineEnd ? x : lineEnd;
                    else if (y < underline - ScaledBy(1, c.dpi))
                        textEnd = x > textEnd ? x : textEnd;
                }
        ASSERT_GE(textEnd, 0) << Where(c, "no text above the underline");
        EXPECT_LE(lineEnd, textEnd + ScaledBy(2, c.dpi)) << Where(c, "underline past the text");
        EXPECT_GE(lineEnd, textEnd - ScaledBy(2, c.dpi)) << Where(c, "underline short of the text");
        ::PostMessageA(about, WM_COMMAND, IDOK, 0);
        ::PostMessageA(run.hWnd, WM_CLOSE, 0, 0);
        EXPECT_TRUE(run.Ended()) << c.program;
    }
}

// A puzzle on the board of ZentileDlg at each DPI: the board's frame line and the ink of its
// given digits (dark pixels off the long dark rows and columns of the box lines) grow with the
// DPI as the 96 dpi ones scaled, so its lines and fonts are made for the DPI.
TEST(DpiLayout, TheBoardsLinesAndDigitsGrowWithTheDpi)
{
    PerMonitorThread aware;
    const char kPuzzle[] = "..3.2.6..9..3.5..1..18.64....81.29..7.......8..67.82....26.95..8..2.3..9..5.1.3..";
    int frame96 = 0, digits96 = 0;
    for (const Case& c : kCases)
    {
        if (lstrcmpA(c.program, "ZentileDlg.exe") != 0)
            continue;
        LogPixelsScope dpi(c.dpi);
        ASSERT_TRUE(dpi.Set());
        zt::RunningProgram run(c.program);
        ASSERT_TRUE(run.started);
        HWND board = ::FindWindowExA(run.hWnd, NULL, "ZentileBoard", NULL);
        HWND log = ::GetDlgItem(run.hWnd, 1001);
        ASSERT_TRUE(board != NULL && log != NULL);
        ASSERT_TRUE(zt::PutClipboardText(kPuzzle));
        ::PostMessageA(run.hWnd, WM_COMMAND, 32775, 0); // Load from Clipboard
        ASSERT_TRUE(zt::PumpUntil([&] { return ::SendMessageA(log, LB_GETCOUNT, 0, 0) > 0; })) << c.dpi;
        zt::PumpUntil([] { return false; }, 300);
        Shot s = ScreenOf(board);
        auto dark = [&](int x, int y) {
            unsigned p = s.px[(size_t)y * s.w + x];
            return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 250;
        };
        std::vector<bool> lineRow(s.h), lineCol(s.w);
        for (int y = 0; y < s.h; ++y)
        {
            int n = 0;
            for (int x = 0; x < s.w; ++x)
                n += dark(x, y) ? 1 : 0;
            lineRow[y] = n > s.w / 2;
        }
        for (int x = 0; x < s.w; ++x)
        {
            int n = 0;
            for (int y = 0; y < s.h; ++y)
                n += dark(x, y) ? 1 : 0;
            lineCol[x] = n > s.h / 2;
        }
        int frame = 0;
        for (int x = 0; x < s.w; ++x)
            if (lineCol[x])
            {
                while (x + frame < s.w && lineCol[x + frame])
                    ++frame;
                break;
            }
        int digits = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                digits += !lineRow[y] && !lineCol[x] && dark(x, y) ? 1 : 0;
        if (c.dpi == 96)
        {
            frame96 = frame;
            digits96 = digits;
        }
        ASSERT_GT(frame96, 0) << "no frame line at 96 dpi";
        ASSERT_GT(digits96, 500) << "no digits at 96 dpi";
        EXPECT_LE(abs(frame - ::MulDiv(frame96, c.dpi, 96)), 1) << c.dpi << " dpi: frame line " << frame;
        double want = digits96 * (c.dpi / 96.0) * (c.dpi / 96.0);
        EXPECT_GE(digits, (int)(want * 0.8)) << c.dpi << " dpi: digit ink";
        EXPECT_LE(digits, (int)(want * 1.2)) << c.dpi << " dpi: digit ink";
        ::PostMessageA(run.hWnd, WM_CLOSE, 0, 0);
        // The program asks whether to empty the clipboard it wrote; this load wrote none.
        EXPECT_TRUE(run.Ended());
    }
}

// The toolbar's buttons are at least the 96 dpi size scaled, and its pictures cover the area
// the 96 dpi pictures do, scaled in both directions.
TEST(DpiLayout, ToolbarButtonsAndPicturesGrowWithTheDpi)
{
    PerMonitorThread aware;
    int ink96 = 0;
    for (const Case& c : kCases)
    {
        if (lstrcmpA(c.program, "ZentileSDI.exe") != 0)
            continue;
        LogPixelsScope dpi(c.dpi);
        ASSERT_TRUE(dpi.Set());
        zt::RunningProgram run(c.program);
        ASSERT_TRUE(run.started);
        zt::PumpUntil([] { return false; }, 300);
        HWND bar = Toolbar(run.hWnd);
        ASSERT_TRUE(bar != NULL);
        DWORD size = (DWORD)::SendMessageA(bar, TB_GETBUTTONSIZE, 0, 0);
        EXPECT_GE((int)LOWORD(size), ScaledBy(23, c.dpi)) << c.dpi << " dpi";
        EXPECT_GE((int)HIWORD(size), ScaledBy(22, c.dpi)) << c.dpi << " dpi";
        RECT r;
        ::GetWindowRect(bar, &r);
        EXPECT_GE(r.bottom - r.top, (int)HIWORD(size)) << c.dpi << " dpi: the bar holds its buttons";
        int ink = PictureInk(bar);
        if (c.dpi == 96)
            ink96 = ink;
        ASSERT_GT(ink96, 50) << "the pictures at 96 dpi";
        // Nearest-neighbour scaling keeps the area to within the rounding of each image's rows
        // and columns.
        double want = ink96 * (c.dpi / 96.0) * (c.dpi / 96.0);
        EXPECT_GE(ink, (int)(want * 0.85)) << c.dpi << " dpi";
        EXPECT_LE(ink, (int)(want * 1.15)) << c.dpi << " dpi";
        ::PostMessageA(run.hWnd, WM_CLOSE, 0, 0);
        EXPECT_TRUE(run.Ended());
    }
}

// The manifests ask for per-monitor awareness, version 2 first and version 1 where that is
// the newest the system knows, which the programs may ask for because they follow
// WM_DPICHANGED. (Wine runs every process per-monitor aware, so only the images can tell.)
TEST(DpiChange, BothManifestsDeclarePerMonitorAwareness)
{
    const char* programs[] = { "ZentileDlg.exe", "ZentileSDI.exe" };
    for (const char* program : programs)
    {
        zt::ProgramImage image(program);
        ASSERT_TRUE(image.h != NULL) << program;
        std::vector<unsigned char> bytes = zt::ResourceBytes(image.h, MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));
        std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(std::string::npos,
                  text.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, PerMonitor</dpiAwareness>"))
            << program;
        EXPECT_NE(std::string::npos,
                  text.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm"
                            "</dpiAware>"))
            << program;
        EXPECT_NE(std::string::npos, text.find("<windowsSettings>")) << program;
    }
}

// A window's rectangle in its parent's client area (the screen's for a top-level window).
RECT InParent(HWND h)
{
    RECT r;
    ::GetWindowRect(h, &r);
    if (HWND parent = ::GetParent(h))
        if (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)
            ::MapWindowPoints(NULL, parent, (POINT*)&r, 2);
    return r;
}

std::string Show(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Every edge of got within a pixel of want's scaled by num/den.
void ExpectScaled(const RECT& want, int num, int den, const RECT& got, const std::string& what)
{
    RECT s = { ::MulDiv(want.left, num, den), ::MulDiv(want.top, num, den), ::MulDiv(want.right, num, den),
               ::MulDiv(want.bottom, num, den) };
    EXPECT_LE(abs(got.left - s.left), 1) << what << ": " << Show(got) << ", want " << Show(s);
    EXPECT_LE(abs(got.top - s.top), 1) << what << ": " << Show(got) << ", want " << Show(s);
    EXPECT_LE(abs(got.right - s.right), 1) << what << ": " << Show(got) << ", want " << Show(s);
    EXPECT_LE(abs(got.bottom - s.bottom), 1) << what << ": " << Show(got) << ", want " << Show(s);
}

// WM_DPICHANGED as the system sends it, from outside: the suggested rectangle lives in the
// program's own memory, where its window procedure reads it.
LRESULT SendDpiChanged(const zt::RunningProgram& run, int dpi, const RECT& suggested)
{
    void* remote = ::VirtualAllocEx(run.pi.hProcess, NULL, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
    if (remote == NULL)
        return -1;
    SIZE_T written = 0;
    LRESULT r = -1;
    if (::WriteProcessMemory(run.pi.hProcess, remote, &suggested, sizeof(RECT), &written) && written == sizeof(RECT))
        r = ::SendMessageA(run.hWnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), (LPARAM)remote);
    ::VirtualFreeEx(run.pi.hProcess, remote, 0, MEM_RELEASE);
    return r;
}

// Started at 96 dpi, told the DPI is now 120 with a rectangle a quarter larger, then 96 again
// with the first rectangle: the window takes each rectangle, the board and the log follow at
// the scaled places, nothing overlaps, the toolbar's buttons grow and shrink back.
TEST(DpiChange, TheWindowTakesTheSuggestedRectangleAndTheBoardFollows)
{
    PerMonitorThread aware;
    const char* programs[] = { "ZentileDlg.exe", "ZentileSDI.exe" };
    for (const char* program : programs)
    {
        LogPixelsScope dpi(96);
        ASSERT_TRUE(dpi.Set());
        zt::RunningProgram run(program);
        ASSERT_TRUE(run.started) << program;
        zt::PumpUntil([] { return false; }, 300);
        HWND board = ::FindWindowExA(NULL, NULL, "ZentileBoard", NULL);
        for (HWND h = ::GetWindow(run.hWnd, GW_CHILD); h != NULL && board == NULL; h = ::GetWindow(h, GW_HWNDNEXT))
            board = ::FindWindowExA(h, NULL, "ZentileBoard", NULL);
        if (HWND direct = ::FindWindowExA(run.hWnd, NULL, "ZentileBoard", NULL))
            board = direct;
        ASSERT_TRUE(board != NULL) << program;
        HWND log = ::GetDlgItem(::GetParent(board), 1001);
        ASSERT_TRUE(log != NULL) << program;
        // The frame as sized once through the system, so its minimum tracking size (the board
        // and a margin) is in it as it is in any rectangle the frame takes.
        RECT start = InParent(run.hWnd);
        ::SetWindowPos(run.hWnd, NULL, start.left, start.top, start.right - start.left, start.bottom - start.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        zt::PumpUntil([] { return false; }, 100);
        const RECT frame0 = InParent(run.hWnd), board0 = InParent(board), log0 = InParent(log);

        struct Step
        {
            int dpi;
            RECT rect;
        };
        RECT larger = frame0;
        larger.right = larger.left + ::MulDiv(frame0.right - frame0.left, 120, 96);
        larger.bottom = larger.top + ::MulDiv(frame0.bottom - frame0.top, 120, 96);
        const Step steps[] = { { 120, larger }, { 96, frame0 } };
        for (const Step& step : steps)
        {
            std::string where = std::string(program) + " told " + std::to_string(step.dpi) + " dpi";
            EXPECT_EQ(0, SendDpiChanged(run, step.dpi, step.rect)) << where;
            zt::PumpUntil([] { return false; }, 200);
            RECT got = InParent(run.hWnd);
            EXPECT_TRUE(::EqualRect(&got, &step.rect)) << where << ": " << Show(got) << ", want " << Show(step.rect);
            ExpectScaled(board0, step.dpi, 96, InParent(board), where + ", the board");
            ExpectScaled(log0, step.dpi, 96, InParent(log), where + ", the log");
            int checked = 0;
            ExpectTidyChildren(run.hWnd, where, &checked);
            if (HWND bar = Toolbar(run.hWnd))
            {
                DWORD size = (DWORD)::SendMessageA(bar, TB_GETBUTTONSIZE, 0, 0);
                EXPECT_EQ(ScaledBy(23, step.dpi), (int)LOWORD(size)) << where << ", the toolbar's buttons";
                EXPECT_EQ(ScaledBy(22, step.dpi), (int)HIWORD(size)) << where << ", the toolbar's buttons";
                RECT barRect = InParent(bar);
                EXPECT_GE(barRect.bottom - barRect.top, (int)HIWORD(size)) << where << ", the toolbar";
            }
        }
        ::PostMessageA(run.hWnd, WM_CLOSE, 0, 0);
        EXPECT_TRUE(run.Ended()) << program;
    }
}

} // namespace
