// The main dialog: set-up, minimised painting, the log, check marks and the puzzle commands.
#include "ZentileDlgDlg.h"
#include "AboutDlg.h"
#include "resource.h"
#include "PuzzleFilter.h"
#include "QFileDialog.h"

namespace {
const char kLoadedClipboard[] = "Loaded Sudoku from clipboard";
const char kFailedClipboard[] = "Failed to load Sudoku from clipboard";
const char kLoadedTyped[] = "Loaded Sudoku";
const char kFailedTyped[] = "Failed to load Sudoku";
// These two are format strings: OnImport puts the path in before ReportLoad sees them. The other
// messages go out exactly as written.
const char kLoadedFile[] = "Loaded Sudoku from file '%s'";
const char kFailedFile[] = "Failed to load Sudoku from file '%s'";
const char kNotValid[] = "Sudoku is not valid - must have exactly one solution.";
const char kClipboardQuestion[] = "There is a large amount of data on the clipboard.\r\n\r\n"
                                  "Do you want the data to be available to other applications\r\n"
                                  "after you exit?";
}

// WM_ZENTILE gets its number at run time, so its entry holds the variable's address and the number
// is read when a message is dispatched.
BEGIN_MESSAGE_MAP(CZentileDlgDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_FILE_OPEN, OnImport)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_OPTIONS_PENCILMARKS, OnPencilMarks)
    ON_COMMAND(ID_OPTIONS_SHOWSOLUTION, OnShowSolution)
    ON_COMMAND(ID_FILE_LOADFROMCLIPBOARD, OnLoadFromClipboard)
    ON_COMMAND(ID_FILE_PRINT, OnPrintPuzzle)
    ON_COMMAND(ID_FILE_CAPTURETOCLIPBOARD, OnCaptureToClipboard)
    ON_WM_CLOSE()
    ON_COMMAND(ID_FILE_ENTERSUDOKU, OnEnterSudoku)
    ON_COMMAND(ID_OPTIONS_ZENTILECOLORS, OnZentileColors)
    ON_WM_INITMENU()
    ON_COMMAND(ID_OPTIONS_CLEARLOG, OnClearLog)
    ON_REGISTERED_MESSAGE(WM_ZENTILE, OnZentileMessage)
END_MESSAGE_MAP()

CZentileDlgDlg::CZentileDlgDlg(CWnd* pParent)
    : CDialog(IDD_ZENTILEDLG_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_bPencilChecked(TRUE), m_bSolutionChecked(FALSE), m_bCapturedToClipboard(FALSE), m_dwCaptureSequence(0)
{
}

CZentileDlgDlg::~CZentileDlgDlg() {}

// The first exchange, run inside CDialog::OnInitDialog, attaches m_lstLog to the list control;
// before that the member has no window to move or add lines to.
void CZentileDlgDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOG, m_lstLog);
}

BOOL CZentileDlgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // FALSE asks for this window's own copy of the system menu, which may be changed without
    // affecting other windows.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
    {
        CString strAbout;
        strAbout.LoadString(IDS_ABOUTBOX);
        // Without the string neither the separator nor the item is added.
        if (!strAbout.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_SYS_ABOUT, strAbout);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)m_hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);

    // The board takes the placeholder's top-left corner and its own size.
    CWnd* pPlaceholder = GetDlgItem(IDC_PLACEHOLDER);
    // GetWindowRect answers in screen coordinates, but Create and MoveWindow place a child in its
    // parent's client coordinates, hence the conversion. With the placeholder at (11, 11) and a
    // board of 460 x 440, the rectangle ends at (471, 451) and the log starts at y = 456.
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

    // The board is created before the writes below, so that each of them also repaints it.
    m_wndPuzzle.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, m_rectPuzzle, this,
                       IDC_PUZZLE, NULL);
    m_wndPuzzle.Write(&CZentileWnd::m_bShowPencilMarks, m_bPencilChecked);

    m_bSolutionChecked = FALSE;
    if (CMenu* pMenu = GetMenu())
        pMenu->CheckMenuItem(ID_OPTIONS_SHOWSOLUTION, MF_BYCOMMAND | MF_UNCHECKED);
    m_wndPuzzle.Write(&CZentileWnd::m_bShowSolution, FALSE);

    m_wndPuzzle.m_hHostWnd = m_hWnd;
    // FALSE keeps the dialog manager from setting the focus to the first control.
    return FALSE;
}

// Enter and Esc do not end the dialog; only closing it does.
void CZentileDlgDlg::OnOK() {}
// OnClose has to call CDialog::OnCancel by its qualified name, since this override swallows the
// call.
void CZentileDlgDlg::OnCancel() {}

// The added 1 rounds an odd gap up: a 32-pixel icon in a width of 35 starts at (35 - 32 + 1) / 2 =
// 2, and in a width of 36 at 5 / 2 = 2 as well.
CPoint CZentileDlgDlg::IconOrigin(int w, int h, int cxIcon, int cyIcon)
{
    return CPoint((w - cxIcon + 1) / 2, (h - cyIcon + 1) / 2);
}

void CZentileDlgDlg::OnPaint()
{
    if (!IsIconic())
    {
        // Default painting validates the window itself, so the CPaintDC is made only past this
        // branch; made earlier, it would leave nothing to paint here.
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect rect;
    GetClientRect(&rect);
    CPoint origin = IconOrigin(rect.Width(), rect.Height(), ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

HCURSOR CZentileDlgDlg::OnQueryDragIcon() { return (HCURSOR)m_hIcon; }

// The About item of the system menu; the low four bits of a system command are the system's own.
void CZentileDlgDlg::OnSysCommand(UINT nID, LPARAM)
{
    // The match works only while IDM_SYS_ABOUT has its own low four bits clear. Other commands,
    // such as move, size and close, must reach Default or they stop working.
    if ((nID & 0xFFF0) == IDM_SYS_ABOUT)
        OnAppAbout();
    else
        Default();
}

void CZentileDlgDlg::OnAppAbout()
{
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
}

void CZentileDlgDlg::OnInitMenu(CMenu* pMenu)
{
    // The board's attributes are the truth: it may have changed them itself.
    m_bPencilChecked = m_wndPuzzle.m_bShowPencilMarks;
    m_bSolutionChecked = m_wndPuzzle.m_bShowSolution;
    if (pMenu != NULL)
    {
        pMenu->CheckMenuItem(ID_OPTIONS_PENCILMARKS, MF_BYCOMMAND | (m_bPencilChecked ? MF_CHECKED : MF_UNCHECKED));
        pMenu->CheckMenuItem(ID_OPTIONS_SHOWSOLUTION, MF_BYCOMMAND | (m_bSolutionChecked ? MF_CHECKED : MF_UNCHECKED));
    }
    CDialog::OnInitMenu(pMenu);
}

// The status in wParam is not used, so successes and failures are listed alike; a null text adds
// no line.
LRESULT CZentileDlgDlg::OnZentileMessage(WPARAM, LPARAM lParam)
{
    if (lParam != 0)
        m_lstLog.AddString((LPCTSTR)lParam);
    return 0;
}

// ---- puzzle commands -----------------------------------------------------------------------

// One log line per load, after the validity warning has been dismissed.
void CZentileDlgDlg::ReportLoad(BOOL bLoaded, LPCTSTR lpszSuccess, LPCTSTR lpszFailure)
{
    // Failure is the starting assumption. A puzzle without exactly one solution still counts as
    // loaded: it brings the warning, then the success line with status 0. After a failed load
    // m_bValid is not consulted.
    LPCTSTR lpszLine = lpszFailure;
    WPARAM nStatus = 2;
    if (bLoaded)
    {
        lpszLine = lpszSuccess;
        nStatus = 0;
        if (!m_wndPuzzle.m_bValid)
            AfxMessageBox(kNotValid, MB_OK, 0);
    }
    // Sent, not posted: OnImport's lines are local strings and must outlive the handler.
    SendMessage(WM_ZENTILE, nStatus, (LPARAM)lpszLine);
}

void CZentileDlgDlg::OnImport()
{
    // Cleared first, so a cancelled dialog leaves no file name behind.
    m_strPuzzleFile.Empty();

    CQFileDialog dlg(TRUE, NULL, NULL, 0, NULL, this);
    // The dialog may write up to nMaxFile characters; the buffer keeps a margin beyond that.
    char szFile[2000];
    // The dialog reads this buffer as its initial file name, so it must start as an empty string.
    szFile[0] = 0;
    dlg.m_ofn.lpstrFilter = kPuzzleFilter;
    dlg.m_ofn.nFilterIndex = 0;
    dlg.m_ofn.lpstrFile = szFile;
    dlg.m_ofn.nMaxFile = 1990;
    dlg.m_ofn.Flags |= OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (dlg.DoModal() != IDOK || szFile[0] == 0)
        return;

    m_strPuzzleFile = szFile;
    CString strLoaded, strFailed;
    strLoaded.Format(kLoadedFile, (LPCTSTR)m_strPuzzleFile);
    strFailed.Format(kFailedFile, (LPCTSTR)m_strPuzzleFile);
    // The load runs while the arguments are evaluated, so m_bValid already describes this attempt
    // when ReportLoad reads it.
    ReportLoad(m_wndPuzzle.LoadFromFile(m_strPuzzleFile), strLoaded, strFailed);
    m_wndPuzzle.Invalidate(TRUE);
}

void CZentileDlgDlg::OnLoadFromClipboard()
{
    ReportLoad(m_wndPuzzle.LoadFromClipboard(), kLoadedClipboard, kFailedClipboard);
    m_wndPuzzle.Invalidate(TRUE);
}

void CZentileDlgDlg::OnEnterSudoku()
{
    CString strText = m_wndPuzzle.GetSudoku(NULL);
    // Cancel gives an empty text: nothing is loaded or logged, and the entry state stays as it
    // was.
    if (strText.IsEmpty())
        return;
    ReportLoad(m_wndPuzzle.LoadFromString(strText, strText.GetLength()), kLoadedTyped, kFailedTyped);
    // Set after a failed load too, so the next GetSudoku(NULL) opens with the typed text for
    // correction.
    m_wndPuzzle.Write(&CZentileWnd::m_nEntryState, 5);
    m_wndPuzzle.Invalidate(TRUE);
}

void CZentileDlgDlg::OnPrintPuzzle() { m_wndPuzzle.PrintBitmap(); }

void CZentileDlgDlg::OnCaptureToClipboard()
{
    if (m_wndPuzzle.CaptureBitmap())
    {
        m_bCapturedToClipboard = TRUE;
        // Windows changes this number whenever the clipboard's content changes, so OnClose can
        // tell whether the capture is still there. A failed capture leaves the earlier record
        // alone.
        m_dwCaptureSequence = ::GetClipboardSequenceNumber();
    }
}

void CZentileDlgDlg::OnZentileColors() { m_wndPuzzle.ShowColorPrefsDlg(); }

void CZentileDlgDlg::OnPencilMarks()
{
    // The flag, the menu's check mark and the board's attribute change together; OnInitMenu later
    // copies the board's value back into the flag.
    m_bPencilChecked = !m_bPencilChecked;
    if (CMenu* pMenu = GetMenu())
        pMenu->CheckMenuItem(ID_OPTIONS_PENCILMARKS, MF_BYCOMMAND | (m_bPencilChecked ? MF_CHECKED : MF_UNCHECKED));
    m_wndPuzzle.Write(&CZentileWnd::m_bShowPencilMarks, m_bPencilChecked);
}

void CZentileDlgDlg::OnShowSolution()
{
    m_bSolutionChecked = !m_bSolutionChecked;
    if (CMenu* pMenu = GetMenu())
        pMenu->CheckMenuItem(ID_OPTIONS_SHOWSOLUTION, MF_BYCOMMAND | (m_bSolutionChecked ? MF_CHECKED : MF_UNCHECKED));
    m_wndPuzzle.Write(&CZentileWnd::m_bShowSolution, m_bSolutionChecked);
}

void CZentileDlgDlg::OnClearLog() { m_lstLog.ResetContent(); }

void CZentileDlgDlg::OnClose()
{
    // Ask about the clipboard only while it still holds our own capture: data another program
    // has put there since is not ours to keep or to drop.
    if (m_bCapturedToClipboard && ::GetClipboardSequenceNumber() == m_dwCaptureSequence)
    {
        // The mask keeps the answers apart: IDCANCEL is 2, IDYES 6 and IDNO 7. Cancel leaves the
        // program running, and Yes leaves the clipboard as it is.
        int nAnswer = AfxMessageBox(kClipboardQuestion, MB_YESNOCANCEL | MB_ICONQUESTION, 0) & 0xF;
        if (nAnswer == IDCANCEL)
            return;
        COpenClipboard clipboard;
        if (nAnswer == IDNO && clipboard.Open(NULL))
        {
            // Another program may have replaced the data while the question was on screen. Checked
            // again with the clipboard open, the number can no longer change before the emptying.
            if (::GetClipboardSequenceNumber() == m_dwCaptureSequence)
                ::EmptyClipboard();
        }
    }
    CDialog::OnCancel();
}
