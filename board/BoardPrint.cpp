// PrintBitmap: the print dialog, then one page with the board drawn by the board's drawing
// routine at the printer's own resolution, large and centred, its title above it.
#include "BoardState.h"
#include "GdiScope.h"
#include <afxdlgs.h>

using namespace zentile;

namespace {

// Draws the page: a square board over most of the printable width, centred, the title above,
// the verdict under the grid.
void DrawPage(HDC hdc, const BoardView& view)
{
    int pageW = ::GetDeviceCaps(hdc, HORZRES), pageH = ::GetDeviceCaps(hdc, VERTRES);
    int side = pageW * 80 / 100;
    if (side > pageH * 70 / 100)
        side = pageH * 70 / 100;
    const std::string& title = view.puzzle ? view.puzzle->puzzle.title : std::string();
    int titleH = side / 16;
    int gap = titleH;
    int total = side + (title.empty() ? 0 : titleH + gap);
    int top = (pageH - total) / 2;
    int left = (pageW - side) / 2;
    if (!title.empty())
    {
        LOGFONTA lf = {};
        lf.lfHeight = -titleH;
        lf.lfWeight = FW_BOLD;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_PRECIS;
        lstrcpyA(lf.lfFaceName, "Arial");
        GdiHandle font(::CreateFontIndirectA(&lf));
        SelectScope sel(hdc, font.Get());
        int oldMode = ::SetBkMode(hdc, TRANSPARENT);
        COLORREF oldInk = ::SetTextColor(hdc, view.colors->c[kColorGivens]);
        RECT t = { left, top, left + side, top + titleH + titleH / 3 };
        ::DrawTextA(hdc, title.c_str(), (int)title.size(), &t, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        ::SetTextColor(hdc, oldInk);
        ::SetBkMode(hdc, oldMode);
        top += titleH + gap;
    }
    RECT board = { left, top, left + side, top + side };
    BoardView page = view;
    page.titleInStatus = false; // it stands above the board
    DrawBoard(hdc, board, page);
}

} // namespace

int CZentileWnd::PrintBitmap()
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     CWnd::FromHandle(ZtDialogOwner(*this)));
    if (dlg.DoModal() != IDOK)
        return 0;
    HDC hdc = dlg.GetPrinterDC();
    if (hdc == NULL)
        return 0;
    BoardView view = m_pState->PictureView(*this);
    // Paper is white whatever the screen's background; the other colours stay the user's.
    BoardColors colors = m_pState->colors;
    colors.c[kColorBackground] = RGB(255, 255, 255);
    view.colors = &colors;

    std::string name = "Sudoku";
    if (view.puzzle && !view.puzzle->puzzle.title.empty())
        name += " - " + view.puzzle->puzzle.title;
    DOCINFOA di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = name.c_str();
    if (::StartDocA(hdc, &di) <= 0)
        return 0;
    if (::StartPage(hdc) <= 0)
    {
        ::AbortDoc(hdc);
        return 0;
    }
    DrawPage(hdc, view);
    if (::EndPage(hdc) <= 0)
    {
        ::AbortDoc(hdc);
        return 0;
    }
    return ::EndDoc(hdc) > 0 ? 1 : 0;
}
