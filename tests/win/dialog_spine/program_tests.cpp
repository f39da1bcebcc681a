// ZentileDlg.exe as a user gets it: its file, its resources, and its life as a process.
#include "program_support.h"
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Starts the real executable or opens its image, and checks what a user would receive: file,
// resources, libraries and the way the process ends. The resource test reads the dialog template
// and menu straight from the image without running the program. The closing test launches a new
// process for each way out, looks at its window and log from outside, then asks it to quit.
const char kExe[] = "ZentileDlg.exe";

// Reads ZentileDlg's window and its log through messages, as another program would.
std::vector<std::string> ListLines(HWND hList)
{
    std::vector<std::string> lines;
    // A failed count is LB_ERR, -1, so the loop below does not run and the result is empty.
    int n = (int)::SendMessageA(hList, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        // LB_GETTEXT is a system message, so Windows copies the text between processes and a local
        // buffer will do.
        WCHAR buf[512] = L"";
        ::SendMessageW(hList, LB_GETTEXT, i, (LPARAM)buf);
        // The length of -1 converts the terminating null as well, which push_back needs to find
        // the end.
        char a[512];
        ::WideCharToMultiByte(CP_ACP, 0, buf, -1, a, sizeof(a), NULL, NULL);
        lines.push_back(a);
    }
    return lines;
}

struct Running : zt::RunningProgram
{
    Running() : RunningProgram(kExe) {}
};

} // namespace

TEST(Program, IsA32BitGuiExecutableWithManifestAndVersion)
{
    zt::ExpectShippedImage(kExe, "ZentileDlg");
}

TEST(Program, TemplateAndMenuAreAsDesigned)
{
    zt::ProgramImage m(kExe);
    ASSERT_TRUE(m.h != NULL);
    std::vector<unsigned char> t = zt::ResourceBytes(m.h, RT_DIALOG, MAKEINTRESOURCEA(102));
    ASSERT_GE(t.size(), 26u);
    const WORD* w = (const WORD*)t.data();
    ASSERT_EQ(1, w[0]);      // extended template
    ASSERT_EQ(0xFFFF, w[1]);
    // In an extended template the help ID fills bytes 4 to 7, so the extended style starts at 8
    // and the style at 12.
    DWORD exStyle = *(const DWORD*)(t.data() + 8), style = *(const DWORD*)(t.data() + 12);
    EXPECT_EQ(0x90CA00C0u, style);
    EXPECT_EQ((DWORD)WS_EX_APPWINDOW, exStyle);
    EXPECT_EQ(2, w[8]); // two controls
    // Width and height in dialog units, not pixels: words 11 and 12 are bytes 22 to 25, after the
    // control count and the position.
    EXPECT_EQ(315, (short)w[11]);
    EXPECT_EQ(337, (short)w[12]);
    EXPECT_EQ(0xFFFF, w[13]); // menu by number
    EXPECT_EQ(129, w[14]);

    HMENU hMenu = ::LoadMenuA(m.h, MAKEINTRESOURCEA(129));
    ASSERT_TRUE(hMenu != NULL);
    struct Item
    {
        // Both count from zero, and pos counts every entry, so the table's gaps matter: File goes
        // from 2 to 4.
        int popup, pos;
        UINT id;
        const char* text;
        bool checked;
    } items[] = {
        { 0, 0, 57601, "&Import...", false },       { 0, 1, 32775, "Load from Clipboard", false },
        { 0, 2, 32777, "Enter Sudoku...", false },  { 0, 4, 57607, "&Print...\tCtrl+P", false },
        { 0, 5, 32776, "Capture to Clipboard", false }, { 0, 7, 57665, "E&xit", false },
        { 1, 0, 32773, "Pencil Marks", true },      { 1, 1, 32774, "Show Solution", true },
        { 1, 3, 32778, "Zentile Colors...", false }, { 1, 5, 32771, "&Clear Log", false },
        { 2, 0, 57664, "&About ZentileDlg...", false },
    };
    const char* popups[] = { "&File", "&Options", "&Help" };
    ASSERT_EQ(3, ::GetMenuItemCount(hMenu));
    for (int i = 0; i < 3; ++i)
    {
        char buf[64];
        ::GetMenuStringA(hMenu, i, buf, sizeof(buf), MF_BYPOSITION);
        EXPECT_STREQ(popups[i], buf);
    }
    for (const Item& it : items)
    {
        SCOPED_TRACE(it.text);
        HMENU sub = ::GetSubMenu(hMenu, it.popup);
        EXPECT_EQ(it.id, ::GetMenuItemID(sub, it.pos));
        char buf[64];
        ::GetMenuStringA(sub, it.pos, buf, sizeof(buf), MF_BYPOSITION);
        EXPECT_STREQ(it.text, buf);
        EXPECT_EQ(it.checked, (::GetMenuState(sub, it.pos, MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    // The last listed positions are 7 and 5, so these totals show that nothing follows them.
    EXPECT_EQ(8, ::GetMenuItemCount(::GetSubMenu(hMenu, 0)));
    EXPECT_EQ(6, ::GetMenuItemCount(::GetSubMenu(hMenu, 1)));
    ::DestroyMenu(hMenu);
}

TEST(Program, LoadsItsLibrariesFromBesideIt)
{
    zt::ExpectLoadsOurLibrariesFromBeside(kExe);
}

TEST(Program, ClosingTheDialogEndsTheProcess)
{
    struct Way
    {
        const char* name;
        UINT msg;
        WPARAM wParam;
    } ways[] = { { "close box", WM_SYSCOMMAND, SC_CLOSE }, { "WM_CLOSE", WM_CLOSE, 0 },
                 { "File > Exit", WM_COMMAND, 57665 } };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        // Declared inside the loop because each way ends its process.
        Running p;
        ASSERT_TRUE(p.started);
        char cls[64] = "";
        ::GetClassNameA(p.hWnd, cls, sizeof(cls));
        EXPECT_STREQ("#32770", cls);
        EXPECT_EQ("ZentileDlg", zt::WindowText(p.hWnd));
        // The log works across processes too: the registered message by name.
        UINT msg = ::RegisterWindowMessageA("WM_ZENTILE");
        ::SendMessageA(p.hWnd, msg, 0, 0);
        EXPECT_TRUE(ListLines(::GetDlgItem(p.hWnd, 1001)).empty());
        ::PostMessageA(p.hWnd, way.msg, way.wParam, 0);
        // The message was posted, not sent, so the exit has to be awaited before the exit code
        // means anything.
        EXPECT_TRUE(p.Ended());
        EXPECT_EQ(0u, p.ExitCode());
        EXPECT_EQ(NULL, zt::FindWindowOfProcess(p.pi.dwProcessId));
    }
}
