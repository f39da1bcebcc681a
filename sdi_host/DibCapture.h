// Capture of a device context's rectangle into a packed device-independent bitmap: one
// movable global block holding the BITMAPINFOHEADER, the colour table and the pixel rows,
// without gaps, handed over unlocked. The caller frees it with GlobalFree.
#pragma once
#include <afxwin.h>

// A new packed DIB of what pDC shows in rect (in pDC's coordinates), or NULL.
HGLOBAL CaptureRectToDIB(CDC* pDC, const CRect& rect);

// A new packed DIB of a window as it paints itself (WM_PRINT with its frame and client area)
// into a memory bitmap of its window size: what the window shows, whatever covers it on the
// screen or lies outside the screen. NULL when it cannot be made.
HGLOBAL CaptureWindowToDIB(CWnd* pWnd);

// A new packed DIB of a device-dependent bitmap, rows bottom-up, read through the screen with
// hPalette (NULL: the default palette) selected; NULL for a NULL bitmap, for BI_BITFIELDS or
// when the system refuses. dwCompression is the BITMAPINFOHEADER biCompression asked for.
HGLOBAL BitmapToPackedDIB(HBITMAP hBitmap, DWORD dwCompression, HPALETTE hPalette);

// Entries of the colour table of a packed DIB: 2 to the power of the bit count up to 8 bits,
// none above.
inline int PackedDIBColorCount(WORD biBitCount) { return biBitCount <= 8 ? 1 << biBitCount : 0; }

// The image size when the system reports none: whole rows of 32-bit units times the height,
// enlarged by half for a compression other than BI_RGB.
DWORD PackedDIBFallbackImageSize(const BITMAPINFOHEADER& bi, DWORD dwCompression);
