// The file-open dialog with a recent-folders row: the Explorer-style common dialog with an
// extension template whose drop-down list holds the folders of files accepted before.
#pragma once
#include <afxdlgs.h>
#include "MruComboBox.h"

class CQFileDialog : public CFileDialog
{
    DECLARE_DYNAMIC(CQFileDialog)
public:
    explicit CQFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                          DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                          CWnd* pParentWnd = NULL);
    virtual ~CQFileDialog();

    // IDOK when the user accepted a file, IDCANCEL for everything else.
    virtual INT_PTR DoModal();
    BOOL IsWin2000OrLater();
    // The folder of the file the dialog names now (a drive's root as "C:").
    CString GetChosenFolder();

protected:
    CMruComboBox m_cmbRecentFolders;
    OPENFILENAMEA m_ofnEx;  // the full structure the common dialog works on while it runs
    int m_nIdFileNameLabel;
    int m_nIdFileName;
    int m_nIdFileTypeLabel;
    int m_nIdFileType;
    int m_nIdReadOnly;
    int m_nIdPlacesBar;
    int m_nControlLeft;  // the shared left edge, in the common dialog's client pixels

public:
    CString m_strCaption;   // when not empty, the common dialog's caption
    DWORD m_dwCreateFlags;  // the constructor's flags
    int m_nSystemOverride;  // 0: detect; 1: as before Windows 2000; 2: as Windows 2000 or later

protected:
    // Only the first layout of a program run puts the focus into the history list.
    static BOOL s_bFirstLayout;

    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual BOOL OnFileNameOK();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSelendokRecentFolders();

private:
    void Relayout();
    BOOL m_bInLayout;

    DECLARE_MESSAGE_MAP()
};
