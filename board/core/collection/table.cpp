/*
 * Gives the text of the table's cells and decides which rows show and in what order. Order::Build
 * filters the rows and then takes one of three ways: rows by number are already in order, titles
 * are sorted through an index array, and other columns are packed with the row number into 64-bit
 * integers. The result is a list of row indices, so the rows themselves never move.
 */
#include "table.h"

#include <algorithm>

#include "step.h"

namespace zentile::collection {

const char* ColumnName(Column c) {
    static const char* const names[kColumnCount] = {"No.", "Title", "Givens", "Verdict",
                                                    "ER",  "EP",    "ED",     "Hardest technique"};
    const int i = static_cast<int>(c);
    return i >= 0 && i < kColumnCount ? names[i] : "";
}

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::One: return "one";
        case Verdict::Several: return "several";
        case Verdict::None: return "none";
        case Verdict::Clash: return "clash";
        case Verdict::Pending: break;
    }
    return "";
}

// 91 gives "9.1". v must not be negative, or the remainder would put a second minus sign after the
// point.
std::string Tenths(int v) {
    std::string s = std::to_string(v / 10) + "." + std::to_string(v % 10);
    return s;
}

namespace {

// Changes only A to Z and leaves other bytes alone, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Ordinal of a title, letters in either case; the shorter first when one begins the other.
bool TitleLess(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        const unsigned char x = static_cast<unsigned char>(Lower(a[i]));
        const unsigned char y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

// The largest key, so an ascending sort puts rows without a value last.
constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

}  // namespace

bool ContainsText(const std::string& hay, const std::string& needle) {
    if (needle.empty()) return true;
    if (needle.size() > hay.size()) return false;
    for (std::size_t at = 0; at + needle.size() <= hay.size(); ++at) {
        std::size_t k = 0;
        while (k < needle.size() && Lower(hay[at + k]) == Lower(needle[k])) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

bool Filter::Passes(const Row& row, const std::string* t) const {
    // Bit n stands for the verdict with value n: a mask of 1 lets only Verdict::One through.
    if (!(verdicts >> static_cast<int>(row.verdict) & 1u)) return false;
    // A fully open range skips this test, which is how unrated and pending rows get through.
    if (!ErOpen() && (!row.rated || row.er < erMin || row.er > erMax)) return false;
    if (hardest >= 0 && (!row.rated || row.hardest != hardest)) return false;
    // Build passes null here and tests the title itself, after fetching the puzzle.
    if (t != nullptr && !ContainsText(*t, title)) return false;
    return true;
}

namespace {

std::uint32_t KeyOf(const Row& row, std::size_t i, const Puzzle& p, Column c) {
    switch (c) {
        case Column::Number: return static_cast<std::uint32_t>(i);
        case Column::Givens:
            // A pending row has no count yet, so p must hold its puzzle; Build fetches it for this
            // column.
            return row.verdict != Verdict::Pending ? row.givens : static_cast<std::uint32_t>(CountGivens(p));
        case Column::Verdict: return row.verdict == Verdict::Pending ? kMissing : static_cast<std::uint32_t>(row.verdict);
        case Column::ER: return row.rated ? static_cast<std::uint32_t>(row.er) : kMissing;
        case Column::EP: return row.rated ? static_cast<std::uint32_t>(row.ep) : kMissing;
        case Column::ED: return row.rated ? static_cast<std::uint32_t>(row.ed) : kMissing;
        case Column::Hardest: return row.rated && row.hardest != 0xFF ? row.hardest : kMissing;
        // Titles have no integer key; Build sorts them on its own path.
        case Column::Title:
        case Column::Count: break;
    }
    return kMissing;
}

}  // namespace

void Order::Build(const Analysis& a, const PuzzleList& list, const Filter& filter, SortKey key) {
    // Only rows that both the analysis and the list have.
    const std::size_t n = std::min(a.size(), list.size());
    const bool byTitle = key.column == Column::Title, byNumber = key.column == Column::Number;
    const bool needPuzzle = filter.NeedsTitles() || byTitle || key.column == Column::Givens;
    shown_.clear();
    // Every row in the file's order, as a window opens on a new load: no row to look at.
    if (byNumber && filter.verdicts == Filter().verdicts && filter.ErOpen() && filter.hardest < 0 &&
        !filter.NeedsTitles()) {
        // No row is tested or fetched on this path; descending with n = 3 gives 2, 1, 0.
        shown_.resize(n);
        for (std::size_t i = 0; i < n; ++i) shown_[i] = static_cast<std::uint32_t>(key.descending ? n - 1 - i : i);
        return;
    }
    if (byTitle || byNumber) shown_.reserve(n);
    std::vector<std::uint64_t> keys;  // value << 32 | row: one integer sort, ties by row
    std::vector<std::string> titles;  // by title: each shown row's, in shown_'s order
    Puzzle p;
    for (std::size_t i = 0; i < n; ++i) {
        const Row& row = a.row(i);
        if (!filter.Passes(row, nullptr)) continue;  // the cheap tests before the puzzle
        if (needPuzzle) {
            list.Get(i, p);
            if (filter.NeedsTitles() && !ContainsText(p.title, filter.title)) continue;
        }
        if (byTitle || byNumber) {  // by number: already in order
            shown_.push_back(static_cast<std::uint32_t>(i));
            if (byTitle) titles.push_back(p.title);
            continue;
        }
        std::uint32_t v = KeyOf(row, i, p, key.column);
        // Turns the value round so that the ascending sort below runs downwards: 0 becomes
        // 0xFFFFFFFE, still under kMissing. Missing rows keep their key and stay last, and ties
        // still go by rising row number.
        if (key.descending && v != kMissing) v = kMissing - 1 - v;
        keys.push_back(std::uint64_t(v) << 32 | i);
    }
    if (byTitle) {
        // Positions are sorted instead of the strings, because titles and shown_ must stay in step
        // while the comparator reads titles.
        std::vector<std::uint32_t> at(shown_.size());
        for (std::uint32_t k = 0; k < at.size(); ++k) at[k] = k;
        const bool down = key.descending;
        std::sort(at.begin(), at.end(), [&](std::uint32_t x, std::uint32_t y) {
            const std::string &tx = titles[x], &ty = titles[y];
            if (tx.empty() != ty.empty()) return ty.empty();  // untitled last either way
            if (down ? TitleLess(ty, tx) : TitleLess(tx, ty)) return true;
            // Titles equal but for case fall through both tests to the position, which follows the
            // row number, so ties rise in either direction.
            if (down ? TitleLess(tx, ty) : TitleLess(ty, tx)) return false;
            return x < y;
        });
        std::vector<std::uint32_t> sorted(at.size());
        // Turns sorted positions back into row indices.
        for (std::size_t k = 0; k < at.size(); ++k) sorted[k] = shown_[at[k]];
        shown_.swap(sorted);
        return;
    }
    if (byNumber) {
        if (key.descending) std::reverse(shown_.begin(), shown_.end());
        return;
    }
    std::sort(keys.begin(), keys.end());
    shown_.resize(keys.size());
    // The cast drops the value in the upper half and leaves the row number.
    for (std::size_t k = 0; k < keys.size(); ++k) shown_[k] = static_cast<std::uint32_t>(keys[k]);
}

long Order::Find(std::uint32_t row) const {
    // A linear search, since shown_ is in the sorted column's order and not by row number.
    auto it = std::find(shown_.begin(), shown_.end(), row);
    return it == shown_.end() ? -1 : static_cast<long>(it - shown_.begin());
}

std::string CellText(const Row& row, std::size_t i, const Puzzle& p, Column c) {
    switch (c) {
        // Rows count from 0, the shown numbers from 1.
        case Column::Number: return std::to_string(i + 1);
        case Column::Title: return p.title;
        case Column::Givens: return std::to_string(row.verdict != Verdict::Pending ? row.givens : CountGivens(p));
        case Column::Verdict:
            return row.verdict == Verdict::One && !row.rated ? "one (not rated)" : VerdictName(row.verdict);
        case Column::ER: return row.rated ? Tenths(row.er) : std::string();
        case Column::EP: return row.rated ? Tenths(row.ep) : std::string();
        case Column::ED: return row.rated ? Tenths(row.ed) : std::string();
        case Column::Hardest:
            // The range check keeps a value outside the technique list from reaching TechName.
            return row.rated && row.hardest < static_cast<int>(steps::Tech::Count)
                       ? steps::TechName(static_cast<steps::Tech>(row.hardest))
                       : std::string();
        case Column::Count: break;
    }
    return std::string();
}

}  // namespace zentile::collection
