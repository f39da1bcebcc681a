// Internal: one reader per layout. Each says whether the text is in its
// layout at all (applies) and, if so, the puzzles or the reason it failed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle.h"
#include "puzzle_list.h"
#include "text_lines.h"

namespace zentile::detail {

// The puzzles a form finds, in text order and stored as they come. A grid
// followed by a complete grid that agrees with it is one puzzle with its
// solution, not two.
class Found {
public:
    // An empty puzzle to fill, then Add it; or push_back one made elsewhere.
    Puzzle& Fresh();
    void Add();
    void push_back(Puzzle&& p) {
        if (&p != &slots_[1 - held_]) Fresh() = std::move(p);
        Add();
    }
    bool empty() const { return count_ == 0; }
    void clear();
    PuzzleList Finish();

private:
    PuzzleList list_;
    // The last one is held until the next shows whether it is its solution.
    Puzzle slots_[2];
    int held_ = 0;
    bool holding_ = false;
    std::size_t count_ = 0;
};

struct FormResult {
    bool applies = false;
    Found puzzles;
    std::string error;
};

// The cells of one line read as a grid row (digits and empty marks; borders,
// group separators and spaces carry none).
struct RowScan {
    int cells = 0;
    int digits = 0;             // 1-9
    int marks = 0;              // empty marks other than 0
    int others = 0;             // letters and other stray characters
    int firstOtherColumn = 0;   // 1-based, when others > 0
    bool hasPlus = false;
    unsigned markerKinds = 0;   // bit per kind of empty mark seen
    std::uint8_t values[9] = {};
};
RowScan ScanRow(std::string_view line);
int CountBits(unsigned x);

// Per byte: whether it is a cell character, a value 1-9, and the bit of its
// kind of empty mark (. - * _ x/X); or a stray character (Kind::Other).
enum : std::uint8_t { kCellByte = 0x80, kValueByte = 0x40, kOtherByte = 0x20, kMarkerBits = 0x1F };
struct CellTable {
    std::uint8_t b[256];
};
extern const CellTable kCellTable;
inline unsigned CellInfo(char c) { return kCellTable.b[static_cast<unsigned char>(c)]; }
inline unsigned MarkerBit(char c) { return CellInfo(c) & kMarkerBits; }  // 0 for digits

// Past this many characters a run is no cell group of any layout; the rest
// of it is skipped a word at a time while it is all digits 1-9 (a
// hostile text of nothing but digits is then refused quickly).
constexpr std::size_t kLongRun = 1024;
std::size_t ValueRunEnd(const char* s, std::size_t i, std::size_t n);

// A maximal run of cell characters on a line.
struct Run {
    std::size_t start = 0, length = 0;
    unsigned markerKinds = 0;
    bool hasValue = false;  // some digit 1-9
};
template <class F>
void ForEachRun(std::string_view line, F f) {
    const char* s = line.data();
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned info = CellInfo(s[i]);
        if (!(info & kCellByte)) {
            ++i;
            continue;
        }
        Run r;
        r.start = i;
        unsigned all = 0;
        const std::size_t plain = n - i > kLongRun ? i + kLongRun : n;
        do {
            all |= info;
            ++i;
        } while (i < plain && ((info = CellInfo(s[i])) & kCellByte));
        if (i == plain) {
            while (i < n && ((info = CellInfo(s[i])) & kCellByte)) {
                all |= info;
                ++i;
                if (info & kValueByte) i = ValueRunEnd(s, i, n);
            }
        }
        r.markerKinds = all & kMarkerBits;
        r.hasValue = (all & kValueByte) != 0;
        r.length = i - r.start;
        f(r);
    }
}

// '#' metadata (#A author, #D description, #C comment, #S source, #L level,
// #U address, #B date). True when the line is a '#' line of any kind.
bool ReadMetaLine(std::string_view line, Puzzle& into);
void TakeMeta(Puzzle& from, Puzzle& into);

// A line that opens a section the sectioned form reads ([Puzzle], [State] ...).
bool IsSectionHeader(std::string_view line);

FormResult ReadSections(const Text& text);
FormResult ReadSpf(const Text& text);
FormResult ReadLibraryLines(const Text& text);
FormResult ReadCandidateLines(const Text& text);
FormResult ReadOneLiners(const Text& text);
FormResult ReadPencilGrid(const Text& text);
FormResult ReadGrids(const Text& text);
FormResult ReadByCount(const Text& text);

// A plain collection, read as the forms read it, in one walk: one puzzle a line, each line 81
// cells of digits and at most one kind of empty mark, with '#' lines and blank lines between,
// LF or CRLF endings. The line walk, the byte checks and the packing of each line into its
// record are one pass, and the text may come in pieces, so a file need not be held whole.
// Anything else (a label, a lone CR, a control byte, a .spf header, a long line ...) stops it:
// such a text goes through the forms whole.
class PlainCollection {
public:
    // Reads the whole lines of s[0, n), a piece of the text following the last one fed; `used`
    // is where the part line left at its end starts (n when `last`). False when the text is not
    // a plain collection.
    bool Feed(const char* s, std::size_t n, bool last, std::size_t& used);
    // The longest part line Feed leaves behind: anything longer is not a plain collection.
    static constexpr std::size_t kLongestLine = 729 + 1;
    // After the last piece: the puzzles, none when the text had none (then it is not plain).
    PuzzleList Finish() { return std::move(list_); }

private:
    bool Cells(const char* s);
    bool MetaLine(std::string_view line);
    PuzzleList list_;
    Puzzle meta_;                 // '#' lines read since the last puzzle
    bool anyMeta_ = false;
    bool firstLine_ = true;       // no line but blank ones read yet
    bool lastMayTakeSolution_ = false;  // the last puzzle is incomplete and has no solution
};

// "found 80 cells, a puzzle needs 81"
std::string FoundCells(std::size_t n);

// Why a text that no form read is not a puzzle.
std::string DescribeFailure(const Text& text);

extern const char* const kCluePatternReason;

}  // namespace zentile::detail
