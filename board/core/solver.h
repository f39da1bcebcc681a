// Validity test: counts the solutions of a grid of givens, stopping at two.
//
// Include as "solver.h" (target zentile_core puts board/core on the include path).
//
// The search (solver_search.h) keeps each digit's candidates as three 27-bit
// band words; row/box interactions inside a band come from one table lookup,
// solved cells clear their column in the other two bands, and naked singles
// and the same column/box rule per stack finish the deductions. It comes in
// two builds of one source: plain 32-bit integer code for any i686, and SSE2
// for a band's nine digit words, taken when the processor has it
// (solver_paths.h). Before the first guess the root also gets the minirow and
// minicolumn rules (three cells take three digits). Guesses go by rules that look only at the constraints
// (fewest candidates, then most open peers, most bivalue peers sharing a
// digit, most candidates cleared, most constrained digits), so a relabelled,
// permuted or transposed copy of a grid is searched alike. A second rule (fewest open peers first) takes turns with
// it under a growing node budget, so a grid on which one rule loses itself is
// settled by the other.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zentile {

struct SolveResult {
    // 0: no solution (this includes clashing givens and values above 9),
    // 1: exactly one, 2: two or more (the count stops there).
    int count = 0;
    // first holds a solution when count >= 1; second when count == 2.
    // The two differ in at least one cell. Values 1-9, row-major.
    std::uint8_t first[81] = {};
    std::uint8_t second[81] = {};
};

// givens: 81 values, row-major, 0 for an empty cell.
SolveResult CountSolutions(const std::uint8_t givens[81]);

// Count only, no copies of the solutions: limit is clamped to [1, 2].
int CountSolutionsOnly(const std::uint8_t givens[81], int limit = 2);

// True when grid is complete (every value 1-9) and breaks no rule.
bool IsValidSolution(const std::uint8_t grid[81]);

}  // namespace zentile
