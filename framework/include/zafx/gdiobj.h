// GDI objects: pens, brushes, fonts, bitmaps, palettes and regions.
#pragma once
#include "../afx.h"
#include "fwd.h"

// Owns its handle when made or attached through the object; temporary wrappers from
// FromHandle only borrow it and are dropped at idle time.
class AFX_API CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    // The derived classes add no handle field: each stores its handle here and casts it on the way
    // out.
    HGDIOBJ m_hObject;

    CGdiObject();
    // Virtual because the derived classes declare no destructor of their own, so deleting one
    // through a CGdiObject pointer must still end here.
    virtual ~CGdiObject();
    AFX_HANDLE_ACCESS(CGdiObject, HGDIOBJ, m_hObject, GetSafeHandle)
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const;
    // Stock objects belong to the system. GDI lets DeleteObject be called on one without harm, so
    // the wrapper needs no special case for them.
    BOOL CreateStockObject(int nIndex);
};

class AFX_API CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() {}
    // A constructor has no result to return, so test the handle afterwards, or use the default
    // constructor and check what CreatePen returns.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // The cast checks nothing, so hPen must really be a pen. Don't keep the pointer in a member: a
    // temporary wrapper may be gone after the next idle time.
    static CPen* PASCAL FromHandle(HPEN hPen) { return (CPen*)CGdiObject::FromHandle(hPen); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    // HGDIOBJ is a plain void pointer under STRICT, which C++ won't turn into an HPEN implicitly,
    // hence the typed conversion.
    operator HPEN() const { return (HPEN)GetSafeHandle(); }
};

class AFX_API CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() {}
    // COLORREF is an integer type; explicit keeps a stray number from turning into a brush.
    explicit CBrush(COLORREF crColor);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return (CBrush*)CGdiObject::FromHandle(hBrush); }
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateSysColorBrush(int nIndex);
    operator HBRUSH() const { return (HBRUSH)GetSafeHandle(); }
};

class AFX_API CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() {}
    static CFont* PASCAL FromHandle(HFONT hFont) { return (CFont*)CGdiObject::FromHandle(hFont); }
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = NULL);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = NULL);
    // The size passed is the whole structure's, so pLogFont must point to a full LOGFONT.
    int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
    operator HFONT() const { return (HFONT)GetSafeHandle(); }
};

class AFX_API CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() {}
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap) { return (CBitmap*)CGdiObject::FromHandle(hBitmap); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // A literal 0 fits this overload and the name overload equally well, so such a call is
    // ambiguous.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // A fresh GDI memory DC holds a monochrome bitmap, so a bitmap compatible with it is
    // monochrome too; for colour, pass the window's or screen's DC.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return (HBITMAP)GetSafeHandle(); }
};

class AFX_API CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    CPalette() {}
    static CPalette* PASCAL FromHandle(HPALETTE hPalette) { return (CPalette*)CGdiObject::FromHandle(hPalette); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette);
    operator HPALETTE() const { return (HPALETTE)GetSafeHandle(); }
};

class AFX_API CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    CRgn() {}
    static CRgn* PASCAL FromHandle(HRGN hRgn) { return (CRgn*)CGdiObject::FromHandle(hRgn); }
    // GDI leaves the right and bottom edges out: (0, 0, 10, 10) covers pixels 0 to 9 each way.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    operator HRGN() const { return (HRGN)GetSafeHandle(); }
};
