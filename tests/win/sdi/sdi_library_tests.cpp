// What the class library gives the printing of a view and its scrolling: the print loop's
// order of calls and its page range, and a scroll view's position as the form scrolls.
#include "sdi_fixture.h"

using namespace sditest;

namespace {

std::vector<std::string> g_calls;

// A view that records what the print loop asks of it. nMaxPage 0: leaves the range alone.
class CRecordingView : public CView
{
public:
    UINT m_nMaxPage = 0;
    UINT m_nStopAt = 0;    // clears the continue flag when preparing this page
    CRect m_rectPage;

protected:
    virtual void OnDraw(CDC*) {}
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo)
    {
        g_calls.push_back("prepare printing");
        if (m_nMaxPage != 0)
            pInfo->SetMaxPage(m_nMaxPage);
        return DoPreparePrinting(pInfo);
    }
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo*)
    {
        g_calls.push_back(pDC->IsPrinting() ? "begin" : "begin without a printer");
    }
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
    {
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo != NULL && pInfo->m_nCurPage == m_nStopAt)
            pInfo->m_bContinuePrinting = FALSE;
        g_calls.push_back("dc " + std::to_string(pInfo ? pInfo->m_nCurPage : 0));
    }
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo)
    {
        g_calls.push_back("print " + std::to_string(pInfo->m_nCurPage));
        m_rectPage = CRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        EXPECT_EQ(m_rectPage, pInfo->m_rectDraw) << "the whole page, in the view's units (here pixels)";
        pDC->TextOut(100, 100, "test page", 9);
    }
    virtual void OnEndPrinting(CDC*, CPrintInfo*) { g_calls.push_back("end"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingView, CView)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

} // namespace

TEST(SdiPrintLoop, RunsTheViewsMembersPageByPageOnTheProgramsPrinter)
{
    Session s; // the program's printer choice and main window, as printing uses them
    ASSERT_TRUE(s.Started());
    CPrintDialog probe(TRUE);
    if (!probe.GetDefaults())
        GTEST_SKIP() << "no printer in this prefix";
    struct Case
    {
        const char* name;
        UINT maxPage, stopAt;
        std::vector<std::string> calls;
    } cases[] = {
        { "two pages", 2, 0,
          { "prepare printing", "begin", "dc 1", "dc 1", "print 1", "dc 2", "dc 2", "print 2", "end" } },
        { "no last page set: one page", 0, 0, { "prepare printing", "begin", "dc 1", "dc 1", "print 1", "dc 2", "end" } },
        { "the view ends the job", 5, 2,
          { "prepare printing", "begin", "dc 1", "dc 1", "print 1", "dc 2", "end" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        CRecordingView* pView = new CRecordingView; // ends with its window
        pView->m_nMaxPage = c.maxPage;
        pView->m_nStopAt = c.stopAt;
        ASSERT_TRUE(pView->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 10, 10), s.Frame(), 1234));
        // The direct print command, as the command line's print switch sends it: no dialog.
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        EXPECT_EQ(c.calls, g_calls);
        EXPECT_EQ(NULL, zt::FindMessageBox()) << "the job went through";
        EXPECT_TRUE(s.Frame()->IsWindowEnabled()) << "the frame takes input again";
        pView->DestroyWindow();
    }
}

TEST(SdiScroll, TheFormScrollsWhenTheFrameIsSmallerThanIt)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    CZentileSDIView* pView = s.View();
    CRect frame;
    pFrame->GetWindowRect(&frame);
    CRect board;
    pView->m_wndPuzzle.GetWindowRect(&board);
    pView->ScreenToClient(&board);
    pFrame->SetWindowPos(NULL, 0, 0, frame.Width(), frame.Height() - 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    zt::PumpPending();
    EXPECT_TRUE(pView->GetStyle() & WS_VSCROLL) << "a smaller frame shows the form's scroll bar";
    EXPECT_EQ(CPoint(0, 0), pView->GetScrollPosition());

    pView->ScrollToPosition(CPoint(0, 20));
    EXPECT_EQ(CPoint(0, 20), pView->GetScrollPosition());
    EXPECT_EQ(20, ::GetScrollPos(pView->m_hWnd, SB_VERT));
    CRect moved;
    pView->m_wndPuzzle.GetWindowRect(&moved);
    pView->ScreenToClient(&moved);
    EXPECT_EQ(board.top - 20, moved.top) << "the controls move with the contents";

    // Past the end: as far as the form goes, no further.
    pView->ScrollToPosition(CPoint(0, 100000));
    CRect client;
    pView->GetClientRect(&client);
    EXPECT_EQ(pView->GetTotalSize().cy - client.Height(), pView->GetScrollPosition().y);

    pView->ScrollToPosition(CPoint(0, 0));
    pView->m_wndPuzzle.GetWindowRect(&moved);
    pView->ScreenToClient(&moved);
    EXPECT_EQ(board.top, moved.top);

    // Back to the full size: the bar goes and the form is where it began.
    pView->ScrollToPosition(CPoint(0, 10));
    pFrame->SetWindowPos(NULL, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    zt::PumpPending();
    EXPECT_FALSE(pView->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(CPoint(0, 0), pView->GetScrollPosition());
    pView->m_wndPuzzle.GetWindowRect(&moved);
    pView->ScreenToClient(&moved);
    EXPECT_EQ(board.top, moved.top);
}
