// The puzzle view: set-up at the first initial update, the log, Import, the toggles and the
// caption reset at every paint.
#include "ZentileSDIView.h"
#include "PuzzleFilter.h"

IMPLEMENT_DYNCREATE(CZentileSDIView, CFormView)

namespace {
const char kLoadedFile[] = "Loaded Sudoku from file '%s'";
const char kFailedFile[] = "Failed to load Sudoku from file '%s'";
}

BEGIN_MESSAGE_MAP(CZentileSDIView, CFormView)
    ON_WM_PAINT()
    ON_UPDATE_COMMAND_UI(ID_VIEW_PENCILMARKS, OnUpdatePencilMarks)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWSOLUTION, OnUpdateShowSolution)
    ON_COMMAND(ID_VIEW_PENCILMARKS, OnPencilMarks)
    ON_COMMAND(ID_VIEW_SHOWSOLUTION, OnShowSolution)
    ON_REGISTERED_MESSAGE(WM_ZENTILE, OnZentileMessage)
    ON_COMMAND(ID_FILE_PRINT, OnPrintWithCapture)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintWithCapture)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnPrintPreviewWithCapture)
END_MESSAGE_MAP()

CZentileSDIView::CZentileSDIView() : CFormView(IDD_PUZZLE_FORM), m_bPencilChecked(TRUE), m_bSolutionChecked(FALSE) {}

CZentileSDIView::~CZentileSDIView() {}

BOOL CZentileSDIView::PreCreateWindow(CREATESTRUCT& cs) { return CFormView::PreCreateWindow(cs); }

void CZentileSDIView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG, m_lstLog);
}

void CZentileSDIView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();

    // Opening a recent file updates the view again: the board exists, and stays as it is,
    // and so do the log, the toggles and the frame's size.
    if (m_wndPuzzle.m_hWnd != NULL && ::IsWindow(m_wndPuzzle.m_hWnd))
        return;

    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout(TRUE);
    ResizeParentToFit(FALSE);
    ResizeParentToFit(TRUE);

    // The board takes the placeholder's top-left corner and its own size.
    CWnd* pPlaceholder = GetDlgItem(IDC_PLACEHOLDER);
    pPlaceholder->GetWindowRect(m_rectPuzzle);
    ScreenToClient(m_rectPuzzle);
    CSize size = m_wndPuzzle.GetWindowSize();
    m_rectPuzzle.right = m_rectPuzzle.left + size.cx;
    m_rectPuzzle.bottom = m_rectPuzzle.top + size.cy;
    pPlaceholder->ShowWindow(SW_HIDE);

    // The log keeps its height and sits 5 pixels under the board, as wide as the board.
    CRect rectLog;
    m_lstLog.GetWindowRect(rectLog);
    ScreenToClient(rectLog);
    m_lstLog.MoveWindow(m_rectPuzzle.left, m_rectPuzzle.bottom + 5, m_rectPuzzle.Width(), rectLog.Height(), TRUE);

    m_wndPuzzle.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, m_rectPuzzle, this,
                       IDC_PUZZLE, NULL);
    m_wndPuzzle.Write(&CZentileWnd::m_bShowPencilMarks, m_bPencilChecked);
    m_wndPuzzle.Write(&CZentileWnd::m_bShowSolution, m_bSolutionChecked);
    m_wndPuzzle.m_hHostWnd = m_hWnd;
}

LRESULT CZentileSDIView::OnZentileMessage(WPARAM, LPARAM lParam)
{
    if (lParam != 0)
        m_lstLog.AddString((LPCTSTR)lParam);
    return 0;
}

void CZentileSDIView::OnImport()
{
    m_strPuzzleFile.Empty();

    CFileDialog dlg(TRUE, NULL, NULL, 0, NULL, this);
    // The dialog may write up to nMaxFile characters; the buffer keeps a margin beyond that.
    char szFile[2000];
    szFile[0] = 0;
    dlg.m_ofn.lpstrFilter = kPuzzleFilter;
    dlg.m_ofn.nFilterIndex = 0;
    dlg.m_ofn.lpstrFile = szFile;
    dlg.m_ofn.nMaxFile = 1990;
    dlg.m_ofn.Flags |= OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (dlg.DoModal() != IDOK || szFile[0] == 0)
        return;

    m_strPuzzleFile = szFile;
    CString strLine;
    WPARAM nStatus;
    if (m_wndPuzzle.LoadFromFile(m_strPuzzleFile))
    {
        strLine.Format(kLoadedFile, (LPCTSTR)m_strPuzzleFile);
        nStatus = 0;
        CString strCaption;
        strCaption.LoadString(AFX_IDS_APP_TITLE);
        strCaption += " - ";
        strCaption += m_strPuzzleFile;
        if (CWnd* pMainWnd = AfxGetApp()->m_pMainWnd)
            pMainWnd->SetWindowText(strCaption);
    }
    else
    {
        strLine.Format(kFailedFile, (LPCTSTR)m_strPuzzleFile);
        nStatus = 2;
    }
    SendMessage(WM_ZENTILE, nStatus, (LPARAM)(LPCTSTR)strLine);
    m_wndPuzzle.Invalidate(TRUE);
}

// Every paint puts the plain program title back into the caption.
void CZentileSDIView::OnPaint()
{
    {
        CPaintDC dc(this);
    }
    CString strTitle;
    strTitle.LoadString(AFX_IDS_APP_TITLE);
    if (CWnd* pMainWnd = AfxGetApp()->m_pMainWnd)
        pMainWnd->SetWindowText(strTitle);
}

void CZentileSDIView::OnPencilMarks()
{
    m_bPencilChecked = !m_bPencilChecked;
    m_wndPuzzle.Write(&CZentileWnd::m_bShowPencilMarks, m_bPencilChecked);
}

void CZentileSDIView::OnUpdatePencilMarks(CCmdUI* pCmdUI)
{
    m_bPencilChecked = m_wndPuzzle.m_bShowPencilMarks;
    pCmdUI->SetCheck(m_bPencilChecked);
}

void CZentileSDIView::OnShowSolution()
{
    m_bSolutionChecked = !m_bSolutionChecked;
    m_wndPuzzle.Write(&CZentileWnd::m_bShowSolution, m_bSolutionChecked);
}

void CZentileSDIView::OnUpdateShowSolution(CCmdUI* pCmdUI)
{
    m_bSolutionChecked = m_wndPuzzle.m_bShowSolution;
    pCmdUI->SetCheck(m_bSolutionChecked);
}
