// The validity test: counts to two, and hands back the first two solutions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "puzzle.h"
#include "solver.h"
#include "solver_paths.h"

using namespace zentile;
using solver_paths::Path;

namespace {

// Each check runs on every build of the search this processor can run.
template <class Check>
void OnEveryPath(Check check) {
    const Path was = solver_paths::Current();
    for (Path path : {Path::Plain, Path::Sse2}) {
        if (!solver_paths::Use(path)) continue;
        SCOPED_TRACE(path == Path::Plain ? "plain search" : "SSE2 search");
        check();
    }
    solver_paths::Use(was);
}

// A slow, obviously right reference: depth-first over the cell with the
// fewest candidates, counting to two.
int ReferenceCount(std::uint8_t g[81], int limit = 2) {
    for (int i = 0; i < 81; ++i) {
        if (!g[i]) continue;
        for (int j = 0; j < 81; ++j) {
            const bool peer = j != i && (j / 9 == i / 9 || j % 9 == i % 9 || (j / 27 == i / 27 && j % 9 / 3 == i % 9 / 3));
            if (peer && g[j] == g[i]) return 0;
        }
    }
    std::uint16_t cand[81];
    ComputeCandidates(g, nullptr, cand);
    int best = -1, bestCount = 10;
    for (int i = 0; i < 81; ++i) {
        if (g[i]) continue;
        const int n = __builtin_popcount(cand[i]);
        if (n < bestCount) {
            best = i;
            bestCount = n;
        }
    }
    if (best < 0) return 1;
    int total = 0;
    for (int d = 1; d <= 9 && total < limit; ++d) {
        if (!(cand[best] >> (d - 1) & 1)) continue;
        g[best] = static_cast<std::uint8_t>(d);
        total += ReferenceCount(g, limit - total);
        g[best] = 0;
    }
    return total;
}

// `want` givens of the fixtures' known grid, at cells drawn from a small
// deterministic generator that seed carries on from call to call.
fixtures::Grid CutFromSolution(std::uint32_t& seed, int want) {
    const fixtures::Grid full = fixtures::FromLine(fixtures::kSolution);
    fixtures::Grid g{};
    for (int placed = 0; placed < want;) {
        seed = seed * 1103515245u + 12345u;
        const int cell = static_cast<int>((seed >> 16) % 81u);
        if (g.v[cell]) continue;
        g.v[cell] = full.v[cell];
        ++placed;
    }
    return g;
}

bool Agrees(const std::uint8_t* solution, const std::uint8_t* givens) {
    for (int i = 0; i < 81; ++i)
        if (givens[i] && givens[i] != solution[i]) return false;
    return true;
}

struct Case {
    const char* name;
    std::string givens;
    int count;
};

std::vector<Case> Cases() {
    std::string clash = std::string(81, '.');
    clash[0] = clash[1] = '5';
    std::string columnClash = std::string(81, '.');
    columnClash[4] = columnClash[76] = '2';
    std::string boxClash = std::string(81, '.');
    boxClash[30] = boxClash[50] = '9';
    std::string brokenComplete = fixtures::kSolution;
    std::swap(brokenComplete[0], brokenComplete[1]);
    std::string emptyBox = std::string(81, '.');
    // Digit 1 is ruled out of every cell of box 1 without two givens meeting.
    emptyBox[3] = '1';
    emptyBox[15] = '1';
    emptyBox[18] = '2';
    emptyBox[19] = '3';
    emptyBox[20] = '4';
    return {
        {"one solution", fixtures::kPuzzle, 1},
        {"another with one solution", fixtures::kSecond, 1},
        {"no solution, no clash", fixtures::kNoSolution, 0},
        {"several solutions", fixtures::kSeveral, 2},
        {"complete grid", fixtures::kSolution, 1},
        {"complete grid that breaks a rule", brokenComplete, 0},
        {"clash in a row", clash, 0},
        {"clash in a column", columnClash, 0},
        {"clash in a box", boxClash, 0},
        {"no cell for a digit", emptyBox, 0},
        {"empty grid", std::string(81, '.'), 2},
        {"single given", "7" + std::string(80, '.'), 2},
        // Seven givens: trying the digit that clears most first once led
        // the search into a part of the tree without a solution too large
        // to finish.
        {"sparse grid with several solutions",
         "453..................453........................................3................", 2},
        // The same digits in two minirows of a band leave that band without a
        // way through long before any cell shows it; a search that opens the
        // empty bands first wanders there for good.
        {"same digits in two minirows of a band",
         "165.........165" + std::string(66, '.'), 2},
        {"same digits in two minirows, row swapped",
         "...345...534" + std::string(16, '.') + "8" + std::string(52, '.'), 2},
        {"same digits in two minirows of the last band",
         "...1....................................3................879............798......", 2},
        {"same digits in two minirows with a lone given beside",
         "4.................5.........................4............837.........378.........", 2},
    };
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Solver : public ::testing::TestWithParam<Case> {};

TEST_P(Solver, CountsAndSolutionsHold) {
    const Case& c = GetParam();
    const fixtures::Grid g = fixtures::FromLine(c.givens);
  OnEveryPath([&] {
    const SolveResult r = CountSolutions(g.v);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(CountSolutionsOnly(g.v), c.count);
    EXPECT_EQ(CountSolutionsOnly(g.v, 1), c.count ? 1 : 0);
    if (r.count >= 1) {
        EXPECT_TRUE(IsValidSolution(r.first));
        EXPECT_TRUE(Agrees(r.first, g.v));
    }
    if (r.count == 2) {
        EXPECT_TRUE(IsValidSolution(r.second));
        EXPECT_TRUE(Agrees(r.second, g.v));
        EXPECT_NE(FormatLine(r.first), FormatLine(r.second));
    }
  });
}

TEST_P(Solver, AgreesWithTheReference) {
    const Case& c = GetParam();
    fixtures::Grid g = fixtures::FromLine(c.givens);
    fixtures::Grid copy = g;
    const int expected = ReferenceCount(copy.v);
    OnEveryPath([&] { EXPECT_EQ(CountSolutions(g.v).count, expected); });
}

INSTANTIATE_TEST_SUITE_P(Cases, Solver, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n;
                             for (const char* ch = info.param.name; *ch; ++ch)
                                 n += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             return n;
                         });

TEST(SolverResult, UniqueSolutionIsTheKnownOne) {
    const fixtures::Grid g = fixtures::FromLine(fixtures::kPuzzle);
    EXPECT_EQ(FormatLine(CountSolutions(g.v).first), fixtures::kSolution);
}

TEST(SolverResult, ValuesAboveNineCountAsNoSolution) {
    fixtures::Grid g = fixtures::FromLine(fixtures::kPuzzle);
    g.v[0] = 12;
    EXPECT_EQ(CountSolutions(g.v).count, 0);
}

// A 17-given puzzle with one more given anywhere: its own digit keeps the one solution, any
// other that clashes with no given leaves none (the grid then breaks far from its givens, where
// only the rules at the root find out at once). Both builds, every empty cell.
TEST(SolverResult, OneMoreGivenOnASeventeenGivenPuzzleKeepsOrEndsItsSolution) {
    const fixtures::Grid base = fixtures::FromLine(
        "........1........2..3.45..........4....67.1....5...........2.3..6.......17..8.9..");
    OnEveryPath([&] {
        const SolveResult one = CountSolutions(base.v);
        ASSERT_EQ(one.count, 1);
        int wrong = 0;
        for (int cell = 0; cell < 81; ++cell) {
            if (base.v[cell]) continue;
            for (int v = 1; v <= 9; ++v) {
                fixtures::Grid g = base;
                g.v[cell] = static_cast<std::uint8_t>(v);
                const int r = cell / 9, c = cell % 9;
                bool clash = false;
                for (int k = 0; k < 9; ++k) {
                    clash |= base.v[r * 9 + k] == v || base.v[k * 9 + c] == v;
                    clash |= base.v[(r / 3 * 3 + k / 3) * 9 + c / 3 * 3 + k % 3] == v;
                }
                if (clash) continue;
                SCOPED_TRACE(FormatLine(g.v));
                const bool right = one.first[cell] == v;
                wrong += !right;
                EXPECT_EQ(CountSolutionsOnly(g.v), right ? 1 : 0);
            }
        }
        EXPECT_GT(wrong, 200);
    });
}

TEST(SolverResult, EveryRemovedGivenOfAMinimalPuzzleMatchesTheReference) {
    // kPuzzle is minimal: dropping any one given leaves several solutions.
    const fixtures::Grid full = fixtures::FromLine(fixtures::kPuzzle);
    for (int i = 0; i < 81; ++i) {
        if (!full.v[i]) continue;
        SCOPED_TRACE("without the given at cell " + std::to_string(i));
        fixtures::Grid g = full;
        g.v[i] = 0;
        fixtures::Grid copy = g;
        const SolveResult r = CountSolutions(g.v);
        EXPECT_EQ(r.count, ReferenceCount(copy.v));
        EXPECT_EQ(r.count, 2);
    }
}

}  // namespace

namespace {

// Puzzles cut from a known grid with a small deterministic generator: few
// givens give several solutions, more give one, and a changed given that
// clashes with no other given usually gives none. Each count must match the
// reference, and the solutions must be real, keep the givens and differ.
TEST(SolverGenerated, CountsAndSolutionsMatchTheReference) {
    const fixtures::Grid full = fixtures::FromLine(fixtures::kSolution);
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    int seen[3] = {0, 0, 0};
    for (int k = 0; k < 120; ++k) {
        fixtures::Grid g{};
        const int givens = 22 + k % 14;
        for (int placed = 0; placed < givens;) {
            const int cell = next(81);
            if (g.v[cell]) continue;
            g.v[cell] = full.v[cell];
            ++placed;
        }
        if (k % 3 == 2) {
            // Change one given to another value that no given shares a unit with.
            for (int tries = 0; tries < 50; ++tries) {
                const int cell = next(81);
                if (!g.v[cell]) continue;
                const std::uint8_t old = g.v[cell];
                g.v[cell] = static_cast<std::uint8_t>(1 + next(9));
                if (g.v[cell] != old) {
                    bool clash = false;
                    for (int j = 0; j < 81; ++j) {
                        const bool peer = j != cell && (j / 9 == cell / 9 || j % 9 == cell % 9 ||
                                                        (j / 27 == cell / 27 && j % 9 / 3 == cell % 9 / 3));
                        clash |= peer && g.v[j] == g.v[cell];
                    }
                    if (!clash) break;
                }
                g.v[cell] = old;
            }
        }
        SCOPED_TRACE("case " + std::to_string(k) + ": " + FormatLine(g.v));
        fixtures::Grid copy = g;
        const int expected = ReferenceCount(copy.v);
        ++seen[expected];
      OnEveryPath([&] {
        const SolveResult r = CountSolutions(g.v);
        ASSERT_EQ(r.count, expected);
        EXPECT_EQ(CountSolutionsOnly(g.v), expected);
        if (r.count >= 1) {
            EXPECT_TRUE(IsValidSolution(r.first));
            EXPECT_TRUE(Agrees(r.first, g.v));
        }
        if (r.count == 2) {
            EXPECT_TRUE(IsValidSolution(r.second));
            EXPECT_TRUE(Agrees(r.second, g.v));
            EXPECT_NE(FormatLine(r.first), FormatLine(r.second));
        }
      });
    }
    // The table covers every outcome.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

}  // namespace

namespace {

// A copy of g with its digits relabelled, rows permuted within bands and
// columns within stacks, bands and stacks permuted, and (when asked)
// transposed: the same puzzle laid out differently, with the same count.
// cellOf[i] says where cell i of the copy came from.
struct Isomorph {
    int digit[10];
    int cellOf[81];

    Isomorph(std::uint32_t seed, bool transpose) {
        auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
        };
        auto shuffle = [&next](int* v, int n) {
            for (int i = n - 1; i > 0; --i) std::swap(v[i], v[next(i + 1)]);
        };
        for (int d = 0; d < 10; ++d) digit[d] = d;
        shuffle(digit + 1, 9);
        int bands[3] = {0, 1, 2}, stacks[3] = {0, 1, 2}, rows[9], cols[9];
        shuffle(bands, 3);
        shuffle(stacks, 3);
        for (int b = 0; b < 3; ++b) {
            int inner[3] = {0, 1, 2};
            shuffle(inner, 3);
            for (int k = 0; k < 3; ++k) rows[3 * b + k] = 3 * bands[b] + inner[k];
            shuffle(inner, 3);
            for (int k = 0; k < 3; ++k) cols[3 * b + k] = 3 * stacks[b] + inner[k];
        }
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) cellOf[r * 9 + c] = transpose ? cols[c] * 9 + rows[r] : rows[r] * 9 + cols[c];
    }

    fixtures::Grid Apply(const std::uint8_t* g) const {
        fixtures::Grid out;
        for (int i = 0; i < 81; ++i) out.v[i] = static_cast<std::uint8_t>(digit[g[cellOf[i]]]);
        return out;
    }
};

// Puzzles of every outcome: the fixtures, each with one given taken away and
// one wrong given added, and a sweep of generated ones. Each keeps its count
// (the reference's, on the original) in every layout, and a unique solution
// comes back laid out as its copy is.
TEST(SolverIsomorphs, EveryLayoutHasTheOriginalsCount) {
    std::vector<std::string> puzzles = {fixtures::kPuzzle, fixtures::kSecond, fixtures::kNoSolution,
                                        fixtures::kSeveral, std::string(81, '.')};
    for (const char* base : {fixtures::kPuzzle, fixtures::kSecond}) {
        const std::string line = base;
        const SolveResult solved = CountSolutions(fixtures::FromLine(line).v);
        ASSERT_EQ(solved.count, 1);
        for (int i = 0; i < 81; i += 7) {
            std::string fewer = line;
            if (fewer[i] != '.') fewer[i] = '.';
            puzzles.push_back(fewer);
            std::string wrong = line;
            if (wrong[i] == '.') {
                // Any value other than the solution's that clashes with no given.
                for (char v = '1'; v <= '9'; ++v) {
                    if (v - '0' == solved.first[i]) continue;
                    bool clash = false;
                    for (int j = 0; j < 81; ++j) {
                        const bool peer = j != i && (j / 9 == i / 9 || j % 9 == i % 9 ||
                                                     (j / 27 == i / 27 && j % 9 / 3 == i % 9 / 3));
                        clash |= peer && line[j] == v;
                    }
                    if (!clash) {
                        wrong[i] = v;
                        break;
                    }
                }
                puzzles.push_back(wrong);
            }
        }
    }
    std::uint32_t seed = 777;
    for (int k = 0; k < 24; ++k) {
        const fixtures::Grid g = CutFromSolution(seed, 20 + k % 10);
        puzzles.push_back(FormatLine(g.v));
    }

    int seen[3] = {0, 0, 0};
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        const fixtures::Grid original = fixtures::FromLine(puzzles[p]);
        fixtures::Grid copy = original;
        const int expected = ReferenceCount(copy.v);
        ++seen[expected];
      OnEveryPath([&] {
        const SolveResult base = CountSolutions(original.v);
        for (int t = 0; t < 6; ++t) {
            const Isomorph iso(static_cast<std::uint32_t>(1000 * p + t), t % 2 == 1);
            const fixtures::Grid g = iso.Apply(original.v);
            SCOPED_TRACE("puzzle " + std::to_string(p) + " layout " + std::to_string(t) + ": " + FormatLine(g.v));
            const SolveResult r = CountSolutions(g.v);
            ASSERT_EQ(r.count, expected);
            EXPECT_EQ(CountSolutionsOnly(g.v), expected);
            if (r.count >= 1) {
                EXPECT_TRUE(IsValidSolution(r.first));
                EXPECT_TRUE(Agrees(r.first, g.v));
            }
            if (r.count == 1) {
                EXPECT_EQ(FormatLine(r.first), FormatLine(iso.Apply(base.first).v));
            }
            if (r.count == 2) {
                EXPECT_TRUE(IsValidSolution(r.second));
                EXPECT_TRUE(Agrees(r.second, g.v));
                EXPECT_NE(FormatLine(r.first), FormatLine(r.second));
            }
        }
      });
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

}  // namespace

namespace {

// The two builds are one search: on every puzzle they reach the same
// solutions in the same order, so a fault that only weakens one build's
// deductions (the count would still come out right) shows up here.
TEST(SolverPaths, BothBuildsSearchAlike) {
#if defined(__SSE2__)
    ASSERT_TRUE(solver_paths::Available(Path::Sse2));
#endif
    if (!solver_paths::Available(Path::Sse2)) GTEST_SKIP() << "this processor has no SSE2";
    const Path was = solver_paths::Current();
    std::uint32_t seed = 4242;
    int seen[3] = {0, 0, 0};
    for (int k = 0; k < 200; ++k) {
        fixtures::Grid g = CutFromSolution(seed, 17 + k % 16);
        if (k % 4 == 3) g.v[(seed >> 8) % 81u] = static_cast<std::uint8_t>(1 + (seed >> 4) % 9u);
        SCOPED_TRACE("case " + std::to_string(k) + ": " + FormatLine(g.v));
        solver_paths::Use(Path::Plain);
        const SolveResult plain = CountSolutions(g.v);
        solver_paths::Use(Path::Sse2);
        const SolveResult sse2 = CountSolutions(g.v);
        ++seen[plain.count];
        ASSERT_EQ(plain.count, sse2.count);
        if (plain.count >= 1) {
            EXPECT_EQ(FormatLine(plain.first), FormatLine(sse2.first));
        }
        if (plain.count == 2) {
            EXPECT_EQ(FormatLine(plain.second), FormatLine(sse2.second));
        }
    }
    solver_paths::Use(was);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

}  // namespace
