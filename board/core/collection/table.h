// The collection's rows as a table: the text of each cell, and the shown rows - those the
// filter lets through, in the order of one column (ties by number, so a sort is stable and
// the same every time). The order is an index array: 800k rows sort as integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis.h"
#include "puzzle_list.h"

namespace zentile::collection {

enum class Column : std::uint8_t { Number, Title, Givens, Verdict, ER, EP, ED, Hardest, Count };
constexpr int kColumnCount = static_cast<int>(Column::Count);

// "No.", "Title", ... as the list's header shows them.
const char* ColumnName(Column c);
// "one", "several", "none", "clash"; "" pending.
const char* VerdictName(Verdict v);
// Tenths as "9.1".
std::string Tenths(int v);

struct Filter {
    unsigned verdicts = (1u << kVerdictCount) - 1;  // bit per Verdict let through
    // ER in tenths, both ends included; a range narrower than the whole scale lets only
    // rated rows through.
    int erMin = 0, erMax = kErMax;
    int hardest = -1;        // steps::Tech the hardest step must be; -1 any (then only rated rows)
    std::string title;       // found in the title, letters in either case; empty: any
    static constexpr int kErMax = 200;
    bool ErOpen() const { return erMin <= 0 && erMax >= kErMax; }
    // title: the row's title, or null to leave the title test out.
    bool Passes(const Row& row, const std::string* title) const;
    bool NeedsTitles() const { return !title.empty(); }
};

struct SortKey {
    Column column = Column::Number;
    bool descending = false;
};

// The shown rows, as indices into the collection.
class Order {
public:
    // Filters and sorts rows (analysis rows, with list giving titles and givens of rows not
    // yet analysed). Rows without a value in the sorted column go last either way.
    void Build(const Analysis& a, const PuzzleList& list, const Filter& filter, SortKey key);
    std::size_t size() const { return shown_.size(); }
    std::uint32_t operator[](std::size_t i) const { return shown_[i]; }
    const std::vector<std::uint32_t>& shown() const { return shown_; }
    // Where row sits among the shown; -1 when filtered out.
    long Find(std::uint32_t row) const;

private:
    std::vector<std::uint32_t> shown_;
};

// The text of one cell: row i of the collection, with p its puzzle (for the title and,
// before analysis, the givens).
std::string CellText(const Row& row, std::size_t i, const Puzzle& p, Column c);

// Case-insensitive (ASCII letters) search of needle in hay.
bool ContainsText(const std::string& hay, const std::string& needle);

}  // namespace zentile::collection
