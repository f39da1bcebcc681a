// The board's colours: defaults, persistence in the host program's profile, and the colour
// preferences dialog with its live preview.
#include "BoardState.h"
#include "DlgTemplate.h"
#include "GdiScope.h"
#include <afxdlgs.h>

namespace zentile {

// The board's six colours go from the host's profile through an editable copy and back. LoadColors
// overlays stored entries on the defaults, and ShowColorPrefsDlg hands the board's current set to
// a modal dialog. The swatch and defaults handlers change only the dialog's own copy and repaint
// from it, so cancelling needs no undo. On OK the copy replaces the board's set, is saved and the
// window is repainted. One colour index ties together the tables, the colour arrays and the
// dialog's control ids.
const char kColorSection[] = "Colors";
// Indexed by the kColor constants, as are the labels below: reordering one side alone would load
// and save colours under the wrong names.
const char* const kColorEntries[kColorCount] = { "Background", "Lines", "Givens", "Placed", "PencilMarks", "Solution" };
static const char* const kColorLabels[kColorCount] = { "&Background", "&Lines", "&Givens", "&Placed values",
                                                        "Pencil &marks", "&Solution" };

BoardColors DefaultColors()
{
    const Palette p;
    BoardColors c;
    c.c[kColorBackground] = ToColor(p.background);
    c.c[kColorLines] = ToColor(p.lines);
    c.c[kColorGivens] = ToColor(p.givens);
    c.c[kColorPlaced] = ToColor(p.placed);
    c.c[kColorPencil] = ToColor(p.pencil);
    c.c[kColorSolution] = ToColor(p.solution);
    return c;
}

// The reverse of the mapping in DefaultColors; a colour added to one must be added to the other.
Palette ToPalette(const BoardColors& colors)
{
    Palette p;
    p.background = ToRgb(colors.c[kColorBackground]);
    p.lines = ToRgb(colors.c[kColorLines]);
    p.givens = ToRgb(colors.c[kColorGivens]);
    p.placed = ToRgb(colors.c[kColorPlaced]);
    p.pencil = ToRgb(colors.c[kColorPencil]);
    p.solution = ToRgb(colors.c[kColorSolution]);
    return p;
}

BoardColors LoadColors()
{
    // Each default is also the fallback passed to GetProfileInt, so a missing entry keeps it, and
    // without an application object the whole default set is returned.
    BoardColors c = DefaultColors();
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return c;
    for (int i = 0; i < kColorCount; ++i)
    {
        // Stored as 0x00bbggrr; anything with a high byte is not a colour and keeps the default.
        UINT v = pApp->GetProfileInt(kColorSection, kColorEntries[i], (int)c.c[i]);
        if ((v & 0xFF000000u) == 0)
            c.c[i] = (COLORREF)v;
    }
    return c;
}

void SaveColors(const BoardColors& colors)
{
    if (CWinApp* pApp = AfxGetApp())
        for (int i = 0; i < kColorCount; ++i)
            pApp->WriteProfileInt(kColorSection, kColorEntries[i], (int)colors.c[i]);
}

const BoardPuzzle& SamplePuzzle()
{
    // Built and solved once, on the first call, then shared by reference.
    static BoardPuzzle sample = [] {
        BoardPuzzle p;
        const char givens[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
        const char placed[] = "..4.......72.......................................................................";
        for (int i = 0; i < kCellCount; ++i)
        {
            p.puzzle.givens[i] = givens[i] == '.' ? 0 : (std::uint8_t)(givens[i] - '0');
            p.puzzle.placed[i] = placed[i] == '.' ? 0 : (std::uint8_t)(placed[i] - '0');
        }
        // The right half of the preview shows the solution, so it has to be present before the
        // puzzle is handed out.
        EnsureSolved(p);
        return p;
    }();
    return sample;
}

} // namespace zentile

using namespace zentile;

namespace {

// Ids run on from each base by colour index, so swatch 1103 is colour 3. The bases lie ten apart:
// more than ten colours would run the swatches into the labels.
enum
{
    IDC_SWATCH_FIRST = 1100, // one owner-drawn button per colour
    IDC_LABEL_FIRST = 1110,
    IDC_PREVIEW = 1120,
    IDC_DEFAULTS = 1121,
};

// The preferences dialog: six swatches that open the colour chooser, a live preview, defaults.
class CColorPrefsDlg : public CDialog
{
public:
    CColorPrefsDlg(const BoardColors& colors, HWND hOwner) : m_colors(colors), m_hOwner(hOwner) {}

    INT_PTR Run()
    {
        // The dialog keeps a pointer to this template, so it must live until DoModal returns.
        DlgTemplate t("Zentile Colors", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 292, 186);
        for (int i = 0; i < kColorCount; ++i)
        {
            int y = 10 + i * 20;
            t.Add(DlgTemplate::kButton, (WORD)(IDC_SWATCH_FIRST + i), kColorLabels[i],
                  BS_OWNERDRAW | WS_TABSTOP, 10, y, 26, 16);
            t.Add(DlgTemplate::kStatic, (WORD)(IDC_LABEL_FIRST + i), kColorLabels[i], SS_LEFT | SS_CENTERIMAGE, 42, y,
                  70, 16);
        }
        t.Add(DlgTemplate::kStatic, IDC_PREVIEW, "", SS_OWNERDRAW | WS_BORDER, 120, 10, 162, 146);
        t.Add(DlgTemplate::kButton, IDC_DEFAULTS, "&Restore Defaults", BS_PUSHBUTTON | WS_TABSTOP, 10, 164, 74, 14);
        t.Add(DlgTemplate::kButton, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 178, 164, 50, 14);
        t.Add(DlgTemplate::kButton, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 232, 164, 50, 14);
        InitModalIndirect(t.Get(), CWnd::FromHandle(m_hOwner));
        return DoModal();
    }

protected:
    BOOL OnInitDialog() override
    {
        BOOL b = CDialog::OnInitDialog();
        ZtCentreOnOwner(m_hWnd, m_hOwner);
        return b;
    }

public:
    // The working copy, read by the caller after OK.
    BoardColors m_colors;

protected:
    void OnSwatch(UINT nID)
    {
        int i = (int)nID - IDC_SWATCH_FIRST;
        CColorDialog dlg(m_colors.c[i], CC_FULLOPEN, this);
        if (dlg.DoModal() != IDOK)
            return;
        // Keeps the high byte clear, since LoadColors rejects a value that has it set.
        m_colors.c[i] = dlg.GetColor() & 0x00FFFFFF;
        Refresh();
    }

    void OnDefaults()
    {
        m_colors = DefaultColors();
        Refresh();
    }

    // Serves the swatches and the preview alike; an id outside both ranges is ignored.
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis)
    {
        if (nIDCtl == IDC_PREVIEW)
        {
            DrawPreview(dis->hDC, dis->rcItem);
            return;
        }
        int i = nIDCtl - IDC_SWATCH_FIRST;
        if (i < 0 || i >= kColorCount)
            return;
        RECT r = dis->rcItem;
        ::DrawEdge(dis->hDC, &r, (dis->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
        ::InflateRect(&r, -2, -2);
        GdiHandle frame(::CreateSolidBrush(RGB(0, 0, 0)));
        ::FrameRect(dis->hDC, &r, (HBRUSH)frame.Get());
        ::InflateRect(&r, -1, -1);
        ::SetBkColor(dis->hDC, m_colors.c[i]);
        ::ExtTextOutA(dis->hDC, 0, 0, ETO_OPAQUE, &r, NULL, 0, NULL);
        if (dis->itemState & ODS_FOCUS)
        {
            // Starts again from the full item rectangle, because r has been shrunk to the colour
            // patch by now.
            RECT f = dis->rcItem;
            ::InflateRect(&f, -1, -1);
            ::DrawFocusRect(dis->hDC, &f);
        }
    }

    // The preview shows part of the sample close up, so pencil marks are large enough to judge
    // their colour: columns 2 to 5 from row 2 down, the box lines crossing in it; left of the
    // box line with pencil marks, right of it with the solution, so every colour is on screen.
    void DrawPreview(HDC hdc, const RECT& rc)
    {
        int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // Destroyed in reverse order: the selection ends first, then the bitmap goes, then the DC.
        MemoryDC mem(hdc);
        GdiHandle bmp(::CreateCompatibleBitmap(hdc, w, h));
        SelectScope sel(mem.Get(), bmp.Get());
        // A whole board on which four columns fill the preview's width.
        int side = w * 93 / 40;
        RECT whole = { 0, 0, side, side };
        // This first layout only measures how far to shift the board so that its second column and
        // row start at the preview's corner. The layout is then computed again, because the split
        // below needs the shifted position. With w = 240 the side is 558, and each column takes
        // about 60 pixels.
        BoardLayout l = ComputeBoardLayout(whole, false);
        ::OffsetRect(&whole, -(l.grid.left + l.lineAt[1]), -(l.grid.top + l.lineAt[1]));
        l = ComputeBoardLayout(whole, false);
        RECT view = { 0, 0, w, h };
        Fill(mem.Get(), view, m_colors.c[kColorBackground]);
        BoardView v;
        v.puzzle = &SamplePuzzle();
        v.colors = &m_colors;
        v.withStatus = false;
        v.showPencil = true;
        int split = l.grid.left + l.lineAt[3];
        RECT left = { 0, 0, split, h };
        DrawClipped(mem.Get(), whole, v, left);
        v.showSolution = true;
        RECT right = { split, 0, w, h };
        DrawClipped(mem.Get(), whole, v, right);
        ::BitBlt(hdc, rc.left, rc.top, w, h, mem.Get(), 0, 0, SRCCOPY);
    }

    // A cell across the edge is drawn in both halves: each half keeps to its own pixels.
    static void DrawClipped(HDC hdc, const RECT& bounds, const BoardView& v, const RECT& part)
    {
        // Clipping can only be narrowed by IntersectClipRect: without restoring the state on
        // return, the right half would be cut against the left one and come out empty.
        DCStateScope state(hdc);
        ::IntersectClipRect(hdc, part.left, part.top, part.right, part.bottom);
        DrawBoard(hdc, bounds, v, &part);
    }

    static void Fill(HDC hdc, const RECT& r, COLORREF c)
    {
        ::SetBkColor(hdc, c);
        ::ExtTextOutA(hdc, r.left, r.top, ETO_OPAQUE, &r, NULL, 0, NULL);
    }

    // Repaints every swatch, since restoring the defaults can change them all; the background is
    // not erased, which avoids flicker.
    void Refresh()
    {
        for (int i = 0; i < kColorCount; ++i)
            ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_SWATCH_FIRST + i), NULL, FALSE);
        ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_PREVIEW), NULL, FALSE);
    }

    HWND m_hOwner;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorPrefsDlg, CDialog)
    ON_COMMAND_RANGE(IDC_SWATCH_FIRST, IDC_SWATCH_FIRST + kColorCount - 1, OnSwatch)
    ON_COMMAND(IDC_DEFAULTS, OnDefaults)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

} // namespace

int CZentileWnd::ShowColorPrefsDlg()
{
    CColorPrefsDlg dlg(m_pState->colors, ZtDialogOwner(*this));
    if (dlg.Run() != IDOK)
        return IDCANCEL;
    m_pState->colors = dlg.m_colors;
    SaveColors(m_pState->colors);
    // The colours can be changed without a window; then there is nothing to repaint.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    return IDOK;
}
