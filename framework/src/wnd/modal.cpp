// The modal loop of windows and dialogs.
#include "afxwin.h"

// ---- modal loop ----------------------------------------------------------------------------

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored even when the loop is already ending, so the last call before it
    // returns wins. The wake-up goes to the calling thread's queue, so call this on the loop's
    // thread.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(NULL, WM_NULL, 0, 0); // wake the loop
    }
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg;

    for (;;)
    {
        if (!ContinueModal())
            break;
        // Idle work runs only while the queue is empty; PM_NOREMOVE leaves the message for the
        // pump.
        while (bIdle && !::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != NULL && lIdleCount == 0)
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            // A nonzero answer to WM_KICKIDLE asks for another round with a higher count; zero
            // ends idling until a message restarts it.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            AfxDeleteTempMaps();
        }
        // An idle handler may have ended the loop, so check before the pump takes another message.
        if (!ContinueModal())
            break;
        do
        {
            if (!AfxPumpMessage())
            {
                // WM_QUIT ends every loop: passed on, with its code, to the one outside.
                ::PostQuitMessage(AfxGetThreadState()->m_nExitCode);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // A busy queue can keep the idle phase from coming, so these messages also show the
            // window.
            if (bShowIdle && (msg.message == WM_SYSTIMER || msg.message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Checked after each message, so that those still queued are left for the outer loop.
            if (!ContinueModal())
                goto ExitModal;
            CWinThread* pThread = AfxGetThread();
            // Restarting the count at 0 also lets the parent receive WM_ENTERIDLE again.
            if (pThread == NULL || pThread->IsIdleMessage(&AfxGetThreadState()->m_msgCur))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}
