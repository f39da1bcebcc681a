// Grids spread over lines: nine rows (compact, spaced, boxed, .ss, .sdk
// body, titled collections) and pencil-mark grids with .sdx-style tokens.
#include "forms.h"

#include <string>

namespace zentile::detail {
namespace {

bool IsTokenBreak(char c) {
    const Kind k = KindOf(c);
    return k == Kind::Space || k == Kind::Separator;
}

enum class Token { Value, Placed, Candidates, Empty, Bad };

// Leaves the token's digits in mask, bit d-1 for digit d, so "5" gives 0x10. A leading u marks a
// value placed while solving: "u5" gives the same mask but returns Placed. An Empty token leaves
// mask 0, while a Bad one may leave bits of the digits read before the wrong character, so its
// mask means nothing.
Token Classify(std::string_view t, std::uint16_t& mask) {
    mask = 0;
    if (t.size() == 2 && (t[0] == 'u' || t[0] == 'U') && t[1] >= '1' && t[1] <= '9') {
        mask = static_cast<std::uint16_t>(1u << (t[1] - '1'));
        return Token::Placed;
    }
    if (t.size() == 1 && (t[0] == '0' || KindOf(t[0]) == Kind::Marker)) return Token::Empty;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '1' || c > '9') return Token::Bad;
        mask |= static_cast<std::uint16_t>(1u << (c - '1'));
        if (mask == kAllCandidates) {
            // Every digit seen: what is left only has to be digits.
            if (ValueRunEnd(t.data(), i + 1, t.size()) != t.size()) return Token::Bad;
            break;
        }
    }
    // Length decides here, not the number of bits: "5" is a Value, "57" is Candidates with mask
    // 0x50, and "55" is also Candidates, though just one bit is set.
    return t.size() == 1 ? Token::Value : Token::Candidates;
}

// Calls f once for each stretch of characters between breaks, as a view into line. Leading,
// trailing and repeated breaks give no empty tokens.
template <class F>
void ForEachToken(std::string_view line, F f) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsTokenBreak(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsTokenBreak(line[i])) {
            ++i;
            // Past kLongRun characters the rest of a digit run is skipped in one call. The outer
            // loop then goes on from there, so a token that mixes digits with other characters
            // still ends at its break.
            if (i - start > kLongRun) i = ValueRunEnd(line.data(), i, line.size());
        }
        f(line.substr(start, i - start));
    }
}

}  // namespace

// Applies only when the accepted rows add up to exactly 81 tokens and a placed value or digit
// group was seen. Without that second condition a spaced grid of single digits would be taken as
// pencil marks. A text that doesn't fit returns with applies false and no error, which leaves it
// to other forms.
FormResult ReadPencilGrid(const Text& text) {
    FormResult r;
    struct Cell {
        Token kind;
        std::uint16_t mask;
    };
    // At most 81 cells are kept: a row that would pass them ends the form.
    Cell cells[kCellCount + 1];
    std::size_t count = 0;
    bool anyGroup = false;
    for (const Line& line : text.lines) {
        const std::string_view s = Trim(line.text);
        if (s.empty() || s[0] == '#') continue;
        std::size_t rowCount = 0;
        bool good = true, anyDigit = false;
        ForEachToken(s, [&](std::string_view t) {
            std::uint16_t mask;
            const Token k = Classify(t, mask);
            good &= k != Token::Bad;
            anyDigit |= k == Token::Value || k == Token::Placed || k == Token::Candidates;
            anyGroup |= good && (k == Token::Placed || k == Token::Candidates);
            // Tokens are stored before the row is known to be good. A rejected row doesn't advance
            // count, so the next row overwrites what it left. The bound keeps a long line inside
            // the array while rowCount still counts all of it.
            if (count + rowCount < kCellCount + 1) cells[count + rowCount] = {k, mask};
            ++rowCount;
        });
        // Borders, titles and footers are not part of the grid.
        if (!good || !anyDigit) continue;
        count += rowCount;
        // With 80 cells held, a row of two tokens makes 82 and ends the form here, before anything
        // reads the cells.
        if (count > kCellCount) return r;
    }
    if (!anyGroup || count != kCellCount) return r;
    r.applies = true;
    Puzzle p;
    for (int i = 0; i < kCellCount; ++i) {
        // Value and Placed tokens have exactly one bit set, so the count of trailing zeros is
        // defined: 0x10 has four, which gives 5.
        if (cells[i].kind == Token::Value) p.givens[i] = static_cast<std::uint8_t>(__builtin_ctz(cells[i].mask) + 1);
        if (cells[i].kind == Token::Placed) p.placed[i] = static_cast<std::uint8_t>(__builtin_ctz(cells[i].mask) + 1);
    }
    // Cells written as a bare empty mark carry no pencil marks of their own.
    std::uint16_t computed[kCellCount];
    // Must follow the loop above, since the candidates of a cell depend on the values in the whole
    // grid.
    ComputeCandidates(p.givens, p.placed, computed);
    for (int i = 0; i < kCellCount; ++i)
        p.candidates[i] = cells[i].kind == Token::Empty ? computed[i] : cells[i].mask;
    p.hasCandidates = true;
    // The first walk skipped '#' lines, so they are read in a second one, once the grid has been
    // accepted.
    Puzzle meta;
    for (const Line& line : text.lines) ReadMetaLine(line.text, meta);
    TakeMeta(meta, p);
    r.puzzles.push_back(std::move(p));
    return r;
}

// Collects nine rows into grid, then adds a puzzle and starts again, so one text can yield many.
// Blank lines, metadata and borders may stand between rows without breaking the grid.
FormResult ReadGrids(const Text& text) {
    FormResult r;
    Puzzle pending;        // metadata and title for the next grid
    std::string title;
    int rows = 0;
    bool blockDigits = false;
    unsigned blockMarkers = 0;
    std::uint8_t grid[kCellCount] = {};
    bool cluePattern = false;
    for (const Line& line : text.lines) {
        const std::string_view s = Trim(line.text);
        if (s.empty()) continue;
        if (ReadMetaLine(s, pending)) continue;
        const RowScan row = ScanRow(s);
        // A row of nine empty marks is a row; with '+' in it, it is a border.
        const bool isRow = row.others == 0 && row.cells == 9 && !(row.digits == 0 && row.hasPlus);
        if (isRow) {
            if (rows == 0) {
                blockDigits = false;
                blockMarkers = 0;
            }
            for (int c = 0; c < 9; ++c) grid[rows * 9 + c] = row.values[c] <= 9 ? row.values[c] : 0;
            // '0' is looked for by itself, so a block that writes its empty cells as zeros counts
            // as having digits and can't be taken for a clue pattern.
            blockDigits |= row.digits > 0 || s.find('0') != std::string_view::npos;
            blockMarkers |= row.markerKinds;
            if (++rows == 9) {
                rows = 0;
                // Nine rows without digits but with two or more kinds of mark, such as '.' and
                // 'x', show where clues go, not what they are. A block of one mark throughout is
                // still added, as an empty puzzle.
                if (!blockDigits && CountBits(blockMarkers) >= 2) {
                    cluePattern = true;
                } else {
                    Puzzle& p = r.puzzles.Fresh();
                    for (int i = 0; i < kCellCount; ++i) p.givens[i] = grid[i];
                    p.title = title;
                    TakeMeta(pending, p);
                    r.puzzles.Add();
                }
                title.clear();
            }
            continue;
        }
        const bool border = row.others == 0 && row.digits == 0;
        // The row count is kept, so a box border after row three lets row four follow on.
        if (border) continue;
        // A line of text or a broken row ends any grid in progress; text just
        // before a grid is its title.
        rows = 0;
        if (row.others > 0) title.assign(s.data(), s.size() < 120 ? s.size() : 120);
    }
    r.applies = !r.puzzles.empty() || cluePattern;
    // The reason is reported only if the text gave no puzzle at all; one readable grid is enough
    // to suppress it.
    if (r.puzzles.empty() && cluePattern) r.error = kCluePatternReason;
    return r;
}

// A row that looks like a grid row with a typing error is reported at once with its position.
// Otherwise the whole text is tallied and the checks at the end run from the most specific case to
// a plain cell count.
std::string DescribeFailure(const Text& text) {
    bool anyText = false, anyComment = false, anyCell = false;
    std::size_t found = 0;
    bool anyDigit = false;
    bool seen[256] = {};
    int symbols = 0;
    for (const Line& line : text.lines) {
        const std::string_view s = Trim(line.text);
        if (s.empty()) continue;
        if (s[0] == '#') {
            anyComment = true;
            continue;
        }
        anyText = true;
        const RowScan row = ScanRow(s);
        if (row.others > 0 && row.others <= 3 && row.cells >= 6) {
            const char c = line.text[static_cast<std::size_t>(s.data() - line.text.data()) + row.firstOtherColumn - 1];
            // firstOtherColumn counts from 1 within the trimmed text, so the leading blanks are
            // added back: after two blanks, column 4 becomes column 6 of the line.
            const int column = static_cast<int>(s.data() - line.text.data()) + row.firstOtherColumn;
            return At(line.number, column) + ": '" + std::string(1, c) + "' is not a digit or an empty-cell mark";
        }
        anyDigit |= row.cells > row.marks;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const unsigned info = CellInfo(s[i]);
            if ((info & (kMarkerBits | kOtherByte)) && !seen[static_cast<unsigned char>(s[i])]) {
                seen[static_cast<unsigned char>(s[i])] = true;
                ++symbols;
            } else if ((info & kValueByte) && i + 1 < s.size() && (CellInfo(s[i + 1]) & kValueByte)) {
                // Stops one short of the end of the run because the loop's own increment follows.
                i = ValueRunEnd(s.data(), i + 1, s.size()) - 1;
            }
        }
        if (row.others == 0) {
            if (row.digits == 0 && (row.hasPlus || row.cells != 9)) continue;  // a border
            found += static_cast<std::size_t>(row.cells);
            anyCell |= row.cells > 0;
        } else {
            std::size_t longest = 0;
            ForEachRun(s, [&](const Run& run) {
                if (run.length > longest) longest = run.length;
            });
            // In a line with text, only its longest run counts, and only from nine cells up, so a
            // stray number in a sentence doesn't pass for part of a grid.
            if (longest >= 9) found += longest;
            anyCell |= longest >= 9;
        }
    }
    if (!anyText) return anyComment ? "the text has only comment lines, no puzzle" : "the text is empty";
    if (!anyDigit && symbols == 2) return kCluePatternReason;
    if (!anyCell) return "no grid found: the text has no digits or empty-cell marks in puzzle form";
    if (found == kCellCount) return "found 81 cells, but not laid out as a puzzle the program knows";
    return FoundCells(found);
}

}  // namespace zentile::detail
