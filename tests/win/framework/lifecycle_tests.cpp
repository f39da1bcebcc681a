// A window's life as its object sees it: bound by the creation hook before its very first
// message, bound through WM_NCDESTROY, unbound (and its procedure given back) after it.
#include "fw_testing.h"
#include <gtest/gtest.h>

using namespace fwtest;

namespace {

// Takes real windows through creation, refusal, subclassing and destruction, and compares the log
// a LoggingWnd keeps with tables of messages in their expected order. This list names the messages
// those tables speak of. A log keeps growing over a window's whole life, so a test notes its size
// before a step and uses From to judge only what that step added. The tests then look at both ends
// of the binding: the object's m_hWnd and the permanent map from handle to object.
const std::vector<UINT> kWatched = { WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                     WM_DESTROY, WM_NCDESTROY };

const Expected kCreateTopLevel[] = {
    { WM_GETMINMAXINFO, 0 }, // the first message of all: the hook has bound the window already
    { WM_NCCREATE, 0 },
    { WM_NCCALCSIZE, 0 },
    { WM_CREATE, 0 },
};

// A child gets no WM_GETMINMAXINFO here, so WM_NCCREATE is the message the hook has to be ahead
// of.
const Expected kCreateChild[] = {
    { WM_NCCREATE, 0 },
    { WM_NCCALCSIZE, 0 },
    { WM_CREATE, 0 },
};

// Shared by the three ways a window ends below: through its object, with its parent, and by a
// plain ::DestroyWindow on a subclassed control.
const Expected kDestroy[] = {
    { WM_DESTROY, 0 },
    { WM_NCDESTROY, 0 }, // still bound while it is handled; unbound right after
};

// Windows itself destroys a window whose WM_CREATE is refused. WM_DESTROY may be absent from the
// log, but WM_NCDESTROY must be there, as the object is unbound through it.
const Expected kRefusedCreate[] = {
    { WM_GETMINMAXINFO, 0 },
    { WM_NCCREATE, 0 },
    { WM_NCCALCSIZE, 0 },
    { WM_CREATE, 0 },
    { WM_DESTROY, kOptional },
    { WM_NCDESTROY, 0 },
};

class RefusingWnd : public LoggingWnd
{
protected:
    // -1 as the result of WM_CREATE makes the creation call destroy the window and return NULL.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RefusingWnd, LoggingWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

std::vector<Logged> From(const std::vector<Logged>& log, size_t first)
{
    // first may equal log.size(), which gives an empty list, but must not exceed it. With 6
    // entries and first = 4, the last two are returned.
    return std::vector<Logged>(log.begin() + (long)first, log.end());
}

} // namespace

TEST(WindowLife, ATopLevelWindowIsBoundBeforeItsFirstMessageAndUnboundAfterItsLast)
{
    LoggingWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "life"));
    // Kept apart because m_hWnd is NULL once the window is gone, and the map is asked about the
    // old handle afterwards.
    HWND hWnd = wnd.m_hWnd;
    ASSERT_FALSE(wnd.m_log.empty());
    EXPECT_EQ((UINT)WM_GETMINMAXINFO, wnd.m_log.front().message);
    for (const Logged& l : wnd.m_log)
        EXPECT_TRUE(l.bound) << "message 0x" << std::hex << l.message;
    ExpectSequence(wnd.m_log, kCreateTopLevel, kWatched, "creation");
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ((WNDPROC)AfxWndProc, (WNDPROC)::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));

    size_t created = wnd.m_log.size();
    ASSERT_TRUE(wnd.DestroyWindow());
    ExpectSequence(From(wnd.m_log, created), kDestroy, kWatched, "destruction");
    EXPECT_EQ((UINT)WM_NCDESTROY, wnd.m_log.back().message); // nothing reaches the object after it
    EXPECT_TRUE(wnd.m_bPostNcDestroyed);
    // Unbinding comes before PostNcDestroy, so code that runs there can no longer count on m_hWnd.
    EXPECT_FALSE(wnd.m_bBoundAtPostNcDestroy);
    EXPECT_EQ(NULL, wnd.m_hWnd);
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hWnd));
}

TEST(WindowLife, AChildWindowIsBoundFromItsFirstMessage)
{
    LoggingWnd parent, child;
    ASSERT_TRUE(CreateTopLevel(parent, "parent"));
    ASSERT_TRUE(child.Create(NULL, "child", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 7));
    ASSERT_FALSE(child.m_log.empty());
    EXPECT_TRUE(child.m_log.front().bound);
    ExpectSequence(child.m_log, kCreateChild, kWatched, "child creation");
    EXPECT_EQ(&parent, child.GetParent());

    // The parent's destruction takes the child with it: both are unbound.
    HWND hChild = child.m_hWnd;
    size_t created = child.m_log.size();
    parent.DestroyWindow();
    ExpectSequence(From(child.m_log, created), kDestroy, kWatched, "child destruction");
    // Nobody called the child's object: its own WM_NCDESTROY, sent while the parent was being
    // destroyed, cleared this.
    EXPECT_EQ(NULL, child.m_hWnd);
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hChild));
    EXPECT_FALSE(::IsWindow(hChild));
}

TEST(WindowLife, ARefusedCreationFailsAndUnbinds)
{
    RefusingWnd wnd;
    EXPECT_FALSE(CreateTopLevel(wnd, "refused"));
    ExpectSequence(wnd.m_log, kRefusedCreate, kWatched, "refused creation");
    EXPECT_EQ(NULL, wnd.m_hWnd);
    // PostNcDestroy runs for a failed creation too, so cleanup placed there has already happened
    // when the creation call returns FALSE.
    EXPECT_TRUE(wnd.m_bPostNcDestroyed);
}

TEST(WindowLife, SubclassingBindsAnExistingWindowAndGivesItsProcedureBack)
{
    LoggingWnd host;
    ASSERT_TRUE(CreateTopLevel(host, "host"));
    HWND hStatic = ::CreateWindowExA(0, "STATIC", "text", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, host.m_hWnd,
                                     (HMENU)5, AfxGetInstanceHandle(), NULL);
    ASSERT_NE((HWND)NULL, hStatic);
    // Read before subclassing, as this is the only chance to learn which procedure must be back
    // after UnsubclassWindow.
    WNDPROC original = (WNDPROC)::GetWindowLongPtrA(hStatic, GWLP_WNDPROC);

    LoggingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(hStatic));
    // The refused second call must leave the first binding as it was, which the next check and the
    // message after it confirm.
    EXPECT_FALSE(wnd.SubclassWindow(hStatic)) << "a window is bound to one object at a time";
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(hStatic));
    ::SendMessageA(hStatic, WM_SETTEXT, 0, (LPARAM)"new");
    ASSERT_FALSE(wnd.m_log.empty());
    EXPECT_EQ((UINT)WM_SETTEXT, wnd.m_log.back().message);
    EXPECT_EQ("new", zt::WindowText(hStatic)) << "the control's own procedure still does the work";

    EXPECT_EQ(hStatic, wnd.UnsubclassWindow());
    EXPECT_EQ(original, (WNDPROC)::GetWindowLongPtrA(hStatic, GWLP_WNDPROC));
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hStatic));
    size_t logged = wnd.m_log.size();
    ::SendMessageA(hStatic, WM_SETTEXT, 0, (LPARAM)"after");
    // The text still changes, but the message goes straight to the control's procedure and adds
    // nothing to the log.
    EXPECT_EQ(logged, wnd.m_log.size());

    // Bound again and destroyed: the procedure goes back at WM_NCDESTROY.
    ASSERT_TRUE(wnd.SubclassWindow(hStatic));
    // The log still holds the entries of the first binding; they are cut off here.
    size_t before = wnd.m_log.size();
    ::DestroyWindow(hStatic);
    ExpectSequence(From(wnd.m_log, before), kDestroy, kWatched, "subclassed destruction");
    EXPECT_EQ(NULL, wnd.m_hWnd);
    EXPECT_TRUE(wnd.m_bPostNcDestroyed);
    host.DestroyWindow();
}

TEST(WindowLife, AnObjectThatDiesFirstTakesItsWindowWithIt)
{
    HWND hWnd = NULL;
    {
        // The inner block ends with the window still open, so it is the destructor that has to
        // destroy it.
        LoggingWnd wnd;
        ASSERT_TRUE(CreateTopLevel(wnd, "short-lived"));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hWnd));
}
