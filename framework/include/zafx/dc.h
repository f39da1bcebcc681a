// Device contexts, with separate output and attribute contexts for printing and preview.
#pragma once
#include "geometry.h"
#include "gdiobj.h"

// Wraps GDI device contexts for drawing, measuring and printing. A CDC carries two handles, m_hDC
// for output and m_hAttribDC for attributes, and each can be set or released on its own, so a page
// can be laid out by the printer's measures while it is drawn elsewhere. The virtual members for
// fonts, colours, mapping and text let a derived class change how the two work together. The
// classes derived below differ in where their context comes from and what becomes of it at the
// end, not in how they draw.
class AFX_API CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC;          // output context
    HDC m_hAttribDC;    // attribute context (the printer, also in print preview)
    BOOL m_bPrinting;

    CDC();
    virtual ~CDC();

    AFX_HANDLE_ACCESS(CDC, HDC, m_hDC, GetSafeHdc)
    virtual void SetAttribDC(HDC hDC);
    virtual void SetOutputDC(HDC hDC);
    virtual void ReleaseAttribDC();
    virtual void ReleaseOutputDC();

    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    // An information context answers queries about the device but cannot be drawn on.
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    // A new memory context holds a monochrome bitmap of one pixel, so a bitmap of the wanted size
    // and format must be selected before drawing into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }

    int SaveDC();
    // A positive value names a level returned by SaveDC, a negative one counts back from the top:
    // -1 restores the latest. Levels saved after the restored one are discarded.
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Returns the object selected before. It must be selected again before the new one is deleted,
    // because GDI objects must not be deleted while a context uses them.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Returns the kind of region, not the previous one: GDI clips with a copy, so there is nothing
    // to select back.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    COLORREF GetBkColor() const;
    int GetBkMode() const;
    COLORREF GetTextColor() const;
    virtual COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    virtual COLORREF SetTextColor(COLORREF crColor);
    UINT SetTextAlign(UINT nFlags);
    int SetROP2(int nDrawMode);
    int SetStretchBltMode(int nStretchMode);

    int GetMapMode() const;
    virtual int SetMapMode(int nMapMode);
    CPoint GetViewportOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CSize GetViewportExt() const;
    // Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC. In MM_ISOTROPIC the window
    // extent must be set first, since the viewport is adjusted to it.
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CSize GetWindowExt() const;
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;

    int GetClipBox(LPRECT lpRect) const;
    // Can only shrink the clip area; to widen it again, restore a saved state or select another
    // region.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    // The region is in device coordinates, while the clip rectangles above are in logical ones.
    int SelectClipRgn(CRgn* pRgn);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // The end point itself is not drawn, but it becomes the current position, so joined lines do
    // not paint a shared point twice.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Drawn by XOR, so a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF crColor);

    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);

    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                            LPINT lpDxWidths);
    // With DT_CALCRECT nothing is drawn and lpRect is resized to fit the text, so callers must not
    // pass a rectangle they still need.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const;
    CFont* GetCurrentFont() const;

    // A print job runs StartDoc, then StartPage and EndPage for each page, then EndDoc; AbortDoc
    // ends it instead of EndDoc. Output belongs between StartPage and EndPage.
    int StartDoc(LPDOCINFO lpDocInfo);
    int StartDoc(LPCTSTR lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData);
};

// A CDC over a context that someone else owns (a print dialog's printer context, a paint
// message's context in a callback): it is known to the handle map while it lives and is
// never deleted by it.
class AFX_API CBorrowedDC : public CDC
{
    DECLARE_DYNAMIC(CBorrowedDC)
public:
    explicit CBorrowedDC(HDC hDC);
    virtual ~CBorrowedDC();
private:
    // A copy would lead to two destructors ending the same borrowing.
    CBorrowedDC(const CBorrowedDC&) = delete;
    CBorrowedDC& operator=(const CBorrowedDC&) = delete;
};

// The context of a paint message; EndPaint in its destructor.
class AFX_API CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    virtual ~CPaintDC();
    // Filled by BeginPaint; rcPaint is the part to redraw. EndPaint needs the same structure, so
    // it lives as long as the object.
    PAINTSTRUCT m_ps;
protected:
    HWND m_hWnd;
};

// A window's client context (no window: the screen); released in its destructor.
class AFX_API CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    virtual ~CClientDC();
protected:
    // ReleaseDC takes the window together with the context, so this must keep the value the
    // context was obtained with.
    HWND m_hWnd;
};

class AFX_API CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    virtual ~CWindowDC();
protected:
    HWND m_hWnd;
};
