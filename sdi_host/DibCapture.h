// Capture of a device context's rectangle into a packed device-independent bitmap: one
// movable global block holding the BITMAPINFOHEADER, the colour table and the pixel rows,
// without gaps, handed over unlocked. The caller frees it with GlobalFree.
#pragma once
#include <afxwin.h>

// A new packed DIB of what pDC shows in rect (in pDC's coordinates), or NULL.
HGLOBAL CaptureRectToDIB(CDC* pDC, const CRect& rect);

// A new packed DIB of a window as it paints itself (WM_PRINT with dwFlags) into a memory
// bitmap: what the window shows, whatever covers it on the screen or lies outside the screen.
// nDpi above the screen's makes the window paint itself scaled up by nDpi over the screen's
// resolution (the bitmap is as much larger, within kMaxCaptureBytes; the resolution reached
// goes into the header's pixels per metre); 0 or less: one pixel a screen pixel. NULL when it
// cannot be made.
HGLOBAL CaptureWindowToDIB(CWnd* pWnd, int nDpi = 0, DWORD dwFlags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);

// The memory a scaled capture may take: 32 MiB, a board of 1000 x 1000 screen pixels at 300
// dpi from 96 with room to spare.
const LONGLONG kMaxCaptureBytes = 32ll << 20;

// The screen's resolution, the unit of the page's drawing.
CSize ScreenDpi();

// The size a packed DIB stands for in screen pixels: its own size, scaled down by its
// resolution over the screen's when its header gives one.
CSize PackedDIBScreenSize(const BITMAPINFOHEADER& bi);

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
