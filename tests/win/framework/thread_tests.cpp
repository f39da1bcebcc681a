// The thread state is each thread's own: the creation hook's pending window and the idle
// test's memory of the last mouse move do not leak from one thread to another.
#include "fw_testing.h"
#include <gtest/gtest.h>

namespace {

struct Seen
{
    _AFX_THREAD_STATE* state = nullptr;
    CWnd* pendingWindow = nullptr;
    BOOL sameMoveIsNew = FALSE;
};

DWORD WINAPI LookFromAnotherThread(LPVOID p)
{
    Seen* seen = static_cast<Seen*>(p);
    seen->state = AfxGetThreadState();
    seen->pendingWindow = seen->state->m_pWndInit;
    MSG move = {};
    move.message = WM_MOUSEMOVE;
    move.pt.x = 5;
    move.pt.y = 6;
    seen->sameMoveIsNew = AfxGetThread()->IsIdleMessage(&move);
    return 0;
}

} // namespace

TEST(ThreadState, EachThreadHasItsOwn)
{
    _AFX_THREAD_STATE* mine = AfxGetThreadState();
    MSG move = {};
    move.message = WM_MOUSEMOVE;
    move.pt.x = 5;
    move.pt.y = 6;
    EXPECT_TRUE(AfxGetThread()->IsIdleMessage(&move)) << "a move to a new place is new input";
    EXPECT_FALSE(AfxGetThread()->IsIdleMessage(&move)) << "the same move again is not";

    // A window waiting for its first message here is not another thread's business.
    fwtest::LoggingWnd pending;
    mine->m_pWndInit = &pending;
    Seen seen;
    HANDLE hThread = ::CreateThread(NULL, 0, LookFromAnotherThread, &seen, 0, NULL);
    ASSERT_NE((HANDLE)NULL, hThread);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
    mine->m_pWndInit = NULL;

    EXPECT_NE(mine, seen.state);
    EXPECT_EQ(nullptr, seen.pendingWindow);
    EXPECT_TRUE(seen.sameMoveIsNew) << "the other thread has seen no move yet";
    EXPECT_FALSE(AfxGetThread()->IsIdleMessage(&move)) << "and this thread's memory is untouched";
}
