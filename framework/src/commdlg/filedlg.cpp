// The Open and Save As dialogs: the hook that binds the object, DoModal around comdlg32, the
// notifications of the Explorer-style dialog and the path of the chosen file.
#include "afxdlgs.h"
#include <commctrl.h>
#include <dlgs.h>
#include <string.h>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

static_assert(sizeof(OPENFILENAME_NT4A) == 76, "m_ofn keeps the Windows 95 / NT 4 layout");

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    memset(&m_ofn, 0, sizeof(m_ofn));
    m_szFileName[0] = 0;
    m_szFileTitle[0] = 0;
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof(m_szFileTitle);
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    if (lpszFileName != NULL)
        lstrcpynA(m_szFileName, lpszFileName, sizeof(m_szFileName));

    if (lpszFilter != NULL)
    {
        // "Text (*.txt)|*.txt|All (*.*)|*.*||": pairs split by '|', the list ended by an empty one.
        m_strFilter = lpszFilter;
        LPSTR p = m_strFilter.GetBuffer(0);
        for (; *p; ++p)
            if (*p == '|')
                *p = 0;
        m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog() {}

void CFileDialog::SetTemplate(UINT nWin3ID, UINT nWin4ID)
{
    SetTemplate(MAKEINTRESOURCEA(nWin3ID), MAKEINTRESOURCEA(nWin4ID));
}

void CFileDialog::SetTemplate(LPCTSTR lpWin3ID, LPCTSTR lpWin4ID)
{
    m_ofn.lpTemplateName = (m_ofn.Flags & OFN_EXPLORER) ? lpWin4ID : lpWin3ID;
    if (m_ofn.lpTemplateName != NULL)
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
    else
        m_ofn.Flags &= ~OFN_ENABLETEMPLATE;
}

// ---- the file-name box's length ------------------------------------------------------------------
//
// The common dialog copies a typed name into path-sized buffers of its own; with a hook, a name
// past a path's length overruns them. So the box takes no more than a path (and the caller's
// buffer), a paste that would make it longer is refused whole, and Open does nothing but beep
// when the name, joined to the folder shown, would be longer than a path.
namespace {
const UINT_PTR kNameGuardId = 0x5A4E;

HWND FileNameBox(HWND hDlg)
{
    HWND h = ::GetDlgItem(hDlg, cmb13);
    return h != NULL ? h : ::GetDlgItem(hDlg, edt1);
}

// The edit that takes the keys: of an extended or plain combo box, or the box itself.
HWND FileNameEdit(HWND hBox)
{
    if (hBox == NULL)
        return NULL;
    char cls[32] = "";
    ::GetClassNameA(hBox, cls, sizeof(cls));
    if (lstrcmpiA(cls, WC_COMBOBOXEXA) == 0)
        return (HWND)::SendMessageA(hBox, CBEM_GETEDITCONTROL, 0, 0);
    if (lstrcmpiA(cls, "ComboBox") == 0)
    {
        COMBOBOXINFO info = {};
        info.cbSize = sizeof(info);
        return ::GetComboBoxInfo(hBox, &info) ? info.hwndItem : NULL;
    }
    return hBox;
}

class ClipboardScope
{
public:
    explicit ClipboardScope(HWND hOwner) : m_bOpen(::OpenClipboard(hOwner)) {}
    ~ClipboardScope() { if (m_bOpen) ::CloseClipboard(); }
    ClipboardScope(const ClipboardScope&) = delete;
    ClipboardScope& operator=(const ClipboardScope&) = delete;
    BOOL IsOpen() const { return m_bOpen; }
private:
    BOOL m_bOpen;
};

class GlobalLockScope
{
public:
    explicit GlobalLockScope(HGLOBAL h) : m_h(h), m_p(h != NULL ? ::GlobalLock(h) : NULL) {}
    ~GlobalLockScope() { if (m_p != NULL) ::GlobalUnlock(m_h); }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;
    const char* Get() const { return (const char*)m_p; }
private:
    HGLOBAL m_h;
    void* m_p;
};

// The characters a paste into a one-line edit inserts: the clipboard text up to its first line end.
size_t PasteLength(HWND hEdit)
{
    ClipboardScope clipboard(hEdit);
    if (!clipboard.IsOpen())
        return 0;
    HGLOBAL h = ::GetClipboardData(CF_TEXT);
    GlobalLockScope lock(h);
    const char* p = lock.Get();
    if (p == NULL)
        return 0;
    size_t size = ::GlobalSize(h), n = 0;
    while (n < size && p[n] != 0 && p[n] != '\r' && p[n] != '\n')
        ++n;
    return n;
}

LRESULT CALLBACK NameEditGuard(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR nLimit)
{
    if (message == WM_PASTE)
    {
        DWORD selStart = 0, selEnd = 0;
        ::SendMessageA(hWnd, EM_GETSEL, (WPARAM)&selStart, (LPARAM)&selEnd);
        size_t kept = (size_t)::GetWindowTextLengthA(hWnd) - (selEnd - selStart);
        if (kept + PasteLength(hWnd) > (size_t)nLimit)
        {
            ::MessageBeep(MB_OK);
            return 0;
        }
    }
    else if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hWnd, &NameEditGuard, id);
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

// How long the path is that Open would make of the box's text: a relative name is joined to the
// folder shown.
DWORD_PTR OpenedPathLength(HWND hDlg)
{
    HWND hEdit = FileNameEdit(FileNameBox(hDlg));
    if (hEdit == NULL)
        return 0;
    char szName[4] = "";
    DWORD_PTR n = (DWORD_PTR)::GetWindowTextLengthA(hEdit);
    ::GetWindowTextA(hEdit, szName, sizeof(szName));
    if (szName[0] == '\\' || (szName[0] != 0 && szName[1] == ':'))
        return n;
    char szFolder[MAX_PATH + 1] = "";
    if (::SendMessageA(hDlg, CDM_GETFOLDERPATH, sizeof(szFolder), (LPARAM)szFolder) <= 0)
        ::GetCurrentDirectoryA(sizeof(szFolder), szFolder);
    return n + (DWORD_PTR)lstrlenA(szFolder) + 1;
}

LRESULT CALLBACK OpenGuard(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                           DWORD_PTR nLimit)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED &&
        OpenedPathLength(hWnd) > nLimit)
    {
        ::MessageBeep(MB_OK);
        return 0;
    }
    else if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hWnd, &OpenGuard, id);
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

// hHooked: the window the hook got WM_INITDIALOG for (the extension child in Explorer style).
void GuardFileNameBox(HWND hHooked, DWORD nMaxFile)
{
    HWND hDlg = (::GetWindowLongA(hHooked, GWL_STYLE) & WS_CHILD) ? ::GetParent(hHooked) : hHooked;
    HWND hEdit = FileNameEdit(FileNameBox(hDlg));
    if (hDlg == NULL || hEdit == NULL)
        return;
    DWORD nLimit = MAX_PATH - 1;
    if (nMaxFile > 0 && nMaxFile - 1 < nLimit)
        nLimit = nMaxFile - 1;
    ::SendMessageA(hEdit, EM_LIMITTEXT, nLimit, 0);
    ::SetWindowSubclass(hEdit, &NameEditGuard, kNameGuardId, nLimit);
    ::SetWindowSubclass(hDlg, &OpenGuard, kNameGuardId, nLimit);
}
}

// On WM_INITDIALOG of the window that comdlg32 hands to the hook (the extension child in
// Explorer style), the object waiting in the thread state is bound to it; then its
// OnInitDialog runs. Everything else goes on to the dialog's default processing.
UINT_PTR CALLBACK CFileDialog::HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (ts->m_pAlternateWndInit != NULL && CWnd::FromHandlePermanent(hWnd) == NULL)
    {
        CWnd* pWnd = ts->m_pAlternateWndInit;
        ts->m_pAlternateWndInit = NULL;
        try
        {
            pWnd->SubclassWindow(hWnd); // runs PreSubclassWindow
        }
        catch (...)
        {
            MSG msg = { hWnd, message, wParam, lParam, 0, {} };
            AfxProcessCurrentException(&msg);
            return TRUE;
        }
    }
    if (CFileDialog* pDlg = DYNAMIC_DOWNCAST(CFileDialog, CWnd::FromHandlePermanent(hWnd)))
        GuardFileNameBox(hWnd, pDlg->m_ofn.nMaxFile);
    return AfxDlgProc(hWnd, message, wParam, lParam); // a boundary itself
}

INT_PTR CFileDialog::DoModal()
{
    // Only the first name stays in the caller's buffer; the rest is cleared for a multiple
    // selection to come back unmixed.
    if (m_ofn.lpstrFile != NULL && m_ofn.nMaxFile > 0)
    {
        DWORD n = (DWORD)lstrlenA(m_ofn.lpstrFile) + 1;
        if (n < m_ofn.nMaxFile)
            memset(m_ofn.lpstrFile + n, 0, m_ofn.nMaxFile - n);
    }

    m_ofn.hwndOwner = PreModal();
    AfxUnhookWindowCreate();
    _AFX_THREAD_STATE* ts = AfxGetThreadState();
    if (m_ofn.Flags & OFN_EXPLORER)
        ts->m_pAlternateWndInit = this;
    else
        AfxHookWindowCreate(this);

    BOOL bResult = m_bOpenFileDialog ? ::GetOpenFileNameA((LPOPENFILENAMEA)&m_ofn)
                                     : ::GetSaveFileNameA((LPOPENFILENAMEA)&m_ofn);

    ts->m_pAlternateWndInit = NULL;
    PostModal();
    return bResult ? IDOK : IDCANCEL;
}

// ---- the chosen file ---------------------------------------------------------------------------

namespace {
// The common dialog of a running Explorer-style dialog: the parent of its extension window.
HWND RunningExplorerDialog(HWND hWnd, DWORD dwFlags)
{
    if (!(dwFlags & OFN_EXPLORER) || hWnd == NULL || !::IsWindow(hWnd))
        return NULL;
    return ::GetParent(hWnd);
}

// A CDM_GET... answer: first the size (terminating zero included), then the text.
CString AskDialog(HWND hDlg, UINT nMsg)
{
    CString s;
    int n = (int)::SendMessageA(hDlg, nMsg, 0, 0);
    if (n <= 0)
        return s;
    LPSTR p = s.GetBuffer(n + 1);
    memset(p, 0, (size_t)n + 1);
    if ((int)::SendMessageA(hDlg, nMsg, (WPARAM)(n + 1), (LPARAM)p) <= 0)
        p[0] = 0;
    s.ReleaseBuffer();
    return s;
}
}

// m_ofn holds the dialog's state: comdlg32 fills it in before CDN_FILEOK (a derived class that
// hands comdlg32 another structure copies it back before each notification).
CString CFileDialog::GetPathName() const
{
    return CString(m_ofn.lpstrFile != NULL ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const
{
    if (m_ofn.lpstrFile == NULL || m_ofn.nFileOffset >= (WORD)(lstrlenA(m_ofn.lpstrFile) + 1))
        return CString();
    return CString(m_ofn.lpstrFile + m_ofn.nFileOffset);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    if (HWND hDlg = RunningExplorerDialog(m_hWnd, m_ofn.Flags))
        return AskDialog(hDlg, CDM_GETFOLDERPATH);
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

void CFileDialog::SetControlText(int nID, LPCSTR lpsz)
{
    if (HWND hDlg = RunningExplorerDialog(m_hWnd, m_ofn.Flags))
        ::SendMessageA(hDlg, CDM_SETCONTROLTEXT, (WPARAM)nID, (LPARAM)lpsz);
}

void CFileDialog::HideControl(int nID)
{
    if (HWND hDlg = RunningExplorerDialog(m_hWnd, m_ofn.Flags))
        ::SendMessageA(hDlg, CDM_HIDECONTROL, (WPARAM)nID, 0);
}

void CFileDialog::SetDefExt(LPCSTR lpsz)
{
    if (HWND hDlg = RunningExplorerDialog(m_hWnd, m_ofn.Flags))
        ::SendMessageA(hDlg, CDM_SETDEFEXT, 0, (LPARAM)lpsz);
}

// ---- overridables ----------------------------------------------------------------------------

BOOL CFileDialog::OnFileNameOK() { return FALSE; }
UINT CFileDialog::OnShareViolation(LPCTSTR) { return OFN_SHAREWARN; }
void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The message map first, as for any window.
    if (CCommonDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    OFNOTIFYA* pNotify = (OFNOTIFYA*)lParam;
    switch (pNotify->hdr.code)
    {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_SHAREVIOLATION:
        *pResult = OnShareViolation(pNotify->pszFile);
        break;
    case CDN_FILEOK:
        *pResult = OnFileNameOK();
        break;
    default:
        return FALSE;
    }
    // The common dialog reads the answer of these two from the extension window's result slot.
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, (LONG_PTR)*pResult);
    return TRUE;
}
