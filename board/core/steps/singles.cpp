// Hidden singles (a full house first, then boxes, rows, columns) and naked singles.
#include <cstring>

#include "technique.h"

namespace zentile::steps {
namespace {

class HiddenSingle : public Technique {
public:
    bool Find(const Grid& g, Step& s) override {
        // The last empty cell of a unit rates lowest, so every unit is asked for it first.
        // (Counted in one pass over the cells: this runs before every other technique.)
        int empty[kUnits] = {};
        for (int c = 0; c < kCells; ++c)
            if (!g.value[c])
                for (int k = 0; k < 3; ++k) ++empty[kT.cellUnit[c][k]];
        bool lone[kUnits];
        for (int u = 0; u < kUnits; ++u) lone[u] = empty[u] == 1;
        for (int pass = 0; pass < 2; ++pass)
            for (int u = 0; u < kUnits; ++u) {
                const bool alone = lone[u];
                if (alone != (pass == 0)) continue;
                for (int d = 1; d <= 9; ++d) {
                    const unsigned p = g.pos[u][d - 1];
                    if (!p || (p & (p - 1))) continue;
                    s.Clear();
                    s.tech = alone ? Tech::FullHouse
                                   : KindOf(u) == kBox ? Tech::HiddenSingleBox : Tech::HiddenSingleLine;
                    s.rating = alone ? 10 : KindOf(u) == kBox ? 12 : 15;
                    s.placeCell = kT.unitCell[u][__builtin_ctz(p)];
                    s.placeDigit = d;
                    s.cells.Add(s.placeCell);
                    s.digits = std::uint16_t(1u << (d - 1));
                    s.units = 1u << u;
                    return true;
                }
            }
        return false;
    }
};

class NakedSingle : public Technique {
public:
    bool Find(const Grid& g, Step& s) override {
        for (int c = 0; c < kCells; ++c) {
            const unsigned m = g.cand[c];
            if (g.value[c] || !m || (m & (m - 1))) continue;
            s.Clear();
            s.tech = Tech::NakedSingle;
            s.rating = 23;
            s.placeCell = c;
            s.placeDigit = LowDigit(m);
            s.cells.Add(c);
            s.digits = std::uint16_t(m);
            return true;
        }
        return false;
    }
};

}  // namespace

TechniquePtr MakeHiddenSingle() { return std::make_unique<HiddenSingle>(); }
TechniquePtr MakeNakedSingle() { return std::make_unique<NakedSingle>(); }

bool RemovesAny(const Step& s, const Grid& g) {
    for (int c = 0; c < kCells; ++c)
        if (s.elim[c] & g.cand[c]) return true;
    return false;
}

void Apply(const Step& s, Grid& g) {
    // Most steps remove nothing or little: four cells' removals are skipped at a time.
    for (int c = 0; c < kCells; c += 4) {
        const int n = kCells - c < 4 ? kCells - c : 4;
        std::uint64_t any = 0;
        std::memcpy(&any, &s.elim[c], std::size_t(n) * sizeof s.elim[0]);
        if (!any) continue;
        for (int k = c; k < c + n; ++k)
            for (unsigned m = s.elim[k] & g.cand[k]; m; m &= m - 1) g.Remove(k, LowDigit(m));
    }
    if (s.placeCell >= 0 && !g.value[s.placeCell]) g.Place(s.placeCell, s.placeDigit);
}

}  // namespace zentile::steps
