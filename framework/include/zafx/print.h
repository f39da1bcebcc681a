// Printing: what one print job knows (its dialog, page range, current page, the page's
// drawable rectangle), and what the frame keeps aside while print preview has it.
#pragma once
#include "../afxdlgs.h"

class CView;

class AFX_API CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();

    // The print dialog of the job, which owns the printer's DC once the job has one.
    CPrintDialog* m_pPD;
    BOOL m_bDocObject;
    BOOL m_bDirect;            // no print dialog (the command line's print switches)
    BOOL m_bPreview;
    BOOL m_bContinuePrinting;  // a view clears it to end the job after the current page
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;   // 1 or 2 pages side by side in preview; 0: the program's setting
    CString m_strPageDesc;     // format of the preview's page number line
    LPVOID m_lpUserData;
    CRect m_rectDraw;          // the page's drawable area, in the view's logical units

    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    UINT GetFromPage() const;
    UINT GetToPage() const;

private:
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
};

// What the frame puts aside while print preview shows (CFrameWnd::OnSetPreviewMode).
struct CPrintPreviewState
{
    UINT nIDMainPane;          // the pane identifier the put-aside view had
    HMENU hMenu;               // the frame's menu
    DWORD dwStates;            // bit n: the n-th control bar was visible
    CView* pViewActiveOld;
    void (CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd);
    HACCEL hAccelTable;

    CPrintPreviewState()
        : nIDMainPane(0), hMenu(NULL), dwStates(0), pViewActiveOld(NULL), lpfnCloseProc(NULL), hAccelTable(NULL)
    {
    }
};
