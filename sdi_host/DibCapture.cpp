// The capture into a packed DIB. Every way out of BitmapToPackedDIB puts the screen DC's
// palette back and releases the DC; every failure frees what was allocated and gives NULL.
#include "DibCapture.h"
#include <zafx/guards.h>
#include <math.h>
#include <string.h>
#include <algorithm>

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

namespace {

// Pixels per metre of a resolution, and back, rounded: exact for every whole dpi up to 1200.
LONG DpiToPelsPerMeter(int nDpi) { return ::MulDiv(nDpi, 10000, 254); }
int PelsPerMeterToDpi(LONG nPels) { return ::MulDiv(nPels, 254, 10000); }

} // namespace

CSize ScreenDpi()
{
    CClientDC screen(NULL);
    return CSize(screen.GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSY));
}

CSize PackedDIBScreenSize(const BITMAPINFOHEADER& bi)
{
    const CSize screen = ScreenDpi();
    const int nDpiX = PelsPerMeterToDpi(bi.biXPelsPerMeter), nDpiY = PelsPerMeterToDpi(bi.biYPelsPerMeter);
    CSize size(bi.biWidth, bi.biHeight < 0 ? -bi.biHeight : bi.biHeight);
    if (nDpiX > 0 && nDpiY > 0 && screen.cx > 0 && screen.cy > 0)
        size = CSize(::MulDiv(size.cx, screen.cx, nDpiX), ::MulDiv(size.cy, screen.cy, nDpiY));
    return size;
}

HGLOBAL CaptureWindowToDIB(CWnd* pWnd, int nDpi, DWORD dwFlags)
{
    if (pWnd == NULL || !::IsWindow(pWnd->GetSafeHwnd()))
        return NULL;
    CRect rect;
    pWnd->GetWindowRect(&rect);
    if (rect.IsRectEmpty())
        return NULL;
    const CSize screenDpi = ScreenDpi();
    const int nScreenDpi = screenDpi.cx > 0 ? screenDpi.cx : 96;
    // One scale on both axes; no larger than the memory allows.
    if (nDpi < nScreenDpi)
        nDpi = nScreenDpi;
    const double fMaxScale = sqrt((double)kMaxCaptureBytes / (4.0 * rect.Width() * rect.Height()));
    if (nDpi > nScreenDpi * fMaxScale)
        nDpi = std::max(nScreenDpi, (int)(nScreenDpi * fMaxScale));
    const bool bScaled = nDpi != nScreenDpi;
    const int cx = ::MulDiv(rect.Width(), nDpi, nScreenDpi), cy = ::MulDiv(rect.Height(), nDpi, nScreenDpi);

    CClientDC screen(NULL);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&screen))
        return NULL;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&screen, cx, cy))
        return NULL;
    {
        CObjectSelection selBitmap(memDC.m_hDC, bitmap.GetSafeHandle());
        CSavedDC saved(memDC.m_hDC);
        memDC.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
        if (bScaled)
        {
            // The window draws in its own pixels; the mapping makes each nDpi / screen dpi wide.
            memDC.SetMapMode(MM_ANISOTROPIC);
            memDC.SetWindowExt(nScreenDpi, nScreenDpi);
            memDC.SetViewportExt(nDpi, nDpi);
        }
        pWnd->SendMessage(WM_PRINT, (WPARAM)memDC.m_hDC, (LPARAM)dwFlags);
    }
    // Read once the bitmap is out of the memory context, as GetDIBits wants it.
    HGLOBAL hDIB = BitmapToPackedDIB((HBITMAP)bitmap.GetSafeHandle(), BI_RGB, NULL);
    if (hDIB != NULL && bScaled)
    {
        CGlobalMemLock lock(hDIB);
        if (BITMAPINFOHEADER* pbi = lock.As<BITMAPINFOHEADER>())
        {
            pbi->biXPelsPerMeter = DpiToPelsPerMeter(::MulDiv(nDpi, screenDpi.cx, nScreenDpi));
            pbi->biYPelsPerMeter = DpiToPelsPerMeter(::MulDiv(nDpi, screenDpi.cy, nScreenDpi));
        }
    }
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
