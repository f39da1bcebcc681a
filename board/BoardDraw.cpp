// The board's one drawing routine. It takes any DC in any units where one unit is one device
// pixel or finer (screen, back buffer, DIB, metafile, printer), so print and capture are the
// same picture as the screen, drawn at the device's own resolution.
#include "BoardState.h"
#include "BoardCellCache.h"
#include "BoardCursor.h"
#include "BoardFonts.h"
#include "GdiScope.h"
#include "verdict.h"
#include <cstring>

namespace zentile {
namespace {

// Paints the whole board into one DC. DrawBoard computes the layout, takes its fonts from the
// cache and paints the cells, then puts the lines, the play overlay, the empty-board message, the
// status lines and the focus cue over them, in that order. Baseline-centred text is the resting
// alignment: DrawEmptyMessage and DrawStatus change it and must set it back. CounterText and
// TitleAndVerdict also serve DescribeView, which gives the texts without drawing, and
// CounterGlyphAreas, which measures the counter for hit testing.
void Fill(HDC hdc, const RECT& r, COLORREF c)
{
    ::SetBkColor(hdc, c);
    ::ExtTextOutA(hdc, r.left, r.top, ETO_OPAQUE, &r, NULL, 0, NULL);
}

bool Meets(const RECT& a, const RECT* pUpdate)
{
    // A null update rectangle stands for a full drawing, so everything meets it.
    if (pUpdate == nullptr)
        return true;
    RECT t;
    // Rectangles that only share an edge do not intersect, and an empty one meets nothing.
    return ::IntersectRect(&t, &a, pUpdate) != 0;
}

// The fonts of one drawing, sized from the cell; kept between drawings (BoardFonts.h).
struct Fonts
{
    // Borrowed from the font cache, so nothing here deletes them.
    HFONT status, statusBold, statusItalic;
};

int DigitHeight(HDC hdc, HGDIOBJ font)
{
    // Text metrics describe the font selected at the time, so the font goes in first and comes out
    // with the scope.
    SelectScope sel(hdc, font);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    // Digits stand on the baseline and reach about the cap height.
    return tm.tmAscent - tm.tmInternalLeading;
}

// Cells whose value repeats in a row, column or box.
void FindClashes(const Puzzle& p, bool clash[kCellCount])
{
    // Cleared first, because the loops below only ever set marks.
    for (int i = 0; i < kCellCount; ++i)
        clash[i] = false;
    for (int i = 0; i < kCellCount; ++i)
    {
        int v = ValueAt(p, i);
        if (v == 0)
            continue;
        // Starting after i visits each pair once; marking both ends makes up for the half not
        // visited.
        for (int j = i + 1; j < kCellCount; ++j)
        {
            if (ValueAt(p, j) != v)
                continue;
            // Same row, same column, or same band of three rows and same three columns. Cells 10
            // and 20 lie at row 1, column 1 and row 2, column 2: 10 / 27 and 20 / 27 are both 0,
            // and so are 1 / 3 and 2 / 3, so they share a box.
            bool peer = i / 9 == j / 9 || i % 9 == j % 9 || (i / 27 == j / 27 && i % 9 / 3 == j % 9 / 3);
            if (peer)
                clash[i] = clash[j] = true;
        }
    }
}

void DrawLines(const CellPainter& cells, const BoardLayout& l, const BoardColors& colors, const RECT* pUpdate)
{
    COLORREF thinInk = InksFor(colors).thinLines;
    // Thin lines first, so the box lines cross over them.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = 0; i < 10; ++i)
        {
            bool thick = i % 3 == 0;
            if (thick != (pass == 1))
                continue;
            int w = l.LineWidth(i);
            // lineAt holds offsets from the grid's edge, the same for both directions, so one
            // index gives a vertical and a horizontal line.
            RECT v = { l.grid.left + l.lineAt[i], l.grid.top, l.grid.left + l.lineAt[i] + w, l.grid.bottom };
            RECT h = { l.grid.left, l.grid.top + l.lineAt[i], l.grid.right, l.grid.top + l.lineAt[i] + w };
            COLORREF ink = thick ? colors.c[kColorLines] : thinInk;
            if (Meets(v, pUpdate))
                cells.Fill(v, ink);
            if (Meets(h, pUpdate))
                cells.Fill(h, ink);
        }
    }
}

void DrawEmptyMessage(HDC hdc, const BoardLayout& l, const BoardColors& colors)
{
    const char kTitle[] = "No puzzle on the board";
    // Both hosts import files; only one of them loads from the clipboard or takes typed text.
    const char kHint[] = "Import a puzzle file to begin.";
    int size = l.grid.right - l.grid.left;
    // The status fonts are still needed after this message, so these two must not push them out of
    // the cache; with DrawBoard's own six they make eight, against sixteen slots.
    HFONT big = BoardFont(size / 18, FW_BOLD, false, colors.system),
          small = BoardFont(size / 30, FW_NORMAL, false, colors.system);
    SIZE s1 = {}, s2 = {};
    {
        SelectScope sel(hdc, big);
        ::GetTextExtentPoint32A(hdc, kTitle, (int)strlen(kTitle), &s1);
    }
    {
        SelectScope sel(hdc, small);
        ::GetTextExtentPoint32A(hdc, kHint, (int)strlen(kHint), &s2);
    }
    // All sizes follow the grid: at 540 wide the title is 30 high, the hint 18 and the padding 19.
    int pad = size / 28;
    int w = (s1.cx > s2.cx ? s1.cx : s2.cx) + 2 * pad;
    // Padding above and below, and half of it between the two texts; the TextOutA calls below step
    // down by the same amounts.
    int h = s1.cy + s2.cy + 2 * pad + pad / 2;
    int cx = (l.grid.left + l.grid.right) / 2, cy = (l.grid.top + l.grid.bottom) / 2;
    // The far edges are the near ones plus w and h, so an odd size loses no pixel to the halving.
    RECT panel = { cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h };
    RECT frame = panel;
    ::InflateRect(&frame, l.thin, l.thin);
    // The larger rectangle is filled first and the panel covers all but its rim, which leaves a
    // border one thin line wide.
    Fill(hdc, frame, InksFor(colors).thinLines);
    Fill(hdc, panel, colors.c[kColorBackground]);
    ::SetTextAlign(hdc, TA_TOP | TA_CENTER);
    {
        SelectScope sel(hdc, big);
        ::SetTextColor(hdc, colors.c[kColorGivens]);
        ::TextOutA(hdc, cx, panel.top + pad, kTitle, (int)strlen(kTitle));
    }
    {
        SelectScope sel(hdc, small);
        ::SetTextColor(hdc, InksFor(colors).hint);
        ::TextOutA(hdc, cx, panel.top + pad + s1.cy + pad / 2, kHint, (int)strlen(kHint));
    }
    ::SetTextAlign(hdc, TA_BASELINE | TA_CENTER);
}

// The first status line's words: the title, then the verdict on the puzzle.
std::string TitleAndVerdict(const BoardView& view)
{
    if (view.puzzle == nullptr)
        return std::string();
    const BoardPuzzle& bp = *view.puzzle;
    std::string text = view.titleInStatus ? bp.puzzle.title : std::string();
    // The count means nothing until EnsureSolved has run, so an unsolved puzzle gets no verdict.
    std::string verdict = bp.solved ? VerdictText(bp.puzzle.givens, bp.solve.count) : std::string();
    // Matches the condition under which DrawBoard shades differing cells, so the words appear only
    // with the shading they explain.
    if (!verdict.empty() && bp.solve.count >= 2 && view.showSolution)
        verdict += ": the shaded cells differ";
    // The dash goes in only between two texts; a verdict without a title stands alone.
    if (!verdict.empty())
        text = text.empty() ? verdict : text + "  \x97  " + verdict;
    return text;
}

// The first line with the rating or the time taken after the verdict, while playing.
std::string WithPlayLine(const BoardView& view, std::string text)
{
    if (!view.playLine.empty())
        text = text.empty() ? view.playLine : text + "  \x97  " + view.playLine;
    return text;
}

std::string CounterText(const BoardView& view)
{
    // index counts from 0: index 2 with a count of 40 reads "3 of 40". A single puzzle gets no
    // counter.
    if (view.screenOnly && view.puzzle != nullptr && view.count > 1)
        return "\x8B " + std::to_string(view.index + 1) + " of " + std::to_string(view.count) + " \x9B";
    return std::string();
}

// A row of 20 gives a height of 14; the rest leaves room for the leading above the letters.
int StatusFontHeight(const BoardLayout& l) { return l.statusRow * 70 / 100; }

// Where the counter's text starts on the first status line, and its size.
SIZE CounterExtent(HDC hdc, HFONT bold, const std::string& counter)
{
    SIZE sc = {};
    SelectScope sel(hdc, bold);
    ::GetTextExtentPoint32A(hdc, counter.c_str(), (int)counter.size(), &sc);
    return sc;
}

// The failure reason broken at a word to fit width: the first line's length (without the
// blanks it ends on) and where the rest starts. A word longer than the line is cut.
void BreakLine(HDC hdc, const std::string& text, int width, size_t* pLine, size_t* pRest)
{
    int fit = 0;
    SIZE size = {};
    ::GetTextExtentExPointA(hdc, text.c_str(), (int)text.size(), width > 0 ? width : 0, &fit, NULL, &size);
    size_t n = fit < 0 ? 0 : (size_t)fit;
    // Everything fits, so the rest is empty and starts at the end.
    if (n >= text.size())
    {
        *pLine = *pRest = text.size();
        return;
    }
    // The search starts at the first character that did not fit, so a word ending exactly at the
    // limit stays whole. For "no puzzle found", a fit of 9 or of 12 both cut at the blank at 9:
    // the line is "no puzzle" and the rest starts at 10.
    size_t cut = text.rfind(' ', n);
    // A blank at the very start is no use as a break, as it would leave the first line empty.
    if (cut != std::string::npos && cut > 0)
        n = cut;
    size_t rest = n;
    while (rest < text.size() && text[rest] == ' ')
        ++rest;
    while (n > 0 && text[n - 1] == ' ')
        --n;
    *pLine = n;
    *pRest = rest;
}

void DrawStatus(HDC hdc, const BoardLayout& l, const BoardView& view, const Fonts& fonts, const RECT* pUpdate)
{
    // The layout leaves this strip empty when the board is drawn without status lines.
    if (::IsRectEmpty(&l.status) || !Meets(l.status, pUpdate))
        return;
    const BoardColors& colors = *view.colors;
    ::SetTextAlign(hdc, TA_TOP | TA_LEFT);
    ::SetTextColor(hdc, InksFor(colors).notes);
    // DT_NOPREFIX keeps an ampersand in a title or file name as it is instead of turning it into
    // an underline.
    const UINT kLine = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    RECT r = l.StatusLine(0);
    std::string counter = CounterText(view);
    SIZE sc = {};
    if (!counter.empty())
    {
        // The counter is measured and drawn first, because the other text on this line gets only
        // the width it leaves.
        sc = CounterExtent(hdc, fonts.statusBold, counter);
        SelectScope sel(hdc, fonts.statusBold);
        ::TextOutA(hdc, r.right - sc.cx, r.top, counter.c_str(), (int)counter.size());
    }
    RECT first = r; // the first line beside the counter
    // The gap of a third of a cell is taken only when there is a counter.
    first.right -= sc.cx + (sc.cx ? l.cell / 3 : 0);

    // A reason too long for its line takes the first line too, while it shows.
    const std::string& why = view.loadFailure.empty() ? view.note : view.loadFailure;
    bool twoLines = false;
    size_t line = 0, rest = 0;
    if (!why.empty())
    {
        // Selected before measuring, so the width tested is that of the italic text drawn.
        SelectScope sel(hdc, fonts.statusItalic);
        RECT strip = l.StatusLine(1);
        SIZE sw = {};
        ::GetTextExtentPoint32A(hdc, why.c_str(), (int)why.size(), &sw);
        if (sw.cx > strip.right - strip.left)
        {
            twoLines = true;
            // The first part is broken to the narrower space beside the counter; the rest has the
            // full second line and ends in an ellipsis if it is still too long.
            BreakLine(hdc, why, first.right - first.left, &line, &rest);
            ::DrawTextA(hdc, why.c_str(), (int)line, &first, kLine);
            ::DrawTextA(hdc, why.c_str() + rest, (int)(why.size() - rest), &strip, kLine);
        }
        else
            ::DrawTextA(hdc, why.c_str(), (int)why.size(), &strip, kLine);
    }
    std::string left = view.playOnScreen ? WithPlayLine(view, TitleAndVerdict(view)) : TitleAndVerdict(view);
    // The hint shares the second line with the reason and gives way to it.
    if (why.empty() && view.playOnScreen && !view.hintLine.empty())
    {
        SelectScope sel(hdc, fonts.status);
        RECT line1 = l.StatusLine(1);
        ::DrawTextA(hdc, view.hintLine.c_str(), (int)view.hintLine.size(), &line1, kLine);
    }
    // The title and verdict are left out while a long reason occupies the first line.
    if (!left.empty() && !twoLines)
    {
        SelectScope sel(hdc, fonts.status);
        ::DrawTextA(hdc, left.c_str(), (int)left.size(), &first, kLine);
    }
    ::SetTextAlign(hdc, TA_BASELINE | TA_CENTER);
}

} // namespace

bool CounterGlyphAreas(HDC hdc, const RECT& bounds, const BoardView& view, RECT* pPrev, RECT* pNext)
{
    std::string counter = CounterText(view);
    // The bounds must be those the board was drawn in, with status lines, or the areas miss the
    // glyphs.
    BoardLayout l = ComputeBoardLayout(bounds, true);
    if (counter.empty() || ::IsRectEmpty(&l.status))
        return false;
    // Same height and weight as DrawStatus uses, so the measured widths are the drawn ones.
    HFONT bold = BoardFont(StatusFontHeight(l), FW_BOLD, false, view.colors != nullptr && view.colors->system);
    SIZE all = CounterExtent(hdc, bold, counter);
    // The arrows are one byte each, the first and last of the text. With the line ending at 500, a
    // text 60 wide and arrows 5 wide, the areas run from 437 to 448 and from 492 to 503.
    SIZE prev = CounterExtent(hdc, bold, counter.substr(0, 1));
    SIZE next = CounterExtent(hdc, bold, counter.substr(counter.size() - 1));
    RECT line = l.StatusLine(0);
    const int kSlack = 3; // pixels around a glyph that still count as on it
    ::SetRect(pPrev, line.right - all.cx - kSlack, line.top, line.right - all.cx + prev.cx + kSlack, line.bottom);
    ::SetRect(pNext, line.right - next.cx - kSlack, line.top, line.right + kSlack, line.bottom);
    return true;
}

void EnsureSolved(BoardPuzzle& p)
{
    // The count is made once and kept. Whoever puts another puzzle into p must clear solved first,
    // as CZentileWndState::Show does, or the old result stays.
    if (!p.solved)
    {
        p.solve = CountSolutions(p.puzzle.givens);
        p.solved = true;
    }
}

std::string DescribeView(const BoardView& view)
{
    std::string text;
    // Joins the lines with a line break and drops empty ones, so no blank line appears.
    auto add = [&](const std::string& line) {
        if (!line.empty())
            text += (text.empty() ? "" : "\r\n") + line;
    };
    if (view.puzzle == nullptr && view.screenOnly)
        add("No puzzle on the board");
    if (view.withStatus)
    {
        add(WithPlayLine(view, TitleAndVerdict(view)));
        add(CounterText(view));
        // One text only, in DrawStatus's order of precedence: failure, note, hint.
        add(!view.loadFailure.empty() ? view.loadFailure : !view.note.empty() ? view.note : view.hintLine);
    }
    return text;
}

// bounds alone decides the layout and pUpdate only what is repainted, so a partial paint lands on
// the same pixels as a full one.
void DrawBoard(HDC hdc, const RECT& bounds, const BoardView& view, const RECT* pUpdate)
{
    BoardColors defaults = DefaultColors();
    const BoardColors& colors = view.colors ? *view.colors : defaults;
    BoardLayout l = ComputeBoardLayout(bounds, view.withStatus);

    Fonts fonts;
    const bool crisp = colors.system; // smoothed text would mix colours that are not the system's
    fonts.status = BoardFont(StatusFontHeight(l), FW_NORMAL, false, crisp);
    fonts.statusBold = BoardFont(StatusFontHeight(l), FW_BOLD, false, crisp);
    fonts.statusItalic = BoardFont(StatusFontHeight(l), FW_NORMAL, true, crisp);
    CellFonts cellFonts;
    cellFonts.cell = l.cell;
    // A cell of 60 gives big digits 42 high and small ones 16, which fit the 20 of a pencil mark's
    // place.
    cellFonts.bold = BoardFont(l.cell * 70 / 100, FW_BOLD, false, crisp);
    cellFonts.normal = BoardFont(l.cell * 70 / 100, FW_NORMAL, false, crisp);
    cellFonts.small = BoardFont(l.cell * 27 / 100, FW_NORMAL, false, crisp);

    DCStateScope state(hdc); // the kept fonts are deselected when it ends
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextAlign(hdc, TA_BASELINE | TA_CENTER);
    // Measured on the DC drawn to, and before the painter is built from cellFonts.
    cellFonts.boldDigit = DigitHeight(hdc, cellFonts.bold);
    cellFonts.normalDigit = DigitHeight(hdc, cellFonts.normal);
    cellFonts.smallDigit = DigitHeight(hdc, cellFonts.small);
    CellPainter cells(hdc, cellFonts);

    RECT area = bounds;
    if (pUpdate != nullptr && !::IntersectRect(&area, &bounds, pUpdate))
        return;
    cells.Fill(area, colors.c[kColorBackground]);

    const BoardPuzzle* bp = view.puzzle;
    const Puzzle* p = bp ? &bp->puzzle : nullptr;
    bool clash[kCellCount] = {};
    std::uint16_t cand[kCellCount] = {};
    bool solution = false, differ = false;
    if (p != nullptr)
    {
        // Done for the whole grid even in a small update, since a cell's clash depends on peers
        // that may lie outside it.
        FindClashes(*p, clash);
        if (view.showPencil)
            CandidatesFor(*p, cand);
        // With no count yet, or a count of zero, there is no solution to show.
        solution = view.showSolution && bp->solved && bp->solve.count >= 1;
        differ = solution && bp->solve.count >= 2;
    }

    const BoardInks inks = InksFor(colors);
    COLORREF givenFill = inks.givenFill, clashFill = inks.clashFill, differFill = inks.differFill;
    const COLORREF kClashInk = inks.clashInk;

    for (int i = 0; p != nullptr && i < kCellCount; ++i)
    {
        RECT r = l.Cell(i / 9, i % 9);
        if (!Meets(r, pUpdate))
            continue;
        CellPicture pic;
        pic.fill = colors.c[kColorBackground];
        // A digit on the board comes first, then the solution, then pencil marks; each cell shows
        // just one of the three.
        int given = p->givens[i], placed = p->placed[i];
        if (given != 0 || placed != 0)
        {
            if (clash[i] || given != 0)
            {
                pic.ownFill = true;
                // A clash outranks the given's shade, so a clashing given still stands out; a
                // placed digit is shaded only when it clashes.
                pic.fill = clash[i] ? clashFill : givenFill;
            }
            bool isGiven = given != 0;
            pic.big = (char)('0' + (isGiven ? given : placed));
            pic.bigBold = isGiven;
            pic.bigInk = clash[i] ? kClashInk : colors.c[isGiven ? kColorGivens : kColorPlaced];
        }
        else if (solution)
        {
            // With a single solution second equals first, so the shading below is never reached.
            int first = bp->solve.first[i], second = differ ? bp->solve.second[i] : first;
            if (first != second)
            {
                // The two first solutions disagree here: shade it and show the other value small.
                pic.ownFill = true;
                pic.fill = differFill;
                // If the solutions have 3 and 7 here, the cell shows a big 3 with a small 7.
                pic.corner = (char)('0' + second);
                pic.smallInk = colors.c[kColorSolution];
            }
            pic.big = (char)('0' + first);
            pic.bigInk = colors.c[kColorSolution];
        }
        else if (view.showPencil && cand[i] != 0)
        {
            pic.pencil = cand[i];
            pic.smallInk = colors.c[kColorPencil];
        }
        cells.Draw(r, pic);
    }

    // After the cells, whose rectangles leave the lines out.
    DrawLines(cells, l, colors, pUpdate);
    DrawPlayOverlay(hdc, l, view, pUpdate);
    // Only the screen gets the message; elsewhere a board without a puzzle is an empty grid.
    if (p == nullptr && view.screenOnly && Meets(l.grid, pUpdate))
        DrawEmptyMessage(hdc, l, colors);
    DrawStatus(hdc, l, view, fonts, pUpdate);
    DrawFocusCue(hdc, l, view, pUpdate);
}

} // namespace zentile
