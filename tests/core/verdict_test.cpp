// The words the board uses for a puzzle: the first clash of givens and the verdict line.
#include <gtest/gtest.h>

#include <string>

#include "verdict.h"

using namespace zentile;

namespace {

const char kUnique[] = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

struct Grid {
    std::uint8_t g[81] = {};
    explicit Grid(const std::string& line) {
        for (int i = 0; i < 81 && i < (int)line.size(); ++i)
            g[i] = line[i] >= '1' && line[i] <= '9' ? static_cast<std::uint8_t>(line[i] - '0') : 0;
    }
    Grid& Set(int row, int col, int v) {
        g[row * 9 + col] = static_cast<std::uint8_t>(v);
        return *this;
    }
};

TEST(Verdict, NamesTheFirstClashByUnitAndDigit) {
    const std::string empty(81, '.');
    struct Case {
        const char* name;
        Grid grid;
        const char* text;
    } cases[] = {
        // Row 1 of kUnique already holds a 5; a second one in column 3 clashes in row 1 first.
        { "row", Grid(kUnique).Set(0, 2, 5), "Givens clash: two 5s in row 1" },
        // Column 4 of kUnique holds 1, 8 and more; a 7 below the 7 of row 1 in another box.
        { "column", Grid(empty).Set(1, 3, 7).Set(7, 3, 7), "Givens clash: two 7s in column 4" },
        { "box", Grid(empty).Set(3, 3, 2).Set(5, 5, 2), "Givens clash: two 2s in box 5" },
        { "three in a row", Grid(empty).Set(8, 0, 9).Set(8, 4, 9).Set(8, 8, 9), "Givens clash: three 9s in row 9" },
        // A row clash lower down still comes before a column clash higher up.
        { "rows before columns", Grid(empty).Set(0, 0, 4).Set(3, 0, 4).Set(6, 1, 3).Set(6, 7, 3),
          "Givens clash: two 3s in row 7" },
        // Inside a row, the digit met first in reading order.
        { "reading order", Grid(empty).Set(2, 0, 6).Set(2, 1, 1).Set(2, 5, 1).Set(2, 8, 6),
          "Givens clash: two 6s in row 3" },
        { "box 3", Grid(empty).Set(0, 6, 8).Set(2, 8, 8), "Givens clash: two 8s in box 3" },
        { "box 7", Grid(empty).Set(6, 0, 1).Set(8, 2, 1), "Givens clash: two 1s in box 7" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, DescribeClash(FindFirstClash(c.grid.g)));
        EXPECT_EQ(c.text, VerdictText(c.grid.g, 0)) << "a clash is named rather than 'No solution'";
    }
}

TEST(Verdict, WithoutAClashTheCountSpeaks) {
    Grid unique(kUnique), empty(std::string(81, '.'));
    EXPECT_EQ(Unit::None, FindFirstClash(unique.g).unit);
    EXPECT_EQ("", DescribeClash(FindFirstClash(unique.g)));
    EXPECT_EQ("", VerdictText(unique.g, 1)) << "one solution: nothing to say";
    EXPECT_EQ("More than one solution", VerdictText(empty.g, 2));
    EXPECT_EQ("No solution", VerdictText(unique.g, 0));
    // Values outside 1-9 are no givens and cannot clash.
    Grid odd(std::string(81, '.'));
    odd.Set(0, 0, 12).Set(0, 1, 12);
    EXPECT_EQ(Unit::None, FindFirstClash(odd.g).unit);
}

}  // namespace
