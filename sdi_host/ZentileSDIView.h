// The puzzle form view: the board where the placeholder sits, the log list 5 pixels under it,
// Import, the pencil-marks and solution toggles, and the plain caption after every paint.
#pragma once
#include <afxext.h>
#include "ZentileWnd.h"
#include "resource.h"

class CZentileSDIView : public CFormView
{
    DECLARE_DYNCREATE(CZentileSDIView)
protected:
    CZentileSDIView();

public:
    enum { IDD = IDD_PUZZLE_FORM };
    virtual ~CZentileSDIView();

    CListBox m_lstLog;
    CGlobalMemOwner m_hCaptureDIB;  // the board's last capture, for the printed page
    CRect m_rectPuzzle;             // the board, in view client coordinates
    CZentileWnd m_wndPuzzle;
    CString m_strPuzzleFile;        // the path chosen in the last import dialog
    BOOL m_bPencilChecked;
    BOOL m_bSolutionChecked;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void OnInitialUpdate();

    afx_msg void OnImport();

    // The board's picture for the next print or preview, replacing the previous one.
    void CapturePuzzle();

    // printing: one page, the path and date lines over the captured picture
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    afx_msg void OnPaint();
    afx_msg void OnUpdatePencilMarks(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShowSolution(CCmdUI* pCmdUI);
    afx_msg void OnPencilMarks();
    afx_msg void OnShowSolution();
    afx_msg LRESULT OnZentileMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPrintWithCapture();
    afx_msg void OnPrintPreviewWithCapture();

    DECLARE_MESSAGE_MAP()
};
