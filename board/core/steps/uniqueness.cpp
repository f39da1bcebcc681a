// Uniqueness: unique rectangles and loops (types 1-4) and the bivalue
// universal grave. Both rest on the puzzle having one solution, which the
// validity test settles before any rating.
#include <cstring>

#include "technique.h"

namespace zentile::steps {
namespace {

constexpr int kMaxLoop = 12;

struct Lines {
    CellSet row[9], col[9];
    Lines() {
        for (int c = 0; c < kCells; ++c) {
            row[c / 9].Add(c);
            col[c % 9].Add(c);
        }
    }
};
const Lines kLines;

int LoopBase(int cells) { return cells == 4 ? 45 : cells == 6 ? 46 : cells == 8 ? 47 : 50; }

class UniqueLoops : public Technique {
public:
    // A loop's step rests on its cells and their peers alone. Asked after a state where no loop
    // had a step, only the loops through a changed cell or a peer of one are checked again.
    bool Find(const Grid& g, Step& s) override {
        g_ = &g;
        best_ = &s;
        found_ = false;
        partial_ = failed_;
        near_ = CellSet{};
        if (partial_)
            for (int c = 0; c < kCells; ++c)
                if (g.cand[c] != lastCand_[c] || g.value[c] != lastValue_[c]) {
                    near_ = near_ | PeerSet(c);
                    near_.Add(c);
                }
        Search(g);
        failed_ = !found_;
        if (failed_) {
            std::memcpy(lastCand_, g.cand, sizeof lastCand_);
            std::memcpy(lastValue_, g.value, sizeof lastValue_);
        }
        return found_;
    }

private:
    void Search(const Grid& g) {
        if (partial_ && near_.Empty()) return;
        CellSet plane[9];
        for (int c = 0; c < kCells; ++c)
            for (unsigned m = g.cand[c]; m; m &= m - 1) plane[__builtin_ctz(m)].Add(c);
        for (int a = 1; a <= 9; ++a)
            for (int b = a + 1; b <= 9; ++b) {
                ab_ = (1u << (a - 1)) | (1u << (b - 1));
                a_ = a - 1;
                b_ = b - 1;
                // Every unit of a loop's cell holds another of its cells: peel off the cells
                // alone in a row, column or box until none is.
                CellSet both = plane[a_] & plane[b_];
                for (bool peeled = true; peeled && both.Count() >= 4;) {
                    peeled = false;
                    both.ForEach([&](int c) {
                        // A row or column partner may lie in the cell's own box.
                        const CellSet row = (kT.peerRow[c] | (kT.peerBox[c] & kLines.row[c / 9])) & both;
                        const CellSet col = (kT.peerCol[c] | (kT.peerBox[c] & kLines.col[c % 9])) & both;
                        const CellSet box = kT.peerBox[c] & both;
                        if (row.Empty() || col.Empty() || box.Empty()) {
                            both.Remove(c);
                            peeled = true;
                        }
                    });
                }
                if (both.Count() < 4 || (partial_ && (both & near_).Empty())) continue;
                live_ = both;
                both.ForEach([&](int c) {
                    start_ = c;
                    path_[0] = c;
                    Enter(c, +1);
                    const unsigned extra = g.cand[c] & ~ab_;
                    Walk(1, -1, extra != 0, extra ? (Popcount(extra) == 1 ? extra : kMixed) : 0);
                    Enter(c, -1);
                });
            }
    }

    static constexpr unsigned kMixed = 0x8000;

    void Enter(int c, int delta) {
        onPath_[c] = delta > 0;
        for (int k = 0; k < 3; ++k) inUnit_[kT.cellUnit[c][k]] += delta;
    }

    // Extends the path along a unit other than the one it came by, through cells holding
    // both digits; no unit holds more than two cells of a loop. More than two cells with
    // extra digits only make a type 2, which needs one and the same extra digit in each.
    void Walk(int len, int cameBy, int extras, unsigned extraDigit) {
        const int last = path_[len - 1];
        for (int k = 0; k < 3; ++k) {
            const int u = kT.cellUnit[last][k];
            if (u == cameBy) continue;
            for (unsigned m = g_->pos[u][a_] & g_->pos[u][b_]; m; m &= m - 1) {
                const int n = kT.unitCell[u][__builtin_ctz(m)];
                if (n == last) continue;
                if (n == start_) {
                    if (len >= 4 && len % 2 == 0 && cameBy >= 0 && u != first_ && Touched(len)) Check(len);
                    continue;
                }
                if (n < start_ || len == kMaxLoop || onPath_[n] || !live_.Has(n)) continue;
                bool room = true;
                for (int j = 0; j < 3 && room; ++j) room = inUnit_[kT.cellUnit[n][j]] < 2 || kT.cellUnit[n][j] == u;
                if (!room || inUnit_[u] >= 2) continue;
                const unsigned extra = g_->cand[n] & ~ab_;
                int e = extras;
                unsigned x = extraDigit;
                if (extra) {
                    ++e;
                    if (Popcount(extra) != 1 || (x && x != extra)) x = kMixed;
                    else x = extra;
                }
                if (e > 2 && x == kMixed) continue;
                if (len == 1) first_ = u;
                path_[len] = n;
                Enter(n, +1);
                Walk(len + 1, u, e, x);
                Enter(n, -1);
            }
        }
    }

    // A closed loop of len cells: deadly when every unit holds as many cells of one colour as
    // of the other (the two digits could trade places).
    void Check(int len) {
        int balance[kUnits] = {};
        for (int i = 0; i < len; ++i)
            for (int k = 0; k < 3; ++k) balance[kT.cellUnit[path_[i]][k]] += i % 2 ? 1 : -1;
        for (int b : balance)
            if (b) return;
        int extra[kMaxLoop], n = 0;
        for (int i = 0; i < len; ++i)
            if (g_->cand[path_[i]] != ab_) extra[n++] = path_[i];
        if (n == 0) return;  // the grid would have two solutions
        const int base = LoopBase(len);
        Step& t = t_;
        // Type 1: one cell with more: it cannot be either digit.
        if (n == 1) {
            Begin(t, len, 1, base);
            t.elim[extra[0]] = std::uint16_t(ab_);
            Offer(t);
            return;
        }
        // Type 2: every extra cell has the same single extra digit x: x goes from their common peers.
        unsigned x = 0;
        bool same = true;
        for (int i = 0; i < n && same; ++i) {
            const unsigned e = g_->cand[extra[i]] & ~ab_;
            if (Popcount(e) != 1 || (x && e != x)) same = false;
            x = e;
        }
        if (same) {
            Begin(t, len, 2, base);
            CellSet seen = PeerSet(extra[0]);
            for (int i = 1; i < n; ++i) seen = seen & PeerSet(extra[i]);
            const int xd = LowDigit(x);
            seen.ForEach([&](int c) {
                if (g_->cand[c] & x) Eliminate(t, c, xd);
            });
            if (t.Eliminates()) Offer(t);
        }
        if (n != 2) return;
        // Types 3 and 4 need the two extra cells in one unit.
        for (int k = 0; k < 3; ++k) {
            const int u = kT.cellUnit[extra[0]][k];
            if (kT.cellUnit[extra[1]][k] != u) continue;
            // Type 3: their extra digits with other cells of u make a naked set.
            const unsigned ex = (g_->cand[extra[0]] | g_->cand[extra[1]]) & ~ab_;
            int others[9], no = 0;
            for (int i = 0; i < 9; ++i) {
                const int c = kT.unitCell[u][i];
                if (c != extra[0] && c != extra[1] && !g_->value[c] && !OnLoop(c, len))
                    others[no++] = c;
            }
            for (unsigned pick = 1; pick < (1u << no); ++pick) {
                unsigned digits = ex;
                int size = 1;
                for (int i = 0; i < no; ++i)
                    if (pick >> i & 1) { digits |= g_->cand[others[i]]; ++size; }
                if (Popcount(digits) != size || size > 4) continue;
                Begin(t, len, 3, base + (size - 1));
                for (int i = 0; i < no; ++i)
                    if (!(pick >> i & 1)) t.elim[others[i]] = std::uint16_t(g_->cand[others[i]] & digits);
                if (t.Eliminates()) Offer(t);
            }
            // Type 4: one of the digits has no place in u but the two extra cells: the other goes from both.
            for (int side = 0; side < 2; ++side) {
                const unsigned keep = side ? ab_ & (ab_ - 1) : ab_ & ~(ab_ & (ab_ - 1));
                const unsigned drop = ab_ & ~keep;
                const unsigned places = g_->pos[u][LowDigit(keep) - 1];
                if (Popcount(places) != 2) continue;
                Begin(t, len, 4, base);
                t.elim[extra[0]] = std::uint16_t(drop);
                t.elim[extra[1]] = std::uint16_t(drop);
                Offer(t);
            }
        }
    }

    bool Touched(int len) const {
        if (!partial_) return true;
        for (int i = 0; i < len; ++i)
            if (near_.Has(path_[i])) return true;
        return false;
    }

    bool OnLoop(int c, int len) const {
        for (int i = 0; i < len; ++i)
            if (path_[i] == c) return true;
        return false;
    }

    void Begin(Step& t, int len, int type, int rating) {
        t.Clear();
        t.tech = len == 4 ? Tech::UniqueRectangle : Tech::UniqueLoop;
        t.rating = rating;
        t.variant = type;
        t.complexity = len;
        t.digits = std::uint16_t(ab_);
        for (int i = 0; i < len; ++i) t.cells.Add(path_[i]);
    }

    void Offer(const Step& t) {
        if (!found_ || t.rating < best_->rating) {
            *best_ = t;
            found_ = true;
        }
    }

    const Grid* g_ = nullptr;
    Step* best_ = nullptr;
    bool found_ = false;
    unsigned ab_ = 0;
    int a_ = 0, b_ = 0;
    bool onPath_[kCells] = {};
    CellSet live_;  // the cells that can still be on a loop of this pair
    int inUnit_[kUnits] = {};
    Step t_;
    int start_ = 0, first_ = -1;
    int path_[kMaxLoop] = {};
    // The last state asked, when it had no step.
    bool failed_ = false, partial_ = false;
    std::uint16_t lastCand_[kCells];
    std::uint8_t lastValue_[kCells];
    CellSet near_;  // the cells changed since, and their peers
};

// The bivalue universal grave: every empty cell bivalue but a few, and every
// digit twice in each unit once those few lose the digits that appear three
// times around them. One such cell (type 1) must take that digit.
class Bug : public Technique {
public:
    bool Find(const Grid& g, Step& s) override {
        unsigned bugDigits[kCells] = {};
        int extra[kCells], n = 0;
        for (int c = 0; c < kCells; ++c) {
            const int k = Popcount(g.cand[c]);
            if (g.value[c]) continue;
            if (k < 2) return false;
            if (k == 2) continue;
            // The digits that show up more than twice in each of the cell's units.
            unsigned more = 0;
            for (unsigned m = g.cand[c]; m; m &= m - 1) {
                const int d = __builtin_ctz(m);
                bool all = true;
                for (int j = 0; j < 3 && all; ++j) all = Popcount(g.pos[kT.cellUnit[c][j]][d]) > 2;
                if (all) more |= 1u << d;
            }
            if (Popcount(g.cand[c] & ~more) != 2) return false;
            bugDigits[c] = more;
            extra[n++] = c;
            if (n > 6) return false;
        }
        if (n == 0) return false;
        // With the extra digits gone every unit has each digit twice or not at all.
        for (int u = 0; u < kUnits; ++u)
            for (int d = 0; d < 9; ++d) {
                unsigned p = g.pos[u][d];
                for (unsigned m = p; m; m &= m - 1) {
                    const int c = kT.unitCell[u][__builtin_ctz(m)];
                    if (bugDigits[c] >> d & 1) p &= ~(1u << __builtin_ctz(m));
                }
                const int k = Popcount(p);
                if (k != 0 && k != 2) return false;
            }
        s.Clear();
        s.tech = Tech::Bug;
        for (int i = 0; i < n; ++i) s.cells.Add(extra[i]);
        if (n == 1) {
            if (Popcount(bugDigits[extra[0]]) != 1) return false;
            s.variant = 1;
            s.rating = 56;
            s.digits = std::uint16_t(bugDigits[extra[0]]);
            s.placeCell = extra[0];
            s.placeDigit = LowDigit(bugDigits[extra[0]]);
            s.elim[extra[0]] = std::uint16_t(g.cand[extra[0]] & ~bugDigits[extra[0]]);
            return true;
        }
        // Type 2: one and the same extra digit everywhere: it goes from the cells seeing them all.
        unsigned x = bugDigits[extra[0]];
        bool same = Popcount(x) == 1;
        for (int i = 1; i < n && same; ++i) same = bugDigits[extra[i]] == x;
        CellSet seen = PeerSet(extra[0]);
        for (int i = 1; i < n; ++i) seen = seen & PeerSet(extra[i]);
        if (same) {
            const int xd = LowDigit(x);
            seen.ForEach([&](int c) {
                if (g.cand[c] & x) Eliminate(s, c, xd);
            });
            if (s.Eliminates()) {
                s.variant = 2;
                s.rating = 57;
                s.digits = std::uint16_t(x);
                return true;
            }
        }
        if (n != 2) return false;
        // Types 4 and 3: two extra cells in one unit.
        // Type 4: one and the same extra digit x in both, in one unit, so exactly one of them is x;
        // when another digit a of both has no other place in the unit, the other cell is a, and
        // each cell keeps only x and a.
        const int a0 = extra[0], a1 = extra[1];
        if (same)
            for (int k = 0; k < 3; ++k) {
                const int u = kT.cellUnit[a0][k];
                if (kT.cellUnit[a1][k] != u) continue;
                const unsigned common = g.cand[a0] & g.cand[a1] & ~x;
                for (unsigned m = common; m; m &= m - 1) {
                    const unsigned a = m & (0u - m);
                    const unsigned places = g.pos[u][__builtin_ctz(a)];
                    if (places != ((1u << kT.cellPos[a0][k]) | (1u << kT.cellPos[a1][k]))) continue;
                    s.variant = 4;
                    s.rating = 57;
                    s.digits = std::uint16_t(x | a);
                    s.units = 1u << u;
                    s.elim[a0] = std::uint16_t(g.cand[a0] & ~(x | a));
                    s.elim[a1] = std::uint16_t(g.cand[a1] & ~(x | a));
                    if (s.Eliminates()) return true;
                }
            }
        for (int k = 0; k < 3; ++k) {
            const int u = kT.cellUnit[extra[0]][k];
            if (kT.cellUnit[extra[1]][k] != u) continue;
            const unsigned ex = bugDigits[extra[0]] | bugDigits[extra[1]];
            // Type 3: the extra digits with other cells of u form a naked set.
            int others[9], no = 0;
            for (int i = 0; i < 9; ++i) {
                const int c = kT.unitCell[u][i];
                if (c != extra[0] && c != extra[1] && !g.value[c]) others[no++] = c;
            }
            for (int size = 2; size <= 4; ++size)
                for (unsigned pick = 1; pick < (1u << no); ++pick) {
                    if (Popcount(pick) != size - 1) continue;
                    unsigned digits = ex;
                    for (int i = 0; i < no; ++i)
                        if (pick >> i & 1) digits |= g.cand[others[i]];
                    if (Popcount(digits) != size) continue;
                    Step t;
                    t.Clear();
                    t.tech = Tech::Bug;
                    t.variant = 3;
                    t.rating = 57 + (size - 1);
                    t.cells = s.cells;
                    t.digits = std::uint16_t(digits);
                    for (int i = 0; i < no; ++i)
                        if (!(pick >> i & 1)) t.elim[others[i]] = std::uint16_t(g.cand[others[i]] & digits);
                    if (t.Eliminates()) {
                        s = t;
                        return true;
                    }
                }
        }
        return false;
    }
};

}  // namespace

TechniquePtr MakeUniqueLoops() { return std::make_unique<UniqueLoops>(); }
TechniquePtr MakeBug() { return std::make_unique<Bug>(); }

}  // namespace zentile::steps
