// Naked and hidden pairs, triples and quads, unit by unit; the direct hidden
// pair and triple, whose removals leave another digit a single place in the unit.
#include <vector>

#include "technique.h"

namespace zentile::steps {
namespace {

// The index sets of `size` out of 0-8 in lexicographic order, as masks.
struct Combos {
    // 126 is the number of ways to take 4 of 9, the largest of the three sizes used; pairs fill 36
    // entries and triples 84.
    unsigned mask[126];
    int count = 0;
    explicit Combos(int size) { Build(size, 0, 0); }
    void Build(int left, int from, unsigned m) {
        if (!left) { mask[count++] = m; return; }
        // Stopping at 9 - left keeps room for the indices still to be picked: with two left, i
        // ends at 7 so that 8 can follow.
        for (int i = from; i <= 9 - left; ++i) Build(left - 1, i + 1, m | 1u << i);
    }
};

// Any size other than 2 or 3 gets the quads.
const Combos& CombosOf(int size) {
    static const Combos c2(2), c3(3), c4(4);
    return size == 2 ? c2 : size == 3 ? c3 : c4;
}

// For every mask of 0-8, the index sets of one size inside it, in the same order: a unit
// walks only the sets its open cells or digits allow.
struct Within {
    std::vector<std::uint16_t> list;
    // Where each mask's sets begin in list; the extra last entry closes the range of mask 511.
    int start[513];
    explicit Within(int size) {
        const Combos& all = CombosOf(size);
        for (unsigned m = 0; m < 512; ++m) {
            start[m] = int(list.size());
            for (int k = 0; k < all.count; ++k)
                if ((all.mask[k] & m) == all.mask[k]) list.push_back(std::uint16_t(all.mask[k]));
        }
        start[512] = int(list.size());
    }
    struct Span {
        const std::uint16_t *b, *e;
        const std::uint16_t* begin() const { return b; }
        const std::uint16_t* end() const { return e; }
    };
    // For pairs, m = 0b1011 gives 0b0011, 0b1001 and 0b1010. The pointers hold because list no
    // longer changes after construction.
    Span In(unsigned m) const { return {list.data() + start[m], list.data() + start[m + 1]}; }
};

// Each table is built once, on the first call, and shared by every technique object afterwards.
const Within& WithinOf(int size) {
    static const Within w2(2), w3(3), w4(4);
    return size == 2 ? w2 : size == 3 ? w3 : w4;
}

// These tables are indexed by set size; entries 0 and 1 only fill the places below a pair.
const Tech kNaked[5] = {Tech::Count, Tech::Count, Tech::NakedPair, Tech::NakedTriple, Tech::NakedQuad};
const Tech kHidden[5] = {Tech::Count, Tech::Count, Tech::HiddenPair, Tech::HiddenTriple, Tech::HiddenQuad};
const int kNakedRating[5] = {0, 0, 30, 36, 50};
const int kHiddenRating[5] = {0, 0, 34, 40, 54};

// Looks in each unit for `size` cells whose candidates together are exactly `size` digits: those
// cells use the digits up, so the unit's other cells lose them.
class NakedSet : public ListingTechnique {
public:
    explicit NakedSet(int size) : size_(size) {}
    bool Each(const Grid& g, StepSink& sink) override {
        // The one scratch step is refilled for each set, so a sink that wants to keep a step must
        // copy it during Take.
        Step& s = scratch_;
        const Within& within = WithinOf(size_);
        for (int u = 0; u < kUnits; ++u) {
            unsigned open = 0;  // positions holding 2..size candidates
            for (int i = 0; i < 9; ++i) {
                const int n = Popcount(g.cand[kT.unitCell[u][i]]);
                if (n >= 2 && n <= size_) open |= 1u << i;
            }
            if (Popcount(open) < size_) continue;
            for (const unsigned set : within.In(open)) {
                unsigned digits = 0;
                for (unsigned m = set; m; m &= m - 1) digits |= g.cand[kT.unitCell[u][__builtin_ctz(m)]];
                // A triple need not have three candidates in each cell: {1,2}, {2,3} and {1,3}
                // join to {1,2,3} and pass.
                if (Popcount(digits) != size_) continue;
                // A set that removes nothing is no step; handing it out would end Find without
                // progress.
                bool any = false;
                for (int i = 0; i < 9 && !any; ++i)
                    any = !(set >> i & 1) && (g.cand[kT.unitCell[u][i]] & digits);
                if (!any) continue;
                s.Clear();
                s.tech = kNaked[size_];
                s.rating = kNakedRating[size_];
                s.variant = size_;
                s.cells = g.CellsOf(u, set);
                s.digits = std::uint16_t(digits);
                s.units = 1u << u;
                for (int i = 0; i < 9; ++i) {
                    const int c = kT.unitCell[u][i];
                    // Only unit u is cleared. A pair that also shares a box gives its removals
                    // there when the box is visited.
                    if (!(set >> i & 1)) s.elim[c] = std::uint16_t(g.cand[c] & digits);
                }
                if (sink.Take(s)) return true;
            }
        }
        // Also reached when steps were given but the sink never stopped. Find's own sink stops at
        // the first, so there false means no step.
        return false;
    }

private:
    int size_;
};

// The converse of NakedSet: `size` digits whose places in a unit are exactly `size` cells, which
// then lose their other candidates.
class HiddenSet : public ListingTechnique {
public:
    HiddenSet(int size, bool direct) : size_(size), direct_(direct) {}
    bool Each(const Grid& g, StepSink& sink) override {
        Step& s = scratch_;
        const Within& within = WithinOf(size_);
        for (int u = 0; u < kUnits; ++u) {
            unsigned open = 0;  // digits with a place in the unit
            unsigned fits = 0;  // ... and no more places than the set has cells
            for (int d = 0; d < 9; ++d) {
                const int n = Popcount(g.pos[u][d]);
                if (n) open |= 1u << d;
                // A digit with a single place counts too, while NakedSet leaves out cells with one
                // candidate.
                if (n && n <= size_) fits |= 1u << d;
            }
            // If no digit outside the set has a place here, the set's cells have nothing to lose.
            if (Popcount(open) <= size_ || Popcount(fits) < size_) continue;
            for (const unsigned digits : within.In(fits)) {
                unsigned places = 0;
                for (unsigned m = digits; m; m &= m - 1) places |= g.pos[u][__builtin_ctz(m)];
                if (Popcount(places) != size_) continue;
                bool any = false;
                for (unsigned m = places; m && !any; m &= m - 1)
                    any = (g.cand[kT.unitCell[u][__builtin_ctz(m)]] & ~digits) != 0;
                if (!any) continue;
                int single = -1, singleDigit = 0;
                if (direct_) {
                    for (int d = 1; d <= 9 && single < 0; ++d) {
                        const unsigned p = g.pos[u][d - 1];
                        // A digit with one place is already a hidden single without the set's
                        // help.
                        if ((digits >> (d - 1) & 1) || Popcount(p) < 2) continue;
                        // With the set on positions 0 and 3 and digit 5 at 3 and 7, only 7 is
                        // left, so 5 is placed there. The lowest such digit is taken.
                        const unsigned left = p & ~places;
                        if (Popcount(left) == 1) {
                            single = kT.unitCell[u][__builtin_ctz(left)];
                            singleDigit = d;
                        }
                    }
                    if (single < 0) continue;
                }
                s.Clear();
                s.tech = direct_ ? (size_ == 2 ? Tech::DirectHiddenPair : Tech::DirectHiddenTriple)
                                 : kHidden[size_];
                s.rating = direct_ ? (size_ == 2 ? 20 : 25) : kHiddenRating[size_];
                s.variant = size_;
                s.cells = g.CellsOf(u, places);
                s.digits = std::uint16_t(digits);
                s.units = 1u << u;
                // A direct step only places: what it rules out on the way stays for the next steps.
                std::uint16_t* into = direct_ ? s.ruledOut : s.elim;
                for (unsigned m = places; m; m &= m - 1) {
                    const int c = kT.unitCell[u][__builtin_ctz(m)];
                    // The check on any above ensures that at least one of these masks is not zero.
                    into[c] = std::uint16_t(g.cand[c] & ~digits);
                }
                if (direct_) {
                    s.placeCell = single;
                    s.placeDigit = singleDigit;
                }
                if (sink.Take(s)) return true;
            }
        }
        return false;
    }

private:
    int size_;
    bool direct_;
};

}  // namespace

TechniquePtr MakeNakedSet(int size) { return std::make_unique<NakedSet>(size); }
TechniquePtr MakeHiddenSet(int size, bool direct) { return std::make_unique<HiddenSet>(size, direct); }

}  // namespace zentile::steps
