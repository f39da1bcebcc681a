#include "forms.h"

#include "solver.h"

namespace zentile::detail {
namespace {

bool IsComplete(const std::uint8_t cells[kCellCount]) {
    for (int i = 0; i < kCellCount; ++i)
        if (!cells[i]) return false;
    return true;
}

bool IsSolutionOf(const Puzzle& s, const Puzzle& p) {
    if (!IsValidSolution(s.givens)) return false;
    for (int c = 0; c < kCellCount; ++c) {
        const std::uint8_t v = ValueAt(p, c);
        if (v && v != s.givens[c]) return false;
    }
    return true;
}

}  // namespace

void Found::push_back(Puzzle&& p) {
    ++count_;
    if (holding_ && !held_.hasSolution && !IsComplete(held_.givens) && IsSolutionOf(p, held_)) {
        for (int c = 0; c < kCellCount; ++c) held_.solution[c] = p.givens[c];
        held_.hasSolution = true;
        list_.push_back(held_);
        holding_ = false;
        return;
    }
    if (holding_) list_.push_back(held_);
    held_ = std::move(p);
    holding_ = true;
}

void Found::clear() {
    list_.clear();
    holding_ = false;
    count_ = 0;
}

PuzzleList Found::Finish() {
    if (holding_) list_.push_back(held_);
    holding_ = false;
    count_ = 0;
    return std::move(list_);
}

std::string FoundCells(std::size_t n) { return "found " + Number(n) + " cells, a puzzle needs 81"; }

const char* const kCluePatternReason =
    "this is a clue pattern (two symbols and no digit), not a puzzle";

unsigned MarkerBit(char c) {
    switch (c) {
        case '.': return 1;
        case '-': return 2;
        case '*': return 4;
        case '_': return 8;
        case 'x': case 'X': return 16;
        default: return 0;
    }
}

int CountBits(unsigned x) {
    int n = 0;
    for (; x; x &= x - 1) ++n;
    return n;
}

RowScan ScanRow(std::string_view line) {
    RowScan r;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        switch (KindOf(c)) {
            case Kind::Digit:
                if (r.cells < 9) r.values[r.cells] = static_cast<std::uint8_t>(c - '0');
                ++r.cells;
                r.digits += c != '0';
                break;
            case Kind::Marker:
                ++r.cells;
                r.markerKinds |= MarkerBit(c);
                break;
            case Kind::Other:
                if (!r.others) r.firstOtherColumn = static_cast<int>(i) + 1;
                ++r.others;
                break;
            case Kind::Separator:
                r.hasPlus |= c == '+';
                break;
            case Kind::Space:
                break;
        }
    }
    return r;
}

bool ReadMetaLine(std::string_view line, Puzzle& into) {
    line = Trim(line);
    if (line.empty() || line[0] != '#') return false;
    if (line.size() < 2) return true;
    std::string value(Trim(line.substr(2)));
    switch (line[1]) {
        case 'A': into.author = value; break;
        case 'D': into.title = value; break;
        case 'C': into.comment = value; break;
        case 'S': into.source = value; break;
        case 'L': into.level = value; break;
        case 'U': if (into.source.empty()) into.source = value; break;
        case 'B':
            if (!value.empty()) into.comment += (into.comment.empty() ? "" : "; ") + value;
            break;
        default: break;  // counts (#N #H #T) and plain comments
    }
    return true;
}

void TakeMeta(Puzzle& from, Puzzle& into) {
    auto take = [](std::string& a, std::string& b) {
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
