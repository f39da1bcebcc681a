// Mouse messages reach their handlers with signed coordinates: a point left of or above the
// window (a capture dragged outside it, a screen point on a monitor left of the primary one)
// arrives negative, not as 65533.
#include "fw_testing.h"
#include <gtest/gtest.h>
#include <string>

using namespace fwtest;

namespace {

// What the last handler saw.
struct Seen
{
    // Held as std::string, so the checks compare the characters of the name and not pointers to
    // two literals.
    std::string handler;
    UINT nFlags = 0;
    short zDelta = 0;
    HWND hWndArg = NULL;
    // A start value that is not in kPoints. If no handler runs, the point checks fail even for the
    // row { 0, 0 }, which a zeroed point would let through.
    CPoint point{ 12345, 12345 };
};

// Each handler writes its arguments into m_seen, and nothing here clears it. A test therefore
// assigns a fresh Seen before every send. SendMessageA returns only after the handler has run, so
// m_seen can be read on the very next line.
class MouseWnd : public CWnd
{
public:
    Seen m_seen;

protected:
    // Sets only what the handlers have in common. zDelta and hWndArg keep their reset values
    // unless the wheel or context-menu handler fills them in afterwards.
    void Note(const char* handler, UINT nFlags, CPoint point)
    {
        m_seen.handler = handler;
        m_seen.nFlags = nFlags;
        m_seen.point = point;
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Note("OnLButtonDown", nFlags, point); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) { Note("OnLButtonUp", nFlags, point); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point) { Note("OnLButtonDblClk", nFlags, point); }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point) { Note("OnRButtonDown", nFlags, point); }
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point) { Note("OnRButtonUp", nFlags, point); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) { Note("OnMouseMove", nFlags, point); }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Note("OnMouseWheel", nFlags, pt);
        m_seen.zDelta = zDelta;
        return TRUE;
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        Note("OnContextMenu", 0, pos);
        // Keeps the handle instead of the CWnd pointer, because the test compares window handles
        // and a handle stays meaningful after the handler returns.
        m_seen.hWndArg = pWnd != NULL ? pWnd->m_hWnd : NULL;
    }
    afx_msg UINT OnNcHitTest(CPoint point)
    {
        Note("OnNcHitTest", 0, point);
        // The hit test is the one message here whose answer is checked too: the sender must get
        // this HTCLIENT back, even for points far outside the window.
        return HTCLIENT;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MouseWnd, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_CONTEXTMENU()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

struct PointCase
{
    // Plain int, wider than the 16 bits that travel in the message. For x = -3, MAKELPARAM keeps
    // the word 0xFFFD. A decoder that widens it without its sign yields 65533, which differs from
    // -3 here and fails the check.
    int x, y;
};
// Negative in either coordinate and at both ends of the 16 bits a coordinate has.
const PointCase kPoints[] = { { -3, -7 }, { -3, 7 }, { 3, -7 }, { 0, 0 }, { 32767, -32768 }, { -32768, 32767 } };

struct MessageCase
{
    UINT message;
    WPARAM wParam; // the key flags of a client-area message
    const char* handler;
};
// The names must match the strings the handlers pass to Note, since they are how a test tells
// which handler a message reached.
const MessageCase kClientMessages[] = {
    { WM_LBUTTONDOWN, MK_LBUTTON, "OnLButtonDown" },
    { WM_LBUTTONUP, MK_SHIFT, "OnLButtonUp" },
    { WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, "OnLButtonDblClk" },
    { WM_RBUTTONDOWN, MK_RBUTTON, "OnRButtonDown" },
    { WM_RBUTTONUP, 0, "OnRButtonUp" },
    { WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, "OnMouseMove" },
};

} // namespace

TEST(MouseDecoding, ClientMessagesGiveTheirHandlersSignedPointsAndTheKeyFlags)
{
    MouseWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "mouse"));
    // Six messages at six points make 36 sends. The trace names the handler and the point, as the
    // checks inside the loop are the same for every pair.
    for (const MessageCase& m : kClientMessages)
        for (const PointCase& p : kPoints)
        {
            SCOPED_TRACE(std::string(m.handler) + " at " + std::to_string(p.x) + ", " + std::to_string(p.y));
            wnd.m_seen = Seen();
            ::SendMessageA(wnd.m_hWnd, m.message, m.wParam, MAKELPARAM(p.x, p.y));
            EXPECT_EQ(m.handler, wnd.m_seen.handler);
            EXPECT_EQ(m.wParam, wnd.m_seen.nFlags);
            EXPECT_EQ(p.x, wnd.m_seen.point.x);
            EXPECT_EQ(p.y, wnd.m_seen.point.y);
        }
    wnd.DestroyWindow();
}

TEST(MouseDecoding, ScreenPointsOfWheelContextMenuAndHitTestAreSigned)
{
    MouseWnd wnd;
    ASSERT_TRUE(CreateTopLevel(wnd, "mouse"));
    for (const PointCase& p : kPoints)
    {
        SCOPED_TRACE("at " + std::to_string(p.x) + ", " + std::to_string(p.y));
        // For the point { -3, 7 } this is 0x0007FFFD: x in the low word, y in the high word. All
        // three messages below carry the same value.
        const LPARAM lParam = MAKELPARAM(p.x, p.y);

        // The wheel: key flags in the low word, the signed delta in the high word.
        wnd.m_seen = Seen();
        ::SendMessageA(wnd.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(short)-WHEEL_DELTA), lParam);
        EXPECT_EQ("OnMouseWheel", wnd.m_seen.handler);
        EXPECT_EQ((UINT)MK_SHIFT, wnd.m_seen.nFlags);
        // WHEEL_DELTA is 120, so the high word sent is 0xFF88. Read as a short it is -120, read
        // unsigned it would be 65416. Scrolling the other way would not show the difference.
        EXPECT_EQ(-WHEEL_DELTA, wnd.m_seen.zDelta);
        EXPECT_EQ(p.x, wnd.m_seen.point.x);
        EXPECT_EQ(p.y, wnd.m_seen.point.y);

        wnd.m_seen = Seen();
        ::SendMessageA(wnd.m_hWnd, WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, lParam);
        EXPECT_EQ("OnContextMenu", wnd.m_seen.handler);
        EXPECT_EQ(wnd.m_hWnd, wnd.m_seen.hWndArg);
        EXPECT_EQ(p.x, wnd.m_seen.point.x);
        EXPECT_EQ(p.y, wnd.m_seen.point.y);

        wnd.m_seen = Seen();
        EXPECT_EQ(HTCLIENT, ::SendMessageA(wnd.m_hWnd, WM_NCHITTEST, 0, lParam));
        EXPECT_EQ("OnNcHitTest", wnd.m_seen.handler);
        EXPECT_EQ(p.x, wnd.m_seen.point.x);
        EXPECT_EQ(p.y, wnd.m_seen.point.y);
    }
    // A context menu asked for from the keyboard comes as the point (-1, -1).
    wnd.m_seen = Seen();
    ::SendMessageA(wnd.m_hWnd, WM_CONTEXTMENU, (WPARAM)wnd.m_hWnd, (LPARAM)-1);
    // All bits of lParam are set, so both words are 0xFFFF and each must decode to -1, not 65535.
    EXPECT_EQ(-1, wnd.m_seen.point.x);
    EXPECT_EQ(-1, wnd.m_seen.point.y);
    wnd.DestroyWindow();
}
