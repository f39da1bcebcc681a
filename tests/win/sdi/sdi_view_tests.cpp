// The puzzle view: the check marks against the board, Import with its log lines and caption,
// the log's place under the board, and the frame's minimum tracking size.
#include "sdi_fixture.h"

using namespace sditest;

namespace {

// Runs Import through the menu command while the steps drive the file dialog.
void Import(Session& s, const std::vector<std::function<bool()>>& steps)
{
    zt::ModalScript script(25, 20000);
    for (const auto& step : steps)
        script.Then(step);
    script.Start();
    s.Command(ID_FILE_OPEN);
    EXPECT_TRUE(script.Finished()) << "the import dialog ended before its steps";
}

} // namespace

TEST(SdiCheckMarks, FollowTheBoardAndTheCommandsNegateItsCurrentValue)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CZentileSDIView* pView = s.View();
    CZentileWnd& board = pView->m_wndPuzzle;
    struct Case
    {
        const char* name;
        UINT id;
        int pos;
        BOOL CZentileWnd::*attribute;
        BOOL CZentileSDIView::*copy;
    } cases[] = {
        { "pencil marks", ID_VIEW_PENCILMARKS, 0, &CZentileWnd::m_bShowPencilMarks, &CZentileSDIView::m_bPencilChecked },
        { "solution", ID_VIEW_SHOWSOLUTION, 1, &CZentileWnd::m_bShowSolution, &CZentileSDIView::m_bSolutionChecked },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At start: pencil marks on, solution off, whatever the template's marks said.
        EXPECT_EQ(c.id == ID_VIEW_PENCILMARKS, MenuChecked(s.OpenPopup(1), c.pos));
        for (BOOL value : { TRUE, FALSE, TRUE })
        {
            // The board changes its attribute itself; the next popup shows it, and the host
            // copy follows.
            board.*c.attribute = value;
            EXPECT_EQ(value != FALSE, MenuChecked(s.OpenPopup(1), c.pos));
            EXPECT_EQ(value, pView->*c.copy);
            s.Command(c.id);
            EXPECT_EQ(!value, board.*c.attribute);
            EXPECT_EQ(!value, pView->*c.copy);
            EXPECT_EQ(value == FALSE, MenuChecked(s.OpenPopup(1), c.pos));
        }
    }
}

TEST(SdiImport, GoodAndFailingFilesLogInOrderAndTheCaptionLastsUntilThePaint)
{
    Files files;
    std::string good = files.File("good.sdk", kValid);
    std::string bad = files.File("bad.txt", kGarbage);
    Session s;
    ASSERT_TRUE(s.Started());
    CZentileSDIView* pView = s.View();
    HWND hFrame = s.Frame()->m_hWnd;

    Import(s, { ChooseFile(good) });
    // Right after the command: the path in the caption and one line in the log.
    EXPECT_EQ("ZentileSDI - " + good, s.Caption());
    ASSERT_EQ((Lines{ "Loaded Sudoku from file '" + good + "'" }), s.LogLines());
    EXPECT_EQ(good, (LPCTSTR)pView->m_strPuzzleFile);
    EXPECT_TRUE(pView->m_wndPuzzle.m_bValid);
    // The next paint of the view puts the plain title back.
    ::RedrawWindow(pView->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ("ZentileSDI", s.Caption());

    // A file that fails: its line after the first, the caption untouched, the board kept.
    ::SetWindowTextA(hFrame, "caption before");
    Import(s, { ChooseFile(bad) });
    EXPECT_EQ("caption before", s.Caption());
    EXPECT_EQ((Lines{ "Loaded Sudoku from file '" + good + "'", "Failed to load Sudoku from file '" + bad + "'" }),
              s.LogLines());
    EXPECT_EQ(bad, (LPCTSTR)pView->m_strPuzzleFile) << "the failed path stays for the printed page";
    EXPECT_TRUE(pView->m_wndPuzzle.m_bValid) << "the board keeps the puzzle it had";
    EXPECT_TRUE(::IsWindow(pView->m_wndPuzzle.m_hWnd));
}

TEST(SdiImport, CancelChangesNothingButForgetsThePath)
{
    Files files;
    std::string good = files.File("good.sdk", kValid);
    Session s;
    ASSERT_TRUE(s.Started());
    CZentileSDIView* pView = s.View();
    Import(s, { ChooseFile(good) });
    Lines before = s.LogLines();
    ::SetWindowTextA(s.Frame()->m_hWnd, "caption before");
    bool seen = false;
    Import(s, { CancelFileDialog(&seen) });
    EXPECT_TRUE(seen);
    EXPECT_EQ(before, s.LogLines());
    EXPECT_EQ("caption before", s.Caption());
    EXPECT_TRUE(pView->m_strPuzzleFile.IsEmpty());
    EXPECT_TRUE(pView->m_wndPuzzle.m_bValid);
}

TEST(SdiLog, SitsFivePixelsUnderTheBoardAsWideAsItInsideTheForm)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CZentileSDIView* pView = s.View();
    CRect board, log;
    pView->m_wndPuzzle.GetWindowRect(&board);
    pView->ScreenToClient(&board);
    pView->m_lstLog.GetWindowRect(&log);
    pView->ScreenToClient(&log);
    EXPECT_EQ(board, pView->m_rectPuzzle);
    EXPECT_EQ(pView->m_wndPuzzle.GetWindowSize(), board.Size());
    CRect placeholder(5, 5, 310, 275), templLog(5, 281, 310, 331);
    ::MapDialogRect(pView->m_hWnd, &placeholder);
    ::MapDialogRect(pView->m_hWnd, &templLog);
    EXPECT_EQ(placeholder.TopLeft(), board.TopLeft());
    EXPECT_EQ(board.left, log.left);
    EXPECT_EQ(board.Width(), log.Width());
    EXPECT_EQ(board.bottom + 5, log.top);
    EXPECT_EQ(templLog.Height(), log.Height());
    // Inside the form's scroll area, so nothing needs scrolling at the fitted size.
    EXPECT_LE(log.bottom, pView->GetTotalSize().cy);
    EXPECT_LE(log.right, pView->GetTotalSize().cx);

    // Lines arrive at the end, and a line of lParam 0 adds nothing.
    ::SendMessageA(pView->m_hWnd, WM_ZENTILE, 0, (LPARAM) "one");
    ::SendMessageA(pView->m_hWnd, WM_ZENTILE, 2, (LPARAM) "two");
    EXPECT_EQ(0, (int)::SendMessageA(pView->m_hWnd, WM_ZENTILE, 0, 0));
    EXPECT_EQ((Lines{ "one", "two" }), s.LogLines());
}

TEST(SdiMinTrackSize, KeepsTheBoardInSightUnlessTheSystemAsksForMore)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    CZentileSDIView* pView = s.View();
    // A board of 300 x 280 whose window top lies 90 pixels below the frame's top edge.
    CRect frame;
    pFrame->GetWindowRect(&frame);
    CPoint top(frame.left + 20, frame.top + 90);
    pView->ScreenToClient(&top);
    pView->m_wndPuzzle.SetWindowPos(NULL, top.x, top.y, 300, 280, SWP_NOZORDER | SWP_NOACTIVATE);
    pView->m_rectPuzzle = CRect(top.x, top.y, top.x + 300, top.y + 280);
    struct Case
    {
        const char* name;
        POINT given, expected;
    } cases[] = {
        { "system smaller", { 100, 100 }, { 330, 415 } },
        { "system larger", { 400, 500 }, { 400, 500 } },
        { "equal", { 330, 415 }, { 330, 415 } },
        { "wider only", { 350, 10 }, { 350, 415 } },
        { "taller only", { 10, 420 }, { 330, 420 } },
        { "negative", { -5, -5 }, { 330, 415 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MINMAXINFO mmi = {};
        mmi.ptMinTrackSize = c.given;
        ::SendMessageA(pFrame->m_hWnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
        EXPECT_EQ(c.expected.x, mmi.ptMinTrackSize.x);
        EXPECT_EQ(c.expected.y, mmi.ptMinTrackSize.y);
    }
    // Without the puzzle view as the active view the system's value stays.
    pFrame->SetActiveView(NULL, FALSE);
    MINMAXINFO mmi = {};
    mmi.ptMinTrackSize.x = 100;
    mmi.ptMinTrackSize.y = 100;
    ::SendMessageA(pFrame->m_hWnd, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    EXPECT_EQ(100, mmi.ptMinTrackSize.x);
    EXPECT_EQ(100, mmi.ptMinTrackSize.y);
    pFrame->SetActiveView(pView, FALSE);
}
