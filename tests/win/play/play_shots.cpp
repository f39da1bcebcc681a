// Takes the playing screenshots of docs/: starts ZentileDlg beside it, loads a puzzle through
// the clipboard, plays on the board with real key and mouse input, and writes each picture of
// the screen as a BMP (the shell script beside it turns them into PNGs). Not a test.
#include <windows.h>
#include "BoardLayout.h"
#include "rater.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One character a cell, row by row, with a dot for an empty cell. main puts it on the clipboard
// for the program and also feeds it to its own Rater, so the path worked out here belongs to the
// puzzle on the board.
const char kPuzzle[] = "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
// Sent to the dialog as the id of a WM_COMMAND, so it must stay equal to the id the program gives
// that command.
const UINT kLoadFromClipboard = 32775;

// Waits about ms milliseconds while dispatching this thread's messages, which gives the other
// process time to act on input. The unsigned subtraction of tick counts stays right when
// GetTickCount wraps past zero.
void Pump(DWORD ms)
{
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < ms)
    {
        MSG m;
        while (::PeekMessageA(&m, NULL, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&m);
        ::Sleep(20);
    }
}

// SendInput goes to whichever window has the focus, so the program must be in the foreground
// before this is called. Ctrl goes down before the key and up after it, and the whole sequence
// goes in one call so that no other input falls between.
void Key(WORD vk, bool ctrl = false)
{
    std::vector<INPUT> in;
    auto add = [&](WORD k, DWORD flags) {
        INPUT i = {};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = flags;
        in.push_back(i);
    };
    if (ctrl)
        add(VK_CONTROL, 0);
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    if (ctrl)
        add(VK_CONTROL, KEYEVENTF_KEYUP);
    ::SendInput((UINT)in.size(), in.data(), sizeof(INPUT));
    Pump(150);
}

// Takes a point in screen pixels, not client pixels, and needs the target to be uncovered there,
// since this is real mouse input.
void Click(POINT screen)
{
    int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in)
    {
        i.type = INPUT_MOUSE;
        // Absolute mouse input runs from 0 to 65535 across the primary screen whatever its size.
        // On a screen 1920 wide, x = 960 becomes 960 * 65535 / 1919 = 32784.
        i.mi.dx = screen.x * 65535 / (w - 1);
        i.mi.dy = screen.y * 65535 / (h - 1);
    }
    // The pointer must arrive before the button goes down. The two button events carry no MOVE
    // flag, so they act where this one left it.
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(3, in, sizeof(INPUT));
    Pump(150);
}

// The screen inside r as a 24-bit BMP.
bool Shot(const RECT& r, const std::string& path)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    // The whole screen's DC rather than a window's, so a menu or dialog lying over the program
    // gets into the picture.
    HDC screen = ::GetDC(NULL);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A positive height makes the rows run from the bottom up, the usual order in a BMP file, so
    // the bits can be written as they are.
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    // bits points into memory that belongs to bmp, so the file is written before DeleteObject. GDI
    // may batch its drawing, hence the GdiFlush before the pixels are read.
    HBITMAP bmp = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: w = 5 needs 15 bytes and takes (15 + 3) & ~3 =
    // 16.
    int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    // A 24-bit picture has no colour table, so the pixels follow the two headers directly, at 14 +
    // 40 = 54.
    fh.bfOffBits = sizeof(fh) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + stride * h;
    bool ok = false;
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(&fh, sizeof(fh), 1, f);
        std::fwrite(&bi.bmiHeader, sizeof(BITMAPINFOHEADER), 1, f);
        std::fwrite(bits, 1, (size_t)stride * h, f);
        // fclose writes out what is still buffered, so its result decides ok. A file that cannot
        // be opened leaves ok false.
        ok = std::fclose(f) == 0;
    }
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(NULL, screen);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", path.c_str());
    return ok;
}

// The conditions of a window search and its result, passed through the LPARAM of the enumeration.
// A zero pid and a null cls or title leave that condition out.
struct Find
{
    DWORD pid;
    const char *cls, *title;
    HWND found;
};

// Stops the enumeration at the first visible window that fits. The class must match in full, the
// title need only contain the text asked for.
BOOL CALLBACK FindProc(HWND h, LPARAM lp)
{
    Find* f = (Find*)lp;
    DWORD p = 0;
    ::GetWindowThreadProcessId(h, &p);
    char c[64] = "", t[128] = "";
    ::GetClassNameA(h, c, sizeof(c));
    ::GetWindowTextA(h, t, sizeof(t));
    if ((f->pid == 0 || p == f->pid) && ::IsWindowVisible(h) && (!f->cls || lstrcmpA(c, f->cls) == 0) &&
        (!f->title || strstr(t, f->title)))
    {
        f->found = h;
        return FALSE;
    }
    return TRUE;
}

HWND FindOfProcess(DWORD pid, const char* cls, const char* title)
{
    Find f = { pid, cls, title, NULL };
    ::EnumWindows(FindProc, (LPARAM)&f);
    return f.found;
}

// Also finds windows nested deeper, as EnumChildWindows goes down through the children's children.
// The pid stays 0 because parent already limits the search; NULL means no match.
HWND FindChild(HWND parent, const char* cls)
{
    Find f = { 0, cls, NULL, NULL };
    ::EnumChildWindows(parent, FindProc, (LPARAM)&f);
    return f.found;
}

bool PutText(const char* text)
{
    if (!::OpenClipboard(NULL))
        return false;
    ::EmptyClipboard();
    // Counts the terminating zero, which CF_TEXT needs to mark the end. Once SetClipboardData has
    // taken g it belongs to the system, so it is not freed here.
    size_t n = strlen(text) + 1;
    HGLOBAL g = ::GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(::GlobalLock(g), text, n);
    ::GlobalUnlock(g);
    ::SetClipboardData(CF_TEXT, g);
    ::CloseClipboard();
    return true;
}

} // namespace

// The first argument is the folder for the pictures, by default the current one. Returns 1 if the
// program cannot be started and 2 if its board is not found.
int main(int argc, char** argv)
{
    std::string out = argc > 1 ? argv[1] : ".";
    char exe[MAX_PATH];
    ::GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string dir(exe);
    dir = dir.substr(0, dir.find_last_of("\\/") + 1);
    std::string cmd = "\"" + dir + "ZentileDlg.exe\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &cmd[0], NULL, NULL, FALSE, 0, NULL, dir.c_str(), &si, &pi))
        return 1;
    ::WaitForInputIdle(pi.hProcess, 10000);
    HWND main = NULL;
    // Up to 100 rounds of 100 ms, so the window has about ten seconds to appear.
    for (int i = 0; i < 100 && main == NULL; ++i)
    {
        Pump(100);
        main = FindOfProcess(pi.dwProcessId, "#32770", "ZentileDlg");
    }
    HWND board = main ? FindChild(main, "ZentileBoard") : NULL;
    if (board == NULL)
    {
        ::TerminateProcess(pi.hProcess, 1);
        return 2;
    }
    ::SetWindowPos(main, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    ::SetForegroundWindow(main);
    PutText(kPuzzle);
    ::SendMessageA(main, WM_COMMAND, kLoadFromClipboard, 0);
    Pump(500);

    // The singles the rating takes before its first step that only removes candidates.
    std::uint8_t givens[81];
    for (int c = 0; c < 81; ++c)
        givens[c] = kPuzzle[c] == '.' ? 0 : (std::uint8_t)(kPuzzle[c] - '0');
    zentile::steps::Rater rater;
    std::vector<zentile::steps::Step> path;
    rater.Rate(givens, &path);
    size_t at = 0;
    // at ends as the index of the first step that places no digit, or as path.size() if each step
    // places one.
    while (at < path.size() && path[at].placeCell >= 0)
        ++at;

    RECT client;
    ::GetClientRect(board, &client);
    // The board lives in another process, so its cell rectangles are worked out here again from
    // the size of its client area.
    const zentile::BoardLayout layout = zentile::ComputeBoardLayout(client, true);
    auto cellCentre = [&](int cell) {
        RECT r = layout.Cell(cell / 9, cell % 9);
        POINT pt = { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
        ::ClientToScreen(board, &pt);
        return pt;
    };
    RECT win;
    ::GetWindowRect(main, &win);

    // In play: a few singles typed in, some marks crossed out.
    for (size_t i = 0; i < at && i < 8; ++i)
    {
        Click(cellCentre(path[i].placeCell));
        Key((WORD)('0' + path[i].placeDigit));
    }
    // Marks that are not the solution's crossed out, so the state stays right.
    zentile::steps::Grid solved;
    // Applying the whole path to the givens leaves the digits it reaches in solved.value, which
    // tells below which marks must not be crossed out.
    solved.Load(givens);
    for (const zentile::steps::Step& s : path)
        zentile::steps::Apply(s, solved);
    zentile::steps::Grid start;
    start.Load(givens);
    int crossedAll = 0;
    for (int cell : { 1, 2, 9, 11 })
    {
        if (start.value[cell])
            continue;
        Click(cellCentre(cell));
        int crossed = 0;
        for (int d = 1; d <= 9 && crossed < 2; ++d)
            if (start.Has(cell, d) && d != solved.value[cell])
            {
                Key((WORD)('0' + d), true);
                ++crossed;
                // Each Ctrl+digit is one undo step, so this count says how many times Ctrl+Z is
                // pressed after the picture.
                ++crossedAll;
            }
    }
    Pump(800); // the rating arrives
    Shot(win, out + "/play-in-progress.bmp");
    // The hints below are on the path's own state: the crossed marks are undone.
    for (int i = 0; i < crossedAll; ++i)
        Key('Z', true);

    // Goes on where the first loop stopped, at the ninth single, so that the board reaches the
    // state in which path[at] is the next step.
    for (size_t i = 8; i < at; ++i)
    {
        Click(cellCentre(path[i].placeCell));
        Key((WORD)('0' + path[i].placeDigit));
    }
    // Each press of H goes one level further on the same hint. There is no third press, because
    // that would apply the step.
    Key('H');
    Pump(300);
    Shot(win, out + "/play-hint-level1.bmp");
    Key('H');
    Pump(300);
    Shot(win, out + "/play-hint-level2.bmp");

    // The context menu from the keyboard, at the cursor cell.
    INPUT apps[2] = {};
    apps[0].type = apps[1].type = INPUT_KEYBOARD;
    apps[0].ki.wVk = apps[1].ki.wVk = VK_APPS;
    apps[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, apps, sizeof(INPUT));
    Pump(600);
    // The menu may reach outside the program's window, so the picture covers both; without a menu
    // it is the window alone.
    RECT all = win;
    if (HWND menu = FindOfProcess(pi.dwProcessId, "#32768", NULL))
    {
        RECT m;
        ::GetWindowRect(menu, &m);
        ::UnionRect(&all, &win, &m);
    }
    Shot(all, out + "/play-context-menu.bmp");
    Key(VK_ESCAPE);

    // The solving path, a step chosen.
    Key('S');
    Pump(1500);
    if (HWND dlg = FindOfProcess(pi.dwProcessId, "#32770", "Solving Path"))
    {
        HWND list = ::GetDlgItem(dlg, 1301);
        // The list has a line for each step in path order, so at picks the first step that only
        // removes. LB_SETCURSEL sends no notification of its own, which is why LBN_SELCHANGE is
        // sent by hand after it.
        int pick = (int)at;
        ::SendMessageA(list, LB_SETCURSEL, pick, 0);
        ::SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(1301, LBN_SELCHANGE), (LPARAM)list);
        Pump(500);
        RECT d;
        ::GetWindowRect(dlg, &d);
        // The dialog beside the board: moved right of the program's window.
        ::SetWindowPos(dlg, NULL, win.right + 4, win.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump(500);
        ::GetWindowRect(dlg, &d);
        RECT both;
        ::UnionRect(&both, &win, &d);
        Shot(both, out + "/play-solving-path.bmp");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
        Pump(300);
    }
    ::PostMessageA(main, WM_CLOSE, 0, 0);
    // Gives the program five seconds to close by itself before it is ended by force.
    if (::WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
    return 0;
}
