// Printing: what one print job knows (its dialog, page range, current page, the page's
// drawable rectangle), and what the frame keeps aside while print preview has it.
#pragma once
#include "../afxdlgs.h"
#include "docview.h"
#include "frame.h"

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

// ---- the preview's device context ---------------------------------------------------------

// Drawing goes to the screen, while every measurement, the mapping the view sets and the
// device capabilities come from the printer, so a page drawn for paper shows on the screen at
// the preview's scale.
class AFX_API CPreviewDC : public CDC
{
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    virtual ~CPreviewDC();

    // The printer's context (attribute) and the screen's (output); neither is owned.
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseOutputDC();

    // sizeNum screen pixels show sizeDen printer dots, per axis; ptOrigin is the screen pixel
    // where the printer's device origin (the top left of its printable area) lies.
    void SetScaleRatio(CSize sizeNum, CSize sizeDen);
    void SetTopLeftOffset(CPoint ptOrigin);
    CSize GetScaleNum() const { return m_sizeNum; }
    CSize GetScaleDen() const { return m_sizeDen; }

    // The mapping goes to the printer's context; the screen's follows it, scaled.
    virtual int SetMapMode(int nMapMode);
    virtual CPoint SetViewportOrg(int x, int y);
    virtual CSize SetViewportExt(int cx, int cy);
    virtual CSize SetWindowExt(int cx, int cy);

    // Drawn on the screen; the height given back is the printer's, so text lays out as on paper.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);

    // Screen pixels from printer dots and back, through the scale and the offset.
    CPoint PrinterToScreen(CPoint ptPrinter) const;
    // Applies the printer context's present mapping to the screen context.
    void MirrorMappingMode();

protected:
    CSize m_sizeNum;
    CSize m_sizeDen;
    CPoint m_ptOrigin;
};

// ---- print preview ------------------------------------------------------------------------------

// The preview window: it takes the view's place in the frame while the preview lasts, with its
// own bar of buttons (Print..., Next Page, Prev Page, One Page/Two Page, Zoom In, Zoom Out,
// Close) and the pages drawn as white paper with a shadow through the view's own OnPrepareDC
// and OnPrint, on a CPreviewDC whose attribute context is the printer's.
class AFX_API CPreviewView : public CView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    virtual ~CPreviewView();

    enum ZoomState
    {
        ZOOM_OUT,    // the pages fit the window
        ZOOM_MIDDLE, // half way
        ZOOM_IN      // full size: an inch of paper is an inch of screen
    };

    // Prepares the job of pPrintView for preview (its OnPreparePrinting, with m_bPreview set,
    // and OnBeginPrinting); FALSE when there is no printer to preview on.
    BOOL SetPrintView(CView* pPrintView);
    CView* GetPrintView() const { return m_pPrintView; }
    CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo; }

    UINT GetZoomState() const { return m_nZoomState; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    // The paper of the n-th page shown (0 or 1), in client coordinates.
    CRect GetPaperRect(int nIndex) const;
    // The button of a command (AFX_ID_PREVIEW_*).
    HWND GetButton(UINT nID) const;
    int GetBarHeight() const { return m_nBarHeight; }

    // Ends the preview: the frame gets its menu, bars and view back as they were.
    void ClosePreview();

    CPrintPreviewState* m_pPreviewState; // what the frame put aside; freed when the preview ends

    virtual void OnDraw(CDC* pDC);
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    void CreateBar();
    int LayoutBar(int cx);
    HWND MnemonicButton(UINT nKey) const;
    void UpdateControls();
    void ShowPageNumber();
    CSize PaperDots() const;
    CSize PaperOnScreen(UINT nZoom) const;
    CRect PageArea() const;
    CSize ContentSize() const;
    void UpdateScrollBars();
    void ScrollTo(CPoint pt);
    void SetZoom(UINT nZoom, CPoint ptKeep);
    UINT LastPage() const;
    // The print view's OnEndPrinting, once for its OnBeginPrinting, however the preview ends.
    void EndPrinting();
    // rectVisible: the part of the paper that shows (below the bar, inside the window).
    void DrawPage(CDC* pScreen, UINT nPage, const CRect& rectPaper, const CRect& rectVisible);

    CView* m_pPrintView;
    CPrintInfo* m_pPreviewInfo;
    CPreviewDC* m_pPreviewDC;
    HDC m_hPrinterDC;
    UINT m_nZoomState;
    UINT m_nPages;
    UINT m_nCurrentPage;
    UINT m_nLastPage;       // the last page, once a page showed the job ends before it
    CPoint m_ptScroll;
    int m_nBarHeight;
    int m_nButtonHeight;
    int m_nButtonWidth[7];  // each button's width for its text
    HWND m_hButtons[7];
    BOOL m_bPrintingBegun;  // the print view's OnBeginPrinting ran and its OnEndPrinting not yet

public:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();

    friend BOOL AFXAPI AfxDoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass);
    DECLARE_MESSAGE_MAP()
};

// Takes the view's frame into print preview with a preview window of pPreviewViewClass (NULL:
// CPreviewView); FALSE when it could not start (nothing changed then).
AFX_API BOOL AFXAPI AfxDoPrintPreview(CView* pPrintView, CRuntimeClass* pPreviewViewClass = NULL);
