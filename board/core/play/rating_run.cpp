/*
 * Solves a puzzle step by step and gathers its rating, in slices the caller sizes. Start must run
 * before Advance, which is called until it returns true; the recorded path then lets any earlier
 * grid be rebuilt.
 */
#include "rating_run.h"

namespace zentile::play {

void RatingRun::Start(const std::uint8_t givens[steps::kCells]) {
    for (int c = 0; c < steps::kCells; ++c) givens_[c] = givens[c];
    r_ = steps::Rating{};
    path_.clear();
    placed_ = false;
    // Set before the check, so rejected givens leave a finished run that Advance will not touch.
    done_ = true;
    if (!steps::OneSolution(givens, r_)) return;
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
        steps::CountStep(s, r_, placed_);
        steps::Apply(s, g_);
        path_.push_back(s);
    }
    // Reports a grid solved by the last permitted step now, not on the next call.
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
