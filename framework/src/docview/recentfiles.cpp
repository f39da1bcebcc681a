// CRecentFileList: the most recently opened files, newest first, in the profile and in the
// File menu where the first entry's item stands.
#include "afxext.h"
#include "afxwin.h"

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_nSize(nSize > 0 ? (nSize > 16 ? 16 : nSize) : 1), m_arrNames(NULL), m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat), m_nStart(nStart), m_nMaxDisplayLength(nMaxDispLen)
{
    m_arrNames = new CString[m_nSize];
}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

int CRecentFileList::GetCount() const
{
    int n = 0;
    while (n < m_nSize && !m_arrNames[n].IsEmpty())
        ++n;
    return n;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == NULL || *lpszPathName == 0)
        return;
    char full[MAX_PATH];
    char* pFile = NULL;
    DWORD n = ::GetFullPathNameA(lpszPathName, MAX_PATH, full, &pFile);
    CString strPath = (n > 0 && n < MAX_PATH) ? CString(full) : CString(lpszPathName);
    // An entry already listed moves to the top; otherwise the oldest falls off.
    int iMRU;
    for (iMRU = 0; iMRU < m_nSize - 1; iMRU++)
        if (m_arrNames[iMRU].CompareNoCase(strPath) == 0)
            break;
    for (; iMRU > 0; iMRU--)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    int nOut = 0;
    for (int i = 0; i < m_nSize; i++)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, i + 1);
        CString strName = pApp->GetProfileString(m_strSectionName, strEntry, "");
        // A gap in the numbering closes up; what no path can be is dropped.
        if (!strName.IsEmpty() && strName.GetLength() < MAX_PATH)
            m_arrNames[nOut++] = strName;
    }
    for (; nOut < m_nSize; nOut++)
        m_arrNames[nOut].Empty();
}

namespace {
struct SectionKey
{
    explicit SectionKey(HKEY hKey) : h(hKey) {}
    ~SectionKey() { if (h != NULL) ::RegCloseKey(h); }
    SectionKey(const SectionKey&) = delete;
    SectionKey& operator=(const SectionKey&) = delete;
    HKEY h;
};
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    // The entries first, then what they no longer use: a program stopped at any point of this
    // leaves every entry of the old list or of the new one behind.
    int nCount = 0;
    for (; nCount < m_nSize && !m_arrNames[nCount].IsEmpty(); nCount++)
    {
        CString strEntry;
        strEntry.Format(m_strEntryFormat, nCount + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[nCount]);
    }
    if (pApp->m_pszRegistryKey == NULL)
    {
        for (int i = nCount; i < 16; i++)
        {
            CString strEntry;
            strEntry.Format(m_strEntryFormat, i + 1);
            pApp->WriteProfileString(m_strSectionName, strEntry, NULL);
        }
        return;
    }
    // Any other value of the section is stale (a longer list of an earlier run, or junk).
    SectionKey section(pApp->GetSectionKey(m_strSectionName));
    HKEY hSection = section.h;
    if (hSection == NULL)
        return;
    CString strStale[64];
    int nStale = 0;
    char szName[256];
    for (DWORD i = 0; nStale < 64; i++)
    {
        DWORD cch = sizeof(szName);
        LONG r = ::RegEnumValueA(hSection, i, szName, &cch, NULL, NULL, NULL, NULL);
        if (r == ERROR_MORE_DATA)
            continue; // no name of ours is that long
        if (r != ERROR_SUCCESS)
            break;
        bool bUsed = false;
        for (int j = 0; j < nCount && !bUsed; j++)
        {
            CString strEntry;
            strEntry.Format(m_strEntryFormat, j + 1);
            bUsed = strEntry.CompareNoCase(szName) == 0;
        }
        if (!bUsed)
            strStale[nStale++] = szName;
    }
    for (int i = 0; i < nStale; i++)
        pApp->WriteProfileString(m_strSectionName, strStale[i], NULL);
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    strName = m_arrNames[nIndex];
    // A file of the current folder shows by name.
    if (lpszCurDir != NULL && nCurDir > 0 && strName.GetLength() > nCurDir &&
        strName.Left(nCurDir).CompareNoCase(lpszCurDir) == 0 && strName.Find('\\', nCurDir + 1) < 0)
        strName = strName.Mid(nCurDir + (strName[nCurDir] == '\\' ? 1 : 0));
    if (m_nMaxDisplayLength > 0 && strName.GetLength() > m_nMaxDisplayLength)
    {
        // Keep the root and the name, drop folders in the middle: "C:\...\folder\name".
        int nName = strName.ReverseFind('\\');
        CString strFile = nName >= 0 ? strName.Mid(nName + 1) : strName;
        int nRoot = strName.Find('\\');
        CString strRoot = nRoot >= 0 ? strName.Left(nRoot + 1) : CString();
        if (bAtLeastName && strRoot.GetLength() + 4 + strFile.GetLength() > m_nMaxDisplayLength)
            strName = strFile;
        else
        {
            // The longest tail of the folders in the middle that fits, found in one pass.
            int nBudget = m_nMaxDisplayLength - strRoot.GetLength() - 5 - strFile.GetLength();
            int nFirst = nRoot + 1, nLast = nName; // the middle: [nFirst, nLast)
            CString strRest;
            if (nLast - nFirst <= nBudget)
                strRest = strName.Mid(nFirst, nLast - nFirst);
            else if (nBudget > 0)
            {
                int nCut = strName.Find('\\', nLast - nBudget - 1);
                if (nCut >= 0 && nCut < nLast)
                    strRest = strName.Mid(nCut + 1, nLast - nCut - 1);
            }
            strName = strRoot + "...\\" + (strRest.IsEmpty() ? CString() : strRest + "\\") + strFile;
        }
    }
    return TRUE;
}

namespace {
// A menu item's text cut at its end, with an ellipsis, to half the screen's width in the menu
// font: a popup wider than the screen cannot show its items.
void FitToMenu(CString& strText)
{
    const int kMaxChars = 2 * MAX_PATH;
    if (strText.GetLength() > kMaxChars)
        strText = strText.Left(kMaxChars);
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return;
    CFont font;
    if (!font.CreateFontIndirect(&ncm.lfMenuFont))
        return;
    CClientDC dc(NULL);
    CFont* pOld = dc.SelectObject(&font);
    int nMax = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    int nFit = 0;
    SIZE size = {};
    if (::GetTextExtentExPointA(dc.GetSafeHdc(), strText, strText.GetLength(), nMax, &nFit, NULL, &size) &&
        size.cx > nMax)
    {
        SIZE dots = {};
        ::GetTextExtentPoint32A(dc.GetSafeHdc(), "...", 3, &dots);
        ::GetTextExtentExPointA(dc.GetSafeHdc(), strText, strText.GetLength(), nMax - dots.cx, &nFit, NULL, &size);
        strText = strText.Left(nFit) + "...";
    }
    dc.SelectObject(pOld);
}
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (pMenu == NULL)
    {
        pCmdUI->Enable(GetCount() > 0);
        return;
    }
    if (m_strOriginal.IsEmpty())
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);

    if (GetCount() == 0)
    {
        // The menu's own item, grayed, stands in for an empty list.
        for (int i = 1; i < m_nSize; i++)
            pMenu->DeleteMenu(pCmdUI->m_nID + i, MF_BYCOMMAND);
        pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }

    // The entries replace the item and any earlier entries.
    for (int i = 0; i < m_nSize; i++)
        pMenu->DeleteMenu(pCmdUI->m_nID + i, MF_BYCOMMAND);

    char szCurDir[MAX_PATH] = "";
    int nCurDir = (int)::GetCurrentDirectoryA(MAX_PATH, szCurDir);
    if (nCurDir >= MAX_PATH)
        nCurDir = 0;
    int iMRU;
    for (iMRU = 0; iMRU < m_nSize; iMRU++)
    {
        CString strName;
        if (!GetDisplayName(strName, iMRU, szCurDir, nCurDir))
            break;
        FitToMenu(strName);
        strName.Replace("&", "&&");
        CString strText;
        strText.Format("&%d %s", (iMRU + 1 + m_nStart) % 10, (LPCTSTR)strName);
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, strText);
    }
    // The caller's loop goes on after the entries just put in.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}
