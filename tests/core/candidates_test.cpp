/*
 * Checks candidate masks, in which bit d-1 stands for digit d, against a plain reference that
 * tests every cell against its neighbours. Givens and placed values go in as two arrays but are
 * merged into one for the reference. The other tests cover a file's own masks and null arrays,
 * which count as an empty grid.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "puzzle.h"

using namespace zentile;

namespace {

// The digits no row, column or box neighbour holds, checked cell by cell.
std::uint16_t Expected(const std::uint8_t* values, int cell) {
    if (values[cell]) return static_cast<std::uint16_t>(1u << (values[cell] - 1));
    std::uint16_t m = kAllCandidates;
    for (int j = 0; j < 81; ++j) {
        // The cell counts as its own peer here, which changes nothing because a filled cell has
        // already returned.
        const bool peer = j / 9 == cell / 9 || j % 9 == cell % 9 || (j / 27 == cell / 27 && j % 9 / 3 == cell % 9 / 3);
        if (peer && values[j]) m &= static_cast<std::uint16_t>(~(1u << (values[j] - 1)));
    }
    return m;
}

TEST(Candidates, FromGivensAndPlacedValues) {
    const fixtures::Grid g = fixtures::FromLine(fixtures::kPuzzle);
    std::uint8_t placed[81] = {};
    placed[0] = 8;  // from the solution
    placed[80] = 5;
    std::uint8_t all[81];
    for (int i = 0; i < 81; ++i) all[i] = g.v[i] ? g.v[i] : placed[i];
    std::uint16_t got[81];
    ComputeCandidates(g.v, placed, got);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(got[i], Expected(all, i)) << "cell " << i;
}

TEST(Candidates, FileCandidatesWinOverComputedOnes) {
    Puzzle p;
    const fixtures::Grid g = fixtures::FromLine(fixtures::kPuzzle);
    for (int i = 0; i < 81; ++i) p.givens[i] = g.v[i];
    std::uint16_t got[81];
    CandidatesFor(p, got);
    EXPECT_EQ(got[0], Expected(p.givens, 0));
    p.hasCandidates = true;
    // Computed, cell 0 allows 1, 5, 7 and 8; this mask holds 8 alone, so the result tells which
    // source was used.
    p.candidates[0] = 1 << 7;
    CandidatesFor(p, got);
    EXPECT_EQ(got[0], 1 << 7);
}

TEST(Candidates, EmptyGridAllowsEveryDigit) {
    std::uint16_t got[81];
    ComputeCandidates(nullptr, nullptr, got);
    for (int i = 0; i < 81; ++i) EXPECT_EQ(got[i], kAllCandidates);
}

}  // namespace
