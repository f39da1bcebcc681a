/*
 * Rates a puzzle by solving it one step at a time, taking at each state the first step the ordered
 * techniques find. Rate first demands a single solution, then repeats Next, CountStep and Apply
 * until the grid is full or no technique finds anything.
 */
#include "rater.h"

#include <chrono>

#include "solver.h"
#include "verdict.h"

namespace zentile::steps {

// The order decides the result: an earlier technique hides what later ones would find in the same
// state. X-Wing (32) stands before Swordfish (38) and Jellyfish (52), so moving an entry can
// change both path and rating.
std::vector<TechniquePtr> MakeScale() {
    std::vector<TechniquePtr> t;
    t.push_back(MakeHiddenSingle());
    t.push_back(MakeLocking(true));
    t.push_back(MakeHiddenSet(2, true));
    t.push_back(MakeNakedSingle());
    t.push_back(MakeHiddenSet(3, true));
    t.push_back(MakeLocking(false));
    t.push_back(MakeNakedSet(2));
    t.push_back(MakeFish(2));
    t.push_back(MakeHiddenSet(2, false));
    t.push_back(MakeNakedSet(3));
    t.push_back(MakeFish(3));
    t.push_back(MakeHiddenSet(3, false));
    t.push_back(MakeXYWing(false));
    t.push_back(MakeXYWing(true));
    t.push_back(MakeUniqueLoops());
    t.push_back(MakeNakedSet(4));
    t.push_back(MakeFish(4));
    t.push_back(MakeHiddenSet(4, false));
    t.push_back(MakeBug());
    t.push_back(MakeAlignedExclusion(2));
    t.push_back(MakeCyclesAndChains());
    t.push_back(MakeAlignedExclusion(3));
    t.push_back(MakeNishio());
    t.push_back(MakeMultipleChains());
    t.push_back(MakeDynamicChains());
    t.push_back(MakeDynamicChainsPlus());
    for (int level = 2; level <= 4; ++level) t.push_back(MakeNestedChains(level));
    return t;
}

Rater::Rater() : scale_(MakeScale()) {}
Rater::~Rater() = default;

bool Rater::Next(const Grid& g, Step& out) {
    // Without a profile the clock is never read; otherwise profile_ needs an entry for each
    // technique, as both share the index.
    if (profile_.empty()) {
        for (auto& t : scale_)
            if (t->Find(g, out)) return true;
        return false;
    }
    for (std::size_t i = 0; i < scale_.size(); ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool found = scale_[i]->Find(g, out);
        profile_[i].seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++profile_[i].calls;
        if (found) {
            ++profile_[i].found;
            return true;
        }
    }
    return false;
}

// On failure only the verdict is set; on success only solution is written, if not null.
bool OneSolution(const std::uint8_t givens[kCells], Rating& r, std::uint8_t* solution) {
    if (FindFirstClash(givens).unit != Unit::None) {
        r.verdict = Verdict::Clash;
        return false;
    }
    const SolveResult solved = CountSolutions(givens);
    if (solved.count != 1) {
        r.verdict = solved.count == 0 ? Verdict::NoSolution : Verdict::Multiple;
        return false;
    }
    if (solution)
        for (int c = 0; c < kCells; ++c) solution[c] = solved.first[c];
    return true;
}

// ed is the first step's rating, ep the highest up to and including the first placement, er the
// highest of all. Ratings 26, 32, 17 (the first to place) and 38 give 26, 32 and 38.
void CountStep(const Step& s, Rating& r, bool& placed) {
    if (r.steps == 0) r.ed = s.rating;
    if (!placed) {
        if (s.rating > r.ep) r.ep = s.rating;
        placed = s.placeCell >= 0;
    }
    // Strictly greater, so among equal ratings the earliest step stays the hardest.
    if (s.rating > r.er) {
        r.er = s.rating;
        r.hardest = s.tech;
    }
    ++r.steps;
}

Rating Rater::Rate(const std::uint8_t givens[kCells], std::vector<Step>* path) {
    Rating r;
    std::uint8_t solution[kCells];
    if (!OneSolution(givens, r, solution)) return r;
    // The path's states all hold the solution, which lets the chains skip searches that could
    // only end in a contradiction it rules out.
    struct Known {
        std::vector<TechniquePtr>& scale;
        Known(std::vector<TechniquePtr>& s, const std::uint8_t* solution) : scale(s) {
            for (auto& t : scale) t->SetSolution(solution);
        }
        // The techniques outlive this call but the solution array does not, so the pointer is
        // withdrawn on every return.
        ~Known() {
            for (auto& t : scale) t->SetSolution(nullptr);
        }
    } known(scale_, solution);
    Grid g;
    g.Load(givens);
    Step s;
    bool placed = false;
    while (!g.Solved()) {
        // A stuck puzzle keeps the ratings and path gathered so far.
        if (!Next(g, s)) {
            r.verdict = Verdict::Stuck;
            return r;
        }
        CountStep(s, r, placed);
        // A step must change the grid, or the loop could find it again without end.
        Apply(s, g);
        if (path) path->push_back(s);
    }
    r.verdict = Verdict::Rated;
    return r;
}

}  // namespace zentile::steps
