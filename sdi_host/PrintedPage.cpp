/*
 * Lays out one page from top to bottom, placing each part by the measured height of the text
 * before it. The margins come from the drawable area, the font size from the display and the
 * picture's size from the DIB header. The DIB stays locked while its header and pixels are read;
 * without a readable header nothing is drawn, not even the text.
 */
#include "PrintedPage.h"
#include "DibCapture.h"
#include <zafx/guards.h>

int PointsToFontHeight(int nPoints)
{
    HDC hDC = ::CreateDCA("DISPLAY", NULL, NULL, NULL);
    int nPixelsY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::DeleteDC(hDC);
    // 14 points at 96 dpi give 14 * 96 / 72, rounded to 19, so -19.
    return -::MulDiv(nPoints, nPixelsY, 72);
}

CRect PrintedPageTextRect(const CRect& rectDraw)
{
    // The top margin also comes from the width: 800 units wide gives 100 on three sides.
    const int nMargin = rectDraw.Width() / 8;
    return CRect(rectDraw.left + nMargin, rectDraw.top + nMargin, rectDraw.right - nMargin, rectDraw.bottom);
}

void DrawPrintedPage(CDC* pDC, const CRect& rectDraw, HGLOBAL hDIB, LPCTSTR lpszPath, HFONT hViewFont,
                     LPCTSTR lpszDateLine)
{
    CGlobalMemLock lock(hDIB);
    const BITMAPINFOHEADER* pbi = lock.As<BITMAPINFOHEADER>();
    if (pbi == NULL)
        return;
    const int nColors = PackedDIBColorCount(pbi->biBitCount);

    CRect rectText = PrintedPageTextRect(rectDraw);

    CFont font;
    CFont* pOldFont = NULL;
    LOGFONTA lf;
    // Without a complete LOGFONT, pOldFont stays NULL and the text uses the font already selected.
    if (hViewFont != NULL && ::GetObjectA(hViewFont, sizeof(lf), &lf) == sizeof(lf))
    {
        lstrcpynA(lf.lfFaceName, "Times New Roman", LF_FACESIZE);
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = FF_ROMAN;
        lf.lfWeight = FW_NORMAL;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfHeight = PointsToFontHeight(14);
        if (font.CreateFontIndirect(&lf))
            pOldFont = pDC->SelectObject(&font);
    }

    // No prefix processing: an ampersand in a folder name is printed as it stands.
    const UINT nFormat = DT_TOP | DT_LEFT | DT_NOPREFIX;
    int nPathHeight = pDC->DrawText(lpszPath, -1, rectText, nFormat);
    rectText.top += nPathHeight;
    // The top stays at the date line, so the picture's offset of twice this height skips that line
    // and an empty one.
    int nDateHeight = pDC->DrawText(lpszDateLine, -1, rectText, nFormat);

    // At its size on the screen, whatever its own resolution.
    const CSize size = PackedDIBScreenSize(*pbi);
    ::StretchDIBits(pDC->m_hDC, rectText.left, rectText.top + 2 * nDateHeight, size.cx, size.cy, 0, 0,
                    pbi->biWidth, pbi->biHeight, (const BYTE*)pbi + pbi->biSize + 4 * nColors, (const BITMAPINFO*)pbi,
                    DIB_RGB_COLORS, SRCCOPY);

    // The local font must leave the DC before its destructor deletes it.
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}
