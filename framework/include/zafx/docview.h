// Documents and views: the document a template creates, the views that show it, a view that
// scrolls, and a view built from a dialog template.
#pragma once
#include "wnd.h"

class CView;
class CFrameWnd;
class CDocTemplate;
class CPrintInfo;
class CArchive;

#ifndef ZAFX_POSITION
#define ZAFX_POSITION
// An opaque place in a list, NULL past the end.
struct __POSITION
{
};
typedef __POSITION* POSITION;
#endif

class AFX_API CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    virtual ~CDocument();

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the file's name the title and puts the path at the top of the recent files.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual void Serialize(CArchive& ar);
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // views
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    int GetViewCount() const { return m_nViews; }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);
    virtual void OnChangedViewList();
    virtual void UpdateFrameCounts();

    // life
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    // Reads the file through Serialize; reports a file that cannot be read and returns FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    // Asks whether to save a modified document; FALSE when the user cancels.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    BOOL m_bAutoDelete; // deleted when its last view goes
    BOOL m_bEmbedded;

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    BOOL m_bModified;
    CView** m_pViews;
    int m_nViews;
    int m_nViewsAlloc;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    friend class CDocTemplate;
    DECLARE_MESSAGE_MAP()
};

class AFX_API CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }

    virtual BOOL IsSelected(const CObject* pDocItem) const;

    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);

    // printing: the framework's print loop calls these in this order for a job
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog (not when previewing or printing directly) and the printer's DC;
    // FALSE cancels the job.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

protected:
    CView();
    virtual ~CView();
    virtual void PostNcDestroy();

    CDocument* m_pDocument;

public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMsg(WPARAM wParam, LPARAM lParam);

    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};

class AFX_API CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;

    // Only MM_TEXT: one logical unit is one pixel.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    void ScrollToPosition(POINT pt);
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    // Sizes the parent frame so this view's client area is exactly the scroll size; with
    // bShrinkOnly, only where the view is larger than that now.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);

protected:
    CScrollView();
    virtual ~CScrollView();
    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    BOOL OnScroll(int nBar, UINT nSBCode);

    int m_nMapMode;
    CSize m_totalLog, m_totalDev, m_pageDev, m_lineDev;
    CPoint m_ptScroll;      // the device offset the contents are scrolled by now
    BOOL m_bInsideUpdate;

public:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()
};

// A view made from a child dialog template: its controls are the view's children, the
// template's size is the scroll size, dialog keys work through PreTranslateMessage and the
// data exchange runs at the initial update.
class AFX_API CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
public:
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL);
    virtual void OnInitialUpdate();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    explicit CFormView(LPCTSTR lpszTemplateName);
    explicit CFormView(UINT nIDTemplate);
    virtual ~CFormView();
    virtual void OnDraw(CDC* pDC);

    LPCTSTR m_lpszTemplateName;
    CCreateContext* m_pCreateContext;
    HWND m_hWndFocus;   // the control that had the focus when the view lost it
    int m_nDpi;         // what the scroll size was measured at

public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()
};
