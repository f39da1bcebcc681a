// The puzzle view's capture and printing: the board's picture taken once per command, before
// the print dialog or the preview shows, and the one page drawn from it.
#include "ZentileSDIView.h"
#include "DibCapture.h"
#include "PrintedPage.h"

namespace {
const char kDateLine[] = "Printed on %A, %B %#d, %Y";
// The picture's resolution on paper: sharp at its screen size, a few megabytes for the board.
const int kPictureDpi = 300;
}

void CZentileSDIView::CapturePuzzle()
{
    // The board paints itself into a bitmap of its own size scaled up to the paper's
    // resolution, so what covers it on the screen (another window, a closing menu) or lies off
    // the screen stays out of the picture, and the page shows it sharp. It paints itself as its
    // pictures show it: only the board, on white. The previous picture is freed as the new one
    // (or NULL) takes its place.
    m_hCaptureDIB.Reset(CaptureWindowToDIB(&m_wndPuzzle, kPictureDpi,
                                           PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | ZENTILE_PRF_PICTURE));
}

void CZentileSDIView::OnPrintWithCapture()
{
    CapturePuzzle();
    CView::OnFilePrint(); // sees ID_FILE_PRINT_DIRECT in the current message and skips its dialog
}

void CZentileSDIView::OnPrintPreviewWithCapture()
{
    CapturePuzzle();
    CView::OnFilePrintPreview();
}

BOOL CZentileSDIView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(1);
    pInfo->m_pPD->m_pd.Flags &= ~PD_NOSELECTION;
    return DoPreparePrinting(pInfo);
}

void CZentileSDIView::OnBeginPrinting(CDC*, CPrintInfo*) {}

// One logical unit is one screen pixel, scaled by the printer's resolution over the screen's:
// the page shows the board and the text at the size the screen gives them.
void CZentileSDIView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo == NULL)
        return;
    CClientDC dc(this);
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

void CZentileSDIView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo == NULL || m_hCaptureDIB.Get() == NULL)
        return; // no picture: a blank page
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    DrawPrintedPage(pDC, pInfo->m_rectDraw, m_hCaptureDIB, m_strPuzzleFile, hFont,
                    CTime::GetCurrentTime().Format(kDateLine));
}

// The picture stays with the view: the preview draws from it as long as it shows.
void CZentileSDIView::OnEndPrinting(CDC*, CPrintInfo*) {}
