// The most-recently-used combo box: loading from and saving to the profile, adding at the top,
// the limit, and the size of the dropped-down list.
#include "MruComboBox.h"
#include <io.h>
#include <commctrl.h>

namespace {
// Entries past this index are never touched when stale entries are removed.
const int kStaleEntryLimit = 1000;

// A name longer than any path names nothing on disk, and is not even asked about: Wine's _access
// answers "exists" for some names of a megabyte, and the dialog then breaks on the item.
bool MayExist(const CString& strName)
{
    return strName.GetLength() < MAX_PATH && _access(strName, 0) != -1;
}
}

BEGIN_MESSAGE_MAP(CMruComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

CMruComboBox::CMruComboBox(BOOL bKeepSortStyle)
    : m_bRememberLast(TRUE), m_nMaxEntries(10), m_bKeepSortStyle(bKeepSortStyle), m_bSkipMissing(FALSE),
      m_nVisibleItems(10)
{
}

CMruComboBox::~CMruComboBox() {}

CString CMruComboBox::EntryName(int nIndex) const
{
    CString name;
    name.Format("%s%04d", (LPCTSTR)m_strEntryPrefix, nIndex);
    return name;
}

CString CMruComboBox::LastEntryName() const
{
    if (!m_strLastEntry.IsEmpty())
        return m_strLastEntry;
    if (!m_strEntryPrefix.IsEmpty())
        return m_strEntryPrefix;
    return CString("Last");
}

void CMruComboBox::TrimTo(int nMaxEntries)
{
    int nCount = GetCount();
    for (int k = nMaxEntries; k < nCount; ++k)
        DeleteString(nMaxEntries);
}

CString CMruComboBox::LoadFromProfile(LPCTSTR lpszSection, LPCTSTR lpszPrefix, BOOL bRememberLast,
                                      LPCTSTR lpszLastEntry)
{
    if (lpszSection == NULL || lpszPrefix == NULL || *lpszSection == 0)
        return CString();
    m_strProfileSection = lpszSection;
    m_strEntryPrefix = lpszPrefix;
    m_strLastEntry = lpszLastEntry != NULL ? lpszLastEntry : "";
    m_bRememberLast = bRememberLast;

    CWinApp* pApp = AfxGetApp();
    CString strValue;
    // The first missing entry ends the list; one skipped because it no longer exists does not.
    for (int i = 0;; ++i)
    {
        strValue = pApp->GetProfileString(m_strProfileSection, EntryName(i), NULL);
        if (!strValue.IsEmpty() && (!m_bSkipMissing || MayExist(strValue)))
            AddString(strValue);
        if (strValue.IsEmpty() || i + 1 >= m_nMaxEntries)
            break;
    }

    if (m_bRememberLast)
    {
        strValue = pApp->GetProfileString(m_strProfileSection, LastEntryName(), NULL);
        if (!strValue.IsEmpty())
        {
            int nFound = FindStringExact(-1, strValue);
            if (nFound != CB_ERR)
                SetCurSel(nFound);
            else if (GetStyle() & CBS_DROPDOWN)
                SetWindowText(strValue);
        }
    }
    return strValue;
}

int CMruComboBox::AddEntry(LPCTSTR lpszText)
{
    if (m_strProfileSection.IsEmpty() || m_strEntryPrefix.IsEmpty())
        return CComboBox::AddString(lpszText);

    CString strText(lpszText);
    strText.TrimLeft();
    strText.TrimRight();
    if (strText.IsEmpty())
        return CB_ERR;

    int nIndex = InsertString(0, strText);
    // Starting after item 0 the search reaches the new item last: a hit elsewhere is the older copy.
    int nFound = FindStringExact(0, strText);
    if (nFound != CB_ERR && nFound != 0)
        DeleteString(nFound);
    TrimTo(m_nMaxEntries);
    SetCurSel(nIndex);
    return nIndex;
}

void CMruComboBox::SaveToProfile(BOOL bAddCurrentText)
{
    if (m_strProfileSection.IsEmpty())
        return;
    CWinApp* pApp = AfxGetApp();

    CString strText;
    if (bAddCurrentText)
    {
        GetWindowText(strText);
        strText.TrimLeft();
        strText.TrimRight();
        if (!strText.IsEmpty())
            AddEntry(strText);
    }

    int n = GetCount();
    if (n < 0)
        n = 0;
    if (n > m_nMaxEntries + 1)
        n = m_nMaxEntries + 1;
    for (int j = 0; j < n; ++j)
    {
        CString strItem;
        GetLBText(j, strItem);
        pApp->WriteProfileString(m_strProfileSection, EntryName(j), strItem);
    }

    // Entries left over from a longer list go, up to the first gap.
    for (int i = n; i < kStaleEntryLimit; ++i)
    {
        CString strName = EntryName(i);
        if (pApp->GetProfileString(m_strProfileSection, strName, NULL).IsEmpty())
            break;
        pApp->WriteProfileString(m_strProfileSection, strName, NULL);
    }

    if (m_bRememberLast)
    {
        GetWindowText(strText);
        pApp->WriteProfileString(m_strProfileSection, LastEntryName(), strText);
    }
}

void CMruComboBox::SetMaxEntries(int nMaxEntries)
{
    m_nMaxEntries = nMaxEntries;
    TrimTo(nMaxEntries);
}

// The common controls 6 combo box (the programs' manifest asks for it) sizes its dropped list
// from the number of items, not from the window's height: the resize below then has no effect,
// and a list of one folder drops as one row with its disabled scroll bar squashed into it. The
// list itself is therefore held at the height the resize asks for while the combo shows it.
void CMruComboBox::OnDropDown()
{
    CRect rect;
    GetWindowRect(rect);
    int nItemHeight = (int)SendMessage(CB_GETITEMHEIGHT, 0, 0);
    int nListHeight = m_nVisibleItems * nItemHeight + 2 * ::GetSystemMetrics(SM_CXBORDER);
    SetWindowPos(NULL, 0, 0, rect.Width(), rect.Height() + nListHeight, SWP_NOMOVE | SWP_NOZORDER);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (nListHeight > 0 && ::GetComboBoxInfo(m_hWnd, &info) && info.hwndList != NULL)
        ::SetWindowSubclass(info.hwndList, DropListProc, (UINT_PTR)m_hWnd, (DWORD_PTR)nListHeight);
}

// The dropped list's placement: the height asked for, under the combo, or above it when the
// screen ends first.
LRESULT CALLBACK CMruComboBox::DropListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR uIdSubclass,
                                            DWORD_PTR dwRefData)
{
    if (message == WM_WINDOWPOSCHANGING)
    {
        WINDOWPOS* pos = (WINDOWPOS*)lParam;
        bool showing = (pos->flags & SWP_SHOWWINDOW) || ::IsWindowVisible(hWnd);
        if (showing && !(pos->flags & SWP_NOSIZE) && pos->cy != (int)dwRefData)
        {
            RECT combo, list;
            ::GetWindowRect((HWND)uIdSubclass, &combo);
            ::GetWindowRect(hWnd, &list);
            int top = (pos->flags & SWP_NOMOVE) ? list.top : pos->y;
            MONITORINFO mi = {};
            mi.cbSize = sizeof(mi);
            ::GetMonitorInfoA(::MonitorFromWindow((HWND)uIdSubclass, MONITOR_DEFAULTTONEAREST), &mi);
            pos->cy = (int)dwRefData;
            if (top >= combo.bottom - 1 && top + pos->cy > mi.rcWork.bottom && combo.top - pos->cy >= mi.rcWork.top)
                top = combo.top - pos->cy;
            else if (top < combo.top)
                top = combo.top - pos->cy; // the combo already opened it upwards
            if (top != ((pos->flags & SWP_NOMOVE) ? list.top : pos->y))
            {
                pos->x = (pos->flags & SWP_NOMOVE) ? list.left : pos->x;
                pos->y = top;
                pos->flags &= ~SWP_NOMOVE;
            }
        }
    }
    else if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(hWnd, DropListProc, uIdSubclass);
    return ::DefSubclassProc(hWnd, message, wParam, lParam);
}

BOOL CMruComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!m_bKeepSortStyle)
        cs.style &= ~CBS_SORT;
    return CWnd::PreCreateWindow(cs);
}

void CMruComboBox::PreSubclassWindow()
{
    // An attached control keeps the style its template gave it.
    CComboBox::PreSubclassWindow();
}
