// The capture into a packed DIB. Every way out of BitmapToPackedDIB puts the screen DC's
// palette back and releases the DC; every failure frees what was allocated and gives NULL.
#include "DibCapture.h"
#include <zafx/guards.h>
#include <string.h>

HGLOBAL CaptureRectToDIB(CDC* pDC, const CRect& rect)
{
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height());
    // A bitmap the system refused reaches the conversion as NULL, which then gives NULL.
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    memDC.BitBlt(0, 0, rect.Width(), rect.Height(), pDC, rect.left, rect.top, SRCCOPY);
    memDC.SelectObject(pOld);
    return BitmapToPackedDIB((HBITMAP)bitmap.GetSafeHandle(), BI_RGB, NULL);
}

HGLOBAL CaptureWindowToDIB(CWnd* pWnd)
{
    if (pWnd == NULL || !::IsWindow(pWnd->GetSafeHwnd()))
        return NULL;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    CClientDC screen(NULL);
    CDC memDC;
    memDC.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, rect.Width(), rect.Height()))
        return NULL;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    pWnd->SendMessage(WM_PRINT, (WPARAM)memDC.m_hDC, PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    HGLOBAL hDIB = CaptureRectToDIB(&memDC, CRect(0, 0, rect.Width(), rect.Height()));
    memDC.SelectObject(pOld);
    return hDIB;
}

DWORD PackedDIBFallbackImageSize(const BITMAPINFOHEADER& bi, DWORD dwCompression)
{
    DWORD size = (((DWORD)bi.biWidth * bi.biBitCount + 31) & ~(DWORD)31) / 8 * (DWORD)bi.biHeight;
    if (dwCompression != BI_RGB)
        size = size * 3 / 2;
    return size;
}

HGLOBAL BitmapToPackedDIB(HBITMAP hBitmap, DWORD dwCompression, HPALETTE hPalette)
{
    if (hBitmap == NULL || dwCompression == BI_BITFIELDS)
        return NULL;
    if (hPalette == NULL)
        hPalette = (HPALETTE)::GetStockObject(DEFAULT_PALETTE);

    BITMAP bm = {};
    ::GetObjectA(hBitmap, sizeof(bm), &bm);
    BITMAPINFOHEADER bi = {};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = bm.bmWidth;
    bi.biHeight = bm.bmHeight;
    bi.biPlanes = 1;
    bi.biBitCount = (WORD)(bm.bmPlanes * bm.bmBitsPixel);
    bi.biCompression = dwCompression;

    const int nColors = PackedDIBColorCount(bi.biBitCount);
    const DWORD cbInfo = bi.biSize + 4 * (DWORD)nColors;

    CClientDC screen(NULL);
    CPaletteSelection palette(screen.m_hDC, hPalette);
    ::RealizePalette(screen.m_hDC);

    HGLOBAL hDIB = ::GlobalAlloc(GMEM_MOVEABLE, cbInfo);
    if (hDIB == NULL)
        return NULL;

    // First pass: the system fills in the header, the image size in particular.
    CGlobalMemLock lock(hDIB);
    if (lock.Get() == NULL)
    {
        ::GlobalFree(hDIB);
        return NULL;
    }
    memcpy(lock.Get(), &bi, sizeof(bi));
    ::GetDIBits(screen.m_hDC, hBitmap, 0, (UINT)bi.biHeight, NULL, lock.As<BITMAPINFO>(), DIB_RGB_COLORS);
    memcpy(&bi, lock.Get(), sizeof(bi));
    lock.Release();

    DWORD cbImage = bi.biSizeImage;
    if (cbImage == 0)
        cbImage = PackedDIBFallbackImageSize(bi, dwCompression);

    HGLOBAL hResized = ::GlobalReAlloc(hDIB, cbInfo + cbImage, GMEM_MOVEABLE);
    if (hResized == NULL)
    {
        ::GlobalFree(hDIB);
        return NULL;
    }
    hDIB = hResized;

    // Second pass: the pixel rows after the header and the colour table.
    lock.Attach(hDIB);
    BITMAPINFOHEADER* pbi = lock.As<BITMAPINFOHEADER>();
    if (pbi == NULL ||
        ::GetDIBits(screen.m_hDC, hBitmap, 0, (UINT)bi.biHeight, (BYTE*)pbi + pbi->biSize + 4 * nColors,
                    (BITMAPINFO*)pbi, DIB_RGB_COLORS) == 0)
    {
        lock.Release();
        ::GlobalFree(hDIB);
        return NULL;
    }
    lock.Release();
    return hDIB;
}
