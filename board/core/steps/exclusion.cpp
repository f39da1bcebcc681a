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
        for (int c = 0; c < kCells; ++c)
            if (Popcount(g.cand[c]) >= 2) open[n++] = c;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const int a = open[i], b = open[j];
                if (size_ == 2) {
                    if (!Sees(a, b)) continue;
                    const int cells[2] = {a, b};
                    if (Try(g, s, cells)) return true;
                    continue;
                }
                for (int k = j + 1; k < n; ++k) {
                    const int c = open[k];
                    // Aligned: each cell sees another of the three.
                    const bool ab = Sees(a, b), ac = Sees(a, c), bc = Sees(b, c);
                    if ((ab || ac) + (ab || bc) + (ac || bc) < 3 || (!ab + !ac + !bc) > 1) continue;
                    const int cells[3] = {a, b, c};
                    if (Try(g, s, cells)) return true;
                }
            }
        return false;
    }

private:
    bool Try(const Grid& g, Step& s, const int* cells) {
        CellSet common = PeerSet(cells[0]);
        for (int i = 1; i < size_; ++i) common = common & PeerSet(cells[i]);
        unsigned excl[kCells];
        int ne = 0;
        common.ForEach([&](int c) {
            const int k = Popcount(g.cand[c]);
            if (k >= 2 && k <= size_) excl[ne++] = g.cand[c];
        });
        if (ne == 0) return false;
        unsigned allowed[3] = {};
        int digit[3];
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

    void Enumerate(const Grid& g, const int* cells, int i, int* digit, const unsigned* excl, int ne,
                   unsigned* allowed) {
        if (i == size_) {
            unsigned combo = 0;
            for (int k = 0; k < size_; ++k) combo |= 1u << (digit[k] - 1);
            for (int e = 0; e < ne; ++e)
                if ((excl[e] & ~combo) == 0) return;
            for (int k = 0; k < size_; ++k) allowed[k] |= 1u << (digit[k] - 1);
            return;
        }
        for (unsigned m = g.cand[cells[i]]; m; m &= m - 1) {
            const int d = LowDigit(m);
            bool clash = false;
            for (int k = 0; k < i && !clash; ++k) clash = digit[k] == d && Sees(cells[k], cells[i]);
            if (clash) continue;
            digit[i] = d;
            Enumerate(g, cells, i + 1, digit, excl, ne, allowed);
        }
    }

    int size_;
};

}  // namespace

TechniquePtr MakeAlignedExclusion(int size) { return std::make_unique<AlignedExclusion>(size); }

}  // namespace zentile::steps
