/*
 * Finds the first repeated given in a 9x9 grid and words the verdict on a puzzle. VerdictText lets
 * a solution count of 1 win outright, then prefers a clash to the plain count, since it names the
 * cause. CellOf lets one loop serve rows, columns and boxes.
 */
#include "verdict.h"

namespace zentile {
namespace {

// Takes a 0-based unit and position. Box 5, position 7 is row 3 + 2, column 6 + 1, so cell 52.
int CellOf(Unit unit, int index, int k) {
    switch (unit) {
    case Unit::Row: return index * 9 + k;
    case Unit::Column: return k * 9 + index;
    default: return (index / 3 * 3 + k / 3) * 9 + index % 3 * 3 + k % 3;
    }
}

const char* UnitName(Unit unit) {
    switch (unit) {
    case Unit::Row: return "row";
    case Unit::Column: return "column";
    case Unit::Box: return "box";
    default: return "";
    }
}

}  // namespace

Clash FindFirstClash(const std::uint8_t givens[81]) {
    for (Unit unit : { Unit::Row, Unit::Column, Unit::Box }) {
        for (int index = 0; index < 9; ++index) {
            int seen[10] = {};
            for (int k = 0; k < 9; ++k) {
                int v = givens[CellOf(unit, index, k)];
                if (v >= 1 && v <= 9) ++seen[v];
            }
            // A second pass is needed because the first of two equal digits is known to repeat
            // only once the whole unit is counted.
            for (int k = 0; k < 9; ++k) {
                int v = givens[CellOf(unit, index, k)];
                if (v >= 1 && v <= 9 && seen[v] > 1) {
                    Clash c;
                    c.unit = unit;
                    c.index = index + 1;
                    c.digit = v;
                    c.count = seen[v];
                    return c;
                }
            }
        }
    }
    return Clash();
}

std::string DescribeClash(const Clash& clash) {
    if (clash.unit == Unit::None) return std::string();
    static const char* const kCounts[] = { "", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine" };
    // A count outside 2 to 9 is worded as "two", which also keeps the table index in range.
    int n = clash.count >= 2 && clash.count <= 9 ? clash.count : 2;
    return std::string("Givens clash: ") + kCounts[n] + " " + static_cast<char>('0' + clash.digit) + "s in " +
           UnitName(clash.unit) + " " + static_cast<char>('0' + clash.index);
}

std::string VerdictText(const std::uint8_t givens[81], int solutionCount) {
    if (solutionCount == 1) return std::string();
    Clash clash = FindFirstClash(givens);
    if (clash.unit != Unit::None) return DescribeClash(clash);
    return solutionCount <= 0 ? "No solution" : "More than one solution";
}

}  // namespace zentile
