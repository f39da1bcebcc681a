// Basic fish: X-Wing, Swordfish, Jellyfish. `size` rows whose places for a
// digit fall in `size` columns clear the digit from the rest of those
// columns; and the same with rows and columns swapped.
#include "technique.h"

namespace zentile::steps {
namespace {

class Fish : public ListingTechnique {
public:
    explicit Fish(int size) : size_(size) {}
    bool Each(const Grid& g, StepSink& sink) override {
        for (int d = 1; d <= 9; ++d)
            for (int base = 9; base <= 18; base += 9)
                if (Search(g, sink, d, base, 0, 0, 0, 0)) return true;
        return false;
    }

private:
    // Chooses base lines from `from` on; lines/cover so far.
    bool Search(const Grid& g, StepSink& sink, int d, int base, int from, int chosen, unsigned lines,
                unsigned cover) {
        if (chosen == size_) {
            Step& s = scratch_;
            if (Popcount(cover) != size_) return false;
            const int coverBase = base == 9 ? 18 : 9;
            bool any = false;
            for (unsigned m = cover; m; m &= m - 1) {
                const int cu = coverBase + __builtin_ctz(m);
                // The cover line's places outside the base lines go.
                if (g.pos[cu][d - 1] & ~lines) any = true;
            }
            if (!any) return false;
            s.Clear();
            s.tech = size_ == 2 ? Tech::XWing : size_ == 3 ? Tech::Swordfish : Tech::Jellyfish;
            s.rating = size_ == 2 ? 32 : size_ == 3 ? 38 : 52;
            s.variant = size_;
            s.digits = std::uint16_t(1u << (d - 1));
            for (unsigned m = lines; m; m &= m - 1) {
                const int bu = base + __builtin_ctz(m);
                s.units |= 1u << bu;
                s.cells = s.cells | g.CellsOf(bu, g.pos[bu][d - 1]);
            }
            for (unsigned m = cover; m; m &= m - 1) {
                const int cu = coverBase + __builtin_ctz(m);
                for (unsigned p = g.pos[cu][d - 1] & ~lines; p; p &= p - 1)
                    Eliminate(s, kT.unitCell[cu][__builtin_ctz(p)], d);
            }
            return sink.Take(s);
        }
        for (int i = from; i <= 9 - (size_ - chosen); ++i) {
            const unsigned p = g.pos[base + i][d - 1];
            const int n = Popcount(p);
            if (n < 2 || n > size_) continue;
            const unsigned c = cover | p;
            if (Popcount(c) > size_) continue;
            if (Search(g, sink, d, base, i + 1, chosen + 1, lines | 1u << i, c)) return true;
        }
        return false;
    }

    int size_;
};

}  // namespace

TechniquePtr MakeFish(int size) { return std::make_unique<Fish>(size); }

}  // namespace zentile::steps
