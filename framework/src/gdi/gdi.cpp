// GDI wrappers: objects that own their handle, and device contexts, with the scope
// contexts (paint, client, window) that release themselves.
#include "afxwin.h"
#include "handlemap.h"

// ---- objects -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::CGdiObject() : m_hObject(NULL) {}
// The wrapper owns its handle, so the GDI object goes with it. Select a pen, brush or font out of
// its device context before this runs, because GDI needs the object for as long as it is selected.
CGdiObject::~CGdiObject() { DeleteObject(); }

AFX_IMPLEMENT_HANDLE_MAP(CGdiObject, HGDIOBJ, AfxGdiMap)

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == NULL)
        return FALSE;
    // Detach is evaluated first, so the wrapper has let go of the handle before GDI destroys it.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted; they are held without ownership.
    m_hObject = ::GetStockObject(nIndex);
    return m_hObject != NULL;
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor has no result to return, so failure throws; the Create functions below report
    // it with FALSE instead.
    if (!Attach(::CreatePen(nPenStyle, nWidth, crColor)))
        AfxThrowResourceException();
}
BOOL CPen::CreatePen(int s, int w, COLORREF c) { return Attach(::CreatePen(s, w, c)); }
BOOL CPen::CreatePenIndirect(LPLOGPEN p) { return Attach(::CreatePenIndirect(p)); }

CBrush::CBrush(COLORREF crColor)
{
    if (!Attach(::CreateSolidBrush(crColor)))
        AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF c) { return Attach(::CreateSolidBrush(c)); }
BOOL CBrush::CreateHatchBrush(int i, COLORREF c) { return Attach(::CreateHatchBrush(i, c)); }
// This brush is the system's shared one for the colour index, not a newly made one.
BOOL CBrush::CreateSysColorBrush(int i) { return Attach(::GetSysColorBrush(i)); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) { return Attach(::CreateFontIndirectA(lf)); }
BOOL CFont::CreateFont(int h, int w, int esc, int ori, int weight, BYTE italic, BYTE underline, BYTE strike,
                       BYTE charset, BYTE outprec, BYTE clipprec, BYTE quality, BYTE pitch, LPCTSTR face)
{
    return Attach(::CreateFontA(h, w, esc, ori, weight, italic, underline, strike, charset, outprec, clipprec,
                                quality, pitch, face));
}
// nPointSize is in tenths of a point, so 100 means 10 points. It travels in lfHeight, which
// CreatePointFontIndirect converts. The face name is cut to 31 characters plus the terminator.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    // lfHeight is in tenths of a point; convert through the device's vertical resolution.
    HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(NULL);
    LOGFONTA lf = *lpLogFont;
    // There are 72 points to the inch and ten tenths to the point, hence 720. At 96 dots per inch,
    // 100 tenths give 96 * 100 / 720, rounded to 13 pixels.
    POINT pt = { 0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lf.lfHeight, 720) };
    POINT ptOrg = { 0, 0 };
    if (pDC)
    {
        ::DPtoLP(hDC, &pt, 1);
        ::DPtoLP(hDC, &ptOrg, 1);
    }
    else
        ::ReleaseDC(NULL, hDC);
    // Converting a point also applies the context's origins, so the converted zero point is
    // subtracted to leave a pure height. The minus sign asks for character height rather than cell
    // height; the 13 pixels above become -13.
    lf.lfHeight = -abs((int)(pt.y - ptOrg.y));
    return CreateFontIndirect(&lf);
}

// The resource is looked up by name and type first, so the bitmap is loaded from the module that
// AfxFindResourceHandle returns.
BOOL CBitmap::LoadBitmap(LPCTSTR name) { return Attach(::LoadBitmapA(AfxFindResourceHandle(name, RT_BITMAP), name)); }
BOOL CBitmap::LoadBitmap(UINT nID) { return LoadBitmap(MAKEINTRESOURCEA(nID)); }
BOOL CBitmap::CreateBitmap(int w, int h, UINT planes, UINT bits, const void* lpBits)
{
    return Attach(::CreateBitmap(w, h, planes, bits, lpBits));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int w, int h)
{
    // The bitmap takes its colour format from what pDC has selected. A fresh memory context holds
    // a one-bit bitmap and would give a monochrome result, so pass the screen or window context.
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, w, h));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE p) { return Attach(::CreatePalette(p)); }
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT r) { return Attach(::CreateRectRgnIndirect(r)); }

// ---- device contexts -----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CBorrowedDC, CDC)

CDC::CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE) {}
// Deletes whatever context is still attached. The paint, client and window contexts detach in
// their own destructors first, because theirs must be given back with EndPaint or ReleaseDC, not
// deleted.
CDC::~CDC()
{
    if (m_hDC != NULL)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC) { return AfxDCMap().FromHandle(hDC); }

CBorrowedDC::CBorrowedDC(HDC hDC)
{
    // A context another wrapper already stands for stays that wrapper's in the map.
    if (hDC != NULL && AfxDCMap().LookupPermanent(hDC) == NULL)
        Attach(hDC);
    else
        m_hDC = m_hAttribDC = hDC;
}
CBorrowedDC::~CBorrowedDC()
{
    AfxDCMap().Forget(this);
    m_hDC = m_hAttribDC = NULL; // ~CDC then has nothing to delete
}

BOOL CDC::Attach(HDC hDC)
{
    // If the map refuses the handle, the attribute context is left as it was.
    if (!AfxDCMap().Attach(this, hDC))
        return FALSE;
    SetAttribDC(hDC); // through the virtual, as a preview context redirects it
    return TRUE;
}

// Returns the handle and clears both context members; the caller must then delete or release it in
// the way it was obtained.
HDC CDC::Detach()
{
    HDC hDC = AfxDCMap().Forget(this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

// There are two handles: m_hDC receives the drawing, and m_hAttribDC answers questions about
// settings and metrics. After a plain Attach they are the same; code in this class that changes
// settings has to keep both in step when they differ.
void CDC::SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
void CDC::SetOutputDC(HDC hDC) { m_hDC = hDC; }
void CDC::ReleaseAttribDC() { m_hAttribDC = NULL; }
void CDC::ReleaseOutputDC() { m_hDC = NULL; }

BOOL CDC::CreateDC(LPCTSTR drv, LPCTSTR dev, LPCTSTR out, const void* init)
{
    return Attach(::CreateDCA(drv, dev, out, (const DEVMODEA*)init));
}
BOOL CDC::CreateIC(LPCTSTR drv, LPCTSTR dev, LPCTSTR out, const void* init)
{
    return Attach(::CreateICA(drv, dev, out, (const DEVMODEA*)init));
}
// A new memory context starts with a one-by-one monochrome bitmap, so select a bitmap into it
// before drawing.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }
BOOL CDC::DeleteDC()
{
    if (m_hDC == NULL)
        return FALSE;
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    int n = 0;
    if (m_hAttribDC)
        n = ::SaveDC(m_hAttribDC);
    // The two contexts may be at different save levels, so one number couldn't describe both. With
    // a single context the real level is returned, such as 1 for the first save.
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        n = -1; // both saved: restore the latest of each
    return n;
}
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL ok = TRUE;
    if (m_hDC != m_hAttribDC)
        ok = ::RestoreDC(m_hDC, nSavedDC == -1 ? -1 : nSavedDC);
    // The restore comes before "&& ok", so the attribute context is restored even if the output
    // context failed.
    if (m_hAttribDC)
        ok = ::RestoreDC(m_hAttribDC, nSavedDC == -1 ? -1 : nSavedDC) && ok;
    return ok;
}
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ hOld = NULL;
    if (m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hObject);
    // When both contexts exist, the result is the object that was selected in the attribute
    // context.
    if (m_hAttribDC != NULL)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}
// The typed overloads wrap the old handle with FromHandle. Keep the result and select it back
// before the new object is destroyed.
CPen* CDC::SelectObject(CPen* p) { return (CPen*)CGdiObject::FromHandle(SelectObject(p->GetSafeHandle())); }
CBrush* CDC::SelectObject(CBrush* p) { return (CBrush*)CGdiObject::FromHandle(SelectObject(p->GetSafeHandle())); }
CFont* CDC::SelectObject(CFont* p) { return (CFont*)CGdiObject::FromHandle(SelectObject(p->GetSafeHandle())); }
CBitmap* CDC::SelectObject(CBitmap* p) { return (CBitmap*)CGdiObject::FromHandle(SelectObject(p->GetSafeHandle())); }
// For a region, GDI returns a complexity code rather than an old object, so the handle-sized
// result is cast to an int and not wrapped.
int CDC::SelectObject(CRgn* p) { return (int)(INT_PTR)SelectObject(p->GetSafeHandle()); }
CGdiObject* CDC::SelectObject(CGdiObject* p) { return CGdiObject::FromHandle(SelectObject(p->GetSafeHandle())); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex))); }
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // Palettes are selected and realized on the output context alone.
    return (CPalette*)CGdiObject::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}
UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }

// Runs a setter on the output context and then on the attribute context, and on a shared one just
// once. It assigns to a variable r that the caller must declare; the attribute context's result
// wins, and r keeps its initial value if there is no context. A comma outside parentheses in the
// lambda would split the macro argument.
#define BOTH(call)                                                                                                 \
    do                                                                                                             \
    {                                                                                                              \
        if (m_hDC != m_hAttribDC && m_hDC)                                                                         \
            r = call(m_hDC);                                                                                       \
        if (m_hAttribDC)                                                                                           \
            r = call(m_hAttribDC);                                                                                 \
    } while (0)

COLORREF CDC::SetBkColor(COLORREF c)
{
    // CLR_INVALID is what the caller gets when there is no context to set.
    COLORREF r = CLR_INVALID;
    BOTH([&](HDC h) { return ::SetBkColor(h, c); });
    return r;
}
int CDC::SetBkMode(int n)
{
    int r = 0;
    BOTH([&](HDC h) { return ::SetBkMode(h, n); });
    return r;
}
COLORREF CDC::SetTextColor(COLORREF c)
{
    COLORREF r = CLR_INVALID;
    BOTH([&](HDC h) { return ::SetTextColor(h, c); });
    return r;
}
UINT CDC::SetTextAlign(UINT f)
{
    UINT r = 0;
    BOTH([&](HDC h) { return ::SetTextAlign(h, f); });
    return r;
}
int CDC::SetROP2(int n)
{
    int r = 0;
    BOTH([&](HDC h) { return ::SetROP2(h, n); });
    return r;
}
int CDC::SetStretchBltMode(int n)
{
    int r = 0;
    BOTH([&](HDC h) { return ::SetStretchBltMode(h, n); });
    return r;
}
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
int CDC::SetMapMode(int n)
{
    int r = 0;
    BOTH([&](HDC h) { return ::SetMapMode(h, n); });
    return r;
}
CPoint CDC::GetViewportOrg() const
{
    POINT p;
    ::GetViewportOrgEx(m_hAttribDC, &p);
    return p;
}
CPoint CDC::SetViewportOrg(int x, int y)
{
    // Receives the previous origin. Zeroed so that a wrapper without a context returns (0, 0).
    POINT p = {};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetViewportOrgEx(m_hDC, x, y, &p);
    if (m_hAttribDC)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &p);
    return p;
}
CSize CDC::GetViewportExt() const
{
    SIZE s;
    ::GetViewportExtEx(m_hAttribDC, &s);
    return s;
}
// Extents take effect just in the isotropic and anisotropic map modes, so set the mode first.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE s = {};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetViewportExtEx(m_hDC, cx, cy, &s);
    if (m_hAttribDC)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &s);
    return s;
}
CPoint CDC::GetWindowOrg() const
{
    POINT p;
    ::GetWindowOrgEx(m_hAttribDC, &p);
    return p;
}
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT p = {};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetWindowOrgEx(m_hDC, x, y, &p);
    if (m_hAttribDC)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &p);
    return p;
}
CSize CDC::GetWindowExt() const
{
    SIZE s;
    ::GetWindowExtEx(m_hAttribDC, &s);
    return s;
}
CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE s = {};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::SetWindowExtEx(m_hDC, cx, cy, &s);
    if (m_hAttribDC)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &s);
    return s;
}
void CDC::DPtoLP(LPPOINT p, int n) const { ::DPtoLP(m_hAttribDC, p, n); }
// A RECT is laid out as two points, top left and bottom right, so it converts as an array of 2. In
// map modes whose y axis points up, top can end up greater than bottom.
void CDC::DPtoLP(LPRECT r) const { ::DPtoLP(m_hAttribDC, (LPPOINT)r, 2); }
void CDC::LPtoDP(LPPOINT p, int n) const { ::LPtoDP(m_hAttribDC, p, n); }
void CDC::LPtoDP(LPRECT r) const { ::LPtoDP(m_hAttribDC, (LPPOINT)r, 2); }

// Asks the output context, unlike most getters here, since clipping matters where the drawing
// lands.
int CDC::GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // ERROR is the region code for failure, returned when there is no context.
    int r = ERROR;
    BOTH([&](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
    return r;
}
int CDC::IntersectClipRect(LPCRECT rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int r = ERROR;
    BOTH([&](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
    return r;
}
int CDC::ExcludeClipRect(LPCRECT rc) { return ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom); }
int CDC::SelectClipRgn(CRgn* pRgn)
{
    int r = ERROR;
    BOTH([&](HDC h) { return ::SelectClipRgn(h, (HRGN)pRgn->GetSafeHandle()); });
    return r;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT p = {};
    if (m_hDC != m_hAttribDC && m_hDC)
        ::MoveToEx(m_hDC, x, y, &p);
    if (m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, &p);
    return p;
}
BOOL CDC::LineTo(int x, int y)
{
    // The line is drawn on the output context, which also moves its current position. The separate
    // attribute context is just moved to the same end point, so that later position queries agree.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, NULL);
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::Polyline(const POINT* p, int n) { return ::Polyline(m_hDC, p, n); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::Polygon(const POINT* p, int n) { return ::Polygon(m_hDC, p, n); }
void CDC::FillRect(LPCRECT r, CBrush* pBrush) { ::FillRect(m_hDC, r, (HBRUSH)pBrush->GetSafeHandle()); }
void CDC::FrameRect(LPCRECT r, CBrush* pBrush) { ::FrameRect(m_hDC, r, (HBRUSH)pBrush->GetSafeHandle()); }
void CDC::InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
void CDC::FillSolidRect(LPCRECT r, COLORREF clr)
{
    // An opaque text call with no characters fills the rectangle with the background colour, so no
    // brush has to be made. The old colour is put back afterwards, leaving the context's setting
    // unchanged.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, NULL, 0, NULL);
    ::SetBkColor(m_hDC, old);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT r = { x, y, x + cx, y + cy };
    FillSolidRect(&r, clr);
}
void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br)
{
    // The top and left edges stop one short, leaving the top right and bottom left corners to the
    // br colour.
    FillSolidRect(x, y, cx - 1, 1, tl);
    FillSolidRect(x, y, 1, cy - 1, tl);
    // The width of -1 reaches back from the outer edge: with x = 0 and cx = 10 the rectangle runs
    // from 10 to 9, which is column 9, the last one inside. The bottom edge does the same with its
    // height.
    FillSolidRect(x + cx, y, -1, cy, br);
    FillSolidRect(x, y + cy, cx, -1, br);
}
void CDC::DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
BOOL CDC::DrawEdge(LPRECT r, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, r, nEdge, nFlags); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, DWORD rop)
{
    // The source rectangle is read from the other context's output handle and in that context's
    // own logical units.
    return ::BitBlt(m_hDC, x, y, w, h, pSrcDC->GetSafeHdc(), xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, int ws, int hs, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, w, h, pSrcDC->GetSafeHdc(), xs, ys, ws, hs, rop);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR s, int n) { return ::TextOutA(m_hDC, x, y, s, n); }
// Passes the stored length, so the text is not cut at an embedded zero character.
BOOL CDC::TextOut(int x, int y, const CString& s) { return TextOut(x, y, s, s.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT o, LPCRECT r, LPCTSTR s, UINT n, LPINT dx)
{
    return ::ExtTextOutA(m_hDC, x, y, o, r, s, n, dx);
}
// With DT_CALCRECT nothing is drawn, and r is changed to the size the text needs.
int CDC::DrawText(LPCTSTR s, int n, LPRECT r, UINT f) { return ::DrawTextA(m_hDC, s, n, r, f); }
int CDC::DrawText(const CString& s, LPRECT r, UINT f) { return DrawText(s, s.GetLength(), r, f); }
// Measures with the font of the attribute context; GetOutputTextExtent uses the output context.
// The results can differ when the two are separate.
CSize CDC::GetTextExtent(LPCTSTR s, int n) const
{
    SIZE sz = {};
    ::GetTextExtentPoint32A(m_hAttribDC, s, n, &sz);
    return sz;
}
CSize CDC::GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
CSize CDC::GetOutputTextExtent(LPCTSTR s, int n) const
{
    SIZE sz = {};
    ::GetTextExtentPoint32A(m_hDC, s, n, &sz);
    return sz;
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetricsA(m_hAttribDC, tm); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetricsA(m_hDC, tm); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }

int CDC::StartDoc(LPDOCINFO d) { return ::StartDocA(m_hDC, d); }
int CDC::StartDoc(LPCTSTR name)
{
    // Zeroed so the unused fields, the output file name among them, are NULL and the job goes to
    // the context's own device.
    DOCINFOA di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = name;
    return StartDoc(&di);
}
// Each page needs StartPage before drawing and EndPage after it, between StartDoc and EndDoc.
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }
int CDC::Escape(int e, int n, LPCSTR in, LPVOID out) { return ::Escape(m_hDC, e, n, in, out); }

// ---- scope contexts --------------------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    // BeginPaint also validates the update region, so WM_PAINT isn't sent again for the same area.
    // m_ps must be kept until EndPaint.
    if (!Attach(::BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}
CPaintDC::~CPaintDC()
{
    // Detached first, so that ~CDC finds no handle and doesn't delete a context that EndPaint
    // gives back.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // With a NULL window handle, GetDC returns a context for the whole screen.
    if (!Attach(::GetDC(m_hWnd)))
        AfxThrowResourceException();
}
// Detach supplies the handle and empties the wrapper in one step, so ~CDC has nothing left to
// delete.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // Covers the whole window with its caption, borders and scroll bars; the origin is the
    // window's top left corner, not the client area's.
    if (!Attach(::GetWindowDC(m_hWnd)))
        AfxThrowResourceException();
}
CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
