// The main dialog of ZentileDlg: the board, its log list and the menu commands.
#pragma once
#include <afxwin.h>
#include "ZentileWnd.h"

class CZentileDlgDlg : public CDialog
{
public:
    explicit CZentileDlgDlg(CWnd* pParent);
    virtual ~CZentileDlgDlg();

    // Where the minimised icon goes in a client area of w x h: centred, rounding as drawn.
    static CPoint IconOrigin(int w, int h, int cxIcon, int cyIcon);

    CListBox m_lstLog;
    HICON m_hIcon;
    CRect m_rectPuzzle;
    CZentileWnd m_wndPuzzle;
    CString m_strPuzzleFile;
    BOOL m_bPencilChecked;
    BOOL m_bSolutionChecked;
    BOOL m_bCapturedToClipboard;
    DWORD m_dwCaptureSequence;  // the clipboard's sequence number right after our last capture

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void ReportLoad(BOOL bLoaded, LPCTSTR lpszSuccess, LPCTSTR lpszFailure);

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnImport();
    afx_msg void OnAppAbout();
    afx_msg void OnPencilMarks();
    afx_msg void OnShowSolution();
    afx_msg void OnLoadFromClipboard();
    afx_msg void OnPrintPuzzle();
    afx_msg void OnCaptureToClipboard();
    afx_msg void OnClose();
    afx_msg void OnEnterSudoku();
    afx_msg void OnZentileColors();
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnClearLog();
    afx_msg LRESULT OnZentileMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
