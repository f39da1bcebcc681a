// The accessible object inside the board's own process: what the host's toggles make it say and
// announce, accSelect, and a client's reference that outlives the board's window.
#include "board_fixture.h"
#include "msaa_support.h"
#include <oleacc.h>
#include <memory>
#include <vector>

namespace ztb {
namespace {

using zt::Child;
using zt::Take;

class BoardAccessibleTest : public BoardTest
{
protected:
    void SetUp() override
    {
        ::CoInitialize(NULL);
        BoardTest::SetUp();
        ASSERT_TRUE(m_board.LoadFromString(kUnique, 81));
        Settle();
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(m_board.m_hWnd, (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                     (void**)&m_acc));
        m_events = std::make_unique<zt::WinEvents>(m_board.m_hWnd, EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE);
        ASSERT_TRUE(m_events->Hooked());
    }
    void TearDown() override
    {
        m_events.reset();
        if (m_acc)
            m_acc->Release();
        BoardTest::TearDown();
        ::CoUninitialize();
    }
    std::string Value(LONG id)
    {
        BSTR b = nullptr;
        m_acc->get_accValue(Child(id), &b);
        return Take(b);
    }
    std::string Description(LONG id)
    {
        BSTR b = nullptr;
        m_acc->get_accDescription(Child(id), &b);
        return Take(b);
    }

    IAccessible* m_acc = nullptr;
    std::unique_ptr<zt::WinEvents> m_events;
    int Count(DWORD event, LONG child) const { return m_events->Count(event, child); }
};

// The host writes an attribute and invalidates; what the cells say follows, and the paint that
// shows it tells the clients which cells changed.
TEST_F(BoardAccessibleTest, TheHostsTogglesChangeWhatTheCellsSayAndAreAnnounced)
{
    // Cell 3 (row 1, column 3) is empty in the puzzle; its solution is 4.
    EXPECT_EQ("empty", Value(3));
    EXPECT_EQ("box 1, candidates 1 2 4", Description(3));
    EXPECT_EQ("5", Value(1));
    EXPECT_EQ("box 1, given", Description(1));

    m_board.Write(&CZentileWnd::m_bShowSolution, TRUE);
    Settle();
    EXPECT_EQ(std::string(1, kUniqueSolved[2]), Value(3));
    EXPECT_EQ("box 1, solution's digit", Description(3));
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_VALUECHANGE, 3) == 1; }, 2000));
    EXPECT_EQ(0, Count(EVENT_OBJECT_VALUECHANGE, 1)) << "a given does not change";

    m_board.Write(&CZentileWnd::m_bShowSolution, FALSE);
    m_board.Write(&CZentileWnd::m_bShowPencilMarks, FALSE);
    Settle();
    EXPECT_EQ("empty", Value(3));
    EXPECT_EQ("box 1", Description(3)) << "no marks shown, none said";
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_VALUECHANGE, 3) == 2; }, 2000));
    EXPECT_GE(Count(EVENT_OBJECT_DESCRIPTIONCHANGE, 3), 2);

    // A failed load: the status says why, and says it changed.
    ASSERT_FALSE(m_board.LoadFromString("nothing", 7));
    BSTR b = nullptr;
    m_acc->get_accDescription(Child(CHILDID_SELF), &b);
    EXPECT_NE(std::string::npos, Take(b).find("Could not read the last text: ")) << "the reason";
    EXPECT_TRUE(zt::PumpUntil([&] { return Count(EVENT_OBJECT_DESCRIPTIONCHANGE, CHILDID_SELF) >= 1; }, 2000));
}

TEST_F(BoardAccessibleTest, AccSelectMovesTheCursorAndTakesTheFocus)
{
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(0, 500, 100, 520), &m_host, 1));
    other.SetFocus();
    VARIANT v;
    ::VariantInit(&v);
    EXPECT_EQ(S_FALSE, m_acc->get_accFocus(&v)) << "no focus in the board";
    EXPECT_EQ(S_OK, m_acc->accSelect(SELFLAG_TAKESELECTION, Child(41)));
    EXPECT_EQ(S_OK, m_acc->get_accSelection(&v));
    EXPECT_EQ(41, v.lVal);
    EXPECT_EQ(other.m_hWnd, ::GetFocus()) << "selection alone leaves the focus";
    EXPECT_EQ(S_OK, m_acc->accSelect(SELFLAG_TAKEFOCUS, Child(50)));
    EXPECT_EQ(m_board.m_hWnd, ::GetFocus());
    EXPECT_EQ(S_OK, m_acc->get_accFocus(&v));
    EXPECT_EQ(50, v.lVal);
    // One cell is selected at a time: adding or extending is refused.
    EXPECT_EQ(E_INVALIDARG, m_acc->accSelect(SELFLAG_ADDSELECTION, Child(3)));
    EXPECT_EQ(E_INVALIDARG, m_acc->accSelect(SELFLAG_TAKESELECTION, Child(82)));
    other.DestroyWindow();
}

// A client may keep its reference after the window is gone: every call then fails as
// disconnected, and letting go of it is safe.
TEST_F(BoardAccessibleTest, AReferenceThatOutlivesTheWindowIsDisconnected)
{
    IAccessible* kept = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(m_board.m_hWnd, (DWORD)OBJID_CLIENT, IID_IAccessible,
                                                 (void**)&kept));
    m_board.DestroyWindow();
    zt::PumpPending();
    for (IAccessible* a : { kept, m_acc })
    {
        BSTR b = nullptr;
        HRESULT hr = a->get_accName(Child(CHILDID_SELF), &b);
        EXPECT_TRUE(hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_DISCONNECTED) << std::hex << hr;
        EXPECT_EQ(nullptr, b);
        long n = -1;
        hr = a->get_accChildCount(&n);
        EXPECT_TRUE(hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_DISCONNECTED) << std::hex << hr;
        VARIANT v;
        ::VariantInit(&v);
        hr = a->accHitTest(10, 10, &v);
        EXPECT_TRUE(hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_DISCONNECTED) << std::hex << hr;
    }
    kept->Release();
}

} // namespace
} // namespace ztb
