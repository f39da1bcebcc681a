// ZentileSDI.exe as a user gets it: its file and resources, its libraries, its command line
// and its life as a process.
#include "program_support.h"
#include "zt_testing.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <stdio.h>
#include <string>
#include <vector>

// Tests the built executable from outside, both as a file and as a process. ProgramImage gives
// access to its resources, which are compared with literal tables; Running starts it, and the
// tests then drive its windows with messages and check how it ends. The command line and print
// tests clear the program's registry key before and after, so neither depends on what an earlier
// run left there. Printing is checked by its result: the test watches the print queue's output
// folder for a PDF carrying a name unique to the run.
ZT_TEST_APP("ZentileSDI program tests", "")

namespace {

const char kExe[] = "ZentileSDI.exe";

std::string String(HMODULE h, UINT id)
{
    // Starts empty, so an id without a string gives "". The entries expecting "" in the string
    // table test therefore hold for a missing string too.
    char buf[512] = "";
    ::LoadStringA(h, id, buf, sizeof(buf));
    return buf;
}

struct Running : zt::RunningProgram
{
    // The arguments are joined directly to the program name, so a caller must begin them with a
    // space.
    explicit Running(const std::string& args = "") : RunningProgram(std::string(kExe) + args) {}
};

// Looks at direct children only and returns the first match in Z order, or NULL. Class names are
// compared without regard to case, as Windows itself does.
HWND ChildOfClass(HWND hParent, const char* cls)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        char name[64] = "";
        ::GetClassNameA(h, name, sizeof(name));
        if (lstrcmpiA(name, cls) == 0)
            return h;
    }
    return NULL;
}

} // namespace

TEST(SdiProgram, IsA32BitGuiExecutableWithManifestAndVersion)
{
    zt::ExpectShippedImage(kExe, "ZentileSDI");
}

TEST(SdiProgram, TheTemplatesResourcesAreAsDesigned)
{
    zt::ProgramImage m(kExe);
    ASSERT_TRUE(m.h != NULL);
    // The document template splits this at the newlines into seven fields. An empty field keeps
    // its newline, since a field is found by its position.
    EXPECT_EQ("ZentileSDI\n\nZentil\n\n\nZentileSDI.Document\nZentil Document", String(m.h, 128));

    HMENU hMenu = ::LoadMenuA(m.h, MAKEINTRESOURCEA(128));
    ASSERT_TRUE(hMenu != NULL);
    struct Item
    {
        // Both are zero-based positions, and separators count as positions too.
        int popup, pos;
        UINT id;
        const char* text;
        // The state stored in the resource itself; no program is running that could have updated
        // the menu.
        bool checked, grayed;
    } items[] = {
        { 0, 0, 57601, "&Import...", false, false },       { 0, 2, 57607, "&Print...\tCtrl+P", false, false },
        { 0, 3, 57609, "Print Pre&view", false, false },   { 0, 4, 57606, "P&rint Setup...", false, false },
        { 0, 6, 57616, "Recent File", false, true },       { 0, 8, 57665, "E&xit", false, false },
        { 1, 0, 32771, "Pencil Marks", true, false },      { 1, 1, 32772, "Show Solution", true, false },
        { 1, 3, 59392, "&Toolbar", false, false },         { 1, 4, 59393, "&Status Bar", false, false },
        { 2, 0, 57664, "&About ZentileSDI...", false, false },
    };
    const char* popups[] = { "&File", "&View", "&Help" };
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
        UINT state = ::GetMenuState(sub, it.pos, MF_BYPOSITION);
        EXPECT_EQ(it.checked, (state & MF_CHECKED) != 0);
        EXPECT_EQ(it.grayed, (state & MF_GRAYED) != 0);
    }
    // The counts include positions that the table leaves out: it lists six of the nine in File and
    // four of the five in View.
    EXPECT_EQ(9, ::GetMenuItemCount(::GetSubMenu(hMenu, 0)));
    EXPECT_EQ(5, ::GetMenuItemCount(::GetSubMenu(hMenu, 1)));
    EXPECT_EQ(1, ::GetMenuItemCount(::GetSubMenu(hMenu, 2)));
    ::DestroyMenu(hMenu);

    HACCEL hAccel = ::LoadAcceleratorsA(m.h, MAKEINTRESOURCEA(128));
    ASSERT_TRUE(hAccel != NULL);
    // Room for more than the four expected, so that an extra entry shows in the count instead of
    // being cut off.
    ACCEL accel[8] = {};
    ASSERT_EQ(4, ::CopyAcceleratorTableA(hAccel, accel, 8));
    const ACCEL expected[] = { { FVIRTKEY | FCONTROL, 'C', 57634 }, { FVIRTKEY | FCONTROL, 'P', 57607 },
                               { FVIRTKEY, VK_F6, 57680 }, { FVIRTKEY | FSHIFT, VK_F6, 57681 } };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The high bit marks the last entry of an accelerator resource and may come through in the
        // copy, so it is left out of the comparison.
        EXPECT_EQ(expected[i].fVirt, accel[i].fVirt & ~0x80);
        EXPECT_EQ(expected[i].key, accel[i].key);
        EXPECT_EQ(expected[i].cmd, accel[i].cmd);
    }

    // The toolbar resource's entries (in the layout the resource compiler writes), and its bitmap.
    std::vector<unsigned char> toolbar = zt::ResourceBytes(m.h, MAKEINTRESOURCEA(241), MAKEINTRESOURCEA(128));
    ASSERT_FALSE(toolbar.empty());
    const DWORD* tb = (const DWORD*)toolbar.data();
    EXPECT_EQ(16u, tb[0]);
    EXPECT_EQ(15u, tb[1]);
    // The loop below reads eight entries after the three leading values, so a different count must
    // stop the test here.
    ASSERT_EQ(8u, tb[2]);
    const DWORD kEntries[] = { 0, 57601, 0, 57634, 0, 57607, 0, 57664 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kEntries[i], tb[3 + i]) << i;
    std::vector<unsigned char> bitmap = zt::ResourceBytes(m.h, RT_BITMAP, MAKEINTRESOURCEA(128));
    ASSERT_GE(bitmap.size(), sizeof(BITMAPINFOHEADER));
    const BITMAPINFOHEADER* bih = (const BITMAPINFOHEADER*)bitmap.data();
    // Four entries of the toolbar are not 0, and four images of 16 pixels make 64.
    EXPECT_EQ(64, bih->biWidth);
    EXPECT_EQ(15, bih->biHeight);
    EXPECT_EQ(4, bih->biBitCount);
    // Light grey around the images: the colour of the corner pixel (bottom row first).
    const RGBQUAD* pal = (const RGBQUAD*)(bitmap.data() + bih->biSize);
    // The pixels follow the header and the palette. At 4 bits per pixel a full palette has 16
    // entries of 4 bytes, 64 bytes in all.
    const BYTE* bits = bitmap.data() + bih->biSize + 16 * sizeof(RGBQUAD);
    // Each byte holds two pixels with the left one in the high half, so the shift gives the
    // palette index of the bottom left pixel.
    RGBQUAD corner = pal[bits[0] >> 4];
    EXPECT_EQ(192, corner.rgbRed);
    EXPECT_EQ(192, corner.rgbGreen);
    EXPECT_EQ(192, corner.rgbBlue);

    HICON hIcon = (HICON)::LoadImageA(m.h, MAKEINTRESOURCEA(128), IMAGE_ICON, 32, 32, 0);
    EXPECT_TRUE(hIcon != NULL);
    // Loaded without LR_SHARED, so the icon belongs to the test and has to be destroyed.
    if (hIcon)
        ::DestroyIcon(hIcon);

    // The form: a child template of 315 x 337 with the placeholder and the log list.
    std::vector<unsigned char> t = zt::ResourceBytes(m.h, RT_DIALOG, MAKEINTRESOURCEA(101));
    // The fixed part of an extended dialog template takes 26 bytes; the last value read below,
    // w[12], occupies bytes 24 and 25.
    ASSERT_GE(t.size(), 26u);
    const WORD* w = (const WORD*)t.data();
    // Version 1 followed by 0xFFFF identifies the extended template. The older form has other
    // offsets, so the remaining checks would read the wrong values.
    ASSERT_EQ(1, w[0]);
    ASSERT_EQ(0xFFFF, w[1]);
    // The style is at byte 12, after the version, signature, help id and extended style: WS_CHILD
    // with DS_SETFONT.
    EXPECT_EQ(0x40000040u, *(const DWORD*)(t.data() + 12));
    // The number of controls, followed by x, y, width and height as 16-bit values.
    EXPECT_EQ(2, w[8]);
    EXPECT_EQ(315, (short)w[11]);
    EXPECT_EQ(337, (short)w[12]);
}

TEST(SdiProgram, StringTableHoldsThePromptsAndIndicators)
{
    zt::ProgramImage m(kExe);
    ASSERT_TRUE(m.h != NULL);
    struct Entry
    {
        UINT id;
        // In the framework's prompts the text before the newline is for the status bar and the
        // text after it for the tooltip.
        const char* text;
    } entries[] = {
        { 57344, "ZentileSDI" },
        { 57345, "Ready" },
        { 57601, "Open an existing document\nOpen" },
        { 57605, "Change the printing options\nPage Setup" },
        { 57606, "Change the printer and printing options\nPrint Setup" },
        { 57607, "Print the active document\nPrint" },
        { 57609, "Display full pages\nPrint Preview" },
        { 57634, "Copy the selection and put it on the Clipboard\nCopy" },
        { 57653, "Split the active window into panes\nSplit" },
        { 57664, "Display program information, version number and copyright\nAbout" },
        { 57665, "Quit the application; prompts to save documents\nExit" },
        { 57680, "Switch to the next window pane\nNext Pane" },
        { 57681, "Switch back to the previous window pane\nPrevious Pane" },
        { 59136, "EXT" },
        { 59137, "CAP" },
        { 59138, "NUM" },
        { 59139, "SCRL" },
        { 59140, "OVR" },
        { 59141, "REC" },
        { 59392, "Show or hide the toolbar\nToggle ToolBar" },
        { 59393, "Show or hide the status bar\nToggle StatusBar" },
        { 61184, "Change the window size" },
        { 61185, "Change the window position" },
        { 61186, "Reduce the window to an icon" },
        { 61187, "Enlarge the window to full size" },
        { 61188, "Switch to the next document window" },
        { 61189, "Switch to the previous document window" },
        { 61190, "Close the active window and prompts to save the documents" },
        { 61202, "Restore the window to normal size" },
        { 61203, "Activate Task List" },
        { 61445, "Close print preview mode\nCancel Preview" },
        { 32771, "" },
        { 32772, "" },
    };
    for (const Entry& e : entries)
        EXPECT_EQ(e.text, String(m.h, e.id)) << e.id;
}

TEST(SdiProgram, LoadsItsLibrariesFromBesideIt)
{
    zt::ExpectLoadsOurLibrariesFromBeside(kExe);
}

TEST(SdiProgram, StartsWithItsFrameAndEndsCleanlyHoweverClosed)
{
    struct Way
    {
        const char* name;
        // What is posted to the frame to close it; 57665 is the id of Exit in the menu table
        // above.
        UINT msg;
        WPARAM wParam;
    } ways[] = { { "File > Exit", WM_COMMAND, 57665 }, { "close box", WM_SYSCOMMAND, SC_CLOSE },
                 { "WM_CLOSE", WM_CLOSE, 0 } };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        Running p;
        ASSERT_TRUE(p.started);
        // The frame may be found before it has its final caption, so the caption is polled for up
        // to five seconds.
        EXPECT_TRUE(zt::PumpUntil([&] { return zt::WindowText(p.hWnd) == "ZentileSDI"; }, 5000))
            << zt::WindowText(p.hWnd);
        HWND hToolbar = ChildOfClass(p.hWnd, TOOLBARCLASSNAMEA);
        ASSERT_TRUE(hToolbar != NULL);
        // Gaps count as buttons: the resource has four commands and four zero entries.
        EXPECT_EQ(8, (int)::SendMessageA(hToolbar, TB_BUTTONCOUNT, 0, 0));
        HWND hStatus = ChildOfClass(p.hWnd, STATUSCLASSNAMEA);
        ASSERT_TRUE(hStatus != NULL);
        EXPECT_EQ(4, (int)::SendMessageA(hStatus, SB_GETPARTS, 0, 0));
        HWND hView = ::GetDlgItem(p.hWnd, 0xE900);
        ASSERT_TRUE(hView != NULL);
        EXPECT_TRUE(::GetDlgItem(hView, 9999) != NULL) << "the board";
        // The log works across processes: the registered message by name.
        UINT msg = ::RegisterWindowMessageA("WM_ZENTILE");
        ::SendMessageA(hView, msg, 0, 0);
        // A line with lParam 0 adds nothing, so the list stays empty. The test sends no text,
        // because a string's address in this process means nothing in the other one.
        EXPECT_EQ(0, (int)::SendMessageA(::GetDlgItem(hView, 1001), LB_GETCOUNT, 0, 0));
        ::PostMessageA(p.hWnd, way.msg, way.wParam, 0);
        // The closing message was posted, not sent, so the test does not wait inside a call to a
        // window that is being destroyed.
        EXPECT_TRUE(p.Ended());
        EXPECT_EQ(0u, p.ExitCode());
        EXPECT_EQ(NULL, zt::FindWindowOfProcess(p.pi.dwProcessId));
    }
}

TEST(SdiProgram, AFileOnTheCommandLineOpensAnEmptyDocumentAndJoinsTheRecentFiles)
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI");
    // The full path is needed because the recent files list is compared with it below.
    char path[MAX_PATH];
    ::GetFullPathNameA("zt_sdi_cmdline.sdk", MAX_PATH, path, NULL);
    HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    // One digit for each of the 81 cells. The file has real content, so the empty log checked
    // below is not owed to an empty file.
    const char kPuzzle[] = "530070000600195000098000060800060003400800001700020006060000280000419005000080079";
    DWORD n = 0;
    ::WriteFile(f, kPuzzle, sizeof(kPuzzle) - 1, &n, NULL);
    ::CloseHandle(f);
    {
        // The leading space separates the argument from the program name, and the quotes keep a
        // path with spaces in one piece.
        Running p(std::string(" \"") + path + "\"");
        ASSERT_TRUE(p.started);
        HWND hView = ::GetDlgItem(p.hWnd, 0xE900);
        ASSERT_TRUE(hView != NULL);
        EXPECT_EQ(0, (int)::SendMessageA(::GetDlgItem(hView, 1001), LB_GETCOUNT, 0, 0)) << "no puzzle is loaded";
        ::PostMessageA(p.hWnd, WM_CLOSE, 0, 0);
        // The program must be gone before the registry is read, as the framework writes the recent
        // files when it exits.
        EXPECT_TRUE(p.Ended());
        EXPECT_EQ(0u, p.ExitCode());
    }
    char value[MAX_PATH] = "";
    // On input this is the buffer's size; SHGetValueA replaces it with the size of the data.
    DWORD size = sizeof(value);
    EXPECT_EQ(ERROR_SUCCESS, ::SHGetValueA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI\\Recent File List",
                                           "File1", NULL, value, &size));
    EXPECT_STREQ(path, value);
    ::DeleteFileA(path);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI");
}

namespace {

// cups-pdf's output folder as a Windows path: $ZT_PRINT_OUTPUT, else $HOME/PDF (its default).
std::string PdfFolder()
{
    // ZT_PRINT_OUTPUT wins if it is set and not empty. HOME counts only when it begins with "/",
    // so a Windows style value is passed over, and with neither the folder is /root/PDF.
    char buf[MAX_PATH] = "";
    std::string unixPath = "/root/PDF";
    if (::GetEnvironmentVariableA("ZT_PRINT_OUTPUT", buf, sizeof(buf)) && buf[0])
        unixPath = buf;
    else if (::GetEnvironmentVariableA("HOME", buf, sizeof(buf)) && buf[0] == '/')
        unixPath = std::string(buf) + "/PDF";
    // Wine maps drive Z: to the Unix root, so "/root/PDF" becomes "Z:\root\PDF".
    std::string s = "Z:" + unixPath;
    for (char& c : s)
        if (c == '/')
            c = '\\';
    return s;
}

// The names of the PDF files in a folder that contain part.
std::vector<std::string> PdfsNamed(const std::string& folder, const std::string& part)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA((folder + "\\*.pdf").c_str(), &fd);
    // A missing folder and a folder without PDFs both end here with an empty list. There is no
    // search handle to close in that case.
    if (h == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already delivered the first entry, so it is examined before the next is
    // fetched.
    do
        if (std::string(fd.cFileName).find(part) != std::string::npos)
            names.push_back(fd.cFileName);
    while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    return names;
}

} // namespace

// The framework's print switch: the file is opened, printed without a dialog on the program's
// printer, and the program ends without showing its frame.
TEST(SdiProgram, ThePrintSwitchPrintsTheDocumentAndEndsUnseen)
{
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI");
    char name[64];
    // The tick count makes the name differ from run to run, so a PDF left by an earlier one is not
    // taken for this job.
    snprintf(name, sizeof(name), "zt_sdi_print_%lu", ::GetTickCount());
    char path[MAX_PATH];
    ::GetFullPathNameA((std::string(name) + ".sdk").c_str(), MAX_PATH, path, NULL);
    // An empty file will do: it only has to exist for the program to open it.
    HANDLE f = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ::CloseHandle(f);
    std::string folder = PdfFolder();
    ASSERT_TRUE(PdfsNamed(folder, name).empty());

    std::string cmd = std::string(kExe) + " /p \"" + path + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessA may write into its command line, so it gets the string's own buffer and not a
    // constant.
    ASSERT_TRUE(::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi));
    bool shown = false;
    DWORD start = ::GetTickCount();
    // The 10 ms wait also paces the search for a window. The loop ends with the process or after
    // 20 seconds, and the unsigned subtraction stays right when the tick count wraps.
    while (::WaitForSingleObject(pi.hProcess, 10) == WAIT_TIMEOUT && ::GetTickCount() - start < 20000)
        shown = shown || zt::FindWindowOfProcess(pi.dwProcessId) != NULL;
    // Starts as a failure, so an exit code that could not be read does not pass for 0.
    DWORD code = 1;
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pi.hProcess, 0)) << "the program ends by itself";
    // A program that hangs is ended here so that it does not outlive the test; its exit code 1
    // then fails the check below as well.
    if (::WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
        ::TerminateProcess(pi.hProcess, 1);
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    EXPECT_FALSE(shown) << "no window was shown";
    EXPECT_EQ(0u, code);
    // The queue writes the job as a PDF named after the document.
    EXPECT_TRUE(zt::PumpUntil([&] { return !PdfsNamed(folder, name).empty(); }, 30000))
        << "no PDF with " << name << " in " << folder;
    // The folder is listed again, and each PDF of this run is removed.
    for (const std::string& pdf : PdfsNamed(folder, name))
        ::DeleteFileA((folder + "\\" + pdf).c_str());
    ::DeleteFileA(path);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\Brantwell\\ZentileSDI");
}
