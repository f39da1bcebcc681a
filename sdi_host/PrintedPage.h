// The one printed page of the puzzle view: the path line and the date line in a 14-point
// Roman face, one empty line, then the captured picture at its screen size (a picture of a
// higher resolution, as its header says, is as much smaller in its pixels). Drawn in the
// view's printing units (one unit is one screen pixel, scaled to the printer).
#pragma once
#include <afxwin.h>

// The LOGFONT height of a point size at the display's vertical resolution (negative: the
// character height).
int PointsToFontHeight(int nPoints);

// The text's rectangle on a page whose drawable area is rectDraw: an eighth of its width as
// margin on the left, the top and the right, none at the bottom.
CRect PrintedPageTextRect(const CRect& rectDraw);

// Draws the page. hViewFont: the view's font, the base of the header font (NULL: the DC's
// own font). hDIB: the packed DIB to draw, locked for the call.
void DrawPrintedPage(CDC* pDC, const CRect& rectDraw, HGLOBAL hDIB, LPCTSTR lpszPath, HFONT hViewFont,
                     LPCTSTR lpszDateLine);
