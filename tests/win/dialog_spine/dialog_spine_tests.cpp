// The main dialog in-process: the log message, the layout of board and log, the check marks,
// the minimised icon and the keys that must not end it.
#include "zt_testing.h"
#include "ZentileDlgDlg.h"
#include "resource.h"
#include <gtest/gtest.h>

ZT_TEST_APP("ZentileDlg", "Brantwell")

namespace {

// Runs the real dialog modally: each step runs inside its modal loop, one per timer tick so
// that the loop handles what a step posted; then the dialog is closed.
INT_PTR RunDialog(CZentileDlgDlg& dlg, const std::vector<std::function<void()>>& steps)
{
    zt::ModalScript script;
    script.Then([&] { return dlg.m_hWnd != NULL && ::IsWindowVisible(dlg.m_hWnd); });
    for (const auto& step : steps)
        script.Then([&step] {
            step();
            return true;
        });
    script.Then([&] {
        dlg.PostMessage(WM_CLOSE);
        return true;
    });
    AfxGetApp()->m_pMainWnd = &dlg;
    script.Start();
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(script.Finished());
    return result;
}

INT_PTR RunDialog(CZentileDlgDlg& dlg, const std::function<void()>& body)
{
    return RunDialog(dlg, std::vector<std::function<void()>>{ body });
}

std::vector<std::string> LogLines(const CZentileDlgDlg& dlg)
{
    std::vector<std::string> lines;
    for (int i = 0; i < dlg.m_lstLog.GetCount(); ++i)
    {
        CString s;
        dlg.m_lstLog.GetText(i, s);
        lines.push_back((LPCTSTR)s);
    }
    return lines;
}

CRect ClientRectOf(const CWnd& parent, const CWnd& child)
{
    CRect r;
    child.GetWindowRect(r);
    parent.ScreenToClient(r);
    return r;
}

bool IsChecked(CWnd& dlg, UINT nID)
{
    return (dlg.GetMenu()->GetMenuState(nID, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

} // namespace

TEST(MainDialog, LogMessageAddsOneLineAtTheEndUnlessTextIsNull)
{
    CZentileDlgDlg dlg(NULL);
    RunDialog(dlg, [&] {
        EXPECT_EQ(0, dlg.SendMessage(WM_ZENTILE, 0, 0));
        EXPECT_EQ(0, dlg.m_lstLog.GetCount());

        struct Case
        {
            WPARAM wParam;
            const char* text;
        } cases[] = { { 0, "first line" }, { 2, "a failure" }, { 7, "b comes after a" }, { 0, "" } };
        std::vector<std::string> expected;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(0, dlg.SendMessage(WM_ZENTILE, c.wParam, (LPARAM)c.text));
            expected.push_back(c.text);
            EXPECT_EQ(expected, LogLines(dlg)); // unsorted: arrival order
        }
        EXPECT_EQ(0, dlg.SendMessage(WM_ZENTILE, 2, 0));
        EXPECT_EQ(expected.size(), (size_t)dlg.m_lstLog.GetCount());
    });
}

TEST(MainDialog, BoardSitsAtThePlaceholderWithTheLogFivePixelsBelow)
{
    CZentileDlgDlg dlg(NULL);
    RunDialog(dlg, [&] {
        CRect board = ClientRectOf(dlg, dlg.m_wndPuzzle);
        CRect log = ClientRectOf(dlg, dlg.m_lstLog);
        CRect placeholder = ClientRectOf(dlg, *dlg.GetDlgItem(IDC_PLACEHOLDER));
        CRect templateLog(5, 281, 5 + 305, 281 + 50);
        dlg.MapDialogRect(templateLog);

        EXPECT_EQ(board, dlg.m_rectPuzzle);
        EXPECT_EQ(placeholder.TopLeft(), board.TopLeft());
        EXPECT_EQ(dlg.m_wndPuzzle.GetWindowSize(), board.Size());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PLACEHOLDER)->IsWindowVisible());
        EXPECT_EQ(IDC_PUZZLE, dlg.m_wndPuzzle.GetDlgCtrlID());
        // The host's style, and the tab stop the board adds to it itself.
        EXPECT_EQ((DWORD)(0x54800000 | WS_TABSTOP), dlg.m_wndPuzzle.GetStyle() & 0xFFFF0000);

        EXPECT_EQ(board.left, log.left);
        EXPECT_EQ(board.Width(), log.Width());
        EXPECT_EQ(board.bottom + 5, log.top);
        EXPECT_EQ(templateLog.Height(), log.Height());

        // The board fits the dialog with its log, as the template leaves room for.
        CRect client;
        dlg.GetClientRect(client);
        EXPECT_LE(log.bottom, client.bottom);
        EXPECT_LE(board.right, client.right);
        EXPECT_EQ(dlg.m_hWnd, dlg.m_wndPuzzle.m_hHostWnd);
    });
}

TEST(MainDialog, CheckMarksFollowTheBoardWhenAMenuOpens)
{
    CZentileDlgDlg dlg(NULL);
    RunDialog(dlg, [&] {
        // After set-up: pencil marks on, solution off although the template checks it.
        EXPECT_TRUE(IsChecked(dlg, ID_OPTIONS_PENCILMARKS));
        EXPECT_FALSE(IsChecked(dlg, ID_OPTIONS_SHOWSOLUTION));
        EXPECT_TRUE(dlg.m_wndPuzzle.m_bShowPencilMarks);
        EXPECT_FALSE(dlg.m_wndPuzzle.m_bShowSolution);

        struct Case
        {
            BOOL pencil, solution;
        } cases[] = { { FALSE, TRUE }, { TRUE, TRUE }, { FALSE, FALSE } };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << "pencil " << c.pencil << ", solution " << c.solution);
            BOOL pencilBefore = IsChecked(dlg, ID_OPTIONS_PENCILMARKS);
            // The board changes its attributes on its own; the marks wait for the next menu.
            dlg.m_wndPuzzle.Write(&CZentileWnd::m_bShowPencilMarks, c.pencil);
            dlg.m_wndPuzzle.Write(&CZentileWnd::m_bShowSolution, c.solution);
            EXPECT_EQ(pencilBefore, IsChecked(dlg, ID_OPTIONS_PENCILMARKS));
            dlg.SendMessage(WM_INITMENU, (WPARAM)dlg.GetMenu()->m_hMenu, 0);
            EXPECT_EQ(c.pencil, IsChecked(dlg, ID_OPTIONS_PENCILMARKS));
            EXPECT_EQ(c.solution, IsChecked(dlg, ID_OPTIONS_SHOWSOLUTION));
            EXPECT_EQ(c.pencil, dlg.m_bPencilChecked);
            EXPECT_EQ(c.solution, dlg.m_bSolutionChecked);
        }
        // A toggle from the menu negates the board's current state.
        dlg.SendMessage(WM_INITMENU, (WPARAM)dlg.GetMenu()->m_hMenu, 0);
        dlg.SendMessage(WM_COMMAND, ID_OPTIONS_PENCILMARKS, 0);
        EXPECT_TRUE(dlg.m_wndPuzzle.m_bShowPencilMarks);
        EXPECT_TRUE(IsChecked(dlg, ID_OPTIONS_PENCILMARKS));
    });
}

TEST(MainDialog, MinimisedIconIsCentred)
{
    struct Case
    {
        int w, h, cx, cy, x, y;
    } cases[] = { { 36, 36, 32, 32, 2, 2 }, { 37, 37, 32, 32, 3, 3 }, { 32, 32, 32, 32, 0, 0 },
                  { 160, 24, 32, 32, 64, -3 }, { 20, 21, 32, 32, -5, -5 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(CPoint(c.x, c.y), CZentileDlgDlg::IconOrigin(c.w, c.h, c.cx, c.cy));
    }
}

TEST(MainDialog, MinimisedDialogPaintsItsIcon)
{
    CZentileDlgDlg dlg(NULL);
    RunDialog(dlg, [&] {
        EXPECT_EQ(dlg.m_hIcon, (HICON)dlg.SendMessage(WM_QUERYDRAGICON));
        EXPECT_EQ(dlg.m_hIcon, (HICON)dlg.SendMessage(WM_GETICON, ICON_BIG));
        EXPECT_EQ(dlg.m_hIcon, (HICON)dlg.SendMessage(WM_GETICON, ICON_SMALL));
        dlg.ShowWindow(SW_MINIMIZE);
        EXPECT_TRUE(zt::PumpUntil([&] { return dlg.IsIconic() != FALSE; }));
        // A paint while minimised goes through the dialog's own painting without failing.
        dlg.Invalidate();
        dlg.UpdateWindow();
        dlg.ShowWindow(SW_RESTORE);
    });
}

TEST(MainDialog, EnterAndEscapeLeaveItOpenAndCloseEndsIt)
{
    CZentileDlgDlg dlg(NULL);
    bool stillOpen = false;
    auto key = [&](UINT vk) {
        return [vk] {
            HWND target = ::GetFocus();
            ::PostMessageA(target, WM_KEYDOWN, vk, 1);
            ::PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
        };
    };
    INT_PTR result = RunDialog(dlg, { [&] { dlg.m_lstLog.SetFocus(); }, key(VK_RETURN), key(VK_ESCAPE), [&] {
                                         // Both keys went through the dialog manager to IDOK and IDCANCEL,
                                         // which do nothing.
                                         dlg.SendMessage(WM_COMMAND, IDOK, 0);
                                         dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                         stillOpen = ::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd);
                                     } });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

TEST(MainDialog, SystemMenuHasTheAboutItemAfterASeparator)
{
    CZentileDlgDlg dlg(NULL);
    RunDialog(dlg, [&] {
        CMenu* pSys = dlg.GetSystemMenu(FALSE);
        ASSERT_TRUE(pSys != NULL);
        int n = pSys->GetMenuItemCount();
        ASSERT_GE(n, 2);
        EXPECT_EQ((UINT)IDM_SYS_ABOUT, pSys->GetMenuItemID(n - 1));
        EXPECT_TRUE(pSys->GetMenuState(n - 2, MF_BYPOSITION) & MF_SEPARATOR);
        CString text;
        pSys->GetMenuString(n - 1, text, MF_BYPOSITION);
        EXPECT_STREQ("&About ZentileDlg...", text);
    });
}
