// Aligned pair and triple exclusion: of the digit combinations a few aligned
// cells could take, those that would empty a cell seeing all of them (or put
// one digit twice in a unit) cannot be; a candidate in no combination left goes.
#include "technique.h"

namespace zentile::steps {
namespace {

class AlignedExclusion : public Technique {
public:
    explicit AlignedExclusion(int size) : size_(size) {}

    bool Find(const Grid& g, Step& s) override {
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
                if (size_ == 2) {
                    if (!ab) continue;
                    const int cells[2] = {a, b};
                    if (Try(g, s, cells, pab)) return true;
                    continue;
                }
                // The third cell must see two of the excluders the first two share.
                CellSet once, twice;
                pab.ForEach([&](int e) {
                    twice = twice | (once & PeerSet(e));
                    once = once | PeerSet(e);
                });
                const CellSet third = twice & opens;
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

private:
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
        int digit[4];
        Enumerate(g, cells, 0, digit, excl, ne, allowed);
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

    // Marks in allowed[] the digits each cell takes in some combination no excluder rules
    // out; stops once every candidate is marked (then nothing goes).
    bool Enumerate(const Grid& g, const int* cells, int i, int* digit, const unsigned* excl, int ne,
                   unsigned* allowed) {
        if (i == size_) {
            unsigned combo = 0;
            for (int k = 0; k < size_; ++k) combo |= 1u << (digit[k] - 1);
            for (int e = 0; e < ne; ++e)
                if ((excl[e] & ~combo) == 0) return false;
            bool all = true;
            for (int k = 0; k < size_; ++k) {
                allowed[k] |= 1u << (digit[k] - 1);
                all = all && allowed[k] == g.cand[cells[k]];
            }
            return all;
        }
        if (i >= 3) return false;  // (size_ is 2 or 3)
        for (unsigned m = g.cand[cells[i]]; m; m &= m - 1) {
            const int d = LowDigit(m);
            bool clash = false;
            for (int k = 0; k < i && !clash; ++k) clash = digit[k] == d && PeerSet(cells[k]).Has(cells[i]);
            if (clash) continue;
            digit[i] = d;
            if (Enumerate(g, cells, i + 1, digit, excl, ne, allowed)) return true;
        }
        return false;
    }

    int size_;
};

}  // namespace

TechniquePtr MakeAlignedExclusion(int size) { return std::make_unique<AlignedExclusion>(size); }

}  // namespace zentile::steps
