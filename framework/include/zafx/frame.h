// The frame window: menu, accelerators, icon and caption from one resource number, the
// control bars and the view laid out in its client area, command routing through the active
// view, the status prompts and the hooks print preview uses to take the frame over.
#pragma once
#include "wnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CFrameWnd;
struct CPrintPreviewState;

// What the frame and its view are created from.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;

    CCreateContext()
        : m_pNewViewClass(NULL), m_pCurrentDoc(NULL), m_pNewDocTemplate(NULL), m_pLastView(NULL),
          m_pCurrentFrame(NULL)
    {
    }
};

// Frame styles, in the class-specific low word of the frame's window style.
#define FWS_ADDTOTITLE  0x00008000L // the caption shows the document's title
#define FWS_PREFIXTITLE 0x00004000L // ... before the program's title
#define FWS_SNAPTOBARS  0x00002000L

// The view every frame creates by default.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class AFX_API CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;

    CFrameWnd();
    virtual ~CFrameWnd();

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL,
                DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
    // Menu, accelerators and icon of nIDResource; the caption is the first field of its string.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);

    virtual BOOL IsFrameWnd() const;
    // Menu items that no handler serves are disabled while m_bAutoMenuEnable is set.
    virtual BOOL AutoMenuEnable() const;

    // views
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);

    // layout: control bars at their edges, the view in what is left
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE);
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // caption
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    void DelayUpdateFrameTitle();
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }

    // status prompts: the text before "\n" of the command's string
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    CWnd* GetMessageBar();
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // print preview takes the frame over through this: bars, menu, accelerators and the view
    // are put aside while bPreview is TRUE and given back after
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    BOOL m_bAutoMenuEnable;     // menu items without a handler are disabled
    HMENU m_hMenuDefault;
    HACCEL m_hAccelTable;
    UINT m_nIDHelp;
    UINT m_nIDTracking;         // the command whose prompt shows now
    UINT m_nIDLastMessage;
    // While set, closing the frame calls this instead (print preview ends itself so).
    void (CALLBACK* m_lpfnCloseProc)(CFrameWnd* pFrameWnd);

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual void PostNcDestroy();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);

    CView* m_pViewActive;
    CString m_strTitle;
    int m_nIdleFlags;
    enum IdleFlags
    {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8
    };
    BOOL m_bInRecalcLayout;
    BOOL m_bInPreview;

public:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg LRESULT OnExitMenuLoop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnEnterIdleRaw(UINT nWhy, LPARAM lParam);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

// The n-th field (from 0) of a text whose fields are separated by chSep; FALSE past the last.
AFX_API BOOL AFXAPI AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString,
                                        char chSep = '\n');
