// The rating of a puzzle worked out a few steps at a time, so a window can run it from a
// timer and stay responsive: the same loop and the same figures as Rater::Rate, with the
// path kept for the solving path.
#pragma once

#include <cstdint>
#include <vector>

#include "rater.h"

namespace zentile::play {

class RatingRun {
public:
    // Checks the givens (a clash, no or several solutions end the run at once).
    void Start(const std::uint8_t givens[steps::kCells]);
    // Takes up to maxSteps steps; true when the run is over.
    bool Advance(steps::Rater& rater, int maxSteps);
    bool Done() const { return done_; }
    // Meaningful once done; steps counts what has been taken so far.
    const steps::Rating& Result() const { return r_; }
    const std::vector<steps::Step>& Path() const { return path_; }
    // The grid before step i of the path (i == path size: after the last).
    void GridBefore(std::size_t i, steps::Grid& g) const;

private:
    std::uint8_t givens_[steps::kCells] = {};
    steps::Grid g_;
    steps::Rating r_;
    std::vector<steps::Step> path_;
    bool placed_ = false, done_ = true;
};

}  // namespace zentile::play
