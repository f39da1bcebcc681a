// CControlBar and its two kinds: the toolbar and the status bar over the common controls,
// each brought up to date at idle through command-UI updates.
#include "afxext.h"
#include "dpi.h"
#include "zafx/guards.h"

// Lays out, paints and updates the bars of a frame window. CControlBar cuts the room for edges and
// gripper out of the client area, paints it, and works out the size a bar needs in
// CalcFixedLayout. At idle it finds the target frame and calls OnUpdateCmdUI, where each kind of
// bar walks its buttons or panes with a CCmdUI that turns the handlers' answers into changes of
// the control. CToolBar keeps its sizes and picture strip unscaled and derives what the control
// gets from them and the current DPI. CStatusBar holds the pane data itself and pushes it to the
// control, so it has no panes until SetIndicators has run.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
const int kGripper = 8;     // the gripper's band at the leading edge of a bar
const int kEdge = 2;        // one CBRS_BORDER_* edge

// A button of the toolbar as one update pass sees it.
class CToolCmdUI : public CCmdUI
{
public:
    virtual void Enable(BOOL bOn)
    {
        // Records that a handler has chosen the state, which CCmdUI::DoUpdate checks before it
        // disables a command for want of a handler.
        m_bEnableChanged = TRUE;
        ::SendMessageA(m_pOther->m_hWnd, TB_ENABLEBUTTON, m_nID, MAKELONG(bOn ? TRUE : FALSE, 0));
    }
    virtual void SetCheck(int nCheck)
    {
        ::SendMessageA(m_pOther->m_hWnd, TB_CHECKBUTTON, m_nID, MAKELONG(nCheck != 0, 0));
    }
    // Handlers are often shared with menu items and may set a text; the button shows a picture and
    // ignores it.
    virtual void SetText(LPCTSTR) {}
};

// A pane of the status bar: enabled panes show their text, disabled ones show none.
class CStatusCmdUI : public CCmdUI
{
public:
    virtual void Enable(BOOL bOn)
    {
        m_bEnableChanged = TRUE;
        // m_pOther is the status bar that OnUpdateCmdUI put there, so the cast holds.
        CStatusBar* pBar = (CStatusBar*)m_pOther;
        UINT nStyle = pBar->GetPaneStyle(m_nIndex);
        // Only the disabled bit changes; the pane's other style bits are kept.
        UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle)
            pBar->SetPaneStyle(m_nIndex, nNew);
    }
    virtual void SetCheck(int nCheck)
    {
        CStatusBar* pBar = (CStatusBar*)m_pOther;
        // A checked pane is shown popped out. Any nonzero nCheck counts, so the indeterminate
        // state 2 looks the same as 1.
        UINT nStyle = pBar->GetPaneStyle(m_nIndex) & ~SBPS_POPOUT;
        pBar->SetPaneStyle(m_nIndex, nCheck ? (nStyle | SBPS_POPOUT) : nStyle);
    }
    virtual void SetText(LPCTSTR lpszText) { ((CStatusBar*)m_pOther)->SetPaneText(m_nIndex, lpszText); }
};
}

// ---- CControlBar ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeMsg)
    ON_MESSAGE(WM_NCPAINT, OnNcPaintMsg)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_dwStyle(0), m_cxLeftBorder(6), m_cxRightBorder(6), m_cyTopBorder(2), m_cyBottomBorder(2), m_bAutoDelete(FALSE)
{
}

CControlBar::~CControlBar()
{
    // The derived destructors destroy the window themselves, while their own overrides still work;
    // this serves a bar whose class has not done so.
    if (m_hWnd != NULL)
        DestroyWindow();
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if (m_dwStyle != dwStyle)
    {
        m_dwStyle = dwStyle;
        // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE again. Without it the client area
        // would keep the room cut out for the old style.
        if (m_hWnd != NULL)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0,
                           SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

// Only stores the values; they take effect at the next CalcFixedLayout.
void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

CFrameWnd* CControlBar::GetDockingFrame() const { return GetParentFrame(); }

void CControlBar::PostNcDestroy()
{
    // Only a bar made with new may set m_bAutoDelete. The object is gone after this, so nothing
    // may use it once its window has been destroyed.
    if (m_bAutoDelete)
        delete this;
}

// The result holds four widths, not a position. All four edges with a gripper give left 2 + 8 = 10
// and 2 on each other side.
CRect CControlBar::NcBorders() const
{
    CRect r(0, 0, 0, 0);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        r.left += kEdge;
    if (m_dwStyle & CBRS_BORDER_TOP)
        r.top += kEdge;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        r.right += kEdge;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        r.bottom += kEdge;
    if (m_dwStyle & CBRS_GRIPPER)
        r.left += kGripper; // bars lie along the frame's top or bottom edge
    return r;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    CRect nc = NcBorders();
    (void)bHorz; // bars lie along the frame's top or bottom edge
    if (bStretch && m_hWnd != NULL)
    {
        CRect rc;
        ::GetClientRect(::GetParent(m_hWnd), &rc);
        // A stretched bar takes the whole client width of its parent.
        size.cx = rc.Width();
    }
    // The height without any content, which the derived classes add to or replace. Borders of 1
    // and 1 with a top edge give 1 + 1 + 2 = 4.
    size.cy = m_cyTopBorder + m_cyBottomBorder + nc.top + nc.bottom;
    return size;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (!IsVisible())
        return 0;
    // An owner that is a frame comes first, so a bar can send its updates to another frame than
    // the one it sits in.
    CFrameWnd* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
    if (pTarget == NULL)
        pTarget = GetDockingFrame();
    // wParam carries the flag that says whether commands without a handler are disabled.
    if (pTarget != NULL)
        OnUpdateCmdUI(pTarget, (BOOL)wParam);
    return 0;
}

LRESULT CControlBar::OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam)
{
    // The control takes its own non-client space first; the bar's edges come out of what is left.
    LRESULT lResult = Default();
    CRect nc = NcBorders();
    // With a nonzero wParam, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is the one
    // to shrink; otherwise it points to a single RECT.
    RECT* prc = wParam ? &((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : (RECT*)lParam;
    prc->left += nc.left;
    prc->top += nc.top;
    prc->right -= nc.right;
    prc->bottom -= nc.bottom;
    // A bar smaller than its borders, such as one created at 0 x 0, gets an empty client area
    // instead of an inverted one.
    if (prc->right < prc->left)
        prc->right = prc->left;
    if (prc->bottom < prc->top)
        prc->bottom = prc->top;
    return lResult;
}

LRESULT CControlBar::OnNcPaintMsg(WPARAM, LPARAM)
{
    Default();
    DrawNcArea();
    return 0;
}

void CControlBar::DrawNcArea()
{
    CRect nc = NcBorders();
    if (nc.IsRectNull())
        return;
    // A window DC has its origin at the window's corner, so the screen rectangles below are moved
    // to start there.
    CWindowDC dc(this);
    const HDC hdc = dc.m_hDC;
    CRect rcWindow, rcClient;
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::GetClientRect(m_hWnd, &rcClient);
    ::ClientToScreen(m_hWnd, (LPPOINT)&rcClient);
    ::ClientToScreen(m_hWnd, ((LPPOINT)&rcClient) + 1);
    // The client rectangle has to move first: the next step sets rcWindow's corner to 0, 0 and its
    // screen position is lost.
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    // The frame around the client area in the face colour, then the edges and the gripper.
    ::ExcludeClipRect(hdc, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    ::FillRect(hdc, &rcWindow, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SelectClipRgn(hdc, NULL);
    UINT nEdges = 0;
    if (m_dwStyle & CBRS_BORDER_LEFT)
        nEdges |= BF_LEFT;
    if (m_dwStyle & CBRS_BORDER_TOP)
        nEdges |= BF_TOP;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        nEdges |= BF_RIGHT;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        nEdges |= BF_BOTTOM;
    CRect rcEdge = rcWindow;
    // An etched edge is two pixels thick, which is the room kEdge reserves for it.
    if (nEdges)
        ::DrawEdge(hdc, &rcEdge, EDGE_ETCHED, nEdges);
    if (m_dwStyle & CBRS_GRIPPER)
    {
        CRect rcGrip = rcWindow;
        // nc.left includes the gripper's band, so taking kGripper off gives the band's start. With
        // a left edge that is 10 - 8 + 2 = 4 and the grip runs from 4 to 7; without one it runs
        // from 2 to 5.
        rcGrip.DeflateRect(nc.left - kGripper + 2, nc.top + 2, 0, nc.bottom + 2);
        rcGrip.right = rcGrip.left + 3;
        ::DrawEdge(hdc, &rcGrip, BDR_RAISEDINNER, BF_RECT);
    }
}

// ---- CToolBar ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_NOTIFY_REFLECT_EX(TBN_HOTITEMCHANGE, OnHotItemChange)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
END_MESSAGE_MAP()

CToolBar::CToolBar()
    : m_sizeButton(23, 22), m_sizeImage(16, 15), m_hbmImageWell(NULL), m_hImageList(NULL), m_nImages(0), m_nDpi(96)
{
    // The bar's own space around the buttons; a caller's CreateEx borders replace it.
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 1;
}

CToolBar::~CToolBar()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
    // The control does not own the list set with TB_SETIMAGELIST, so it is destroyed here, after
    // the window that used it.
    if (m_hImageList != NULL)
        ImageList_Destroy(m_hImageList);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The rectangle only carries the four border widths.
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                    nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBorders(rcBorders);
    m_dwStyle = dwStyle & CBRS_ALL;
    // The CBRS_ bits would mean something else as window styles, so they stay in m_dwStyle and are
    // masked out here. The CCS_ styles keep the control from placing and sizing itself, which is
    // left to the frame.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER |
                       CCS_NORESIZE;
    if (dwStyle & CBRS_TOOLTIPS)
        dwWndStyle |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, NULL, dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        (HMENU)(UINT_PTR)nID))
        return FALSE;
    // Has to come before any button is added, since it tells the control which TBBUTTON layout to
    // expect.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Read before SetSizes, which scales by it.
    m_nDpi = AfxWindowDpi(m_hWnd);
    SetSizes(m_sizeButton, m_sizeImage);
    // The window was created with no size, so the frame has to lay out again to give it a place.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd))
        pFrame->DelayRecalcLayout();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // Kept as sizes for 96 DPI and scaled only on the way to the control, so repeated DPI changes
    // do not add up rounding. At 144 DPI a 16 x 15 picture is sent as 24 x 23. Before the window
    // exists they are just stored, and CreateEx sends them.
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == NULL)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(::MulDiv(sizeImage.cx, m_nDpi, 96), ::MulDiv(sizeImage.cy, m_nDpi, 96)));
    SendMessage(TB_SETBUTTONSIZE, 0,
                MAKELONG(::MulDiv(sizeButton.cx, m_nDpi, 96), ::MulDiv(sizeButton.cy, m_nDpi, 96)));
}

// Builds a complete new image list from the unscaled strip and only then swaps it in; on failure
// the bar keeps the list it has.
BOOL CToolBar::ApplyImages()
{
    if (m_hbmImageWell == NULL || m_nImages <= 0)
        return FALSE;
    const int cx = ::MulDiv(m_sizeImage.cx, m_nDpi, 96), cy = ::MulDiv(m_sizeImage.cy, m_nDpi, 96);
    HIMAGELIST hList = ImageList_Create(cx, cy, ILC_COLOR24 | ILC_MASK, m_nImages, 0);
    if (hList == NULL)
        return FALSE;
    BOOL bAdded = FALSE;
    {
        CClientDC screen(NULL);
        CMemoryDC src(screen.m_hDC), dst(screen.m_hDC);
        HBITMAP hbm = screen.m_hDC != NULL ? ::CreateCompatibleBitmap(screen.m_hDC, cx * m_nImages, cy) : NULL;
        if (hbm != NULL && src.Get() != NULL && dst.Get() != NULL)
        {
            {
                // The inner block ends both selections before ImageList_AddMasked, which needs a
                // bitmap that is not selected into a DC.
                CObjectSelection selSrc(src, m_hbmImageWell), selDst(dst, hbm);
                // Whole source pixels only: the pictures are drawn for 16 x 15 and stay sharp.
                ::SetStretchBltMode(dst, COLORONCOLOR);
                // Each picture is stretched by itself, so that none picks up pixels of its
                // neighbour. At 144 DPI picture 2 goes from x = 32, 16 wide, to x = 48, 24 wide.
                for (int i = 0; i < m_nImages; ++i)
                    ::StretchBlt(dst, i * cx, 0, cx, cy, src, i * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy,
                                 SRCCOPY);
            }
            // The face colour (the picture's grey, mapped) is the transparent part.
            bAdded = ImageList_AddMasked(hList, hbm, ::GetSysColor(COLOR_BTNFACE)) >= 0;
        }
        // The image list has copied the pixels, so the scaled bitmap is no longer needed.
        if (hbm != NULL)
            ::DeleteObject(hbm);
    }
    if (!bAdded)
    {
        ImageList_Destroy(hList);
        return FALSE;
    }
    // The control gets the new list before the old one is destroyed, so it is not left holding a
    // dead handle.
    SendMessage(TB_SETIMAGELIST, 0, (LPARAM)hList);
    if (m_hImageList != NULL)
        ImageList_Destroy(m_hImageList);
    m_hImageList = hList;
    return TRUE;
}

LRESULT CToolBar::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    int nDpi = AfxWindowDpi(m_hWnd);
    if (nDpi != m_nDpi)
    {
        // Set first, because SetSizes and ApplyImages both scale by it.
        m_nDpi = nDpi;
        SetSizes(m_sizeButton, m_sizeImage);
        ApplyImages();
        SendMessage(TB_AUTOSIZE);
    }
    return Default();
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEA(241));
    HRSRC hRsrc = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(241));
    if (hRsrc == NULL)
        return FALSE;
    const BYTE* pData = (const BYTE*)::LockResource(::LoadResource(hInst, hRsrc));
    DWORD cb = ::SizeofResource(hInst, hRsrc);
    if (pData == NULL)
        return FALSE;
    // Two layouts of the same content: words (version 1, image width and height, count,
    // commands), as resource compilers write it, or double words without the version, as
    // GNU windres writes its TOOLBAR statement.
    const WORD* pw = (const WORD*)pData;
    const DWORD* pdw = (const DWORD*)pData;
    UINT nWidth = 0, nHeight = 0, nCount = 0;
    UINT* pItems = NULL;
    // The size must match the count exactly, which tells the two layouts apart and keeps the loop
    // inside the resource. Three items make 8 + 2 * 3 = 14 bytes here and 12 + 4 * 3 = 24 in the
    // other layout.
    if (cb >= 8 && pw[0] == 1 && cb == 8u + 2u * pw[3])
    {
        nWidth = pw[1];
        nHeight = pw[2];
        nCount = pw[3];
        pItems = new UINT[nCount ? nCount : 1];
        for (UINT i = 0; i < nCount; ++i)
            pItems[i] = pw[4 + i];
    }
    else if (cb >= 12 && pdw[2] < 0x10000 && cb == 12u + 4u * pdw[2])
    {
        // The limit on the count, tested above, also keeps 4 * count from wrapping round.
        nWidth = pdw[0];
        nHeight = pdw[1];
        nCount = pdw[2];
        pItems = new UINT[nCount ? nCount : 1];
        for (UINT i = 0; i < nCount; ++i)
            pItems[i] = pdw[3 + i];
    }
    else
        return FALSE;
    BOOL bResult = SetButtons(pItems, (int)nCount);
    delete[] pItems;
    if (bResult)
    {
        CSize sizeImage(nWidth, nHeight);
        // A button is 7 larger than its picture each way, so 16 x 15 gives the default 23 x 22.
        CSize sizeButton(sizeImage.cx + 7, sizeImage.cy + 7);
        // The sizes have to be set before LoadBitmap, which divides the strip's width by the
        // picture width.
        SetSizes(sizeButton, sizeImage);
        bResult = LoadBitmap(lpszResourceName);
    }
    return bResult;
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    if (!IS_INTRESOURCE(lpszResourceName))
        return FALSE; // the mapped bitmap is found by number
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    // The image's greys, black and white become the user's button colours.
    HBITMAP hbm = ::CreateMappedBitmap(hInst, (INT_PTR)lpszResourceName, 0, NULL, 0);
    if (hbm == NULL)
        return FALSE;
    BITMAP bm = {};
    ::GetObjectA(hbm, sizeof(bm), &bm);
    // The old strip is kept until ApplyImages has succeeded, so a failure can put both members
    // back and leave the bar as it was.
    HBITMAP hbmOld = m_hbmImageWell;
    int nOld = m_nImages;
    m_hbmImageWell = hbm;
    // A strip 160 wide holds 10 pictures of 16. A picture width of 0 gives no pictures, and
    // ApplyImages then fails.
    m_nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    if (!ApplyImages())
    {
        m_hbmImageWell = hbmOld;
        m_nImages = nOld;
        ::DeleteObject(hbm);
        return FALSE;
    }
    if (hbmOld != NULL)
        ::DeleteObject(hbmOld);
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    // An empty list is a success: it leaves the bar without buttons.
    if (nIDCount <= 0)
        return TRUE;
    TBBUTTON* pButtons = new TBBUTTON[nIDCount];
    ZeroMemory(pButtons, sizeof(TBBUTTON) * nIDCount);
    int nImage = 0;
    for (int i = 0; i < nIDCount; ++i)
    {
        TBBUTTON& b = pButtons[i];
        // -1 means no text; the 0 left by ZeroMemory would name the control's first string.
        b.iString = -1;
        // Without an array every item becomes a separator.
        if (lpIDArray == NULL || lpIDArray[i] == ID_SEPARATOR)
        {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = 6; // the separator's width
        }
        else
        {
            b.idCommand = (int)lpIDArray[i];
            // Separators use up no picture: a button, a separator and a button get pictures 0 and
            // 1.
            b.iBitmap = nImage++;
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
        }
    }
    BOOL bResult = (BOOL)SendMessage(TB_ADDBUTTONSA, nIDCount, (LPARAM)pButtons);
    delete[] pButtons;
    return bResult;
}

int CToolBar::GetCount() const { return (int)::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0); }

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return (int)::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0);
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b = {};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b))
        return 0;
    return (b.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : (UINT)b.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!::SendMessageA(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b = {};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b))
        return 0;
    // The state is flipped against TBSTATE_ENABLED, so a plain enabled button has 0 in the high
    // word and a disabled one has that bit set. SetButtonStyle flips it back in the same way.
    return MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON b = {};
    if (!::SendMessageA(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b))
        return;
    // Only the state in the high word is applied; the style in the low word is ignored.
    BYTE fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
    if (b.fsState != fsState)
        ::SendMessageA(m_hWnd, TB_SETSTATE, b.idCommand, MAKELONG(fsState, 0));
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    int nCount = GetCount();
    // The starting value gives a bar without buttons a height too.
    int cyButtons = m_sizeButton.cy;
    int cxButtons = 0;
    for (int i = 0; i < nCount; ++i)
    {
        CRect r;
        GetItemRect(i, &r);
        // Item rectangles are in client coordinates, so the furthest right edge is the width of
        // all buttons.
        cxButtons = r.right > cxButtons ? r.right : cxButtons;
        cyButtons = r.Height() > cyButtons ? r.Height() : cyButtons;
    }
    CRect nc = NcBorders();
    // The base class has already counted borders and edges in the height; the width below still
    // has to add them.
    size.cy += cyButtons;
    if (!bStretch)
        size.cx = cxButtons + m_cxLeftBorder + m_cxRightBorder + nc.left + nc.right;
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)GetCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        TBBUTTON b = {};
        // Separators have no command to route.
        if (!SendMessage(TB_GETBUTTON, state.m_nIndex, (LPARAM)&b) || (b.fsStyle & TBSTYLE_SEP))
            continue;
        state.m_nID = (UINT)b.idCommand;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// The fly-by prompt: the button under the mouse shows its command's prompt in the status bar.
BOOL CToolBar::OnHotItemChange(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    if (!(m_dwStyle & CBRS_FLYBY))
        return FALSE;
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == NULL)
        return FALSE;
    NMTBHOTITEM* pHot = (NMTBHOTITEM*)pNMHDR;
    // The mouse has left the buttons or is on none, so the idle message comes back.
    if ((pHot->dwFlags & HICF_LEAVING) || pHot->idNew == 0)
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    else
        pFrame->SetMessageText((UINT)pHot->idNew);
    return FALSE; // the control keeps its own hot-item handling
}

// ---- CStatusBar ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
    ON_MESSAGE(WM_GETTEXT, OnGetTextMsg)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLengthMsg)
END_MESSAGE_MAP()

CStatusBar::CStatusBar() : m_pPanes(NULL), m_nCount(0)
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    // Freed after the window, because a message that arrives during its destruction may still read
    // the panes.
    delete[] m_pPanes;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // Without CCS_NORESIZE: the control sizes itself to its font, the frame places it.
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER;
    // Only a parent with a sizing border gets the size grip.
    if (pParentWnd != NULL && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwWndStyle |= SBARS_SIZEGRIP;
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, NULL, dwWndStyle, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                        (HMENU)(UINT_PTR)nID))
        return FALSE;
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd))
        pFrame->DelayRecalcLayout();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // With 255 panes the highest index is 254. That fits the low byte which ShowPaneText combines
    // with the drawing style, and stays clear of 255, SB_SIMPLEID.
    if (nIDCount <= 0 || nIDCount > 255 || m_hWnd == NULL)
        return FALSE;
    delete[] m_pPanes;
    m_pPanes = new Pane[nIDCount];
    m_nCount = nIDCount;
    CClientDC dc(this);
    const HDC hdc = dc.m_hDC;
    // The texts have to be measured in the control's font, which a new DC does not have selected.
    CObjectSelection selFont(hdc, (HGDIOBJ)SendMessage(WM_GETFONT));
    BOOL bOK = TRUE;
    for (int i = 0; i < nIDCount; ++i)
    {
        Pane& p = m_pPanes[i];
        p.nID = lpIDArray ? lpIDArray[i] : ID_SEPARATOR;
        p.nStyle = SBPS_NORMAL;
        p.cxText = 0;
        if (p.nID != ID_SEPARATOR)
        {
            if (!p.strText.LoadString(p.nID))
            {
                // A missing string leaves its pane empty with a text width of 0. The other panes
                // are still set up, and the caller gets FALSE.
                bOK = FALSE;
                continue;
            }
            SIZE size = {};
            ::GetTextExtentPoint32A(hdc, p.strText, p.strText.GetLength(), &size);
            p.cxText = size.cx;
        }
        else if (i == 0)
        {
            // A leading separator is the message pane, borderless and stretching. Separators
            // further along stay fixed panes.
            p.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
        }
    }
    selFont.Restore();
    UpdateAllPanes(TRUE, TRUE);
    return bOK;
}

// Finds the first match, so with ID_SEPARATOR the text handlers below get the first such pane.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_pPanes[i].nID == nIDFind)
            return i;
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return (nIndex >= 0 && nIndex < m_nCount) ? m_pPanes[nIndex].nID : 0;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (!::SendMessageA(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect))
        ::SetRectEmpty(lpRect);
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    rString = (nIndex >= 0 && nIndex < m_nCount) ? m_pPanes[nIndex].strText : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString s;
    GetPaneText(nIndex, s);
    return s;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    CString strNew = lpszNewText ? lpszNewText : "";
    // Idle updates set the same text over and over; stopping here spares the control a redraw each
    // time.
    if (m_pPanes[nIndex].strText == strNew)
        return TRUE;
    m_pPanes[nIndex].strText = strNew;
    if (bUpdate)
        ShowPaneText(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // A bad index leaves the caller's variables as they were.
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    nID = m_pPanes[nIndex].nID;
    nStyle = m_pPanes[nIndex].nStyle;
    cxWidth = m_pPanes[nIndex].cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    m_pPanes[nIndex].nID = nID;
    m_pPanes[nIndex].nStyle = nStyle;
    // The width of the text alone; UpdateAllPanes adds the margin.
    m_pPanes[nIndex].cxText = cxWidth;
    UpdateAllPanes(TRUE, TRUE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return (nIndex >= 0 && nIndex < m_nCount) ? m_pPanes[nIndex].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_nCount || m_pPanes[nIndex].nStyle == nStyle)
        return;
    m_pPanes[nIndex].nStyle = nStyle;
    ShowPaneText(nIndex);
}

// A disabled pane keeps its text but shows none.
void CStatusBar::ShowPaneText(int nIndex)
{
    if (m_hWnd == NULL)
        return;
    const Pane& p = m_pPanes[nIndex];
    // Only these two bits are drawing types of the control; the others are the bar's own. They lie
    // above the low byte and so combine with the index: pane 2 popped out is sent as 0x0202.
    UINT nDrawStyle = p.nStyle & (SBT_NOBORDERS | SBT_POPOUT);
    LPCSTR lpsz = (p.nStyle & SBPS_DISABLED) ? "" : (LPCSTR)p.strText;
    SendMessage(SB_SETTEXTA, (WPARAM)(nIndex | nDrawStyle), (LPARAM)lpsz);
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (m_hWnd == NULL || m_nCount == 0)
        return;
    if (bUpdateRects)
    {
        // Fixed panes from the right edge, each as wide as its text with a margin; the
        // stretching pane takes the rest.
        CRect rc;
        GetClientRect(&rc);
        int nGrip = (GetStyle() & SBARS_SIZEGRIP) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
        int* pEdges = new int[m_nCount];
        int nFixed = 0;
        // With an SM_CXEDGE of 2 the margin is 2 * 2 + 8 = 12, so a text 30 wide gets a pane of
        // 42.
        const int nMargin = 2 * ::GetSystemMetrics(SM_CXEDGE) + 8;
        for (int i = 0; i < m_nCount; ++i)
            if (!(m_pPanes[i].nStyle & SBPS_STRETCH))
                nFixed += m_pPanes[i].cxText + nMargin;
        // In a client width of 400 with a grip of 17 and two fixed panes of 42, the stretching
        // pane gets 400 - 17 - 84 = 299. In a window too narrow for the fixed panes it shrinks to
        // 0.
        int nStretch = rc.Width() - nGrip - nFixed;
        if (nStretch < 0)
            nStretch = 0;
        int x = 0;
        for (int i = 0; i < m_nCount; ++i)
        {
            // SB_SETPARTS takes right edges, not widths, so the widths are summed. A stretching
            // pane of 299 before two of 42 gives 299, 341 and 383, the last of which is then
            // replaced.
            x += (m_pPanes[i].nStyle & SBPS_STRETCH) ? nStretch : m_pPanes[i].cxText + nMargin;
            pEdges[i] = x;
        }
        pEdges[m_nCount - 1] = -1; // the last pane reaches the right edge
        SendMessage(SB_SETPARTS, m_nCount, (LPARAM)pEdges);
        delete[] pEdges;
    }
    if (bUpdateText)
        for (int i = 0; i < m_nCount; ++i)
            ShowPaneText(i);
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // The control's own height for its font and edges: it takes it when sized, so it is
    // sized (which also lines it up with the frame's bottom) and asked.
    if (m_hWnd != NULL)
    {
        ::SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, 0);
        CRect rc;
        ::GetWindowRect(m_hWnd, &rc);
        // Replaces the base class's height, which stands only while there is no window.
        size.cy = rc.Height();
    }
    return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    // Before SetIndicators the count is 0, so the loop does not touch the NULL m_pPanes.
    state.m_nIndexMax = (UINT)m_nCount;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = m_pPanes[state.m_nIndex].nID;
        // The message pane is the frame's to fill; it is not enabled or disabled.
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CStatusBar::OnSize(UINT, int, int)
{
    // The control has to take its new size first, because UpdateAllPanes reads the client width.
    // The texts are unchanged, so only the edges are sent.
    Default();
    UpdateAllPanes(TRUE, FALSE);
}

// The window text is the message pane's text.
LRESULT CStatusBar::OnSetTextMsg(WPARAM, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    // Without a message pane the control handles its window text itself, here and in the two
    // handlers below.
    if (nIndex < 0)
        return Default();
    SetPaneText(nIndex, (LPCTSTR)lParam);
    return TRUE;
}

LRESULT CStatusBar::OnGetTextMsg(WPARAM wParam, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return Default();
    const CString& s = m_pPanes[nIndex].strText;
    if (wParam == 0 || lParam == 0)
        return 0;
    // wParam counts the NUL: with room for 5, "Ready" is copied as "Read" and the result is 4.
    lstrcpynA((LPSTR)lParam, s, (int)wParam);
    return lstrlenA((LPSTR)lParam);
}

LRESULT CStatusBar::OnGetTextLengthMsg(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    if (nIndex < 0)
        return Default();
    // Taken from the stored text, so it agrees with WM_GETTEXT even while a disabled pane shows
    // nothing.
    return m_pPanes[nIndex].strText.GetLength();
}
