// The step solver: each technique on a small state built by hand (every other
// candidate left open, so only the pattern made can fire), and the rating of
// whole puzzles, with every step checked against the solution.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "rater.h"
#include "solver.h"
#include "technique.h"

using namespace zentile::steps;

namespace {

int CellAt(const std::string& rc) { return (rc[1] - '1') * 9 + (rc[3] - '1'); }

// A board with values and every candidate open; patterns are cut into it.
struct Board {
    std::uint8_t value[81] = {};
    std::uint16_t keep[81];
    Board() {
        for (auto& k : keep) k = 0x1FF;
    }
    // d stays only in `cells` of the unit of kind ('r', 'c', 'b') number n (1-9).
    Board& Only(int d, char kind, int n, std::initializer_list<const char*> cells) {
        for (int i = 0; i < 81; ++i) {
            const bool in = kind == 'r' ? i / 9 == n - 1 : kind == 'c' ? i % 9 == n - 1 : BoxOf(i) == n - 1;
            if (in) keep[i] &= std::uint16_t(~(1u << (d - 1)));
        }
        for (const char* c : cells) keep[CellAt(c)] |= std::uint16_t(1u << (d - 1));
        return *this;
    }
    Board& Exactly(const char* cell, const char* digits) {
        std::uint16_t m = 0;
        for (const char* p = digits; *p; ++p) m |= std::uint16_t(1u << (*p - '1'));
        keep[CellAt(cell)] = m;
        return *this;
    }
    Board& Value(const char* cell, int d) {
        value[CellAt(cell)] = std::uint8_t(d);
        return *this;
    }
    Grid Make() const {
        Grid g;
        g.LoadCandidates(value, keep);
        return g;
    }
};

// "r1c9=9" for a placement, then "r2c4<>45" per cell with removals, in cell order.
std::string Effect(const Step& s) {
    std::string out;
    if (s.placeCell >= 0) out = CellName(s.placeCell) + "=" + char('0' + s.placeDigit);
    for (int c = 0; c < 81; ++c) {
        if (!s.elim[c]) continue;
        if (!out.empty()) out += " ";
        out += CellName(c) + "<>";
        for (int d = 1; d <= 9; ++d)
            if (s.elim[c] >> (d - 1) & 1) out += char('0' + d);
    }
    return out;
}

// Digit d goes from every cell of rows `rows` that has it on board b, but the ones listed.
std::string RowsLose(const Board& b, int d, std::initializer_list<int> rows,
                     std::initializer_list<const char*> except) {
    const Grid g = b.Make();
    std::string out;
    for (int c = 0; c < 81; ++c) {
        bool inRow = false;
        for (int r : rows) inRow = inRow || c / 9 == r - 1;
        bool kept = false;
        for (const char* e : except) kept = kept || CellAt(e) == c;
        if (!inRow || kept || !g.Has(c, d)) continue;
        if (!out.empty()) out += " ";
        out += CellName(c) + "<>" + char('0' + d);
    }
    return out;
}

// Every cell with its solution's digit and the next one up (a grave of two solutions: each digit
// twice in every unit), and r1c1 with a third digit: that one must be true.
Board Grave() {
    Board b;
    const auto sol = fixtures::FromLine(fixtures::kSolution);
    for (int c = 0; c < 81; ++c) b.keep[c] = std::uint16_t(1u << (sol.v[c] - 1) | 1u << (sol.v[c] % 9));
    b.keep[0] |= std::uint16_t(1u << ((sol.v[0] + 1) % 9));
    return b;
}

Board Pointing() { return Board().Only(3, 'b', 1, {"r1c1", "r1c2"}); }
Board ThreeColumns() {
    return Board().Only(1, 'c', 1, {"r1c1", "r9c1"}).Only(1, 'c', 5, {"r1c5", "r5c5"}).Only(1, 'c', 9, {"r5c9", "r9c9"});
}

struct Case {
    const char* name;
    std::function<Board()> board;
    std::function<TechniquePtr()> technique;
    Tech tech;      // Tech::Count: the technique must find nothing
    int rating;
    std::string effect;
};

Board Row1UpTo8() {
    Board b;
    for (int c = 0; c < 8; ++c) b.value[c] = std::uint8_t(c + 1);
    return b;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"full house", Row1UpTo8, MakeHiddenSingle, Tech::FullHouse, 10, "r1c9=9"},
        {"hidden single in a box",
         [] { return Board().Value("r2c5", 5).Value("r3c8", 5).Value("r5c2", 5).Value("r9c3", 5); },
         MakeHiddenSingle, Tech::HiddenSingleBox, 12, "r1c1=5"},
        {"hidden single in a row", [] { return Board().Only(5, 'r', 1, {"r1c9"}); }, MakeHiddenSingle,
         Tech::HiddenSingleLine, 15, "r1c9=5"},
        {"naked single", [] { return Board().Exactly("r5c5", "4"); }, MakeNakedSingle, Tech::NakedSingle, 23,
         "r5c5=4"},
        {"pointing", Pointing, [] { return MakeLocking(false); }, Tech::Pointing, 26,
         RowsLose(Pointing(), 3, {1}, {"r1c1", "r1c2"})},
        // The removal from row 1 leaves 3 one place in box 2; the direct step only places.
        {"direct pointing",
         [] { return Board().Only(3, 'b', 1, {"r1c1", "r1c2"}).Only(3, 'b', 2, {"r1c4", "r1c5", "r2c6"}); },
         [] { return MakeLocking(true); }, Tech::DirectPointing, 17, "r2c6=3"},
        {"claiming", [] { return Board().Only(8, 'r', 5, {"r5c1", "r5c2"}); }, [] { return MakeLocking(false); },
         Tech::Claiming, 28, "r4c1<>8 r4c2<>8 r4c3<>8 r6c1<>8 r6c2<>8 r6c3<>8"},
        {"naked pair", [] { return Board().Exactly("r1c1", "12").Exactly("r1c2", "12"); },
         [] { return MakeNakedSet(2); }, Tech::NakedPair, 30,
         "r1c3<>12 r2c1<>12 r2c2<>12 r2c3<>12 r3c1<>12 r3c2<>12 r3c3<>12"},
        {"hidden pair", [] { return Board().Only(6, 'r', 5, {"r5c2", "r5c8"}).Only(7, 'r', 5, {"r5c2", "r5c8"}); },
         [] { return MakeHiddenSet(2, false); }, Tech::HiddenPair, 34, "r5c2<>1234589 r5c8<>1234589"},
        {"X-Wing",
         [] { return Board().Only(7, 'r', 2, {"r2c3", "r2c6"}).Only(7, 'r', 8, {"r8c3", "r8c6"}); },
         [] { return MakeFish(2); }, Tech::XWing, 32,
         "r1c3<>7 r1c6<>7 r3c3<>7 r3c6<>7 r4c3<>7 r4c6<>7 r5c3<>7 r5c6<>7 r6c3<>7 r6c6<>7 r7c3<>7 r7c6<>7 "
         "r9c3<>7 r9c6<>7"},
        // A fin (a third place in one row) makes it no basic fish.
        {"X-Wing with a fin",
         [] { return Board().Only(7, 'r', 2, {"r2c3", "r2c6", "r2c5"}).Only(7, 'r', 8, {"r8c3", "r8c6"}); },
         [] { return MakeFish(2); }, Tech::Count, 0, ""},
        {"XY-Wing", [] { return Board().Exactly("r5c5", "12").Exactly("r5c1", "13").Exactly("r1c5", "23"); },
         [] { return MakeXYWing(false); }, Tech::XYWing, 42, "r1c1<>3"},
        {"unique rectangle type 1",
         [] {
             return Board().Exactly("r1c1", "45").Exactly("r1c4", "45").Exactly("r2c1", "45").Exactly("r2c4", "459");
         },
         MakeUniqueLoops, Tech::UniqueRectangle, 45, "r2c4<>45"},
        // The same corners with a given in the fourth: no deadly pattern, nothing to remove.
        {"rectangle broken by a given",
         [] { return Board().Exactly("r1c1", "45").Exactly("r1c4", "45").Exactly("r2c1", "45").Value("r2c4", 9); },
         MakeUniqueLoops, Tech::Count, 0, ""},
        {"bivalue universal grave type 1", Grave, MakeBug, Tech::Bug, 56, "r1c1=1 r1c1<>89"},
        // Columns 1, 5 and 9 hold 1 twice each: a loop of six (even), either colouring removes
        // 1 from the rest of rows 1, 5 and 9.
        {"X-cycle", ThreeColumns, MakeCyclesAndChains, Tech::XCycle, 65,
         RowsLose(ThreeColumns(), 1, {1, 5, 9}, {"r1c1", "r9c1", "r1c5", "r5c5", "r5c9", "r9c9"})},
        // Odd: r1c1 true makes r1c5 false, r5c5 true, r5c2 false, r2c2 true and r1c1 false.
        {"turbot fish (a forcing X-chain of five cells)",
         [] { return Board().Only(1, 'c', 5, {"r1c5", "r5c5"}).Only(1, 'c', 2, {"r5c2", "r2c2"}); },
         MakeCyclesAndChains, Tech::TurbotFish, 66, "r1c1<>1"},
    };
    return cases;
}

TEST(Steps, EachTechniqueOnItsPattern) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Grid g = c.board().Make();
        auto t = c.technique();
        Step s;
        const bool found = t->Find(g, s);
        if (c.tech == Tech::Count) {
            EXPECT_FALSE(found) << Describe(s);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(TechName(s.tech), std::string(TechName(c.tech)));
        EXPECT_EQ(s.rating, c.rating);
        EXPECT_EQ(Effect(s), c.effect);
        EXPECT_FALSE(Describe(s).empty());
    }
}

// A technique keeps what it learnt of the last state it was asked about, and may be told the
// puzzle's solution: either way it must answer as a new one would.
std::string Answer(Technique& t, const Grid& g) {
    Step s;
    if (!t.Find(g, s)) return "none";
    return std::string(TechName(s.tech)) + " " + std::to_string(s.rating) + " " + Effect(s);
}

TEST(Steps, AskedAgainOrToldTheSolutionATechniqueAnswersAsANewOne) {
    // r1c1 {1,2,3} and r1c2 {1,2} with r1c3 {1,3} seeing both: 3 in r1c1 still has 2 in r1c2.
    // Narrowing r2c1 to {2,3} (it sees both too) takes that away; narrowing r9c9 changes nothing.
    // No other cell of their box, row or columns takes 1, 2 or 3.
    Board start;
    for (int c = 0; c < 81; ++c)
        if (c / 9 == 0 || c % 9 < 2 || BoxOf(c) == 0) start.keep[c] = 0x1F8;
    start.Exactly("r1c1", "123").Exactly("r1c2", "12").Exactly("r1c3", "13");
    const Grid far = Board(start).Exactly("r9c9", "45").Make();
    const Grid near = Board(start).Exactly("r9c9", "45").Exactly("r2c1", "23").Make();
    auto kept = MakeAlignedExclusion(2);
    const std::pair<const char*, const Grid*> steps[] = {
        {"start", nullptr}, {"a far cell narrowed", &far}, {"an excluder made", &near}, {"the same again", &near}};
    const Grid first = start.Make();
    for (const auto& [name, grid] : steps) {
        SCOPED_TRACE(name);
        const Grid& g = grid ? *grid : first;
        const std::string fresh = Answer(*MakeAlignedExclusion(2), g);
        EXPECT_EQ(Answer(*kept, g), fresh);
        EXPECT_EQ(fresh == "none", grid != &near) << fresh;
    }
    EXPECT_EQ(Answer(*kept, near), "Aligned pair exclusion 62 r1c1<>3");

    // Along whole paths every technique, kept from state to state and told the solution,
    // against new ones that know nothing: AI Escargot (Nishio, dynamic chains), a puzzle of X-
    // and XY-cycles and forcing chains that place, one of forcing chains that remove.
    for (const char* line : {"1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..",
                             "..85.17..1...349....7.2..5.6..3..4...1.......8.....1.39..2.............6..5.49...",
                             "..2.3.7...98..7....3.1..........19......2..8.....9...4.47...35.5....3.468..5....2"}) {
        SCOPED_TRACE(line);
        const auto puzzle = fixtures::FromLine(line);
        Rater rater;
        std::vector<Step> path;
        ASSERT_EQ(rater.Rate(puzzle.v, &path).verdict, Verdict::Rated);
        const auto solved = zentile::CountSolutions(puzzle.v);
        ASSERT_EQ(solved.count, 1);
        auto scale = MakeScale();
        for (auto& t : scale) t->SetSolution(solved.first);
        const std::size_t asked = std::min<std::size_t>(scale.size(), 25);  // up to dynamic chains
        Grid g;
        g.Load(puzzle.v);
        int differs = 0;
        for (const Step& step : path) {
            auto fresh = MakeScale();
            for (std::size_t i = 0; i < asked; ++i)
                if (Answer(*scale[i], g) != Answer(*fresh[i], g)) ++differs;
            Apply(step, g);
        }
        EXPECT_EQ(differs, 0);
    }
}

TEST(Steps, SentencesNameWhatAStepRestsOn) {
    Step s;
    ASSERT_TRUE(MakeHiddenSingle()->Find(Board().Only(7, 'b', 5, {"r4c5"}).Make(), s));
    EXPECT_EQ(Describe(s), "Hidden single: 7 can only go in r4c5 in box 5");
    EXPECT_EQ(Teaser(s), "A hidden single in box 5");
    ASSERT_TRUE(MakeFish(2)->Find(
        Board().Only(7, 'r', 2, {"r2c3", "r2c6"}).Only(7, 'r', 8, {"r8c3", "r8c6"}).Make(), s));
    EXPECT_EQ(Describe(s).rfind("X-Wing on 7 in row 2 and row 8", 0), 0u) << Describe(s);
    EXPECT_EQ(Teaser(s), "An X-Wing on 7 in rows 2 and 8");
    ASSERT_TRUE(MakeLocking(false)->Find(Board().Only(8, 'r', 5, {"r5c1", "r5c2"}).Make(), s));
    EXPECT_EQ(Teaser(s), "Claiming in row 5");
}

TEST(Steps, LengthAddsATenthAtEachThreshold) {
    // Past two nodes, a chain earns a tenth each time its length passes 4, 6, 8, 12, 16, 24, 32,
    // 48, 64, ...
    const int table[][2] = {{4, 0}, {6, 0}, {7, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 3}, {14, 3}, {15, 4},
                            {18, 4}, {19, 5}, {26, 5}, {27, 6}, {34, 6}, {35, 7}, {50, 7}, {51, 8},
                            {66, 8}, {67, 9}, {98, 9}, {99, 10}};
    for (const auto& row : table) EXPECT_EQ(LengthBonus(row[0]), row[1]) << row[0] << " nodes";
}

void CheckPath(const std::uint8_t givens[81], const std::vector<Step>& path) {
    const auto sol = zentile::CountSolutions(givens);
    ASSERT_EQ(sol.count, 1);
    Grid g;
    g.Load(givens);
    for (const Step& s : path) {
        if (s.placeCell >= 0) {
            EXPECT_EQ(sol.first[s.placeCell], s.placeDigit) << Describe(s);
        }
        for (int c = 0; c < 81; ++c) EXPECT_FALSE(s.elim[c] >> (sol.first[c] - 1) & 1) << Describe(s);
        Apply(s, g);
    }
    EXPECT_TRUE(g.Solved());
    for (int c = 0; c < 81; ++c) EXPECT_EQ(g.value[c], sol.first[c]);
}

TEST(Rating, SinglesOnlyPuzzlesRateByTheirSingles) {
    const auto solved = fixtures::FromLine(fixtures::kSolution);
    struct Row {
        const char* name;
        std::vector<int> empty;
        int er, ep, ed;
    } rows[] = {
        {"one empty cell", {40}, 10, 10, 10},
        // A whole box empty: each digit has one place in it (1.2) until its lines fill up.
        {"an empty box", {0, 1, 2, 9, 10, 11, 18, 19, 20}, 12, 12, 12},
    };
    Rater rater;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto g = solved;
        for (int c : r.empty) g.v[c] = 0;
        std::vector<Step> path;
        const Rating rating = rater.Rate(g.v, &path);
        ASSERT_EQ(rating.verdict, Verdict::Rated);
        EXPECT_EQ(rating.er, r.er);
        EXPECT_EQ(rating.ep, r.ep);
        EXPECT_EQ(rating.ed, r.ed);
        CheckPath(g.v, path);
    }
}

TEST(Rating, PathsOfHarderPuzzlesStayTrueToTheSolution) {
    Rater rater;
    for (const char* line : {fixtures::kPuzzle, fixtures::kSecond}) {
        SCOPED_TRACE(line);
        const auto g = fixtures::FromLine(line);
        std::vector<Step> path;
        const Rating r = rater.Rate(g.v, &path);
        ASSERT_EQ(r.verdict, Verdict::Rated);
        EXPECT_GE(r.er, r.ep);
        EXPECT_GE(r.ep, r.ed);
        EXPECT_EQ(r.steps, int(path.size()));
        int hardest = 0;
        for (const Step& s : path) hardest = std::max(hardest, s.rating);
        EXPECT_EQ(hardest, r.er);
        EXPECT_EQ(path.front().rating, r.ed);
        CheckPath(g.v, path);
    }
}

// A widely published hard puzzle (AI Escargot): its path runs through cycles, forcing chains,
// Nishio and dynamic chains, and every step of it must hold in the solution.
TEST(Rating, AHardPuzzleTakesDynamicChainsAndEveryStepHolds) {
    const auto g = fixtures::FromLine(
        "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..");
    Rater rater;
    std::vector<Step> path;
    const Rating r = rater.Rate(g.v, &path);
    ASSERT_EQ(r.verdict, Verdict::Rated);
    EXPECT_GE(r.er, 90);
    bool dynamic = false;
    for (const Step& s : path) dynamic = dynamic || s.tech >= Tech::DynamicContradiction;
    EXPECT_TRUE(dynamic);
    CheckPath(g.v, path);
}

TEST(Rating, PuzzlesWithoutOneSolutionAreNamedNotRated) {
    auto clash = fixtures::FromLine(fixtures::kPuzzle);
    int first = 0;
    while (!clash.v[first]) ++first;
    int other = first + 1;
    while (clash.v[other] || other / 9 != first / 9) ++other;
    clash.v[other] = clash.v[first];
    struct Row {
        const char* name;
        fixtures::Grid grid;
        Verdict verdict;
    } rows[] = {
        {"no solution", fixtures::FromLine(fixtures::kNoSolution), Verdict::NoSolution},
        {"several", fixtures::FromLine(fixtures::kSeveral), Verdict::Multiple},
        {"clash", clash, Verdict::Clash},
    };
    Rater rater;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Step> path;
        EXPECT_EQ(rater.Rate(r.grid.v, &path).verdict, r.verdict);
        EXPECT_TRUE(path.empty());
    }
}

}  // namespace
