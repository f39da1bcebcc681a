// The frame as the program starts it: its bars and view, what idle time enables, the tooltips
// and status prompts from the string table, the bars' View commands and the layout.
#include "sdi_fixture.h"

using namespace sditest;

namespace {

// Gives a window's rectangle in its parent's client coordinates, so that bars and view, all
// children of the frame, can be compared edge to edge. Mapping two points converts both corners of
// the rectangle in one call.
CRect ChildRect(HWND hWnd)
{
    CRect r;
    ::GetWindowRect(hWnd, &r);
    ::MapWindowPoints(NULL, ::GetParent(hWnd), (LPPOINT)&r, 2);
    return r;
}

} // namespace

TEST(SdiStartup, BuildsFrameToolbarStatusBarAndFormView)
{
    Session s;
    // A failed start ends the test here, because the helpers below dereference the frame without
    // checking it.
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    ASSERT_NE((CMainFrame*)NULL, pFrame);
    EXPECT_TRUE(::IsWindowVisible(pFrame->m_hWnd));
    EXPECT_STREQ("CMainFrame", pFrame->GetRuntimeClass()->m_lpszClassName);
    // Menu, accelerators, icon and title from resource 128.
    EXPECT_EQ("ZentileSDI", std::string(pFrame->GetTitle()));
    EXPECT_TRUE(::GetClassLongPtrA(pFrame->m_hWnd, GCLP_HICON) != 0) << "the frame's icon";
    EXPECT_TRUE(pFrame->m_hAccelTable != NULL);
    EXPECT_EQ(3, ::GetMenuItemCount(::GetMenu(pFrame->m_hWnd)));
    EXPECT_TRUE((pFrame->GetStyle() & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW);

    // Eight toolbar entries: a separator before each of the four buttons.
    ASSERT_EQ(8, (int)::SendMessageA(s.Toolbar(), TB_BUTTONCOUNT, 0, 0));
    // A 0 stands for a separator, so the commands are at the odd indexes: entry 0 must have the
    // separator style, and entry 1 must lack it and carry ID_FILE_OPEN.
    const UINT kEntries[] = { 0, ID_FILE_OPEN, 0, ID_EDIT_COPY, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT };
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        TBBUTTON b = {};
        ASSERT_TRUE(::SendMessageA(s.Toolbar(), TB_GETBUTTON, i, (LPARAM)&b));
        EXPECT_EQ(kEntries[i] == 0, (b.fsStyle & TBSTYLE_SEP) != 0);
        if (kEntries[i] != 0)
        {
            EXPECT_EQ((int)kEntries[i], b.idCommand);
        }
    }
    EXPECT_EQ(AFX_IDW_TOOLBAR, ::GetDlgCtrlID(s.Toolbar()));
    EXPECT_TRUE(::GetWindowLongA(s.Toolbar(), GWL_STYLE) & TBSTYLE_FLAT);
    EXPECT_EQ((DWORD)(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                      CBRS_SIZE_DYNAMIC),
              pFrame->m_wndToolBar.GetBarStyle());

    // Four status panes: the message pane and the three key indicators.
    EXPECT_EQ(AFX_IDW_STATUS_BAR, ::GetDlgCtrlID(s.StatusBar()));
    EXPECT_EQ(4, (int)::SendMessageA(s.StatusBar(), SB_GETPARTS, 0, 0));
    const UINT kPanes[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(kPanes[i], pFrame->m_wndStatusBar.GetItemID(i)) << i;
    // The text may depend on messages still in the queue, so the test pumps until it appears
    // instead of reading it once.
    EXPECT_TRUE(zt::PumpUntil([&] { return s.StatusText(0) == "Ready"; })) << s.StatusText(0);

    // The form view fills the frame between the bars, with the board on it.
    CZentileSDIView* pView = s.View();
    ASSERT_NE((CZentileSDIView*)NULL, pView);
    // MFC gives the child with this id the room that the bars leave over, so the layout checks
    // below depend on it.
    EXPECT_EQ(AFX_IDW_PANE_FIRST, pView->GetDlgCtrlID());
    EXPECT_STREQ("CZentileSDIView", pView->GetRuntimeClass()->m_lpszClassName);
    EXPECT_STREQ("CZentileSDIDoc", pView->GetDocument()->GetRuntimeClass()->m_lpszClassName);
    EXPECT_FALSE(pView->GetDocument()->IsModified());
    ASSERT_TRUE(::IsWindow(pView->m_wndPuzzle.m_hWnd));
    EXPECT_EQ(pView->m_hWnd, ::GetParent(pView->m_wndPuzzle.m_hWnd));
    EXPECT_EQ(IDC_PUZZLE, ::GetDlgCtrlID(pView->m_wndPuzzle.m_hWnd));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(pView->m_hWnd, IDC_PLACEHOLDER)));
    EXPECT_TRUE(pView->m_wndPuzzle.m_bShowPencilMarks);
    EXPECT_FALSE(pView->m_wndPuzzle.m_bShowSolution);
    EXPECT_EQ(pView->m_hWnd, pView->m_wndPuzzle.m_hHostWnd);
    CRect client, bar, status, view;
    ::GetClientRect(pFrame->m_hWnd, &client);
    bar = ChildRect(s.Toolbar());
    status = ChildRect(s.StatusBar());
    view = ChildRect(pView->m_hWnd);
    // These edges form a chain from the top of the client area to its bottom: toolbar, view,
    // status bar. A gap or an overlap between neighbours breaks one of the equalities.
    EXPECT_EQ(0, bar.top);
    EXPECT_EQ(bar.bottom, view.top);
    EXPECT_EQ(status.top, view.bottom);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(client.Width(), view.Width());

    // The frame fits the form: its client area is the template's size, with no scroll bars.
    CRect form;
    pView->GetClientRect(&form);
    // The size is in dialog units. MapDialogRect converts it with the form's own font, so the
    // expected pixel size follows the font and the screen's DPI instead of being fixed here.
    CRect templ(0, 0, 315, 337);
    ::MapDialogRect(pView->m_hWnd, &templ);
    EXPECT_EQ(templ.Size(), form.Size());
    EXPECT_FALSE(pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL));

    // The caption is the plain title once the view has painted.
    ::RedrawWindow(pView->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ("ZentileSDI", s.Caption());
}

TEST(SdiStartup, IdleTimeDisablesCommandsThatNoHandlerServes)
{
    Session s;
    ASSERT_TRUE(s.Started());
    // The toolbar's buttons are enabled or disabled during idle processing, so their state means
    // nothing before this call. MFC disables a command for which it finds no handler.
    s.Idle();
    EXPECT_FALSE(s.ButtonEnabled(ID_EDIT_COPY)) << "nothing serves Copy";
    EXPECT_TRUE(s.ButtonEnabled(ID_FILE_OPEN));
    EXPECT_TRUE(s.ButtonEnabled(ID_FILE_PRINT));
    EXPECT_TRUE(s.ButtonEnabled(ID_APP_ABOUT));

    // The menus follow the same routing when they open.
    struct Item
    {
        int popup, pos;
        UINT id;
        // The recent-file entry is the one item expected to be gray: the session starts on an
        // empty profile, so there is no recent file to offer.
        bool grayed;
    } items[] = {
        { 0, 0, ID_FILE_OPEN, false },       { 0, 2, ID_FILE_PRINT, false },  { 0, 4, ID_FILE_PRINT_SETUP, false },
        { 0, 6, ID_FILE_MRU_FILE1, true },   { 0, 8, ID_APP_EXIT, false },    { 1, 0, ID_VIEW_PENCILMARKS, false },
        { 1, 1, ID_VIEW_SHOWSOLUTION, false }, { 1, 3, ID_VIEW_TOOLBAR, false }, { 1, 4, ID_VIEW_STATUS_BAR, false },
        { 2, 0, ID_APP_ABOUT, false },
    };
    for (const Item& it : items)
    {
        SCOPED_TRACE(it.id);
        HMENU hPopup = s.OpenPopup(it.popup);
        // The id is checked along with the gray state, so a menu whose items have shifted fails
        // here instead of having the state of some other item compared.
        EXPECT_EQ(it.id, ::GetMenuItemID(hPopup, it.pos));
        EXPECT_EQ(it.grayed, MenuGrayed(hPopup, it.pos));
    }
}

TEST(SdiStartup, KeyIndicatorsLightFromTheKeyboardState)
{
    Session s;
    ASSERT_TRUE(s.Started());
    // The thread's key states are saved first and put back at the end, so the toggles set below do
    // not carry over into later tests.
    BYTE saved[256];
    ::GetKeyboardState(saved);
    struct Case
    {
        int vk;
        int pane;
        const char* text;
    } cases[] = { { VK_CAPITAL, 1, "CAP" }, { VK_NUMLOCK, 2, "NUM" }, { VK_SCROLL, 3, "SCRL" } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        BYTE keys[256];
        memcpy(keys, saved, sizeof(keys));
        // The low bit of a key's byte is its toggle state. Setting and then clearing it tests both
        // states whatever the lock key was at the start; a saved value of 1 stays 1 here and
        // becomes 0 below.
        keys[c.vk] |= 1;
        ::SetKeyboardState(keys);
        // The indicators are brought up to date by the command UI pass, so each change of the key
        // table needs an idle round before the pane is read.
        s.Idle();
        EXPECT_EQ(c.text, s.StatusText(c.pane));
        keys[c.vk] &= ~1;
        ::SetKeyboardState(keys);
        s.Idle();
        // With the toggle off, the pane stays in place but its text reads as empty.
        EXPECT_EQ("", s.StatusText(c.pane));
    }
    ::SetKeyboardState(saved);
}

TEST(SdiPrompts, MenuItemsShowTheirPromptWhileHighlighted)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    struct Case
    {
        UINT id;
        const char* prompt;
    } cases[] = {
        { ID_FILE_OPEN, "Open an existing document" },
        { ID_FILE_PRINT, "Print the active document" },
        { ID_FILE_PRINT_PREVIEW, "Display full pages" },
        { ID_FILE_PRINT_SETUP, "Change the printer and printing options" },
        { ID_APP_EXIT, "Quit the application; prompts to save documents" },
        { ID_VIEW_TOOLBAR, "Show or hide the toolbar" },
        { ID_VIEW_STATUS_BAR, "Show or hide the status bar" },
        { ID_APP_ABOUT, "Display program information, version number and copyright" },
        { ID_VIEW_PENCILMARKS, "" }, // no string: no prompt
        { ID_VIEW_SHOWSOLUTION, "" },
    };
    // The File popup's handle goes with all the ids, including those of the View and Help menus:
    // the prompt is looked up by command id, not by the menu it came from.
    HMENU hFile = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // A highlighted menu item shows its prompt; a closed menu shows "Ready" again.
        ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(c.id, MF_HILITE), (LPARAM)hFile);
        // Read without pumping, so the prompt has to be set while WM_MENUSELECT is being handled.
        EXPECT_EQ(c.prompt, s.StatusText(0));
        ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        // Flags of 0xFFFF with a null menu are how Windows reports a closed menu. Going back to
        // "Ready" between cases also means that a case with an empty prompt must really clear the
        // pane, not just find it empty.
        EXPECT_EQ("Ready", s.StatusText(0));
    }
    // A popup's own title has no prompt; a system command has its own.
    ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), (LPARAM)::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ("", s.StatusText(0));
    ::SendMessageA(pFrame->m_hWnd, WM_MENUSELECT, MAKEWPARAM(SC_CLOSE, MF_HILITE | MF_SYSMENU),
                   (LPARAM)::GetSystemMenu(pFrame->m_hWnd, FALSE));
    EXPECT_EQ("Close the active window and prompts to save the documents", s.StatusText(0));
}

// The mouse over each button: its tooltip is the text after "\n" of the command's string, and
// the status bar shows the text before it.
TEST(SdiPrompts, ButtonsShowTheirTooltipAndPromptUnderTheMouse)
{
    Session s;
    ASSERT_TRUE(s.Started());
    // One tooltip window serves the whole toolbar, so its being visible does not tell which button
    // it is for; the loop below compares its text as well.
    HWND hTip = (HWND)::SendMessageA(s.Toolbar(), TB_GETTOOLTIPS, 0, 0);
    ASSERT_TRUE(hTip != NULL) << "the toolbar has tooltips";
    struct Case
    {
        UINT id;
        const char* tip;
        const char* prompt;
    } cases[] = {
        { ID_FILE_OPEN, "Open", "Open an existing document" },
        { ID_EDIT_COPY, "Copy", "Copy the selection and put it on the Clipboard" },
        { ID_FILE_PRINT, "Print", "Print the active document" },
        { ID_APP_ABOUT, "About", "Display program information, version number and copyright" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tip);
        CRect r;
        // The cases name commands, but TB_GETITEMRECT wants an index that counts separators too.
        // ID_FILE_OPEN, for example, is behind the first separator and has index 1.
        int nIndex = (int)::SendMessageA(s.Toolbar(), TB_COMMANDTOINDEX, c.id, 0);
        ASSERT_TRUE(::SendMessageA(s.Toolbar(), TB_GETITEMRECT, nIndex, (LPARAM)&r));
        // The real cursor is moved as well as the message sent. The toolbar and its tooltip look
        // at the actual cursor position, and a message on its own would disagree with it.
        CPoint pt = r.CenterPoint();
        ::ClientToScreen(s.Toolbar(), &pt);
        ::SetCursorPos(pt.x, pt.y);
        ::SendMessageA(s.Toolbar(), WM_MOUSEMOVE, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
        // Prompt and tooltip come up after delays of their own, so both are awaited with a time
        // limit.
        EXPECT_TRUE(zt::PumpUntil([&] { return s.StatusText(0) == c.prompt; }, 2000)) << s.StatusText(0);
        EXPECT_TRUE(zt::PumpUntil([&] { return ::IsWindowVisible(hTip) && zt::WindowText(hTip) == c.tip; }, 5000))
            << zt::WindowText(hTip);
    }
    // Leaving the bar puts "Ready" back.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 3, ::GetSystemMetrics(SM_CYSCREEN) - 3);
    ::SendMessageA(s.Toolbar(), WM_MOUSEMOVE, 0, MAKELPARAM(-50, -50));
    ::SendMessageA(s.Toolbar(), WM_MOUSELEAVE, 0, 0);
    // The cursor was moved near the screen's far corner beforehand, so a check of its real
    // position finds it off the bar and the prompt can go.
    EXPECT_TRUE(zt::PumpUntil([&] { return s.StatusText(0) == "Ready"; }, 2000)) << s.StatusText(0);
}

TEST(SdiLayout, ViewCommandsHideAndShowTheBarsAndTheViewTakesTheRoom)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    HWND hView = s.View()->m_hWnd;
    CRect client;
    ::GetClientRect(pFrame->m_hWnd, &client);
    // Both heights are measured while the bars are visible and serve as the reference for all
    // checks below. The client rectangle stays valid throughout, since the bars are inside it and
    // hiding them does not resize the frame.
    int cyBar = ChildRect(s.Toolbar()).Height(), cyStatus = ChildRect(s.StatusBar()).Height();
    ASSERT_GT(cyBar, 0);
    ASSERT_GT(cyStatus, 0);
    struct Case
    {
        UINT id;
        int popupPos;
        HWND bar;
    } cases[] = { { ID_VIEW_TOOLBAR, 3, s.Toolbar() }, { ID_VIEW_STATUS_BAR, 4, s.StatusBar() } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // The check mark is set by the popup's update pass, so the popup is opened anew before
        // every look at it.
        EXPECT_TRUE(MenuChecked(s.OpenPopup(1), c.popupPos));
        s.Command(c.id);
        EXPECT_FALSE(::IsWindowVisible(c.bar));
        EXPECT_FALSE(MenuChecked(s.OpenPopup(1), c.popupPos));
        CRect view = ChildRect(hView);
        if (c.id == ID_VIEW_TOOLBAR)
        {
            // Without the toolbar the view starts at the top, and it still ends above the status
            // bar. In a client area 400 high with a status bar of 20, it would run from 0 to 380.
            EXPECT_EQ(0, view.top);
            EXPECT_EQ(client.bottom - cyStatus, view.bottom);
        }
        else
        {
            // Without the status bar the view keeps its top below the toolbar and reaches the
            // bottom of the client area.
            EXPECT_EQ(cyBar, view.top);
            EXPECT_EQ(client.bottom, view.bottom);
        }
        // The same command toggles the bar back. The second case relies on this, as it expects the
        // toolbar to be in place while the status bar is hidden.
        s.Command(c.id);
        EXPECT_TRUE(::IsWindowVisible(c.bar));
        EXPECT_TRUE(MenuChecked(s.OpenPopup(1), c.popupPos));
        view = ChildRect(hView);
        EXPECT_EQ(cyBar, view.top);
        EXPECT_EQ(client.bottom - cyStatus, view.bottom);
    }
}

// Hiding a bar and showing it again leaves the screen as the frame paints it anew: no stale
// pixels where the view moved from or to.
TEST(SdiLayout, HidingAndShowingABarLeavesNoStalePixels)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    // Painting left over from startup is finished first, so that it cannot show up as a difference
    // later.
    zt::PumpPending();
    const UINT ids[] = { ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR };
    for (UINT id : ids)
    {
        SCOPED_TRACE(id);
        for (int step = 0; step < 2; ++step) // hidden, then shown again
        {
            s.Command(id);
            zt::PumpPending();
            // The order matters: this picture must be taken before the forced repaint, which would
            // wipe out the stale pixels being looked for. The second picture, taken after it, is
            // the reference.
            const zt::Pixels shown = zt::CaptureClient(pFrame->m_hWnd);
            ::RedrawWindow(pFrame->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            zt::PumpPending();
            const zt::Pixels painted = zt::CaptureClient(pFrame->m_hWnd);
            // The comparison reads both pictures at the same coordinates, so differing widths end
            // the test before the loop.
            ASSERT_EQ(painted.width, shown.width);
            // Every differing pixel is counted, but stale++ == 0 holds just for the first, so
            // firstX and firstY keep the topmost difference, leftmost in its row. They stay -1
            // when the pictures match.
            int stale = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < shown.height; ++y)
                for (int x = 0; x < shown.width; ++x)
                    if (shown.At(x, y) != painted.At(x, y) && stale++ == 0)
                    {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(0, stale) << (step == 0 ? "after hiding" : "after showing") << ", first at " << firstX << ","
                                << firstY;
        }
    }
}

// A DPI change and back: the form's scroll size follows the controls it holds, so the view
// neither shows scroll bars for a form that fits nor hides a part of it; the toolbar sits
// above the view at its new height each time.
TEST(SdiDpiChange, TheFormsScrollSizeAndTheBarsFollowTheDpi)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    HDC screen = ::GetDC(NULL);
    // The screen's DPI is the base for all scaling below, so the test does not assume 96.
    const int dpi0 = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(NULL, screen);
    const CSize total0 = s.View()->GetTotalSize();
    CRect frame0;
    pFrame->GetWindowRect(&frame0);
    // Sized once through the system, so the frame's minimum tracking size is in the rectangle.
    pFrame->SetWindowPos(NULL, frame0.left, frame0.top, frame0.Width(), frame0.Height(), SWP_NOZORDER);
    pFrame->GetWindowRect(&frame0);
    // Up by half and back again: with a base of 96 these are 144 and 96.
    const int dpis[] = { dpi0 * 3 / 2, dpi0 };
    for (int dpi : dpis)
    {
        SCOPED_TRACE(dpi);
        // The size is scaled from the original frame each time, not from the previous round, so
        // rounding does not add up. A frame 400 wide at 96 should be 600 at 144 and 400 again at
        // the end.
        CRect want(frame0.TopLeft(), CSize(::MulDiv(frame0.Width(), dpi, dpi0), ::MulDiv(frame0.Height(), dpi, dpi0)));
        ::SendMessageA(pFrame->m_hWnd, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi), (LPARAM)(LPRECT)want);
        zt::PumpPending();
        CRect got;
        pFrame->GetWindowRect(&got);
        // WM_DPICHANGED carries a suggested window rectangle in lParam, and the frame is expected
        // to take exactly that one.
        EXPECT_TRUE(want == got) << got.left << "," << got.top << "-" << got.right << "," << got.bottom;
        CSize total = s.View()->GetTotalSize();
        // One pixel of difference is allowed, because the form's size may be rounded differently
        // from this single MulDiv.
        EXPECT_LE(abs(total.cx - ::MulDiv(total0.cx, dpi, dpi0)), 1) << total.cx;
        EXPECT_LE(abs(total.cy - ::MulDiv(total0.cy, dpi, dpi0)), 1) << total.cy;
        CRect bar = ChildRect(s.Toolbar()), view = ChildRect(s.View()->m_hWnd);
        EXPECT_EQ(bar.bottom, view.top);
        DWORD button = (DWORD)::SendMessageA(s.Toolbar(), TB_GETBUTTONSIZE, 0, 0);
        // The button width of 23 is meant for 96 DPI, hence the fixed divisor instead of dpi0. At
        // 144 it is 34.5, which MulDiv rounds up to 35.
        EXPECT_EQ(::MulDiv(23, dpi, 96), (int)LOWORD(button));
        EXPECT_GE(bar.Height(), (int)HIWORD(button));
    }
}

TEST(SdiPreviewMode, TheFramePutsItsBarsMenuKeysAndViewAsideAndGivesThemBack)
{
    Session s;
    ASSERT_TRUE(s.Started());
    CMainFrame* pFrame = s.Frame();
    CZentileSDIView* pView = s.View();
    HMENU hMenu = ::GetMenu(pFrame->m_hWnd);
    HACCEL hAccel = pFrame->m_hAccelTable;
    // Taken while both bars are visible, before the status bar is hidden, so it can be compared
    // again once that bar is back at the end.
    CRect viewBefore = ChildRect(pView->m_hWnd);
    // The status bar hidden before: it must stay hidden afterwards.
    s.Command(ID_VIEW_STATUS_BAR);
    ASSERT_FALSE(::IsWindowVisible(s.StatusBar()));

    // The same state object has to go to both calls: entering preview stores the menu and the
    // active view in it, and leaving preview restores the frame from it.
    CPrintPreviewState state;
    pFrame->OnSetPreviewMode(TRUE, &state);
    EXPECT_FALSE(::IsWindowVisible(s.Toolbar()));
    EXPECT_FALSE(::IsWindowVisible(s.StatusBar()));
    EXPECT_EQ(NULL, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(NULL, pFrame->m_hAccelTable);
    EXPECT_FALSE(::IsWindowVisible(pView->m_hWnd));
    EXPECT_EQ(AFX_IDW_PANE_SAVE, pView->GetDlgCtrlID()) << "the main pane is free for the preview";
    EXPECT_EQ(hMenu, state.hMenu);
    EXPECT_EQ(pView, state.pViewActiveOld);

    pFrame->OnSetPreviewMode(FALSE, &state);
    EXPECT_TRUE(::IsWindowVisible(s.Toolbar()));
    EXPECT_FALSE(::IsWindowVisible(s.StatusBar())) << "a bar hidden before stays hidden";
    EXPECT_EQ(hMenu, ::GetMenu(pFrame->m_hWnd));
    EXPECT_EQ(hAccel, pFrame->m_hAccelTable);
    EXPECT_TRUE(::IsWindowVisible(pView->m_hWnd));
    EXPECT_EQ(AFX_IDW_PANE_FIRST, pView->GetDlgCtrlID());
    // Showing the status bar again brings back the starting layout, so an equal rectangle proves
    // that preview left the view's place unchanged.
    s.Command(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(viewBefore, ChildRect(pView->m_hWnd));
}
