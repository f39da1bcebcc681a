// Techniques as units behind one interface. Each finds, on a state, the step
// the scale takes from it: for most, the first in the order the technique
// visits units, digits and cells; for uniqueness and chains, the one rated
// lowest (then the shortest, then the first found).
#pragma once

#include <memory>
#include <vector>

#include "grid.h"
#include "step.h"

namespace zentile::steps {

// Receives steps as a technique finds them; true stops the search.
class StepSink {
public:
    virtual bool Take(const Step& s) = 0;

protected:
    ~StepSink() = default;
};

class Technique {
public:
    virtual ~Technique() = default;
    // False when the technique has no step on g; else out holds it.
    virtual bool Find(const Grid& g, Step& out) = 0;
    // Every step on g, in the technique's order (for those that choose among their steps by
    // rating, just the chosen one). Chains use it to apply the basic techniques inside.
    virtual void FindAll(const Grid& g, StepSink& sink) {
        if (Find(g, scratch_)) sink.Take(scratch_);
    }

    // The one solution of the puzzle whose states come next (81 values), or nullptr. Every state
    // then holds it, so an assumption it bears out cannot lead to a contradiction: a search that
    // could only conclude by one is left out for such an assumption, with the same steps found.
    // Only for states that keep the solution (a rating's path, not a user's board).
    void SetSolution(const std::uint8_t* solution) { solution_ = solution; }

protected:
    Step scratch_;
    const std::uint8_t* solution_ = nullptr;
};

// A technique that takes its first step: Find is the first of Each.
class ListingTechnique : public Technique {
public:
    bool Find(const Grid& g, Step& out) override {
        First first(out);
        return Each(g, first);
    }
    void FindAll(const Grid& g, StepSink& sink) override { Each(g, sink); }

protected:
    // Gives sink each step in order (built in scratch_); true as soon as sink says stop.
    virtual bool Each(const Grid& g, StepSink& sink) = 0;

private:
    struct First final : StepSink {
        explicit First(Step& o) : out(o) {}
        bool Take(const Step& s) override {
            out = s;
            return true;
        }
        Step& out;
    };
};

using TechniquePtr = std::unique_ptr<Technique>;

// The families, one file each.
TechniquePtr MakeHiddenSingle();
TechniquePtr MakeNakedSingle();
TechniquePtr MakeLocking(bool direct);
TechniquePtr MakeHiddenSet(int size, bool direct);
TechniquePtr MakeNakedSet(int size);
TechniquePtr MakeFish(int size);
TechniquePtr MakeXYWing(bool xyz);
TechniquePtr MakeUniqueLoops();
TechniquePtr MakeBug();
TechniquePtr MakeAlignedExclusion(int size);
// Chains: cycles and forcing X-/XY-chains; Nishio; cell and region forcing
// chains; dynamic forcing chains (contradiction, double, cell, region).
TechniquePtr MakeCyclesAndChains();
TechniquePtr MakeNishio();
TechniquePtr MakeMultipleChains();
TechniquePtr MakeDynamicChains();
// The same with the basic techniques applied inside the chains.
TechniquePtr MakeDynamicChainsPlus();
// Nested forcing chains, levels 2-4: forcing chains, then cell and region chains, then
// dynamic chains inside the dynamic ones.
TechniquePtr MakeNestedChains(int level);

// The whole scale in order.
std::vector<TechniquePtr> MakeScale();

// Tenths a chain of `complexity` nodes adds to its technique's base rating.
int LengthBonus(int complexity);

// Helpers for the families.
inline void Eliminate(Step& s, int cell, int d) { s.elim[cell] |= std::uint16_t(1u << (d - 1)); }
// Eliminations that remove something still in g.
bool RemovesAny(const Step& s, const Grid& g);

}  // namespace zentile::steps
