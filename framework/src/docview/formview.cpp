// CFormView: a view made from a child dialog template. The dialog manager creates it and its
// controls; the template's size is the scroll size.
#include "afxext.h"
#include "dpi.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
END_MESSAGE_MAP()

CFormView::CFormView(LPCTSTR lpszTemplateName)
    : m_lpszTemplateName(lpszTemplateName), m_pCreateContext(NULL), m_hWndFocus(NULL), m_nDpi(96)
{
}

CFormView::CFormView(UINT nIDTemplate)
    : m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)), m_pCreateContext(NULL), m_hWndFocus(NULL), m_nDpi(96)
{
}

CFormView::~CFormView() {}

namespace {
// The form's own dialog procedure: the dialog manager's defaults, nothing more.
INT_PTR CALLBACK FormDlgProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwRequestedStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInst, hResource) : NULL;
    LPCDLGTEMPLATE lpTemplate = hTemplate ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : NULL;
    if (lpTemplate == NULL)
    {
        PostNcDestroy();
        return FALSE;
    }

    // The view's document comes to OnCreate through this, not through the dialog's parameter.
    m_pCreateContext = pContext;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpTemplate, pParentWnd->GetSafeHwnd(), FormDlgProc, 0);
    BOOL bBound = AfxUnhookWindowCreate();
    if (hWnd == NULL)
    {
        // A window that was bound and failed has ended the object already.
        if (!bBound)
            PostNcDestroy();
        return FALSE;
    }
    m_pCreateContext = NULL;

    SetDlgCtrlID(nID);
    // The template's size, before the view's edge takes its share, is what scrolls.
    CRect rectTemplate;
    GetWindowRect(&rectTemplate);
    m_nDpi = AfxWindowDpi(hWnd);
    SetScrollSizes(MM_TEXT, rectTemplate.Size());

    ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_POPUP | WS_BORDER, WS_CHILD | WS_CLIPSIBLINGS, 0);
    if (dwRequestedStyle & WS_BORDER)
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    ModifyStyleEx(0, WS_EX_CONTROLPARENT, 0);
    SetWindowPos(NULL, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (dwRequestedStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

int CFormView::OnCreate(LPCREATESTRUCT lpcs)
{
    lpcs->lpCreateParams = m_pCreateContext;
    return CScrollView::OnCreate(lpcs);
}

void CFormView::OnInitialUpdate()
{
    // Controls bound by DoDataExchange are attached here; a second update attaches nothing twice.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*) {}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CScrollView::PreTranslateMessage(pMsg))
        return TRUE;
    // The frames' accelerators go before the dialog keys, which would take them.
    for (CFrameWnd* pFrame = GetParentFrame(); pFrame != NULL; pFrame = pFrame->GetParentFrame())
        if (pFrame->PreTranslateMessage(pMsg))
            return TRUE;
    if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
        (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CFormView::OnSetFocus(CWnd*)
{
    // Back to the control that had it, else the first one that takes it.
    if (m_hWndFocus == NULL || !::IsWindow(m_hWndFocus) || !::IsChild(m_hWnd, m_hWndFocus))
    {
        m_hWndFocus = NULL;
        HWND hFirst = ::GetNextDlgTabItem(m_hWnd, NULL, FALSE);
        if (hFirst != NULL && ::IsChild(m_hWnd, hFirst) && ::IsWindowVisible(hFirst) && ::IsWindowEnabled(hFirst))
            m_hWndFocus = hFirst;
    }
    if (m_hWndFocus != NULL)
        ::SetFocus(m_hWndFocus);
}

void CFormView::OnKillFocus(CWnd* pNewWnd)
{
    HWND hNew = pNewWnd->GetSafeHwnd();
    if (hNew != NULL && ::IsChild(m_hWnd, hNew))
        m_hWndFocus = hNew;
    CScrollView::OnKillFocus(pNewWnd);
}

// The controls have been scaled with the frame; the form they make up, and where it is
// scrolled to, scale with them.
LRESULT CFormView::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    int nDpi = AfxWindowDpi(m_hWnd);
    if (nDpi != m_nDpi)
    {
        CSize total(::MulDiv(m_totalLog.cx, nDpi, m_nDpi), ::MulDiv(m_totalLog.cy, nDpi, m_nDpi));
        m_ptScroll = CPoint(::MulDiv(m_ptScroll.x, nDpi, m_nDpi), ::MulDiv(m_ptScroll.y, nDpi, m_nDpi));
        m_nDpi = nDpi;
        SetScrollSizes(MM_TEXT, total);
    }
    return Default();
}
