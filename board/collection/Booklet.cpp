// Print booklet...: the window's rows (or a range of them) a few puzzles to a page, with the
// answer keys at the end, drawn in vector GDI on the printer's DC: sizes and margins from the
// printable area, lines at print weight (millimetres in printer units, not screen pixels).
#include "Workbench.h"
#include "CollectionDlg.h"
#include "../DlgTemplate.h"
#include "../GdiScope.h"
#include "booklet.h"
#include "export.h"
#include "solver.h"
#include "table.h"
#include <afxdlgs.h>
#include <cstdlib>
#include <new>

using namespace zentile;
using namespace zentile::collection;

namespace {

// LoadBookletOptions and SaveBookletOptions share this section, and their key strings must stay
// equal too, or a saved choice would not be found again.
const char kBookletSection[] = "Booklet";

// Reads the last choices from the application's profile. A key that is not stored yet yields the
// default already in o, so a first run gives the defaults of BookletOptions.
BookletOptions LoadBookletOptions()
{
    BookletOptions o;
    if (CWinApp* app = AfxGetApp())
    {
        o.perPage = (int)app->GetProfileInt(kBookletSection, "PerPage", o.perPage);
        o.answers = app->GetProfileInt(kBookletSection, "AnswerKeys", o.answers ? 1 : 0) != 0;
        o.answersPerPage = (int)app->GetProfileInt(kBookletSection, "AnswersPerPage", o.answersPerPage);
        o.pencil = app->GetProfileInt(kBookletSection, "PencilMarks", o.pencil ? 1 : 0) != 0;
    }
    // The stored numbers come from outside the program, so they go through Normalise before the
    // dialog or the page layout uses them.
    o.Normalise();
    return o;
}

void SaveBookletOptions(const BookletOptions& o)
{
    if (CWinApp* app = AfxGetApp())
    {
        app->WriteProfileInt(kBookletSection, "PerPage", o.perPage);
        app->WriteProfileInt(kBookletSection, "AnswerKeys", o.answers ? 1 : 0);
        app->WriteProfileInt(kBookletSection, "AnswersPerPage", o.answersPerPage);
        app->WriteProfileInt(kBookletSection, "PencilMarks", o.pencil ? 1 : 0);
    }
}

// ---- the options ----------------------------------------------------------------------------

enum
{
    // The four ids must stay consecutive, as the loops compute IDC_BOOK_PER1 + k. 1405 is taken,
    // so a fifth choice would need the later ids moved.
    IDC_BOOK_PER1 = 1401, // then 2, 4, 6 a page
    IDC_BOOK_ANSWERS = 1405,
    IDC_BOOK_KEYS6 = 1406,
    IDC_BOOK_KEYS9 = 1407,
    IDC_BOOK_PENCIL = 1408,
    IDC_BOOK_ALL = 1409,
    IDC_BOOK_RANGE = 1410,
    IDC_BOOK_FROM = 1411,
    IDC_BOOK_TO = 1412,
};
// Entry k belongs to the button IDC_BOOK_PER1 + k and to names[k] in Run; all three must keep the
// same order.
const int kPerPageChoice[4] = { 1, 2, 4, 6 };

// Works on its own copy of the options. The caller reads m_options, m_from and m_count after Run
// has returned IDOK; on Cancel nothing of the copy is used.
class CBookletDlg : public CDialog
{
public:
    CBookletDlg(const BookletOptions& o, std::size_t shown) : m_options(o), m_shown(shown) {}

    // Builds the template in memory and blocks until the dialog closes. InitModalIndirect keeps a
    // reference to the template rather than a copy, so t has to live until DoModal returns.
    INT_PTR Run(HWND hOwner)
    {
        m_hOwner = hOwner;
        DlgTemplate t("Print Booklet", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 212, 140);
        t.Add(DlgTemplate::kButton, 0xFFFF, "Puzzles a page", BS_GROUPBOX, 7, 5, 198, 26);
        const char* names[4] = { "&1", "&2", "&4", "&6" };
        // WS_GROUP on the first button alone makes the four one radio group; the next control with
        // WS_GROUP, the answers box, ends it.
        for (int k = 0; k < 4; ++k)
            t.Add(DlgTemplate::kButton, (WORD)(IDC_BOOK_PER1 + k), names[k],
                  BS_AUTORADIOBUTTON | (k == 0 ? WS_GROUP | WS_TABSTOP : 0), 15 + k * 40, 16, 30, 10);
        t.Add(DlgTemplate::kButton, IDC_BOOK_ANSWERS, "&Answer keys at the end,", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
              7, 38, 100, 10);
        // A new group starts here, so that picking the number of keys does not clear the number of
        // puzzles.
        t.Add(DlgTemplate::kButton, IDC_BOOK_KEYS6, "6 a page", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 110, 38, 42, 10);
        t.Add(DlgTemplate::kButton, IDC_BOOK_KEYS9, "9 a page", BS_AUTORADIOBUTTON, 156, 38, 42, 10);
        t.Add(DlgTemplate::kButton, IDC_BOOK_PENCIL, "Pencil &marks on the puzzles", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP,
              7, 52, 150, 10);
        t.Add(DlgTemplate::kButton, 0xFFFF, "Puzzles", BS_GROUPBOX, 7, 66, 198, 46);
        std::string all = "All &shown (" + Thousands(m_shown) + ")";
        t.Add(DlgTemplate::kButton, IDC_BOOK_ALL, all.c_str(), BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 15, 78, 120, 10);
        t.Add(DlgTemplate::kButton, IDC_BOOK_RANGE, "&From", BS_AUTORADIOBUTTON, 15, 94, 30, 10);
        // ES_NUMBER merely restrains typing; OnOK checks the numbers themselves. WS_GROUP here
        // ends the radio group of All and From.
        t.Add(DlgTemplate::kEdit, IDC_BOOK_FROM, "1", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 48, 92, 40, 12);
        t.Add(DlgTemplate::kStatic, 0xFFFF, "to", SS_LEFT, 92, 94, 10, 8);
        t.Add(DlgTemplate::kEdit, IDC_BOOK_TO, "", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 104, 92, 40, 12);
        t.Add(DlgTemplate::kStatic, 0xFFFF, "of the shown", SS_LEFT, 148, 94, 52, 8);
        t.Add(DlgTemplate::kButton, IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 101, 120, 50, 14);
        t.Add(DlgTemplate::kButton, IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 155, 120, 50, 14);
        InitModalIndirect(t.Get(), CWnd::FromHandle(hOwner));
        return DoModal();
    }

    BookletOptions m_options;
    // The start counts from zero: "From 11 to 20" becomes m_from 10 and m_count 10.
    std::size_t m_from = 0, m_count = 0; // the range chosen, in the shown rows

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int k = 0; k < 4; ++k)
            CheckDlgButton(IDC_BOOK_PER1 + k, m_options.perPage == kPerPageChoice[k] ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_BOOK_ANSWERS, m_options.answers ? BST_CHECKED : BST_UNCHECKED);
        // Any value but 9 shows as 6 a page, and OnOK reads the pair by the same rule.
        CheckDlgButton(m_options.answersPerPage == 9 ? IDC_BOOK_KEYS9 : IDC_BOOK_KEYS6, BST_CHECKED);
        CheckDlgButton(IDC_BOOK_PENCIL, m_options.pencil ? BST_CHECKED : BST_UNCHECKED);
        // The range is not among the stored options: the dialog opens on all rows, with 1 and the
        // row count filled in as the range.
        CheckDlgButton(IDC_BOOK_ALL, BST_CHECKED);
        SetDlgItemText(IDC_BOOK_TO, std::to_string(m_shown).c_str());
        ZtCentreOnOwner(m_hWnd, m_hOwner);
        return TRUE;
    }

    // Reads the controls back and closes the dialog itself through EndDialog, which is reached
    // only when the range is valid.
    void OnOK() override
    {
        // With none of the four checked, perPage keeps the value it came with.
        for (int k = 0; k < 4; ++k)
            if (IsDlgButtonChecked(IDC_BOOK_PER1 + k))
                m_options.perPage = kPerPageChoice[k];
        m_options.answers = IsDlgButtonChecked(IDC_BOOK_ANSWERS) != 0;
        m_options.answersPerPage = IsDlgButtonChecked(IDC_BOOK_KEYS9) ? 9 : 6;
        m_options.pencil = IsDlgButtonChecked(IDC_BOOK_PENCIL) != 0;
        m_from = 0;
        m_count = m_shown;
        if (IsDlgButtonChecked(IDC_BOOK_RANGE))
        {
            // strtoul gives 0 for an empty box, which the test for from < 1 below refuses.
            unsigned long from = std::strtoul(Text(IDC_BOOK_FROM).c_str(), nullptr, 10);
            unsigned long to = std::strtoul(Text(IDC_BOOK_TO).c_str(), nullptr, 10);
            // Passing this means 1 <= from <= to <= m_shown, so m_from + m_count cannot exceed the
            // shown rows and m_count is at least 1. PrintBooklet relies on both when it cuts its
            // range and takes the first puzzle.
            if (from < 1 || to < from || to > m_shown)
            {
                std::string why = "Give a range of the shown puzzles, from 1 to " + Thousands(m_shown) + ".";
                ::MessageBoxA(m_hWnd, why.c_str(), "Print Booklet", MB_OK | MB_ICONEXCLAMATION);
                ::SetFocus(::GetDlgItem(m_hWnd, IDC_BOOK_FROM));
                // The dialog stays open for another try. The options already written do no harm:
                // the next OK reads them again and Cancel drops them.
                return;
            }
            m_from = from - 1;
            m_count = to - from + 1;
        }
        EndDialog(IDOK);
    }

private:
    // Text beyond 31 characters is cut; an empty box gives an empty string.
    std::string Text(int id)
    {
        char buf[32] = "";
        ::GetDlgItemTextA(m_hWnd, id, buf, sizeof(buf));
        return buf;
    }
    std::size_t m_shown;
    HWND m_hOwner = NULL;
};

// ---- the page -------------------------------------------------------------------------------

// Lengths on the page: millimetres in the printer's own units.
struct Page
{
    // Borrowed from the caller; Page does not release it.
    HDC hdc;
    int dpiX, dpiY;
    RECT area; // inside the margins, in the printable area's coordinates
    // Rounds to the nearest unit: 15 mm at 600 dpi is 354.3, so 354. X and Y are kept apart
    // because a printer may have a different resolution in each direction.
    int X(double mm) const { return (int)(mm * dpiX / 25.4 + 0.5); }
    int Y(double mm) const { return (int)(mm * dpiY / 25.4 + 0.5); }
};

// Coordinates on a printer DC start at the corner of the printable area, not of the paper, so
// margins measured from the paper's edge have the physical offset taken off.
Page PageOf(HDC hdc)
{
    Page p;
    p.hdc = hdc;
    p.dpiX = ::GetDeviceCaps(hdc, LOGPIXELSX);
    p.dpiY = ::GetDeviceCaps(hdc, LOGPIXELSY);
    // A device that reports no resolution is taken as 300 dpi, since zero would turn every length
    // into nothing.
    if (p.dpiX <= 0)
        p.dpiX = 300;
    if (p.dpiY <= 0)
        p.dpiY = 300;
    const int w = ::GetDeviceCaps(hdc, HORZRES), h = ::GetDeviceCaps(hdc, VERTRES);
    const int offX = ::GetDeviceCaps(hdc, PHYSICALOFFSETX), offY = ::GetDeviceCaps(hdc, PHYSICALOFFSETY);
    int paperW = ::GetDeviceCaps(hdc, PHYSICALWIDTH), paperH = ::GetDeviceCaps(hdc, PHYSICALHEIGHT);
    if (paperW <= 0 || paperH <= 0) // not a printer: the printable area is the paper
    {
        paperW = w;
        paperH = h;
    }
    // Margins of 15 mm from the paper's edge, or the printer's own where it cannot print closer.
    const int mx = p.X(15), my = p.Y(15);
    // With a 354 unit margin and a 100 unit offset the area starts at 254. An offset larger than
    // the margin would give a negative start, hence the 0.
    p.area.left = mx - offX > 0 ? mx - offX : 0;
    p.area.top = my - offY > 0 ? my - offY : 0;
    // Paper 4960 wide with the same offset and margin gives 4960 - 100 - 354 = 4506, which stands
    // if the printable width is larger.
    p.area.right = paperW - offX - mx < w ? paperW - offX - mx : w;
    p.area.bottom = paperH - offY - my < h ? paperH - offY - my : h;
    // On paper too small for the margins the area would be empty or inverted, so the whole
    // printable area is used instead.
    if (p.area.right <= p.area.left || p.area.bottom <= p.area.top)
        ::SetRect(&p.area, 0, 0, w, h);
    return p;
}

// The caller owns the font; here each one goes into a GdiHandle.
HFONT MakeFont(int height, bool bold)
{
    LOGFONTA lf = {};
    // Negative asks GDI for the height of the characters themselves; a positive value would
    // include the internal leading and give smaller digits.
    lf.lfHeight = -height;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpyA(lf.lfFaceName, "Arial");
    return ::CreateFontIndirectA(&lf);
}

// r is a copy, so the caller's rectangle stays as it was. DT_NOPREFIX prints an ampersand in a
// title as it is, and DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE.
void Text(HDC hdc, const std::string& s, RECT r, UINT format, HFONT font)
{
    SelectScope sel(hdc, font);
    ::DrawTextA(hdc, s.c_str(), (int)s.size(), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

// A grid of side `side` at (x, y): lines as filled rectangles, box lines and frame thick.
// values: 81 digits (0 empty); bold[i]: a given; pencil: candidates of the empty cells, or null.
void DrawGrid(const Page& page, int x, int y, int side, const std::uint8_t* values, const std::uint8_t* givens,
              const std::uint16_t* pencil)
{
    HDC hdc = page.hdc;
    // Lines are at least 2 and 1 units, so they neither vanish nor look alike at low resolution.
    // At 600 dpi they are 14 and 5.
    const int thick = page.X(0.6) > 1 ? page.X(0.6) : 2, thin = page.X(0.2) > 0 ? page.X(0.2) : 1;
    // Ten lines cross the grid, four thick (0, 3, 6, 9) and six thin. A side of 2400 at 600 dpi
    // leaves 2400 - 56 - 30 = 2314, so 257 a cell.
    const int inner = side - 4 * thick - 6 * thin;
    const int cell = inner / 9;
    // A side too small, or negative as DrawPage may compute it on tiny slots, draws no grid.
    if (cell <= 0)
        return;
    // at[i] is the offset of the leading edge of line i. With lines of 14 and 5 and cells of 257
    // it runs 0, 271, 533, 795, 1066.
    int at[10];
    at[0] = 0;
    for (int i = 1; i <= 9; ++i)
        at[i] = at[i - 1] + (i - 1 == 0 || (i - 1) % 3 == 0 ? thick : thin) + cell;
    // The true size including the last line. It can be a few units below side, because the
    // division by 9 drops the remainder.
    const int total = at[9] + thick;
    GdiHandle ink(::CreateSolidBrush(RGB(0, 0, 0)));
    for (int i = 0; i <= 9; ++i)
    {
        const int wgt = i % 3 == 0 ? thick : thin;
        RECT h = { x, y + at[i], x + total, y + at[i] + wgt };
        RECT v = { x + at[i], y, x + at[i] + wgt, y + total };
        ::FillRect(hdc, &h, (HBRUSH)ink.Get());
        ::FillRect(hdc, &v, (HBRUSH)ink.Get());
    }
    // Digit heights follow the cell: a cell of 257 gives 174, 164 and 71, and the last fits a
    // third of the cell, about 85.
    GdiHandle bold(MakeFont(cell * 68 / 100, true)), plain(MakeFont(cell * 64 / 100, false)),
        small(MakeFont(cell * 28 / 100, false));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldInk = ::GetTextColor(hdc);
    for (int c = 0; c < 81; ++c)
    {
        const int row = c / 9, col = c % 9;
        // The cell begins behind its line, whose width depends on whether it is a box line.
        const int left = x + at[col] + (col % 3 == 0 ? thick : thin), top = y + at[row] + (row % 3 == 0 ? thick : thin);
        RECT r = { left, top, left + cell, top + cell };
        if (values[c] >= 1 && values[c] <= 9)
        {
            // Givens are bold black, other digits plain grey. On puzzle pages values and givens
            // are the same array, so every digit there is bold.
            const bool given = givens[c] != 0;
            ::SetTextColor(hdc, given ? RGB(0, 0, 0) : RGB(70, 70, 70));
            char d[2] = { (char)('0' + values[c]), 0 };
            Text(hdc, d, r, DT_CENTER | DT_VCENTER, (HFONT)(given ? bold : plain).Get());
        }
        else if (pencil != nullptr)
        {
            ::SetTextColor(hdc, RGB(90, 90, 90));
            // Bit d - 1 stands for digit d: the mask 0x11 prints 1 and 5.
            for (int dgt = 1; dgt <= 9; ++dgt)
                if (pencil[c] >> (dgt - 1) & 1)
                {
                    const int k = dgt - 1;
                    // Digit 6 has k = 5 and goes to column 2, row 1 of a three by three split.
                    // Multiplying before dividing spreads the remainder: a cell of 257 has edges
                    // at 0, 85, 171 and 257.
                    RECT m = { left + cell * (k % 3) / 3, top + cell * (k / 3) / 3, left + cell * (k % 3 + 1) / 3,
                               top + cell * (k / 3 + 1) / 3 };
                    char d[2] = { (char)('0' + dgt), 0 };
                    Text(hdc, d, m, DT_CENTER | DT_VCENTER, (HFONT)small.Get());
                }
        }
    }
    ::SetTextColor(hdc, oldInk);
    ::SetBkMode(hdc, oldMode);
}

// What stands under a puzzle: its number in the collection, its title, its rating.
std::string Caption(std::size_t number, const Puzzle& p, const Row& row, bool answers)
{
    std::string s = "No. " + std::to_string(number);
    if (!p.title.empty())
        s += "   " + p.title;
    // The answer pages stop at number and title; DrawPage adds its own remark there.
    if (answers)
        return s;
    // A rating goes before the verdict, which is printed only for a row without one. Verdicts not
    // named below, such as Pending, end as "not rated".
    if (row.rated)
        s += "   ER " + Tenths(row.er) + "  EP " + Tenths(row.ep) + "  ED " + Tenths(row.ed);
    else if (row.verdict == Verdict::One)
        s += "   one solution, not rated";
    else if (row.verdict == Verdict::Several)
        s += "   several solutions";
    else if (row.verdict == Verdict::None)
        s += "   no solution";
    else if (row.verdict == Verdict::Clash)
        s += "   givens clash";
    else
        s += "   not rated";
    return s;
}

// What DrawPage needs for the whole print run. The two pointers are borrowed, and rows holds
// indices into the collection, so the puzzle list must not change while pages are drawn.
struct Booklet
{
    const Analysis* analysis;
    const PuzzleList* list;
    std::vector<std::uint32_t> rows; // the puzzles of the booklet, in its order
    BookletOptions options;
    std::string title;
};

// Draws one page of the plan: bp.first and bp.count pick a stretch of b.rows, and number counts
// from 1.
void DrawPage(const Page& page, const Booklet& b, const BookletPage& bp, int number, int pages)
{
    HDC hdc = page.hdc;
    const RECT& a = page.area;
    const int lineH = page.Y(5);
    GdiHandle head(MakeFont(lineH * 80 / 100, true)), foot(MakeFont(lineH * 70 / 100, false));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, RGB(0, 0, 0));
    // The title line and the page number, on every page.
    RECT top = { a.left, a.top, a.right, a.top + lineH };
    // \x97 is the dash of Windows code page 1252, which suits the ANSI_CHARSET fonts. The space
    // after it also ends the hex escape; an "a" directly behind would be read as another digit.
    Text(hdc, b.title + (bp.answers ? " \x97 answers" : ""), top, DT_LEFT | DT_TOP | DT_END_ELLIPSIS, (HFONT)head.Get());
    RECT bottom = { a.left, a.bottom - lineH, a.right, a.bottom };
    Text(hdc, "Page " + std::to_string(number) + " of " + std::to_string(pages), bottom, DT_CENTER | DT_BOTTOM,
         (HFONT)foot.Get());
    GdiHandle rule(::CreateSolidBrush(RGB(0, 0, 0)));
    RECT line = { a.left, top.bottom + page.Y(1), a.right, top.bottom + page.Y(1) + (page.Y(0.3) > 0 ? page.Y(0.3) : 1) };
    ::FillRect(hdc, &line, (HBRUSH)rule.Get());

    // The slots between the title line and the page number.
    const Slots slots = SlotsFor(bp.answers ? b.options.answersPerPage : b.options.perPage);
    const RECT body = { a.left, line.bottom + page.Y(4), a.right, bottom.top - page.Y(3) };
    const int slotW = (body.right - body.left) / slots.columns, slotH = (body.bottom - body.top) / slots.rows;
    const int gap = page.X(6), capH = page.Y(bp.answers ? 4 : 4.5);
    // The grid is square, so the tighter direction decides. A puzzle slot of 90 by 80 mm allows 84
    // across but 80 - 4.5 - 5 = 70.5 down, and 70.5 is used.
    int side = slotW - gap;
    if (side > slotH - capH - page.Y(5))
        side = slotH - capH - page.Y(5);
    GdiHandle capFont(MakeFont(capH * 80 / 100, false));
    Puzzle p;
    for (std::size_t k = 0; k < bp.count; ++k)
    {
        // From here on i is the index in the collection, which serves both the list and the
        // analysis.
        const std::uint32_t i = b.rows[bp.first + k];
        b.list->Get(i, p);
        const Row& row = b.analysis->row(i);
        // Slots fill row by row: with two columns, k = 3 lands in column 1 of row 1.
        const int col = (int)(k % (std::size_t)slots.columns), rw = (int)(k / (std::size_t)slots.columns);
        const int x = body.left + col * slotW + (slotW - side) / 2, y = body.top + rw * slotH;
        if (bp.answers)
        {
            // A key is solved afresh from the givens. Unless there is exactly one solution the
            // givens are printed again, and the caption says why.
            SolveResult solved = CountSolutions(p.givens);
            if (solved.count == 1)
                DrawGrid(page, x, y, side, solved.first, p.givens, nullptr);
            else
                DrawGrid(page, x, y, side, p.givens, p.givens, nullptr);
        }
        else
        {
            // Filled only when pencil marks are wanted; otherwise DrawGrid gets null and never
            // reads it.
            std::uint16_t marks[81];
            if (b.options.pencil)
                CandidatesFor(p, marks);
            DrawGrid(page, x, y, side, p.givens, p.givens, b.options.pencil ? marks : nullptr);
        }
        // The number is the place in the collection, not in the booklet, so a key can be matched
        // to its puzzle whatever the sort or filter was.
        std::string caption = Caption(i + 1, p, row, bp.answers);
        if (bp.answers && CountSolutionsOnly(p.givens, 2) != 1)
            caption += "   no single solution";
        // Half a gap wider than the grid on both sides. Since a slot is at least side + gap wide,
        // neighbouring captions do not overlap; longer text ends in an ellipsis.
        RECT cap = { x - gap / 2, y + side + page.Y(1.5), x + side + gap / 2, y + side + page.Y(1.5) + capH };
        Text(hdc, caption, cap, DT_CENTER | DT_TOP | DT_END_ELLIPSIS, (HFONT)capFont.Get());
    }
    ::SetBkMode(hdc, oldMode);
}

// Prints the whole booklet on hdc; false when the printer refused it.
bool PrintPages(HDC hdc, const Booklet& b)
{
    // Planned before the job starts, because every page prints the total number of pages.
    const std::vector<BookletPage> plan = PlanBooklet(b.rows.size(), b.options);
    DOCINFOA di = {};
    di.cbSize = sizeof(di);
    di.lpszDocName = b.title.c_str();
    // No document is open after this failure, so there is nothing to abort, unlike in the loop
    // below.
    if (::StartDocA(hdc, &di) <= 0)
        return false;
    const Page page = PageOf(hdc);
    for (std::size_t k = 0; k < plan.size(); ++k)
    {
        if (::StartPage(hdc) <= 0)
        {
            ::AbortDoc(hdc);
            return false;
        }
        DrawPage(page, b, plan[k], (int)k + 1, (int)plan.size());
        if (::EndPage(hdc) <= 0)
        {
            ::AbortDoc(hdc);
            return false;
        }
    }
    // The job counts as printed only once EndDoc has succeeded too.
    return ::EndDoc(hdc) > 0;
}

} // namespace

// Takes the user through the booklet options, then the printer dialog, then prints. Cancelling
// either dialog ends it without a message.
void Workbench::PrintBooklet()
{
    // Brings the rows in step with the board before the order is read.
    Follow();
    if (Window() == nullptr)
        EnsureOrder(); // with the window open, what it shows
    // With no rows there is no first puzzle to name the booklet after.
    if (order.size() == 0)
        return;
    HWND hOwner = Window() != nullptr ? Window()->m_hWnd : ZtDialogOwner(m_wnd);
    // The rows as shown now: an analysis running behind the dialogs may reorder the window's.
    const std::vector<std::uint32_t> shown = order.shown();
    CBookletDlg options(LoadBookletOptions(), shown.size());
    if (options.Run(hOwner) != IDOK)
        return;
    // Saved before the printer is chosen, so the choices are kept even when that dialog is
    // cancelled.
    SaveBookletOptions(options.m_options);
    // Copies are left to the driver, as PrintPages sends the pages once. Page numbers and
    // selection are disabled because the range was chosen in the options dialog.
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     CWnd::FromHandle(hOwner));
    if (dlg.DoModal() != IDOK)
        return;
    HDC hdc = dlg.GetPrinterDC();
    if (hdc == NULL)
        return;
    // Stays false when memory runs out, so that case ends in the same message as a refused job.
    bool ok = false;
    try
    {
        Booklet b;
        b.analysis = &m_analysis;
        b.list = &m_state.puzzles;
        b.options = options.m_options;
        b.rows.assign(shown.begin() + (std::ptrdiff_t)options.m_from,
                      shown.begin() + (std::ptrdiff_t)(options.m_from + options.m_count));
        // The first puzzle's title names the booklet, for example "Sudoku booklet - Evening set:
        // 12 puzzles". The text heads every page and is the document name of the print job.
        Puzzle first;
        m_state.puzzles.Get(b.rows.front(), first);
        b.title = "Sudoku booklet";
        if (!first.title.empty())
            b.title += " - " + first.title;
        b.title += ": " + Thousands(b.rows.size()) + (b.rows.size() == 1 ? " puzzle" : " puzzles");
        ok = PrintPages(hdc, b);
    }
    catch (const std::bad_alloc&)
    {
        ::AbortDoc(hdc);
    }
    if (!ok)
        ::MessageBoxA(hOwner, "The booklet could not be printed: the printer did not take it.", "Print Booklet",
                      MB_OK | MB_ICONEXCLAMATION);
}
