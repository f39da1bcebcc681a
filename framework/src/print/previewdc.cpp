// CPreviewDC: the screen context follows the printer context's mapping through the preview's
// scale. A logical point l lands on the printer at d = (l - windowOrg) * viewportExt /
// windowExt + viewportOrg, and on the screen at d * num / den + origin, which is an
// anisotropic mapping with the same window and a scaled viewport.
#include "afxext.h"

// Keeps two device contexts in step: mapping calls change the attribute context, and the output
// context's mapping is then worked out again from it, the ratio and the offset. Every setter ends
// in MirrorMappingMode, which waits until both contexts are present, so they may be attached in
// either order. A mapping call made without an attribute context is lost and returns zeros. Text
// is measured on the attribute context and drawn on the output one.
IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC() : m_sizeNum(1, 1), m_sizeDen(1, 1), m_ptOrigin(0, 0) {}

CPreviewDC::~CPreviewDC()
{
    // Neither context belongs to this object.
    m_hDC = NULL;
    m_hAttribDC = NULL;
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
    MirrorMappingMode();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    m_hDC = hDC;
    MirrorMappingMode();
}

// Only the handle is dropped. Later mapping calls still reach the attribute context, and the next
// SetOutputDC picks them up.
void CPreviewDC::ReleaseOutputDC() { m_hDC = NULL; }

void CPreviewDC::SetScaleRatio(CSize sizeNum, CSize sizeDen)
{
    m_sizeNum = sizeNum;
    // A zero denominator becomes 1, since MulDiv fails with -1 on a zero divisor and the mirrored
    // window extent would be zero.
    m_sizeDen = CSize(sizeDen.cx ? sizeDen.cx : 1, sizeDen.cy ? sizeDen.cy : 1);
    MirrorMappingMode();
}

void CPreviewDC::SetTopLeftOffset(CPoint ptOrigin)
{
    m_ptOrigin = ptOrigin;
    MirrorMappingMode();
}

CPoint CPreviewDC::PrinterToScreen(CPoint pt) const
{
    return CPoint(::MulDiv(pt.x, m_sizeNum.cx, m_sizeDen.cx) + m_ptOrigin.x,
                  ::MulDiv(pt.y, m_sizeNum.cy, m_sizeDen.cy) + m_ptOrigin.y);
}

void CPreviewDC::MirrorMappingMode()
{
    if (m_hDC == NULL || m_hAttribDC == NULL)
        return;
    // The anisotropic mode must be set before the extents, which GDI ignores in fixed modes. With
    // window 1000, viewport 600 and ratio 1/2, the screen gets 2000 and 600, so logical 1000 falls
    // on 300 instead of 600.
    SIZE we, ve;
    POINT wo, vo;
    ::GetWindowExtEx(m_hAttribDC, &we);
    ::GetViewportExtEx(m_hAttribDC, &ve);
    ::GetWindowOrgEx(m_hAttribDC, &wo);
    ::GetViewportOrgEx(m_hAttribDC, &vo);
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, we.cx * m_sizeDen.cx, we.cy * m_sizeDen.cy, NULL);
    ::SetViewportExtEx(m_hDC, ve.cx * m_sizeNum.cx, ve.cy * m_sizeNum.cy, NULL);
    ::SetWindowOrgEx(m_hDC, wo.x, wo.y, NULL);
    // The viewport origin is in device units and needs converting, unlike the logical window
    // origin: 200 at 1/2 with offset 10 gives 110.
    CPoint org = PrinterToScreen(CPoint(vo));
    ::SetViewportOrgEx(m_hDC, org.x, org.y, NULL);
}

int CPreviewDC::SetMapMode(int nMapMode)
{
    int nOld = m_hAttribDC ? ::SetMapMode(m_hAttribDC, nMapMode) : 0;
    MirrorMappingMode();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT old = { 0, 0 };
    if (m_hAttribDC)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &old);
    MirrorMappingMode();
    return CPoint(old);
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE old = { 0, 0 };
    if (m_hAttribDC)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return CSize(old);
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE old = { 0, 0 };
    if (m_hAttribDC)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &old);
    MirrorMappingMode();
    return CSize(old);
}

int CPreviewDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    if (m_hAttribDC == NULL)
        return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    // Measuring works on a copy, because DT_CALCRECT rewrites the rectangle and a drawing call
    // must keep the caller's.
    RECT measured = *lpRect;
    int nHeight = ::DrawTextA(m_hAttribDC, lpszString, nCount, &measured, nFormat | DT_CALCRECT);
    if (nFormat & DT_CALCRECT)
    {
        *lpRect = measured;
        return nHeight;
    }
    if (m_hDC != NULL)
        ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
    return nHeight;
}
