// A control's own notifications come back to it first (command, notify, colour); what it does
// not take, or takes with the _EX form and passes on, goes to its parent's handlers.
#include "fw_testing.h"
#include <gtest/gtest.h>

using namespace fwtest;

namespace {

// Sends a parent window the three messages a button would cause and finds out who handled them.
// The handlers of parent and child count into one shared Calls, while the results of WM_NOTIFY and
// the colour message show whose answer reached the sender. The table runs this for a button
// without an object, one bound to Reflecting and one bound to ReflectingEx. This identifier ties
// the button to the entries in the parent's message map.
const UINT kButtonId = 101;
// Different from each other and from 0, so a result names the handler that wrote it and cannot be
// mistaken for no answer.
const LRESULT kChildNotifyResult = 42, kParentNotifyResult = 7;

// The table fills this by position, child counts first: { 1, 1, 1, 0, 0, 1 } means the child saw
// all three and the parent only the colour message. Keep the order of the fields.
struct Calls
{
    int childCommand = 0, childNotify = 0, childColour = 0;
    int parentCommand = 0, parentNotify = 0, parentColour = 0;
};

class Parent : public CWnd
{
public:
    // The handlers use this without a check, so it must be set before the window gets its
    // messages.
    Calls* m_pCalls = nullptr;
    CBrush m_brush{ RGB(1, 2, 3) };

protected:
    afx_msg void OnClicked() { ++m_pCalls->parentCommand; }
    afx_msg void OnNotifyClick(NMHDR*, LRESULT* pResult)
    {
        ++m_pCalls->parentNotify;
        *pResult = kParentNotifyResult;
    }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT)
    {
        ++m_pCalls->parentColour;
        // Hands out the handle only; m_brush still owns the brush, so the parent object must
        // outlive its use.
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_CONTROL(BN_CLICKED, kButtonId, OnClicked)
    ON_NOTIFY(NM_CLICK, kButtonId, OnNotifyClick)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Takes its notifications itself.
class Reflecting : public CButton
{
public:
    Calls* m_pCalls = nullptr;
    bool m_bLeaveColour = false; // NULL brush: the parent decides
    CBrush m_brush{ RGB(4, 5, 6) };

protected:
    // A plain reflected handler returns nothing and so cannot pass the click on: the parent's
    // count stays at 0.
    afx_msg void OnReflectedClick() { ++m_pCalls->childCommand; }
    afx_msg void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        ++m_pCalls->childNotify;
        *pResult = kChildNotifyResult;
    }
    // ON_WM_CTLCOLOR_REFLECT takes no handler name and binds to a method called CtlColor, so this
    // cannot be renamed.
    afx_msg HBRUSH CtlColor(CDC*, UINT)
    {
        ++m_pCalls->childColour;
        return m_bLeaveColour ? (HBRUSH)NULL : (HBRUSH)m_brush;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Reflecting, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
    ON_NOTIFY_REFLECT(NM_CLICK, OnReflectedNotify)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Sees its notifications and says whether the parent still gets them.
class ReflectingEx : public CButton
{
public:
    Calls* m_pCalls = nullptr;
    BOOL m_bTake = FALSE;

protected:
    afx_msg BOOL OnReflectedClick()
    {
        ++m_pCalls->childCommand;
        // TRUE ends the routing here; FALSE lets the parent's ON_CONTROL handler run as well.
        return m_bTake;
    }
    afx_msg BOOL OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        // The result is written even when the message is passed on; the parent then overwrites it,
        // so "_EX passing on" expects 7, not 42.
        ++m_pCalls->childNotify;
        *pResult = kChildNotifyResult;
        return m_bTake;
    }
    DECLARE_MESSAGE_MAP()
};
// There is no colour entry, so the parent colours the button in both _EX cases, even when m_bTake
// is TRUE.
BEGIN_MESSAGE_MAP(ReflectingEx, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
    ON_NOTIFY_REFLECT_EX(NM_CLICK, OnReflectedNotify)
END_MESSAGE_MAP()

enum class Child
{
    Unbound,     // a system button with no object
    Reflecting,  // takes everything
    LeavesColour,
    ExPassesOn,  // _EX handlers that return FALSE
    ExTakes,     // _EX handlers that return TRUE
};

struct Outcome
{
    LRESULT notifyResult;
    bool childBrush; // the colour message's result is the child's brush (else the parent's)
};

} // namespace

TEST(Reflection, CommandNotifyAndColourGoToTheControlFirst)
{
    const struct
    {
        const char* name;
        Child child;
        Calls expected;
        Outcome outcome;
    } cases[] = {
        { "no object", Child::Unbound, { 0, 0, 0, 1, 1, 1 }, { kParentNotifyResult, false } },
        { "reflecting", Child::Reflecting, { 1, 1, 1, 0, 0, 0 }, { kChildNotifyResult, true } },
        { "leaves its colour", Child::LeavesColour, { 1, 1, 1, 0, 0, 1 }, { kChildNotifyResult, false } },
        { "_EX passing on", Child::ExPassesOn, { 1, 1, 0, 1, 1, 1 }, { kParentNotifyResult, false } },
        { "_EX taking", Child::ExTakes, { 1, 1, 0, 0, 0, 1 }, { kChildNotifyResult, false } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Fresh zeros for each case, and declared before the windows that point to it so that it
        // outlives them.
        Calls calls;
        Parent parent;
        parent.m_pCalls = &calls;
        ASSERT_TRUE(CreateTopLevel(parent, "parent"));
        HWND hButton = ::CreateWindowExA(0, "BUTTON", "b", WS_CHILD | BS_PUSHBUTTON, 0, 0, 50, 20, parent.m_hWnd,
                                         (HMENU)(UINT_PTR)kButtonId, AfxGetInstanceHandle(), NULL);
        ASSERT_NE((HWND)NULL, hButton);
        // Both objects exist in every case, but at most one is bound to the button; the other has
        // no window.
        Reflecting reflecting;
        ReflectingEx reflectingEx;
        reflecting.m_pCalls = reflectingEx.m_pCalls = &calls;
        // The two variants set their flag first and then fall into the case that subclasses, so
        // the flag is in place before any message arrives.
        switch (c.child)
        {
        case Child::Unbound:
            break;
        case Child::LeavesColour:
            reflecting.m_bLeaveColour = true;
            // fall through
        case Child::Reflecting:
            ASSERT_TRUE(reflecting.SubclassWindow(hButton));
            break;
        case Child::ExTakes:
            reflectingEx.m_bTake = TRUE;
            // fall through
        case Child::ExPassesOn:
            ASSERT_TRUE(reflectingEx.SubclassWindow(hButton));
            break;
        }

        // The identifier is in the low word and BN_CLICKED in the high word. The button's handle
        // in lParam is what leads to the child object.
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), (LPARAM)hButton);
        NMHDR nm = { hButton, kButtonId, (UINT)NM_CLICK };
        LRESULT notifyResult = parent.SendMessage(WM_NOTIFY, kButtonId, (LPARAM)&nm);
        HDC hdc = ::GetDC(hButton);
        HBRUSH hbr = (HBRUSH)parent.SendMessage(WM_CTLCOLORBTN, (WPARAM)hdc, (LPARAM)hButton);
        ::ReleaseDC(hButton, hdc);

        EXPECT_EQ(c.expected.childCommand, calls.childCommand);
        EXPECT_EQ(c.expected.childNotify, calls.childNotify);
        EXPECT_EQ(c.expected.childColour, calls.childColour);
        EXPECT_EQ(c.expected.parentCommand, calls.parentCommand);
        EXPECT_EQ(c.expected.parentNotify, calls.parentNotify);
        EXPECT_EQ(c.expected.parentColour, calls.parentColour);
        EXPECT_EQ(c.outcome.notifyResult, notifyResult);
        EXPECT_EQ(c.outcome.childBrush ? (HBRUSH)reflecting.m_brush : (HBRUSH)parent.m_brush, hbr);
        // Destroys the button too, which unbinds the child object before it goes out of scope.
        parent.DestroyWindow();
    }
}
