// Aligned pair and triple exclusion: of the digit combinations a few aligned
// cells could take, those that would empty a cell seeing all of them (or put
// one digit twice in a unit) cannot be; a candidate in no combination left goes.
#include <cstring>

#include "technique.h"

namespace zentile::steps {
namespace {

class AlignedExclusion : public Technique {
public:
    explicit AlignedExclusion(int size) : size_(size) {}

    // A state asked after one where nothing was found differs from it in a few cells (a
    // chain's elimination, a placement): only the alignments those cells take part in, as one
    // of the cells or as an excluder, can have changed, so only those are tried again. The
    // rest were tried and failed on candidates that are still the same.
    bool Find(const Grid& g, Step& s) override {
        CellSet dirty;
        const bool partial = failed_;
        if (partial)
            for (int c = 0; c < kCells; ++c)
                if (g.cand[c] != last_[c]) dirty.Add(c);
        const bool found = Scan(g, s, partial ? &dirty : nullptr);
        failed_ = !found;
        if (!found) std::memcpy(last_, g.cand, sizeof last_);
        return found;
    }

private:
    // The first alignment in order with an exclusion; with dirty, only those it touches.
    bool Scan(const Grid& g, Step& s, const CellSet* dirty) {
        if (dirty && dirty->Empty()) return false;
        int open[kCells], n = 0;
        CellSet opens;
        for (int c = 0; c < kCells; ++c)
            if (Popcount(g.cand[c]) >= 2) {
                open[n++] = c;
                opens.Add(c);
            }
        // Cells that could exclude a combination: two to `size` candidates.
        CellSet small;
        for (int c = 0; c < kCells; ++c) {
            const int k = Popcount(g.cand[c]);
            if (k >= 2 && k <= size_) small.Add(c);
        }
        for (int i = 0; i < n; ++i) {
            const int a = open[i];
            const CellSet pa = PeerSet(a) & small;
            if (pa.Empty()) continue;
            for (int j = i + 1; j < n; ++j) {
                const int b = open[j];
                const bool ab = PeerSet(a).Has(b);
                const CellSet pab = pa & PeerSet(b);
                if (pab.Empty() || (size_ == 3 && pab.Count() < 2)) continue;
                const bool pairTouched = !dirty || dirty->Has(a) || dirty->Has(b) ||
                                         !(PeerSet(a) & PeerSet(b) & *dirty).Empty();
                if (size_ == 2) {
                    if (!ab || !pairTouched) continue;
                    const int cells[2] = {a, b};
                    if (Try(g, s, cells, pab)) return true;
                    continue;
                }
                // Untouched, the pair takes only a changed third cell (any excluder the three
                // share would be one the two share).
                if (!pairTouched && (opens & *dirty).Empty()) continue;
                // The third cell must see two of the excluders the first two share.
                CellSet once, twice;
                pab.ForEach([&](int e) {
                    twice = twice | (once & PeerSet(e));
                    once = once | PeerSet(e);
                });
                const CellSet third = pairTouched ? twice & opens : twice & opens & *dirty;
                bool done = false;
                third.ForEach([&](int c) {
                    if (done || c <= b) return;
                    // Aligned: at least two of the three pairs see each other.
                    if (ab + PeerSet(a).Has(c) + PeerSet(b).Has(c) < 2) return;
                    const CellSet common = pab & PeerSet(c);
                    if (common.Empty() || common.Count() < 2) return;
                    const int cells[3] = {a, b, c};
                    done = Try(g, s, cells, common);
                });
                if (done) return true;
            }
        }
        return false;
    }

    // common: the cells with 2..size candidates that see all of `cells`.
    bool Try(const Grid& g, Step& s, const int* cells, const CellSet& common) {
        unsigned excl[kCells];
        int ne = 0;
        unsigned all = 0;
        for (int i = 0; i < size_; ++i) all |= g.cand[cells[i]];
        common.ForEach([&](int c) {
            // Only an excluder whose digits the cells could all take can rule a combination out.
            if ((g.cand[c] & ~all) == 0) excl[ne++] = g.cand[c];
        });
        // A triple needs two excluders at least: with one, what goes is the pair exclusion's
        // (measured: no triple step of the reference sets rests on a single excluder).
        if (ne < size_ - 1) return false;
        unsigned allowed[3] = {};
        for (int i = 0; i < size_; ++i) allowed[i] = Allowed(g, cells, i, excl, ne);
        bool any = false;
        for (int i = 0; i < size_; ++i) any = any || (g.cand[cells[i]] & ~allowed[i]);
        if (!any) return false;
        s.Clear();
        s.tech = size_ == 2 ? Tech::AlignedPair : Tech::AlignedTriple;
        s.rating = size_ == 2 ? 62 : 75;
        s.variant = size_;
        for (int i = 0; i < size_; ++i) {
            s.cells.Add(cells[i]);
            s.elim[cells[i]] = std::uint16_t(g.cand[cells[i]] & ~allowed[i]);
        }
        return true;
    }

    // The digits cell i takes in some combination that no excluder rules out and that puts no
    // digit twice in a unit. With cell i at v: an excluder {v, q} rules out q anywhere else; an
    // excluder {p, q} rules out the pair p, q in the other two cells, as {v, p, q} does.
    unsigned Allowed(const Grid& g, const int* cells, int i, const unsigned* excl, int ne) const {
        const int a = cells[i];
        const int j = i == 0 ? 1 : 0, k = 3 - i - j;
        const int b = cells[j];
        const int c = size_ == 3 ? cells[k] : -1;
        unsigned out = 0;
        for (unsigned m = g.cand[a]; m; m &= m - 1) {
            const unsigned v = m & (0u - m);
            unsigned q = 0;           // digits ruled out in the other cells
            unsigned killed[9] = {};  // digit of b -> digits of c ruled out with it
            for (int e = 0; e < ne; ++e) {
                const unsigned x = excl[e];
                if (x & v) {
                    const unsigned rest = x & ~v;
                    if (Popcount(rest) == 1) q |= rest;
                    else {
                        const int p1 = __builtin_ctz(rest), p2 = __builtin_ctz(rest & (rest - 1));
                        killed[p1] |= 1u << p2;
                        killed[p2] |= 1u << p1;
                    }
                } else if (Popcount(x) == 2) {
                    const int p1 = __builtin_ctz(x), p2 = __builtin_ctz(x & (x - 1));
                    killed[p1] |= 1u << p2;
                    killed[p2] |= 1u << p1;
                }
            }
            unsigned bm = g.cand[b] & ~q;
            if (PeerSet(a).Has(b)) bm &= ~v;
            if (size_ == 2) {
                // A pair: an excluder {p, q} without v cannot be inside {v, y}.
                if (bm) out |= v;
                continue;
            }
            unsigned cm = g.cand[c] & ~q;
            if (PeerSet(a).Has(c)) cm &= ~v;
            const bool bc = PeerSet(b).Has(c);
            for (unsigned y = bm; y; y &= y - 1) {
                const int yd = __builtin_ctz(y);
                const unsigned z = cm & ~killed[yd] & ~(bc ? 1u << yd : 0u);
                if (z) {
                    out |= v;
                    break;
                }
            }
        }
        return out;
    }

    int size_;
    bool failed_ = false;          // the last state asked had no step
    std::uint16_t last_[kCells];   // its candidates
};

}  // namespace

TechniquePtr MakeAlignedExclusion(int size) { return std::make_unique<AlignedExclusion>(size); }

}  // namespace zentile::steps
