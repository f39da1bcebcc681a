// Forcing chains over many starts: Nishio (contradictions on one digit's places), cell and
// region forcing chains, their dynamic forms with contradictions and double implications, and
// the dynamic chains with the basic techniques (+) or other chains (nested) inside.
#include "engine.h"

namespace zentile::steps {
namespace {

using namespace chains;

class MultipleChains : public Technique {
public:
    // nishio: X links only, contradictions only; multiple: cell and region chains;
    // dynamic: the grid changes along the chain, contradictions and doubles too.
    MultipleChains(bool multiple, bool dynamic, bool nishio, int level = 0)
        : multiple_(multiple), dynamic_(dynamic), nishio_(nishio), level_(level) {
        if (level_ > 0) {
            inner_.push_back(MakeLocking(false));
            for (int n = 2; n <= 4; ++n) {
                inner_.push_back(MakeHiddenSet(n, false));
                inner_.push_back(MakeNakedSet(n));
                inner_.push_back(MakeFish(n));
            }
            inner_.push_back(MakeUniqueLoops());
            inner_.push_back(MakeXYWing(false));
            inner_.push_back(MakeXYWing(true));
            inner_.push_back(MakeBug());
            inner_.push_back(MakeAlignedExclusion(2));
            // Nested levels: chains inside the chains.
            if (level_ >= 2) inner_.push_back(MakeCyclesAndChains());
            if (level_ >= 3) inner_.push_back(MakeMultipleChains());
            if (level_ >= 4) inner_.push_back(MakeDynamicChains());
            e_.inner = &inner_;
        }
    }

    bool Find(const Grid& g, Step& s) override {
        g_ = &g;
        e_.base = &g;
        e_.dynamic = dynamic_;
        e_.yLinks = !nishio_;
        e_.xLinks = true;
        e_.arena.Reset();
        best_ = Best{};
        baseRating_ = nishio_ ? 75 : level_ ? 85 + 5 * level_ : dynamic_ ? 85 : 80;
        for (auto& r : memo_) r = -1;
        runsUsed_ = 0;
        if (multiple_ && !dynamic_ && !nishio_ && level_ == 0) {
            if (!StaticBest(g)) return false;
        } else {
            AllStarts(g);
        }
        if (!best_.found) return false;
        s.Clear();
        s.tech = best_.tech;
        s.rating = best_.rating;
        s.complexity = best_.complexity;
        s.units = best_.units;
        s.variant = best_.tech == Tech::DynamicPlus ? int(best_.kind) : level_;
        if (best_.tech == Tech::NestedChains) s.variant = level_;
        ExportNodes(e_.arena, best_, s);
        Conclude(best_, s);
        for (int i = 0; i < s.nodeCount; ++i) s.cells.Add(s.node[i].cell);
        return true;
    }

private:
    // Every start in order: the exact search.
    void AllStarts(const Grid& g) {
        for (int c = 0; c < kCells; ++c) {
            const int card = Popcount(g.cand[c]);
            if (g.value[c] || card < 2) continue;
            for (unsigned m = g.cand[c]; m; m &= m - 1) {
                const int d = LowDigit(m);
                Binary(c, d, card);
                if (!nishio_) Regions(c, d);
            }
            if (!nishio_ && (card == 2 || multiple_)) CellReduction(c);
        }
    }

    // Cell and region chains on the unchanged grid: a node's only parent is the first way it
    // was reached, and true nodes go first, so a node's complexity is its layer in a search
    // by layers. That search, from every start at once, gives every group's shortest
    // conclusion; the exact search runs for the group that wins (for the scale's order among
    // its equals and for the chains to show), and for any group with a start whose search
    // ends in a contradiction (it stops where that is met).
    bool StaticBest(const Grid& g) {
        StaticLayers(g);
        int bestC = 1 << 30, bestKind = 0, bestCell = -1, bestDigit = 0, bestUnit = -1;
        for (int c = 0; c < kCells; ++c) {
            const int card = Popcount(g.cand[c]);
            if (g.value[c] || card < 2) continue;
            for (unsigned m = g.cand[c]; m; m &= m - 1) {
                const int d = LowDigit(m);
                for (int k3 = 0; k3 < 3; ++k3) {
                    const int u = kT.cellUnit[c][k3];
                    const unsigned places = g.pos[u][d - 1];
                    if (Popcount(places) < 2 || kT.unitCell[u][__builtin_ctz(places)] != c) continue;
                    int st[9], n = 0;
                    for (unsigned p = places; p; p &= p - 1) st[n++] = sIndex_[kT.unitCell[u][__builtin_ctz(p)] * 9 + d - 1];
                    const int gc = GroupMin(st, n, 1, c, d, u);
                    if (gc < bestC) { bestC = gc; bestKind = 1; bestCell = c; bestDigit = d; bestUnit = u; }
                }
            }
            int st[9], n = 0;
            for (unsigned m = g.cand[c]; m; m &= m - 1) st[n++] = sIndex_[c * 9 + __builtin_ctz(m)];
            const int gc = GroupMin(st, n, 2, c, 0, -1);
            if (gc < bestC) { bestC = gc; bestKind = 2; bestCell = c; bestDigit = 0; bestUnit = -1; }
        }
        if (bestC == (1 << 30)) return false;
        best_ = Best{};
        if (bestKind == 1) Region(bestDigit, bestUnit);
        else CellReduction(bestCell);
        return best_.found;
    }

    // What d's every place in unit u leads to. (Runs stay where they are as more are made.)
    void Region(int d, int u) {
        Run* runs[9];
        int nr = 0;
        for (unsigned m = g_->pos[u][d - 1]; m; m &= m - 1) runs[nr++] = &OnRun(kT.unitCell[u][__builtin_ctz(m)], d);
        Intersect(runs, nr, Tech::RegionForcing, 1u << u);
    }

    // The least complexity of a group's conclusions (1 << 30 when it has none).
    int GroupMin(const int* st, int n, int kind, int cell, int d, int u) {
        bool exact = false;
        for (int i = 0; i < n && !exact; ++i) exact = sContra_[st[i]];
        if (exact) {
            const Best saved = best_;
            best_ = Best{};
            if (kind == 1) Region(d, u);
            else CellReduction(cell);
            const int c = best_.found ? best_.complexity : 1 << 30;
            best_ = saved;
            return c;
        }
        const int words = sWords_;
        int least = 1 << 30;
        for (int w = 0; w < words; ++w) {
            std::uint64_t common = sReach_[std::size_t(st[0]) * words + w];
            for (int i = 1; i < n && common; ++i) common &= sReach_[std::size_t(st[i]) * words + w];
            for (; common; common &= common - 1) {
                const int node = w * 64 + __builtin_ctzll(common);
                int sum = 0;
                for (int i = 0; i < n; ++i) sum += sDepth_[std::size_t(st[i]) * sNodes_ + node];
                least = std::min(least, sum);
            }
        }
        return least;
    }

    // From every candidate true at once, by layers (true nodes, then false, ...): for each start
    // the nodes it reaches (node = candidate * 2 + 1 for true, * 2 for false), the layer of each
    // (its complexity: the start is 1), and whether it reaches a candidate both ways.
    void StaticLayers(const Grid& g) {
        int n = 0;
        for (int c = 0; c < kCells; ++c)
            for (unsigned m = g.value[c] ? 0 : g.cand[c]; m; m &= m - 1) {
                sIndex_[c * 9 + __builtin_ctz(m)] = n;
                sCell_[n] = std::uint8_t(c);
                sDigit_[n++] = std::uint8_t(LowDigit(m));
            }
        sStarts_ = n;
        sNodes_ = 2 * n;
        sWords_ = (sNodes_ + 63) / 64;   // words of a set of nodes
        const int sw = (n + 63) / 64;     // words of a set of starts
        // Links between candidates: weak (true to false) and strong (false to true).
        for (int i = 0; i < n; ++i) {
            const int c = sCell_[i], d = sDigit_[i];
            int& w = sWeakCount_[i];
            w = 0;
            for (unsigned m = g.cand[c] & ~(1u << (d - 1)); m; m &= m - 1) sWeak_[i][w++] = std::uint16_t(sIndex_[c * 9 + __builtin_ctz(m)]);
            (PeerSet(c) & g.plane[d - 1]).ForEach([&](int o) { sWeak_[i][w++] = std::uint16_t(sIndex_[o * 9 + d - 1]); });
            int& k = sStrongCount_[i];
            k = 0;
            if (Popcount(g.cand[c]) == 2) sStrong_[i][k++] = std::uint16_t(sIndex_[c * 9 + LowDigit(g.cand[c] & ~(1u << (d - 1))) - 1]);
            for (int k3 = 0; k3 < 3; ++k3) {
                const int u = kT.cellUnit[c][k3];
                const unsigned p = g.pos[u][d - 1];
                if (Popcount(p) == 2) sStrong_[i][k++] = std::uint16_t(sIndex_[kT.unitCell[u][__builtin_ctz(p & ~(1u << kT.cellPos[c][k3]))] * 9 + d - 1]);
            }
        }
        sReach_.assign(std::size_t(n) * sWords_, 0);
        sDepth_.resize(std::size_t(n) * sNodes_);
        seen_.assign(std::size_t(sNodes_) * sw, 0);
        front_.assign(std::size_t(sNodes_) * sw, 0);
        next_.assign(std::size_t(sNodes_) * sw, 0);
        live_.clear();
        auto reach = [&](int start, int node, int layer) {
            sReach_[std::size_t(start) * sWords_ + node / 64] |= std::uint64_t(1) << (node & 63);
            sDepth_[std::size_t(start) * sNodes_ + node] = std::uint16_t(layer);
        };
        for (int i = 0; i < n; ++i) {
            const int node = 2 * i + 1;
            front_[std::size_t(node) * sw + i / 64] |= std::uint64_t(1) << (i & 63);
            seen_[std::size_t(node) * sw + i / 64] |= std::uint64_t(1) << (i & 63);
            live_.push_back(node);
            reach(i, node, 1);
        }
        for (int layer = 2; !live_.empty(); ++layer) {
            touched_.clear();
            for (int node : live_) {
                const int i = node >> 1;
                const bool on = node & 1;
                const std::uint16_t* to = on ? sWeak_[i] : sStrong_[i];
                const int nt = on ? sWeakCount_[i] : sStrongCount_[i];
                const std::uint64_t* f = &front_[std::size_t(node) * sw];
                for (int t = 0; t < nt; ++t) {
                    const int v = 2 * to[t] + (on ? 0 : 1);
                    std::uint64_t* x = &next_[std::size_t(v) * sw];
                    bool was = false;
                    for (int k = 0; k < sw; ++k) {
                        was = was || x[k];
                        x[k] |= f[k];
                    }
                    if (!was) touched_.push_back(v);
                }
                for (int k = 0; k < sw; ++k) front_[std::size_t(node) * sw + k] = 0;
            }
            live_.clear();
            for (int v : touched_) {
                bool fresh = false;
                for (int k = 0; k < sw; ++k) {
                    std::uint64_t& x = next_[std::size_t(v) * sw + k];
                    const std::uint64_t f = x & ~seen_[std::size_t(v) * sw + k];
                    x = 0;
                    seen_[std::size_t(v) * sw + k] |= f;
                    front_[std::size_t(v) * sw + k] = f;
                    fresh = fresh || f;
                    for (std::uint64_t b = f; b; b &= b - 1) reach(k * 64 + __builtin_ctzll(b), v, layer);
                }
                if (fresh) live_.push_back(v);
            }
        }
        // A start that reaches a candidate both true and false meets a contradiction.
        sContra_.assign(n, 0);
        for (int i = 0; i < n; ++i)
            for (int w = 0; w < sWords_; ++w) {
                const std::uint64_t x = sReach_[std::size_t(i) * sWords_ + w];
                if (x & (x >> 1) & 0x5555555555555555ull) sContra_[i] = 1;
            }
    }

    Run& NewRun() {
        if (runsUsed_ == runs_.size()) runs_.push_back(std::make_unique<Run>());
        Run& r = *runs_[runsUsed_++];
        r.Reset();
        return r;
    }

    // The search from (cell, d) true, once per state.
    Run& OnRun(int cell, int d) {
        int& m = memo_[cell * 9 + d - 1];
        if (m < 0) {
            m = int(runsUsed_);
            Run& r = NewRun();
            const int k = Key(cell, d, true);
            const int o = e_.arena.New(k, -1);
            r.Set(k, o);
            r.onList.push_back(o);
            e_.Chain(r);
        }
        return *runs_[m];
    }

    void Binary(int cell, int d, int card) {
        const bool contradiction = dynamic_ || nishio_;
        const bool twice = card >= 3 && !nishio_ && dynamic_;
        // With the solution known, only the assumption it denies can meet a contradiction.
        // Nishio's true starts serve nothing else.
        const bool isTrue = solution_ && solution_[cell] == d, isFalse = solution_ && solution_[cell] != d;
        if (nishio_ && isTrue) {
            OffSearch(cell, d, contradiction, twice, nullptr);
            return;
        }
        Run& on = OnRun(cell, d);
        if (contradiction && on.absurdA >= 0)
            Offer2(Tech::DynamicContradiction, on.absurdA, on.absurdB, Key(cell, d, false), 0);
        if (!contradiction && !twice) return;
        if (!twice && isFalse) return;  // (cell, d) false holds: no contradiction follows
        OffSearch(cell, d, contradiction, twice, &on);
    }

    // The search from (cell, d) false: its contradiction, and what it shares with the true one.
    void OffSearch(int cell, int d, bool contradiction, bool twice, Run* onRun) {
        const std::size_t mark = e_.arena.obj.size();
        const std::size_t runMark = runsUsed_;
        Run& off = NewRun();
        const int k = Key(cell, d, false);
        const int o = e_.arena.New(k, -1);
        off.Set(k, o);
        off.offList.push_back(o);
        e_.Chain(off);
        keep_ = false;
        if (contradiction && off.absurdA >= 0)
            Offer2(Tech::DynamicContradiction, off.absurdA, off.absurdB, Key(cell, d, true), 0);
        if (twice) {
            const Run& on = *onRun;
            for (int x : on.onList) {
                const int kx = e_.arena.obj[x].key;
                if (off.Has(kx)) Offer2(Tech::DynamicDouble, x, off.at[kx], kx, 0);
            }
            for (int x : on.offList) {
                const int kx = e_.arena.obj[x].key;
                if (off.Has(kx)) Offer2(Tech::DynamicDouble, x, off.at[kx], kx, 0);
            }
        }
        runsUsed_ = runMark;
        if (!keep_) e_.arena.obj.resize(mark);
        keep_ = false;
    }

    void Regions(int cell, int d) {
        for (int k3 = 0; k3 < 3; ++k3) {
            const int u = kT.cellUnit[cell][k3];
            const unsigned places = g_->pos[u][d - 1];
            const int n = Popcount(places);
            if (!(n == 2 || (multiple_ && n > 2))) continue;
            if (kT.unitCell[u][__builtin_ctz(places)] == cell) Region(d, u);
        }
    }

    void CellReduction(int cell) {
        Run* runs[9];
        int nr = 0;
        for (unsigned m = g_->cand[cell]; m; m &= m - 1) runs[nr++] = &OnRun(cell, LowDigit(m));
        Intersect(runs, nr, Tech::CellForcing, 0);
    }

    // What every run reaches, true nodes first, in the first run's order.
    void Intersect(Run** runs, int nr, Tech tech, std::uint32_t units) {
        for (int list = 0; list < 2; ++list) {
            const std::vector<std::int32_t>& l = list ? runs[0]->offList : runs[0]->onList;
            for (int x : l) {
                const int k = e_.arena.obj[x].key;
                bool all = true;
                for (int i = 1; i < nr && all; ++i) all = runs[i]->Has(k);
                if (!all) continue;
                int roots[9];
                for (int i = 0; i < nr; ++i) roots[i] = runs[i]->at[k];
                OfferN(tech, roots, nr, k, units);
            }
        }
    }

    void Offer2(Tech tech, int a, int b, int conclusion, std::uint32_t units) {
        const int roots[2] = {a, b};
        OfferN(tech, roots, 2, conclusion, units);
    }

    void OfferN(Tech tech, const int* roots, int n, int conclusion, std::uint32_t units) {
        // Worth it only when it changes the grid.
        const int cell = CellOfKey(conclusion), d = DigitOfKey(conclusion);
        if (!g_->Has(cell, d)) return;
        const int limit = best_.found ? best_.complexity : 1 << 30;
        int complexity = 0;
        for (int i = 0; i < n && complexity <= limit; ++i)
            complexity += e_.arena.Ancestors(roots[i], limit - complexity);
        if (complexity <= limit && level_ >= 2) complexity += e_.arena.Nested(roots, n);
        const int rating = baseRating_ + LengthBonus(complexity);
        if (best_.found && (rating > best_.rating || (rating == best_.rating && complexity >= best_.complexity)))
            return;
        best_.found = true;
        best_.rating = rating;
        best_.complexity = complexity;
        best_.tech = Rename(tech);
        best_.kind = tech;
        best_.conclusion = conclusion;
        best_.rootCount = n;
        for (int i = 0; i < n; ++i) best_.roots[i] = roots[i];
        best_.units = units;
        keep_ = true;
    }

    Tech Rename(Tech t) const {
        if (nishio_) return Tech::Nishio;
        if (level_ >= 2) return Tech::NestedChains;
        if (level_) return Tech::DynamicPlus;
        if (dynamic_) {
            if (t == Tech::CellForcing) return Tech::DynamicCell;
            if (t == Tech::RegionForcing) return Tech::DynamicRegion;
        }
        return t;
    }

    const Grid* g_ = nullptr;
    bool multiple_, dynamic_, nishio_;
    int level_ = 0;
    int baseRating_ = 0;
    std::vector<TechniquePtr> inner_;
    Engine e_;
    Best best_;
    bool keep_ = false;
    int memo_[kPotentials];
    std::vector<std::unique_ptr<Run>> runs_;
    // The static search by layers.
    int sIndex_[kPotentials];
    std::uint8_t sCell_[kPotentials], sDigit_[kPotentials];
    std::uint16_t sWeak_[kPotentials][28], sStrong_[kPotentials][4];
    int sWeakCount_[kPotentials], sStrongCount_[kPotentials];
    int sStarts_ = 0, sNodes_ = 0, sWords_ = 0;
    std::vector<std::uint64_t> sReach_, seen_, front_, next_;
    std::vector<std::uint16_t> sDepth_;
    std::vector<std::uint8_t> sContra_;
    std::vector<int> live_, touched_;
    std::size_t runsUsed_ = 0;
};

}  // namespace

TechniquePtr MakeNishio() { return std::make_unique<MultipleChains>(false, true, true); }
TechniquePtr MakeMultipleChains() { return std::make_unique<MultipleChains>(true, false, false); }
TechniquePtr MakeDynamicChains() { return std::make_unique<MultipleChains>(true, true, false); }
TechniquePtr MakeDynamicChainsPlus() { return std::make_unique<MultipleChains>(true, true, false, 1); }
TechniquePtr MakeNestedChains(int level) { return std::make_unique<MultipleChains>(true, true, false, level); }

}  // namespace zentile::steps
