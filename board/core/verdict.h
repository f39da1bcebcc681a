// What the board says about a puzzle in words: its first clash of givens, and the verdict
// line shown under the grid, in the entry dialog and on pictures of the board.
//
// Include as "verdict.h" (target zentile_core puts board/core on the include path).
#pragma once

#include <cstdint>
#include <string>

namespace zentile {

enum class Unit { None, Row, Column, Box };

struct Clash {
    Unit unit = Unit::None;  // None: no two givens of a row, column or box are the same
    int index = 0;           // 1-9: rows top to bottom, columns left to right, boxes row-wise
    int digit = 0;           // the repeated digit
    int count = 0;           // how often it stands in that unit (2 or more)
};

// The first clash found: rows 1-9 first, then columns, then boxes; inside a unit the digit
// met first in reading order that stands there more than once. Values outside 1-9 are empty.
Clash FindFirstClash(const std::uint8_t givens[81]);

// "Givens clash: two 5s in row 1"; empty when there is no clash.
std::string DescribeClash(const Clash& clash);

// The verdict for a grid of givens whose solutions were counted (0, 1, or 2 for two or
// more): "Givens clash: ..." when givens repeat, else "No solution" for 0, "More than one
// solution" for 2 or more, and an empty string for exactly one.
std::string VerdictText(const std::uint8_t givens[81], int solutionCount);

}  // namespace zentile
