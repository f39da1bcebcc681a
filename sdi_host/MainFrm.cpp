// The main frame: its bars at creation and the minimum tracking size.
#include "MainFrm.h"
#include "ZentileSDIView.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

namespace {
// The leading ID_SEPARATOR is the message pane, which takes the width the three key-state panes
// leave.
const UINT kIndicators[] = { ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL };
}

CMainFrame::CMainFrame() {}
CMainFrame::~CMainFrame() {}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class builds the frame's client area first, and the bars then attach to the window.
    // A -1 from here or from a failed bar makes the frame's creation fail.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
        return -1;
    if (!m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_wndStatusBar.SetIndicators(kIndicators, sizeof(kIndicators) / sizeof(kIndicators[0])))
        return -1;
    return 0;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE; }

// The frame stays wide and tall enough for the board; the log under it may be cut off.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // This message also arrives while the frame is still being created, when there is no active
    // view or board window. The minimum then stays as the system set it.
    CZentileSDIView* pView = DYNAMIC_DOWNCAST(CZentileSDIView, GetActiveView());
    if (pView != NULL && ::IsWindow(pView->m_wndPuzzle.m_hWnd))
    {
        const CRect& rectPuzzle = pView->m_rectPuzzle;
        int w = rectPuzzle.right - rectPuzzle.left + 30;
        CRect rectFrame, rectBoard;
        GetWindowRect(&rectFrame);
        pView->m_wndPuzzle.GetWindowRect(&rectBoard);
        // Both tops are screen coordinates, so their difference covers whatever lies above the
        // board, such as caption and toolbar. A board 400 high starting 120 below the frame's top
        // gives 400 + 120 + 45 = 565.
        int h = (rectPuzzle.bottom - rectPuzzle.top) + (rectBoard.top - rectFrame.top) + 45;
        // Only ever raised: a larger minimum already in the structure stands.
        if (lpMMI->ptMinTrackSize.x < w)
            lpMMI->ptMinTrackSize.x = w;
        if (lpMMI->ptMinTrackSize.y < h)
            lpMMI->ptMinTrackSize.y = h;
    }
    Default();
}
