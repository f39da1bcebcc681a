// The file dialog with the recent-folders row: running the common dialog with the full-size
// structure, initialisation, the re-layout, changing to a listed folder, recording the folder
// of an accepted file.
#include "QFileDialog.h"
#include "QFileDialogRes.h"
#include <dlgs.h>
#include <io.h>
#include <string.h>

namespace {
const char kHistorySection[] = "FolderHistory";
const char kHistoryPrefix[] = "Folder";
const int kMaxFolders = 50;
const int kVisibleFolders = 20;
const DWORD kOfnSize400 = 76;  // OPENFILENAME as Windows 95 and NT 4 know it
const DWORD kOfnSize500 = 88;  // with the members that let Windows 2000 show the places bar

static_assert(sizeof(OPENFILENAMEA) == kOfnSize500, "the full structure");
static_assert(sizeof(OPENFILENAME_NT4A) == kOfnSize400, "the caller's structure");

// A child's window rectangle in the client coordinates of the window 'in'.
CRect RectIn(HWND hWnd, HWND in)
{
    CRect r;
    ::GetWindowRect(hWnd, &r);
    ::MapWindowPoints(NULL, in, (LPPOINT)&r, 2);
    return r;
}

// Places a child of 'owner' at r, given in the client coordinates of 'in'.
void PlaceIn(HWND hWnd, HWND owner, HWND in, CRect r)
{
    ::MapWindowPoints(in, owner, (LPPOINT)&r, 2);
    ::MoveWindow(hWnd, r.left, r.top, r.Width(), r.Height(), TRUE);
}
}

BOOL CQFileDialog::s_bFirstLayout = TRUE;

IMPLEMENT_DYNAMIC(CQFileDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CQFileDialog, CFileDialog)
    ON_WM_SIZE()
    ON_CONTROL(CBN_SELENDOK, IDC_RECENT_FOLDERS, OnSelendokRecentFolders)
END_MESSAGE_MAP()

CQFileDialog::CQFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                           LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_cmbRecentFolders(FALSE), m_nIdFileNameLabel(stc3), m_nIdFileName(cmb13), m_nIdFileTypeLabel(stc2),
      m_nIdFileType(cmb1), m_nIdReadOnly(chx1), m_nIdPlacesBar(ctl1), m_nControlLeft(0), m_dwCreateFlags(dwFlags),
      m_nSystemOverride(0), m_bInLayout(FALSE)
{
    memset(&m_ofnEx, 0, sizeof(m_ofnEx));
    CFileDialog::SetTemplate((LPCTSTR)NULL, "IDD_QFILEDIALOG");
}

CQFileDialog::~CQFileDialog() {}

BOOL CQFileDialog::IsWin2000OrLater()
{
    if (m_nSystemOverride == 1)
        return FALSE;
    if (m_nSystemOverride == 2)
        return TRUE;
    OSVERSIONINFOEXA vi;
    memset(&vi, 0, sizeof(vi));
    vi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (!::GetVersionExA((OSVERSIONINFOA*)&vi))
    {
        vi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        if (!::GetVersionExA((OSVERSIONINFOA*)&vi))
            return FALSE;
    }
    return vi.dwPlatformId == VER_PLATFORM_WIN32_NT && vi.dwMajorVersion >= 5;
}

INT_PTR CQFileDialog::DoModal()
{
    // Only the first name stays in the caller's buffer.
    if (m_ofn.lpstrFile != NULL)
    {
        DWORD n = (DWORD)lstrlenA(m_ofn.lpstrFile) + 1;
        if (n < m_ofn.nMaxFile)
            memset(m_ofn.lpstrFile + n, 0, m_ofn.nMaxFile - n);
    }

    HWND hWndFocus = ::GetFocus();

    m_ofn.hwndOwner = CDialog::PreModal();
    AfxUnhookWindowCreate();
    BOOL bEnableOwner = FALSE;
    if (m_ofn.hwndOwner != NULL && ::IsWindowEnabled(m_ofn.hwndOwner))
    {
        ::EnableWindow(m_ofn.hwndOwner, FALSE);
        bEnableOwner = TRUE;
    }

    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (m_ofn.Flags & OFN_EXPLORER)
        ts->m_pAlternateWndInit = this;
    else
        AfxHookWindowCreate(this);

    memset(&m_ofnEx, 0, sizeof(m_ofnEx));
    memcpy(&m_ofnEx, &m_ofn, kOfnSize400);
    m_ofnEx.Flags |= OFN_ENABLESIZING;
    m_ofnEx.lStructSize = IsWin2000OrLater() ? kOfnSize500 : kOfnSize400;

    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofnEx) : ::GetSaveFileNameA(&m_ofnEx);

    memcpy(&m_ofn, &m_ofnEx, kOfnSize400);
    m_ofn.lStructSize = kOfnSize400;
    ts->m_pAlternateWndInit = NULL;

    if (bEnableOwner)
        ::EnableWindow(m_ofn.hwndOwner, TRUE);
    if (::IsWindow(hWndFocus))
        ::SetFocus(hWndFocus);
    CDialog::PostModal();
    return bResult ? bResult : IDCANCEL;
}

// The common dialog works on m_ofnEx while it runs; the base class answers from m_ofn.
BOOL CQFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    memcpy(&m_ofn, &m_ofnEx, kOfnSize400);
    m_ofn.lStructSize = kOfnSize400;
    return CFileDialog::OnNotify(wParam, lParam, pResult);
}

void CQFileDialog::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_RECENT_FOLDERS, m_cmbRecentFolders); }

BOOL CQFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();

    m_cmbRecentFolders.SetMaxEntries(kMaxFolders);
    m_cmbRecentFolders.m_nVisibleItems = kVisibleFolders;
    m_cmbRecentFolders.m_bSkipMissing = TRUE;
    m_cmbRecentFolders.LoadFromProfile(kHistorySection, kHistoryPrefix, TRUE, NULL);
    if (m_cmbRecentFolders.GetCount() > 0)
    {
        CString strFirst;
        m_cmbRecentFolders.GetLBText(0, strFirst);
        m_cmbRecentFolders.SetWindowText(strFirst);
    }

    HWND hDlg = ::GetParent(m_hWnd);
    HWND hFileName = ::GetDlgItem(hDlg, m_nIdFileName);
    if (hFileName == NULL)
    {
        m_nIdFileName = edt1;
        hFileName = ::GetDlgItem(hDlg, m_nIdFileName);
    }
    if (hFileName == NULL)
        m_nControlLeft = 90;
    else
        m_nControlLeft = RectIn(hFileName, hDlg).left + (IsWin2000OrLater() ? 0 : 8);

    if (!m_strCaption.IsEmpty())
        ::SetWindowTextA(hDlg, m_strCaption);
    return TRUE;
}

void CQFileDialog::OnSize(UINT, int, int)
{
    Default();
    // Fitting the dialog's height below sizes this window again; that round only lets it size.
    if (m_bInLayout)
        return;
    m_bInLayout = TRUE;
    Relayout();
    m_bInLayout = FALSE;
}

// One left edge L for the file-name box, the file-type combo, the history list and the read-only
// box; labels end 2 pixels before it; the history row repeats the gap between the two standard
// rows; the dialog grows to show it. Rectangles are in the common dialog's client coordinates.
void CQFileDialog::Relayout()
{
    HWND hDlg = ::GetParent(m_hWnd);
    HWND hFileName = hDlg != NULL ? ::GetDlgItem(hDlg, m_nIdFileName) : NULL;
    if (hFileName == NULL)
        return;
    const int L = m_nControlLeft;

    CRect F = RectIn(hFileName, hDlg);
    PlaceIn(hFileName, hDlg, hDlg, CRect(L, F.top, F.right, F.bottom));

    HWND hFileNameLabel = ::GetDlgItem(hDlg, m_nIdFileNameLabel);
    CRect FL;
    if (hFileNameLabel != NULL)
    {
        FL = RectIn(hFileNameLabel, hDlg);
        PlaceIn(hFileNameLabel, hDlg, hDlg, CRect(FL.left, FL.top, L - 2, FL.bottom));
    }

    // Without the file-type row there is nothing to line the history row up with.
    HWND hFileType = ::GetDlgItem(hDlg, m_nIdFileType);
    if (hFileType == NULL)
        return;
    CRect T = RectIn(hFileType, hDlg);
    PlaceIn(hFileType, hDlg, hDlg, CRect(L, T.top, T.right, T.bottom));

    HWND hFileTypeLabel = ::GetDlgItem(hDlg, m_nIdFileTypeLabel);
    CRect TL;
    if (hFileTypeLabel != NULL)
    {
        TL = RectIn(hFileTypeLabel, hDlg);
        PlaceIn(hFileTypeLabel, hDlg, hDlg, CRect(TL.left, TL.top, L - 2, TL.bottom));
    }

    const int GB = T.top - F.bottom;
    CRect Hn;  // the history list's new place
    if (HWND hHistory = ::GetDlgItem(m_hWnd, IDC_RECENT_FOLDERS))
    {
        CRect H = RectIn(hHistory, hDlg);
        Hn.SetRect(L, T.bottom + GB, T.right, T.bottom + GB + H.Height());
        PlaceIn(hHistory, m_hWnd, hDlg, Hn);
    }
    if (HWND hHistoryLabel = ::GetDlgItem(m_hWnd, IDC_RECENT_FOLDERS_LABEL))
    {
        if (hFileNameLabel != NULL && hFileTypeLabel != NULL)
        {
            const int GL = TL.top - FL.bottom;
            CRect HL = RectIn(hHistoryLabel, hDlg);
            PlaceIn(hHistoryLabel, m_hWnd, hDlg,
                    CRect(TL.left, TL.bottom + GL, L - 2, TL.bottom + GL + HL.Height()));
        }
    }
    if (Hn.IsRectNull())
        return;

    if (!(m_dwCreateFlags & OFN_HIDEREADONLY))
    {
        if (HWND hReadOnly = ::GetDlgItem(hDlg, m_nIdReadOnly))
        {
            CRect R = RectIn(hReadOnly, hDlg);
            PlaceIn(hReadOnly, hDlg, hDlg, CRect(L, Hn.bottom + GB, T.right, Hn.bottom + GB + R.Height()));
        }
    }

    if (HWND hPlaces = ::GetDlgItem(hDlg, m_nIdPlacesBar))
    {
        CRect P = RectIn(hPlaces, hDlg);
        PlaceIn(hPlaces, hDlg, hDlg, CRect(P.left, P.top, P.right, Hn.bottom));
    }

    // Only the height changes: the dialog ends half a row below the history list.
    CRect W;
    ::GetWindowRect(hDlg, &W);
    CRect S = Hn;
    ::MapWindowPoints(hDlg, NULL, (LPPOINT)&S, 2);
    int nBottom = S.bottom + (S.bottom - S.top) / 2;
    ::MoveWindow(hDlg, W.left, W.top, W.Width(), nBottom - W.top, TRUE);

    if (s_bFirstLayout)
    {
        s_bFirstLayout = FALSE;
        m_cmbRecentFolders.SetFocus();
    }
    else
    {
        m_cmbRecentFolders.SendMessage(CB_SETEDITSEL, 0, 0x0000FFFF);
        ::SetFocus(hFileName);
    }
}

void CQFileDialog::OnSelendokRecentFolders()
{
    if (m_cmbRecentFolders.m_hWnd == NULL)
        return;
    int nSel = m_cmbRecentFolders.GetCurSel();
    if (nSel < 0)
        return;
    CString strFolder;
    m_cmbRecentFolders.GetLBText(nSel, strFolder);
    if (strFolder.IsEmpty() || _access(strFolder, 0) != 0)
        return;

    HWND hDlg = ::GetParent(m_hWnd);
    HWND hFileName = ::GetDlgItem(hDlg, m_nIdFileName);
    if (hFileName == NULL)
        return;  // nothing to hand the folder to

    // The folder goes through the file-name box as if typed and confirmed; what the user had
    // typed comes back afterwards.
    char szTyped[520];
    memset(szTyped, 0, sizeof(szTyped));
    ::SendMessageA(hFileName, WM_GETTEXT, 519, (LPARAM)szTyped);
    ::SendMessageA(hDlg, CDM_SETCONTROLTEXT, (WPARAM)m_nIdFileName, (LPARAM)(LPCTSTR)strFolder);
    ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
    ::SendMessageA(hDlg, CDM_SETCONTROLTEXT, (WPARAM)m_nIdFileName, (LPARAM)szTyped);
}

CString CQFileDialog::GetChosenFolder()
{
    CString strPath = CFileDialog::GetPathName();
    if (!strPath.IsEmpty() && strPath.Find('\\') >= 0)
        strPath = strPath.Left(strPath.ReverseFind('\\'));
    return strPath;
}

BOOL CQFileDialog::OnFileNameOK()
{
    CString strFolder = GetChosenFolder();
    m_cmbRecentFolders.AddEntry(strFolder);
    m_cmbRecentFolders.SetWindowText(strFolder);
    m_cmbRecentFolders.SaveToProfile(TRUE);
    return CFileDialog::OnFileNameOK();
}
