#include "rating_run.h"

#include "solver.h"
#include "verdict.h"

namespace zentile::play {

void RatingRun::Start(const std::uint8_t givens[steps::kCells]) {
    for (int c = 0; c < steps::kCells; ++c) givens_[c] = givens[c];
    r_ = steps::Rating{};
    path_.clear();
    placed_ = false;
    done_ = true;
    if (FindFirstClash(givens).unit != Unit::None) {
        r_.verdict = steps::Verdict::Clash;
        return;
    }
    const int count = CountSolutionsOnly(givens, 2);
    if (count != 1) {
        r_.verdict = count == 0 ? steps::Verdict::NoSolution : steps::Verdict::Multiple;
        return;
    }
    g_.Load(givens);
    done_ = false;
}

bool RatingRun::Advance(steps::Rater& rater, int maxSteps) {
    steps::Step s;
    for (int i = 0; i < maxSteps && !done_; ++i) {
        if (g_.Solved()) {
            r_.verdict = steps::Verdict::Rated;
            done_ = true;
            break;
        }
        if (!rater.Next(g_, s)) {
            r_.verdict = steps::Verdict::Stuck;
            done_ = true;
            break;
        }
        if (r_.steps == 0) r_.ed = s.rating;
        if (!placed_) {
            if (s.rating > r_.ep) r_.ep = s.rating;
            placed_ = s.placeCell >= 0;
        }
        if (s.rating > r_.er) {
            r_.er = s.rating;
            r_.hardest = s.tech;
        }
        ++r_.steps;
        steps::Apply(s, g_);
        path_.push_back(s);
    }
    if (!done_ && g_.Solved()) {
        r_.verdict = steps::Verdict::Rated;
        done_ = true;
    }
    return done_;
}

void RatingRun::GridBefore(std::size_t i, steps::Grid& g) const {
    g.Load(givens_);
    for (std::size_t k = 0; k < i && k < path_.size(); ++k) steps::Apply(path_[k], g);
}

}  // namespace zentile::play
