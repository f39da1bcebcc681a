// Pointing (a digit's places in a box all on one line) and claiming (a line's
// places all in one box); the direct forms are taken only when the removal
// leaves the digit a single place in a box at once.
#include "technique.h"

namespace zentile::steps {
namespace {

// Removing d from the cells of `gone` leaves it one place in a box that had
// more: that place, else -1.
int HiddenSingleAfter(const Grid& g, int d, const CellSet& gone, int* unitOut) {
    // The scale counts a single left in a box only.
    for (int u = 0; u < 9; ++u) {
        const unsigned p = g.pos[u][d - 1];
        if (Popcount(p) < 2) continue;
        unsigned left = 0;
        bool touched = false;
        for (unsigned m = p; m; m &= m - 1) {
            const int i = __builtin_ctz(m);
            if (gone.Has(kT.unitCell[u][i])) touched = true;
            else left |= 1u << i;
        }
        if (touched && Popcount(left) == 1) {
            *unitOut = u;
            return kT.unitCell[u][__builtin_ctz(left)];
        }
    }
    return -1;
}

class Locking : public ListingTechnique {
public:
    explicit Locking(bool direct) : direct_(direct) {}

    bool Each(const Grid& g, StepSink& sink) override {
        // Pointing: a box's places on one row, then on one column; then claiming: rows, columns.
        // in12: u1's positions that lie in u2; in21: u2's positions that lie in u1.
        // The digits of u1 whose places all lie in the k-th of its three crossings are sorted
        // out first, so that each crossing looks only at those.
        for (int kind = 0; kind < 4; ++kind)
            for (int a = 0; a < 9; ++a) {
                const int u1 = kind < 2 ? a : kind == 2 ? 9 + a : 18 + a;
                const unsigned line = kind == 1 ? 0x49u : 7u;
                const int step = kind == 1 ? 1 : 3;
                unsigned digitsIn[3] = {};
                for (int d = 0; d < 9; ++d) {
                    const unsigned p1 = g.pos[u1][d];
                    if (Popcount(p1) < 2) continue;
                    for (int k = 0; k < 3; ++k)
                        if (!(p1 & ~(line << (step * k)))) digitsIn[k] |= 1u << d;
                }
                for (int k = 0; k < 3; ++k) {
                    if (!digitsIn[k]) continue;
                    int u2;
                    unsigned in12, in21;
                    if (kind == 0) { u2 = kT.boxRowLine[a][k]; in12 = 7u << (3 * k); in21 = 7u << (3 * (a % 3)); }
                    else if (kind == 1) { u2 = kT.boxColLine[a][k]; in12 = 0x49u << k; in21 = 7u << (3 * (a / 3)); }
                    else if (kind == 2) { u2 = a / 3 * 3 + k; in12 = 7u << (3 * k); in21 = 7u << (3 * (a % 3)); }
                    else { u2 = k * 3 + a / 3; in12 = 7u << (3 * k); in21 = 0x49u << (a % 3); }
                    if (Try(g, sink, u1, u2, in12, in21, kind < 2, digitsIn[k])) return true;
                }
            }
        return false;
    }

private:
    bool Try(const Grid& g, StepSink& sink, int u1, int u2, unsigned in12, unsigned in21, bool pointing,
             unsigned digits) {
        Step& s = scratch_;
        for (unsigned dm = digits; dm; dm &= dm - 1) {
            const int d = LowDigit(dm);
            const unsigned p1 = g.pos[u1][d - 1];
            if (Popcount(p1) < 2 || (p1 & ~in12)) continue;
            const unsigned goneMask = g.pos[u2][d - 1] & ~in21;
            if (!goneMask) continue;
            const CellSet gone = g.CellsOf(u2, goneMask);
            int single = -1, singleUnit = -1;
            if (direct_ && (single = HiddenSingleAfter(g, d, gone, &singleUnit)) < 0) continue;
            s.Clear();
            s.tech = direct_ ? (pointing ? Tech::DirectPointing : Tech::DirectClaiming)
                             : (pointing ? Tech::Pointing : Tech::Claiming);
            s.rating = direct_ ? (pointing ? 17 : 19) : (pointing ? 26 : 28);
            s.cells = g.CellsOf(u1, p1);
            s.digits = std::uint16_t(1u << (d - 1));
            s.units = 1u << u1;  // where the digit is locked; it goes from the rest of u2
            // A direct step only places: what it rules out on the way stays for the next steps.
            std::uint16_t* into = direct_ ? s.ruledOut : s.elim;
            gone.ForEach([&](int c) { into[c] |= std::uint16_t(1u << (d - 1)); });
            if (direct_) {
                s.placeCell = single;
                s.placeDigit = d;
                s.units |= 1u << singleUnit;
            }
            if (sink.Take(s)) return true;
        }
        return false;
    }

    bool direct_;
};

}  // namespace

TechniquePtr MakeLocking(bool direct) { return std::make_unique<Locking>(direct); }

}  // namespace zentile::steps
