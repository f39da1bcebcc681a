// The accelerator table through the frame's PreTranslateMessage (from the focused control of
// the form), and the framework's print commands: Print's dialog, Print Setup's kept printer.
#include "sdi_fixture.h"

using namespace sditest;

namespace {

// The commands that reach the frame while a test runs, recorded from the thread's hook.
std::vector<UINT> g_commands;
HWND g_hFrame = NULL;

LRESULT CALLBACK RecordCommands(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = (const CWPSTRUCT*)lParam;
    // For HC_ACTION lParam points to the message being sent. The test on g_hFrame leaves out
    // WM_COMMAND sent to other windows, and LOWORD keeps the command ID without the accelerator
    // mark in the high word.
    if (code == HC_ACTION && p->hwnd == g_hFrame && p->message == WM_COMMAND)
        g_commands.push_back(LOWORD(p->wParam));
    return ::CallNextHookEx(NULL, code, wParam, lParam);
}

// Presses a key with the given modifiers held, as the message loop would hand it on.
BOOL PressKey(HWND hTarget, UINT vk, bool ctrl, bool shift)
{
    BYTE saved[256], keys[256];
    ::GetKeyboardState(saved);
    memcpy(keys, saved, sizeof(keys));
    // 0x80 is the key-down bit. The modifiers have to be in the thread's key state, because a
    // WM_KEYDOWN message carries only the key itself.
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    MSG msg = {};
    msg.hwnd = hTarget;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    msg.lParam = 1;
    // The message goes to the focused control, and the pre-translation climbs from there through
    // its parents to the frame. The old key state is put back before returning, so no modifier
    // stays held for the next case.
    BOOL bTaken = AfxPreTranslateMessage(&msg);
    ::SetKeyboardState(saved);
    return bTaken;
}

} // namespace

TEST(SdiKeys, CtrlPPrintsAndCtrlCF6AndShiftF6DoNothing)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CZentileSDIView* pView = s.View();
    g_hFrame = s.Frame()->m_hWnd;
    // A WH_CALLWNDPROC hook sees sent messages, not posted ones, and this one watches the current
    // thread alone. g_hFrame is set first because the callback compares against it.
    HHOOK hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, RecordCommands, NULL, ::GetCurrentThreadId());
    ASSERT_TRUE(hHook != NULL);
    HWND hFocus = pView->m_lstLog.m_hWnd;

    struct Case
    {
        const char* name;
        UINT vk;
        bool ctrl, shift;
        UINT id;
    } cases[] = { { "Ctrl+C", 'C', true, false, ID_EDIT_COPY },
                  { "F6", VK_F6, false, false, ID_NEXT_PANE },
                  { "Shift+F6", VK_F6, false, true, ID_PREV_PANE } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_commands.clear();
        Lines before = s.LogLines();
        std::string caption = s.Caption();
        EXPECT_TRUE(PressKey(hFocus, c.vk, c.ctrl, c.shift)) << "the accelerator takes the key";
        zt::PumpPending();
        // Comparing the whole vector also fails when the command arrives twice or another one
        // comes with it.
        EXPECT_EQ(std::vector<UINT>{ c.id }, g_commands);
        EXPECT_EQ(NULL, FindDialog(NULL)) << "no window opens";
        EXPECT_EQ(before, s.LogLines());
        EXPECT_EQ(caption, s.Caption());
    }

    // Ctrl+P reaches the view's Print, whose dialog comes up; cancelling it prints nothing.
    g_commands.clear();
    bool seen = false;
    zt::ModalScript script;
    script.Then([&] {
        HWND hDlg = FindDialog(NULL);
        if (hDlg == NULL)
            return false;
        seen = true;
        zt::PressButton(hDlg, IDCANCEL);
        return true;
    });
    // The print dialog is modal, so PressKey does not return until it closes. The script that
    // cancels it must be running first.
    script.Start();
    EXPECT_TRUE(PressKey(hFocus, 'P', true, false));
    EXPECT_TRUE(seen) << "the print dialog";
    EXPECT_EQ(std::vector<UINT>{ ID_FILE_PRINT }, g_commands);
    ::UnhookWindowsHookEx(hHook);
    g_hFrame = NULL;
}

TEST(SdiPrintSetup, TheChosenPrinterIsKeptForTheNextDialog)
{
    Session s;
    ASSERT_TRUE(s.Started());
    auto deviceName = [] {
        std::string name;
        if (HGLOBAL h = App().m_hDevNames)
        {
            const DEVNAMES* p = (const DEVNAMES*)::GlobalLock(h);
            // wDeviceOffset counts characters from the start of the structure. In this ANSI build
            // a character is one byte, so it can be added to a char pointer. With no handle the
            // name stays empty.
            name = (const char*)p + p->wDeviceOffset;
            ::GlobalUnlock(h);
        }
        return name;
    };
    std::string shown;
    auto step = [&](int button) {
        // button is captured by value because the returned lambda outlives this call; shown
        // belongs to the test and outlives both scripts.
        return [&shown, button] {
            HWND hDlg = FindDialog(NULL);
            if (hDlg == NULL)
                return false;
            // The printer list is the dialog's first combo box.
            HWND hCombo = ::FindWindowExA(hDlg, NULL, "ComboBox", NULL);
            // Read before the button is pressed, as the combo box goes away with the dialog.
            shown = zt::WindowText(hCombo);
            zt::PressButton(hDlg, button);
            return true;
        };
    };
    {
        zt::ModalScript script;
        script.Then(step(IDOK));
        script.Start();
        s.Command(ID_FILE_PRINT_SETUP);
        ASSERT_TRUE(script.Finished()) << "no print setup dialog";
    }
    std::string chosen = deviceName();
    if (chosen.empty())
        GTEST_SKIP() << "no printer in this prefix";
    EXPECT_EQ(chosen, shown);
    // Kept so that the cancelled dialog can be checked for leaving the same memory block, not just
    // an equal name.
    HGLOBAL hNames = App().m_hDevNames;
    {
        zt::ModalScript script;
        script.Then(step(IDCANCEL));
        script.Start();
        s.Command(ID_FILE_PRINT_SETUP);
        ASSERT_TRUE(script.Finished());
    }
    EXPECT_EQ(chosen, shown) << "the next dialog starts from the kept printer";
    EXPECT_EQ(chosen, deviceName());
    EXPECT_EQ(hNames, App().m_hDevNames) << "cancelling keeps the choice";
}
