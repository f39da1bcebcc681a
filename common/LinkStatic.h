// CLinkStatic: a static text control that behaves as a hyperlink.
//
// Attached to an existing static window (DDX_Control), it draws its text underlined in the
// link colour, fits its window to the text, shows its target in a tooltip, turns to the hover
// colour while the pointer is over it, shows a hand cursor, and on a click opens its target
// through the shell and keeps the visited colour from then on.
#pragma once
#include <afxwin.h>
#include <afxcmn.h>

class CLinkStatic : public CStatic
{
public:
    CLinkStatic();
    virtual ~CLinkStatic();

    // The target opened on a click and shown in the tooltip. Before attachment it is only
    // stored; afterwards the window is refitted and the tooltip follows. The text stays.
    void SetLinkUrl(CString strUrl);
    void MarkVisited(BOOL bVisited);

protected:
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    void FitToText();
    void LoadHandCursor();
    HINSTANCE OpenLinkTarget(LPCSTR pszUrl, int nShowCmd);

    COLORREF m_clrLinkText;
    COLORREF m_clrVisitedText;
    COLORREF m_clrHoverText;
    BOOL m_bHover;          // the pointer lies in the window rectangle, as of the last tick
    BOOL m_bLinkVisited;    // set by the first click, never cleared
    BOOL m_bUnderlineFont;
    BOOL m_bAutoSize;
    CString m_strLinkUrl;
    CFont m_fontLink;       // underlined copy of the window's font, owned
    HCURSOR m_hHandCursor;  // private copy, owned; NULL when none could be had
    CToolTipCtrl m_wndTip;

    afx_msg void OnClicked();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
