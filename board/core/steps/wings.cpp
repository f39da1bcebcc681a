// XY-Wing (a bivalue pivot xy with pincers xz and yz) and XYZ-Wing (pivot
// xyz): z goes from every cell that sees both pincers (and the XYZ pivot).
#include "technique.h"

namespace zentile::steps {
namespace {

class XYWing : public ListingTechnique {
public:
    explicit XYWing(bool xyz) : xyz_(xyz) {}
    bool Each(const Grid& g, StepSink& sink) override {
        Step& s = scratch_;
        const int want = xyz_ ? 3 : 2;
        for (int pivot = 0; pivot < kCells; ++pivot) {
            const unsigned pm = g.cand[pivot];
            if (Popcount(pm) != want) continue;
            // The peers that could be pincers, in order: bivalue, sharing one digit with an XY
            // pivot, both with an XYZ one.
            int pincer[20], np = 0;
            for (int i = 0; i < 20; ++i) {
                const unsigned m = g.cand[kT.peer[pivot][i]];
                if (Popcount(m) == 2 && (xyz_ ? !(m & ~pm) : Popcount(m & pm) == 1)) pincer[np++] = kT.peer[pivot][i];
            }
            for (int i = 0; i < np; ++i) {
                const int a = pincer[i];
                const unsigned am = g.cand[a];
                for (int j = i + 1; j < np; ++j) {
                    const int b = pincer[j];
                    const unsigned bm = g.cand[b];
                    if (am == bm) continue;
                    const unsigned z = am & bm;
                    if (Popcount(z) != 1) continue;
                    if (xyz_) {
                        if ((am | bm) != pm) continue;
                    } else {
                        if ((z & pm) || ((am | bm) & ~z) != pm) continue;
                    }
                    const int zd = LowDigit(z);
                    CellSet targets = PeerSet(a) & PeerSet(b);
                    if (xyz_) targets = targets & PeerSet(pivot);
                    bool any = false;
                    targets.ForEach([&](int c) { any = any || (g.cand[c] & z); });
                    if (!any) continue;
                    s.Clear();
                    s.tech = xyz_ ? Tech::XYZWing : Tech::XYWing;
                    s.rating = xyz_ ? 44 : 42;
                    s.cells.Add(pivot);
                    s.cells.Add(a);
                    s.cells.Add(b);
                    s.digits = std::uint16_t(pm | am | bm);
                    targets.ForEach([&](int c) {
                        if (g.cand[c] & z) Eliminate(s, c, zd);
                    });
                    if (sink.Take(s)) return true;
                }
            }
        }
        return false;
    }

private:
    bool xyz_;
};

}  // namespace

TechniquePtr MakeXYWing(bool xyz) { return std::make_unique<XYWing>(xyz); }

}  // namespace zentile::steps
