/*
 * Holds what the layout readers share: collecting puzzles, classifying bytes, scanning rows and
 * reading '#' lines. A reader calls Found::Fresh, fills the puzzle and calls Add, then takes the
 * list with Finish. Found keeps the latest puzzle back in one of two slots, because the next grid
 * may prove to be its solution. ScanRow and ValueRunEnd work on characters, with one table lookup
 * giving each byte's class.
 */
#include "forms.h"

#include <cstring>

#include "solver.h"

namespace zentile::detail {
namespace {

bool IsComplete(const std::uint8_t cells[kCellCount]) {
    for (int i = 0; i < kCellCount; ++i)
        if (!cells[i]) return false;
    return true;
}

// s must be a valid full solution and agree with each cell where p has a value; p's empty cells do
// not matter.
bool IsSolutionOf(const Puzzle& s, const Puzzle& p) {
    if (!IsValidSolution(s.givens)) return false;
    for (int c = 0; c < kCellCount; ++c) {
        const std::uint8_t v = ValueAt(p, c);
        if (v && v != s.givens[c]) return false;
    }
    return true;
}

}  // namespace

// Hands out the slot that is not held. Slots are reused, so every field has to be reset here or it
// would leak into a later puzzle.
Puzzle& Found::Fresh() {
    Puzzle& p = slots_[1 - held_];
    std::memset(p.givens, 0, sizeof p.givens);
    std::memset(p.placed, 0, sizeof p.placed);
    std::memset(p.candidates, 0, sizeof p.candidates);
    std::memset(p.solution, 0, sizeof p.solution);
    p.hasCandidates = p.hasSolution = false;
    p.title.clear();
    p.author.clear();
    p.comment.clear();
    p.source.clear();
    p.level.clear();
    return p;
}

void Found::Add() {
    ++count_;
    Puzzle& p = slots_[1 - held_];
    Puzzle& held = slots_[held_];
    // A held grid that is complete itself takes no solution, so a run of solved grids stays
    // separate puzzles.
    if (holding_ && !held.hasSolution && !IsComplete(held.givens) && IsSolutionOf(p, held)) {
        for (int c = 0; c < kCellCount; ++c) held.solution[c] = p.givens[c];
        held.hasSolution = true;
        list_.push_back(held);
        // The pair is finished, so a further complete grid starts a puzzle of its own.
        holding_ = false;
        return;
    }
    if (holding_) list_.push_back(held);
    // Swaps the slots' roles instead of copying the puzzle; the old held slot is what Fresh hands
    // out next.
    held_ = 1 - held_;
    holding_ = true;
}

void Found::clear() {
    list_.clear();
    holding_ = false;
    count_ = 0;
}

PuzzleList Found::Finish() {
    // The last puzzle is still held back at this point and would otherwise be missing from the
    // list.
    if (holding_) list_.push_back(slots_[held_]);
    holding_ = false;
    count_ = 0;
    return std::move(list_);
}

std::string FoundCells(std::size_t n) { return "found " + Number(n) + " cells, a puzzle needs 81"; }

const char* const kCluePatternReason =
    "this is a clue pattern (two symbols and no digit), not a puzzle";

namespace {
constexpr CellTable MakeCellTable() {
    // Bytes from 0x80 up keep 0, so they count neither as cells nor as stray characters.
    CellTable t{};
    // Everything below 0x80 but spaces and separators is a stray character
    // until the cells below say otherwise (as KindOf has it).
    for (int c = 0; c < 0x80; ++c) t.b[c] = kOtherByte;
    for (char c : {' ', '|', '+', ':', '=', '\''}) t.b[static_cast<unsigned char>(c)] = 0;
    // '0' is a cell without a value, and it sets no marker bit either.
    for (int c = '0'; c <= '9'; ++c) t.b[c] = kCellByte | (c != '0' ? kValueByte : 0);
    t.b[static_cast<int>('.')] = kCellByte | 1;
    t.b[static_cast<int>('-')] = kCellByte | 2;
    t.b[static_cast<int>('*')] = kCellByte | 4;
    t.b[static_cast<int>('_')] = kCellByte | 8;
    t.b[static_cast<int>('x')] = kCellByte | 16;
    t.b[static_cast<int>('X')] = kCellByte | 16;
    return t;
}
}  // namespace

constexpr CellTable kCellTable = MakeCellTable();

int CountBits(unsigned x) {
    int n = 0;
    // x & (x - 1) clears the lowest set bit: 1010 becomes 1000, then 0, so the count is 2.
    for (; x; x &= x - 1) ++n;
    return n;
}

std::size_t ValueRunEnd(const char* s, std::size_t i, std::size_t n) {
    // A machine word at a time: eight bytes natively, four in the 32-bit build.
    using Word = std::size_t;
    // kOnes has 0x01 in every byte and kHigh has 0x80, whatever the word size.
    constexpr Word kOnes = ~Word(0) / 255, kHigh = kOnes * 0x80;
    for (; i + sizeof(Word) <= n; i += sizeof(Word)) {
        Word w;
        std::memcpy(&w, s + i, sizeof w);
        const Word x = w ^ (kOnes * '0');  // '1'-'9' become 1-9
        // The usual zero-byte test: a '0' became 0 in the XOR and is caught here.
        const bool below1 = ((x - kOnes) & ~x & kHigh) != 0;
        // Adding 118 lifts 10 to 128 and sets the high bit, while 9 only reaches 127; or-ing x in
        // catches bytes that had that bit already.
        const bool above9 = (((x + kOnes * (127 - 9)) | x) & kHigh) != 0;
        if (below1 || above9) break;
    }
    while (i < n && s[i] >= '1' && s[i] <= '9') ++i;
    // The byte loop above finishes the tail, or finds the exact stop inside the word that broke
    // the run.
    return i;
}

RowScan ScanRow(std::string_view line) {
    RowScan r;
    const char* s = line.data();
    const std::size_t n = line.size();
    int cells = 0, digits = 0;
    unsigned markers = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned info = CellInfo(s[i]);
        if (info & kCellByte) {
            // Only the first nine cells are stored, but counting goes on, so a caller can tell
            // that the line is too long.
            if (cells < 9 && (info & kValueByte)) r.values[cells] = static_cast<std::uint8_t>(s[i] - '0');
            ++cells;
            digits += (info & kValueByte) != 0;
            r.marks += (info & kMarkerBits) != 0;
            markers |= info;
            if ((info & kValueByte) && cells > static_cast<int>(kLongRun)) {
                const std::size_t end = ValueRunEnd(s, i + 1, n);
                // The cell at i is counted already, so only those after it are added: i = 2000 and
                // end = 3000 add 999.
                cells += static_cast<int>(end - i - 1);
                digits += static_cast<int>(end - i - 1);
                // One short of end, because the loop's ++i follows.
                i = end - 1;
            }
        } else if (info & kOtherByte) {
            if (!r.others) r.firstOtherColumn = static_cast<int>(i) + 1;
            ++r.others;
        } else {
            r.hasPlus |= s[i] == '+';
        }
    }
    r.cells = cells;
    r.digits = digits;
    r.markerKinds = markers & kMarkerBits;
    return r;
}

bool ReadMetaLine(std::string_view line, Puzzle& into) {
    line = Trim(line);
    if (line.empty() || line[0] != '#') return false;
    // A lone '#' is still a '#' line, though it carries nothing.
    if (line.size() < 2) return true;
    std::string value(Trim(line.substr(2)));
    switch (line[1]) {
        case 'A': into.author = value; break;
        case 'D': into.title = value; break;
        case 'C': into.comment = value; break;
        case 'S': into.source = value; break;
        case 'L': into.level = value; break;
        // Fills the source only while it is empty, whereas 'S' overwrites it.
        case 'U': if (into.source.empty()) into.source = value; break;
        case 'B':
            // Joined to an existing comment with "; " so that both are kept.
            if (!value.empty()) into.comment += (into.comment.empty() ? "" : "; ") + value;
            break;
        default: break;  // counts (#N #H #T) and plain comments
    }
    return true;
}

void TakeMeta(Puzzle& from, Puzzle& into) {
    if (from.title.empty() && from.author.empty() && from.comment.empty() && from.source.empty() &&
        from.level.empty())
        return;
    auto take = [](std::string& a, std::string& b) {
        // A field already set in into wins. from is emptied either way, so its data cannot pass to
        // a second puzzle.
        if (b.empty()) b.swap(a);
        a.clear();
    };
    take(from.title, into.title);
    take(from.author, into.author);
    take(from.comment, into.comment);
    take(from.source, into.source);
    take(from.level, into.level);
}

}  // namespace zentile::detail
