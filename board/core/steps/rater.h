// Rating on the usual scale: at each state the techniques are asked in the
// scale's order and the first that has a step gives it; ER is the hardest
// step of that path, EP the hardest up to the first placement, ED the rating
// of the first step. A puzzle without exactly one solution is not rated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "grid.h"
#include "step.h"
#include "technique.h"

namespace zentile::steps {

enum class Verdict : std::uint8_t { Rated, NoSolution, Multiple, Clash, Stuck };

struct Rating {
    Verdict verdict = Verdict::NoSolution;
    int er = 0, ep = 0, ed = 0;   // tenths
    Tech hardest = Tech::Count;   // the technique of the step that set ER
    int steps = 0;
};

// What the validity test says first: true when the puzzle has one solution (then in solution,
// when given); else false with r.verdict saying why.
bool OneSolution(const std::uint8_t givens[kCells], Rating& r, std::uint8_t* solution = nullptr);

// A path's next step in its figures: ED is the first step, EP the hardest until a step places
// (placed tells whether one has), ER the hardest of all.
void CountStep(const Step& s, Rating& r, bool& placed);

class Rater {
public:
    Rater();
    ~Rater();
    Rater(const Rater&) = delete;
    Rater& operator=(const Rater&) = delete;

    // givens: 81 values, 0 empty. With path, every step taken is appended to it.
    Rating Rate(const std::uint8_t givens[kCells], std::vector<Step>* path = nullptr);

    // The easiest step on g (the scale's choice), false when no technique has one.
    bool Next(const Grid& g, Step& out);

    // Calls, steps found and seconds spent per technique of the scale (in its order),
    // counted only after EnableProfile().
    struct Profile {
        long calls = 0, found = 0;
        double seconds = 0;
    };
    void EnableProfile() { profile_.assign(scale_.size(), Profile{}); }
    const std::vector<Profile>& profile() const { return profile_; }

private:
    std::vector<TechniquePtr> scale_;
    std::vector<Profile> profile_;
};

}  // namespace zentile::steps
