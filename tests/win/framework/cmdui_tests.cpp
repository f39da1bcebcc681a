// Commands routed through a chain of targets, the command-UI pass of a popup menu (and who
// opts out of its disabling), idle updates reaching a frame and its bars, and GetParentFrame.
#include "fw_testing.h"
#include <gtest/gtest.h>

using namespace fwtest;

namespace {

enum : UINT
{
    ID_SERVED = 40001,   // a command handler, no update handler
    ID_UPDATED,          // an update handler that disables and checks
    ID_UNSERVED,         // nothing at all
    ID_DOC,              // served and updated by the document down the route
    ID_RANGE_FIRST,
    ID_RANGE_SECOND,
    ID_RANGE_LAST,
    ID_EX,               // the document sees it first and passes it on
};

struct Counts
{
    int served = 0, doc = 0, range = 0, exDoc = 0, exFrame = 0;
    UINT rangeId = 0;
};

// A command target that is not a window, as a document is.
class Doc : public CCmdTarget
{
public:
    Counts* m_pCounts = nullptr;

protected:
    afx_msg void OnDoc() { ++m_pCounts->doc; }
    afx_msg void OnUpdateDoc(CCmdUI* pCmdUI) { pCmdUI->SetText("Document item"); }
    afx_msg BOOL OnEx(UINT)
    {
        ++m_pCounts->exDoc;
        return FALSE; // not taken: routing goes on
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Doc, CCmdTarget)
    ON_COMMAND(ID_DOC, OnDoc)
    ON_UPDATE_COMMAND_UI(ID_DOC, OnUpdateDoc)
    ON_COMMAND_EX(ID_EX, OnEx)
END_MESSAGE_MAP()

// What the handlers of a frame-like window and of a dialog share.
template <class Base>
class Commands : public Base
{
public:
    using Base::Base;
    Counts* m_pCounts = nullptr;
    Doc* m_pDoc = nullptr;

    // The document first, then the window itself.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (m_pDoc != nullptr && m_pDoc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return Base::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    void OnServed() { ++m_pCounts->served; }
    void OnUpdateUpdated(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(1);
    }
    void OnRange(UINT nID)
    {
        ++m_pCounts->range;
        m_pCounts->rangeId = nID;
    }
    BOOL OnEx(UINT)
    {
        ++m_pCounts->exFrame;
        return TRUE;
    }
};

class Frame : public Commands<CWnd>
{
public:
    BOOL IsFrameWnd() const override { return TRUE; }
    int m_nIdleUpdates = 0;
    int m_nIdleOrder = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

int g_idleSequence = 0;

LRESULT Frame::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    ++m_nIdleUpdates;
    m_nIdleOrder = ++g_idleSequence;
    return 0;
}

BEGIN_MESSAGE_MAP(Frame, CWnd)
    ON_COMMAND(ID_SERVED, OnServed)
    ON_UPDATE_COMMAND_UI(ID_UPDATED, OnUpdateUpdated)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
    ON_COMMAND_EX(ID_EX, OnEx)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

// A control bar's part in the idle update.
class Bar : public CWnd
{
public:
    int m_nIdleUpdates = 0;
    int m_nIdleOrder = 0;

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nIdleUpdates;
        m_nIdleOrder = ++g_idleSequence;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Bar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class Dlg : public Commands<CDialog>
{
public:
    Dlg() : Commands<CDialog>() {}
    BOOL CreateModeless(const std::vector<WORD>& t)
    {
        return CreateIndirect((LPCDLGTEMPLATE)t.data(), NULL);
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Dlg, CDialog)
    ON_COMMAND(ID_SERVED, OnServed)
    ON_UPDATE_COMMAND_UI(ID_UPDATED, OnUpdateUpdated)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
END_MESSAGE_MAP()

// The popup under test: every kind of item, a separator and a nested popup.
HMENU MakePopup()
{
    HMENU hPopup = ::CreatePopupMenu();
    ::AppendMenuA(hPopup, MF_STRING, ID_SERVED, "Served");
    ::AppendMenuA(hPopup, MF_STRING, ID_UPDATED, "Updated");
    ::AppendMenuA(hPopup, MF_STRING, ID_UNSERVED, "Unserved");
    ::AppendMenuA(hPopup, MF_SEPARATOR, 0, NULL);
    ::AppendMenuA(hPopup, MF_STRING, ID_DOC, "Doc");
    ::AppendMenuA(hPopup, MF_STRING, ID_RANGE_SECOND, "In a range");
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuA(hSub, MF_STRING, ID_UNSERVED + 1000, "Inner");
    ::AppendMenuA(hPopup, MF_POPUP, (UINT_PTR)hSub, "Nested");
    return hPopup;
}

bool Grayed(HMENU h, UINT id) { return (::GetMenuState(h, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
bool Checked(HMENU h, UINT id) { return (::GetMenuState(h, id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
std::string Text(HMENU h, UINT id)
{
    char buf[64] = "";
    ::GetMenuStringA(h, id, buf, sizeof(buf), MF_BYCOMMAND);
    return buf;
}

struct MenuState
{
    bool servedGrayed, updatedGrayed, updatedChecked, unservedGrayed, docGrayed, rangeGrayed;
    const char* docText;
};

void ExpectMenu(HMENU h, const MenuState& s)
{
    EXPECT_EQ(s.servedGrayed, Grayed(h, ID_SERVED));
    EXPECT_EQ(s.updatedGrayed, Grayed(h, ID_UPDATED));
    EXPECT_EQ(s.updatedChecked, Checked(h, ID_UPDATED));
    EXPECT_EQ(s.unservedGrayed, Grayed(h, ID_UNSERVED));
    EXPECT_EQ(s.docGrayed, Grayed(h, ID_DOC));
    EXPECT_EQ(s.rangeGrayed, Grayed(h, ID_RANGE_SECOND));
    EXPECT_EQ(s.docText, Text(h, ID_DOC));
    EXPECT_EQ(7, ::GetMenuItemCount(h)) << "the pass neither adds nor removes items";
}

// A frame with its document on the route, and what their handlers counted.
struct Route
{
    Counts counts;
    Doc doc;
    Frame frame;
    Route()
    {
        doc.m_pCounts = frame.m_pCounts = &counts;
        frame.m_pDoc = &doc;
    }
};

} // namespace

TEST(CommandRouting, CommandsTravelTheRouteToTheirHandler)
{
    Route route;
    Counts& counts = route.counts;
    Frame& frame = route.frame;
    ASSERT_TRUE(CreateTopLevel(frame, "frame"));

    const struct
    {
        UINT id;
        int served, doc, range, exDoc, exFrame;
        BOOL handled; // what WM_COMMAND answers: 1 when some handler took it
    } cases[] = {
        { ID_SERVED, 1, 0, 0, 0, 0, TRUE },
        { ID_DOC, 0, 1, 0, 0, 0, TRUE },
        { ID_RANGE_LAST, 0, 0, 1, 0, 0, TRUE },
        { ID_EX, 0, 0, 0, 1, 1, TRUE }, // the document's _EX handler passes it on to the frame
        { ID_UNSERVED, 0, 0, 0, 0, 0, FALSE },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        counts = Counts();
        LRESULT r = frame.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0); // as from a menu
        EXPECT_EQ(c.served, counts.served);
        EXPECT_EQ(c.doc, counts.doc);
        EXPECT_EQ(c.range, counts.range);
        EXPECT_EQ(c.exDoc, counts.exDoc);
        EXPECT_EQ(c.exFrame, counts.exFrame);
        EXPECT_EQ(c.handled, r != 0);
    }
    counts = Counts();
    frame.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RANGE_SECOND, 0), 0);
    EXPECT_EQ((UINT)ID_RANGE_SECOND, counts.rangeId) << "a range handler is told which command it got";
    frame.DestroyWindow();
}

TEST(CommandUI, APopupIsUpdatedThroughTheRouteAndUnservedItemsAreDisabled)
{
    Route route;
    Counts& counts = route.counts;
    Frame& frame = route.frame;
    ASSERT_TRUE(CreateTopLevel(frame, "frame"));
    HMENU hPopup = MakePopup();

    frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(0, FALSE));
    ExpectMenu(hPopup, { false, true, true, true, false, false, "Document item" });
    EXPECT_FALSE(Grayed(::GetSubMenu(hPopup, 6), ID_UNSERVED + 1000)) << "a nested popup waits for its own turn";
    EXPECT_EQ(0, counts.served) << "the pass asks about handlers without calling them";

    // Opened as the window menu: not the library's to update.
    HMENU hSystemLike = MakePopup();
    frame.SendMessage(WM_INITMENUPOPUP, (WPARAM)hSystemLike, MAKELPARAM(0, TRUE));
    ExpectMenu(hSystemLike, { false, false, false, false, false, false, "Doc" });

    ::DestroyMenu(hPopup);
    ::DestroyMenu(hSystemLike);
    frame.DestroyWindow();
}

TEST(CommandUI, DialogsAndControlsKeepTheirItemsButUpdateHandlersStillRun)
{
    Counts counts;
    Dlg dlg;
    dlg.m_pCounts = &counts;
    ASSERT_TRUE(dlg.CreateModeless(DialogTemplate("commands", WS_POPUP | WS_CAPTION)));
    HMENU hPopup = MakePopup();
    dlg.SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, MAKELPARAM(0, FALSE));
    ExpectMenu(hPopup, { false, true, true, false, false, false, "Doc" });
    ::DestroyMenu(hPopup);

    // A control bound to an object: its own context menu is left as it is.
    HWND hEdit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 80, 20, dlg.m_hWnd, (HMENU)9,
                                   AfxGetInstanceHandle(), NULL);
    CEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    HMENU hEditMenu = ::CreatePopupMenu();
    ::AppendMenuA(hEditMenu, MF_STRING, WM_UNDO, "Undo");
    ::AppendMenuA(hEditMenu, MF_STRING, WM_PASTE, "Paste");
    edit.SendMessage(WM_INITMENUPOPUP, (WPARAM)hEditMenu, MAKELPARAM(0, FALSE));
    EXPECT_FALSE(Grayed(hEditMenu, WM_UNDO));
    EXPECT_FALSE(Grayed(hEditMenu, WM_PASTE));
    ::DestroyMenu(hEditMenu);
    dlg.DestroyWindow();
}

TEST(CommandUI, IdleTimeUpdatesReachTheMainFrameFirstThenItsBars)
{
    Counts counts;
    Frame frame;
    frame.m_pCounts = &counts;
    ASSERT_TRUE(CreateTopLevel(frame, "main frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    Bar bar;
    ASSERT_TRUE(bar.Create(NULL, "bar", WS_VISIBLE, CRect(0, 0, 100, 20), &frame, 59392));
    CWinThread* pThread = AfxGetThread();
    CWnd* pOldMain = pThread->m_pMainWnd;
    pThread->m_pMainWnd = &frame;

    g_idleSequence = 0;
    pThread->OnIdle(0);
    EXPECT_EQ(1, frame.m_nIdleUpdates);
    EXPECT_EQ(1, bar.m_nIdleUpdates);
    EXPECT_LT(frame.m_nIdleOrder, bar.m_nIdleOrder);
    pThread->OnIdle(1); // later idle counts clean up; they do not update again
    EXPECT_EQ(1, frame.m_nIdleUpdates);

    frame.ShowWindow(SW_HIDE); // a hidden main window has nothing on screen to update
    pThread->OnIdle(0);
    EXPECT_EQ(1, frame.m_nIdleUpdates);
    EXPECT_EQ(1, bar.m_nIdleUpdates);

    pThread->m_pMainWnd = pOldMain;
    frame.DestroyWindow();
}

TEST(CommandUI, GetParentFrameFindsTheNearestFrameAbove)
{
    Counts counts;
    Frame outer, inner;
    outer.m_pCounts = inner.m_pCounts = &counts;
    ASSERT_TRUE(CreateTopLevel(outer, "outer"));
    CWnd view, control;
    ASSERT_TRUE(view.Create(NULL, "view", WS_VISIBLE, CRect(0, 0, 200, 100), &outer, 1));
    ASSERT_TRUE(inner.Create(NULL, "inner", WS_VISIBLE, CRect(0, 0, 100, 50), &view, 2));
    // A window with no object between the control and the inner frame.
    HWND hPlain = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 80, 40, inner.m_hWnd, (HMENU)3,
                                    AfxGetInstanceHandle(), NULL);
    ASSERT_TRUE(control.Create(NULL, "control", WS_VISIBLE, CRect(0, 0, 10, 10), CWnd::FromHandle(hPlain), 4));

    EXPECT_EQ((CFrameWnd*)(CWnd*)&inner, control.GetParentFrame());
    EXPECT_EQ((CFrameWnd*)(CWnd*)&outer, inner.GetParentFrame()) << "a frame's own frame is the one above it";
    EXPECT_EQ((CFrameWnd*)(CWnd*)&outer, view.GetParentFrame());
    EXPECT_EQ(nullptr, outer.GetParentFrame());
    CWnd detached;
    EXPECT_EQ(nullptr, detached.GetParentFrame());
    outer.DestroyWindow();
}
